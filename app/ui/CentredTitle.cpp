/*
 * Sets the screen's title and adds a full-width label carrying it, placed once from the view's
 * current bounds.
 */
#include "app/ui/CentredTitle.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

namespace tallowmere {

void showCentredTitle(platform::ui::UIViewController& screen, const std::string& title) {
  screen.setTitle(title);
  const auto& view = screen.view();
  const auto bounds = view->bounds();
  // The label is 44 high with its top at half the height minus 22; on a 600-high view it spans 278
  // to 322.
  auto label = std::make_shared<platform::ui::UILabel>(
      platform::ui::CGRect{{0, bounds.size.height / 2 - 22}, {bounds.size.width, 44}});
  label->setText(title);
  label->setTextAlignment(platform::ui::NSTextAlignment::center);
  view->addSubview(label);
}

}  // namespace tallowmere
