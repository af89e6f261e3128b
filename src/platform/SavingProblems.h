#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The game's files that this run cannot save to, each with the reason, gathered where the files are opened so
// that the player is told on screen what the log says. A file's problem is listed once however often it is
// reported. Files may be opened and reported on workers; what is read waits for the openings begun before.
class SavingProblems {
public:
    struct Problem {
        std::filesystem::path file;
        std::string why;
    };

    // Records that nothing reaches `file` this run because of `why`; false when the file was reported already
    // (two stores of one file open it in one run), so that its warning is logged once.
    static bool Report(const std::filesystem::path& file, const std::string& why);

    // A file is being opened on a worker, which calls OpeningDone once it has reported what it found.
    static void OpeningStarted();
    static void OpeningDone();

    // Every file reported so far, in the order of their first report, once the openings begun have ended.
    static std::vector<Problem> All();

    // What the player reads: "Progress is not being saved", then a line for each reason naming its files by
    // their names alone; empty when nothing was reported. Waits for the openings begun, as All does.
    static std::string Summary();

    // Forgets every report (a test's own run).
    static void Clear();

private:
    static inline std::mutex mutex;
    static inline std::condition_variable opened;
    static inline int openings = 0;
    static inline std::vector<Problem> problems;
};

}  // namespace platform
