// Settings, type-ahead, the four look-ups online and offline, and which of their answers are
// drawn.
#include <algorithm>
#include <iterator>

#include "app/core/AppManager.h"
#include "app/equipment/ConfigurationValue.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Details.h"
#include "app/model/Unit_Details.h"
#include "app/procedures/AutoBarcodeAPIProcedure.h"
#include "app/procedures/AutoCustNameAPIProcedure.h"
#include "app/procedures/AutoSerialNoAPIProcedure.h"
#include "app/procedures/AutoUnitNoAPIProcedure.h"
#include "app/search/SearchSettings.h"
#include "app/search/SearchViewInteractor.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/TableBackgroundState.h"
#include "app/ui/WhitespaceText.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/json/Json.h"
#include "platform/text/CaseMapping.h"
#include "platform/ui/Utf8.h"

namespace tallowmere {
namespace {

using platform::json::Value;
namespace utf8 = platform::ui::utf8;

// Seconds between a keystroke and the look-up it schedules.
constexpr double kTypeAheadDelay = 0.5;

// Counts characters, not bytes, so multibyte text is measured against `autoCharLimit` correctly;
// no text counts as 0.
std::size_t characterCount(const std::optional<std::string>& text) {
  return utf8::characterCount(text.value_or(""));
}

// `current` with the characters of `range` replaced; a range past the end is clamped.
std::string replacingCharacters(const std::string& current, platform::ui::NSRange range,
                                const std::string& replacement) {
  // `range` is in characters and is turned into byte offsets; e.g. "abc" with {1, 1} replaced by
  // "X" gives "aXc".
  const auto start = utf8::byteOffset(current, range.location);
  const auto end = utf8::byteOffset(current, range.location + range.length);
  return current.substr(0, start) + replacement + current.substr(end);
}

// The equipment fields every look-up shows; manufacturer and user id stay empty.
SearchViewInteractor::EquipmentInfo shownEquipment(const LookupEquipment& found) {
  SearchViewInteractor::EquipmentInfo row;
  // Slice assignment copies every `LookupEquipment` field into the row; fields of `EquipmentInfo`
  // beyond the base keep their defaults.
  static_cast<LookupEquipment&>(row) = found;
  row.manufacturer.clear();
  return row;
}

template <class Rows>
std::vector<SearchViewInteractor::EquipmentInfo> equipmentRows(const Rows& found) {
  std::vector<SearchViewInteractor::EquipmentInfo> rows;
  rows.reserve(found.size());
  // One shown row per found row, in the server's order.
  for (const auto& row : found) rows.push_back(shownEquipment(row));
  return rows;
}

SearchViewInteractor::CustomerInfo customerRow(std::string customerId, std::string customerName,
                                               std::string thumbnail) {
  SearchViewInteractor::CustomerInfo row;
  row.customerId = std::move(customerId);
  row.customerName = std::move(customerName);
  row.thumbnail = std::move(thumbnail);
  return row;
}

// Every straight and typographic apostrophe doubled as the server's customer search takes it.
std::string doubledApostrophes(const std::string& text) {
  std::string doubled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'') {
      // E.g. "O'Neil" becomes "O''Neil".
      doubled += "''";
    } else if (text.compare(i, 3, "\xE2\x80\x99") == 0) {
      doubled += "''";
      // Together with the loop's `++i` this steps past all three bytes of the sequence.
      i += 2;
    } else {
      doubled += text[i];
    }
  }
  return doubled;
}

// Asked at each call, so a change of mode applies from the next look-up on.
bool isOffline() { return AppManager::shared().isOfflineMode(); }

}  // namespace

SearchViewInteractor::EquipmentInfo SearchViewInteractor::equipmentRow(const Unit_Details& unit) {
  EquipmentInfo row;
  // Absent stored values become empty strings.
  row.serialNo = unit.serialNo().value_or("");
  row.unitNo = unit.unitNo().value_or("");
  row.physicalStatus = unit.physicalStatus().value_or("");
  row.status = unit.status().value_or("");
  row.manufacturerDesc = unit.manufacturerDesc().value_or("");
  row.modelCode = unit.modelCode().value_or("");
  row.modelDesc = unit.modelDesc().value_or("");
  row.thumbnail = unit.thumbnail().value_or("");
  return row;
}

bool SearchViewInteractor::showsEquipment(std::optional<SearchCriteriaOptions> criterion) {
  // A missing criterion compares unequal to all three, so it selects the customer list.
  return criterion == SearchCriteriaOptions::unitNo ||
         criterion == SearchCriteriaOptions::serialNo ||
         criterion == SearchCriteriaOptions::barcodeScan;
}

