/*
 * Builds a two-sided toggle: each side is a Part, a label over a back view, and one circle slides
 * between the sides. Configs give each part its text, colours, font and background. setupLayout
 * derives the switch's size from the fonts, the fitted labels and minimumSize, then fills the two
 * LabelSwitchUIState records, stateL_ and stateR_, with mask, back and circle frames. applyUIState
 * copies one record onto the views, and animateToggle does so inside an animation, then tells the
 * delegate. The parts and the circle are made on first access, so the config setters called from
 * the constructor find them.
 */
#include "app/ui/LabelSwitch.h"

#include <algorithm>

#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {

using platform::ui::CGFloat;
using platform::ui::CGRect;
using platform::ui::UIColor;
using platform::ui::UIFont;

// The plain-colour form; the gradient and image forms call it with white, which then lies under
// the gradient or image.
LabelSwitchConfig::LabelSwitchConfig(std::string text, UIColor textColor, UIFont font,
                                     UIColor backgroundColor)
    : text(std::move(text)),
      textColor(textColor),
      font(std::move(font)),
      backgroundColor(backgroundColor) {}

LabelSwitchConfig::LabelSwitchConfig(std::string text, UIColor textColor, UIFont font,
                                     std::vector<UIColor> gradientColors,
                                     platform::ui::CGPoint startPoint,
                                     platform::ui::CGPoint endPoint)
    : LabelSwitchConfig(std::move(text), textColor, std::move(font), UIColor::white()) {
  backGradient = GradientBack{std::move(gradientColors), startPoint, endPoint};
}

LabelSwitchConfig::LabelSwitchConfig(std::string text, UIColor textColor, UIFont font,
                                     std::shared_ptr<platform::ui::UIImage> image)
    : LabelSwitchConfig(std::move(text), textColor, std::move(font), UIColor::white()) {
  backImage = std::move(image);
}

// Function-local statics, built once on the first call; the switch stores its own copies.
const LabelSwitchConfig& LabelSwitchConfig::defaultLeft() {
  static const LabelSwitchConfig config("on", UIColor::white(), UIFont::boldSystemFont(20),
                                        UIColor::red());
  return config;
}

const LabelSwitchConfig& LabelSwitchConfig::defaultRight() {
  static const LabelSwitchConfig config("off", UIColor::white(), UIFont::boldSystemFont(20),
                                        UIColor::blue());
  return config;
}

LabelSwitchBackView::LabelSwitchBackView()
    : gradientLayer_(std::make_shared<platform::ui::CAGradientLayer>()),
      imageView_(std::make_shared<platform::ui::UIImageView>()) {
  gradientLayer_->setHidden(true);
  layer()->addSublayer(gradientLayer_);
  imageView_->setContentMode(ContentMode::scaleAspectFill);
  imageView_->setHidden(true);
  addSubview(imageView_);
}

void LabelSwitchBackView::setBackFrame(CGRect frame) {
  setFrame(frame);
  gradientLayer_->setFrame(bounds());
  imageView_->setFrame(bounds());
}

// One side: its label over its background. The label's mask hides the text when the side slides
// out.
class LabelSwitch::Part {
 public:
  Part()
      : label(std::make_shared<platform::ui::UILabel>()),
        back(std::make_shared<LabelSwitchBackView>()) {
    label->setTextAlignment(platform::ui::NSTextAlignment::center);
    label->setNumberOfLines(1);
    label->setBackgroundColor(UIColor::clear());
  }

  platform::ui::CALayer& mask() {
    if (!mask_) {
      mask_ = std::make_shared<platform::ui::CALayer>();
      mask_->setBackgroundColor(UIColor::black());
      label->layer()->setMask(mask_);
    }
    return *mask_;
  }

  void apply(const LabelSwitchConfig& config) {
    back->setBackgroundColor(config.backgroundColor);
    label->setTextColor(config.textColor);
    label->setText(config.text);
    label->setFont(config.font);
    label->sizeToFit();
    // Nothing hides a gradient or an image again: they lie above the background colour.
    if (config.backGradient) {
      auto& gradient = *back->gradientLayer();
      gradient.colors = config.backGradient->colors;
      gradient.startPoint = config.backGradient->startPoint;
      gradient.endPoint = config.backGradient->endPoint;
      gradient.setHidden(false);
    }
    if (config.backImage) {
      back->imageView()->setImage(config.backImage);
      back->imageView()->setHidden(false);
    }
  }

  std::shared_ptr<platform::ui::UILabel> label;
  std::shared_ptr<LabelSwitchBackView> back;

 private:
  std::shared_ptr<platform::ui::CALayer> mask_;
};

