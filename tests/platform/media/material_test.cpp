/*
 * Checks the fixed set of shader names and the materials built on them, whether made in code, read
 * from scene data or copied. Each way in refuses a shader that is not in the set: code gets a null
 * pointer and a logged error, scene data an exception.
 */
#include <gtest/gtest.h>

#include "platform/core/data.h"
#include "platform/core/log.h"
#include "platform/media/material.h"

namespace {

TEST(Shaders, LookupKnowsTheShippedShadersOnly) {
  for (const char* name : {"Particles/Additive", "Unlit/Color", "Standard",
                           "Legacy Shaders/Diffuse", "Mobile/Diffuse"}) {
    EXPECT_TRUE(eng::shaderExists(name)) << name;
    EXPECT_EQ(eng::findShader(name), std::optional<std::string>(name));
  }
  // Names must match exactly, including upper and lower case: "standard" is not "Standard".
  for (const char* name : {"", "Unlit/colour", "standard", "Custom/Glow"}) {
    EXPECT_FALSE(eng::shaderExists(name)) << name;
    EXPECT_EQ(eng::findShader(name), std::nullopt);
  }
}

TEST(Materials, CreateRefusesUnknownShaderAndKeepsProperties) {
  eng::Log::clear();
  EXPECT_EQ(eng::Material::create("Custom/Glow"), nullptr);
  EXPECT_TRUE(eng::Log::contains("no shader named \"Custom/Glow\"", eng::LogLevel::Error));
  eng::MaterialPtr m = eng::Material::create("Unlit/Color");
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->hasColor("_Color"));
  // A colour that was never set reads as opaque white, so hasColor is the only way to tell it from
  // one set to white.
  EXPECT_EQ(m->color("_Color"), (eng::Color{1, 1, 1, 1}));
  m->setColor("_Color", {0, 1, 0, 1});
  m->setFloat("_Intensity", 0.4343f);
  EXPECT_EQ(m->color("_Color"), (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(m->getFloat("_Intensity"), 0.4343f);
}

TEST(Materials, SceneDataReadsShaderColoursAndNumbersAndRejectsUnknownShader) {
  const eng::ValueType& t = eng::valueType<eng::MaterialPtr>();
  eng::MaterialPtr m;
  t.read(
      eng::DataView::parse(
          R"({"shader": "Unlit/Color", "colors": {"_Color": [1, 0, 0]}, "floats": {"_Glow": 2}})",
          "t.json"),
      &m, nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader(), "Unlit/Color");
  // The data gave three numbers; the missing alpha is filled in as 1.
  EXPECT_EQ(m->color("_Color"), (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(m->getFloat("_Glow"), 2.0f);

  // In turn: an unknown shader as a bare name, the same inside an object, an object without a
  // shader, a misspelt key, and a value of the wrong kind.
  for (const char* bad : {R"("Custom/Glow")", R"({"shader": "Nope"})", R"({"colors": {}})",
                          R"({"shader": "Standard", "colours": {}})", "3"})
    EXPECT_THROW(t.read(eng::DataView::parse(bad, "t.json"), &m, nullptr), eng::DataError) << bad;
}

TEST(Materials, CopiedObjectGetsMaterialsOfItsOwn) {
  // Recolouring one copy (a bay marking turning green) must not recolour the others.
  const eng::ValueType& t = eng::valueType<eng::MaterialPtr>();
  eng::MaterialPtr original = eng::Material::create("Standard");
  original->setColor("_Color", {1, 0, 0, 1});
  eng::MaterialPtr copy;
  // This goes through the value type's own copy. Assigning the pointer would leave both names on
  // one material, and the recolouring below would show in the original.
  t.copy(&original, &copy);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, original);
  copy->setColor("_Color", {0, 1, 0, 1});
  EXPECT_EQ(original->color("_Color"), (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(copy->shader(), "Standard");
}

}  // namespace
