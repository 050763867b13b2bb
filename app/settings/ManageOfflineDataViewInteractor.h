#pragma once

#include <memory>
#include <vector>

#include "app/model/EquipmentByUnitDetails.h"
#include "app/settings/ManageOfflineDataViewProtocols.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {

// The units the signed-in user keeps offline, one list row per stored configuration row. A row
// opens its unit or is deleted; clear all deletes them all. A unit that leaves the store also
// loses its offline marks and the forms engine's copy. Everything on the main queue.
class ManageOfflineDataViewInteractor final
    : public ManageOfflineDataViewControllerOutput,
      public platform::ui::UITableViewDataSource,
      public platform::ui::UITableViewDelegate,
      public std::enable_shared_from_this<ManageOfflineDataViewInteractor> {
 public:
  using ConfigurationInfo = EquipmentByUnitDetails::ConfigurationInfo;

  std::shared_ptr<ManageOfflineDataViewInteractorOutput> output;
  std::vector<ConfigurationInfo> equipmentByUnitResults;
  std::weak_ptr<platform::ui::UITableView> tableView;

  void loadOfflineUnits() override;
  void clearAllOfflineData() override;
  void continueWithUnit(const ConfigurationInfo& row);
  void deleteUnit(const ConfigurationInfo& row, std::weak_ptr<platform::ui::UITableView> table);

  // --- Table ---
  int numberOfSections(platform::ui::UITableView& tableView) override;
  int numberOfRowsInSection(platform::ui::UITableView& tableView, int section) override;
  platform::ui::CGFloat heightForRowAt(platform::ui::UITableView& tableView,
                                       const platform::ui::IndexPath& indexPath) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& tableView, const platform::ui::IndexPath& indexPath) override;

 private:
  void deleteConfirmed(const ConfigurationInfo& row,
                       const std::weak_ptr<platform::ui::UITableView>& table);
  void reloadTable();
};

}  // namespace tallowmere
