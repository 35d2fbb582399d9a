#pragma once
// A texture a camera draws into (a minimap, a big map), with its own depth buffer.
namespace fe {

class RenderTarget {
 public:
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  void bind() const;  // as the framebuffer drawn into, with the viewport set to its size
  unsigned texture() const { return color_; }
  unsigned framebuffer() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace fe
