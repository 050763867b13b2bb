#pragma once

#include <string>
#include <vector>

namespace platform::ui {
class UIView;
}

namespace tests {

// What a person can't read of the labels shown under `root`: each label whose text its frame
// cuts (truncated, or more lines than the frame is high), and each pair of labels whose text
// overlaps. Measured with the installed text metrics (DrawnTextMetrics for the PNG's own).
std::vector<std::string> unreadableTexts(const platform::ui::UIView& root);

}  // namespace tests
