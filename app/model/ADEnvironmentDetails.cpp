/*
 * Fills an environment's details from a parsed dictionary: first the flat fields through the
 * key-to-member table, then the nested Azure configuration.
 */
#include "app/model/ADEnvironmentDetails.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;
using Details = ADEnvironmentDetails;

namespace {

// Each entry pairs a dictionary key with the member it fills, and readFields walks the whole
// table.
constexpr Field<Details> kFields[] = {
    {"appImage", &Details::appImage},
    {"adEnabled", &Details::adEnabled},
    {"environment", &Details::environment},
    {"email", &Details::email},
    {"lastActivityDate", &Details::lastActivityDate},
    {"password", &Details::password},
    {"rememberMe", &Details::rememberMe},
    {"tenantCode", &Details::tenantCode},
    {"userName", &Details::userName},
    {"version", &Details::version},
    {"versionCode", &Details::versionCode},
    {"validationType", &Details::validationType},
    {"appImageModifiedDate", &Details::appImageModifiedDate},
    {"isAzureAD", &Details::isAzureAD},
};

}  // namespace

ADEnvironmentDetails::ADEnvironmentDetails(const Value& dictionary) {
  readFields(dictionary, *this, {kFields});
  // Stays at its default when the dictionary has no object under "azureConfiguration".
  if (const Value* settings = nestedObject(dictionary, "azureConfiguration")) {
    azureConfiguration = AzureConfiguration(*settings);
  }
}

}  // namespace tallowmere
