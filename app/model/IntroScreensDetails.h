#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallowmere {

// The tutorial pages. No server answer fills it; the tutorial builds its pages itself.
struct IntroScreensDetails {
  struct IntroductionInfo {
    std::int64_t id = 0;
    std::string introText;
    std::string imageUrl;
    std::int64_t sortOrder = 0;
    // The page's picture as encoded image bytes, once loaded.
    std::optional<std::vector<std::uint8_t>> image;
  };

  std::vector<IntroductionInfo> introductions;
  std::int64_t totalCount = 0;
};

}  // namespace tallowmere
