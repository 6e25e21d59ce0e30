#pragma once
// The barricades the player places, dressed by their kind and worn by their damage: wooden
// planks on posts that crack, darken and lose planks; armoured steel plates that dent and
// rust; a bombed barricade of planks with red drums of explosive behind a hazard stripe; an
// electric fence of posts, insulators and wires that arcs while it shocks. Matched by the
// materials the scene paints them with ("Barikat_wooden", "Barikat_armored", ...).
#include "app/front/SceneFrame.h"

#include <string_view>

class DefenceArt {
public:
    // Writes the barricade's dressing for a model box and returns true, or false for a
    // material this art does not dress. `health` 0..1 of its full health; `firing` while an
    // electric barricade's sparks play. `time` (s) flickers the arcs.
    static bool Dress(SceneFrame& frame, std::string_view material, const Vector3& centre, const Quaternion& rotation,
                      const Vector3& size, const Color& color, float health, bool firing, float time);

private:
    static void Planks(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s, const Color& wood,
                       float health);
    static void Plates(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s, const Color& steel,
                       float health);
    static void Drums(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s, float health);
    static void Wires(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s, float health,
                      bool firing, float time);
};
