#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/ui/Outlet.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIView.h"

namespace platform::ui {
class NibBuilder;
class UIImageView;
}

namespace tallowmere {

// The search text after a change of a search field: the replacement appended to the current
// text, or, for a deletion (an empty replacement), the current text without its last character.
// Where the change falls in the field does not matter.
std::string searchTextAfterChange(std::string_view current, std::string_view replacement);

// Told when the user clears a search bar with its close icon.
class SearchViewDelegate {
 public:
  virtual ~SearchViewDelegate() = default;
  virtual void didClearSearch(platform::ui::UITextField& textField) = 0;
};

// The rounded search bar: a text field whose close icon shows while the text holds more than
// blanks, and clears the field when tapped. It is its field's delegate once woken from its
// interface file.
class SearchView : public platform::ui::UIView, public platform::ui::UITextFieldDelegate {
 public:
  using UIView::UIView;
  std::string_view className() const override { return "SearchView"; }

  Outlet<platform::ui::UITextField> textField;
  Outlet<platform::ui::UIImageView> closeIconView;
  // Held weakly: a screen that goes must not be kept by its search bar.
  std::weak_ptr<SearchViewDelegate> delegate;

  void awakeFromNib() override;

  void textFieldDidChange(platform::ui::UITextField& field);
  bool textFieldShouldChangeCharacters(platform::ui::UITextField& field,
                                       platform::ui::NSRange range,
                                       const std::string& replacement) override;
  // The close icon's tap: hides `tapped`, empties the field and tells the delegate.
  void close(platform::ui::UIView* tapped);
  // Puts `text` into the field from code; the close icon shows as it would for typing.
  void showText(const std::string& text);

  // The view as interface files lay it out: field and close icon connected.
  static std::shared_ptr<SearchView> make(platform::ui::NibBuilder& nib,
                                          platform::ui::CGRect frame);
};

}  // namespace tallowmere
