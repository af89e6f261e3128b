#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace headless {

// Plays a script of input events and queries through the real frame loop, one command per line (see
// README): pointer events, clicks on named objects, keys, waits, resizes, state and locate queries,
// screenshots and developer commands. Game subsystems add their own state keys and developer commands.
class ScriptRunner {
public:
    // A developer command: receives the words after its name; returns an error text, or nothing.
    using DevCommand = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;

    ScriptRunner(engine::Engine& engine, std::ostream& out);

    // Adds a key of the `state` object, produced by `provider` each time `state` runs.
    void AddState(std::string key, std::function<nlohmann::json()> provider);

    // Adds `dev NAME ...`.
    void AddDevCommand(std::string name, DevCommand command);

    // Adds a command of a subsystem, `NAME ...`, beside the built-in ones.
    void AddCommand(std::string name, DevCommand command);

    // Makes `locate NAME` (and `click NAME`) answer with what `locator` returns instead of the object's rectangle:
    // for objects whose drawn extent is not their rectangle.
    void AddLocator(std::string name, std::function<nlohmann::json()> locator);
    // Adds a count of work in flight in the background (network exchanges) that `settle` waits for.
    void AddInFlight(std::function<int()> count);

    // Takes screenshots when the game has a real window; without one `screenshot` is an error.
    void SetScreenshot(std::function<bool(const std::filesystem::path&)> takeScreenshot);

    // Changes the window size (the default only changes the screen size the game sees).
    void SetResize(std::function<void(int width, int height)> resize);

    // Runs every line; stops at `quit`, at the end, or at the first error, which is written to
    // standard error and the log with the script's name and the line number. Returns the exit code.
    int Run(std::istream& script, std::string_view scriptName);

    // Runs one command line; returns an error text, or nothing when it worked. Before the first frame it
    // first starts the scene, so that a script's first line acts on it as its second would.
    std::optional<std::string> Execute(const std::string& line);

    // True once `quit` ran.
    bool QuitSeen() const { return quitSeen; }

    // The `state` object as it is now.
    nlohmann::json State() const;

    // The `locate` answer for an object; visible means shown and at least partly on the screen.
    nlohmann::json Locate(const engine::GameObject& object) const;

private:
    // A command of the runner itself: receives the line's words, its name first; returns an error text, or nothing.
    using BuiltIn = std::optional<std::string> (ScriptRunner::*)(const std::vector<std::string>& words);
    // The runner's own commands by name; a subsystem's commands come after them.
    static const std::map<std::string, BuiltIn, std::less<>>& BuiltIns();

    std::optional<std::string> ClickCommand(const std::vector<std::string>& words);
    std::optional<std::string> KeyCommand(const std::vector<std::string>& words);
    std::optional<std::string> PadCommand(const std::vector<std::string>& words);
    std::optional<std::string> WaitCommand(const std::vector<std::string>& words);
    std::optional<std::string> FramesCommand(const std::vector<std::string>& words);
    std::optional<std::string> SettleCommand(const std::vector<std::string>& words);
    std::optional<std::string> ResizeCommand(const std::vector<std::string>& words);
    std::optional<std::string> StateCommand(const std::vector<std::string>& words);
    std::optional<std::string> LocateCommand(const std::vector<std::string>& words);
    std::optional<std::string> ScreenshotCommand(const std::vector<std::string>& words);
    std::optional<std::string> DeveloperCommand(const std::vector<std::string>& words);
    std::optional<std::string> QuitCommand(const std::vector<std::string>& words);

    void StartUp();
    void Frames(int count);
    void Wait(double seconds);
    std::optional<std::string> Settle();
    int InFlight() const;
    std::optional<std::string> Pointer(const std::vector<std::string>& words);
    std::optional<std::string> Drag(const std::vector<std::string>& words);
    std::optional<std::string> Click(const std::string& name);

    engine::Engine& engine;
    std::ostream& out;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> stateProviders;
    std::map<std::string, DevCommand> devCommands;
    std::map<std::string, DevCommand> commands;
    std::map<std::string, std::function<nlohmann::json()>, std::less<>> locators;
    std::vector<std::function<int()>> inFlight;
    std::function<bool(const std::filesystem::path&)> screenshot;
    std::function<void(int, int)> resize;
    bool quitSeen = false;
    bool startedUp = false;
};

}  // namespace headless
