#pragma once

#include "desktop/PixelRegion.h"

#include <memory>

namespace desktop {

// Shows part of the back buffer in the window without swapping buffers (GLX_MESA_copy_sub_buffer). The back
// buffer then keeps the whole picture from frame to frame, so a frame that changed in one place may be
// drawn and shown in that place only: on a software renderer, where every pixel drawn or shown costs the
// processor, a frame then costs what changed rather than the window.
class GlxSubBufferCopy {
public:
    // The copier of the current GLX context's drawable; nullptr when the context is not GLX's or the
    // driver lacks the extension.
    static std::unique_ptr<GlxSubBufferCopy> ForCurrentContext();

    // Copies `region` of the back buffer into the window (an implicit flush of what was drawn before).
    void Show(const PixelRegion& region) const;

private:
    GlxSubBufferCopy(void* shownOn, unsigned long window) : display(shownOn), drawable(window) {}

    void* display;
    unsigned long drawable;
};

}  // namespace desktop
