/*
 * Builds a GL program from two shader bodies and sets its uniforms by name. The constructor
 * compiles each stage, links them and either ends with a usable program or throws after deleting
 * the GL objects it made. Later calls go through uniform, which remembers locations. A GL context
 * must be current for all of it, including destruction.
 */
#include "frontend/shader_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "frontend/frontend_error.h"
#include "frontend/gl_api.h"

namespace fe {

namespace {

std::string infoLog(GLuint object, bool program) {
  GLint len = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
  // GL's length counts the closing zero. Keeping at least one char gives a valid empty string when
  // there is no log.
  std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1), '\0');
  program ? glGetProgramInfoLog(object, len, nullptr, text.data())
          : glGetShaderInfoLog(object, len, nullptr, text.data());
  return std::string(text.data());
}

GLuint compile(GLenum stage, const std::string& source, const std::string& name) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log has to be read before the shader is deleted.
    const std::string log = infoLog(s, false);
    glDeleteShader(s);
    throw FrontendError("shader \"" + name + "\" (" +
                        (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                        ") does not compile: " + log);
  }
  return s;
}

}  // namespace

ShaderProgram::ShaderProgram(GlslDialect dialect, std::string_view name,
                             std::string_view vertexBody, std::string_view fragmentBody)
    : name_(name) {
  GLuint vs = compile(GL_VERTEX_SHADER, glslSource(dialect, vertexBody), name_);
  GLuint fs = 0;
  // If the fragment stage throws, the vertex shader must be deleted here, since a destructor does
  // not run for an object whose constructor failed.
  try {
    fs = compile(GL_FRAGMENT_SHADER, glslSource(dialect, fragmentBody), name_);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are just marked for deletion here and go away together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = infoLog(id_, true);
    glDeleteProgram(id_);
    id_ = 0;
    throw FrontendError("shader \"" + name_ + "\" does not link: " + log);
  }
}

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

void ShaderProgram::use() const {
  glUseProgram(id_);
}

int ShaderProgram::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const int loc = glGetUniformLocation(id_, name);
  // A location of -1 is remembered too, so an absent uniform is looked up once. GL ignores writes
  // to -1.
  uniforms_.emplace(name, loc);
  return loc;
}

// The glUniform calls write to the program in use, not to id_, so use() must come before any
// set().
void ShaderProgram::set(const char* name, int v) {
  glUniform1i(uniform(name), v);
}
void ShaderProgram::set(const char* name, float v) {
  glUniform1f(uniform(name), v);
}
void ShaderProgram::set(const char* name, const eng::Vec2& v) {
  glUniform2fv(uniform(name), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const eng::Vec3& v) {
  glUniform3fv(uniform(name), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const eng::Vec4& v) {
  glUniform4fv(uniform(name), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::mat4& m) {
  // No transpose: glm stores matrices by column, as GL expects.
  glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace fe
