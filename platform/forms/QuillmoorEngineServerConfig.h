#pragma once

#include <string>

#include "platform/forms/FormSetting.h"

namespace platform::forms {

// The forms service's client credentials, written by the app before each run. The values come
// from the server's configuration at run time; the app holds none of its own.
struct QuillmoorEngineServerConfig {
  static FormSetting<std::string> CLIENT_ID;
  static FormSetting<std::string> CLIENT_TOKEN;
  static FormSetting<std::string> TENANT_CODE;
};

}  // namespace platform::forms
