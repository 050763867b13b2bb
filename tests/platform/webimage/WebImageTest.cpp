// Images from downloaded bytes, the web-image cache on disk and the downloader against a loopback
// server.
#include <gtest/gtest.h>

#include <filesystem>

#include "devserver/DevServer.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/ui/UIImage.h"
#include "platform/webimage/WebImageCache.h"
#include "platform/webimage/WebImageDownloader.h"
#include "tests/support/Signal.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestImages.h"

namespace tests {
namespace {

using platform::ui::UIImage;
using platform::webimage::WebImageCache;
using platform::webimage::WebImageDownloader;

// Decoding checks the whole input, not just its opening bytes. A PNG cut in half, a JPEG cut at 20
// bytes and the bare 8-byte PNG signature all give nullptr, as do HTML and empty input.
TEST(ImageDataTest, OnlyWholePngAndJpegImagesDecode) {
  const auto png = pngImage(3, 2);
  const auto jpeg = jpegImage(4, 5);
  struct Case {
    const char* name;
    std::string bytes;
    bool decodes;
    double width, height;
  } cases[] = {
      {"png", png, true, 3, 2},
      {"jpeg", jpeg, true, 4, 5},
      {"truncated png", png.substr(0, png.size() / 2), false, 0, 0},
      {"truncated jpeg", jpeg.substr(0, 20), false, 0, 0},
      {"html", "<html>Not found</html>", false, 0, 0},
      {"empty", "", false, 0, 0},
      {"png signature only", png.substr(0, 8), false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto image = UIImage::withData(c.bytes);
    // ASSERT ends the whole test on a mismatch, so a null image is never read.
    ASSERT_EQ(image != nullptr, c.decodes);
    if (!image) continue;
    EXPECT_EQ(image->size().width, c.width);
    EXPECT_EQ(image->size().height, c.height);
    // A decoded image keeps the exact bytes it came from.
    EXPECT_EQ(image->data(), c.bytes) << "the bytes stay for the disk cache";
    EXPECT_FALSE(image->isPlaceholder());
  }
}

class WebImageCacheTest : public ::testing::Test {
 protected:
  // Declared before cache, so the temporary home exists when the shared cache is looked up.
  TempHome home;
  WebImageCache& cache = WebImageCache::shared();
};

TEST_F(WebImageCacheTest, AStoredImageComesBackFromDiskAfterMemoryIsGone) {
  const auto image = UIImage::withData(pngImage(2, 2));
  bool stored = false;
  // The completion has run by the time storeImage returns, so stored can be checked right away.
  cache.storeImage(image, "LogInImage", true, [&](bool done) { stored = done; });
  EXPECT_TRUE(stored);
  EXPECT_EQ(cache.imageFromMemoryCache("LogInImage"), image);

  // After memory is cleared only the disk copy remains. Reading it gives an image with the same
  // bytes and size.
  cache.clearMemory();
  EXPECT_FALSE(cache.imageFromMemoryCache("LogInImage"));
  const auto fromDisk = cache.imageFromDiskCache("LogInImage");
  ASSERT_TRUE(fromDisk);
  EXPECT_EQ(fromDisk->data(), image->data());
  EXPECT_EQ(fromDisk->size().width, 2);
  EXPECT_FALSE(cache.imageFromDiskCache("ProfileImage"));
}

TEST_F(WebImageCacheTest, KeysNeverNameFilesOutsideTheFolder) {
  const auto image = UIImage::withData(pngImage(1, 1));
  // The keys contain "..", a leading "/", an inner "/", and one key is empty.
  for (const std::string key : {"../../escape", "/etc/passwd", "a/b", ""}) {
    SCOPED_TRACE(key);
    bool stored = false;
    cache.storeImage(image, key, true, [&](bool done) { stored = done; });
    EXPECT_TRUE(stored);
    // Each key's path sits directly inside the cache folder.
    EXPECT_EQ(cache.cachePath(key).parent_path(), cache.cacheFolder());
  }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::recursive_directory_iterator(platform::AppHome::shared().root())) {
    if (entry.is_regular_file() && entry.path().parent_path() == cache.cacheFolder()) ++files;
  }
  EXPECT_EQ(files, 4u);
}

TEST_F(WebImageCacheTest, AFileThatNoLongerDecodesIsNoImage) {
  cache.storeImage(UIImage::withData(pngImage(1, 1)), "LogInImage", true);
  cache.clearMemory();
  // Overwrites the cached file with bytes that don't decode; the empty result means the overwrite
  // succeeded.
  ASSERT_FALSE(platform::writeFileAtomically(cache.cachePath("LogInImage"), "garbage"));
  // A file that no longer decodes gives no image at all.
  EXPECT_FALSE(cache.imageFromDiskCache("LogInImage"));
}

TEST_F(WebImageCacheTest, AnImageWithoutBytesIsKeptInMemoryOnly) {
  bool stored = true;
  // A default UIImage has no bytes, so the completion reports false, yet memory still holds the
  // image.
  cache.storeImage(std::make_shared<UIImage>(), "Empty", true, [&](bool done) { stored = done; });
  EXPECT_FALSE(stored) << "nothing could be written";
  EXPECT_TRUE(cache.imageFromMemoryCache("Empty"));
}

TEST_F(WebImageCacheTest, AnotherAppHomeStartsWithAnEmptyMemory) {
  cache.storeImage(UIImage::withData(pngImage(1, 1)), "LogInImage", false);
  EXPECT_TRUE(cache.imageFromMemoryCache("LogInImage"));
  // After another temporary home is created, neither memory nor disk has the key.
  TempHome other;
  EXPECT_FALSE(cache.imageFromMemoryCache("LogInImage"));
  EXPECT_FALSE(cache.imageFromDiskCache("LogInImage"));
}

struct Download {
  std::shared_ptr<UIImage> image;
  std::optional<platform::Error> error;
};

// Waits on a Signal until the downloader's completion has filled result; EXPECT_TRUE reports a
// wait that fails.
Download download(const std::string& url) {
  Download result;
  Signal done;
  WebImageDownloader::shared().downloadImage(
      url, [&](std::shared_ptr<UIImage> image, std::optional<platform::Error> error) {
        result = {std::move(image), std::move(error)};
        done.raise();
      });
  EXPECT_TRUE(done.wait());
  return result;
}

TEST(WebImageDownloaderTest, OnlyASuccessfulImageAnswerGivesAnImage) {
  tallowmere::devserver::DevServer server;
  ASSERT_TRUE(server.start()) << server.startError();
  using Answer = tallowmere::devserver::ScriptedAnswer;
  struct Case {
    const char* name;
    Answer answer;
    bool image;
    int errorCode;
  } cases[] = {
      {"png", {200, pngImage(5, 3), {}, "image/png"}, true, 0},
      {"jpeg", {200, jpegImage(2, 2), {}, "image/jpeg"}, true, 0},
      {"not found", {404, pngImage(1, 1), {}, "image/png"}, false, WebImageDownloader::badStatus},
      {"html page", {200, "<html></html>", {}, "text/html"}, false, WebImageDownloader::notAnImage},
      {"cut short",
       {200, pngImage(40, 40).substr(0, 50), {}, "image/png"},
       false,
       WebImageDownloader::notAnImage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case queues one answer on the same path and downloads it once.
    server.enqueueAnswer("images/logo.png", c.answer);
    const auto result = download(server.baseURL() + "images/logo.png");
    EXPECT_EQ(result.image != nullptr, c.image);
    EXPECT_EQ(result.error.has_value(), !c.image);
    if (result.error) {
      EXPECT_EQ(result.error->code, c.errorCode);
    }
  }
  // One request per case, five in all, sent as GET.
  EXPECT_EQ(server.requestsTo("images/logo.png").size(), 5u);
  EXPECT_EQ(server.requestsTo("images/logo.png")[0].method, "GET");
}

TEST(WebImageDownloaderTest, ATextThatIsNoURLFailsWithoutARequest) {
  // Empty text, text with spaces, a non-http scheme and an http URL with no host all fail with
  // badURL.
  for (const std::string url : {"", "not a url", "ftp://127.0.0.1/logo.png", "http://"}) {
    SCOPED_TRACE(url);
    const auto result = download(url);
    EXPECT_FALSE(result.image);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, WebImageDownloader::badURL);
  }
}

}  // namespace
}  // namespace tests
