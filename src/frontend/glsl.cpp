/*
 * Builds a shader stage's source by putting the dialect's header before the shared body. The
 * #version line has to come first, so a body must not bring its own.
 */
#include "frontend/glsl.h"

namespace fe {

std::string glslSource(GlslDialect dialect, std::string_view body) {
  std::string s = dialect == GlslDialect::Es300 ? "#version 300 es\n"
                                                  "precision highp float;\n"
                                                  "precision highp int;\n"
                                                  "precision highp sampler2D;\n"
                                                  "precision highp sampler2DShadow;\n"
                                                : "#version 330 core\n";
  s += body;
  return s;
}

}  // namespace fe
