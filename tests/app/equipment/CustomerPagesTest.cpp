// A customer's equipment pages answered by hand, in any order, while the count says more than
// the pages bring: the list ends where the pages end it, every unit that came keeps a row, and
// no page past the end is asked for.
#include <gtest/gtest.h>

#include <map>

#include "app/equipment/EquipmentByCustomerViewModel.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

using tallowmere::EquipmentByCustomerViewModel;

// One step: ask for a page, or answer it with `rows` units and the count 500.
struct Step {
  enum { ask, answer } kind;
  std::int64_t page;
  int rows = 0;
};

Step ask(std::int64_t page) { return {Step::ask, page}; }
Step answer(std::int64_t page, int rows) { return {Step::answer, page, rows}; }

class CustomerPagesTest : public ::testing::Test {
 protected:
  void run(const std::vector<Step>& steps) {
    for (const auto& step : steps) {
      if (step.kind == Step::ask) {
        pages->fetchPage(step.page, nullptr);
        continue;
      }
      ASSERT_TRUE(answers.contains(step.page)) << "page " << step.page << " was not asked for";
      std::vector<EquipmentByCustomerViewModel::Record> units(static_cast<std::size_t>(step.rows));
      for (int unit = 0; unit < step.rows; ++unit) {
        units[static_cast<std::size_t>(unit)].unitNo =
            std::to_string(step.page) + "-" + std::to_string(unit);
      }
      answers[step.page](200, 500, step.page, std::move(units));
      answers.erase(step.page);
      platform::dispatch::mainQueue().drain();
    }
  }

  // Rows of the list that show a unit.
  int rowsShown() const {
    int shown = 0;
    for (int row = 0; row < pages->rowCount(); ++row) shown += pages->recordAt(row) != nullptr;
    return shown;
  }

  TempHome home;
  VirtualMainQueue mainQueue;
  std::map<std::int64_t, EquipmentByCustomerViewModel::PageAnswer> answers;
  int asked = 0;
  std::shared_ptr<EquipmentByCustomerViewModel> pages =
      std::make_shared<EquipmentByCustomerViewModel>(
          "C10001", "100", "",
          [this](const tallowmere::EquipmentByCust::Request& request,
                 EquipmentByCustomerViewModel::PageAnswer pageAnswer) {
            ++asked;
            answers[std::stoll(request.requestParameters.value("PageNo", "0"))] =
                std::move(pageAnswer);
          });
};

TEST_F(CustomerPagesTest, TheListEndsWhereItsPagesEndItWhateverOrderTheyAnswerIn) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    int rows;
  } cases[] = {
      {"scrolled down to a short last page",
       {ask(1), answer(1, 20), ask(2), answer(2, 20), ask(3), answer(3, 20), ask(4), answer(4, 20),
        ask(5), answer(5, 7)},
       87},
      {"the page past the end answers before the short last page",
       {ask(1), answer(1, 20), ask(2), answer(2, 20), ask(3), answer(3, 20), ask(4), answer(4, 20),
        ask(5), ask(6), answer(6, 0), answer(5, 7)},
       87},
      {"an empty page answers before a full one above it, across a gap",
       {ask(1), answer(1, 20), ask(3), ask(4), answer(4, 0), answer(3, 20), ask(2), answer(2, 20)},
       60},
      {"a full page, then an empty one, then the gap",
       {ask(1), answer(1, 20), ask(2), ask(3), ask(4), answer(3, 20), answer(4, 0), answer(2, 20)},
       60},
      {"a jump onto the short last page, then the gap",
       {ask(1), answer(1, 20), ask(5), answer(5, 7), ask(2), ask(3), ask(4), answer(3, 20),
        answer(2, 20), answer(4, 20)},
       87},
      {"a jump past every unit", {ask(1), answer(1, 20), ask(25), answer(25, 0)}, 20},
      // The pages contradict each other: the units that came close up, in page order.
      {"an empty page above units that came",
       {ask(1), answer(1, 20), ask(5), answer(5, 20), ask(2), ask(3), answer(2, 0), answer(3, 20)},
       60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answers.clear();
    pages =
        std::make_shared<EquipmentByCustomerViewModel>("C10001", "100", "", pages->requestHandler);
    run(c.steps);
    EXPECT_TRUE(answers.empty()) << "every page asked for answered";
    EXPECT_TRUE(pages->countDamaged);
    EXPECT_EQ(pages->rowCount(), c.rows);
    EXPECT_EQ(rowsShown(), c.rows) << "no blank row";
    const int before = asked;
    for (std::int64_t page = 1; page <= 26; ++page) pages->fetchPage(page, nullptr);
    EXPECT_EQ(asked, before) << "no page past the end, nor one held, is asked for again";
  }
}

}  // namespace
}  // namespace tests
