#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::ui {
class UINavigationBar;
class UIWindow;
}  // namespace platform::ui

namespace tests {

// What a person can't make out on a navigation bar: each shown label (by its text) and image (by
// its name) on `bar` whose pixels in a snapshot of `window`, saved as `file`, hardly differ from
// the bar's own colour (a contrast under 3:1).
std::vector<std::string> unseenOnBar(const platform::ui::UIWindow& window,
                                     const platform::ui::UINavigationBar& bar,
                                     const std::filesystem::path& file);

}  // namespace tests
