#define ZX_USE_UTF8 1
#include "platform/media/CodeReader.h"

#include <ZXing/ReadBarcode.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace platform::media {

namespace {

using ZXing::BarcodeFormat;
using ZXing::BarcodeFormats;

// More pixels than a camera frame has (16 megapixels): refused before decoding, which would take
// the memory and time of the whole picture.
constexpr long long kMaxFramePixels = 4096LL * 4096;

// The kinds one zxing reader reads together: while any of them is asked for, it reports all.
BarcodeFormats readerKinds(BarcodeFormat kind) {
  constexpr std::array<BarcodeFormats, 2> kShared = {
      BarcodeFormat::EAN13 | BarcodeFormat::UPCA | BarcodeFormat::EAN8 | BarcodeFormat::UPCE,
      BarcodeFormat::QRCode | BarcodeFormat::MicroQRCode};
  for (const auto& kinds : kShared) {
    if (kinds.testFlag(kind)) return kinds;
  }
  return kind;
}

constexpr std::array<std::pair<BarcodeFormat, const AVMetadataObjectType*>, 15> kKinds = {{
    {BarcodeFormat::Aztec, &metadata_type::aztec},
    {BarcodeFormat::Codabar, &metadata_type::codabar},
    {BarcodeFormat::Code39, &metadata_type::code39},
    {BarcodeFormat::Code93, &metadata_type::code93},
    {BarcodeFormat::Code128, &metadata_type::code128},
    {BarcodeFormat::DataBar, &metadata_type::gs1DataBar},
    {BarcodeFormat::DataBarExpanded, &metadata_type::gs1DataBarExpanded},
    {BarcodeFormat::DataMatrix, &metadata_type::dataMatrix},
    {BarcodeFormat::EAN8, &metadata_type::ean8},
    {BarcodeFormat::EAN13, &metadata_type::ean13},
    {BarcodeFormat::MaxiCode, &metadata_type::maxiCode},
    {BarcodeFormat::PDF417, &metadata_type::pdf417},
    {BarcodeFormat::QRCode, &metadata_type::qr},
    {BarcodeFormat::UPCE, &metadata_type::upce},
    {BarcodeFormat::MicroQRCode, &metadata_type::microQR},
}};

// The kind and text a camera reports for a decoded code. A UPC-A code is an EAN-13 code with a
// leading zero, and is reported as one; ITF of 14 digits is ITF-14.
std::pair<AVMetadataObjectType, std::string> kindAndText(const ZXing::Result& result) {
  std::string text = result.text();
  switch (result.format()) {
    case BarcodeFormat::UPCA:
      return {metadata_type::ean13, "0" + text};
    case BarcodeFormat::ITF:
      return {text.size() == 14 ? metadata_type::itf14 : metadata_type::interleaved2of5, text};
    default:
      break;
  }
  for (const auto& [format, kind] : kKinds) {
    if (format == result.format()) return {*kind, text};
  }
  return {ZXing::ToString(result.format()), text};
}

ui::CGRect unitBounds(const ZXing::Position& position, int width, int height) {
  int left = width, top = height, right = 0, bottom = 0;
  for (const auto& point : position) {
    left = std::min(left, point.x);
    top = std::min(top, point.y);
    right = std::max(right, point.x);
    bottom = std::max(bottom, point.y);
  }
  if (right < left || bottom < top) return {};
  const double w = width, h = height;
  return {{left / w, top / h}, {(right - left) / w, (bottom - top) / h}};
}

int topOf(const ZXing::Position& position) {
  int top = position.topLeft().y;
  for (const auto& point : position) top = std::min(top, point.y);
  return top;
}

// The top code of `found`'s kind: the part of the frame above it is read again until nothing of
// the kind is there (a read of one code gives whichever it meets first, often a lower one).
ZXing::Result topOfItsKind(const ZXing::ImageView& view, ZXing::Result found) {
  ZXing::DecodeHints hints;
  hints.setTryHarder(true).setTryRotate(true).setMaxNumberOfSymbols(1).setFormats(
      readerKinds(found.format()));
  for (int top = topOf(found.position()); top > 0; top = topOf(found.position())) {
    auto above = ZXing::ReadBarcode(view.cropped(0, 0, view.width(), top), hints);
    if (!above.isValid() || !readerKinds(found.format()).testFlag(above.format())) break;
    found = std::move(above);
  }
  return found;
}

// zxing-cpp 1.4 aborts the process (a failed assertion) when a read of several codes compares two
// finds of one linear code, as it does for a large frame (read again scaled down) or two labels
// alike. A read of one code compares nothing, so each read here asks for one code and leaves its
// kind out of the next: a frame reports at most one code of each kind, the top one.
std::vector<ZXing::Result> readEachKind(const ZXing::ImageView& view) {
  std::vector<ZXing::Result> found;
  BarcodeFormats left = BarcodeFormat::Any;
  while (!left.empty()) {  // no kinds at all would mean every kind
    ZXing::DecodeHints hints;
    hints.setTryHarder(true).setTryRotate(true).setMaxNumberOfSymbols(1).setFormats(left);
    auto result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid() || !left.testFlag(result.format())) break;
    for (const auto kind : readerKinds(result.format())) left.setFlag(kind, false);
    found.push_back(topOfItsKind(view, std::move(result)));
  }
  std::sort(found.begin(), found.end(), [](const ZXing::Result& a, const ZXing::Result& b) {
    const auto pa = a.position().topLeft(), pb = b.position().topLeft();
    return pa.y < pb.y || (pa.y == pb.y && pa.x < pb.x);
  });
  return found;
}

}  // namespace

FrameReading readCodes(const std::filesystem::path& image) {
  FrameReading reading;
  int width = 0, height = 0, channels = 0;
  if (stbi_info(image.c_str(), &width, &height, &channels) &&
      static_cast<long long>(width) * height > kMaxFramePixels) {
    reading.error = "it is " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels, larger than any camera frame";
    return reading;
  }
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load(image.c_str(), &width, &height, &channels, 1), stbi_image_free);
  if (!pixels) {
    reading.error = stbi_failure_reason() ? stbi_failure_reason() : "not an image";
    return reading;
  }
  reading.frameSize = {static_cast<double>(width), static_cast<double>(height)};
  const ZXing::ImageView view(pixels.get(), width, height, ZXing::ImageFormat::Lum);
  for (const auto& result : readEachKind(view)) {
    auto [kind, text] = kindAndText(result);
    reading.codes.emplace_back(std::move(kind), std::move(text),
                               unitBounds(result.position(), width, height), reading.frameSize);
  }
  return reading;
}

}  // namespace platform::media
