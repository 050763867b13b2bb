#pragma once

#include <string>

namespace tallowmere {

// " with Multiple scan" while the cycle count is in its multiple-scan mode (selected scan index
// 1), " with Single scan" for every other index; follows the request cause of the list-form
// cycle count calls.
std::string scanModeCauseSuffix();

}  // namespace tallowmere
