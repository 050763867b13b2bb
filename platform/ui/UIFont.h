#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Geometry.h"

namespace platform::ui {

// A font: a face from the platform's face registry and a point size. The registry knows the
// system faces and the Helvetica family; a face it does not know cannot be made, so callers can
// take their fall-back paths.
class UIFont {
 public:
  // Symbolic traits, with the platform's raw values.
  enum Traits : std::uint32_t { traitItalic = 1u << 0, traitBold = 1u << 1 };

  struct Face {
    std::string name;
    std::string familyName;
    std::uint32_t traits = 0;
  };

  // The font of that face, or nothing when the registry has no such face.
  static std::optional<UIFont> named(std::string_view fontName, CGFloat pointSize);
  static UIFont systemFont(CGFloat pointSize);
  static UIFont boldSystemFont(CGFloat pointSize);
  // The size labels and buttons start with.
  static constexpr CGFloat labelFontSize = 17;

  const std::string& fontName() const { return face_.name; }
  const std::string& familyName() const { return face_.familyName; }
  CGFloat pointSize() const { return pointSize_; }
  std::uint32_t traits() const { return face_.traits; }
  bool isBold() const { return (face_.traits & traitBold) != 0; }
  bool isItalic() const { return (face_.traits & traitItalic) != 0; }

  UIFont withSize(CGFloat pointSize) const;
  // The face of the same family with exactly these traits, at the same size; nothing when the
  // family has no such face.
  std::optional<UIFont> withTraits(std::uint32_t traits) const;
  // Line height by the current text metrics.
  CGFloat lineHeight() const;

  // --- Face registry ---
  static void registerFace(Face face);
  static bool hasFace(std::string_view fontName);
  // Takes a face away, so a test can see what a device without it does.
  static void removeFaceForTesting(std::string_view fontName);
  // Back to the built-in faces.
  static void resetFacesForTesting();

  bool operator==(const UIFont& other) const {
    return face_.name == other.face_.name && pointSize_ == other.pointSize_;
  }

 private:
  UIFont(Face face, CGFloat pointSize) : face_(std::move(face)), pointSize_(pointSize) {}

  Face face_;
  CGFloat pointSize_;
};

}  // namespace platform::ui
