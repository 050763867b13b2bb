/*
 * Converts between stored bytes and images through a JSON object kept as text. The object holds a
 * "$class", the image's asset name, and, for images built from bytes, their Base64 "data" and
 * "scale". transformedValue parses and checks that object, then rebuilds the image;
 * reverseTransformedValue writes it, so both directions share the key constants below. A wrong
 * variant alternative is reported on the console; a malformed archive gives none without a
 * message.
 */
#include "app/model/ImageToDataTransformer.h"

#include <algorithm>

#include "platform/foundation/Base64.h"
#include "platform/foundation/Console.h"
#include "platform/json/Json.h"

namespace tallowmere {
namespace {

constexpr const char* kClassKey = "$class";
constexpr const char* kNameKey = "name";
constexpr const char* kDataKey = "data";
constexpr const char* kScaleKey = "scale";

// The index follows the order of Value's alternatives: 0 is the empty state, 1 the bytes and 2 the
// image.
std::string typeName(const ImageToDataTransformer::Value& value) {
  switch (value.index()) {
    case 1:
      return "Data";
    case 2:
      return "UIImage";
    default:
      return "nil";
  }
}

}  // namespace

std::shared_ptr<const platform::ui::UIImage> ImageToDataTransformer::transformedValue(
    const Value& value) const {
  const auto* data = std::get_if<platform::store::Bytes>(&value);
  if (data == nullptr) {
    platform::console::print("Wrong data type: value must be a Data object; received " +
                             typeName(value));
    return nullptr;
  }
  auto archive = platform::json::parse(
      std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
  // Bytes that are not JSON, or JSON that is not an object, give no image.
  if (!archive || !archive->is_object()) return nullptr;
  auto allowed = allowedTopLevelClasses();
  std::string archivedClass = platform::json::string(*archive, kClassKey);
  if (std::find(allowed.begin(), allowed.end(), archivedClass) == allowed.end()) return nullptr;
  if (archive->contains(kDataKey)) {
    const auto bytes = platform::base64Decode(platform::json::string(*archive, kDataKey));
    if (!bytes) return nullptr;
    // A scale of zero or below falls back to 1: a stored 2 stays 2, while 0 or -1 becomes 1.
    const double scale = platform::json::number(*archive, kScaleKey);
    return platform::ui::UIImage::withData(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
        scale > 0 ? scale : 1);
  }
  std::string name = platform::json::string(*archive, kNameKey);
  // An archive with neither data nor a name gives an empty image, not none.
  if (name.empty()) return std::make_shared<const platform::ui::UIImage>();
  return platform::ui::UIImage::named(name);
}

std::optional<platform::store::Bytes> ImageToDataTransformer::reverseTransformedValue(
    const Value& value) const {
  const auto* image = std::get_if<std::shared_ptr<const platform::ui::UIImage>>(&value);
  if (image == nullptr || !*image) {
    platform::console::print("Wrong data type: value must be a UIImage object; received " +
                             typeName(value));
    return std::nullopt;
  }
  platform::json::Value archive = {{kClassKey, transformedValueClass()},
                                   {kNameKey, (*image)->name()}};
  // An image made from bytes has no asset to find again: its bytes travel in the archive.
  if (const std::string_view data = (*image)->data(); !data.empty()) {
    archive[kDataKey] = platform::base64Encode(
        std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
    archive[kScaleKey] = (*image)->scale();
  }
  // The stored bytes are the dumped JSON text, which transformedValue parses back.
  std::string text = archive.dump();
  return platform::store::Bytes(text.begin(), text.end());
}

}  // namespace tallowmere
