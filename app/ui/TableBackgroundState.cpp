/*
 * Swaps what sits behind a table's rows: a "no data" label, a spinner, or nothing.
 * setBackgroundState queues the change on the main queue, holding the table only weakly. When the
 * block runs it builds a fresh background sized to the table's bounds at that moment. Each call
 * replaces whatever the previous call put there.
 */
#include "app/ui/TableBackgroundState.h"

#include "app/model/CoreDataManager.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/Utils.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {
namespace {

using platform::ui::CGRect;
using platform::ui::UIView;

// The label is 40 points tall and its top sits 120 points above the middle. In a table 600 points
// tall it spans y 180 to 220.
std::shared_ptr<UIView> noDataView(CGRect bounds) {
  auto view = std::make_shared<UIView>(bounds);
  auto label = std::make_shared<platform::ui::UILabel>(
      CGRect(0, bounds.height() * 0.5 - 120, bounds.width(), 40));
  label->setText(CoreDataManager::shared().localizedText("NoDataAvailable", "No data available"));
  label->setFont(Utils::scaledFont(helveticaFontName, 16));
  label->setTextColor({90 / 255.0, 90 / 255.0, 90 / 255.0, 1});
  label->setTextAlignment(platform::ui::NSTextAlignment::center);
  view->addSubview(label);
  return view;
}

// The spinner's centre sits 100 points above the middle, so in a table 600 points tall it is at y
// 200. It spins from the moment it is made, and it goes away with its background view when that is
// replaced.
std::shared_ptr<UIView> loadingView(CGRect bounds) {
  auto view = std::make_shared<UIView>(bounds);
  auto spinner = std::make_shared<platform::ui::UIActivityIndicatorView>(
      platform::ui::UIActivityIndicatorView::Style::gray);
  spinner->setCenter({bounds.width() * 0.5, bounds.height() * 0.5 - 100});
  spinner->setHidesWhenStopped(true);
  spinner->setColor(platform::ui::UIColor::darkGray());
  spinner->startAnimating();
  view->addSubview(spinner);
  return view;
}

}  // namespace

void setBackgroundState(const std::shared_ptr<platform::ui::UITableView>& table,
                        TableBackgroundState state) {
  // Because the block holds the table weakly, a pending change does not keep a released table
  // alive. The table's bounds are read when the block runs, not at the call.
  platform::dispatch::mainQueue().async(
      [weakTable = std::weak_ptr<platform::ui::UITableView>(table), state] {
        const auto shown = weakTable.lock();
        if (!shown) return;
        switch (state) {
          case TableBackgroundState::noData:
            shown->setBackgroundView(noDataView(shown->bounds()));
            break;
          case TableBackgroundState::loading:
            shown->setBackgroundView(loadingView(shown->bounds()));
            break;
          case TableBackgroundState::none:
            // Clearing removes whichever of the two backgrounds was showing.
            shown->setBackgroundView(nullptr);
            break;
        }
      });
}

}  // namespace tallowmere
