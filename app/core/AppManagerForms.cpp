/*
 * Fills the shared forms-engine configuration and hands it on, in three ways: a sign-in setup, a
 * launch for one unit or rental order line, and a download of units for offline work. Each path
 * loads FormsSettings, writes the service and user fields through writeServiceAndUser, then writes
 * its own launch map, extra parameters and switches, and ends with startFormsEngine or with the
 * form manager. The rental numbers live on AppManager: launchFormsForUnit and
 * launchFormsForRentalOrder set or clear them before launchForms, and launchParameters reads them
 * back into the map. setUpFormsEngine writes no launch type, rights or rental switches, and the
 * offline path writes no role name.
 */
#include <array>
#include <map>

#include "app/core/AppManager.h"
#include "app/core/FormsLaunch.h"
#include "app/core/FormsSettings.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Unit_Details.h"
#include "app/model/RentalInfoList.h"
#include "platform/forms/FormManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/forms/QuillmoorEngineServerConfig.h"

namespace tallowmere {

namespace {

using platform::forms::FormManager;
using platform::forms::FormRepositoryConfiguration;
using platform::forms::FormSetting;
using platform::json::Value;
using TextMap = FormRepositoryConfiguration::TextMap;

constexpr const char* kModuleCode = "QLMR";

// The rights handed to the engine: the user's role answer for an activity code, within a
// parent menu where one is named.
struct Right {
  // Pointer to the boolean setting this right fills; writeLaunchSwitches assigns the role's answer
  // through it.
  FormSetting<bool> FormRepositoryConfiguration::*setting;
  const char* code;
  std::int32_t parentId;
};

// "Delete" appears twice, so the code alone does not pick a switch: the parent id, 25 or 22,
// decides which of the two delete settings receives the answer.
constexpr std::array<Right, 9> kRights = {{
    {&FormRepositoryConfiguration::canReplaceMeter, "ReplaceMeter", 0},
    {&FormRepositoryConfiguration::canDownloadPdf, "DownloadPdf", 0},
    {&FormRepositoryConfiguration::canResendEmail, "ResendEmail", 0},
    {&FormRepositoryConfiguration::canRegenerateSo, "RegenerateSo", 0},
    {&FormRepositoryConfiguration::canContinue, "Continue", 0},
    {&FormRepositoryConfiguration::canSubmit, "Submit", 0},
    {&FormRepositoryConfiguration::canDeleteUnderMenu25, "Delete", 25},
    {&FormRepositoryConfiguration::canSync, "Sync", 0},
    {&FormRepositoryConfiguration::canDeleteUnderMenu22, "Delete", 22},
}};

// The unit values of the launch map; a launch falls back to the unit last shown in unit
// details for the product fields it leaves empty.
struct LaunchUnit {
  // The fields are filled by position in brace lists in launchForms and openFormsForOfflineUnit,
  // so reordering them would silently swap values such as manufacturer and modelCode.
  std::string unitNo;
  std::string serialNumber;
  std::string manufacturer;
  std::string manufacturerDesc;
  std::string businessPartnerId;
  std::string modelCode;
  std::string productCategory;
  std::string productLine;
  std::string equipmentType;
};

// Falls back only on an empty text. For example, orElse("", "M1") gives "M1" and orElse("A", "M1")
// gives "A"; a text of spaces is kept.
std::string orElse(const std::string& text, const std::string& fallback) {
  return text.empty() ? fallback : text;
}

// Builds the 24-key launch map. moduleId is fixed at "2" and eight keys stay empty. The rental
// numbers are read from AppManager at call time, so they must already be set or cleared before
// this runs.
TextMap launchParameters(const FormsSettings& settings, const std::string& timeZoneOffset,
                         const LaunchUnit& unit) {
  auto& manager = AppManager::shared();
  return {
      {"serviceOrder", ""},
      {"serviceSegment", ""},
      {"defaultCompany", settings.userText(&LoginDetails::defaultCompany)},
      {"moduleId", "2"},
      {"unitNo", unit.unitNo},
      {"defaultServiceCenterName", settings.userText(&LoginDetails::defaultServCenterDesc)},
      {"defaultServiceCenterCode", settings.userText(&LoginDetails::defaultServCenter)},
      {"serialNumber", unit.serialNumber},
      {"checkListId", ""},
      {"jobCode", ""},
      {"languageCode", settings.userText(&LoginDetails::culture)},
      {"segmentType", ""},
      {"serviceType", ""},
      {"employeeTimeZoneOffset", timeZoneOffset},
      {"manufacturer", unit.manufacturer},
      {"manufacturerDesc", unit.manufacturerDesc},
      {"businessPartnerId", unit.businessPartnerId},
      {"modelCode", unit.modelCode},
      {"productCategory", unit.productCategory},
      {"rentalContractNo", manager.rentalContractNo.get()},
      {"rentalPositionNo", manager.rentalPositionNo.get()},
      {"rentalSequenceNo", manager.rentalSequenceNo.get()},
      {"productLine", unit.productLine},
      {"unitEquipmentType", unit.equipmentType},
  };
}

// An empty list becomes a one-item list with unitNo, so "U1" gives {"U1"}, and an empty unitNo
// gives {""}. A non-empty list is returned as it is, even when it lacks unitNo.
std::vector<std::string> unitList(const std::vector<std::string>& unitNumbers,
                                  const std::string& unitNo) {
  return unitNumbers.empty() ? std::vector<std::string>{unitNo} : unitNumbers;
}

// {"pageSize": 10, "unitNumberList": ..., "isMeterUpdate": ...}; the meter may be updated when
// the server switches it on and the role allows it.
Value extraParameters(const FormsSettings& settings, const std::vector<std::string>& units) {
  // The optional comparison holds only when the setting is present and exactly "true". Only then
  // is the role asked, because && short-circuits.
  const bool meterUpdate = settings.value("MeterUpdate") == std::optional<std::string>("true") &&
                           AppManager::shared().isActivityAuthorized("UpdateMeter");
  return {{"pageSize", 10}, {"unitNumberList", units}, {"isMeterUpdate", meterUpdate}};
}

// The forms service, the user and the fixed switches, as every run hands them over.
void writeServiceAndUser(FormRepositoryConfiguration& configuration,
                         const FormsSettings& settings) {
  auto& manager = AppManager::shared();
  configuration.baseUrl = settings.text("QuillmoorBaseUrl");
  // The credentials are taken from the settings call's result on every run; the offline path
  // depends on this step having run before the unit maps are built.
  configuration.clientCredentials = settings.applyServerCredentials();
  configuration.optionFlagA = true;
  configuration.optionFlagB = true;
  // Both the gallery export switch and the offline state are read at the moment of the run, so a
  // later change reaches the engine only on the next setup or launch.
  configuration.mediaToGallery = manager.exportMediaToGallery.load();
  configuration.offlineMode = manager.isOfflineMode();
  configuration.userId = settings.userIdText();
  configuration.userName = settings.userText(&LoginDetails::userName);
  configuration.userEmail = settings.userText(&LoginDetails::email);
  configuration.employeeCode = settings.userText(&LoginDetails::employeeCode);
  configuration.accessToken = settings.userText(&LoginDetails::jwtToken);
  configuration.moduleCode = kModuleCode;
  configuration.optionFlagC = false;
}

// What a launch and an offline preparation both take from the server's rows and the role.
void writeLaunchSwitches(FormRepositoryConfiguration& configuration, const FormsSettings& settings,
                         const std::vector<Value>& activities) {
  auto& manager = AppManager::shared();
  configuration.shortDateFormat = settings.shortDateFormat();
  configuration.timeFormat = settings.timeFormat();
  configuration.timeZoneName = settings.timeZoneName();
  configuration.minResolutionEdge = settings.leadingNumber("MinResolutionEdge");
  configuration.imageScalingFactor = settings.leadingNumber("ImgScalingFactor");
  // writeFlag takes the setting name and the configuration field it writes to, for three switches
  // in a row.
  settings.writeFlag("EnableSalesFlag", configuration.salesEnabled);
  settings.writeFlag("RentalContractUpdate", configuration.rentalContractUpdate);
  settings.writeFlag("BranchRestriction", configuration.branchRestriction);
  // Analytics follow the entries loaded for this run, so each launch and offline preparation
  // reapplies them.
  manager.applyAnalyticsConfiguration(settings.entries());
  configuration.rentalUnit = manager.isRentalUnit.load();
  configuration.activities = Value(activities);
  // An absent setting becomes the text "none".
  configuration.restrictActivity = settings.value("RestrictActivity").value_or("none");
  // Asks the role once per entry in kRights, nine in all, and overwrites every rights switch on
  // each run, so no answer from an earlier launch survives.
  for (const auto& right : kRights) {
    configuration.*right.setting = manager.isActivityAuthorized(right.code, right.parentId);
  }
}

// Empties all four rental fields so that launchParameters writes empty rental numbers and the
// configuration gets rentalUnit false.
void clearRentalContext(AppManager& manager) {
  manager.isRentalUnit = false;
  manager.rentalContractNo.set("");
  manager.rentalPositionNo.set("");
  manager.rentalSequenceNo.set("");
}

// Looks in the offline unit store first; the view context's Customer_Unit_Details is queried only
// when that first fetch finds nothing. Either match gives true.
bool isStoredOffline(const std::string& unitNo) {
  auto& store = CoreDataManager::shared();
  if (!store.fetchOfflineUnits("true", unitNo).empty()) return true;
  auto& context = *store.persistentContainer().viewContext();
  return !Customer_Unit_Details::fetchOfflineUnit(unitNo, "true", context).empty();
}

// The 19 texts the engine keeps per unit for offline work.
Value unitParameters(const FormsSettings& settings,
                     const EquipmentByUnitDetails::ConfigurationInfo& unit) {
  return {
      {"checkListId", ""},
      {"activityId", "0"},
      {"company", settings.userText(&LoginDetails::defaultCompany)},
      {"jobCode", ""},
      {"languauge", settings.userText(&LoginDetails::culture)},
      {"manufacturer", unit.manufacturer},
      {"moduleId", "2"},
      {"productCategory", unit.productCategory},
      {"segmentType", ""},
      {"serviceCenter", settings.userText(&LoginDetails::defaultServCenter)},
      {"serviceType", ""},
      {"tenantCode", platform::forms::QuillmoorEngineServerConfig::TENANT_CODE.get()},
      {"businessPartnerId", unit.customerCode},
      {"modelCode", unit.modelCode},
      {"serviceOrder", ""},
      {"serviceSegment", ""},
      {"unitNo", unit.unitNo},
      {"EquipmentType", unit.equipmentType},
      {"productLine", unit.productLine},
  };
}

}  // namespace

// Prepares sign-in only: the launch map holds just the language code and the extra parameters are
// an empty object. exitAfterSignIn is the negation of signInOnly, so exactly one of the two is
// true.
void AppManager::setUpFormsEngine(bool signInOnly, ViewController viewController) {
  const auto settings = FormsSettings::load();
  auto& configuration = FormRepositoryConfiguration::sharedInstance();
  writeServiceAndUser(configuration, settings);
  configuration.launchParameters =
      TextMap{{"languageCode", settings.userText(&LoginDetails::culture)}};
  configuration.extraParameters = Value::object();
  configuration.exitAfterSignIn = !signInOnly;
  configuration.signInOnly = signInOnly;
  configuration.setUpCode = 2;
  configuration.optionNumber = 300.0;
  // Called directly because this path skips writeLaunchSwitches, which would otherwise apply
  // analytics.
  applyAnalyticsConfiguration(settings.entries());
  startFormsEngine(std::move(viewController), configuration);
}

// Builds a single-unit launch. Its order matters: rental context is settled first, then the unit
// fields, then the maps that read both, and the switches are written last.
void AppManager::launchForms(const FormsLaunch& launch) {
  FormManager::sharedInstance().beginLaunch();
  const auto settings = FormsSettings::load();
  // Must precede launchParameters, which reads the rental numbers. With launch type 3 this also
  // clears numbers that launchFormsForRentalOrder has just set, so that launch carries empty
  // rental numbers and rentalUnit false.
  if (launch.fromProductSelection || launch.launchType == 3) clearRentalContext(*this);
  // Only manufacturer, manufacturerDesc, modelCode and productCategory fall back to the last shown
  // unit. For example, an empty manufacturer with shown "M1" becomes "M1", while an empty
  // serialNumber stays empty.
  const auto shown = unitConfigInfo.get();
  const LaunchUnit unit{launch.unitNo,
                        launch.serialNumber,
                        orElse(launch.manufacturer, shown.manufacturer),
                        orElse(launch.manufacturerDesc, shown.manufacturerDesc),
                        launch.businessPartnerId,
                        orElse(launch.modelCode, shown.modelCode),
                        orElse(launch.productCategory, shown.productCategory),
                        launch.productLine,
                        launch.equipmentType};
  const auto units = unitList(launch.unitNumbers, launch.unitNo);

  auto& configuration = FormRepositoryConfiguration::sharedInstance();
  writeServiceAndUser(configuration, settings);
  configuration.launchParameters = launchParameters(settings, settings.userTimeZoneOffset(), unit);
  configuration.extraParameters = extraParameters(settings, units);
  configuration.launchType = launch.launchType;
  // The sync state is written only for launch type 3; other launches leave that field as it was.
  if (launch.launchType == 3) configuration.syncInProgress = offlineSyncInProgress.load();
  configuration.exitAfterSignIn = false;
  configuration.signInOnly = false;
  configuration.roleName = settings.userText(&LoginDetails::roleName);
  configuration.customerCode = launch.customerCode;
  configuration.optionNumber = 500.0;
  configuration.optionFlagD = false;
  // Only ever set to true here; a unit that is not stored offline leaves the field unchanged.
  if (isStoredOffline(launch.unitNo)) configuration.isUnitAvailableOffline = true;
  writeLaunchSwitches(configuration, settings, launch.activities);
  settings.writeFlag("SOCreationInERP", configuration.soCreationInErp);
  settings.writeFlag("SOCreationConfirm", configuration.soCreationConfirm);
  settings.writeFlag("RentalReturnDateUpdate", configuration.rentalReturnDateUpdate);
  configuration.autoUpdateRentReady = launch.autoUpdateRentReady;
  // The activity is written and logged only when auto-update is on and the setting exists;
  // otherwise rentReadyUpdateActivity keeps its earlier value.
  if (launch.autoUpdateRentReady) {
    if (const auto activity = settings.value("RentReadyUpdateActivity")) {
      configuration.rentReadyUpdateActivity = *activity;
      LogManager::shared().logUserEvent("Rent Ready Update Activity : " + *activity);
    }
  }
  configuration.soAuthorizedActivities = soAuthorizationActivityNumbers();
  configuration.fromProductSelection = launch.fromProductSelection;
  configuration.plannedStartDate = launch.plannedStartDate;
  startFormsEngine(launch.viewController, configuration);
}

// A missing info still launches, with a default-constructed unit, and rentReadyAutoUpdate then
// returns false. The customer code also serves as the business partner id, and manufacturerDesc is
// left empty so that it falls back to the shown unit.
void AppManager::launchFormsForUnit(
    const std::optional<EquipmentByUnitDetails::ConfigurationInfo>& info,
    ViewController viewController, int launchType) {
  const auto unit = info.value_or(EquipmentByUnitDetails::ConfigurationInfo{});
  // Drops any rental order numbers from an earlier launch before launchForms builds the map.
  clearRentalContext(*this);
  launchForms({.unitNo = unit.unitNo,
               .serialNumber = unit.serialNo,
               .customerCode = unit.customerCode,
               .unitNumbers = {unit.unitNo},
               .productLine = unit.productLine,
               .equipmentType = unit.equipmentType,
               .viewController = std::move(viewController),
               .launchType = launchType,
               .productCategory = unit.productCategory,
               .modelCode = unit.modelCode,
               .manufacturer = unit.manufacturer,
               .businessPartnerId = unit.customerCode,
               .autoUpdateRentReady = rentReadyAutoUpdate(info)});
}

// Stores the order's rental numbers on AppManager before launching so that launchParameters
// includes them. A missing header or line becomes default values. The stock number is used as the
// unit number and the order's customer code as the business partner.
void AppManager::launchFormsForRentalOrder(const std::optional<RentalOrderLines>& line,
                                           const std::optional<RentalOrderHeader>& header,
                                           ViewController viewController, int launchType) {
  const auto order = header.value_or(RentalOrderHeader{});
  const auto item = line.value_or(RentalOrderLines{});
  rentalContractNo.set(order.contractNo);
  rentalPositionNo.set(item.positionNo);
  rentalSequenceNo.set(item.sequenceNo);
  std::vector<Value> activities;
  // An absent activity list gives no activities; each present one is converted to a dictionary
  // value.
  for (const auto& activity : item.activityInfo.value_or(std::vector<ActivityInfo>{})) {
    activities.push_back(activity.toDictionary());
  }
  isRentalUnit = true;
  launchForms({.unitNo = item.stockNo,
               .serialNumber = item.serialNo,
               .customerCode = item.configurationCode,
               .unitNumbers = {item.stockNo},
               .productLine = item.productLine,
               .equipmentType = item.itemType,
               .activities = std::move(activities),
               .viewController = std::move(viewController),
               .launchType = launchType,
               .productCategory = item.productCategory,
               .modelCode = item.model,
               .manufacturer = item.manufacturer,
               .businessPartnerId = order.customerCode,
               .plannedStartDate = order.plannedStartDate});
}

// True only when info is present, rentReady is non-empty and neither "0" nor "3", equipmentType is
// exactly "Model", and the setting is exactly "true". For example, rentReady "1", "Model" and
// "true" give true, while rentReady "3" gives false.
bool AppManager::rentReadyAutoUpdate(
    const std::optional<EquipmentByUnitDetails::ConfigurationInfo>& info) {
  if (!info) return false;
  const bool userOperable = !info->rentReady.empty() && info->equipmentType == "Model" &&
                            info->rentReady != "0" && info->rentReady != "3";
  const auto automatic = FormsSettings::load().value("AutoUpdateRentReady");
  const bool autoUpdate = automatic == std::optional<std::string>("true");
  const auto flagText = [](bool flag) { return flag ? std::string("true") : std::string("false"); };
  auto& log = LogManager::shared();
  // The first line is logged only when the setting exists at all; the second is logged whenever
  // info is present.
  if (automatic) log.logUserEvent("Auto Update Rent Ready is active : " + flagText(autoUpdate));
  log.logUserEvent("Rent ready is User Interaction Enabled : " + flagText(userOperable));
  return userOperable && autoUpdate;
}

// Prepares units for offline work rather than opening the engine: it fills the configuration,
// applies it to the form manager and starts the download, which receives the completion.
void AppManager::openFormsForOfflineUnit(const OfflineFormsLaunch& launch,
                                         OfflineFormsCompletion completion) {
  auto& forms = FormManager::sharedInstance();
  forms.beginLaunch();
  const auto settings = FormsSettings::load();
  auto& configuration = FormRepositoryConfiguration::sharedInstance();
  // The credentials come first: each unit's map carries the tenant code they set.
  writeServiceAndUser(configuration, settings);
  Value unitMaps = Value::array();
  Value unitExtras = Value::array();
  // One unit map and one extra map per unit. Each extra map carries launch.unitNo rather than that
  // unit's own number.
  for (const auto& unit : launch.units) {
    unitMaps.push_back(unitParameters(settings, unit));
    unitExtras.push_back(
        {{"ServiceOrder", ""}, {"ListServiceSegment", Value::array()}, {"UnitNo", launch.unitNo}});
  }
  const auto shown = unitConfigInfo.get();
  // Unlike launchForms, this takes manufacturer, modelCode and productCategory from the shown unit
  // without looking at the launch, and uses the device time zone offset. businessPartnerId and
  // manufacturerDesc are passed empty.
  auto parameters = launchParameters(
      settings, FormsSettings::deviceTimeZoneOffset(),
      {launch.unitNo, launch.serialNumber, shown.manufacturer, "", "", shown.modelCode,
       shown.productCategory, launch.productLine, launch.equipmentType});
  // Removes the key itself, so the map sent here has 23 keys rather than an empty
  // manufacturerDesc.
  parameters.erase("manufacturerDesc");
  configuration.launchParameters = parameters;
  configuration.extraParameters =
      extraParameters(settings, unitList(launch.unitNumbers, launch.unitNo));
  configuration.launchType = launch.launchType;
  configuration.customerCode = launch.customerCode;
  configuration.optionNumber = 300.0;
  writeLaunchSwitches(configuration, settings, launch.activities);
  configuration.unitParameterList = unitMaps;
  configuration.unitExtraParameterList = unitExtras;
  forms.applyConfiguration(configuration);
  forms.downloadForOffline(std::move(completion));
}

}  // namespace tallowmere
