/*
 * Keeps the list of shader names a material may use, and reads, writes and copies materials as
 * scene values. Code builds a material through Material::create, which logs an unknown shader and
 * gives null; scene data goes through the type returned by materialType(), which reports the same
 * fault at its place in the data. Both test the name against the one list.
 */
#include "platform/media/material.h"

#include "platform/core/log.h"

namespace eng {

// ---- shaders -------------------------------------------------------------------------------

const std::vector<std::string>& knownShaders() {
  // The shaders every build ships; a front end maps each to its own drawing.
  static const std::vector<std::string> names = {
      "Standard",
      "Unlit/Color",
      "Unlit/Texture",
      "Unlit/Transparent",
      "Legacy Shaders/Diffuse",
      "Legacy Shaders/Transparent/Diffuse",
      "Mobile/Diffuse",
      "Particles/Additive",
      "Particles/Alpha Blended",
      "Sprites/Default",
      "UI/Default",
  };
  return names;
}

bool shaderExists(const std::string& name) {
  for (const std::string& s : knownShaders())
    if (s == name) return true;
  return false;
}

std::optional<std::string> findShader(const std::string& name) {
  if (!shaderExists(name)) return std::nullopt;
  return name;
}

// ---- materials -----------------------------------------------------------------------------

MaterialPtr Material::create(const std::string& shader) {
  if (!shaderExists(shader)) {
    Log::error("Material: no shader named \"" + shader + "\"");
    return nullptr;
  }
  return std::make_shared<Material>(shader);
}

Color Material::color(const std::string& property) const {
  // A property never set reads as a default Color, with no sign that it was missing; getFloat()
  // gives 0 in the same way.
  auto it = colors_.find(property);
  return it == colors_.end() ? Color{} : it->second;
}

float Material::getFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

const ValueType& materialType() {
  struct Type final : ValueType {
    std::string name() const override { return "material"; }

    void read(const DataView& in, void* dst, LoadContext* ctx) const override {
      // dst must point at a live MaterialPtr, since the old value is replaced by assignment.
      auto& m = *static_cast<MaterialPtr*>(dst);
      if (in.isNull()) {
        m = nullptr;
        return;
      }
      // The short form: a bare shader name gives a material with no properties of its own.
      if (in.isString()) {
        m = make(in, in.asName());
        return;
      }
      if (!in.isObject()) in.fail("expected a material as a shader name or an object");
      // Unknown members are refused, so a misspelt "colour" is reported rather than dropped.
      for (const std::string& k : in.keys())
        if (k != "shader" && k != "colors" && k != "floats")
          in.fail("unknown material member \"" + k + "\"");
      // Built apart and handed to m only at the end, so a fault in a colour or number does not
      // leave a half-read material there. The code after each fail() counts on it not returning.
      MaterialPtr out = make(in, in.member("shader").asName());
      if (in.has("colors")) {
        DataView colors = in.member("colors");
        if (!colors.isObject()) colors.fail("expected colour properties as an object");
        for (const std::string& k : colors.keys()) {
          Color c;
          colorType().read(colors.member(k), &c, ctx);
          out->setColor(k, c);
        }
      }
      if (in.has("floats")) {
        DataView floats = in.member("floats");
        if (!floats.isObject()) floats.fail("expected number properties as an object");
        for (const std::string& k : floats.keys())
          out->setFloat(k, static_cast<float>(floats.member(k).asNumber()));
      }
      m = std::move(out);
    }

    std::string toText(const void* v) const override {
      const Material* m = static_cast<const MaterialPtr*>(v)->get();
      if (!m) return "null";
      // Writes the object form that read() takes, leaving out empty groups. A material given as
      // "Standard" therefore comes back as {"shader":"Standard"}.
      std::string s = "{\"shader\":" + stringType().toText(&m->shader());
      if (!m->colors().empty()) {
        s += ",\"colors\":{";
        bool first = true;
        for (const auto& [k, c] : m->colors()) {
          if (!first) s += ",";
          first = false;
          s += stringType().toText(&k) + ":" + colorType().toText(&c);
        }
        s += "}";
      }
      if (!m->floats().empty()) {
        s += ",\"floats\":{";
        bool first = true;
        for (const auto& [k, f] : m->floats()) {
          if (!first) s += ",";
          first = false;
          s += stringType().toText(&k) + ":" + floatType().toText(&f);
        }
        s += "}";
      }
      return s + "}";
    }

    void copy(const void* s, void* d) const override {
      // Copies the material itself and not just the pointer, so setting a colour on one holder's
      // material does not change the other's. Null stays null.
      const MaterialPtr& src = *static_cast<const MaterialPtr*>(s);
      *static_cast<MaterialPtr*>(d) = src ? std::make_shared<Material>(*src) : nullptr;
    }

   private:
    static MaterialPtr make(const DataView& at, const std::string& shader) {
      if (!shaderExists(shader)) at.fail("unknown shader \"" + shader + "\"");
      return std::make_shared<Material>(shader);
    }
  };
  // One shared instance, built on the first call, so the returned reference stays good while the
  // program runs.
  static Type t;
  return t;
}

}  // namespace eng
