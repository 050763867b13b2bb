// The lines of business and the customer and model type-ahead, from the server while the
// network is up and from the store otherwise; the screen's error pop-up and offline alert.
#include "app/core/URLSessionProcedure.h"
#include "app/core/AppManager.h"
#include "app/equipment/AddEquipmentRequests.h"
#include "app/equipment/AddEquipmentViewController.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Details.h"
#include "app/model/LineOfBusinessDetails.h"
#include "app/model/Line_Of_Business_Details.h"
#include "app/model/Model_No_Details.h"
#include "app/procedures/AutoCustNameAPIProcedure.h"
#include "app/procedures/AutoModelNoAPIProcedure.h"
#include "app/procedures/GetLineOfBusinessAPIProcedure.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "app/ui/ScreenExtensions.h"
#include "app/ui/SingleLineTextBoxCustomCell.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/json/Json.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using platform::json::Value;
using ModelInfo = AutoModelNoDetails::ModelInfo;

// Both 200 and 201 count as success for every look-up here. Any other status, 204 included, takes
// the failure path.
bool succeeded(int status) { return status == 200 || status == 201; }

// What the server is sent for a typed text: every ' and ’ as two apostrophes.
std::string quotesDoubled(const std::string& text) {
  std::string sent;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\'') {
      sent += "''";
    } else if (text.compare(at, 3, "\xE2\x80\x99") == 0) {
      sent += "''";
      // Together with the loop's ++at, this steps over all three bytes of the quotation mark.
      at += 2;
    } else {
      sent += text[at];
    }
  }
  return sent;
}

// Absent stored fields become empty text. The braces fill ModelInfo in its member order, so
// reordering either side mixes up the fields without any error.
ModelInfo storedModel(const Model_No_Details& row) {
  return {row.modelID().value_or(""),
          row.modelName().value_or(""),
          row.modelDesc().value_or(""),
          row.manufacturerCode().value_or(""),
          row.manufacturerDescription().value_or(""),
          row.equipmentType().value_or(""),
          row.productCategory().value_or(""),
          row.lobCode().value_or(""),
          row.lobDescription().value_or("")};
}

// The key is the bare id, and the shown text joins id and name. For example, id C100 and name
// North Depot give "C100 - North Depot".
DropDownModel customerOption(const std::string& id, const std::string& name) {
  return {id, id + " - " + name};
}

// Runs `work` on the main queue with the screen and the cell, unless either has gone.
void onMainWith(
    std::weak_ptr<AddEquipmentViewController> screen,
    std::weak_ptr<SingleLineTextBoxCustomCell> cell,
    std::function<void(AddEquipmentViewController&, SingleLineTextBoxCustomCell&)> work) {
  // Screen and cell are held weakly, so a pending answer keeps neither alive. They are locked on
  // the main queue just before `work` runs.
  platform::dispatch::mainQueue().async([screen, cell, work = std::move(work)] {
    const auto self = screen.lock();
    const auto shown = cell.lock();
    if (self && shown) work(*self, *shown);
  });
}

std::weak_ptr<SingleLineTextBoxCustomCell> weakCell(SingleLineTextBoxCustomCell& cell) {
  // This assumes the cell's shared view is this cell, because the static cast does no checking.
  return std::static_pointer_cast<SingleLineTextBoxCustomCell>(cell.sharedView());
}

}  // namespace

void AddEquipmentViewController::loadLineOfBusiness() {
  // Cancels the queue's pending procedures before the load starts.
  procedureQueue.cancelAllOperations();
  if (AppManager::shared().isConnected()) {
    showLoader(*this, true);
    auto procedure = std::make_shared<GetLineOfBusinessAPIProcedure>(
        addEquipmentRequest({}), [weak = weakScreen()](const Value& json, int status) {
          platform::dispatch::mainQueue().async([weak, json, status] {
            if (const auto self = weak.lock()) self->handleLineOfBusinessResult(json, status);
          });
        });
    procedure->setHeader = true;
    procedureQueue.add(procedure);
    return;
  }
  // Offline, the lines of business come from the store and no loader is shown. The rows are built
  // on a later main-queue turn, as they are for an online answer.
  std::vector<DropDownModel> options;
  for (const auto& row :
       Line_Of_Business_Details::fetchList(CoreDataManager::shared().mainContext())) {
    options.push_back({row.lobCode().value_or(""), row.lobDescription().value_or("")});
  }
  platform::dispatch::mainQueue().async([weak = weakScreen(), options] {
    if (const auto self = weak.lock()) self->buildControls(options);
  });
}

