// The storyboard scene of the settings screen, drawn at the screen's width: a scrolling
// column of the connection fields, the language row, the switch rows, the offline banner, the
// two big buttons and the two page links. layOutRows places the rows from their heights.
#include <algorithm>

#include "app/settings/SettingsViewController.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/ImageTextField.h"
#include "app/ui/LoadingUIButton.h"
#include "app/ui/Palette.h"
#include "app/ui/Utils.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIStackView.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using ui::CGRect;

constexpr ui::CGFloat kSide = 20;
constexpr ui::CGFloat kSyncButtonWidth = 180;

// The screen's width: the rows span it on a phone and on a pad alike.
ui::CGFloat screenWidth() { return ui::UIScreen::main().bounds().size.width; }
ui::CGFloat innerWidth() { return screenWidth() - 2 * kSide; }
constexpr ui::CGFloat kSwitchRowHeight = 40;
constexpr ui::CGFloat kButtonHeight = 40;

std::shared_ptr<ui::UILabel> makeLabel(ui::NibBuilder& nib, ui::UIView& parent, CGRect frame) {
  auto label = nib.make<ui::UILabel>(frame);
  label->setFont(Utils::font(helveticaFontName, 16));
  label->setTextColor(ui::UIColor::black());
  parent.addSubview(label);
  return label;
}

std::shared_ptr<ImageTextField> makeField(ui::NibBuilder& nib, ui::UIView& parent, CGRect frame) {
  auto field = nib.make<ImageTextField>(frame);
  field->setFont(Utils::font(helveticaFontName, 16));
  field->setBorderColor(palette::themeBlue);
  field->setBorderWidth(1);
  field->setCornerRadius(5);
  // The text keeps clear of the border.
  field->setPadding(8);
  field->setClearButtonMode(ui::UITextField::ViewMode::always);
  parent.addSubview(field);
  return field;
}

template <class Action>
std::shared_ptr<LoadingUIButton> makeButton(ui::NibBuilder& nib, ui::UIView& parent, CGRect frame,
                                            std::weak_ptr<SettingsViewController> screen,
                                            Action action) {
  auto button = nib.make<LoadingUIButton>(frame);
  button->titleLabel()->setFont(Utils::font(helveticaBoldFontName, 16));
  button->addAction(
      [screen, action](ui::UIControl& sender) {
        if (const auto shown = screen.lock()) {
          ((*shown).*action)(static_cast<ui::UIButton&>(sender));
        }
      },
      ui::UIControl::touchUpInside);
  parent.addSubview(button);
  return button;
}

// One switch row: the caption on the left, the switch on the right, its height by a constraint.
std::shared_ptr<ui::UIStackView> makeSwitchRow(ui::NibBuilder& nib, ui::UIView& parent,
                                               std::shared_ptr<ui::UILabel>& label,
                                               std::shared_ptr<LabelSwitch>& labelSwitch,
                                               std::int64_t tag) {
  auto row = nib.make<ui::UIStackView>(CGRect(0, 0, screenWidth(), kSwitchRowHeight));
  parent.addSubview(row);
  label = makeLabel(nib, *row, CGRect(kSide, 0, 230, kSwitchRowHeight));
  labelSwitch = nib.make<LabelSwitch>(LabelSwitch::FromInterfaceFile{});
  labelSwitch->setFontSize(14);
  labelSwitch->setTag(tag);
  row->addSubview(labelSwitch);
  return row;
}

std::shared_ptr<ui::NSLayoutConstraint> heightRule(const std::shared_ptr<ui::UIView>& view,
                                                   ui::CGFloat height) {
  auto rule = view->heightAnchor().constraintEqualToConstant(height);
  ui::NSLayoutConstraint::activate({rule});
  return rule;
}

}  // namespace

