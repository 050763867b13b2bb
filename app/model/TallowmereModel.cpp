/*
 * Builds, once per process, the app's read-only object model by asking each entity class for its
 * description. First it registers the text attributes the store keeps folded for searching. Every
 * call hands out the same model.
 */
#include "app/model/TallowmereModel.h"

#include "app/model/App_Configuration.h"
#include "app/model/App_Settings.h"
#include "app/model/App_Version_Data.h"
#include "app/model/Company.h"
#include "app/model/Customer_Details.h"
#include "app/model/Customer_Unit_Details.h"
#include "app/model/Cycle_Count_Details.h"
#include "app/model/Intro_Screen_Details.h"
#include "app/model/Line_Of_Business_Details.h"
#include "app/model/Localization_Data.h"
#include "app/model/Menu_Item.h"
#include "app/model/Migration_Utility.h"
#include "app/model/Model_No_Details.h"
#include "app/model/Recent_Search_Details.h"
#include "app/model/Role_Authorization.h"
#include "app/model/SO_Authorization.h"
#include "app/model/Service_Center.h"
#include "app/model/Unit_Configuration_Details.h"
#include "app/model/Unit_Details.h"
#include "platform/store/StoredFolding.h"

namespace tallowmere {

// The function-local static is initialized exactly once, even with concurrent first calls, and
// each later call returns a shared_ptr to that same model.
std::shared_ptr<const platform::store::ManagedObjectModel> tallowmereModel() {
  // The folding marks sit inside the one-time block, so they are registered once and before any
  // model is returned; Unit_Details::searchByUnitNo and searchBySerialNo query unitNo and serialNo
  // with CONTAINS[cd].
  static const auto model = [] {
    // Searched with CONTAINS[cd]: the store keeps these texts folded.
    platform::store::keepFoldedText(Unit_Details::entityName, {"unitNo", "serialNo"});
    platform::store::keepFoldedText(Customer_Details::entityName, {"customerId", "customerName"});
    platform::store::keepFoldedText(Customer_Unit_Details::entityName, {"customerId"});
    platform::store::keepFoldedText(Model_No_Details::entityName, {"modelName"});
    // The model is built through a mutable pointer and only handed out as a pointer to const, so
    // callers cannot add entities afterwards.
    auto built = std::make_shared<platform::store::ManagedObjectModel>();
    // Elements of an initializer_list are const, so auto takes a copy of each description and the
    // move below moves from that copy.
    for (auto entity : {
             App_Configuration::entityDescription(),
             SO_Authorization::entityDescription(),
             Role_Authorization::entityDescription(),
             Menu_Item::entityDescription(),
             Localization_Data::entityDescription(),
             Migration_Utility::entityDescription(),
             App_Settings::entityDescription(),
             App_Version_Data::entityDescription(),
             Intro_Screen_Details::entityDescription(),
             Unit_Details::entityDescription(),
             Unit_Configuration_Details::entityDescription(),
             Customer_Details::entityDescription(),
             Customer_Unit_Details::entityDescription(),
             Recent_Search_Details::entityDescription(),
             Line_Of_Business_Details::entityDescription(),
             Company::entityDescription(),
             Service_Center::entityDescription(),
             Cycle_Count_Details::entityDescription(),
             Model_No_Details::entityDescription(),
         }) {
      built->addEntity(std::move(entity));
    }
    return std::shared_ptr<const platform::store::ManagedObjectModel>(std::move(built));
  }();
  return model;
}

}  // namespace tallowmere
