#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A rectangle in screen pixels, origin bottom left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;

    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const ScreenRect&) const = default;
};

// Facts about the screen the game is drawn on, kept up to date by the backend.
class Screen {
public:
    // Width of the drawable area in pixels.
    static int Width() { return width; }

    // Height of the drawable area in pixels.
    static int Height() { return height; }

    // The part of the screen not covered by notches or system bars, in pixels.
    static ScreenRect SafeArea() { return safeArea.width > 0 ? safeArea : ScreenRect{0, 0, float(width), float(height)}; }

    // Sets the size; the safe area follows it unless one was set explicitly.
    static void SetSize(int w, int h) {
        width = w;
        height = h;
    }

    // Sets a safe area smaller than the screen; a zero-width rectangle means the whole screen.
    static void SetSafeArea(ScreenRect r) { safeArea = r; }

    // Whether the display must stay awake (no screensaver, no blanking); the backend follows it each frame.
    static bool KeepAwake() { return keepAwake; }

    // Asks the backend to keep the display awake, or lets the system's screensaver run again.
    static void SetKeepAwake(bool on) { keepAwake = on; }

    // Whether what moves is only an idle animation that nobody plays with (the home screen's spin): a backend
    // that pays for every frame on the processor may then show it at a lower rate.
    static bool IdleMotion() { return idleMotion; }

    // Marks the motion on screen as idle, or as the game's own again.
    static void SetIdleMotion(bool on) { idleMotion = on; }

private:
    static inline int width = 1080;
    static inline int height = 1920;
    static inline ScreenRect safeArea{};
    static inline bool keepAwake = false;
    static inline bool idleMotion = false;
};

}  // namespace engine
