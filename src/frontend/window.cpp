/*
 * Starts SDL and SDL_ttf, opens a window with an OpenGL context, and hands out its sizes, its
 * buffer swap and its pixels. The order of calls matters: the driver choice works through an
 * environment variable that SDL reads when it starts, so it comes before the session, and the
 * session must outlive the window. The window's constructor tries one OpenGL dialect and then the
 * other, and records which one worked for the shaders. Drawing and reading back use framebuffer 0,
 * in drawable pixels rather than window units.
 */
#include "frontend/window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "frontend/frontend_error.h"
#include "frontend/gl_api.h"

namespace fe {

SdlSession::SdlSession() {
  // Touches stay touches: the mouse events SDL would make from them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The same the other way round: a mouse click makes no touch event.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The game decides what the back key does; a window manager's Alt+F4 still closes.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    throw FrontendError(std::string("SDL video does not start: ") + SDL_GetError());
  if (TTF_Init() != 0) {
    // The reason is copied before SDL_Quit can clear it. A constructor that throws gets no
    // destructor call, so SDL is shut down here by hand.
    const std::string why = TTF_GetError();
    SDL_Quit();
    throw FrontendError("SDL_ttf does not start: " + why);
  }
}

SdlSession::~SdlSession() {
  TTF_Quit();
  SDL_Quit();
}

std::string SdlSession::videoDriver() {
  const char* d = SDL_GetCurrentVideoDriver();
  // SDL returns null while no video driver is running, and a std::string cannot be built from
  // null.
  return d ? d : "";
}

std::string chooseVideoDriver() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return {};
#if defined(__linux__) && !defined(__ANDROID__)
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  if ((x && *x) || (wl && *wl)) return {};
  // Reached only when the variable is unset or empty, so overwriting loses no choice of the
  // player's.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return "no display found: drawing offscreen, nothing is shown";
#else
  return {};
#endif
}

// Counts y from the bottom while the rows are stored top first. In a 4 by 3 image, (1, 0) is in
// stored row 2: (2 * 4 + 1) * 4 = byte 36. Outside the image the result is 0, the same as a black
// pixel; alpha is dropped.
uint32_t Pixels::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const size_t i =
      (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
      4;
  return (static_cast<uint32_t>(rgba[i]) << 16) | (static_cast<uint32_t>(rgba[i + 1]) << 8) |
         rgba[i + 2];
}

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

namespace {

// SDL applies these attributes when it creates the window and context, so they must be set before
// both.
void requestContext(bool es) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Mesa's OpenGL drivers (the *_dri.so modules) are unloaded when SDL quits, with allocations
// their globals still point at; a leak checker running after that reports them as lost. Kept
// loaded to the end of the process, as they would be anyway, they are not.
void keepGlDriversLoaded() {
#if defined(__linux__)
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        const char* name = info->dlpi_name;
        if (name && std::strstr(name, "/dri/") && std::strstr(name, "_dri.so"))
          static_cast<std::vector<std::string>*>(out)->push_back(name);
        // Zero tells the walk to go on to the next library.
        return 0;
      },
      &drivers);
  // RTLD_NOLOAD loads nothing new: it finds the module already in memory, and RTLD_NODELETE then
  // pins it there.
  for (const std::string& d : drivers) dlopen(d.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

Window::Window(const WindowOptions& o) : impl_(std::make_unique<Impl>()) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::string why;
  // Each attempt makes a new window, since the pixel format chosen with the window depends on the
  // attributes. If both fail, the error reported is the second one's.
  for (bool es : {o.preferEs, !o.preferEs}) {
    requestContext(es);
    impl_->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!impl_->window) {
      why = SDL_GetError();
      continue;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (impl_->context) {
      dialect_ = es ? GlslDialect::Es300 : GlslDialect::Desktop330;
      break;
    }
    // Read before the window is destroyed, as a later SDL call may replace the message.
    why = SDL_GetError();
    SDL_DestroyWindow(impl_->window);
    impl_->window = nullptr;
  }
  if (!impl_->context)
    throw FrontendError("no OpenGL 3.3 or OpenGL ES 3.0 window can be made: " + why);
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  // Runs once the context exists, so that the driver modules loaded for it are found.
  keepGlDriversLoaded();
  fullscreen_ = o.fullscreen;
  setVsync(o.vsync);
  glDescription_ = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ", " +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

Window::~Window() {
  // The context goes before the window it was made for.
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
}

bool Window::offscreen() const {
  return SdlSession::videoDriver() == "offscreen";
}

uint32_t Window::id() const {
  return SDL_GetWindowID(impl_->window);
}

double Window::refreshRate() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(impl_->window, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

namespace {

// Sizes SDL reports, never below one pixel (a minimised window reports zero).
int atLeastOne(int v) {
  return v > 0 ? v : 1;
}

}  // namespace

int Window::drawableWidth() const {
  int w = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, nullptr);
  return atLeastOne(w);
}

int Window::drawableHeight() const {
  int h = 0;
  SDL_GL_GetDrawableSize(impl_->window, nullptr, &h);
  return atLeastOne(h);
}

int Window::windowWidth() const {
  int w = 0;
  SDL_GetWindowSize(impl_->window, &w, nullptr);
  return atLeastOne(w);
}

int Window::windowHeight() const {
  int h = 0;
  SDL_GetWindowSize(impl_->window, nullptr, &h);
  return atLeastOne(h);
}

void Window::setFullscreen(bool on) {
  // The flag follows only a change SDL accepted, so after a refusal it still tells the window's
  // real mode.
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = on;
}

void Window::setVsync(bool on) {
  // Adaptive vsync first: a late frame is shown at once instead of waiting a whole refresh.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  // Reached when vsync is off, or when the driver refuses the adaptive kind and the plain one is
  // asked for.
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::swap() {
  SDL_GL_SwapWindow(impl_->window);
}

void Window::clear(float r, float g, float b) {
  // A render texture's framebuffer may still be bound. The viewport does not limit glClear; it is
  // set for what is drawn next.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableWidth(), drawableHeight());
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::finish() {
  glFinish();
}

Pixels Window::readPixels() const {
  Pixels p;
  p.width = drawableWidth();
  p.height = drawableHeight();
  std::vector<unsigned char> bottomFirst(static_cast<size_t>(p.width * p.height * 4));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Rows come without padding, as the row arithmetic below expects.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
  p.rgba.resize(bottomFirst.size());
  const size_t row = static_cast<size_t>(p.width) * 4;
  // OpenGL gives the bottom row first, so the rows are copied in reverse: with a height of 3, row
  // 0 is taken from row 2.
  for (int y = 0; y < p.height; ++y)
    std::copy_n(bottomFirst.data() + static_cast<size_t>(p.height - 1 - y) * row, row,
                p.rgba.data() + static_cast<size_t>(y) * row);
  return p;
}

}  // namespace fe
