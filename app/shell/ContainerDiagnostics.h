#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "corvina/LogUtility/LogEmailModel.h"

namespace tallowmere {

// Where the speed test checks the server when the configuration names no "VarnholtAPI".
inline constexpr const char* kDefaultConnectionTestUrl =
    "https://connect.brantwell.com/VarnholtAPI/api/Connection/Test";
// The maker's support and quality-assurance mailboxes, first recipients of every report.
inline constexpr const char* kSupportMailbox = "mobilesupport@brantwell.com";
inline constexpr const char* kQualityMailbox = "mobileqa@brantwell.com";

// The 21 speed-test texts the framework shows, by its keys, localized.
std::map<std::string, std::string> speedTestTexts();
// Fills the framework's configuration for the speed-test screen.
void configureSpeedTest();
// The report's details from the signed-in user, the bundle, the settings and the store.
corvina::LogEmailModel diagnosticsEmailModel();
// The store files (extension exactly "sqlite") directly inside `folder`, in listing order;
// nothing when it can't be listed.
std::vector<std::filesystem::path> storeFiles(const std::filesystem::path& folder);

}  // namespace tallowmere
