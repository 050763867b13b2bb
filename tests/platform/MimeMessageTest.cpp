/*
 * Builds MIME messages from a fixed sample, renders them to RFC 5322 text, writes that text to a
 * file in a temporary home and parses it back with the test reader rather than with the writer
 * itself. Tests check that headers, body and attachments come back as given, that every line ends
 * in CRLF and stays short, that HTML bodies keep their bytes, that line breaks in a subject,
 * recipient or attachment type cannot start a new header, and that encoded subjects decode to the
 * original text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/mail/MimeMessage.h"
#include "tests/support/MailReader.h"
#include "tests/support/TempHome.h"

namespace {

using platform::mail::MailAttachment;
using platform::mail::MimeMessage;

// Fixed send time, so the rendered Date header can be matched against an exact string.
constexpr std::chrono::system_clock::time_point kDate{std::chrono::seconds(1709647407)};

// Fixed message id and boundary, so each rendering of the sample uses the same values.
MimeMessage sampleMessage() {
  MimeMessage message;
  message.from = "tallowmere@localhost";
  message.to = {"support@example.com", "smtp.user@example.com"};
  message.subject = "Acme - Tallowmere+ iOS Diagnostics Report - 5 Mar";
  message.body = "Tallowmere+ Diagnostics details :\n\n\u2022 User : 7 - Ann\n\n";
  message.date = kDate;
  message.messageId = "1234@localhost";
  message.boundary = "=_boundary-1";
  return message;
}

class MimeMessageTest : public ::testing::Test {
 protected:
  // Writes the message out and reads it back with the independent parser.
  tests::ReadMail roundTrip(const MimeMessage& message) {
    // The rendered text is kept in raw so tests can search the bytes as well as the parsed result;
    // on a parse failure the error is recorded and an empty ReadMail returned so the test's own
    // checks still run.
    raw = message.rfc5322Text();
    const auto file = home.path() / "message.eml";
    std::ofstream(file, std::ios::binary) << raw;
    auto mail = tests::readMail(file);
    EXPECT_TRUE(mail);
    return mail.value_or(tests::ReadMail{});
  }

  tests::TempHome home;
  std::string raw;
};

TEST_F(MimeMessageTest, HeadersAndBodyComeBackAsWritten) {
  MimeMessage message = sampleMessage();
  const tests::ReadMail mail = roundTrip(message);

  EXPECT_EQ(mail.from, "tallowmere@localhost");
  EXPECT_EQ(mail.to, message.to);
  EXPECT_EQ(mail.subject, message.subject);
  EXPECT_EQ(mail.date, kDate);
  EXPECT_EQ(mail.messageId, "1234@localhost");
  // With no attachments the message is still multipart/mixed with the body as its one text/plain
  // part in utf-8; the non-ASCII bullet must come back byte for byte.
  EXPECT_EQ(mail.mimeType, "multipart/mixed");
  ASSERT_EQ(mail.parts.size(), 1u);
  EXPECT_EQ(mail.parts[0].mimeType, "text/plain");
  EXPECT_EQ(mail.parts[0].charset, "utf-8");
  EXPECT_EQ(mail.parts[0].content, message.body);
  EXPECT_NE(raw.find("\r\nDate: Tue, 05 Mar 2024 14:03:27 +0000\r\n"), std::string::npos);
}

// A 2000-character subject and 5000 attachment bytes force folding and encoding; each line, split
// on LF, must end in CR and be at most 78 characters counting that CR.
TEST_F(MimeMessageTest, EveryLineEndsInCrlfAndStaysShort) {
  MimeMessage message = sampleMessage();
  message.subject = std::string(2000, 'x');
  message.attachments.push_back(
      {std::vector<std::uint8_t>(5000, 0xAB), "application/json", "a.zip"});
  roundTrip(message);

  std::istringstream lines(raw);
  std::string line;
  while (std::getline(lines, line)) {
    // An empty line here means an LF with no CR before it, since a blank CRLF line reads as a lone
    // CR.
    ASSERT_FALSE(line.empty()) << "bare line feed";
    EXPECT_EQ(line.back(), '\r');
    EXPECT_LE(line.size(), 78u);
  }
}

TEST_F(MimeMessageTest, HtmlBodyKeepsItsBytes) {
  MimeMessage message = sampleMessage();
  // A leading CR and markup show the HTML body is passed through unchanged.
  message.body = "\r <html><body><p>a<br>b</p></body></html>";
  message.bodyIsHTML = true;
  const tests::ReadMail mail = roundTrip(message);

  ASSERT_EQ(mail.parts.size(), 1u);
  EXPECT_EQ(mail.parts[0].mimeType, "text/html");
  EXPECT_EQ(mail.parts[0].content, message.body);
}

// The cases put a bare LF or CRLF into the subject or a recipient, or give encoded-word syntax as
// the subject; no Bcc line may start anywhere, and the subject must read back exactly, so the
// encoded-word text comes back as its literal characters.
TEST_F(MimeMessageTest, OutsideTextCannotAddHeaders) {
  struct Case {
    std::string subject;
    std::string recipient;
  };
  const Case cases[] = {
      {"Report\r\nBcc: thief@example.com", "support@example.com"},
      {"Report", "support@example.com\r\nBcc: thief@example.com"},
      {"Report\nBcc: thief@example.com", "support@example.com"},
      {"=?UTF-8?B?QmNjOiB0aGllZkBleGFtcGxlLmNvbQ==?=", "support@example.com"},
  };
  for (const Case& c : cases) {
    MimeMessage message = sampleMessage();
    message.subject = c.subject;
    message.to = {c.recipient};
    const tests::ReadMail mail = roundTrip(message);
    EXPECT_EQ(raw.find("\nBcc:"), std::string::npos) << c.subject;
    EXPECT_EQ(mail.parts.size(), 1u);
    EXPECT_EQ(mail.subject, c.subject);
  }
}

// Covers an empty subject, plain ASCII, mixed scripts, and 601 characters with one two-byte
// character in the middle that must survive folding.
TEST_F(MimeMessageTest, SubjectsComeBackDecoded) {
  const std::string subjects[] = {
      "",
      "Plain ASCII subject",
      "\u2022 Bericht f\u00fcr M\u00fcller \u2013 \u65e5\u672c",
      std::string(300, 'a').append("\u00e9").append(300, 'b'),
  };
  for (const std::string& subject : subjects) {
    MimeMessage message = sampleMessage();
    message.subject = subject;
    EXPECT_EQ(roundTrip(message).subject, subject);
  }
}

// Covers empty data, a name with quotes and non-ASCII letters, and a content type holding CRLF;
// that type is replaced by application/octet-stream and its extra text never appears.
TEST_F(MimeMessageTest, AttachmentsKeepOrderNamesTypesAndBytes) {
  MimeMessage message = sampleMessage();
  const std::vector<MailAttachment> attachments{
      {{'P', 'K', 0, 3, 0xFF}, "application/json", "Tallowmere+_Diagnostics.zip"},
      {{}, "application/json", "Storesqlite.zip"},
      {{'x'}, "application/json", "Bericht f\u00fcr \"M\u00fcller\".zip"},
      {{'y'}, "text/plain\r\nX-Injected: 1", "odd.txt"},
  };
  message.attachments = attachments;
  const tests::ReadMail mail = roundTrip(message);

  ASSERT_EQ(mail.parts.size(), 1 + attachments.size());
  for (std::size_t i = 0; i < attachments.size(); ++i) {
    // parts[0] is the body, so attachment i is part i + 1.
    const tests::ReadPart& part = mail.parts[i + 1];
    EXPECT_EQ(part.disposition, "attachment");
    EXPECT_EQ(part.fileName, attachments[i].fileName);
    EXPECT_EQ(part.content, std::string(attachments[i].data.begin(), attachments[i].data.end()));
  }
  EXPECT_EQ(mail.parts[1].mimeType, "application/json");
  EXPECT_EQ(mail.parts[4].mimeType, "application/octet-stream");
  EXPECT_EQ(raw.find("X-Injected"), std::string::npos);
}

}  // namespace
