#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tests {

// Writes a PNG of `text` encoded as the code kind the writer calls `format` ("QRCode", "EAN13",
// "Code128", ...), black on white with a quiet zone; false when the writer can't encode it.
bool writeCodeImage(const std::filesystem::path& file, const std::string& format,
                    const std::string& text, int width = 400, int height = 200);
// A PNG of codes one above the other, each drawn as `writeCodeImage` draws it; the pairs are the
// writer's format and the text.
bool writeStackedCodesImage(const std::filesystem::path& file,
                            const std::vector<std::pair<std::string, std::string>>& codes,
                            int width = 400, int height = 200);
// A PNG of a plain grey frame of any size, written without compression so that even a huge one
// is quick to make (and whole to decode).
bool writeGreyImage(const std::filesystem::path& file, int width, int height);
// A PNG of a plain white frame, with no code in it.
bool writeBlankImage(const std::filesystem::path& file, int width = 400, int height = 200);

}  // namespace tests
