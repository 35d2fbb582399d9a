/*
 * Builds a framebuffer from a colour texture and a depth buffer and owns all three until it is
 * destroyed. Call bind before drawing into it; texture then gives the picture to draw elsewhere.
 */
#include "frontend/render_target.h"

#include "frontend/frontend_error.h"
#include "frontend/gl_objects.h"

namespace fe {

RenderTarget::RenderTarget(int width, int height) : width_(width), height_(height) {
  color_ = newTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Making a target leaves the default framebuffer bound, so one that was in use must be bound
  // again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // A constructor that throws never reaches the destructor, so the objects are freed here.
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &color_);
    throw FrontendError("a render texture cannot be made (framebuffer status " +
                        std::to_string(status) + ")");
  }
}

RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &color_);
}

void RenderTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // The viewport is not part of a framebuffer's state and has to be set at each bind.
  glViewport(0, 0, width_, height_);
}

}  // namespace fe
