/*
 * Builds and fills one onboarding page. `instantiate` asks the storyboard helper for the
 * "PageContentController" scene and passes `layout` as the builder that creates the views in code
 * and wires the outlets. Whoever creates the page sets `introductionInfo` and `image` before the
 * view loads, because `viewDidLoad` copies them into the outlets at that point.
 */
#include "app/shell/PageContentController.h"

#include "app/model/CoreDataManager.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/ScreenExtensions.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/Utils.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace tallowmere {

namespace ui = platform::ui;

std::shared_ptr<PageContentController> PageContentController::instantiate() {
  return instantiateScene<PageContentController>(
      kOnboardingStoryboard, "PageContentController",
      std::function<void(platform::ui::NibBuilder&, PageContentController&)>(
          PageContentController::layout));
}

// Sizes follow the screen width. On a 375-point screen the picture is a 335 by 335 square at (20,
// 60), the title sits at y 415 and the text at y 455.
void PageContentController::layout(ui::NibBuilder& nib, PageContentController& page) {
  const auto bounds = ui::UIScreen::main().bounds();
  const auto width = bounds.size.width;
  auto root = nib.make<ui::UIView>(bounds);
  root->setBackgroundColor(ui::UIColor::white());
  auto picture = nib.make<ui::UIImageView>(ui::CGRect{{20, 60}, {width - 40, width - 40}});
  auto title = nib.make<ui::UILabel>(ui::CGRect{{20, width + 40}, {width - 40, 30}});
  title->setTextAlignment(ui::NSTextAlignment::center);
  auto text = nib.make<ui::UILabel>(ui::CGRect{{20, width + 80}, {width - 40, 80}});
  text->setNumberOfLines(0);
  text->setTextAlignment(ui::NSTextAlignment::center);
  root->addSubview(picture);
  root->addSubview(title);
  root->addSubview(text);
  // Keeps 120 points between the text's bottom and the root's bottom. The page holds it only
  // weakly, since the root view owns it.
  auto bottom = root->bottomAnchor().constraintEqualTo(text->bottomAnchor(), 120);
  root->addConstraint(bottom);
  page.imageView = picture;
  page.introTitleLbl = title;
  page.introTextLbl = text;
  page.introTextBottom = bottom;
  page.setView(root);
}

void PageContentController::viewDidLoad() {
  UIViewController::viewDidLoad();
  // With no introduction info, the label's text is cleared.
  if (introTextLbl) {
    introTextLbl->setText(introductionInfo ? std::optional(introductionInfo->introText)
                                           : std::nullopt);
  }
  if (imageView) imageView->setImage(image);
  // On phones without a notch, the 120-point gap drops to 0.
  if (!Utils::isPad() && !hasNotch()) {
    if (auto bottom = introTextBottom.lock()) bottom->setConstant(0);
  }
  // Fonts are rescaled from whatever the labels already carry, with base sizes 18 and 14.
  if (introTitleLbl) introTitleLbl->setFont(Utils::scaled(introTitleLbl->font(), 18));
  if (introTextLbl) introTextLbl->setFont(Utils::scaled(introTextLbl->font(), 14));
  if (introTitleLbl) {
    introTitleLbl->setText(CoreDataManager::shared().localizedText("Introduction", "Introduction"));
  }
}

void PageContentController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "44");
}

}  // namespace tallowmere
