#pragma once

#include "desktop/DrawList.h"
#include "desktop/FontLocator.h"
#include "desktop/HeapTrim.h"
#include "desktop/RedrawRule.h"

#include "engine/AudioOutput.h"
#include "engine/Backend.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

class GlRenderer;
class GlxSubBufferCopy;
class SdlAudioOutput;
class TextRasterizer;

// How the window opens.
struct DesktopOptions {
    int width = 540, height = 960;
    bool fullscreen = false;
    // The size is the default rather than the player's: it is scaled and fitted to the display (FirstWindowSize).
    bool fitToDisplay = false;
};

// The backend of a desktop with a display: an SDL window with an OpenGL 3.3 core context, the mouse,
// touch and keys, SDL_mixer sound and the browser. The only place besides headless/ that reads real time.
class DesktopBackend final : public engine::Backend {
public:
    // Opens the window with its minimum size and the screen takes its drawable size; nullptr, after an error
    // saying what is missing, when there is no display, no OpenGL 3.3 core context or no working renderer.
    static std::unique_ptr<DesktopBackend> Create(const DesktopOptions& options);

    // The first half of Create: starts the video and gives the screen the window's first size, so that a scene
    // can be built for it on another thread while OpenWindow runs; nullptr, after an error, without a display.
    static std::unique_ptr<DesktopBackend> StartVideo(const DesktopOptions& options);

    // The second half of Create: opens the window, its GL context and the renderer, touching nothing of the
    // engine's (the screen takes the drawable size in the first frame's events); false, after an error saying
    // what is missing, when any of them fails.
    bool OpenWindow();

    // Paints the pictures of the interface as the scene shows it now, so that the first frame only uploads
    // them; it touches neither SDL, GL nor the backend, so the thread that built the scene may call it while
    // OpenWindow runs.
    static void PaintShownPictures(engine::Engine& engine);

    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;
    ~DesktopBackend() override;

    // Real time since the previous frame, capped at 0.1 s; it sleeps so that frames start at most 60
    // times a second even without vsync. The first frame lasts 1/60 s.
    float NextFrameDelta() override;

    // Mouse and the first finger are one pointer in drawable pixels, origin bottom left; SDL's mouse
    // events made from touches are dropped so that a touch is not seen twice. The screensaver is held off
    // or let run as the game last asked through engine::Screen::SetKeepAwake.
    void PollEvents(engine::Engine& engine, std::vector<engine::PointerChange>& pointerChanges) override;

    // Draws the frame at the drawable size and shows it, unless it would look exactly like the picture on
    // screen (and the window was not exposed): then the window keeps that picture and nothing is drawn,
    // except once, as a still, where motion is drawn without multisampling. Where the back buffer is kept
    // between frames, a frame in which only some of the scene's renderers changed is drawn and shown only
    // where they were and are; idle motion drawn so (engine::Screen::IdleMotion) is shown at 15 frames a
    // second.
    void Draw(engine::Engine& engine) override;

    // The mixer; it opens the sound device after the first frame is shown, and stays silent without one.
    engine::AudioOutput& Audio() override;

    // Hands the address to the desktop's opener; false, after a warning, when SDL cannot start it.
    bool OpenUrl(const std::string& url) override;

    // Draws the current scene again as a still picture, without showing it, and saves it as a PNG; false when
    // saving failed.
    bool Screenshot(engine::Engine& engine, const std::filesystem::path& png);

    // Gives the window this size in window points (the screen size follows in the next frame's events).
    void Resize(int width, int height);

    // Rumbles every connected game controller that has motors, both motors at the amplitude's share of full.
    void Rumble(int milliseconds, int amplitude) override;

private:
    // Gives the heap's free pages back to the system, once per still picture.
    void ReturnFreeMemory();
    DesktopBackend() = default;

    // Starts SDL's video with its log routed to the game's; false, after saying why, without a display.
    bool OpenVideo();
    // The window's first size in points: the asked one, or that fitted to the first display.
    static glm::ivec2 FirstSize(const DesktopOptions& options);
    // Opens the window and its GL 3.3 core context; false, after saying what is missing, when either fails.
    bool MakeWindow();
    // Makes the renderer with the fonts `located` finds and picks how frames are shown; false, after saying
    // why, when it cannot start.
    bool StartRenderer(std::future<FontLocator::Faces> located);
    // Adds the pointer change a mouse or touch event makes, in drawable pixels of `size`.
    void HandlePointer(const SDL_Event& event, glm::ivec2 size, std::vector<engine::PointerChange>& pointerChanges);
    // What the first frame does not need, done once it is on screen: the window's icon, the game controllers
    // and the sound device.
    void FinishStart();
    void SetIcon();
    glm::ivec2 DrawableSize() const;
    glm::vec2 FromWindowPoint(int x, int y) const;
    void ToggleFullscreen();
    void HandleWindowEvent(engine::Engine& engine, const SDL_WindowEvent& event);
    // Opens or closes a hot-plugged controller and tells the game whether one is connected.
    void HandleControllerDevice(const SDL_ControllerDeviceEvent& event);
    // Turns the left stick into direction presses, one each time it is pushed past the dead zone.
    void HandleStick(const SDL_ControllerAxisEvent& event);

    // What StartVideo found for OpenWindow: the window's size in points and flags, and the fonts being looked
    // up meanwhile.
    glm::ivec2 firstSize{0};
    bool startsFullscreen = false;
    std::future<FontLocator::Faces> fonts;
    SDL_LogOutputFunction previousLogOutput = nullptr;
    void* previousLogData = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<TextRasterizer> text;
    std::unique_ptr<GlRenderer> renderer;
    // Set when frames are shown by copying part of a back buffer that is never swapped (so it keeps the
    // picture); null when each frame is drawn whole and swapped.
    std::unique_ptr<GlxSubBufferCopy> subBuffer;
    // Opened once a frame is on screen: the device, its library and their threads are nothing the first
    // frame needs. It starts music made since it was asked for each frame.
    std::unique_ptr<SdlAudioOutput> audio;
    // Whether free heap pages went back to the system since the last drawn frame.
    bool heapTrimmed = false;
    HeapTrim movingTrim;
    std::uint64_t frameStart = 0;
    // When the last frame was shown, in performance counter ticks.
    std::uint64_t lastShown = 0;
    std::optional<SDL_FingerID> finger;
    // What this frame draws, and what of it the window draws again; the rule exists once the renderer does.
    DrawList drawList;
    std::optional<RedrawRule> redraw;
    std::uint64_t framesPresented = 0;
    bool firstFrameShown = false;
    // The open controllers by joystick instance id.
    std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> pads;
    // Where the left stick points on each axis: -1, 0 or 1.
    int stickX = 0, stickY = 0;
    // Whether the screensaver is held off now, following engine::Screen::KeepAwake.
    bool keptAwake = false;
};

}  // namespace desktop
