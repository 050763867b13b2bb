#include "app/search/SearchViewController.h"

#include "app/ui/StoryboardScene.h"

namespace tallowmere {

void SearchViewInteractor::searchRecent(const RecentSearchResult& entry) {
  switch (entry.recentSearchType) {
    case RecentSearchType::customer:
      searchCriteria = SearchCriteriaOptions::customerName;
      break;
    case RecentSearchType::barcode:
      searchCriteria = SearchCriteriaOptions::barcodeScan;
      break;
    default:
      searchCriteria = SearchCriteriaOptions::unitNo;
  }
  replayedSearch = entry;
  searchText = entry.recentSearchType == RecentSearchType::barcode    ? entry.barcodeNo
               : entry.recentSearchType == RecentSearchType::customer ? entry.customerId
                                                                      : entry.unitNo;
}

void SearchViewInteractor::searchSerialNumber(const std::string& text) {
  searchCriteria = SearchCriteriaOptions::serialNo;
  searchText = text;
}

void SearchViewInteractor::searchBarcode(const std::string& text) {
  searchCriteria = SearchCriteriaOptions::barcodeScan;
  searchText = text;
}

std::shared_ptr<SearchViewController> SearchViewController::instantiate() {
  return instantiateScene<SearchViewController>(kTabBarStoryboard, "SearchViewController");
}

void SearchViewController::configure(const std::optional<std::string>& companyId,
                                     SearchCriteriaOptions criterion) {
  output->companyId = companyId;
  output->searchCriteria = criterion;
}

}  // namespace tallowmere
