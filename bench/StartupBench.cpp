// Cold start of the real window: a whole process that opens the window, builds the scene, draws the
// first frame and quits. Needs a display: run the benchmarks under xvfb-run.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void WindowColdStartToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    const std::string folder = "/tmp/sixfold-bench-" + std::to_string(::getpid());
    std::ofstream(folder + ".script") << "frames 1\nquit\n";
    const std::string command = "SDL_AUDIODRIVER=dummy " SIXFOLD_BINARY " --data-dir " + folder + " --script " +
                                folder + ".script >/dev/null 2>&1";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int status = std::system(command.c_str());
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
            state.SkipWithError("the game did not start");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(WindowColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
