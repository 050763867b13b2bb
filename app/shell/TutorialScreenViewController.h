#pragma once

#include <memory>

#include "app/shell/TutorialScreenViewInteractor.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UIViewController.h"

namespace platform::ui {
class NibBuilder;
class UIButton;
}  // namespace platform::ui

namespace tallowmere {

// The tutorial's router: it has no ways of its own.
class TutorialScreenViewRouter {};

// The introduction pages with "SKIP" (home) and "DON'T SHOW AGAIN" (home, after telling the
// server).
class TutorialScreenViewController : public platform::ui::UIViewController {
 public:
  // The scene "TutorialScreenViewController" of the storyboard "Onboarding"; nothing for another
  // class.
  static std::shared_ptr<TutorialScreenViewController> instantiate();
  std::string_view className() const override { return "Tallowmere.TutorialScreenViewController"; }

  Outlet<platform::ui::UIButton> skipButton;
  Outlet<platform::ui::UIButton> dontShowAgainButton;
  std::shared_ptr<platform::ui::UIPageViewController> pageViewController;
  std::shared_ptr<TutorialScreenViewRouter> router;
  std::shared_ptr<TutorialScreenViewInteractor> output;

  void awakeFromNib() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void didReceiveMemoryWarning() override;

  void skipButtonAction();
  void dontShowAgainButtonAction();

  static void layout(platform::ui::NibBuilder& nib, TutorialScreenViewController& tutorial);
};

// Wires a tutorial's parts.
class TutorialScreenViewConfigurator {
 public:
  static TutorialScreenViewConfigurator& shared();
  void configure(TutorialScreenViewController& viewController);

 private:
  TutorialScreenViewConfigurator() = default;
};

}  // namespace tallowmere
