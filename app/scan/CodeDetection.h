#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/AVMetadataObject.h"

namespace platform::media {
class AVCaptureSession;
class AVCaptureVideoPreviewLayer;
}  // namespace platform::media
namespace platform::ui {
class UIView;
}

namespace tallowmere {

// The code kinds the camera views read, in the order they are asked for.
const std::vector<platform::media::AVMetadataObjectType>& scannerCodeTypes();

// What a camera callback's objects come to: the code's text, or the message of why there is none.
struct CodeDetection {
  std::optional<std::string> code;
  std::string failure;
};

// Looks at the first object only. A frame view, when there is one, shrinks to nothing for an
// empty list and moves onto a supported code (in the preview layer's coordinates).
CodeDetection detectCode(
    const std::vector<std::shared_ptr<platform::media::AVMetadataObject>>& objects,
    const std::vector<platform::media::AVMetadataObjectType>& supportedCodeTypes,
    platform::ui::UIView* frameView, const platform::media::AVCaptureVideoPreviewLayer* preview);

}  // namespace tallowmere
