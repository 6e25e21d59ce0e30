#pragma once
// The driving courses' place: the scene's flat ground box becomes a road through grass to the
// horizon, with red and white kerbs, a dashed middle line and trees along both sides, under
// the same sky as the yard; the cones to weave through are drawn as striped traffic cones.
#include "app/front/SceneFrame.h"

#include <string_view>

class Transform;

class CourseArt {
public:
    // Writes the dressing of a course's box (`material` "asphalt" the ground, "cone" a cone) and
    // returns true, or false for anything else. `seen` is set when the ground was dressed.
    static bool Dress(SceneFrame& frame, std::string_view material, const Transform& t, const Color& color, bool& seen);

private:
    static void Ground(SceneFrame& frame, const Vector3& centre, const Vector3& size, const Color& color);
    static void Cone(SceneFrame& frame, const Vector3& centre, const Vector3& size, const Color& color);
};
