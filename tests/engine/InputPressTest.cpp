#include "engine/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A frame's pointer changes, each whether the button is down after it.
TEST(InputPressTest, APressCountsInItsOwnFrameOnlyEvenWhenReleasedInIt) {
    struct Case {
        std::vector<bool> changes;
        bool heldBefore;
        bool pressed;
    };
    const Case cases[] = {
        {{true, false}, false, true},  // a tap within one frame
        {{true}, false, true},         // a press held on
        {{true}, true, false},         // a drag of a press from an earlier frame
        {{false}, true, false},        // a release
        {{}, false, false},            // nothing
        {{false, true}, true, true},   // released and pressed again
    };
    for (const Case& c : cases) {
        engine::Input::SetPointer({0.0f, 0.0f}, c.heldBefore);
        engine::Input::BeginFrame();
        for (bool down : c.changes) engine::Input::SetPointer({1.0f, 1.0f}, down);
        EXPECT_EQ(engine::Input::PointerPressed(), c.pressed) << c.changes.size() << " changes, held " << c.heldBefore;
        engine::Input::BeginFrame();
        EXPECT_FALSE(engine::Input::PointerPressed()) << "gone in the next frame";
    }
    engine::Input::SetPointer({0.0f, 0.0f}, false);
}

}  // namespace
