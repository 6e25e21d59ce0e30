#pragma once
// The player and the zombies as figures of jointed parts: a torso, a head, two arms of upper
// and lower arm, two legs of thigh and shin, posed every frame from the animator flags the
// game sets (walking or running, attacking, the hit shine as a flinch, the death as a fall
// backwards that then fades as the body sinks). The seventeen zombie kinds differ in build
// and gait (FigureBuilds.cpp); every part is one instance of a shared mesh.
#include "app/front/SceneFrame.h"

#include <string_view>

// What a figure is built like.
struct FigureBuild {
    std::string_view kind;   // the zombie kind's name, or "Player"
    float shoulders = 1;     // width of the shoulders and hips, times the standard
    float bulk = 1;          // thickness of the limbs and torso, times the standard
    float hunch = 8;         // degrees the torso leans forward
    float reach = 75;        // degrees the arms are raised forward (0 hanging)
    float gait = 1;          // strides a second at walking pace, times the standard
    float stride = 1;        // swing of the legs, times the standard
    float limp = 0;          // 0..1: how much one leg drags
    float head = 1;          // head size, times the standard
    Color gear{0, 0, 0, 0};  // a helmet or hood in this colour; alpha 0 for none
};

// A figure as the game shows it this frame.
struct FigurePose {
    Vector3 position;       // feet, world
    Quaternion rotation;    // facing
    float size = 1;         // the kind's size (the scene's body scale)
    Color skin, cloth;      // the body's colours as drawn (tints included)
    float shineRange = 0, shineIntensity = 0;
    bool moving = false, running = false, attacking = false, dead = false;
    float speed = 0;        // m/s
    float sunk = 0;         // m the body has sunk below the ground since death
    float time = 0;         // s, the game clock
    float phase = 0;        // 0..1, where this figure is in its stride at time 0
    bool player = false;
    float night = 0;        // 0 by day .. 1 by night: bodies lift their colours and catch a rim
};

class FigureArt {
public:
    static const FigureBuild& BuildOf(std::string_view kind);
    // Writes the figure's parts into the frame: opaque, or blended while a dead body fades.
    static void Add(SceneFrame& frame, const FigurePose& pose, const FigureBuild& build);
    // 0..1: how far a dead body has fallen and faded after sinking `sunk` metres.
    static float Fallen(float sunk);
    static float Faded(float sunk);
};
