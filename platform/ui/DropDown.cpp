/*
 * Shows a list of string items as a table inside an Overlay that covers the anchor's window. Rows
 * feeds the table from dataSource_ and the shared Appearance, and passes a tapped row to picked.
 * visibleList tracks the one visible list, and show hides any other before adding its overlay. The
 * overlay's hitTest applies dismissMode to taps outside the list. picked and tappedOutside end in
 * hide plus selectionAction or cancelAction, and selected_ is pushed back into the table after
 * every reload.
 */
#include "platform/ui/DropDown.h"

#include <algorithm>

#include "platform/ui/CALayer.h"
#include "platform/ui/DropDownCell.h"
#include "platform/ui/HitTestProbe.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"

namespace platform::ui {
namespace {

// The same identifier registers the cell class or nib and dequeues cells, so both must match.
constexpr const char* rowIdentifier = "DropDownCell";

// Weak, so a destroyed drop-down is never returned; visibleDropDown also checks that it still
// shows.
std::weak_ptr<DropDown>& visibleList() {
  static std::weak_ptr<DropDown> visible;
  return visible;
}

bool& listeningToKeyboard() {
  static bool listening = false;
  return listening;
}

}  // namespace

// The list's rows: the table's data source and delegate.
class DropDown::Rows : public UITableViewDataSource, public UITableViewDelegate {
 public:
  explicit Rows(DropDown& owner) : owner_(owner) {}

  int numberOfRowsInSection(UITableView& tableView, int section) override {
    (void)tableView, (void)section;
    return static_cast<int>(owner_.dataSource_.size());
  }

  std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& tableView,
                                                const IndexPath& indexPath) override {
    // When no cell comes back, or the dequeued one isn't a DropDownCell, the cast gives null and a
    // plain DropDownCell is made.
    auto cell = std::dynamic_pointer_cast<DropDownCell>(
        tableView.dequeueReusableCell(rowIdentifier, indexPath));
    if (!cell) cell = std::make_shared<DropDownCell>();
    int index = indexPath.row;
    const std::string& item = owner_.dataSource_[static_cast<std::size_t>(index)];
    const auto& look = appearance();
    // cellConfiguration turns (index, item) into the shown text; without it, the item itself is
    // shown.
    cell->optionLabel()->setText(owner_.cellConfiguration ? owner_.cellConfiguration(index, item)
                                                          : item);
    cell->optionLabel()->setFont(look.textFont);
    cell->setColors(look.textColor, look.selectedTextColor, look.backgroundColor,
                    look.selectionBackgroundColor);
    // Runs after the appearance is applied, so it can override font and colors.
    if (owner_.customCellConfiguration) owner_.customCellConfiguration(index, item, *cell);
    return cell;
  }

  CGFloat heightForRowAt(UITableView& tableView, const IndexPath& indexPath) override {
    (void)tableView, (void)indexPath;
    // Matches the height placeList multiplies by the item count.
    return appearance().cellHeight;
  }

  void didSelectRowAt(UITableView& tableView, const IndexPath& indexPath) override {
    (void)tableView;
    // picked ignores rows outside dataSource_.
    owner_.picked(indexPath.row);
  }

 private:
  DropDown& owner_;
};

// Covers the window while the list shows, to notice taps outside the list.
class DropDown::Overlay : public UIView {
 public:
  Overlay(std::weak_ptr<DropDown> owner, std::shared_ptr<UITableView> table)
      : owner_(std::move(owner)), list_(std::make_shared<UIView>()), table_(std::move(table)) {
    setBackgroundColor(UIColor::clear());
    // Clipping keeps the table's content inside the list's rounded, bordered edge set in show.
    list_->setClipsToBounds(true);
    list_->addSubview(table_);
  }

  std::string_view className() const override { return "DropDownOverlay"; }

  void attach() { addSubview(list_); }
  const std::shared_ptr<UITableView>& table() const { return table_; }
  CGRect listFrame() const { return list_->frame(); }
  const std::shared_ptr<UIView>& list() const { return list_; }
  void placeList(CGRect frame) {
    list_->setFrame(frame);
    table_->setFrame({0, 0, frame.width(), frame.height()});
  }

