#pragma once
// The scene's ambient light, one per World: world.system<RenderSettings>(). Scene builders
// set the mode; the day and night cycle fades the colour and sets the intensity. A scene
// load leaves the values as they are (the new scene's builder sets its own).
#include "platform/core/WorldSystem.h"
#include "platform/util/Color.h"

class World;

enum class AmbientMode {
    Skybox,    // ambient taken from the sky; the colour is only a tint the front end may ignore
    Trilight,  // sky, equator and ground colours
    Flat,      // one colour (ambientLight)
    Custom,    // a custom probe
};

class RenderSettings : public WorldSystem {
public:
    explicit RenderSettings(World&) {}

    Color ambientLight{0.212f, 0.227f, 0.259f, 1};        // ambient colour (Flat mode) / sky colour (Trilight)
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1}; // Trilight equator colour
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};  // Trilight ground colour
    float ambientIntensity = 1;                           // multiplier of the ambient light, >= 0; default 1
    AmbientMode ambientMode = AmbientMode::Skybox;        // default Skybox, as a new scene has
};
