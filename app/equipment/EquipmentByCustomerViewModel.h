#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/company/Paginator.h"
#include "app/model/EquipmentByCustDetails.h"
#include "app/procedures/ProcedureRequest.h"

namespace tallowmere {

// A customer's equipment, page by page, for one search prefix. `results` holds the pages from the
// first on without a gap and `currentPage` is the first page it lacks; a page asked for out of turn
// (it holds rows in view far down) waits in `pagesAhead` until the pages above it are in. Each
// page is asked for once at a time; a page already held is never applied again, whatever order
// the answers come in, and no page past the list's end is asked for.
//
// The count is the list's length until the pages contradict it. Then the person is told once, and
// the list ends at the last row that came, or sooner where a page that came back empty or short
// of a full one ends it; pages above that end still come as their rows show, and pages that were
// on their way still join. Pages that contradict each other (a page ends the list before rows
// that came from further down) leave the list as the rows that came, in page order.
class EquipmentByCustomerViewModel
    : public Paginator<EquipmentByCust::Request, EquipmentByCustDetails::EquipmentInfo> {
 public:
  using Record = EquipmentByCustDetails::EquipmentInfo;

  std::string customerNo;
  std::string companyId;
  std::string searchText;
  // Pages below the first gap of `results`, by page number.
  std::map<std::int64_t, std::vector<Record>> pagesAhead;
  std::set<std::int64_t> pagesInFlight;
  // Where the earliest page that came back empty or short of a full one ends the list.
  std::optional<std::int64_t> pagesEnd;
  // An answer claimed a count the list can't have: `total` is where the pages end it.
  bool countDamaged = false;
  // The pages contradicted each other: the list is the rows that came, in page order, and those
  // of pages still on their way join at its end. No page more is asked for.
  bool laidOutAnew = false;
  // The person was told of the damaged count; each new list tells anew.
  bool countDamageTold = false;

  EquipmentByCustomerViewModel(std::string customerNo, std::string companyId,
                               std::string searchText, RequestHandler handler);

  // The request for a page.
  EquipmentByCust::Request pageRequest(std::int64_t page) const;
  // Asks for page `currentPage`.
  void fetchNextPage(FetchCompletion completion);
  // Asks for the page, unless it is held, on its way, or past the list's end. The completion
  // gets the rows the page filled (none for the first page, or when the rows were laid out anew).
  void fetchPage(std::int64_t page, FetchCompletion completion);
  // The page that holds the row: known once the first page came, else the next page in turn.
  std::int64_t pageHolding(int row) const;
  bool holdsPage(std::int64_t page) const;
  // The record shown at the row, when its page is in.
  const Record* recordAt(int row) const;
  // Rows the list shows: the server's total, or where the pages end the list.
  std::int64_t rowCount() const { return total; }

 private:
  void applyPage(std::int64_t page, int statusCode, std::int64_t totalCount,
                 std::vector<Record> records, const FetchCompletion& completion);
  bool isPastTheEnd(std::int64_t page) const;
  // The row the page starts at.
  std::int64_t firstRowOf(std::int64_t page) const;
  // Rows up to the end of the last page held.
  std::int64_t heldRows() const;
  // The page's count beside the pages held decides the list's length. True when the rows were
  // laid out anew.
  bool settleLength(std::int64_t totalCount, std::optional<std::int64_t> pagesEndAt);
  // The pages held, in order and without gaps, are the list.
  void layOutTheRowsThatCame();
};

}  // namespace tallowmere
