#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform::ui {

class UIImage;

// Decoded images in memory by identifier. When the images added pass the capacity, the least
// recently used go until what is left fits the preferred size. Safe from any thread.
class AutoPurgingImageCache {
 public:
  AutoPurgingImageCache(std::uint64_t memoryCapacity, std::uint64_t preferredMemoryUsageAfterPurge);

  std::uint64_t memoryCapacity() const { return memoryCapacity_; }
  std::uint64_t preferredMemoryUsageAfterPurge() const { return preferredAfterPurge_; }
  std::uint64_t memoryUsage() const;

  void add(std::shared_ptr<UIImage> image, const std::string& identifier);
  // The image, which counts as used now; nothing when it is not (or no longer) here.
  std::shared_ptr<UIImage> image(const std::string& identifier);
  bool removeImage(const std::string& identifier);
  void removeAllImages();

  // What an image takes in memory: four bytes per pixel.
  static std::uint64_t memoryCost(const UIImage& image);

 private:
  struct Entry {
    std::shared_ptr<UIImage> image;
    std::uint64_t cost = 0;
    std::list<std::string>::iterator recency;
  };

  void removeLocked(std::map<std::string, Entry>::iterator entry);

  const std::uint64_t memoryCapacity_;
  const std::uint64_t preferredAfterPurge_;
  mutable std::mutex mutex_;
  std::map<std::string, Entry> entries_;
  std::list<std::string> recency_;  // least recently used first
  std::uint64_t usage_ = 0;
};

}  // namespace platform::ui
