#include "platform/SavingProblems.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace platform {

bool SavingProblems::Report(const std::filesystem::path& file, const std::string& why) {
    if (std::any_of(problems.begin(), problems.end(), [&](const Problem& known) { return known.file == file; }))
        return false;
    problems.push_back({file, why});
    return true;
}

const std::vector<SavingProblems::Problem>& SavingProblems::All() { return problems; }

std::string SavingProblems::Summary() {
    if (problems.empty()) return {};
    // One line for each reason, naming its files: three files another user owns fit one line.
    std::vector<std::pair<std::string, std::vector<std::string>>> byReason;
    for (const Problem& problem : problems) {
        auto same = std::find_if(byReason.begin(), byReason.end(), [&](const auto& line) { return line.first == problem.why; });
        if (same == byReason.end()) same = byReason.insert(byReason.end(), {problem.why, {}});
        same->second.push_back(problem.file.filename().string());
    }
    std::string summary = "Progress is not being saved";
    for (const auto& [why, files] : byReason) summary += fmt::format("\n{}: {}", fmt::join(files, ", "), why);
    return summary;
}

void SavingProblems::Clear() { problems.clear(); }

}  // namespace platform
