#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::media {

// The kind of a thing the camera recognised, by its name ("QR", "EAN-13", ...).
using AVMetadataObjectType = std::string;

// The kinds the camera can report.
namespace metadata_type {
inline const AVMetadataObjectType upce = "UPC-E";
inline const AVMetadataObjectType code39 = "Code 39";
inline const AVMetadataObjectType code39Mod43 = "Code 39 mod 43";
inline const AVMetadataObjectType code93 = "Code 93";
inline const AVMetadataObjectType code128 = "Code 128";
inline const AVMetadataObjectType ean8 = "EAN-8";
inline const AVMetadataObjectType ean13 = "EAN-13";
inline const AVMetadataObjectType aztec = "Aztec";
inline const AVMetadataObjectType pdf417 = "PDF417";
inline const AVMetadataObjectType itf14 = "ITF-14";
inline const AVMetadataObjectType dataMatrix = "Data Matrix";
inline const AVMetadataObjectType interleaved2of5 = "Interleaved 2 of 5";
inline const AVMetadataObjectType qr = "QR";
// Kinds the decoder knows that no list of the app asks for.
inline const AVMetadataObjectType codabar = "Codabar";
inline const AVMetadataObjectType gs1DataBar = "GS1 DataBar";
inline const AVMetadataObjectType gs1DataBarExpanded = "GS1 DataBar Expanded";
inline const AVMetadataObjectType maxiCode = "MaxiCode";
inline const AVMetadataObjectType microQR = "Micro QR";
// Not a code: a face.
inline const AVMetadataObjectType face = "Face";
}  // namespace metadata_type

// Something the camera recognised in a frame. `bounds` is in the frame's unit square (0 to 1
// across and down); `frameSize` is the frame's size in pixels.
class AVMetadataObject {
 public:
  AVMetadataObject(AVMetadataObjectType type, ui::CGRect bounds, ui::CGSize frameSize = {})
      : type_(std::move(type)), bounds_(bounds), frameSize_(frameSize) {}
  virtual ~AVMetadataObject() = default;

  const AVMetadataObjectType& type() const { return type_; }
  ui::CGRect bounds() const { return bounds_; }
  ui::CGSize frameSize() const { return frameSize_; }

 private:
  AVMetadataObjectType type_;
  ui::CGRect bounds_;
  ui::CGSize frameSize_;
};

// A code the camera read, with its text when it could be read as text.
class AVMetadataMachineReadableCodeObject : public AVMetadataObject {
 public:
  AVMetadataMachineReadableCodeObject(AVMetadataObjectType type, std::optional<std::string> text,
                                      ui::CGRect bounds, ui::CGSize frameSize = {})
      : AVMetadataObject(std::move(type), bounds, frameSize), stringValue_(std::move(text)) {}

  const std::optional<std::string>& stringValue() const { return stringValue_; }

 private:
  std::optional<std::string> stringValue_;
};

}  // namespace platform::media
