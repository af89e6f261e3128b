// The scene's builders stand in a tree: a builder (its .cpp and .h together) includes the builders below it
// and the shared layout, never one that includes it back, so a sub-builder never reaches up to its parent.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// File stem -> the stems of the same folder its .cpp and .h include.
using Includes = std::map<std::string, std::set<std::string>>;

Includes ReadIncludes(const fs::path& folder, const std::string& name) {
    Includes includes;
    const std::regex include("^\\s*#\\s*include\\s*\"" + name + "/([A-Za-z0-9_]+)\\.h\"");
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string stem = entry.path().stem().string();
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch match;
            if (std::regex_search(line, match, include) && match[1] != stem) includes[stem].insert(match[1]);
        }
    }
    return includes;
}

bool Reaches(const Includes& includes, const std::string& from, const std::string& to, std::set<std::string>& seen) {
    if (from == to) return true;
    const auto next = includes.find(from);
    if (next == includes.end()) return false;
    for (const auto& stem : next->second)
        if (seen.insert(stem).second && Reaches(includes, stem, to, seen)) return true;
    return false;
}

// Every include "a -> b" where b leads back to a, in the order of the names.
std::vector<std::string> LoopingIncludes(const Includes& includes) {
    std::vector<std::string> found;
    for (const auto& [stem, targets] : includes)
        for (const auto& target : targets) {
            std::set<std::string> seen{target};
            if (Reaches(includes, target, stem, seen)) found.push_back(stem + " -> " + target);
        }
    return found;
}

TEST(BuilderTreeTest, NoFileOfTheSceneIncludesOneThatIncludesItBack) {
    const fs::path scene = fs::path(SIXFOLD_SOURCE_DIR) / "src" / "scene";
    EXPECT_EQ(LoopingIncludes(ReadIncludes(scene, "scene")), std::vector<std::string>{});
}

TEST(BuilderTreeTest, TheCheckFindsALoopThroughAHeaderOrASource) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::vector<std::string> loops;
    };
    const std::vector<Case> cases = {
        {"a tree", {{"Top.cpp", "#include \"f/Mid.h\"\n"}, {"Mid.cpp", "#include \"f/Low.h\"\n"}}, {}},
        {"a file's own header", {{"Top.cpp", "#include \"f/Top.h\"\n"}, {"Top.h", ""}}, {}},
        {"a sub-builder reading its parent's constant",
         {{"Parent.cpp", "#include \"f/Child.h\"\n"}, {"Child.cpp", "  #  include \"f/Parent.h\"\n"}},
         {"Child -> Parent", "Parent -> Child"}},
        {"a loop of three through a header",
         {{"A.h", "#include \"f/B.h\"\n"}, {"B.cpp", "#include \"f/C.h\"\n"}, {"C.cpp", "#include \"f/A.h\"\n"}},
         {"A -> B", "B -> C", "C -> A"}},
        {"another folder's file of the same name",
         {{"Top.cpp", "#include \"g/Low.h\"\n"}, {"Low.cpp", "#include \"f/Top.h\"\n"}},
         {}},
    };
    for (const auto& c : cases) {
        const testing_support::TempFolder root{"builder-tree"};
        fs::create_directories(root.Path() / "f");
        for (const auto& [name, text] : c.files) std::ofstream(root.Path() / "f" / name) << text;
        EXPECT_EQ(LoopingIncludes(ReadIncludes(root.Path() / "f", "f")), c.loops) << c.what;
    }
}

}  // namespace
