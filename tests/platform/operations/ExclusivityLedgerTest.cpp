// The ledger decides on the calling thread, so the order of starts is exact: no thread, no wait.
#include <gtest/gtest.h>

#include <vector>

#include "platform/operations/ExclusivityLedger.h"

namespace {

using platform::operations::ExclusivityLedger;

TEST(ExclusivityLedger, StartsAnOwnerOnlyWhenNoEarlierOneSharesACategory) {
  auto& ledger = ExclusivityLedger::shared();
  ledger.resetForTesting();
  const int owners[4] = {};
  std::vector<int> started;
  const auto start = [&](int owner) { return [&started, owner] { started.push_back(owner); }; };
  ledger.enter(&owners[0], {"a"}, start(0));
  ledger.enter(&owners[1], {"a"}, start(1));
  ledger.enter(&owners[2], {"b"}, start(2));
  ledger.enter(&owners[3], {"a", "b"}, start(3));
  EXPECT_EQ(started, (std::vector<int>{0, 2})) << "different categories run together";

  ledger.leave(&owners[0]);
  EXPECT_EQ(started, (std::vector<int>{0, 2, 1}));
  ledger.leave(&owners[2]);
  EXPECT_EQ(started, (std::vector<int>{0, 2, 1})) << "the last waits for every earlier sharer";
  ledger.leave(&owners[1]);
  EXPECT_EQ(started, (std::vector<int>{0, 2, 1, 3}));
  ledger.leave(&owners[3]);

  // Leaving before one's turn gives the place up.
  ledger.enter(&owners[0], {"a"}, start(0));
  ledger.enter(&owners[1], {"a"}, start(1));
  ledger.enter(&owners[2], {"a"}, start(2));
  ledger.leave(&owners[1]);
  ledger.leave(&owners[0]);
  EXPECT_EQ(started, (std::vector<int>{0, 2, 1, 3, 0, 2}));
  ledger.leave(&owners[2]);
}

}  // namespace
