#include "platform/present/ModalHost.h"

namespace platform {

bool ModalHost::present(const std::shared_ptr<ModalScreen>& screen, bool animated) {
  if (!screen || presented_ || screen->isPresented()) return false;
  presented_ = screen;
  screen->host_ = weak_from_this();
  didPresent(*screen, animated);
  return true;
}

void ModalHost::dismissPresented(bool animated) {
  // Held until the hook has run: the host's reference may be the screen's last one.
  const std::shared_ptr<ModalScreen> screen = std::move(presented_);
  presented_.reset();
  if (!screen) return;
  screen->host_.reset();
  didDismiss(*screen, animated);
}

void ModalScreen::dismiss(bool animated) {
  if (const std::shared_ptr<ModalHost> host = host_.lock();
      host && host->presented_.get() == this) {
    host->dismissPresented(animated);
  }
}

}  // namespace platform
