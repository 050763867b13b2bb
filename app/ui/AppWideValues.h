#pragma once

#include <string>

namespace tallowmere {

// The server's base URL and the tenant code that every request uses. Empty at start; the
// splash, sign-in and settings screens keep them in step with the user defaults "ServiceUrl" and
// "TenantCode". Written on the main queue, read by procedures on their own threads: guarded.
std::string serviceUrl();
void setServiceUrl(std::string url);
std::string tenantCode();
void setTenantCode(std::string code);

}  // namespace tallowmere
