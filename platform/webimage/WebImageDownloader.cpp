/*
 * Downloads run as tasks on the global queue. Each worker first checks the URL, then runs a
 * blocking GET with default session timeouts. It then calls the completion exactly once: with the
 * transfer's error, with a status error (for a missing or non-2xx status), with a not-an-image
 * error (for a body that doesn't decode), or with the decoded image.
 */
#include "platform/webimage/WebImageDownloader.h"

#include "platform/dispatch/GlobalQueue.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/RequestURL.h"
#include "platform/ui/UIImage.h"

namespace platform::webimage {
namespace {

Error failure(WebImageDownloader::ErrorCode code, std::string text) {
  // Domain, code and text; the last member is left empty.
  return {WebImageDownloader::errorDomain, code, std::move(text), {}};
}

}  // namespace

WebImageDownloader& WebImageDownloader::shared() {
  static WebImageDownloader downloader;
  return downloader;
}

void WebImageDownloader::downloadImage(const std::string& url, Completion completion) {
  dispatch::globalQueue().async([url, completion = std::move(completion)] {
    if (!net::isSendableURL(url)) {
      completion(nullptr, failure(badURL, "The image URL can't be requested: " + url));
      return;
    }
    const auto result = net::performTransfer({url, "GET", {}, {}, {}}, net::SessionTimeouts{});
    if (result.transferError) {
      completion(nullptr, result.transferError);
    } else if (!result.httpStatus || *result.httpStatus < 200 || *result.httpStatus > 299) {
      completion(nullptr, failure(badStatus, "The image server answered " +
                                                 std::to_string(result.httpStatus.value_or(0))));
    } else if (auto image = ui::UIImage::withData(result.body.value_or(""))) {
      completion(std::move(image), std::nullopt);
    } else {
      completion(nullptr, failure(notAnImage, "The answer is not a PNG or JPEG image"));
    }
  });
}

}  // namespace platform::webimage
