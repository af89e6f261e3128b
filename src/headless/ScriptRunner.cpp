/*
 * Plays a text script against the engine, one command per line, and stops at the first line that
 * fails. Run reads a line, Execute splits it into words and picks a handler, first from the
 * built-in table and then from the commands the host registered. Handlers report failure by
 * returning a message and success by returning nothing. Input handlers queue their events and then
 * run frames, since queued input needs a frame to take effect, while queries print one line of
 * JSON and let no game time pass. Hooks for state, locators, screenshots and resizing must be
 * registered before the script line that relies on them.
 */
#include "headless/ScriptRunner.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <thread>

namespace headless {
namespace {

// Game time a single `wait`, `frames` or `drag` may take: far beyond any scene a script plays, and short
// enough that a slip of the finger in a number still ends the run in minutes.
constexpr double kLongestWait = 600.0;
constexpr double kLongestDrag = 60.0;
// Turns seconds into frame counts, so the longest `frames` is 600 * 60 = 36000, and also paces
// `settle` in real time.
constexpr double kFrameRate = 60.0;
// Real time `settle` waits for background work before it gives up.
constexpr auto kLongestSettle = std::chrono::seconds(30);

// Splits on whitespace with no quoting, so an argument cannot contain a space. A blank line gives
// an empty vector, which callers must check before reading words[0].
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The whole word must be a number: "1.5s" is refused because parsing stops before the end.
// from_chars also accepts "inf" and "nan", so the finite check keeps those out of the range tests
// and time sums of the callers.
std::optional<double> Number(const std::string& word) {
    double value = 0.0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Refuses "2.5", where parsing stops at the point, and values that do not fit an int, which
// from_chars reports as an error.
std::optional<int> Whole(const std::string& word) {
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// Reads the numbers words[first..] into `values`; false when one is missing or not a number.
bool Numbers(const std::vector<std::string>& words, std::size_t first, std::size_t count, std::vector<double>& values) {
    // Keeps words[i] below in range. Surplus words pass here, so callers compare the word count
    // themselves.
    if (words.size() < first + count) return false;
    values.clear();
    for (std::size_t i = first; i < first + count; ++i) {
        auto v = Number(words[i]);
        if (!v) return false;
        values.push_back(*v);
    }
    return true;
}

// The point of the screen nearest to (x, y): the pointer never leaves the screen, however far a script
// sends it (a number far outside would not even fit a float).
glm::vec2 ScreenPoint(double x, double y) {
    return {float(std::clamp(x, 0.0, double(engine::Screen::Width()))),
            float(std::clamp(y, 0.0, double(engine::Screen::Height())))};
}

// True when the rectangle covers part of the screen (an edge alone does not count).
bool OnScreen(const engine::ScreenRect& rect) {
    // Strict comparisons leave out a rectangle that only touches an edge: x = -50 with width 50
    // ends at 0 and does not count.
    return rect.x < float(engine::Screen::Width()) && rect.x + rect.width > 0.0f &&
           rect.y < float(engine::Screen::Height()) && rect.y + rect.height > 0.0f;
}

// The on-screen box of a world-space box through the first active camera (lowest depth), from its corners in
// front of the camera; nothing when there is no camera or the whole box lies behind it.
std::optional<engine::ScreenRect> ProjectBox(engine::Scene& scene, const engine::Transform& transform) {
    const engine::Camera* camera = nullptr;
    // The strict comparison keeps the first camera found when two share the lowest depth.
    for (const auto& object : scene.Objects())
        if (auto* c = object->GetComponent<engine::Camera>(); c && c->IsActiveAndEnabled())
            if (!camera || c->Depth() < camera->Depth()) camera = c;
    if (!camera) return std::nullopt;
    // The bounds start inside out, so the first corner in front of the camera sets both of them.
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    glm::mat4 world = transform.LocalToWorldMatrix();
    bool inFront = false;
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of `corner` choose the signs of x, y and z: corner 5 (binary 101) is
        // (0.5, -0.5, 0.5). The box is a unit cube around the origin, so its size in the world
        // comes from the transform's scale alone.
        glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(world * glm::vec4(local, 1.0f)));
        // A point at or behind the camera has no usable screen position. A box that straddles the
        // camera is therefore measured by its remaining corners only.
        if (screen.z <= 0.0f) continue;
        inFront = true;
        low = glm::min(low, glm::vec2(screen));
        high = glm::max(high, glm::vec2(screen));
    }
    if (!inFront) return std::nullopt;
    return engine::ScreenRect{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

// Resizing only changes the engine's screen size until SetResize puts something else in its place.
// The output stream is not copied, so it must outlive the runner.
ScriptRunner::ScriptRunner(engine::Engine& e, std::ostream& output)
    : engine(e), out(output), resize([](int w, int h) { engine::Screen::SetSize(w, h); }) {}

// Providers run afresh on each `state`, in the order they were added. A repeated key, or one of
// "frame", "time" and "screen", replaces the earlier value in the output.
void ScriptRunner::AddState(std::string key, std::function<nlohmann::json()> provider) {
    stateProviders.emplace_back(std::move(key), std::move(provider));
}

// Reached through `dev NAME ...`, so these names cannot clash with ordinary commands. Adding a
// name again replaces its command.
void ScriptRunner::AddDevCommand(std::string name, DevCommand command) { devCommands[std::move(name)] = std::move(command); }

// `settle` adds up these counts and waits until the sum is no longer above zero.
void ScriptRunner::AddInFlight(std::function<int()> count) { inFlight.push_back(std::move(count)); }

// Built-ins are looked up first, so a command registered under a built-in's name is never reached.
void ScriptRunner::AddCommand(std::string name, DevCommand command) { commands[std::move(name)] = std::move(command); }

void ScriptRunner::SetScreenshot(std::function<bool(const std::filesystem::path&)> takeScreenshot) {
    screenshot = std::move(takeScreenshot);
}

// `resize` calls this without testing for an empty function, so `value` must hold a callable.
void ScriptRunner::SetResize(std::function<void(int, int)> value) { resize = std::move(value); }

// Returns 1 at the first failing line and 0 otherwise, also when the script quits early. Blank and
// comment lines count towards the reported line number.
int ScriptRunner::Run(std::istream& script, std::string_view scriptName) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        if (auto error = Execute(line)) {
            std::cerr << scriptName << ":" << number << ": " << *error << "\n";
            engine::Log::Error("Script {} line {}: {}", scriptName, number, *error);
            return 1;
        }
        // Checked after each line, so nothing behind a `quit` is executed, and a game that asks to
        // quit ends the script without an error.
        if (quitSeen || engine.QuitRequested()) break;
    }
    return 0;
}

// May run fewer frames than asked, because a quit request ends the loop.
void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count && !engine.QuitRequested(); ++i) engine.RunFrame();
}

