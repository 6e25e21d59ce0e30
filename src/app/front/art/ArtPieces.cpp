/*
 * Turns parts given as shares of a box into mesh instances in the frame's opaque lists. Place
 * works out each part's world position, turn and size in metres and hands them to Add, which
 * scales the mesh through MeshScale and appends it. Nothing is kept between calls.
 */
#include "app/front/art/ArtPieces.h"

#include "app/front/SceneReader.h"

#include <cmath>

Vector3 ArtPieces::MeshScale(int mesh, const Vector3& size) {
    const bool twoLong = mesh == static_cast<int>(PrimitiveType::Capsule) ||
                         mesh == static_cast<int>(PrimitiveType::Cylinder) || mesh == static_cast<int>(ArtMesh::Limb);
    return {size.x, twoLong ? size.y * 0.5f : size.y, size.z};
}

void ArtPieces::Add(SceneFrame& frame, int mesh, const Vector3& position, const Quaternion& rotation,
                    const Vector3& size, const Color& color, float shineRange, float shineIntensity) {
    // The mesh number indexes frame.opaque below, so one outside 0..kMeshKinds - 1 is dropped
    // silently.
    if (mesh < 0 || mesh >= SceneFrame::kMeshKinds) return;
    MeshInstance m;
    m.model = SceneReader::Compose(position, rotation, MeshScale(mesh, size));
    m.color = color;
    m.shineRange = shineRange;
    m.shineIntensity = shineIntensity;
    frame.opaque[static_cast<size_t>(mesh)].push_back(m);
}

void ArtPieces::Place(SceneFrame& frame, const Vector3& position, const Quaternion& rotation, const Vector3& size,
                      const Color& base, std::span<const ArtPart> parts) {
    for (const ArtPart& p : parts) {
        const Quaternion turn = Quaternion::Euler(p.turn.x, p.turn.y, p.turn.z);
        const Vector3 offset{p.centre.x * size.x, p.centre.y * size.y, p.centre.z * size.z};
        // Each of the shape's axes takes the box's size along the way it points after the turn.
        Vector3 metres;
        for (int i = 0; i < 3; ++i) {
            const Vector3 axis = turn * Vector3{i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f};
            // Only the part's own turn counts here, because size is measured along the box's axes.
            // In a box 2 x 1 x 4, a part turned 90 degrees about x has its y axis along z, so a y
            // share of 0.9 gives 3.6 m.
            const float extent = std::sqrt(axis.x * axis.x * size.x * size.x + axis.y * axis.y * size.y * size.y +
                                           axis.z * axis.z * size.z * size.z);
            (i == 0 ? metres.x : i == 1 ? metres.y : metres.z) =
                (i == 0 ? p.size.x : i == 1 ? p.size.y : p.size.z) * extent;
        }
        Add(frame, p.mesh, position + rotation * offset, rotation * turn, metres, p.own ? p.tint : Times(base, p.tint));
    }
}
