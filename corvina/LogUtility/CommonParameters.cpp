#include "corvina/LogUtility/CommonParameters.h"

namespace corvina {
namespace {

std::mutex& globalsMutex() {
  static std::mutex* const mutex = new std::mutex();
  return *mutex;
}

FrameworkGlobals& globals() {
  static FrameworkGlobals* const values = new FrameworkGlobals();
  return *values;
}

}  // namespace

FrameworkGlobals frameworkGlobals() {
  std::lock_guard lock(globalsMutex());
  return globals();
}

void updateFrameworkGlobals(const std::function<void(FrameworkGlobals&)>& update) {
  std::lock_guard lock(globalsMutex());
  update(globals());
}

CommonParameters& CommonParameters::sharedInstance() {
  static CommonParameters* const instance = new CommonParameters();
  return *instance;
}

CommonParameters::CommonParameters() : fileName_(frameworkGlobals().LOG_FILE_NAME) {}

bool CommonParameters::mobileView() const {
  std::lock_guard lock(mutex_);
  return mobileView_;
}

void CommonParameters::setMobileView(bool value) {
  std::lock_guard lock(mutex_);
  mobileView_ = value;
  updateFrameworkGlobals([value](FrameworkGlobals& g) { g.MOBILE_VIEW = value; });
}

std::string CommonParameters::moduleCode() const {
  std::lock_guard lock(mutex_);
  return moduleCode_;
}

void CommonParameters::setModuleCode(std::string value) {
  std::lock_guard lock(mutex_);
  moduleCode_ = std::move(value);
  updateFrameworkGlobals([this](FrameworkGlobals& g) { g.MODULE_CODE = moduleCode_; });
}

std::string CommonParameters::logTxtFilePrefix() const {
  std::lock_guard lock(mutex_);
  return logTxtFilePrefix_;
}

void CommonParameters::setLogTxtFilePrefix(std::string value) {
  std::lock_guard lock(mutex_);
  logTxtFilePrefix_ = std::move(value);
  updateFrameworkGlobals(
      [this](FrameworkGlobals& g) { g.LOG_TXT_FILE_PREFIX = logTxtFilePrefix_; });
}

std::string CommonParameters::fileName() const {
  std::lock_guard lock(mutex_);
  return fileName_;
}

void CommonParameters::setFileName(std::string value) {
  std::lock_guard lock(mutex_);
  fileName_ = std::move(value);
  updateFrameworkGlobals([this](FrameworkGlobals& g) { g.LOG_FILE_NAME = fileName_; });
}

void CommonParameters::resetForTesting() {
  updateFrameworkGlobals([](FrameworkGlobals& g) { g = FrameworkGlobals(); });
  std::lock_guard lock(mutex_);
  mobileView_ = true;
  moduleCode_.clear();
  logTxtFilePrefix_.clear();
  fileName_ = FrameworkGlobals().LOG_FILE_NAME;
}

}  // namespace corvina
