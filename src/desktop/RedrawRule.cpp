#include "desktop/RedrawRule.h"

#include <utility>

namespace desktop {

std::optional<RedrawRule::Frame> RedrawRule::Next(const DrawList& list, int drawableWidth, int drawableHeight) {
    nextSize = {0, 0, drawableWidth, drawableHeight};
    current.Record(list, drawableWidth, drawableHeight);
    const bool resized = nextSize != shownSize;
    const std::optional<PixelRegion> changed = lost || resized ? nextSize : current.ChangedRegion(presented);
    if (!changed && (stillShown || !refinesStills)) return std::nullopt;
    // Only a back buffer that keeps the last picture can be drawn in part; a copy of part of it is only
    // valid for the size the driver last presented.
    return Frame{changed && keepsBackBuffer ? *changed : nextSize, !changed, keepsBackBuffer && !resized};
}

void RedrawRule::Presented(const Frame& frame) {
    const bool resized = nextSize != shownSize;
    shownSize = nextSize;
    // A still shows the frame already presented, whose record stays.
    if (!frame.still) std::swap(current, presented);
    stillShown = frame.still;
    // A swap may leave the back buffer undefined: the next frame is drawn whole before parts are copied again.
    lost = keepsBackBuffer && resized;
}

}  // namespace desktop
