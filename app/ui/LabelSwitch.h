#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIFont.h"
#include "platform/ui/UIView.h"

namespace platform::ui {
class CAGradientLayer;
class UIImage;
class UIImageView;
class UILabel;
class NSLayoutConstraint;
class UITapGestureRecognizer;
}  // namespace platform::ui

namespace tallowmere {

// Where the circle rests: L at the left end (the right part shows), R at the right end (the left
// part shows). Screens read R as on.
enum class LabelSwitchState { L = 0, R = 1 };

// The look of one side of the switch.
struct LabelSwitchConfig {
  struct GradientBack {
    std::vector<platform::ui::UIColor> colors;
    platform::ui::CGPoint startPoint;
    platform::ui::CGPoint endPoint;
  };

  std::string text;
  platform::ui::UIColor textColor;
  platform::ui::UIFont font;
  platform::ui::UIColor backgroundColor;
  std::optional<GradientBack> backGradient;
  std::shared_ptr<platform::ui::UIImage> backImage;

  LabelSwitchConfig(std::string text, platform::ui::UIColor textColor, platform::ui::UIFont font,
                    platform::ui::UIColor backgroundColor);
  // A gradient back over white.
  LabelSwitchConfig(std::string text, platform::ui::UIColor textColor, platform::ui::UIFont font,
                    std::vector<platform::ui::UIColor> gradientColors,
                    platform::ui::CGPoint startPoint, platform::ui::CGPoint endPoint);
  // An image back over white.
  LabelSwitchConfig(std::string text, platform::ui::UIColor textColor, platform::ui::UIFont font,
                    std::shared_ptr<platform::ui::UIImage> image);

  // "on" in white on red, "off" in white on blue, bold 20 pt.
  static const LabelSwitchConfig& defaultLeft();
  static const LabelSwitchConfig& defaultRight();
};

struct LabelSwitchPartState {
  platform::ui::CGRect backMaskFrame;
};

// Everything one state draws.
struct LabelSwitchUIState {
  platform::ui::UIColor backgroundColor = platform::ui::UIColor::clear();
  platform::ui::CGRect circleFrame;
  LabelSwitchPartState leftPartState;
  LabelSwitchPartState rightPartState;
};

// The background of one side: a colour, and a gradient and an image that stay shown once given.
class LabelSwitchBackView : public platform::ui::UIView {
 public:
  LabelSwitchBackView();
  std::string_view className() const override { return "LabelSwitchBackView"; }
  const std::shared_ptr<platform::ui::CAGradientLayer>& gradientLayer() const {
    return gradientLayer_;
  }
  const std::shared_ptr<platform::ui::UIImageView>& imageView() const { return imageView_; }
  // Keeps the gradient and the image over the whole view.
  void setBackFrame(platform::ui::CGRect frame);

 private:
  std::shared_ptr<platform::ui::CAGradientLayer> gradientLayer_;
  std::shared_ptr<platform::ui::UIImageView> imageView_;
};

class LabelSwitch;

// Told when the user (never code) changed the switch.
class LabelSwitchDelegate {
 public:
  virtual ~LabelSwitchDelegate() = default;
  virtual void switchStateChanged(LabelSwitch& sender) = 0;
  // A tap has set the new state and the circle starts sliding to it; switchStateChanged follows
  // once it has arrived. For what must not contradict the switch meanwhile.
  virtual void switchStateStartedChanging(LabelSwitch&) {}
};

// The app's on/off pill: a white circle slides between the ends while the side away from it
// shows its text on its own background. Make it with std::make_shared.
class LabelSwitch : public platform::ui::UIView {
 public:
  using CGFloat = platform::ui::CGFloat;
  using CGSize = platform::ui::CGSize;
  using UIColor = platform::ui::UIColor;

  // Marks creation from an interface file; awakeFromNib finishes it.
  struct FromInterfaceFile {};

  LabelSwitch(LabelSwitchConfig configL, LabelSwitchConfig configR, LabelSwitchState state,
              platform::ui::CGPoint center, CGFloat circlePadding, CGSize minimumSize);
  // The frame is ignored: default configurations, state L, padding 1, no minimum size.
  explicit LabelSwitch(platform::ui::CGRect frame = {});
  explicit LabelSwitch(FromInterfaceFile);
  ~LabelSwitch() override;

  std::string_view className() const override { return "LabelSwitch"; }
  std::string debugDetails() const override;

  // --- The two sides; setting one re-renders its part but not the layout ---
  const LabelSwitchConfig& switchConfigL() const { return switchConfigL_; }
  void setSwitchConfigL(LabelSwitchConfig config);
  const LabelSwitchConfig& switchConfigR() const { return switchConfigR_; }
  void setSwitchConfigR(LabelSwitchConfig config);

