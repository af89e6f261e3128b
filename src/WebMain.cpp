// The web page's entry point: the game on the page's canvas, its data kept in the browser's IndexedDB
// (mounted at /data by the page before this starts), one frame per animation frame of the browser, and
// sixfold_run_script for the page's runScript.

#include "Version.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "headless/ScriptRunner.h"
#include "platform/DataFolderLock.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "scene/GameScene.h"
#include "scene/NoticeBuilder.h"
#include "state/GameState.h"
#include "web/WebBackend.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

namespace {

// The whole game of the page; it lives as long as the page.
struct Page {
    std::unique_ptr<platform::DataFolderLock> dataLock;
    std::unique_ptr<web::WebBackend> backend;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<scene::GameScene> game;
    std::ostringstream scriptOutput;
    std::unique_ptr<headless::ScriptRunner> runner;
    double started = 0.0;
    bool firstFrameLogged = false;
};

Page* page = nullptr;

// Asks the page to copy the data folder into IndexedDB (it gathers requests that come while one runs).
void Persist() {
    EM_ASM({
        if (Module.sixfoldPersist) Module.sixfoldPersist();
    });
}

void Frame(void*) {
    try {
        page->engine->RunFrame();
    } catch (const std::exception& e) {
        engine::Log::Error("Sixfold stopped: {}", e.what());
        std::cerr << "Sixfold stopped: " << e.what() << "\n";
        emscripten_cancel_main_loop();
        return;
    }
    if (!page->firstFrameLogged) {
        page->firstFrameLogged = true;
        engine::Log::Info("First frame drawn {:.1f} ms after start", emscripten_get_now() - page->started);
        EM_ASM({
            if (Module.sixfoldFirstFrame) Module.sixfoldFirstFrame();
        });
    }
}

}  // namespace

// Plays a script of the headless runner's commands through the page's game at 60 frames a second of
// script time; returns, in memory the caller frees, {"code": exit code, "output": the runner's lines,
// "error": what stopped it}.
extern "C" EMSCRIPTEN_KEEPALIVE char* sixfold_run_script(const char* text) {
    nlohmann::json result;
    if (page == nullptr) {
        result = {{"code", 1}, {"output", ""}, {"error", "The game has not started"}};
    } else {
        page->scriptOutput.str("");
        std::ostringstream errors;
        std::streambuf* previous = std::cerr.rdbuf(errors.rdbuf());
        std::istringstream script(text);
        page->backend->SetScripted(true);
        const int code = page->runner->Run(script, "runScript");
        page->backend->SetScripted(false);
        std::cerr.rdbuf(previous);
        result = {{"code", code}, {"output", page->scriptOutput.str()}, {"error", errors.str()}};
        Persist();
    }
    const std::string reply = result.dump();
    char* copy = static_cast<char*>(std::malloc(reply.size() + 1));
    std::memcpy(copy, reply.c_str(), reply.size() + 1);
    return copy;
}

// The browser's back: the back key of a phone.
extern "C" EMSCRIPTEN_KEEPALIVE void sixfold_back() {
    if (page != nullptr) page->engine->QueueKey(engine::Key::Escape);
}

namespace {

int Start() {
    page = new Page();
    page->started = emscripten_get_now();
    platform::Paths::UseSingleFolder("/data");
    std::string dataProblem;
    bool keepsProgress = platform::Paths::MakeDataFolder(dataProblem);
    // Taken before the write check touches the folder, as on the desktop.
    if (keepsProgress) {
        std::string lockProblem;
        bool folderRefusesFiles = false;
        page->dataLock = platform::DataFolderLock::Take(platform::Paths::DataFolder(), lockProblem, folderRefusesFiles);
        if (!page->dataLock) engine::Log::Warning("{}", lockProblem);
        keepsProgress = platform::Paths::CheckDataFolder(dataProblem);
    }
    // The page's log is the browser's console: no file, whose flushing would need a thread of its own.
    engine::Log::Info("Sixfold {} starting in the browser", sixfold::kVersion);
    if (!keepsProgress) engine::Log::Warning("Progress is not kept this run: {}", dataProblem);
    if (page->dataLock)
        if (int removed = engine::AtomicFile::RemoveLeftovers(platform::Paths::DataFolder()); removed > 0)
            engine::Log::Info("Removed {} unfinished save file(s) left by an earlier visit", removed);

    platform::Settings::Load({platform::Settings::DefaultFileFor("/bin/sixfold"), platform::Paths::UserSettingsFile()});
    state::GameState::PrepareStore();
    engine::Random::Seed(std::random_device{}());
    engine::Prefs::Open(platform::Paths::DataFolder() / "prefs.json");

    page->backend = web::WebBackend::Create();
    if (!page->backend) {
        engine::Log::Flush();
        return 1;
    }
    page->engine = std::make_unique<engine::Engine>(*page->backend);
    page->game = std::make_unique<scene::GameScene>(*page->engine);
    if (!keepsProgress)
        scene::NoticeBuilder::Build(page->engine->GetScene(), *page->game, "Progress is not being saved in this browser");
    page->runner = std::make_unique<headless::ScriptRunner>(*page->engine, page->scriptOutput);
    page->game->Register(*page->runner);
    // main returns, the page stays: the game lives in `page` and runs on the browser's animation frames.
    emscripten_set_main_loop_arg(&Frame, nullptr, 0, EM_FALSE);
    return 0;
}

}  // namespace

int main() {
    try {
        return Start();
    } catch (const std::exception& e) {
        engine::Log::Error("Sixfold stopped: {}", e.what());
        std::cerr << "Sixfold stopped: " << e.what() << "\n";
    }
    engine::Log::Flush();
    return 1;
}
