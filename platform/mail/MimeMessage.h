#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::mail {

struct MailAttachment {
  std::vector<std::uint8_t> data;
  std::string mimeType;
  std::string fileName;
};

// One composed mail, written out as an RFC 5322 message with MIME parts.
struct MimeMessage {
  std::string from;
  std::vector<std::string> to;
  std::string subject;
  std::string body;
  bool bodyIsHTML = false;
  std::vector<MailAttachment> attachments;
  std::chrono::system_clock::time_point date;
  std::string messageId;  // without the angle brackets
  std::string boundary;   // must not start like base64 text; "=_" + anything is safe

  // The message with CRLF line ends: headers, then a multipart/mixed body whose first part is
  // the text and whose further parts are the attachments in order, every part base64-encoded.
  // Outside text never breaks the header structure: control characters are dropped from
  // addresses, a subject that isn't short plain ASCII becomes RFC 2047 encoded words, file names
  // that need it are written as RFC 2231 parameters, and a malformed MIME type is sent as
  // application/octet-stream.
  std::string rfc5322Text() const;
};

}  // namespace platform::mail
