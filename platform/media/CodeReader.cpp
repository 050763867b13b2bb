#define ZX_USE_UTF8 1
#include "platform/media/CodeReader.h"

#include <ZXing/ReadBarcode.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace platform::media {

namespace {

using ZXing::BarcodeFormat;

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

}  // namespace

FrameReading readCodes(const std::filesystem::path& image) {
  FrameReading reading;
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load(image.c_str(), &width, &height, &channels, 1), stbi_image_free);
  if (!pixels) {
    reading.error = stbi_failure_reason() ? stbi_failure_reason() : "not an image";
    return reading;
  }
  reading.frameSize = {static_cast<double>(width), static_cast<double>(height)};
  ZXing::DecodeHints hints;
  hints.setTryHarder(true).setTryRotate(true);
  const ZXing::ImageView view(pixels.get(), width, height, ZXing::ImageFormat::Lum);
  for (const auto& result : ZXing::ReadBarcodes(view, hints)) {
    if (!result.isValid()) continue;
    auto [kind, text] = kindAndText(result);
    reading.codes.emplace_back(std::move(kind), std::move(text),
                               unitBounds(result.position(), width, height), reading.frameSize);
  }
  return reading;
}

}  // namespace platform::media
