/*
 * Draws a window's view tree as a character grid. drawAsText picks a points-per-column scale from
 * the window width, and TextPainter walks the tree depth-first, mapping each view's window frame
 * to cells and writing into a TextCanvas. For each view it first blanks the cells under an opaque
 * background, then outlines it, then writes its own content, then paints its subviews in drawing
 * order, so later siblings overwrite earlier ones. The clip narrows as the walk descends through
 * views that clip to bounds or have masks. The painter remembers where image labels went, so later
 * ones on the same row steer clear of them.
 */
#include "platform/ui/frontend/ScreenText.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/ui/CALayer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/frontend/ImageLabel.h"
#include "platform/ui/frontend/TextCanvas.h"
#include "platform/ui/frontend/ViewWalk.h"

namespace platform::ui::frontend {
namespace {

// A character cell is about twice as tall as it is wide.
constexpr CGFloat cellAspect = 2;

// Counts characters rather than bytes, so multi-byte text centres and pads by its visible width.
int length(std::string_view text) { return static_cast<int>(utf8::characterCount(text)); }

// Each time an image is drawn as text it is also passed on for the missing-image warning, which
// prints a given name only once.
std::string imageText(const std::shared_ptr<UIImage>& image) {
  if (!image) return {};
  reportMissingImage(*image);
  return imageLabel(*image);
}

// Paints one window's tree into a canvas, the window's points scaled to the canvas's cells.
class TextPainter {
 public:
  // Rows are cellAspect times as tall as columns are wide, so a square frame spans about twice as
  // many columns as rows.
  TextPainter(TextCanvas& canvas, CGFloat pointsPerColumn)
      : canvas_(canvas), perColumn_(pointsPerColumn), perRow_(pointsPerColumn * cellAspect) {}

  void paint(const std::shared_ptr<UIView>& view, const CGRect& clip) {
    if (!isShown(*view)) return;
    const CGRect rect = frameInWindow(*view);
    // A control squeezed to no width or height has no room for its title.
    const bool squeezed = rect.width() <= 0 || rect.height() <= 0;
    // Only controls are dropped when squeezed; other zero-size views still go on to paint their
    // subviews.
    if (squeezed && dynamic_cast<const UIControl*>(view.get())) return;
    const CellRect cells = cellsOf(rect), clipCells = cellsOf(clip);
    const auto& layer = *view->layer();
    const auto background = view->backgroundColor();
    const bool filled = background && background->alpha() > 0;
    // Only a background and view both at least 0.99 opaque blank what lies below; a translucent
    // one leaves earlier text showing through.
    if (filled && background->alpha() >= 0.99 && view->alpha() >= 0.99) {
      canvas_.clear(mostlyCoveredCells(rect), clipCells);
    }
    // Controls show what they are with brackets; an outline would only make them taller.
    const bool edged = dynamic_cast<const UIControl*>(view.get()) == nullptr &&
                       (layer.borderWidth() > 0 || (layer.cornerRadius() > 0 && filled));
    // An outline needs at least three rows and four columns, so it leaves some room inside for
    // content.
    if (edged && cells.height() >= 3 && cells.width() >= 4) canvas_.outline(cells, clipCells);

    // Content is written before the subviews, so a subview overwrites its parent's text where the
    // two meet.
    const std::vector<std::shared_ptr<UIView>> covered = paintContent(*view, rect, clipCells);

    // Without clipsToBounds the subviews keep the parent's clip and may paint outside its frame; a
    // mask narrows the clip further to the mask's frame, moved into window coordinates.
    CGRect inner = view->clipsToBounds() ? intersection(clip, rect) : clip;
    if (const auto& mask = layer.mask()) {
      inner = intersection(inner, mask->frame().offsetBy(rect.minX(), rect.minY()));
    }
    for (const auto& subview : subviewsInDrawingOrder(*view)) {
      // A button paints its own title and image, so its title label and image view are skipped
      // here rather than drawn twice.
      if (std::find(covered.begin(), covered.end(), subview) == covered.end()) {
        paint(subview, inner);
      }
    }
  }

 private:
  // floor, unlike truncation, maps a point just left of 0 to column -1, which the canvas then
  // clips away.
  int column(CGFloat x) const { return static_cast<int>(std::floor(x / perColumn_)); }
  int row(CGFloat y) const { return static_cast<int>(std::floor(y / perRow_)); }
  CellRect cellsOf(const CGRect& rect) const {
    const CGRect r = rect.standardized();
    // Left and top round down and right and bottom round up, so any partial overlap counts: at 10
    // points per column, x from 15 to 31 covers columns 1 up to 4, exclusive.
    return {column(r.minX()), row(r.minY()), static_cast<int>(std::ceil(r.maxX() / perColumn_)),
            static_cast<int>(std::ceil(r.maxY() / perRow_))};
  }

