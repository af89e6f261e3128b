// The game's entry point: reads the command line, picks the desktop or the headless backend, builds the
// scene and runs frames until the player quits or the script ends.

#include "Version.h"
#include "desktop/DesktopBackend.h"
#include "desktop/StartFailureBox.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "headless/HeadlessBackend.h"
#include "headless/ScriptRunner.h"
#include "platform/DataFolderLock.h"
#include "platform/Paths.h"
#include "platform/SavingProblems.h"
#include "platform/Settings.h"
#include "platform/SettingsTable.h"
#include "scene/GameScene.h"
#include "scene/NoticeBuilder.h"
#include "state/GameState.h"

#include <CLI/CLI.hpp>

#include <malloc.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <regex>

namespace {

struct Options {
    bool headless = false;
    std::string script;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string size;
    std::string settings;
    bool fullscreen = false;
    bool settingsHelp = false;
};

// Parses "WxH"; the validator has already checked the form.
std::pair<int, int> ParseSize(const std::string& text) {
    auto x = text.find('x');
    return {std::stoi(text.substr(0, x)), std::stoi(text.substr(x + 1))};
}

// The size asked for on the command line, else the settings' window size.
std::pair<int, int> WindowSize(const Options& options) {
    if (!options.size.empty()) return ParseSize(options.size);
    return {platform::Settings::GetInt("window.width", 540), platform::Settings::GetInt("window.height", 960)};
}

int RunScript(headless::ScriptRunner& runner, const std::string& script) {
    if (script == "-") return runner.Run(std::cin, "stdin");
    std::error_code error;
    if (std::filesystem::is_directory(script, error)) {
        std::cerr << "The script " << script << " is a folder, not a file of commands\n";
        engine::Log::Error("The script {} is a folder, not a file of commands", script);
        return 1;
    }
    std::ifstream file(script);
    if (!file) {
        std::cerr << "Cannot open the script " << script << "\n";
        engine::Log::Error("Cannot open the script {}", script);
        return 1;
    }
    return runner.Run(file, script);
}

// The data folder as this run found it: locked for this copy of the game when it takes files, and whether
// progress can be kept in it (and if not, why).
struct DataFolder {
    std::unique_ptr<platform::DataFolderLock> lock;
    bool keepsProgress = false;
    std::string problem;
};

// Makes the data folder and takes its lock; nothing when another copy of the game holds it, or when a
// scripted run could not save.
std::optional<DataFolder> OpenDataFolder(const Options& options) {
    if (!options.dataDir.empty()) platform::Paths::UseSingleFolder(options.dataDir);
    DataFolder data;
    data.keepsProgress = platform::Paths::MakeDataFolder(data.problem);
    // Taken before anything touches the folder (the write check, the log, which opening moves the previous
    // run's aside), so that a second copy changes nothing of the first one's.
    if (data.keepsProgress) {
        std::string lockProblem;
        bool folderRefusesFiles = false;
        data.lock = platform::DataFolderLock::Take(platform::Paths::DataFolder(), lockProblem, folderRefusesFiles);
        if (!data.lock && !folderRefusesFiles) {
            engine::Log::Error("{}", lockProblem);
            if (!options.headless) desktop::StartFailureBox::Show(lockProblem);
            return std::nullopt;
        }
        data.keepsProgress = platform::Paths::CheckDataFolder(data.problem);
    }
    // A scripted run that cannot save proves nothing about saving; it stops before it starts.
    if (!data.keepsProgress && options.headless) {
        engine::Log::Error("Sixfold cannot keep its data: {}", data.problem);
        return std::nullopt;
    }
    return data;
}

// Opens the log in the data folder and clears what an earlier run killed in the middle of saving left.
void StartLog(const DataFolder& data) {
    engine::Log::OpenFile(platform::Paths::LogFolder());
    engine::Log::Info("Sixfold {} starting", sixfold::kVersion);
    if (!data.keepsProgress) engine::Log::Warning("Progress is not kept this run: {}", data.problem);
    // The unfinished copies lie beside their files; the lock makes this copy of the game the only writer of
    // the folder, so those copies can go.
    if (data.lock)
        if (int removed = engine::AtomicFile::RemoveLeftovers(platform::Paths::DataFolder()); removed > 0)
            engine::Log::Info("Removed {} unfinished save file(s) left by an earlier run", removed);
}

// Reads the settings over their defaults, prepares the save store, seeds the random draws and opens the
// preferences.
void LoadSettings(const Options& options) {
    std::vector<std::filesystem::path> layers{platform::Settings::DefaultFile(), platform::Paths::UserSettingsFile()};
    if (!options.settings.empty()) layers.emplace_back(options.settings);
    platform::Settings::Load(layers);
    state::GameState::PrepareStore();

    engine::Random::Seed(options.seed ? *options.seed : std::random_device{}());
    engine::Prefs::Open(platform::Paths::DataFolder() / "prefs.json");
}

// Plays the built game: the script, or frames until the player quits.
int Play(engine::Engine& engine, scene::GameScene& game, const Options& options, const DataFolder& data,
         desktop::DesktopBackend* window, std::chrono::steady_clock::time_point started) {
    // The scene has opened the save and the databases; any of them that cannot be saved to is named.
    const std::string notice =
        data.keepsProgress ? platform::SavingProblems::Summary() : "Progress is not being saved on this computer";
    if (!notice.empty()) scene::NoticeBuilder::Build(engine.GetScene(), game, notice);

    if (!options.script.empty()) {
        headless::ScriptRunner runner(engine, std::cout);
        game.Register(runner);
        if (window) {
            runner.SetScreenshot([&](const std::filesystem::path& png) { return window->Screenshot(engine, png); });
            runner.SetResize([&](int w, int h) { window->Resize(w, h); });
        }
        return RunScript(runner, options.script);
    }

    engine.RunFrame();
    auto firstFrame = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    engine::Log::Info("First frame drawn {:.1f} ms after start", firstFrame.count());
    while (!engine.QuitRequested()) engine.RunFrame();
    return 0;
}

// The fixed-clock run of a script.
int PlayHeadless(const Options& options, const DataFolder& data, std::chrono::steady_clock::time_point started) {
    const auto [width, height] = WindowSize(options);
    headless::HeadlessBackend backend;
    engine::Screen::SetSize(width, height);
    engine::Engine engine(backend);
    scene::GameScene game(engine);
    return Play(engine, game, options, data, nullptr, started);
}

// The real window at the size asked for; 1 when it cannot open. The scene needs no window, so it is built (and
// its pictures painted) on a worker while this thread opens the window and its GL context. Until the worker
// hands the scene over, it alone touches the engine and what the scene makes, and this thread only SDL, GL and
// the renderer; the screen has the window's first size meanwhile.
int PlayInWindow(const Options& options, const DataFolder& data, std::chrono::steady_clock::time_point started) {
    const auto [width, height] = WindowSize(options);
    const std::unique_ptr<desktop::DesktopBackend> window =
        desktop::DesktopBackend::StartVideo({width, height, options.fullscreen, options.size.empty()});
    if (!window) return 1;
    engine::Engine engine(*window);
    auto building = std::async(std::launch::async, [&engine] {
        auto game = std::make_unique<scene::GameScene>(engine);
        desktop::DesktopBackend::PaintShownPictures(engine);
        return game;
    });
    const bool opened = window->OpenWindow();
    const std::unique_ptr<scene::GameScene> game = building.get();
    if (!opened) return 1;
    return Play(engine, *game, options, data, window.get(), started);
}

int Run(const Options& options, std::chrono::steady_clock::time_point started) {
    const std::optional<DataFolder> data = OpenDataFolder(options);
    if (!data) return 1;
    StartLog(*data);
    LoadSettings(options);
    return options.headless ? PlayHeadless(options, *data, started) : PlayInWindow(options, *data, started);
}

// What a stop that the game's own handling let through says, on the terminal; the exit code is 1.
int Stopped(const char* what) {
    std::cerr << "Sixfold stopped: " << what << "\n";
    return 1;
}

int Start(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
#ifdef __GLIBC__
    // Large blocks (pictures, texts, sound) get pages of their own that go back to the system when freed.
    // Left to itself glibc raises this threshold after each such free, so that later ones land in the
    // heap, which fragments and never shrinks.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // Named here, not after argv[0], so that --help shows the command a player types, wherever it was run from.
    CLI::App app{"Sixfold: a puzzle on the outside of a cube", "sixfold"};
    app.set_version_flag("-V,--version", std::string("sixfold ") + sixfold::kVersion);
    Options options;
    app.add_flag("--headless", options.headless, "Run without window, sound or network on a fixed 60 Hz clock");
    app.add_option("--script", options.script, "Play a script of commands (a file, or - for standard input)");
    app.add_option("--seed", options.seed, "Seed of every random draw, for runs that replay exactly");
    app.add_option("--data-dir", options.dataDir, "Keep saves, preferences, databases and logs in this folder");
    app.add_option("--size", options.size, "Screen size in pixels, WIDTHxHEIGHT")
        ->check(CLI::Validator(
            [](std::string& value) {
                static const std::regex form("[1-9][0-9]{1,4}x[1-9][0-9]{1,4}");
                return std::regex_match(value, form) ? std::string() : "must look like 540x960";
            },
            "WIDTHxHEIGHT"));
    app.add_option("--settings", options.settings, "A settings file laid over the defaults")->check(CLI::ExistingFile);
    app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen (F11 toggles it)");
    app.add_flag("--settings-help", options.settingsHelp,
                 "List every setting a settings file may hold: key, kind, default, range and meaning");
    app.get_option("--headless")->needs(app.get_option("--script"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }
    if (options.settingsHelp) {
        std::cout << platform::SettingsTable::Reference();
        return 0;
    }
    int code = 1;
    try {
        code = Run(options, started);
    } catch (const std::exception& e) {
        engine::Log::Error("Sixfold stopped: {}", e.what());
        std::cerr << "Sixfold stopped: " << e.what() << "\n";
    } catch (...) {
        engine::Log::Error("Sixfold stopped: an unknown error");
        std::cerr << "Sixfold stopped: an unknown error\n";
    }
    engine::Log::Flush();
    return code;
}
}  // namespace

// Nothing leaves the game unreported: what escapes the command line, the settings' reference or the log's last
// flush ends it with its message rather than through the runtime's abort.
int main(int argc, char** argv) {
    try {
        return Start(argc, argv);
    } catch (const std::exception& e) {
        return Stopped(e.what());
    } catch (...) {
        return Stopped("an unknown error");
    }
}
