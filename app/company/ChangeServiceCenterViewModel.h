#pragma once

#include <string>
#include <vector>

#include "app/company/Paginator.h"
#include "app/model/ServiceCenterDetails.h"
#include "app/procedures/ProcedureRequest.h"

namespace tallowmere {

struct LoginDetails;

// The service centers of one company, page by page, as the company and service-center screen
// lists them.
class ChangeServiceCenterViewModel
    : public Paginator<ServiceCenter::Request, ServiceCenterDetails::ServiceCenterInfo> {
 public:
  using ServiceCenterInfo = ServiceCenterDetails::ServiceCenterInfo;

  std::string companyId;
  std::string searchText;

  ChangeServiceCenterViewModel(std::string companyId, std::string searchText,
                               RequestHandler handler);

  // Asks for page `currentPage` of the company's service centers.
  void fetchNextPage(FetchCompletion completion);

  // The rows to show while paging. When the list is the signed-in user's default company's and
  // holds two rows or more (online), the user's default service center goes on top, also before
  // it has been loaded; a loaded copy of it further down is dropped. The result is stored in
  // `results` and `filteredResults`.
  std::vector<ServiceCenterInfo> defaultFirstResults();
};

// The row that stands for the user's default service center of `company`.
ServiceCenterDetails::ServiceCenterInfo defaultServiceCenterRow(const std::string& company,
                                                                const LoginDetails& user);

}  // namespace tallowmere