  // The cells the rectangle covers at least half of: a hairline clears none.
  CellRect mostlyCoveredCells(const CGRect& rect) const {
    const CGRect r = rect.standardized();
    // At 10 points per column, x from 15 to 31 gives lround(1.5)=2 to lround(3.1)=3, one cell; a
    // hairline from 14 to 14.5 gives 1 to 1, no cell.
    const auto nearest = [](CGFloat value) { return static_cast<int>(std::lround(value)); };
    return {nearest(r.minX() / perColumn_), nearest(r.minY() / perRow_),
            nearest(r.maxX() / perColumn_), nearest(r.maxY() / perRow_)};
  }

  void writeAligned(std::string_view text, const CGRect& rect, int atRow, NSTextAlignment alignment,
                    const CellRect& clip) {
    int start = column(rect.minX());
    if (alignment == NSTextAlignment::center) {
      // The middle character lands on the frame's middle column: 5 characters with midX in column
      // 20 start at column 18.
      start = column(rect.midX()) - length(text) / 2;
    } else if (alignment == NSTextAlignment::right) {
      // Right alignment ends the text on the last column the frame touches.
      start = cellsOf(rect).right - length(text);
    }
    canvas_.write(start, atRow, text, clip);
  }

  void writeCentered(std::string_view text, const CGRect& rect, const CellRect& clip) {
    writeAligned(text, rect, row(rect.midY()), NSTextAlignment::center, clip);
  }

  // Paints what the view shows itself; answers the subviews that this already shows.
  std::vector<std::shared_ptr<UIView>> paintContent(UIView& view, const CGRect& rect,
                                                    const CellRect& clip) {
    if (auto* button = dynamic_cast<UIButton*>(&view)) {
      paintButton(*button, rect, clip);
      // Both are returned even when null; paint only compares them against real subviews.
      return {button->titleLabel(), button->imageView()};
    }
    if (auto* label = dynamic_cast<UILabel*>(&view)) {
      paintLabel(*label, rect, clip);
    } else if (auto* field = dynamic_cast<UITextField*>(&view)) {
      paintTextField(*field, rect, clip);
    } else if (auto* imageView = dynamic_cast<UIImageView*>(&view)) {
      paintImageLabel(*imageView, rect, clip);
    } else if (auto* spinner = dynamic_cast<UIActivityIndicatorView*>(&view)) {
      if (spinner->isAnimating()) writeCentered("(*)", rect, clip);
    } else if (auto* picker = dynamic_cast<UIPickerView*>(&view)) {
      paintPicker(*picker, rect, clip);
    } else if (auto* control = dynamic_cast<UIControl*>(&view);
               control != nullptr && control->subviews().empty()) {
      // A control of its own kind (a switch, a segmented control) says what state it is in.
      const std::string details = control->debugDetails();
      writeCentered("[" + (details.empty() ? std::string(control->className()) : details) + "]",
                    rect, clip);
    }
    return {};
  }

  // An image's label, centred on it, takes the room its neighbours on the line and the labels
  // drawn before it there leave, a blank cell apart from them; a longer label is cut short.
  void paintImageLabel(const UIImageView& imageView, const CGRect& rect, const CellRect& clip) {
    std::string text = imageText(imageView.image());
    if (text.empty()) return;
    const CellRect own = cellsOf(rect);
    const int line = row(rect.midY());
    const int centre = column(rect.midX());
    int left = clip.left, right = clip.right;
    const auto keepApart = [&](const CellRect& other) {
      // A rectangle whose middle is at or left of this label's centre column fences the left side,
      // any other the right; the extra cell keeps a blank between them.
      if (other.left + other.right <= 2 * centre) {
        left = std::max(left, other.right + 1);
      } else {
        right = std::min(right, other.left - 1);
      }
    };
    if (const auto parent = imageView.superview()) {
      for (const auto& sibling : parent->subviews()) {
        if (sibling.get() == &imageView || !isShown(*sibling)) continue;
        const CellRect other = cellsOf(frameInWindow(*sibling));
        // Siblings on other rows are ignored, and so are siblings that overlap the image, so only
        // neighbours beside it on its rows squeeze the label.
        if (other.top >= own.bottom || other.bottom <= own.top) continue;
        if (other.right <= own.left || other.left >= own.right) keepApart(other);
      }
    }
    for (const CellRect& drawn : imageLabelsDrawn_) {
      if (drawn.top == line) keepApart(drawn);
    }
    const int room = right - left;
    // Three cells is the least a cut label fits in, "<" plus "…>"; a narrower room shows nothing.
    if (room < 3) return;
    if (length(text) > room) {
      // The cut keeps room-2 characters and adds two, so the result fills the room exactly: a
      // 10-character label in 6 cells becomes its first 4 characters and "…>".
      text = std::string(utf8::slice(text, 0, static_cast<std::size_t>(room - 2))) + "…>";
    }
    const int width = length(text);
    // The width never exceeds the room, so the clamp's bounds stay in order; the label is centred
    // when it fits and pushed inward at the edges otherwise.
    const int start = std::clamp(centre - width / 2, left, right - width);
    canvas_.write(start, line, text, clip);
    // Recorded one row high on its line so later labels on that row keep apart from it.
    imageLabelsDrawn_.push_back({start, line, start + width, line + 1});
  }

