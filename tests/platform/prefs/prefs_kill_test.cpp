// The store's promise that a returned set survives the process dying without any save or close.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/temp_folder.h"

namespace eng {
namespace {

using testing::TempFolder;

bool writeFully(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int waitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

TEST(PrefsStoreKill, KeysWrittenBeforeSigkillAreThereAfterRestart) {
  TempFolder dir;
  const std::string file = dir.file("prefs.sqlite");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0) << std::strerror(errno);
  if (pid == 0) {
    // The store is neither saved nor destroyed: the process just dies.
    auto* s = new PrefsStore(file);
    bool ok = s->setInt("Coins", 1234);
    ok = s->setFloat("CarMinutes3", 1.75f) && ok;
    ok = s->setString("PlayerName", "Ada \"Racer\" O'Neil") && ok;
    ok = s->setInt("Coins", 1300) && ok;
    ok = s->deleteKey("PlayerName") && ok;
    ok = s->setString("PlayerName", "Ada") && ok;
    if (!ok) _exit(3);
    raise(SIGKILL);
    _exit(4);
  }
  const int status = waitFor(pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  PrefsStore s(file);
  EXPECT_TRUE(s.quarantinedFile().empty());
  EXPECT_EQ(s.getInt("Coins"), 1300);
  EXPECT_EQ(s.getFloat("CarMinutes3"), 1.75f);
  EXPECT_EQ(s.getString("PlayerName"), "Ada");
  EXPECT_EQ(s.size(), 3u);
}

// The child writes "k0", "k1", ... and reports each index on a pipe once its set has returned;
// the parent kills it in the middle. Every reported key must be there; at most the one set in
// flight when the signal came may have landed beyond the last report.
TEST(PrefsStoreKill, KillMidStreamLosesNothingWhoseSetReturned) {
  constexpr int kMaxWrites = 1000000;
  for (const int killAfter : {1, 150, 600}) {
    SCOPED_TRACE("killed after " + std::to_string(killAfter) + " reports");
    TempFolder dir;
    const std::string file = dir.file("prefs.sqlite");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0) << std::strerror(errno);
    if (pid == 0) {
      close(fds[0]);
      auto* s = new PrefsStore(file);
      for (int32_t i = 0; i < kMaxWrites; ++i) {
        if (!s->setInt("k" + std::to_string(i), i)) _exit(3);
        if (!writeFully(fds[1], &i, sizeof i)) _exit(4);
      }
      _exit(5);
    }
    close(fds[1]);
    int32_t last = -1;
    int32_t received = 0;
    bool killed = false;
    int32_t value = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
      EXPECT_EQ(value, last + 1);
      last = value;
      ++received;
      if (!killed && (received >= killAfter || std::chrono::steady_clock::now() > deadline)) {
        kill(pid, SIGKILL);
        killed = true;
      }
    }
    close(fds[0]);
    const int status = waitFor(pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_GE(last, killAfter - 1);

    PrefsStore s(file);
    EXPECT_TRUE(s.quarantinedFile().empty());
    int missing = 0;
    for (int32_t i = 0; i <= last; ++i)
      if (s.getInt("k" + std::to_string(i), -1) != i) ++missing;
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported keys";
    EXPECT_FALSE(s.hasKey("k" + std::to_string(last + 2)));
    EXPECT_LE(s.size(), static_cast<size_t>(last) + 2);
  }
}

// What the next start finds after a first start that never acknowledged a write: a new store,
// opened quietly, with no file moved aside and nothing of the first attempt left over.
void expectAFreshStoreOpensQuietly(const TempFolder& dir, const std::string& file) {
  Log::clear();
  {
    PrefsStore s(file);
    EXPECT_TRUE(s.persistent());
    EXPECT_TRUE(s.quarantinedFile().empty());
    EXPECT_EQ(s.size(), 0u);
    EXPECT_TRUE(s.setInt("Coins", 7));
  }
  for (const LogEntry& e : Log::entries()) EXPECT_LT(e.level, LogLevel::Warning) << e.text;
  for (const auto& f : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = f.path().filename().string();
    EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
    EXPECT_EQ(name.find(".new"), std::string::npos) << name;
  }
  EXPECT_EQ(PrefsStore(file).getInt("Coins"), 7);
}

// The child only opens a new store; it is killed at moments spread over the open.
TEST(PrefsStoreKill, AKillDuringTheFirstOpenLeavesANewStoreNotABrokenOne) {
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE("killed after " + std::to_string(trial * 150) + " us");
    TempFolder dir;
    const std::string file = dir.file("data/prefs.sqlite");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0) << std::strerror(errno);
    if (pid == 0) {
      new PrefsStore(file);
      pause();
      _exit(5);
    }
    usleep(static_cast<useconds_t>(trial * 150));
    kill(pid, SIGKILL);
    const int status = waitFor(pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    expectAFreshStoreOpensQuietly(dir, file);
  }
}

// A first run with no room on the disk for the store (here: a file size limit of 1 KiB) makes
// none; the next run makes it.
TEST(PrefsStoreKill, AFirstRunOnAFullDiskLeavesNothingTheNextRunTakesForBroken) {
  TempFolder dir;
  const std::string file = dir.file("prefs.sqlite");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0) << std::strerror(errno);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit small{1024, 1024};
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(3);
    Log::setEcho(false);
    PrefsStore s(file);
    _exit(s.persistent() ? 4 : 0);
  }
  const int status = waitFor(pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the store was made with no room for it";
  expectAFreshStoreOpensQuietly(dir, file);
}

// The disk fills (or the folder turns read-only) while the game runs: every write from then on
// fails. The player is told once, the game goes on with the values in memory, and what was saved
// before stays saved.
TEST(PrefsStoreKill, WritesThatStartFailingMidRunAreSaidOnceAndLoseNothingSaved) {
  TempFolder dir;
  const std::string file = dir.file("prefs.sqlite");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0) << std::strerror(errno);
  if (pid == 0) {
    Log::setEcho(false);
    PrefsStore s(file);
    if (!s.setInt("Coins", 250) || !s.setString("PlayerName", "Ada")) _exit(3);
    // No file may grow from here on: the store's next commit cannot be written.
    signal(SIGXFSZ, SIG_IGN);
    std::error_code ec;
    const auto biggest = std::max({std::filesystem::file_size(file, ec),
                                   std::filesystem::file_size(file + "-wal", ec), uintmax_t{1}});
    const rlimit none{static_cast<rlim_t>(biggest), static_cast<rlim_t>(biggest)};
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(4);
    Log::clear();
    bool anySaved = false;
    for (int i = 0; i < 50; ++i)
      anySaved |= s.setString("Filler" + std::to_string(i), std::string(4096, 'x'));
    if (anySaved) _exit(5);                                // nothing could have been written
    if (s.getString("Filler49").size() != 4096) _exit(6);  // the running game still sees it
    size_t told = 0;
    for (const LogEntry& e : Log::entries())
      if (e.text.find("progress will not be saved") != std::string_view::npos) ++told;
    _exit(told == 1 ? 0 : 10 + static_cast<int>(std::min<size_t>(told, 9)));
  }
  const int status = waitFor(pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "3-6: a step failed; 1x: told x times instead of once";
  PrefsStore again(file);
  EXPECT_TRUE(again.persistent());
  EXPECT_EQ(again.getInt("Coins"), 250);
  EXPECT_EQ(again.getString("PlayerName"), "Ada");
  EXPECT_FALSE(again.hasKey("Filler0"));
}

}  // namespace
}  // namespace eng
