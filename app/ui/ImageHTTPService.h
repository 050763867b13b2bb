#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Error.h"
#include "platform/net/HTTPRequest.h"

namespace platform::ui {
class ImageDownloader;
class UIImage;
class UIImageView;
}  // namespace platform::ui

namespace tallowmere {

// The app's one image downloader: every thumbnail of every list shares its download queue (four
// at a time, first in first out) and its memory cache (100,000,000 bytes, purged to 60,000,000).
class ImageHTTPService {
 public:
  using Completion = std::function<void(std::shared_ptr<platform::ui::UIImage> image,
                                        std::optional<platform::Error> error)>;

  // Made on first use, from any thread, and kept for the life of the process.
  static ImageHTTPService& shared();

  // Every request goes under this receipt.
  const std::string receiptID = "1";
  platform::ui::ImageDownloader& imageDownloader() { return *imageDownloader_; }

  // The image, from the cache or downloaded, or the failure; on the main queue. A download once
  // asked for is never cancelled.
  void downloadImage(platform::net::HTTPRequest request, Completion completion);

  // The GET request for a thumbnail URL text: a text without percent escapes is escaped for a
  // URL query first, one with escapes is taken as it is; nothing when no URL can be made of it.
  static std::optional<platform::net::HTTPRequest> thumbnailRequest(std::string_view urlText);
  // What the result rows do: the thumbnail goes into `imageView` when it comes; on any failure
  // the view keeps what it shows. `finished` runs after the answer was handled.
  static void loadThumbnail(std::string_view urlText,
                            std::weak_ptr<platform::ui::UIImageView> imageView,
                            std::function<void()> finished = {});

 private:
  ImageHTTPService();
  std::unique_ptr<platform::ui::ImageDownloader> imageDownloader_;
};

}  // namespace tallowmere
