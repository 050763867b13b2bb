#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ItemCounts.h"
#include "platform/ui/UIView.h"

namespace platform::ui {

class UIPickerView;

// How many wheels and rows a picker has. Held weakly by the picker.
class UIPickerViewDataSource {
 public:
  virtual ~UIPickerViewDataSource() = default;
  virtual int numberOfComponents(UIPickerView& pickerView) = 0;
  virtual int numberOfRowsInComponent(UIPickerView& pickerView, int component) = 0;
};

// What the rows say and what turning a wheel does. Held weakly by the picker.
class UIPickerViewDelegate {
 public:
  virtual ~UIPickerViewDelegate() = default;
  virtual std::optional<std::string> titleForRow(UIPickerView& pickerView, int row, int component) {
    (void)pickerView, (void)row, (void)component;
    return std::nullopt;
  }
  // The user turned the wheel and it came to rest on `row`.
  virtual void didSelectRow(UIPickerView& pickerView, int row, int component) {
    (void)pickerView, (void)row, (void)component;
  }
};

// Wheels of rows, one row of each under the selection bar. The picker asks for the titles of
// the rows it shows (the selected one and two either side) when it is laid out on screen.
// Selecting in code tells the delegate nothing; turning a wheel does.
class UIPickerView : public UIView {
 public:
  // Rows shown above and below the selected one.
  static constexpr int rowsAroundSelection = 2;

  explicit UIPickerView(CGRect frame = {});

  std::string_view className() const override { return "UIPickerView"; }

  std::shared_ptr<UIPickerViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<UIPickerViewDataSource> dataSource);
  std::shared_ptr<UIPickerViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIPickerViewDelegate> delegate);

  int numberOfComponents();
  int numberOfRowsInComponent(int component);
  void reloadAllComponents();
  // -1 when the wheel has no rows.
  int selectedRow(int component);
  void selectRow(int row, int component, bool animated);
  // The titles last shown for a wheel, by row.
  std::vector<std::pair<int, std::string>> shownTitles(int component);

  // The user turns a wheel to `row`: false when the picker is not on screen or has no such row.
  bool spinToRow(int row, int component);

  void layoutSubviews() override;
  std::string debugDetails() const override;

 private:
  void ensureCounts();
  void showTitles();

  std::weak_ptr<UIPickerViewDataSource> dataSource_;
  std::weak_ptr<UIPickerViewDelegate> delegate_;
  std::optional<ItemCounts> rowCounts_;
  std::vector<int> selected_;
  std::vector<std::vector<std::pair<int, std::string>>> titles_;
};

}  // namespace platform::ui
