/*
 * Stores the server's texts as Localization_Data rows, turning each row's date strings into store
 * dates on the way in, and reads rows back either all together or by key. Date parsing shares one
 * formatter kept in function statics under a mutex, rebuilt only when the device locale string
 * changes.
 */
#include "app/model/Localization_Data.h"

#include <mutex>

#include "app/model/EntityOperations.h"
#include "platform/text/DateFormatter.h"

namespace tallowmere {
namespace {

// "language-REGION" of the device's locale, "en" and "US" standing in for missing parts.
std::string deviceLocaleIdentifier() {
  std::string locale = platform::text::defaultLocale();
  std::size_t languageEnd = locale.find_first_of("_-.@");
  std::string language = locale.substr(0, languageEnd);
  std::string region;
  // For "fr_CA.UTF-8" the language stops at '_' giving "fr" and the region runs to '.' giving
  // "CA", so the result is "fr-CA"; "en.UTF-8" has a '.' where a region would start, giving
  // "en-US".
  if (languageEnd != std::string::npos &&
      (locale[languageEnd] == '_' || locale[languageEnd] == '-')) {
    std::size_t regionEnd = locale.find_first_of("_-.@", languageEnd + 1);
    region = locale.substr(languageEnd + 1, regionEnd - languageEnd - 1);
  }
  return (language.empty() ? "en" : language) + "-" + (region.empty() ? "US" : region);
}

// The server writes these dates as "2024-03-05T14:03:27"; the "T" is a literal. A language
// pack holds thousands of texts, so the formatter is made once per device locale.
std::optional<platform::store::Date> parseServerDate(const std::string& text) {
  static std::mutex mutex;
  static std::string locale;
  static platform::text::DateFormatter formatter;
  std::lock_guard lock(mutex);
  // The locale is checked on every call, so a change between calls reconfigures the formatter; the
  // lock also keeps date() away from a formatter another thread is resetting.
  if (std::string current = deviceLocaleIdentifier(); current != locale || locale.empty()) {
    locale = current;
    formatter.setLocale(locale);
    formatter.setDateFormat("yyyy-MM-dd'T'HH:mm:ss");
  }
  return formatter.date(text);
}

}  // namespace

platform::store::EntityDescription Localization_Data::entityDescription() {
  return {entityName, {TM_LOCALIZATION_DATA_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}, {"resourceKey"}};
}

bool Localization_Data::add(const LocalizationDetails::LocalizationInfo& info,
                            platform::store::ManagedObjectContext& context) {
  return entity::insertAndSave<Localization_Data>(
      context, entityName, "Error in create localization", [&](Localization_Data& row) {
        row.setResourceKey(info.resourceKey);
        row.setResourceValue(info.resourceValue);
        row.setCreatedOn(parseServerDate(info.createdOn));
        row.setModifiedOn(parseServerDate(info.modifiedOn));
      });
}

std::vector<Localization_Data> Localization_Data::fetchList(
    platform::store::ManagedObjectContext& context) {
  return entity::fetch<Localization_Data>(context, "Error in fetching localization liot");
}

std::vector<Localization_Data> Localization_Data::fetchByKey(
    std::string_view key, platform::store::ManagedObjectContext& context) {
  // Matches the key exactly; the view is copied into a string for the predicate's argument list.
  return entity::fetch<Localization_Data>(context, "Error in fetching Localization value",
                                          "resourceKey == %@", {std::string(key)});
}

}  // namespace tallowmere