  std::shared_ptr<UIView> hitTest(CGPoint point) override {
    auto hit = UIView::hitTest(point);
    // Hits on the list or its table pass through unchanged; only a hit on the bare overlay,
    // outside the list, is handled by dismissMode.
    if (!hit || hit.get() != this) return hit;
    auto owner = owner_.lock();
    if (!owner) return nullptr;
    switch (owner->dismissMode()) {
      case DismissMode::automatic:
        // automatic dismisses at once, except while HitTestProbe::active() is true, and the
        // overlay takes no touch.
        if (!HitTestProbe::active()) owner->tappedOutside();
        return nullptr;
      case DismissMode::onTap:
        // onTap lets the overlay take the touch, so touchesEnded does the dismissing.
        return hit;
      case DismissMode::manual:
        return nullptr;
    }
    return nullptr;
  }

  void touchesEnded(const UITouches& touches) override {
    (void)touches;
    if (auto owner = owner_.lock()) owner->tappedOutside();
  }

 private:
  std::weak_ptr<DropDown> owner_;
  std::shared_ptr<UIView> list_;
  std::shared_ptr<UITableView> table_;
};

// A single appearance shared by every drop-down; changes apply at the next show or cell refresh.
DropDown::Appearance& DropDown::appearance() {
  static Appearance shared;
  return shared;
}

void DropDown::startListeningToKeyboard() { listeningToKeyboard() = true; }

bool DropDown::isListeningToKeyboard() { return listeningToKeyboard(); }

std::shared_ptr<DropDown> DropDown::visibleDropDown() {
  auto visible = visibleList().lock();
  return visible && visible->isVisible() ? visible : nullptr;
}

void DropDown::resetForTesting() {
  if (auto visible = visibleDropDown()) visible->hide();
  appearance() = Appearance();
  listeningToKeyboard() = false;
}

DropDown::~DropDown() {
  if (overlay_) overlay_->removeFromSuperview();
}

void DropDown::setDataSource(std::vector<std::string> items) {
  dataSource_ = std::move(items);
  // A selection past the new end is dropped; for example, row 4 with a new list of 3 items.
  if (selected_ && *selected_ >= static_cast<int>(dataSource_.size())) selected_.reset();
  reloadAllComponents();
}

void DropDown::setCellNib(std::shared_ptr<UINib> nib) {
  cellNib_ = std::move(nib);
  // An existing table registers the nib at once; otherwise show registers it when it builds the
  // table.
  if (overlay_) overlay_->table()->registerNib(cellNib_, rowIdentifier);
}

bool DropDown::show() {
  auto anchor = anchorView();
  UIWindow* window = anchor ? anchor->window() : nullptr;
  // No anchor, or an anchor outside any window, shows nothing and returns false.
  if (window == nullptr) return false;
  auto self = shared_from_this();
  // Only one list shows at a time.
  if (auto current = visibleDropDown(); current && current != self) current->hide();
  if (willShowAction) willShowAction();

  // Rows and overlay are made once and reused by later shows; the overlay holds its owner weakly.
  if (!rows_) rows_ = std::make_shared<Rows>(*this);
  if (!overlay_) {
    auto table = std::make_shared<UITableView>();
    if (cellNib_) {
      table->registerNib(cellNib_, rowIdentifier);
    } else {
      table->registerClass<DropDownCell>(rowIdentifier);
    }
    table->setDataSource(rows_);
    table->setDelegate(rows_);
    table->setSeparatorStyle(UITableView::SeparatorStyle::none);
    overlay_ = std::make_shared<Overlay>(self, table);
    overlay_->attach();
  }
  // Overlay and list are framed afresh on each show, from the current window bounds and anchor.
  overlay_->setFrame(window->bounds());
  overlay_->placeList(placeList(*anchor, window->bounds()));
  const auto& look = appearance();
  overlay_->table()->setRowHeight(look.cellHeight);
  overlay_->table()->setBackgroundColor(look.backgroundColor);
  auto& edge = *overlay_->list()->layer();
  edge.setCornerRadius(look.cornerRadius);
  edge.setBorderWidth(look.borderWidth);
  edge.setBorderColor(look.borderColor);
  edge.setShadowColor(look.shadowColor);
  edge.setShadowOffset(look.shadowOffset);
  edge.setShadowOpacity(look.shadowOpacity);
  edge.setShadowRadius(look.shadowRadius);
  window->addSubview(overlay_);
  // Reloading after the list is framed and in the window also reapplies selected_.
  reloadAllComponents();
  overlay_->layoutIfNeeded();
  visibleList() = self;
  return true;
}

