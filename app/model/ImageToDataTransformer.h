#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/StoreTypes.h"
#include "platform/ui/UIImage.h"

namespace tallowmere {

// Turns stored data into an image and back, for an attribute that holds an image. The data is
// a keyed archive naming its class; only images are ever decoded from it. An image of the app's
// assets is kept by its asset name; one made from bytes (a download) keeps its bytes and scale.
class ImageToDataTransformer {
 public:
  // What the transformer may be handed: data, an image, or nothing.
  using Value = std::variant<std::monostate, platform::store::Bytes,
                             std::shared_ptr<const platform::ui::UIImage>>;

  static bool allowsReverseTransformation() { return true; }
  static std::string transformedValueClass() { return "UIImage"; }
  static std::vector<std::string> allowedTopLevelClasses() { return {"UIImage"}; }

  // Stored data to an image: none when the data holds no archived image. Another kind of value
  // is a programming error: it is reported on the console and gives none.
  std::shared_ptr<const platform::ui::UIImage> transformedValue(const Value& value) const;
  // An image to stored data. Another kind of value is reported on the console and gives none.
  std::optional<platform::store::Bytes> reverseTransformedValue(const Value& value) const;
};

}  // namespace tallowmere
