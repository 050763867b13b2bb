/*
 * Checks how views draw and how layers hold drawing state. A view subclass counts its draws and
 * keeps the last rect it was given. The tests drive display through the window and drain helpers,
 * then read the layer's recorded operations. They also cover border and shadow defaults,
 * z-ordering, masks and gradient frames. The fixture's environment member is declared first, so it
 * exists before the screen controller is made.
 */
#include <gtest/gtest.h>

#include "platform/ui/CAAnimation.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

// Draws a dashed line and a shadowed thumb, counting its draws.
class DrawingView : public UIView {
 public:
  using UIView::UIView;
  // Strokes a dashed line through the vertical middle, as thick as the rect is tall. Inside a
  // saved state it then fills a shadowed green circle, and after restoring it fills a small
  // square. For rect (0,0,40,2) the line runs from (0,1) to (40,1) with width 2.
  void draw(CGRect rect) override {
    ++draws;
    drawnRect = rect;
    UIBezierPath line;
    line.move({rect.minX(), rect.midY()});
    line.addLine({rect.maxX(), rect.midY()});
    line.lineWidth = rect.height();
    line.setLineDash({2, 3}, 0);
    // set() gives both the stroke and the fill colour, which is why the square filled after the
    // restore comes out light grey.
    UIColor::lightGray().set();
    line.stroke();

    auto* context = UIGraphicsGetCurrentContext();
    // The save/restore pair confines the shadow and the green fill to the circle, so the last fill
    // must come after restoreGState.
    context->saveGState();
    context->setShadow({0.5, 0}, 0.5, UIColor::red());
    UIColor::green().setFill();
    UIBezierPath::withOvalIn({0, 0, 4, 4}).fill();
    context->restoreGState();
    UIBezierPath::withRect({1, 1, 2, 2}).fill();
  }
  int draws = 0;
  // The rect from the most recent draw, checked against the view's frame by the first test.
  CGRect drawnRect;
};

class DrawingTest : public ::testing::Test {
 protected:
  testing::UITestEnvironment environment_;
  std::shared_ptr<UIViewController> screen_ = std::make_shared<UIViewController>();
};

TEST_F(DrawingTest, DrawsOnFirstDisplayAndAfterSetNeedsDisplayOnly) {
  auto view = std::make_shared<DrawingView>(CGRect(0, 0, 40, 2));
  screen_->view()->addSubview(view);
  EXPECT_EQ(view->draws, 0) << "not shown yet";
  auto window = testing::showInWindow(screen_);
  EXPECT_EQ(view->draws, 1);
  EXPECT_EQ(view->drawnRect, CGRect(0, 0, 40, 2));

  // Clears pending display work, so that resetting the same frame is the only thing left that
  // could ask for a redraw.
  testing::drain();
  view->setFrame({0, 0, 40, 2});
  testing::drain();
  EXPECT_EQ(view->draws, 1) << "nothing asked for a redraw";

  // Requests are coalesced: two calls before one drain give a single draw.
  view->setNeedsDisplay();
  view->setNeedsDisplay();
  testing::drain();
  EXPECT_EQ(view->draws, 2) << "two requests, one redraw";

  view->setHidden(true);
  view->setNeedsDisplay();
  testing::drain();
  EXPECT_EQ(view->draws, 2) << "hidden views are not drawn";
  // Unhiding leads to the draw that was held back while the view was hidden, bringing the count to
  // 3.
  view->setHidden(false);
  testing::drain();
  EXPECT_EQ(view->draws, 3);
}

