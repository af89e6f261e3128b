// The game run headless under strace, which sees every rename that replaces the save file: the values a drop
// changes (the score, the best score, the round) reach save.dat in one rewrite, however many points it brings.

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

const std::string kBinary = SIXFOLD_BINARY;

// Into a first game of a fresh data folder, so that every point of every drop passes the best score.
const std::string kStart = "frames 1\ndev set Tutorial 7\nclick playButton\nwait 2.6\n";

// `figure` offered in the first slot, picked, moved by `moves` and dropped with `release` ("key space"), or put
// back ("key escape") in the same number of frames.
std::string Drop(int figure, const std::string& moves, const std::string& release) {
    return "dev offer 0 " + std::to_string(figure) + " 0 3\nkey 1\nframes 8\n" + moves + release + "\nframes 8\n";
}

struct TracedRun {
    int renames = 0;
    nlohmann::json state;
};

// Plays `script` in a data folder of its own under strace and counts the renames onto save.dat.
TracedRun Traced(const std::string& script, const std::string& name) {
    const testing_support::TempFolder folder(name);
    const std::string dir = folder.String();
    std::ofstream(dir + "/play.script") << script << "state\nquit\n";
    // The leak check of a sanitizer build cannot run under a tracer; the trace is all this run is for.
    const auto run = testing_support::RunProgram("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                                                 "strace -f -qq -e trace=rename,renameat,renameat2 -o " + dir +
                                                 "/trace " + kBinary + " --headless --seed 3 --data-dir " + dir +
                                                 "/data --script " + dir + "/play.script");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    TracedRun result;
    if (run.exitCode == 0) result.state = nlohmann::json::parse(run.out);
    std::ifstream trace(dir + "/trace");
    const std::string target = dir + "/data/save.dat\"";
    for (std::string line; std::getline(trace, line);)
        if (line.find("rename") != std::string::npos && line.find(target) != std::string::npos) ++result.renames;
    return result;
}

TEST(SaveKeeperTest, EachDropRewritesTheSaveFileOnce) {
    if (testing_support::RunProgram("command -v strace").exitCode != 0) GTEST_SKIP() << "strace is missing";
    // Two squares (four points each) side by side and a single brick below them on the front face; the
    // puts-back of the same picks change nothing.
    struct Step {
        int figure;
        std::string moves;
    };
    const Step steps[] = {{6, "key right\n"}, {6, "key left\n"}, {0, "key up\nkey up\n"}};
    std::string placing = kStart;
    std::string puttingBack = kStart;
    for (const Step& step : steps) {
        placing += Drop(step.figure, step.moves, "key space");
        puttingBack += Drop(step.figure, step.moves, "key escape");
    }
    const TracedRun placed = Traced(placing, "drops-placed");
    const TracedRun putBack = Traced(puttingBack, "drops-put-back");
    ASSERT_FALSE(placed.state.is_null());
    ASSERT_FALSE(putBack.state.is_null());
    ASSERT_EQ(placed.state["state"]["Score"], 9) << "the three figures were placed";
    EXPECT_EQ(placed.state["state"]["TopScore"], 9) << "each drop passed the best";
    ASSERT_EQ(putBack.state["state"]["Score"], 0);
    EXPECT_GT(putBack.renames, 0) << "the trace sees the save file's rewrites";
    EXPECT_EQ(placed.renames - putBack.renames, 3) << "one rewrite per drop: " << placed.renames << " against "
                                                   << putBack.renames;
}

}  // namespace
