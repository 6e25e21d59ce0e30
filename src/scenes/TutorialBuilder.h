#pragma once
// The first-run tutorial in the game scene: the manager (created before every other component,
// so its fresh-start erase comes before anything reads the store), the overlay with its hint
// line, and the twelve pointing hands, each on the control it points at so it shows with it.
// The hand's fingertip (its pivot) sits on the middle of the control; a tap there presses it.
//
//   TutorialManager* tutorial = TutorialBuilder::CreateManager(world);   // first thing in the scene
//   ...                                                                  // everything else
//   TutorialBuilder::Build(world, tutorial, hud, ambient, tree, money);  // last
struct Hud;
class AmbientColorChanger;
class MoneyManager;
class SkillTreeManager;
class TutorialManager;
class World;

class TutorialBuilder {
public:
    static TutorialManager* CreateManager(World& world);
    static void Build(World& world, TutorialManager* tutorial, const Hud& hud, AmbientColorChanger* ambient,
                      SkillTreeManager* skillTree, MoneyManager* money);
};