  // --- Properties that feed the configurations ---
  void setLBackColor(UIColor color);
  void setRBackColor(UIColor color);
  void setLTextColor(UIColor color);
  void setRTextColor(UIColor color);
  const std::string& lText() const { return lText_; }
  void setLText(std::string text);
  const std::string& rText() const { return rText_; }
  void setRText(std::string text);
  CGFloat fontSize() const { return fontSize_; }
  void setFontSize(CGFloat size);

  // --- State: set from code it shows at once and tells nobody ---
  LabelSwitchState curState() const { return curState_; }
  void setCurState(LabelSwitchState state);
  bool isEnable() const { return isEnable_; }
  void setIsEnable(bool enable) { isEnable_ = enable; }
  std::shared_ptr<LabelSwitchDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<LabelSwitchDelegate> delegate) { delegate_ = std::move(delegate); }

  // --- Look ---
  bool circleShadow() const { return circleShadow_; }
  void setCircleShadow(bool shadow);
  const UIColor& circleColor() const { return circleColor_; }
  void setCircleColor(UIColor color);
  bool fullSizeTapEnabled() const { return fullSizeTapEnabled_; }
  void setFullSizeTapEnabled(bool enabled);

  // --- Layout ---
  CGFloat edge() const { return edge_; }
  CGFloat circlePadding() const { return circlePadding_; }
  CGSize minimumSize() const { return minimumSize_; }
  CGSize calculatedSize() const { return calculatedSize_; }
  const LabelSwitchUIState& stateL() const { return stateL_; }
  const LabelSwitchUIState& stateR() const { return stateR_; }
  const std::shared_ptr<platform::ui::NSLayoutConstraint>& widthLayout() const {
    return widthLayout_;
  }
  const std::shared_ptr<platform::ui::NSLayoutConstraint>& heightLayout() const {
    return heightLayout_;
  }
  // The views, for screens and tests to look at.
  std::shared_ptr<platform::ui::UIView> circleView();
  std::shared_ptr<platform::ui::UILabel> leftLabel();
  std::shared_ptr<platform::ui::UILabel> rightLabel();
  std::shared_ptr<LabelSwitchBackView> leftBack();
  std::shared_ptr<LabelSwitchBackView> rightBack();

  // Lays out again and redraws the current state; screens call it after changing texts.
  void refreshLayout();
  void setupLayout();
  void setupCircle();
  void setupLabels();
  void setupMaskFrames();
  // A user's toggle: 0.3 s to the other state, then the delegate.
  void animateToggle();
  void applyUIState(const LabelSwitchUIState& state);
  // Fixes the current size by a width and a height constraint.
  void setupSizeConstraints();
  void switchTapped();

  void awakeFromNib() override;

 private:
  class Part;

  // Sets a field of one side's configuration through its setter.
  void changeConfig(bool left, const std::function<void(LabelSwitchConfig&)>& change);
  Part& leftPart();
  Part& rightPart();
  Part& makePart(std::unique_ptr<Part>& part);
  const LabelSwitchUIState& uiState(LabelSwitchState state) const;
  std::shared_ptr<platform::ui::UITapGestureRecognizer> makeTapRecognizer();
  void finishCreation();

  std::shared_ptr<platform::ui::UIView> circleView_;
  std::unique_ptr<Part> leftPart_;
  std::unique_ptr<Part> rightPart_;
  LabelSwitchConfig switchConfigL_;
  LabelSwitchConfig switchConfigR_;
  CGFloat edge_ = 0;
  CGFloat circlePadding_;
  CGSize minimumSize_;
  LabelSwitchUIState stateL_;
  LabelSwitchUIState stateR_;
  std::shared_ptr<platform::ui::UITapGestureRecognizer> fullSizeTapGesture_;
  std::weak_ptr<LabelSwitchDelegate> delegate_;
  LabelSwitchState curState_;
  bool circleShadow_ = true;
  UIColor circleColor_ = UIColor::white();
  bool fullSizeTapEnabled_ = false;
  CGSize calculatedSize_;
  bool isEnable_ = true;
  UIColor lBackColor_ = UIColor::white();
  UIColor rBackColor_ = UIColor::white();
  UIColor lTextColor_ = UIColor::white();
  UIColor rTextColor_ = UIColor::white();
  std::string lText_;
  std::string rText_;
  CGFloat fontSize_ = 10;
  std::shared_ptr<platform::ui::NSLayoutConstraint> widthLayout_;
  std::shared_ptr<platform::ui::NSLayoutConstraint> heightLayout_;
  // The target of the tap recognisers: it goes with the switch, so a recogniser that outlives
  // the switch does nothing.
  std::shared_ptr<int> tapTarget_ = std::make_shared<int>(0);
};

}  // namespace tallowmere
