#pragma once
// The demo data set, read once from the JSON files of a data folder. It never changes while the
// server runs; what the calls change lives in DemoState.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/PasswordHash.h"
#include "platform/json/Json.h"

namespace tallowmere::devserver {

struct CodeAndDescription {
  std::string code;
  std::string description;
};

struct Model {
  std::string modelCode;
  std::string modelDesc;
  std::string manufacturerCode;
  std::string productCategoryCode;
  std::string productLineCode;
  std::string equipmentType;  // "Model", "Attachment" or "Component"
  std::string lobCode;
};

struct Customer {
  std::string customerId;
  std::string customerName;
  std::string company;
  std::string addressCode;
  std::string address1;
  std::string city;
  std::string state;
  std::string zipcode;
  std::string phone;
  std::string thumbnail;
};

struct Unit {
  std::string unitNo;
  std::string serialNo;
  std::string barcodeNo;
  std::string rfidNo;
  std::string modelCode;
  std::string description;
  std::string physicalStatus;
  std::string status;
  std::string parentUnit;
  std::string company;
  std::string fleetStatus;
  std::string customerCode;
  std::string isTradeUnit;
  std::string oldUnitNo;
  std::string rentReady;
  std::string ownerOffice;
  std::string currentOffice;
  std::string configurationCode;
  std::string thumbnail;
  std::string integratorError;  // the ERP failure a look-up of this unit reports, if any
  std::string customerMachine;  // the customer's own number, for units added from the app
};

struct RentalLine {
  std::string stockNo;
  std::string positionNo;
  std::string sequenceNo;
  std::string chargeCode;
  std::string meterReading;
  std::string plannedDeliveryDate;
  std::string lineStatus;
  std::string rfidTagNumber;
  platform::json::Value activityInfo;  // array of {"activityNo", "idmSessionName"}
};

struct Rental {
  std::string contractNo;
  std::string company;
  std::string customerCode;
  std::string status;  // "Open" contracts hold their units
  std::string plannedStartDate;
  std::string plannedEndDate;
  std::vector<RentalLine> lines;
};

struct ServiceCenterRow {
  std::string company;
  std::string servCntr;
  std::string servCntrDesc;
  std::string address;
  std::string callFrom;
};

struct EquipmentOfficeRow {
  std::string company;
  std::string serviceCenter;
  std::string code;
  std::string description;
};

struct User {
  int64_t userId = 0;
  std::string userName;
  std::optional<PasswordHash> password;  // none for an Azure AD user
  bool isAzureAD = false;
  std::string employeeCode;
  std::string employeeName;
  std::string email;
  std::string culture;
  std::string timeZone;
  std::string shortTimeZone;
  int64_t roleId = 0;
  std::vector<std::string> companies;
  std::string defaultCompany;
  std::string defaultServCenter;
  bool isActive = false;
  bool showIntroScreen = true;
  std::string profileImage;
};

struct Activity {
  int64_t roleMenuId = 0;
  int64_t parentId = 0;
  std::string roleMenuCode;
  std::string roleMenuDescription;
};

struct MenuEntry {
  platform::json::Value item;  // {"type", "title", "activeImage", "inactiveImage"}
  std::set<int64_t> roles;
};

struct Role {
  int64_t roleId = 0;
  std::string roleName;
  std::set<std::string> denied;  // activity codes the role is refused; every other is granted
};

struct LanguagePack {
  std::string languageCode;
  std::string modifiedOn;
  std::vector<std::pair<std::string, std::string>> texts;
};

struct DemoData {
  std::string tenantCode;
  std::string settingsModifiedOn;  // when configuration and role data last changed
  platform::json::Value adEnvironment;
  platform::json::Value appVersions;       // array
  platform::json::Value configurations;    // array of configuration rows
  platform::json::Value soAuthorizations;  // array, each with its "company"
  std::vector<CodeAndDescription> productCategories;
  std::vector<CodeAndDescription> productLines;
  std::vector<CodeAndDescription> manufacturers;
  std::vector<CodeAndDescription> linesOfBusiness;
  std::vector<Model> models;
  std::vector<Customer> customers;
  std::vector<Unit> units;
  std::vector<Rental> rentals;
  std::vector<CodeAndDescription> companies;
  std::vector<ServiceCenterRow> serviceCenters;
  std::vector<EquipmentOfficeRow> equipmentOffices;
  std::vector<User> users;
  std::vector<Activity> activities;
  std::vector<MenuEntry> menus;
  std::vector<Role> roles;
  std::vector<LanguagePack> languagePacks;
  // The PNG files of the folder's "images/" (users' profile photos), by file name.
  std::map<std::string, std::string> images;

  // Reads the data folder; nullopt with `error` set when a file is missing or malformed.
  static std::optional<DemoData> load(const std::filesystem::path& folder, std::string& error);
  // The data of a folder, read once per process: passwords are hashed on the first read only.
  static std::shared_ptr<const DemoData> shared(const std::filesystem::path& folder,
                                                std::string& error);

  const Model* model(std::string_view modelCode) const;
  const Customer* customer(std::string_view customerId) const;
  // The open contract that holds the unit, if any.
  const Rental* openRental(std::string_view unitNo) const;
  const Role* role(int64_t roleId) const;
  const ServiceCenterRow* serviceCenter(std::string_view servCntr) const;
  // Matched without regard to case, as the sign-in does.
  const User* user(std::string_view userName) const;
  const User* user(int64_t userId) const;
  std::string description(const std::vector<CodeAndDescription>& list, std::string_view code) const;

 private:
  using Index = std::map<std::string, std::size_t, std::less<>>;
  // Positions in the lists above, made once at load: a look-up costs the same at any size.
  Index modelAt_;
  Index customerAt_;
  Index openRentalAt_;  // by the unit number of each line of an open contract

  void makeIndexes();
};

}  // namespace tallowmere::devserver
