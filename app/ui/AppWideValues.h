#pragma once

#include <string>

#include "platform/ui/UIColor.h"

namespace tallowmere {

// The server's base URL and the tenant code that every request uses. Empty at start; the
// splash, sign-in and settings screens keep them in step with the user defaults "ServiceUrl" and
// "TenantCode". Written on the main queue, read by procedures on their own threads: guarded.
std::string serviceUrl();
void setServiceUrl(std::string url);
std::string tenantCode();
void setTenantCode(std::string code);

// The host the reachability listener watches.
inline constexpr const char* reachabilityHost = "example.com";

// Behind every pop-up and banner: black at 62 %.
inline constexpr platform::ui::UIColor popupBackdropColor{0, 0, 0, 0.62};

// The regular and bold faces of cells and screens.
inline constexpr const char* helveticaFontName = "Helvetica";
inline constexpr const char* helveticaBoldFontName = "Helvetica-Bold";

}  // namespace tallowmere
