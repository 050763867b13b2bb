/*
 * Turns a Locate answer body into servers, then picks the first server whose download and upload
 * URLs are both usable. parseLocateAnswer keeps only string-valued URLs and drops results that
 * lack a machine name or any URL. chooseTarget looks up each server's URLs by scheme plus path,
 * prefers wss, and accepts ws only when both hosts are this machine.
 */
#include "platform/ndt7/NDT7Locate.h"

#include "platform/json/Json.h"
#include "platform/ndt7/NDT7Test.h"

namespace platform::ndt7 {
namespace {

std::optional<std::string> optionalString(const json::Value& object, std::string_view key) {
  if (!json::holdsString(object, key)) return std::nullopt;
  return json::string(object, key);
}

std::optional<NDT7URL> urlFor(const NDT7Server& server, const std::string& scheme,
                              const char* path) {
  // Keys are the scheme, "://" and the path constant, so a URL listed under any other key is never
  // picked.
  const auto found = server.urls.find(scheme + "://" + path);
  if (found == server.urls.end()) return std::nullopt;
  auto url = NDT7URL::parse(found->second);
  // A key whose URL parses to a different scheme counts as missing, so a ws URL filed under a wss
  // key is not used as secure.
  if (!url || url->scheme != scheme) return std::nullopt;
  return url;
}

}  // namespace

std::variant<std::vector<NDT7Server>, Error> parseLocateAnswer(const std::string& body) {
  const auto answer = json::parse(body);
  if (!answer || !answer->is_object())
    return makeNDT7Error(NDT7ErrorCode::locateFailed, "the Locate answer is not a JSON object");
  std::vector<NDT7Server> servers;
  const auto results = json::array(*answer, "results");
  for (const auto& result : results) {
    NDT7Server server;
    server.machine = json::string(result, "machine");
    const auto urls = json::object(result, "urls");
    for (const auto& [key, value] : urls.items()) {
      if (value.is_string()) server.urls[key] = value.get<std::string>();
    }
    // A skipped result leaves no trace; only an answer in which every result is skipped, or which
    // has none, becomes noServer below.
    if (server.machine.empty() || server.urls.empty()) continue;
    if (json::holdsObject(result, "location")) {
      const auto location = json::object(result, "location");
      server.location =
          NDT7Location{optionalString(location, "city"), optionalString(location, "country")};
    }
    servers.push_back(std::move(server));
  }
  if (servers.empty()) return makeNDT7Error(NDT7ErrorCode::noServer, "no server has capacity");
  return servers;
}

std::variant<NDT7Target, Error> chooseTarget(const std::vector<NDT7Server>& servers) {
  bool refusedPlain = false;
  for (const auto& server : servers) {
    auto download = urlFor(server, "wss", NDT7WebSocketConstants::downloadPath);
    auto upload = urlFor(server, "wss", NDT7WebSocketConstants::uploadPath);
    // Both subtests use one scheme: a server with a wss download but no wss upload is tried with
    // ws for both.
    if (!download || !upload) {
      download = urlFor(server, "ws", NDT7WebSocketConstants::downloadPath);
      upload = urlFor(server, "ws", NDT7WebSocketConstants::uploadPath);
      if (!download || !upload) continue;
      // The flag only remembers that a ws-only server was turned away, so the final error can say
      // insecureURL rather than noServer; a later server with usable URLs is still chosen.
      if (!isThisMachine(download->host) || !isThisMachine(upload->host)) {
        refusedPlain = true;
        continue;
      }
    }
    return NDT7Target{server, *download, *upload};
  }
  if (refusedPlain)
    return makeNDT7Error(NDT7ErrorCode::insecureURL, "plain ws is only for this machine");
  return makeNDT7Error(NDT7ErrorCode::noServer, "no server offers the ndt7 URLs");
}

}  // namespace platform::ndt7
