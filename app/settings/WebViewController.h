#pragma once

#include <memory>
#include <string>

#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"
#include "platform/web/WKWebView.h"

namespace platform::ui {
class NibBuilder;
}

namespace tallowmere {

// One web page under the app's navigation bar, titled by the opener: the maker's contact and
// privacy pages from the settings screen.
class WebViewController : public MainViewController, public platform::web::WKNavigationDelegate {
 public:
  // The scene "WebViewController" of storyboard "Menu"; a plain screen when that scene is not a
  // web page screen.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib, WebViewController& screen);

  std::string_view className() const override { return "Tallowmere.WebViewController"; }

  Outlet<platform::web::WKWebView> webView;
  std::string pageTitle;
  std::string urlString;
  // "ContactUs", "PrivacyPolicy" or "WebView", by the title; set when the screen appears.
  std::string screenName;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  // The page fills the screen under the bar.
  void viewDidLayoutSubviews() override;
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void goBack() override;

  void loadWebViewWithUrl(const std::string& address);
  void showPageLoader();
  void hideLoader();

  // --- WKNavigationDelegate ---
  void didFinishNavigation(platform::web::WKWebView& view) override;
  void didFailNavigation(platform::web::WKWebView& view,
                         const platform::web::WebError& error) override;
  // Ends the wait as any failure does.
  void didFailProvisionalNavigation(platform::web::WKWebView& view,
                                    const platform::web::WebError& error) override;

 private:
  std::shared_ptr<WebViewController> sharedScreen();
  // "Something went wrong." whose OK leaves the screen.
  void showFailure();
};

}  // namespace tallowmere
