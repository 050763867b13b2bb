#pragma once
// What the calls of one server run change: units (rent-ready marks, offices, units added from the
// app), cycle counts, device tokens, the users' intro choice and the bearer tokens issued.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/DemoData.h"

namespace tallowmere::devserver {

struct CycleCountRecord {
  std::string employeeCode;
  std::string company;
  std::string unitNo;
  std::string ownerOffice;
  std::string currentOffice;     // where the unit was recorded before the count
  std::string appCurrentOffice;  // the office the count ran against
};

struct DeviceRegistration {
  std::string deviceToken;
  std::string deviceType;
};

struct ResentEmail {
  std::string transactionId;
  std::string rentalContractNo;
  std::string idmSession;
  std::string employeeCode;
};

struct RunState {
  std::vector<Unit> units;
  std::vector<CycleCountRecord> cycleCounts;
  std::map<int64_t, DeviceRegistration> deviceTokens;  // by user id
  std::map<int64_t, bool> showIntroScreen;             // by user id, once the user chose
  std::map<std::string, int64_t> tokens;               // bearer token -> user id
  std::vector<ResentEmail> resentEmails;
  int quickAdds = 0;

  Unit* unit(std::string_view unitNo, std::string_view company);
};

// The run state behind one lock; every reader and writer goes through with().
class DemoState {
 public:
  explicit DemoState(const DemoData& data) { state_.units = data.units; }

  template <typename Work>
  decltype(auto) with(Work&& work) {
    std::lock_guard lock(mutex_);
    return work(state_);
  }

  // A fresh bearer token for the user, good for the rest of the run.
  std::string issueToken(int64_t userId);
  // Told of every token issued, after it is recorded.
  void onTokenIssued(std::function<void(const std::string&)> observer);

 private:
  std::mutex mutex_;
  RunState state_;
  std::function<void(const std::string&)> tokenObserver_;
};

}  // namespace tallowmere::devserver
