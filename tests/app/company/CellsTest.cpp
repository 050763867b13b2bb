// The two list cells: what they show, the search highlight and the look of a chosen row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/company/ChangeServiceCenterCells.h"
#include "app/ui/SearchHighlight.h"
#include "app/ui/Utils.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/testing/UITesting.h"

namespace tests {
namespace {

using platform::ui::NSRange;
using platform::ui::UIColor;

// The characters with a yellow background.
std::vector<NSRange> yellowRanges(const platform::ui::NSAttributedString& text) {
  // Collects the range of each attribute run whose background is exactly yellow, in run order.
  std::vector<NSRange> ranges;
  for (const auto& run : text.runs()) {
    if (run.attributes.backgroundColor == UIColor::yellow()) ranges.push_back(run.range);
  }
  return ranges;
}

TEST(SearchHighlight, MarksTheFirstOccurrenceWithoutRegardToCase) {
  struct Case {
    const char* text;
    const char* search;
    std::vector<NSRange> expected;
  };
  // Only the first match is marked: in "Branch branch", "BRANCH" marks {0, 6} and not the second
  // word at 7. "sc1" finds "SC1" after the parenthesis, giving {1, 3}. "LÉV" matches "Lév" after
  // the 11 characters before it. An empty search, a search with no match, or empty text marks
  // nothing.
  const Case cases[] = {
      {"Branch branch", "BRANCH", {{0, 6}}},
      {"(SC102)", "sc1", {{1, 3}}},
      {"Succursale Lévis", "LÉV", {{11, 3}}},
      {"Duluth", "", {}},
      {"Duluth", "x", {}},
      {"", "a", {}},
  };
  for (const auto& each : cases) {
    const auto highlighted = tallowmere::highlightedText(each.text, each.search);
    // Highlighting never changes the text itself, only its attributes.
    EXPECT_EQ(highlighted.string(), each.text);
    EXPECT_EQ(yellowRanges(highlighted), each.expected) << each.text << " / " << each.search;
  }
}

class ChangeServiceCenterCellsTest : public ::testing::Test {
 protected:
  // Each test gets its own UI test environment for as long as the cells live.
  platform::ui::testing::UITestEnvironment ui;
};

TEST_F(ChangeServiceCenterCellsTest, ACompanyCellShowsItsCompanyWithTheSearchMarked) {
  auto cell = tallowmere::CompanyCell::make();
  // Highlighting before a company is set leaves the title without text.
  cell->highlight("1");
  EXPECT_FALSE(cell->titleLbl->text()) << "no company, no text";
  cell->companyInfo = tallowmere::CompanyDetails::CompanyInfo{"A100", "A100", "", "false"};
  cell->highlight("a1");
  const auto shown = cell->titleLbl->attributedText();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->string(), "A100");
  // "a1" matches "A1" at the start, two characters long, ignoring case.
  EXPECT_EQ(yellowRanges(*shown), (std::vector<NSRange>{{0, 2}}));
  // The highlight colours only the matched characters; the label's own background stays white.
  EXPECT_EQ(cell->titleLbl->backgroundColor(), UIColor::white());
}

TEST_F(ChangeServiceCenterCellsTest, AServiceCenterCellShowsDescriptionAndCode) {
  auto cell = tallowmere::ServiceCenterCell::make();
  // A null record leaves the cell's record unset.
  cell->configure(nullptr);
  EXPECT_FALSE(cell->serviceCenterInfo) << "no record changes nothing";

  tallowmere::ServiceCenterDetails::ServiceCenterInfo row;
  row.serviceCenter = "SC102";
  row.serviceCenterDesc = "Duluth Branch";
  cell->configure(&row);
  EXPECT_EQ(cell->serviceCenterDescLbl->text(), "Duluth Branch");
  EXPECT_FALSE(cell->serviceCenterDescLbl->isHidden());
  // The code label shows the code in parentheses.
  EXPECT_EQ(cell->serviceCenterCodeLbl->text(), "(SC102)");
  EXPECT_TRUE(cell->tickImageView->isHidden());
  cell->highlight("BRANCH");
  // "BRANCH" is found at 7 in "Duluth Branch", six long. The code label has no match and stays
  // unmarked.
  EXPECT_EQ(yellowRanges(*cell->serviceCenterDescLbl->attributedText()),
            (std::vector<NSRange>{{7, 6}}));
  EXPECT_TRUE(yellowRanges(*cell->serviceCenterCodeLbl->attributedText()).empty());

  // Reconfiguring with an empty description hides the description label.
  row.serviceCenterDesc.clear();
  cell->configure(&row);
  EXPECT_TRUE(cell->serviceCenterDescLbl->isHidden()) << "no description, no description line";
}

TEST_F(ChangeServiceCenterCellsTest, AChosenRowIsTickedAndBold) {
  auto company = tallowmere::CompanyCell::make();
  auto center = tallowmere::ServiceCenterCell::make();
  // Both the selected and the deselected font use this scaled 16-point size.
  const auto size = tallowmere::Utils::scaledSize(16);
  // Selecting and then deselecting the same cells checks that the second call undoes the first.
  for (const bool selected : {true, false}) {
    SCOPED_TRACE(selected);
    company->setSelected(selected, false);
    center->setSelected(selected, false);
    const std::string face = selected ? "Helvetica-Bold" : "Helvetica";
    EXPECT_EQ(company->tickImageView->isHidden(), !selected);
    EXPECT_EQ(center->tickImageView->isHidden(), !selected);
    for (const auto* label :
         {company->titleLbl.get().get(), center->serviceCenterDescLbl.get().get(),
          center->serviceCenterCodeLbl.get().get()}) {
      EXPECT_EQ(label->font().fontName(), face);
      EXPECT_EQ(label->font().pointSize(), size);
    }
  }
}

}  // namespace
}  // namespace tests
