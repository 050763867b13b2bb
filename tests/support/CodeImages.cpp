#include "tests/support/CodeImages.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <stb/stb_image_write.h>

#include <exception>
#include <vector>

namespace tests {

bool writeCodeImage(const std::filesystem::path& file, const std::string& format,
                    const std::string& text, int width, int height) {
  const auto kind = ZXing::BarcodeFormatFromString(format);
  if (kind == ZXing::BarcodeFormat::None) return false;
  try {
    const auto bits = ZXing::MultiFormatWriter(kind).setMargin(20).encode(text, width, height);
    const auto pixels = ZXing::ToMatrix<std::uint8_t>(bits);
    return stbi_write_png(file.c_str(), pixels.width(), pixels.height(), 1, pixels.data(),
                          pixels.width()) != 0;
  } catch (const std::exception&) {
    return false;  // the writer refuses text its kind can't carry
  }
}

bool writeBlankImage(const std::filesystem::path& file, int width, int height) {
  const std::vector<std::uint8_t> white(static_cast<std::size_t>(width * height), 255);
  return stbi_write_png(file.c_str(), width, height, 1, white.data(), width) != 0;
}

}  // namespace tests
