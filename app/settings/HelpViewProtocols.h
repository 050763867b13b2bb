#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"

namespace tallowmere {

class Role_Authorization;

// The help screen, as its presenter reaches it.
class HelpViewPresenterOutput {
 public:
  virtual ~HelpViewPresenterOutput() = default;
  virtual void didSelectHelpItem(const platform::ui::IndexPath& indexPath,
                                 const Role_Authorization& item) = 0;
};

// The presenter, as the interactor sees it.
class HelpViewInteractorOutput {
 public:
  virtual ~HelpViewInteractorOutput() = default;
  virtual void didSelectHelpItem(const platform::ui::IndexPath& indexPath,
                                 const Role_Authorization& item) = 0;
};

// The interactor, as the screen sees it: the rows it serves the list.
class HelpViewControllerOutput {
 public:
  virtual ~HelpViewControllerOutput() = default;
};

// The help screen navigates itself.
class HelpViewRouterInput {
 public:
  virtual ~HelpViewRouterInput() = default;
};

// Passes a picked row to the screen, which it holds weakly.
class HelpViewPresenter final : public HelpViewInteractorOutput {
 public:
  std::weak_ptr<HelpViewPresenterOutput> output;
  void didSelectHelpItem(const platform::ui::IndexPath& indexPath,
                         const Role_Authorization& item) override {
    if (const auto screen = output.lock()) screen->didSelectHelpItem(indexPath, item);
  }
};

class HelpViewRouter final : public HelpViewRouterInput {};

}  // namespace tallowmere
