#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIView.h"

namespace platform::ui {
class UILabel;
class UIScrollView;
}  // namespace platform::ui

namespace platform::web {

class WKWebView;

// A request for a page.
struct URLRequest {
  std::string url;
  std::chrono::milliseconds timeoutInterval{60'000};
};

// Why a navigation failed.
struct WebError {
  std::string localizedDescription;
  // The HTTP status of an error page, when one came.
  std::optional<int> httpStatus;
};

// Told, on the main queue, how a load goes. A provisional failure is one before any of the page
// arrived (no connection, refused, time-out); a failure after the answer began is a plain one
// (an HTTP error status, a page that can't be read).
class WKNavigationDelegate {
 public:
  virtual ~WKNavigationDelegate() = default;
  virtual void didStartProvisionalNavigation(WKWebView& webView) { (void)webView; }
  virtual void didFinishNavigation(WKWebView& webView) { (void)webView; }
  virtual void didFailNavigation(WKWebView& webView, const WebError& error) {
    (void)webView, (void)error;
  }
  virtual void didFailProvisionalNavigation(WKWebView& webView, const WebError& error) {
    (void)webView, (void)error;
  }
};

// The web view of this system: it fetches the page over libcurl off the main queue and shows its
// title and readable text (HTML read with libxml2), scrolling when the text is long. No scripts
// run and nothing else is fetched.
class WKWebView : public ui::UIView {
 public:
  explicit WKWebView(ui::CGRect frame = {});
  std::string_view className() const override { return "WKWebView"; }

  std::shared_ptr<WKNavigationDelegate> navigationDelegate() const {
    return navigationDelegate_.lock();
  }
  void setNavigationDelegate(std::weak_ptr<WKNavigationDelegate> delegate) {
    navigationDelegate_ = std::move(delegate);
  }

  // Starts loading; a load still under way is forgotten.
  void load(const URLRequest& request);
  bool isLoading() const { return loading_; }
  // The page shown: its address (after redirects), title and text.
  const std::string& url() const { return url_; }
  const std::string& title() const { return title_; }
  const std::string& text() const { return text_; }

  void layoutSubviews() override;

 private:
  // What a load brought, read into text off the main queue.
  struct LoadedPage {
    std::optional<int> httpStatus;
    std::string finalURL;
    std::string error;
    std::string title;
    std::string text;
  };
  static LoadedPage read(const URLRequest& request);
  void finishLoad(std::uint64_t load, LoadedPage page);
  void show(std::string title, std::string text);

  std::weak_ptr<WKNavigationDelegate> navigationDelegate_;
  std::shared_ptr<ui::UIScrollView> scrollView_;
  std::shared_ptr<ui::UILabel> titleLabel_;
  std::shared_ptr<ui::UILabel> textLabel_;
  std::string url_;
  std::string title_;
  std::string text_;
  bool loading_ = false;
  std::uint64_t currentLoad_ = 0;
};

}  // namespace platform::web
