#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// One page of a company's service centers.
struct ServiceCenterDetails {
  struct ServiceCenterInfo {
    std::string company;
    std::string serviceCenter;
    std::string serviceCenterDesc;
    // "defaultCompany", or the row's company when that is empty.
    std::string defaultCompany;
    // The signed-in user's saved default service center when there is one, else the row's own.
    std::string defaultServiceCenter;
    bool selected = false;
    std::string address;
    std::string callFrom;
    // Not sent: what the caller passes to the parser.
    std::string isOffline;
  };

  // Initial values, kept when there is no answer object; a page number the answer leaves out
  // reads as 0.
  std::int64_t pageSize = 0;
  std::int64_t pageNo = 1;
  std::int64_t totalCount = 0;
  std::vector<ServiceCenterInfo> serviceCenters;

  ServiceCenterDetails() = default;
  // A value that is not an object counts as no answer object.
  ServiceCenterDetails(const platform::json::Value& dictionary, const std::string& isOffline);
};

}  // namespace tallowmere
