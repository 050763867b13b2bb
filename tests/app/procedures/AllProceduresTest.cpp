// The thirty server procedures against the development server over its demo data set: what each
// one sends, what it traces and writes to the user journey, what a 401 does, and how long its
// session may take.
#include <filesystem>
#include <regex>
#include <set>

#include "app/core/BearerToken.h"
#include "app/core/DefaultsKeys.h"
#include "app/model/LoginDetails.h"
#include "app/procedures/AutoBarcodeAPIProcedure.h"
#include "app/procedures/AutoCustNameAPIProcedure.h"
#include "app/procedures/AutoModelNoAPIProcedure.h"
#include "app/procedures/AutoSerialNoAPIProcedure.h"
#include "app/procedures/AutoUnitNoAPIProcedure.h"
#include "app/procedures/AzureLoginAPIProcedure.h"
#include "app/procedures/ChangeRentReadyStatusAPIProcedure.h"
#include "app/procedures/CompanyAPIProcedure.h"
#include "app/procedures/DeviceTokenSender.h"
#include "app/procedures/EquipmentByCustAPIProcedure.h"
#include "app/procedures/EquipmentByUnitAPIProcedure.h"
#include "app/procedures/GenerateJWTTokenAPIProcedure.h"
#include "app/procedures/GetAppVersionsAPIProcedure.h"
#include "app/procedures/GetDetailsForCycleCountAPIProcedure.h"
#include "app/procedures/GetEquipmentOfficeAPIProcedure.h"
#include "app/procedures/GetLineOfBusinessAPIProcedure.h"
#include "app/procedures/GetLocalizationDataAPIProcedure.h"
#include "app/procedures/GetMultipleDetailsForCycleCountAPIProcedure.h"
#include "app/procedures/GetOfflineCompanyServiceCenterList.h"
#include "app/procedures/GetProductListAPIProcedure.h"
#include "app/procedures/LaunchAPIProcedure.h"
#include "app/procedures/LoginAPIProcedure.h"
#include "app/procedures/QuickAddEquipmentAPIProcedure.h"
#include "app/procedures/ResendEmailAPIProcedure.h"
#include "app/procedures/ResetPasswordAPIProcedure.h"
#include "app/procedures/SaveCycleCountDataAPIProcedure.h"
#include "app/procedures/SaveMultipleCycleCountDataAPIProcedure.h"
#include "app/procedures/SaveMultipleCycleCountRequest.h"
#include "app/procedures/ScanModeCause.h"
#include "app/procedures/ServiceCenterAPIProcedure.h"
#include "app/procedures/SetAPNSTokenAPIProcedure.h"
#include "app/procedures/SettingsAPIProcedure.h"
#include "app/procedures/SkipIntoAPIProcedure.h"
#include "app/ui/AppWideValues.h"
#include "corvina/LogUtility/LogManager.h"
#include "corvina/LogUtility/LogTracer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/SerialQueue.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/procedures/ProcedureFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/DemoDevServer.h"
#include "tests/support/Signal.h"

