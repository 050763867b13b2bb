#include "app/signin/ImageURLText.h"

#include "platform/net/PercentEncoding.h"

namespace tallowmere {

std::string preparedImageURL(std::string_view text) {
  const auto decoded = platform::net::removingPercentEncoding(text);
  if (decoded && *decoded == text) {
    if (auto encoded = platform::net::addingPercentEncodingForURLQuery(text)) return *encoded;
  }
  return std::string(text);
}

}  // namespace tallowmere