void SearchViewInteractor::loadSettings() {
  const auto thumbSource = firstConfigurationValue("ThumbSource");
  // Thumbnails show when the setting is present, not empty and not "none" in any letter case; this
  // only ever sets the flag, never clears it.
  if (thumbSource && *thumbSource && !(*thumbSource)->empty() &&
      platform::text::lowercased(**thumbSource) != "none") {
    isShowingThumbnail = true;
  }
  // Replaces the default of 1 with the stored limit.
  autoCharLimit = storedAutoCharLimit();
}

void SearchViewInteractor::attachSearchField(platform::ui::UITextField& field) {
  // Held weakly by the field; text already in the field is kept.
  field.setDelegate(weak_from_this());
  if (field.text().value_or("").empty()) field.setText(searchText);
}

// --- Which answers count ---

bool SearchViewInteractor::answersFieldText(LookUp kind, const std::string& text) const {
  // The criterion each look-up kind serves; all four kinds are listed, so the search below always
  // finds one.
  static constexpr std::pair<LookUp, SearchCriteriaOptions> kCriteria[] = {
      {LookUp::barcode, SearchCriteriaOptions::barcodeScan},
      {LookUp::unit, SearchCriteriaOptions::unitNo},
      {LookUp::serial, SearchCriteriaOptions::serialNo},
      {LookUp::customer, SearchCriteriaOptions::customerName},
  };
  const auto criterion = std::find_if(std::begin(kCriteria), std::end(kCriteria),
                                      [kind](const auto& entry) { return entry.first == kind; });
  // E.g. an answer for "AB1" that arrives after the field became "AB12" is not drawn, nor is any
  // answer once the criterion has changed.
  return searchCriteriaOption == criterion->second &&
         trimmingWhitespace(searchText.value_or("")) == trimmingWhitespace(text);
}

void SearchViewInteractor::withdrawTypeAhead() {
  // Scheduled type-ahead closures compare their captured round with this one, so every one made
  // before the bump skips its look-up.
  ++typeAheadRound_;
  awaitingAnswer = false;
}

// --- Type-ahead ---

void SearchViewInteractor::resetCurrentList() {
  // With no criterion nothing is emptied.
  if (!searchCriteriaOption) return;
  switch (*searchCriteriaOption) {
    case SearchCriteriaOptions::serialNo:
    case SearchCriteriaOptions::barcodeScan:
      searchResults.clear();
      if (serialNumberCheckInAnywayView) serialNumberCheckInAnywayView->setHidden(true);
      return;
    case SearchCriteriaOptions::customerName:
      custSearchResults.clear();
      return;
    // Product criteria empty the equipment list.
    default:
      searchResults.clear();
  }
}

void SearchViewInteractor::reloadLater() {
  // The reload runs on a later main-queue pass, and not at all if the interactor is gone by then.
  platform::dispatch::mainQueue().async([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->reloadTableView();
  });
}

void SearchViewInteractor::reloadTableView() {
  if (tableView) tableView->reloadData();
}

void SearchViewInteractor::hideLoader() {
  if (output) output->hideLoader();
}

void SearchViewInteractor::fillSearchFieldLater(std::string text, double seconds) {
  // Weak capture: the delay does not keep the interactor alive.
  platform::dispatch::mainQueue().asyncAfter(platform::dispatch::MainQueue::Duration(seconds),
                                             [weak = weak_from_this(), text = std::move(text)] {
                                               const auto self = weak.lock();
                                               if (self && self->searchView)
                                                 self->searchView->showText(text);
                                             });
}

SearchViewInteractor::LookUpCall SearchViewInteractor::currentLookUp() {
  // No criterion is treated as a product criterion, which has no look-up.
  switch (searchCriteriaOption.value_or(SearchCriteriaOptions::ProductCategories)) {
    case SearchCriteriaOptions::unitNo:
      return &SearchViewInteractor::autoUnitNo;
    case SearchCriteriaOptions::serialNo:
      // Asking for the look-up also hides the no-match panel, for serials here and barcodes below.
      if (serialNumberCheckInAnywayView) serialNumberCheckInAnywayView->setHidden(true);
      return &SearchViewInteractor::autoSerialNo;
    case SearchCriteriaOptions::customerName:
      return &SearchViewInteractor::autoCustName;
    case SearchCriteriaOptions::barcodeScan:
      if (serialNumberCheckInAnywayView) serialNumberCheckInAnywayView->setHidden(true);
      return &SearchViewInteractor::autoBarcodeNo;
    default:
      return nullptr;
  }
}

