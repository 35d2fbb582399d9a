#pragma once
// PNG files of frames, through stb_image_write.
#include <string>

#include "frontend/window.h"

namespace fe {

// False (and a log error naming the file) when the file cannot be written.
bool writePng(const std::string& path, const Pixels& pixels);

}  // namespace fe
