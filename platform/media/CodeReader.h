#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/media/AVMetadataObject.h"

namespace platform::media {

// The codes found in one camera frame, read from an image file.
struct FrameReading {
  // Top to bottom, then left to right; bounds in the frame's unit square.
  std::vector<AVMetadataMachineReadableCodeObject> codes;
  ui::CGSize frameSize;
  std::string error;  // why the file gave no frame; empty when it did
};

// Decodes the codes over the whole image (PNG, JPEG, BMP, GIF, PGM/PPM), one of each kind, top
// first. An image larger than a camera frame is refused unread.
FrameReading readCodes(const std::filesystem::path& image);

}  // namespace platform::media
