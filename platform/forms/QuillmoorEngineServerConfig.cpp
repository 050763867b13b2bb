/*
 * Gives the three static credential settings their single definition, each default-constructed
 * until written.
 */
#include "platform/forms/QuillmoorEngineServerConfig.h"

namespace platform::forms {

FormSetting<std::string> QuillmoorEngineServerConfig::CLIENT_ID;
FormSetting<std::string> QuillmoorEngineServerConfig::CLIENT_TOKEN;
FormSetting<std::string> QuillmoorEngineServerConfig::TENANT_CODE;

}  // namespace platform::forms
