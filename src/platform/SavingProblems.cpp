/*
 * Keeps one list of unsavable files for the whole process, guarded by one mutex. Reports append to
 * it, while readers wait until no opening is counted. An opening must be counted before a reader
 * asks and ended after its report, or that report can be missed.
 */
#include "platform/SavingProblems.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace platform {

bool SavingProblems::Report(const std::filesystem::path& file, const std::string& why) {
    std::lock_guard lock(mutex);
    // Paths compare as written, so two spellings of one file are two entries; the first reason
    // stays.
    if (std::any_of(problems.begin(), problems.end(), [&](const Problem& known) { return known.file == file; }))
        return false;
    problems.push_back({file, why});
    return true;
}

void SavingProblems::OpeningStarted() {
    std::lock_guard lock(mutex);
    ++openings;
}

void SavingProblems::OpeningDone() {
    {
        std::lock_guard lock(mutex);
        --openings;
    }
    opened.notify_all();
}

std::vector<SavingProblems::Problem> SavingProblems::All() {
    std::unique_lock lock(mutex);
    opened.wait(lock, [] { return openings == 0; });
    return problems;
}

std::string SavingProblems::Summary() {
    // All locks the mutex itself, so it must not be held here.
    const std::vector<Problem> all = All();
    if (all.empty()) return {};
    // One line for each reason, naming its files: three files another user owns fit one line.
    std::vector<std::pair<std::string, std::vector<std::string>>> byReason;
    for (const Problem& problem : all) {
        auto same = std::find_if(byReason.begin(), byReason.end(), [&](const auto& line) { return line.first == problem.why; });
        if (same == byReason.end()) same = byReason.insert(byReason.end(), {problem.why, {}});
        same->second.push_back(problem.file.filename().string());
    }
    std::string summary = "Progress is not being saved";
    // With a.dat and b.dat both failing for "denied", the line is "a.dat, b.dat: denied".
    for (const auto& [why, files] : byReason) summary += fmt::format("\n{}: {}", fmt::join(files, ", "), why);
    return summary;
}

void SavingProblems::Clear() {
    std::lock_guard lock(mutex);
    problems.clear();
}

}  // namespace platform
