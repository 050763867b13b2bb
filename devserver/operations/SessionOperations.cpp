// Sign-in, bearer tokens, the sign-in environment, password reset, the connection test, app
// versions and language packs: the calls made before or beside a signed-in session.
#include <algorithm>
#include <chrono>
#include <ctime>

#include "devserver/DemoData.h"
#include "devserver/DemoState.h"
#include "devserver/operations/Handlers.h"

namespace tallowmere::devserver {

namespace {

using platform::json::Value;

// Answers the calls around sign-in. validateAppUser checks the caller either through Azure AD or
// by password, then builds the answer in signInAnswer. signInAnswer issues a token and adds menus
// and service-order authorizations only for an active user. It adds the configuration and role
// lists only when the data changed after the app's last sync. Token issuing and the intro-screen
// choice go through the run state in call.state. Everything else reads the fixed demo data, and
// addresses without a scheme are placed under call.serverURL.
std::string issueToken(Call& call, const User& user) { return call.state.issueToken(user.userId); }

bool showsIntro(Call& call, const User& user) {
  // A choice kept in the run state for this user wins over the user's stored default; when none is
  // kept, the default is reported.
  return call.state.with([&user](RunState& state) {
    const auto chosen = state.showIntroScreen.find(user.userId);
    return chosen == state.showIntroScreen.end() ? user.showIntroScreen : chosen->second;
  });
}

// A list the app keeps is sent again only when the data changed after the app's last sync.
bool needsSync(const DemoData& data, const std::string& lastSyncDate) {
  // This is a plain text comparison, so the order is right only when both sides share one
  // fixed-width format. An empty sync date sorts before any non-empty one and so asks for a sync.
  return lastSyncDate < data.settingsModifiedOn;
}

Value roleAuthorizations(const DemoData& data, const User& user) {
  // There is one row per activity whatever the role. authorize is true only when the role exists
  // and does not deny the activity's code, so an unknown role gets every row with false.
  const auto* role = data.role(user.roleId);
  auto rows = Value::array();
  for (const auto& activity : data.activities) {
    rows.push_back({{"roleMenuId", activity.roleMenuId},
                    {"parentId", activity.parentId},
                    {"authorize", role && !role->denied.contains(activity.roleMenuCode)},
                    {"roleMenuCode", activity.roleMenuCode},
                    {"roleMenuDescription", activity.roleMenuDescription}});
  }
  return rows;
}

Value menusOf(const DemoData& data, const User& user) {
  auto items = Value::array();
  for (const auto& menu : data.menus) {
    // Only menus whose role set holds the user's role are listed.
    if (menu.roles.contains(user.roleId)) items.push_back(menu.item);
  }
  return items;
}

Value soAuthorizationsOf(const DemoData& data, const User& user) {
  auto rows = Value::array();
  for (const auto& row : data.soAuthorizations) {
    // A row without a company reads as empty text and is kept only if the user lists an empty
    // company.
    const auto company = row.value("company", "");
    if (std::find(user.companies.begin(), user.companies.end(), company) != user.companies.end()) {
      rows.push_back(row);
    }
  }
  return rows;
}

// A photo address without a scheme lies below this server, on whatever port it listens.
std::string underServer(const Call& call, const std::string& address) {
  // Empty addresses and those with a scheme pass unchanged. Otherwise the server address is put in
  // front, so photos/a.png becomes serverURL followed by photos/a.png.
  if (address.empty() || address.starts_with("http://") || address.starts_with("https://")) {
    return address;
  }
  return std::string(call.serverURL) + address;
}

// The configuration rows with the page and check addresses that carry no scheme placed below this
// server.
Value configurationsOf(const Call& call) {
  // This is a copy: rewriting its values leaves the demo data's scheme-less texts in place for the
  // next sign-in.
  auto rows = call.data.configurations;
  for (auto& row : rows) {
    const auto key = row.value("key", "");
    const auto value = row.value("value", "");
    // Only keys ending in PageUrl, and the single key VarnholtAPI, are rewritten.
    if ((key.ends_with("PageUrl") || key == "VarnholtAPI") && !value.starts_with("http://") &&
        !value.starts_with("https://")) {
      row["value"] = std::string(call.serverURL) + value;
    }
  }
  return rows;
}

Value signInAnswer(Call& call, const User& user) {
  const auto& data = call.data;
  const auto* role = data.role(user.roleId);
  const auto* centre = data.serviceCenter(user.defaultServCenter);
  // An inactive user never syncs, whatever dates the app sends.
  const bool syncConfig = user.isActive && needsSync(data, call.text("LastConfigSyncDate"));
  const bool syncRoles = user.isActive && needsSync(data, call.text("LastRoleSyncDate"));
  // An inactive user still gets the profile fields, but with an empty token and empty menu,
  // configuration and authorization lists.
  return {{"userId", user.userId},
          {"userName", user.userName},
          {"employeeCode", user.employeeCode},
          {"employeeName", user.employeeName},
          {"email", user.email},
          {"culture", user.culture},
          {"timeZone", user.timeZone},
          {"shortTimeZone", user.shortTimeZone},
          {"roleId", user.roleId},
          {"roleName", role ? role->roleName : ""},
          {"tenantCode", data.tenantCode},
          {"defaultCompany", user.defaultCompany},
          {"defaultServCenter", user.defaultServCenter},
          {"defaultServCenterDesc", centre ? centre->servCntrDesc : ""},
          {"profileImage", underServer(call, user.profileImage)},
          {"isActive", user.isActive},
          {"jwtToken", user.isActive ? issueToken(call, user) : ""},
          {"showIntroScreen", showsIntro(call, user)},
          {"syncConfigSettings", syncConfig},
          {"syncRoleAuthorization", syncRoles},
          {"appMenus", user.isActive ? menusOf(data, user) : Value::array()},
          {"applicationConfigurations", syncConfig ? configurationsOf(call) : Value::array()},
          {"roleAuthorizations", syncRoles ? roleAuthorizations(data, user) : Value::array()},
          {"soAuthorization", user.isActive ? soAuthorizationsOf(data, user) : Value::array()}};
}

}  // namespace

OperationAnswer validateAppUser(Call& call) {
  const auto azure = call.body.find("IsAzureAD");
  // Only a JSON true picks the Azure path. An absent key means password sign-in, and any
  // non-boolean value is refused with 400 below.
  const bool viaAzure = azure != call.body.end() && azure->is_boolean() && azure->get<bool>();
  if (azure != call.body.end() && !azure->is_boolean()) {
    return OperationAnswer::error(400, "\"IsAzureAD\" must be true or false.");
  }
  const auto holdsText = [&call](const char* key) {
    const auto found = call.body.find(key);
    return found != call.body.end() && found->is_string();
  };
  // The user is looked up before either path, by UserName in both.
  const auto* user = call.data.user(call.text("UserName"));
  if (viaAzure) {
    // Azure AD has vouched for the name already; only its own users sign in this way.
    if (!holdsText("EmployeeCode")) {
      return OperationAnswer::error(400, "The request lacks \"EmployeeCode\".");
    }
    // No password is checked here. The name must belong to a user marked isAzureAD, and an unknown
    // name gets the same 401 as a bad password.
    if (!user || !user->isAzureAD) {
      return OperationAnswer::error(401, "Invalid user name or password.");
    }
    return OperationAnswer::json(signInAnswer(call, *user));
  }
  // Email must be present as text, but only the password is compared.
  if (!holdsText("Password") || !holdsText("Email")) {
    return OperationAnswer::error(400, "The request lacks \"Password\" or \"Email\".");
  }
  // An unknown name, or a user without a password, is checked against the decoy hash. Every
  // password sign-in therefore runs a hash match before the !user test turns an unknown name into
  // the same 401.
  const auto& hash = user && user->password ? *user->password : PasswordHash::decoy();
  if (!hash.matches(call.text("Password")) || !user) {
    return OperationAnswer::error(401, "Invalid user name or password.");
  }
  return OperationAnswer::json(signInAnswer(call, *user));
}

OperationAnswer generateJwtToken(Call& call) {
  const auto* user = call.data.user(call.text("userName"));
  // Both fields must name the same active user. userId is compared as decimal text, so user 12
  // matches only the text 12, not 012.
  if (!user || !user->isActive || std::to_string(user->userId) != call.text("userId")) {
    return OperationAnswer::error(401, "User is unauthorized.");
  }
  // The token travels as a JSON text: the token in double quotes.
  return {200, "\"" + issueToken(call, *user) + "\"", "application/json"};
}

OperationAnswer getADEnvironment(Call& call) {
  // This is a copy of the stored environment, changed per call and never written back.
  auto answer = call.data.adEnvironment;
  // An instance URL without a scheme lies below this server, whose identity provider then
  // signs the tenant's Azure AD users in, on whatever port it listens.
  if (const auto azure = answer.find("azureConfiguration"); azure != answer.end()) {
    const auto instance = azure->find("instanceURL");
    if (instance != azure->end() && instance->is_string()) {
      const auto text = instance->get<std::string>();
      if (!text.starts_with("http://") && !text.starts_with("https://"))
        *instance = std::string(call.serverURL) + text;
    }
  }
  // The tenant code always comes from the demo data, and the sign-in fields are sent blank
  // whatever the stored environment holds.
  answer["tenantCode"] = call.data.tenantCode;
  answer["userName"] = "";
  answer["email"] = "";
  answer["password"] = "";
  answer["lastActivityDate"] = "";
  answer["rememberMe"] = false;
  return OperationAnswer::json(answer);
}

OperationAnswer generateLinkForgotPassword(Call& call) {
  const auto* user = call.data.user(call.text("UserName"));
  // Azure AD users keep their passwords with Azure AD; nobody answers for an unknown name.
  if (!user || !user->password) return OperationAnswer::noContent();
  const auto* role = call.data.role(user->roleId);
  // isADUser is the text false rather than a boolean, and no token is issued; userExists and
  // validateLnk are true for every user found.
  return OperationAnswer::json({{"userId", user->userId},
                                {"userName", user->userName},
                                {"employeeCode", user->employeeCode},
                                {"employeeName", user->employeeName},
                                {"email", user->email},
                                {"culture", user->culture},
                                {"timeZone", user->timeZone},
                                {"defaultServCenter", user->defaultServCenter},
                                {"defaultCompany", user->defaultCompany},
                                {"tenantCode", call.data.tenantCode},
                                {"roleId", user->roleId},
                                {"roleName", role ? role->roleName : ""},
                                {"isActive", user->isActive},
                                {"isADUser", "false"},
                                {"userExists", true},
                                {"validateLnk", true},
                                {"jwtToken", ""}});
}

// The tenant code must match exactly, case included.
OperationAnswer testConnection(Call& call) {
  // The app reads the whole answer as a boolean: is the tenant code right?
  return {200, call.text("TenantCode") == call.data.tenantCode ? "true" : "false",
          "application/json"};
}

OperationAnswer connectionCheck(Call& call) {
  // One item per part of the service the check looked at, times in UTC.
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  // Formats a time as UTC with seven zero fraction digits; since now is floored to whole seconds,
  // nothing is lost. The 40-byte buffer holds the 28 characters this format gives for a four-digit
  // year.
  const auto utc = [](std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.0000000Z", &parts);
    return std::string(text);
  };
  // Every item reports OK with equal start and end times and zero duration; the code makes no
  // probe.
  const auto item = [&](const char* description, const std::string& url) {
    return Value{{"description", description},
                 {"status", "OK"},
                 {"startTime", utc(now)},
                 {"endTime", utc(now)},
                 {"duration", 0.0},
                 {"responseMessage", "Reached"},
                 {"genericMessage", "Connected for " + call.text("product")},
                 {"url", url}};
  };
  return OperationAnswer::json(Value::array(
      {item("Web service", std::string(call.serverURL)),
       item("Database", std::string(call.serverURL) + "VarnholtAPI/api/Connection/Test")}));
}

OperationAnswer getAppVersions(Call& call) {
  // Only the exact text true limits the list to active versions; any other value, or none, lists
  // every version. The platform must match exactly.
  const bool activeOnly = call.text("IsActive") == "true";
  auto versions = Value::array();
  for (const auto& version : call.data.appVersions) {
    if (version.value("appPlatform", "") != call.text("AppPlatform")) continue;
    if (activeOnly && !version.value("isActive", false)) continue;
    versions.push_back(version);
  }
  const auto count = static_cast<int64_t>(versions.size());
  return OperationAnswer::json({{"appVersions", std::move(versions)}, {"totalCount", count}});
}

OperationAnswer getLocalizationData(Call& call) {
  const auto lastSync = call.text("LastSyncDate");
  auto entries = Value::array();
  for (const auto& pack : call.data.languagePacks) {
    if (pack.languageCode != call.text("LanguageCode")) continue;
    // With no LastSyncDate, every pack of the language is sent; otherwise only packs modified
    // strictly after it, compared as text.
    if (!lastSync.empty() && pack.modifiedOn <= lastSync) continue;
    for (const auto& [key, value] : pack.texts) {
      // Each entry takes the pack's modified date for both createdOn and modifiedOn.
      entries.push_back({{"resourceKey", key},
                         {"resourceValue", value},
                         {"createdOn", pack.modifiedOn},
                         {"modifiedOn", pack.modifiedOn}});
    }
  }
  return OperationAnswer::json(entries);
}

}  // namespace tallowmere::devserver
