/*
 * Tests the layout that breaks attributed text into lines for a width and a line limit, with the
 * break mode choosing wrapping, truncation or clipping. A table of cases checks line texts and the
 * truncated flag. Other tests check the laid-out size, per-run fonts and the globally installed
 * metrics, which each such test resets to null when done. The last two cover how much text is
 * measured and where a long word splits.
 */
#include <gtest/gtest.h>

#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMetrics.h"

namespace platform::ui {
namespace {

// The built-in metrics: a character is half the point size wide, a line 1.2 times it tall. At
// 10 points every character is 5 wide and every line 12 tall.
const UIFont font10 = UIFont::systemFont(10);

// Collects each line's text so a whole layout compares as one vector.
std::vector<std::string> lineTexts(const TextLayout& layout) {
  std::vector<std::string> texts;
  for (const auto& line : layout.lines()) texts.push_back(line.text);
  return texts;
}

struct LayoutCase {
  std::string name;
  std::string text;
  CGFloat width;
  int lines;
  NSLineBreakMode mode;
  std::vector<std::string> expected;
  bool truncated;
  friend void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }
};

class TextLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutCases, BreaksAndTruncates) {
  const auto& c = GetParam();
  TextLayout layout(NSAttributedString(c.text), font10, c.width, c.lines, c.mode);
  EXPECT_EQ(lineTexts(layout), c.expected);
  EXPECT_EQ(layout.isTruncated(), c.truncated);
}