  void paintButton(UIButton& button, const CGRect& rect, const CellRect& clip) {
    const std::string image = imageText(button.currentImage());
    const std::string title = button.currentTitle().value_or("");
    if (image.empty() && title.empty()) return;
    // With both an image and a title this gives "[<icon> Title]"; with only one of them no space
    // is added.
    writeCentered("[" + image + (image.empty() || title.empty() ? "" : " ") + title + "]", rect,
                  clip);
  }

  void paintLabel(const UILabel& label, const CGRect& rect, const CellRect& clip) {
    const TextLayout layout = label.currentLayout();
    NSTextAlignment alignment = label.textAlignment();
    if (auto text = label.attributedText(); text && text->length() > 0) {
      // The first character's alignment in attributed text overrides the label's own alignment.
      alignment = text->attributes(0).alignment.value_or(alignment);
    }
    // The lines are stacked centred in the frame, and each is written on the row holding its own
    // vertical middle.
    CGFloat y = rect.midY() - layout.size().height / 2;
    for (const auto& line : layout.lines()) {
      writeAligned(line.text, rect, row(y + line.height / 2), alignment, clip);
      y += line.height;
    }
  }

  void paintTextField(const UITextField& field, const CGRect& rect, const CellRect& clip) {
    std::string content = field.displayedText().value_or("");
    const bool placeholder = content.empty() && field.placeholder().has_value();
    if (placeholder) content = *field.placeholder();
    if (field.isEditing()) content += "|";
    // The field is at least its content plus the two brackets wide; a wider frame is padded with
    // '.' for a placeholder or '_' otherwise, so a 10-cell field holding "ab" gives "[ab______]".
    const int width = std::max(cellsOf(rect).width(), length(content) + 2);
    std::string filler;
    for (int i = length(content) + 2; i < width; ++i) filler += placeholder ? '.' : '_';
    canvas_.write(column(rect.minX()), row(rect.midY()), "[" + content + filler + "]", clip);
  }

  void paintPicker(UIPickerView& picker, const CGRect& rect, const CellRect& clip) {
    const int components = picker.numberOfComponents();
    for (int component = 0; component < components; ++component) {
      // Each component gets an equal share of the picker's width.
      const CGFloat width = rect.width() / components;
      const CGRect wheel{rect.minX() + width * component, rect.minY(), width, rect.height()};
      const int selected = picker.selectedRow(component);
      for (const auto& [index, title] : picker.shownTitles(component)) {
        const std::string text = index == selected ? "> " + title + " <" : title;
        // Each shown row sits above or below the middle row by its distance from the selected
        // index, so the selected row lands on the picker's middle row.
        writeAligned(text, wheel, row(rect.midY()) + index - selected, NSTextAlignment::center,
                     clip);
      }
    }
  }

  TextCanvas& canvas_;
  // Where image labels were written so far: a later one on the same line keeps clear of them.
  std::vector<CellRect> imageLabelsDrawn_;
  CGFloat perColumn_;
  CGFloat perRow_;
};

}  // namespace

std::string drawAsText(const UIWindow& window, int columns) {
  // Two columns go to the border's sides, and at least 10 inner columns are kept, however small
  // columns is.
  const int inner = std::max(columns - 2, 10);
  const CGRect bounds = window.bounds();
  // A 375-point window at 80 columns gives 78 inner columns of about 4.8 points and rows of about
  // 9.6 points, so 667 points tall gives about 69.4, rounded up to 70 rows.
  const CGFloat perColumn = bounds.width() / inner;
  const int rows = static_cast<int>(std::ceil(bounds.height() / (perColumn * cellAspect)));
  TextCanvas canvas(inner, rows);
  TextPainter painter(canvas, perColumn);
  // Painting starts at the window itself, with its bounds as the first clip.
  if (auto self = window.sharedView()) painter.paint(self, bounds);
  return canvas.framed();
}

}  // namespace platform::ui::frontend
