#pragma once

#include "engine/Component.h"
#include "engine/MaterialProperties.h"

namespace engine {

// The shapes the backends know how to draw, each centred on the origin with size 1.
enum class Mesh { Cube, RoundedCube, Quad, Sphere };

// How a surface is shaded. Every shader reads "_Color"; Lit (opaque) and Transparent (its alpha) also
// "_EmissionColor" and "_EmissionMap", the emission shining at full strength and covering what lies
// behind a see-through body as much as it shines;
// Additive "_TintColor", or else "_EmissionColor" at the strength of "_Color"'s alpha; Dissolve "_Color",
// "_DissolveEdgeColor" and "_Dissolve" (0 whole, 1 gone). Glazed is opaque: its own colour is "_EmissionColor"
// times "_EmissionMap", softly lit, under a clear glaze that shines with the strength of "_Color"'s alpha, so a
// tile shows its colour flat and saturated whatever lies behind it.
enum class Shader { Lit, Unlit, Transparent, Additive, Dissolve, Glazed };

// Which sides of a closed shape are drawn: the near ones (a solid), or only the far ones, so that the shape shows
// just where it reaches beyond what it encloses (a halo that never lies over the body inside it).
enum class Sides { Near, Far };

// Draws a mesh with the transform's pose and this renderer's own material values.
class MeshRenderer : public Component {
public:
    Mesh GetMesh() const { return mesh; }
    void SetMesh(Mesh value) { mesh = value; }

    Shader GetShader() const { return shader; }
    void SetShader(Shader value) { shader = value; }

    Sides GetSides() const { return sides; }
    void SetSides(Sides value) { sides = value; }

    // This renderer's material values; changing them changes only this renderer.
    MaterialProperties& Properties() { return properties; }
    const MaterialProperties& Properties() const { return properties; }

    // Copies the renderer's values into `block` (the values a change starts from).
    void GetPropertyBlock(MaterialProperties& block) const { block = properties; }
    // Replaces the renderer's values with `block`.
    void SetPropertyBlock(const MaterialProperties& block) { properties = block; }

private:
    Mesh mesh = Mesh::Cube;
    Shader shader = Shader::Lit;
    Sides sides = Sides::Near;
    MaterialProperties properties;
};

}  // namespace engine
