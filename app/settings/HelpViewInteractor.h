#pragma once

#include <memory>
#include <vector>

#include "app/model/Role_Authorization.h"
#include "app/settings/HelpViewProtocols.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {

// The row of the app's own speed screen; no role row has this code.
inline constexpr const char* kNetworkSpeedGaugeCode = "NetworkSpeedGauge";

// The help screen's rows, fixed when it is made: for a signed-in user the report, speed test and
// notification check that the user's role allows, in that order, then the app's own speed screen
// when the role allows the speed test; with nobody signed in the report and the speed test.
class HelpViewInteractor final : public HelpViewControllerOutput,
                                 public platform::ui::UITableViewDataSource,
                                 public platform::ui::UITableViewDelegate {
 public:
  HelpViewInteractor();

  std::shared_ptr<HelpViewInteractorOutput> output;
  std::vector<Role_Authorization> troubleshootOption;
  std::weak_ptr<platform::ui::UITableView> tableView;

  int numberOfSections(platform::ui::UITableView& tableView) override;
  int numberOfRowsInSection(platform::ui::UITableView& tableView, int section) override;
  platform::ui::CGFloat heightForRowAt(platform::ui::UITableView& tableView,
                                       const platform::ui::IndexPath& indexPath) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& tableView, const platform::ui::IndexPath& indexPath) override;
  void didSelectRowAt(platform::ui::UITableView& tableView,
                      const platform::ui::IndexPath& indexPath) override;
};

}  // namespace tallowmere
