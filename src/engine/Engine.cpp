/*
 * Drives the game frame by frame: each frame gathers queued and platform input, routes the
 * pointer, advances the scene and tweens, then has the backend draw. Engines nest, since each
 * remembers the one that was current before it and the destructor puts that one back.
 */
#include "engine/Engine.h"

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <utility>

namespace engine {
namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine(Backend& b, double clockStart)
    : backend(b), scene(std::make_unique<Scene>()), events(*scene), previous(current) {
    // The initializer list has already saved the old value in `previous`.
    current = this;
    Time::Reset(clockStart);
    // Controllers are announced to each new run by its backend's events.
    Input::SetPadConnected(false);
    // Tweens and the event system hold plain pointers to objects, so both must drop them before
    // the object goes.
    scene->AddDestroyListener([this](GameObject& object) {
        events.Forget(object);
        tweens.KillTarget(&object);
        for (const auto& c : object.Components()) tweens.KillTarget(c.get());
    });
}

Engine::~Engine() {
    tweens.KillAll();
    // Teardown code run by the scene can still call Engine::Current() here.
    scene.reset();
    if (current == this) current = previous;
}

// Needs a living engine; check HasCurrent() when unsure.
Engine& Engine::Current() { return *current; }

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::RunFrame() {
    Time::BeginFrame(backend.NextFrameDelta());
    Input::BeginFrame();
    for (Key key : queuedKeys) Input::PressKey(key);
    queuedKeys.clear();
    for (PadButton button : queuedPadButtons) Input::PressPadButton(button);
    queuedPadButtons.clear();
    // Changes queued by handlers during routing land in the other vector and wait for the next
    // frame, leaving the loop below undisturbed.
    pointerChanges.swap(queuedPointer);
    queuedPointer.clear();
    backend.PollEvents(*this, pointerChanges);
    for (auto* canvas : events.Canvases()) canvas->Layout();
    for (const auto& change : pointerChanges) {
        Input::SetPointer(change.position, change.kind != PointerChange::Kind::Release);
        events.Route(change);
    }
    pointerChanges.clear();
    scene->RunStarts();
    scene->RunUpdates();
    scene->RunRoutines();
    scene->RunInvokes();
    tweens.Update(Time::DeltaTime());
    scene->FlushDestroyed();
    // Game code may have changed canvases since the first layout.
    for (auto* canvas : events.Canvases()) canvas->Layout();
    for (const FrameEnd& end : frameEnds)
        if (end.beforeDrawing) end.beforeDrawing();
    backend.Draw(*this);
    for (const FrameEnd& end : frameEnds)
        if (end.afterDrawing) end.afterDrawing();
}

int Engine::AddFrameEnd(std::function<void()> beforeDrawing, std::function<void()> afterDrawing) {
    // Numbers start at 1 and aren't reused, so removing one twice does nothing.
    frameEnds.push_back({++lastFrameEnd, std::move(beforeDrawing), std::move(afterDrawing)});
    return lastFrameEnd;
}

void Engine::RemoveFrameEnd(int id) {
    std::erase_if(frameEnds, [id](const FrameEnd& end) { return end.id == id; });
}

void Engine::SetPaused(bool value) {
    if (value == paused) return;
    paused = value;
    Log::Info("Application {}", value ? "paused" : "resumed");
    scene->Pause(value);
}

void Application::Quit() { Engine::Current().RequestQuit(); }

bool Application::OpenUrl(const std::string& url) { return Engine::Current().GetBackend().OpenUrl(url); }

}  // namespace engine