using M = NSLineBreakMode;
// At 5 per character a width of 40 holds 8 characters, so "Hello w…", "…o world" and "abcd…hij"
// are 8 each with the ellipsis; clipping keeps 8 plain characters, and width 20 holds 4.
INSTANTIATE_TEST_SUITE_P(
    Labels, TextLayoutCases,
    testing::Values(
        LayoutCase{"fits", "Hello", 100, 1, M::byTruncatingTail, {"Hello"}, false},
        LayoutCase{"tail", "Hello world", 40, 1, M::byTruncatingTail, {"Hello w\u2026"}, true},
        LayoutCase{"head", "Hello world", 40, 1, M::byTruncatingHead, {"\u2026o world"}, true},
        LayoutCase{"middle", "abcdefghij", 40, 1, M::byTruncatingMiddle, {"abcd\u2026hij"}, true},
        LayoutCase{"clip", "Hello world", 40, 1, M::byClipping, {"Hello wo"}, true},
        LayoutCase{"words", "one two three", 40, 0, M::byWordWrapping, {"one two", "three"}, false},
        LayoutCase{"chars", "abcdefghij", 20, 0, M::byCharWrapping, {"abcd", "efgh", "ij"}, false},
        LayoutCase{
            "long word", "abcdefghij", 20, 0, M::byWordWrapping, {"abcd", "efgh", "ij"}, false},
        LayoutCase{"newlines", "a\n\nb", 100, 0, M::byWordWrapping, {"a", "", "b"}, false},
        LayoutCase{"two lines",
                   "one two three four",
                   40,
                   2,
                   M::byTruncatingTail,
                   {"one two", "three f\u2026"},
                   true},
        LayoutCase{
            "unlimited width", "one two three", 0, 0, M::byWordWrapping, {"one two three"}, false},
        LayoutCase{"empty", "", 100, 0, M::byWordWrapping, {}, false}),
    [](const auto& info) {
      // Spaces become underscores so the case name can serve as the test name.
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// "one two" is 7 characters (35 wide) and "three" 25, so the widest line is 35 and two lines of 12
// give 24; empty text has zero size.
TEST(TextLayoutTest, SizeIsWidestLineByTotalHeight) {
  TextLayout layout(NSAttributedString("one two three"), font10, 40, 0, M::byWordWrapping);
  EXPECT_EQ(layout.size(), (CGSize{35, 24}));
  EXPECT_EQ(TextLayout(NSAttributedString(), font10, 40, 0, M::byWordWrapping).size(), CGSize{});
}

// "a" at 10 points is 5 wide and "b" at 20 points is 10, giving 15; the line is 1.2 times 20 = 24
// tall, set by the larger font.
TEST(TextLayoutTest, RunsMeasureWithTheirOwnFonts) {
  NSAttributedString text("ab", {});
  text.addAttributes({.font = UIFont::systemFont(20)}, {1, 1});
  TextLayout layout(text, font10, 0, 1, M::byTruncatingTail);
  EXPECT_EQ(layout.size(), (CGSize{15, 24}));
}

struct FixedMetrics : TextMetrics {
  CGFloat width(std::string_view text, const UIFont&) const override {
    return 100.0 * static_cast<CGFloat>(text.size());
  }
  CGFloat lineHeight(const UIFont&) const override { return 7; }
};

TEST(TextLayoutTest, InstalledMetricsReplaceTheBuiltInOnes) {
  setTextMetrics(std::make_shared<FixedMetrics>());
  TextLayout layout(NSAttributedString("ab"), font10, 0, 1, M::byTruncatingTail);
  EXPECT_EQ(layout.size(), (CGSize{200, 7}));
  setTextMetrics(nullptr);
  EXPECT_EQ(TextLayout(NSAttributedString("ab"), font10, 0, 1, M::byTruncatingTail).size(),
            (CGSize{10, 12}));
}

// The built-in metrics, counting the characters they are asked to measure.
struct CountingMetrics : TextMetrics {
  // Mutable because width is a const override.
  mutable std::size_t measured = 0;
  CGFloat width(std::string_view text, const UIFont& font) const override {
    measured += text.size();
    return TextMetrics::width(text, font);
  }
};

// Width 200 holds 40 characters, so each 120-character run of x splits and the page takes more
// than 200 lines. Total measuring must stay under four times the page's bytes, and a one-line
// truncation must measure under 2000 however long the page is.
TEST(TextLayoutTest, ALongTextIsMeasuredInTimeProportionalToItsLength) {
  std::string page;
  for (int paragraph = 0; paragraph < 200; ++paragraph) {
    for (int word = 0; word < 60; ++word) page += "measure" + std::to_string(word % 7) + " ";
    page += std::string(120, 'x') + "\n";
  }
  for (const auto mode : {M::byWordWrapping, M::byCharWrapping, M::byTruncatingTail}) {
    auto metrics = std::make_shared<CountingMetrics>();
    setTextMetrics(metrics);
    const TextLayout layout(NSAttributedString(page), font10, 200, 0, mode);
    setTextMetrics(nullptr);
    EXPECT_GT(layout.lines().size(), 200u);
    EXPECT_LT(metrics->measured, 4 * page.size()) << "mode " << static_cast<int>(mode);
  }
  auto metrics = std::make_shared<CountingMetrics>();
  setTextMetrics(metrics);
  const TextLayout oneLine(NSAttributedString(page), font10, 200, 1, M::byTruncatingTail);
  setTextMetrics(nullptr);
  EXPECT_EQ(oneLine.lines().size(), 1u);
  EXPECT_LT(metrics->measured, 2000u);
}

// Width 170 holds 34 characters, so the 100-character word moves off the "ab" line as a whole word
// would and splits 34, 34, 32.
TEST(TextLayoutTest, PiecesOfALongWordBreakWhereTheWholeWordWould) {
  const std::string word(100, 'a');
  TextLayout layout(NSAttributedString("ab " + word), font10, 170, 0, M::byWordWrapping);
  ASSERT_EQ(layout.lines().size(), 4u);
  EXPECT_EQ(layout.lines()[0].text, "ab");
  EXPECT_EQ(layout.lines()[1].text, std::string(34, 'a'));
  EXPECT_EQ(layout.lines()[3].text, std::string(32, 'a'));
}

}  // namespace
}  // namespace platform::ui
