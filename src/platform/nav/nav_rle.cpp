/*
 * Packs bytes into runs and literals, and unpacks them again. Both directions check the output
 * capacity before each write.
 */
#include "platform/nav/nav_rle.h"

#include <cstring>

namespace eng {

size_t navRlePack(const uint8_t* in, size_t n, uint8_t* out, size_t cap) {
  size_t i = 0, o = 0;
  while (i < n) {
    size_t run = 1;
    while (i + run < n && run < 130 && in[i + run] == in[i]) ++run;
    // For A A B B B the run of two stays literal, giving 1 A A, and the run of three gives 128 B.
    if (run >= 3) {
      if (o + 2 > cap) return 0;
      // Runs of 3 to 130 become 128 to 255, which is why the scan stops at 130.
      out[o++] = static_cast<uint8_t>(125 + run);
      out[o++] = in[i];
      i += run;
      continue;
    }
    // Literals up to where a run of three begins.
    size_t j = i + 1;
    while (j < n && j - i < 128 && !(j + 2 < n && in[j] == in[j + 1] && in[j] == in[j + 2])) ++j;
    const size_t len = j - i;
    if (o + 1 + len > cap) return 0;
    out[o++] = static_cast<uint8_t>(len - 1);
    std::memcpy(out + o, in + i, len);
    o += len;
    i = j;
  }
  // Empty input also returns 0, so a caller must check n before taking 0 as a failure.
  return o;
}

size_t navRleUnpack(const uint8_t* in, size_t n, uint8_t* out, size_t cap) {
  size_t i = 0, o = 0;
  while (i < n) {
    const uint8_t c = in[i++];
    if (c < 128) {
      const size_t len = size_t{c} + 1;
      if (i + len > n || o + len > cap) return SIZE_MAX;
      std::memcpy(out + o, in + i, len);
      i += len;
      o += len;
    } else {
      const size_t len = size_t{c} - 125;
      if (i >= n || o + len > cap) return SIZE_MAX;
      std::memset(out + o, in[i++], len);
      o += len;
    }
  }
  return o;
}

}  // namespace eng
