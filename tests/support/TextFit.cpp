/*
 * Finds labels under a view tree whose text can't be read. collect walks the tree depth first for
 * non-empty labels visible up to the root. Each label is laid out at its own width and line limit
 * to see whether its text is cut. Then every pair's on-screen text boxes are tested for overlap.
 */
#include "tests/support/TextFit.h"

#include <memory>
#include <utility>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UILabel.h"

namespace tests {

namespace ui = platform::ui;

namespace {

bool shown(const ui::UIView& view, const ui::UIView& root) {
  for (const ui::UIView* at = &view; at != nullptr; at = at->superview().get()) {
    // A view counts as hidden if it or any ancestor up to the root is hidden or nearly
    // transparent; a view not under root is judged by all its ancestors.
    if (at->isHidden() || at->alpha() <= 0.01) return false;
    if (at == &root) return true;
  }
  return true;
}

void collect(const ui::UIView& view, const ui::UIView& root,
             std::vector<std::shared_ptr<ui::UILabel>>& labels) {
  for (const auto& subview : view.subviews()) {
    if (auto label = std::dynamic_pointer_cast<ui::UILabel>(subview);
        label && !label->text().value_or("").empty() && shown(*label, root)) {
      labels.push_back(label);
    }
    // Descends into every subview, labels and hidden views included, since shown() checks each
    // label itself.
    collect(*subview, root, labels);
  }
}

// Where the label's text lies on screen: its lines at the label's width, from its top left.
ui::CGRect textOnScreen(const ui::UILabel& label, const ui::TextLayout& layout) {
  // The text box is no larger than the frame and centred vertically; horizontally it follows the
  // alignment, so a 40-wide text right-aligned in a frame from 0 to 100 spans 60 to 100.
  const auto frame = label.convert(label.bounds(), nullptr);
  const auto size = layout.size();
  const ui::CGFloat width = std::min(size.width, frame.width());
  const ui::CGFloat left =
      label.textAlignment() == ui::NSTextAlignment::right    ? frame.maxX() - width
      : label.textAlignment() == ui::NSTextAlignment::center ? frame.midX() - width / 2
                                                             : frame.minX();
  const ui::CGFloat height = std::min(size.height, frame.height());
  return {left, frame.midY() - height / 2, width, height};
}

}  // namespace

std::vector<std::string> unreadableTexts(const ui::UIView& root) {
  std::vector<std::shared_ptr<ui::UILabel>> labels;
  collect(root, root, labels);
  std::vector<std::string> unreadable;
  std::vector<std::pair<std::string, ui::CGRect>> texts;
  for (const auto& label : labels) {
    const auto text = *label->text();
    const ui::TextLayout layout(ui::NSAttributedString(text), label->font(),
                                label->bounds().width(), label->numberOfLines(),
                                label->lineBreakMode());
    // Half a point of slack lets rounding in the laid-out height pass.
    if (layout.isTruncated() || layout.size().height > label->bounds().height() + 0.5) {
      unreadable.push_back("\"" + text + "\" is cut");
    }
    texts.emplace_back(text, textOnScreen(*label, layout));
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const auto& [a, aFrame] = texts[i];
      const auto& [b, bFrame] = texts[j];
      // The intersection of the two boxes: its origin is the larger of the minimum edges, and its
      // size is the smaller maximum edge minus that origin, which is negative when the boxes miss.
      const auto overlap = ui::CGRect(std::max(aFrame.minX(), bFrame.minX()),
                                      std::max(aFrame.minY(), bFrame.minY()), 0, 0);
      const ui::CGFloat width = std::min(aFrame.maxX(), bFrame.maxX()) - overlap.minX();
      const ui::CGFloat height = std::min(aFrame.maxY(), bFrame.maxY()) - overlap.minY();
      // Glyphs of one line may reach a point into the next line's box.
      if (width > 1 && height > 1) unreadable.push_back("\"" + a + "\" over \"" + b + "\"");
    }
  }
  return unreadable;
}

}  // namespace tests
