#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/equipment/AddEquipmentControlModel.h"
#include "app/model/AutoLookupDetails.h"
#include "app/procedures/ProcedureRequest.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"
#include "platform/json/JsonFwd.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UITableView.h"

namespace platform::ui {
class NibBuilder;
class UILabel;
}  // namespace platform::ui

namespace tallowmere {

class BorderedButton;
class SingleLineTextBoxCustomCell;

// The add-equipment form: one table of caption, text box, read-only and pick-list rows. The
// customer and model boxes look up as the user types (server, or the store while the network is
// down); a picked model fills in its details. Add Equipment checks the form, sends one quick add
// and offers the new unit. Openers set `newSerialNumber` before showing it.
class AddEquipmentViewController : public MainViewController,
                                   public platform::ui::UITableViewDataSource,
                                   public platform::ui::UITableViewDelegate {
 public:
  using ModelInfo = AutoModelNoDetails::ModelInfo;
  using Row = std::shared_ptr<AddEquipmentControlModel>;

  // The scene "AddEquipmentViewController" of storyboard "Menu"; a plain controller when the
  // storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib, AddEquipmentViewController& screen);
  std::string_view className() const override { return "Tallowmere.AddEquipmentViewController"; }

  Outlet<platform::ui::UILabel> labelRequired;
  Outlet<platform::ui::UITableView> tableViewAddEquipment;
  Outlet<platform::ui::UIView> addEquipmentView;
  Outlet<BorderedButton> buttonAddEquipment;
  // Every request of the screen runs here; each new one first cancels what waits.
  platform::operations::ProcedureQueue procedureQueue;
  bool isAlertVisible = false;
  // A customer (model) was picked from its list and its box not typed into since.
  bool isCustomerCodeValid = false;
  bool isModelCodeValid = false;
  // What Save sends and the success pop-up shows.
  std::string selectedCustomerId;
  std::string selectedModelName;
  std::string selectedSerialNo;
  std::string selectedCustomerUnitNumber;
  std::string selectedLineOfBusinessCode;
  std::string selectedEquipmentType;
  std::shared_ptr<platform::ui::UITableView> tableView;
  std::vector<Row> addEquipmentControlModelArray;
  // The serial number the form offers, set by the opener before the view loads.
  std::string newSerialNumber;
  // Told when the server has added a unit, before the success pop-up shows.
  std::function<void()> onEquipmentAdded;

  // --- Life cycle ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void didReceiveMemoryWarning() override;
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void goBack() override;

  // --- The table ---
  int numberOfSections(platform::ui::UITableView& tableView) override;
  int numberOfRowsInSection(platform::ui::UITableView& tableView, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& tableView, const platform::ui::IndexPath& indexPath) override;
  platform::ui::CGFloat heightForRowAt(platform::ui::UITableView& tableView,
                                       const platform::ui::IndexPath& indexPath) override;
  void didSelectRowAt(platform::ui::UITableView& tableView,
                      const platform::ui::IndexPath& indexPath) override;
  void reloadTableView();

  // --- Rows and look-ups ---
  void loadLineOfBusiness();
  void handleLineOfBusinessResult(const platform::json::Value& json, int statusCode);
  // The 18 rows, the last offering the lines of business.
  void buildControls(const std::vector<DropDownModel>& linesOfBusiness);
  void autoCustName(const std::string& custNo, SingleLineTextBoxCustomCell& cell);
  void autoModelNo(const std::string& modelNo, SingleLineTextBoxCustomCell& cell);
  // `overtaken`: the box no longer holds the text looked up.
  void handleCustomerResult(const platform::json::Value& json, int statusCode,
                            SingleLineTextBoxCustomCell& cell, bool overtaken);
  void handleModelResult(const platform::json::Value& json, int statusCode,
                         SingleLineTextBoxCustomCell& cell, bool overtaken);
  // Writes the model's details into the value rows and the line of business.
  void fillModelDetails(const ModelInfo& model);

  // --- Save ---
  void addEquipmentButtonTapped();
  void validateControls();
  void quickAddEquipment();
  void handleQuickAddResult(const platform::json::Value& json, int statusCode,
                            const std::string& company);
  void showQuickAddMessage(const std::string& message);
  void showQuickAddSuccess(const std::string& unitNo, const std::string& company);
  void openAddedUnit(const std::string& companyId, const std::string& unitNo,
                     const std::string& serialNo);

  // --- Messages ---
  // The failure pop-up, at most one of this screen at a time; empty texts say "Error" and
  // "Something went wrong.".
  void showErrorPopup(const std::string& title, const std::string& message);
  // On the top-most screen; OK leaves this screen when `popOnOK`.
  void showNoInternetAlert(bool popOnOK);

 private:
  std::shared_ptr<AddEquipmentViewController> sharedScreen();
  std::weak_ptr<AddEquipmentViewController> weakScreen();
  void setupLabels();
  void setupFonts();
  void registerCells();
  // Connects a text box cell's closures to the form.
  void wireTextBox(SingleLineTextBoxCustomCell& cell, const Row& row);
  // Shows the look-up's options in the cell's list, or hides an empty list.
  static void showOptions(SingleLineTextBoxCustomCell& cell, std::vector<DropDownModel> options);
  void failWith(const std::string& message, int row);
  using LookupHandler = void (AddEquipmentViewController::*)(const platform::json::Value&, int,
                                                             SingleLineTextBoxCustomCell&, bool);
  // Sends a type-ahead look-up for `text`; its answer goes to `handle` on the main queue.
  template <class Procedure>
  void sendLookup(ProcedureRequest request, const std::string& text,
                  SingleLineTextBoxCustomCell& cell, LookupHandler handle);
  // A failed look-up empties the list; anything but 503 also says so.
  void lookupFailed(int statusCode, SingleLineTextBoxCustomCell& cell);
};

}  // namespace tallowmere