void SearchViewInteractor::lookUpAgain() {
  const auto text = searchText.value_or("");
  // Below the limit nothing happens at all; the no-match panel is not hidden either.
  if (static_cast<long long>(characterCount(text)) < autoCharLimit) return;
  procedureQueue.cancelAllOperations();
  withdrawTypeAhead();
  const auto lookUp = currentLookUp();
  if (!lookUp) return;
  // Offline answers are filled in at once, so nothing is awaited.
  awaitingAnswer = !isOffline();
  searchResults.clear();
  custSearchResults.clear();
  reloadTableView();
  ((*this).*lookUp)(text, false);
}

bool SearchViewInteractor::textFieldShouldChangeCharacters(platform::ui::UITextField& textField,
                                                           platform::ui::NSRange range,
                                                           const std::string& replacement) {
  // Any edit ends a replayed search's waiting state.
  recentSearchRequestInProgress = false;
  const auto current = textField.text();
  // A field with no text at all is treated as emptied.
  if (!current) {
    searchText = "";
    procedureQueue.cancelAllOperations();
    withdrawTypeAhead();
    resetCurrentList();
    reloadLater();
    return true;
  }
  // The field has not applied the edit yet, so the new text is built from its current text plus
  // the change, then trimmed; e.g. " ab" with "c" appended gives "abc".
  const auto text = trimmingWhitespace(replacingCharacters(*current, range, replacement));
  searchText = text;
  // Queued online look-ups are dropped on every edit; an answer already in flight is still
  // filtered by `answersFieldText`.
  procedureQueue.cancelAllOperations();
  // E.g. with a limit of 3, "ab" withdraws waiting look-ups and empties the list.
  if (static_cast<long long>(characterCount(text)) < autoCharLimit) {
    withdrawTypeAhead();
    resetCurrentList();
    reloadLater();
    return true;
  }

  const auto lookUp = currentLookUp();
  // Online, the spinner shows from this keystroke until the answer to this text is in.
  awaitingAnswer = lookUp && !isOffline();
  // The old rows go at once, so the table is empty while the new look-up is pending.
  searchResults.clear();
  custSearchResults.clear();
  reloadTableView();
  // A product criterion looks nothing up; its lists stay empty.
  if (!lookUp) return true;
  // Each keystroke sends its own look-up; only emptying the field withdraws the waiting ones.
  platform::dispatch::mainQueue().asyncAfter(
      platform::dispatch::MainQueue::Duration(kTypeAheadDelay),
      [self = shared_from_this(), lookUp, text, round = typeAheadRound_] {
        if (round == self->typeAheadRound_) ((*self).*lookUp)(text, false);
      });
  return true;
}

void SearchViewInteractor::didClearSearch(platform::ui::UITextField&) {
  // Same clean-up as emptying the field; the no-data background and reload follow on a later pass.
  procedureQueue.cancelAllOperations();
  recentSearchRequestInProgress = false;
  searchText = "";
  withdrawTypeAhead();
  resetCurrentList();
  platform::dispatch::mainQueue().async([weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self) return;
    setBackgroundState(self->tableView, TableBackgroundState::noData);
    self->reloadTableView();
  });
}

// --- Look-ups ---

void SearchViewInteractor::autoBarcodeNo(const std::string& barcodeNo, bool isRecentSearch) {
  // Barcodes have no offline branch; they always go to the server.
  sendLookUp(LookUp::barcode, barcodeNo, isRecentSearch);
}

void SearchViewInteractor::autoUnitNo(const std::string& unitNo, bool isRecentSearch) {
  // Offline, units come from the store, filtered by `unitNo`.
  if (isOffline()) return showOfflineUnits(unitNo, isRecentSearch);
  sendLookUp(LookUp::unit, unitNo, isRecentSearch);
}

void SearchViewInteractor::autoSerialNo(const std::string& serialNo, bool isRecentSearch) {
  if (!isOffline()) return sendLookUp(LookUp::serial, serialNo, isRecentSearch);
  // Offline the text is not used: every unit kept offline is listed.
  searchResults.clear();
  for (const auto& unit :
       Unit_Details::fetchOfflineList("true", "", CoreDataManager::shared().mainContext())) {
    searchResults.push_back(equipmentRow(unit));
  }
  reloadLater();
}

