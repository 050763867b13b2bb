#pragma once

#include <string>
#include <vector>

namespace tests {

// The texts of the journey lines written so far, in order.
std::vector<std::string> journeyTexts();

}  // namespace tests
