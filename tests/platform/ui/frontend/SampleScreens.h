/*
 * Builds test screens from the UI layer's controllers and views, with fixed frames so their text
 * renderings and action lists can be predicted. SampleScreen assembles labels, buttons, a text
 * field and a picker in viewDidLoad. Its Units button pushes a UnitListScreen through the
 * navigation controller, and its Logout button presents an alert whose Yes action rewrites the
 * label. UnitListScreen and Categories act as their own data source and delegate and keep the
 * picked row in a public field. TutorialPages hands out TutorialPage controllers by index, and
 * sampleStack puts a SampleScreen in a navigation controller.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPageViewController.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"

namespace platform::ui::frontend::samples {

// Three units in a table; picking one remembers it.
class UnitListScreen : public UIViewController,
                       public UITableViewDataSource,
                       public UITableViewDelegate {
 public:
  std::string_view className() const override { return "Tallowmere.UnitListScreen"; }

  void viewDidLoad() override {
    setTitle("Units");
    // The table takes the view's bounds as they are when the view loads.
    table = std::make_shared<UITableView>(view()->bounds());
    table->registerClass<UITableViewCell>("Unit");
    // static_pointer_cast relies on sharedController() pointing at this UnitListScreen; that one
    // pointer serves as both data source and delegate.
    auto self = std::static_pointer_cast<UnitListScreen>(sharedController());
    table->setDataSource(self);
    table->setDelegate(self);
    view()->addSubview(table);
  }

  // The section argument is ignored, so any section reports all three units.
  int numberOfRowsInSection(UITableView&, int) override { return static_cast<int>(units.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& tableView,
                                                const IndexPath& indexPath) override {
    // A dequeued cell may be a reused one, so its label is looked up by tag 1 and only made when
    // missing; otherwise each reuse would add another label.
    auto cell = tableView.dequeueReusableCell("Unit", indexPath);
    auto label = std::dynamic_pointer_cast<UILabel>(cell->contentView()->viewWithTag(1));
    if (!label) {
      label = std::make_shared<UILabel>(CGRect(16, 11, 300, 21));
      label->setTag(1);
      cell->contentView()->addSubview(label);
    }
    // Rows run from 0 to units.size() - 1 because the row count comes from units.size().
    label->setText(units[static_cast<std::size_t>(indexPath.row)]);
    return cell;
  }
  void didSelectRowAt(UITableView&, const IndexPath& indexPath) override {
    // Selecting row 2 stores "Crawler crane 3" in picked, where tests can read it.
    picked = units[static_cast<std::size_t>(indexPath.row)];
  }

  std::vector<std::string> units{"Excavator 120", "Wheel loader 8", "Crawler crane 3"};
  std::shared_ptr<UITableView> table;
  std::string picked;
};

// The wheel of equipment categories.
class Categories : public UIPickerViewDataSource, public UIPickerViewDelegate {
 public:
  // One wheel only, so the other methods ignore their component argument.
  int numberOfComponents(UIPickerView&) override { return 1; }
  int numberOfRowsInComponent(UIPickerView&, int) override {
    return static_cast<int>(titles.size());
  }
  // A row's title is the string at that index: row 0 gives "Aerial".
  std::optional<std::string> titleForRow(UIPickerView&, int row, int) override {
    return titles[static_cast<std::size_t>(row)];
  }
  void didSelectRow(UIPickerView&, int row, int) override {
    chosen = titles[static_cast<std::size_t>(row)];
  }

  std::vector<std::string> titles{"Aerial", "Compaction", "Earthmoving", "Forklift"};
  std::string chosen;
};

// A label, a hidden label, a counting button, a push to a list, a sign-out question, a text field
// and a picker: the kinds of views the app's screens are made of, wired as they wire them.
class SampleScreen : public UIViewController {
 public:
  std::string_view className() const override { return "Tallowmere.SampleScreen"; }

  // Subviews are added from top to bottom, at y 20, 60, 120, 180, 240 and 290.
  void viewDidLoad() override {
    setTitle("Sample");
    view()->setBackgroundColor(UIColor::white());
    label = std::make_shared<UILabel>(CGRect(16, 20, 343, 21));
    label->setText("Units: 0");
    view()->addSubview(label);
    secret = std::make_shared<UILabel>(CGRect(200, 60, 150, 21));
    secret->setText("Secret");
    // The hidden label stays in the hierarchy but is not visible.
    secret->setHidden(true);
    view()->addSubview(secret);
    addButton("Count", {16, 60, 120, 44},
              [this] { label->setText("Units: " + std::to_string(++count)); });
    addButton("Units", {16, 120, 120, 44}, [this] {
      // A fresh list is pushed on each tap, through navigationController(), which depends on the
      // screen sitting in a stack such as sampleStack makes.
      navigationController()->pushViewController(std::make_shared<UnitListScreen>(), true);
    });
    addButton("Logout", {16, 180, 120, 44}, [this] { askToSignOut(); });
    field = std::make_shared<UITextField>(CGRect(16, 240, 343, 34));
    field->setPlaceholder("Unit number");
    field->setBorderStyle(UITextField::BorderStyle::roundedRect);
    field->setClearButtonMode(UITextField::ViewMode::whileEditing);
    view()->addSubview(field);
    picker = std::make_shared<UIPickerView>(CGRect(16, 290, 343, 162));
    picker->setDataSource(categories);
    picker->setDelegate(categories);
    view()->addSubview(picker);
  }

  std::shared_ptr<UILabel> label;
  std::shared_ptr<UILabel> secret;
  std::shared_ptr<UITextField> field;
  std::shared_ptr<UIPickerView> picker;
  // Held here so one object is both the picker's data source and delegate and its chosen field can
  // be read back.
  std::shared_ptr<Categories> categories = std::make_shared<Categories>();
  int count = 0;

 private:
  // Each button gets the same rounded blue outline, a weak target for the screen, and its action
  // wrapped to ignore the control argument.
  void addButton(const std::string& title, CGRect frame, std::function<void()> action) {
    auto button = std::make_shared<UIButton>(UIButton::ButtonType::system, frame);
    button->setTitle(title);
    button->layer()->setCornerRadius(8);
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(UIColor::systemBlue());
    button->addTarget(
        weak_from_this(), [action](UIControl&) { action(); }, UIControl::touchUpInside);
    view()->addSubview(button);
  }

  void askToSignOut() {
    auto alert = std::make_shared<UIAlertController>("Logout", "Are you sure you want to logout?",
                                                     UIAlertController::Style::alert);
    // Only a weak pointer is captured, so the alert's Yes action does not keep the screen alive;
    // if the screen is gone, lock() fails and nothing changes.
    std::weak_ptr<UIViewController> weakSelf = sharedController();
    // No has no handler, so only Yes changes the label.
    alert->addAction(std::make_shared<UIAlertAction>("No", UIAlertAction::Style::cancel));
    alert->addAction(std::make_shared<UIAlertAction>(
        "Yes", UIAlertAction::Style::defaultStyle, [weakSelf](UIAlertAction&) {
          auto self = std::static_pointer_cast<SampleScreen>(weakSelf.lock());
          if (self) self->label->setText("Signed out");
        }));
    present(alert, true);
  }
};

// A page of the tutorial: one label.
class TutorialPage : public UIViewController {
 public:
  explicit TutorialPage(int index) : index(index) {}
  void viewDidLoad() override {
    auto label = std::make_shared<UILabel>(CGRect(16, 100, 200, 21));
    // Pages are counted from 1 on screen: index 0 shows "Page 1".
    label->setText("Page " + std::to_string(index + 1));
    view()->addSubview(label);
  }
  const int index;
};

// Three tutorial pages with their indicator.
class TutorialPages : public UIPageViewControllerDataSource {
 public:
  std::shared_ptr<UIViewController> viewControllerBefore(UIPageViewController&,
                                                         UIViewController& page) override {
    // static_cast assumes every page came from pageAt; before page 0 it asks for index -1, which
    // gives nullptr.
    return pageAt(static_cast<TutorialPage&>(page).index - 1);
  }
  std::shared_ptr<UIViewController> viewControllerAfter(UIPageViewController&,
                                                        UIViewController& page) override {
    return pageAt(static_cast<TutorialPage&>(page).index + 1);
  }
  // Matches the three indexes pageAt accepts.
  int presentationCount(UIPageViewController&) override { return 3; }

  static std::shared_ptr<UIViewController> pageAt(int index) {
    // Outside 0 to 2 there is no page, so nothing comes before the first or after the third.
    return index >= 0 && index < 3 ? std::make_shared<TutorialPage>(index) : nullptr;
  }
};

// The sample inside a navigation controller, as the app's screens are shown.
inline std::shared_ptr<UINavigationController> sampleStack(std::shared_ptr<SampleScreen> sample) {
  // The sample becomes the root of the new navigation stack.
  return std::make_shared<UINavigationController>(std::move(sample));
}

}  // namespace platform::ui::frontend::samples