namespace tests {
namespace {

using tallowmere::ServerProcedure;
using tallowmere::devserver::DevServer;
using FinishedCallBack = ServerProcedure::FinishedCallBack;
using Maker = std::function<std::shared_ptr<ServerProcedure>(json body, FinishedCallBack)>;

// The fixture's constructor checks that the demo server uses this same tenant.
const std::string kTenant = "TALLOW01";  // the demo data set's tenant
// Sent as both LastConfigSyncDate and LastRoleSyncDate in the two sign-in bodies.
const std::string kSyncDate = "0001-01-01T00:00:00";
// User name of the Azure AD sign-in row, used in both its body and its traced lines.
const std::string kAzureUser = "dana.whitfield@tallowmere-demo.example";

template <class Procedure>
Maker maker() {
  // Fits procedures built from a request and a callback. Rows whose class needs more, such as a
  // search criterion or a URL, write their own lambda.
  return [](json body, FinishedCallBack callback) -> std::shared_ptr<ServerProcedure> {
    return std::make_shared<Procedure>(tallowmere::ProcedureRequest{std::move(body)},
                                       std::move(callback));
  };
}

// One procedure class: how it is made and what it must do with the body its creator builds.
struct Row {
  std::string className;
  // Builds the procedure from the row's body and the test's callback.
  Maker make;
  std::string path;
  // The tests assign this value to the procedure's setHeader. When it is true, the sent
  // Authorization header must be "Bearer " plus the stored token; when false, there must be no
  // such header.
  bool bearer;  // what its creator sets setHeader to
  json body;
  std::string requestCause;
  // The test prefixes one line break before comparing, because the traced parameter text starts
  // with one.
  std::string requestLines;  // the traced lines, without the leading line break
  // When set, the trace's parameter text must continue after requestLines with this heading and a
  // line holding "{", so a JSON dump follows. When absent, the parameter text must equal the lines
  // exactly.
  std::optional<std::string> parametersHeading;
  // The journey line written on success; an absent value means no journey line is expected.
  std::optional<std::string> successJourney;
  std::optional<std::string> failureJourney;  // for an answer whose error text is kRefusal
  // Whether a 401 makes the procedure fetch a new token and send the request again instead of
  // passing the 401 to its callback.
  bool renews;
  // Expected resource timeout of the procedure's background session, in seconds.
  int timeoutSeconds;
};

// Error text in the scripted 401 answer. Most failure journey lines end with it, but some rows log
// without the error text.
const std::string kRefusal = "Token expired";

json withTenant(json body) {
  // The body is taken by value, so the caller's object is left unchanged.
  body["TenantCode"] = kTenant;
  return body;
}

// The service's URL is filled in per test run: the connection test posts to it directly.
std::vector<Row> allProcedures(const std::string& serviceURL, const std::string& password) {
  // The body comes from the request type's own dictionary, so the sent body is compared with
  // whatever toDictionary produces.
  const json cycleCountSave =
      tallowmere::SaveMultipleCycleCountRequest{
          "E1001", "100", "EO-103-SHOP", kTenant, {{"N10001", "EO-103-SHOP", "EO-103-SHOP"}}}
          .toDictionary();
  // Thirty rows, one per procedure class. The traced lines need not match the body: some keys are
  // left out (the password, UserName, SCCode, RentalContractNo, IDMSession), and some are added or
  // reordered (RoleId, and the Azure row's fields). GenerateJWTToken sends a lower-case
  // tenantCode, writes no journey lines and never renews; Login and Azure login share one path.
  return {
      {"AutoUnitNoAPIProcedure", maker<tallowmere::AutoUnitNoAPIProcedure>(),
       "Equipment/FindUnitNumbers", true,
       withTenant({{"UnitNo", "N1000"}, {"Company", "100"}, {"EmployeeCode", "E1001"}}),
       "API Called: FindUnitNumbers",
       "UnitNo: N1000\nCompany: 100\nEmployeeCode: E1001\nTenantCode: TALLOW01", std::nullopt,
       "API Success: FindUnitNumbers", "API Failed: FindUnitNumbers with error Token expired", true,
       60},
      {"AutoSerialNoAPIProcedure", maker<tallowmere::AutoSerialNoAPIProcedure>(),
       "Equipment/findSerialNumbers", true,
       withTenant({{"SerialNo", "OAK"}, {"Company", "100"}, {"EmployeeCode", "E1001"}}),
       "API Called: FindSerialNumbers",
       "SerialNo: OAK\nCompany: 100\nEmployeeCode: E1001\nTenantCode: TALLOW01", std::nullopt,
       "API Success: Find Serial Numbers",
       "API Failed: Find Serial Numbers with error Token expired", true, 60},
      {"AutoCustNameAPIProcedure", maker<tallowmere::AutoCustNameAPIProcedure>(),
       "Equipment/findCustomerNumbers", true,
       withTenant({{"CustomerNo", "C1000"}, {"Company", "100"}, {"EmployeeCode", "E1001"}}),
       "API Called: FindCustomerNumbers",
       "CustomerNo: C1000\nCompany: 100\nEmployeeCode: E1001\nTenantCode: TALLOW01", std::nullopt,
       "API Success: Find Customer Numbers",
       "API Failed: Find Customer Numbers with error Token expired", true, 60},
      {"AutoBarcodeAPIProcedure", maker<tallowmere::AutoBarcodeAPIProcedure>(),
       "Equipment/findUnitByBarcode", true,
       withTenant({{"BarcodeNo", "TM0000001"}, {"Company", "100"}, {"EmployeeCode", "E1001"}}),
       "API Called: findUnitByBarcode",
       "BarcodeNo: TM0000001\nCompany: 100\nEmployeeCode: E1001\nTenantCode: TALLOW01",
       std::nullopt, "API Success: Find Unit By Barcodes",
       "API Failed: Find Unit By Barcodes with error Token expired", true, 60},
      {"GetProductListAPIProcedure",
       [](json body, FinishedCallBack callback) -> std::shared_ptr<ServerProcedure> {
         // The Manufacturer criterion is what sends this row to Equipment/GetManufacturer.
         return std::make_shared<tallowmere::GetProductListAPIProcedure>(
             tallowmere::SearchCriteriaOptions::Manufacturer,
             tallowmere::ProcedureRequest{std::move(body)}, std::move(callback));
       },
       "Equipment/GetManufacturer", true,
       withTenant({{"EmployeeCode", "E1001"}, {"Company", "100"}, {"SearchCriteria", "OAK"}}),
       "API Called: GetProductCategorie",
       "EmployeeCode: E1001\nCompany: 100\nSearchCriteria: OAK\nTenantCode: TALLOW01",
       "Get Product Categories API Request Parameters:", "API Success: Get Product Categorie",
       "API Failed: Get Product Categorie", false, 60},
      {"AutoModelNoAPIProcedure", maker<tallowmere::AutoModelNoAPIProcedure>(),
       "Equipment/findModels", true,
       withTenant({{"Model", "OAK"}, {"Company", "100"}, {"EmployeeCode", "E1001"}}),
       "API Called: FindModels",
       "Model: OAK\nCompany: 100\nEmployeeCode: E1001\nTenantCode: TALLOW01", std::nullopt,
       "API Success: FindModels", "API Failed: FindModels with error Token expired", true, 60},
      {"EquipmentByUnitAPIProcedure", maker<tallowmere::EquipmentByUnitAPIProcedure>(),
       "Equipment/getEquipmentConfigurationByUnit", true,
       withTenant({{"UnitNo", "N10001"},
                   {"Company", "100"},
                   {"EmployeeCode", "E1001"},
                   {"CustomerCode", ""},
                   {"UserName", "jmorgan"}}),
       "API Called: GetEquipmentConfigurationByUnit",
       "UnitNo: N10001\nCompany: 100\nEmployeeCode: E1001\nCustomerCode: \nTenantCode: TALLOW01",
       std::nullopt, "API Success: Get Equipment Configuration By Unit",
       "API Failed: Get Equipment Configuration By Unit", true, 180},
      {"EquipmentByCustAPIProcedure", maker<tallowmere::EquipmentByCustAPIProcedure>(),
       "Equipment/getEquipmentsByCustomer", true,
       withTenant({{"CustomerNo", "C10001"},
                   {"Company", "100"},
                   {"EmployeeCode", "E1001"},
                   {"CustomerCode", ""},
                   {"PageNo", "1"},
                   {"Prefix", ""}}),
       "API Called: GetEquipmentsByCustomer",
       "CustomerNo: C10001\nCompany: 100\nEmployeeCode: E1001\nCustomerCode: \nPageNo: 1\n"
       "Prefix: \nTenantCode: TALLOW01",
       std::nullopt, std::nullopt,
       "API Failed: Get Equipments By Customer with error Token expired", true, 60},
      {"ChangeRentReadyStatusAPIProcedure", maker<tallowmere::ChangeRentReadyStatusAPIProcedure>(),
       "Equipment/ChangeRentReady", true,
       withTenant({{"UnitNo", "N10081"},
                   {"Company", "100"},
                   {"EmployeeCode", "E1001"},
                   {"RentReady", "1"},
                   {"ActivityType", ""}}),
       "API Called: ChangeRentReady",
       "UnitNo: N10081\nCompany: 100\nEmployeeCode: E1001\nRentReady: 1\nActivityType: \n"
       "TenantCode: TALLOW01",
       std::nullopt, std::nullopt, "API Failed: Change Rent Ready with error Token expired", true,
       60},
      {"GetLineOfBusinessAPIProcedure", maker<tallowmere::GetLineOfBusinessAPIProcedure>(),
       "Equipment/GetLineOfBusiness", true,
       withTenant({{"Company", "100"}, {"EmployeeCode", "E1001"}}), "API Called: GetLineOfBusiness",
       "Company: 100\nEmployeeCode: E1001\nTenantCode: TALLOW01", std::nullopt,
       "API Success: GetLineOfBusiness", "API Failed: GetLineOfBusiness with error Token expired",
       true, 60},
      {"QuickAddEquipmentAPIProcedure", maker<tallowmere::QuickAddEquipmentAPIProcedure>(),
       "Equipment/QuickAddEquipment", true,
       withTenant({{"Company", "100"},
                   {"UserId", "E1001"},
                   {"Customer", "C10001"},
                   {"Model", "HOL-S250"},
                   {"SerialNo", "HOLNEW00099"},
                   {"CustomerMachine", "GV-17"},
                   {"LineOfBusinessCode", "AGR"},
                   {"Culture", "en-US"}}),
       "API Called: QuickAddEquipment",
       "Company: 100\nUserId: E1001\nCustomer: C10001\nModel: HOL-S250\nSerialNo: HOLNEW00099\n"
       "CustomerMachine: GV-17\nLineOfBusinessCode: AGR\nCulture: en-US\nTenantCode: TALLOW01",
       std::nullopt, "API Success: QuickAddEquipment",
       "API Failed: QuickAddEquipment with error Token expired", true, 120},
      {"GetEquipmentOfficeAPIProcedure", maker<tallowmere::GetEquipmentOfficeAPIProcedure>(),
       "Equipment/GetEquipmentOffice", true,
       withTenant({{"Company", "200"}, {"UserID", "1001"}, {"SCCode", "SC201"}}),
       "API Called: GetEquipmentOffice", "UserID: 1001\nCompany: 200\nTenantCode: TALLOW01",
       std::nullopt, "API Success: GetEquipmentOffice", "API Failed: GetEquipmentOffice", true, 60},
      {"GetDetailsForCycleCountAPIProcedure",
       maker<tallowmere::GetDetailsForCycleCountAPIProcedure>(),
       "Equipment/GetDetailsForCycleCount", true,
       withTenant({{"EmployeeCode", "E1001"}, {"Barcode", "TM0000001"}, {"Company", "100"}}),
       "API Called: GetDetailsForCycleCount",
       "EmployeeCode: E1001\nBarcode: TM0000001\nCompany: 100\nTenantCode: TALLOW01", std::nullopt,
       "API Success: Get Cycle Count Details", "API Failed: Get Cycle Count Details", true, 60},
      {"GetMultipleDetailsForCycleCountAPIProcedure",
       maker<tallowmere::GetMultipleDetailsForCycleCountAPIProcedure>(),
       "Equipment/getMultipleDetailsForCycleCount", true,
       withTenant({{"EmployeeCode", "E1001"}, {"Barcode", {"TM0000001"}}, {"Company", "100"}}),
       "API Called: GetMultipleDetailsForCycleCount with Single scan",
       "EmployeeCode: E1001\nBarcode: [\"TM0000001\"]\nCompany: 100\nTenantCode: TALLOW01",
       std::nullopt, "API Success: Get Multiple Cycle Count Details",
       "API Failed: Get Multiple Cycle Count Details", true, 60},
      {"SaveCycleCountDataAPIProcedure", maker<tallowmere::SaveCycleCountDataAPIProcedure>(),
       "Equipment/SaveCycleCountData", true,
       withTenant({{"EmployeeCode", "E1001"},
                   {"Company", "100"},
                   {"UnitNo", "N10001"},
                   {"OwnerOffice", "EO-103-SHOP"},
                   {"CurrentOffice", "EO-103-SHOP"},
                   {"AppCurrentOffice", "EO-103-SHOP"}}),
       "API Called: SaveCycleCountData",
       "EmployeeCode: E1001\nCompany: 100\nUnitNo: N10001\nOwnerOffice: EO-103-SHOP\n"
       "CurrentOffice: EO-103-SHOP\nAppCurrentOffice: EO-103-SHOP\nTenantCode: TALLOW01",
       std::nullopt, "API Success: Save Cycle Count Data", "API Failed: Save Cycle Count Data",
       true, 60},
      {"SaveMultipleCycleCountDataAPIProcedure",
       maker<tallowmere::SaveMultipleCycleCountDataAPIProcedure>(),
       "Equipment/SaveMultipleCycleCountData", true, cycleCountSave,
       "API Called: SaveMultipleCycleCountData with Single scan",
       "EmployeeCode: E1001\nCompany: 100\nAppCurrentOffice: EO-103-SHOP\nTenantCode: TALLOW01",
       "SaveMultipleCycleCountData API Request Parameters:",
       "API Success: Save Multiple Cycle Count Data", "API Failed: Save Multiple Cycle Count Data",
       true, 60},
      {"GetOfflineCompanyServiceCenterList",
       maker<tallowmere::GetOfflineCompanyServiceCenterList>(),
       "Synchronization/getOfflineCompanyServiceCenterList", true,
       withTenant({{"EmployeeCode", "E1001"}, {"UserId", "1001"}, {"DefaultCompany", "100"}}),
       "API Called: GetOfflineCompanyServiceCenterList",
       "EmployeeCode: E1001\nUserId: 1001\nDefaultCompany: 100\nTenantCode: TALLOW01",
       "GetOfflineCompanyServiceCenterList API Request Parameters:",
       "API Success: Get Offline Company Service Center List",
       "API Failed: Get Offline Company Service Center List", true, 60},
      {"LoginAPIProcedure", maker<tallowmere::LoginAPIProcedure>(), "user/ValidateAppUser", false,
       withTenant({{"Email", ""},
                   {"Password", password},
                   {"UserName", "jmorgan"},
                   {"LastConfigSyncDate", kSyncDate},
                   {"LastRoleSyncDate", kSyncDate}}),
       "API Called: ValidateUser",
       "Email: \nUserName: jmorgan\nLastConfigSyncDate: 0001-01-01T00:00:00\n"
       "LastRoleSyncDate: 0001-01-01T00:00:00\nTenantCode: TALLOW01",
       std::nullopt, "API Success: ValidateUser",
       "API Failed: ValidateUser with error Token expired", false, 60},
      {"AzureLoginAPIProcedure", maker<tallowmere::AzureLoginAPIProcedure>(),
       "user/ValidateAppUser", false,
       withTenant({{"EmployeeCode", ""},
                   {"IsAzureAD", true},
                   {"UserName", kAzureUser},
                   {"LastConfigSyncDate", kSyncDate},
                   {"LastRoleSyncDate", kSyncDate}}),
       "API Called: ValidateAzureLogin",
       "TenantCode: TALLOW01\nEmployeeCode: \nUserName: " + kAzureUser + "\nIsAzureAD: true",
       std::nullopt, "API Success: ValidateAzureLogin",
       "API Failed: ValidateAzureLogin with error Token expired", false, 60},
      {"GenerateJWTTokenAPIProcedure",
       maker<tallowmere::GenerateJWTTokenAPIProcedure>(),
       "User/generateJwtToken",
       false,
       {{"tenantCode", kTenant},
        {"userName", "jmorgan"},
        {"userId", "1001"},
        {"EmployeeCode", "E1001"}},
       "API Called: GenerateJWTToken",
       "userName: jmorgan\nuserId: 1001\nEmployeeCode: E1001\ntenantCode: TALLOW01",
       std::nullopt,
       std::nullopt,
       std::nullopt,
       false,
       60},
      {"LaunchAPIProcedure", maker<tallowmere::LaunchAPIProcedure>(), "User/GetADEnvironment",
       false, withTenant(json::object()), "API Called: GetADEnvironment", "TenantCode: TALLOW01",
       std::nullopt, "API Success: GetADEnvironment",
       "API Failed: GetADEnvironment with error Token expired", false, 60},
      {"ResetPasswordAPIProcedure", maker<tallowmere::ResetPasswordAPIProcedure>(),
       "User/GenerateLinkForgotPassword", false, withTenant({{"UserName", "jmorgan"}}),
       "API Called: GenerateLinkForgotPassword", "UserName: jmorgan\nTenantCode: TALLOW01",
       std::nullopt, "API Success: GenerateLinkForgotPassword",
       "API Failed: GenerateLinkForgotPassword with error Token expired", true, 60},
      {"CompanyAPIProcedure", maker<tallowmere::CompanyAPIProcedure>(),
       "ComServCentr/GetCompanyByUser", true,
       withTenant({{"UserId", "1001"}, {"EmployeeCode", "E1001"}}), "API Called: GetCompanyByUser",
       "UserId: 1001\nEmployeeCode: E1001\nTenantCode: TALLOW01", std::nullopt,
       "API Success: GetCompanyByUser", "API Failed: GetCompanyByUser with error Token expired",
       true, 60},
      {"ServiceCenterAPIProcedure", maker<tallowmere::ServiceCenterAPIProcedure>(),
       "ComServCentr/GetSCByUser", true,
       withTenant({{"UserId", "1001"},
                   {"Company", "100"},
                   {"EmployeeCode", "E1001"},
                   {"PageNo", "1"},
                   {"Prefix", ""}}),
       "API Called: GetServiceCenterByUser",
       "UserId: 1001\nCompany: 100\nEmployeeCode: E1001\nPageNo: 1\nPrefix: \nTenantCode: TALLOW01",
       std::nullopt, "API Success: GetServiceCenterByUser",
       "API Failed: GetServiceCenterByUser with error Token expired", true, 60},
      {"SettingsAPIProcedure",
       [serviceURL](json body, FinishedCallBack callback) -> std::shared_ptr<ServerProcedure> {
         // The settings procedure takes its full URL rather than a path. serviceURL is captured by
         // value, so the lambda stays valid after allProcedures returns.
         return std::make_shared<tallowmere::SettingsAPIProcedure>(
             tallowmere::Settings::Request{std::move(body), serviceURL + "User/TestConnection"},
             std::move(callback));
       },
       "User/TestConnection", false, withTenant({{"EmployeeCode", "E1001"}}),
       "API Called: TestConnection", "EmployeeCode: E1001\nTenantCode: TALLOW01", std::nullopt,
       "API Success: TestConnection", "API Failed: TestConnection with error Token expired", false,
       60},
      {"GetAppVersionsAPIProcedure", maker<tallowmere::GetAppVersionsAPIProcedure>(),
       "AppConfig/GetAppVersions", false,
       withTenant({{"IsActive", "true"}, {"AppPlatform", "TallowmereiOS"}}),
       "API Called: GetAppVersions",
       "IsActive: true\nAppPlatform: TallowmereiOS\nTenantCode: TALLOW01", std::nullopt,
       "API Success: GetAppVersions", "API Failed: GetAppVersions with error Token expired", true,
       60},
      {"GetLocalizationDataAPIProcedure", maker<tallowmere::GetLocalizationDataAPIProcedure>(),
       "Localization/GetLocalizationData", false,
       withTenant({{"LanguageCode", "en-US"}, {"LastSyncDate", ""}}),
       "API Called: GetLocalizationData",
       "LanguageCode: en-US\nLastSyncDate: \nTenantCode: TALLOW01", std::nullopt,
       "API Success: GetLocalizationData",
       "API Failed: GetLocalizationData with error Token expired", true, 60},
      {"SetAPNSTokenAPIProcedure", maker<tallowmere::SetAPNSTokenAPIProcedure>(),
       "User/SetDeviceToken", true,
       withTenant({{"UserId", "1001"},
                   {"EmployeeCode", "E1001"},
                   {"DeviceToken", "a1b2c3"},
                   {"DeviceType", "ios"}}),
       "API Called: SetDeviceToken",
       "UserId: 1001\nEmployeeCode: E1001\nDeviceToken: a1b2c3\nDeviceType: ios\n"
       "TenantCode: TALLOW01",
       std::nullopt, std::nullopt, "API Failed: Set Device Token with error Token expired", true,
       60},
      {"SkipIntoAPIProcedure", maker<tallowmere::SkipIntoAPIProcedure>(), "User/SkipIntroScreen",
       true, withTenant({{"EmployeeCode", "E1001"}, {"Username", "jmorgan"}, {"ShowIntro", "0"}}),
       "API Called: SkipIntroScreen",
       "EmployeeCode: E1001\nRoleId: \nTenantCode: TALLOW01\nShowIntro: 0", std::nullopt,
       "API Success: SkipIntroScreen", "API Failed: SkipIntroScreen with error Token expired", true,
       60},
      {"ResendEmailAPIProcedure", maker<tallowmere::ResendEmailAPIProcedure>(),
       "Notification/ResendEmail", true,
       withTenant({{"TransactionId", "TX-77"},
                   {"EmployeeCode", "E1001"},
                   {"RentalContractNo", "RC10024002"},
                   {"IDMSession", "DELIVERY-N10001"}}),
       "API Called: ResendEmail", "TransactionId: TX-77\nEmployeeCode: E1001\nTenantCode: TALLOW01",
       std::nullopt, std::nullopt, "API Failed: Resend Email with error Token expired", true, 60},
  };
}

// One record of the request trace log: its fields by name; "PARAMETER/EXCEPTION" runs to the
// record's end.
using TraceRecord = std::map<std::string, std::string>;

std::vector<TraceRecord> traceRecords() {
  // The request trace log, written by the tracer and read back here record by record.
  const auto file = corvina::CorvinaLogManager::shared().logFilePath("RequestLog");
  // Read on the tracer's own queue, between its appends: never a record half written.
  std::string text;
  corvina::LogTracer::serialQueue()->sync(
      [&] { text = platform::readWholeFile(file).value_or(""); });
  // A title is optional blank lines, twenty asterisks, an upper-case word, " : ", the rest of the
  // line, twenty asterisks and a blank line. Splitting on titles with -1 yields the text between
  // them.
  static const std::regex title(R"(\n*\*{20} [A-Z]+ : [^\n]* \*{20}\n\n)");
  std::vector<TraceRecord> records;
  for (std::sregex_token_iterator part(text.begin(), text.end(), title, -1), end; part != end;
       ++part) {
    const std::string chunk = *part;
    // The text before the first title is empty and gives no record.
    if (chunk.empty()) continue;
    TraceRecord record;
    std::size_t at = 0;
    while (at < chunk.size()) {
      // Only " : " with spaces separates a name from its value, so a value such as "API Called:
      // FindModels" stays whole.
      const std::size_t colon = chunk.find(" : ", at);
      if (colon == std::string::npos) break;
      const std::string name = chunk.substr(at, colon - at);
      // The parameter field takes everything up to the chunk's end, line breaks included.
      // "PARAMETER/EXCEPTION : " followed by "\nUnitNo: N1000" gives a value starting with
      // "\nUnitNo".
      if (name == "PARAMETER/EXCEPTION") {
        record[name] = chunk.substr(colon + 3);
        break;
      }
      // The last line may have no line break, so the chunk's end closes it.
      const std::size_t lineEnd = std::min(chunk.find('\n', colon), chunk.size());
      record[name] = chunk.substr(colon + 3, lineEnd - colon - 3);
      at = lineEnd + 1;
    }
    records.push_back(std::move(record));
  }
  return records;
}

// The records of one class and method, waiting (bounded) until `count` have been written.
std::vector<TraceRecord> recordsOf(const std::string& className, const std::string& method,
                                   std::size_t count) {
  std::vector<TraceRecord> found;
  eventually([&] {
    // Cleared on each attempt so that records from an earlier pass are not counted twice.
    found.clear();
    for (auto& record : traceRecords()) {
      if (record["CLASS NAME"] == className && record["METHOD NAME"] == method) {
        found.push_back(record);
      }
    }
    // Whether the wait ends in time is not checked here; callers assert on the count they get.
    return found.size() >= count;
  });
  return found;
}

// The trace name in a request cause: after "API Called: ", before a scan mode.
std::string traceNameOf(const std::string& requestCause) {
  // Takes "API Called: GetMultipleDetailsForCycleCount with Single scan" to
  // "GetMultipleDetailsForCycleCount". Without " with ", find gives npos and the whole rest is
  // kept.
  const std::string name = requestCause.substr(std::string("API Called: ").size());
  return name.substr(0, name.find(" with "));
}

// The demo server as the service, jmorgan signed in with a token it accepts.
class AllProcedures : public ProcedureTest {
 protected:
  AllProcedures() {
    EXPECT_EQ(DemoDevServer::tenantCode(), kTenant);
    // An empty path gives the server's root URL, which becomes the service URL that the procedures
    // append their paths to.
    tallowmere::setServiceUrl(demo.url(""));
    tallowmere::setTenantCode(kTenant);
    tallowmere::LoginDetails user;
    user.userId = 1001;
    user.userName = "jmorgan";
    user.employeeCode = "E1001";
    // The token issued by the demo server for jmorgan is stored with the signed-in user, so bearer
    // requests carry it.
    user.jwtToken = demo.signIn("jmorgan");
    manager.saveUser(user, std::nullopt, "");
    // Built last, because the rows need the demo server's URL and the password.
    rows = allProcedures(demo.url(""), password);
  }

