/*
 * Runs the add-equipment screen's life cycle, its table and the wiring of its text box cells.
 * viewDidLoad makes the controller the table's data source and delegate, registers the three cell
 * kinds, and sets the texts and fonts. viewWillAppear reloads the table and then loads the lines
 * of business. cellForRowAt picks a cell by each row's control type. The cells' closures hold the
 * controller and the row weakly, so a cell that outlives the screen does nothing. The text box
 * closures record serial and customer unit numbers, clear and set the customer and model validity
 * flags, and pass typed text to the look-ups.
 */
#include "app/equipment/AddEquipmentViewController.h"

#include "app/core/AnalyticsService.h"
#include "app/core/LogManager.h"
#include "app/equipment/LabelCustomCell.h"
#include "app/model/CoreDataManager.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/DropDownCustomCell.h"
#include "app/ui/SingleLineTextBoxCustomCell.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/Utils.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
// Used as the analytics screen name, as the user-event entry, and as the label of this screen's
// events.
constexpr const char* kScreenName = "AddEquipment";

std::string localized(const char* key, const char* english) {
  return CoreDataManager::shared().localizedText(key, english);
}

}  // namespace

std::shared_ptr<ui::UIViewController> AddEquipmentViewController::instantiate() {
  return instantiateSceneOrPlain<AddEquipmentViewController>(
      kMenuStoryboard, "AddEquipmentViewController",
      std::function<void(ui::NibBuilder&, AddEquipmentViewController&)>(layout));
}

std::shared_ptr<AddEquipmentViewController> AddEquipmentViewController::sharedScreen() {
  return std::static_pointer_cast<AddEquipmentViewController>(sharedController());
}

// Closures capture this weak pointer so that the cells do not keep the screen alive.
std::weak_ptr<AddEquipmentViewController> AddEquipmentViewController::weakScreen() {
  return sharedScreen();
}

// --- Life cycle ---

void AddEquipmentViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  // Copies the outlet once; the later table calls test only this pointer.
  tableView = tableViewAddEquipment.get();
  if (tableView) {
    const auto self = sharedScreen();
    tableView->setDataSource(std::shared_ptr<ui::UITableViewDataSource>(self));
    tableView->setDelegate(std::shared_ptr<ui::UITableViewDelegate>(self));
    tableView->reloadData();
  }
  registerCells();
  setupLabels();
  setupFonts();
  // The opener's serial number goes through withinLimit for the serial-number box. An empty one
  // leaves selectedSerialNo unchanged.
  if (!newSerialNumber.empty()) {
    selectedSerialNo = withinLimit(SingleLineTextBoxType::SerialNumber, newSerialNumber);
  }
}

void AddEquipmentViewController::viewWillAppear(bool animated) {
  MainViewController::viewWillAppear(animated);
  reloadTableView();
  loadLineOfBusiness();
}

void AddEquipmentViewController::viewWillDisappear(bool animated) {
  MainViewController::viewWillDisappear(animated);
  // What is being typed is kept in its row, to be shown again when the form comes back.
  if (const auto root = view()) root->endEditing(true);
}

void AddEquipmentViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  analyticsService().logScreenView(kScreenName);
  LogManager::shared().logUserEvent(kScreenName);
}

void AddEquipmentViewController::didReceiveMemoryWarning() {
  MainViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "73");
}

// All arguments are ignored: the title is always "Add Equipment", with back and menu shown and
// troubleshoot hidden.
void AddEquipmentViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  MainViewController::setNavigationBar(localized("AddEquipment", "Add Equipment"), true, true,
                                       false);
}

