/*
 * Builds the entity's store description from its attribute macro, with no unique attribute named.
 */
#include "app/model/Intro_Screen_Details.h"

namespace tallowmere {

platform::store::EntityDescription Intro_Screen_Details::entityDescription() {
  return {entityName, {TM_INTRO_SCREEN_DETAILS_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

}  // namespace tallowmere
