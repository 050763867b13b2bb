// The storyboard scene of the unit configuration screen: a table of cards in a container.
#include "app/equipment/EquipmentByUnitCell.h"
#include "app/equipment/EquipmentHeaderCells.h"
#include "app/equipment/UnitConfigurationViewController.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {

// Builds the view tree at a fixed 375 by 667 design size; the constraints below then make the real
// size follow each parent.
void UnitConfigurationViewController::layout(platform::ui::NibBuilder& nib,
                                             UnitConfigurationViewController& screen) {
  namespace ui = platform::ui;
  auto root = nib.make<ui::UIView>(ui::CGRect(0, 0, 375, 667));
  root->setBackgroundColor(ui::UIColor::withWhite(0.96));
  auto container = nib.make<ui::UIView>(ui::CGRect(0, 0, 375, 667));
  root->addSubview(container);
  screen.containerView = container;
  auto table = nib.make<ui::UITableView>(ui::CGRect(0, 0, 375, 667));
  table->setSeparatorStyle(ui::UITableView::SeparatorStyle::none);
  table->setBackgroundColor(ui::UIColor::clear());
  // Each cell class the interactor dequeues is registered here under its identifier. If one were
  // left out, dequeueCard would find no cell and the interactor would fall back to a bare cell.
  table->registerNib(EquipmentByUnitHeaderCell::nib(), EquipmentByUnitHeaderCell::identifier);
  table->registerNib(EquipmentByRentalContractHeaderCell::nib(),
                     EquipmentByRentalContractHeaderCell::identifier);
  table->registerNib(EquipmentByUnitCell::nib(), EquipmentByUnitCell::identifier);
  container->addSubview(table);
  screen.tableView = table;
  // Both follow the screen's size.
  using Pair = std::pair<std::shared_ptr<ui::UIView>, std::shared_ptr<ui::UIView>>;
  // The container is pinned to the root and the table to the container, on all four edges.
  for (const auto& [view, parent] : {Pair{container, root}, Pair{table, container}}) {
    // Turned off so that the frames do not add autoresizing constraints that clash with the pins.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::NSLayoutConstraint::activate({
        view->leadingAnchor().constraintEqualTo(parent->leadingAnchor()),
        view->trailingAnchor().constraintEqualTo(parent->trailingAnchor()),
        view->topAnchor().constraintEqualTo(parent->topAnchor()),
        view->bottomAnchor().constraintEqualTo(parent->bottomAnchor()),
    });
  }
  screen.setView(root);
}

}  // namespace tallowmere
