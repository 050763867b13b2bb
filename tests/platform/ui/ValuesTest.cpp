/*
 * Checks the value types the UI layer builds on: rectangle geometry and its printing, colours,
 * font faces and their traits, attributed strings measured in characters, and image lookup in
 * asset folders. Most tests build a value and compare it with a literal. The font tests change a
 * shared table of faces, so they must restore it with resetFacesForTesting before they end. The
 * image fixture points asset lookup at a temporary folder for each test and restores the bundle's
 * catalogue afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"

namespace platform::ui {
namespace {

// A negative width puts the origin on the right edge. With x 10 and width -4, minX is 6, maxX is
// 10 and midX is 8, while midY is 20 + 8 / 2 = 24. standardized flips the rect to a positive width
// starting at 6, and offsetBy returns that standardized form moved by (1, -1).
TEST(Geometry, EdgesAndMiddlesFollowNegativeSizes) {
  CGRect rect(10, 20, -4, 8);
  EXPECT_EQ(rect.minX(), 6);
  EXPECT_EQ(rect.maxX(), 10);
  EXPECT_EQ(rect.midX(), 8);
  EXPECT_EQ(rect.midY(), 24);
  EXPECT_EQ(rect.standardized(), CGRect(6, 20, 4, 8));
  EXPECT_EQ(rect.offsetBy(1, -1), CGRect(7, 19, 4, 8));
}

// Points on the min edges count and points on the max edges do not, so (10, 5) lies outside a
// 10-wide rect at x 0. A zero-width rect holds not even its own origin, and rects that only touch
// along an edge do not intersect.
TEST(Geometry, ContainsIsHalfOpenAndEmptyRectsHoldNothing) {
  CGRect rect(0, 0, 10, 10);
  EXPECT_TRUE(rect.contains(CGPoint{0, 0}));
  EXPECT_TRUE(rect.contains(CGPoint{9.99, 9.99}));
  EXPECT_FALSE(rect.contains(CGPoint{10, 5}));
  EXPECT_FALSE(CGRect(0, 0, 0, 10).contains(CGPoint{0, 0}));
  EXPECT_TRUE(rect.contains(CGRect(2, 2, 8, 8)));
  EXPECT_FALSE(rect.intersects(CGRect(10, 0, 5, 5)));
  // The union runs from the smaller origin (0, 0) to the larger max corner (20 + 5, 20 + 5) = (25,
  // 25).
  EXPECT_EQ(rect.unionWith(CGRect(20, 20, 5, 5)), CGRect(0, 0, 25, 25));
  // The insets read top 1, left 2, bottom 3, right 4: x = 0 + 2, y = 0 + 1, width = 10 - 2 - 4 =
  // 4, height = 10 - 1 - 3 = 6.
  EXPECT_EQ(rect.inset(UIEdgeInsets{1, 2, 3, 4}), CGRect(2, 1, 4, 6));
  // insetBy takes the same amount off both sides, so the rect is 10 - 2 * 2 = 6 wide and 10 - 2 *
  // 3 = 4 high.
  EXPECT_EQ(rect.insetBy(2, 3), CGRect(2, 3, 6, 4));
}

// Negative zero prints as 0, 13.65333333 is cut to six significant digits (13.6533), and 0.5 gets
// no trailing zeros.
TEST(Geometry, PrintsShortestDecimals) {
  std::ostringstream out;
  out << CGRect(0, -0.0, 13.65333333, 0.5);
  EXPECT_EQ(out.str(), "(0, 0, 13.6533, 0.5)");
}

// Clear is black with zero alpha, so it differs from black by alpha alone. An optional holding
// clear still differs from an empty optional, which is how no colour is told apart from a
// transparent one.
TEST(UIColorTest, ClearDiffersFromBlackAndFromNoColour) {
  EXPECT_NE(UIColor::clear(), UIColor::black());
  EXPECT_EQ(UIColor::clear(), UIColor(0, 0, 0, 0));
  std::optional<UIColor> none;
  EXPECT_NE(none, std::optional<UIColor>(UIColor::clear()));
  EXPECT_EQ(UIColor::black().withAlphaComponent(0.62).alpha(), 0.62);
}

TEST(UIColorTest, NamesAndDescriptions) {
  EXPECT_EQ(UIColor::named("lightGray"), UIColor::lightGray());
  // An unknown name gives nullopt rather than a default colour.
  EXPECT_EQ(UIColor::named("noSuchColour"), std::nullopt);
  EXPECT_EQ(UIColor::white().description(), "white");
  // A colour with no name is described by its channels scaled back to 0-255, so 86 / 255 reads as
  // 86 again; alpha stays a fraction.
  EXPECT_EQ(UIColor(86 / 255.0, 145 / 255.0, 186 / 255.0).description(), "rgba(86, 145, 186, 1)");
}

// Boldness follows the face: the plain name and systemFont are not bold, while the bold-suffixed
// name and boldSystemFont are. A name with no registered face gives nullopt, and withSize turns a
// 10-point font into a 12-point one.
TEST(UIFontTest, KnownFacesAreMadeAndUnknownOnesFail) {
  auto helvetica = UIFont::named("Helvetica", 16);
  ASSERT_TRUE(helvetica);
  EXPECT_EQ(helvetica->fontName(), "Helvetica");
  EXPECT_EQ(helvetica->pointSize(), 16);
  EXPECT_FALSE(helvetica->isBold());
  auto bold = UIFont::named("Helvetica-Bold", 14);
  ASSERT_TRUE(bold);
  EXPECT_TRUE(bold->isBold());
  EXPECT_EQ(UIFont::named("Comic-Nope", 12), std::nullopt);
  EXPECT_TRUE(UIFont::boldSystemFont(20).isBold());
  EXPECT_FALSE(UIFont::systemFont(20).isBold());
  EXPECT_EQ(UIFont::systemFont(10).withSize(12).pointSize(), 12);
}

// withTraits looks for another face of the same family with the requested traits. Bold and italic
// each map to their family face, and traits 0 from the bold face lands back on the regular face.
TEST(UIFontTest, TraitsFindTheFamilysFaceOrNothing) {
  auto regular = *UIFont::named("Helvetica", 16);
  EXPECT_EQ(regular.withTraits(UIFont::traitBold)->fontName(), "Helvetica-Bold");
  EXPECT_EQ(regular.withTraits(UIFont::traitItalic)->fontName(), "Helvetica-Oblique");
  EXPECT_EQ(regular.withTraits(UIFont::traitBold)->withTraits(0)->fontName(), "Helvetica");
  // A family registered with one face has nothing to switch to, so asking it for bold gives
  // nullopt instead of falling back.
  UIFont::registerFace({"Lonely", "Lonely", 0});
  EXPECT_EQ(UIFont::named("Lonely", 10)->withTraits(UIFont::traitBold), std::nullopt);
  // The face table outlives the test, so the face registered above is cleared here to keep it out
  // of other tests.
  UIFont::resetFacesForTesting();
}

TEST(UIFontTest, AFaceRemovedForTestingCannotBeMadeUntilReset) {
  // Removing a face makes named fail for it. The reset below restores the built-in faces for the
  // tests that follow.
  UIFont::removeFaceForTesting("Helvetica");
  EXPECT_EQ(UIFont::named("Helvetica", 16), std::nullopt);
  UIFont::resetFacesForTesting();
  EXPECT_TRUE(UIFont::named("Helvetica", 16));
}

// length and ranges count characters, not bytes. ö and ß take two bytes each in UTF-8 but one
// place here, so the 13-character string puts "16" at location 6, and {2, 3} is öße.
TEST(NSAttributedStringTest, RangesCountCharactersNotBytes) {
  NSAttributedString text("Größe 16 Mbps");
  EXPECT_EQ(text.length(), 13u);
  EXPECT_EQ(text.rangeOf("16"), (NSRange{6, 2}));
  // A missing substring reports location notFound rather than an empty range at 0.
  EXPECT_EQ(text.rangeOf("xyz").location, NSRange::notFound);
  EXPECT_EQ(text.attributedSubstring({2, 3}).string(), "öße");
}

// Runs hold spans of equal attributes. The base colour covers all 13 characters, and "Download"
// gets gray plus the bold font. The centring laid over everything keeps the split into [0, 8) and
// [8, 13).
TEST(NSAttributedStringTest, AttributesSplitAndMergeRuns) {
  auto bold = *UIFont::named("Helvetica-Bold", 16);
  NSMutableAttributedString text("Download Mbps", {.foregroundColor = UIColor::black()});
  text.addAttributes({.foregroundColor = UIColor::gray(), .font = bold}, text.rangeOf("Download"));
  text.addAttributes({.alignment = NSTextAlignment::center}, {0, text.length()});

  ASSERT_EQ(text.runs().size(), 2u);
  EXPECT_EQ(text.runs()[0].range, (NSRange{0, 8}));
  EXPECT_EQ(text.attributes(0).font, bold);
  EXPECT_EQ(text.attributes(0).foregroundColor, UIColor::gray());
  // The space at 8 and "Mbps" keep the base black and no font, because addAttributes changed only
  // the range it was given.
  EXPECT_EQ(text.attributes(9).foregroundColor, UIColor::black());
  EXPECT_EQ(text.attributes(9).font, std::nullopt);
  EXPECT_EQ(text.attributes(12).alignment, NSTextAlignment::center);

  // The first run is set to exactly the second run's attributes, with no font, which leaves two
  // equal neighbours that merge into one run.
  text.setAttributes({.foregroundColor = UIColor::black(), .alignment = NSTextAlignment::center},
                     {0, 8});
  EXPECT_EQ(text.runs().size(), 1u) << "equal neighbours merge";

  // Appended text keeps its own empty attributes instead of taking the centring of the run before
  // it, so index 13 has none.
  text.append(NSAttributedString("!"));
  EXPECT_EQ(text.string(), "Download Mbps!");
  EXPECT_EQ(text.attributes(13), TextAttributes{});
}

// Each test gets a folder under the temp directory, named from the fixture object's address. Asset
// lookup searches only that folder until TearDown.
class UIImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("ui-assets-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder_);
    UIImage::setAssetDirectories({folder_});
  }
  void TearDown() override {
    // Lookup goes back to the main bundle's catalogue before the folder is deleted, so later tests
    // do not search a removed folder.
    UIImage::setAssetDirectories({platform::Bundle::main().assetCatalogue()});
    std::filesystem::remove_all(folder_);
  }
  // Just the PNG signature and header chunk: enough for the size.
  void writePng(const std::string& fileName, std::uint32_t width, std::uint32_t height) {
    std::ofstream out(folder_ / fileName, std::ios::binary);
    const unsigned char start[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                   0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    out.write(reinterpret_cast<const char*>(start), sizeof start);
    // Width and then height follow the header as four bytes each, most significant first; 48 is
    // written as 0, 0, 0, 48.
    for (std::uint32_t value : {width, height}) {
      for (int shift : {24, 16, 8, 0}) out.put(static_cast<char>((value >> shift) & 0xFF));
    }
  }
  std::filesystem::path folder_;
};

// The bare name finds the @2x file and sets scale 2, so a 48 by 40 pixel file gives a size of 24
// by 20. The name stays as it was asked for, and file points at the real file.
TEST_F(UIImageTest, FindsAssetsAndRemembersTheirName) {
  writePng("back_icon@2x.png", 48, 40);
  auto image = UIImage::named("back_icon");
  EXPECT_EQ(image->name(), "back_icon");
  EXPECT_FALSE(image->isPlaceholder());
  EXPECT_EQ(image->scale(), 2);
  EXPECT_EQ(image->size(), (CGSize{24, 20}));
  EXPECT_EQ(image->file(), folder_ / "back_icon@2x.png");
}

// Each of these gives a placeholder that keeps the requested name and has placeholderSize: a
// missing asset, a file whose contents are not a PNG, a name that climbs out of the folder, and an
// empty name.
TEST_F(UIImageTest, MissingOrUnsafeNamesGiveNamedPlaceholders) {
  std::ofstream(folder_ / "broken.png") << "not a png";
  for (std::string name : {"hamburger_icon", "broken", "../ui-assets", ""}) {
    auto image = UIImage::named(name);
    EXPECT_TRUE(image->isPlaceholder()) << name;
    EXPECT_EQ(image->name(), name);
    EXPECT_EQ(image->size(), UIImage::placeholderSize);
  }
  // withRenderingMode on a placeholder keeps its name and sets the new mode.
  auto tinted = UIImage::named("x")->withRenderingMode(UIImage::RenderingMode::alwaysTemplate);
  EXPECT_EQ(tinted->name(), "x");
  EXPECT_EQ(tinted->renderingMode(), UIImage::RenderingMode::alwaysTemplate);
}

}  // namespace
}  // namespace platform::ui
