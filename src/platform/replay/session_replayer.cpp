/*
 * Feeds a recording back into an engine and finds where the two part. Each step applies a frame's
 * inputs, runs the engine for the recorded length and, when checking is on, compares world hashes.
 * A hash tells that something differs but not what, so naming the difference waits for the next
 * frame that carries entries. The settings and saved keys have to be applied before the engine is
 * set up, which is the caller's part.
 */
#include "platform/replay/session_replayer.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/replay/apply_input.h"
#include "platform/replay/session_tape.h"
#include "platform/settings/settings.h"

namespace eng {

namespace {
std::string hex(uint64_t v) {
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
  return b;
}
}  // namespace

std::vector<std::string> applyRecordedSettings(const Recording& r) {
  Settings& s = Settings::instance();
  std::vector<std::string> faults;
  for (const std::string& kv : r.settings) {
    // The error list may already hold older messages; the count shows whether this override added
    // one, so an old message is not blamed on it.
    const size_t before = s.errors().size();
    if (!s.applyOverride(kv))
      faults.push_back(s.errors().size() > before ? s.errors().back() : "refused: " + kv);
  }
  return faults;
}

void writeRecordedSaves(const Recording& r, PrefsStore& prefs) {
  for (const SavedValue& v : r.saved) {
    if (const int32_t* i = std::get_if<int32_t>(&v.value)) prefs.setInt(v.key, *i);
    if (const float* f = std::get_if<float>(&v.value)) prefs.setFloat(v.key, *f);
    if (const std::string* t = std::get_if<std::string>(&v.value)) prefs.setString(v.key, *t);
  }
}

SessionReplayer::SessionReplayer(Engine& e, PrefsStore& prefs, const Recording& r)
    : engine_(e), prefs_(prefs), rec_(r) {
  SessionTape* tape = e.findSystem<SessionTape>();
  if (!tape) tape = &e.addSystem<SessionTape>(SessionTape::Mode::Replaying);
  tape->replayWeb(r.web);
}

SessionReplayer::~SessionReplayer() = default;

bool SessionReplayer::step() {
  if (next_ >= static_cast<long>(rec_.frames.size())) return false;
  // From here next_ is the frame's number counted from 1, as the reports give it.
  const RecordedFrame& f = rec_.frames[next_++];
  // Inputs go in before the engine steps, matching the recorder, which files them under the frame
  // that follows them.
  for (const InputEvent& in : f.inputs) applyInput(engine_, in);
  engine_.step(f.delta);
  result_.frames = next_;
  if (checking_) check(f);
  return true;
}

void SessionReplayer::check(const RecordedFrame& f) {
  // Entries are kept just for frames that have recorded ones, so nameDifference looks at the same
  // frame on both sides.
  const uint64_t h = hasher_.hash(engine_, prefs_, f.hasEntries);
  result_.frames = next_;
  result_.finalHash = h;
  if (f.hasEntries) {
    // Each set holds differences from the one before, so all of them are applied, also while the
    // replay still agrees; skipping one would leave recorded_ wrong from then on.
    for (const RecordedEntry& c : f.changed) recorded_[c.key] = c.value;
    for (uint32_t g : f.gone) recorded_.erase(g);
  }
  // The first mismatch alone is reported, and a later match does not clear it.
  if (!result_.diverged && h != f.hash) {
    result_.diverged = true;
    result_.firstFrame = next_;
    result_.report = "the replay left the recording at frame " + std::to_string(next_) +
                     ": world hash " + hex(h) + ", the recording's " + hex(f.hash) + "\n";
    if (SessionTape* tape = engine_.findSystem<SessionTape>(); tape && !tape->fault().empty())
      result_.report += "  the network's answers: " + tape->fault() + "\n";
  }
  // With entries every 250 frames, a replay that leaves at frame 260 is named at 500, or at the
  // last frame if that comes sooner.
  if (result_.diverged && !named_ && f.hasEntries) nameDifference();
}

// Reports one finding, in order of preference: a differing value, an entry the recording lacks,
// then entries the replay lacks. Values are compared as 32-bit digests, so the recorded value
// itself cannot be shown.
void SessionReplayer::nameDifference() {
  named_ = true;
  const std::string at = "frame " + std::to_string(next_);
  const auto& entries = hasher_.entries();
  size_t missing = 0, firstMissing = entries.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto key = static_cast<uint32_t>(entries[i].key);
    auto it = recorded_.find(key);
    if (it == recorded_.end()) {
      // Remembered rather than reported at once, because a differing value further on says more.
      // With three missing, the text names the first and adds "nor 2 more".
      if (missing++ == 0) firstMissing = i;
      continue;
    }
    if (it->second != static_cast<uint32_t>(entries[i].value)) {
      result_.report += "  first difference, at " + at + ": " + hasher_.nameOf(i) + " is " +
                        hasher_.valueOf(i) + " in the replay, another value in the " +
                        "recording\n";
      return;
    }
  }
  if (missing > 0) {
    result_.report += "  first difference, at " + at + ": " + hasher_.nameOf(firstMissing) + " (" +
                      hasher_.valueOf(firstMissing) + ") is not in the recording" +
                      (missing > 1 ? " (nor " + std::to_string(missing - 1) + " more)" : "") + "\n";
    return;
  }
  // Reached when each entry of the replay was found with an equal value, so comparing the sizes is
  // enough.
  if (recorded_.size() > entries.size()) {
    result_.report += "  first difference, at " + at + ": the recording has " +
                      std::to_string(recorded_.size() - entries.size()) +
                      " entries the replay's world lacks (an object or component gone)\n";
    return;
  }
  result_.report += "  at " + at + " the entries match again: the difference did not last\n";
}

// Without toTheEnd it stops once the difference is named, not when the hash first differs, since
// the frames between are needed to reach the next entries.
ReplayResult SessionReplayer::run(bool toTheEnd) {
  while (step())
    if (named_ && !toTheEnd) break;
  if (result_.diverged && !named_)
    result_.report += "  the recording holds no entries after frame " +
                      std::to_string(result_.firstFrame) + " to name what differs\n";
  return result_;
}

}  // namespace eng
