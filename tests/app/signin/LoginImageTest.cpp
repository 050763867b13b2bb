// The tenant's sign-in image: downloaded into the web-image cache, shown, and shown again offline.
#include "app/signin/ImageURLText.h"
#include "app/signin/ResetPasswordViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/PercentEncoding.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/testing/UITesting.h"
#include "platform/webimage/WebImageCache.h"
#include "tests/app/signin/SignInFixture.h"
#include "tests/support/TestImages.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using platform::webimage::WebImageCache;

constexpr const char* kImagePath = "images/tenant logo.png";

class LoginImageTest : public SignInTest {
 protected:
  // The environment answer points at an image on the server, modified at `date`.
  void serveImage(tallowmere::devserver::ScriptedAnswer image, const std::string& date) {
    auto answer = DemoDevServer::dataFile("tenant.json")["adEnvironment"];
    answer["appImage"] = server().baseURL() + kImagePath;
    answer["appImageModifiedDate"] = date;
    answer["adEnabled"] = false;
    server().enqueueAnswer(kEnvironmentPath, {200, answer.dump()});
    server().enqueueAnswer(kImagePath, std::move(image));
  }
  static std::optional<std::string> storedDate() {
    return platform::UserDefaults::standard().string("appImageModifiedDate");
  }
  std::string shownBytes() const {
    const auto image = screen->loginImageView->image();
    return image ? std::string(image->data()) : std::string();
  }
};

TEST_F(LoginImageTest, TheImageIsCachedShownAndHandedToTheResetScreen) {
  const auto png = pngImage(6, 4);
  serveImage({200, png, {}, "image/png"}, "2024-06-01T10:00:00");
  ASSERT_TRUE(showLoginScreen());
  ASSERT_TRUE(waitFor([this, &png] { return shownBytes() == png; }));

  const auto requests = requestsTo(kImagePath);
  ASSERT_EQ(requests.size(), 1u) << "the blank in the URL was escaped";
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(storedDate(), "2024-06-01T10:00:00");
  ASSERT_TRUE(screen->splashViewModel);
  EXPECT_FALSE(screen->splashViewModel->adEnabled);
  EXPECT_EQ(screen->splashViewModel->image->data(), png);

  ASSERT_TRUE(uitest::tap(screen->forgotPasswordLbl.get()));
  uitest::advance(1);
  const auto reset =
      std::dynamic_pointer_cast<tallowmere::ResetPasswordViewController>(uitest::topScreen());
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->imageView->image()->data(), png);

  // A later start without a network shows the image kept on disk.
  WebImageCache::shared().clearMemory();
  goOffline();
  ASSERT_TRUE(showLoginScreen());
  uitest::drain();
  EXPECT_EQ(shownBytes(), png);
  EXPECT_FALSE(screen->splashViewModel);
}

TEST_F(LoginImageTest, AFailedDownloadKeepsTheCachedImageAndItsDate) {
  const auto first = pngImage(2, 2);
  serveImage({200, first, {}, "image/png"}, "2024-06-01T10:00:00");
  ASSERT_TRUE(showLoginScreen());
  ASSERT_TRUE(waitFor([this, &first] { return shownBytes() == first; }));

  for (auto failed : {tallowmere::devserver::ScriptedAnswer{404, "", {}, "text/plain"},
                      tallowmere::devserver::ScriptedAnswer{200, "<html/>", {}, "text/html"}}) {
    serveImage(failed, "2024-07-01T10:00:00");
    ASSERT_TRUE(showLoginScreen());
    settle();
    EXPECT_EQ(storedDate(), "2024-06-01T10:00:00");
    EXPECT_EQ(shownBytes(), first) << "the set-up step shows the cached image";
  }
}

TEST_F(LoginImageTest, WithoutAnImageURLNothingIsDownloaded) {
  ASSERT_TRUE(showLoginScreen());
  settle();
  EXPECT_TRUE(requestsTo(kImagePath).empty());
  EXPECT_FALSE(storedDate());
  EXPECT_EQ(screen->loginImageView->image()->name(), "login_logo") << "the layout's image stays";
}

TEST(ImageURLTextTest, EscapesOnlyTextsWithoutEscapes) {
  struct Case {
    const char* text;
    const char* prepared;
  } cases[] = {
      {"https://cdn.example.com/logo.png", "https://cdn.example.com/logo.png"},
      {"https://cdn.example.com/tenant logo.png", "https://cdn.example.com/tenant%20logo.png"},
      {"https://cdn.example.com/tenant%20logo.png", "https://cdn.example.com/tenant%20logo.png"},
      {"https://cdn.example.com/a%zzb.png", "https://cdn.example.com/a%zzb.png"},
      {"https://cdn.example.com/logo.png?v=1&size=2",
       "https://cdn.example.com/logo.png?v=1&size=2"},
      {"https://cdn.example.com/ä.png", "https://cdn.example.com/%C3%A4.png"},
      {"https://cdn.example.com/100%", "https://cdn.example.com/100%"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tallowmere::preparedImageURL(c.text), c.prepared) << c.text;
  }
  EXPECT_EQ(platform::net::removingPercentEncoding("a%2Fb"), "a/b");
  EXPECT_FALSE(platform::net::removingPercentEncoding("%C3"));
}

}  // namespace
}  // namespace tests
