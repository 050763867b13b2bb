#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIView.h"

namespace platform::ui {

class UITableView;

// One row of a table. Its subviews go in contentView. A cell made by a table for a reuse
// identifier goes back to that table's reuse queue when its row leaves the screen or reloads,
// and comes out again as it was.
class UITableViewCell : public UIView {
 public:
  enum class CellStyle { defaultStyle, value1, value2, subtitle };
  enum class SelectionStyle { none, blue, gray, defaultStyle };

  static constexpr CGFloat defaultHeight = 44;

  explicit UITableViewCell(CellStyle style = CellStyle::defaultStyle,
                           std::string reuseIdentifier = {});

  std::string_view className() const override { return "UITableViewCell"; }

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  // For cells made from a nib, which carries the identifier.
  void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
  CellStyle style() const { return style_; }
  const std::shared_ptr<UIView>& contentView() const { return contentView_; }

  SelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(SelectionStyle style) { selectionStyle_ = style; }
  bool isSelected() const { return selected_; }
  // The table calls this when the row is shown and when it is picked or let go.
  virtual void setSelected(bool selected, bool animated);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated);
  // Called just before the table hands the cell out again.
  virtual void prepareForReuse() {}

  // The table that shows the cell, if any.
  std::shared_ptr<UITableView> tableView() const { return tableView_.lock(); }

  void layoutSubviews() override;
  // A tap on the cell picks its row.
  void touchesBegan(const UITouches& touches) override;
  void touchesEnded(const UITouches& touches) override;
  void touchesCancelled(const UITouches& touches) override;
  std::string debugDetails() const override;

 private:
  friend class UITableView;

  std::string reuseIdentifier_;
  CellStyle style_;
  std::shared_ptr<UIView> contentView_;
  std::weak_ptr<UITableView> tableView_;
  SelectionStyle selectionStyle_ = SelectionStyle::defaultStyle;
  CGPoint touchStart_;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace platform::ui
