#include "platform/files/saved_files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page's flush (page.js), where there is a page; under node there is none.
EM_JS(void, dtSavedFileWritten, (), {
  if (typeof Module != 'undefined' && Module['drivetownSaved']) Module['drivetownSaved']();
});
#endif

namespace eng {

void savedFileWritten() {
#ifdef __EMSCRIPTEN__
  dtSavedFileWritten();
#endif
}

}  // namespace eng
