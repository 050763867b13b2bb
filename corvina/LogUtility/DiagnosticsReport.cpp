/*
 * Builds the diagnostics report text and the attachment names from a LogEmailModel. Each report
 * line is a label and a value, with missing details read as empty text or "N/A". The warehouse
 * layout is chosen when the configured product name equals Kestrelwick's raw value. The device
 * line joins model, system name and system version.
 */
#include "corvina/LogUtility/DiagnosticsReport.h"

#include <utility>
#include <vector>

#include "corvina/LogUtility/CorvinaConfiguration.h"
#include "corvina/LogUtility/Enumerations.h"
#include "corvina/LogUtility/LogTracer.h"
#include "corvina/Utility/LogSupport/DeviceType.h"
#include "corvina/Utility/LogSupport/Hardware.h"

namespace corvina {
namespace {

constexpr const char* kBullet = "\u2022 ";
constexpr const char* kDefaultFileName = "Diagnostics.zip";

std::string orEmpty(const std::optional<std::string>& value) { return value.value_or(""); }
std::string orNotAvailable(const std::optional<std::string>& value) {
  return value.value_or("N/A");
}

// Searching resumes after the inserted text, so a replacement that itself contains `from` is not
// replaced again. Example: "Store.sqlite" finds ".sqlite" at index 5 and becomes
// "Storesqlite.zip".
std::string replacingAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

ReportDevice ReportDevice::current() {
  return {std::string(DeviceType::current().displayName()) + " - " + Hardware::systemName() + " " +
              Hardware::systemVersion(),
          mainScreenResolutionText()};
}

std::string diagnosticsReportText(const LogEmailModel& details, const ReportDevice& device,
                                  bool warehouseLayout) {
  // This order is the order of the report's bullet lines; the layout only changes the lines
  // between Company and Service URL.
  std::vector<std::pair<const char*, std::string>> lines{
      {"User", orEmpty(details.userId) + " - " + orNotAvailable(details.userName)},
      {"Company", orEmpty(details.company)},
  };
  if (warehouseLayout) {
    lines.emplace_back("Warehouse", orEmpty(details.serviceCenter));
    lines.emplace_back("Tenant Code", orNotAvailable(details.tenantCode));
  } else {
    lines.emplace_back("Service Center", orEmpty(details.serviceCenter));
  }
  lines.emplace_back("Service URL", orEmpty(details.serviceUrl));
  lines.emplace_back("App Version", orNotAvailable(details.versionNumber));
  lines.emplace_back("Device Info", device.deviceInfo);
  lines.emplace_back("Device Resolution", device.resolution);

  // Example: appName "App", userId "7" and no userName give "App Diagnostics details :\n\n• User :
  // 7 - N/A". The text ends with two newlines after the last line.
  std::string text = orEmpty(details.appName) + " Diagnostics details :\n";
  for (const auto& [label, value] : lines) {
    text += "\n";
    text += kBullet;
    text += label;
    text += " : " + value;
  }
  return text + "\n\n";
}

bool usesWarehouseLayout() {
  const auto& productName = CorvinaConfiguration::sharedInstance().productName;
  // An unset product name means the standard layout.
  return productName && *productName == rawValue(ProductName::Kestrelwick);
}

std::string logsArchiveName(const LogEmailModel& details) {
  // A fileName that is present but empty is kept as it is.
  return details.fileName.value_or(kDefaultFileName);
}

std::string logsAttachmentName(const LogEmailModel& details) {
  return orEmpty(details.appName) + "_" + logsArchiveName(details);
}

std::string databaseAttachmentName(const std::string& databaseFileName) {
  return replacingAll(databaseFileName, ".sqlite", "sqlite.zip");
}

}  // namespace corvina
