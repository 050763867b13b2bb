// The tenant's sign-in image: downloaded into the web-image cache, shown, and shown again offline.
#include "app/signin/ImageURLText.h"
#include "app/signin/ResetPasswordViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/PercentEncoding.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/frontend/Snapshot.h"
#include "platform/ui/testing/UITesting.h"
#include "platform/webimage/WebImageCache.h"
#include "tests/app/signin/SignInFixture.h"
#include "tests/support/PngPixels.h"
#include "tests/support/TestImages.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using platform::webimage::WebImageCache;

// The blank in the path must be escaped in the request. Only then does the server match this path
// and count the request.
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
    // Returns an empty string when no image is set, so comparing against real bytes simply fails
    // while waiting.
    return image ? std::string(image->data()) : std::string();
  }
};

TEST_F(LoginImageTest, TheImageIsCachedShownAndHandedToTheResetScreen) {
  const auto png = pngImage(6, 4);
  serveImage({200, png, {}, "image/png"}, "2024-06-01T10:00:00");
  ASSERT_TRUE(showLoginScreen());
  ASSERT_TRUE(waitFor([this, &png] { return shownBytes() == png; }));

  const auto requests = requestsTo(kImagePath);
  // Exactly one request reached the escaped path, so the download neither failed on the blank nor
  // ran twice.
  ASSERT_EQ(requests.size(), 1u) << "the blank in the URL was escaped";
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(storedDate(), "2024-06-01T10:00:00");
  ASSERT_TRUE(screen->splashViewModel);
  EXPECT_FALSE(screen->splashViewModel->adEnabled);
  // The splash view model holds the downloaded image and the environment's AD flag, and the reset
  // screen receives the same bytes.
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
  // With no network there is no environment step, so no splash view model is built.
  EXPECT_FALSE(screen->splashViewModel);
}

TEST_F(LoginImageTest, AFailedDownloadKeepsTheCachedImageAndItsDate) {
  const auto first = pngImage(2, 2);
  serveImage({200, first, {}, "image/png"}, "2024-06-01T10:00:00");
  ASSERT_TRUE(showLoginScreen());
  ASSERT_TRUE(waitFor([this, &first] { return shownBytes() == first; }));

  // A 404 and an HTML body are both failed downloads, and neither may replace the cached image or
  // its date.
  for (auto failed : {tallowmere::devserver::ScriptedAnswer{404, "", {}, "text/plain"},
                      tallowmere::devserver::ScriptedAnswer{200, "<html/>", {}, "text/html"}}) {
    SCOPED_TRACE(failed.body);
    const auto asked = requestsTo(kImagePath).size();
    serveImage(failed, "2024-07-01T10:00:00");
    ASSERT_TRUE(showLoginScreen());
    // Only the set-up step after the download puts the cached image in place of the layout's.
    ASSERT_TRUE(waitFor([this, &first] { return shownBytes() == first; }));
    // The new image was requested once more, even though its result was not used.
    EXPECT_EQ(requestsTo(kImagePath).size(), asked + 1);
    EXPECT_FALSE(screen->splashViewModel) << "no image was taken from the failed download";
    EXPECT_EQ(storedDate(), "2024-06-01T10:00:00");
  }
}

// How wide against how high the wordmark's letters (its blue) lie in the rectangle of the PNG.
double blueShape(const Png& png, int x0, int y0, int x1, int y1) {
  // `right` starts at -1 and `left` at `x1`, so when no pixel matches, `right < left` holds and
  // the function returns 0 instead of dividing.
  int left = x1, right = -1, top = y1, bottom = -1;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!png.pixel(x, y).near({0x56, 0x91, 0xBA}, 60)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return 0;
  // The ratio is bounding-box width over height. For example, matches spanning x 10 to 29 and y 5
  // to 14 give 20 / 10 = 2.
  return static_cast<double>(right - left + 1) / (bottom - top + 1);
}

// The wordmark's letters keep the shape its own file gives them.
TEST_F(LoginImageTest, TheLogoKeepsItsShapeInItsBox) {
  ASSERT_TRUE(showLoginScreen());
  const auto& logo = *screen->loginImageView;
  ASSERT_TRUE(logo.image());
  const auto window = logo.window();
  ASSERT_TRUE(window);
  window->layoutIfNeeded();
  const auto file = home.path() / "login.png";
  const auto result = platform::ui::frontend::writeSnapshot(*window, file);
  ASSERT_TRUE(result.saved) << result.error;
  const Png snapshot(file);
  // Snapshot pixels per point, for example 750 pixels over 375 points gives 2. The logo's box in
  // window points is scaled by this to find its pixels.
  const double scale = result.pixelWidth / window->bounds().size.width;
  const auto box = logo.convert(logo.bounds(), nullptr);
  const double drawn = blueShape(
      snapshot, static_cast<int>(box.minX() * scale), static_cast<int>(box.minY() * scale),
      static_cast<int>(box.maxX() * scale), static_cast<int>(box.maxY() * scale));
  const Png own(logo.image()->file());
  // The same measure on the image file itself is the reference shape.
  const double letters = blueShape(own, 0, 0, own.width(), own.height());
  ASSERT_GT(letters, 1) << "the wordmark is wide";
  // A drawn ratio within 10% of the file's ratio means the letters were neither stretched nor
  // squashed when fitted into the view.
  EXPECT_NEAR(drawn, letters, letters * 0.1) << "drawn " << drawn << ", its file " << letters;
}

TEST_F(LoginImageTest, WithoutAnImageURLNothingIsDownloaded) {
  // The environment step has ended once the screen is shown: nothing is left to download.
  ASSERT_TRUE(showLoginScreen());
  // With the default environment answer no image was requested, nothing is stored, and the
  // layout's own image remains.
  EXPECT_TRUE(requestsTo(kImagePath).empty());
  EXPECT_FALSE(storedDate());
  EXPECT_EQ(screen->loginImageView->image()->name(), "login_logo") << "the layout's image stays";
}

// The cases show that blanks and non-ASCII characters are percent-encoded as UTF-8 bytes, and
// query characters stay as they are. Any text that already holds a percent sign is left unchanged,
// whether or not the escape is valid.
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
  // A lone UTF-8 lead byte does not decode, so the result is empty rather than a partial string.
  EXPECT_FALSE(platform::net::removingPercentEncoding("%C3"));
}

}  // namespace
}  // namespace tests
