#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

namespace platform::ui {
class UIImage;
}

namespace platform::webimage {

// Downloads images by URL: a GET over the request layer (TLS verified, no redirects), on a
// worker thread of the global queue. Only a 2xx answer whose body decodes as a PNG or JPEG image
// gives an image. There is no HTTP cache here, so every call downloads.
class WebImageDownloader {
 public:
  // The image, or nothing and why. Runs on the download's worker thread.
  using Completion =
      std::function<void(std::shared_ptr<ui::UIImage> image, std::optional<Error> error)>;

  static WebImageDownloader& shared();

  // Starts the download and returns; the completion runs exactly once.
  void downloadImage(const std::string& url, Completion completion);

  static constexpr const char* errorDomain = "WebImageErrorDomain";
  enum ErrorCode { badURL = 1, transferFailed = 2, badStatus = 3, notAnImage = 4 };

 private:
  WebImageDownloader() = default;
};

}  // namespace platform::webimage
