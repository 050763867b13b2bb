/*
 * Builds the process-wide image downloader and sends thumbnail requests through it.
 * thumbnailRequest turns raw URL text into a GET request, and loadThumbnail passes that request to
 * the shared instance's downloadImage. downloadImage unpacks the downloader's result into an image
 * and an error for the caller.
 */
#include "app/ui/ImageHTTPService.h"

#include "platform/net/PercentEncoding.h"
#include "platform/net/RequestURL.h"
#include "platform/ui/AutoPurgingImageCache.h"
#include "platform/ui/ImageDownloader.h"
#include "platform/ui/UIImageView.h"

namespace tallowmere {

namespace {

constexpr std::uint64_t cacheCapacity = 100'000'000;
constexpr std::uint64_t cacheAfterPurge = 60'000'000;
constexpr std::size_t downloadsAtOnce = 4;

}  // namespace

ImageHTTPService::ImageHTTPService()
    : imageDownloader_(std::make_unique<platform::ui::ImageDownloader>(
          std::make_shared<platform::ui::AutoPurgingImageCache>(cacheCapacity, cacheAfterPurge),
          platform::ui::ImageDownloader::Prioritization::fifo, downloadsAtOnce)) {}

ImageHTTPService& ImageHTTPService::shared() {
  // Never destroyed: download threads may still finish while the process ends.
  static ImageHTTPService* const instance = new ImageHTTPService();
  return *instance;
}

void ImageHTTPService::downloadImage(platform::net::HTTPRequest request, Completion completion) {
  imageDownloader_->download(
      std::move(request), receiptID,
      [completion = std::move(completion)](const platform::ui::ImageDownloadResult& result) {
        // A null completion is allowed: the download is still started, and its result goes
        // nowhere.
        if (completion) completion(result.image, result.error);
      });
}

std::optional<platform::net::HTTPRequest> ImageHTTPService::thumbnailRequest(
    std::string_view urlText) {
  std::string text(urlText);
  // Equal text after unescaping means there were no escapes, so the text is escaped here; text
  // that had escapes is kept so they are not escaped twice, as "%20" would become "%2520".
  if (const auto unescaped = platform::net::removingPercentEncoding(text); unescaped == text) {
    text = platform::net::addingPercentEncodingForURLQuery(text).value_or("");
  }
  // A failed escape gives the empty text, which is rejected here like an unsendable URL.
  if (text.empty() || !platform::net::isSendableURL(text)) return std::nullopt;
  platform::net::HTTPRequest request;
  request.url = std::move(text);
  request.method = "GET";
  return request;
}

void ImageHTTPService::loadThumbnail(std::string_view urlText,
                                     std::weak_ptr<platform::ui::UIImageView> imageView,
                                     std::function<void()> finished) {
  auto request = thumbnailRequest(urlText);
  if (!request) return;
  shared().downloadImage(
      std::move(*request),
      [imageView = std::move(imageView), finished = std::move(finished)](auto image, const auto&) {
        const auto view = imageView.lock();
        if (image && view) view->setImage(std::move(image));
        if (finished) finished();
      });
}

}  // namespace tallowmere
