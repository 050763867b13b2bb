/*
 * Implements the shared fixture. The constructor returns the core data store, the app manager, the
 * service URL, the tenant code, the telephony providers and the pending forms work to a fresh
 * state; it also turns analytics collection on and records every event the client receives. The
 * destructor removes the observer and waits out notification work. settle and eventNames let tests
 * wait for asynchronous work and read what was recorded, and sampleUser builds one fixed signed-in
 * user.
 */
#include "tests/app/core/AppStateFixture.h"

#include "app/model/CoreDataManager.h"
#include "app/ui/AppWideValues.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormManager.h"
#include "platform/net/TelephonyNetworkInfo.h"
#include "platform/notifications/UserNotificationCenter.h"

namespace tests {

AppStateTest::AppStateTest() {
  tallowmere::CoreDataManager::shared().resetForTesting();
  manager.resetForTesting();
  tallowmere::setServiceUrl("");
  tallowmere::setTenantCode("");
  platform::net::TelephonyNetworkInfo::shared().setProviderForTesting({});
  platform::forms::FormManager::sharedInstance().clearPendingOfflineWork();
  auto& client = platform::analytics::AnalyticsClient::shared();
  client.setAnalyticsCollectionEnabled(true);
  // The observer captures this, so the destructor must remove it before the events vector goes
  // away.
  client.setObserverForTesting(
      [this](const platform::analytics::AnalyticsEvent& event) { events.push_back(event); });
}

AppStateTest::~AppStateTest() {
  tallowmere::CoreDataManager::shared().resetForTesting();
  platform::analytics::AnalyticsClient::shared().setObserverForTesting({});
  // Outstanding notification completions are waited out before the fixture's members are
  // destroyed.
  platform::notifications::UserNotificationCenter::current().waitForCompletionsForTesting();
}

void AppStateTest::settle() {
  // A completion may queue the next step on the centre's queue, which may post to main.
  for (int round = 0; round < 3; ++round) {
    platform::notifications::UserNotificationCenter::current().waitForCompletionsForTesting();
    platform::dispatch::mainQueue().drain();
  }
}

std::vector<std::string> AppStateTest::eventNames() const {
  std::vector<std::string> names;
  for (const auto& event : events) names.push_back(event.name);
  return names;
}

tallowmere::LoginDetails sampleUser() {
  tallowmere::LoginDetails user;
  // Other tests check these values: userId 4711 is sent as UserId, employeeCode EMP-17 becomes
  // employee_id, and defaultCompany C100 becomes company.
  user.userId = 4711;
  user.userName = "jdoe";
  user.email = "jdoe@example.test";
  user.employeeCode = "EMP-17";
  user.employeeName = "Jane Doe";
  user.jwtToken = "eyJhbGciOiJIUzI1NiJ9.payload.signature";
  user.culture = "en-US";
  user.profileImage = "profile/4711.png";
  user.roleId = 3;
  user.roleName = "Technician";
  user.showIntroScreen = false;
  user.syncConfigSettings = false;
  user.syncRoleAuthorization = true;
  user.shortTimeZone = "IST";
  user.defaultCompany = "C100";
  user.defaultServCenter = "SC7";
  user.defaultServCenterDesc = "North depot";
  return user;
}

}  // namespace tests
