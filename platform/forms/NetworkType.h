#pragma once

namespace platform::forms {

// The forms engine's network type. Values outside the named ones can occur (raw integers).
enum class NETWORK_TYPE : int { wifi = 1, twoG = 2, threeG = 3, fourG = 4, fiveG = 5, unknown = 6 };

}  // namespace platform::forms