  // A sign-in issues a new token; the stored one stays the one the server accepts.
  void acceptStoredToken() { demo.server().setCurrentToken(tallowmere::BearerToken::read()); }

  // Journey lines of the procedures themselves, not the base's "API success result..." lines.
  static std::vector<std::string> procedureJourneyLines(std::size_t from) {
    // Journey texts are counted from the start of the run, so from must be a size taken before the
    // procedure ran.
    const auto texts = journeyTexts();
    std::vector<std::string> lines;
    for (std::size_t i = from; i < texts.size(); ++i) {
      // Keeps only lines starting with "API Success:" or "API Failed:".
      if (texts[i].starts_with("API Success:") || texts[i].starts_with("API Failed:")) {
        lines.push_back(texts[i]);
      }
    }
    return lines;
  }

  std::size_t requestCount(std::string_view path) { return demo.server().requestsTo(path).size(); }

  DemoDevServer demo;
  // The demo server's password for jmorgan; it travels in the Login row's body.
  const std::string password = DemoDevServer::demoPassword("jmorgan");
  std::vector<Row> rows;
};

TEST_F(AllProcedures, EachSendsItsBodyTracesItsKeysAndWritesItsJourneyLines) {
  // The rows are counted first because the loop below checks every one of them.
  ASSERT_EQ(rows.size(), 30u);
  std::set<std::string> classes;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.className);
    classes.insert(row.className);
    // Runs before each row, since a sign-in row may have issued a token that the server would then
    // expect.
    acceptStoredToken();
    const std::size_t journeyBefore = journeyTexts().size();
    CallbackRecorder recorder;
    auto procedure = row.make(row.body, recorder.callback());
    procedure->setHeader = row.bearer;

