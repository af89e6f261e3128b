// What a packager gets: the files `cmake --install` lays out, and the desktop file and the AppStream
// metainfo as the freedesktop validators see them.

#include "engine/AtomicFile.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kAppId = SIXFOLD_APP_ID;

std::string ReadAll(const fs::path& file) { return engine::AtomicFile::Read(file).value_or(""); }

TEST(PackagingTest, TheDesktopFilePassesTheValidatorAndLaunchesWithNotice) {
    const fs::path file = fs::path(SIXFOLD_SOURCE_DIR) / "packaging" / (kAppId + ".desktop");
    auto run = testing_support::RunProgram("desktop-file-validate " + file.string());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "") << "no warning either";
    const std::string text = ReadAll(file);
    for (const char* line : {"\nIcon=io.github.sixfold.Sixfold\n", "\nStartupNotify=true\n", "\nKeywords=", "\nExec=sixfold\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(PackagingTest, TheMetainfoPassesTheValidatorAndNamesThisVersion) {
    const fs::path file = fs::path(SIXFOLD_BUILD_DIR) / "packaging" / (kAppId + ".metainfo.xml");
    auto run = testing_support::RunProgram("appstreamcli validate --no-net " + file.string());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("<release version=\"" SIXFOLD_VERSION "\""), std::string::npos) << text;
    for (const char* part : {"<description>", "<screenshots>", "<content_rating", "<launchable type=\"desktop-id\">"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

// A stripped install into a staging folder, as a package build does it; the installed game starts from
// there and names no folder of the build machine.
TEST(PackagingTest, AnInstallLaysOutTheGameItsDataAndItsDesktopMetadata) {
    const testing_support::TempFolder stage("install");
    auto install = testing_support::RunProgram("DESTDIR=" + stage.String() + " cmake --install " SIXFOLD_BUILD_DIR
                                               " --prefix /usr --strip");
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;

    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(stage.Path()))
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), stage.Path()).string());
    const std::set<std::string> expected{
        "usr/bin/sixfold",
        "usr/share/sixfold/default.json",
        "usr/share/applications/" + kAppId + ".desktop",
        "usr/share/metainfo/" + kAppId + ".metainfo.xml",
        "usr/share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
        "usr/share/icons/hicolor/symbolic/apps/" + kAppId + "-symbolic.svg",
        "usr/share/man/man6/sixfold.6",
        "usr/share/doc/sixfold/LICENSE",
    };
    EXPECT_EQ(files, expected);

    const fs::path binary = stage.Path() / "usr/bin/sixfold";
    auto version = testing_support::RunProgram(binary.string() + " -V");
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "sixfold " SIXFOLD_VERSION "\n");
    // UBSan's type descriptions name lambdas by their source file; a shipped build has none.
    if (!SIXFOLD_SANITIZED) {
        EXPECT_EQ(ReadAll(binary).find(SIXFOLD_SOURCE_DIR), std::string::npos)
            << "the installed game names no folder of the build machine";
    }
    auto symbols = testing_support::RunProgram("file " + binary.string());
    if (symbols.exitCode == 0) {
        EXPECT_NE(symbols.out.find(", stripped"), std::string::npos) << symbols.out;
    }
}

}  // namespace
