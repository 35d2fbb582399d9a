#include "garage/register_garage_types.h"

#include "garage/presistant_data_manager.h"
#include "platform/core/type_registry.h"

void registerGarageTypes(eng::TypeRegistry& r) {
  if (!r.once("garage")) return;
  r.add<PresistantDataManager>("PresistantDataManager");
}