    EXPECT_EQ(procedure->className(), row.className);
    // Rows expect 60 seconds, except EquipmentByUnit (180) and QuickAddEquipment (120).
    EXPECT_EQ(procedure->backgroundSession()->timeouts().resource,
              std::chrono::seconds(row.timeoutSeconds));
    ASSERT_TRUE(runToEnd(procedure));

    const auto calls = recorder.calls();
    // The callback must be called exactly once.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].status, 200) << calls[0].value.dump();

    const auto sent = demo.server().requestsTo(row.path);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().method, "POST");
    // The last request to the path must carry exactly the row's body, types included.
    EXPECT_EQ(sent.back().json, row.body);
    EXPECT_EQ(
        sent.back().header("Authorization"),
        row.bearer ? std::optional("Bearer " + tallowmere::BearerToken::read()) : std::nullopt);

    const auto requests = recordsOf(row.className, "getDataRequest()", 1);
    // Each class runs once in this test, so exactly one request record is expected for each.
    ASSERT_EQ(requests.size(), 1u);
    auto request = requests[0];
    EXPECT_EQ(request["CAUSE"], row.requestCause);
    const std::string lines = "\n" + row.requestLines;
    if (row.parametersHeading) {
      EXPECT_TRUE(request["PARAMETER/EXCEPTION"].starts_with(lines + "\n" + *row.parametersHeading +
                                                             "\n{\n"))
          << request["PARAMETER/EXCEPTION"];
    } else {
      // For example, the AutoUnitNo row expects "\nUnitNo: N1000\nCompany: 100\nEmployeeCode:
      // E1001\nTenantCode: TALLOW01".
      EXPECT_EQ(request["PARAMETER/EXCEPTION"], lines);
    }
    auto success = recordsOf(row.className, "handleJSONResponse(json:statusCode:)", 1);
    ASSERT_EQ(success.size(), 1u);
    // The trace cause reuses the name from the request cause, for example "API Success:
    // FindSerialNumbers", while the journey line may spell it differently ("Find Serial Numbers").
    EXPECT_EQ(success[0]["CAUSE"], "API Success: " + traceNameOf(row.requestCause));

