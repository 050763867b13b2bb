/*
 * Holds the three values of one transition: a string identifier and the controllers it leads from
 * and to. The constructor moves all three in and nothing changes them afterwards; the getters
 * return const references, and the segue shares ownership of both controllers while it exists.
 */
#pragma once

#include <memory>
#include <string>

namespace platform::ui {

class UIViewController;

// One transition between two scenes, as the source's prepare sees it.
class UIStoryboardSegue {
 public:
  UIStoryboardSegue(std::string identifier, std::shared_ptr<UIViewController> source,
                    std::shared_ptr<UIViewController> destination)
      : identifier_(std::move(identifier)),
        source_(std::move(source)),
        destination_(std::move(destination)) {}

  const std::string& identifier() const { return identifier_; }
  const std::shared_ptr<UIViewController>& source() const { return source_; }
  const std::shared_ptr<UIViewController>& destination() const { return destination_; }

 private:
  std::string identifier_;
  std::shared_ptr<UIViewController> source_;
  std::shared_ptr<UIViewController> destination_;
};

}  // namespace platform::ui