LabelSwitch::LabelSwitch(LabelSwitchConfig configL, LabelSwitchConfig configR,
                         LabelSwitchState state, platform::ui::CGPoint center,
                         CGFloat circlePadding, CGSize minimumSize)
    : switchConfigL_(LabelSwitchConfig::defaultLeft()),
      switchConfigR_(LabelSwitchConfig::defaultRight()),
      circlePadding_(circlePadding),
      minimumSize_(minimumSize),
      curState_(state) {
  setCenter(center);
  setClipsToBounds(true);
  // The members started as the defaults only so they hold valid values; these calls replace them
  // and create both parts, whose fitted labels setupLayout measures.
  setSwitchConfigL(std::move(configL));
  setSwitchConfigR(std::move(configR));
  // Layout must follow the configs, because it sizes the switch from their fonts and the labels'
  // fitted widths.
  setupLayout();
  applyUIState(uiState(curState_));
}

// The frame is ignored; the switch takes its size from the default configs.
LabelSwitch::LabelSwitch(CGRect)
    : LabelSwitch(LabelSwitchConfig::defaultLeft(), LabelSwitchConfig::defaultRight(),
                  LabelSwitchState::L, {0, 0}, 1, {0, 0}) {}

// The defaults are applied at once (the parts show "on" and "off" until the file's values come);
// the size constraints follow in awakeFromNib, once the switch can be named in them.
LabelSwitch::LabelSwitch(FromInterfaceFile)
    : LabelSwitch(LabelSwitchConfig::defaultLeft(), LabelSwitchConfig::defaultRight(),
                  LabelSwitchState::L, {0, 0}, 1, {0, 0}) {}

LabelSwitch::~LabelSwitch() = default;

void LabelSwitch::awakeFromNib() {
  UIView::awakeFromNib();
  // After loading from an interface file, layout and state are applied again, and then width and
  // height constraints fix the size.
  finishCreation();
}

void LabelSwitch::finishCreation() {
  setupLayout();
  applyUIState(uiState(curState_));
  setupSizeConstraints();
}

// Each part is created on first access; its back is added before its label, so the label draws
// over its own background.
LabelSwitch::Part& LabelSwitch::makePart(std::unique_ptr<Part>& part) {
  if (!part) {
    part = std::make_unique<Part>();
    addSubview(part->back);
    addSubview(part->label);
    // The circle stays on top of parts made after it.
    if (circleView_) bringSubviewToFront(*circleView_);
  }
  return *part;
}

LabelSwitch::Part& LabelSwitch::leftPart() { return makePart(leftPart_); }
LabelSwitch::Part& LabelSwitch::rightPart() { return makePart(rightPart_); }

// The circle is made once, with a black shadow at 0.5 opacity 2 points down; setCircleShadow later
// only switches the opacity between 0.5 and 0.
std::shared_ptr<platform::ui::UIView> LabelSwitch::circleView() {
  if (!circleView_) {
    circleView_ = std::make_shared<platform::ui::UIView>();
    circleView_->setBackgroundColor(UIColor::white());
    auto& circleLayer = *circleView_->layer();
    circleLayer.setShadowColor(UIColor::black());
    circleLayer.setShadowOffset({0, 2});
    circleLayer.setShadowOpacity(0.5f);
    addSubview(circleView_);
  }
  return circleView_;
}

std::shared_ptr<platform::ui::UILabel> LabelSwitch::leftLabel() { return leftPart().label; }
std::shared_ptr<platform::ui::UILabel> LabelSwitch::rightLabel() { return rightPart().label; }
std::shared_ptr<LabelSwitchBackView> LabelSwitch::leftBack() { return leftPart().back; }
std::shared_ptr<LabelSwitchBackView> LabelSwitch::rightBack() { return rightPart().back; }

// The config's background colour also becomes the switch's own background in that state. Layout is
// not redone here, so a longer text or bigger font needs refreshLayout to resize the switch.
void LabelSwitch::setSwitchConfigL(LabelSwitchConfig config) {
  switchConfigL_ = std::move(config);
  stateL_.backgroundColor = switchConfigL_.backgroundColor;
  leftPart().apply(switchConfigL_);
}

void LabelSwitch::setSwitchConfigR(LabelSwitchConfig config) {
  switchConfigR_ = std::move(config);
  stateR_.backgroundColor = switchConfigR_.backgroundColor;
  rightPart().apply(switchConfigR_);
}

// The side's current config is copied, changed by the caller, and set back, so the stored config
// and the part's views both update; for example, setLText("yes") changes only the left text and
// keeps its colours and font.
void LabelSwitch::changeConfig(bool left, const std::function<void(LabelSwitchConfig&)>& change) {
  auto config = left ? switchConfigL_ : switchConfigR_;
  change(config);
  if (left) {
    setSwitchConfigL(std::move(config));
  } else {
    setSwitchConfigR(std::move(config));
  }
}

