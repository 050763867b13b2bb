/*
 * Exercises the shared image service against a local image server: `request` sends a GET through
 * the service and records each callback's image, error and thread in `outcomes`, and
 * `waitForOutcomes` spins the main queue until enough have arrived. The service is one instance
 * for all tests, so the fixture empties its downloader's image cache before and after each test.
 * Otherwise an image cached by an earlier test would answer a request without it ever reaching the
 * server. The last two tests drive the purging cache and image decoding directly.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/ImageHTTPService.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/AutoPurgingImageCache.h"
#include "platform/ui/ImageDownloader.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "tests/app/ui2/ControlsFixture.h"
#include "tests/support/ImageServer.h"
#include "tests/support/RawSocketServer.h"

namespace tests {
namespace {

using platform::ui::UIImage;
using tallowmere::ImageHTTPService;

// One entry per completion callback, in the order the callbacks ran.
struct Outcome {
  std::shared_ptr<UIImage> image;
  std::optional<platform::Error> error;
  bool onMainThread = false;
};

class ImageHTTPServiceTest : public ControlsTest {
 protected:
  // The cache belongs to the shared service and outlives the fixture, so it is emptied on both
  // ends; the arrival counts below depend on every image being fetched afresh.
  ImageHTTPServiceTest() { service.imageDownloader().imageCache()->removeAllImages(); }
  ~ImageHTTPServiceTest() override { service.imageDownloader().imageCache()->removeAllImages(); }

  // Asks for `url` and collects the answer into `outcomes`.
  void request(const std::string& url) {
    platform::net::HTTPRequest get;
    get.url = url;
    service.downloadImage(get, [this](auto image, auto error) {
      // The thread is read inside the callback, so `onMainThread` says where the service delivered
      // the result.
      outcomes.push_back({image, error, platform::dispatch::mainQueue().isMainThread()});
    });
  }

  // Stops at the first point where at least `count` outcomes exist, or after ten seconds; the
  // result goes to ASSERT_TRUE so a lost callback fails the test instead of hanging it.
  bool waitForOutcomes(std::size_t count) {
    return platform::dispatch::mainQueue().runUntil([&] { return outcomes.size() >= count; },
                                                    std::chrono::seconds(10));
  }

  // A reference to the singleton, so every test sees the same downloader, queue and cache.
  ImageHTTPService& service = ImageHTTPService::shared();
  ImageServer server;
  std::vector<Outcome> outcomes;
};

// The shared downloader allows four active downloads in first-in-first-out order, with a 100 MB
// memory cache that purges down to 60 MB.
TEST_F(ImageHTTPServiceTest, SharedDownloaderIsSetUpAsTheListsNeed) {
  EXPECT_EQ(&ImageHTTPService::shared(), &service);
  EXPECT_EQ(service.receiptID, "1");
  auto& downloader = service.imageDownloader();
  EXPECT_EQ(downloader.maximumActiveDownloads(), 4u);
  EXPECT_EQ(downloader.prioritization(), platform::ui::ImageDownloader::Prioritization::fifo);
  EXPECT_EQ(downloader.imageCache()->memoryCapacity(), 100'000'000u);
  EXPECT_EQ(downloader.imageCache()->preferredMemoryUsageAfterPurge(), 60'000'000u);
}

TEST_F(ImageHTTPServiceTest, TwentyRequestsRunFourAtATimeInOrder) {
  // Held responses keep downloads active, so the server's arrivals show how many the downloader
  // lets run at once.
  server.hold();
  for (int index = 0; index < 20; ++index)
    request(server.url("/" + std::to_string(index) + ".png"));
  // With all four slots busy, none of requests 4 to 19 may reach the server yet.
  ASSERT_TRUE(server.waitForArrivals(4));
  // Each finished download lets exactly the next waiting one start.
  for (std::size_t next = 4; next < 20; ++next) {
    // Freeing one slot must start exactly the oldest waiting request; for example, the first
    // release must bring "/4.png" as arrival number 4.
    server.release(1);
    ASSERT_TRUE(server.waitForArrivals(next + 1));
    EXPECT_EQ(server.arrivals()[next], "/" + std::to_string(next) + ".png");
  }
  // Lets the last four held downloads finish.
  server.release(4);
  ASSERT_TRUE(waitForOutcomes(20));
  // Never more than four at the server at once, and each URL fetched exactly once.
  EXPECT_EQ(server.maximumConcurrent(), 4u);
  EXPECT_EQ(server.arrivals().size(), 20u);
  for (const auto& outcome : outcomes) {
    ASSERT_TRUE(outcome.image);
    EXPECT_EQ(outcome.image->size(), (platform::ui::CGSize{2, 3}));
    EXPECT_TRUE(outcome.onMainThread);
  }
}

// The second request for the same URL gets the very same image object, and the server sees only
// the first request.
TEST_F(ImageHTTPServiceTest, CachedImageIsAnsweredWithoutARequest) {
  request(server.url("/unit.jpg"));
  ASSERT_TRUE(waitForOutcomes(1));
  ASSERT_TRUE(outcomes[0].image);
  EXPECT_EQ(outcomes[0].image->size(), (platform::ui::CGSize{4, 2}));
  request(server.url("/unit.jpg"));
  ASSERT_TRUE(waitForOutcomes(2));
  EXPECT_EQ(outcomes[1].image, outcomes[0].image);
  EXPECT_EQ(server.arrivals().size(), 1u);
}

// Three ways a download fails: a body that is not an image, a 404, and a refused connection; in
// each the row's image view must keep its placeholder.
TEST_F(ImageHTTPServiceTest, FailuresLeaveTheRowsImage) {
  const std::string urls[] = {
      server.url("/text"),     // 200, but no image
      server.url("/missing"),  // 404
      "http://127.0.0.1:" + std::to_string(RawSocketServer::refusedPort()) + "/x.png",
  };
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    const auto shown = UIImage::named("placeholder");
    auto imageView = std::make_shared<platform::ui::UIImageView>(shown);
    bool handled = false;
    ImageHTTPService::loadThumbnail(url, imageView, [&] { handled = true; });
    request(url);
    // Outcomes pile up across the loop, so each round waits for one more than it already has.
    ASSERT_TRUE(waitForOutcomes(outcomes.size() + 1));
    EXPECT_FALSE(outcomes.back().image);
    EXPECT_TRUE(outcomes.back().error);
    // The handler given to `loadThumbnail` runs apart from the direct request, so it is waited for
    // on its own before the view is checked.
    ASSERT_TRUE(platform::dispatch::mainQueue().runUntil([&] { return handled; },
                                                         std::chrono::seconds(10)));
    EXPECT_EQ(imageView->image(), shown);
  }
}

TEST_F(ImageHTTPServiceTest, ThumbnailGoesIntoTheRowsImageView) {
  auto imageView = std::make_shared<platform::ui::UIImageView>(UIImage::named("placeholder"));
  // The path holds a blank, which the service must escape before sending.
  ImageHTTPService::loadThumbnail(server.url("/thumb nail.png"), imageView);
  ASSERT_TRUE(platform::dispatch::mainQueue().runUntil(
      [&] { return !imageView->image()->isPlaceholder(); }, std::chrono::seconds(10)));
  EXPECT_EQ(imageView->image()->size(), (platform::ui::CGSize{2, 3}));
  // Sent escaped (a blank can't go on the wire); the server reads the path decoded.
  EXPECT_EQ(server.arrivals(), std::vector<std::string>{"/thumb nail.png"});
}

// Turns thumbnail URL text into a request: empty or non-URL text gives none; blanks and non-ASCII
// bytes are percent-escaped, existing escapes and broken ones stay as written, and '#' is escaped,
// so it is not read as a fragment. The query is kept as it is.
TEST_F(ImageHTTPServiceTest, ThumbnailUrlTextsBecomeRequests) {
  struct Case {
    const char* text;
    std::optional<std::string> url;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {"http://h.test/a b.png", "http://h.test/a%20b.png"},
      {"http://h.test/a%20b.png", "http://h.test/a%20b.png"},
      {"http://h.test/%zz.png", "http://h.test/%zz.png"},  // broken escape: as it is
      {"http://h.test/\xC3\xBC.png?w=1&h=2", "http://h.test/%C3%BC.png?w=1&h=2"},
      {"http://h.test/#frag", "http://h.test/%23frag"},
      {"no url at all", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto request = ImageHTTPService::thumbnailRequest(c.text);
    ASSERT_EQ(request.has_value(), c.url.has_value());
    if (!request) continue;
    EXPECT_EQ(request->url, *c.url);
    // Every request built here is a plain GET with no headers.
    EXPECT_EQ(request->method, "GET");
    EXPECT_TRUE(request->headers.empty());
  }
}

// Tracing it: a and b fill 48 of 60 bytes; reading a leaves b least recently used; adding c makes
// 72, above the 60 capacity, so b is dropped, and 48 is within the preferred 50, so the purge
// stops there.
TEST(AutoPurgingImageCacheTest, OverflowPurgesLeastRecentlyUsedToThePreferredSize) {
  // Each 2 × 3 image takes 24 bytes.
  platform::ui::AutoPurgingImageCache cache(60, 50);
  const auto image = [] { return UIImage::withData(ImageServer::pngBytes(2, 3)); };
  cache.add(image(), "a");
  cache.add(image(), "b");
  EXPECT_EQ(cache.memoryUsage(), 48u);
  ASSERT_TRUE(cache.image("a"));  // a is now the more recent
  cache.add(image(), "c");        // 72 > 60: b goes, 48 ≤ 50 stops the purge
  EXPECT_TRUE(cache.image("a"));
  EXPECT_FALSE(cache.image("b"));
  EXPECT_TRUE(cache.image("c"));
  EXPECT_EQ(cache.memoryUsage(), 48u);
}

// Only complete PNG or JPEG data decodes; pixels hold four bytes each, so a 3 × 1 JPEG gives 12.
TEST(ImageDataTest, OnlyPngAndJpegBytesDecode) {
  EXPECT_EQ(UIImage::withData(ImageServer::pngBytes(5, 7))->size(), (platform::ui::CGSize{5, 7}));
  EXPECT_EQ(UIImage::withData(ImageServer::jpegBytes(3, 1))->pixels().size(), 3u * 1 * 4);
  EXPECT_FALSE(UIImage::withData("not an image"));
  // Only the first 30 bytes of a valid PNG.
  EXPECT_FALSE(UIImage::withData(ImageServer::pngBytes(5, 7).substr(0, 30)));  // cut short
  EXPECT_FALSE(UIImage::withData(""));
}

}  // namespace
}  // namespace tests
