#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/company/ChangeServiceCenterViewModel.h"
#include "app/company/ChangeServiceCenterViewProtocols.h"
#include "app/model/CompanyDetails.h"
#include "app/procedures/ProcedureRequest.h"
#include "app/ui/SearchView.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"

namespace tallowmere {

class RoundedSegmentedControl;
class CompanyCell;
class ServiceCenterCell;

// The data behind the company and service-center screen: the user's companies (from the server,
// or from the store offline) and the current company's service centers (page by page, or from
// the store offline), filtered locally by what the user types, with the user's defaults on top.
// Choosing a service center stores the choice as the user's defaults and leaves for the
// dashboard. Data source and delegate of both tables (tag 0: companies), prefetch data source of
// the service-center table, delegate of both search fields (tag 0: companies) and search bars.
// Everything runs on the main queue.
class ChangeServiceCenterViewInteractor final
    : public platform::ui::UITableViewDataSource,
      public platform::ui::UITableViewDelegate,
      public platform::ui::UITableViewDataSourcePrefetching,
      public platform::ui::UITextFieldDelegate,
      public SearchViewDelegate,
      public std::enable_shared_from_this<ChangeServiceCenterViewInteractor> {
 public:
  using CompanyInfo = CompanyDetails::CompanyInfo;
  using ServiceCenterInfo = ServiceCenterDetails::ServiceCenterInfo;
  using IndexPaths = std::vector<platform::ui::IndexPath>;

  std::shared_ptr<ChangeServiceCenterViewModel> viewModel;
  // Paging mode: the service-center table shows `total` rows and loads pages as they come near.
  bool shouldShowLoadingCell = true;
  std::vector<CompanyInfo> companies;
  // A request of this screen is outstanding (or the company request failed): no no-data notice.
  bool requestToServer = false;
  std::vector<CompanyInfo> filteredCompanies;
  std::shared_ptr<ChangeServiceCenterViewInteractorOutput> output;
  std::shared_ptr<platform::ui::UITableView> tableView1;
  std::shared_ptr<platform::ui::UITableView> tableView2;
  std::shared_ptr<RoundedSegmentedControl> segmentControl;
  std::shared_ptr<platform::ui::UIView> companyView;
  std::shared_ptr<platform::ui::UIView> serviceCenterView;
  std::shared_ptr<SearchView> companySearchView;
  std::shared_ptr<platform::ui::UITextField> companySearchTxtFld;
  std::shared_ptr<SearchView> serviceCenterSearchView;
  std::shared_ptr<platform::ui::UITextField> serviceCenterSearchTxtFld;
  std::optional<std::string> companySearchText;
  std::optional<std::string> serviceCenterSearchText;
  std::optional<int> selectedRowIndex1;
  std::optional<int> selectedRowIndex2;
  // The current choice; the dashboard writes the first two before the screen loads.
  std::optional<std::string> company;
  std::optional<std::string> serviceCenter;
  std::optional<std::string> serviceCenterDesc;
  // Runs the service-center page requests.
  platform::operations::ProcedureQueue q;

  // --- Set-up by the screen ---
  // Tag 0: the company table; any other: the service-center table, also prefetched from here.
  void setTableView(const std::shared_ptr<platform::ui::UITableView>& tableView);
  // Loads the companies and then the current company's service centers.
  void loadCompanies(const tallowmere::CompanyInfo::Request& request);
  // Loads a company's service centers afresh, from page 1.
  void loadServiceCenters(const std::string& companyId, const std::string& searchText);

  // --- Actions ---
  void segmentValueChanged(RoundedSegmentedControl& sender);
  // The user's default company on top of `filteredCompanies` (two rows or more).
  void moveDefaultCompanyToTop();
  // Offline: the store's default service center of the user's default company on top of the
  // view model's `filteredResults`, marked as the selected row.
  void moveDefaultServiceCenterToTop(const std::string& companyId);
  void hideServiceCenterSelection();
  // A page has come: the loader goes, and the table shows the new rows.
  void showServiceCenterPage(const std::optional<IndexPaths>& newIndexPaths);

  // --- Tables ---
  int numberOfSections(platform::ui::UITableView& tableView) override;
  int numberOfRowsInSection(platform::ui::UITableView& tableView, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& tableView, const platform::ui::IndexPath& indexPath) override;
  platform::ui::CGFloat heightForRowAt(platform::ui::UITableView& tableView,
                                       const platform::ui::IndexPath& indexPath) override;
  void willDisplay(platform::ui::UITableView& tableView, platform::ui::UITableViewCell& cell,
                   const platform::ui::IndexPath& indexPath) override;
  void didSelectRowAt(platform::ui::UITableView& tableView,
                      const platform::ui::IndexPath& indexPath) override;
  void prefetchRowsAt(platform::ui::UITableView& tableView, const IndexPaths& indexPaths) override;

  // --- Search ---
  bool textFieldShouldChangeCharacters(platform::ui::UITextField& textField,
                                       platform::ui::NSRange range,
                                       const std::string& replacement) override;
  void didClearSearch(platform::ui::UITextField& textField) override;

 private:
  using PageCompletion = ChangeServiceCenterViewModel::FetchCompletion;

  std::shared_ptr<ChangeServiceCenterViewPresenterOutput> screen() const;
  // The company answer, on the main queue.
  void showCompanies(const std::vector<CompanyInfo>& received);
  // Offline: the companies and the current company's service centers from the store.
  void loadFromStore();
  // The store's service centers of a company; `keepOfflineMark` keeps each row's own mark.
  static std::vector<ServiceCenterInfo> storedServiceCenters(const std::string& companyId,
                                                             bool keepOfflineMark);
  // Sends one page request on `q`.
  void sendPageRequest(const ServiceCenter::Request& request,
                       const ChangeServiceCenterViewModel::PageAnswer& answer);
  // What follows every page fetch; holds the interactor weakly. While a service-center search
  // is on, pages follow one another until every center is in.
  PageCompletion pageCompletion();
  // A page's count no list can mean, or that the pages contradict: the list is the centers that
  // came, paging ends, and the person is told.
  void settleDamagedCount();
  // A service-center search text is typed.
  bool searchingServiceCenters() const;
  // Every service center of the company has come from the server.
  bool allServiceCentersIn() const;
  // The search covers every center: online, the pages not loaded yet are asked for, one after
  // the other, with the loader.
  void loadRemainingServiceCenters();
  // `filteredResults` become the centers whose code or description holds the search text.
  void filterServiceCenters();
  void chooseCompany(int row);
  void chooseServiceCenter(int row);
  void showServiceCenterTab();
  void reloadServiceCenterTableLater();
  std::size_t rowCount(const platform::ui::UITableView& tableView) const;
  std::size_t loadedRowCount() const;
  // Pages come in order: a row in view whose page is not loaded asks for the next page, and
  // each page that comes asks again while such a row is in view. A failed page waits for the
  // next row that comes into view, or the next prefetch.
  void loadRowsInView();
  // Online, a row beyond the loaded ones.
  bool isPlaceholder(int row) const;
  bool isCompanyTable(const platform::ui::UITableView& tableView) const;
  // The service-center rows the table shows: `defaultFirstResults` while paging, else the
  // filtered ones.
  std::vector<ServiceCenterInfo> shownServiceCenters() const;
  std::shared_ptr<platform::ui::UITableViewCell> companyCell(platform::ui::UITableView& tableView,
                                                             int row);
  std::shared_ptr<platform::ui::UITableViewCell> serviceCenterCell(
      platform::ui::UITableView& tableView, int row);
  void markServiceCenterRow(platform::ui::UITableView& tableView, int row);
  void markCompanyRow(platform::ui::UITableView& tableView, int row);
};

}  // namespace tallowmere
