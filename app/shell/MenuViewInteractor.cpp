/*
 * Builds the side menu's rows from the stored menu item list, serves them to a table as its data
 * source and delegate, and fills the profile image view. The constructor reads the stored rows
 * once, so `menuItems` is a snapshot whose order and size the row methods rely on. A selection
 * travels back through the presenter `output` to its weakly held view controller, and from there
 * to that controller's delegate. The profile photo comes from the shared web-image downloader, is
 * stored under `profileImageKey`, and is set on the main queue; while offline, only the disk copy
 * is used.
 */
#include "app/shell/MenuViewInteractor.h"

#include <algorithm>

#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Menu_Item.h"
#include "app/shell/MenuCell.h"
#include "app/shell/MenuViewController.h"
#include "app/signin/ImageURLText.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/net/RequestURL.h"
#include "platform/ui/UIImage.h"
#include "platform/webimage/WebImageCache.h"
#include "platform/webimage/WebImageDownloader.h"

namespace tallowmere {

namespace ui = platform::ui;

// Missing fields become empty strings, so a row with no type is kept; only rows whose type is
// exactly "1" are dropped.
MenuViewInteractor::MenuViewInteractor() {
  auto& context = *CoreDataManager::shared().persistentContainer().viewContext();
  for (const auto& row : Menu_Item::fetchList(context)) {
    MenuItem item;
    item.type = row.type().value_or("");
    item.title = row.title().value_or("");
    item.activeImage = row.activeImage().value_or("");
    item.inactiveImage = row.inactiveImage().value_or("");
    if (item.type != "1") menuItems.push_back(std::move(item));
  }
}

void MenuViewInteractor::loadProfileImage(const std::shared_ptr<ui::UIImageView>& imageView) {
  auto& manager = AppManager::shared();
  if (!imageView || !manager.isUserSignedIn(false)) return;
  const auto address = manager.loadSavedUser().profileImage;
  if (!address) return;
  const std::string url = preparedImageURL(*address);
  if (url.empty() || !platform::net::isSendableURL(url)) return;
  auto& cache = platform::webimage::WebImageCache::shared();
  // The disk lookup uses the fixed key rather than the URL, so the copy from the last successful
  // download is shown, whatever address it came from.
  if (!manager.isConnected()) {
    if (auto cached = cache.imageFromDiskCache(profileImageKey)) imageView->setImage(cached);
    return;
  }
  // The view is captured weakly, so a download that finishes after the menu has gone neither keeps
  // the view alive nor touches it. The image is cached before the hop to the main queue.
  platform::webimage::WebImageDownloader::shared().downloadImage(
      url, [weakView = std::weak_ptr(imageView)](std::shared_ptr<ui::UIImage> image,
                                                 const std::optional<platform::Error>&) {
        if (!image) return;
        platform::webimage::WebImageCache::shared().storeImage(image, profileImageKey, true);
        platform::dispatch::mainQueue().async([weakView, image] {
          const auto view = weakView.lock();
          if (!view) return;
          view->setImage(image);
          view->setContentMode(ui::UIView::ContentMode::scaleAspectFill);
        });
      });
}

// Every section reports the whole list; the row methods likewise ignore the section.
int MenuViewInteractor::numberOfRowsInSection(ui::UITableView&, int) {
  return static_cast<int>(menuItems.size());
}

std::shared_ptr<ui::UITableViewCell> MenuViewInteractor::cellForRowAt(
    ui::UITableView& tableView, const ui::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<MenuCell>(tableView.dequeueReusableCell(MenuCell::reuseIdentifier));
  if (!cell) return std::make_shared<MenuCell>();
  // `at` throws std::out_of_range if the table asks for a row beyond the snapshot.
  cell->configure(menuItems.at(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

// Collapses the menu before announcing the choice, and does nothing if the presenter, the view or
// the delegate is gone. The item is copied, so the delegate's value does not depend on
// `menuItems`.
void MenuViewInteractor::didSelectRowAt(ui::UITableView&, const ui::IndexPath& indexPath) {
  if (!output) return;
  auto view = output->output.lock();
  auto delegate = view ? view->delegate.lock() : nullptr;
  if (!delegate) return;
  const auto item = menuItems.at(static_cast<std::size_t>(indexPath.row));
  delegate->setExpanded(false);
  delegate->didSelectMenuItem(item);
}

}  // namespace tallowmere
