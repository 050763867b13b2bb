/*
 * Runs a cpp-httplib server on a loopback port on its own thread, sending every GET to
 * Impl::handle, which looks the exact request path up in the redirects map. The constructor binds
 * before listening, so the port is known before any Location is built. It then waits until the
 * listen loop runs, so a test can send requests at once. The destructor stops the server and joins
 * that thread.
 */
#include "tests/support/RedirectServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace tests {

struct RedirectServer::Impl {
  httplib::Server http;
  std::thread listener;
  int port = 0;
  std::map<std::string, std::string> redirects;

  void handle(const httplib::Request& request, httplib::Response& response) const {
    const auto redirect = redirects.find(request.path);
    if (redirect == redirects.end()) {
      const auto text = "Reached " + request.path;
      response.set_content(
          "<html><head><title>" + text + "</title></head><body><p>" + text + "</p></body></html>",
          "text/html");
      return;
    }
    auto location = redirect->second;
    if (const auto at = location.find("{port}"); at != std::string::npos) {
      location.replace(at, 6, std::to_string(port));
    }
    response.set_redirect(location, 302);
  }
};

RedirectServer::RedirectServer(std::map<std::string, std::string> redirects)
    : impl_(std::make_unique<Impl>()) {
  impl_->redirects = std::move(redirects);
  impl_->http.Get(
      "/.*", [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
        impl->handle(request, response);
      });
  impl_->port = impl_->http.bind_to_any_port("127.0.0.1");
  EXPECT_GT(impl_->port, 0) << "the redirect server could not listen on 127.0.0.1";
  impl_->listener = std::thread([impl = impl_.get()] { impl->http.listen_after_bind(); });
  // The wait is skipped when binding failed (port not above zero), since the listen loop would
  // then never run.
  while (impl_->port > 0 && !impl_->http.is_running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

RedirectServer::~RedirectServer() {
  impl_->http.stop();
  if (impl_->listener.joinable()) impl_->listener.join();
}

int RedirectServer::port() const { return impl_->port; }

std::string RedirectServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

}  // namespace tests