// Runs whole frames, so it can overshoot the requested time by part of a frame. The 1e-9 absorbs
// rounding in the summed time, which could otherwise cost one frame more, and a wait of 0 runs no
// frame.
void ScriptRunner::Wait(double seconds) {
    // Game time, not frame counts: with a real window frames last as long as they last.
    const double until = engine::Time::Now() + seconds;
    while (engine::Time::Now() + 1e-9 < until && !engine.QuitRequested()) engine.RunFrame();
}

int ScriptRunner::InFlight() const {
    int total = 0;
    for (const auto& count : inFlight) total += count();
    return total;
}

// Returns at once, without a frame, when nothing is in flight. A quit request also counts as
// success; only the time limit gives an error.
std::optional<std::string> ScriptRunner::Settle() {
    // Frames keep coming at their own pace while the background works in real time, so game time runs
    // no faster than the clock on the wall and timers see the wait as a player would.
    const auto start = std::chrono::steady_clock::now();
    const auto frame = std::chrono::duration<double>(1.0 / kFrameRate);
    auto next = start;
    while (InFlight() > 0 && !engine.QuitRequested()) {
        if (std::chrono::steady_clock::now() - start > kLongestSettle)
            return "'settle': " + std::to_string(InFlight()) + " background exchanges still in flight after " +
                   std::to_string(kLongestSettle.count()) + " s";
        // Deadlines advance from the previous deadline, not from the current time, so after a slow
        // frame the next sleeps are shorter and the pace still averages 60 frames a second.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
        std::this_thread::sleep_until(next);
        engine.RunFrame();
    }
    return std::nullopt;
}

