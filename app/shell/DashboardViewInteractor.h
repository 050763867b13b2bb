#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/RecentSearchResult.h"
#include "app/search/SearchCriteriaOptions.h"
#include "platform/json/JsonFwd.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {

// One row of the "Search by" list.
struct SearchCriteriaItem {
  SearchCriteriaOptions title = SearchCriteriaOptions::unitNo;
  platform::ui::UIColor symbolBackgroundColor;
  platform::ui::UIColor symbolLabelColor;
};

// One element of the server's "DefaultSearch" list; only the order and the value are used.
struct DefaultSearchItem {
  std::optional<std::string> createdBy, createdOn;
  std::optional<std::int64_t> displayOrder;
  std::optional<std::string> displayValue, endRange;
  std::optional<std::int64_t> enumDataId;
  std::optional<bool> isActive;
  std::optional<std::string> key, modifiedBy, modifiedOn, startRange, stepValue, value;

  // An element without members leaves every field absent.
  explicit DefaultSearchItem(const platform::json::Value& json);
};

// The criterion's localized title and its symbol's colours.
std::string title(SearchCriteriaOptions criterion);
platform::ui::UIColor symbolBackgroundColor(SearchCriteriaOptions criterion);
platform::ui::UIColor symbolLabelColor(SearchCriteriaOptions criterion);

// What the dashboard's interactor tells its presenter.
class DashboardViewInteractorOutput {
 public:
  virtual ~DashboardViewInteractorOutput() = default;
  virtual void didSelectSearchCriteria(const std::string& company,
                                       SearchCriteriaOptions criterion) = 0;
  virtual void didSelectRecentSearch(const RecentSearchResult& entry) = 0;
  virtual void navigateToChangeServiceCenter() = 0;
};

// The dashboard's two lists: the server-configured search criteria and the user's newest recent
// searches. Data source and delegate of both tables (tag 0: criteria; other tags: searches).
class DashboardViewInteractor : public platform::ui::UITableViewDataSource,
                                public platform::ui::UITableViewDelegate,
                                public std::enable_shared_from_this<DashboardViewInteractor> {
 public:
  static constexpr std::size_t maxRecentSearches = 5;

  std::vector<SearchCriteriaItem> searchCriteriaItems;
  std::vector<RecentSearchResult> recentSearches;
  std::shared_ptr<DashboardViewInteractorOutput> output;
  int selectedRowIndex = 0;
  std::optional<std::string> company;
  std::optional<std::string> serviceCenter;
  std::optional<std::string> serviceCenterDesc;
  SearchCriteriaOptions searchCriteriaOption = SearchCriteriaOptions::unitNo;
  std::shared_ptr<platform::ui::UITableView> tableView1;
  std::shared_ptr<platform::ui::UITableView> tableView2;

  void loadSearchCriteria();
  void loadRecentSearches();
  static std::vector<RecentSearchResult> fetchRecentSearches();
  void setCompanyAndServiceCenter(const std::optional<std::string>& company,
                                  const std::optional<std::string>& serviceCenter,
                                  const std::optional<std::string>& serviceCenterDesc);
  void setTableView(const std::shared_ptr<platform::ui::UITableView>& tableView);
  void changeServiceCenter();

  int numberOfSections(platform::ui::UITableView& tableView) override;
  int numberOfRowsInSection(platform::ui::UITableView& tableView, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& tableView, const platform::ui::IndexPath& indexPath) override;
  void willDisplay(platform::ui::UITableView& tableView, platform::ui::UITableViewCell& cell,
                   const platform::ui::IndexPath& indexPath) override;
  void didSelectRowAt(platform::ui::UITableView& tableView,
                      const platform::ui::IndexPath& indexPath) override;

 private:
  std::size_t rowCount(const platform::ui::UITableView& tableView) const;
};

}  // namespace tallowmere
