/*
 * Clips sit in one process-wide table keyed by resource path, and scene data refers to them by
 * that key. Reading turns a path into a shared clip through find(), and writing goes back from the
 * clip's address to its path through pathOf(). A clip therefore has to be added before data naming
 * it is read.
 */
#include "platform/media/audio_clip.h"

#include <cmath>
#include <unordered_map>

#include "platform/core/log.h"

namespace eng {

namespace {

std::unordered_map<std::string, AudioClipPtr>& clipTable() {
  // Built on first use, so it is ready even for calls made during static initialisation.
  static std::unordered_map<std::string, AudioClipPtr> table;
  return table;
}

}  // namespace

void AudioClips::add(std::string path, float length) {
  if (path.empty()) {
    Log::error("AudioClips: a clip needs a resource path");
    return;
  }
  if (!std::isfinite(length) || length < 0) {
    Log::error("AudioClips: clip \"" + path + "\" has an invalid length");
    return;
  }
  auto c = std::make_shared<AudioClip>();
  auto slash = path.find_last_of('/');
  // "Sounds/Horn" gives "Horn"; a path without a slash is the whole name. Taken before path is
  // moved into the table.
  c->name = slash == std::string::npos ? path : path.substr(slash + 1);
  c->length = length;
  clipTable()[std::move(path)] = std::move(c);
}

AudioClipPtr AudioClips::find(const std::string& path) {
  auto it = clipTable().find(path);
  return it == clipTable().end() ? nullptr : it->second;
}

std::string AudioClips::pathOf(const AudioClip* clip) {
  if (!clip) return {};
  // Compares addresses, not names, so a clip that was replaced under its path is no longer found.
  // Costs a walk of the table.
  for (const auto& [path, c] : clipTable())
    if (c.get() == clip) return path;
  return {};
}

std::vector<std::string> AudioClips::paths() {
  std::vector<std::string> out;
  // The order is that of a hash table, so callers must not rely on it.
  for (const auto& entry : clipTable()) out.push_back(entry.first);
  return out;
}

void AudioClips::clear() {
  clipTable().clear();
}

// ---- clips in scene data -------------------------------------------------------------------

const ValueType& audioClipType() {
  struct Type final : ValueType {
    std::string name() const override { return "audio clip"; }
    void read(const DataView& in, void* dst, LoadContext*) const override {
      auto& c = *static_cast<AudioClipPtr*>(dst);
      if (in.isNull()) {
        c = nullptr;
        return;
      }
      std::string path = in.asString();
      c = AudioClips::find(path);
      if (!c) in.fail("unknown audio clip \"" + path + "\"");
    }
    std::string toText(const void* v) const override {
      std::string path = AudioClips::pathOf(static_cast<const AudioClipPtr*>(v)->get());
      return path.empty() ? "null" : stringType().toText(&path);
    }
    void copy(const void* s, void* d) const override {
      *static_cast<AudioClipPtr*>(d) = *static_cast<const AudioClipPtr*>(s);
    }
  };
  static Type t;
  return t;
}

}  // namespace eng
