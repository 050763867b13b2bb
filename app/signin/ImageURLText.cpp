/*
 * Escapes a server-sent image URL for a query only when decoding leaves it unchanged, meaning it
 * held no escapes.
 */
#include "app/signin/ImageURLText.h"

#include "platform/net/PercentEncoding.h"

namespace tallowmere {

std::string preparedImageURL(std::string_view text) {
  const auto decoded = platform::net::removingPercentEncoding(text);
  if (decoded && *decoded == text) {
    return platform::net::addingPercentEncodingForURLQuery(text).value_or("");
  }
  return std::string(text);
}

}  // namespace tallowmere
