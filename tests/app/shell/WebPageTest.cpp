/*
 * Tests the web page screen that settings opens, against the development server, scripted answers,
 * a refused port and a redirecting server. The fixture builds a fresh navigation stack over a
 * plain root screen and pushes a WebViewController set up with a title and an address. Each test
 * then waits until loading has ended and the loader overlay is gone. The checks cover the page
 * title, the extracted text, screen names and analytics events, the "Something went wrong." pop-up
 * that the failing cases expect, which pops back to the root, charset decoding, redirect rules and
 * the settings links taken from the stored configuration.
 */
#include <gmock/gmock.h>

#include "app/model/AppConfigDetails.h"
#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"
#include "app/settings/WebViewController.h"
#include "app/ui/LoaderOverlay.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/app/shell/SettingsFixture.h"
#include "tests/support/AppWindow.h"
#include "tests/support/RawSocketServer.h"
#include "tests/support/RedirectServer.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Keeps the navigation controller and the page in fields so each test and the wait helpers reach
// the page that `openPage` pushed last.
class WebPageTest : public SettingsTest {
 protected:
  // Opens a page as the settings screen does, over a plain first screen.
  std::shared_ptr<tallowmere::WebViewController> openPage(const std::string& title,
                                                          const std::string& url) {
    // A new navigation stack each time means a loop that opens several pages starts from a
    // one-screen stack, which the stack-size checks rely on.
    navigation = std::make_shared<platform::ui::UINavigationController>(
        std::make_shared<platform::ui::UIViewController>());
    window = showInAppWindow(navigation);
    page = std::dynamic_pointer_cast<tallowmere::WebViewController>(
        tallowmere::WebViewController::instantiate());
    EXPECT_TRUE(page);
    // On a failed cast the test already fails, and returning null lets the caller's assertion stop
    // the test before it uses a null page.
    if (!page) return nullptr;
    page->pageTitle = title;
    page->urlString = url;
    navigation->pushViewController(page, true);
    // Lets the animated push run before the caller inspects the page.
    uitest::advance(1);
    return page;
  }
  // The wait for the page ends: loaded, or failed with its pop-up.
  bool waitForLoad() {
    // Both conditions must hold, because a failed load also stops loading but leaves the overlay
    // up until its pop-up shows.
    return waitFor([this] {
      return !page->webView->isLoading() && !uitest::findByTag(tallowmere::loaderViewTag);
    });
  }
  // The loader also blocks touches app-wide, so it counts as gone only when its view is removed
  // and interaction events are no longer ignored.
  bool loaderGone() {
    return !uitest::findByTag(tallowmere::loaderViewTag) &&
           !platform::ui::UIApplication::shared().isIgnoringInteractionEvents();
  }

  std::shared_ptr<platform::ui::UINavigationController> navigation;
  std::shared_ptr<tallowmere::WebViewController> page;
};

TEST_F(WebPageTest, TheContactPageShowsItsTitleAndReadableText) {
  ASSERT_TRUE(openPage("Contact Us", demo.url("pages/contact")));
  ASSERT_TRUE(waitForLoad());
  settle();
  EXPECT_TRUE(loaderGone());
  // The window title comes from the page's HTML, not from the title set by `openPage`.
  EXPECT_EQ(page->webView->title(), "Contact Brantwell");
  EXPECT_THAT(page->webView->text(), HasSubstr("Contact us\n"));
  EXPECT_THAT(page->webView->text(), HasSubstr("Support: mobilesupport@brantwell.com"));
  // Script and style content must stay out of the readable text. These two substrings stand for
  // such content in the demo page.
  EXPECT_THAT(page->webView->text(), Not(HasSubstr("window.demo")));
  EXPECT_THAT(page->webView->text(), Not(HasSubstr("font-family")));
  EXPECT_TRUE(uitest::findByText("Contact Brantwell"));
  EXPECT_FALSE(validationPopup());
  EXPECT_EQ(page->screenName, "ContactUs");
  EXPECT_THAT(eventNames(), Contains("ContactUsView"));

  // Going back pops to the root screen and logs its own back event.
  page->goBack();
  uitest::advance(1);
  EXPECT_EQ(uitest::navigationStack().size(), 1u);
  EXPECT_THAT(eventNames(), Contains("ContactUsBackClick"));
}

