#pragma once
// Renderable state kept headless: materials, mesh renderers, line renderers, lights, cameras.
// A front end draws from these; the game only sets them.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/value_type.h"

namespace eng {

// Shaders known by name; lookup of an unknown name gives null, as on the platform.
bool shaderExists(const std::string& name);
// The shader of that name, or none: what the platform's lookup by name answers.
std::optional<std::string> findShader(const std::string& name);
// Every shader name the lookup knows, in a fixed order.
const std::vector<std::string>& knownShaders();

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
 public:
  // The name is kept as given; make materials from a lookup (findShader or create) so that an
  // unknown shader never gets this far.
  explicit Material(std::string shader) : shader_(std::move(shader)) {}
  // A material on the named shader, or null (with an error in the log) when there is none.
  static MaterialPtr create(const std::string& shader);

  const std::string& shader() const { return shader_; }
  void setShader(std::string s) { shader_ = std::move(s); }
  void setColor(const std::string& property, const Color& c) { colors_[property] = c; }
  // White for a property never set (the shaders' default).
  Color color(const std::string& property) const;
  bool hasColor(const std::string& property) const { return colors_.count(property) != 0; }
  const std::map<std::string, Color>& colors() const { return colors_; }
  void setFloat(const std::string& property, float v) { floats_[property] = v; }
  float getFloat(const std::string& property) const;  // 0 when never set
  bool hasFloat(const std::string& property) const { return floats_.count(property) != 0; }
  const std::map<std::string, float>& floats() const { return floats_; }

 private:
  std::string shader_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
};

// Materials in scene data: a shader name ("Standard"), or
// {"shader": "Unlit/Color", "colors": {"_Color": [r, g, b, a]}, "floats": {"_Intensity": 0.1}}.
// An unknown shader is a data error. Copying an object copies its materials, so each copy can
// be recoloured on its own.
const ValueType& materialType();
template <>
struct ValueTraits<MaterialPtr> {
  static const ValueType& get() { return materialType(); }
};

class Renderer : public Component {
 public:
  static void describe(TypeBuilder& t);
  std::vector<MaterialPtr> materials;
  bool castShadows = true;
  MaterialPtr material() const { return materials.empty() ? nullptr : materials[0]; }
  void setMaterial(MaterialPtr m) { materials = {std::move(m)}; }
};

class MeshRenderer : public Renderer {
 public:
  static void describe(TypeBuilder& t);
  std::string mesh;  // "box", "sphere", "capsule", "plane" or a named mesh
  Color color;
};

class LineRenderer : public Renderer {
 public:
  static void describe(TypeBuilder& t);
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
  float startWidth = 0.1f, endWidth = 0.1f;
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New vertices start at the origin; kept ones stay. A negative count is taken as 0.
  void setPositionCount(int n);
  // An index outside [0, positionCount) is logged as an error and changes nothing.
  void setPosition(int i, const Vec3& p);
  Vec3 getPosition(int i) const;  // the origin (and an error) outside the range
  void setPositions(std::vector<Vec3> ps) { positions_ = std::move(ps); }
  const std::vector<Vec3>& positions() const { return positions_; }

 private:
  std::vector<Vec3> positions_;
};

enum class LightType { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
 public:
  static void describe(TypeBuilder& t);
  LightType type = LightType::Point;
  Color color;
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;  // degrees
};

class Camera : public Component {
 public:
  static void describe(TypeBuilder& t);
  float fieldOfView = 60;
  float nearClip = 0.3f, farClip = 1000;
  int depth = 0;
  bool orthographic = false;
  float orthographicSize = 5;
  Color background{0.2f, 0.3f, 0.5f, 1};
  // Empty: the camera draws to the screen. Otherwise it draws into the texture of this name
  // (minimaps, big maps), which a UI image shows by naming it as its sprite.
  std::string targetTexture;
  // The enabled camera tagged "MainCamera", else the first enabled one; null when none is.
  static Camera* main(Engine& e);
};

}  // namespace eng
