#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class UIViewController;
}

namespace tallowmere {

// On the main queue: presents on `controller` an alert with the title and the message and one
// action, the localized "OK", whose tap runs `action`.
void showAlert(std::shared_ptr<platform::ui::UIViewController> controller, std::string title,
               std::string message, std::function<void()> action = {});

}  // namespace tallowmere
