#pragma once

#include <optional>

#include "app/procedures/ServerProcedure.h"
#include "app/search/SearchCriteriaOptions.h"

namespace tallowmere {

// The product picker's look-up: product categories, product lines, manufacturers or models, by
// the criterion the picker was opened for. One trace name for all four; the trace shows the whole
// body. Never renews: a 401 reaches the callback like any other failure.
class GetProductListAPIProcedure final : public ServerProcedure {
 public:
  static const ProcedureDescription description;

  GetProductListAPIProcedure(std::optional<SearchCriteriaOptions> searchCriteriaOption,
                             getProductDetails::Request request, FinishedCallBack finishedCallBack);

  const std::optional<SearchCriteriaOptions> searchCriteriaOption;

 protected:
  // The trimmed service URL and the criterion's path; product categories for any other.
  std::string requestURL() const override;
};

}  // namespace tallowmere
