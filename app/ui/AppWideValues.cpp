/*
 * Keeps the service URL and tenant code in one function-local static, guarding each read and write
 * with its mutex so every caller, on any thread, gets or replaces the whole string.
 */
#include "app/ui/AppWideValues.h"

#include <mutex>

namespace tallowmere {
namespace {

struct Values {
  std::mutex mutex;
  std::string serviceUrl;
  std::string tenantCode;
};

Values& values() {
  static Values shared;
  return shared;
}

// Returns a copy made under the lock, so no caller holds a reference into the shared string.
std::string read(std::string Values::*field) {
  std::lock_guard lock(values().mutex);
  return values().*field;
}

void write(std::string Values::*field, std::string text) {
  std::lock_guard lock(values().mutex);
  values().*field = std::move(text);
}

}  // namespace

std::string serviceUrl() { return read(&Values::serviceUrl); }
void setServiceUrl(std::string url) { write(&Values::serviceUrl, std::move(url)); }
std::string tenantCode() { return read(&Values::tenantCode); }
void setTenantCode(std::string code) { write(&Values::tenantCode, std::move(code)); }

}  // namespace tallowmere
