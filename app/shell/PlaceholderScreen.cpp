/*
 * Gives a generic screen a localized title, looked up by key with the given default, for both its
 * own title and its navigation bar, and pops itself on back.
 */
#include "app/shell/PlaceholderScreen.h"

#include "app/model/CoreDataManager.h"
#include "platform/ui/UINavigationController.h"

namespace tallowmere {

std::string PlaceholderScreen::screenTitle() const {
  return CoreDataManager::shared().localizedText(titleKey_, titleDefault_);
}

void PlaceholderScreen::viewDidLoad() {
  MainViewController::viewDidLoad();
  setTitle(screenTitle());
}

// The arguments are ignored: the bar always shows this screen's title with back and menu buttons.
void PlaceholderScreen::setNavigationBar(const std::string&, bool, bool, bool) {
  MainViewController::setNavigationBar(screenTitle(), true, true, false);
}

void PlaceholderScreen::goBack() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace tallowmere
