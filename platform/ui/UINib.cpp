/*
 * Keeps a process-wide map from nib name to builder and runs a builder when a nib is instantiated,
 * then wakes every responder that builder made. Named nibs look their builder up at instantiate
 * time; unnamed nibs carry their own.
 */
#include "platform/ui/UINib.h"

#include <map>

#include "platform/ui/UIView.h"

namespace platform::ui {
namespace {

// A function-local static, so the map exists on first use whatever the order of static
// initialisation.
std::map<std::string, UINib::Builder, std::less<>>& registry() {
  static std::map<std::string, UINib::Builder, std::less<>> nibs;
  return nibs;
}

}  // namespace

void NibBuilder::awakeAll() {
  // made_ is moved out and cleared before waking, so objects made during awakeFromNib stay in
  // made_ and are not woken in this pass.
  auto made = std::move(made_);
  made_.clear();
  for (const auto& object : made) object->awakeFromNib();
}

UINib::Builder UINib::registerNib(const std::string& name, Builder builder) {
  auto& slot = registry()[name];
  // operator[] inserts an empty builder for a new name, so the returned previous builder is empty
  // then.
  return std::exchange(slot, std::move(builder));
}

void UINib::removeAllForTesting() { registry().clear(); }

std::shared_ptr<UINib> UINib::named(std::string name) {
  return std::shared_ptr<UINib>(new UINib(std::move(name)));
}

UINib::UINib(Builder builder) : builder_(std::move(builder)) {}

bool UINib::exists() const {
  if (builder_) return true;
  auto found = registry().find(name_);
  // A name registered with an empty builder counts as absent.
  return found != registry().end() && found->second;
}

std::vector<std::shared_ptr<UIView>> UINib::instantiate(UIResponder* owner) const {
  // A nib's own builder takes precedence over the registry.
  Builder builder = builder_;
  if (!builder) {
    auto found = registry().find(name_);
    if (found == registry().end() || !found->second) return {};
    builder = found->second;  // a copy: the builder may register nibs itself
  }
  NibBuilder nib;
  auto topLevel = builder(nib, owner);
  nib.awakeAll();
  return topLevel;
}

}  // namespace platform::ui
