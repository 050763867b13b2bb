/*
 * Checks in order: empty text, a pattern mismatch or credentials make the URL invalid; then plain
 * http to a non-loopback host is flagged; anything else passes.
 */
#include "app/settings/ServiceURLRule.h"

#include "platform/net/RequestURL.h"
#include "platform/text/RegexMatch.h"

namespace tallowmere {

ServiceURLCheck checkServiceURL(std::string_view url) {
  if (url.empty() || !platform::text::matchesWhole(url, kServiceURLPattern) ||
      platform::net::carriesCredentials(url)) {
    return ServiceURLCheck::invalid;
  }
  if (url.starts_with("http://") && !platform::net::isLoopbackURL(url)) {
    return ServiceURLCheck::plainHttpElsewhere;
  }
  return ServiceURLCheck::acceptable;
}

}  // namespace tallowmere