void SearchViewInteractor::autoCustName(const std::string& custNo, bool isRecentSearch) {
  if (!isOffline()) return sendLookUp(LookUp::customer, custNo, isRecentSearch);
  custSearchResults.clear();
  // Offline customers are filtered by the raw text, without the apostrophe doubling the server
  // needs.
  for (const auto& customer : Customer_Details::fetchOfflineList(
           "true", custNo, CoreDataManager::shared().mainContext())) {
    custSearchResults.push_back(customerRow(customer.customerId().value_or(""),
                                            customer.customerName().value_or(""),
                                            customer.thumbnail().value_or("")));
  }
  reloadLater();
}

void SearchViewInteractor::showOfflineUnits(const std::string& unitNo, bool isRecentSearch) {
  searchResults.clear();
  for (const auto& unit :
       Unit_Details::fetchOfflineList("true", unitNo, CoreDataManager::shared().mainContext())) {
    searchResults.push_back(equipmentRow(unit));
  }
  // The reload runs later; a replay's loader is hidden on that same pass.
  platform::dispatch::mainQueue().async([weak = weak_from_this(), isRecentSearch] {
    auto self = weak.lock();
    if (!self) return;
    self->reloadTableView();
    if (isRecentSearch) self->hideLoader();
  });
}

void SearchViewInteractor::sendLookUp(LookUp kind, const std::string& text, bool isRecentSearch) {
  // The request key of each kind; all four are listed, so the search always finds one.
  static constexpr std::pair<LookUp, const char*> kKeys[] = {{LookUp::barcode, "BarcodeNo"},
                                                             {LookUp::unit, "UnitNo"},
                                                             {LookUp::serial, "SerialNo"},
                                                             {LookUp::customer, "CustomerNo"}};
  const auto key = std::find_if(std::begin(kKeys), std::end(kKeys), [kind](const auto& entry) {
                     return entry.first == kind;
                   })->second;
  ProcedureRequest request;
  // The body carries the tenant, the kind's key, the company (empty when none) and the saved
  // user's employee code.
  request.requestParameters =
      Value{{"TenantCode", tenantCode()},
            {key, kind == LookUp::customer ? doubledApostrophes(text) : text},
            {"Company", companyId.value_or("")},
            {"EmployeeCode", AppManager::shared().loadSavedUser().employeeCode.value_or("")}};
  // The answer holds the interactor until it has been handled.
  auto completion = [self = shared_from_this(), kind, text, isRecentSearch](const Value& json,
                                                                            int statusCode) {
    // The answer is handled on the main queue, so every state change of the interactor happens
    // there.
    platform::dispatch::mainQueue().async([self, kind, text, isRecentSearch, json, statusCode] {
      self->handleAnswer(kind, text, json, statusCode, isRecentSearch);
    });
  };
  std::shared_ptr<ServerProcedure> procedure;
  switch (kind) {
    case LookUp::barcode:
      procedure = std::make_shared<AutoBarcodeAPIProcedure>(request, completion);
      break;
    case LookUp::unit:
      procedure = std::make_shared<AutoUnitNoAPIProcedure>(request, completion);
      break;
    case LookUp::serial:
      procedure = std::make_shared<AutoSerialNoAPIProcedure>(request, completion);
      break;
    case LookUp::customer:
      procedure = std::make_shared<AutoCustNameAPIProcedure>(request, completion);
      break;
  }
  // The switch covers every kind, so this guard only matters if a kind is added without a
  // procedure.
  if (!procedure) return;
  procedure->setHeader = true;
  // A later edit's `cancelAllOperations` can drop the procedure before it runs.
  procedureQueue.add(procedure);
}

// --- Answers ---

void SearchViewInteractor::handleAnswer(LookUp kind, const std::string& text, const Value& json,
                                        int statusCode, bool isRecentSearch) {
  // `awaitingAnswer` is left as is, because the look-up for the field's current text is still
  // pending.
  if (!answersFieldText(kind, text)) {
    // The answer to a text the field no longer holds. A replay's loader would otherwise stay
    // over the screen until another answer is shown.
    if (isRecentSearch) hideLoader();
    return;
  }
  // From here this answer is for the field's text, so the spinner wait ends whatever the status.
  awaitingAnswer = false;
  // Serial and customer replays take the loader away last, whatever the outcome.
  const bool hidesLoaderLast =
      isRecentSearch && (kind == LookUp::serial || kind == LookUp::customer);
  // Only 200 and 201 count as success; every other status leaves the no-data background.
  if (statusCode != 200 && statusCode != 201) {
    setBackgroundState(tableView, TableBackgroundState::noData);
    // A 503 has been told: the outage by its alert, the offline answer by the offline state.
    if (statusCode != 503 && output) {
      auto& texts = CoreDataManager::shared();
      output->showFailurePopup(texts.localizedText("Error", "Error"),
                               texts.localizedText("SomethingWentWrong", "Something went wrong."));
    }
    // On failure only a unit replay clears the flag; on success below every replay clears it.
    if (kind == LookUp::unit && isRecentSearch) recentSearchRequestInProgress = false;
    if (isRecentSearch) hideLoader();
    return;
  }
  if (isRecentSearch) recentSearchRequestInProgress = false;
  // A non-object answer is read as an empty object, so it yields no rows.
  showAnswer(kind, json.is_object() ? json : Value::object(), isRecentSearch);
  // Barcode and unit replays hide the loader in `finishLater` instead.
  if (hidesLoaderLast) hideLoader();
}

