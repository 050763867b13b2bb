// The storyboard scene of the company and service-center screen, laid out for the 375-point
// design width.
#include "app/company/ChangeServiceCenterCells.h"
#include "app/company/ChangeServiceCenterViewController.h"
#include "app/ui/RoundedSegmentedControl.h"
#include "app/ui/SearchView.h"
#include "app/ui/ServiceCenterSelectionView.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using ui::CGRect;

constexpr ui::CGFloat kWidth = 375;
constexpr ui::CGFloat kTabTop = 72;
constexpr ui::CGFloat kTabHeight = 595;

std::shared_ptr<ui::UITableView> makeTable(ui::NibBuilder& nib, ui::UIView& tab, ui::CGFloat top,
                                           std::int64_t tag) {
  auto table = nib.make<ui::UITableView>(CGRect(0, top, kWidth, kTabHeight - top));
  table->setTag(tag);
  table->setSeparatorStyle(ui::UITableView::SeparatorStyle::none);
  tab.addSubview(table);
  return table;
}

std::shared_ptr<SearchView> makeSearch(ui::NibBuilder& nib, ui::UIView& tab, std::int64_t tag) {
  auto search = SearchView::make(nib, CGRect(16, 0, kWidth - 32, 40));
  search->textField->setTag(tag);
  tab.addSubview(search);
  return search;
}

}  // namespace

void ChangeServiceCenterViewController::layout(ui::NibBuilder& nib,
                                               ChangeServiceCenterViewController& screen) {
  auto root = nib.make<ui::UIView>(CGRect(0, 0, kWidth, 667));
  root->setBackgroundColor(ui::UIColor::white());

  auto tabs = nib.make<RoundedSegmentedControl>(CGRect(16, 16, kWidth - 32, 40));
  root->addSubview(tabs);
  screen.segmentControl = tabs;

  auto companyTab = nib.make<ui::UIView>(CGRect(0, kTabTop, kWidth, kTabHeight));
  root->addSubview(companyTab);
  screen.companyView = companyTab;
  screen.companySearchView = makeSearch(nib, *companyTab, 0);
  auto companies = makeTable(nib, *companyTab, 56, 0);
  companies->setEstimatedRowHeight(50);
  companies->registerNib(CompanyCell::nib(), CompanyCell::identifier);
  screen.companiesTableView = companies;

  // The service-center tab: search bar, the header area (closed until a service center is
  // chosen or shown) and the list.
  auto serviceCenterTab = nib.make<ui::UIView>(CGRect(0, kTabTop, kWidth, kTabHeight));
  root->addSubview(serviceCenterTab);
  screen.serviceCenterView = serviceCenterTab;
  screen.serviceCenterSearchView = makeSearch(nib, *serviceCenterTab, 1);
  auto header = ServiceCenterSelectionView::make(nib, CGRect(16, 60, kWidth - 32, 44));
  serviceCenterTab->addSubview(header);
  screen.serviceCenterSelectionView = header;
  using Attribute = ui::NSLayoutConstraint::Attribute;
  using Relation = ui::NSLayoutConstraint::Relation;
  auto height = ui::NSLayoutConstraint::make(header, Attribute::height, Relation::equal, nullptr,
                                             Attribute::notAnAttribute, 1, 0);
  header->addConstraint(height);
  screen.serviceCenterSelectionViewHeightConstraint = height;
  auto top = ui::NSLayoutConstraint::make(header, Attribute::top, Relation::equal, serviceCenterTab,
                                          Attribute::top, 1, 0);
  serviceCenterTab->addConstraint(top);
  screen.serviceCenterSelectionViewTopConstraint = top;
  auto serviceCenters = makeTable(nib, *serviceCenterTab, 120, 1);
  serviceCenters->setEstimatedRowHeight(64);
  serviceCenters->registerNib(ServiceCenterCell::nib(), ServiceCenterCell::identifier);
  screen.serviceCentersTableView = serviceCenters;

  screen.setView(root);
}

}  // namespace tallowmere
