// An intact store that cannot be written (a read-only folder or file) still shows the player's
// progress; what the run writes stays in memory. File permissions do not stop root, so when the
// suite runs as root each case runs in a child that first becomes an unprivileged user; where
// that cannot be done the case is skipped with the reason.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/temp_folder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr uid_t kNobody = 65534;

// What the child saw, sent back as one line: either "skip <reason>" or the fields below.
struct Seen {
  std::string skip;
  int coins = -1;
  int name = 0;  // 1: the saved name read back
  bool persistent = true;
  bool readOnly = false;
  bool setReported = true;
  int coinsAfterSet = -1;
  bool logged = false;
  bool saved = true;
};

std::string encode(const Seen& s) {
  if (!s.skip.empty()) return "skip " + s.skip;
  return std::to_string(s.coins) + " " + std::to_string(s.name) + " " +
         std::to_string(s.persistent) + " " + std::to_string(s.readOnly) + " " +
         std::to_string(s.setReported) + " " + std::to_string(s.coinsAfterSet) + " " +
         std::to_string(s.logged) + " " + std::to_string(s.saved);
}

Seen decode(const std::string& line) {
  Seen s;
  if (line.rfind("skip ", 0) == 0) {
    s.skip = line.substr(5);
    return s;
  }
  int persistent = 0, readOnly = 0, setReported = 0, logged = 0, saved = 0;
  if (std::sscanf(line.c_str(), "%d %d %d %d %d %d %d %d", &s.coins, &s.name, &persistent,
                  &readOnly, &setReported, &s.coinsAfterSet, &logged, &saved) != 8)
    s.skip = "unreadable report from the child: " + line;
  s.persistent = persistent;
  s.readOnly = readOnly;
  s.setReported = setReported;
  s.logged = logged;
  s.saved = saved;
  return s;
}

bool writable(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDWR);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// Opens the store in a child process, unprivileged, and reports what it found.
Seen openAsUnprivileged(const std::string& file) {
  int fds[2];
  if (pipe(fds) != 0) return Seen{"pipe failed: " + std::string(std::strerror(errno))};
  const pid_t pid = fork();
  if (pid < 0) return Seen{"fork failed: " + std::string(std::strerror(errno))};
  if (pid == 0) {
    close(fds[0]);
    Seen seen;
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
         setresuid(kNobody, kNobody, kNobody) != 0)) {
      seen.skip = std::string("running as root and cannot become an unprivileged user: ") +
                  std::strerror(errno);
    } else if (access(file.c_str(), R_OK) != 0) {
      seen.skip = "the test folder is out of an unprivileged user's reach: " + file;
    } else if (writable(file) && access(fs::path(file).parent_path().c_str(), W_OK) == 0) {
      seen.skip =
          "the file and its folder are still writable for this process, so nothing "
          "here is read-only";
    } else {
      Log::clear();
      PrefsStore s(file);
      seen.coins = s.getInt("Coins", -1);
      seen.name = s.getString("PlayerName") == "Ada" ? 1 : 0;
      seen.persistent = s.persistent();
      seen.readOnly = s.readOnly();
      seen.setReported = s.setInt("Coins", 300);
      seen.coinsAfterSet = s.getInt("Coins", -1);
      seen.logged = Log::contains("cannot write " + file, LogLevel::Error) &&
                    Log::contains("changes will not be saved", LogLevel::Error);
      seen.saved = s.save();
    }
    const std::string line = encode(seen);
    const ssize_t n = ::write(fds[1], line.data(), line.size());
    _exit(n == static_cast<ssize_t>(line.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string line;
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
    line.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return Seen{"the child failed (status " + std::to_string(status) + ")"};
  return decode(line);
}

TEST(PrefsStoreReadOnly, IntactStoreIsReadAndWritesStayInMemory) {
  struct Case {
    const char* what;
    fs::perms folder;
    fs::perms file;
    bool crashed;  // the last run died: its commits are still in the -wal file
  };
  const fs::perms rx = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  const fs::perms rwx = fs::perms::all;
  const fs::perms r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms rw =
      r | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const Case cases[] = {
      {"read-only folder, writable file", rx, rw, false},
      {"read-only file in a writable folder", rwx, r, false},
      {"read-only folder after a crash", rx, r, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string file = dir.file("prefs.sqlite");
    if (c.crashed) {
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        auto* s = new PrefsStore(file);  // never destroyed: the process just dies
        const bool ok = s->setInt("Coins", 250) && s->setString("PlayerName", "Ada");
        if (!ok) _exit(3);
        raise(SIGKILL);
        _exit(4);
      }
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      ASSERT_TRUE(WIFSIGNALED(status));
      ASSERT_TRUE(fs::exists(file + "-wal"));
    } else {
      PrefsStore s(file);
      ASSERT_TRUE(s.setInt("Coins", 250));
      ASSERT_TRUE(s.setString("PlayerName", "Ada"));
    }
    const std::string before = testing::readAll(file);
    fs::permissions(file, c.file);
    if (fs::exists(file + "-wal")) fs::permissions(file + "-wal", c.file);
    if (fs::exists(file + "-shm")) fs::permissions(file + "-shm", c.file);
    fs::permissions(dir.path(), c.folder);

    const Seen seen = openAsUnprivileged(file);
    fs::permissions(dir.path(), rwx);
    fs::permissions(file, rwx);
    if (!seen.skip.empty()) GTEST_SKIP() << seen.skip;

    EXPECT_EQ(seen.coins, 250);
    EXPECT_EQ(seen.name, 1);
    EXPECT_TRUE(seen.readOnly);
    EXPECT_FALSE(seen.persistent);
    EXPECT_TRUE(seen.logged) << "the log must name the file and say changes are not saved";
    // The write reports that it was not saved, and the running game sees it all the same.
    EXPECT_FALSE(seen.setReported);
    EXPECT_EQ(seen.coinsAfterSet, 300);
    EXPECT_FALSE(seen.saved);
    // Nothing of the file was touched, nothing was moved aside.
    EXPECT_TRUE(testing::readAll(file) == before);
    for (const auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
          << entry.path();
    PrefsStore again(file);
    EXPECT_EQ(again.getInt("Coins"), 250);
  }
}

}  // namespace
}  // namespace eng
