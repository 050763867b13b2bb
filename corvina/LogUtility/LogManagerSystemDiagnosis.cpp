// The system log's snapshot of the device's state.
#include <nlohmann/json.hpp>

#include "corvina/LogUtility/LogManager.h"
#include "corvina/Utility/LogSupport/DiskStatus.h"
#include "corvina/Utility/LogSupport/System.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/NumberText.h"

namespace corvina {
namespace {

// Not 2^30: the figures have always been written with this divisor.
constexpr double kBytesPerGB = 1074000000.0;

// Rounds to two decimal places first and leaves the text form to swiftDouble; 12.3456 is rounded
// to 12.35 before formatting.
std::string roundedText(double value) {
  return platform::text::swiftDouble(platform::text::rounded(value, 2));
}

// Divides by kBytesPerGB and appends " GB", so 2148000000 bytes becomes 2.0 before rounding.
std::string gigabytes(double bytes) { return roundedText(bytes / kBytesPerGB) + " GB"; }

// Booleans are written as the strings "true" and "false", not as JSON booleans.
std::string truthText(bool value) { return value ? "true" : "false"; }

// A date's default text form: "2024-03-05 06:12:40 +0000".
std::string defaultDateText(std::chrono::system_clock::time_point date) {
  // The POSIX locale and UTC fix the text, so it does not follow the device's language or time
  // zone.
  platform::text::DateFormatter formatter;
  formatter.setLocale("en_US_POSIX");
  formatter.setTimeZone(platform::text::TimeZone::utc());
  formatter.setDateFormat("yyyy-MM-dd HH:mm:ss Z");
  return formatter.string(date);
}

}  // namespace

void CorvinaLogManager::logSystemDiagnosis(std::string_view screen, std::string_view desc,
                                           std::string_view line, std::string_view function) {
  // Each probe is a reading of its own, in this order.
  nlohmann::json entry = nlohmann::json::object();
  // nlohmann::json's default object keeps its keys sorted, so the written entry lists them
  // alphabetically, not in this order.
  entry[std::string(kTimeStampKey)] = getFormattedTime();
  entry["CPU_usage_thread"] = roundedText(System::cpu::applicationUsage());
  entry["CPU_logicalCores"] = std::to_string(System::cpu::logicalCores());
  entry["CPU_physicalCores"] = std::to_string(System::cpu::physicalCores());
  // systemUsage() is called once per field, and its values go in as returned rather than as text.
  entry["CPU_system_usage"] = System::cpu::systemUsage().system;
  entry["CPU_idle"] = System::cpu::systemUsage().idle;
  entry["Application_Memory_Available"] = gigabytes(System::memory::applicationUsage().total);
  entry["Application_Memory_Usage"] = gigabytes(System::memory::applicationUsage().used);
  entry["Active_Device_Memory"] = gigabytes(System::memory::systemUsage().active);
  entry["Inactive_Device_Memory"] = gigabytes(System::memory::systemUsage().inactive);
  // Disk figures go in as DiskStatus returns them, without the GB conversion used for memory.
  entry["Free_Device_Memory"] = DiskStatus::freeDiskSpace();
  entry["Used_Device_Memory"] = DiskStatus::usedDiskSpace();
  entry["Total_Device_Memory"] = DiskStatus::totalDiskSpace();
  // The uptime value is formatted as a date with defaultDateText.
  entry["Device_Uptime"] = defaultDateText(System::hardware::uptime());
  entry["Device_isJailbroken"] = truthText(System::hardware::isJailbroken());
  entry["Device_isMultitaskingSupported"] = truthText(System::hardware::isMultitaskingSupported());
  entry["Device_isPluggedIn"] = truthText(System::hardware::isPluggedIn());
  entry["Device_screenBrightness"] = roundedText(System::hardware::screenBrightness());
  entry["Device_isDebuggerAttached"] = truthText(System::hardware::isDebuggerAttached());
  entry["Device_isLowPowerModeEnabled"] = truthText(System::isLowPowerModeEnabled());
  entry["Screen"] = screen;
  entry["Description"] = desc;
  entry["Line_No"] = line;
  entry["Function"] = function;
  // The whole object goes to systemLog in one dumpJson call.
  dumpJson(systemLog, entry);
}

}  // namespace corvina
