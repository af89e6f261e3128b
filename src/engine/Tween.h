#pragma once

#include "engine/Easing.h"
#include "engine/TweenHandle.h"
#include "engine/TweenManager.h"
#include "engine/TweenState.h"
#include "engine/Tweens.h"

namespace engine {

// A handle to one tween, cheap to copy; every call stays safe after the tween finished or was killed,
// and then does nothing. An empty (default) handle is inactive.
class Tween : public TweenHandle<Tween, TweenState> {
public:
    using TweenHandle::TweenHandle;

    // The easing curve applied to the tween's progress; OutQuad unless set.
    Tween& SetEase(EaseFunction ease);
};

}  // namespace engine
