#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/model/RecentSearchResult.h"
#include "app/search/SearchCriteriaOptions.h"
#include "app/shell/PlaceholderScreen.h"

namespace tallowmere {

// What the search screen was asked to look up. The look-ups themselves come with the search
// screens; until then the screen keeps the request.
class SearchViewInteractor {
 public:
  std::optional<std::string> companyId;
  SearchCriteriaOptions searchCriteria = SearchCriteriaOptions::unitNo;
  std::optional<RecentSearchResult> replayedSearch;
  std::optional<std::string> searchText;

  // Replays a recent search: its criterion follows the entry's type.
  void searchRecent(const RecentSearchResult& entry);
  void searchSerialNumber(const std::string& text);
  void searchBarcode(const std::string& text);
};

// The equipment search screen.
class SearchViewController : public PlaceholderScreen {
 public:
  SearchViewController() : PlaceholderScreen("Search", "Search") {}
  // The scene "SearchViewController" of the storyboard "TabBar"; nothing for another class.
  static std::shared_ptr<SearchViewController> instantiate();
  std::string_view className() const override { return "Tallowmere.SearchViewController"; }

  // Present once the screen is made.
  std::shared_ptr<SearchViewInteractor> output = std::make_shared<SearchViewInteractor>();

  void configure(const std::optional<std::string>& companyId, SearchCriteriaOptions criterion);
};

}  // namespace tallowmere
