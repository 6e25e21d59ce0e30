// The tick or cross over a placement preview: found for the preview shown, with its answer.
#include "app/front/PreviewMark.h"
#include "../defences/PlacementScene.h"
#include "support/PaletteScope.h"

#include <gtest/gtest.h>

namespace {

TEST(PreviewMark, TheShownPreviewIsFoundFreeOrBlockedInEitherPalette) {
    for (const char* name : {"default", "colour-blind"}) {
        PlacementScene scene;  // installs the default settings
        PaletteScope palette(name);
        scene.mines->mevcutBarikat->SetActive(false);  // only the barricades' preview is shown here
        scene.world.Step();
        EXPECT_TRUE(PreviewMark::Find(scene.world).empty()) << name << ": no preview shown, no mark";
        scene.barricades->barikatlar[0].barikatCount = 1;
        scene.barricades->AktifBarikatiAc();
        scene.world.Step();
        std::vector<PreviewMark::Seen> seen = PreviewMark::Find(scene.world);
        ASSERT_EQ(seen.size(), 1u) << name;
        EXPECT_FALSE(seen[0].blocked) << name;
        scene.Box(scene.Ahead(), "Engel");
        scene.world.Step();
        seen = PreviewMark::Find(scene.world);
        ASSERT_EQ(seen.size(), 1u) << name;
        EXPECT_TRUE(seen[0].blocked) << name;
    }
}

}  // namespace
