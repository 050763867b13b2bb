/*
 * Reads the four Azure AD settings from the server's object, taking the redirect URI from
 * "iOSRedirectURI".
 */
#include "app/model/AzureConfiguration.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;

AzureConfiguration::AzureConfiguration(const Value& dictionary) {
  if (!dictionary.is_object()) return;
  redirectURI = text(dictionary, "iOSRedirectURI");
  clientId = text(dictionary, "clientID");
  instanceUrl = text(dictionary, "instanceURL");
  tenantId = text(dictionary, "tenantID");
}

}  // namespace tallowmere
