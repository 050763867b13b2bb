// The storyboard scene of the company and service-center screen, laid out with constraints so it
// fits the device and the navigation bar above it.
#include "app/company/ChangeServiceCenterCells.h"
#include "app/company/ChangeServiceCenterViewController.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/RoundedSegmentedControl.h"
#include "app/ui/SearchView.h"
#include "app/ui/ServiceCenterSelectionView.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using layout::placed;
using ui::CGRect;

constexpr ui::CGFloat kMargin = 16;
constexpr ui::CGFloat kBarHeight = 40;
constexpr ui::CGFloat kListGap = 16;
// The design's frames, which views have until the first layout pass solves their constraints (a
// list scrolled to its chosen row before then scrolls as it will on screen).
constexpr ui::CGFloat kDesignWidth = 375;
constexpr ui::CGFloat kTabTop = 72;
constexpr ui::CGFloat kTabHeight = 595;

// A list filling its tab below `above` (or the tab's top), to the tab's bottom edge.
std::shared_ptr<ui::UITableView> makeTable(ui::NibBuilder& nib, ui::UIView& tab, ui::UIView& above,
                                           ui::CGFloat top, std::int64_t tag) {
  auto table = placed(nib.make<ui::UITableView>(CGRect(0, top, kDesignWidth, kTabHeight - top)));
  table->setTag(tag);
  table->setSeparatorStyle(ui::UITableView::SeparatorStyle::none);
  tab.addSubview(table);
  layout::pinSides(*table, tab);
  ui::NSLayoutConstraint::activate(
      {table->topAnchor().constraintEqualTo(above.bottomAnchor(), kListGap),
       table->bottomAnchor().constraintEqualTo(tab.bottomAnchor())});
  return table;
}

std::shared_ptr<SearchView> makeSearch(ui::NibBuilder& nib, ui::UIView& tab, std::int64_t tag) {
  auto search = placed(SearchView::make(nib, CGRect(0, 0, 343, kBarHeight)));
  search->textField->setTag(tag);
  tab.addSubview(search);
  layout::pinSides(*search, tab, kMargin);
  ui::NSLayoutConstraint::activate({search->topAnchor().constraintEqualTo(tab.topAnchor()),
                                    search->heightAnchor().constraintEqualToConstant(kBarHeight)});
  return search;
}

// A tab's page: below the tabs, to the screen's bottom edge.
std::shared_ptr<ui::UIView> makeTab(ui::NibBuilder& nib, ui::UIView& root, ui::UIView& tabs) {
  auto tab = placed(nib.make<ui::UIView>(CGRect(0, kTabTop, kDesignWidth, kTabHeight)));
  root.addSubview(tab);
  layout::pinSides(*tab, root);
  ui::NSLayoutConstraint::activate(
      {tab->topAnchor().constraintEqualTo(tabs.bottomAnchor(), kMargin),
       tab->bottomAnchor().constraintEqualTo(root.bottomAnchor())});
  return tab;
}

}  // namespace

void ChangeServiceCenterViewController::layout(ui::NibBuilder& nib,
                                               ChangeServiceCenterViewController& screen) {
  auto root = nib.make<ui::UIView>(ui::UIScreen::main().bounds());
  root->setBackgroundColor(ui::UIColor::white());

  auto tabs = placed(nib.make<RoundedSegmentedControl>(CGRect(0, 0, 343, kBarHeight)));
  root->addSubview(tabs);
  layout::pinSides(*tabs, *root, kMargin);
  ui::NSLayoutConstraint::activate({tabs->topAnchor().constraintEqualTo(root->topAnchor(), kMargin),
                                    tabs->heightAnchor().constraintEqualToConstant(kBarHeight)});
  screen.segmentControl = tabs;

  auto companyTab = makeTab(nib, *root, *tabs);
  screen.companyView = companyTab;
  screen.companySearchView = makeSearch(nib, *companyTab, 0);
  auto companies = makeTable(nib, *companyTab, *screen.companySearchView, 56, 0);
  companies->setEstimatedRowHeight(50);
  companies->registerNib(CompanyCell::nib(), CompanyCell::identifier);
  screen.companiesTableView = companies;

  // The service-center tab: search bar, the header area (closed until a service center is
  // chosen or shown; its gap and height are the constants the screen changes) and the list.
  auto serviceCenterTab = makeTab(nib, *root, *tabs);
  screen.serviceCenterView = serviceCenterTab;
  auto search = makeSearch(nib, *serviceCenterTab, 1);
  screen.serviceCenterSearchView = search;
  auto header = placed(ServiceCenterSelectionView::make(nib, CGRect(0, 0, 343, 44)));
  header->setClipsToBounds(true);
  serviceCenterTab->addSubview(header);
  layout::pinSides(*header, *serviceCenterTab, kMargin);
  screen.serviceCenterSelectionView = header;
  auto height = header->heightAnchor().constraintEqualToConstant(0);
  auto top = header->topAnchor().constraintEqualTo(search->bottomAnchor(), 0);
  ui::NSLayoutConstraint::activate({height, top});
  screen.serviceCenterSelectionViewHeightConstraint = height;
  screen.serviceCenterSelectionViewTopConstraint = top;
  auto serviceCenters = makeTable(nib, *serviceCenterTab, *header, 120, 1);
  serviceCenters->setEstimatedRowHeight(64);
  serviceCenters->registerNib(ServiceCenterCell::nib(), ServiceCenterCell::identifier);
  screen.serviceCentersTableView = serviceCenters;

  screen.setView(root);
}

}  // namespace tallowmere
