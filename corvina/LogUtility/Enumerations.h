#pragma once

#include <optional>
#include <string_view>

namespace corvina {

// Kinds and severities every trace call carries, with the texts the trace log writes.
enum class LOG_TRACE_TYPE { UI = 0, API = 1, EXCEPTION = 2 };
enum class SEVERITY_TYPE { HIGH = 0, MEDIUM = 1, LOW = 2, CRITICAL = 3 };
enum class ERROR_MESSAGE { ERROR = 0, INFO = 1 };
// Products whose diagnostics report uses the warehouse layout.
enum class ProductName { Kestrelwick };

std::string_view traceTypeString(LOG_TRACE_TYPE type);
std::string_view severityString(SEVERITY_TYPE severity);
std::string_view errorMessageString(ERROR_MESSAGE message);
std::string_view rawValue(ProductName product);

// The case of a raw value; nothing for a value outside the enumeration's table.
template <typename Enumeration>
std::optional<Enumeration> fromRawValue(int raw);
template <>
std::optional<LOG_TRACE_TYPE> fromRawValue<LOG_TRACE_TYPE>(int raw);
template <>
std::optional<SEVERITY_TYPE> fromRawValue<SEVERITY_TYPE>(int raw);
template <>
std::optional<ERROR_MESSAGE> fromRawValue<ERROR_MESSAGE>(int raw);
std::optional<ProductName> productNameFromRawValue(std::string_view raw);

}  // namespace corvina
