/*
 * Reads a saved mail file back through GMime into plain structs for tests. readMail parses the
 * file's bytes into a message, copies out the header fields, and runs readPart on the top part
 * and, for a multipart top, on each direct child. readPart uses decodedContent for leaf parts.
 * Null strings from GMime become empty strings throughout.
 */
#include "tests/support/MailReader.h"

#include <gmime/gmime.h>

#include <fstream>
#include <iterator>
#include <mutex>

namespace tests {
namespace {

std::string text(const char* value) { return value ? value : ""; }

// Takes a GMime string the caller must free: it copies the text, then releases the original, so
// the caller gets an ordinary std::string.
std::string owned(char* value) {
  std::string copy = text(value);
  g_free(value);
  return copy;
}

std::string decodedContent(GMimePart* part) {
  GMimeDataWrapper* wrapper = g_mime_part_get_content(part);
  if (!wrapper) return {};
  GMimeStream* stream = g_mime_stream_mem_new();
  // Writing through the data wrapper undoes the transfer encoding, so a base64 part comes back as
  // its original bytes.
  g_mime_data_wrapper_write_to_stream(wrapper, stream);
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
  std::string content(reinterpret_cast<const char*>(bytes->data), bytes->len);
  g_object_unref(stream);
  return content;
}

ReadPart readPart(GMimeObject* object) {
  ReadPart part;
  GMimeContentType* type = g_mime_object_get_content_type(object);
  part.mimeType = owned(g_mime_content_type_get_mime_type(type));
  part.charset = text(g_mime_object_get_content_type_parameter(object, "charset"));
  part.disposition = text(g_mime_object_get_disposition(object));
  // Only leaf parts carry a file name and content; a nested multipart child leaves both empty.
  if (GMIME_IS_PART(object)) {
    part.fileName = text(g_mime_part_get_filename(GMIME_PART(object)));
    part.content = decodedContent(GMIME_PART(object));
  }
  return part;
}

std::vector<std::string> addresses(InternetAddressList* list) {
  std::vector<std::string> out;
  // A null list yields an empty vector, and group entries are skipped, so only plain mailboxes are
  // collected.
  for (int i = 0; list && i < internet_address_list_length(list); ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
      out.push_back(text(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address))));
    }
  }
  return out;
}

}  // namespace

std::optional<ReadMail> readMail(const std::filesystem::path& eml) {
  static std::once_flag initialised;
  // GMime is set up once per process, however many mails a test reads.
  std::call_once(initialised, [] { g_mime_init(); });

  std::ifstream in(eml, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  GMimeStream* stream = g_mime_stream_mem_new_with_buffer(raw.data(), raw.size());
  GMimeParser* parser = g_mime_parser_new_with_stream(stream);
  GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
  g_object_unref(parser);
  g_object_unref(stream);
  if (!message) return std::nullopt;

  ReadMail mail;
  const std::vector<std::string> from = addresses(g_mime_message_get_from(message));
  // Only the first mailbox counts; a mail with no sender gives "".
  mail.from = from.empty() ? "" : from.front();
  mail.to = addresses(g_mime_message_get_to(message));
  mail.subject = text(g_mime_message_get_subject(message));
  mail.messageId = text(g_mime_message_get_message_id(message));
  if (GDateTime* date = g_mime_message_get_date(message)) {
    // The date is taken in whole seconds since the epoch, so any fraction of a second is dropped.
    mail.date = std::chrono::system_clock::from_time_t(g_date_time_to_unix(date));
  }
  GMimeObject* top = g_mime_message_get_mime_part(message);
  if (top) {
    mail.mimeType = readPart(top).mimeType;
    // A single-part mail leaves parts empty and records only its type.
    if (GMIME_IS_MULTIPART(top)) {
      GMimeMultipart* multipart = GMIME_MULTIPART(top);
      for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i) {
        mail.parts.push_back(readPart(g_mime_multipart_get_part(multipart, i)));
      }
    }
  }
  g_object_unref(message);
  return mail;
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error_code form ends the loop instead of throwing: a missing folder gives no files, and an
  // error partway through keeps the files listed so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    files.push_back(it->path());
  }
  return files;
}

}  // namespace tests
