/*
 * Encrypts a whole file with libsodium secretbox, using a key kept in a separate file. seal loads
 * the key, or generates and writes a new one, then writes magic, a fresh random nonce and the box.
 * open checks the size and magic, loads the key, then authenticates and decrypts the box. Keys and
 * decrypted text are wiped once no longer needed.
 */
#include "platform/security/SealedFile.h"

#include <sodium.h>

#include <cstdlib>

#include "platform/foundation/PrivateFiles.h"

namespace platform::security {
namespace {

// Format: magic, then the nonce, then the secretbox of the content.
constexpr std::string_view kMagic = "TMKS\x01";

void initialiseSodium() {
  // sodium_init runs once per process through the static's thread-safe initialisation; if it
  // failed, every later call aborts.
  static const bool ready = sodium_init() >= 0;
  if (!ready) std::abort();  // no safe way to make keys or nonces without it
}

// The key when the key file holds one of the right size.
bool readKey(const std::filesystem::path& keyFile, std::string& key) {
  auto content = readWholeFile(keyFile);
  if (!content) return false;
  key.swap(*content);
  // A key file of any other length is rejected, and seal then writes a newly generated key in its
  // place.
  if (key.size() == crypto_secretbox_KEYBYTES) return true;
  wipe(key);
  return false;
}

const unsigned char* bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

}  // namespace

void wipe(std::string& text) {
  sodium_memzero(text.data(), text.size());
  text.clear();
}

SealedFile::SealedFile(std::filesystem::path file, std::filesystem::path keyFile)
    : file_(std::move(file)), keyFile_(std::move(keyFile)) {}

SealedFile::Status SealedFile::open(std::string& plaintext) const {
  initialiseSodium();
  const auto sealed = readWholeFile(file_);
  if (!sealed) {
    std::error_code error;
    return std::filesystem::exists(file_, error) ? Status::unreadable : Status::missing;
  }
  // The header is magic plus nonce; a file shorter than header plus MAC can't hold even an empty
  // box, so it is unreadable before any key is read.
  constexpr std::size_t header = kMagic.size() + crypto_secretbox_NONCEBYTES;
  if (sealed->size() < header + crypto_secretbox_MACBYTES || !sealed->starts_with(kMagic))
    return Status::unreadable;
  std::string key;
  if (!readKey(keyFile_, key)) return Status::unreadable;
  const std::string_view nonce = std::string_view(*sealed).substr(kMagic.size());
  const std::string_view box = std::string_view(*sealed).substr(header);
  // The plaintext is the box minus its MAC: an empty content gives a box exactly MACBYTES long and
  // an empty result.
  std::string opened(box.size() - crypto_secretbox_MACBYTES, '\0');
  const bool ok = crypto_secretbox_open_easy(bytes(opened), bytes(box), box.size(), bytes(nonce),
                                             bytes(key)) == 0;
  wipe(key);
  if (!ok) {
    wipe(opened);
    return Status::unreadable;
  }
  // The caller's string is replaced only on success, after its old content is wiped.
  wipe(plaintext);
  plaintext = std::move(opened);
  return Status::ok;
}

SealedFile::Status SealedFile::seal(std::string_view plaintext) const {
  initialiseSodium();
  std::string key;
  if (!readKey(keyFile_, key)) {
    key.assign(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(bytes(key));
    if (writeFileAtomically(keyFile_, key)) {
      wipe(key);
      return Status::writeFailed;
    }
  }
  std::string sealed(kMagic);
  sealed.resize(kMagic.size() + crypto_secretbox_NONCEBYTES);
  // A fresh random nonce for every seal, so one key never encrypts two contents with the same
  // nonce.
  randombytes_buf(bytes(sealed) + kMagic.size(), crypto_secretbox_NONCEBYTES);
  const std::size_t boxAt = sealed.size();
  sealed.resize(boxAt + crypto_secretbox_MACBYTES + plaintext.size());
  crypto_secretbox_easy(bytes(sealed) + boxAt, bytes(plaintext), plaintext.size(),
                        bytes(sealed) + kMagic.size(), bytes(key));
  wipe(key);
  return writeFileAtomically(file_, sealed) ? Status::writeFailed : Status::ok;
}

}  // namespace platform::security
