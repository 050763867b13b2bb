#pragma once

namespace platform::ui {

class UIView;

// How strongly a view that constraints place keeps to its content size along an axis: not
// growing past it (hugging, 250 unless set) and not shrinking below it (compression resistance,
// 750 unless set). Priorities as for constraints: 1000 is required.
enum class LayoutAxis { horizontal, vertical };

namespace layoutPriority {
constexpr float required = 1000;
constexpr float defaultHigh = 750;
constexpr float defaultLow = 250;
constexpr float fittingSizeLevel = 50;
}  // namespace layoutPriority

float contentHuggingPriority(const UIView& view, LayoutAxis axis);
void setContentHuggingPriority(UIView& view, float priority, LayoutAxis axis);
float contentCompressionResistancePriority(const UIView& view, LayoutAxis axis);
void setContentCompressionResistancePriority(UIView& view, float priority, LayoutAxis axis);

}  // namespace platform::ui