    const auto journey = procedureJourneyLines(journeyBefore);
    EXPECT_EQ(journey,
              row.successJourney ? std::vector{*row.successJourney} : std::vector<std::string>{});
  }
  // A set of class names, so a repeated class would leave fewer than thirty.
  EXPECT_EQ(classes.size(), 30u) << "thirty different classes";
}

TEST_F(AllProcedures, A401RenewsTheTokenAndRunsAgainOrReachesTheCallback) {
  // The refusal carries its text under ErrorDescription, and the non-renewing branch expects it
  // back under "error".
  const std::string refusal = R"({"ErrorDescription":")" + kRefusal + R"("})";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.className);
    acceptStoredToken();
    const std::size_t journeyBefore = journeyTexts().size();
    const std::size_t sentBefore = requestCount(row.path);
    const std::size_t tokenRequestsBefore = requestCount(DevServer::kTokenPath);
    // Scripts a 401 for the next request to the row's path; the renewing rows expect their second
    // send to succeed.
    demo.server().enqueueAnswer(row.path, {401, refusal});
    CallbackRecorder recorder;
    auto procedure = row.make(row.body, recorder.callback());
    procedure->setHeader = row.bearer;

    ASSERT_TRUE(runToEnd(procedure));
    // Waits for the callback even after the run has ended, since a renewing row calls back only
    // after its re-run.
    ASSERT_TRUE(recorder.waitFor(1));

    const auto calls = recorder.calls();
    ASSERT_EQ(calls.size(), 1u);
    // Counted as a difference from the starting values, because earlier rows have already used
    // both paths.
    const std::size_t tokenRequests = requestCount(DevServer::kTokenPath) - tokenRequestsBefore;
    const std::size_t sent = requestCount(row.path) - sentBefore;
    const auto journey = procedureJourneyLines(journeyBefore);
    std::vector<std::string> expectedJourney;
    // Whether the row renews or not, the failure journey line comes first when the row has one.
    if (row.failureJourney) expectedJourney.push_back(*row.failureJourney);
    if (row.renews) {
      EXPECT_EQ(calls[0].status, 200) << "the callback hears only the re-run";
      // The token request is itself one of the rows; it never renews.
      EXPECT_EQ(tokenRequests, 1u);
      // One refused send plus one re-run.
      EXPECT_EQ(sent, 2u);
      if (row.successJourney) expectedJourney.push_back(*row.successJourney);
      const auto failures =
          recordsOf(row.className, "handleJsonErrorResponse(json:statusCode:)", 1);
      ASSERT_FALSE(failures.empty());
      // The error trace of a renewing row records only the status code.
      EXPECT_EQ(failures.back().at("PARAMETER/EXCEPTION"), "Status Code: 401");
    } else {
      EXPECT_EQ(calls[0].status, 401);
      EXPECT_EQ(calls[0].value.value("error", ""), kRefusal);
      // Only the GenerateJWTToken row's own request goes to the token path, so it alone counts one
      // token request.
      EXPECT_EQ(tokenRequests, row.path == DevServer::kTokenPath ? 1u : 0u);
      // A refused request that does not renew is sent once and is not retried.
      EXPECT_EQ(sent, 1u);
    }
    EXPECT_EQ(journey, expectedJourney);
  }
}

