#pragma once
// A recorded play session: what a replay needs to play it again frame by frame (the settings, the
// random seed, the saved keys at the start, each frame's length and the inputs that came before
// it, the network's answers) and what it is checked against (each frame's world hash, and now
// and then the world's entries, so a replay that leaves the recording can say which field did).
//
// The file is text, a line each, so a recording can be read and diffed:
//
//   drive-recording 1                 the format; a newer one is refused, older ones still load
//   version 0.1.0                     the build that made it (told, not checked)
//   seed 1
//   setting net.offline=true          each setting that differs from its default
//   saved int TutorialComplete 1      the saved keys at the start (int, float or string)
//   in touch begin 1 640 360          an input, before the frame it came before
//   f 9f86d081884c7d65 0.02           a frame: its world hash, and its length when it changed
//   web 0 12 5 404 "url" "message" "body"   a request's answer: number, frame, error, status
//   entries <base64>                  the world's entries after the frame above, as changes
//   end 600 9f86d081884c7d65          the frame count and the final hash
//
// Inputs: `axis "Name" V`, `key "Name" down|up`, `touch begin|move ID X Y`,
// `touch end|cancel ID`, `tilt X Y Z`, `reset`, `type "text"`, `erase`, `end-edit`, `ad-close`,
// `focus 1|0`, `screen W H`, `scene "Name"`. Strings are JSON strings; numbers are written so
// they read back to the same float.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/replay/session_tape.h"

namespace eng {

// The format this build writes; it reads this one and every older one.
constexpr int kRecordingFormat = 1;

struct RecordedEntry {
  uint32_t key = 0;  // the entry's key and value digests, cut to 32 bits
  uint32_t value = 0;
  friend bool operator==(const RecordedEntry&, const RecordedEntry&) = default;
};

struct RecordedFrame {
  float delta = 0;
  std::vector<InputEvent> inputs;  // told before the frame ran, in order
  uint64_t hash = 0;
  // When set, the entries that changed since the last set of them (all of them the first time),
  // and the keys that went away.
  bool hasEntries = false;
  std::vector<RecordedEntry> changed;
  std::vector<uint32_t> gone;
};

struct SavedValue {
  std::string key;
  std::variant<int32_t, float, std::string> value;
};

struct Recording {
  int format = kRecordingFormat;
  std::string version;
  uint64_t seed = 1;
  std::vector<std::string> settings;  // "key=value"
  std::vector<SavedValue> saved;
  std::vector<RecordedFrame> frames;
  std::vector<WebAnswer> web;
  uint64_t finalHash = 0;
};

// A file that is not a recording this build can read: the message names the file, the line and
// the fault, or the format's number.
class RecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string writeRecording(const Recording& r);
// `file` names the text in messages.
Recording readRecording(const std::string& text, const std::string& file);
Recording loadRecording(const std::string& path);
// Writes it through a temporary file, so a recording is whole or not there; false on failure.
bool saveRecording(const Recording& r, const std::string& path, std::string& why);

// One input as a line's words (after "in "), and back; parseInput returns false on a fault.
std::string inputText(const InputEvent& e);
bool parseInput(const std::string& words, InputEvent& out, std::string& why);

}  // namespace eng
