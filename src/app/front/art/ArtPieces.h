#pragma once
// How the art is put into a frame: shapes placed in the unit box of what they dress, so one
// table of parts dresses a crate of any size, and single shapes placed in the world. Every
// piece goes into the frame's opaque lists, so however many there are they cost no draw call.
#include "app/front/SceneFrame.h"

#include <span>

// One shape of a piece of art, in the box it dresses: centre as shares of the box's size
// (-0.5..0.5 from the middle), size as shares of the box along the shape's own axes after its
// turn, and a colour that multiplies the dressed thing's colour (or is the colour, with `own`).
struct ArtPart {
    ArtPart(int mesh, Vector3 centre, Vector3 size, Vector3 turn = {}, Color tint = Color(1, 1, 1, 1), bool own = false)
        : mesh(mesh), centre(centre), size(size), turn(turn), tint(tint), own(own) {}
    int mesh;      // a PrimitiveType or ArtMesh value
    Vector3 centre;  // share of the box, -0.5..0.5 on each axis
    Vector3 size;    // share of the box along the shape's own axes
    Vector3 turn;    // degrees about the box's x, y, z
    Color tint;      // multiplies the base colour, or is the colour with `own`
    bool own;
};

class ArtPieces {
public:
    // Writes `parts` for a box centred at `position`, turned by `rotation`, `size` metres across.
    static void Place(SceneFrame& frame, const Vector3& position, const Quaternion& rotation, const Vector3& size,
                      const Color& base, std::span<const ArtPart> parts);
    // One shape in the world; `size` in metres along its own axes (a capsule's length included).
    static void Add(SceneFrame& frame, int mesh, const Vector3& position, const Quaternion& rotation,
                    const Vector3& size, const Color& color, float shineRange = 0, float shineIntensity = 0);
    // The scale that makes `mesh` `size` metres across (capsules and cylinders are 2 long).
    static Vector3 MeshScale(int mesh, const Vector3& size);
    static Color Times(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }
};
