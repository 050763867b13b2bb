/*
 * Fetches a customer's equipment list page by page. fetchPage sends one request per missing page
 * through the request handler. applyPage handles the answer on the main queue: it joins pages into
 * results in order, parks out-of-turn pages in pagesAhead, and has settleLength set total from the
 * server's count or from where the pages end the list. isPastTheEnd and holdsPage keep a page from
 * being asked for twice or past the end. recordAt and pageHolding let the table read a row from
 * results or from a parked page.
 */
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
  // Every field is sent as a string, with the page number in decimal; EmployeeCode is empty when
  // the saved user has none.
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
  if (page < 1 || holdsPage(page) || pagesInFlight.contains(page) || isPastTheEnd(page)) return;
  pagesInFlight.insert(page);
  isFetchInProgress = true;
  // Only a weak reference travels with the request, so an answer that comes after the model is
  // released is dropped. The answer is moved to the main queue before applyPage touches any state.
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

// With a page size of 20 and a total of 45, page 3 starts at row 40 and may be asked for; page 4
// starts at row 60 and may not.
bool EquipmentByCustomerViewModel::isPastTheEnd(std::int64_t page) const {
  // Once the rows are laid out anew, every page counts as past the end, so nothing more is asked
  // for.
  if (laidOutAnew) return true;
  // The next page in turn is asked for unless results already reach total. Page 1 always is, which
  // is how a fresh list learns its count.
  if (page == currentPage) return page > 1 && static_cast<std::int64_t>(results.size()) >= total;
  // Without the page size only the next page in turn is known to hold anything.
  return !pageSize || (page - 1) * *pageSize >= total;
}

std::int64_t EquipmentByCustomerViewModel::firstRowOf(std::int64_t page) const {
  return page == currentPage ? static_cast<std::int64_t>(results.size())
                             : (page - 1) * pageSize.value_or(0);
}

std::int64_t EquipmentByCustomerViewModel::heldRows() const {
  auto held = static_cast<std::int64_t>(results.size());
  for (const auto& [page, rows] : pagesAhead) {
    if (!rows.empty())
      held = std::max(held, firstRowOf(page) + static_cast<std::int64_t>(rows.size()));
  }
  return held;
}

void EquipmentByCustomerViewModel::applyPage(std::int64_t page, int statusCode,
                                             std::int64_t totalCount, std::vector<Record> records,
                                             const FetchCompletion& completion) {
  // The page leaves pagesInFlight before any outcome is handled, so a failed page can be asked for
  // again.
  pagesInFlight.erase(page);
  isFetchInProgress = !pagesInFlight.empty();
  if (statusCode != 200) {
    if (completion) {
      completion(std::nullopt, "Page request failed with status " + std::to_string(statusCode),
                 true);
    }
    return;
  }
  if (laidOutAnew) {
    // No page is asked for any more: this one was on its way, and its rows came.
    received += static_cast<std::int64_t>(records.size());
    results.insert(results.end(), records.begin(), records.end());
    filteredResults = results;
    total = static_cast<std::int64_t>(results.size());
    if (completion) completion(std::nullopt, std::nullopt, false);
    return;
  }
  // An answer for a page already held, or past where the list was found to end, brings nothing.
  const bool pastTheEnd =
      countDamaged ? pagesEnd && firstRowOf(page) >= *pagesEnd : page > 1 && isPastTheEnd(page);
  // With a damaged count only pagesEnd bounds the list; otherwise page 1 is never judged past the
  // end here.
  if (holdsPage(page) || pastTheEnd) {
    if (completion) completion(std::vector<platform::ui::IndexPath>{}, std::nullopt, false);
    return;
  }
  const auto count = static_cast<std::int64_t>(records.size());
  learnPageSize(page, count, totalCount);
  const auto firstNew = firstRowOf(page);
  // A page that ends the list records the row just after its last one, and pagesEnd keeps the
  // earliest such end across all answers.
  const auto pagesEndAt = endsTheList(count) ? std::optional(firstNew + count) : std::nullopt;
  if (pagesEndAt) pagesEnd = std::min(pagesEnd.value_or(*pagesEndAt), *pagesEndAt);
  received += count;
  if (page == currentPage) {
    // Each pass of the following loop moves currentPage on, and the loop stops at the first page
    // not waiting. Example: with currentPage 2 and pages 3 and 4 parked, page 2's answer joins
    // pages 2, 3 and 4 and leaves currentPage at 5.
    results.insert(results.end(), records.begin(), records.end());
    // The pages that came early join in turn.
    for (auto next = pagesAhead.find(++currentPage); next != pagesAhead.end();
         next = pagesAhead.find(++currentPage)) {
      results.insert(results.end(), next->second.begin(), next->second.end());
      pagesAhead.erase(next);
    }
  } else {
    pagesAhead[page] = std::move(records);
  }
  filteredResults = results;
  const bool rowsMoved = settleLength(totalCount, pagesEndAt);
  std::optional<std::vector<platform::ui::IndexPath>> filled;
  // Page 1, and an answer that laid the rows out anew, report nullopt. Other pages report the
  // indices of the rows they filled, capped at INT_MAX because IndexPath rows are int.
  if (page >= 2 && !rowsMoved) {
    filled.emplace();
    const auto end = std::min<std::int64_t>(firstNew + count, INT_MAX);
    for (auto row = firstNew; row < end; ++row) filled->push_back({0, static_cast<int>(row)});
  }
  if (completion) completion(std::move(filled), std::nullopt, false);
}

bool EquipmentByCustomerViewModel::settleLength(std::int64_t totalCount,
                                                std::optional<std::int64_t> pagesEndAt) {
  const auto held = heldRows();
  if (!countDamaged && !contradictsPages(totalCount, held, pagesEndAt)) {
    total = totalCount;
    return false;
  }
  // Once the count is found wrong, only the pages say where the list ends: never past the last
  // row that came, so no page past it is asked for.
  countDamaged = true;
  // Held rows past where a page ended the list contradict each other. With pagesEnd at 50 and a
  // parked page reaching row 57, the list is laid out anew.
  if (pagesEnd && held > *pagesEnd) {
    layOutTheRowsThatCame();
    return true;
  }
  // Otherwise the list ends at the held rows, or sooner when pagesEnd is earlier.
  total = std::min(held, pagesEnd.value_or(held));
  return false;
}

void EquipmentByCustomerViewModel::layOutTheRowsThatCame() {
  // The map walks pages in ascending order, so parked pages join in page order with their gaps
  // closed up.
  for (auto& [page, rows] : pagesAhead) results.insert(results.end(), rows.begin(), rows.end());
  pagesAhead.clear();
  filteredResults = results;
  total = static_cast<std::int64_t>(results.size());
  laidOutAnew = true;
}

std::int64_t EquipmentByCustomerViewModel::pageHolding(int row) const {
  // With a page size of 20, row 45 is on page 3.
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
  // Row 45, on page 3 of size 20, is index 5 of that page's rows; a short page yields null for
  // rows past its end.
  const auto at = static_cast<std::size_t>(row - (page->first - 1) * *pageSize);
  return at < page->second.size() ? &page->second[at] : nullptr;
}

}  // namespace tallowmere
