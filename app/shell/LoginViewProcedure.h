#pragma once

#include <memory>
#include <string>

#include "platform/operations/Procedure.h"

namespace platform::ui {
class UINavigationController;
}

namespace tallowmere {

// Pushes the sign-in screen on a navigation controller. Procedures of this kind never overlap,
// whatever queue they are on: each holds the mutual exclusion of view-controller presentations
// until its push has been made on the main queue.
class LoginViewProcedure final : public platform::operations::Procedure {
 public:
  // The category shared with every other procedure that presents a screen.
  static constexpr const char* presentationCategory = "UIViewController";

  LoginViewProcedure(std::shared_ptr<platform::ui::UINavigationController> navigationController,
                     bool hideNavigationBar, std::string errorMessage);

  const std::shared_ptr<platform::ui::UINavigationController> navigationController;
  const bool hideNavigationBar;
  // Why the user is asked to sign in, when the router says; the sign-in screen does not show it.
  const std::string errorMessage;

  void execute() override;

 private:
  void pushSignInScreen();
};

// Adds a LoginViewProcedure (navigation bar hidden) to a new operation queue.
void queueSignInScreen(std::shared_ptr<platform::ui::UINavigationController> navigationController,
                       std::string errorMessage);

}  // namespace tallowmere
