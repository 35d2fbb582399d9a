// The spline toolkit as a game library: its types, and its signals as a kind scenarios count
// (`expect count signal kSplineAnimComplete 1`; the manager records each emission).
#include "platform/registries.h"
#include "platform/scenario/scenario_verbs.h"
#include "splines/register_spline_types.h"

void registerSplinesLibrary(eng::Registries& r) {
  TrelvoPro::registerSplineTypes(r.types);
  r.verbs.addCountKind("signal");
}
