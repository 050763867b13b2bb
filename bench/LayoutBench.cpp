// The layout pass over home and the side menu, each figure against the same trees laid out by
// fixed frames in the same run: a full pass with constraints solved from nothing, and a pass
// after one constant changed (the panel sliding), which the solver answers incrementally.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/shell/DashboardViewController.h"
#include "app/shell/MenuViewController.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIView.h"

namespace {

namespace ui = platform::ui;

// Home and the side menu side by side under one root, as the container shows them.
struct Screens {
  std::shared_ptr<ui::UIView> root = std::make_shared<ui::UIView>(ui::CGRect(0, 0, 375, 667));
  std::shared_ptr<tallowmere::MenuViewController> menu =
      std::make_shared<tallowmere::MenuViewController>();
  std::shared_ptr<tallowmere::DashboardViewController> home =
      std::make_shared<tallowmere::DashboardViewController>();

  Screens() {
    ui::NibBuilder nib;
    tallowmere::DashboardViewController::layout(nib, *home);
    tallowmere::MenuViewController::layout(nib, *menu);
    root->addSubview(home->view());
    root->addSubview(menu->view());
    root->layoutIfNeeded();
  }

  // The frames as solved, kept by the views; no constraint left to solve.
  void fixFrames() {
    std::vector<ui::UIView*> views{root.get()};
    while (!views.empty()) {
      ui::UIView* view = views.back();
      views.pop_back();
      ui::NSLayoutConstraint::deactivate(view->constraints());
      for (const auto& subview : view->subviews()) {
        subview->setTranslatesAutoresizingMaskIntoConstraints(true);
        views.push_back(subview.get());
      }
    }
    root->layoutIfNeeded();
  }

  static void markAll(ui::UIView& top) {
    std::vector<ui::UIView*> views{&top};
    while (!views.empty()) {
      ui::UIView* view = views.back();
      views.pop_back();
      view->setNeedsLayout();
      for (const auto& subview : view->subviews()) views.push_back(subview.get());
    }
  }
};

void BM_FixedFramesPass(benchmark::State& state) {
  Screens screens;
  screens.fixFrames();
  for (auto _ : state) {
    Screens::markAll(*screens.root);
    screens.root->layoutIfNeeded();
  }
}
BENCHMARK(BM_FixedFramesPass);

void BM_ConstraintsFullPass(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto screens = std::make_unique<Screens>();
    // A new root takes the trees: everything is solved again from nothing.
    auto root = std::make_shared<ui::UIView>(ui::CGRect(0, 0, 375, 667));
    screens->home->view()->removeFromSuperview();
    screens->menu->view()->removeFromSuperview();
    state.ResumeTiming();
    root->addSubview(screens->home->view());
    root->addSubview(screens->menu->view());
    Screens::markAll(*root);
    root->layoutIfNeeded();
    state.PauseTiming();
    screens.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ConstraintsFullPass);

void BM_ConstraintsAfterOneConstantChange(benchmark::State& state) {
  Screens screens;
  std::shared_ptr<ui::NSLayoutConstraint> leading;
  for (const auto& constraint : screens.menu->view()->constraints()) {
    if (constraint->identifier() == "menuLeading") leading = constraint;
  }
  bool open = false;
  for (auto _ : state) {
    open = !open;
    leading->setConstant(open ? 0 : -315);
    screens.root->layoutIfNeeded();
  }
}
BENCHMARK(BM_ConstraintsAfterOneConstantChange);

}  // namespace
