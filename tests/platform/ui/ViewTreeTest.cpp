/*
 * Checks the view tree: tag search, subview order kept in step with the layer tree, cycle refusal,
 * weak superview links, frame, bounds and centre arithmetic, coordinate conversion, inherited
 * tint, properties stored on the layer, constraint installation and the layout pass. Views are
 * built directly and compared against hand-worked numbers.
 */
#include <gtest/gtest.h>

#include "platform/ui/CALayer.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

// Makes a view with a tag and an optional frame, empty by default, for tests that find views by
// tag.
std::shared_ptr<UIView> tagged(std::int64_t tag, CGRect frame = {}) {
  auto view = std::make_shared<UIView>(frame);
  view->setTag(tag);
  return view;
}

class ViewTreeTest : public ::testing::Test {
 protected:
  testing::UITestEnvironment environment_;
};

// viewWithTag checks the view itself first, then walks each subview's whole tree before moving to
// the next subview. That is why the tag-2 view inside first wins over second, even though second
// is a direct subview. The search never looks up the tree.
TEST_F(ViewTreeTest, ViewWithTagSearchesSelfFirstThenDepthFirstInOrder) {
  auto root = tagged(7);
  auto first = tagged(1);
  auto deep = tagged(2);
  auto second = tagged(2);
  first->addSubview(deep);
  root->addSubview(first);
  root->addSubview(second);

  EXPECT_EQ(root->viewWithTag(7), root) << "the view itself comes first";
  EXPECT_EQ(root->viewWithTag(2), deep) << "the first subview's tree before the second subview";
  EXPECT_EQ(root->viewWithTag(99), nullptr);
  EXPECT_EQ(second->viewWithTag(1), nullptr) << "only down the tree";
}

// insertSubview(b, *c) puts b just below c, and insertSubview(d, 0) puts d at the bottom, giving
// d, a, b, c. The layer list mirrors that order in positions 0 to 3, while the hand-added layer
// keeps index 4 above them.
TEST_F(ViewTreeTest, SubviewOrderAndTheLayerTreeFollowEachOther) {
  auto root = std::make_shared<UIView>();
  auto a = tagged(1), b = tagged(2), c = tagged(3);
  root->addSubview(a);
  root->addSubview(c);
  root->insertSubview(b, *c);
  auto extra = std::make_shared<CALayer>();
  root->layer()->addSublayer(extra);
  auto d = tagged(4);
  root->insertSubview(d, 0);

  std::vector<UIView*> order;
  for (const auto& view : root->subviews()) order.push_back(view.get());
  EXPECT_EQ(order, (std::vector<UIView*>{d.get(), a.get(), b.get(), c.get()}));
  const auto& layers = root->layer()->sublayers();
  ASSERT_EQ(layers.size(), 5u);
  EXPECT_EQ(layers[0], d->layer());
  EXPECT_EQ(layers[2], b->layer());
  EXPECT_EQ(layers[4], extra) << "a layer added by hand stays above earlier subviews";

  // Removing b also detaches its layer. The remaining d, c, a becomes c, a, d after d is brought
  // to the front and c is sent to the back.
  root->addSubview(a);  // adding again moves it to the top
  EXPECT_EQ(root->subviews().back(), a);
  b->removeFromSuperview();
  EXPECT_EQ(b->superview(), nullptr);
  EXPECT_EQ(b->layer()->superlayer(), nullptr);
  EXPECT_EQ(root->subviews().size(), 3u);
  root->bringSubviewToFront(*d);
  root->sendSubviewToBack(*c);
  EXPECT_EQ(root->subviews().front(), c);
  EXPECT_EQ(root->subviews().back(), d);
}

// Adding a view's own superview beneath it would make a cycle, so the call is refused and both
// views keep only their first link.
TEST_F(ViewTreeTest, AViewCannotContainItsOwnAncestor) {
  auto parent = std::make_shared<UIView>();
  auto child = std::make_shared<UIView>();
  parent->addSubview(child);
  child->addSubview(parent);
  EXPECT_EQ(parent->superview(), nullptr);
  EXPECT_EQ(child->subviews().size(), 0u);
}

