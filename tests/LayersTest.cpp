// The folders of src/ stand in the layers that src/layers.txt lists: no file includes a folder its own
// folder may not include, and no two folders can include each other; and the plain rule classes reach no
// engine header, not even through the headers they include.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <queue>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The parsed table. When errors is empty, each folder names just folders from earlier lines, so no
// two of them can reach each other and the table holds no loop.
struct Layers {
    // Folder -> the folders it may include, in the order of the file's lines.
    std::map<std::string, std::set<std::string>> allowed;
    // One entry for each accepted line, so a repeated folder stands here twice although it has one
    // entry in allowed.
    std::vector<std::string> order;
    std::vector<std::string> errors;
};

Layers ReadLayers(const std::string& text) {
    Layers layers;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Skipped lines are still counted, so the numbers in the errors match the lines of the
        // file.
        if (line.empty() || line[0] == '#') continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            layers.errors.push_back("line " + std::to_string(number) + ": no ':'");
            continue;
        }
        const std::string folder = line.substr(0, colon);
        // A repeated folder is an error but is still read on: its later set replaces the earlier
        // one.
        if (layers.allowed.count(folder)) layers.errors.push_back("line " + std::to_string(number) + ": " + folder + " again");
        std::set<std::string> below;
        std::istringstream names(line.substr(colon + 1));
        for (std::string name; names >> name;) {
            // The folder itself is added only after its names are checked, so naming itself is an
            // error like naming a later line. This is what rules out loops: with "low: high"
            // before "high: low", the first line is already reported.
            if (!layers.allowed.count(name))
                layers.errors.push_back("line " + std::to_string(number) + ": " + folder + " names " + name +
                                        ", which is not on a line above");
            below.insert(name);
        }
        layers.allowed[folder] = below;
        layers.order.push_back(folder);
    }
    return layers;
}

// Every include of a folder of `root` that the including file's folder may not include, as "file:line: text".
std::vector<std::string> Crossings(const fs::path& root, const Layers& layers) {
    std::vector<std::string> found;
    // Captures the first part of a quoted path that has a slash. Includes in angle brackets and
    // quoted names without a folder do not match, so they are never reported.
    const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z0-9_]+)/)re");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), root);
        // A file directly in the root, such as layers.txt, has a path of one part and so no folder
        // to judge it by.
        if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end()) continue;
        const std::string folder = relative.begin()->string();
        // A folder without a line in the table is not skipped: the lookup gives end(), and below
        // that counts each include of another folder as a crossing.
        const auto rules = layers.allowed.find(folder);
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            const std::string target = match[1];
            // A quoted path whose first part is no folder of the root belongs to something outside
            // the layers and is passed over.
            if (target == folder || !fs::is_directory(root / target)) continue;
            if (rules == layers.allowed.end() || !rules->second.count(target))
                found.push_back(relative.string() + ":" + std::to_string(number) + ": " + line);
        }
    }
    return found;
}

// The project includes ("folder/File.h") of a file below `root`, relative to it; none for a file that is not there.
std::vector<std::string> ProjectIncludes(const fs::path& root, const std::string& file) {
    std::vector<std::string> found;
    const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z0-9_]+/[A-Za-z0-9_./]+)")re");
    std::ifstream in(root / file);
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_search(line, match, include)) found.push_back(match[1]);
    }
    return found;
}

// The shortest chain of includes from `file` to a header of the folder `banned`, through the project's own
// headers, as "a.cpp -> b.h -> banned/C.h"; empty when `file` reaches none.
std::string ChainTo(const fs::path& root, const std::string& file, const std::string& banned) {
    std::map<std::string, std::string> cameFrom{{file, ""}};
    std::queue<std::string> waiting;
    waiting.push(file);
    while (!waiting.empty()) {
        const std::string current = waiting.front();
        waiting.pop();
        if (current != file && current.rfind(banned + "/", 0) == 0) {
            std::string chain = current;
            for (std::string at = cameFrom[current]; !at.empty(); at = cameFrom[at]) chain = at + " -> " + chain;
            return chain;
        }
        for (const std::string& next : ProjectIncludes(root, current))
            if (cameFrom.emplace(next, current).second) waiting.push(next);
    }
    return "";
}

// A rule kept as a plain class, tested by tables with no engine running: the path of its files without the
// ending (a header, a source or both). One that is still being written may be missing, with a note.
struct PlainRule {
    const char* stem;
    bool mayBeMissing = false;
};

