/*
 * Collects device facts from uname, the host name, files under the ProbeSources root (DMI, /proc,
 * backlight and power-supply folders) and the main UIScreen. Model, host name, kernel name and
 * release are read once into a DeviceTexts held behind a mutex; setDeviceName replaces the cached
 * name for every later caller. All other facts are read afresh on each call. deviceVersion maps
 * uname's machine name through kShortModels, a table with its own names (for example "iPadMini2"
 * and "Simulator").
 */
#include "corvina/Utility/LogSupport/Hardware.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <mutex>
#include <string_view>

#include "corvina/Utility/LogSupport/ProbeSources.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/UIScreen.h"

namespace corvina {
namespace {

struct ShortModel {
  std::string_view name;
  // Entries are matched against a version code; the unused slots are skipped by deviceVersion, so
  // they never match.
  std::array<std::string_view, 4> identifiers;  // unused slots stay empty
};

constexpr std::array<ShortModel, 30> kShortModels{{
    {"iPhone4", {"iPhone3,1", "iPhone3,2", "iPhone3,3"}},
    {"iPhone4S", {"iPhone4,1", "iPhone4,2", "iPhone4,3"}},
    {"iPhone5", {"iPhone5,1", "iPhone5,2"}},
    {"iPhone5C", {"iPhone5,3", "iPhone5,4"}},
    {"iPhone5S", {"iPhone6,1", "iPhone6,2"}},
    {"iPhone6", {"iPhone7,2"}},
    {"iPhone6Plus", {"iPhone7,1"}},
    {"iPhone6S", {"iPhone8,1"}},
    {"iPhone6SPlus", {"iPhone8,2"}},
    {"iPhoneSE", {"iPhone8,4"}},
    {"iPhone7", {"iPhone9,1", "iPhone9,3"}},
    {"iPhone7Plus", {"iPhone9,2", "iPhone9,4"}},
    {"iPad1", {"iPad1,1"}},
    {"iPad2", {"iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4"}},
    {"iPad3", {"iPad3,1", "iPad3,2", "iPad3,3"}},
    {"iPad4", {"iPad3,4", "iPad3,5", "iPad3,6"}},
    {"iPadAir", {"iPad4,1", "iPad4,2", "iPad4,3"}},
    {"iPadAir2", {"iPad5,3", "iPad5,4"}},
    {"iPadMini", {"iPad2,5", "iPad2,6", "iPad2,7"}},
    {"iPadMini2", {"iPad4,4", "iPad4,5", "iPad4,6"}},
    {"iPadMini3", {"iPad4,7", "iPad4,8", "iPad4,9"}},
    {"iPadMini4", {"iPad5,1", "iPad5,2"}},
    {"iPadPro", {"iPad6,3", "iPad6,4", "iPad6,7", "iPad6,8"}},
    {"iPodTouch1Gen", {"iPod1,1"}},
    {"iPodTouch2Gen", {"iPod2,1"}},
    {"iPodTouch3Gen", {"iPod3,1"}},
    {"iPodTouch4Gen", {"iPod4,1"}},
    {"iPodTouch5Gen", {"iPod5,1"}},
    {"iPodTouch6Gen", {"iPod7,1"}},
    {"Simulator", {"i386", "x86_64"}},
}};

struct DeviceTexts {
  std::string model;
  std::string name;
  std::string systemName;
  std::string systemVersion;
};

// If uname fails, every field is left as an empty string, so callers get "" rather than garbage.
struct utsname unameFields() {
  struct utsname names {};
  if (::uname(&names) != 0) names = {};
  return names;
}

// Allocated once and never freed, so no destructor runs for it at exit.
std::mutex& deviceMutex() {
  static std::mutex* const mutex = new std::mutex();
  return *mutex;
}

DeviceTexts readDeviceTexts() {
  const auto names = unameFields();
  char host[256] = {};
  // One byte is held back from gethostname, so the buffer always ends in a zero even when the name
  // is truncated. A failure gives an empty name.
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = 0;
  // A PC names its model in DMI; other hosts fall back on the machine name.
  auto model = ProbeSources::readLine("sys/class/dmi/id/product_name").value_or("");
  if (model.empty()) model = names.machine;
  return {model, host, names.sysname, names.release};
}

// Built on first use under deviceMutex (every caller locks first) and never freed, so later calls
// return the cached texts.
DeviceTexts& deviceTexts() {
  static DeviceTexts* const texts = new DeviceTexts(readDeviceTexts());
  return *texts;
}

// Copies the chosen field while holding the lock, so a concurrent setDeviceName cannot tear the
// read.
std::string deviceText(std::string DeviceTexts::*field) {
  std::lock_guard lock(deviceMutex());
  return deviceTexts().*field;
}

}  // namespace

std::string Hardware::deviceModel() { return deviceText(&DeviceTexts::model); }
std::string Hardware::deviceName() { return deviceText(&DeviceTexts::name); }
std::string Hardware::systemName() { return deviceText(&DeviceTexts::systemName); }
std::string Hardware::systemVersion() { return deviceText(&DeviceTexts::systemVersion); }

void Hardware::setDeviceName(std::string name) {
  std::lock_guard lock(deviceMutex());
  deviceTexts().name = std::move(name);
}

// Parses the first number in /proc/uptime. If the file is missing or cannot be parsed, seconds
// stays 0 and the result is now. For example, "3600.5 ..." gives now minus one hour and half a
// second.
std::chrono::system_clock::time_point Hardware::uptime() {
  double seconds = 0;
  if (const auto text = ProbeSources::read("proc/uptime")) {
    try {
      seconds = std::stod(*text);
    } catch (const std::exception&) {
    }
  }
  return platform::Clock::now() - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                      std::chrono::duration<double>(seconds));
}

