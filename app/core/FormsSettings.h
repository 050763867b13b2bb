#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/AppManager.h"
#include "app/model/LoginDetails.h"
#include "platform/forms/FormSetting.h"

namespace tallowmere {

// What a forms set-up or launch reads once, at its start: the stored configuration rows and the
// saved user (an empty record when nobody is signed in).
class FormsSettings {
 public:
  static FormsSettings load();

  const std::vector<ConfigurationEntry>& entries() const { return entries_; }
  const LoginDetails& user() const { return user_; }

  // The value of the first row of that key; nothing when there is no row or it has no value.
  std::optional<std::string> value(const std::string& key) const;
  // The same, "" for nothing.
  std::string text(const std::string& key) const { return value(key).value_or(""); }
  // Writes "true" as true and any other text as false into `setting`; a key without a valued
  // row leaves the setting as it is.
  void writeFlag(const std::string& key, platform::forms::FormSetting<bool>& setting) const;
  // The leading number of the value, 0 when it has none.
  float leadingNumber(const std::string& key) const;

  // Sets the engine's client id, secret and tenant code from the rows and returns them as the
  // engine's credentials map.
  std::map<std::string, std::string> applyServerCredentials() const;

  // The user's id in decimal, "-1" when nobody is signed in.
  std::string userIdText() const;
  // A text of the user; "" when it is missing.
  std::string userText(std::optional<std::string> LoginDetails::*field) const {
    return (user_.*field).value_or("");
  }
  // The seconds from GMT now of the zone with the user's short time-zone abbreviation ("UTC"
  // without one), or of the device's zone when no zone has that abbreviation.
  std::string userTimeZoneOffset() const;
  // The seconds from GMT now of the device's zone.
  static std::string deviceTimeZoneOffset();
  // "ShortDateFormat", else "dd/MMM/yyyy".
  std::string shortDateFormat() const;
  // "TimeFormat", else "hh:mm a"; every "tt" becomes "a".
  std::string timeFormat() const;
  // The user's time zone name, else "India Standard Time".
  std::string timeZoneName() const;

 private:
  std::vector<ConfigurationEntry> entries_;
  LoginDetails user_;
  bool userSaved_ = false;
};

}  // namespace tallowmere
