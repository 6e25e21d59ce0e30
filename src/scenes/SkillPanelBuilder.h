#pragma once
// The skill panel's inside: four rows of five steps (movement speed, reload speed, maximum
// health, regeneration), the unspent points, the cover shown once the tree is complete and a
// close button; the skill tree and the skill setup on the panel itself, wired to the player,
// the score (which awards the points) and the wave spawner (which opens the panel).
struct Hud;
struct Managers;
struct PlayerRig;
class ExampleSkillSetup;
class World;

class SkillPanelBuilder {
public:
    static ExampleSkillSetup* Build(World& world, const Hud& hud, const PlayerRig& player, const Managers& managers);
};
