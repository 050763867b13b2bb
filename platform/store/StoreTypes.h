#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::store {

enum class AttributeType { String, Integer32, Boolean, Date, Binary };

using Date = std::chrono::system_clock::time_point;
using Bytes = std::vector<std::uint8_t>;

// One attribute's value; std::monostate is the absent value.
using AttributeValue = std::variant<std::monostate, std::string, std::int32_t, bool, Date, Bytes>;

// A `%@` argument of a predicate: a text, or a list of texts for `IN (%@)`.
using PredicateArgument = std::variant<std::string, std::vector<std::string>>;

enum class MergePolicy {
  // A save that breaks an entity's uniqueness fails.
  Error,
  // A new object whose unique key is already stored overwrites that row's values.
  MergeByPropertyObjectTrump,
};

struct StoreError {
  std::string description;
};

// A value or the error that prevented it.
template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(StoreError error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  // By value, so that `for (auto& x : fetch().value())` owns what it walks.
  T value() && { return std::get<0>(std::move(state_)); }
  const StoreError& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, StoreError> state_;
};

}  // namespace platform::store
