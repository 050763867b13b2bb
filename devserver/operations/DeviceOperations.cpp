// The device token of a user's phone, the user's choice to skip the tutorial, and the resending
// of a form transaction's notification e-mail. Each is kept for the rest of the run.
#include "devserver/DemoData.h"
#include "devserver/DemoState.h"
#include "devserver/operations/Handlers.h"

namespace tallowmere::devserver {

OperationAnswer setDeviceToken(Call& call) {
  if (call.text("DeviceToken").empty()) {
    return OperationAnswer::error(400, "\"DeviceToken\" must not be empty.");
  }
  call.state.with([&call](RunState& state) {
    state.deviceTokens[call.caller->userId] = {call.text("DeviceToken"), call.text("DeviceType")};
  });
  return OperationAnswer::json({{"success", true}});
}

OperationAnswer skipIntroScreen(Call& call) {
  const User& user = *call.caller;  // the token's owner, whatever the body names
  const bool show = call.text("ShowIntro") != "0";
  call.state.with([&](RunState& state) { state.showIntroScreen[user.userId] = show; });
  return OperationAnswer::json({{"success", true}, {"showIntroScreen", show}});
}

OperationAnswer resendEmail(Call& call) {
  if (call.text("TransactionId").empty()) {
    return OperationAnswer::error(400, "\"TransactionId\" must not be empty.");
  }
  call.state.with([&call](RunState& state) {
    state.resentEmails.push_back({call.text("TransactionId"), call.text("RentalContractNo"),
                                  call.text("IDMSession"), call.text("EmployeeCode")});
  });
  return OperationAnswer::json({{"success", true}, {"message", "E-mail sent."}});
}

}  // namespace tallowmere::devserver
