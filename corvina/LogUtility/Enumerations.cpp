/*
 * Maps the trace enumerations to their texts by indexing tables in declaration order. It maps raw
 * integers back by checking them against each table's length. The single product name has one raw
 * text in both directions.
 */
#include "corvina/LogUtility/Enumerations.h"

#include <array>

namespace corvina {
namespace {

// Each table's order must match its enumeration's numeric values, since the value is used as the
// index.
constexpr std::array<std::string_view, 3> kTraceTypes{"UI", "API", "Exception"};
constexpr std::array<std::string_view, 4> kSeverities{"HIGH", "MEDIUM", "LOW", "CRITICAL"};
constexpr std::array<std::string_view, 2> kMessages{"ERROR", "INFO"};
constexpr std::string_view kKestrelwick = "Kestrelwick";

template <typename Enumeration, size_t N>
std::optional<Enumeration> caseOf(int raw, const std::array<std::string_view, N>&) {
  // Only the table's size N bounds the value. Example: fromRawValue<SEVERITY_TYPE>(3) is CRITICAL,
  // while 4 and -1 give nothing.
  if (raw < 0 || raw >= static_cast<int>(N)) return std::nullopt;
  return static_cast<Enumeration>(raw);
}

}  // namespace

std::string_view traceTypeString(LOG_TRACE_TYPE type) {
  // No range check here; the value must be a declared case.
  return kTraceTypes[static_cast<size_t>(type)];
}

std::string_view severityString(SEVERITY_TYPE severity) {
  return kSeverities[static_cast<size_t>(severity)];
}

std::string_view errorMessageString(ERROR_MESSAGE message) {
  return kMessages[static_cast<size_t>(message)];
}

std::string_view rawValue(ProductName) { return kKestrelwick; }

template <>
std::optional<LOG_TRACE_TYPE> fromRawValue(int raw) {
  return caseOf<LOG_TRACE_TYPE>(raw, kTraceTypes);
}

template <>
std::optional<SEVERITY_TYPE> fromRawValue(int raw) {
  return caseOf<SEVERITY_TYPE>(raw, kSeverities);
}

template <>
std::optional<ERROR_MESSAGE> fromRawValue(int raw) {
  return caseOf<ERROR_MESSAGE>(raw, kMessages);
}

std::optional<ProductName> productNameFromRawValue(std::string_view raw) {
  if (raw == kKestrelwick) return ProductName::Kestrelwick;
  return std::nullopt;
}

}  // namespace corvina
