#include "tests/support/ImageServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <stb_image_write.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tests {
namespace {

// Callback for stb's writers: appends each piece of encoded output to the string passed as
// context.
void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

// An image of one colour, RGB.
std::vector<unsigned char> pixels(int width, int height) {
  return std::vector<unsigned char>(static_cast<std::size_t>(width * height * 3), 0x7F);
}

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

struct ImageServer::Impl {
  httplib::Server http;
  std::thread listener;
  int port = 0;
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  bool held = false;
  bool stopping = false;
  // Permits granted by release and not yet used.
  std::size_t permits = 0;
  std::size_t nextTicket = 0;  // order of waiting
  std::size_t served = 0;      // tickets let through
  std::size_t running = 0;
  std::size_t maximumRunning = 0;
  std::vector<std::string> arrivals;

  void handle(const httplib::Request& request, httplib::Response& response) {
    {
      std::unique_lock lock(mutex);
      arrivals.push_back(request.path);
      maximumRunning = std::max(maximumRunning, ++running);
      // Tickets start at 0; while held, request n may pass only once served is n, so an earlier
      // ticket always goes first.
      const auto ticket = nextTicket++;
      // Wakes waitForArrivals, which watches arrivals.
      changed.notify_all();
      // Let through in arrival order, one permit each.
      changed.wait(lock, [&] { return stopping || !held || (permits > 0 && served == ticket); });
      if (held && !stopping) {
        --permits;
        ++served;
        changed.notify_all();
      } else {
        // When unheld or stopping, a request passes without spending a permit but still counts as
        // served, so tickets taken after a later hold stay in step.
        ++served;
      }
    }
    if (endsWith(request.path, ".png")) {
      response.set_content(pngBytes(2, 3), "image/png");
    } else if (endsWith(request.path, ".jpg")) {
      response.set_content(jpegBytes(4, 2), "image/jpeg");
    } else if (request.path == "/text") {
      response.set_content("not an image", "text/plain");
    } else {
      response.status = 404;
    }
    std::lock_guard lock(mutex);
    --running;
  }
};

ImageServer::ImageServer() : impl_(std::make_unique<Impl>()) {
  impl_->http.Get(
      "/.*", [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
        impl->handle(request, response);
      });
  // Enough workers for every request a test keeps waiting.
  impl_->http.new_task_queue = [] { return new httplib::ThreadPool(32); };
  impl_->port = impl_->http.bind_to_any_port("127.0.0.1");
  EXPECT_GT(impl_->port, 0) << "the image server could not listen on 127.0.0.1";
  impl_->listener = std::thread([impl = impl_.get()] { impl->http.listen_after_bind(); });
  // Waits until the listener thread is accepting, so a test's first request isn't refused; skipped
  // when binding failed.
  while (impl_->port > 0 && !impl_->http.is_running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

ImageServer::~ImageServer() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->changed.notify_all();
  impl_->http.stop();
  if (impl_->listener.joinable()) impl_->listener.join();
}

std::string ImageServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void ImageServer::hold() {
  std::lock_guard lock(impl_->mutex);
  impl_->held = true;
}

void ImageServer::release(std::size_t count) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->permits += count;
  }
  impl_->changed.notify_all();
}

std::vector<std::string> ImageServer::arrivals() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->arrivals;
}

bool ImageServer::waitForArrivals(std::size_t count) const {
  std::unique_lock lock(impl_->mutex);
  // Gives up after 10 seconds, returning false.
  return impl_->changed.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return impl_->arrivals.size() >= count; });
}

std::size_t ImageServer::maximumConcurrent() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->maximumRunning;
}

// A PNG of a single colour in three channels; pngBytes(2, 3) is what .png paths return.
std::string ImageServer::pngBytes(int width, int height) {
  std::string bytes;
  const auto data = pixels(width, height);
  stbi_write_png_to_func(append, &bytes, width, height, 3, data.data(), width * 3);
  return bytes;
}

std::string ImageServer::jpegBytes(int width, int height) {
  std::string bytes;
  const auto data = pixels(width, height);
  stbi_write_jpg_to_func(append, &bytes, width, height, 3, data.data(), 90);
  return bytes;
}

}  // namespace tests
