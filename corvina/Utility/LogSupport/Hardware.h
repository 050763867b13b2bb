#pragma once

#include <chrono>
#include <string>

namespace corvina {

// Device facts for the diagnostics, read on the caller's thread. Phone facts without a Linux
// source get the honest Linux answer, each noted where it is read.
class Hardware {
 public:
  // Read once on first use: DMI product name (else the machine name), host name, kernel name and
  // release. deviceName may be replaced by callers.
  static std::string deviceModel();
  static std::string deviceName();
  static void setDeviceName(std::string name);
  static std::string systemName();
  static std::string systemVersion();

  // The moment the host last started: now minus /proc/uptime.
  static std::chrono::system_clock::time_point uptime();
  // The main screen's size in points.
  static double screenWidth();
  static double screenHeight();
  // The first backlight's brightness from 0 to 1; 1.0 on hosts without a backlight.
  static double screenBrightness();
  static bool isMultitaskingSupported();
  // A battery charging or full, or a mains supply online.
  static bool isPluggedIn();
  static bool isJailbroken();
  // Whether a tracer (debugger) is attached, from TracerPid.
  static bool isDebuggerAttached();
  // uname's machine name, and its short model name from the table, else "Unknown".
  static std::string deviceVersionCode();
  static std::string deviceVersion();
  static std::string deviceVersion(std::string_view versionCode);
};

}  // namespace corvina