void LabelSwitch::setLBackColor(UIColor color) {
  lBackColor_ = color;
  changeConfig(true, [&](LabelSwitchConfig& config) { config.backgroundColor = color; });
}

void LabelSwitch::setRBackColor(UIColor color) {
  rBackColor_ = color;
  changeConfig(false, [&](LabelSwitchConfig& config) { config.backgroundColor = color; });
}

void LabelSwitch::setLTextColor(UIColor color) {
  lTextColor_ = color;
  changeConfig(true, [&](LabelSwitchConfig& config) { config.textColor = color; });
}

void LabelSwitch::setRTextColor(UIColor color) {
  rTextColor_ = color;
  changeConfig(false, [&](LabelSwitchConfig& config) { config.textColor = color; });
}

void LabelSwitch::setLText(std::string text) {
  // The copy into lText_ has to come before the lambda moves `text` into the config.
  lText_ = text;
  changeConfig(true, [&](LabelSwitchConfig& config) { config.text = std::move(text); });
}

void LabelSwitch::setRText(std::string text) {
  rText_ = text;
  changeConfig(false, [&](LabelSwitchConfig& config) { config.text = std::move(text); });
}

// Both sides get the regular system font at this size, replacing any bold or custom font.
void LabelSwitch::setFontSize(CGFloat size) {
  fontSize_ = size;
  for (const bool left : {true, false}) {
    changeConfig(left, [&](LabelSwitchConfig& config) { config.font = UIFont::systemFont(size); });
  }
}

const LabelSwitchUIState& LabelSwitch::uiState(LabelSwitchState state) const {
  // Any state other than R reads the left record.
  return state == LabelSwitchState::R ? stateR_ : stateL_;
}

void LabelSwitch::setCurState(LabelSwitchState state) {
  curState_ = state;
  applyUIState(uiState(state));
}

void LabelSwitch::setCircleShadow(bool shadow) {
  circleShadow_ = shadow;
  circleView()->layer()->setShadowOpacity(shadow ? 0.5f : 0.0f);
}

void LabelSwitch::setCircleColor(UIColor color) {
  circleColor_ = color;
  circleView()->setBackgroundColor(color);
}

std::shared_ptr<platform::ui::UITapGestureRecognizer> LabelSwitch::makeTapRecognizer() {
  // The switch owns every view its recognisers sit on, so `this` is alive whenever the target is.
  return std::make_shared<platform::ui::UITapGestureRecognizer>(
      tapTarget_, [this](platform::ui::UIGestureRecognizer&) { switchTapped(); });
}

void LabelSwitch::setFullSizeTapEnabled(bool enabled) {
  fullSizeTapEnabled_ = enabled;
  if (enabled) {
    // A reused table cell enables it on every configure: one recogniser, or a tap toggles twice.
    if (fullSizeTapGesture_) return;
    fullSizeTapGesture_ = makeTapRecognizer();
    addGestureRecognizer(fullSizeTapGesture_);
  } else if (fullSizeTapGesture_) {
    // The recogniser stays on the view, inert.
    fullSizeTapGesture_->removeTarget(tapTarget_);
    fullSizeTapGesture_.reset();
  }
}

void LabelSwitch::refreshLayout() {
  setupLayout();
  applyUIState(uiState(curState_));
}

void LabelSwitch::setupLayout() {
  const CGFloat padding = circlePadding_;
  const CGFloat largestFont =
      std::max(switchConfigL_.font.pointSize(), switchConfigR_.font.pointSize());
  // The inner height, which holds the circle, is at least twice the larger font size, and edge_ is
  // a fifth of it. For example, with padding 1, a zero minimumSize, both fonts 20 points and a
  // widest label of 30: inner = max(-2, 40) = 40, edge_ = 8, width = max(0, 2 + 40 + 30 + 16) =
  // 88, and height = 42.
  const CGFloat inner = std::max(minimumSize_.height - 2 * padding, 2 * largestFont);
  edge_ = 0.2 * inner;
  const CGFloat widestLabel =
      std::max(leftPart().label->frame().width(), rightPart().label->frame().width());
  const CGFloat width = std::max(minimumSize_.width, 2 * padding + inner + widestLabel + 2 * edge_);
  const CGFloat height = inner + 2 * padding;
  calculatedSize_ = {width, height};
  setBounds({0, 0, width, height});
  // Half the height makes both ends fully round.
  layer()->setCornerRadius(height * 0.5);
  setupMaskFrames();
  setupLabels();
  setupCircle();
}

void LabelSwitch::setupMaskFrames() {
  const CGRect whole = bounds();
  const CGFloat width = whole.width();
  // In each state, a part's rectangle is either the whole bounds, which shows it, or the bounds
  // moved one width off to the side. In L the left part is pushed out to the left and the right
  // part shows; in R it is the other way round.
  stateL_.leftPartState.backMaskFrame = whole.offsetBy(-width, 0);
  stateL_.rightPartState.backMaskFrame = whole;
  stateR_.leftPartState.backMaskFrame = whole;
  stateR_.rightPartState.backMaskFrame = whole.offsetBy(width, 0);
}