TEST_F(AllProcedures, BodiesKeepTheirTypes) {
  // Ids and page numbers reach the server as texts, the Azure AD flag as a boolean.
  std::size_t checked = 0;
  for (const auto& row : rows) {
    std::vector<std::string> textKeys;
    // Both spellings, UserId and UserID, plus the lower-case userId of the token row, are checked.
    for (const char* key : {"PageNo", "UserId", "UserID", "userId"}) {
      if (row.body.contains(key)) textKeys.emplace_back(key);
    }
    const bool flag = row.body.contains("IsAzureAD");
    // Rows without any of these keys are skipped, so their bodies are not sent in this test.
    if (textKeys.empty() && !flag) continue;
    SCOPED_TRACE(row.className);
    acceptStoredToken();
    CallbackRecorder recorder;
    auto procedure = row.make(row.body, recorder.callback());
    procedure->setHeader = row.bearer;
    ASSERT_TRUE(runToEnd(procedure));

    const auto sent = demo.server().requestsTo(row.path);
    ASSERT_FALSE(sent.empty());
    // The server must have parsed the request as JSON before any types can be checked.
    ASSERT_TRUE(sent.back().json);
    const json& received = *sent.back().json;
    for (const auto& key : textKeys) {
      ASSERT_TRUE(received.contains(key)) << key;
      EXPECT_TRUE(received.at(key).is_string()) << key << ": " << received.at(key).dump();
    }
    if (flag) {
      EXPECT_TRUE(received.at("IsAzureAD").is_boolean()) << received.at("IsAzureAD");
    }
    ++checked;
  }
  // At least two rows must have been checked, so that the filter has not left out every row.
  EXPECT_GE(checked, 2u);
  // Login and Azure login share this path, and the Azure row comes later in the list, so the last
  // request is the Azure one.
  const auto azure = demo.server().requestsTo("user/ValidateAppUser").back().json.value();
  EXPECT_EQ(azure.at("IsAzureAD"), json(true));
  // Only the service center row posts to GetSCByUser.
  const auto page = demo.server().requestsTo("ComServCentr/GetSCByUser").back().json.value();
  EXPECT_EQ(page.at("PageNo"), json("1"));
  EXPECT_EQ(page.at("UserId"), json("1001"));
}

