#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tallowmere {

// The manage-offline-data screen, as its presenter and interactor reach it.
class ManageOfflineDataViewPresenterOutput {
 public:
  virtual ~ManageOfflineDataViewPresenterOutput() = default;
  virtual void openUnitConfiguration(const std::string& company, const std::string& unitNo,
                                     const std::string& serialNo) = 0;
  // Asks whether to delete; the completion hears true for Yes.
  virtual void confirmDeleteRecord(std::function<void(bool)> completion) = 0;
  // The clear-all button goes away with its height.
  virtual void collapseClearAllDataButton() = 0;
};

// The presenter, as the interactor sees it.
class ManageOfflineDataViewInteractorOutput {
 public:
  virtual ~ManageOfflineDataViewInteractorOutput() = default;
  virtual void hideClearAllDataButton() = 0;
  // The screen while it exists.
  virtual std::shared_ptr<ManageOfflineDataViewPresenterOutput> view() const = 0;
};

// The interactor, as the screen calls it.
class ManageOfflineDataViewControllerOutput {
 public:
  virtual ~ManageOfflineDataViewControllerOutput() = default;
  virtual void loadOfflineUnits() = 0;
  virtual void clearAllOfflineData() = 0;
};

// The screen navigates itself.
class ManageOfflineDataViewRouterInput {
 public:
  virtual ~ManageOfflineDataViewRouterInput() = default;
};

}  // namespace tallowmere
