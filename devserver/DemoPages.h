#pragma once

#include <optional>
#include <string_view>

#include "devserver/Operation.h"

namespace tallowmere::devserver {

// The maker's small public pages the demo serves for GET: "pages/contact" and "pages/privacy"
// (HTML); nothing for any other path.
std::optional<OperationAnswer> demoPage(std::string_view path);

}  // namespace tallowmere::devserver
