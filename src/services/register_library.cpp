// The game's services as a game library: its types and the ad network's scenario verbs.
#include "platform/registries.h"
#include "services/ad_scenario_verbs.h"
#include "services/register_services_types.h"

void registerServicesLibrary(eng::Registries& r) {
  registerServicesTypes(r.types);
  registerAdScenarioVerbs(r.verbs);
}
