/*
 * Shows a searchable table of equipment offices and records the one the user taps. The offices
 * come from equipmentOfficeList. filter copies the ones whose description contains the search text
 * into filteredOfficeList, and only that filtered list drives the row count and the cell contents.
 * Each keystroke schedules a filter half a second later with the trimmed text, and clearing the
 * field filters with an empty text, which brings back the whole list. A tap keeps the office as
 * selectedEquipmentOffice, writes its service center, code and description to the standard user
 * defaults under fixed keys, and pops the screen.
 */
#include "app/cyclecount/EquipmentOfficeViewController.h"

#include "app/core/AnalyticsService.h"
#include "app/core/LogManager.h"
#include "app/cyclecount/CycleCountRequests.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/ListCells.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/TableBackgroundState.h"
#include "app/ui/WhitespaceText.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"

namespace tallowmere {

namespace ui = platform::ui;

namespace {

// Used both as the analytics screen name and as the user-event log line when the screen appears.
constexpr const char* kScreenName = "EquipmentOffice";
// Delay in seconds from a keystroke to its filter. No earlier filter is cancelled, so each
// keystroke runs its own filter with the text as it stood at that keystroke.
constexpr double kSearchDelay = 0.5;

// Tags every analytics event from this screen with kScreenName.
void logEvent(const char* event) { analyticsService().logEvent(event, kScreenName); }

}  // namespace

std::shared_ptr<ui::UIViewController> EquipmentOfficeViewController::instantiate() {
  return instantiateSceneOrPlain<EquipmentOfficeViewController>(
      kTabBarStoryboard, "EquipmentOfficeViewController",
      std::function<void(ui::NibBuilder&, EquipmentOfficeViewController&)>(layout));
}

// Builds the screen in code. The root is white and the size of the main screen. The search bar
// sits 16 points in from each side, 12 below the top and 40 high, and the table runs from 12 below
// the search bar to the bottom edge. The frames are only starting values; the activated
// constraints decide the final layout.
void EquipmentOfficeViewController::layout(ui::NibBuilder& nib,
                                           EquipmentOfficeViewController& screen) {
  using layout::placed;
  auto root = nib.make<ui::UIView>(ui::UIScreen::main().bounds());
  root->setBackgroundColor(ui::UIColor::white());
  auto search = placed(SearchView::make(nib, ui::CGRect(16, 12, 343, 40)));
  root->addSubview(search);
  auto table = placed(nib.make<ui::UITableView>(ui::CGRect(0, 64, 375, 603)));
  table->setSeparatorStyle(ui::UITableView::SeparatorStyle::singleLine);
  // An estimate is needed for self-sizing rows, which heightForRowAt asks for by returning
  // automaticDimension.
  table->setEstimatedRowHeight(44);
  root->addSubview(table);
  layout::pinSides(*search, *root, 16);
  layout::pinSides(*table, *root);
  ui::NSLayoutConstraint::activate({
      search->topAnchor().constraintEqualTo(root->topAnchor(), 12),
      search->heightAnchor().constraintEqualToConstant(40),
      table->topAnchor().constraintEqualTo(search->bottomAnchor(), 12),
      table->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
  });
  // The outlets are set only here, so viewDidLoad finds them filled only after layout has run.
  screen.searchView = search;
  screen.tableView = table;
  screen.setView(root);
}

// static_pointer_cast does no check, so this relies on sharedController pointing at this same
// object. Delegates and callbacks take this shared pointer, or a weak one made from it.
std::shared_ptr<EquipmentOfficeViewController> EquipmentOfficeViewController::self() {
  return std::static_pointer_cast<EquipmentOfficeViewController>(sharedController());
}

void EquipmentOfficeViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  // Outlets may be empty, so each one is checked before wiring. The nib is registered under the
  // same identifier that cellForRowAt dequeues.
  if (auto table = tableView.get()) {
    table->registerNib(EquipmentOfficeCell::nib(), EquipmentOfficeCell::identifier);
    table->setDataSource(self());
    table->setDelegate(self());
  }
  if (auto search = searchView.get()) {
    // The screen is the search view's delegate, for didClearSearch, and also its text field's
    // delegate, for textFieldShouldChangeCharacters.
    search->delegate = self();
    if (search->textField) {
      search->textField->setDelegate(self());
      search->textField->setPlaceholder(cycleCountText("Search", "Search"));
    }
  }
}

// The passed arguments are ignored. The title is always the localized "Equipment Office", with
// isBack true, showMenu true and showTroubleshoot false.
void EquipmentOfficeViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  MainViewController::setNavigationBar(cycleCountText("equipmentOffice", "Equipment Office"), true,
                                       true, false);
}

void EquipmentOfficeViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  analyticsService().logScreenView(kScreenName);
  LogManager::shared().logUserEvent(kScreenName);
}

void EquipmentOfficeViewController::viewDidDisappear(bool animated) {
  MainViewController::viewDidDisappear(animated);
  // Drops the keyboard when the screen goes away.
  if (searchView && searchView->textField) searchView->textField->resignFirstResponder();
}

