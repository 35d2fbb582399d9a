/*
 * Turns a recording into line-based text and back, and moves that text to and from disk. Writing
 * formats floats, strings, hashes and entry blocks through the small helpers at the top; reading
 * splits a line with Words and passes the words to strict converters that refuse leftovers. Input
 * lines have their own pair, inputText and parseInput, so a new kind of input needs a branch in
 * both. The order of lines carries meaning: inputs wait for the next frame line, while entries
 * belong to the frame before them. Faults found while reading are thrown as RecordingError,
 * whereas a failed save returns false with a reason.
 */
#include "platform/replay/recording.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/files/atomic_file.h"

namespace eng {

namespace {

// A recording is read whole; one of an hour of play is a few megabytes.
constexpr size_t kMaxRecordingBytes = 256u * 1024 * 1024;

// The shortest text that reads back to the same float.
std::string num(float v) {
  char b[32];
  auto [end, ec] = std::to_chars(b, b + sizeof b, v);
  return ec == std::errc() ? std::string(b, end) : "0";
}

// JSON escaping turns a newline into \n, so a text cannot break the one-line-per-record layout.
// Bytes that are not valid UTF-8 become the replacement character; with the default handler dump()
// would throw instead.
std::string quoted(const std::string& s) {
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Pads to 16 digits, which with the closing zero byte fill the 17 characters exactly.
std::string hex(uint64_t v) {
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
  return b;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four 6-bit letters, padding a short last group
// with '='. The single byte 0x4D gives n = 0x4D0000, whose top two groups are 19 and 16, so the
// result is "TQ==".
std::string base64(const std::vector<uint8_t>& in) {
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  for (size_t i = 0; i < in.size(); i += 3) {
    uint32_t n = uint32_t(in[i]) << 16;
    if (i + 1 < in.size()) n |= uint32_t(in[i + 1]) << 8;
    if (i + 2 < in.size()) n |= in[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < in.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// Undoes base64() by shifting six bits in per letter and taking a byte out whenever eight are
// ready. For "TQ==" the letters give 19 and 16, so n = 1232 with 12 bits held; 1232 >> 4 is 77,
// the byte 0x4D, and the four bits left over are dropped. On false, `out` may hold part of the
// data.
bool unbase64(const std::string& in, std::vector<uint8_t>& out) {
  if (in.size() % 4) return false;
  out.clear();
  uint32_t n = 0;
  int bits = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '=') {
      // Padding is accepted in the last two positions and nowhere earlier.
      if (i + 2 < in.size()) return false;
      continue;
    }
    const char* p = std::strchr(kAlphabet, c);
    // strchr also matches the zero byte that ends the alphabet, so a zero character in the input
    // has to be refused separately.
    if (!p || !c) return false;
    n = (n << 6) | static_cast<uint32_t>(p - kAlphabet);
    bits += 6;
    if (bits >= 8) {
      // Bits already taken out stay in n above the `bits` that remain; the 0xFF mask below keeps
      // them out of later bytes, and they finally shift off the top of the unsigned value.
      bits -= 8;
      out.push_back(static_cast<uint8_t>((n >> bits) & 0xFF));
    }
  }
  return true;
}

// Lowest byte first, whatever the byte order of the machine, so entries written on one machine
// read the same on another. get32 is the inverse and needs four readable bytes at p.
void put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint32_t get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The words of a line: JSON strings are one word, with their quotes.
class Words {
 public:
  // Holds a reference, so the line must outlive the Words made from it.
  explicit Words(const std::string& s) : s_(s) {}
  // Skips spaces, then takes either a quoted string or a run of non-spaces. It returns false both
  // at the end of the line and on a string with no closing quote, leaving `w` untouched.
  bool next(std::string& w) {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    if (i_ >= s_.size()) return false;
    const size_t start = i_;
    if (s_[i_] == '"') {
      // A backslash skips the character after it, so an escaped quote inside the text does not end
      // the word. A space inside the quotes does not end it either.
      for (++i_; i_ < s_.size() && s_[i_] != '"'; ++i_)
        if (s_[i_] == '\\') ++i_;
      if (i_ >= s_.size()) return false;
      ++i_;
    } else {
      while (i_ < s_.size() && s_[i_] != ' ') ++i_;
    }
    w = s_.substr(start, i_ - start);
    return true;
  }
  // Lets a caller refuse leftover words; trailing spaces do not count as one.
  bool atEnd() {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    return i_ >= s_.size();
  }

 private:
  const std::string& s_;
  size_t i_ = 0;
};

// The whole word must be consumed: "0.5" passes, "0.5x" does not. from_chars ignores the locale,
// so the decimal sign is a point everywhere.
bool toFloat(const std::string& w, float& v) {
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  return ec == std::errc() && end == w.data() + w.size();
}
// A value too large for T fails rather than wrapping, and so does a minus sign when T is unsigned.
// Base 16 expects bare digits, without "0x".
template <class T>
bool toInt(const std::string& w, T& v, int base = 10) {
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v, base);
  return ec == std::errc() && end == w.data() + w.size() && !w.empty();
}
// The word keeps its quotes because it is parsed as JSON here. The `false` argument turns off
// exceptions: bad escapes give a discarded value, which is_string() then refuses.
bool unquote(const std::string& w, std::string& out) {
  if (w.size() < 2 || w.front() != '"') return false;
  const nlohmann::json j = nlohmann::json::parse(w, nullptr, false);
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

}  // namespace

// Words and their order must match what parseInput takes for the same kind. The "in " prefix is
// left to writeRecording.
std::string inputText(const InputEvent& e) {
  using K = InputEvent::Kind;
  const std::string id = std::to_string(e.id);
  switch (e.kind) {
    case K::Axis:
      return "axis " + quoted(e.text) + " " + num(e.x);
    case K::KeyDown:
      return "key " + quoted(e.text) + " down";
    case K::KeyUp:
      return "key " + quoted(e.text) + " up";
    case K::TouchBegin:
      return "touch begin " + id + " " + num(e.x) + " " + num(e.y);
    case K::TouchMove:
      return "touch move " + id + " " + num(e.x) + " " + num(e.y);
    case K::TouchEnd:
      return "touch end " + id;
    case K::TouchCancel:
      return "touch cancel " + id;
    case K::Tilt:
      return "tilt " + num(e.x) + " " + num(e.y) + " " + num(e.z);
    case K::Reset:
      return "reset";
    case K::Type:
      return "type " + quoted(e.text);
    case K::Erase:
      return "erase";
    case K::EndEdit:
      return "end-edit";
    case K::AdClose:
      return "ad-close";
    case K::Focus:
      return std::string("focus ") + (e.id ? "1" : "0");
    case K::Screen:
      return "screen " + num(e.x) + " " + num(e.y);
    case K::Scene:
      return "scene " + quoted(e.text);
  }
  return "?";
}

// Starts from a cleared event, so fields a kind does not use keep their defaults. On false, `why`
// is set and `e` may be partly filled, so callers should drop it.
bool parseInput(const std::string& line, InputEvent& e, std::string& why) {
  using K = InputEvent::Kind;
  Words w(line);
  std::string verb, a, b, c, d;
  e = InputEvent{};
  if (!w.next(verb)) {
    why = "an input with no words";
    return false;
  }
  // Reads n numbers into consecutive floats and stops at the first missing or malformed one.
  auto floats = [&](float* out, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
      if (!w.next(s) || !toFloat(s, out[i])) return false;
    return true;
  };
  bool ok = true;
  if (verb == "axis") {
    ok = w.next(a) && unquote(a, e.text) && floats(&e.x, 1);
    e.kind = K::Axis;
  } else if (verb == "key") {
    ok = w.next(a) && unquote(a, e.text) && w.next(b) && (b == "down" || b == "up");
    e.kind = b == "up" ? K::KeyUp : K::KeyDown;
  } else if (verb == "touch") {
    ok = w.next(a) && w.next(b) && toInt(b, e.id);
    if (ok && (a == "begin" || a == "move")) {
      e.kind = a == "begin" ? K::TouchBegin : K::TouchMove;
      ok = floats(&e.x, 2);
    } else if (ok && (a == "end" || a == "cancel")) {
      e.kind = a == "end" ? K::TouchEnd : K::TouchCancel;
    } else {
      ok = false;
    }
  } else if (verb == "tilt") {
    e.kind = K::Tilt;
    // Starts uninitialised and is copied into the event even when floats() fails; that event is
    // refused below through `ok`.
    float v[3];
    ok = floats(v, 3);
    e.x = v[0], e.y = v[1], e.z = v[2];
  } else if (verb == "reset") {
    e.kind = K::Reset;
  } else if (verb == "type") {
    e.kind = K::Type;
    ok = w.next(a) && unquote(a, e.text);
  } else if (verb == "erase") {
    e.kind = K::Erase;
  } else if (verb == "end-edit") {
    e.kind = K::EndEdit;
  } else if (verb == "ad-close") {
    e.kind = K::AdClose;
  } else if (verb == "focus") {
    e.kind = K::Focus;
    ok = w.next(a) && (a == "1" || a == "0");
    // The id doubles as the focus flag, 1 or 0, which is how inputText reads it back.
    e.id = a == "1";
  } else if (verb == "screen") {
    e.kind = K::Screen;
    float v[2];
    ok = floats(v, 2);
    e.x = v[0], e.y = v[1];
  } else if (verb == "scene") {
    e.kind = K::Scene;
    ok = w.next(a) && unquote(a, e.text);
  } else {
    why = "\"" + verb + "\" is no input";
    return false;
  }
  // Extra words are a fault too: "reset now" is refused although "reset" alone is an input.
  if (ok && !w.atEnd()) ok = false;
  if (!ok) why = "a malformed input: " + line;
  return ok;
}

// Writes the start state first, then the frames with their inputs ahead of them, and last the
// count and final hash that let readRecording detect a file cut short.
std::string writeRecording(const Recording& r) {
  std::string out;
  out += "drive-recording " + std::to_string(kRecordingFormat) + "\n";
  out += "version " + quoted(r.version) + "\n";
  out += "seed " + std::to_string(r.seed) + "\n";
  for (const std::string& s : r.settings) out += "setting " + quoted(s) + "\n";
  for (const SavedValue& v : r.saved) {
    if (const int32_t* i = std::get_if<int32_t>(&v.value))
      out += "saved int " + quoted(v.key) + " " + std::to_string(*i) + "\n";
    else if (const float* f = std::get_if<float>(&v.value))
      out += "saved float " + quoted(v.key) + " " + num(*f) + "\n";
    else
      out += "saved string " + quoted(v.key) + " " + quoted(std::get<std::string>(v.value)) + "\n";
  }
  // Answers go just after the frame that took them, so a reader can follow the file in order.
  size_t web = 0;
  // No real frame length is negative, so the first frame differs from this and writes its length.
  // After that a length appears on change: 0.02, 0.02, 0.03 writes 0.02, nothing, 0.03.
  float delta = -1;
  for (size_t i = 0; i < r.frames.size(); ++i) {
    const RecordedFrame& f = r.frames[i];
    for (const InputEvent& e : f.inputs) out += "in " + inputText(e) + "\n";
    out += "f " + hex(f.hash);
    if (f.delta != delta) out += " " + num(f.delta);
    out += "\n";
    delta = f.delta;
    // Answer frames count from 1 while i counts from 0, so an answer with frame 12 follows the
    // twelfth frame line, written when i is 11. The loop stops at the first later answer, which
    // relies on r.web being in frame order for correct placement.
    for (; web < r.web.size() && r.web[web].frame <= static_cast<long>(i + 1); ++web) {
      const WebAnswer& a = r.web[web];
      out += "web " + std::to_string(a.request) + " " + std::to_string(a.frame) + " " +
             std::to_string(static_cast<int>(a.result.error)) + " " +
             std::to_string(a.result.response.status) + " " + quoted(a.url) + " " +
             quoted(a.result.message) + " " + quoted(a.result.response.body) + "\n";
    }
    if (f.hasEntries) {
      std::vector<uint8_t> b;
      // The block is the count of changed entries, then key and value pairs, then the keys that
      // went away. With one changed and one gone it is 4 + 8 + 4 = 16 bytes.
      put32(b, static_cast<uint32_t>(f.changed.size()));
      for (const RecordedEntry& c : f.changed) put32(b, c.key), put32(b, c.value);
      for (uint32_t g : f.gone) put32(b, g);
      out += "entries " + base64(b) + "\n";
    }
  }
  // Answers numbered past the last frame are written here, so none is lost. The words must stay
  // the same as in the loop above, since one branch reads both.
  for (; web < r.web.size(); ++web) {
    const WebAnswer& a = r.web[web];
    out += "web " + std::to_string(a.request) + " " + std::to_string(a.frame) + " " +
           std::to_string(static_cast<int>(a.result.error)) + " " +
           std::to_string(a.result.response.status) + " " + quoted(a.url) + " " +
           quoted(a.result.message) + " " + quoted(a.result.response.body) + "\n";
  }
  out += "end " + std::to_string(r.frames.size()) + " " + hex(r.finalHash) + "\n";
  return out;
}

// Goes through the text once, a line at a time, and returns a recording only if it reaches a
// matching end line with no input left over. Blank lines are skipped but still counted, so the
// numbers in messages match an editor's.
Recording readRecording(const std::string& text, const std::string& file) {
  Recording r;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  // Does not return: code after a fault() call can rely on the checked condition holding.
  auto fault = [&](const std::string& why) {
    throw RecordingError(file + ":" + std::to_string(n) + ": " + why);
  };
  // Inputs read since the last frame line; the next frame line takes them.
  std::vector<InputEvent> pending;
  float delta = -1;
  bool ended = false;
  while (std::getline(in, line)) {
    ++n;
    // A file saved with CRLF line ends reads the same, because getline leaves the '\r' on the
    // line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (ended) fault("a line after the end");
    Words w(line);
    std::string verb, a, b, c, d, e1, f1, g1;
    w.next(verb);
    if (n == 1) {
      int format = 0;
      if (verb != "drive-recording" || !w.next(a) || !toInt(a, format) || format < 1)
        throw RecordingError(file +
                             ": not a recording (its first line is not "
                             "\"drive-recording N\")");
      // Checked before anything else is read, so a newer format gets this message rather than a
      // complaint about some line it introduced.
      if (format > kRecordingFormat)
        throw RecordingError(file + ": recording format " + std::to_string(format) +
                             " is newer than this build reads (formats 1 to " +
                             std::to_string(kRecordingFormat) + "); replay it with a newer build");
      r.format = format;
      continue;
    }
    if (verb == "version") {
      if (!w.next(a) || !unquote(a, r.version)) fault("a version is a quoted text");
    } else if (verb == "seed") {
      if (!w.next(a) || !toInt(a, r.seed)) fault("a seed is a whole number");
    } else if (verb == "setting") {
      std::string s;
      if (!w.next(a) || !unquote(a, s) || s.find('=') == std::string::npos)
        fault("a setting is a quoted \"key=value\"");
      r.settings.push_back(s);
    } else if (verb == "saved") {
      SavedValue v;
      bool ok = w.next(a) && w.next(b) && unquote(b, v.key) && w.next(c);
      if (ok && a == "int") {
        int32_t i = 0;
        ok = toInt(c, i);
        v.value = i;
      } else if (ok && a == "float") {
        float f = 0;
        ok = toFloat(c, f);
        v.value = f;
      } else if (ok && a == "string") {
        std::string s;
        ok = unquote(c, s);
        v.value = s;
      } else {
        ok = false;
      }
      if (!ok) fault("a saved key is: saved int|float|string \"Key\" value");
      r.saved.push_back(std::move(v));
    } else if (verb == "in") {
      // Passes on the text after "in ", the part inputText produced.
      InputEvent ev;
      std::string why;
      if (!parseInput(line.substr(3), ev, why)) fault(why);
      pending.push_back(std::move(ev));
    } else if (verb == "f") {
      RecordedFrame fr;
      if (!w.next(a) || !toInt(a, fr.hash, 16)) fault("a frame's hash is 16 hexadecimal digits");
      if (w.next(b)) {
        // Written as !(delta >= 0) so that NaN, which from_chars accepts, is refused as well.
        // `delta` outlives the line: a frame without a length reuses the last one read.
        if (!toFloat(b, delta) || !(delta >= 0)) fault("a frame's length is a number, 0 or more");
      }
      if (delta < 0) fault("the first frame gives its length");
      fr.delta = delta;
      fr.inputs = std::move(pending);
      // A moved-from vector has no promised contents, so it is cleared before it collects the next
      // frame's inputs.
      pending.clear();
      r.frames.push_back(std::move(fr));
    } else if (verb == "web") {
      WebAnswer ans;
      int error = 0;
      // The cast to WebError further down checks nothing, so the number is held to 0 through 8
      // here.
      bool ok = w.next(a) && toInt(a, ans.request) && w.next(b) && toInt(b, ans.frame) &&
                w.next(c) && toInt(c, error) && error >= 0 && error <= 8 && w.next(d) &&
                toInt(d, ans.result.response.status) && w.next(e1) && unquote(e1, ans.url) &&
                w.next(f1) && unquote(f1, ans.result.message) && w.next(g1) &&
                unquote(g1, ans.result.response.body);
      if (!ok)
        fault("a web answer is: web REQUEST FRAME ERROR STATUS \"url\" \"message\" \"body\"");
      ans.result.error = static_cast<WebError>(error);
      r.web.push_back(std::move(ans));
    } else if (verb == "entries") {
      std::vector<uint8_t> bytes;
      if (r.frames.empty()) fault("entries before the first frame");
      if (!w.next(a) || !unbase64(a, bytes) || bytes.size() < 4 || bytes.size() % 4)
        fault("entries are base64 of whole 32-bit words");
      RecordedFrame& fr = r.frames.back();
      const uint32_t changed = get32(bytes.data());
      // Guards the reads below. The product is taken in size_t, since with 32 bits a large count
      // could wrap to a small one and pass. For a 16-byte block, 12 bytes follow the count, so at
      // most one changed entry fits.
      if (size_t(changed) * 8 > bytes.size() - 4) fault("entries say more than they hold");
      fr.hasEntries = true;
      size_t at = 4;
      for (uint32_t i = 0; i < changed; ++i, at += 8)
        fr.changed.push_back(RecordedEntry{get32(&bytes[at]), get32(&bytes[at + 4])});
      // Whatever follows the changed pairs is the list of gone keys; the size check above made it
      // whole words.
      for (; at < bytes.size(); at += 4) fr.gone.push_back(get32(&bytes[at]));
    } else if (verb == "end") {
      size_t count = 0;
      if (!w.next(a) || !toInt(a, count) || !w.next(b) || !toInt(b, r.finalHash, 16))
        fault("the end is: end FRAMES HASH");
      // Catches frame lines lost or added in the middle, which a present end line alone would not
      // show.
      if (count != r.frames.size())
        fault("the end counts " + std::to_string(count) + " frames, the file has " +
              std::to_string(r.frames.size()));
      ended = true;
    } else {
      fault("\"" + verb + "\" is no line of a recording");
    }
  }
  if (n == 0) throw RecordingError(file + ": empty, not a recording");
  if (!ended) throw RecordingError(file + ": cut short (no \"end\" line)");
  if (!pending.empty())
    throw RecordingError(file + ": inputs after the last frame, which no frame took");
  return r;
}

// Both a file that cannot be read and one with bad content end in RecordingError, so callers have
// one type to catch.
Recording loadRecording(const std::string& path) {
  std::string error;
  std::optional<std::string> text = readTextFile(path, kMaxRecordingBytes, &error);
  if (!text) throw RecordingError(path + ": " + (error.empty() ? "no such file" : error));
  return readRecording(*text, path);
}

// The span only views `text`, which therefore has to live until the write returns.
bool saveRecording(const Recording& r, const std::string& path, std::string& why) {
  const std::string text = writeRecording(r);
  return writeFileAtomically(
      path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &why);
}

}  // namespace eng
