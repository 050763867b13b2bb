/*
 * Loads the dev server's demo data set, JSON files and PNG images in one folder, into DemoData and
 * answers lookups on it. Each reader opens its files through FileReader, which parses a file and
 * records only the first complaint in the caller's error string. A reader keeps going after a
 * complaint, and load() stops once that reader returns. load() runs the readers in a fixed order
 * and rebuilds the model, customer and open-rental indexes after each one, so a later reader can
 * check references against earlier data. shared() caches one loaded set per canonical folder.
 */
#include "devserver/DemoData.h"

#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "devserver/TextMatch.h"

namespace tallowmere::devserver {

namespace {

using platform::json::Value;

// Reads the members of one file's objects and keeps the first complaint.
class FileReader {
 public:
  // error is held by reference, so every FileReader in one load writes into the caller's string
  // and the first complaint from any file wins.
  FileReader(const std::filesystem::path& folder, std::string name, std::string& error)
      : name_(std::move(name)), error_(error) {
    std::ifstream stream(folder / name_, std::ios::binary);
    if (!stream) {
      fail("can't be read");
      return;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    // Passing false as the third argument makes a bad document come back discarded instead of
    // throwing.
    root_ = Value::parse(text.str(), nullptr, false);
    if (root_.is_discarded()) fail("is not JSON");
  }

  const Value& root() const { return root_; }
  // The elements of a file that holds a list.
  const Value& rows() {
    // A shared empty array lets callers loop over the result without a check after a complaint.
    static const Value none = Value::array();
    if (root_.is_array()) return root_;
    fail("is not a list");
    return none;
  }
  // ok() reads the shared error, so a complaint from an earlier file in the same load also counts
  // as not ok.
  bool ok() const { return error_.empty(); }

  // A missing or wrong-typed member gives an empty string here, as integer, flag and object give
  // 0, false and an empty object.
  std::string text(const Value& object, const char* key, bool required = true) {
    if (const auto* value = member(object, key, required, &Value::is_string)) {
      return value->get<std::string>();
    }
    return {};
  }
  int64_t integer(const Value& object, const char* key) {
    const auto* value = member(object, key, true, &Value::is_number_integer);
    return value ? value->get<int64_t>() : 0;
  }
  bool flag(const Value& object, const char* key) {
    const auto* value = member(object, key, true, &Value::is_boolean);
    return value && value->get<bool>();
  }
  Value object(const Value& object, const char* key) {
    const auto* value = member(object, key, true, &Value::is_object);
    return value ? *value : Value::object();
  }
  // The objects of an array member; a complaint when any element is not an object.
  std::vector<Value> objects(const Value& object, const char* key) {
    std::vector<Value> elements;
    const auto* value = member(object, key, true, &Value::is_array);
    if (!value) return elements;
    for (const auto& element : *value) {
      // One non-object element empties the whole result, not just that element.
      if (!element.is_object()) {
        fail(std::string("has a member of \"") + key + "\" that is not an object");
        return {};
      }
      elements.push_back(element);
    }
    return elements;
  }
  std::vector<std::string> texts(const Value& object, const char* key) {
    std::vector<std::string> result;
    const auto* value = member(object, key, true, &Value::is_array);
    if (!value) return result;
    for (const auto& element : *value) {
      // Unlike objects(), a bad element is skipped with a complaint and the other texts are kept.
      if (element.is_string())
        result.push_back(element.get<std::string>());
      else
        fail(std::string("has a non-text entry in \"") + key + "\"");
    }
    return result;
  }

  void fail(const std::string& why) {
    // Prefixed with the file name, giving texts such as: units.json lacks a well-typed "unitNo".
    if (error_.empty()) error_ = name_ + " " + why;
  }

 private:
  const Value* member(const Value& object, const char* key, bool required,
                      bool (Value::*kind)() const noexcept) {
    // A row that is not an object is treated like one that lacks the member.
    const auto found = object.is_object() ? object.find(key) : object.end();
    if (object.is_object() && found != object.end() && ((*found).*kind)()) return &*found;
    // A required key complains whether absent or wrong-typed; an optional key complains only when
    // present with the wrong type.
    if (required || (object.is_object() && found != object.end())) {
      fail(std::string("lacks a well-typed \"") + key + "\"");
    }
    return nullptr;
  }

  std::string name_;
  std::string& error_;
  Value root_;
};

// Linear search for the first match, or null; the pointer refers into rows and is valid while that
// vector is unchanged.
template <typename Row, typename Matches>
const Row* firstWhere(const std::vector<Row>& rows, Matches matches) {
  const auto found = std::find_if(rows.begin(), rows.end(), matches);
  return found == rows.end() ? nullptr : &*found;
}

std::vector<CodeAndDescription> codeList(FileReader& file, const char* list, const char* codeKey,
                                         const char* descriptionKey) {
  // Reads an array member of the file's root and takes each element's code and description texts.
  std::vector<CodeAndDescription> result;
  for (const auto& row : file.objects(file.root(), list)) {
    result.push_back({file.text(row, codeKey), file.text(row, descriptionKey)});
  }
  return result;
}

void readProducts(const std::filesystem::path& folder, DemoData& data, std::string& error) {
  FileReader file(folder, "products.json", error);
  if (!file.ok()) return;
  data.productCategories =
      codeList(file, "productCategories", "productCategoryCode", "productCategoryDesc");
  data.productLines = codeList(file, "productLines", "productLineCode", "productLineDesc");
  data.manufacturers = codeList(file, "manufacturers", "manufacturerCode", "manufacturerDesc");
  data.linesOfBusiness = codeList(file, "linesOfBusiness", "lobCode", "lobDescription");
  // Codes inside a model, such as manufacturerCode, are stored but not checked against the code
  // lists.
  for (const auto& row : file.objects(file.root(), "models")) {
    data.models.push_back({file.text(row, "modelCode"), file.text(row, "modelDesc"),
                           file.text(row, "manufacturerCode"),
                           file.text(row, "productCategoryCode"), file.text(row, "productLineCode"),
                           file.text(row, "equipmentType"), file.text(row, "lobCode")});
  }
}

void readCustomersUnitsRentals(const std::filesystem::path& folder, DemoData& data,
                               std::string& error) {
  FileReader customers(folder, "customers.json", error);
  if (!customers.ok()) return;
  for (const auto& row : customers.rows()) {
    data.customers.push_back({customers.text(row, "customerId"),
                              customers.text(row, "customerName"), customers.text(row, "company"),
                              customers.text(row, "addressCode"), customers.text(row, "address1"),
                              customers.text(row, "city"), customers.text(row, "state"),
                              customers.text(row, "zipcode"), customers.text(row, "phone"),
                              customers.text(row, "thumbnail")});
  }

  FileReader units(folder, "units.json", error);
  // units.ok() also sees complaints from customers.json, so a bad customer row stops the reader
  // before units are read.
  if (!units.ok()) return;
  for (const auto& row : units.rows()) {
    Unit unit{units.text(row, "unitNo"),
              units.text(row, "serialNo"),
              units.text(row, "barcodeNo"),
              units.text(row, "rfidNo"),
              units.text(row, "modelCode"),
              units.text(row, "description"),
              units.text(row, "physicalStatus"),
              units.text(row, "status"),
              units.text(row, "parentUnit"),
              units.text(row, "company"),
              units.text(row, "fleetStatus"),
              units.text(row, "customerCode"),
              units.text(row, "isTradeUnit"),
              units.text(row, "oldUnitNo"),
              units.text(row, "rentReady"),
              units.text(row, "ownerOffice"),
              units.text(row, "currentOffice"),
              units.text(row, "configurationCode"),
              units.text(row, "thumbnail"),
              units.text(row, "integratorError", false),
              units.text(row, "customerMachine", false)};
    // Uses the model index built after readProducts ran; the unit is still stored after a
    // complaint, because loading ends only when this reader returns.
    if (!data.model(unit.modelCode)) units.fail("names an unknown model " + unit.modelCode);
    data.units.push_back(std::move(unit));
  }

  FileReader rentals(folder, "rentals.json", error);
  if (!rentals.ok()) return;
  for (const auto& row : rentals.rows()) {
    // The trailing {} starts the rental with no lines; the loop below fills them.
    Rental rental{rentals.text(row, "contractNo"),
                  rentals.text(row, "company"),
                  rentals.text(row, "customerCode"),
                  rentals.text(row, "status"),
                  rentals.text(row, "plannedStartDate"),
                  rentals.text(row, "plannedEndDate"),
                  {}};
    for (const auto& line : rentals.objects(row, "lines")) {
      // activityInfo is kept as a JSON array of its element objects, unchanged.
      rental.lines.push_back({rentals.text(line, "stockNo"), rentals.text(line, "positionNo"),
                              rentals.text(line, "sequenceNo"), rentals.text(line, "chargeCode"),
                              rentals.text(line, "meterReading"),
                              rentals.text(line, "plannedDeliveryDate"),
                              rentals.text(line, "lineStatus"), rentals.text(line, "rfidTagNumber"),
                              Value(rentals.objects(line, "activityInfo"))});
    }
    data.rentals.push_back(std::move(rental));
  }
}

void readOrganisation(const std::filesystem::path& folder, DemoData& data, std::string& error) {
  FileReader file(folder, "organisation.json", error);
  if (!file.ok()) return;
  data.companies = codeList(file, "companies", "companyId", "companyName");
  for (const auto& row : file.objects(file.root(), "serviceCenters")) {
    data.serviceCenters.push_back({file.text(row, "company"), file.text(row, "servCntr"),
                                   file.text(row, "servCntrDesc"), file.text(row, "address"),
                                   file.text(row, "callFrom")});
  }
  for (const auto& row : file.objects(file.root(), "equipmentOffices")) {
    data.equipmentOffices.push_back({file.text(row, "company"), file.text(row, "serviceCenter"),
                                     file.text(row, "equipmetOfficeCode"),
                                     file.text(row, "equipmentOfficeDesc")});
  }
}

void readUsers(const std::filesystem::path& folder, DemoData& data, std::string& error) {
  FileReader file(folder, "users.json", error);
  if (!file.ok()) return;
  for (const auto& row : file.objects(file.root(), "users")) {
    User user;
    user.userId = file.integer(row, "userId");
    user.userName = file.text(row, "userName");
    user.isAzureAD = file.flag(row, "isAzureAD");
    // Azure AD users get no hash, and their password member is not read at all, so it may be
    // absent.
    if (!user.isAzureAD) {
      // Only the hash is kept; the file's text is wiped from this copy at once.
      auto password = file.text(row, "password");
      user.password = PasswordHash::of(password);
      sodium_memzero(password.data(), password.size());
    }
    user.employeeCode = file.text(row, "employeeCode");
    user.employeeName = file.text(row, "employeeName");
    user.email = file.text(row, "email");
    user.culture = file.text(row, "culture");
    user.timeZone = file.text(row, "timeZone");
    user.shortTimeZone = file.text(row, "shortTimeZone");
    user.roleId = file.integer(row, "roleId");
    user.companies = file.texts(row, "companies");
    user.defaultCompany = file.text(row, "defaultCompany");
    user.defaultServCenter = file.text(row, "defaultServCenter");
    user.isActive = file.flag(row, "isActive");
    user.showIntroScreen = file.flag(row, "showIntroScreen");
    user.profileImage = file.text(row, "profileImage");
    data.users.push_back(std::move(user));
  }
}

void readRoles(const std::filesystem::path& folder, DemoData& data, std::string& error) {
  FileReader file(folder, "roles.json", error);
  if (!file.ok()) return;
  for (const auto& row : file.objects(file.root(), "activities")) {
    data.activities.push_back({file.integer(row, "roleMenuId"), file.integer(row, "parentId"),
                               file.text(row, "roleMenuCode"),
                               file.text(row, "roleMenuDescription")});
  }
  // Taken by value because the roles member is erased from this copy before it becomes the menu
  // item.
  for (auto row : file.objects(file.root(), "menus")) {
    MenuEntry entry;
    // Non-integer role entries are skipped silently; a missing roles key gives an empty set.
    for (const auto& role : row["roles"]) {
      if (role.is_number_integer()) entry.roles.insert(role.get<int64_t>());
    }
    row.erase("roles");
    entry.item = std::move(row);
    data.menus.push_back(std::move(entry));
  }
  for (const auto& row : file.objects(file.root(), "roles")) {
    auto denied = file.texts(row, "denied");
    // Denied names go into a set, so duplicates collapse.
    data.roles.push_back({file.integer(row, "roleId"), file.text(row, "roleName"),
                          std::set<std::string>(denied.begin(), denied.end())});
  }
  // Kept as a JSON array of the element objects.
  data.soAuthorizations = Value(file.objects(file.root(), "soAuthorizations"));
}

void readSettings(const std::filesystem::path& folder, DemoData& data, std::string& error) {
  FileReader tenant(folder, "tenant.json", error);
  if (!tenant.ok()) return;
  data.tenantCode = tenant.text(tenant.root(), "tenantCode");
  data.settingsModifiedOn = tenant.text(tenant.root(), "settingsModifiedOn");
  // A missing or non-object adEnvironment stores an empty object and records the complaint.
  data.adEnvironment = tenant.object(tenant.root(), "adEnvironment");
  data.appVersions = Value(tenant.objects(tenant.root(), "appVersions"));

  FileReader configuration(folder, "configuration.json", error);
  // Also false after a complaint from tenant.json, since both readers share error.
  if (!configuration.ok()) return;
  data.configurations =
      Value(configuration.objects(configuration.root(), "applicationConfigurations"));

  FileReader localization(folder, "localization.json", error);
  if (!localization.ok()) return;
  for (const auto& row : localization.objects(localization.root(), "packs")) {
    LanguagePack pack{
        localization.text(row, "languageCode"), localization.text(row, "modifiedOn"), {}};
    const auto texts = localization.object(row, "texts");
    // Only string values enter the pack; other types are dropped without a complaint.
    for (const auto& [key, value] : texts.items()) {
      if (value.is_string()) pack.texts.emplace_back(key, value.get<std::string>());
    }
    data.languagePacks.push_back(std::move(pack));
  }
}

void readImages(const std::filesystem::path& folder, DemoData& data, std::string& error) {
  std::error_code failure;
  const auto images = folder / "images";
  // A missing images folder is not an error; the data set then has no images.
  if (!std::filesystem::is_directory(images, failure)) return;
  // An error opening the folder lands in failure and is reported after the loop.
  for (const auto& entry : std::filesystem::directory_iterator(images, failure)) {
    // Only regular files whose extension is exactly ".png" are read.
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A read ends at end of file with eof set, so any other stopped state means the read failed.
    if (!in.good() && !in.eof()) {
      error = "can't read " + entry.path().string();
      return;
    }
    // Keyed by file name alone; the bytes are stored undecoded.
    data.images[entry.path().filename().string()] = std::move(bytes);
  }
  if (failure) error = "can't list " + images.string() + ": " + failure.message();
}

}  // namespace

std::optional<DemoData> DemoData::load(const std::filesystem::path& folder, std::string& error) {
  // Readers test error.empty(), so a leftover text from the caller would fail the first reader.
  error.clear();
  DemoData data;
  // Order matters: units name models, so products come first.
  for (auto read : {readSettings, readProducts, readCustomersUnitsRentals, readOrganisation,
                    readRoles, readUsers, readImages}) {
    // The first reader to set error ends loading, and no partial data is returned.
    read(folder, data, error);
    if (!error.empty()) return std::nullopt;
    // The next file's checks look up what this one brought.
    data.makeIndexes();
  }
  return data;
}

void DemoData::makeIndexes() {
  // Clearing first makes each call rebuild the indexes rather than add to them.
  modelAt_.clear();
  customerAt_.clear();
  openRentalAt_.clear();
  // The first of equal keys counts, as a search from the start of the list would find it.
  for (std::size_t at = 0; at < models.size(); ++at) modelAt_.emplace(models[at].modelCode, at);
  for (std::size_t at = 0; at < customers.size(); ++at) {
    customerAt_.emplace(customers[at].customerId, at);
  }
  for (std::size_t at = 0; at < rentals.size(); ++at) {
    // Only rentals whose status is exactly "Open" are indexed, keyed by each line's stockNo, so
    // openRental finds the rental whose line names that unit.
    if (rentals[at].status != "Open") continue;
    for (const auto& line : rentals[at].lines) openRentalAt_.emplace(line.stockNo, at);
  }
}

std::shared_ptr<const DemoData> DemoData::shared(const std::filesystem::path& folder,
                                                 std::string& error) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::shared_ptr<const DemoData>> loaded;
  std::error_code ignored;
  // Canonical form makes "data" and "./data/" the same cache key.
  const auto key = std::filesystem::weakly_canonical(folder, ignored);
  // The mutex covers the whole load, so concurrent first calls for one folder load it once.
  std::lock_guard lock(mutex);
  if (const auto found = loaded.find(key); found != loaded.end()) return found->second;
  // Only this path writes error; a cache hit leaves the caller's string as passed.
  auto data = load(folder, error);
  // A failed load is not cached, so the next call tries the folder again.
  if (!data) return nullptr;
  auto shared = std::make_shared<const DemoData>(std::move(*data));
  loaded.emplace(key, shared);
  return shared;
}

const Model* DemoData::model(std::string_view modelCode) const {
  // The index holds positions, so the pointer refers into models and stays valid while this object
  // is unchanged.
  const auto found = modelAt_.find(modelCode);
  return found == modelAt_.end() ? nullptr : &models[found->second];
}

const Customer* DemoData::customer(std::string_view customerId) const {
  const auto found = customerAt_.find(customerId);
  return found == customerAt_.end() ? nullptr : &customers[found->second];
}

const Rental* DemoData::openRental(std::string_view unitNo) const {
  const auto found = openRentalAt_.find(unitNo);
  return found == openRentalAt_.end() ? nullptr : &rentals[found->second];
}

const Role* DemoData::role(int64_t roleId) const {
  return firstWhere(roles, [&](const Role& role) { return role.roleId == roleId; });
}

const ServiceCenterRow* DemoData::serviceCenter(std::string_view servCntr) const {
  return firstWhere(serviceCenters,
                    [&](const ServiceCenterRow& row) { return row.servCntr == servCntr; });
}

const User* DemoData::user(std::string_view userName) const {
  // User names match ignoring case; every other lookup here compares exactly.
  return firstWhere(
      users, [&](const User& user) { return sameTextIgnoringCase(user.userName, userName); });
}

const User* DemoData::user(int64_t userId) const {
  return firstWhere(users, [&](const User& user) { return user.userId == userId; });
}

std::string DemoData::description(const std::vector<CodeAndDescription>& list,
                                  std::string_view code) const {
  // An unknown code gives empty text, the same as an entry whose description is empty.
  const auto* entry =
      firstWhere(list, [&](const CodeAndDescription& entry) { return entry.code == code; });
  return entry ? entry->description : std::string();
}

}  // namespace tallowmere::devserver
