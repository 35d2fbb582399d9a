#pragma once
// Run-length packing of the walkable layers the mesh keeps for re-cutting obstacles. A layer is
// three byte grids (heights, areas, neighbour links), mostly long runs of one value on flat
// streets, so this keeps a town's layers in a small part of their raw size.
//
// Format: a control byte c, then either c + 1 literal bytes (c < 128) or one byte repeated
// c - 125 times (c >= 128: runs of 3 to 130). Runs shorter than 3 stay literal, so packing never
// grows the data by more than a byte per 128.
#include <cstddef>
#include <cstdint>

namespace eng {

// The most bytes navRlePack can write for n input bytes.
inline size_t navRleBound(size_t n) {
  return n + n / 128 + 2;
}
// Packs n bytes into out (capacity cap). Returns the packed size, or 0 if cap is too small.
size_t navRlePack(const uint8_t* in, size_t n, uint8_t* out, size_t cap);
// Unpacks into out (capacity cap). Returns the unpacked size, or SIZE_MAX for packed data that is
// cut short or would overflow the buffer.
size_t navRleUnpack(const uint8_t* in, size_t n, uint8_t* out, size_t cap);

}  // namespace eng
