#pragma once
// Audio clips known by resource path, and how scene data names them.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/value_type.h"

namespace eng {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Clips known by resource path ("Sounds/Horn"): filled from the asset data and by tests.
class AudioClips {
 public:
  // The clip's name is the last part of the path. Adding a known path again replaces the clip
  // (sources holding the old one keep it). An empty path or a negative or non-finite length is
  // refused with an error in the log.
  static void add(std::string path, float length);
  static AudioClipPtr find(const std::string& path);  // null when unknown
  // The path a clip was added under, or empty for a clip not in the registry.
  static std::string pathOf(const AudioClip* clip);
  static std::vector<std::string> paths();
  static void clear();
};

// Clips in scene data are given by resource path ("Sounds/Horn") or null; an unknown path is a
// data error.
const ValueType& audioClipType();
template <>
struct ValueTraits<AudioClipPtr> {
  static const ValueType& get() { return audioClipType(); }
};

}  // namespace eng
