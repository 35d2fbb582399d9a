#pragma once
// Whether this build may start threads. The browser build has none (a page with threads needs
// headers from its host that many hosts and phones lack), so the work that runs on worker threads
// elsewhere runs in slices on the main loop there (main_loop_slices.h).
namespace eng {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace eng
