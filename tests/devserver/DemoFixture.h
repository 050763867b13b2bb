#pragma once
// What the demo service tests share: a fresh server per test and look-ups in the data files, so
// the tests pick their examples from the data set instead of repeating it.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/DemoDevServer.h"

namespace tests {

class DemoServiceTest : public ::testing::Test {
 protected:
  using json = nlohmann::json;

  // The first unit of the data set that satisfies `wanted`; fails the test when none does.
  static json unitWhere(const std::function<bool(const json&)>& wanted) {
    for (const auto& unit : DemoDevServer::dataFile("units.json")) {
      if (wanted(unit)) return unit;
    }
    ADD_FAILURE() << "no such unit in the demo data";
    return json::object();
  }
  static const json& rentals() {
    static const json contracts = DemoDevServer::dataFile("rentals.json");
    return contracts;
  }

  // A body with the tenant code and the given members.
  static json body(json members) {
    members["TenantCode"] = DemoDevServer::tenantCode();
    return members;
  }

  DemoDevServer demo;
};

}  // namespace tests