TEST_F(WebPageTest, ALargePageIsShownWholeAndLaidOutInOneTextColumn) {
  // A few hundred kilobytes of paragraphs; the last one is told apart.
  std::string body = "<html><head><title>Terms</title></head><body>";
  // The loop stops at the first size of 256 << 10 = 262144 bytes or more. With 122-byte paragraphs
  // that is a little over 2,100 of them, so a height above 20000 points still leaves under ten
  // points per paragraph.
  while (body.size() < (256 << 10)) {
    body += "<p>Rental units return to the yard at the end of each contract, and a technician "
            "checks them before the next customer.</p>";
  }
  body += "<p>The last paragraph.</p></body></html>";
  demo.server().enqueueAnswer("pages/terms", {200, body, {}, "text/html"});
  ASSERT_TRUE(openPage("Privacy Policy", demo.url("pages/terms")));
  ASSERT_TRUE(waitForLoad());
  EXPECT_EQ(page->webView->title(), "Terms");
  // Ending with the last paragraph shows that the large body was not cut short.
  EXPECT_THAT(page->webView->text(), testing::EndsWith("The last paragraph."));
  const auto text = uitest::findByText(page->webView->text());
  ASSERT_TRUE(text);
  // The whole text is one view that fits the page's width, so the paragraphs wrap in one column
  // instead of running off to the right.
  EXPECT_LE(text->frame().maxX(), page->webView->bounds().width());
  EXPECT_GT(text->frame().height(), 20000) << "a line per paragraph at least";
}

