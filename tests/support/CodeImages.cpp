/*
 * Writes PNG files for barcode tests. writeCodeImage and writeStackedCodesImage draw codes through
 * drawCode and save them with stb as one-channel images. writeGreyImage builds a PNG by hand,
 * chunk by chunk with writeChunk, crc32 and appendBigEndian, around an uncompressed zlib stream.
 * writeBlankImage saves plain white.
 */
#include "tests/support/CodeImages.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>
#include <vector>

namespace tests {

namespace {

// Empty when the format name is unknown or the text can't be encoded; otherwise one byte per
// pixel, with a margin of 20 as the quiet zone.
std::optional<ZXing::Matrix<std::uint8_t>> drawCode(const std::string& format,
                                                    const std::string& text, int width,
                                                    int height) {
  const auto kind = ZXing::BarcodeFormatFromString(format);
  if (kind == ZXing::BarcodeFormat::None) return std::nullopt;
  try {
    const auto bits = ZXing::MultiFormatWriter(kind).setMargin(20).encode(text, width, height);
    return ZXing::ToMatrix<std::uint8_t>(bits);
  } catch (const std::exception&) {
    return std::nullopt;  // the writer refuses text its kind can't carry
  }
}

// Table-driven CRC-32 as PNG chunks need it; the table is built once, on first use.
std::uint32_t crc32(const std::string& bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const unsigned char byte : bytes) c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// A PNG chunk: the data length, then type and data, then the CRC over type and data only, all
// numbers big-endian.
void writeChunk(std::ofstream& out, const char* type, const std::string& data) {
  std::string chunk(type, 4);
  chunk += data;
  std::string framed;
  appendBigEndian(framed, static_cast<std::uint32_t>(data.size()));
  framed += chunk;
  appendBigEndian(framed, crc32(chunk));
  out.write(framed.data(), static_cast<std::streamsize>(framed.size()));
}

}  // namespace

bool writeCodeImage(const std::filesystem::path& file, const std::string& format,
                    const std::string& text, int width, int height) {
  const auto pixels = drawCode(format, text, width, height);
  return pixels && stbi_write_png(file.c_str(), pixels->width(), pixels->height(), 1,
                                  pixels->data(), pixels->width()) != 0;
}

// Fails without writing anything as soon as one code can't be drawn. The stack is as wide as its
// widest code and as tall as all of them together; narrower codes sit at the left edge with white
// to their right.
bool writeStackedCodesImage(const std::filesystem::path& file,
                            const std::vector<std::pair<std::string, std::string>>& codes,
                            int width, int height) {
  std::vector<ZXing::Matrix<std::uint8_t>> drawn;
  int stackWidth = 0, stackHeight = 0;
  for (const auto& [format, text] : codes) {
    auto pixels = drawCode(format, text, width, height);
    if (!pixels) return false;
    stackWidth = std::max(stackWidth, pixels->width());
    stackHeight += pixels->height();
    drawn.push_back(std::move(*pixels));
  }
  std::vector<std::uint8_t> stack(static_cast<std::size_t>(stackWidth) * stackHeight, 255);
  int top = 0;
  for (const auto& pixels : drawn) {
    for (int row = 0; row < pixels.height(); ++row) {
      std::memcpy(&stack[static_cast<std::size_t>(top + row) * stackWidth],
                  pixels.data() + static_cast<std::size_t>(row) * pixels.width(), pixels.width());
    }
    top += pixels.height();
  }
  return stbi_write_png(file.c_str(), stackWidth, stackHeight, 1, stack.data(), stackWidth) != 0;
}

bool writeGreyImage(const std::filesystem::path& file, int width, int height) {
  std::ofstream out(file, std::ios::binary);
  out.write("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlace
  writeChunk(out, "IHDR", header);
  // A zlib stream of stored blocks: each row is filter 0 and mid grey.
  std::string row(static_cast<std::size_t>(width) + 1, '\x80');
  // For width 3 the row is 0, 128, 128, 128: a leading filter byte, then one grey byte per pixel.
  row[0] = '\0';
  std::string data("\x78\x01", 2);
  // Adler-32 sums over the uncompressed bytes, which zlib stores big-endian after the last block.
  std::uint32_t a = 1, b = 0;
  std::string block;
  // Ends a stored block. It writes a header byte that marks only the last block as final, then its
  // length and that length's one's complement, each as two little-endian bytes, then the bytes
  // themselves.
  const auto flush = [&](bool last) {
    data.push_back(last ? '\x01' : '\x00');
    const auto size = static_cast<std::uint16_t>(block.size());
    const auto sizes = {size, static_cast<std::uint16_t>(~size)};
    for (const auto value : sizes) {
      data.push_back(static_cast<char>(value & 0xFF));
      data.push_back(static_cast<char>(value >> 8));
    }
    data += block;
    block.clear();
  };
  for (int y = 0; y < height; ++y) {
    for (const unsigned char byte : row) {
      a = (a + byte) % 65521;
      b = (b + a) % 65521;
      block.push_back(static_cast<char>(byte));
      // A stored block holds at most 65535 bytes, so larger images are split. A 300 × 300 image is
      // 90300 bytes and gives one full block plus a final one of 24765.
      if (block.size() == 65535) flush(false);
    }
  }
  flush(true);
  appendBigEndian(data, (b << 16) | a);
  writeChunk(out, "IDAT", data);
  writeChunk(out, "IEND", "");
  // False when the file couldn't be opened or any write failed.
  return static_cast<bool>(out);
}

bool writeBlankImage(const std::filesystem::path& file, int width, int height) {
  const std::vector<std::uint8_t> white(static_cast<std::size_t>(width * height), 255);
  return stbi_write_png(file.c_str(), width, height, 1, white.data(), width) != 0;
}

}  // namespace tests
