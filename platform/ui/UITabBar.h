#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

namespace platform::ui {

class UIButton;
class UIImage;
class UITabBar;

struct UITabBarItem {
  std::optional<std::string> title;
  std::shared_ptr<UIImage> image;
  std::shared_ptr<UIImage> selectedImage;
  std::int64_t tag = 0;
};

class UITabBarDelegate {
 public:
  virtual ~UITabBarDelegate() = default;
  virtual void didSelect(UITabBar& tabBar, UITabBarItem& item) = 0;
};

// A row of items, at most one of them selected; a tap on an item selects it and tells the
// delegate.
class UITabBar : public UIView {
 public:
  static constexpr CGFloat barHeight = 49;

  explicit UITabBar(CGRect frame = {});

  std::string_view className() const override { return "UITabBar"; }

  const std::vector<std::shared_ptr<UITabBarItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<UITabBarItem>> items);
  // Nothing selected is allowed.
  const std::shared_ptr<UITabBarItem>& selectedItem() const { return selectedItem_; }
  void setSelectedItem(std::shared_ptr<UITabBarItem> item);
  std::shared_ptr<UITabBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UITabBarDelegate> delegate) { delegate_ = std::move(delegate); }

  // The button showing an item.
  std::shared_ptr<UIButton> buttonForItem(const UITabBarItem& item) const;

  void layoutSubviews() override;

 private:
  void refreshButtons();

  std::vector<std::shared_ptr<UITabBarItem>> items_;
  std::vector<std::shared_ptr<UIButton>> buttons_;
  std::shared_ptr<UITabBarItem> selectedItem_;
  std::weak_ptr<UITabBarDelegate> delegate_;
};

}  // namespace platform::ui
