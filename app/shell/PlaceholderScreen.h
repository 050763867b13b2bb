#pragma once

#include <string>

#include "app/shell/MainViewController.h"

namespace tallowmere {

// A screen whose own content comes with its area: it shows its title in the bar and across its
// view, with the back and menu buttons, and goes back by popping itself.
class PlaceholderScreen : public MainViewController {
 public:
  PlaceholderScreen(std::string titleKey, std::string titleDefault)
      : titleKey_(std::move(titleKey)), titleDefault_(std::move(titleDefault)) {}

  std::string screenTitle() const;
  void viewDidLoad() override;
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void goBack() override;

 private:
  std::string titleKey_;
  std::string titleDefault_;
};

}  // namespace tallowmere
