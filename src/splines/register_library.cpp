// The spline toolkit as a game library: its types; it adds no scenario verbs.
#include "platform/registries.h"
#include "splines/register_spline_types.h"

void registerSplinesLibrary(eng::Registries& r) {
  TrelvoPro::registerSplineTypes(r.types);
}