// Serves `press`, `move`, `release` and `tap`, told apart by words[0]. Numbers ensures there are
// at least two coordinates, and the size test refuses extra words.
std::optional<std::string> ScriptRunner::Pointer(const std::vector<std::string>& words) {
    std::vector<double> v;
    if (!Numbers(words, 1, 2, v) || words.size() != 3) return "'" + words[0] + "' needs X Y in screen pixels";
    const glm::vec2 p = ScreenPoint(v[0], v[1]);
    using Kind = engine::PointerChange::Kind;
    if (words[0] == "tap") {
        // Both changes are queued before the same frame, so a tap takes one frame, whereas
        // separate `press` and `release` lines take one each.
        engine.QueuePointer({Kind::Press, p});
        engine.QueuePointer({Kind::Release, p});
    } else {
        // Any word other than "press" and "move" becomes a release, so a new word mapped to this
        // handler in BuiltIns needs its own case here.
        Kind kind = words[0] == "press" ? Kind::Press : words[0] == "move" ? Kind::Move : Kind::Release;
        engine.QueuePointer({kind, p});
    }
    Frames(1);
    return std::nullopt;
}

// The press, each move and the release get a frame of their own. The default 0.25 s thus takes 1 +
// 15 + 1 = 17 frames.
std::optional<std::string> ScriptRunner::Drag(const std::vector<std::string>& words) {
    std::vector<double> v;
    if (!Numbers(words, 1, 4, v) || words.size() > 6) return "'drag' needs X1 Y1 X2 Y2 [SECONDS]";
    double seconds = 0.25;
    if (words.size() == 6) {
        auto s = Number(words[5]);
        if (!s || *s < 0 || *s > kLongestDrag)
            return "'drag' takes a duration of 0 to " + std::to_string(int(kLongestDrag)) + " seconds";
        seconds = *s;
    }
    const glm::vec2 from = ScreenPoint(v[0], v[1]);
    const glm::vec2 to = ScreenPoint(v[2], v[3]);
    using Kind = engine::PointerChange::Kind;
    engine.QueuePointer({Kind::Press, from});
    Frames(1);
    // At least one step, so a duration of 0 still moves to the end point and the division below
    // never has a zero divisor.
    const int steps = std::max(1, int(std::lround(seconds * kFrameRate)));
    for (int i = 1; i <= steps; ++i) {
        // The fraction reaches 1 at the last step. From x = 0 to x = 300 in 15 steps, the pointer
        // moves 20 pixels a frame.
        engine.QueuePointer({Kind::Move, from + (to - from) * (float(i) / float(steps))});
        Frames(1);
    }
    engine.QueuePointer({Kind::Release, to});
    Frames(1);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Click(const std::string& name) {
    engine::GameObject* object = engine.GetScene().Find(name);
    if (!object) return "no object named '" + name + "'";
    // The answer may come from a registered locator, which must then supply a boolean "visible"
    // and a "rect" of x, y, width and height.
    nlohmann::json where = Locate(*object);
    if (!where["visible"].get<bool>()) return "object '" + name + "' is not visible";
    // The centre of the part on the screen: an object partly off the screen is clicked where it shows.
    const auto& r = where["rect"];
    const glm::vec2 corner(r[0].get<float>(), r[1].get<float>());
    const glm::vec2 size(r[2].get<float>(), r[3].get<float>());
    const glm::vec2 screenSize{float(engine::Screen::Width()), float(engine::Screen::Height())};
    // Cuts the rectangle to the screen, then takes the middle: x = -40 with width 100 shows from 0
    // to 60 and is clicked at 30.
    const glm::vec2 centre = (glm::max(corner, glm::vec2(0.0f)) + glm::min(corner + size, screenSize)) * 0.5f;
    using Kind = engine::PointerChange::Kind;
    engine.QueuePointer({Kind::Press, centre});
    engine.QueuePointer({Kind::Release, centre});
    Frames(1);
    return std::nullopt;
}

void ScriptRunner::StartUp() {
    // Before the first frame nothing has started: a command would reach components whose Start has not
    // set them up yet (a click would find the screen flow without its listeners), so it would do nothing.
    if (startedUp) return;
    startedUp = true;
    // Once frames have run, the engine has done its own starting, so there is nothing to catch up
    // on.
    if (engine::Time::FrameCount() != 0) return;
    // Layout goes first, so that Start code reading interface rectangles finds them laid out.
    for (auto* canvas : engine.Events().Canvases()) canvas->Layout();
    engine.GetScene().RunStarts();
}

// Built once, on the first call. Each handler receives all the words with the command itself at
// index 0, which is why their size checks count one more than the arguments.
const std::map<std::string, ScriptRunner::BuiltIn, std::less<>>& ScriptRunner::BuiltIns() {
    static const std::map<std::string, BuiltIn, std::less<>> table = {
        {"press", &ScriptRunner::Pointer},
        {"move", &ScriptRunner::Pointer},
        {"release", &ScriptRunner::Pointer},
        {"tap", &ScriptRunner::Pointer},
        {"drag", &ScriptRunner::Drag},
        {"click", &ScriptRunner::ClickCommand},
        {"key", &ScriptRunner::KeyCommand},
        {"pad", &ScriptRunner::PadCommand},
        {"wait", &ScriptRunner::WaitCommand},
        {"frames", &ScriptRunner::FramesCommand},
        {"settle", &ScriptRunner::SettleCommand},
        {"resize", &ScriptRunner::ResizeCommand},
        {"state", &ScriptRunner::StateCommand},
        {"locate", &ScriptRunner::LocateCommand},
        {"screenshot", &ScriptRunner::ScreenshotCommand},
        {"dev", &ScriptRunner::DeveloperCommand},
        {"quit", &ScriptRunner::QuitCommand},
    };
    return table;
}

std::optional<std::string> ScriptRunner::Execute(const std::string& line) {
    auto words = Words(line);
    // Only a '#' at the start of the first word makes a comment; later in the line it is an
    // ordinary argument. Such lines return before StartUp and so leave the scene untouched.
    if (words.empty() || words[0].starts_with('#')) return std::nullopt;
    StartUp();
    const std::string& command = words[0];
    // Built-ins get the command word too, while registered commands get only the words after it.
    if (auto it = BuiltIns().find(command); it != BuiltIns().end()) return (this->*(it->second))(words);
    if (auto it = commands.find(command); it != commands.end())
        return it->second(std::vector<std::string>(words.begin() + 1, words.end()));
    return "unknown command '" + command + "'";
}

std::optional<std::string> ScriptRunner::ClickCommand(const std::vector<std::string>& words) {
    if (words.size() != 2) return "'click' needs the name of one object";
    return Click(words[1]);
}

std::optional<std::string> ScriptRunner::KeyCommand(const std::vector<std::string>& words) {
    if (words.size() != 2) return "'key' needs a key name";
    engine::Key key = engine::KeyFromName(words[1]);
    if (key == engine::Key::Other) return "unknown key '" + words[1] + "'";
    engine.QueueKey(key);
    Frames(1);
    return std::nullopt;
}

// Connecting and disconnecting change the state directly, then run a frame so the game can react
// before the next line. Buttons are queued instead, and only while a controller is connected.
std::optional<std::string> ScriptRunner::PadCommand(const std::vector<std::string>& words) {
    if (words.size() != 2) return "'pad' needs a button name, 'connect' or 'disconnect'";
    if (words[1] == "connect" || words[1] == "disconnect") {
        engine::Input::SetPadConnected(words[1] == "connect");
        Frames(1);
        return std::nullopt;
    }
    engine::PadButton button = engine::PadButtonFromName(words[1]);
    if (button == engine::PadButton::Other) return "unknown controller button '" + words[1] + "'";
    if (!engine::Input::PadConnected()) return "no controller is connected: 'pad connect' first";
    engine.QueuePadButton(button);
    Frames(1);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::WaitCommand(const std::vector<std::string>& words) {
    // A wrong word count becomes an empty value, so it shares the error message with a bad number.
    auto s = words.size() == 2 ? Number(words[1]) : std::nullopt;
    if (!s || *s < 0 || *s > kLongestWait)
        return "'wait' needs a number of seconds, 0 to " + std::to_string(int(kLongestWait));
    Wait(*s);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::FramesCommand(const std::vector<std::string>& words) {
    auto n = words.size() == 2 ? Whole(words[1]) : std::nullopt;
    if (!n || *n < 0 || *n > int(kLongestWait * kFrameRate))
        return "'frames' needs a whole number of frames, 0 to " + std::to_string(int(kLongestWait * kFrameRate));
    Frames(*n);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::SettleCommand(const std::vector<std::string>& words) {
    if (words.size() != 1) return "'settle' takes no arguments";
    return Settle();
}

std::optional<std::string> ScriptRunner::ResizeCommand(const std::vector<std::string>& words) {
    auto w = words.size() == 3 ? Whole(words[1]) : std::nullopt;
    auto h = words.size() == 3 ? Whole(words[2]) : std::nullopt;
    if (!w || !h || *w <= 0 || *h <= 0) return "'resize' needs a width and a height in pixels";
    // The new size is in place before the frame runs, so that frame already works with it.
    resize(*w, *h);
    Frames(1);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::StateCommand(const std::vector<std::string>& words) {
    if (words.size() != 1) return "'state' takes no arguments";
    // dump() without an indent stays on one line, and endl flushes it, so a program reading the
    // output gets the answer at once.
    out << State().dump() << std::endl;
    return std::nullopt;
}

// Unlike `click`, an object that is not visible is no error here; the JSON says so instead.
std::optional<std::string> ScriptRunner::LocateCommand(const std::vector<std::string>& words) {
    if (words.size() != 2) return "'locate' needs the name of one object";
    engine::GameObject* object = engine.GetScene().Find(words[1]);
    if (!object) return "no object named '" + words[1] + "'";
    out << Locate(*object).dump() << std::endl;
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::ScreenshotCommand(const std::vector<std::string>& words) {
    if (words.size() != 2) return "'screenshot' needs a file name";
    if (!screenshot) return "'screenshot' needs a real window: run without --headless";
    if (!screenshot(words[1])) return "could not write the screenshot " + words[1];
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::DeveloperCommand(const std::vector<std::string>& words) {
    if (words.size() < 2) return "'dev' needs a developer command";
    auto it = devCommands.find(words[1]);
    if (it == devCommands.end()) return "unknown developer command '" + words[1] + "'";
    // Drops both "dev" and the command's name; the size check above keeps begin() + 2 within the
    // vector.
    return it->second(std::vector<std::string>(words.begin() + 2, words.end()));
}

std::optional<std::string> ScriptRunner::QuitCommand(const std::vector<std::string>& words) {
    if (words.size() != 1) return "'quit' takes no arguments";
    // Only sets a flag for Run to see after this line; the engine itself is not asked to quit.
    quitSeen = true;
    return std::nullopt;
}

nlohmann::json ScriptRunner::State() const {
    nlohmann::json state = {{"frame", engine::Time::FrameCount()},
                            {"time", engine::Time::Now()},
                            {"screen", {{"width", engine::Screen::Width()}, {"height", engine::Screen::Height()}}}};
    for (const auto& [key, provider] : stateProviders) state[key] = provider();
    return state;
}

// Replaces the whole of Locate's answer for objects with exactly this name; nothing is added to or
// checked in what the locator returns.
void ScriptRunner::AddLocator(std::string name, std::function<nlohmann::json()> locator) {
    locators[std::move(name)] = std::move(locator);
}

nlohmann::json ScriptRunner::Locate(const engine::GameObject& object) const {
    if (auto found = locators.find(object.Name()); found != locators.end()) return found->second();
    engine::ScreenRect rect;
    bool visible = object.ActiveInHierarchy();
    // Interface corners are used directly as screen pixels, while other objects have to be
    // projected through a camera.
    if (auto* r = dynamic_cast<const engine::RectTransform*>(&object.GetTransform())) {
        auto corners = r->GetWorldCorners();
        glm::vec2 low(corners[0]);
        glm::vec2 high(corners[0]);
        // Takes the extremes of all corners, so a rotated rectangle gets its upright bounding box.
        for (const auto& c : corners) {
            low = glm::min(low, glm::vec2(c));
            high = glm::max(high, glm::vec2(c));
        }
        rect = {low.x, low.y, high.x - low.x, high.y - low.y};
    } else if (auto projected = ProjectBox(engine.GetScene(), object.GetTransform())) {
        rect = *projected;
    } else {
        visible = false;
    }
    // Visible means active and overlapping the screen. Being covered by another object is not
    // considered.
    visible = visible && OnScreen(rect);
    return {{"name", object.Name()}, {"rect", {rect.x, rect.y, rect.width, rect.height}}, {"visible", visible}};
}

}  // namespace headless
