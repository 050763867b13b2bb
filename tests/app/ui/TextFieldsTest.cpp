/*
 * Checks the app's text-field helpers and a few small controls by reading back the views, layer
 * properties and drawing operations they produce. Fields are either built bare, which is enough
 * for side views and stored properties, or added to the screen so that draining the main queue
 * lays them out and draws them. Once drawn, `strokes` pulls the stroke operations out of a view's
 * recorded drawing and `points` flattens a stroke's path so whole lines can be compared at once.
 * The table-driven cases make one fresh field per row, so no setting carries over between them.
 */
#include "app/ui/BorderedButton.h"
#include "app/ui/CustomTextField.h"
#include "app/ui/DashedLineView.h"
#include "app/ui/ImageTextField.h"
#include "app/ui/Palette.h"
#include "app/ui/TextFieldBottomLine.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "tests/app/ui/UiFixture.h"

namespace tests {
namespace {

using namespace tallowmere;
namespace ui = platform::ui;
using Mode = ui::UITextField::ViewMode;
using Border = ui::UITextField::BorderStyle;

class TextFieldsTest : public UiTest {
 protected:
  // Builds a field of type `Field` and adds it to the screen's root view, so the next drain lays
  // it out and draws it; the default 300×40 frame is the size the line geometry below assumes.
  template <class Field>
  std::shared_ptr<Field> fieldOnScreen(ui::CGRect frame = {20, 100, 300, 40}) {
    auto field = std::make_shared<Field>(frame);
    screen->view()->addSubview(field);
    return field;
  }
  // The strokes a view drew when last displayed.
  static std::vector<ui::CGContext::Operation> strokes(const ui::UIView& view) {
    std::vector<ui::CGContext::Operation> found;
    // A view that has not been displayed has no recorded drawing, and then the result is empty
    // rather than an error.
    if (const auto& drawing = view.layer()->drawing()) {
      for (const auto& operation : drawing->operations()) {
        if (operation.kind == ui::CGContext::Operation::Kind::stroke) found.push_back(operation);
      }
    }
    return found;
  }
  // Keeps only each path element's point, so a straight line drawn as a move and an add-line reads
  // as its two end points.
  static std::vector<ui::CGPoint> points(const ui::CGPath& path) {
    std::vector<ui::CGPoint> found;
    for (const auto& element : path.elements()) found.push_back(element.point);
    return found;
  }
};

// What stands at one side of a field: the view's class and width, or "" for none.
struct Side {
  std::string className;
  double width = 0;
  bool operator==(const Side&) const = default;
};

// Lets gtest print a failing `Side`; an empty class name shows as "none".
std::ostream& operator<<(std::ostream& out, const Side& side) {
  return out << (side.className.empty() ? "none" : side.className) << " " << side.width;
}

// An absent view maps to the default `Side`, so "no view" compares equal to `{}` in the tables.
Side sideOf(const std::shared_ptr<ui::UIView>& view) {
  if (!view) return {};
  return {std::string(view->className()), view->frame().width()};
}

TEST_F(TextFieldsTest, ImageFieldSides) {
  struct Case {
    const char* name;
    bool withImage;
    bool onLeft;
    double imagePadding;
    double padding;
    Side left;
    Side right;
    Mode leftMode;
    Mode rightMode;
  };
  // Widths follow from a 20-wide image: with image padding 5 the image goes into a plain holder 20
  // + 5 = 25 wide. When the image sits on the right, the left side still gets a 10-wide spacer,
  // which is the default left padding. With no image, `padding` alone decides the spacer, and with
  // neither there is no view and both modes are `never`.
  const Case cases[] = {
      {"image left", true, true, 0, 0, {"UIImageView", 20}, {}, Mode::always, Mode::never},
      {"image right",
       true,
       false,
       0,
       0,
       {"UIView", 10},
       {"UIImageView", 20},
       Mode::always,
       Mode::always},
      {"padded image left", true, true, 5, 0, {"UIView", 25}, {}, Mode::always, Mode::never},
      {"padded image right",
       true,
       false,
       5,
       0,
       {"UIView", 10},
       {"UIView", 25},
       Mode::always,
       Mode::always},
      {"padding left", false, true, 0, 8, {"UIView", 8}, {}, Mode::always, Mode::never},
      {"padding right", false, false, 0, 8, {}, {"UIView", 8}, Mode::never, Mode::always},
      {"nothing", false, true, 0, 0, {}, {}, Mode::never, Mode::never},
  };
  // Every row builds its own field, so the order of the setters inside a row is the only order
  // that matters.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto field = std::make_shared<ImageTextField>(ui::CGRect(0, 0, 300, 40));
    field->setTextLeftViewMode(c.onLeft);
    field->setImagePadding(c.imagePadding);
    field->setPadding(c.padding);
    if (c.withImage) field->setFieldImage(ui::UIImage::named("search_icon"));
    EXPECT_EQ(sideOf(field->leftView()), c.left);
    EXPECT_EQ(sideOf(field->rightView()), c.right);
    EXPECT_EQ(field->leftViewMode(), c.leftMode);
    EXPECT_EQ(field->rightViewMode(), c.rightMode);
  }
}

TEST_F(TextFieldsTest, ImageFieldDetails) {
  auto field = fieldOnScreen<ImageTextField>();
  field->setPlaceholder("Unit #");
  field->setImagePadding(5);
  field->setFieldImage(ui::UIImage::named("search_icon"));
  field->setImageTintColor(palette::themeBlue);
  const auto holder = field->leftView();
  ASSERT_EQ(holder->subviews().size(), 1u);
  const auto image = std::dynamic_pointer_cast<ui::UIImageView>(holder->subviews().front());
  EXPECT_EQ(image->image()->name(), "search_icon");
  EXPECT_EQ(image->tintColor(), palette::themeBlue);
  EXPECT_EQ(image->contentMode(), ui::UIView::ContentMode::scaleAspectFit);
  EXPECT_EQ(holder->backgroundColor(), ui::UIColor::clear());
  ASSERT_TRUE(field->attributedPlaceholder());
  EXPECT_EQ(field->attributedPlaceholder()->string(), "Unit #");
  // The placeholder picks up the image's tint colour as its foreground, and it keeps the text it
  // was given.
  EXPECT_EQ(field->attributedPlaceholder()->attributes(0).foregroundColor, palette::themeBlue);

  // A padding change is applied on the next layout pass, so the queue has to be drained before the
  // side view's frame shows the 8-point inset.
  field->setPadding(8);
  uitest::drain();
  EXPECT_EQ(field->leftView()->frame().minX(), 8) << "side views move in by the padding";
}

TEST_F(TextFieldsTest, StoredOnlyPropertiesWaitForTheNextUpdate) {
  auto field = std::make_shared<ImageTextField>(ui::CGRect(0, 0, 300, 40));
  field->setFieldImage(ui::UIImage::named("search_icon"));
  field->setTextLeftViewMode(false);
  field->setImagePadding(5);
  // The image was set before the mode and the padding, so the field still shows the bare image on
  // the left. The later mode (`false`) and padding 5 have only been stored at this point.
  EXPECT_EQ(sideOf(field->leftView()), (Side{"UIImageView", 20}));
  EXPECT_FALSE(field->rightView());
  // A left-padding change rebuilds both sides from everything stored so far. The image moves right
  // in a 20 + 5 = 25 holder, and the left becomes a 12-wide spacer.
  field->setLeftPadding(12);
  EXPECT_EQ(sideOf(field->leftView()), (Side{"UIView", 12}));
  EXPECT_EQ(sideOf(field->rightView()), (Side{"UIView", 25}));
}

TEST_F(TextFieldsTest, CornersBordersAndStartValues) {
  auto field = std::make_shared<ImageTextField>(ui::CGRect(0, 0, 300, 40));
  EXPECT_EQ(field->borderColor(), palette::borderRed);
  EXPECT_EQ(field->layer()->borderWidth(), 0) << "start values are not applied";
  // The default of 10 is the width of the left spacer in the image-right cases of
  // `ImageFieldSides`.
  EXPECT_EQ(field->leftPadding(), 10);
  field->setCornerRadius(6);
  EXPECT_EQ(field->layer()->cornerRadius(), 6);
  field->setCornerRadius(0);
  EXPECT_EQ(field->cornerRadius(), 0);
  EXPECT_EQ(field->layer()->cornerRadius(), 6) << "0 is stored, not applied";
  field->updateView();
  EXPECT_EQ(field->layer()->cornerRadius(), 0);
  field->setBorderWidth(2);
  field->setBorderColor(palette::focusTeal);
  EXPECT_EQ(field->layer()->borderWidth(), 2);
  EXPECT_EQ(field->layer()->borderColor(), palette::focusTeal);
}

TEST_F(TextFieldsTest, BottomColorPicksTheBorderAndDrawsTheLine) {
  auto image = fieldOnScreen<ImageTextField>();
  auto custom = fieldOnScreen<CustomTextField>({20, 200, 300, 40});
  // Both field classes run through the same checks; `set` casts back to the concrete class because
  // `setBottomColor` is called on each class separately.
  for (const auto& field : std::vector<std::shared_ptr<ui::UITextField>>{image, custom}) {
    SCOPED_TRACE(field->className());
    auto set = [&](ui::UIColor color) {
      if (auto asImage = std::dynamic_pointer_cast<ImageTextField>(field)) {
        asImage->setBottomColor(color);
      } else {
        std::dynamic_pointer_cast<CustomTextField>(field)->setBottomColor(color);
      }
    };
    set(palette::disabledGrey);
    EXPECT_EQ(field->borderStyle(), Border::bezel);
    uitest::drain();
    const auto drawn = strokes(*field);
    ASSERT_EQ(drawn.size(), 1u) << "only the bottom line";
    // With a 300×40 frame and a 0.5-wide line, the single stroke runs the full width at y 39.5,
    // half a point above the bottom edge.
    EXPECT_EQ(points(drawn[0].path), (std::vector<ui::CGPoint>{{0, 39.5}, {300, 39.5}}));
    EXPECT_EQ(drawn[0].state.lineWidth, 0.5);
    EXPECT_EQ(drawn[0].state.strokeColor, palette::disabledGrey);
    set(ui::UIColor::clear());
    // Setting a clear bottom colour switches the border back to a rounded rectangle instead of the
    // bezel.
    EXPECT_EQ(field->borderStyle(), Border::roundedRect);
  }
}

TEST_F(TextFieldsTest, BottomLineLaidOnce) {
  auto field = fieldOnScreen<CustomTextField>();
  field->setBottomColor(palette::disabledGrey);
  // A tagged view nested one level down sets up the check that `removeBottomLine` only looks at
  // direct subviews and leaves this one alone.
  auto nested = std::make_shared<ui::UIView>();
  nested->addSubview(std::make_shared<ui::UIView>());
  nested->subviews().front()->setTag(bottomLineViewTag);
  field->addSubview(nested);

  // Calling it twice checks that a second call does not stack a second line among the field's
  // direct subviews.
  addBottomLine(*field, field.get(), palette::focusTeal, 2);
  addBottomLine(*field, field.get(), palette::focusTeal, 2);
  std::vector<std::shared_ptr<ui::UIView>> lines;
  for (const auto& subview : field->subviews()) {
    if (subview->tag() == bottomLineViewTag) lines.push_back(subview);
  }
  ASSERT_EQ(lines.size(), 1u);
  // The line sits flush with the bottom: its y is the height 40 minus the thickness 2, and it
  // spans the field's full 300 width.
  EXPECT_EQ(lines[0]->frame(), ui::CGRect(0, 38, 300, 2));
  EXPECT_EQ(lines[0]->backgroundColor(), palette::focusTeal);
  EXPECT_EQ(field->borderStyle(), Border::bezel) << "back from its bottom colour";

  auto plain = fieldOnScreen<ui::UITextField>();
  plain->setBorderStyle(Border::roundedRect);
  // With no custom field passed, the border is dropped to `none` rather than left as it was.
  addBottomLine(*plain, nullptr, palette::focusTeal, 2);
  EXPECT_EQ(plain->borderStyle(), Border::none);

  removeBottomLine(*field);
  EXPECT_FALSE(field->subviews().back()->tag() == bottomLineViewTag);
  EXPECT_TRUE(nested->viewWithTag(bottomLineViewTag)) << "deeper views are not searched";
}

TEST_F(TextFieldsTest, DashedLineAlongTheLongerSide) {
  struct Case {
    ui::CGRect frame;
    std::vector<ui::CGPoint> line;
    double width;
  };
  // The line runs through the middle of the longer side and is as thick as the shorter one. A
  // 20×20 square counts as wider, so it gets a horizontal line at y 10 with width 20. A 2×60 strip
  // gets a vertical line at x 1 with width 2.
  const Case cases[] = {
      {{0, 0, 20, 20}, {{0, 10}, {20, 10}}, 20},
      {{0, 0, 100, 2}, {{0, 1}, {100, 1}}, 2},
      {{0, 0, 2, 60}, {{1, 0}, {1, 60}}, 2},
  };
  for (const auto& c : cases) {
    auto view = std::make_shared<DashedLineView>(c.frame);
    view->perDashLength = 4;
    view->dashColor = palette::disabledGrey;
    screen->view()->addSubview(view);
    uitest::drain();
    const auto drawn = strokes(*view);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(points(drawn[0].path), c.line);
    EXPECT_EQ(drawn[0].state.lineWidth, c.width);
    // A dash length of 4 is drawn as 4 on and 2 off.
    EXPECT_EQ(drawn[0].state.dashLengths, (std::vector<double>{4, 2}));
    EXPECT_EQ(drawn[0].state.strokeColor, palette::disabledGrey);
    EXPECT_EQ(drawn[0].state.lineCap, ui::CGLineCap::butt);
  }
}

TEST_F(TextFieldsTest, BorderedButtonLivesOnItsLayer) {
  BorderedButton button;
  // A new button reports no border colour at all, not a default one.
  EXPECT_FALSE(button.borderColor());
  button.setBorderColor(palette::themeBlue);
  // Passing no colour leaves the layer's current colour in place, which is why the getter still
  // returns the blue.
  button.setBorderColor(std::nullopt);
  EXPECT_EQ(button.borderColor(), palette::themeBlue) << "nothing keeps the old colour";
  button.setCornerRadius(22);
  button.setBorderWidth(1.5);
  EXPECT_EQ(button.layer()->cornerRadius(), 22);
  EXPECT_EQ(button.borderWidth(), 1.5);
}

}  // namespace
}  // namespace tests
