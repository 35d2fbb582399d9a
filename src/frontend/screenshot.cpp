/*
 * Checks a captured RGBA frame, drops its alpha channel and writes the rest as a PNG, reporting
 * failure through the log and the return value.
 */
#include "frontend/screenshot.h"

#include <stb_image_write.h>

#include "platform/core/log.h"

namespace fe {

bool writePng(const std::string& path, const Pixels& p) {
  // The loop below trusts this size check: it reads four bytes per pixel up to the end of rgba.
  if (p.width <= 0 || p.height <= 0 ||
      p.rgba.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4) {
    eng::Log::error("screenshot " + path + ": no frame to write");
    return false;
  }
  // The window's alpha is whatever blending left there; a screenshot is opaque.
  std::vector<unsigned char> rgb(static_cast<size_t>(p.width * p.height) * 3);
  for (size_t i = 0, j = 0; i < p.rgba.size(); i += 4, j += 3) {
    rgb[j] = p.rgba[i];
    rgb[j + 1] = p.rgba[i + 1];
    rgb[j + 2] = p.rgba[i + 2];
  }
  // The stride is width * 3 because rgb has no padding between rows.
  if (!stbi_write_png(path.c_str(), p.width, p.height, 3, rgb.data(), p.width * 3)) {
    eng::Log::error("screenshot " + path + ": the file cannot be written");
    return false;
  }
  return true;
}

}  // namespace fe
