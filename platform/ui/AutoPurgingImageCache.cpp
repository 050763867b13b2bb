/*
 * Keeps images in a map by identifier, beside a list of identifiers ordered from least to most
 * recently used. Each entry holds an iterator to its list node, so an entry and its place in the
 * order are updated together without a search. Every public method except the constant accessors
 * takes the one mutex. removeLocked assumes the mutex is held and keeps usage_ equal to the sum of
 * the stored costs.
 */
#include "platform/ui/AutoPurgingImageCache.h"

#include "platform/ui/UIImage.h"

namespace platform::ui {

AutoPurgingImageCache::AutoPurgingImageCache(std::uint64_t memoryCapacity,
                                             std::uint64_t preferredMemoryUsageAfterPurge)
    : memoryCapacity_(memoryCapacity), preferredAfterPurge_(preferredMemoryUsageAfterPurge) {}

std::uint64_t AutoPurgingImageCache::memoryCost(const UIImage& image) {
  const auto pixels = image.pixelSize();
  // Multiplies in 64 bits; for example, 100×50 pixels cost 20000 bytes.
  return static_cast<std::uint64_t>(pixels.width) * static_cast<std::uint64_t>(pixels.height) * 4;
}

std::uint64_t AutoPurgingImageCache::memoryUsage() const {
  std::lock_guard lock(mutex_);
  return usage_;
}

void AutoPurgingImageCache::add(std::shared_ptr<UIImage> image, const std::string& identifier) {
  if (!image) return;
  std::lock_guard lock(mutex_);
  // Replacing an identifier first takes out the old entry and its cost, so no identifier counts
  // twice.
  if (const auto old = entries_.find(identifier); old != entries_.end()) removeLocked(old);
  const auto cost = memoryCost(*image);
  recency_.push_back(identifier);
  entries_.emplace(identifier, Entry{std::move(image), cost, std::prev(recency_.end())});
  usage_ += cost;
  // Purging starts only above capacity but then runs down to the preferred size. For example, with
  // capacity 100, preferred 60 and usage 110, the oldest entries go until at most 60 is left. The
  // new image is last in the order, so it goes only after every older one.
  if (usage_ <= memoryCapacity_) return;
  while (usage_ > preferredAfterPurge_ && !recency_.empty()) {
    removeLocked(entries_.find(recency_.front()));
  }
}

std::shared_ptr<UIImage> AutoPurgingImageCache::image(const std::string& identifier) {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(identifier);
  if (found == entries_.end()) return nullptr;
  // splice moves the node to the end and keeps the iterator stored in the entry valid.
  recency_.splice(recency_.end(), recency_, found->second.recency);
  return found->second.image;
}

bool AutoPurgingImageCache::removeImage(const std::string& identifier) {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(identifier);
  if (found == entries_.end()) return false;
  removeLocked(found);
  return true;
}

void AutoPurgingImageCache::removeAllImages() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  recency_.clear();
  usage_ = 0;
}

// Needs the mutex held and an iterator to an existing entry.
void AutoPurgingImageCache::removeLocked(std::map<std::string, Entry>::iterator entry) {
  usage_ -= entry->second.cost;
  recency_.erase(entry->second.recency);
  entries_.erase(entry);
}

}  // namespace platform::ui
