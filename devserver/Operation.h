#pragma once
// One server operation: its path, who may call it, what its body must hold, and its handler.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace tallowmere::devserver {

struct DemoData;
class DemoState;
struct User;

struct OperationRequest {
  std::string method = "POST";
  std::string path;  // without the leading slash: "Equipment/findSerialNumbers"
  std::optional<std::string> authorization;
  std::string body;
};

// Where the demo data's images are served: "images/<file name>", by GET.
inline constexpr std::string_view kImagesFolder = "images/";

struct OperationAnswer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";

  static OperationAnswer json(const platform::json::Value& value, int status = 200);
  // {"ErrorDescription": description}, the form the app reads error texts from.
  static OperationAnswer error(int status, std::string_view description);
  static OperationAnswer noContent();
};

// The kinds of body member the operations take.
enum class BodyKind {
  text,      // a JSON string
  textList,  // an array of strings
  rowList,   // an array of objects
  flag,      // a JSON boolean
};

struct BodyKey {
  std::string_view name;
  BodyKind kind = BodyKind::text;
};

enum class Access {
  open,    // before sign-in: no token asked for
  bearer,  // "Authorization: Bearer <token>" with a token this run issued
};

// What a handler gets: the checked body, the data, the run state, and the caller when the
// operation asks for a token.
struct Call {
  const platform::json::Value& body;
  const DemoData& data;
  DemoState& state;
  const User* caller = nullptr;
  // Where this server answers: "http://127.0.0.1:<port>/".
  std::string_view serverURL;

  // A member the table has checked to be a text.
  std::string text(std::string_view key) const;
};

using Handler = OperationAnswer (*)(Call&);

struct Operation {
  std::string_view path;
  Access access;
  // The body member that must hold the tenant code; empty when the handler judges it itself.
  std::string_view tenantKey;
  std::vector<BodyKey> keys;  // members every call must carry, of these kinds
  Handler handler;
};

// The operations of the firm's web service, one row each.
const std::vector<Operation>& operationTable();

}  // namespace tallowmere::devserver