// The superview link is weak: once parent's only owner is gone, child reports no superview instead
// of a dangling one.
TEST_F(ViewTreeTest, ASubviewOutlivingItsSuperviewHasNone) {
  auto child = std::make_shared<UIView>();
  {
    auto parent = std::make_shared<UIView>();
    parent->addSubview(child);
    EXPECT_EQ(child->superview(), parent);
  }
  EXPECT_EQ(child->superview(), nullptr);
}

// Frame (10, 20, 100, 50) has centre (60, 45). Moving the centre to (100, 100) shifts the origin
// to (50, 75). New bounds of 40 by 10 keep that centre, so the origin becomes (100 - 20, 100 - 5)
// = (80, 95).
TEST_F(ViewTreeTest, FrameBoundsAndCenterStayConsistent) {
  UIView view(CGRect(10, 20, 100, 50));
  EXPECT_EQ(view.center(), (CGPoint{60, 45}));
  EXPECT_EQ(view.bounds(), CGRect(0, 0, 100, 50));
  view.setCenter({100, 100});
  EXPECT_EQ(view.frame(), CGRect(50, 75, 100, 50));
  view.setBounds({0, 0, 40, 10});
  EXPECT_EQ(view.frame(), CGRect(80, 95, 40, 10)) << "a new size keeps the centre";
}

// The scroller's bounds origin y of 50 is subtracted on the way up. leaf's (0, 0) is (5, 60) in
// scroller, then (10 + 5, 10 + 60 - 50) = (15, 20) in root. Converting to nullptr matches
// converting to root here, convertFrom runs the other way, and converting into scroller only adds
// leaf's frame origin.
TEST_F(ViewTreeTest, ConvertsPointsBetweenViewsThroughScrolledBounds) {
  auto root = std::make_shared<UIView>(CGRect(0, 0, 300, 300));
  auto scroller = std::make_shared<UIView>(CGRect(10, 10, 200, 200));
  scroller->setBounds({0, 50, 200, 200});  // scrolled down by 50
  auto leaf = std::make_shared<UIView>(CGRect(5, 60, 20, 20));
  root->addSubview(scroller);
  scroller->addSubview(leaf);

  EXPECT_EQ(leaf->convert(CGPoint{0, 0}, nullptr), (CGPoint{15, 20}));
  EXPECT_EQ(leaf->convert(CGPoint{1, 1}, root.get()), (CGPoint{16, 21}));
  EXPECT_EQ(root->convert(CGPoint{15, 20}, leaf.get()), (CGPoint{0, 0}));
  EXPECT_EQ(leaf->convertFrom(CGPoint{15, 20}, nullptr), (CGPoint{0, 0}));
  EXPECT_EQ(leaf->convert(CGRect(0, 0, 4, 4), scroller.get()), CGRect(5, 60, 4, 4));
}

// With no tint set anywhere the default is systemBlue. A tint on root reaches child, and child's
// own tint then wins.
TEST_F(ViewTreeTest, TintComesFromTheNearestAncestorThatSetsOne) {
  auto root = std::make_shared<UIView>();
  auto child = std::make_shared<UIView>();
  root->addSubview(child);
  EXPECT_EQ(child->tintColor(), UIColor::systemBlue());
  root->setTintColor(UIColor::red());
  EXPECT_EQ(child->tintColor(), UIColor::red());
  child->setTintColor(UIColor::black());
  EXPECT_EQ(child->tintColor(), UIColor::black());
}

// backgroundColor starts as nullopt, meaning no colour. alpha, clipsToBounds and hidden are stored
// on the layer as opacity, masksToBounds and hidden.
TEST_F(ViewTreeTest, LookPropertiesLiveOnTheLayer) {
  UIView view;
  EXPECT_EQ(view.backgroundColor(), std::nullopt);
  view.setBackgroundColor(UIColor::clear());
  EXPECT_EQ(view.layer()->backgroundColor(), UIColor::clear()) << "clear is a colour, not none";
  view.setAlpha(0.5);
  view.setClipsToBounds(true);
  view.setHidden(true);
  EXPECT_EQ(view.layer()->opacity(), 0.5);
  EXPECT_TRUE(view.layer()->masksToBounds());
  EXPECT_TRUE(view.layer()->isHidden());
}

