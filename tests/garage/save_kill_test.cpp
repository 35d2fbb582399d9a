// A process saving the garages file in a loop is killed at random moments: what is on disk
// afterwards is always one whole save, never a torn one, and the temporary file a killed save
// leaves behind is removed by the next run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "garage/save_data_file.h"
#include "platform/files/atomic_file.h"
#include "platform/prefs/temp_folder.h"

namespace {

// Save number n: n warehouses of n vehicles, every value n, and one garage holding n; big enough
// that a write takes several system calls.
SaveData save(int32_t n) {
  SaveData d{WareHouseList{}, PlayerGarageList{PlayerGarage{n}}};
  for (int32_t i = 0; i < 50 + n % 50; ++i)
    d.warehouses->push_back(WareHouse{std::vector<int32_t>(static_cast<size_t>(20 + n % 7), n)});
  return d;
}

TEST(SaveKill, TheFileIsAlwaysOneWholeSave) {
  eng::testing::TempFolder dir;
  const std::string path = dir.file("stats.dat");
  std::mt19937 rng(7);
  int leftBehind = 0;
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0) << std::strerror(errno);
    if (pid == 0) {
      close(ready[0]);
      std::vector<uint8_t> bytes;
      for (int32_t n = trial * 100000;; ++n) {
        encodeSaveData(save(n), bytes);
        if (!eng::writeFileAtomically(path, bytes)) _exit(3);
        if (ready[1] >= 0) {  // one whole save of this run is down: the parent may strike
          const char one = 1;
          if (::write(ready[1], &one, 1) != 1) _exit(4);
          close(ready[1]);
          ready[1] = -1;
        }
      }
    }
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1) << "the saver never finished a save";
    close(ready[0]);
    // Strike during a later save: the first landed, so any torn file would be a later one.
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver exited with " << WEXITSTATUS(status);
    std::string error;
    const auto bytes = eng::readWholeFile(path, 1 << 24, &error);
    ASSERT_TRUE(bytes) << error;
    SaveData got;
    ASSERT_NO_THROW(got = decodeSaveData(*bytes));
    const int32_t n = (*got.playerGarages)[0]->parkedVehicle;
    EXPECT_EQ(got, save(n)) << "save " << n << " is not whole";
    const std::string left = "stats.dat.tmp-" + std::to_string(pid);
    const bool wasLeft = std::filesystem::exists(dir.file(left));
    leftBehind += wasLeft;
    EXPECT_EQ(eng::removeStaleTemporaries(path),
              wasLeft ? std::vector<std::string>{left} : std::vector<std::string>{});
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"stats.dat"});
  }
  // Most kills land inside a save (the sleeps are far longer than the gaps between saves), and
  // many of those before its rename.
  EXPECT_GT(leftBehind, 0);
}

}  // namespace