TEST_F(AllProcedures, ThePasswordReachesNoLog) {
  ConsoleCapture console;
  const auto& login = *std::find_if(
      rows.begin(), rows.end(), [](const Row& r) { return r.className == "LoginAPIProcedure"; });
  json wrong = login.body;
  // A copy of the body with a password the server refuses.
  wrong["Password"] = password + "-wrong";
  // Accepted, refused by the server, and refused by a scripted 401.
  for (const auto& [body, scripted] : std::vector<std::pair<json, bool>>{
           {login.body, false}, {wrong, false}, {login.body, true}}) {
    // Only the third run gets a scripted 401; Login does not renew, so that run sends once.
    if (scripted) demo.server().enqueueAnswer(login.path, {401, R"({"error":"no"})"});
    CallbackRecorder recorder;
    ASSERT_TRUE(runToEnd(login.make(body, recorder.callback())));
    ASSERT_EQ(recorder.calls().size(), 1u);
  }
  // The third run used the right password, and its request is the last one to the path.
  EXPECT_EQ(demo.server().requestsTo(login.path).back().json->at("Password"), password)
      << "the password does travel in the body";
  // Waits for the error traces of the refused and scripted runs, so those records are in the log
  // before it is read.
  recordsOf("LoginAPIProcedure", "handleJsonErrorResponse(json:statusCode:)", 2);

  // Every file under the folder holding the request log is read, subfolders included.
  const auto logs = corvina::CorvinaLogManager::shared().logFilePath("RequestLog").parent_path();
  std::size_t filesRead = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(logs)) {
    if (!entry.is_regular_file()) continue;
    ++filesRead;
    const std::string text = platform::readWholeFile(entry.path()).value_or("");
    EXPECT_EQ(text.find(password), std::string::npos) << entry.path();
  }
  EXPECT_GE(filesRead, 2u) << "the request and journey logs at least";
  // The console must not show the password either.
  for (const auto& line : console.lines()) {
    EXPECT_EQ(line.find(password), std::string::npos) << line;
  }
}