// The section is ignored, so every section reports the filtered list's size.
int EquipmentOfficeViewController::numberOfRowsInSection(ui::UITableView&, int) {
  return static_cast<int>(filteredOfficeList.size());
}

ui::CGFloat EquipmentOfficeViewController::heightForRowAt(ui::UITableView&, const ui::IndexPath&) {
  return ui::UITableView::automaticDimension;
}

std::shared_ptr<ui::UITableViewCell> EquipmentOfficeViewController::cellForRowAt(
    ui::UITableView& table, const ui::IndexPath& indexPath) {
  // If dequeuing gives nothing, or a cell of another class, a bare cell is made instead. Its
  // outlets may be empty, hence the checks on lblOffice and tickIcon.
  auto cell = std::dynamic_pointer_cast<EquipmentOfficeCell>(
      table.dequeueReusableCell(EquipmentOfficeCell::identifier));
  if (!cell) cell = std::make_shared<EquipmentOfficeCell>();
  // at throws std::out_of_range if the row is past the end of the filtered list.
  const auto& office = filteredOfficeList.at(static_cast<std::size_t>(indexPath.row));
  if (cell->lblOffice) cell->lblOffice->setText(office.equipmentOfficeDesc);
  // With nothing selected yet, only the description is set; the font and the tick are left
  // untouched.
  if (!selectedEquipmentOffice) return cell;
  // Offices are matched by code, so the selection still shows on the copies that filter makes.
  const bool chosen = selectedEquipmentOffice->equipmentOfficeCode == office.equipmentOfficeCode;
  if (cell->lblOffice) {
    cell->lblOffice->setFont(
        *ui::UIFont::named(chosen ? helveticaBoldFontName : helveticaFontName, 14));
  }
  if (cell->tickIcon) cell->tickIcon->setHidden(!chosen);
  if (chosen) {
    LogManager::shared().logUserEvent("Selected equipment office " +
                                      selectedEquipmentOffice->equipmentOfficeDesc);
  }
  return cell;
}

void EquipmentOfficeViewController::didSelectRowAt(ui::UITableView& table,
                                                   const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= filteredOfficeList.size()) return;
  // The bounds check above keeps a row index from an older list from reading past the end.
  selectedEquipmentOffice = filteredOfficeList[row];
  logEvent("EquipmentOfficeSelected");
  auto& defaults = platform::UserDefaults::standard();
  // Three key and value pairs, each written and synchronized in turn.
  for (const auto& [key, value] :
       {std::pair{"defaultEquipmentOfficeServiceCenter", selectedEquipmentOffice->serviceCenter},
        std::pair{"defaultEquipmentOfficeCode", selectedEquipmentOffice->equipmentOfficeCode},
        std::pair{"defaultEquipmentOfficeDesc", selectedEquipmentOffice->equipmentOfficeDesc}}) {
    defaults.setString(key, value);
    defaults.synchronize();
  }
  // Redraws the rows so the new choice shows in bold with its tick.
  table.reloadData();
  logEvent("EquipmentOfficeBackClick");
  // Without a navigation controller, the screen stays where it is.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void EquipmentOfficeViewController::goBack() {
  logEvent("EquipmentOfficeBackClick");
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// An empty text makes filter restore the whole list.
void EquipmentOfficeViewController::didClearSearch(ui::UITextField&) { filter(""); }

bool EquipmentOfficeViewController::textFieldShouldChangeCharacters(
    ui::UITextField& textField, ui::NSRange range, const std::string& replacement) {
  // The search view sees the change first. Returning true below lets the field apply the
  // replacement.
  if (searchView) searchView->textFieldShouldChangeCharacters(textField, range, replacement);
  // The text the field will hold after this change, trimmed of surrounding whitespace.
  const auto candidate =
      trimmingWhitespace(searchTextAfterChange(textField.text().value_or(""), replacement));
  // Holds the screen weakly, so a screen closed before the delay ends skips its filter.
  platform::dispatch::mainQueue().asyncAfter(std::chrono::duration<double>(kSearchDelay),
                                             [weak = std::weak_ptr(self()), candidate] {
                                               if (auto screen = weak.lock())
                                                 screen->filter(candidate);
                                             });
  return true;
}

// Uses a case-sensitive substring test: "North" matches "North Yard", but "north" does not. An
// empty text copies every office.
void EquipmentOfficeViewController::filter(const std::string& text) {
  if (text.empty()) {
    filteredOfficeList = equipmentOfficeList;
  } else {
    filteredOfficeList.clear();
    for (const auto& office : equipmentOfficeList) {
      if (office.equipmentOfficeDesc.find(text) != std::string::npos) {
        filteredOfficeList.push_back(office);
      }
    }
  }
  auto table = tableView.get();
  // An empty result shows the noData background. Otherwise the background is cleared.
  setBackgroundState(table, filteredOfficeList.empty() ? TableBackgroundState::noData
                                                       : TableBackgroundState::none);
  if (table) table->reloadData();
}

}  // namespace tallowmere
