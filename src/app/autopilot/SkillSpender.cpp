/*
 * Finds the first answering step in each row and taps the one that lies earliest in its row; when
 * no step answers, the same call presses the close button and still returns true.
 */
#include "app/autopilot/SkillSpender.h"

#include "common/SceneNames.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace {

constexpr int kSteps = 5;

Button* Answering(World& world, const std::string& name) {
    GameObject* o = world.Find(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->IsInteractable() ? b : nullptr;
}

}  // namespace

bool SkillSpender::Play() {
    if (!world_.Find(SceneNames::SkillPanel)) return false;
    Button* best = nullptr;
    // One past the last position, so the first open step found is taken whatever its row.
    int bestTaken = kSteps;
    for (int row : kRowPreference) {
        for (int step = 0; step < kSteps; ++step) {
            Button* b = Answering(world_, SceneNames::SkillButton(row, step));
            if (!b) continue;
            // The open step's position is the number of steps taken in its row.
            if (step < bestTaken) {
                best = b;
                bestTaken = step;
            }
            // Later steps of the row are not looked at, as their positions would overstate the
            // steps taken.
            break;
        }
    }
    if (best) {
        best->Click();
        return true;
    }
    if (Button* close = Answering(world_, std::string(SceneNames::SkillPanelClose))) close->Click();
    return true;
}
