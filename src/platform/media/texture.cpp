/*
 * Gives scene data its way to read, print and copy a Texture, through one shared stateless object
 * that casts the untyped pointers it is handed, so they must point to Textures.
 */
#include "platform/media/texture.h"

namespace eng {

const ValueType& textureType() {
  struct Type final : ValueType {
    std::string name() const override { return "texture"; }
    void read(const DataView& in, void* dst, LoadContext*) const override {
      auto& t = *static_cast<Texture*>(dst);
      // Null clears any name already held.
      t.name = in.isNull() ? std::string() : in.asName();
    }
    std::string toText(const void* v) const override {
      const auto& t = *static_cast<const Texture*>(v);
      return t.empty() ? "null" : stringType().toText(&t.name);
    }
    void copy(const void* s, void* d) const override {
      *static_cast<Texture*>(d) = *static_cast<const Texture*>(s);
    }
  };
  static Type t;
  return t;
}

}  // namespace eng
