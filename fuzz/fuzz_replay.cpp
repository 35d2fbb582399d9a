// Runs the fuzz target over a corpus folder and over deterministic mutations of its files, so the
// test build exercises it without a fuzzing engine: fuzz_replay CORPUS_DIR [MUTATIONS].
// MUTATIONS is the run's total, shared out over the files (at least one each), so a corpus that
// grows does not make the test slower.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void run(const std::string& bytes) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Byte flips, deletions, duplications and splices of JSON punctuation: the faults hand-written
// files actually have.
std::string mutate(const std::string& in, std::mt19937& rng) {
  static const char kTokens[] = "{}[]\":,.-0123456789eEtrufalsn\\ #/";
  std::string s = in;
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < edits && !s.empty(); ++i) {
    const size_t at = rng() % s.size();
    switch (rng() % 4) {
      case 0:
        s[at] = kTokens[rng() % (sizeof kTokens - 1)];
        break;
      case 1:
        s.erase(at, 1 + rng() % 8);
        break;
      case 2:
        s.insert(at, s.substr(rng() % s.size(), 1 + rng() % 16));
        break;
      default:
        s.insert(at, 1, kTokens[rng() % (sizeof kTokens - 1)]);
        break;
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz_replay CORPUS_DIR [MUTATIONS]\n");
    return 2;
  }
  const long total = argc > 2 ? std::atol(argv[2]) : 20000;
  // Sorted, so every run replays the same inputs in the same order.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  const long perFile = files.empty() ? 0 : std::max(1L, total / static_cast<long>(files.size()));
  std::mt19937 rng(20261223);
  long inputs = 0;
  for (const auto& path : files) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string seed = ss.str();
    run(seed);
    ++inputs;
    for (long i = 0; i < perFile; ++i, ++inputs) run(mutate(seed, rng));
  }
  std::printf("%ld inputs from %zu files, no crash\n", inputs, files.size());
  return inputs > 0 ? 0 : 1;
}
