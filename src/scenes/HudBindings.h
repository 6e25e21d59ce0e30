#pragma once
// Binds the screen's controls to the operations of the components they drive: the next-night
// button, the gun and grenade buttons, the revive and decline buttons, the restart, and the
// panels that the day buttons open and close.
struct Hud;
struct Managers;
struct PlayerRig;
class Button;
class GameObject;

class HudBindings {
public:
    static void Bind(const Hud& hud, const PlayerRig& player, const Managers& managers);

private:
    static void BindPlay(const Hud& hud, const PlayerRig& player);
    static void BindDay(const Hud& hud, const Managers& managers);
    static void BindDeath(const Hud& hud, const PlayerRig& player, const Managers& managers);
    // A click that shows (or hides) a panel.
    static void Toggles(Button* button, GameObject* panel, bool show);
};