void LabelSwitch::setupLabels() {
  const CGFloat width = bounds().width();
  const CGFloat height = bounds().height();
  // Each label is centred in the part of the switch the circle leaves free; with width 88, height
  // 42 and edge_ 8, the left centre x is (88 − 42 + 8) / 2 = 27 and the right one is (88 + 42 − 8)
  // / 2 = 61.
  leftPart().label->setCenter({(width - height + edge_) / 2, height / 2});
  rightPart().label->setCenter({(width + height - edge_) / 2, height / 2});
}

void LabelSwitch::setupCircle() {
  const CGFloat height = bounds().height();
  const CGFloat width = bounds().width();
  const CGFloat padding = circlePadding_;
  const CGFloat diameter = height - 2 * padding;
  auto circle = circleView();
  circle->layer()->setCornerRadius(diameter * 0.5);
  circle->layer()->setShadowRadius(height * 0.05);
  // The circle's diameter is the height minus both paddings, such as 40 for height 42 and padding
  // 1. It sits at x = 1 in L and at x = 88 − 40 − 1 = 47 in R.
  stateL_.circleFrame = {padding, padding, diameter, diameter};
  stateR_.circleFrame = {width - diameter - padding, padding, diameter, diameter};
  circle->addGestureRecognizer(makeTapRecognizer());
}

void LabelSwitch::applyUIState(const LabelSwitchUIState& state) {
  const auto applyPart = [](Part& part, const LabelSwitchPartState& partState) {
    // One rectangle, read in the label's coordinates for the mask and in the switch's for the
    // back view: moving it by the switch's width hides the text and slides the background out.
    part.mask().setFrame(partState.backMaskFrame);
    part.back->setBackFrame(partState.backMaskFrame);
  };
  applyPart(leftPart(), state.leftPartState);
  applyPart(rightPart(), state.rightPartState);
  circleView()->setFrame(state.circleFrame);
  // The switch's own background takes the state's colour, which the config setters copied from
  // that side's config.
  setBackgroundColor(state.backgroundColor);
}

void LabelSwitch::setupSizeConstraints() {
  using Attribute = platform::ui::NSLayoutConstraint::Attribute;
  // The old constraints are removed first, so repeated calls leave only one width and one height
  // constraint. Without a shared pointer, nothing new is added, and the old constraints stay
  // removed.
  if (widthLayout_) removeConstraint(*widthLayout_);
  if (heightLayout_) removeConstraint(*heightLayout_);
  const auto self = sharedView();
  if (!self) return;
  const auto fixed = [&](Attribute attribute, CGFloat constant) {
    return platform::ui::NSLayoutConstraint::make(self, attribute,
                                                  platform::ui::NSLayoutConstraint::Relation::equal,
                                                  nullptr, Attribute::notAnAttribute, 1, constant);
  };
  widthLayout_ = fixed(Attribute::width, bounds().width());
  heightLayout_ = fixed(Attribute::height, bounds().height());
  addConstraint(widthLayout_);
  addConstraint(heightLayout_);
}

void LabelSwitch::switchTapped() { animateToggle(); }

void LabelSwitch::animateToggle() {
  // A disabled switch ignores taps. Otherwise the state flips inside a 0.3-second animation, and
  // the delegate hears switchStateStartedChanging at once. It hears switchStateChanged only if the
  // animation finished and the switch still exists.
  if (!isEnable_) return;
  const auto next = curState_ == LabelSwitchState::R ? LabelSwitchState::L : LabelSwitchState::R;
  // The completion holds the switch weakly, so a pending animation does not keep a removed switch
  // alive.
  const std::weak_ptr<platform::ui::UIView> weakSelf = sharedView();
  UIView::animate(
      0.3, [this, next] { setCurState(next); },
      [weakSelf](bool finished) {
        const auto self = std::static_pointer_cast<LabelSwitch>(weakSelf.lock());
        if (!finished || !self) return;
        if (const auto delegate = self->delegate()) delegate->switchStateChanged(*self);
      });
  if (const auto told = delegate()) told->switchStateStartedChanging(*this);
}

std::string LabelSwitch::debugDetails() const {
  // State R reports "on" with the left config's text, the side visible in R; with the default
  // configs this gives on "on", and state L gives off "off", with " disabled" added when the
  // switch is disabled.
  const bool on = curState_ == LabelSwitchState::R;
  return std::string(on ? "on" : "off") + " \"" + (on ? switchConfigL_.text : switchConfigR_.text) +
         "\"" + (isEnable_ ? "" : " disabled");
}

}  // namespace tallowmere
