#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/media/AVMetadataObject.h"

namespace platform::media {

// The codes found in one camera frame, read from an image file.
struct FrameReading {
  // In the order the decoder found them; bounds in the frame's unit square.
  std::vector<AVMetadataMachineReadableCodeObject> codes;
  ui::CGSize frameSize;
  std::string error;  // why the file gave no frame; empty when it did
};

// Decodes every code over the whole image (PNG, JPEG, BMP, GIF, PGM/PPM).
FrameReading readCodes(const std::filesystem::path& image);

}  // namespace platform::media
