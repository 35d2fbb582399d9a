#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace eng {

namespace fs = std::filesystem;

namespace {

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string errnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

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

void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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

bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string* error) {
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // One temporary name per process: two writers of the same file never share one.
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
  if (::close(fd) != 0 && ok) {
    setError(error, errnoText("cannot close", temp));
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    setError(error, errnoText("cannot replace", path));
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(target.parent_path());
  return true;
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, size_t maxBytes,
                                                  std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) setError(error, errnoText("cannot open", path));
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) setError(error, errnoText("cannot read", path));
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
  fs::rename(path, target, ec);
  if (ec) {
    setError(error, "cannot move " + path + " aside: " + ec.message());
    return {};
  }
  return target;
}

}  // namespace eng