const PlainRule kPlainRules[] = {
    {"board/Placement"},
    {"board/ClearingPlan"},
    {"board/CubeFaces"},
    {"play/OfferDraw"},
    {"tutorial/TutorialStages"},
    {"ads/PowerUpRule", true},
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

const fs::path kSource = fs::path(SIXFOLD_SOURCE_DIR) / "src";

TEST(LayersTest, NoIncludeCrossesTheLayersOfTheSourceFolders) {
    const Layers layers = ReadLayers(Slurp(kSource / "layers.txt"));
    // Comparing the lists rather than their sizes makes a failure print the offending lines.
    EXPECT_EQ(layers.errors, std::vector<std::string>{});
    EXPECT_EQ(Joined(Crossings(kSource, layers)), "");
}

TEST(LayersTest, EveryFolderOfTheSourceHasItsLayer) {
    const Layers layers = ReadLayers(Slurp(kSource / "layers.txt"));
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(kSource))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    // The set is compared for equality, so a folder without a line fails, and so does a line whose
    // folder is gone.
    const std::set<std::string> listed(layers.order.begin(), layers.order.end());
    EXPECT_EQ(folders, listed);
}

TEST(LayersTest, ThePlainRulesReachNoEngineHeader) {
    for (const PlainRule& rule : kPlainRules) {
        SCOPED_TRACE(rule.stem);
        std::vector<std::string> files;
        for (const char* ending : {".h", ".cpp"})
            if (fs::is_regular_file(kSource / (std::string(rule.stem) + ending)))
                files.push_back(std::string(rule.stem) + ending);
        if (files.empty() && rule.mayBeMissing) {
            std::cout << "note: src/" << rule.stem << ".h/.cpp not written yet, so not checked\n";
            continue;
        }
        EXPECT_FALSE(files.empty()) << "src/" << rule.stem
                                    << ".h/.cpp not found: a renamed rule file must be renamed in kPlainRules too";
        for (const std::string& file : files) EXPECT_EQ(ChainTo(kSource, file, "engine"), "");
    }
}

TEST(LayersTest, TheRuleCheckFollowsIncludesToAnEngineHeader) {
    const testing_support::TempFolder rootGuard{"plain-rules"};
    const fs::path root = rootGuard.Path();
    for (const char* folder : {"engine", "board", "state"}) fs::create_directories(root / folder);
    const std::map<std::string, std::string> files = {
        {"engine/Clock.h", ""},
        {"state/Keys.h", "#include \"engine/Clock.h\"\n"},
        {"board/Direct.h", "#include <vector>\n#include \"engine/Clock.h\"\n"},
        {"board/Through.cpp", "#include \"board/Plain.h\"\n#include \"state/Keys.h\"\n"},
        {"board/Plain.h", "#include \"board/Loop.h\"\n#include \"state/Gone.h\"\n// #include \"engine/Clock.h\"\n"},
        {"board/Loop.h", "#include \"board/Plain.h\"\n"},
        {"board/Gone.cpp", "#include \"engine/Missing.h\"\n"},
    };
    for (const auto& [path, text] : files) std::ofstream(root / path) << text;
    struct Case {
        const char* file;
        const char* chain;
    };
    const Case cases[] = {
        {"board/Direct.h", "board/Direct.h -> engine/Clock.h"},
        {"board/Through.cpp", "board/Through.cpp -> state/Keys.h -> engine/Clock.h"},
        {"board/Gone.cpp", "board/Gone.cpp -> engine/Missing.h"},
        {"board/Plain.h", ""},  // an include loop ends; a header that is not there and a comment lead nowhere
    };
    for (const auto& [file, chain] : cases) EXPECT_EQ(ChainTo(root, file, "engine"), chain) << file;
}

TEST(LayersTest, TheCheckFindsAnUpwardIncludeAndABadLayerFile) {
    const testing_support::TempFolder rootGuard{"layers"};
    const fs::path root = rootGuard.Path();
    fs::create_directories(root / "low");
    fs::create_directories(root / "high");
    // Of the three includes only the last one crosses: the first stays in its own folder and the
    // second has angle brackets. Its odd spaces check that the pattern allows blanks around the
    // hash.
    std::ofstream(root / "low" / "Low.cpp") << "#include \"low/Low.h\"\n#include <vector>\n  #  include \"high/High.h\"\n";
    std::ofstream(root / "high" / "High.cpp") << "#include \"low/Low.h\"\n#include \"high/High.h\"\n";
    const Layers layers = ReadLayers("# comment\nlow:\nhigh: low\n");
    EXPECT_EQ(layers.errors, std::vector<std::string>{});
    EXPECT_EQ(Crossings(root, layers), (std::vector<std::string>{"low/Low.cpp:3:   #  include \"high/High.h\""}));

    const Layers loop = ReadLayers("low: high\nhigh: low\nlow:\n");
    EXPECT_EQ(loop.errors, (std::vector<std::string>{"line 1: low names high, which is not on a line above",
                                                     "line 3: low again"}));
}

}  // namespace
