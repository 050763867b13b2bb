/*
 * Holds a process-wide, changeable registry of font faces seeded with built-in ones, and builds
 * fonts from faces found in it by name or by family and traits. System fonts are made even when
 * their faces were removed; the testing calls remove, replace or restore faces.
 */
#include "platform/ui/UIFont.h"

#include <algorithm>
#include <vector>

#include "platform/ui/TextMetrics.h"

namespace platform::ui {
namespace {

constexpr std::string_view systemRegular = ".SFUI-Regular";
constexpr std::string_view systemBold = ".SFUI-Bold";

// Helvetica-Light shares Helvetica's family and zero traits, so withTraits(0) on either font sees
// two candidates.
std::vector<UIFont::Face> builtInFaces() {
  using F = UIFont;
  return {
      {std::string(systemRegular), "System", 0},
      {std::string(systemBold), "System", F::traitBold},
      {".SFUI-Italic", "System", F::traitItalic},
      {".SFUI-BoldItalic", "System", F::traitBold | F::traitItalic},
      {"Helvetica", "Helvetica", 0},
      {"Helvetica-Bold", "Helvetica", F::traitBold},
      {"Helvetica-Oblique", "Helvetica", F::traitItalic},
      {"Helvetica-BoldOblique", "Helvetica", F::traitBold | F::traitItalic},
      {"Helvetica-Light", "Helvetica", 0},
  };
}

std::vector<UIFont::Face>& faces() {
  static std::vector<UIFont::Face> registry = builtInFaces();
  return registry;
}

// The pointer points into the registry vector and holds only until the registry next changes;
// callers copy the face at once.
const UIFont::Face* findFace(std::string_view name) {
  for (const auto& face : faces()) {
    if (face.name == name) return &face;
  }
  return nullptr;
}

// Built-in faces can be removed by tests; the system ones still have to exist.
UIFont::Face systemFace(std::string_view name, std::uint32_t traits) {
  // A missing system face is made up on the spot and is not added to the registry.
  if (const auto* face = findFace(name)) return *face;
  return {std::string(name), "System", traits};
}

}  // namespace

std::optional<UIFont> UIFont::named(std::string_view fontName, CGFloat pointSize) {
  const Face* face = findFace(fontName);
  if (face == nullptr) return std::nullopt;
  return UIFont(*face, pointSize);
}

UIFont UIFont::systemFont(CGFloat pointSize) {
  return UIFont(systemFace(systemRegular, 0), pointSize);
}

UIFont UIFont::boldSystemFont(CGFloat pointSize) {
  return UIFont(systemFace(systemBold, traitBold), pointSize);
}

UIFont UIFont::withSize(CGFloat pointSize) const { return UIFont(face_, pointSize); }

std::optional<UIFont> UIFont::withTraits(std::uint32_t traits) const {
  // The light face shares its family with the regular one; prefer the plain name.
  std::optional<UIFont> found;
  for (const auto& face : faces()) {
    if (face.familyName != face_.familyName || face.traits != traits) continue;
    // The shortest name wins: Helvetica (9 characters) over Helvetica-Light (15); on a tie the
    // earlier face stays.
    if (!found || face.name.size() < found->fontName().size()) found = UIFont(face, pointSize_);
  }
  return found;
}

CGFloat UIFont::lineHeight() const { return textMetrics().lineHeight(*this); }

void UIFont::registerFace(Face face) {
  // Removing first keeps names unique, so registering an existing name replaces that face and
  // moves it to the end.
  removeFaceForTesting(face.name);
  faces().push_back(std::move(face));
}

bool UIFont::hasFace(std::string_view fontName) { return findFace(fontName) != nullptr; }

void UIFont::removeFaceForTesting(std::string_view fontName) {
  std::erase_if(faces(), [&](const Face& face) { return face.name == fontName; });
}

void UIFont::resetFacesForTesting() { faces() = builtInFaces(); }

}  // namespace platform::ui
