// A tapped result: the local copy for offline use, the recent search, the journey line and the
// next screen. And the replay of a recent search from home.
#include <algorithm>

#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Details.h"
#include "app/model/EntityOperations.h"
#include "app/model/Recent_Search_Details.h"
#include "app/model/Unit_Details.h"
#include "app/search/SearchViewInteractor.h"
#include "app/ui/WhitespaceText.h"
#include "platform/foundation/Clock.h"

namespace tallowmere {
namespace {

// Inserts from here update a row the store already holds under a uniqueness constraint.
platform::store::ManagedObjectContext& mergingContext() {
  // The policy is set on the shared main context itself, so it stays in force for every later save
  // on that context: property values of the inserted object win over the stored row's.
  auto& context = CoreDataManager::shared().mainContext();
  context.setMergePolicy(platform::store::MergePolicy::MergeByPropertyObjectTrump);
  return context;
}

// Callers pass empty strings for the fields their type does not use. isOffline is stored as the
// text "false", not as a bool.
RecentSearchResult recentSearch(RecentSearchType type, std::string unitNo, std::string barcodeNo,
                                std::string customerId) {
  RecentSearchResult entry;
  entry.userId = entity::currentUserId();
  entry.unitNo = std::move(unitNo);
  entry.barcodeNo = std::move(barcodeNo);
  entry.customerId = std::move(customerId);
  entry.createdOn = platform::Clock::now();
  entry.recentSearchType = type;
  entry.isOffline = "false";
  return entry;
}

void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }

bool isOffline() { return AppManager::shared().isOfflineMode(); }

}  // namespace

void SearchViewInteractor::didSelectRowAt(platform::ui::UITableView&,
                                          const platform::ui::IndexPath& indexPath) {
  // Nothing happens until a criterion is chosen. A negative row is rejected before the cast to
  // size_t, where it would wrap to a huge index.
  if (!searchCriteriaOption || indexPath.row < 0) return;
  const auto row = static_cast<std::size_t>(indexPath.row);
  switch (*searchCriteriaOption) {
    case SearchCriteriaOptions::unitNo:
    case SearchCriteriaOptions::serialNo:
    case SearchCriteriaOptions::barcodeScan:
      // Rows past the list are ignored; for example, row 3 with two results does nothing.
      if (row < searchResults.size()) selectEquipment(searchResults[row], *searchCriteriaOption);
      return;
    case SearchCriteriaOptions::customerName:
      if (row < custSearchResults.size()) selectCustomer(custSearchResults[row]);
      return;
    default:
      return;
  }
}

void SearchViewInteractor::selectEquipment(const EquipmentInfo& row,
                                           SearchCriteriaOptions criterion) {
  // For a barcode, the journey line carries the scanned text and is logged first. For unit and
  // serial searches it carries the unit number and is logged after the search is recorded.
  if (criterion == SearchCriteriaOptions::barcodeScan) {
    journey("Show Details For Barcode Number " + searchText.value_or(""));
  }
  // The local copy is only written while online.
  if (!isOffline()) keepUnitCopy(row);
  if (criterion == SearchCriteriaOptions::barcodeScan) {
    recordBarcodeSearch(row);
  } else {
    recordUnitSearch(row);
    // Serial number searches also log the row's unit number, not the serial number.
    journey(std::string(criterion == SearchCriteriaOptions::unitNo
                            ? "Show Details For Unit Number "
                            : "Show Details For Serial Number ") +
            row.unitNo);
  }
  // An absent company id is passed on as an empty string.
  if (output) output->showUnitConfiguration(companyId.value_or(""), row.unitNo, row.serialNo);
}

void SearchViewInteractor::selectCustomer(const CustomerInfo& row) {
  if (!isOffline()) keepCustomerCopy(row);
  recordCustomerSearch(row);
  journey("Show Details For Customer Name " + row.customerName);
  if (output) output->showEquipmentsByCustomer(companyId.value_or(""), row.customerId);
}

void SearchViewInteractor::keepUnitCopy(const EquipmentInfo& row) {
  // A unit that is not kept offline is copied again on every tap.
  if (!Unit_Details::fetchOfflineList("true", row.unitNo, CoreDataManager::shared().mainContext())
           .empty())
    return;
  Unit_Details::add(row, mergingContext());
}

// Same rule as for units, keyed by customer id: a customer already kept offline is left alone, and
// any other is written again on each tap.
void SearchViewInteractor::keepCustomerCopy(const CustomerInfo& row) {
  if (!Customer_Details::fetchOfflineList("true", row.customerId,
                                          CoreDataManager::shared().mainContext())
           .empty())
    return;
  Customer_Details::add(row, mergingContext());
}

