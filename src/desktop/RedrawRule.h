#pragma once

#include "desktop/FrameRecord.h"
#include "desktop/PixelRegion.h"

#include <optional>

namespace desktop {

class DrawList;

// Decides from what changed since the last presented frame what a window draws: nothing while its picture
// still shows the frame, else the region to draw and how to show it. A frame of motion is followed once by
// the same frame drawn as a still where stills are drawn better; where the back buffer keeps the picture
// between frames, only the changed region is drawn and copied to the window, except in the first frame of a
// new size, which is drawn whole and swapped.
class RedrawRule {
public:
    // What to draw of a frame and how to show it.
    struct Frame {
        PixelRegion region;
        // Drawn as a still picture, to stay on screen: nothing changed since the last frame of motion.
        bool still = false;
        // Shown by copying `region` of the kept back buffer rather than swapping buffers.
        bool inPart = false;
    };

    // `keepsBackBuffer` when a frame can be shown in part; `refinesStills` when a still is drawn better than
    // motion, so that it is worth drawing once the motion stopped.
    RedrawRule(bool keepsBack, bool refines) : keepsBackBuffer(keepsBack), refinesStills(refines) {}

    // Records the frame of `list` at the drawable's size and says what to draw of it; nothing when the picture
    // on screen shows it already.
    std::optional<Frame> Next(const DrawList& list, int drawableWidth, int drawableHeight);

    // Whether a frame at the drawable's size would be drawn in part: the back buffer keeps the picture shown,
    // which is still whole and of that size.
    bool DrawsInPart(int drawableWidth, int drawableHeight) const {
        return keepsBackBuffer && !lost && shownSize == PixelRegion{0, 0, drawableWidth, drawableHeight};
    }

    // The frame Next last gave was drawn and shown.
    void Presented(const Frame& frame);

    // The window lost its picture (exposed, or its back buffer drawn over): the next frame is drawn whole.
    void Lost() { lost = true; }

private:
    bool keepsBackBuffer;
    bool refinesStills;
    // The frame Next recorded, and the one on screen.
    FrameRecord current;
    FrameRecord presented;
    // The whole drawable as last shown, and as Next last saw it.
    PixelRegion shownSize;
    PixelRegion nextSize;
    // Whether the window's picture is gone, and whether it was drawn as a still.
    bool lost = true;
    bool stillShown = false;
};

}  // namespace desktop
