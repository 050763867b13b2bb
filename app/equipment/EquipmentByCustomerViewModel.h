#pragma once

#include <string>

#include "app/company/Paginator.h"
#include "app/model/EquipmentByCustDetails.h"
#include "app/procedures/ProcedureRequest.h"

namespace tallowmere {

// A customer's equipment, page by page, for one search prefix.
class EquipmentByCustomerViewModel
    : public Paginator<EquipmentByCust::Request, EquipmentByCustDetails::EquipmentInfo> {
 public:
  std::string customerNo;
  std::string companyId;
  std::string searchText;

  EquipmentByCustomerViewModel(std::string customerNo, std::string companyId,
                               std::string searchText, RequestHandler handler);

  // The request for page `currentPage`.
  EquipmentByCust::Request pageRequest() const;
  // Asks for page `currentPage`, unless a page is on its way.
  void fetchNextPage(FetchCompletion completion);
};

}  // namespace tallowmere
