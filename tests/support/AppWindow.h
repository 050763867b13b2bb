#pragma once

#include <memory>

#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

namespace tests {

// Shows `root` in a new key window that the app manager holds before the screen appears, as the
// app's delegate does: a screen whose first server answer comes while it is still being shown
// finds the app's window.
std::shared_ptr<platform::ui::UIWindow> showInAppWindow(
    std::shared_ptr<platform::ui::UIViewController> root);

}  // namespace tests