TEST_F(DrawingTest, TheLayerKeepsARecordingOfTheDrawing) {
  auto view = std::make_shared<DrawingView>(CGRect(0, 0, 40, 2));
  // Draws without any window, so the layer's recording can be read directly.
  view->displayIfNeeded();
  const auto& drawing = view->layer()->drawing();
  ASSERT_TRUE(drawing);
  const auto& ops = drawing->operations();
  // One stroke and two fills, in the order draw issues them.
  ASSERT_EQ(ops.size(), 3u);

  EXPECT_EQ(ops[0].kind, CGContext::Operation::Kind::stroke);
  EXPECT_EQ(ops[0].state.strokeColor, UIColor::lightGray());
  EXPECT_EQ(ops[0].state.lineWidth, 2);
  EXPECT_EQ(ops[0].state.dashLengths, (std::vector<CGFloat>{2, 3}));
  // A horizontal path has zero height and sits at midY, which is 1 for a 2-point-tall rect.
  EXPECT_EQ(ops[0].path.boundingBox(), CGRect(0, 1, 40, 0));

  EXPECT_EQ(ops[1].kind, CGContext::Operation::Kind::fill);
  EXPECT_EQ(ops[1].state.fillColor, UIColor::green());
  EXPECT_EQ(ops[1].state.shadow, (CGShadow{{0.5, 0}, 0.5, UIColor::red()}));
  EXPECT_EQ(ops[1].path.elements().front().kind, CGPath::Element::Kind::ellipse);

  EXPECT_EQ(ops[2].state.shadow, std::nullopt) << "restored state has no shadow";
  EXPECT_EQ(ops[2].state.fillColor, UIColor::lightGray()) << "restored with the saved state";
  EXPECT_EQ(ops[2].state.lineWidth, 1) << "the path's line width did not leak";
  EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr) << "no context outside drawing";
}

TEST_F(DrawingTest, BorderColourIsOptionalAndDistinctFromClear) {
  CALayer layer;
  EXPECT_EQ(layer.borderColor(), std::nullopt);
  layer.setBorderColor(UIColor::clear());
  EXPECT_EQ(layer.borderColor(), UIColor::clear());
  layer.setBorderColor(std::nullopt);
  EXPECT_EQ(layer.borderColor(), std::nullopt);
  EXPECT_EQ(layer.shadowColor(), UIColor::black()) << "shadows start black, invisible by opacity 0";
  EXPECT_EQ(layer.shadowOpacity(), 0);
}

TEST_F(DrawingTest, ZPositionOrdersDrawingButNotTheTree) {
  auto root = std::make_shared<UIView>();
  auto bar = std::make_shared<UIView>();
  auto content = std::make_shared<UIView>();
  root->addSubview(content);
  root->addSubview(bar);
  // A negative zPosition moves bar, the last-added sibling, to the front of the drawing order.
  // Both the sublayer and subview arrays stay in insertion order.
  bar->layer()->setZPosition(-1);
  auto drawn = root->layer()->sublayersInDrawingOrder();
  EXPECT_EQ(drawn.front(), bar->layer());
  EXPECT_EQ(root->layer()->sublayers().back(), bar->layer());
  EXPECT_EQ(root->subviews().back(), bar);
}

TEST_F(DrawingTest, LayersCarryMasksAndGradients) {
  auto gradient = std::make_shared<CAGradientLayer>();
  gradient->colors = {UIColor::red(), UIColor::blue()};
  gradient->startPoint = {0, 0.5};
  auto mask = std::make_shared<CALayer>();
  mask->setBackgroundColor(UIColor::black());
  UIView view(CGRect(0, 0, 10, 10));
  view.layer()->addSublayer(gradient);
  view.layer()->setMask(mask);
  EXPECT_EQ(view.layer()->mask(), mask);
  EXPECT_EQ(gradient->superlayer(), view.layer().get());
  EXPECT_EQ(gradient->className(), "CAGradientLayer");
  gradient->setFrame({0, 0, 10, 5});
  // The position is the frame's centre: 10/2 across and 5/2 down.
  EXPECT_EQ(gradient->position(), (CGPoint{5, 2.5}));
  gradient->removeFromSuperlayer();
  EXPECT_TRUE(view.layer()->sublayers().empty());
}

}  // namespace
}  // namespace platform::ui
