#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIView.h"

namespace platform::ui {

class UIBarButtonItem;
class UIButton;
class UIImage;
class UILabel;
class UINavigationItem;

// The bar over a navigation stack: it shows the top screen's navigation item (left items, title
// or title view, right items) and a back button when the stack can go back and the item has no
// left items of its own.
class UINavigationBar : public UIView {
 public:
  static constexpr CGFloat barHeight = 44;
  static constexpr CGFloat margin = 8;

  UINavigationBar();
  ~UINavigationBar() override;

  std::string_view className() const override { return "UINavigationBar"; }

  const std::shared_ptr<UINavigationItem>& topItem() const { return item_; }
  // Shows `item`; `back` runs when the back button is tapped.
  void showItem(std::shared_ptr<UINavigationItem> item, bool canGoBack, std::function<void()> back);

  const std::optional<UIColor>& barTintColor() const { return barTintColor_; }
  void setBarTintColor(std::optional<UIColor> color) { barTintColor_ = color; }
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent) { translucent_ = translucent; }
  const std::shared_ptr<UIImage>& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(std::shared_ptr<UIImage> image) { backgroundImage_ = std::move(image); }
  const std::shared_ptr<UIImage>& shadowImage() const { return shadowImage_; }
  void setShadowImage(std::shared_ptr<UIImage> image) { shadowImage_ = std::move(image); }
  const TextAttributes& titleTextAttributes() const { return titleTextAttributes_; }
  void setTitleTextAttributes(TextAttributes attributes);

  // The view showing an item: its custom view or the button made for it.
  std::shared_ptr<UIView> viewForItem(const UIBarButtonItem& item) const;
  const std::shared_ptr<UIButton>& backButton() const { return backButton_; }
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }

  void layoutSubviews() override;
  std::string debugDetails() const override;

 private:
  void rebuild();
  std::shared_ptr<UIView> makeView(const std::shared_ptr<UIBarButtonItem>& item);

  std::shared_ptr<UINavigationItem> item_;
  bool canGoBack_ = false;
  std::function<void()> back_;
  std::vector<std::pair<std::shared_ptr<UIBarButtonItem>, std::shared_ptr<UIView>>> left_;
  std::vector<std::pair<std::shared_ptr<UIBarButtonItem>, std::shared_ptr<UIView>>> right_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIView> titleView_;
  std::optional<UIColor> barTintColor_;
  bool translucent_ = true;
  std::shared_ptr<UIImage> backgroundImage_;
  std::shared_ptr<UIImage> shadowImage_;
  TextAttributes titleTextAttributes_;
};

}  // namespace platform::ui
