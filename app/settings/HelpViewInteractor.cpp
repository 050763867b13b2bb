/*
 * Builds the help screen's rows once, in the constructor, and serves them to the table as one
 * section. Taps go to the presenter with the row's index. When signed in, the rows are the codes
 * in kCodes that the role authorizes, in that order, followed by a gauge row built here. When
 * signed out, there are two detached rows whose titles cellForRowAt supplies and whose meaning the
 * controller takes from their index.
 */
#include "app/settings/HelpViewInteractor.h"

#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "app/ui/ListCells.h"
#include "platform/text/Capitalized.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {

namespace ui = platform::ui;

namespace {

// The order here is the order of the rows on screen.
constexpr const char* kCodes[] = {"CollectDiagnosis", "TestNetworkSpeed", "TestPushNotification"};

}  // namespace

HelpViewInteractor::HelpViewInteractor() {
  auto& manager = AppManager::shared();
  if (manager.isUserSignedIn(false)) {
    for (const char* code : kCodes) {
      if (manager.isActivityAuthorized(code))
        troubleshootOption.push_back(manager.roleAuthorization(code));
    }
    // The app's own speed screen, for whoever may run Corvina's.
    if (manager.isActivityAuthorized("TestNetworkSpeed")) {
      // The gauge row comes from no role. Only its code and description are set, and the code is
      // what the controller matches on.
      auto gauge = Role_Authorization::detached();
      gauge.setRoleMenuCode(std::string(kNetworkSpeedGaugeCode));
      gauge.setRoleMenuDescription(std::string("network speed gauge"));
      troubleshootOption.push_back(std::move(gauge));
    }
  } else {
    // These two rows have no code. Their titles come from cellForRowAt and their action from the
    // row index.
    troubleshootOption = {Role_Authorization::detached(), Role_Authorization::detached()};
  }
}

int HelpViewInteractor::numberOfSections(ui::UITableView&) { return 1; }

int HelpViewInteractor::numberOfRowsInSection(ui::UITableView&, int) {
  return static_cast<int>(troubleshootOption.size());
}

ui::CGFloat HelpViewInteractor::heightForRowAt(ui::UITableView&, const ui::IndexPath&) {
  return ui::UITableView::automaticDimension;
}

std::shared_ptr<ui::UITableViewCell> HelpViewInteractor::cellForRowAt(
    ui::UITableView& table, const ui::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<HelpItemCell>(table.dequeueReusableCell(HelpItemCell::identifier));
  // When the dequeued cell is missing or of another class, a blank new cell is returned without
  // configure.
  if (!cell) return std::make_shared<HelpItemCell>();
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (AppManager::shared().isUserSignedIn(false)) {
    if (row < troubleshootOption.size()) cell->configure(troubleshootOption[row]);
  } else if (cell->titleLbl) {
    auto& texts = CoreDataManager::shared();
    cell->titleLbl->setText(
        row == 0 ? texts.localizedText("CollectDiagnosis",
                                       platform::text::capitalized("Send diagnosis report"))
                 : texts.localizedText("TestNetworkSpeed",
                                       platform::text::capitalized("Test Network Speed")));
  }
  return cell;
}

void HelpViewInteractor::didSelectRowAt(ui::UITableView&, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A tap on an index past the list, or with no presenter set, is ignored.
  if (output && row < troubleshootOption.size()) {
    output->didSelectHelpItem(indexPath, troubleshootOption[row]);
  }
}

}  // namespace tallowmere
