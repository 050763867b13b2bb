#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "corvina/LogUtility/LogEmailModel.h"
#include "platform/mail/MFMailComposeViewController.h"

namespace platform::ui {
class UIViewController;
}

namespace tallowmere {

// Where the speed test checks the server when the configuration names no "VarnholtAPI".
inline constexpr const char* kDefaultConnectionTestUrl =
    "https://connect.brantwell.com/VarnholtAPI/api/Connection/Test";
// The maker's support and quality-assurance mailboxes, first recipients of every report.
inline constexpr const char* kSupportMailbox = "mobilesupport@brantwell.com";
inline constexpr const char* kQualityMailbox = "mobileqa@brantwell.com";

inline constexpr const char* kSendReportDefault = "SEND REPORT TO BRANTWELL";
// The same default as the settings screen and home give it.
inline constexpr const char* kSendReportDefaultLowerB = "SEND REPORT TO bRANTWELL";

// The 21 speed-test texts the framework shows, by its keys, localized; the send-report button's
// default text as the host gives it.
std::map<std::string, std::string> speedTestTexts(
    std::string_view sendReportDefault = kSendReportDefault);
// Location services on and the app allowed to use them, always or while in use.
bool locationAllowed();
// Fills the framework's configuration for the speed-test screen.
void configureSpeedTest(std::string_view sendReportDefault = kSendReportDefault);
// The report's details from the signed-in user, the bundle, the settings and the store.
corvina::LogEmailModel diagnosticsEmailModel();
// The store files (extension exactly "sqlite") directly inside `folder`, in listing order;
// nothing when it can't be listed.
std::vector<std::filesystem::path> storeFiles(const std::filesystem::path& folder);

// Zips the logs and the store and opens the mail composer over `host`, with the loader on it;
// `finished` gets the composer's result on the main queue while `host` lives.
using DiagnosticsMailFinished = std::function<void(platform::mail::MFMailComposeResult)>;
void emailDiagnosticsReport(const std::shared_ptr<platform::ui::UIViewController>& host,
                            DiagnosticsMailFinished finished);
// Takes the loader off `host` and tells the user how the report mail ended (pop-up and journey
// line by result; `sentJourney` for a sent mail).
void showDiagnosticsMailResult(const std::shared_ptr<platform::ui::UIViewController>& host,
                               platform::mail::MFMailComposeResult result,
                               const std::string& sentJourney);

}  // namespace tallowmere
