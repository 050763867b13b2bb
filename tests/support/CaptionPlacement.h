#pragma once

namespace platform::ui {
class UILabel;
}

namespace tests {

// Where a second caption stands to a first one on screen: on the same line to its right
// (`beside`), or below it at the same left edge.
void expectPlaced(const platform::ui::UILabel& first, const platform::ui::UILabel& second,
                  bool beside);

}  // namespace tests
