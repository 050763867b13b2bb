// The paging view model on its own: a request handler that the test answers by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "app/company/Paginator.h"
#include "app/model/AnswerCount.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/support/MainQueuePump.h"

namespace tests {
namespace {

using platform::ui::IndexPath;
using Pages = tallowmere::Paginator<int, std::string>;
using Rows = std::vector<std::string>;

// One call of a fetch's completion, as it arrived: the index paths of the rows a page added
// (absent for a first page, which reloads the whole list, and for a failure), the error text, and
// whether the fetch failed.
struct Fetched {
  std::optional<std::vector<IndexPath>> newIndexPaths;
  std::optional<std::string> error;
  bool failed = false;
};

// The paginator's request handler only records each request and keeps its answer callback, so
// every test decides when, from which thread and with what status, count, page number and rows a
// page is answered.
class PaginatorTest : public ::testing::Test {
 protected:
  PaginatorTest() {
    pages = std::make_shared<Pages>([this](const int& request, Pages::PageAnswer answer) {
      requests.push_back(request);
      answers.push_back(std::move(answer));
    });
  }

  // Every completion is appended to `fetched`, so a test can count the calls and read each one's
  // paths, error and failure flag.
  void fetch(int request) {
    pages->fetchPage(request, [this](auto paths, auto error, bool failed) {
      fetched.push_back({std::move(paths), std::move(error), failed});
    });
  }

  // Declared before `pages`, so it is built before the paginator and destroyed after it.
  VirtualMainQueue mainQueue;
  std::shared_ptr<Pages> pages;
  std::vector<int> requests;
  std::vector<Pages::PageAnswer> answers;
  std::vector<Fetched> fetched;
};

TEST_F(PaginatorTest, StartsEmptyOnPageOne) {
  EXPECT_TRUE(pages->results.empty());
  EXPECT_TRUE(pages->filteredResults.empty());
  EXPECT_EQ(pages->currentPage, 1);
  EXPECT_EQ(pages->total, 0);
  EXPECT_FALSE(pages->isFetchInProgress);
}

// 5 rows in all, 3 on page 1: after the drain the current page is 2. Page 2 then adds rows 3 and 4
// of section 0, and the current page becomes 3.
TEST_F(PaginatorTest, PagesAppendOnTheMainQueueAndLaterOnesReportTheirRows) {
  fetch(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(pages->isFetchInProgress);
  // Answers come from the request's own thread.
  std::thread([&] { answers[0](200, 5, 1, {"a", "b", "c"}); }).join();
  EXPECT_TRUE(pages->results.empty()) << "nothing changes before the main queue's turn";
  platform::dispatch::mainQueue().drain();
  EXPECT_THAT(pages->results, ::testing::ElementsAre("a", "b", "c"));
  EXPECT_EQ(pages->filteredResults, pages->results);
  EXPECT_EQ(pages->currentPage, 2);
  EXPECT_EQ(pages->total, 5);
  EXPECT_FALSE(pages->isFetchInProgress);
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_FALSE(fetched[0].failed);
  EXPECT_FALSE(fetched[0].newIndexPaths) << "the first page reloads the whole list";

  fetch(2);
  answers[1](200, 5, 2, {"d", "e"});
  platform::dispatch::mainQueue().drain();
  ASSERT_EQ(fetched.size(), 2u);
  EXPECT_EQ(fetched[1].newIndexPaths, (std::vector<IndexPath>{{0, 3}, {0, 4}}));
  EXPECT_EQ(pages->currentPage, 3);
}

// Every status other than 200 fails the page, even 201, 204 and 0. The rows, total and current
// page stay as they were, and the fetch is no longer in progress, so the same page is asked for
// next time.
TEST_F(PaginatorTest, OnlyStatus200Counts) {
  for (const int status : {201, 204, 401, 500, 503, 0}) {
    SCOPED_TRACE(status);
    // The paginator is shared by all iterations, so `answers` grows and only its newest entry
    // belongs to this fetch.
    fetched.clear();
    fetch(1);
    answers.back()(status, 9, 1, {"x"});
    platform::dispatch::mainQueue().drain();
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_TRUE(fetched[0].failed);
    EXPECT_TRUE(fetched[0].error);
    EXPECT_FALSE(fetched[0].newIndexPaths);
    EXPECT_TRUE(pages->results.empty());
    EXPECT_EQ(pages->currentPage, 1) << "the same page is asked for next time";
    EXPECT_EQ(pages->total, 0);
    EXPECT_FALSE(pages->isFetchInProgress);
  }
}

// A count the pages contradict is left damaged for the owner to settle: fewer than the rows
// received so far, or more once a page came back empty. A count the rows bear out stands, even
// one that shrinks.
TEST_F(PaginatorTest, ACountThePagesContradictIsLeftDamaged) {
  constexpr auto kDamaged = tallowmere::kDamagedRowCount;
  // Each page is answered with status 200, the given count and rows, and its 1-based number;
  // `total` is checked after every page.
  struct Page {
    std::int64_t count;
    Rows rows;
    std::int64_t total;  // after the page
  };
  const struct {
    const char* name;
    std::vector<Page> pages;
  } cases[] = {
      {"honest", {{5, {"a", "b", "c"}, 5}, {5, {"d", "e"}, 5}}},
      {"shrinking to the rows", {{9, {"a", "b", "c"}, 9}, {6, {"d", "e", "f"}, 6}}},
      {"an empty list", {{0, {}, 0}}},
      {"an empty first page", {{3, {}, kDamaged}}},
      {"an empty page short of the count", {{4, {"a", "b", "c"}, 4}, {4, {}, kDamaged}}},
      {"below the rows received", {{9, {"a", "b", "c"}, 9}, {4, {"d", "e"}, kDamaged}}},
      {"a short page before the count", {{9, {"a", "b", "c"}, 9}, {9, {"d"}, kDamaged}}},
      {"past any list", {{2'000'000, {"a"}, kDamaged}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh paginator for each case keeps one case's total from carrying into the next;
    // `answers.back()` is still the current answer.
    pages = std::make_shared<Pages>([this](const int& request, Pages::PageAnswer answer) {
      requests.push_back(request);
      answers.push_back(std::move(answer));
    });
    for (std::size_t page = 0; page < c.pages.size(); ++page) {
      fetch(static_cast<int>(page) + 1);
      answers.back()(200, c.pages[page].count, static_cast<std::int64_t>(page) + 1,
                     c.pages[page].rows);
      platform::dispatch::mainQueue().drain();
      EXPECT_EQ(pages->total, c.pages[page].total) << "page " << page + 1;
    }
  }
}

// The fetch of page 2 is dropped, not queued: it is never sent, even after page 1 fails, and the
// next fetch sends page 3.
TEST_F(PaginatorTest, AFetchWaitsForTheOutstandingOne) {
  fetch(1);
  fetch(2);
  EXPECT_EQ(requests, std::vector<int>{1});
  answers[0](500, 0, 0, {});
  platform::dispatch::mainQueue().drain();
  fetch(3);
  EXPECT_EQ(requests, (std::vector<int>{1, 3}));
}

// The copied answer outlives the paginator. Calling it once the paginator is gone must deliver no
// completion.
TEST_F(PaginatorTest, AnAnswerAfterThePaginatorWentIsDropped) {
  fetch(1);
  auto answer = answers[0];
  answers.clear();
  pages.reset();
  answer(200, 1, 1, {"late"});
  platform::dispatch::mainQueue().drain();
  EXPECT_TRUE(fetched.empty());
}

}  // namespace
}  // namespace tests
