#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIControl.h"

namespace platform::ui {

class UIImage;
class UIImageView;
class UILabel;

// A control with a title and an image per state; a state without its own falls back to the
// normal state's. The title label and image view show the current state's.
class UIButton : public UIControl {
 public:
  enum class ButtonType { custom, system };

  explicit UIButton(ButtonType type = ButtonType::custom, CGRect frame = {});
  explicit UIButton(CGRect frame) : UIButton(ButtonType::custom, frame) {}

  std::string_view className() const override { return "UIButton"; }
  ButtonType buttonType() const { return type_; }

  void setTitle(std::optional<std::string> title, std::uint32_t state = normal);
  std::optional<std::string> title(std::uint32_t state = normal) const;
  void setTitleColor(std::optional<UIColor> color, std::uint32_t state = normal);
  // Custom buttons default to white titles, system buttons to the tint colour.
  UIColor titleColor(std::uint32_t state = normal) const;
  void setImage(std::shared_ptr<UIImage> image, std::uint32_t state = normal);
  std::shared_ptr<UIImage> image(std::uint32_t state = normal) const;

  std::optional<std::string> currentTitle() const { return title(state()); }
  UIColor currentTitleColor() const { return titleColor(state()); }
  std::shared_ptr<UIImage> currentImage() const { return image(state()); }

  // Its font, alignment and line settings are the button's to change.
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }
  UIEdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
  void setContentEdgeInsets(UIEdgeInsets insets);

  // Image then title, side by side, centred.
  void layoutSubviews() override;
  CGSize intrinsicContentSize() const override;
  CGSize sizeThatFits(CGSize size) const override;

  std::optional<std::string> displayedText() const override { return currentTitle(); }
  std::string debugDetails() const override;

 protected:
  void stateDidChange() override;

 private:
  template <class Value>
  static std::optional<Value> forState(const std::map<std::uint32_t, Value>& values,
                                       std::uint32_t state);
  void refresh();
  CGSize contentSize() const;

  ButtonType type_;
  std::map<std::uint32_t, std::optional<std::string>> titles_;
  std::map<std::uint32_t, UIColor> titleColors_;
  std::map<std::uint32_t, std::shared_ptr<UIImage>> images_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIImageView> imageView_;
  UIEdgeInsets contentEdgeInsets_;
};

}  // namespace platform::ui
