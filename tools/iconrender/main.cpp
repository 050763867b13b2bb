// Renders an asset catalogue from a table: each line names an image, the icon-font glyph (or a
// wordmark) it is drawn from, its colour, its size in points and the short label the text front
// end shows for it. Writes NAME.png, NAME@2x.png and NAME@3x.png for every line, and
// "catalogue.tsv" (name, label, rendering mode) beside them.
//
//   render_icons TABLE ICON_CSS ICON_FONT WORDMARK_FONT OUTPUT_DIR

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Colour {
  double red = 0, green = 0, blue = 0;
};

struct Entry {
  std::string name;
  std::string glyph;  // an icon name of the font's style sheet, or "wordmark:TEXT"
  Colour colour;
  bool isTemplate = false;  // drawn black, tinted by the view that shows it
  double points = 24;
  std::string label;
  int line = 0;
};

constexpr std::string_view kWordmark = "wordmark:";

std::optional<Colour> parseColour(const std::string& text) {
  if (!std::regex_match(text, std::regex("#[0-9A-Fa-f]{6}"))) return std::nullopt;
  const auto channel = [&](int at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
  return Colour{channel(1), channel(3), channel(5)};
}

// "name glyph colour points label", the colour "#RRGGBB" or "template"; blank lines and
// "# " comments skipped.
std::optional<std::vector<Entry>> readTable(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    std::cerr << "render_icons: cannot read " << file << '\n';
    return std::nullopt;
  }
  std::vector<Entry> entries;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (const auto hash = line.find("# "); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    Entry entry;
    std::string colour;
    if (!(fields >> entry.name)) continue;
    const bool complete =
        static_cast<bool>(fields >> entry.glyph >> colour >> entry.points >> entry.label);
    entry.isTemplate = colour == "template";
    const auto parsedColour = !complete          ? std::nullopt
                              : entry.isTemplate ? Colour{}
                                                 : parseColour(colour);
    if (!parsedColour || entry.points <= 0) {
      std::cerr << file.string() << ':' << number << ": expected NAME GLYPH #RRGGBB POINTS LABEL\n";
      return std::nullopt;
    }
    entry.colour = *parsedColour;
    entry.line = number;
    entries.push_back(entry);
  }
  return entries;
}

// The icon names of the font's style sheet (".mdi-menu:before { content: "\F35C"; }") with
// their code points.
std::map<std::string, char32_t> readGlyphNames(const std::filesystem::path& css) {
  std::ifstream in(css);
  std::stringstream text;
  text << in.rdbuf();
  const std::string sheet = text.str();
  static const std::regex rule(
      R"re(\.[a-z]+-([a-z0-9-]+):before\s*\{\s*content:\s*"\\([0-9A-Fa-f]+)")re");
  std::map<std::string, char32_t> names;
  for (std::sregex_iterator it(sheet.begin(), sheet.end(), rule), end; it != end; ++it) {
    names.emplace((*it)[1], static_cast<char32_t>(std::stoul((*it)[2], nullptr, 16)));
  }
  return names;
}

std::string utf8(char32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

class FontFace {
 public:
  FontFace(FT_Library library, const std::filesystem::path& file) {
    if (FT_New_Face(library, file.c_str(), 0, &face_) != 0) {
      face_ = nullptr;
      return;
    }
    cairoFace_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
  }
  ~FontFace() {
    if (cairoFace_) cairo_font_face_destroy(cairoFace_);
    if (face_) FT_Done_Face(face_);
  }
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool ok() const { return cairoFace_ != nullptr; }
  cairo_font_face_t* cairo() const { return cairoFace_; }

 private:
  FT_Face face_ = nullptr;
  cairo_font_face_t* cairoFace_ = nullptr;
};

// Draws `text` in `face` centred by its ink in a canvas `height` pixels high: square for an
// icon, as wide as the text for a wordmark.
bool renderText(const FontFace& face, const std::string& text, const Colour& colour, int height,
                bool square, const std::filesystem::path& out) {
  cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* measure = cairo_create(probe);
  cairo_set_font_face(measure, face.cairo());
  // Icons fill most of their box; a wordmark's capitals take about two thirds of its height.
  const double fontSize = square ? height * 0.92 : height * 0.72;
  cairo_set_font_size(measure, fontSize);
  cairo_text_extents_t ink;
  cairo_text_extents(measure, text.c_str(), &ink);
  cairo_destroy(measure);
  cairo_surface_destroy(probe);
  if (ink.width <= 0 || ink.height <= 0) return false;

  const int width = square ? height : static_cast<int>(std::ceil(ink.width + height * 0.2));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* context = cairo_create(surface);
  cairo_set_font_face(context, face.cairo());
  cairo_set_font_size(context, fontSize);
  cairo_set_source_rgb(context, colour.red, colour.green, colour.blue);
  cairo_move_to(context, (width - ink.width) / 2 - ink.x_bearing,
                (height - ink.height) / 2 - ink.y_bearing);
  cairo_show_text(context, text.c_str());
  cairo_destroy(context);
  const bool written = cairo_surface_write_to_png(surface, out.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: render_icons TABLE ICON_CSS ICON_FONT WORDMARK_FONT OUTPUT_DIR\n";
    return 2;
  }
  const std::filesystem::path table = argv[1], css = argv[2], iconFont = argv[3],
                              wordmarkFont = argv[4], output = argv[5];
  const auto entries = readTable(table);
  if (!entries) return 1;
  const auto glyphs = readGlyphNames(css);

  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) return 1;
  int status = 0;
  {
    const FontFace icons(library, iconFont), words(library, wordmarkFont);
    if (!icons.ok() || !words.ok()) {
      std::cerr << "render_icons: cannot load " << iconFont << " or " << wordmarkFont << '\n';
      return 1;
    }
    std::filesystem::create_directories(output);
    std::ofstream catalogue(output / "catalogue.tsv");
    for (const auto& entry : *entries) {
      const bool wordmark = entry.glyph.starts_with(kWordmark);
      std::string text;
      if (wordmark) {
        text = entry.glyph.substr(kWordmark.size());
      } else if (const auto glyph = glyphs.find(entry.glyph); glyph != glyphs.end()) {
        text = utf8(glyph->second);
      } else {
        std::cerr << table.string() << ':' << entry.line << ": no icon named \"" << entry.glyph
                  << "\" in " << css.string() << '\n';
        status = 1;
        continue;
      }
      for (int scale : {1, 2, 3}) {
        const std::string suffix = scale == 1 ? "" : "@" + std::to_string(scale) + "x";
        const int pixels = static_cast<int>(std::lround(entry.points * scale));
        if (!renderText(wordmark ? words : icons, text, entry.colour, pixels, !wordmark,
                        output / (entry.name + suffix + ".png"))) {
          std::cerr << "render_icons: could not draw " << entry.name << suffix << '\n';
          status = 1;
        }
      }
      catalogue << entry.name << '\t' << entry.label << '\t'
                << (entry.isTemplate ? "template" : "original") << '\n';
    }
  }
  FT_Done_FreeType(library);
  return status;
}
