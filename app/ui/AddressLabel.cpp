#include "app/ui/AddressLabel.h"

#include <utility>

#include "app/ui/AddressLines.h"

namespace tallowmere {

void AddressLabel::setAddress(std::string address) {
  address_ = std::move(address);
  showAddress();
}

void AddressLabel::layoutSubviews() {
  UILabel::layoutSubviews();
  showAddress();
}

void AddressLabel::showAddress() {
  const auto text = addressInLines(address_, font(), bounds().size.width);
  // The same text again would have the label laid out again, and again.
  if (this->text() != text) setText(text);
}

}  // namespace tallowmere
