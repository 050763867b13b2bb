#pragma once

#include <string>

#include "platform/ui/UILabel.h"

namespace tallowmere {

// A label for an e-mail address: each time it is laid out at a new width it breaks the address
// where it reads naturally (see addressInLines), so the break follows the label's real width.
class AddressLabel : public platform::ui::UILabel {
 public:
  using UILabel::UILabel;

  void setAddress(std::string address);
  const std::string& address() const { return address_; }

  void layoutSubviews() override;

 private:
  void showAddress();

  std::string address_;
};

}  // namespace tallowmere
