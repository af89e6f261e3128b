/*
 * One scale factor serves both axes, so only the final minimum can change the shape.
 */
#include "desktop/FirstWindowSize.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace desktop {

glm::ivec2 FirstWindowSize::Fit(glm::ivec2 base, glm::ivec2 usable, float dpi) {
    double scale = dpi > 0 ? std::clamp(double(dpi) / kBaseDpi, 1.0, 3.0) : 1.0;
    if (usable.x > 0 && usable.y > kFrameAllowance) {
        // At 192 dpi, a 540x960 base in 1920x784 gets min(2, 3.56, 0.75), hence 405x720.
        scale = std::min({scale, double(usable.x) / base.x, double(usable.y - kFrameAllowance) / base.y});
    }
    const glm::ivec2 size(int(std::floor(base.x * scale)), int(std::floor(base.y * scale)));
    return glm::max(size, kMinimum);
}

}  // namespace desktop
