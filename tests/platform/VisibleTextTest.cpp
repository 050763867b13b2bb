/*
 * Checks that visibleText keeps ordinary text, tabs, newlines and well-formed multi-byte UTF-8 as
 * they are, and swaps each C0 control byte and DEL for a printable sequence of its own. A C1
 * control gives one replacement sequence whether it is encoded or a lone byte. A cut-off sequence
 * or an encoded surrogate gives one per byte: two for the two-byte cut, three for the surrogate.
 */
#include <gtest/gtest.h>

#include "platform/text/VisibleText.h"

namespace {

using platform::text::visibleText;

TEST(VisibleTextTest, ControlCharactersShowAsPictures) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"Jane Doe", "Jane Doe"},
      {"two\nlines\tand a tab", "two\nlines\tand a tab"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x9C", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x9C"},
      // A retitling sequence: ESC ] 0 ; ... BEL
      {"Jo\x1b]0;owned\x07hn", "Jo\xE2\x90\x9B]0;owned\xE2\x90\x87hn"},
      {"\r\x08\x7f", "\xE2\x90\x8D\xE2\x90\x88\xE2\x90\xA1"},
      {std::string("nul\0!", 5), "nul\xE2\x90\x80!"},
      {"csi \xC2\x9B"
       "2J",
       "csi \xEF\xBF\xBD"
       "2J"},  // C1 control
      {"raw \x9B"
       "2J",
       "raw \xEF\xBF\xBD"
       "2J"},                                                    // a lone C1 byte
      {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},          // broken sequence
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
  };
  for (const auto& c : cases) {
    // Printing the raw input on failure matters here because both sides are escaped byte strings.
    EXPECT_EQ(visibleText(c.text), c.shown) << ::testing::PrintToString(c.text);
  }
}

TEST(VisibleTextTest, ATextKeptToOneLineShowsItsBreaksAsPictures) {
  using platform::text::LineBreaks;
  EXPECT_EQ(visibleText("http://127.0.0.1:9/\n\tT1", LineBreaks::show),
            "http://127.0.0.1:9/\xE2\x90\x8A\xE2\x90\x89T1");
  // ESC is still swapped in this mode, so showing breaks is added to the control-character rule
  // and does not replace it.
  EXPECT_EQ(visibleText("a\x1b[2Jb", LineBreaks::show), "a\xE2\x90\x9B[2Jb");
}

}  // namespace
