#pragma once
// The game screen's layout for a window wider than tall (a laptop's or a desktop's screen):
// the canvas is scaled for a wide design, so texts read at the same size as on a phone, and
// what would not fit in the fewer rows moves aside: the day buttons in two columns at the
// left, the forecast beside the next-night button, the grenade beside the fire button, the
// shops and the settings in two columns, the game over's story beside its figures.
class GameObject;

class HudWideLayout {
public:
    // `canvas`: the HUD's canvas, with every screen built.
    static void Build(GameObject* canvas);
};
