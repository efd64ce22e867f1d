// 10,000 keys through the whole program on the in-memory console: main-menu moves, into the diet
// manager and back. Once with the screen model alone, once with every frame turned into the bytes
// an xterm-256color terminal would receive (FrameWriter), to show what a key costs in CPU time and
// how many bytes it sends on average.
#include <benchmark/benchmark.h>
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>

#include "console/console.h"
#include "shell/program.h"
#include "support/temp_folder.h"
#include "terminal/frame_writer.h"

namespace fl {
namespace {

constexpr size_t kKeys = 10'000;

// After the title screen: two moves down to DIETING, into the diet manager, a few moves there,
// Esc back to the main menu, which reopens on its first item.
constexpr std::array kCycle{keys::Down, keys::Down, keys::Enter, keys::Down,
                            keys::Up,   keys::Down, keys::Esc};

struct ReplayDone {};

class ReplayKeys : public KeySource {
 public:
  explicit ReplayKeys(FrameWriter* writer) : writer_(writer) {}
  KeyCode WaitKey(const Screen& shown) override {
    if (writer_ != nullptr) bytes_ += writer_->Frame(shown, Screen::kRows, Screen::kCols).size();
    if (sent_ == kKeys) throw ReplayDone{};
    return sent_++ == 0 ? keys::Enter : kCycle[(sent_ - 2) % kCycle.size()];
  }
  size_t bytes() const { return bytes_; }

 private:
  FrameWriter* writer_;
  size_t sent_ = 0;
  size_t bytes_ = 0;
};

void Replay(benchmark::State& state, bool frames) {
  test::TempFolder folder;
  const std::filesystem::path data = std::filesystem::path(FL_SOURCE_DIR) / "data";
  for (const char* name : {"FLFOOD.DAT", "FL.HDR"}) {
    std::filesystem::copy_file(data / name, folder / name);
  }
  int status = 0;
  setupterm("xterm-256color", STDERR_FILENO, &status);
  size_t bytes = 0;
  for (auto _ : state) {
    std::optional<FrameWriter> writer;
    if (frames) writer.emplace(TermCaps::FromTerminfo(true));
    ReplayKeys keys(writer ? &*writer : nullptr);
    Console con(keys);
    try {
      RunProgram(con, folder.path());
    } catch (const ReplayDone&) {
    }
    bytes = keys.bytes();
  }
  state.counters["keys/s"] =
      benchmark::Counter(double(kKeys) * double(state.iterations()), benchmark::Counter::kIsRate);
  if (frames) state.counters["bytes/key"] = double(bytes) / double(kKeys);
}

void BM_Replay10000KeysModelOnly(benchmark::State& state) {
  Replay(state, false);
}
void BM_Replay10000KeysWithFrames(benchmark::State& state) {
  Replay(state, true);
}
BENCHMARK(BM_Replay10000KeysModelOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replay10000KeysWithFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fl
