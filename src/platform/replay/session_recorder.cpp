/*
 * Gathers a Recording while an engine plays. Input's tap collects inputs as they arrive, and
 * endOfFrame bundles them with the frame's length, hash and network answers; finish() then hands
 * over the result. The start state is taken lazily by whichever comes first, an input, a frame or
 * finish(). Entries are stored as differences, so lastEntries_ must follow what has been written.
 */
#include "platform/replay/session_recorder.h"

#include <unordered_set>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/replay/session_tape.h"
#include "platform/settings/settings.h"

namespace eng {

// Compares with a newly built Settings by the type of each default. The `continue` inside the
// switch moves on to the next setting, so unchanged ones never reach push_back.
std::vector<std::string> changedSettings() {
  const Settings& s = Settings::instance();
  const Settings fresh;
  std::vector<std::string> out;
  for (const Settings::Entry& e : Settings::defaults()) {
    const std::string key(e.key);
    if (key == "dataFolder" || key == "scenesFolder") continue;
    std::string value;
    switch (e.type()) {
      case Settings::Type::Bool:
        if (s.getBool(key) == fresh.getBool(key)) continue;
        value = s.getBool(key) ? "true" : "false";
        break;
      case Settings::Type::Int:
        if (s.getInt(key) == fresh.getInt(key)) continue;
        value = std::to_string(s.getInt(key));
        break;
      case Settings::Type::Float: {
        if (s.getFloat(key) == fresh.getFloat(key)) continue;
        char b[32];
        // Nine significant digits are enough for a float to read back exactly: 0.1f becomes
        // 0.100000001.
        std::snprintf(b, sizeof b, "%.9g", static_cast<double>(s.getFloat(key)));
        value = b;
        break;
      }
      case Settings::Type::String:
        if (s.getString(key) == fresh.getString(key)) continue;
        value = s.getString(key);
        break;
    }
    out.push_back(key + "=" + value);
  }
  return out;
}

std::vector<SavedValue> savedValues(const PrefsStore& prefs) {
  std::vector<SavedValue> out;
  for (const auto& [key, value] : prefs.values()) {
    SavedValue v;
    v.key = key;
    if (const int32_t* i = std::get_if<int32_t>(&value)) v.value = *i;
    if (const float* f = std::get_if<float>(&value)) v.value = *f;
    if (const std::string* t = std::get_if<std::string>(&value)) v.value = *t;
    out.push_back(std::move(v));
  }
  return out;
}

SessionRecorder::SessionRecorder(Engine& e, PrefsStore& prefs, std::string version,
                                 int entriesEvery)
    : engine_(e), prefs_(prefs), entriesEvery_(entriesEvery > 0 ? entriesEvery : kEntriesEvery) {
  rec_.version = std::move(version);
  if (!e.findSystem<SessionTape>()) e.addSystem<SessionTape>(SessionTape::Mode::Recording);
  // The lambda holds its own share of the flag, so the flag can still be read after the recorder
  // is gone. It must be tested before any member is touched.
  e.system<Input>().setTap([this, alive = alive_](const InputEvent& in) {
    if (!*alive) return;
    if (!started_) start();
    pending_.push_back(in);
  });
}

SessionRecorder::~SessionRecorder() {
  *alive_ = false;
}

void SessionRecorder::start() {
  started_ = true;
  rec_.seed = random().lastSeed();
  rec_.settings = changedSettings();
  rec_.saved = savedValues(prefs_);
}

// Needs hasher_ to have just hashed with entries kept. Writes the difference from the last set: if
// that held {1:5, 2:6} and the world now holds {1:5, 3:7}, `changed` gets 3:7 and `gone` gets 2.
// The first time lastEntries_ is empty, so all entries count as changed.
void SessionRecorder::takeEntries(RecordedFrame& f) {
  f.hasEntries = true;
  std::unordered_set<uint32_t> now;
  now.reserve(hasher_.entries().size());
  for (const WorldEntry& w : hasher_.entries()) {
    const auto key = static_cast<uint32_t>(w.key);
    const auto value = static_cast<uint32_t>(w.value);
    now.insert(key);
    // try_emplace leaves an existing value alone, so the old one can still be compared before it
    // is replaced.
    auto [it, fresh] = lastEntries_.try_emplace(key, value);
    if (fresh || it->second != value) {
      it->second = value;
      f.changed.push_back(RecordedEntry{key, value});
    }
  }
  for (auto it = lastEntries_.begin(); it != lastEntries_.end();) {
    if (now.count(it->first)) {
      ++it;
    } else {
      f.gone.push_back(it->first);
      // erase returns the next iterator; the one passed in is no longer valid.
      it = lastEntries_.erase(it);
    }
  }
}

void SessionRecorder::endOfFrame() {
  if (!started_) start();
  RecordedFrame f;
  f.delta = engine_.time().unscaledDelta();
  f.inputs = std::move(pending_);
  pending_.clear();
  // Entries cost far more space than a hash, so they are kept at intervals: with 250, when the
  // frame count is 250, 500 and so on.
  const bool keep = engine_.time().frameCount() % entriesEvery_ == 0;
  f.hash = hasher_.hash(engine_, prefs_, keep);
  if (keep) takeEntries(f);
  rec_.frames.push_back(std::move(f));
  if (SessionTape* tape = engine_.findSystem<SessionTape>())
    for (WebAnswer& a : tape->takeWeb()) rec_.web.push_back(std::move(a));
}

Recording SessionRecorder::finish(std::string& why) {
  if (!started_) start();
  if (!pending_.empty()) {
    why = "the session ends with inputs no frame took (" + inputText(pending_.front()) +
          "...): end it with a frame";
    return {};
  }
  if (rec_.frames.empty()) {
    why = "the session ran no frame";
    return {};
  }
  // Works on a copy, so the closing entries go into `r` and not rec_, while takeEntries still
  // moves lastEntries_ forward. That is why finish() is meant to be called once.
  Recording r = rec_;
  RecordedFrame& last = r.frames.back();
  // The last frame's entries are always kept: walked again in full, the world as it ended.
  if (!last.hasEntries) {
    last.hash = hasher_.hash(engine_, prefs_, true);
    takeEntries(last);
  }
  r.finalHash = last.hash;
  return r;
}

}  // namespace eng
