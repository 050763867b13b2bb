#pragma once

#include <memory>
#include <vector>

#include "app/model/MenuItem.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {

class MenuViewController;

// Links the menu's interactor back to its view, which it holds weakly.
class MenuViewPresenter {
 public:
  std::weak_ptr<MenuViewController> output;
};

// The items the server granted, in store order without the barcode scan ("1"), read once when
// the menu is made; the table's data source and delegate.
class MenuViewInteractor : public platform::ui::UITableViewDataSource,
                           public platform::ui::UITableViewDelegate {
 public:
  MenuViewInteractor();

  // Where the profile photo is kept between runs, in the web-image cache.
  static constexpr const char* profileImageKey = "ProfileImage";

  std::vector<MenuItem> menuItems;
  std::shared_ptr<MenuViewPresenter> output;

  // The signed-in user's photo into `imageView`: downloaded (and cached) while connected, else
  // the cached one. Nothing without a user or a usable photo address.
  void loadProfileImage(const std::shared_ptr<platform::ui::UIImageView>& imageView);

  int numberOfRowsInSection(platform::ui::UITableView& tableView, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& tableView, const platform::ui::IndexPath& indexPath) override;
  void didSelectRowAt(platform::ui::UITableView& tableView,
                      const platform::ui::IndexPath& indexPath) override;
};

}  // namespace tallowmere
