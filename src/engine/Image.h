#pragma once

#include "engine/Graphic.h"

#include <memory>

namespace engine {

class Texture;

// A picture or a plain (optionally rounded) panel filling its rectangle, tinted by its colour.
class Image : public Graphic {
public:
    // The picture; none draws a plain panel in the colour.
    std::shared_ptr<const Texture> Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<const Texture> value) { sprite = std::move(value); }

    // Radius of the rounded corners in interface units; 0 for square corners.
    float CornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float value) { cornerRadius = value; }

    // Keeps the picture's aspect inside the rectangle instead of stretching it.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

private:
    std::shared_ptr<const Texture> sprite;
    float cornerRadius = 0.0f;
    bool preserveAspect = false;
};

}  // namespace engine
