#include "app/shell/MenuViewInteractor.h"

#include <algorithm>

#include "app/model/CoreDataManager.h"
#include "app/model/Menu_Item.h"
#include "app/shell/MenuCell.h"
#include "app/shell/MenuViewController.h"

namespace tallowmere {

namespace ui = platform::ui;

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

int MenuViewInteractor::numberOfRowsInSection(ui::UITableView&, int) {
  return static_cast<int>(menuItems.size());
}

std::shared_ptr<ui::UITableViewCell> MenuViewInteractor::cellForRowAt(
    ui::UITableView& tableView, const ui::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<MenuCell>(tableView.dequeueReusableCell(MenuCell::reuseIdentifier));
  if (!cell) return std::make_shared<MenuCell>();
  cell->configure(menuItems.at(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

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
