#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/equipment/EquipmentByCustomerViewModel.h"
#include "app/equipment/EquipmentsByCustomerViewProtocols.h"
#include "app/ui/SearchView.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"

namespace tallowmere {

// The data behind a customer's equipment list: online the server's list page by page (the row
// count is the server's total; rows not loaded yet show as loading rows until the table asks
// ahead for them), offline the customer's units kept in the store. Typing restarts the server
// list with a prefix after 1 s, or filters the kept rows at once; the list always shows the
// answer to the field's text. A tapped unit is kept for the customer, recorded as a recent search
// (online) and opened. Everything on the main queue.
class EquipmentsByCustomerViewInteractor final
    : public platform::ui::UITableViewDataSource,
      public platform::ui::UITableViewDelegate,
      public platform::ui::UITableViewDataSourcePrefetching,
      public platform::ui::UITextFieldDelegate,
      public SearchViewDelegate,
      public std::enable_shared_from_this<EquipmentsByCustomerViewInteractor> {
 public:
  using EquipmentInfo = EquipmentByCustDetails::EquipmentInfo;
  using IndexPaths = std::vector<platform::ui::IndexPath>;

  std::shared_ptr<EquipmentsByCustomerViewInteractorOutput> output;
  std::shared_ptr<EquipmentByCustomerViewModel> viewModel;
  // Offline rows show the mark for these units: those kept offline for this customer.
  std::vector<std::string> offlineUnitNos;
  // Paging mode; once off it stays off.
  bool shouldShowLoadingCell = true;
  std::weak_ptr<SearchView> searchView;
  std::weak_ptr<platform::ui::UITableView> tableView;
  std::optional<std::string> companyId;
  std::optional<std::string> customerNo;
  std::optional<std::string> searchText;
  platform::operations::ProcedureQueue q;
  bool isShowingThumbnail = false;
  // From the keystroke until the current list's first page is in: an empty list shows the
  // spinner meanwhile.
  bool requestToServer = false;

  // Thumbnails show when "ThumbSource" has a value other than "none" (any case).
  void readThumbSource();
  // The first load: the server's first page, or the kept rows offline.
  void loadData();
  // A fresh paged list from page 1 (online only).
  void loadEquipmentsByCust(const std::string& customer, const std::string& company,
                            const std::string& text, bool showHideLoader);
  void reloadTableView();

  // --- Table ---
  int numberOfSections(platform::ui::UITableView& tableView) override;
  int numberOfRowsInSection(platform::ui::UITableView& tableView, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& tableView, const platform::ui::IndexPath& indexPath) override;
  void prefetchRowsAt(platform::ui::UITableView& tableView, const IndexPaths& indexPaths) override;
  // However a row comes into view (a scroll, a long jump, a reload), its page is asked for.
  void willDisplay(platform::ui::UITableView& tableView, platform::ui::UITableViewCell& cell,
                   const platform::ui::IndexPath& indexPath) override;
  void didSelectRowAt(platform::ui::UITableView& tableView,
                      const platform::ui::IndexPath& indexPath) override;

  // --- Search field ---
  bool textFieldShouldChangeCharacters(platform::ui::UITextField& textField,
                                       platform::ui::NSRange range,
                                       const std::string& replacement) override;
  void didClearSearch(platform::ui::UITextField& textField) override;

 private:
  void sendPageRequest(const EquipmentByCust::Request& request,
                       const EquipmentByCustomerViewModel::PageAnswer& answer);
  // After a page: shows the new rows (all for a first page, the visible new ones after).
  void refreshTable(const std::optional<IndexPaths>& newIndexPaths, bool hideLoader);
  void startSpinner();
  // Once per list: its answer gave a row count no list can mean.
  void tellDamagedCount();
  // Asks for the pages of the rows in view that are not loaded (again after a failure).
  void loadRowsInView();
  bool paging() const { return shouldShowLoadingCell; }
  int rowCount() const;
};

}  // namespace tallowmere
