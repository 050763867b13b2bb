/*
 * Tests views built through a UINib, so they are woken the way loading an interface file wakes
 * them. For SearchView, the close icon shows only while the text holds more than blanks, and
 * tapping it clears the field and tells the delegate. The field's font is checked on a narrow
 * screen. The texts and corners of the service-center and company selection views are checked from
 * their configure calls.
 */
#include "app/ui/CompanySelectionView.h"
#include "app/ui/SearchView.h"
#include "app/ui/ServiceCenterSelectionView.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "tests/app/ui/UiFixture.h"

namespace tests {
namespace {

using namespace tallowmere;
namespace ui = platform::ui;

// A view laid out in an interface file, woken as loading one does.
template <class View>
std::shared_ptr<View> fromNib(ui::CGRect frame) {
  // The builder makes a single View with the given frame. The first instantiated view is cast
  // back, which gives null if it is not a View.
  const auto views = ui::UINib([frame](ui::NibBuilder& nib, ui::UIResponder*) {
                       return std::vector<std::shared_ptr<ui::UIView>>{View::make(nib, frame)};
                     }).instantiate();
  return std::dynamic_pointer_cast<View>(views.front());
}

// Counts clear calls and keeps the field's text at the moment of each call, or ? when there is
// none, so a test can tell whether the field was already empty.
struct ClearRecorder : SearchViewDelegate {
  void didClearSearch(ui::UITextField& field) override {
    ++clears;
    textAtClear = field.text().value_or("?");
  }
  int clears = 0;
  std::string textAtClear;
};

class SearchViewTest : public UiTest {
 protected:
  SearchViewTest() {
    // A bar 343 wide, 16 in from the left inside the fixture's screen; the field, icon and
    // delegate are wired before the queue runs.
    search = fromNib<SearchView>({16, 80, 343, 44});
    screen->view()->addSubview(search);
    field = search->textField.get();
    icon = search->closeIconView.get();
    search->delegate = recorder;
    uitest::drain();
  }
  std::shared_ptr<SearchView> search;
  std::shared_ptr<ui::UITextField> field;
  std::shared_ptr<ui::UIImageView> icon;
  std::shared_ptr<ClearRecorder> recorder = std::make_shared<ClearRecorder>();
};

TEST_F(SearchViewTest, CloseIconShowsOnlyForMoreThanBlanks) {
  EXPECT_EQ(search->layer()->cornerRadius(), 20);
  EXPECT_TRUE(icon->isHidden());
  ASSERT_TRUE(uitest::typeText(field, " \n"));
  EXPECT_TRUE(icon->isHidden()) << "blanks and line breaks only";
  ASSERT_TRUE(uitest::typeText(field, "x"));
  EXPECT_FALSE(icon->isHidden());
  // The text is now " \nx". One delete leaves " \n", blanks only, so the icon hides again; three
  // more deletes on those two characters leave an empty field.
  ASSERT_TRUE(uitest::deleteBackward(field));
  EXPECT_TRUE(icon->isHidden());
  ASSERT_TRUE(uitest::deleteBackward(field, 3));
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(icon->isHidden()) << "deleting in an empty field";
}

TEST_F(SearchViewTest, TheIconClearsAndTellsTheDelegateOnce) {
  ASSERT_TRUE(uitest::typeText(field, "EX-320"));
  ASSERT_FALSE(icon->isHidden());
  ASSERT_TRUE(uitest::tap(icon));
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(icon->isHidden());
  EXPECT_EQ(recorder->clears, 1);
  EXPECT_EQ(recorder->textAtClear, "") << "told after the field is empty";
}

TEST_F(SearchViewTest, AScreenThatWentIsNotTold) {
  ASSERT_TRUE(uitest::typeText(field, "EX"));
  // The fixture drops its recorder before the tap, and the icon still clears the field.
  recorder.reset();
  EXPECT_TRUE(uitest::tap(icon));
  EXPECT_EQ(field->text(), "");
}

TEST(SearchViewFontTest, FieldFontScaledWhenWoken) {
  // A plain TEST with no fixture, so it sets up its own UI environment.
  uitest::UITestEnvironment environment;
  ui::DeviceProfile narrow;
  narrow.screenSize = {320, 568};
  ui::DeviceProfile::setCurrent(narrow);
  Utils::resetForTesting();
  const auto search = fromNib<SearchView>({0, 0, 300, 44});
  ASSERT_TRUE(search->textField->font());
  // A 320-wide screen scales the base size 16 to 320 × 16 / 375, about 13.65.
  EXPECT_DOUBLE_EQ(search->textField->font()->pointSize(), 320.0 * 16 / 375);
  EXPECT_EQ(search->textField->font()->fontName(), "Helvetica");
  Utils::resetForTesting();
}

TEST(SelectionViewsTest, ServiceCenterTexts) {
  uitest::UITestEnvironment environment;
  struct Case {
    const char* code;
    const char* description;
    const char* shownDescription;
    const char* shownCode;
  };
  // An empty description is shown as N/A, and the code is wrapped in parentheses even when it is
  // empty.
  const Case cases[] = {
      {"SC7", "North depot", "North depot", "(SC7)"},
      {"SC8", "", "N/A", "(SC8)"},
      {"", "South yard", "South yard", "()"},
  };
  const auto view = fromNib<ServiceCenterSelectionView>({0, 0, 300, 60});
  EXPECT_EQ(view->layer()->cornerRadius(), 20);
  for (const auto& c : cases) {
    ServiceCenterDetails::ServiceCenterInfo info;
    info.serviceCenter = c.code;
    info.serviceCenterDesc = c.description;
    // The same view is configured for each case in turn, so each call must replace the texts of
    // the one before.
    view->configure(info);
    EXPECT_EQ(view->serviceCenterDescLbl->text(), c.shownDescription);
    EXPECT_EQ(view->serviceCenterCodeLbl->text(), c.shownCode);
  }
  const auto company = fromNib<CompanySelectionView>({0, 0, 300, 44});
  // The company view has the same corner radius, and its label outlet is connected once woken.
  EXPECT_EQ(company->layer()->cornerRadius(), 20);
  EXPECT_TRUE(company->companyLbl);
}

}  // namespace
}  // namespace tests
