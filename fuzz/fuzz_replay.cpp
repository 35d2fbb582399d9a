// Runs the fuzz target over a corpus folder and over deterministic mutations of each file, so the
// test build exercises it without a fuzzing engine: fuzz_replay CORPUS_DIR [MUTATIONS_PER_FILE].
#include <cstdint>
#include <cstdio>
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
    std::fprintf(stderr, "usage: fuzz_replay CORPUS_DIR [MUTATIONS_PER_FILE]\n");
    return 2;
  }
  const int mutations = argc > 2 ? std::atoi(argv[2]) : 200;
  std::mt19937 rng(20261223);
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    if (!entry.is_regular_file()) continue;
    std::ifstream f(entry.path(), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string seed = ss.str();
    run(seed);
    ++inputs;
    for (int i = 0; i < mutations; ++i, ++inputs) run(mutate(seed, rng));
  }
  std::printf("%d inputs, no crash\n", inputs);
  return inputs > 0 ? 0 : 1;
}
