#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>  // settings that hold any value
#include <string>
#include <vector>

#include "platform/forms/FormSetting.h"
#include "platform/forms/NetworkType.h"
#include "platform/json/JsonFwd.h"

namespace platform::forms {

// The forms engine's settings object. The app overwrites settings before each set-up, launch or
// offline preparation; a setting it skips keeps what an earlier run left, for the whole process.
// Maps of text to any value and lists of any value are JSON objects and arrays.
class FormRepositoryConfiguration {
 public:
  using Text = std::string;
  using TextMap = std::map<std::string, std::string>;

  static FormRepositoryConfiguration& sharedInstance();

  // Forms service and user.
  FormSetting<Text> baseUrl;
  FormSetting<TextMap> clientCredentials;
  FormSetting<TextMap> launchParameters;
  FormSetting<json::Value> extraParameters{json::Value::object()};
  FormSetting<Text> userId;
  FormSetting<Text> userName;
  FormSetting<Text> userEmail;
  FormSetting<Text> employeeCode;
  FormSetting<Text> roleName;
  // The user's bearer token: kept in memory only.
  FormSetting<Text> accessToken;
  FormSetting<Text> moduleCode;
  FormSetting<Text> customerCode;

  // What the run is for.
  FormSetting<bool> signInOnly{false};
  FormSetting<bool> exitAfterSignIn{false};
  FormSetting<std::int32_t> setUpCode{0};
  FormSetting<std::int32_t> launchType{0};
  FormSetting<bool> fromProductSelection{false};
  FormSetting<Text> plannedStartDate;
  FormSetting<json::Value> activities{json::Value::array()};
  FormSetting<json::Value> unitParameterList{json::Value::array()};
  FormSetting<json::Value> unitExtraParameterList{json::Value::array()};

  // Device and network state.
  FormSetting<bool> offlineMode{false};
  FormSetting<NETWORK_TYPE> networkType{NETWORK_TYPE::wifi};
  FormSetting<bool> mediaToGallery{false};
  FormSetting<bool> syncInProgress{false};
  FormSetting<bool> isUnitAvailableOffline{false};

  // Switches whose meaning is the engine's.
  FormSetting<bool> optionFlagA{false};
  FormSetting<bool> optionFlagB{false};
  FormSetting<bool> optionFlagC{false};
  FormSetting<bool> optionFlagD{false};
  FormSetting<double> optionNumber{0.0};

  // Server configuration switches.
  FormSetting<bool> salesEnabled{false};
  FormSetting<bool> rentalContractUpdate{false};
  FormSetting<bool> branchRestriction{false};
  FormSetting<bool> soCreationInErp{false};
  FormSetting<bool> soCreationConfirm{false};
  FormSetting<bool> rentalReturnDateUpdate{false};
  FormSetting<bool> autoUpdateRentReady{false};
  FormSetting<Text> rentReadyUpdateActivity;
  FormSetting<bool> rentalUnit{false};
  FormSetting<Text> shortDateFormat;
  FormSetting<Text> timeFormat;
  FormSetting<Text> timeZoneName;
  FormSetting<Text> restrictActivity;
  FormSetting<float> minResolutionEdge{0.0f};
  FormSetting<float> imageScalingFactor{0.0f};
  FormSetting<std::vector<std::int32_t>> soAuthorizedActivities;

  // The user's rights.
  FormSetting<bool> canReplaceMeter{false};
  FormSetting<bool> canDownloadPdf{false};
  FormSetting<bool> canResendEmail{false};
  FormSetting<bool> canRegenerateSo{false};
  FormSetting<bool> canContinue{false};
  FormSetting<bool> canSubmit{false};
  FormSetting<bool> canDeleteUnderMenu25{false};
  FormSetting<bool> canSync{false};
  FormSetting<bool> canDeleteUnderMenu22{false};

  // Every setting by its name, as it reads now.
  json::Value snapshot() const;
  // A snapshot without the access token and the client secret, for anything that goes to disk.
  static json::Value withoutSecrets(json::Value snapshot);
  // Every setting back to its first value (the engine's erase, and tests).
  void reset();

 private:
  FormRepositoryConfiguration() = default;
  // Calls visit(name, setting) for every setting, in declaration order.
  template <class Self, class Visit>
  static void forEachSetting(Self& self, Visit&& visit);
};

}  // namespace platform::forms
