#pragma once

#include "desktop/GlMesh.h"

namespace desktop {

// The engine's meshes as triangles, each centred on the origin with size 1. The engine's frame is
// left-handed, so a triangle is wound counter-clockwise on screen (GL's front face) exactly when
// cross(b - a, c - a) points against its outward normal; every builder keeps that rule.
class GlShapes {
public:
    // A box with flat faces; uv spans each face.
    static GlMeshData Cube();

    // A box whose edges and corners are rounded off, so that boxes laid side by side read as separate
    // blocks; uv spans each face.
    static GlMeshData RoundedCube();

    // A square in the plane z = 0 facing -z (towards a camera looking along +z); uv (0, 0) at bottom left.
    static GlMeshData Quad();

    // A sphere of diameter 1.
    static GlMeshData Sphere();
};

}  // namespace desktop
