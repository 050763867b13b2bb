/*
 * Keeps one process-wide FrameworkGlobals behind its own mutex; readers get copies and changes go
 * only through updateFrameworkGlobals. CommonParameters is a singleton whose setters store a value
 * under the instance's mutex and then copy it into the matching FrameworkGlobals field. The
 * instance starts with fileName taken from the globals. Its other fields keep their defaults, and
 * nothing reaches the globals until a setter runs.
 */
#include "corvina/LogUtility/CommonParameters.h"

namespace corvina {
namespace {

// Created on first use and never destroyed, so code running during static destruction can still
// lock it.
std::mutex& globalsMutex() {
  static std::mutex* const mutex = new std::mutex();
  return *mutex;
}

FrameworkGlobals& globals() {
  static FrameworkGlobals* const values = new FrameworkGlobals();
  return *values;
}

}  // namespace

// Returns a copy, so a caller reads a consistent set of values without holding the lock.
FrameworkGlobals frameworkGlobals() {
  std::lock_guard lock(globalsMutex());
  return globals();
}

void updateFrameworkGlobals(const std::function<void(FrameworkGlobals&)>& update) {
  std::lock_guard lock(globalsMutex());
  // update runs with the lock held; calling frameworkGlobals or updateFrameworkGlobals from inside
  // it would deadlock on this non-recursive mutex.
  update(globals());
}

CommonParameters& CommonParameters::sharedInstance() {
  static CommonParameters* const instance = new CommonParameters();
  return *instance;
}

CommonParameters::CommonParameters() : fileName_(frameworkGlobals().LOG_FILE_NAME) {}

bool CommonParameters::mobileView() const { return read(mobileView_); }
void CommonParameters::setMobileView(bool value) {
  write(mobileView_, &FrameworkGlobals::MOBILE_VIEW, value);
}

std::string CommonParameters::moduleCode() const { return read(moduleCode_); }
void CommonParameters::setModuleCode(std::string value) {
  write(moduleCode_, &FrameworkGlobals::MODULE_CODE, std::move(value));
}

std::string CommonParameters::logTxtFilePrefix() const { return read(logTxtFilePrefix_); }
void CommonParameters::setLogTxtFilePrefix(std::string value) {
  write(logTxtFilePrefix_, &FrameworkGlobals::LOG_TXT_FILE_PREFIX, std::move(value));
}

std::string CommonParameters::fileName() const { return read(fileName_); }
void CommonParameters::setFileName(std::string value) {
  write(fileName_, &FrameworkGlobals::LOG_FILE_NAME, std::move(value));
}

template <typename T>
T CommonParameters::read(const T& member) const {
  std::lock_guard lock(mutex_);
  return member;
}

template <typename T>
void CommonParameters::write(T& member, T FrameworkGlobals::*global, T value) {
  std::lock_guard lock(mutex_);
  member = std::move(value);
  updateFrameworkGlobals([&](FrameworkGlobals& g) { g.*global = member; });
}

void CommonParameters::resetForTesting() {
  updateFrameworkGlobals([](FrameworkGlobals& g) { g = FrameworkGlobals(); });
  std::lock_guard lock(mutex_);
  mobileView_ = true;
  moduleCode_.clear();
  logTxtFilePrefix_.clear();
  // Taken from a fresh FrameworkGlobals, matching what the constructor reads from reset globals.
  fileName_ = FrameworkGlobals().LOG_FILE_NAME;
}

}  // namespace corvina
