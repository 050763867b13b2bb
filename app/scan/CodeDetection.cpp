/*
 * Turns the objects from a camera metadata callback into either a code's text or a localized
 * reason why there is none. It also holds the list of code kinds that both scanner views ask the
 * camera for. When a frame view is given, it is moved onto the code in preview coordinates.
 */
#include "app/scan/CodeDetection.h"

#include <algorithm>

#include "app/model/CoreDataManager.h"
#include "platform/media/AVCaptureVideoPreviewLayer.h"
#include "platform/ui/UIView.h"

namespace tallowmere {

namespace media = platform::media;

const std::vector<media::AVMetadataObjectType>& scannerCodeTypes() {
  namespace type = media::metadata_type;
  // Built on the first call and then shared by both scanner views' constructors.
  static const std::vector<media::AVMetadataObjectType> types = {
      type::upce,       type::code39,          type::code39Mod43, type::code93, type::code128,
      type::ean8,       type::ean13,           type::aztec,       type::pdf417, type::itf14,
      type::dataMatrix, type::interleaved2of5, type::qr};
  return types;
}

CodeDetection detectCode(const std::vector<std::shared_ptr<media::AVMetadataObject>>& objects,
                         const std::vector<media::AVMetadataObjectType>& supportedCodeTypes,
                         platform::ui::UIView* frameView,
                         const media::AVCaptureVideoPreviewLayer* preview) {
  auto& texts = CoreDataManager::shared();
  const auto noCode = [&] {
    return CodeDetection{std::nullopt,
                         texts.localizedText("NoQRCodeDetected", "No QR code is detected")};
  };
  // An empty list also shrinks the frame view, so no old highlight is left on screen.
  if (objects.empty()) {
    if (frameView) frameView->setFrame(platform::ui::CGRect::zero());
    return noCode();
  }
  const auto* code =
      dynamic_cast<const media::AVMetadataMachineReadableCodeObject*>(objects.front().get());
  if (!code) return noCode();
  // A kind missing from the list gets its own message. Only the first object is ever checked.
  if (std::find(supportedCodeTypes.begin(), supportedCodeTypes.end(), code->type()) ==
      supportedCodeTypes.end()) {
    return {std::nullopt,
            texts.localizedText("CodeNotSupported", "This type of code is not supported.")};
  }
  if (frameView) {
    // Without a preview layer the code's bounds cannot be mapped into view coordinates, so the
    // frame collapses instead.
    frameView->setFrame(preview ? preview->transformedMetadataObject(*code)->bounds()
                                : platform::ui::CGRect::zero());
  }
  // The frame has already moved, so the highlight shows even when the no-code message is returned.
  if (!code->stringValue()) return noCode();
  return {code->stringValue(), {}};
}

}  // namespace tallowmere
