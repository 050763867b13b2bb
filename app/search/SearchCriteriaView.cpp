/*
 * Builds and configures the criterion chip. make lays out the symbol, title and close icon from
 * the frame's height. configure fills them for one criterion, widens the chip for a long title and
 * hooks the close icon's tap to the stored handler.
 */
#include "app/search/SearchCriteriaView.h"

#include "app/shell/DashboardViewInteractor.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"

namespace tallowmere {

namespace ui = platform::ui;
using ui::CGRect;

void SearchCriteriaView::configure(SearchCriteriaOptions option, std::function<void()> handler) {
  closeHandler = std::move(handler);
  layer()->setCornerRadius(15);
  if (symbolView) symbolView->setBackgroundColor(symbolBackgroundColor(option));
  if (symbolLbl) {
    symbolLbl->setTextColor(symbolLabelColor(option));
    symbolLbl->setText(std::string(symbolText(option)));
    symbolLbl->setFont(Utils::scaled(symbolLbl->font(), 10));
  }
  if (titleLbl) {
    titleLbl->setText(title(option));
    titleLbl->setFont(Utils::scaled(titleLbl->font(), 14));
  }
  // Runs after the title's text and scaled font are set, so the intrinsic width it measures is the
  // final one. The symbol's corner radius then takes half its settled height.
  widenForTitle();
  if (symbolView) symbolView->layer()->setCornerRadius(symbolView->bounds().height() / 2);
  if (closeIconView) {
    addTapGesture(*closeIconView, weak_from_this(), [this](ui::UIGestureRecognizer&) { close(); });
  }
}

void SearchCriteriaView::widenForTitle() {
  if (!titleLbl || !closeIconView) return;
  // Only grows: a title that fits its frame leaves everything as laid out. Example: a 152-point
  // title label whose text needs 186 gives extra 34, so the chip's width, the title's width and
  // the icon's x each gain 34.
  const auto extra = titleLbl->intrinsicContentSize().width - titleLbl->frame().width();
  if (extra <= 0) return;
  auto frame = this->frame();
  frame.size.width += extra;
  setFrame(frame);
  auto title = titleLbl->frame();
  title.size.width += extra;
  titleLbl->setFrame(title);
  auto icon = closeIconView->frame();
  icon.origin.x += extra;
  closeIconView->setFrame(icon);
}

void SearchCriteriaView::close() {
  if (closeHandler) closeHandler();
}

std::shared_ptr<SearchCriteriaView> SearchCriteriaView::make(ui::NibBuilder& nib, CGRect frame) {
  // Every inner frame derives from the height h and width w: the symbol is an (h−6)-point square
  // at (4, 3); the title starts at h+4 and is w−2h−8 wide; the icon is an (h−10)-point square at x
  // = w−h+5. For 220×30 this gives a 24×24 symbol, a title at 34 that is 152 wide, and a 20×20
  // icon at 195.
  const auto height = frame.height();
  auto chip = nib.make<SearchCriteriaView>(frame);
  chip->setBackgroundColor(ui::UIColor(0.95, 0.95, 0.95, 1));
  auto symbol = nib.make<ui::UIView>(CGRect(4, 3, height - 6, height - 6));
  auto letters = nib.make<ui::UILabel>(CGRect(0, 0, height - 6, height - 6));
  letters->setFont(Utils::font(helveticaBoldFontName, 10));
  letters->setTextAlignment(ui::NSTextAlignment::center);
  symbol->addSubview(letters);
  auto name = nib.make<ui::UILabel>(CGRect(height + 4, 0, frame.width() - 2 * height - 8, height));
  name->setFont(Utils::font(helveticaFontName, 14));
  auto icon =
      nib.make<ui::UIImageView>(CGRect(frame.width() - height + 5, 5, height - 10, height - 10));
  icon->setImage(ui::UIImage::named("close_icon"));
  for (const auto& view :
       {symbol, std::shared_ptr<ui::UIView>(name), std::shared_ptr<ui::UIView>(icon)}) {
    chip->addSubview(view);
  }
  chip->symbolView = symbol;
  chip->symbolLbl = letters;
  chip->titleLbl = name;
  chip->closeIconView = icon;
  return chip;
}

}  // namespace tallowmere
