#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace scene {

// Where things are on the game screen, at the 1080 x 1920 reference layout (interface units), and where
// the game camera and the cube stand in the world so that the cube's front face lies exactly under the
// square drop area.
struct Layout {
    static constexpr glm::vec2 kReference{1080.0f, 1920.0f};

    // The game camera: its pose and vertical field of view (on a 9:16 screen).
    static constexpr glm::vec3 kGameCameraPosition{-540.0f, 960.0f, -715.0f};
    static constexpr glm::vec3 kGameCameraRotation{0.0f, 0.0f, 0.0f};
    static constexpr float kGameFieldOfView = 63.0f;

    // The square drop area over the front face: its centre and side in interface units.
    static constexpr glm::vec2 kDropAreaCentre{540.0f, 1100.0f};
    static constexpr float kDropAreaSide = 715.0f;

    // Distance between the centres of two neighbouring blocks, in world units; a block is a little
    // smaller so that the blocks read as separate.
    static constexpr float kBlockPitch = 100.0f;
    static constexpr float kBlockSize = 94.0f;

    // The centre of the cube: straight ahead of the camera at the depth where four pitches look as wide
    // as the drop area, and raised so that the front face's centre lands on the drop area's centre.
    static glm::vec3 CubeCentre();

    // The world z of the plane of the cube's front face at rest.
    static float FrontFaceZ() { return CubeCentre().z - 2.0f * kBlockPitch; }

    // The pixel size the screens' icons are drawn at, sharp on their largest buttons.
    static constexpr int kIconPixels = 128;

    // The slots' resting scale, their width and how far a lifted figure is held above the finger.
    static constexpr float kSlotSide = 380.0f;
    static constexpr float kSlotRestScale = 0.66f;
    static constexpr float kSlotSpacing = 360.0f;
    static constexpr float kSlotRestHeight = 430.0f;
    static constexpr float kVerticalOffset = 260.0f;
    // The distance between slots for the screen as it is now: the reference spacing, or less on screens
    // narrower than 9:16 so that the outer slots stay whole on screen.
    static float SlotSpacing();
    // The resting anchored position of slot `index` (0 to 2) for the screen as it is now.
    static glm::vec2 SlotRestPosition(int index);
    // A brick's side; a little under the quarter of a slot so that the bricks of a figure read apart.
    static constexpr float kBrickSide = 88.0f;
};

}  // namespace scene
