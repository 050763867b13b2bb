/*
 * Records, process-wide, which entity attributes keep a folded text copy, and names the column of
 * that copy. Registration and lookup share one registry guarded by its mutex.
 */
#include "platform/store/StoredFolding.h"

#include <mutex>
#include <set>
#include <utility>

namespace platform::store {
namespace {

struct Registry {
  std::mutex mutex;
  std::set<std::pair<std::string, std::string>> attributes;
};

Registry& registry() {
  static Registry shared;
  return shared;
}

}  // namespace

void keepFoldedText(const std::string& entity, const std::vector<std::string>& attributes) {
  auto& shared = registry();
  std::lock_guard lock(shared.mutex);
  // Pairs already present are left as they are, so registering twice changes nothing; an empty
  // list adds nothing.
  for (const auto& attribute : attributes) shared.attributes.emplace(entity, attribute);
}

bool keepsFoldedText(const std::string& entity, const std::string& attribute) {
  auto& shared = registry();
  std::lock_guard lock(shared.mutex);
  return shared.attributes.contains({entity, attribute});
}

std::string foldedColumnName(const std::string& attribute) { return "Z_CD_" + attribute; }

}  // namespace platform::store
