#include "app/equipment/EquipmentByCustomerViewModel.h"

#include <algorithm>
#include <climits>

#include "app/core/AppManager.h"
#include "app/model/AnswerCount.h"
#include "app/model/LoginDetails.h"
#include "app/ui/AppWideValues.h"

namespace tallowmere {

EquipmentByCustomerViewModel::EquipmentByCustomerViewModel(std::string customer,
                                                           std::string company, std::string text,
                                                           RequestHandler handler)
    : Paginator(std::move(handler)),
      customerNo(std::move(customer)),
      companyId(std::move(company)),
      searchText(std::move(text)) {}

EquipmentByCust::Request EquipmentByCustomerViewModel::pageRequest(std::int64_t page) const {
  const auto user = AppManager::shared().loadSavedUser();
  EquipmentByCust::Request request;
  request.requestParameters = {
      {"TenantCode", tenantCode()}, {"CustomerNo", customerNo},
      {"Company", companyId},       {"EmployeeCode", user.employeeCode.value_or("")},
      {"CustomerCode", ""},         {"PageNo", std::to_string(page)},
      {"Prefix", searchText},
  };
  return request;
}

void EquipmentByCustomerViewModel::fetchNextPage(FetchCompletion completion) {
  fetchPage(currentPage, std::move(completion));
}

void EquipmentByCustomerViewModel::fetchPage(std::int64_t page, FetchCompletion completion) {
  if (countDamaged || page < 1 || holdsPage(page) || pagesInFlight.contains(page)) return;
  // Without the page size only the next page in turn is known to hold anything.
  if (page != currentPage && (!pageSize || (page - 1) * *pageSize >= total)) return;
  pagesInFlight.insert(page);
  isFetchInProgress = true;
  std::weak_ptr<Paginator> weakSelf = weak_from_this();
  requestHandler(pageRequest(page), [weakSelf, page, completion = std::move(completion)](
                                        int statusCode, std::int64_t totalCount, std::int64_t,
                                        std::vector<Record> records) mutable {
    platform::dispatch::mainQueue().async([weakSelf, page, completion, statusCode, totalCount,
                                           records = std::move(records)]() mutable {
      if (auto self = std::static_pointer_cast<EquipmentByCustomerViewModel>(weakSelf.lock())) {
        self->applyPage(page, statusCode, totalCount, std::move(records), completion);
      }
    });
  });
}

void EquipmentByCustomerViewModel::applyPage(std::int64_t page, int statusCode,
                                             std::int64_t totalCount, std::vector<Record> records,
                                             const FetchCompletion& completion) {
  pagesInFlight.erase(page);
  isFetchInProgress = !pagesInFlight.empty();
  if (statusCode != 200) {
    if (completion) {
      completion(std::nullopt, "Page request failed with status " + std::to_string(statusCode),
                 true);
    }
    return;
  }
  // An answer for a page already held (or for a list whose count was damaged) brings nothing.
  if (countDamaged || holdsPage(page)) {
    if (completion) completion(std::vector<platform::ui::IndexPath>{}, std::nullopt, false);
    return;
  }
  if (isDamagedRowCount(totalCount)) {
    countDamaged = true;
  } else {
    total = totalCount;
  }
  const auto count = static_cast<std::int64_t>(records.size());
  if (page == 1 && count > 0 && count < total) pageSize = count;
  received += count;
  std::int64_t firstNew = 0;
  if (page == currentPage) {
    firstNew = static_cast<std::int64_t>(results.size());
    results.insert(results.end(), records.begin(), records.end());
    // The pages that came early join in turn.
    for (auto next = pagesAhead.find(++currentPage); next != pagesAhead.end();
         next = pagesAhead.find(++currentPage)) {
      results.insert(results.end(), next->second.begin(), next->second.end());
      pagesAhead.erase(next);
    }
  } else {
    firstNew = (page - 1) * pageSize.value_or(0);
    pagesAhead[page] = std::move(records);
  }
  filteredResults = results;
  std::optional<std::vector<platform::ui::IndexPath>> filled;
  if (page >= 2) {
    filled.emplace();
    const auto end = std::min<std::int64_t>(firstNew + count, INT_MAX);
    for (auto row = firstNew; row < end; ++row) filled->push_back({0, static_cast<int>(row)});
  }
  if (completion) completion(std::move(filled), std::nullopt, false);
}

std::int64_t EquipmentByCustomerViewModel::pageHolding(int row) const {
  return pageSize ? row / *pageSize + 1 : currentPage;
}

bool EquipmentByCustomerViewModel::holdsPage(std::int64_t page) const {
  return page < currentPage || pagesAhead.contains(page);
}

const EquipmentByCustomerViewModel::Record* EquipmentByCustomerViewModel::recordAt(int row) const {
  if (row < 0) return nullptr;
  if (static_cast<std::size_t>(row) < results.size()) {
    return &results[static_cast<std::size_t>(row)];
  }
  if (!pageSize) return nullptr;
  const auto page = pagesAhead.find(pageHolding(row));
  if (page == pagesAhead.end()) return nullptr;
  const auto at = static_cast<std::size_t>(row - (page->first - 1) * *pageSize);
  return at < page->second.size() ? &page->second[at] : nullptr;
}

std::int64_t EquipmentByCustomerViewModel::rowCount() const {
  return countDamaged ? static_cast<std::int64_t>(results.size()) : total;
}

}  // namespace tallowmere