double Hardware::screenWidth() { return platform::ui::UIScreen::main().bounds().width(); }
double Hardware::screenHeight() { return platform::ui::UIScreen::main().bounds().height(); }

// Backlights are tried in sorted name order. For example, brightness 60 with max_brightness 120
// gives 0.5. A folder with a maximum of 0 or an unparsable value is passed over.
double Hardware::screenBrightness() {
  for (const auto& device : ProbeSources::list("sys/class/backlight")) {
    const std::string folder = "sys/class/backlight/" + device + "/";
    try {
      const double level = std::stod(ProbeSources::readLine(folder + "brightness").value_or(""));
      const double most = std::stod(ProbeSources::readLine(folder + "max_brightness").value_or(""));
      if (most > 0) return level / most;
    } catch (const std::exception&) {  // unreadable: try the next one
    }
  }
  return 1.0;  // a monitor without a backlight interface
}

// Every Linux host runs many programs at once.
bool Hardware::isMultitaskingSupported() { return true; }

// Supplies are checked in sorted order. A battery counts only when it is charging or full; any
// other supply type counts when its online file reads "1".
bool Hardware::isPluggedIn() {
  for (const auto& supply : ProbeSources::list("sys/class/power_supply")) {
    const std::string folder = "sys/class/power_supply/" + supply + "/";
    const auto type = ProbeSources::readLine(folder + "type").value_or("");
    if (type == "Battery") {
      const auto status = ProbeSources::readLine(folder + "status").value_or("");
      if (status == "Charging" || status == "Full") return true;
    } else if (ProbeSources::readLine(folder + "online").value_or("") == "1") {
      return true;
    }
  }
  return false;  // no supply reports power: the state is unknown
}

// A Linux host has no vendor lock to break; its owner is root by design.
bool Hardware::isJailbroken() { return false; }

// A missing TracerPid line counts as 0, so the answer is then false.
bool Hardware::isDebuggerAttached() {
  const auto status = ProbeSources::read("proc/self/status");
  return status && procField(*status, "TracerPid").value_or(0) != 0;
}

// Returns an empty string when uname fails, and deviceVersion then gives "Unknown".
std::string Hardware::deviceVersionCode() { return unameFields().machine; }

std::string Hardware::deviceVersion() { return deviceVersion(deviceVersionCode()); }

// Returns the first table row listing the code, with an exact, case-sensitive comparison. For
// example, "x86_64" gives "Simulator".
std::string Hardware::deviceVersion(std::string_view versionCode) {
  for (const auto& model : kShortModels) {
    for (const auto identifier : model.identifiers) {
      if (!identifier.empty() && identifier == versionCode) return std::string(model.name);
    }
  }
  return "Unknown";
}

}  // namespace corvina
