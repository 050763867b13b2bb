/*
 * Splits http, https, ws and wss URLs into scheme, host, port and target. It rejects blanks,
 * control characters, user information, an empty host or a bad port, and fills in the scheme's
 * default port and a "/" target. parse is the single gate: resolve builds an absolute URL from a
 * base and a path and sends it back through parse, so both give the same normal form. hostHeader
 * rebuilds the authority from the parts, and isThisMachine checks a host against loopback forms.
 */
#include "platform/ndt7/NDT7URL.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace platform::ndt7 {
namespace {

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string defaultPort(const std::string& scheme) {
  // Only https and wss get 443; http, ws and any other string get 80.
  return scheme == "https" || scheme == "wss" ? "443" : "80";
}

bool validPort(std::string_view port) {
  // More than five characters can't be a port below 65536, and the cap keeps stoi clear of
  // overflow on long digit runs; a sign fails the digit check.
  if (port.empty() || port.size() > 5) return false;
  if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  const int value = std::stoi(std::string(port));
  // Zero is refused, but leading zeros pass: "080" is accepted and kept as the text "080", so
  // hostHeader later writes ":080".
  return value > 0 && value <= 65535;
}

}  // namespace

std::string NDT7URL::hostHeader() const {
  // A host holding a colon is bracketed so its colons aren't read as the port separator, e.g. host
  // "::1" with port "8080" gives "[::1]:8080".
  const std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  return port == defaultPort(scheme) ? name : name + ":" + port;
}

std::optional<NDT7URL> NDT7URL::parse(std::string_view text) {
  // Every byte at or below space, and DEL, rejects the URL; bytes above 0x7f pass.
  if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
    return std::nullopt;
  const auto schemeEnd = text.find("://");
  if (schemeEnd == std::string_view::npos) return std::nullopt;
  NDT7URL url;
  url.scheme = lowerCase(text.substr(0, schemeEnd));
  if (url.scheme != "http" && url.scheme != "https" && url.scheme != "ws" && url.scheme != "wss")
    return std::nullopt;
  std::string_view rest = text.substr(schemeEnd + 3);
  // The authority ends at the first "/", "?" or "#"; with none of them the whole rest is the
  // authority and the target is empty.
  const auto authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view target =
      authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  // Any "@" refuses the URL, so user information never ends up in the host.
  if (authority.find('@') != std::string_view::npos) return std::nullopt;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // The host is what lies between the brackets; "[]" leaves it empty and is refused below.
    url.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      // After "]" only ":port" may follow: "[::1]x" is refused, and "[::1]:" leaves the port empty
      // so the default applies.
      if (after.front() != ':') return std::nullopt;
      port = after.substr(1);
    }
  } else {
    // The last colon splits host from port; with no colon, substr(0, npos) keeps the whole
    // authority as host.
    const auto colon = authority.rfind(':');
    url.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
  }
  if (url.host.empty()) return std::nullopt;
  url.host = lowerCase(url.host);
  if (!port.empty() && !validPort(port)) return std::nullopt;
  url.port = port.empty() ? defaultPort(url.scheme) : std::string(port);
  // The fragment is dropped, and a target not starting with "/" gets one: "?x" becomes "/?x",
  // empty becomes "/".
  target = target.substr(0, target.find('#'));
  url.target =
      target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
  return url;
}

std::optional<NDT7URL> NDT7URL::resolve(const NDT7URL& base, std::string_view location) {
  // Any location containing "://" is parsed on its own, taking nothing from base.
  if (location.find("://") != std::string_view::npos) return parse(location);
  // Only absolute paths resolve against base; "//host/x" and relative "a/b" give nothing.
  if (location.empty() || location.front() != '/' || location.substr(0, 2) == "//")
    return std::nullopt;
  NDT7URL url = base;
  url.target = std::string(location.substr(0, location.find('#')));
  return parse(url.scheme + "://" + url.hostHeader() + url.target);
}

bool isThisMachine(std::string_view host) {
  const std::string name = lowerCase(host);
  if (name == "localhost" || name == "::1") return true;
  in_addr address{};
  if (inet_pton(AF_INET, name.c_str(), &address) != 1) return false;
  return (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace platform::ndt7
