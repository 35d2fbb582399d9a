// Our garages files against an independent implementation of the format: the runtime's own
// binary object serialiser, run through a small checker built with mcs. Skipped, saying why,
// where mono is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "garage/save_data_file.h"
#include "garage_fixture.h"
#include "platform/prefs/temp_folder.h"

namespace {

using garage_testing::dump;
using garage_testing::namedCases;

// The shell's own lookup gives exit status 0 when the tool is found. The name goes into the
// command unquoted, so pass a plain word such as mono.
bool onPath(const char* tool) {
  const std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// A status of -1 means that the command could not be started or did not exit normally, so it
// cannot be mistaken for success.
struct Output {
  int status = -1;
  std::string out;
};

// Error output is merged into the result, so a failed assertion can print the compiler's or
// checker's message. Line ends at the very end are cut, which lets the text be compared directly
// with dump().
Output run(const std::string& cmd) {
  Output r;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  // pclose returns a wait status, not the exit code: on Linux an exit with 1 arrives as 256 and
  // has to be unpacked.
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  while (!r.out.empty() && (r.out.back() == '\n' || r.out.back() == '\r')) r.out.pop_back();
  return r;
}

// The checker is compiled once for the suite and shared through static members, as the suite's
// setup has no test object to keep it in.
class CrossCheck : public ::testing::Test {
 protected:
  // An early return leaves dir_ null and skipWhy_ filled. SetUp then skips the tests, so checker()
  // and file() are not reached without a folder.
  static void SetUpTestSuite() {
    if (!onPath("mcs") || !onPath("mono")) {
      skipWhy_ = "mono is not installed (Debian packages mono-mcs and mono-runtime)";
      return;
    }
    const char* src = std::getenv("DT_SOURCE_DIR");
    if (!src) {
      skipWhy_ = "DT_SOURCE_DIR is not set, so the checker's source cannot be found";
      return;
    }
    dir_ = std::make_unique<eng::testing::TempFolder>();
    // The assembly's name is the game library's, so type names in the files resolve.
    const Output built = run("mcs -nologo -out:" + dir_->file("DriveTown.exe") + " " +
                             std::string(src) + "/tests/garage/checker/DriveTown.cs");
    ASSERT_EQ(built.status, 0) << built.out;
  }
  // Lets go of the folder when the suite ends instead of leaving it to static destruction.
  static void TearDownTestSuite() { dir_.reset(); }
  void SetUp() override {
    if (!skipWhy_.empty()) GTEST_SKIP() << skipWhy_;
  }
  static Output checker(const std::string& args) {
    return run("mono " + dir_->file("DriveTown.exe") + " " + args);
  }
  static std::string file(const std::string& name) { return dir_->file(name); }

  static inline std::string skipWhy_;
  static inline std::unique_ptr<eng::testing::TempFolder> dir_;
};

// The checker builds the named case itself and prints it. That text is compared first, so a
// difference between the two case tables is not blamed on the decoder.
TEST_F(CrossCheck, TheirFilesReadBackWithTheSameValues) {
  for (const auto& [name, data] : namedCases()) {
    SCOPED_TRACE(name);
    const std::string path = file("theirs-" + name + ".dat");
    const Output w = checker("write " + name + " " + path);
    ASSERT_EQ(w.status, 0) << w.out;
    EXPECT_EQ(w.out, dump(data)) << "the checker's case differs from ours";
    std::ifstream in(path, std::ios::binary);
    // The empty braces stand for the end-of-stream iterator, so the whole file is read.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    SaveData got;
    ASSERT_NO_THROW(got = decodeSaveData(bytes));
    EXPECT_EQ(dump(got), dump(data));
  }
}

// Their lists keep spare room and count every change; ours hold exactly their elements, one
// change for each. Where theirs do too, our writing of what we read is their file, byte for byte:
// nulls included, each in its place.
TEST_F(CrossCheck, TheirFileWithNullElementsIsWrittenBackByteForByte) {
  const std::string path = file("theirs-null-elements.dat");
  const Output w = checker("write null-elements " + path);
  ASSERT_EQ(w.status, 0) << w.out;
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> theirs{std::istreambuf_iterator<char>(in), {}};
  std::vector<uint8_t> ours;
  encodeSaveData(decodeSaveData(theirs), ours);
  EXPECT_EQ(ours, theirs);
}

TEST_F(CrossCheck, OurFilesReadInTheirsWithTheSameValues) {
  for (const auto& [name, data] : namedCases()) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> bytes;
    encodeSaveData(data, bytes);
    const std::string path = file("ours-" + name + ".dat");
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the checker opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const Output r = checker("read " + path);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, dump(data));
  }
}

}  // namespace
