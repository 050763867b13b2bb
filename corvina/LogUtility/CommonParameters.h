#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace corvina {

// Framework-wide values the trace log reads. Written from the host's thread and the trace queue,
// so they are reached through a snapshot and a locked update.
struct FrameworkGlobals {
  bool MOBILE_VIEW = true;
  std::string MODULE_CODE;
  std::string TIME_ZONE_OFFSET_VALUE = "19800";
  std::string LOG_TXT_FILE_PREFIX = "Orlendale";
  std::string DEFAULT_LOG_TXT_FILE = "log.txt";
  std::string LOG_FILE_NAME = "Tallowmere_Log_iOS.txt";
};

FrameworkGlobals frameworkGlobals();
void updateFrameworkGlobals(const std::function<void(FrameworkGlobals&)>& update);

// The trace log's settings. Every write also copies the new value into its framework-wide value;
// creating the instance copies nothing.
class CommonParameters {
 public:
  static CommonParameters& sharedInstance();

  bool mobileView() const;
  void setMobileView(bool value);
  std::string moduleCode() const;
  void setModuleCode(std::string value);
  std::string logTxtFilePrefix() const;
  void setLogTxtFilePrefix(std::string value);
  std::string fileName() const;
  void setFileName(std::string value);

  // Back to a fresh instance and the framework-wide values' initial values.
  void resetForTesting();

 private:
  CommonParameters();

  template <typename T>
  T read(const T& member) const;
  // Sets the member and copies it into its framework-wide value.
  template <typename T>
  void write(T& member, T FrameworkGlobals::*global, T value);

  mutable std::mutex mutex_;
  bool mobileView_ = true;
  std::string moduleCode_;
  std::string logTxtFilePrefix_;
  std::string fileName_;
};

}  // namespace corvina
