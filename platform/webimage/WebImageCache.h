#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform::ui {
class UIImage;
}

namespace platform::webimage {

// Downloaded images kept by key, in memory and on disk under the app home's
// "Library/Caches/WebImageCache", one file per key named by the key's SHA-256, so no key reaches
// outside the folder. Files hold the image's encoded bytes and are decoded again when read. The
// memory part belongs to the folder it was filled from: another app home starts empty. Any thread.
class WebImageCache {
 public:
  static WebImageCache& shared();

  // Keeps `image` under `key` in memory and, when `toDisk`, in its file. The completion runs on
  // the calling thread when done, with whether the image was kept everywhere asked.
  void storeImage(const std::shared_ptr<ui::UIImage>& image, const std::string& key, bool toDisk,
                  const std::function<void(bool stored)>& completion = {});
  // The image under `key` from memory, else from its file (then kept in memory too); nothing
  // when neither holds a readable image.
  std::shared_ptr<ui::UIImage> imageFromDiskCache(const std::string& key);
  std::shared_ptr<ui::UIImage> imageFromMemoryCache(const std::string& key);
  // Forgets the key in memory and on disk.
  void removeImage(const std::string& key);
  // Forgets every image in memory; the files stay.
  void clearMemory();

  std::filesystem::path cacheFolder() const;
  std::filesystem::path cachePath(const std::string& key) const;

 private:
  WebImageCache() = default;
  // The memory of the current folder, emptied when the app home has changed.
  std::map<std::string, std::shared_ptr<ui::UIImage>>& memoryLocked();

  std::mutex mutex_;
  std::filesystem::path memoryFolder_;
  std::map<std::string, std::shared_ptr<ui::UIImage>> memory_;
};

}  // namespace platform::webimage
