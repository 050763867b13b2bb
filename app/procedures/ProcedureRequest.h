#pragma once
// The request records of the server operations. Each operation has a type named after it that
// holds its `Request`; the calling screen fills `requestParameters` and the procedure sends the map
// unchanged as the JSON body.
#include <string>

#include "platform/json/Json.h"

namespace tallowmere {

struct ProcedureRequest {
  platform::json::Value requestParameters = platform::json::Value::object();
};

// Type-ahead look-ups.
struct AutoUnitNo {
  using Request = ProcedureRequest;
};
struct AutoSerialNo {
  using Request = ProcedureRequest;
};
struct AutoCustName {
  using Request = ProcedureRequest;
};
struct AutoBarcodeNo {
  using Request = ProcedureRequest;
};

// Product and model look-ups; the lower-case name is the system's own.
struct getProductDetails {
  using Request = ProcedureRequest;
};
struct AutoModelNo {
  using Request = ProcedureRequest;
};

// Equipment details and adding equipment.
struct EquipmentByUnit {
  using Request = ProcedureRequest;
};
struct EquipmentByCust {
  using Request = ProcedureRequest;
};
struct ChangeRentReadyStatus {
  using Request = ProcedureRequest;
};
struct GetLineOfBusiness {
  using Request = ProcedureRequest;
};
struct QuickAddEquipment {
  using Request = ProcedureRequest;
};

// Cycle count.
struct GetEquipmentOfficeList {
  using Request = ProcedureRequest;
};
struct GetCycleCountDetails {
  using Request = ProcedureRequest;
};
struct GetMultipleCycleCountDetails {
  using Request = ProcedureRequest;
};
struct SaveCycleCountData {
  using Request = ProcedureRequest;
};
struct SaveMultipleCycleCountData {
  using Request = ProcedureRequest;
};

// The offline list of companies and service centres. Its fields bear the names of the four request
// keys; the procedure reads only the request map.
struct OfflineCompanyServiceCenterList {
  std::string employeeCode;
  std::string tenantCode;
  std::string userId;
  std::string defaultCompany;
  using Request = ProcedureRequest;
};

// Sign-in, token, environment and password reset.
struct Login {
  using Request = ProcedureRequest;
};
struct AzureLogin {
  using Request = ProcedureRequest;
};
struct GenerateJWTToken {
  using Request = ProcedureRequest;
};
struct Launch {
  using Request = ProcedureRequest;
};
struct ResetPassword {
  using Request = ProcedureRequest;
};

// Companies and service centres of the signed-in user.
struct CompanyInfo {
  using Request = ProcedureRequest;
};
struct ServiceCenter {
  using Request = ProcedureRequest;
};

// The connection test posts to a URL of its own instead of the app-wide service URL.
struct Settings {
  struct Request {
    platform::json::Value requestParameters = platform::json::Value::object();
    std::string requestURL;
  };
};

// App versions, language packs, device token, tutorial and e-mail resend.
struct GetAppVersions {
  using Request = ProcedureRequest;
};
struct GetLocalizationData {
  using Request = ProcedureRequest;
};
struct SetAPNSToken {
  using Request = ProcedureRequest;
};
struct SkipIntro {
  using Request = ProcedureRequest;
};
struct ResendEmail {
  using Request = ProcedureRequest;
};

}  // namespace tallowmere
