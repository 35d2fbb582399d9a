/*
 * Reads a script of commands and plays it through the front end as window events and frames.
 * Parsing checks the form of the lines before anything is played, and an error empties the command
 * list. runPlayScript does not look at that error, so the caller has to check it first. Clicks,
 * keys and typed text are only queued as SDL events; frames run in the frames, until and
 * screenshot commands, so a script needs one of those after its input. Object paths are looked up
 * when their command runs, not while parsing.
 */
#include "frontend/play_script.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "frontend/front_end.h"
#include "frontend/play_options.h"
#include "platform/core/engine.h"
#include "platform/files/atomic_file.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"

namespace fe {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr size_t kMaxScriptBytes = 1 << 20;
constexpr int kMaxFrames = 1000000;  // a little over four and a half hours of play
constexpr int kUntilFrames = 3600;   // a minute of play

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The first word and the rest of the line after it.
std::pair<std::string_view, std::string_view> split(std::string_view s) {
  const size_t space = s.find_first_of(" \t");
  if (space == std::string_view::npos) return {s, {}};
  return {s.substr(0, space), trim(s.substr(space))};
}

// A frame count from 1 to kMaxFrames, or nothing when the text is not one.
bool frameCount(std::string_view text, int& n) {
  // from_chars refuses leading spaces and reports overflow in ec; the test on end refuses trailing
  // text such as "12x". n may be overwritten even when the answer is false: "0" stores 0 and then
  // fails the range.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() && n >= 1 && n <= kMaxFrames;
}

std::string parseLine(std::string_view line, PlayCommand& c) {
  const auto [verb, rest] = split(line);
  if (verb == "frames") {
    if (!frameCount(rest, c.frames))
      return "frames needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", not \"" +
             std::string(rest) + "\"";
    c.kind = PlayCommand::Kind::Frames;
    return {};
  }
  if (verb == "until") {
    // The limit comes first, so a path may end in a number ("/Canvas/Level 2").
    c.kind = PlayCommand::Kind::Until;
    c.frames = kUntilFrames;
    std::string_view path = rest;
    // A path starts with a slash, so anything else in front is read as the limit: "600 /Canvas/Go"
    // splits into 600 and the path, while "Canvas/Go" is refused as a bad limit.
    if (!rest.empty() && rest.front() != '/') {
      const auto [limit, after] = split(rest);
      if (!frameCount(limit, c.frames))
        return "until's limit is a whole number of frames from 1 to " + std::to_string(kMaxFrames) +
               ", not \"" + std::string(limit) + "\"";
      path = after;
    }
    if (path.empty() || path.front() != '/')
      return "until needs an object's path, after a limit if one is given: until 600 /Canvas/Go";
    c.text = std::string(path);
    return {};
  }
  if (verb == "mark") {
    if (rest.empty()) return "mark needs a name";
    c.kind = PlayCommand::Kind::Mark;
    c.text = std::string(rest);
    return {};
  }
  if (verb == "key") {
    // The state is the last word because a key's name may hold spaces: "Left Shift down" gives
    // "Left Shift" and "down". A single word leaves the state empty and is refused, so last is a
    // real position when the name is cut out below.
    const size_t last = rest.find_last_of(" \t");
    const std::string_view state = last == std::string_view::npos ? "" : rest.substr(last + 1);
    if (state != "down" && state != "up") return "key needs a key's name and down or up";
    c.kind = PlayCommand::Kind::Key;
    c.text = std::string(trim(rest.substr(0, last)));
    c.down = state == "down";
    // Checked while parsing, so a misspelt key stops the script before its first frame.
    if (SDL_GetKeyFromName(c.text.c_str()) == SDLK_UNKNOWN)
      return "no key is named \"" + c.text + "\" (SDL's names: W, Space, F, Left, Return)";
    return {};
  }
  if (verb == "click") {
    if (rest.empty() || rest.front() != '/') return "click needs an object's path: /Canvas/Go";
    c.kind = PlayCommand::Kind::Click;
    c.text = std::string(rest);
    return {};
  }
  if (verb == "type") {
    if (rest.empty()) return "type needs the text to type";
    c.kind = PlayCommand::Kind::Type;
    c.text = std::string(rest);
    return {};
  }
  if (verb == "screenshot") {
    if (rest.empty()) return "screenshot needs a file";
    c.kind = PlayCommand::Kind::Screenshot;
    c.text = std::string(rest);
    return {};
  }
  return "unknown command \"" + std::string(verb) +
         "\" (frames, key, click, type, screenshot, until, mark)";
}

void push(SDL_Event& ev) {
  SDL_PushEvent(&ev);
}

// A click where the player sees the object, in the window's coordinates (from its top left).
std::string click(FrontEnd& game, eng::Engine& engine, const std::string& path) {
  const eng::SceneObject* o = engine.findPath(path);
  if (!o) return "no object " + path;
  if (!o->activeInHierarchy()) return path + " is not active: nothing of it is drawn";
  eng::Canvas* canvas = eng::Canvas::of(*o);
  if (!canvas) return path + " is on no canvas";
  canvas = canvas->rootCanvas();
  // Written as not greater than zero so that NaN is refused too; the size divides below.
  if (canvas->renderMode == eng::CanvasRenderMode::World || !(canvas->size.x > 0) ||
      !(canvas->size.y > 0))
    return path + " is not on a screen canvas";
  Window& w = game.window();
  const eng::Vec2 drawable(static_cast<float>(w.drawableWidth()),
                           static_cast<float>(w.drawableHeight()));
  // Canvas units become drawable pixels, then window coordinates, which differ on a high-density
  // screen. Canvas y runs up and window y down, hence the flip. With a 1920x1080 canvas and window
  // and a 3840x2160 drawable, a centre at (960, 270) is pixel (1920, 540) and is clicked at (960,
  // 810).
  const eng::Vec2 pixels = eng::RectLayout::rectOf(*o).center() * (drawable / canvas->size);
  const float toWindow = static_cast<float>(w.windowWidth()) / drawable.x;
  const int x = static_cast<int>(pixels.x * toWindow);
  const int y = static_cast<int>((drawable.y - pixels.y) * toWindow);
  SDL_Event ev{};
  ev.motion.type = SDL_MOUSEMOTION;
  ev.motion.windowID = w.id();
  ev.motion.x = x;
  ev.motion.y = y;
  push(ev);
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    ev = SDL_Event{};
    ev.button.type = type;
    ev.button.windowID = w.id();
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.button.clicks = 1;
    ev.button.x = x;
    ev.button.y = y;
    push(ev);
  }
  return {};
}