void SearchViewInteractor::showAnswer(LookUp kind, const Value& json, bool isRecentSearch) {
  // The field's text, which matches the looked-up text up to whitespace once `answersFieldText`
  // has passed.
  const auto text = searchText.value_or("");
  // The table update runs on a later pass, only while the interactor lives; `emptyFirst` clears
  // the equipment list just before the reload.
  const auto finishLater = [this, isRecentSearch](bool emptyFirst) {
    platform::dispatch::mainQueue().async([weak = weak_from_this(), isRecentSearch, emptyFirst] {
      auto self = weak.lock();
      if (!self) return;
      if (emptyFirst) self->searchResults.clear();
      if (isRecentSearch) self->hideLoader();
      self->reloadTableView();
    });
  };
  switch (kind) {
    case LookUp::barcode:
      searchResults = equipmentRows(AutoBarcodeNoDetails(json).equipments);
      // No rows opens the barcode no-match panel with the searched text.
      if (searchResults.empty() && output) output->showBarcodeNoMatch(text);
      return finishLater(false);
    case LookUp::unit: {
      // If the field has fallen below the limit meanwhile, the list is emptied on the later pass
      // instead.
      if (static_cast<long long>(characterCount(text)) < autoCharLimit) return finishLater(true);
      // Case-insensitive substring filter on the unit number; e.g. "ab" keeps "XAB12" but drops
      // "A-B".
      const auto needle = platform::text::lowercased(text);
      searchResults.clear();
      for (const auto& row : AutoUnitNoDetails(json).equipments) {
        if (platform::text::lowercased(row.unitNo).find(needle) != std::string::npos) {
          searchResults.push_back(shownEquipment(row));
        }
      }
      return finishLater(false);
    }
    case LookUp::serial:
      searchResults = equipmentRows(AutoSerialNoDetails(json).equipments);
      if (searchResults.empty() && output) output->showSerialNumberNoMatch(text);
      // Only a reload here; a serial replay's loader is hidden by `handleAnswer` afterwards.
      return reloadLater();
    case LookUp::customer:
      custSearchResults.clear();
      for (const auto& row : AutoCustNameDetails(json).customers) {
        custSearchResults.push_back(customerRow(row.customerId, row.customerName, row.thumbnail));
      }
      return reloadLater();
  }
}

// --- Scanned codes ---

void SearchViewInteractor::searchSerialNumber(const std::string& text) {
  // Set before the hop, so the answer's `answersFieldText` check sees the serial criterion.
  searchCriteriaOption = SearchCriteriaOptions::serialNo;
  platform::dispatch::mainQueue().async([self = shared_from_this(), text] {
    // Offline the serial is searched in the store directly: no loader, `searchText` unchanged, and
    // the field is not filled.
    if (isOffline()) {
      self->searchResults.clear();
      for (const auto& unit :
           Unit_Details::searchBySerialNo(text, CoreDataManager::shared().mainContext())) {
        self->searchResults.push_back(equipmentRow(unit));
      }
      self->reloadTableView();
      return;
    }
    if (self->output) self->output->showLoader();
    // `searchText` must hold the scanned code before the look-up, or its answer would fail
    // `answersFieldText`.
    self->searchText = text;
    self->awaitingAnswer = true;
    self->autoSerialNo(text, true);
    // The field shows the code a tenth of a second later, only if the interactor still lives.
    self->fillSearchFieldLater(text, 0.1);
  });
}

void SearchViewInteractor::searchBarcode(const std::string& text) {
  // Barcodes go to the server even in offline mode, since `autoBarcodeNo` has no offline branch.
  searchCriteriaOption = SearchCriteriaOptions::barcodeScan;
  platform::dispatch::mainQueue().async([self = shared_from_this(), text] {
    if (self->output) self->output->showLoader();
    self->searchText = text;
    self->awaitingAnswer = true;
    self->autoBarcodeNo(text, true);
    self->fillSearchFieldLater(text, 0.1);
  });
}

}  // namespace tallowmere
