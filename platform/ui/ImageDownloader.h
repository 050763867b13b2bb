#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/net/HTTPRequest.h"
#include "platform/net/SessionTimeouts.h"

namespace platform::ui {

class AutoPurgingImageCache;
class UIImage;

// What one image request gave: the image, or the reason there is none.
struct ImageDownloadResult {
  std::string receiptID;
  std::shared_ptr<UIImage> image;
  std::optional<Error> error;
};

// Downloads images over HTTP and keeps them in a memory cache keyed by URL. At most a fixed
// number of downloads run at once, each on a thread of its own; the others wait their turn.
// A body that is not a PNG or JPEG image is a failure. Completions run on the main queue.
class ImageDownloader {
 public:
  enum class Prioritization { fifo, lifo };
  using Completion = std::function<void(const ImageDownloadResult&)>;
  static constexpr const char* errorDomain = "ImageDownloader";
  enum ErrorCode : std::int64_t { transferFailed = 1, badStatus = 2, notAnImage = 3 };

  ImageDownloader(std::shared_ptr<AutoPurgingImageCache> cache, Prioritization prioritization,
                  std::size_t maximumActiveDownloads, net::SessionTimeouts timeouts = {});
  ~ImageDownloader();
  ImageDownloader(const ImageDownloader&) = delete;
  ImageDownloader& operator=(const ImageDownloader&) = delete;

  // Answers from the cache when it holds the URL's image, else queues the download. Safe from any
  // thread; the completion always runs, on the main queue.
  void download(net::HTTPRequest request, std::string receiptID, Completion completion);

  const std::shared_ptr<AutoPurgingImageCache>& imageCache() const { return cache_; }
  Prioritization prioritization() const;
  std::size_t maximumActiveDownloads() const;

 private:
  struct State;
  std::shared_ptr<AutoPurgingImageCache> cache_;
  // Shared with the download threads, which may outlive the downloader.
  std::shared_ptr<State> state_;
};

}  // namespace platform::ui