// Whether the object is shown and would take a tap now.
bool takesTap(const eng::Engine& engine, const std::string& path) {
  // A missing object is a no and not an error, so until can wait for one that is yet to be
  // created.
  const eng::SceneObject* o = engine.findPath(path);
  if (!o || !o->activeInHierarchy()) return false;
  const eng::Button* b = o->getComponent<eng::Button>();
  // An object without a button counts as soon as it is active, so a script can wait for a label or
  // a panel.
  return !b || (b->interactable && b->isActiveAndEnabled());
}

// Queues a single press or release; a script holds a key by running frames between its down and
// its up.
void key(FrontEnd& game, const std::string& name, bool down) {
  const SDL_Keycode sym = SDL_GetKeyFromName(name.c_str());
  SDL_Event ev{};
  ev.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.windowID = game.window().id();
  ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  ev.key.keysym.sym = sym;
  ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  push(ev);
}

// Text as the keyboard's text input hands it over: in events of a few bytes each, never cutting a
// character in two.
void type(FrontEnd& game, const std::string& text) {
  // One byte is left for the terminating zero, which the zeroed event supplies because copy writes
  // none.
  constexpr size_t kRoom = sizeof(SDL_TextInputEvent::text) - 1;
  for (size_t at = 0; at < text.size();) {
    size_t n = std::min(kRoom, text.size() - at);
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back until the next
    // event would start on a first byte. With room for 31 bytes and a two-byte character at 30 and
    // 31, this event takes 30 bytes and the character opens the next.
    while (n > 0 && at + n < text.size() &&
           (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80)
      --n;
    SDL_Event ev{};
    ev.text.type = SDL_TEXTINPUT;
    ev.text.windowID = game.window().id();
    text.copy(ev.text.text, n, at);
    push(ev);
    at += n;
  }
}

}  // namespace

