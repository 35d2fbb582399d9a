// The app shell as a game library: its types and its scenario verb for the network stand-in.
#include "platform/registries.h"
#include "shell/register_shell_types.h"
#include "shell/web_stand_in_verbs.h"

void registerShellLibrary(eng::Registries& r) {
  registerShellTypes(r.types);
  registerWebStandInVerbs(r.verbs);
}
