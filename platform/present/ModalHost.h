#pragma once

#include <memory>

namespace platform {

class ModalScreen;

// A screen that can show one modal screen over itself (the mail composer, the share sheet).
// Front ends and tests watch what is shown through presentedScreen() or by overriding the hooks.
// Main queue only.
class ModalHost : public std::enable_shared_from_this<ModalHost> {
 public:
  virtual ~ModalHost() = default;

  // Shows `screen` over this host. Refused (false) while another screen is shown here or
  // `screen` is shown elsewhere.
  bool present(const std::shared_ptr<ModalScreen>& screen, bool animated);
  std::shared_ptr<ModalScreen> presentedScreen() const { return presented_; }

 protected:
  virtual void didPresent(ModalScreen& /*screen*/, bool /*animated*/) {}
  virtual void didDismiss(ModalScreen& /*screen*/, bool /*animated*/) {}

 private:
  friend class ModalScreen;
  void dismissPresented(bool animated);

  std::shared_ptr<ModalScreen> presented_;
};

// A screen shown modally over a host, which keeps it alive while it is shown.
class ModalScreen : public std::enable_shared_from_this<ModalScreen> {
 public:
  virtual ~ModalScreen() = default;

  // Asks the host to take this screen away; nothing when it is not shown.
  void dismiss(bool animated);
  bool isPresented() const { return !host_.expired(); }
  std::shared_ptr<ModalHost> presentingHost() const { return host_.lock(); }

 private:
  friend class ModalHost;
  std::weak_ptr<ModalHost> host_;
};

}  // namespace platform