void AddEquipmentViewController::goBack() {
  MainViewController::goBack();
  analyticsService().logEvent("AddEquipmentBackClick", kScreenName);
  // Pops only when the screen sits in a navigation controller; the base goBack and the event log
  // run either way.
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void AddEquipmentViewController::registerCells() {
  if (!tableView) return;
  // Registration must precede dequeueing, and these identifiers are the ones cellForRowAt asks
  // for.
  tableView->registerNib(LabelCustomCell::nib(), LabelCustomCell::identifier);
  tableView->registerNib(SingleLineTextBoxCustomCell::nib(),
                         SingleLineTextBoxCustomCell::identifier);
  tableView->registerNib(DropDownCustomCell::nib(), DropDownCustomCell::identifier);
}

void AddEquipmentViewController::setupLabels() {
  if (labelRequired) {
    labelRequired->setText(
        localized("FieldsStarMandatory", "(Fields marked with * are mandatory)"));
  }
  if (buttonAddEquipment) {
    buttonAddEquipment->setTitle(localized("AddEquipment", "Add Equipment"));
  }
}

void AddEquipmentViewController::setupFonts() {
  if (labelRequired) labelRequired->setFont(Utils::scaled(labelRequired->font(), 12));
  if (buttonAddEquipment && buttonAddEquipment->titleLabel()) {
    const auto title = buttonAddEquipment->titleLabel();
    title->setFont(Utils::scaled(title->font(), 16));
  }
}

// --- The table ---

int AddEquipmentViewController::numberOfSections(ui::UITableView&) { return 1; }

// One row per control model; an empty array gives an empty table.
int AddEquipmentViewController::numberOfRowsInSection(ui::UITableView&, int) {
  return static_cast<int>(addEquipmentControlModelArray.size());
}

ui::CGFloat AddEquipmentViewController::heightForRowAt(ui::UITableView&, const ui::IndexPath&) {
  // Rows size themselves from their content; the layout gives an estimated height of 50.
  return ui::UITableView::automaticDimension;
}

void AddEquipmentViewController::didSelectRowAt(ui::UITableView& table,
                                                const ui::IndexPath& indexPath) {
  // Selection only flashes; rows act through their own controls.
  table.deselectRow(indexPath, true);
}

void AddEquipmentViewController::reloadTableView() {
  if (tableView) tableView->reloadData();
}

std::shared_ptr<ui::UITableViewCell> AddEquipmentViewController::cellForRowAt(
    ui::UITableView& table, const ui::IndexPath& indexPath) {
  // An index outside the array yields a blank cell instead of reading past the end.
  if (indexPath.row < 0 ||
      static_cast<std::size_t>(indexPath.row) >= addEquipmentControlModelArray.size()) {
    return std::make_shared<ui::UITableViewCell>();
  }
  const auto& row = addEquipmentControlModelArray[static_cast<std::size_t>(indexPath.row)];
  if (row->addEquipmentControlType == AddEquipmentControlType::DropDown) {
    auto cell = std::dynamic_pointer_cast<DropDownCustomCell>(
        table.dequeueReusableCell(DropDownCustomCell::identifier, indexPath));
    // If the dequeued cell is of another class, a blank cell is returned.
    if (!cell) return std::make_shared<ui::UITableViewCell>();
    cell->addEquipmentControlModel = row;
    cell->configure();
    // Picking an option stores its key as the line-of-business code sent on save.
    cell->dropDownItemSelected = [weak = weakScreen()](const DropDownModel& option) {
      if (const auto self = weak.lock()) self->selectedLineOfBusinessCode = option.key;
    };
    return cell;
  }
  if (row->addEquipmentControlType == AddEquipmentControlType::SingleLineTextBox) {
    auto cell = std::dynamic_pointer_cast<SingleLineTextBoxCustomCell>(
        table.dequeueReusableCell(SingleLineTextBoxCustomCell::identifier, indexPath));
    if (!cell) return std::make_shared<ui::UITableViewCell>();
    cell->addEquipmentControlModel = row;
    cell->configure();
    wireTextBox(*cell, row);
    return cell;
  }
  // Every other control type is built by the factory's label cell.
  return AddEquipmentControlFactory::labelCell(table, indexPath, row);
}

void AddEquipmentViewController::wireTextBox(SingleLineTextBoxCustomCell& cell, const Row& row) {
  const auto weak = weakScreen();
  // The closures read the row's entered text at call time through rowText, which gives "" when the
  // row is gone or holds no text.
  const std::weak_ptr<AddEquipmentControlModel> weakRow = row;
  const auto type = row->singleLineTextBoxType;
  const auto rowText = [weakRow] {
    const auto shown = weakRow.lock();
    return shown ? shown->enteredText.value_or("") : std::string();
  };
  // Typing into the model or customer box marks it invalid until an item is picked from its list
  // again. Typing in the customer box also logs an event.
  cell.textFieldCharactersEntered = [weak, type] {
    const auto self = weak.lock();
    if (!self) return;
    if (type == SingleLineTextBoxType::ModelCode) {
      self->isModelCodeValid = false;
    } else if (type == SingleLineTextBoxType::CustomerCode) {
      analyticsService().logEvent("CustomerCodeListItemSelected", kScreenName);
      self->isCustomerCodeValid = false;
    }
  };
  // Finishing an edit copies the box's text into the serial number or customer unit number kept
  // for saving.
  cell.textFieldFinishedEditing = [weak, type, rowText] {
    const auto self = weak.lock();
    if (!self) return;
    if (type == SingleLineTextBoxType::SerialNumber) {
      self->selectedSerialNo = rowText();
    } else if (type == SingleLineTextBoxType::CustomerUnitNumber) {
      self->selectedCustomerUnitNumber = rowText();
    }
  };
  // A weak reference to the cell, so the look-up closures neither keep it alive nor act on a freed
  // cell.
  const std::weak_ptr<SingleLineTextBoxCustomCell> weakCell =
      std::static_pointer_cast<SingleLineTextBoxCustomCell>(cell.sharedView());
  cell.getCustName = [weak, weakCell](const std::string& text) {
    const auto self = weak.lock();
    const auto shown = weakCell.lock();
    if (self && shown) self->autoCustName(text, *shown);
  };
  cell.getModelNo = [weak, weakCell](const std::string& text) {
    const auto self = weak.lock();
    const auto shown = weakCell.lock();
    if (self && shown) self->autoModelNo(text, *shown);
  };
  cell.resetLabels = [weak] {
    // Clearing the model box empties the details by filling them from a default ModelInfo.
    if (const auto self = weak.lock()) self->fillModelDetails(ModelInfo{});
  };
  // Picking a model stores its text, fills its details and marks it valid. Picking a customer logs
  // an event, stores the text as the customer id and marks it valid.
  cell.listItemSelected = [weak, type, rowText](const DropDownModel&, const ModelInfo& model) {
    const auto self = weak.lock();
    if (!self) return;
    if (type == SingleLineTextBoxType::ModelCode) {
      self->selectedModelName = rowText();
      self->fillModelDetails(model);
      self->isModelCodeValid = true;
    } else if (type == SingleLineTextBoxType::CustomerCode) {
      analyticsService().logEvent("CustomerCodeListItemSelected", kScreenName);
      self->selectedCustomerId = rowText();
      self->isCustomerCodeValid = true;
    }
  };
}

}  // namespace tallowmere
