/*
 * Builds the forms screen and handles its buttons. The constructor sets the title from the launch
 * type. viewDidLoad lays out, top to bottom, a status label, a list of pending offline work
 * (offline synchronisation only) and one button per action. saveForm rewrites the status label in
 * place. Buttons reach the controller through a weak pointer. Menu and Close reach the app only
 * through the delegate held by an enclosing QuillmoorNavigationController, so they do nothing
 * without one.
 */
#include "platform/forms/QuillmoorFormsViewController.h"

#include <algorithm>

#include "platform/forms/FormManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/forms/QuillmoorDelegate.h"
#include "platform/forms/QuillmoorNavigationController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

namespace platform::forms {

namespace {

using ui::CGRect;

// Gap between the screen edges and between stacked views.
constexpr double kMargin = 16;
// Minimum height of each label and the height of each button.
constexpr double kRowHeight = 44;

}  // namespace

QuillmoorFormsViewController::QuillmoorFormsViewController(int launchType, std::string unitNo,
                                                           std::string serialNumber)
    : launchType_(launchType), unitNo_(std::move(unitNo)), serialNumber_(std::move(serialNumber)) {
  setTitle(titleForLaunchType(launchType));
}

// Launch types 2, 3, 4 and offlineSyncLaunch have their own titles; any other value, such as 0 or
// 1, gives "Forms".
std::string QuillmoorFormsViewController::titleForLaunchType(int launchType) {
  switch (launchType) {
    case 2:
      return "Equipment History";
    case 3:
      return "In-Progress Activities";
    case 4:
      return "Unit Forms";
    case offlineSyncLaunch:
      return "Offline Synchronisation";
    default:
      return "Forms";
  }
}

// pendingWork_ is only filled by viewDidLoad, so before the view loads an offline synchronisation
// reports no work waiting.
std::string QuillmoorFormsViewController::subject() const {
  if (isOfflineSync()) {
    const auto count = pendingWork_.size();
    if (count == 0) return "No offline work is waiting to be sent";
    // For example, a count of 3 gives "3 items of offline work are waiting to be sent".
    return count == 1 ? "1 item of offline work is waiting to be sent"
                      : std::to_string(count) + " items of offline work are waiting to be sent";
  }
  // A unit number wins over a serial number when both are given.
  if (!unitNo_.empty()) return "Unit " + unitNo_;
  return serialNumber_.empty() ? "No unit" : "Serial " + serialNumber_;
}

std::string QuillmoorFormsViewController::statusText() const {
  std::string text = subject();
  // For example, "Unit N1 - submitted" once a form has been submitted.
  if (!lastSave_.empty()) text += " - " + lastSave_;
  return text;
}

QuillmoorDelegate* QuillmoorFormsViewController::delegate() const {
  // Null when the screen is not inside a QuillmoorNavigationController, and then no delegate is
  // found.
  const auto navigation =
      std::dynamic_pointer_cast<QuillmoorNavigationController>(navigationController());
  return navigation ? navigation->quillmoorDelegate() : nullptr;
}

void QuillmoorFormsViewController::viewDidLoad() {
  const auto& root = view();
  root->setBackgroundColor(ui::UIColor::white());
  // Width left between the two margins, e.g. a 375-wide view gives 343.
  const double width = root->bounds().size.width - 2 * kMargin;
  // Read once here, so work queued later is not listed until the screen loads again.
  if (isOfflineSync()) pendingWork_ = FormManager::sharedInstance().pendingOfflineWork();
  status_ = std::make_shared<ui::UILabel>(CGRect{{kMargin, 80}, {width, kRowHeight}});
  status_->setTextColor(ui::UIColor::black());
  status_->setNumberOfLines(0);
  status_->setText(statusText());
  // sizeThatFits with height 0 measures the wrapped text; the label is never shorter than one row.
  const double statusHeight = std::max(kRowHeight, status_->sizeThatFits({width, 0}).height);
  status_->setFrame({{kMargin, 80}, {width, statusHeight}});
  root->addSubview(status_);
  // Running y position for the next view, e.g. a 44-high status gives 80 + 44 + 16 = 140.
  double top = 80 + statusHeight + kMargin;
  if (!pendingWork_.empty()) {
    std::string lines;
    // One bullet per item, joined by line feeds, with no trailing line feed.
    for (const auto& work : pendingWork_) lines += (lines.empty() ? "" : "\n") + ("\u2022 " + work);
    auto list = std::make_shared<ui::UILabel>(CGRect{{kMargin, top}, {width, kRowHeight}});
    list->setTextColor(ui::UIColor::darkGray());
    list->setNumberOfLines(0);
    list->setText(lines);
    list->setFrame({{kMargin, top}, {width, list->sizeThatFits({width, 0}).height}});
    root->addSubview(list);
    top += list->frame().size.height + kMargin;
  }

  // The button actions hold only this weak pointer, so they do not keep the screen alive.
  std::weak_ptr<QuillmoorFormsViewController> weakSelf =
      std::static_pointer_cast<QuillmoorFormsViewController>(sharedController());
  using Action = void (*)(QuillmoorFormsViewController&);
  // Captureless lambdas convert to the plain function pointer; the array order is the buttons'
  // order down the screen.
  const std::pair<const char*, Action> buttons[] = {
      {saveTitle, [](QuillmoorFormsViewController& screen) { screen.saveForm(); }},
      {menuTitle,
       [](QuillmoorFormsViewController& screen) {
         if (auto* target = screen.delegate()) target->toggleMenu();
       }},
      {closeTitle,
       [](QuillmoorFormsViewController& screen) {
         if (auto* target = screen.delegate()) target->didExitForms(screen.navigationController());
       }},
  };
  for (const auto& [title, action] : buttons) {
    // Compares the text, not the pointer; without the save button the remaining buttons move up a
    // row.
    if (isOfflineSync() && title == std::string_view(saveTitle)) continue;
    auto button = std::make_shared<ui::UIButton>(ui::UIButton::ButtonType::system,
                                                 CGRect{{kMargin, top}, {width, kRowHeight}});
    button->setTitle(title);
    button->addAction(
        [weakSelf, action = action](ui::UIControl&) {
          // Once the controller is gone the lock fails and the press is ignored.
          if (auto screen = weakSelf.lock()) action(*screen);
        },
        ui::UIControl::touchUpInside);
    root->addSubview(button);
    top += kRowHeight + kMargin;
  }
}

void QuillmoorFormsViewController::saveForm() {
  // Offline mode is read at each save, not when the screen is built.
  if (FormRepositoryConfiguration::sharedInstance().offlineMode) {
    // Queues e.g. "Unit Forms for N1"; a run with only a serial number is queued as "no unit".
    FormManager::sharedInstance().queueOfflineWork(title().value_or("Forms") + " for " +
                                                   (unitNo_.empty() ? "no unit" : unitNo_));
    lastSave_ = "saved for synchronisation";
  } else {
    lastSave_ = "submitted";
  }
  // Before viewDidLoad there is no label yet; lastSave_ still shows once the view loads.
  if (status_) status_->setText(statusText());
}

}  // namespace platform::forms
