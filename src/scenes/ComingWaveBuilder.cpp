#include "scenes/ComingWaveBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiFactory.h"
#include "scenes/ZombieTemplates.h"
#include "waves/ComingWavePanel.h"

namespace {

const Color kPanelColor(0.05f, 0.06f, 0.09f, 0.72f);
const Color kRed(0.95f, 0.3f, 0.25f);

// Copies the kinds in the order ZombieTemplates lists them. The braces fill KindLook by position,
// so a field added or moved there must be matched here.
std::vector<ComingWavePanel::KindLook> Looks() {
    std::vector<ComingWavePanel::KindLook> looks;
    for (const ZombieKind& k : ZombieTemplates::Kinds())
        looks.push_back({k.name, k.health, k.minDamage, k.maxDamage, Color(k.red, k.green, k.blue), k.size});
    return looks;
}

}  // namespace

void ComingWaveBuilder::Build(World& world, Transform* mainPanel, ZombieSpawner* spawner) {
    UiFactory ui(world);
    // Top left, under the readouts and the pickups' icons, over the day buttons and beside the
    // next-night button: the middle of the screen stays the field's.
    GameObject* panel = ui.Panel(mainPanel, "ComingWavePanel", UiPlace::At({0, 1}, {25, -325}, {250, 200}), kPanelColor);
    panel->GetComponent<Image>()->raycastTarget = false;  // a tap through it still reaches the field
    Transform* p = panel->transform();
    ComingWavePanel* wave = panel->AddComponent<ComingWavePanel>();
    wave->spawner = spawner;
    wave->kinds = Looks();
    wave->titleText = ui.Label(p, "ComingWaveTitle", UiPlace::At({0.5f, 1}, {0, -3}, {244, 28}), "", 24, kRed);
    wave->titleText->raycastTarget = false;
    wave->strongestText = ui.Label(p, "ComingWaveStrongest", UiPlace::At({0.5f, 0}, {0, 2}, {244, 104}), "", 24);
    wave->strongestText->raycastTarget = false;
    // Set before the loop, because each figure below is created at this size.
    wave->figureSize = {32, 54};
    constexpr float kCellWidth = 80;
    for (int i = 0; i < kCells; ++i) {
        // Centres the row on the panel: three cells of 80 land at x = -80, 0 and 80 and take 240
        // of its 250 width.
        const float x = (i - (kCells - 1) * 0.5f) * kCellWidth;
        GameObject* cell = ui.Group(p, "ComingWaveCell" + std::to_string(i), UiPlace::At({0.5f, 1}, {x, -33}, {kCellWidth, 58}));
        Transform* c = cell->transform();
        ComingWavePanel::Cell entry;
        // The figure starts 2 in and is 32 wide, so it ends at 34, just where the 46-wide count
        // begins in a cell of 80.
        Image* figure = ui.MakeImage(c, "Figure", UiPlace::At({0, 0}, {2, 2}, wave->figureSize), "icon_zombie",
                                     Color::white(), false);
        figure->raycastTarget = false;
        entry.figure = figure;
        Text* count = ui.Label(c, "Count", UiPlace::At({1, 0.5f}, {0, 0}, {46, 30}), "", 24);
        count->raycastTarget = false;
        count->alignment = TextAnchor::MiddleLeft;
        entry.count = count;
        wave->cells.push_back(entry);
    }
}
