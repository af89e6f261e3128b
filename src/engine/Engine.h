#pragma once

#include "engine/Backend.h"
#include "engine/EventSystem.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Runs frames in the fixed order of the game: 1) platform events, 2) pointer routing, 3) Start,
// 4) Update, 5) timed routines, 6) delayed calls, 7) tweens, then destroyed objects go and the frame's end
// calls run, 8) drawing, then the frame's calls after drawing.
// There is one current engine; the static facades (Time, Input, Screen, Application) speak of it.
class Engine {
public:
    // Makes this the current engine, its clock reading `clockStart` seconds before the first frame; tests
    // start it late to play on a clock that has run for days.
    explicit Engine(Backend& backend, double clockStart = 0.0);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The engine made last and not yet destroyed.
    static Engine& Current();
    static bool HasCurrent();

    Scene& GetScene() { return *scene; }
    EventSystem& Events() { return events; }
    TweenManager& Tweens() { return tweens; }
    Backend& GetBackend() { return backend; }
    AudioOutput& Audio() { return backend.Audio(); }

    // Runs one whole frame with the backend's delta time.
    void RunFrame();

    // Queues a pointer change for the next frame's routing (the script runner uses it).
    void QueuePointer(PointerChange change) { queuedPointer.push_back(change); }

    // Queues a key press for the next frame (the script runner uses it).
    void QueueKey(Key key) { queuedKeys.push_back(key); }

    // Queues a controller button press for the next frame (the script runner uses it).
    void QueuePadButton(PadButton button) { queuedPadButtons.push_back(button); }

    // The application goes to the background (true) or comes back (false); repeated calls are ignored.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }

    // Registers calls made in every frame once its game code has run: `beforeDrawing` before the backend
    // draws, `afterDrawing` once it has (either may be empty). Returns the number that removes them.
    int AddFrameEnd(std::function<void()> beforeDrawing, std::function<void()> afterDrawing);
    // Removes the calls AddFrameEnd returned `id` for.
    void RemoveFrameEnd(int id);

    // Asks the loop to end after this frame.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

private:
    Backend& backend;
    std::unique_ptr<Scene> scene;  // torn down first, while this engine is still the current one
    EventSystem events;
    TweenManager tweens;
    std::vector<PointerChange> queuedPointer;
    std::vector<Key> queuedKeys;
    std::vector<PadButton> queuedPadButtons;
    std::vector<PointerChange> pointerChanges;
    struct FrameEnd {
        int id;
        std::function<void()> beforeDrawing, afterDrawing;
    };
    std::vector<FrameEnd> frameEnds;
    int lastFrameEnd = 0;
    bool paused = false;
    bool quitRequested = false;
    Engine* previous;
};

// Quitting and opening addresses, for game code.
class Application {
public:
    // Ends the game after the current frame.
    static void Quit();
    // Opens an address in the browser.
    static bool OpenUrl(const std::string& url);
};

}  // namespace engine
