/*
 * Checks that ImageToDataTransformer turns a UIImage into archive bytes and back, keeping its
 * asset name, point size, scale and raw bytes. It also checks that archives of another class,
 * malformed archives and values of the wrong type give nothing. Images come either from a named
 * asset, written as a bare PNG header into a temporary asset directory, or from PNG and JPEG bytes
 * held in memory. Each round trip runs reverseTransformedValue (image to bytes) first and feeds
 * its result to transformedValue (bytes to image).
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/model/ImageToDataTransformer.h"
#include "platform/foundation/Bundle.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestImages.h"

namespace tests {
namespace {

using platform::ui::UIImage;
using tallowmere::ImageToDataTransformer;

// The start of a PNG: signature and header chunk with the pixel size, all the image reads.
void writePngHeader(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // A four-byte big-endian length field, then the chunk type.
  bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
  // Width comes first, then height, each written most significant byte first; 40 becomes the bytes
  // 00 00 00 28.
  for (std::uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes += static_cast<char>((value >> shift) & 0xff);
  }
  // Binary mode keeps the 0x0d and 0x0a bytes of the signature exactly as written.
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(ImageToDataTransformer, AnImageComesBackWithItsSize) {
  TempHome home;
  // The test expects the @2x suffix to turn this 40 by 20 pixel file into a 20 by 10 image at
  // scale 2.
  writePngHeader(home.path() / "logo@2x.png", 40, 20);
  // Named lookups now search only the temporary home; the last line of the test points them back
  // at the main bundle's catalogue for later tests.
  UIImage::setAssetDirectories({home.path()});
  ImageToDataTransformer transformer;
  auto image = UIImage::named("logo");
  // The image goes in as a shared pointer to a const image; the wrong-type test shows that bytes
  // passed the same way are refused.
  auto data = transformer.reverseTransformedValue(std::shared_ptr<const UIImage>(image));
  ASSERT_TRUE(data);
  auto back = transformer.transformedValue(*data);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name(), "logo");
  EXPECT_EQ(back->size().width, 20);
  EXPECT_EQ(back->size().height, 10);
  UIImage::setAssetDirectories({platform::Bundle::main().assetCatalogue()});
}

TEST(ImageToDataTransformer, AnImageMadeFromBytesComesBackWithItsSizeAndBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    double scale;
    platform::ui::CGSize size;
  };
  // Expected sizes are pixels divided by scale: the PNG keeps 30 by 12 at scale 1, and the 40 by
  // 20 JPEG at scale 2 gives 20 by 10.
  const Case cases[] = {
      {"png", pngImage(30, 12), 1, {30, 12}},
      {"jpeg at 2x", jpegImage(40, 20), 2, {20, 10}},
  };
  ImageToDataTransformer transformer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto image = UIImage::withData(c.bytes, c.scale);
    ASSERT_TRUE(image);
    const auto data = transformer.reverseTransformedValue(std::shared_ptr<const UIImage>(image));
    ASSERT_TRUE(data);
    const auto back = transformer.transformedValue(*data);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size().width, c.size.width);
    EXPECT_EQ(back->size().height, c.size.height);
    EXPECT_EQ(back->scale(), c.scale);
    // The original encoded bytes must survive the round trip unchanged, not just the decoded size.
    EXPECT_EQ(back->data(), c.bytes);
  }
}

TEST(ImageToDataTransformer, DataOfAnotherClassOrNoArchiveGivesNone) {
  ImageToDataTransformer transformer;
  // Turns text into the byte container that transformedValue reads.
  auto bytes = [](std::string text) { return platform::store::Bytes(text.begin(), text.end()); };
  // The inputs in order: a class tag other than UIImage, no class tag, text that is not JSON, a
  // JSON array, data that is not base64, and base64 that parses but yields no image. Each must
  // give no value.
  EXPECT_FALSE(transformer.transformedValue(bytes(R"({"$class":"NSString","name":"logo"})")));
  EXPECT_FALSE(transformer.transformedValue(bytes(R"({"name":"logo"})")));
  EXPECT_FALSE(transformer.transformedValue(bytes("not an archive")));
  EXPECT_FALSE(transformer.transformedValue(bytes("[1,2]")));
  EXPECT_FALSE(transformer.transformedValue(bytes(R"({"$class":"UIImage","data":"not base64!"})")));
  EXPECT_FALSE(transformer.transformedValue(bytes(R"({"$class":"UIImage","data":"AAAA"})")));
}

TEST(ImageToDataTransformer, AValueOfTheWrongTypeIsReported) {
  ConsoleCapture console;
  ImageToDataTransformer transformer;
  // Each direction is given the other direction's type, and each refusal prints one console line
  // naming the expected and received types, in call order.
  EXPECT_FALSE(transformer.transformedValue(std::make_shared<const UIImage>()));
  EXPECT_FALSE(transformer.reverseTransformedValue(platform::store::Bytes{1, 2}));
  EXPECT_EQ(
      console.lines(),
      (std::vector<std::string>{"Wrong data type: value must be a Data object; received UIImage",
                                "Wrong data type: value must be a UIImage object; received Data"}));
  // Class-level settings: the transformer runs both ways, and an archive may hold only UIImage at
  // its top level.
  EXPECT_TRUE(ImageToDataTransformer::allowsReverseTransformation());
  EXPECT_EQ(ImageToDataTransformer::allowedTopLevelClasses(), std::vector<std::string>{"UIImage"});
}

}  // namespace
}  // namespace tests
