/*
 * Shows one web page. instantiate registers the Menu scene's builder once, then makes the screen
 * from that scene. viewDidLoad loads urlString with a loader shown and app-wide touches blocked,
 * and the screen is the page's navigation delegate, so a finish or failure callback ends the wait.
 * An empty or unsendable address is traced and ends at once in the "Something went wrong." popup,
 * whose OK pops the screen. viewDidAppear picks an analytics name from the title, and goBack logs
 * that name with "BackClick" added.
 */
#include "app/settings/WebViewController.h"

#include <mutex>

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/settings/SettingsSupport.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "corvina/LogUtility/LogTracerManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/net/RequestURL.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UITabBar.h"

namespace tallowmere {

namespace ui = platform::ui;
using settings::journey;
using settings::localized;

std::shared_ptr<ui::UIViewController> WebViewController::instantiate() {
  // call_once registers the builder only once per process, even if several threads call
  // instantiate at the same time.
  static std::once_flag registered;
  std::call_once(registered, [] {
    ui::UIStoryboard::registerScene<WebViewController>(
        "Menu", "WebViewController",
        std::function<void(ui::NibBuilder&, WebViewController&)>(layout));
  });
  auto screen = ui::UIStoryboard::named("Menu")->instantiateViewController("WebViewController");
  // If the storyboard gives back some other class for this scene, the caller gets an empty plain
  // controller.
  if (!std::dynamic_pointer_cast<WebViewController>(screen)) {
    return std::make_shared<ui::UIViewController>();
  }
  return screen;
}

void WebViewController::layout(ui::NibBuilder& nib, WebViewController& screen) {
  auto root = nib.make<ui::UIView>(ui::CGRect(0, 0, 375, 667));
  root->setBackgroundColor(ui::UIColor::white());
  auto page = nib.make<platform::web::WKWebView>(ui::CGRect(0, 0, 375, 667));
  root->addSubview(page);
  screen.webView = page;
  screen.setView(root);
}

// Used so that closures and the navigation delegate can hold this screen through a shared or weak
// pointer.
std::shared_ptr<WebViewController> WebViewController::sharedScreen() {
  return std::static_pointer_cast<WebViewController>(sharedController());
}

void WebViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  loadWebViewWithUrl(urlString);
}

void WebViewController::viewDidLayoutSubviews() {
  MainViewController::viewDidLayoutSubviews();
  if (webView && view()) webView->setFrame(view()->bounds());
}

void WebViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  MainViewController::setNavigationBar(pageTitle, true, true, false);
}

void WebViewController::loadWebViewWithUrl(const std::string& address) {
  showPageLoader();
  // The page loads only when all three hold: the address is not empty, it passes isSendableURL,
  // and the web view outlet is set. Otherwise the code falls through to the trace and the popup.
  if (!address.empty() && platform::net::isSendableURL(address) && webView) {
    // Setting the screen as its own delegate routes finish and failure back to the methods below,
    // and those methods are what hide the loader.
    webView->setNavigationDelegate(
        std::shared_ptr<platform::web::WKNavigationDelegate>(sharedScreen()));
    // The request times out after 60,000 ms, which is 60 seconds.
    webView->load({address, std::chrono::milliseconds(60'000)});
    return;
  }
  corvina::LogTracerManager::traceInfo(
      corvina::LOG_TRACE_TYPE::UI, "WebViewController", "loadWebViewWithUrl(_:)",
      corvina::SEVERITY_TYPE::LOW, 67, std::string(), "", AppManager::shared().TallowmereModuleCode,
      corvina::ERROR_MESSAGE::INFO, "Web view URL is not valid: " + address,
      std::any(std::string()), [](bool) {});
  hideLoader();
  showFailure();
}

void WebViewController::showPageLoader() {
  // This is queued on the main queue and holds the screen weakly. beginIgnoringInteractionEvents
  // blocks touches across the whole app until hideLoader makes the matching end call.
  platform::dispatch::mainQueue().async([weak = std::weak_ptr(sharedScreen())] {
    if (auto screen = weak.lock()) {
      showLoader(*screen, true);
      ui::UIApplication::shared().beginIgnoringInteractionEvents();
    }
  });
}

void WebViewController::hideLoader() {
  platform::dispatch::mainQueue().async([weak = std::weak_ptr(sharedScreen())] {
    if (auto screen = weak.lock()) showLoader(*screen, false);
    // The end call runs even if the screen is already gone; only hiding the overlay depends on the
    // screen.
    ui::UIApplication::shared().endIgnoringInteractionEvents();
  });
}

void WebViewController::showFailure() {
  showValidationErrorPopup(sharedScreen(), localized("SomethingWentWrong", "Something went wrong."),
                           [weak = std::weak_ptr(sharedScreen())](std::optional<bool>) {
                             if (auto screen = weak.lock()) screen->goBack();
                           });
}

void WebViewController::didFinishNavigation(platform::web::WKWebView&) { hideLoader(); }

void WebViewController::didFailNavigation(platform::web::WKWebView&,
                                          const platform::web::WebError&) {
  hideLoader();
  showFailure();
}

void WebViewController::didFailProvisionalNavigation(platform::web::WKWebView& view,
                                                     const platform::web::WebError& error) {
  didFailNavigation(view, error);
}

void WebViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  // The title is compared with the current localized texts. A title that matches neither falls to
  // "WebView".
  if (pageTitle == localized("ContactUs", "Contact Us")) {
    screenName = "ContactUs";
  } else if (pageTitle == localized("PrivacyPolicy", "Privacy Policy")) {
    screenName = "PrivacyPolicy";
  } else {
    screenName = "WebView";
  }
  AnalyticsService::shared().logScreenView(screenName);
  LogManager::shared().logUserEvent(screenName);
}

void WebViewController::goBack() {
  // Clears the tab bar's selected item before popping.
  if (tabBar) tabBar->setSelectedItem(nullptr);
  if (auto navigation = navigationController()) navigation->popViewController(true);
  // Logs, for example, "ContactUsBackClick", with the screen name as the second argument.
  AnalyticsService::shared().logEvent(screenName + "BackClick", screenName);
}

}  // namespace tallowmere
