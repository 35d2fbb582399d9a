#pragma once
// Whole-file reads and writes that never leave a half-written file behind.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Told of every writeFileAtomically in the process: with `done` false before it starts, and with
// `done` true once the file is replaced (a write that fails is told only before). For tools that
// check what a killed process kept (the kill trials); empty (the default) costs nothing. Set it
// before any thread writes.
using AtomicWriteObserver =
    std::function<void(const std::string& path, std::span<const uint8_t> bytes, bool done)>;
void setAtomicWriteObserver(AtomicWriteObserver o);

// Writes `bytes` to a temporary file beside `path` ("<path>.tmp-<process id>"), forces it to the
// disk, and only then renames it over `path` (and syncs the folder): a crash or a full disk at
// any moment leaves either the old file or the new one, whole. The temporary file is removed on
// failure; a process killed during the write leaves it behind (removeStaleTemporaries). While
// the write runs, the temporary file is locked (flock), which tells a live write from a dead one.
// False with `error` set when anything failed; `path` is then as it was.
bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

// The whole file; none when it does not exist. A file that exists but cannot be read, or is
// larger than `maxBytes`, gives none with `error` set.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, size_t maxBytes,
                                                  std::string* error = nullptr);

// The whole file as text, reading no more than `maxBytes` (and a little): none when it does not
// exist; none with `error` set when it cannot be read or holds more. The size is found by
// reading, not asked of the file system, so a device or pipe that never ends (/dev/zero) is
// refused like a file that is too large.
std::optional<std::string> readTextFile(const std::string& path, size_t maxBytes,
                                        std::string* error = nullptr);

// Renames a file that could not be used to "<path>.corrupt-<UTC timestamp>" (numbered when that
// exists), so it is kept for inspection and never overwritten. Returns the new name, or empty
// (with `error` set) when it could not be moved.
std::string moveAside(const std::string& path, std::string* error = nullptr);

// Removes the temporary files that writes of `path` by processes that died left behind: the
// regular files named "<path>.tmp-<digits>" that no live write holds locked. Nothing else is
// touched: no other name, no link, no folder, no file another process is writing. Returns the
// names removed (without the folder).
std::vector<std::string> removeStaleTemporaries(const std::string& path);

}  // namespace eng