PlayScript parsePlayScript(std::string_view text) {
  PlayScript s;
  int number = 0;
  for (size_t pos = 0; pos <= text.size();) {
    // A last line without a newline ends at the text's size, and pos then steps past it and ends
    // the loop.
    const size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++number;
    if (line.empty() || line.front() == '#') continue;
    PlayCommand c;
    c.line = number;
    if (std::string why = parseLine(line, c); !why.empty()) {
      s.commands.clear();
      s.error = "line " + std::to_string(number) + ": " + why;
      return s;
    }
    s.commands.push_back(std::move(c));
  }
  return s;
}

PlayScript readPlayScript(const std::string& path) {
  std::string why;
  const auto bytes = eng::readWholeFile(path, kMaxScriptBytes, &why);
  if (!bytes) {
    PlayScript s;
    s.error = "cannot read the script " + path + (why.empty() ? ": no such file" : ": " + why);
    return s;
  }
  // The view is good only while bytes lives; the commands keep their own copies of the text.
  return parsePlayScript(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string runPlayScript(FrontEnd& game, eng::Engine& engine, const PlayScript& script,
                          const std::string& outFolder, bool realTime) {
  long framesRun = 0;
  auto last = std::chrono::steady_clock::now();
  const auto frame = [&] {
    float dt = kFrame;
    if (realTime) {
      const auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    game.frame(dt);
    ++framesRun;
  };
  for (const PlayCommand& c : script.commands) {
    const std::string at = "line " + std::to_string(c.line) + ": ";
    switch (c.kind) {
      case PlayCommand::Kind::Frames:
        for (int i = 0; i < c.frames && !game.quitRequested(); ++i) frame();
        break;
      case PlayCommand::Kind::Until: {
        int waited = 0;
        while (!takesTap(engine, c.text) && !game.quitRequested()) {
          // With a limit of 3 the object is tested four times, before each frame and once after
          // the third, and only then does the wait fail. An object already up costs no frame, and
          // a quit ends the wait without an error.
          if (waited++ == c.frames)
            return at + c.text + " did not come up within " + std::to_string(c.frames) + " frames";
          frame();
        }
        break;
      }
      case PlayCommand::Kind::Mark:
        std::printf("play: mark %s after %ld frames\n", c.text.c_str(), framesRun);
        // Output to a pipe is buffered, so without the flush a program reading it would get the
        // mark late.
        std::fflush(stdout);
        break;
      case PlayCommand::Kind::Key:
        key(game, c.text, c.down);
        break;
      case PlayCommand::Kind::Click:
        if (std::string why = click(game, engine, c.text); !why.empty()) return at + why;
        break;
      case PlayCommand::Kind::Type:
        type(game, c.text);
        break;
      case PlayCommand::Kind::Screenshot: {
        const std::string file = outPath(outFolder, c.text);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
        // This only asks for the picture; the frame that follows draws it and adds one to the
        // frames run.
        game.screenshotNextFrame(file);
        frame();
        if (game.screenshotFailed()) return at + "the screenshot " + file + " was not written";
        std::printf("play: wrote %s\n", file.c_str());
        break;
      }
    }
    // A quit is a normal end: the remaining commands are skipped and the result is empty.
    if (game.quitRequested()) break;
  }
  return {};
}

}  // namespace fe
