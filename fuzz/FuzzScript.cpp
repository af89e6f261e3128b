#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "FuzzInput.h"
#include "ScratchFolder.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "headless/HeadlessBackend.h"
#include "headless/ScriptRunner.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "scene/GameScene.h"
#include "state/GameState.h"

#include <sstream>
#include <string>

namespace fuzzing {
namespace {

// Frames one input may run: a few game minutes, so that long waits still leave libFuzzer thousands of inputs
// an hour. A line that starts past the bound is not run.
constexpr std::uint64_t kMostFrames = 20000;

}  // namespace

int FuzzScript(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = FuzzInput::Text(data, size);
    const auto& folder = ScratchFolder::Fresh();
    platform::Paths::UseSingleFolder(folder);
    platform::Settings::Load({platform::Settings::DefaultFile()});
    engine::Prefs::Open(folder / "prefs.json");
    state::GameState::ResetClass();
    engine::Random::Seed(1);
    engine::Screen::SetSize(540, 960);
    {
        headless::HeadlessBackend backend;
        engine::Engine engine(backend);
        scene::GameScene game(engine);
        std::ostringstream out;
        headless::ScriptRunner runner(engine, out);
        game.Register(runner);
        // Line by line, going on past refused lines, so that the lines after a bad one are played as well.
        std::istringstream script{std::string(bytes)};
        const std::uint64_t firstFrame = engine::Time::FrameCount();
        for (std::string line; std::getline(script, line) && !runner.QuitSeen();) {
            if (engine::Time::FrameCount() - firstFrame > kMostFrames) break;
            runner.Execute(line);
        }
        const auto state = runner.State();
        FuzzCheck::That(state.is_object() && state.contains("frame"), "the state is one object with its frame");
        FuzzCheck::That(!state.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict).empty(),
                        "the state is printable JSON");
    }
    state::GameState::ResetClass();
    engine::Prefs::Close();
    platform::Paths::UseSingleFolder({});
    return 0;
}

}  // namespace fuzzing
