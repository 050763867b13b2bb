// The check of the host's server API that follows each run, and the send-report action.
#include <nlohmann/json.hpp>

#include "corvina/APIRequest/APIRequest.h"
#include "corvina/LogUtility/CorvinaConfiguration.h"
#include "corvina/LogUtility/CorvinaManager.h"
#include "corvina/LogUtility/LogManager.h"
#include "corvina/NetworkSpeed/NetworkSpeedViewController.h"
#include "corvina/Utility/Utility.h"
#include "corvina/Utility/ViewHelpers.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/text/NumberText.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/UIImageView.h"

namespace corvina {

using platform::json::Value;

namespace {

// A time text with the zone identifier once more behind it.
std::string withZone(const std::string& time) {
  return time + " " + platform::text::TimeZone::current().identifier();
}

// The part of a time text that "yyyy-MMM-dd HH:mm:ss ZZZ" covers: without the zone identifier.
std::string withoutZoneIdentifier(const std::string& time) {
  // rfind drops only the last word, so a text of four words loses just its fourth; a text with no
  // blank comes back whole.
  const auto blank = time.rfind(' ');
  return blank == std::string::npos ? time : time.substr(0, blank);
}

// Called only for statuses other than 200. 503 and 504 get their own text; every other code gets
// the generic one.
std::string statusMessage(std::int64_t status) {
  if (status == 503) return "Service Unavailable.";
  if (status == 504) return "Varnholt API is down.";
  return "Varnholt API is not accessible.";
}

// The value is returned whatever its JSON type; a key present with null stays null. Only an absent
// key takes the fallback.
Value member(const Value& item, const char* key, Value fallback) {
  const auto found = item.find(key);
  return found != item.end() ? *found : fallback;
}

}  // namespace

// The start time is taken before the request is built, so the logged duration covers the whole
// wait for the answer.
void NetworkSpeedViewController::testServerNetwork() {
  const auto startTime = Utility::getFormattedTime(true);
  const auto& configuration = CorvinaConfiguration::sharedInstance();
  const auto url = configuration.testNetworkUrl;
  const auto product = configuration.productName;
  // When either setting is missing, no request is made. An entry with "N/A" times is logged
  // instead, and the gathering panel is closed just as after an answer.
  if (!url || !product) {
    platform::dispatch::mainQueue().async([self = sharedScreen(), url, product] {
      CorvinaLogManager::shared().setAPINetworkLogs(
          Value{{"Mobile Execution API Details", Utility::getFormattedTime(true)},
                {"apiUrl", url.value_or("")},
                {"apiPassedProduct", product.value_or("")},
                {"apiStartTime", "N/A"},
                {"apiEndTime", "N/A"},
                {"apiDuration", "N/A"},
                {"responseMessage", ""},
                {"genericMessage", "URL or Product name is missing."}},
          true);
      self->closeServerCheck();
    });
    return;
  }
  // The completion holds the screen strongly, so it still exists when serverCheckAnswered runs.
  const APIDataRequestModel request(url, "POST", Value{{"product", *product}});
  auto apiRequest = std::make_shared<APIRequest>(
      [self = sharedScreen(), startTime](const Value& json, std::int64_t status) {
        self->serverCheckAnswered(json, status, startTime);
      });
  apiRequest->callAPIForBackgroundTest(request);
}

// Logs one entry for the check itself and one per object in a 200 array answer, then closes the
// gathering panel.
void NetworkSpeedViewController::serverCheckAnswered(const Value& json, std::int64_t status,
                                                     const std::string& startTime) {
  // A failed status is also recorded as a user event, in addition to the API entry below.
  if (status != 200)
    CorvinaLogManager::shared().logUserEvent("Test server network API failed", "", "");
  const auto endTime = Utility::getFormattedTime(true);
  const auto& configuration = CorvinaConfiguration::sharedInstance();
  // Both texts lose their zone identifier to match the format getDateDiff reads. A text it can't
  // read counts as now, which skews the duration.
  const double duration =
      getDateDiff(withoutZoneIdentifier(startTime), withoutZoneIdentifier(endTime));
  // A 200 gives "Status Code: 200" and an empty generic message. Any other code is written in
  // lower case, e.g. 503 gives "status code: 503" with "Service Unavailable.".
  CorvinaLogManager::shared().setAPINetworkLogs(
      Value{{"Mobile Execution API Details", Utility::getFormattedTime(true)},
            {"apiUrl", configuration.testNetworkUrl.value_or("")},
            {"apiPassedProduct", configuration.productName.value_or("")},
            {"apiStartTime", withZone(startTime)},
            {"apiEndTime", withZone(endTime)},
            {"apiDuration", platform::text::swiftDouble(duration)},
            {"responseMessage", status == 200 ? std::string("Status Code: 200")
                                              : "status code: " + std::to_string(status)},
            {"genericMessage", status == 200 ? std::string() : statusMessage(status)}},
      true);
  // A 200 answer that isn't an array adds nothing more. The header is tied to element 0, so if the
  // first element isn't an object, the other entries are logged without a header.
  if (status == 200 && json.is_array()) {
    for (std::size_t index = 0; index < json.size(); ++index) {
      if (json[index].is_object()) processTestConnectionResponse(json[index], index == 0);
    }
  }
  // Posted whatever the status, so the loader stops after every answer.
  platform::dispatch::mainQueue().async([self = sharedScreen()] { self->closeServerCheck(); });
}

// Copies one result object into an API log entry, rewriting its start and end times with the
// configured server date format. setHeader puts a system-log header before it.
void NetworkSpeedViewController::processTestConnectionResponse(const Value& result,
                                                               bool setHeader) {
  const auto format = CorvinaConfiguration::sharedInstance().serverDateFormat.value_or("");
  auto& logs = CorvinaLogManager::shared();
  if (setHeader)
    logs.setSystemLogs(Value{{"Mobile Execution API Response", Utility::getFormattedTime(true)}});
  // A missing or non-string time is passed on as an empty text.
  const auto serverTime = [&](const char* key) {
    const auto found = result.find(key);
    const std::string text =
        found != result.end() && found->is_string() ? found->get<std::string>() : "";
    return Utility::getDateAsString(text, format);
  };
  // Other keys keep their JSON type. Absent ones become an empty text, or 0.0 for duration.
  logs.setAPINetworkLogs(Value{{"description", member(result, "description", "")},
                               {"status", member(result, "status", "")},
                               {"startTime", serverTime("startTime")},
                               {"endTime", serverTime("endTime")},
                               {"duration", member(result, "duration", 0.0)},
                               {"responseMessage", member(result, "responseMessage", "")},
                               {"genericMessage", member(result, "genericMessage", "")},
                               {"url", member(result, "url", "")}},
                         false);
}

// Runs on the main queue, since every call in this file is posted there. It stops the loader,
// hides the gathering panel and shows the results.
void NetworkSpeedViewController::closeServerCheck() {
  stopRotating(*imageViewLoader, true);
  showHideGatheringInfoView(true);
  showHideSpeedTestResultsView(false);
}

// The user event is logged even when no host delegate is set; then nothing is sent.
void NetworkSpeedViewController::sendReportAction() {
  CorvinaLogManager::shared().logUserEvent("Send Report to Brantwell Button Selected", "", "");
  if (auto host = CorvinaManager::sharedInstance().userLogDelegate()) host->sendReportEmail();
}

}  // namespace corvina