TEST_F(AllProcedures, TheProductListPathFollowsTheCriterion) {
  using tallowmere::SearchCriteriaOptions;
  // Four criteria have paths of their own; unitNo, barcodeScan and no criterion at all fall back
  // to GetProductCategories.
  const std::vector<std::pair<std::optional<SearchCriteriaOptions>, std::string>> cases = {
      {SearchCriteriaOptions::ProductCategories, "Equipment/GetProductCategories"},
      {SearchCriteriaOptions::ProductLine, "Equipment/GetProductLine"},
      {SearchCriteriaOptions::Manufacturer, "Equipment/GetManufacturer"},
      {SearchCriteriaOptions::Model, "Equipment/GetModelList"},
      {SearchCriteriaOptions::unitNo, "Equipment/GetProductCategories"},
      {SearchCriteriaOptions::barcodeScan, "Equipment/GetProductCategories"},
      {std::nullopt, "Equipment/GetProductCategories"},
  };
  // The service URL gets a leading space and a trailing line break, and the requests are still
  // expected to reach each path.
  tallowmere::setServiceUrl(" " + demo.url("") + "\n");
  for (const auto& [criterion, path] : cases) {
    SCOPED_TRACE(path);
    // A count taken before each case, since the fallback path is used by several cases.
    const std::size_t before = requestCount(path);
    CallbackRecorder recorder;
    auto procedure = std::make_shared<tallowmere::GetProductListAPIProcedure>(
        criterion,
        tallowmere::ProcedureRequest{
            withTenant({{"EmployeeCode", "E1001"}, {"Company", "100"}, {"SearchCriteria", ""}})},
        recorder.callback());
    procedure->setHeader = true;
    ASSERT_TRUE(runToEnd(procedure));
    EXPECT_EQ(requestCount(path), before + 1);
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].status, 200);
  }
}

TEST_F(AllProcedures, TheListFormCycleCountCausesNameTheScanMode) {
  // Only index 1 names the multiple scan; 0, 2 and -1 all give the single scan suffix.
  for (const auto& [index, suffix] :
       std::vector<std::pair<int, std::string>>{{1, " with Multiple scan"},
                                                {0, " with Single scan"},
                                                {2, " with Single scan"},
                                                {-1, " with Single scan"}}) {
    manager.selectedScanIndex = index;
    EXPECT_EQ(tallowmere::scanModeCauseSuffix(), suffix) << index;
  }
}

TEST_F(AllProcedures, TheConnectionTestPostsOnlyToHttpURLs) {
  // Only the row's body is used; each case builds its own procedure with the URL under test.
  const auto& row = *std::find_if(
      rows.begin(), rows.end(), [](const Row& r) { return r.className == "SettingsAPIProcedure"; });
  // An ftp URL, text that is not a URL and an empty string.
  for (const std::string url : {"ftp://127.0.0.1/User/TestConnection", "not a url", ""}) {
    SCOPED_TRACE(url);
    CallbackRecorder recorder;
    auto procedure = std::make_shared<tallowmere::SettingsAPIProcedure>(
        tallowmere::Settings::Request{row.body, url}, recorder.callback());
    ASSERT_TRUE(runToEnd(procedure));
    ASSERT_EQ(recorder.calls().size(), 1u);
    // Status 0 and a fixed error body reach the callback, with no HTTP status involved.
    EXPECT_EQ(recorder.calls()[0].status, 0);
    EXPECT_EQ(recorder.calls()[0].value, json({{"ErrorDescription", "Something went wrong."}}));
  }
}

TEST_F(AllProcedures, TheInstalledDeviceTokenSenderRegistersTheTokenWithTheBearer) {
  acceptStoredToken();
  // The token read by the sender, matching the SetAPNSToken row's body.
  platform::UserDefaults::standard().setString(tallowmere::defaults_keys::DeviceToken, "a1b2c3");
  tallowmere::installDeviceTokenSender();

  // Sent through the manager after the sender was installed, not by building the procedure
  // directly.
  manager.sendDeviceTokenToServer();

  // Runs the main queue for up to ten seconds until the request has arrived.
  ASSERT_TRUE(platform::dispatch::mainQueue().runUntil(
      [&] { return requestCount("User/SetDeviceToken") == 1; }, std::chrono::seconds(10)));
  const auto sent = demo.server().requestsTo("User/SetDeviceToken")[0];
  // The request must carry the token that acceptStoredToken made the server accept.
  EXPECT_EQ(sent.header("Authorization"), "Bearer " + tallowmere::BearerToken::read());
  EXPECT_EQ(sent.json, withTenant({{"UserId", "1001"},
                                   {"EmployeeCode", "E1001"},
                                   {"DeviceToken", "a1b2c3"},
                                   {"DeviceType", "ios"}}));
}

}  // namespace
}  // namespace tests
