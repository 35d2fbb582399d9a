#pragma once
// Shaders are written once in the subset common to OpenGL 3.3 core and OpenGL ES 3.0; the
// version line (and ES's precision defaults) is put in front at run time, by the context made.
#include <string>
#include <string_view>

namespace fe {

enum class GlslDialect { Desktop330 = 0, Es300 };

// The complete source of one shader stage in that dialect.
std::string glslSource(GlslDialect dialect, std::string_view body);

}  // namespace fe
