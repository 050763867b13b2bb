#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"

namespace platform::ui {

class DropDownCell;
class UINib;
class UITableView;
class UIView;

// A list of texts that opens over the window next to an anchor view; a tap on a row picks it and
// closes the list. At most one list shows at a time. Make it with std::make_shared.
class DropDown : public std::enable_shared_from_this<DropDown> {
 public:
  enum class Direction { any, top, bottom };
  // How a tap outside the list closes it: automatic closes it and lets the tap through to what
  // lies below; onTap closes it and takes the tap; manual leaves it open.
  enum class DismissMode { onTap, automatic, manual };

  // The look every list takes when it shows.
  struct Appearance {
    UIColor textColor = UIColor::black();
    UIColor selectedTextColor = UIColor::black();
    UIColor backgroundColor = UIColor::white();
    UIColor selectionBackgroundColor = UIColor::withWhite(0.97);
    UIFont textFont = UIFont::systemFont(15);
    CGFloat cellHeight = 44;
    // The list floats over what lies below it: an edge and a shadow set it apart.
    CGFloat cornerRadius = 2;
    CGFloat borderWidth = 0.5;
    UIColor borderColor = UIColor::withWhite(0.8);
    UIColor shadowColor = UIColor::darkGray();
    CGSize shadowOffset{0, 5};
    float shadowOpacity = 0.4F;
    CGFloat shadowRadius = 4;
  };
  static Appearance& appearance();

  // Lists move out of the keyboard's way once this has been called.
  static void startListeningToKeyboard();
  static bool isListeningToKeyboard();

  // The list on screen, if any.
  static std::shared_ptr<DropDown> visibleDropDown();
  static void resetForTesting();

  DropDown() = default;
  ~DropDown();
  DropDown(const DropDown&) = delete;
  DropDown& operator=(const DropDown&) = delete;

  std::shared_ptr<UIView> anchorView() const { return anchorView_.lock(); }
  void setAnchorView(std::weak_ptr<UIView> view) { anchorView_ = std::move(view); }
  // Where the list's top-left corner goes relative to the anchor's, when it opens below.
  CGPoint bottomOffset() const { return bottomOffset_; }
  void setBottomOffset(CGPoint offset) { bottomOffset_ = offset; }
  // Where the list's bottom-left corner goes relative to the anchor's, when it opens above.
  CGPoint topOffset() const { return topOffset_; }
  void setTopOffset(CGPoint offset) { topOffset_ = offset; }
  Direction direction() const { return direction_; }
  void setDirection(Direction direction) { direction_ = direction; }
  DismissMode dismissMode() const { return dismissMode_; }
  void setDismissMode(DismissMode mode) { dismissMode_ = mode; }
  // The anchor's width less the offset when unset.
  std::optional<CGFloat> width() const { return width_; }
  void setWidth(std::optional<CGFloat> width) { width_ = width; }

  const std::vector<std::string>& dataSource() const { return dataSource_; }
  void setDataSource(std::vector<std::string> items);
  // The text a row shows for its item; the item itself when unset.
  std::function<std::string(int index, const std::string& item)> cellConfiguration;
  // Runs for each row once the list has set it up.
  std::function<void(int index, const std::string& item, DropDownCell& cell)>
      customCellConfiguration;
  // Rows come from this nib, whose first view must be a DropDownCell; plain rows when unset.
  void setCellNib(std::shared_ptr<UINib> nib);
  std::function<void(int index, const std::string& item)> selectionAction;
  // A tap outside closed the list.
  std::function<void()> cancelAction;
  std::function<void()> willShowAction;

  // Opens the list in the anchor's window; false when the anchor is not in one.
  bool show();
  void hide();
  bool isVisible() const;
  void reloadAllComponents();
  void selectRow(std::optional<int> index);
  std::optional<int> indexForSelectedRow() const { return selected_; }

  // The list's rows while it shows.
  std::shared_ptr<UITableView> tableView() const;
  // Where the list sits in its window while it shows.
  CGRect listFrame() const;

 private:
  class Rows;
  class Overlay;
  friend class Rows;
  friend class Overlay;

  void picked(int index);
  void tappedOutside();
  CGRect placeList(const UIView& anchor, CGRect windowBounds) const;

  std::weak_ptr<UIView> anchorView_;
  CGPoint bottomOffset_;
  CGPoint topOffset_;
  Direction direction_ = Direction::any;
  DismissMode dismissMode_ = DismissMode::automatic;
  std::optional<CGFloat> width_;
  std::vector<std::string> dataSource_;
  std::shared_ptr<UINib> cellNib_;
  std::optional<int> selected_;
  std::shared_ptr<Rows> rows_;
  std::shared_ptr<Overlay> overlay_;
};

}  // namespace platform::ui