void SettingsViewController::layout(ui::NibBuilder& nib, SettingsViewController& screen) {
  const auto weak = screen.weakScreen();
  auto root = nib.make<ui::UIView>(CGRect(0, 0, screenWidth(), 667));
  root->setBackgroundColor(ui::UIColor::white());
  auto scroll = nib.make<ui::UIScrollView>(CGRect(0, 0, screenWidth(), 667));
  root->addSubview(scroll);
  screen.scrollView_ = scroll;

  screen.labelServiceUrl = makeLabel(nib, *scroll, CGRect(kSide, 16, innerWidth(), 20));
  screen.textFieldServiceURL = makeField(nib, *scroll, CGRect(kSide, 38, innerWidth(), 36));
  screen.labelTenantCode = makeLabel(nib, *scroll, CGRect(kSide, 82, innerWidth(), 20));
  screen.textFieldTenantCode = makeField(nib, *scroll, CGRect(kSide, 104, innerWidth(), 36));
  screen.buttonTestConnection =
      makeButton(nib, *scroll, CGRect(kSide, 152, innerWidth(), kButtonHeight), weak,
                 &SettingsViewController::testConnectionButtonTapped);

  auto language = nib.make<ui::UIView>(CGRect(0, 200, screenWidth(), 48));
  scroll->addSubview(language);
  screen.languageView = language;
  screen.languageViewHeightConstraint = heightRule(language, 48);
  screen.lblLanguage = makeLabel(nib, *language, CGRect(kSide, 4, 150, kButtonHeight));
  screen.btnSync = makeButton(
      nib, *language,
      CGRect(screenWidth() - kSide - kSyncButtonWidth, 4, kSyncButtonWidth, kButtonHeight), weak,
      &SettingsViewController::syncLanguage);

  auto miscellaneous = nib.make<ui::UIView>(CGRect(0, 248, screenWidth(), 32));
  miscellaneous->setBackgroundColor(palette::readOnlyGrey);
  scroll->addSubview(miscellaneous);
  screen.viewMiscellaneousSettings = miscellaneous;
  screen.viewMiscellaneousSettingsHeightConstraint = heightRule(miscellaneous, 32);
  auto caption = makeLabel(nib, *miscellaneous, CGRect(kSide, 6, innerWidth(), 20));
  caption->setFont(Utils::font(helveticaBoldFontName, 16));
  screen.labelMiscellaneousSettings = caption;

  std::shared_ptr<ui::UILabel> label;
  std::shared_ptr<LabelSwitch> labelSwitch;
  screen.notificationStackView = makeSwitchRow(nib, *scroll, label, labelSwitch, 1);
  screen.labelEnableNotifications = label;
  screen.switchNotification = labelSwitch;
  screen.locationStackView = makeSwitchRow(nib, *scroll, label, labelSwitch, 2);
  screen.labelLocation = label;
  screen.switchLocation = labelSwitch;
  screen.exportMediaStackView = makeSwitchRow(nib, *scroll, label, labelSwitch, 0);
  screen.labelExportImages = label;
  screen.switchExportImages = labelSwitch;
  screen.switchExportImagesHeight = heightRule(screen.exportMediaStackView.get(), kSwitchRowHeight);
  screen.offlineModeStackView = makeSwitchRow(nib, *scroll, label, labelSwitch, 0);
  screen.labelOfflineMode = label;
  screen.switchOfflineMode = labelSwitch;
  screen.switchOfflineHeightLayoutConstraint =
      heightRule(screen.offlineModeStackView.get(), kSwitchRowHeight);

  // The banner: icon, title and message, closed (height 0) until the feature opens it.
  auto banner = nib.make<ui::UIView>(CGRect(kSide, 0, innerWidth(), 0));
  banner->setClipsToBounds(true);
  scroll->addSubview(banner);
  screen.offlineModeMessageContainerView = banner;
  screen.offlineModeMessageContainerHeightLayoutConstraint = heightRule(banner, 0);
  auto icon = nib.make<ui::UIImageView>(CGRect(12, 14, 24, 24));
  banner->addSubview(icon);
  screen.offlineModeMessageIconImageView = icon;
  auto title = makeLabel(nib, *banner, CGRect(44, 14, innerWidth() - 56, 22));
  title->setFont(Utils::font(helveticaBoldFontName, 16));
  title->setNumberOfLines(0);
  screen.labelOfflineModeActivatedTitle = title;
  auto message = makeLabel(nib, *banner, CGRect(44, 40, innerWidth() - 56, 60));
  message->setNumberOfLines(0);
  screen.labelOfflineModeActivatedMessage = message;

  auto save = makeButton(nib, *scroll, CGRect(kSide, 0, innerWidth(), kButtonHeight), weak,
                         &SettingsViewController::saveButtonTapped);
  save->setBackgroundColor(ui::UIColor(167.0 / 255, 30.0 / 255, 35.0 / 255, 1));
  save->setTitleColor(ui::UIColor::white());
  screen.saveButton = save;
  screen.savebuttonTopLayoutConstraint =
      save->topAnchor().constraintEqualTo(banner->bottomAnchor(), 16);
  ui::NSLayoutConstraint::activate({screen.savebuttonTopLayoutConstraint});
  auto reset = makeButton(nib, *scroll, CGRect(kSide, 0, innerWidth(), kButtonHeight), weak,
                          &SettingsViewController::resetButtonTapped);
  reset->setTitleColor(ui::UIColor::white());
  screen.resetButton = reset;

  auto links = nib.make<ui::UIView>(CGRect(0, 0, screenWidth(), kButtonHeight));
  scroll->addSubview(links);
  screen.contactUsPrivacyView = links;
  auto contact = makeButton(nib, *links, CGRect(kSide, 0, innerWidth() / 2, kButtonHeight), weak,
                            &SettingsViewController::contactUsButtonTapped);
  screen.buttonContactUs = contact;
  auto privacy =
      makeButton(nib, *links, CGRect(kSide + innerWidth() / 2, 0, innerWidth() / 2, kButtonHeight),
                 weak, &SettingsViewController::privacyPolicyButtonTapped);
  screen.buttonPrivacyPolicy = privacy;

  // The layout's list; nothing fills it.
  auto table = nib.make<ui::UITableView>(CGRect(0, 0, screenWidth(), 0));
  table->setHidden(true);
  scroll->addSubview(table);
  screen.tableView = table;

  screen.setView(root);
}