CGRect DropDown::placeList(const UIView& anchor, CGRect windowBounds) const {
  // The anchor's frame in window coordinates; both offsets count from its top-left corner, so
  // bottomOffset_.y must include the anchor's height for the list to start below it.
  CGRect anchorFrame = anchor.convert(anchor.bounds(), nullptr);
  CGFloat width = width_.value_or(anchorFrame.width() - bottomOffset_.x);
  CGFloat height = static_cast<CGFloat>(dataSource_.size()) * appearance().cellHeight;
  CGRect below{anchorFrame.minX() + bottomOffset_.x, anchorFrame.minY() + bottomOffset_.y, width,
               height};
  CGRect above{anchorFrame.minX() + topOffset_.x, anchorFrame.minY() + topOffset_.y - height, width,
               height};
  auto clippedBelow = [&] {
    CGRect frame = below;
    // Example: anchor (20, 100, 200, 40), bottomOffset (0, 40), five 44-point rows and a window
    // 300 high. Below starts at y 140 with height 220, and clipping keeps 300 − 140 = 160.
    frame.size.height = std::clamp<CGFloat>(windowBounds.maxY() - frame.minY(), 0, height);
    return frame;
  };
  auto clippedAbove = [&] {
    CGRect frame = above;
    CGFloat top = std::max(frame.minY(), windowBounds.minY());
    // Keeps the list's bottom edge and moves its top down to the window's top when it would stick
    // out.
    frame.size.height = std::max<CGFloat>(0, frame.maxY() - top);
    frame.origin.y = top;
    return frame;
  };
  switch (direction_) {
    case Direction::bottom:
      return clippedBelow();
    case Direction::top:
      return clippedAbove();
    // Prefers the whole list below, then the whole list above, and else clips it below.
    case Direction::any:
      if (below.maxY() <= windowBounds.maxY()) return below;
      if (above.minY() >= windowBounds.minY()) return above;
      return clippedBelow();
  }
  return below;
}

void DropDown::hide() {
  if (overlay_ && overlay_->superview()) overlay_->removeFromSuperview();
  // Clears the visible record only when it points to this drop-down.
  if (visibleList().lock().get() == this) visibleList().reset();
}

bool DropDown::isVisible() const { return overlay_ && overlay_->window() != nullptr; }

void DropDown::reloadAllComponents() {
  if (!overlay_) return;
  overlay_->table()->reloadData();
  // Reloading lets the table's selection go; the list keeps its own.
  selectRow(selected_);
}

void DropDown::selectRow(std::optional<int> index) {
  // An out-of-range index changes nothing; nullopt clears the selection. The value is kept without
  // an overlay too, so the next reload applies it.
  if (index && (*index < 0 || *index >= static_cast<int>(dataSource_.size()))) return;
  selected_ = index;
  if (!overlay_) return;
  overlay_->table()->selectRow(
      index ? std::optional<IndexPath>(IndexPath{0, *index}) : std::nullopt, false,
      UITableView::ScrollPosition::none);
}

std::shared_ptr<UITableView> DropDown::tableView() const {
  return isVisible() ? overlay_->table() : nullptr;
}

CGRect DropDown::listFrame() const { return isVisible() ? overlay_->listFrame() : CGRect{}; }

void DropDown::picked(int index) {
  if (index < 0 || index >= static_cast<int>(dataSource_.size())) return;
  // self keeps this drop-down alive through selectionAction and hide, even if the callback drops
  // its last other owner.
  auto self = shared_from_this();
  selected_ = index;
  if (selectionAction) selectionAction(index, dataSource_[static_cast<std::size_t>(index)]);
  hide();
}

void DropDown::tappedOutside() {
  // Also keeps the drop-down alive while hiding; cancelAction runs only after the list is gone.
  auto self = shared_from_this();
  hide();
  if (cancelAction) cancelAction();
}

}  // namespace platform::ui
