/*
 * Keeps images by key in one map guarded by `mutex_`, and in files under the caches folder, one
 * per key, each named by the hex SHA-256 of its key. A store puts the image in memory first and
 * then, if asked, writes its encoded bytes atomically. A disk read checks memory first, then
 * decodes the file and puts the result back in memory. Every map access except `clearMemory` goes
 * through `memoryLocked`, which must be called with `mutex_` held and drops the map whenever the
 * cache folder path differs from the one it was filled for.
 */
#include "platform/webimage/WebImageCache.h"

#include <sodium.h>

#include <array>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/ui/UIImage.h"

namespace platform::webimage {
namespace {

std::string sha256Hex(const std::string& text) {
  // libsodium is initialised once, through this function-local static, before the first hash; the
  // result is not checked.
  static const bool ready = sodium_init() >= 0;
  (void)ready;
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()),
                     text.size());
  // `sodium_bin2hex` writes two hex digits per byte plus a terminating NUL: a 32-byte digest needs
  // 65 chars, and `pop_back` leaves the 64 digits.
  std::string hex(digest.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
  hex.pop_back();
  return hex;
}

// The bytes a file of the image holds: what it was decoded from, or its asset file.
std::optional<std::string> encodedBytes(const ui::UIImage& image) {
  // An image decoded from bytes keeps them and they win; otherwise its asset file is read whole.
  // With neither, `storeImage` reports false.
  if (!image.data().empty()) return std::string(image.data());
  if (!image.file().empty()) return readWholeFile(image.file());
  return std::nullopt;
}

}  // namespace

WebImageCache& WebImageCache::shared() {
  static WebImageCache cache;
  return cache;
}

std::filesystem::path WebImageCache::cacheFolder() const {
  return AppHome::shared().caches() / "WebImageCache";
}

std::filesystem::path WebImageCache::cachePath(const std::string& key) const {
  return cacheFolder() / sha256Hex(key);
}

std::map<std::string, std::shared_ptr<ui::UIImage>>& WebImageCache::memoryLocked() {
  // `memoryFolder_` starts empty, so the first call always clears the still-empty map and records
  // the current folder.
  if (const auto folder = cacheFolder(); folder != memoryFolder_) {
    memory_.clear();
    memoryFolder_ = folder;
  }
  return memory_;
}

void WebImageCache::storeImage(const std::shared_ptr<ui::UIImage>& image, const std::string& key,
                               bool toDisk, const std::function<void(bool)>& completion) {
  // A null image is kept nowhere, and the completion gets false.
  bool stored = image != nullptr;
  if (stored) {
    {
      // Only the map update holds the lock; the disk write below runs without it, so other threads
      // are not held up by file I/O.
      std::lock_guard lock(mutex_);
      memoryLocked()[key] = image;
    }
    if (toDisk) {
      const auto bytes = encodedBytes(*image);
      // `stored` stays true only when there are bytes and both calls return a false value.
      // Short-circuiting means nothing is written when there are no bytes or the folder can't be
      // made. The memory entry stays even when this part fails.
      stored = bytes && !makePrivateFolder(cacheFolder()) &&
               !writeFileAtomically(cachePath(key), *bytes);
    }
  }
  if (completion) completion(stored);
}

std::shared_ptr<ui::UIImage> WebImageCache::imageFromMemoryCache(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto& memory = memoryLocked();
  const auto found = memory.find(key);
  return found == memory.end() ? nullptr : found->second;
}

std::shared_ptr<ui::UIImage> WebImageCache::imageFromDiskCache(const std::string& key) {
  if (auto image = imageFromMemoryCache(key)) return image;
  const auto bytes = readWholeFile(cachePath(key));
  if (!bytes) return nullptr;
  // Bytes that don't decode give null: nothing is cached in memory and the file stays.
  std::shared_ptr<ui::UIImage> image = ui::UIImage::withData(*bytes);
  if (image) {
    std::lock_guard lock(mutex_);
    memoryLocked()[key] = image;
  }
  return image;
}

void WebImageCache::clearMemory() {
  std::lock_guard lock(mutex_);
  // Clears the map directly, without the folder check; `memoryFolder_` is kept.
  memory_.clear();
}

void WebImageCache::removeImage(const std::string& key) {
  {
    std::lock_guard lock(mutex_);
    memoryLocked().erase(key);
  }
  std::error_code ignored;
  // The error_code overload keeps a missing file from throwing; the result is ignored.
  std::filesystem::remove(cachePath(key), ignored);
}

}  // namespace platform::webimage