void AddEquipmentViewController::handleLineOfBusinessResult(const Value& json, int statusCode) {
  std::vector<DropDownModel> options;
  if (!succeeded(statusCode)) {
    // A failed answer still builds the form, with an empty line-of-business list. Only when the
    // device is offline is the alert shown, and its OK pops this screen.
    if (!AppManager::shared().isConnected()) showNoInternetAlert(true);
  } else {
    // A non-object body is parsed as an empty value, so the parser only ever sees an object or an
    // empty value.
    const LineOfBusinessDetails answer(json.is_object() ? json : Value());
    for (const auto& entry : answer.lobs) {
      // The merge policy is set before each stored entry, so the store favours the values being
      // added. The option list keeps the server's order.
      CoreDataManager::shared().mainContext().setMergePolicy(
          platform::store::MergePolicy::MergeByPropertyObjectTrump);
      Line_Of_Business_Details::add(entry.lobCode, entry.lobDescription,
                                    CoreDataManager::shared().mainContext());
      options.push_back({entry.lobCode, entry.lobDescription});
    }
  }
  // The form is rebuilt before the loader is hidden, and buildControls keeps what was already
  // entered.
  buildControls(options);
  showLoader(*this, false);
}

void AddEquipmentViewController::showOptions(SingleLineTextBoxCustomCell& cell,
                                             std::vector<DropDownModel> options) {
  cell.dropDownDataSource = std::move(options);
  // An empty list hides the drop-down instead of showing an empty one.
  if (cell.dropDownDataSource.empty()) {
    cell.hideDropDown();
    return;
  }
  cell.setupDropDown();
  cell.showDropDown();
}

template <class Procedure>
void AddEquipmentViewController::sendLookup(ProcedureRequest request, const std::string& text,
                                            SingleLineTextBoxCustomCell& cell,
                                            LookupHandler handle) {
  auto procedure = std::make_shared<Procedure>(
      std::move(request),
      [weak = weakScreen(), shown = weakCell(cell), text, handle](const Value& json, int status) {
        onMainWith(weak, shown,
                   [json, status, text, handle](AddEquipmentViewController& self,
                                                SingleLineTextBoxCustomCell& cell) {
                     (self.*handle)(json, status, cell, !cell.answersFieldText(text));
                   });
      });
  procedure->setHeader = true;
  procedureQueue.add(procedure);
}

void AddEquipmentViewController::lookupFailed(int statusCode, SingleLineTextBoxCustomCell& cell) {
  showOptions(cell, {});
  // A 503 only clears the list. Any other failure also shows the error pop-up, whose empty title
  // and message become the localized defaults.
  if (statusCode != 503) showErrorPopup("", "");
}

void AddEquipmentViewController::autoCustName(const std::string& custNo,
                                              SingleLineTextBoxCustomCell& cell) {
  // Every keystroke's look-up first cancels what is queued, the previous look-up among them.
  procedureQueue.cancelAllOperations();
  // Offline, the stored customers matching the raw text are listed at once. Quote doubling applies
  // only to what is sent to the server.
  if (!AppManager::shared().isConnected()) {
    std::vector<DropDownModel> options;
    for (const auto& row :
         Customer_Details::search(custNo, CoreDataManager::shared().mainContext())) {
      options.push_back(
          customerOption(row.customerId().value_or(""), row.customerName().value_or("")));
    }
    showOptions(cell, std::move(options));
    cell.stopLoading();
    return;
  }
  // The doubled text is sent, but the untouched custNo is what the answer is later compared with.
  sendLookup<AutoCustNameAPIProcedure>(addEquipmentRequest({{"CustomerNo", quotesDoubled(custNo)}}),
                                       custNo, cell,
                                       &AddEquipmentViewController::handleCustomerResult);
}

