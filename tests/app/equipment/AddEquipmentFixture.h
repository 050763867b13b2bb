#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/equipment/AddEquipmentViewController.h"
#include "app/ui/SingleLineTextBoxCustomCell.h"
#include "tests/app/equipment/EquipmentFixture.h"

namespace tests {

inline constexpr const char* kLineOfBusinessPath = "Equipment/GetLineOfBusiness";
inline constexpr const char* kCustomerLookupPath = "Equipment/findCustomerNumbers";
inline constexpr const char* kModelLookupPath = "Equipment/findModels";
inline constexpr const char* kQuickAddPath = "Equipment/QuickAddEquipment";

// The equipment fixture with company 100 chosen and analytics events recorded; opens the
// add-equipment form on the navigation controller.
class AddEquipmentTest : public EquipmentTest {
 public:
  AddEquipmentTest();
  ~AddEquipmentTest() override;

  // Pushes a new form offering `serial`, and waits for its rows.
  std::shared_ptr<tallowmere::AddEquipmentViewController> openForm(const std::string& serial = "");
  // Until the form's requests are answered and the main queue is quiet.
  void settleForm();
  // The text box cell of a row, scrolled into view.
  std::shared_ptr<tallowmere::SingleLineTextBoxCustomCell> box(int row);
  // Types into a look-up box and lets its 1 s pause and the answer pass.
  std::shared_ptr<tallowmere::SingleLineTextBoxCustomCell> typeAndLookUp(int row,
                                                                         const std::string& text);
  // Picks a customer and a model from their lists as a user would.
  void pickCustomerAndModel(const std::string& customer = "C10001",
                            const std::string& model = "OAK-T5100");
  // What the four read-only value rows hold, top to bottom.
  std::vector<std::string> modelDetails() const;
  std::vector<std::string> eventNames() const;
  // The texts sent under `key` to `path`, in the order they arrived.
  std::vector<std::string> sentTexts(std::string_view path, const std::string& key);

  std::shared_ptr<tallowmere::AddEquipmentViewController> form;

 private:
  mutable std::mutex eventsMutex_;
  std::vector<std::string> eventNames_;
};

// Row indexes of the form.
inline constexpr int kCustomerBox = 1;
inline constexpr int kModelBox = 3;
inline constexpr int kSerialBox = 13;
inline constexpr int kCustomerUnitBox = 15;
inline constexpr int kLineOfBusinessRow = 17;

}  // namespace tests
