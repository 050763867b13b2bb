#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class UIBarButtonItem;
class UIView;

// What a screen shows in the navigation bar while it is on top: title (or title view) and the
// items on either side. The bar showing it is told of every change.
class UINavigationItem {
 public:
  using Items = std::vector<std::shared_ptr<UIBarButtonItem>>;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::shared_ptr<UIView>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<UIView> view);

  const Items& leftBarButtonItems() const { return left_; }
  void setLeftBarButtonItems(Items items, bool animated = false);
  std::shared_ptr<UIBarButtonItem> leftBarButtonItem() const;
  void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
  const Items& rightBarButtonItems() const { return right_; }
  void setRightBarButtonItems(Items items, bool animated = false);
  std::shared_ptr<UIBarButtonItem> rightBarButtonItem() const;
  void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item);

  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides);

  // Set by the bar that shows this item.
  void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

 private:
  void notify();

  std::string title_;
  std::shared_ptr<UIView> titleView_;
  Items left_;
  Items right_;
  bool hidesBackButton_ = false;
  std::function<void()> changed_;
};

}  // namespace platform::ui
