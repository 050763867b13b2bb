/*
 * Reads the stored configuration rows and the saved user once into a FormsSettings value. It then
 * derives the texts a forms set-up needs from them: flags, numbers, formats, time-zone offsets and
 * the engine's credentials. After load, every member reads only that snapshot, except the
 * time-zone offsets, which are also taken against the clock at the call. applyServerCredentials
 * also writes the engine's global configuration.
 */
#include "app/core/FormsSettings.h"

#include <cctype>
#include <cstdlib>

#include "platform/forms/QuillmoorEngineServerConfig.h"
#include "platform/foundation/Clock.h"
#include "platform/text/TimeZone.h"

namespace tallowmere {

namespace {

using platform::text::TimeZone;

std::string offsetOf(const TimeZone& zone) {
  return std::to_string(zone.secondsFromGMT(platform::Clock::now()));
}

// The longest prefix that reads as a decimal number: blanks, sign, digits, point, exponent.
std::string leadingNumberText(const std::string& text) {
  std::size_t i = 0;
  const auto digitsFrom = [&text](std::size_t at) {
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    return at;
  };
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  // Example: "  -12.5e3kg" skips the blanks, takes the sign, 12, .5 and e3, and gives "-12.5e3".
  // "1e" gives "1", because an exponent without digits is left out.
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t integerEnd = digitsFrom(i);
  std::size_t end = integerEnd;
  bool anyDigit = integerEnd > i;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fractionEnd = digitsFrom(end + 1);
    // A point counts with digits on either side: ".5" and "5." both pass, while "." or "-" alone
    // has no digit and gives "".
    anyDigit = anyDigit || fractionEnd > end + 1;
    end = fractionEnd;
  }
  if (!anyDigit) return "";
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t exponentEnd = digitsFrom(exponent);
    if (exponentEnd > exponent) end = exponentEnd;
  }
  return text.substr(start, end - start);
}

}  // namespace

FormsSettings FormsSettings::load() {
  auto& manager = AppManager::shared();
  FormsSettings settings;
  settings.entries_ = AppManager::storedConfiguration();
  settings.userSaved_ = manager.isUserSignedIn(false);
  // What a signed-out user leaves in the defaults (employee code, culture...) is not a user.
  if (settings.userSaved_) settings.user_ = manager.loadSavedUser();
  return settings;
}

std::optional<std::string> FormsSettings::value(const std::string& key) const {
  const auto rows = AppManager::configurationEntries(entries_, key);
  return rows.empty() ? std::nullopt : rows.front().value;
}

void FormsSettings::writeFlag(const std::string& key,
                              platform::forms::FormSetting<bool>& setting) const {
  // Only the exact text "true" sets true; "True" or "1" set false.
  if (const auto flag = value(key)) setting = *flag == "true";
}

float FormsSettings::leadingNumber(const std::string& key) const {
  const auto number = leadingNumberText(text(key));
  // strtof reads only the prefix found above, so "3.5 kg" gives 3.5f; an empty prefix gives 0
  // without calling it.
  return number.empty() ? 0.0f : std::strtof(number.c_str(), nullptr);
}

std::map<std::string, std::string> FormsSettings::applyServerCredentials() const {
  using platform::forms::QuillmoorEngineServerConfig;
  QuillmoorEngineServerConfig::CLIENT_ID = text("QuillmoorClientId");
  QuillmoorEngineServerConfig::CLIENT_TOKEN = text("QuillmoorClientSecretKey");
  QuillmoorEngineServerConfig::TENANT_CODE = text("QuillmoorTenantCode");
  return {{"ClientId", QuillmoorEngineServerConfig::CLIENT_ID},
          {"ClientSecretKey", QuillmoorEngineServerConfig::CLIENT_TOKEN},
          {"TenantCode", QuillmoorEngineServerConfig::TENANT_CODE}};
}

std::string FormsSettings::userIdText() const {
  // A signed-in user without an id gives "0", not "-1".
  return userSaved_ ? std::to_string(user_.userId.value_or(0)) : "-1";
}

std::string FormsSettings::userTimeZoneOffset() const {
  const auto abbreviation = userText(&LoginDetails::shortTimeZone);
  const auto zone = TimeZone::withAbbreviation(abbreviation.empty() ? "UTC" : abbreviation);
  // The device's zone is used when no zone has the abbreviation, including a stored abbreviation
  // that is not known.
  return offsetOf(zone.value_or(TimeZone::current()));
}

std::string FormsSettings::deviceTimeZoneOffset() { return offsetOf(TimeZone::current()); }

std::string FormsSettings::shortDateFormat() const {
  return value("ShortDateFormat").value_or("dd/MMM/yyyy");
}

std::string FormsSettings::timeFormat() const {
  const auto format = value("TimeFormat").value_or("hh:mm a");
  std::string converted;
  std::size_t from = 0;
  // Example: "hh:mm tt" becomes "hh:mm a". The search resumes after each match, so "ttt" becomes
  // "at".
  for (auto at = format.find("tt"); at != std::string::npos; at = format.find("tt", from)) {
    converted.append(format, from, at - from).append("a");
    from = at + 2;
  }
  return converted.append(format, from);
}

std::string FormsSettings::timeZoneName() const {
  const auto name = userText(&LoginDetails::timeZone);
  return name.empty() ? "India Standard Time" : name;
}

}  // namespace tallowmere