void SearchViewInteractor::recordUnitSearch(const EquipmentInfo& row) {
  auto kept =
      Recent_Search_Details::fetchByOffline("true", CoreDataManager::shared().mainContext());
  // A unit made available offline has an offline-marked entry: refresh it instead of adding.
  const bool refreshed = std::any_of(kept.begin(), kept.end(), [&](Recent_Search_Details& entry) {
    // Barcode entries are skipped here, so a unit that is offline-marked only through a barcode
    // entry still gets a new unit entry.
    return entry.searchType() !=
               std::optional<std::string>(std::string(rawValue(RecentSearchType::barcode))) &&
           entry.unitNo() == std::optional<std::string>(row.unitNo);
  });
  if (refreshed) {
    // The matching offline entry is updated with the current time, and no second entry is added.
    Recent_Search_Details::updateOffline(row.unitNo, "", "true", platform::Clock::now(),
                                         CoreDataManager::shared().mainContext());
    return;
  }
  // Otherwise a unit entry is inserted with the row's barcode and no customer id.
  Recent_Search_Details::add(recentSearch(RecentSearchType::unit, row.unitNo, row.barcodeNo, ""),
                             mergingContext());
}

// Barcode searches are inserted with no duplicate check. They store the scanned text as the
// barcode, not the row's barcode.
void SearchViewInteractor::recordBarcodeSearch(const EquipmentInfo& row) const {
  Recent_Search_Details::add(
      recentSearch(RecentSearchType::barcode, row.unitNo, searchText.value_or(""), ""),
      mergingContext());
}

void SearchViewInteractor::recordCustomerSearch(const CustomerInfo& row) {
  auto kept =
      Recent_Search_Details::fetchByOffline("true", CoreDataManager::shared().mainContext());
  // Any offline-marked entry with this customer id counts, whatever its type.
  const bool present = std::any_of(kept.begin(), kept.end(), [&](Recent_Search_Details& entry) {
    return entry.customerId() == std::optional<std::string>(row.customerId);
  });
  // Unlike the unit case, an existing customer entry is not refreshed; the tap is simply not
  // recorded.
  if (present) return;
  Recent_Search_Details::add(recentSearch(RecentSearchType::customer, "", "", row.customerId),
                             mergingContext());
}

// --- Replay ---

void SearchViewInteractor::searchRecent(const RecentSearchResult& entry) {
  std::string text;
  // Defaults to unit; only the barcode and customer cases change it.
  SearchCriteriaOptions criterion = SearchCriteriaOptions::unitNo;
  switch (entry.recentSearchType) {
    case RecentSearchType::unit:
      text = entry.unitNo;
      break;
    case RecentSearchType::barcode:
      text = entry.barcodeNo;
      criterion = SearchCriteriaOptions::barcodeScan;
      break;
    case RecentSearchType::customer:
      text = entry.customerId;
      criterion = SearchCriteriaOptions::customerName;
      break;
    case RecentSearchType::customerUnit:
    case RecentSearchType::cycleCount:
      // Entries of these types are not replayed, and no state is touched.
      return;
  }
  // Only searchText is trimmed. The field and the lookups below use the untrimmed text.
  searchText = trimmingWhitespace(text);
  fillSearchFieldLater(text, 0.5);
  // Set before the offline branch, so a tap on a replayed row reaches the matching select method
  // in either mode.
  searchCriteriaOption = criterion;
  // Offline, results come from the local store, and no loader or request flags are set.
  if (isOffline()) return replayOffline(entry.recentSearchType, text);
  // Both flags are raised and the loader shown before the request is issued.
  recentSearchRequestInProgress = true;
  awaitingAnswer = true;
  if (output) output->showLoader();
  switch (entry.recentSearchType) {
    case RecentSearchType::unit:
      return autoUnitNo(text, true);
    case RecentSearchType::barcode:
      return autoBarcodeNo(text, true);
    default:
      // Customer entries reach this default branch.
      return autoCustName(text, true);
  }
}

void SearchViewInteractor::replayOffline(RecentSearchType type, const std::string& text) {
  // Offline barcode replays leave both result lists and the table unchanged.
  if (type == RecentSearchType::unit) {
    // Every stored unit of the user, kept offline or only once opened; no statuses.
    searchResults.clear();
    for (const auto& unit :
         Unit_Details::searchByUnitNo(text, CoreDataManager::shared().mainContext())) {
      auto row = equipmentRow(unit);
      row.physicalStatus.clear();
      row.status.clear();
      searchResults.push_back(std::move(row));
    }
    // The table is reloaded even when nothing matched, which shows an empty list.
    reloadTableView();
  } else if (type == RecentSearchType::customer) {
    custSearchResults.clear();
    for (const auto& customer :
         Customer_Details::search(text, CoreDataManager::shared().mainContext())) {
      CustomerInfo row;
      // Fields missing from the stored customer become empty strings.
      row.customerId = customer.customerId().value_or("");
      row.customerName = customer.customerName().value_or("");
      row.thumbnail = customer.thumbnail().value_or("");
      custSearchResults.push_back(std::move(row));
    }
    reloadTableView();
  }
}

}  // namespace tallowmere
