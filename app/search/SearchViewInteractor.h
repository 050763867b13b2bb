#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/AutoLookupDetails.h"
#include "app/model/RecentSearchResult.h"
#include "app/search/SearchCriteriaOptions.h"
#include "app/search/SearchViewProtocols.h"
#include "app/ui/SearchView.h"
#include "platform/json/JsonFwd.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"

namespace tallowmere {

class Unit_Details;

// The equipment search behind the search screen: turns keystrokes into look-ups by unit number,
// serial number, barcode or customer half a second later, online on the server or offline from
// the store, and draws an online answer only while its text is still the field's text, whatever
// order the answers come back in. Data source and delegate of the result table, delegate of the
// search field and the search bar. A tapped row keeps a local copy, records a recent search and
// opens the unit or the customer. Everything runs on the main queue.
class SearchViewInteractor final : public platform::ui::UITableViewDataSource,
                                   public platform::ui::UITableViewDelegate,
                                   public platform::ui::UITextFieldDelegate,
                                   public SearchViewDelegate,
                                   public std::enable_shared_from_this<SearchViewInteractor> {
 public:
  using EquipmentInfo = AutoUnitNoDetails::EquipmentInfo;
  using CustomerInfo = AutoCustNameDetails::CustomerInfo;

  // The presenter.
  std::shared_ptr<SearchViewInteractorOutput> output;
  // Shown for the unit, serial and barcode criteria.
  std::vector<EquipmentInfo> searchResults;
  // Shown for every other criterion and for none.
  std::vector<CustomerInfo> custSearchResults;
  // Runs every online look-up.
  platform::operations::ProcedureQueue procedureQueue;
  std::shared_ptr<SearchView> searchView;
  std::shared_ptr<platform::ui::UITableView> tableView;
  std::optional<std::string> companyId;
  std::optional<SearchCriteriaOptions> searchCriteriaOption;
  // The field's trimmed text: the only text whose answer is drawn.
  std::optional<std::string> searchText;
  // The screen's no-match panel; only ever hidden here.
  std::shared_ptr<platform::ui::UIView> serialNumberCheckInAnywayView;
  bool isShowingThumbnail = false;
  // A look-up started by a replayed recent search waits for its answer.
  bool recentSearchRequestInProgress = false;
  // The fewest characters that start a look-up.
  int autoCharLimit = 1;
  // From the keystroke (or replay, or scanned code) until the answer to `searchText` is in:
  // an empty list shows the spinner meanwhile.
  bool awaitingAnswer = false;

  // --- Set-up by the screen ---
  // "ThumbSource", then "AutoCharLimit".
  void loadSettings();
  // Becomes the field's delegate; an empty field takes `searchText`.
  void attachSearchField(platform::ui::UITextField& field);

  // --- Look-ups; `isRecentSearch` for a replay and for scanned codes ---
  void autoBarcodeNo(const std::string& barcodeNo, bool isRecentSearch);
  void autoUnitNo(const std::string& unitNo, bool isRecentSearch);
  void autoSerialNo(const std::string& serialNo, bool isRecentSearch);
  void autoCustName(const std::string& custNo, bool isRecentSearch);

  // --- Searches started from outside the screen ---
  void searchSerialNumber(const std::string& text);
  void searchBarcode(const std::string& text);
  void searchRecent(const RecentSearchResult& entry);
  // Looks the field's text up again at once, as a keystroke would (the no-match panel of a
  // serial or barcode goes meanwhile).
  void lookUpAgain();

  void reloadTableView();

  // --- Search field and bar ---
  bool textFieldShouldChangeCharacters(platform::ui::UITextField& textField,
                                       platform::ui::NSRange range,
                                       const std::string& replacement) override;
  void didClearSearch(platform::ui::UITextField& textField) override;

  // --- Table ---
  int numberOfSections(platform::ui::UITableView& tableView) override;
  int numberOfRowsInSection(platform::ui::UITableView& tableView, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& tableView, const platform::ui::IndexPath& indexPath) override;
  platform::ui::CGFloat heightForRowAt(platform::ui::UITableView& tableView,
                                       const platform::ui::IndexPath& indexPath) override;
  void didSelectRowAt(platform::ui::UITableView& tableView,
                      const platform::ui::IndexPath& indexPath) override;

  // The criterion's list is the equipment list (unit, serial, barcode), else the customer list.
  static bool showsEquipment(std::optional<SearchCriteriaOptions> criterion);
  // A stored unit as an equipment row of the offline look-ups.
  static EquipmentInfo equipmentRow(const Unit_Details& unit);

 private:
  enum class LookUp { barcode, unit, serial, customer };
  using LookUpCall = void (SearchViewInteractor::*)(const std::string&, bool);

  // The criterion's type-ahead look-up, none for a product criterion; hides the no-match panel
  // for serials and barcodes.
  LookUpCall currentLookUp();

  bool showsEquipment() const { return showsEquipment(searchCriteriaOption); }
  // Whether an answer to `kind` for `text` answers what the field holds now.
  bool answersFieldText(LookUp kind, const std::string& text) const;
  // The field was emptied or fell below the limit: type-ahead calls still waiting send nothing
  // and no answer is awaited.
  void withdrawTypeAhead();
  // Empties the current criterion's list (and hides the no-match panel for serials and
  // barcodes).
  void resetCurrentList();
  void reloadLater();
  void hideLoader();
  // Puts `text` into the search field after `seconds`, while the interactor lives.
  void fillSearchFieldLater(std::string text, double seconds);
  // Queues the look-up's procedure with its request body.
  void sendLookUp(LookUp kind, const std::string& text, bool isRecentSearch);
  // Every online answer, on the main queue; `text` is the text looked up.
  void handleAnswer(LookUp kind, const std::string& text, const platform::json::Value& json,
                    int statusCode, bool isRecentSearch);
  void showAnswer(LookUp kind, const platform::json::Value& json, bool isRecentSearch);
  // Offline: the user's units kept offline (those whose number contains `unitNo`).
  void showOfflineUnits(const std::string& unitNo, bool isRecentSearch);

  // --- Row selection and recent searches ---
  void selectEquipment(const EquipmentInfo& row, SearchCriteriaOptions criterion);
  void selectCustomer(const CustomerInfo& row);
  static void keepUnitCopy(const EquipmentInfo& row);
  static void keepCustomerCopy(const CustomerInfo& row);
  static void recordUnitSearch(const EquipmentInfo& row);
  void recordBarcodeSearch(const EquipmentInfo& row) const;
  static void recordCustomerSearch(const CustomerInfo& row);
  void replayOffline(RecentSearchType type, const std::string& text);

  std::shared_ptr<platform::ui::UITableViewCell> equipmentCell(platform::ui::UITableView& table,
                                                               int row);
  std::shared_ptr<platform::ui::UITableViewCell> customerCell(platform::ui::UITableView& table,
                                                              int row);

  // Bumped by `withdrawTypeAhead`: a delayed type-ahead call from before then does nothing.
  unsigned typeAheadRound_ = 0;
};

}  // namespace tallowmere
