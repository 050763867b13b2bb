#pragma once

#include <filesystem>
#include <string>

namespace tests {

// Writes a PNG of `text` encoded as the code kind the writer calls `format` ("QRCode", "EAN13",
// "Code128", ...), black on white with a quiet zone; false when the writer can't encode it.
bool writeCodeImage(const std::filesystem::path& file, const std::string& format,
                    const std::string& text, int width = 400, int height = 200);
// A PNG of a plain white frame, with no code in it.
bool writeBlankImage(const std::filesystem::path& file, int width = 400, int height = 200);

}  // namespace tests
