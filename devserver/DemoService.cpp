/*
 * Turns one request into an answer through a fixed order of checks. A GET under the images folder
 * is served from the PNGs loaded with the data, and any other GET may match a fixed page.
 * Everything else must name an operation from the operation table and come as POST. Its body must
 * be a JSON object whose keys hold their declared kinds, and it must carry this data set's tenant
 * code when the operation has a tenant key. A bearer operation also needs a token issued earlier
 * in this run. The first check that fails ends the request with an error answer, so the handler
 * runs only on a request that passed every check.
 */
#include "devserver/DemoService.h"

#include <algorithm>

#include "devserver/DemoPages.h"
#include "platform/json/Json.h"

namespace tallowmere::devserver {

namespace {

using platform::json::Value;

constexpr std::string_view kBearerPrefix = "Bearer ";

// For a list kind the value must be an array whose every item passes the test; an empty array
// passes, since all_of over no items is true.
bool holdsKind(const Value& value, BodyKind kind) {
  const auto all = [&value](bool (Value::*test)() const noexcept) {
    return value.is_array() && std::all_of(value.begin(), value.end(),
                                           [test](const Value& item) { return (item.*test)(); });
  };
  switch (kind) {
    case BodyKind::text:
      return value.is_string();
    case BodyKind::textList:
      return all(&Value::is_string);
    case BodyKind::rowList:
      return all(&Value::is_object);
    case BodyKind::flag:
      return value.is_boolean();
  }
  return false;
}

// Used only to word complaints; the empty text after the switch covers a value outside the four
// listed.
std::string_view kindName(BodyKind kind) {
  switch (kind) {
    case BodyKind::text:
      return "a text";
    case BodyKind::textList:
      return "a list of texts";
    case BodyKind::rowList:
      return "a list of objects";
    case BodyKind::flag:
      return "true or false";
  }
  return "";
}

// Why the body doesn't fit the operation; empty when it does.
std::string bodyComplaint(const Value& body, const Operation& operation) {
  // The operation's keys are copied so that the tenant key can be checked like any other key
  // without touching the table. Keys are checked in order and only the first failure is reported:
  // a body lacking both "a" and "b" names only "a".
  auto keys = operation.keys;
  if (!operation.tenantKey.empty()) keys.push_back({operation.tenantKey});
  for (const auto& key : keys) {
    const auto found = body.find(key.name);
    if (found == body.end()) return "The request lacks \"" + std::string(key.name) + "\".";
    if (!holdsKind(*found, key.kind)) {
      return "\"" + std::string(key.name) + "\" must be " + std::string(kindName(key.kind)) + ".";
    }
  }
  return {};
}

// Linear search by exact path; a path missing from the table yields null.
const Operation* operationAt(std::string_view path) {
  for (const auto& operation : operationTable()) {
    if (operation.path == path) return &operation;
  }
  return nullptr;
}

}  // namespace

DemoService::DemoService(std::shared_ptr<const DemoData> data)
    : data_(std::move(data)), state_(*data_) {}

OperationAnswer DemoService::answer(const OperationRequest& request) {
  // Images are tried before operations, so a path under the images folder never reaches the
  // operation table; what follows the folder prefix is the file name looked up.
  if (request.method == "GET" && request.path.starts_with(kImagesFolder)) {
    const auto found = data_->images.find(request.path.substr(kImagesFolder.size()));
    if (found == data_->images.end()) return OperationAnswer::error(404, "No such image.");
    return {200, found->second, "image/png"};
  }
  if (request.method == "GET") {
    if (auto page = demoPage(request.path)) return std::move(*page);
  }
  // The path is looked up before the method is checked, so an unknown path gets 404 even for a
  // GET, and a known operation asked by GET gets 405.
  const auto* operation = operationAt(request.path);
  if (!operation) return OperationAnswer::error(404, "No such operation: " + request.path);
  if (request.method != "POST") {
    return OperationAnswer::error(405, "The operation takes POST requests only.");
  }

  // Malformed JSON and valid JSON that is not an object, such as an array, both get 400.
  const auto parsed = platform::json::parse(request.body);
  if (!parsed || !parsed->is_object()) {
    return OperationAnswer::error(400, "The request body must be a JSON object.");
  }
  const Value& body = *parsed;
  if (const auto complaint = bodyComplaint(body, *operation); !complaint.empty()) {
    return OperationAnswer::error(400, complaint);
  }
  // at() can't miss here, because bodyComplaint has already required the tenant key.
  if (!operation->tenantKey.empty() &&
      body.at(operation->tenantKey).get<std::string>() != data_->tenantCode) {
    return OperationAnswer::error(403, "Unknown tenant code.");
  }

  // The caller starts null; operations that don't need a bearer token run without one.
  Call call{body, *data_, state_, nullptr, serverURL_};
  if (operation->access == Access::bearer) {
    const auto& authorization = request.authorization;
    if (authorization && authorization->starts_with(kBearerPrefix)) {
      const auto token = authorization->substr(kBearerPrefix.size());
      // The token is looked up under the state lock, and only the user id leaves it.
      const auto userId = state_.with([&token](RunState& state) -> std::optional<int64_t> {
        const auto found = state.tokens.find(token);
        if (found == state.tokens.end()) return std::nullopt;
        return found->second;
      });
      // A token whose user id matches no user in the data leaves the caller null.
      if (userId) call.caller = data_->user(*userId);
    }
    // A missing header, another scheme such as "Basic", or an unknown token all end here.
    if (!call.caller) return OperationAnswer::error(401, "User is unauthorized.");
  }
  return operation->handler(call);
}

}  // namespace tallowmere::devserver
