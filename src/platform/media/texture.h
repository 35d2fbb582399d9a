#pragma once
// A texture: a picture named by its resource path ("Covers/Song1"), as UI images name their
// sprite. The engine keeps no pixels; a front end looks the picture up by name.
#include <string>

#include "platform/core/value_type.h"

namespace eng {

struct Texture {
  std::string name;  // empty: no texture
  bool empty() const { return name.empty(); }
  friend bool operator==(const Texture&, const Texture&) = default;
};

// In scene data a texture is its resource path, or null for none.
const ValueType& textureType();
template <>
struct ValueTraits<Texture> {
  static const ValueType& get() { return textureType(); }
};

}  // namespace eng
