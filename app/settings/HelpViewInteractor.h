#pragma once

#include <memory>
#include <vector>

#include "app/model/Role_Authorization.h"
#include "app/settings/HelpViewProtocols.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {

// The help screen's rows, fixed when it is made: for a signed-in user the report, speed test and
// notification check that the user's role allows, in that order; with nobody signed in the
// report and the speed test.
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