// Activation installs a constraint on the nearest view that holds both items: root for spacing
// between siblings, and the view itself for a constant width. Changing the constant changes
// fittingSize, and deactivating removes the width from left alone. A constraint between views with
// no common ancestor stays inactive.
TEST_F(ViewTreeTest, ActivatedConstraintsInstallOnTheCommonAncestor) {
  auto root = std::make_shared<UIView>();
  auto left = std::make_shared<UIView>();
  auto right = std::make_shared<UIView>();
  root->addSubview(left);
  root->addSubview(right);

  auto spacing = left->trailingAnchor().constraintEqualTo(right->leadingAnchor(), -8);
  auto width = left->widthAnchor().constraintEqualToConstant(35);
  NSLayoutConstraint::activate({spacing, width});
  EXPECT_EQ(spacing->installedOn(), root);
  EXPECT_EQ(width->installedOn(), left);
  EXPECT_EQ(spacing->constant(), -8);
  EXPECT_EQ(spacing->secondItem(), right);
  EXPECT_EQ(left->fittingSize().width, 35) << "a fixed width decides the fitting size";

  width->setConstant(20);
  EXPECT_EQ(left->fittingSize().width, 20);
  NSLayoutConstraint::deactivate({width});
  EXPECT_FALSE(width->isActive());
  EXPECT_TRUE(left->constraints().empty());
  EXPECT_EQ(root->constraints().size(), 1u);

  auto unrelated = std::make_shared<UIView>();
  auto impossible = left->topAnchor().constraintEqualTo(unrelated->topAnchor());
  impossible->setActive(true);
  EXPECT_FALSE(impossible->isActive()) << "views in different trees share no ancestor";
}

// The constraint holds its first item weakly, so it reports null once the view is gone. It stays
// active where host installed it.
TEST_F(ViewTreeTest, ConstraintsKeepTheirItemsWeakly) {
  std::shared_ptr<NSLayoutConstraint> height;
  auto host = std::make_shared<UIView>();
  {
    auto view = std::make_shared<UIView>();
    height = NSLayoutConstraint::make(view, NSLayoutConstraint::Attribute::height,
                                      NSLayoutConstraint::Relation::equal, nullptr,
                                      NSLayoutConstraint::Attribute::notAnAttribute, 1, 30);
    host->addConstraint(height);
  }
  EXPECT_EQ(height->firstItem(), nullptr);
  EXPECT_TRUE(height->isActive());
}

// sizeToFit takes the size from sizeThatFits, here a fixed 30 by 12, and keeps the origin (5, 6).
TEST_F(ViewTreeTest, SizeToFitKeepsTheOrigin) {
  struct Fixed : UIView {
    CGSize sizeThatFits(CGSize) const override { return {30, 12}; }
  };
  Fixed view;
  view.setFrame({5, 6, 100, 100});
  view.sizeToFit();
  EXPECT_EQ(view.frame(), CGRect(5, 6, 30, 12));
}

// The recording view appends its name on each layoutSubviews call. log is declared before the
// views, so it outlives the reference they keep to it.
TEST_F(ViewTreeTest, LayoutRunsWhereNeededTopDown) {
  struct Recording : UIView {
    explicit Recording(std::vector<std::string>& log, std::string name)
        : log(log), name(std::move(name)) {}
    void layoutSubviews() override { log.push_back(name); }
    std::vector<std::string>& log;
    std::string name;
  };
  std::vector<std::string> log;
  auto parent = std::make_shared<Recording>(log, "parent");
  auto child = std::make_shared<Recording>(log, "child");
  parent->addSubview(child);
  // A first pass lays out parent, then child. A second pass with nothing changed runs neither, and
  // a new size on child makes the next pass lay out only child.
  parent->layoutIfNeeded();
  EXPECT_EQ(log, (std::vector<std::string>{"parent", "child"}));
  parent->layoutIfNeeded();
  EXPECT_EQ(log.size(), 2u) << "nothing asked for layout again";
  child->setFrame({0, 0, 10, 10});
  parent->layoutIfNeeded();
  EXPECT_EQ(log.back(), "child") << "a new size asks for layout";
  EXPECT_EQ(log.size(), 3u);
}

}  // namespace
}  // namespace platform::ui
