/*
 * Builds the mail as RFC 5322 text with MIME: headers first, then a multipart/mixed body holding
 * the text part and one part per attachment, each base64-encoded. Control characters are dropped
 * from addresses and IDs so each header stays one logical line. Other header text becomes RFC 2047
 * encoded words when needed, and parameters are quoted or RFC 2231 encoded.
 */
#include "platform/mail/MimeMessage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <span>
#include <string_view>

#include "platform/foundation/Base64.h"

namespace platform::mail {
namespace {

constexpr std::string_view kCrlf = "\r\n";
constexpr std::size_t kBase64LineLength = 76;

bool isPlainAscii(std::string_view text) {
  // Accepts printable ASCII only; tab, CR, LF and every byte of 0x80 and above fail.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string withoutControlCharacters(std::string_view text) {
  std::string clean;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Drops bytes below 0x20 and DEL, so CR and LF can't end a header early; UTF-8 bytes are kept.
    if (byte >= 0x20 && byte != 0x7F) clean += c;
  }
  return clean;
}

// RFC 2047 "B" encoded words of at most 39 bytes each (64 characters, so even the first line
// stays short), split between UTF-8 characters and folded onto continuation lines.
std::string encodedWords(std::string_view text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    // 39 bytes encode to 52 base64 characters, which with the 12 characters of "=?UTF-8?B?" and
    // "?=" make 64.
    std::size_t end = std::min(text.size(), start + 39);
    // Backs off from UTF-8 continuation bytes so no character is split. With 38 ASCII bytes
    // followed by a 3-byte character, end moves from 39 back to 38. At least one byte is always
    // taken, so the loop ends.
    while (end < text.size() && end > start + 1 &&
           (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
      --end;
    }
    // Later words go on continuation lines starting with a space, which folds them into the same
    // header.
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + base64Encode(bytesOf(text.substr(start, end - start))) + "?=";
    start = end;
  }
  return out;
}

std::string headerText(std::string_view text) {
  const bool plain =
      isPlainAscii(text) && text.size() <= 900 && text.find("=?") == std::string_view::npos;
  return plain ? std::string(text) : encodedWords(text);
}

// name="value", or RFC 2231 name*=UTF-8''percent-encoded when quoting can't carry the value.
std::string parameter(std::string_view name, std::string_view value) {
  const bool quotable =
      isPlainAscii(value) && value.find_first_of("\"\\") == std::string_view::npos;
  if (quotable) return std::string(name) + "=\"" + std::string(value) + "\"";
  std::string out = std::string(name) + "*=UTF-8''";
  constexpr std::string_view attributeCharacters = "!#$&+-.^_`|~";
  constexpr char hex[] = "0123456789ABCDEF";
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    // Letters and digits pass through, and every other byte becomes %XX: a quote gives %22, and é
    // (C3 A9) gives %C3%A9.
    if (std::isalnum(byte) && byte < 0x80) {
      out += c;
    } else if (attributeCharacters.find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 0x0F];
    }
  }
  return out;
}

bool isToken(std::string_view text) {
  constexpr std::string_view specials = "()<>@,;:\\\"/[]?= ";
  return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
    return c > 0x20 && c < 0x7F && specials.find(c) == std::string_view::npos;
  });
}

std::string mimeTypeOrDefault(std::string_view type) {
  // Both sides of the first slash must be tokens: "image/png" passes, while "text" or "text/plain;
  // charset=x" becomes application/octet-stream.
  const std::size_t slash = type.find('/');
  const bool valid = slash != std::string_view::npos && isToken(type.substr(0, slash)) &&
                     isToken(type.substr(slash + 1));
  return valid ? std::string(type) : "application/octet-stream";
}

std::string base64Lines(std::span<const std::uint8_t> data) {
  const std::string encoded = base64Encode(data);
  std::string out;
  // Writes 76 characters per line, each ending in CRLF: 100 bytes give 136 characters, as lines of
  // 76 and 60. No data gives no lines.
  for (std::size_t i = 0; i < encoded.size(); i += kBase64LineLength) {
    out += encoded.substr(i, kBase64LineLength);
    out += kCrlf;
  }
  return out;
}

// "Sat, 05 Mar 2024 14:03:27 +0000", the same whatever the process locale.
std::string rfc5322Date(std::chrono::system_clock::time_point date) {
  // Uses fixed English names rather than strftime, so the locale can't change them.
  static constexpr std::array<std::string_view, 7> days{"Sun", "Mon", "Tue", "Wed",
                                                        "Thu", "Fri", "Sat"};
  static constexpr std::array<std::string_view, 12> months{
      "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);
  char day[4];
  std::snprintf(day, sizeof day, "%02d", utc.tm_mday);
  return std::string(days[static_cast<std::size_t>(utc.tm_wday)]) + ", " + day + " " +
         std::string(months[static_cast<std::size_t>(utc.tm_mon)]) + " " +
         std::to_string(utc.tm_year + 1900) + " " + clock + " +0000";
}

std::string addressList(const std::vector<std::string>& addresses) {
  std::string out;
  for (const std::string& address : addresses) {
    const std::string clean = withoutControlCharacters(address);
    // Addresses left empty are skipped; the rest are folded one per continuation line.
    if (clean.empty()) continue;
    if (!out.empty()) out += ",\r\n ";
    out += clean;
  }
  return out;
}

}  // namespace

std::string MimeMessage::rfc5322Text() const {
  std::string out;
  const auto header = [&out](std::string_view name, std::string_view value) {
    out.append(name).append(": ").append(value).append(kCrlf);
  };
  header("From", withoutControlCharacters(from));
  // With no usable address the To header is left out.
  if (const std::string recipients = addressList(to); !recipients.empty()) header("To", recipients);
  header("Subject", headerText(subject));
  header("Date", rfc5322Date(date));
  header("Message-ID", "<" + withoutControlCharacters(messageId) + ">");
  header("MIME-Version", "1.0");
  // The boundary goes through parameter, so it is quoted in the header even though it appears bare
  // in the delimiters.
  header("Content-Type", "multipart/mixed; " + parameter("boundary", boundary));
  out += kCrlf;

  const std::string delimiter = "--" + boundary;
  out.append(delimiter).append(kCrlf);
  header("Content-Type", bodyIsHTML ? "text/html; charset=utf-8" : "text/plain; charset=utf-8");
  header("Content-Transfer-Encoding", "base64");
  out += kCrlf;
  // The body is always base64, so any bytes and line lengths fit; an empty body gives an empty
  // part.
  out += base64Lines(bytesOf(body));

  for (const MailAttachment& attachment : attachments) {
    out.append(delimiter).append(kCrlf);
    header("Content-Type",
           mimeTypeOrDefault(attachment.mimeType) + "; " + parameter("name", attachment.fileName));
    header("Content-Disposition", "attachment; " + parameter("filename", attachment.fileName));
    header("Content-Transfer-Encoding", "base64");
    out += kCrlf;
    out += base64Lines(attachment.data);
  }
  out.append(delimiter).append("--").append(kCrlf);
  return out;
}

}  // namespace platform::mail
