#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tests {

// A loopback server of test images:
//   /<anything>.png  a 2 × 3 PNG        /<anything>.jpg  a 4 × 2 JPEG
//   /text            200 with a body that is no image
//   anything else    404
// While held, each request waits until release() lets it through, so tests can see how many run
// at once and in which order they start.
class ImageServer {
 public:
  ImageServer();  // a server that can't start fails the test
  ~ImageServer();
  ImageServer(const ImageServer&) = delete;
  ImageServer& operator=(const ImageServer&) = delete;

  std::string url(std::string_view path) const;

  // Requests wait from now on...
  void hold();
  // ...until let through, `count` of them, in the order they wait.
  void release(std::size_t count = 1);

  // Paths in the order their requests arrived.
  std::vector<std::string> arrivals() const;
  // Waits (bounded) until at least `count` requests have arrived.
  bool waitForArrivals(std::size_t count) const;
  std::size_t maximumConcurrent() const;

  static std::string pngBytes(int width, int height);
  static std::string jpegBytes(int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tests
