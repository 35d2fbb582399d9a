#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/files/saved_files.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Reads errno, so call it straight after the failing call, before another one can change it.
std::string errnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// write() may take fewer bytes than asked, so the loop moves past what was taken: 10 bytes with 4
// accepted leaves 6 for the next pass. Empty input makes no call and succeeds.
bool writeAll(int fd, std::span<const uint8_t> bytes) {
  const uint8_t* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// A rename is a change to the folder, so the folder needs its own fsync for the new name to
// survive a power loss. This is best effort: the file is already in place, so a failure here is
// not reported.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string tempPrefix(const std::string& path) {
  return path + ".tmp-";
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int lockFile(int fd, int how) {
  int r;
  do r = ::flock(fd, how);
  while (r != 0 && errno == EINTR);
  return r;
}

// Opens the temporary file for writing and locks it. A cleaner may have removed the name between
// the open and the lock (it unlinks only what it holds locked): then the open file is no longer
// the one the name gives, and it is opened afresh.
int openLockedTemp(const std::string& temp) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    // A file system without locks leaves the write unlocked: a cleaner cannot lock the file
    // either, so it leaves the file alone.
    const bool locked = lockFile(fd, LOCK_EX) == 0;
    struct stat opened {};
    struct stat named {};
    if (!locked || (::fstat(fd, &opened) == 0 && ::stat(temp.c_str(), &named) == 0 &&
                    sameFile(opened, named))) {
      if (::ftruncate(fd, 0) == 0) return fd;
      const int saved = errno;
      ::close(fd);
      errno = saved;
      return -1;
    }
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

std::string utcStamp() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

}  // namespace

namespace {
AtomicWriteObserver& writeObserver() {
  static AtomicWriteObserver o;
  return o;
}
}  // namespace

void setAtomicWriteObserver(AtomicWriteObserver o) {
  writeObserver() = std::move(o);
}

bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string* error) {
  if (writeObserver()) writeObserver()(path, bytes, false);
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // One temporary name per process: two writers of the same file never share one.
  const std::string temp = tempPrefix(path) + std::to_string(::getpid());
  const int fd = openLockedTemp(temp);
  if (fd < 0) {
    setError(error, errnoText("cannot create", temp));
    return false;
  }
  bool ok = writeAll(fd, bytes);
  if (!ok) setError(error, errnoText("cannot write", temp));
  if (ok && ::fsync(fd) != 0) {
    setError(error, errnoText("cannot sync", temp));
    ok = false;
  }
  // Renamed while still locked, so no cleaner takes it for a dead write's. Once fsync has
  // succeeded the data is on the disk, and closing can no longer lose it.
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    setError(error, errnoText("cannot replace", path));
    ok = false;
  }
  if (!ok) ::unlink(temp.c_str());
  ::close(fd);
  if (!ok) return false;
  syncFolder(target.parent_path());
  if (writeObserver()) writeObserver()(path, bytes, true);
  savedFileWritten();
  return true;
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, size_t maxBytes,
                                                  std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file leaves `error` untouched, which is how a caller tells it from an unreadable
    // one.
    if (errno != ENOENT) setError(error, errnoText("cannot open", path));
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) setError(error, errnoText("cannot read", path));
  // Checked before the resize, so an oversized file costs no memory. Exactly maxBytes is accepted.
  if (ok && static_cast<uint64_t>(st.st_size) > maxBytes) {
    setError(error, path + " is " + std::to_string(st.st_size) + " bytes, more than the " +
                        std::to_string(maxBytes) + " allowed");
    ok = false;
  }
  if (ok) {
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
      const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      // Zero means end of file: it shrank after fstat, and the size check below turns that into a
      // failure.
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got != out.size()) {
      setError(error, "cannot read " + path + ": it ended early");
      ok = false;
    }
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return out;
}

std::optional<std::string> readTextFile(const std::string& path, size_t maxBytes,
                                        std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) setError(error, errnoText("cannot open", path));
    return std::nullopt;
  }
  std::string out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= maxBytes)
    out.reserve(static_cast<size_t>(st.st_size));
  bool ok = true;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      setError(error, errnoText("cannot read", path));
      ok = false;
      break;
    }
    if (n == 0) break;
    if (out.size() + static_cast<size_t>(n) > maxBytes) {
      setError(error, path + " holds more than " + std::to_string(maxBytes) + " bytes");
      ok = false;
      break;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return out;
}

std::string moveAside(const std::string& path, std::string* error) {
  std::error_code ec;
  std::string target = path + ".corrupt-" + utcStamp();
  // Two failures within one second must not overwrite the first one's evidence.
  for (int n = 2; fs::exists(target, ec); ++n) {
    if (n > 1000) {
      setError(error, "no free name to move " + path + " aside");
      return {};
    }
    target = path + ".corrupt-" + utcStamp() + "-" + std::to_string(n);
  }
  // A POSIX rename silently replaces an existing target, hence the search for a free name first.
  fs::rename(path, target, ec);
  if (ec) {
    setError(error, "cannot move " + path + " aside: " + ec.message());
    return {};
  }
  return target;
}

std::vector<std::string> removeStaleTemporaries(const std::string& path) {
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string prefix = tempPrefix(target.filename().string());
  std::vector<std::string> candidates;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || !name.starts_with(prefix)) continue;
    if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
    candidates.push_back(name);
  }
  std::vector<std::string> removed;
  for (const std::string& name : candidates) {
    const std::string file = (folder / name).string();
    // Not following links, and not waiting for a file that is a device or a pipe.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat opened {};
    struct stat named {};
    // A live write holds its file locked until it has renamed it over the target. The name must
    // still give the file that was locked: a write may have just renamed it away, and a new one
    // started under the same name.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        lockFile(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(file.c_str(), &named) == 0 &&
        sameFile(opened, named) && ::unlink(file.c_str()) == 0)
      removed.push_back(name);
    ::close(fd);
  }
  return removed;
}

}  // namespace eng
