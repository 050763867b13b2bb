/*
 * Checks, as non-fatal expectations, how two labels' frames in window coordinates stand to each
 * other, naming both by their texts in any failure. Beside needs equal tops and a gap between
 * them, since touching edges fail the strict check.
 */
#include "tests/support/CaptionPlacement.h"

#include <gtest/gtest.h>

#include "platform/ui/UILabel.h"

namespace tests {

void expectPlaced(const platform::ui::UILabel& first, const platform::ui::UILabel& second,
                  bool beside) {
  const auto a = first.convert(first.bounds(), nullptr);
  const auto b = second.convert(second.bounds(), nullptr);
  const auto names = first.text().value_or("") + " / " + second.text().value_or("");
  if (beside) {
    EXPECT_EQ(a.minY(), b.minY()) << names;
    EXPECT_LT(a.maxX(), b.minX()) << names;
  } else {
    EXPECT_GE(b.minY(), a.maxY()) << names;
    EXPECT_EQ(a.minX(), b.minX()) << names;
  }
}

}  // namespace tests