TEST_F(WebPageTest, EachTitleHasItsScreenName) {
  struct Case {
    const char* title;
    const char* screen;
  } cases[] = {
      {"Contact Us", "ContactUs"}, {"Privacy Policy", "PrivacyPolicy"}, {"Help", "WebView"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_TRUE(openPage(c.title, demo.url("pages/privacy")));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(page->screenName, c.screen);
    // The same privacy page is served for every title, so only the screen name changes between
    // cases.
    EXPECT_EQ(page->webView->title(), "Privacy Policy");
  }
}

TEST_F(WebPageTest, APageThatFailsSaysSoAndLeaves) {
  const std::string refused =
      "http://127.0.0.1:" + std::to_string(RawSocketServer::refusedPort()) + "/";
  // The cases are a path the server does not have, a port that refuses connections, an empty
  // address and text that is not an address. Each must end in the same pop-up.
  for (const std::string& url :
       {demo.url("pages/missing"), refused, std::string(""), std::string("not an address")}) {
    SCOPED_TRACE(url);
    ASSERT_TRUE(openPage("Privacy Policy", url));
    ASSERT_TRUE(waitFor([] { return validationPopup().has_value(); }));
    settle();
    EXPECT_EQ(validationPopup(), "Something went wrong.");
    EXPECT_TRUE(loaderGone());
    // Tapping OK closes the page itself, leaving only the root screen on the stack.
    ASSERT_TRUE(tapPopupButton("OK"));
    uitest::advance(1);
    EXPECT_EQ(uitest::navigationStack().size(), 1u);
  }
}

// An image or a download is no page: it fails as a failed load does, never shown as text.
TEST_F(WebPageTest, AnAnswerThatIsNotTextFailsAndLeaves) {
  // The length is given explicitly because the body holds zero bytes, which would end a plain C
  // string early.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\xad", 30);
  for (const std::string type : {"image/png", "application/octet-stream"}) {
    SCOPED_TRACE(type);
    demo.server().enqueueAnswer("pages/contact", {200, png, {}, type});
    ASSERT_TRUE(openPage("Contact Us", demo.url("pages/contact")));
    ASSERT_TRUE(waitFor([] { return validationPopup().has_value(); }));
    settle();
    EXPECT_EQ(validationPopup(), "Something went wrong.");
    // Nothing from the binary body may reach the text view.
    EXPECT_EQ(page->webView->text(), "");
    EXPECT_TRUE(loaderGone());
    ASSERT_TRUE(tapPopupButton("OK"));
    uitest::advance(1);
    EXPECT_EQ(uitest::navigationStack().size(), 1u);
  }
}

TEST_F(WebPageTest, APageIsReadInItsCharsetWithAReplacementForWhatDoesNotDecode) {
  struct Case {
    const char* type;
    std::string body;
    const char* shown;
  } cases[] = {
      {"text/plain; charset=utf-8", "\xff\xfe caf\xc3\xa9", "\xef\xbf\xbd\xef\xbf\xbd caf\xc3\xa9"},
      {"text/html; charset=utf-8", "<html><body><p>\xff\xfe caf\xc3\xa9</p></body></html>",
       "\xef\xbf\xbd\xef\xbf\xbd caf\xc3\xa9"},
      {"text/html; charset=ISO-8859-1", "<html><body><p>caf\xe9</p></body></html>", "caf\xc3\xa9"},
      {"text/html",
       "<html><head><meta charset=\"windows-1252\"></head><body>\x93quoted\x94</body></html>",
       "\xe2\x80\x9cquoted\xe2\x80\x9d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    demo.server().enqueueAnswer("pages/contact", {200, c.body, {}, c.type});
    ASSERT_TRUE(openPage("Contact Us", demo.url("pages/contact")));
    ASSERT_TRUE(waitForLoad());
    EXPECT_FALSE(validationPopup());
    EXPECT_EQ(page->webView->text(), c.shown);
  }
}

TEST_F(WebPageTest, EveryRedirectMustStayHttpsOrOnThisMachine) {
  RedirectServer server({{"/contact", "http://0.0.0.0:{port}/secret"},
                         {"/moved", "http://127.0.0.1:{port}/contact-us"},
                         {"/twice", "/moved"},
                         {"/loop", "/loop"}});
  struct Case {
    const char* path;
    const char* shownTitle;  // nullptr: the page fails
  } cases[] = {{"/contact", nullptr},
               {"/moved", "Reached /contact-us"},
               {"/twice", "Reached /contact-us"},
               {"/loop", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(openPage("Contact Us", server.url(c.path)));
    if (c.shownTitle) {
      ASSERT_TRUE(waitForLoad());
      EXPECT_EQ(page->webView->title(), c.shownTitle);
      EXPECT_FALSE(validationPopup());
      EXPECT_EQ(page->webView->url(), server.url("/contact-us"));
      // A shown page has no pop-up to close, so the failure steps below apply only to the failing
      // cases.
      continue;
    }
    ASSERT_TRUE(waitFor([] { return validationPopup().has_value(); }));
    settle();
    EXPECT_EQ(validationPopup(), "Something went wrong.");
    // Even a refused redirect must show nothing from its target.
    EXPECT_THAT(page->webView->text(), Not(HasSubstr("Reached")));
    EXPECT_TRUE(loaderGone());
    ASSERT_TRUE(tapPopupButton("OK"));
    uitest::advance(1);
  }
}

TEST_F(WebPageTest, TheSettingsLinksOpenThePagesTheConfigurationNames) {
  // The two configuration rows replace the stored list, so the settings buttons read these
  // addresses and not any earlier ones.
  std::vector<tallowmere::AppConfigDetails::AppConfigInfo> rows(2);
  rows[0].key = "ContactUsPageUrl";
  rows[0].value = demo.url("pages/contact");
  rows[1].key = "PrivacyPolicyPageUrl";
  rows[1].value = demo.url("pages/privacy");
  tallowmere::App_Configuration::replaceList(
      rows, *tallowmere::CoreDataManager::shared().persistentContainer().viewContext());
  ASSERT_TRUE(openSettings(false));
  tapButton(settings->buttonPrivacyPolicy.get());
  uitest::advance(1);
  // The screen opened by the button is found from the top of the navigation stack, so the test
  // checks what settings actually pushed.
  page = std::dynamic_pointer_cast<tallowmere::WebViewController>(uitest::topScreen());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->pageTitle, "Privacy Policy");
  EXPECT_EQ(page->urlString, demo.url("pages/privacy"));
  ASSERT_TRUE(waitForLoad());
  EXPECT_THAT(page->webView->text(), HasSubstr("We do not sell personal data."));
  EXPECT_THAT(eventNames(), Contains("PrivacyPolicyClick"));
}

}  // namespace
}  // namespace tests
