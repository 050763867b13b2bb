// Where a long e-mail address goes on to a second line.
#include <gtest/gtest.h>

#include "app/ui/AddressLines.h"
#include "platform/ui/UIFont.h"

namespace tests {
namespace {

// The built-in metrics: at 16 points each character is 8 wide.
TEST(AddressLinesTest, AnAddressBreaksWhereItReadsNaturally) {
  const struct {
    const char* address;
    double characters;  // the room, in characters
    const char* shown;
  } cases[] = {
      {"dana@example.com", 30, "dana@example.com"},
      {"jamie.morgan@tallowmere-demo.example", 25, "jamie.morgan@\ntallowmere-demo.example"},
      // The domain is too long for a line of its own: before the last "." or "-" that fits.
      {"first.second.third@x.example", 15, "first.second\n.third@x.example"},
      {"ops@north-yard-depot-service.example", 30, "ops@north-yard-depot-service\n.example"},
      {"ops@north-yard-depot-service.example", 20, "ops@north-yard-depot\n-service.example"},
      // Nothing natural fits: whole, for the label to wrap.
      {"abcdefghijklmnopqrstuvwxyz@q.r", 10, "abcdefghijklmnopqrstuvwxyz@q.r"},
      {"dana@example.com", 0, "dana@example.com"},
  };
  const auto font = platform::ui::UIFont::systemFont(16);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(tallowmere::addressInLines(c.address, font, c.characters * 8), c.shown);
  }
}

}  // namespace
}  // namespace tests
