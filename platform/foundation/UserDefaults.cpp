/*
 * Holds the settings as one JSON object in memory, guarded by a mutex and loaded from <bundle
 * id>.json in the app home's preferences folder. Each setter changes the object and rewrites the
 * whole file while holding the lock. After the lock is released, it posts
 * userDefaultsDidChangeNotification with the key. Bytes have no JSON form, so encode and decode
 * turn binary values into tagged maps on the way to and from the file. The typed getters read only
 * the in-memory object and coerce what they find.
 */
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/DefaultsChange.h"
#include "platform/foundation/KeptFile.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/json/Json.h"

namespace platform {
namespace {

using Value = UserDefaults::Value;

// JSON has no bytes, so data is written as {"$data": "<base64>"}. A map of the user's own that
// has that shape (a single "$data" or "$object" key) is wrapped as {"$object": map} so that
// reading back never mistakes one for the other.
constexpr const char* kDataTag = "$data";
constexpr const char* kObjectTag = "$object";

// Any one-key map whose key is one of the two tags counts, whatever its value; encode wraps such a
// map and decode unwraps it.
bool looksTagged(const Value& value) {
  return value.is_object() && value.size() == 1 &&
         (value.contains(kDataTag) || value.contains(kObjectTag));
}

// A list or map of the same shape with convert applied to each element.
Value mapChildren(const Value& container, Value (*convert)(const Value&)) {
  Value result = container.is_array() ? Value::array() : Value::object();
  for (const auto& item : container.items()) {
    if (result.is_array())
      result.push_back(convert(item.value()));
    else
      result[item.key()] = convert(item.value());
  }
  return result;
}

// For example, bytes become {"$data": base64 text}, and a user map {"$data": 5} becomes
// {"$object": {"$data": 5}}, so both read back as they were.
Value encode(const Value& value) {
  if (value.is_binary()) return Value{{kDataTag, base64Encode(value.get_binary())}};
  if (value.is_array()) return mapChildren(value, encode);
  if (value.is_object()) {
    Value encoded = mapChildren(value, encode);
    return looksTagged(value) ? Value{{kObjectTag, std::move(encoded)}} : encoded;
  }
  return value;
}

Value decode(const Value& value) {
  if (looksTagged(value)) {
    const auto& data = value.find(kDataTag);
    // A $data whose text doesn't decode as base64 falls through and stays an ordinary map.
    if (data != value.end() && data->is_string()) {
      if (auto bytes = base64Decode(data->get_ref<const std::string&>()))
        return Value::binary(std::move(*bytes));
    }
    const auto& wrapped = value.find(kObjectTag);
    if (wrapped != value.end() && wrapped->is_object()) return mapChildren(*wrapped, decode);
  }
  if (value.is_structured()) return mapChildren(value, decode);
  return value;
}

std::int64_t clampToInteger(double number) {
  if (std::isnan(number)) return 0;
  constexpr double kMax = 9223372036854775807.0;  // 2^63, the first double past the range
  if (number >= kMax) return std::numeric_limits<std::int64_t>::max();
  if (number <= -kMax) return std::numeric_limits<std::int64_t>::min();
  // Truncates toward zero: 3.9 gives 3 and -3.9 gives -3, while NaN gives 0 and 1e300 gives the
  // int64 maximum.
  return static_cast<std::int64_t>(number);
}

}  // namespace

UserDefaults& UserDefaults::standard() {
  // Made on first use; the constructor reads the file then.
  static UserDefaults defaults;
  return defaults;
}

UserDefaults::UserDefaults() { reload(); }

void UserDefaults::reload() {
  const auto file = AppHome::shared().preferences() / (Bundle::main().bundleIdentifier() + ".json");
  Value values = Value::object();
  // The file is read and parsed before taking the lock, which is held only to swap in the result.
  const auto kept = readKeptFile(file);
  const auto parsed =
      kept.outcome == KeptFile::Outcome::read ? json::parse(kept.content) : std::nullopt;
  // A file that reads but isn't a JSON object, or a read reported as damaged, is set aside and the
  // settings start empty. Any other outcome also starts empty but leaves the file where it is.
  if (parsed && parsed->is_object()) {
    values = mapChildren(*parsed, decode);
  } else if (kept.outcome == KeptFile::Outcome::read || kept.damaged()) {
    // Kept for a look later; the settings start empty.
    keepDamagedFileAside(file, "user defaults file");
  }
  std::lock_guard lock(mutex_);
  file_ = file;
  values_ = std::move(values);
  dirty_ = false;
}

bool UserDefaults::persistLocked() {
  // Text that is no UTF-8 is written with U+FFFD in its place: one bad value never keeps the
  // others from being written, nor ends the program.
  const std::string text =
      mapChildren(values_, encode).dump(2, ' ', false, Value::error_handler_t::replace);
  // writeFileAtomically returns an error code, which converts to true on failure; dirty_ then
  // stays set until a later write succeeds.
  dirty_ = static_cast<bool>(writeFileAtomically(file_, text));
  return !dirty_;
}

void UserDefaults::storeLocked(const std::string& key, Value value) {
  // A null value is never stored, so contains() is false after setting one.
  if (value.is_null())
    values_.erase(key);
  else
    values_[key] = std::move(value);
  // The result is not passed on: a failed write leaves the change in memory with dirty_ set, and
  // synchronize() can try again.
  persistLocked();
}

const Value* UserDefaults::findLocked(const std::string& key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &*found;
}

void UserDefaults::set(const std::string& key, const Value& value) {
  {
    std::lock_guard lock(mutex_);
    storeLocked(key, value);
  }
  // Posted after the lock is released, so an observer may read or set defaults again without
  // deadlocking on the mutex.
  NotificationCenter::defaultCenter().post(userDefaultsDidChangeNotification, this, {{"key", key}});
}

void UserDefaults::setString(const std::string& key, const std::string& value) { set(key, value); }
void UserDefaults::setInteger(const std::string& key, std::int64_t value) { set(key, value); }
void UserDefaults::setDouble(const std::string& key, double value) { set(key, value); }
void UserDefaults::setBool(const std::string& key, bool value) { set(key, value); }
void UserDefaults::setData(const std::string& key, const Bytes& value) {
  set(key, Value::binary(value));
}
void UserDefaults::setOptionalString(const std::string& key,
                                     const std::optional<std::string>& value) {
  set(key, value ? Value(*value) : Value());
}
void UserDefaults::remove(const std::string& key) { set(key, Value()); }

std::optional<std::string> UserDefaults::string(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* value = findLocked(key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::int64_t UserDefaults::integer(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* value = findLocked(key);
  if (value == nullptr) return 0;
  if (value->is_number_unsigned()) {
    const auto number = value->get<std::uint64_t>();
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // An unsigned value above the int64 maximum, say 2^64-1, clamps to that maximum.
    return static_cast<std::int64_t>(std::min(number, kMax));
  }
  if (value->is_number_integer()) return value->get<std::int64_t>();
  if (value->is_number_float()) return clampToInteger(value->get<double>());
  if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
  return 0;
}

double UserDefaults::doubleValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* value = findLocked(key);
  if (value == nullptr) return 0;
  // Integers of every kind convert to double here.
  if (value->is_number()) return value->get<double>();
  if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
  return 0;
}

bool UserDefaults::boolean(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* value = findLocked(key);
  if (value == nullptr) return false;
  if (value->is_boolean()) return value->get<bool>();
  // Any nonzero number, such as 0.5, reads as true.
  if (value->is_number()) return value->get<double>() != 0;
  return false;
}

std::optional<UserDefaults::Bytes> UserDefaults::data(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* value = findLocked(key);
  if (value == nullptr || !value->is_binary()) return std::nullopt;
  const auto& bytes = value->get_binary();
  // Copies the bytes out, so nothing refers to values_ after the lock is released.
  return Bytes(bytes.begin(), bytes.end());
}

std::optional<Value> UserDefaults::object(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* value = findLocked(key);
  if (value == nullptr) return std::nullopt;
  // Returned by copy for the same reason; binary values stay binary.
  return *value;
}

Value UserDefaults::array(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* value = findLocked(key);
  return value != nullptr && value->is_array() ? *value : Value::array();
}

Value UserDefaults::dictionary(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* value = findLocked(key);
  return value != nullptr && value->is_object() ? *value : Value::object();
}

bool UserDefaults::holdsInteger(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* value = findLocked(key);
  // A float such as 3.0 is not an integer here.
  return value != nullptr && (value->is_number_integer() || value->is_number_unsigned());
}

bool UserDefaults::holdsString(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* value = findLocked(key);
  return value != nullptr && value->is_string();
}

bool UserDefaults::contains(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return findLocked(key) != nullptr;
}

bool UserDefaults::synchronize() {
  std::lock_guard lock(mutex_);
  return persistLocked();
}

void UserDefaults::removePersistentDomain() {
  std::lock_guard lock(mutex_);
  // Clears the keys in memory even when the following write fails, and posts no change
  // notification.
  values_ = Value::object();
  persistLocked();
}

}  // namespace platform