void SettingsViewController::layOutRows() {
  const auto scroll = scrollView_.get();
  // Placing the rows may lay the screen out again, which comes back here.
  if (!scroll || layingOutRows_) return;
  layingOutRows_ = true;
  if (auto root = view()) scroll->setFrame(root->bounds());
  const auto width = scroll->bounds().width();
  // The sync button as wide as its title needs (larger type on a pad), the caption the rest.
  if (btnSync && lblLanguage) {
    const auto buttonWidth = std::max(kSyncButtonWidth, btnSync->intrinsicContentSize().width + 24);
    btnSync->setFrame(CGRect(width - kSide - buttonWidth, 4, buttonWidth, kButtonHeight));
    lblLanguage->setFrame(CGRect(kSide, 4, width - 3 * kSide - buttonWidth, kButtonHeight));
  }
  ui::CGFloat y = 200;
  const auto place = [&y](const std::shared_ptr<ui::UIView>& row, ui::CGFloat height) {
    if (!row) return;
    const auto frame = row->frame();
    row->setFrame(CGRect(frame.origin.x, y, frame.size.width, height));
    y += height;
  };
  place(languageView.get(),
        languageView->isHidden() ? 0 : languageViewHeightConstraint->constant());
  place(viewMiscellaneousSettings.get(), viewMiscellaneousSettingsHeightConstraint->constant());
  const auto sectionBottom = y;
  const auto switchRow = [&, width](const std::shared_ptr<ui::UIStackView>& row,
                                    const std::shared_ptr<LabelSwitch>& labelSwitch,
                                    ui::CGFloat height) {
    if (!row) return;
    const bool shown = !row->isHidden() && height > 0;
    place(row, shown ? height : 0);
    if (labelSwitch) {
      const auto size = labelSwitch->bounds().size;
      labelSwitch->setHidden(!shown);
      const auto left = width - kSide - size.width;
      labelSwitch->setFrame(CGRect(left, (height - size.height) / 2, size.width, size.height));
      // The caption takes what the switch leaves.
      if (const auto& parts = row->subviews(); !parts.empty() && parts.front() != labelSwitch) {
        parts.front()->setFrame(CGRect(kSide, 0, left - kSide - 8, height));
      }
    }
  };
  switchRow(notificationStackView.get(), switchNotification.get(), kSwitchRowHeight);
  switchRow(locationStackView.get(), switchLocation.get(), kSwitchRowHeight);
  switchRow(exportMediaStackView.get(), switchExportImages.get(),
            switchExportImagesHeight->constant());
  switchRow(offlineModeStackView.get(), switchOfflineMode.get(),
            switchOfflineHeightLayoutConstraint->constant());
  y += 8;
  // The banner's title and message take the height their texts need.
  if (const auto title = labelOfflineModeActivatedTitle.get()) {
    const auto message = labelOfflineModeActivatedMessage.get();
    const auto textWidth = width - 2 * kSide - 56;
    const auto titleHeight = title->sizeThatFits(ui::CGSize(textWidth, 0)).height;
    title->setFrame(CGRect(44, 14, textWidth, titleHeight));
    if (message) {
      message->setFrame(CGRect(44, 18 + titleHeight, textWidth,
                               message->sizeThatFits(ui::CGSize(textWidth, 0)).height));
    }
  }
  place(offlineModeMessageContainerView.get(),
        offlineModeMessageContainerHeightLayoutConstraint->constant());
  // The distance above SAVE runs from the section's title, and SAVE keeps 16 below what is
  // shown under it: the reduced screen's rows fill that distance instead of leaving a band.
  y = std::max(y + 16, sectionBottom + savebuttonTopLayoutConstraint->constant());
  place(saveButton.get(), kButtonHeight);
  if (resetButton && !resetButton->isHidden()) {
    y += 12;
    place(resetButton.get(), kButtonHeight);
  }
  y += 12;
  place(contactUsPrivacyView.get(), kButtonHeight);
  scroll->setContentSize(ui::CGSize(width, y + 16));
  layingOutRows_ = false;
}

}  // namespace tallowmere
