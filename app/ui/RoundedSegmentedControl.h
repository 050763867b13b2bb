#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIControl.h"

namespace platform::ui {
class UIButton;
class UIFont;
}  // namespace platform::ui

namespace tallowmere {

// A pill of equal-width segments built from one comma-separated title string, with a rounded
// selector under the chosen one. Start values are stored without building anything; each
// property that says so rebuilds the control, and so does every draw.
class RoundedSegmentedControl : public platform::ui::UIControl {
 public:
  using CGFloat = platform::ui::CGFloat;
  using UIColor = platform::ui::UIColor;

  using UIControl::UIControl;
  std::string_view className() const override { return "RoundedSegmentedControl"; }
  std::string debugDetails() const override;
  // Keeps the selector on the selected segment at the control's width.
  void layoutSubviews() override;

  const std::vector<std::shared_ptr<platform::ui::UIButton>>& buttons() const { return buttons_; }
  const std::shared_ptr<platform::ui::UIView>& selector() const { return selector_; }
  int selectedSegmentIndex() const { return selectedSegmentIndex_; }

  // Straight onto the layer.
  CGFloat borderWidth() const { return borderWidth_; }
  void setBorderWidth(CGFloat width);
  const UIColor& borderColor() const { return borderColor_; }
  void setBorderColor(UIColor color);

  // Each rebuilds the control.
  void setContentCornerRadius(CGFloat radius);
  const std::string& commaSeparatedButtonTitles() const { return titles_; }
  void setCommaSeparatedButtonTitles(std::string titles);
  void setTextColor(UIColor color);
  void setSelectorColor(UIColor color);
  void setSelectorTextColor(UIColor color);
  void setSelectedFontSize(CGFloat size);
  void setSelectedFontName(std::string name);
  void setRegularFontSize(CGFloat size);
  void setRegularFontName(std::string name);
  void setNumberOfLines(int lines);

  // Rebuilds buttons and selector; the first segment looks selected afterwards, whatever
  // selectedSegmentIndex holds.
  void updateView();
  // Selects the sender's segment (the buttons' action; screens call it to select from code) and
  // sends valueChanged, also for a button that is not among the segments.
  void buttonTapped(platform::ui::UIButton& sender);

  void draw(platform::ui::CGRect rect) override;

 private:
  platform::ui::UIFont regularFont() const;
  platform::ui::UIFont selectedFont() const;

  std::vector<std::shared_ptr<platform::ui::UIButton>> buttons_;
  std::shared_ptr<platform::ui::UIView> selector_;
  int selectedSegmentIndex_ = 0;
  CGFloat borderWidth_ = 0;
  UIColor borderColor_ = UIColor::clear();
  CGFloat contentCornerRadius_ = 10;
  std::string titles_;
  UIColor textColor_ = UIColor::lightGray();
  UIColor selectorColor_ = UIColor::darkGray();
  UIColor selectorTextColor_ = UIColor::white();
  CGFloat selectedFontSize_ = 14;
  std::string selectedFontName_ = "Helvetica-Bold";
  CGFloat regularFontSize_ = 14;
  std::string regularFontName_ = "Helvetica";
  int numberOfLines_ = 1;
};

}  // namespace tallowmere
