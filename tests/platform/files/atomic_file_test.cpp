// Temporary files of whole-file writes: which ones a later run removes, and that it never takes
// one from a write that is still going on in another process.
#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/prefs/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::testing::TempFolder;

std::vector<std::string> namesIn(const TempFolder& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir.path())) out.push_back(e.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(StaleTemporaries, OnlyThePathsOwnUnlockedTemporaryFilesAreRemoved) {
  TempFolder dir;
  const std::string path = dir.file("stats.dat");
  struct Entry {
    const char* name;
    enum { File, Folder, Link, Pipe } kind;
    bool removed;
  };
  const Entry entries[] = {
      {"stats.dat.tmp-4127", Entry::File, true},  // a write that died: nothing holds it
      {"stats.dat.tmp-0", Entry::File, true},
      {"stats.dat", Entry::File, false},
      {"stats.dat.tmp-", Entry::File, false},
      {"stats.dat.tmp-12a", Entry::File, false},
      {"stats.dat.tmp-12.bak", Entry::File, false},
      {"stats.dat.tmp--12", Entry::File, false},
      {"xstats.dat.tmp-12", Entry::File, false},
      {"prefs.sqlite.tmp-12", Entry::File, false},
      {"stats.dat.corrupt-20240101T000000Z", Entry::File, false},
      {"stats.dat.tmp-13", Entry::Folder, false},
      {"stats.dat.tmp-14", Entry::Link, false},  // to stats.dat, which stays too
      {"stats.dat.tmp-15", Entry::Pipe, false},  // and nothing waits on it
  };
  for (const Entry& e : entries) {
    const std::string file = dir.file(e.name);
    switch (e.kind) {
      case Entry::File:
        eng::testing::writeAll(file, "bytes");
        break;
      case Entry::Folder:
        fs::create_directory(file);
        break;
      case Entry::Link:
        fs::create_symlink("stats.dat", file);
        break;
      case Entry::Pipe:
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << std::strerror(errno);
        break;
    }
  }
  std::vector<std::string> removed = eng::removeStaleTemporaries(path);
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{"stats.dat.tmp-0", "stats.dat.tmp-4127"}));
  for (const Entry& e : entries)
    EXPECT_EQ(fs::exists(fs::symlink_status(dir.file(e.name))), !e.removed) << e.name;
  EXPECT_EQ(eng::testing::readAll(path), "bytes");
  EXPECT_TRUE(eng::removeStaleTemporaries(path).empty());
}

TEST(StaleTemporaries, AFolderWithoutThemOrWithoutTheFileIsLeftAlone) {
  TempFolder dir;
  EXPECT_TRUE(eng::removeStaleTemporaries(dir.file("stats.dat")).empty());
  EXPECT_TRUE(eng::removeStaleTemporaries(dir.file("missing/stats.dat")).empty());
  EXPECT_TRUE(namesIn(dir).empty());
}

// Another process saves over and over while this one keeps removing stale files: every one of
// its saves must land, none of its temporary files being taken while it writes.
TEST(StaleTemporaries, AWriteInAnotherProcessKeepsItsTemporaryFile) {
  TempFolder dir;
  const std::string path = dir.file("stats.dat");
  int saved[2];
  ASSERT_EQ(pipe(saved), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0) << std::strerror(errno);
  if (pid == 0) {
    close(saved[0]);
    const std::vector<uint8_t> bytes(64 * 1024, 7);
    for (;;) {
      if (!eng::writeFileAtomically(path, bytes)) _exit(3);
      const char one = 1;
      if (::write(saved[1], &one, 1) != 1) _exit(4);
    }
  }
  close(saved[1]);
  ::fcntl(saved[0], F_SETFL, O_NONBLOCK);
  int saves = 0, passes = 0, status = 0;
  bool ended = false;
  // A cleaner may take a name the writer has just made and not yet locked: the writer then makes
  // it afresh, so what must hold is that no save fails, however the two interleave (on a loaded
  // machine either may run many times between the other's turns).
  while (saves < 50 && !ended) {
    eng::removeStaleTemporaries(path);
    ++passes;
    char buf[64];
    for (ssize_t n; (n = ::read(saved[0], buf, sizeof buf)) > 0;) saves += static_cast<int>(n);
    ended = waitpid(pid, &status, WNOHANG) == pid;
  }
  if (!ended) {
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  close(saved[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "a save failed: the writer exited with "
                                   << WEXITSTATUS(status) << " after " << saves << " saves";
  EXPECT_GE(saves, 50);
  EXPECT_GT(passes, 0);
  // Killed, it may have left its last temporary file: that one is now stale.
  eng::removeStaleTemporaries(path);
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"stats.dat"}));
}

}  // namespace
