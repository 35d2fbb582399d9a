#pragma once
// A fault of the front end's set-up (no window, no OpenGL context, a shader that does not
// compile): the message says what failed and why.
#include <stdexcept>
#include <string>

namespace fe {

class FrontendError : public std::runtime_error {
 public:
  explicit FrontendError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace fe