void AddEquipmentViewController::handleCustomerResult(const Value& json, int statusCode,
                                                      SingleLineTextBoxCustomCell& cell,
                                                      bool overtaken) {
  // The answer to a text the box no longer holds changes nothing: its own answer is due.
  // An empty answer to the text it holds empties the list.
  if (overtaken) return;
  // The loading indicator stops only for the current text's answer. An overtaken answer leaves it
  // running for the answer still due.
  cell.stopLoading();
  if (succeeded(statusCode)) {
    const AutoCustNameDetails answer(json.is_object() ? json : Value());
    std::vector<DropDownModel> options;
    for (const auto& customer : answer.customers) {
      options.push_back(customerOption(customer.customerId, customer.customerName));
    }
    showOptions(cell, std::move(options));
    return;
  }
  lookupFailed(statusCode, cell);
}

void AddEquipmentViewController::autoModelNo(const std::string& modelNo,
                                             SingleLineTextBoxCustomCell& cell) {
  procedureQueue.cancelAllOperations();
  if (!AppManager::shared().isConnected()) {
    // The options and the details handed over on a pick come from the same stored rows.
    std::vector<DropDownModel> options;
    std::vector<ModelInfo> models;
    for (const auto& row :
         Model_No_Details::searchByModelName(modelNo, CoreDataManager::shared().mainContext())) {
      models.push_back(storedModel(row));
      // Offline options show the name and the product category, for example "X200 | Pumps". The
      // server's options put the model description after the bar instead.
      options.push_back({models.back().modelName,
                         models.back().modelName + " | " + models.back().productCategory});
    }
    cell.models = std::move(models);
    showOptions(cell, std::move(options));
    cell.stopLoading();
    return;
  }
  sendLookup<AutoModelNoAPIProcedure>(addEquipmentRequest({{"Model", quotesDoubled(modelNo)}}),
                                      modelNo, cell,
                                      &AddEquipmentViewController::handleModelResult);
}

void AddEquipmentViewController::handleModelResult(const Value& json, int statusCode,
                                                   SingleLineTextBoxCustomCell& cell,
                                                   bool overtaken) {
  if (overtaken) return;
  cell.stopLoading();
  if (succeeded(statusCode)) {
    const AutoModelNoDetails answer(json.is_object() ? json : Value());
    // The models are stored in the same order as the options built from them, one model per
    // option.
    cell.models = answer.models;
    std::vector<DropDownModel> options;
    for (const auto& model : answer.models) {
      options.push_back({model.modelName, model.modelName + " | " + model.modelDesc});
    }
    showOptions(cell, std::move(options));
    return;
  }
  lookupFailed(statusCode, cell);
}

void AddEquipmentViewController::showErrorPopup(const std::string& title,
                                                const std::string& message) {
  auto& texts = CoreDataManager::shared();
  const auto shownTitle = title.empty() ? texts.localizedText("Error", "Error") : title;
  const auto shownMessage = message.empty()
                                ? texts.localizedText("SomethingWentWrong", "Something went wrong.")
                                : message;
  // Only one error pop-up is shown at a time; an error arriving while one is up is dropped, not
  // queued.
  if (isAlertVisible) return;
  isAlertVisible = true;
  showSubmitFailurePopup(sharedScreen(), shownTitle, shownMessage,
                         [weak = weakScreen()](std::optional<bool>) {
                           // The flag is cleared once the pop-up is dismissed, whatever the
                           // answer, provided the screen still exists.
                           if (const auto self = weak.lock()) self->isAlertVisible = false;
                         });
}

void AddEquipmentViewController::showNoInternetAlert(bool popOnOK) {
  platform::dispatch::mainQueue().async([weak = weakScreen(), popOnOK] {
    // The alert goes on the top screen of the key window, which need not be this screen. Nothing
    // is shown when there is no top screen.
    const auto window = ui::UIApplication::shared().keyWindow();
    const auto top = topViewController(window ? window->rootViewController() : nullptr);
    if (!top) return;
    auto& texts = CoreDataManager::shared();
    showAlert(top, texts.localizedText("ATNoInternet", "No Internet"),
              texts.localizedText("AMNoInternet", noInternetMessage),
              [weak, popOnOK](ui::UIAlertAction&) {
                const auto self = weak.lock();
                // With popOnOK false, OK only closes the alert. With it true, this screen is
                // popped when it still has a navigation controller.
                if (!popOnOK || !self) return;
                if (const auto navigation = self->navigationController()) {
                  navigation->popViewController(true);
                }
              });
  });
}

}  // namespace tallowmere
