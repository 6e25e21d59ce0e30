// The garage at the three window sizes a player meets first: each of its screens, opened by
// its tab, keeps its controls on the screen and apart, and its texts at a readable size.
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/garage/GarageScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Size {
    int width, height;
};

// Takes corners 0 and 2 as diagonally opposite and sorts their coordinates, so a mirrored element
// still gets a positive size. Corners (300, 90) and (100, 50) give x 100, y 50, width 200 and
// height 40.
Rect ScreenRect(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The walk starts at the object itself, so an object counts as within itself.
bool Within(const GameObject* o, const GameObject* ancestor) {
    for (const Transform* t = o->transform(); t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

class GarageLayout : public ::testing::TestWithParam<Size> {
protected:
    // The store and resolution are set before the scene loads, so that it is built for this window
    // size. The refresh comes last because Check reads corners the canvases have laid out.
    void SetUp() override {
        PlayerPrefs::SetStore(&store);
        Screen::SetResolution(GetParam().width, GetParam().height);
        GarageScenes::Register(world);
        world.LoadScene("Garage");
        world.Advance(1);
        Refresh();
    }
    // Screen and PlayerPrefs hold state shared by the whole process. The resolution is put back
    // for later tests, and the store is detached while the member it points to still exists.
    void TearDown() override {
        Screen::SetResolution(1080, 1920);
        PlayerPrefs::SetStore(nullptr);
    }
    void Refresh() {
        for (Canvas* c : world.FindObjectsOfType<Canvas>()) c->Refresh();
    }
    GameObject* Canvas_() {
        for (GameObject* o : world.objects())
            if (o->name == "GarageCanvas") return o;
        return nullptr;
    }

    // Every shown control and text of the canvas: on the screen, controls apart, texts at 12 px or more.
    void Check(const std::string& what) {
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        GameObject* canvas = Canvas_();
        // A failed assertion here leaves only Check; the calling test goes on to its next tab.
        ASSERT_TRUE(canvas);
        struct Control {
            GameObject* object;
            Rect rect;
        };
        std::vector<Control> controls;
        for (RectTransform* rt : canvas->GetComponentsInChildren<RectTransform>()) {
            GameObject* o = rt->gameObject();
            const Rect r = ScreenRect(*rt);
            if (Text* t = o->GetComponent<Text>(); t && !t->text.empty()) {
                // The size on screen is the font size times the world scale: 24 at a scale of 0.5
                // is 12 px, which just passes. The 0.01 below absorbs rounding.
                const float px = static_cast<float>(t->fontSize) * std::abs(t->transform()->lossyScale().y);
                EXPECT_GE(px + 0.01f, 12) << what << ": " << o->name << " (\"" << t->text << "\") is " << px << " px";
            }
            // Texts were measured above, so plain labels stop here and only buttons go on to the
            // position and overlap checks.
            if (!o->GetComponent<Button>()) continue;
            EXPECT_TRUE(r.xMin() >= -1 && r.yMin() >= -1 && r.xMax() <= w + 1 && r.yMax() <= h + 1)
                << what << ": " << o->name << " is off the screen";
            controls.push_back({o, r});
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Control &a = controls[i], &b = controls[j];
                // A button nested in another one lies over it by design, so such pairs are left
                // out.
                if (Within(a.object, b.object) || Within(b.object, a.object)) continue;
                // The overlap is negative when the two are apart. Spans of 0 to 100 and 90 to 200
                // share 10, but the pair fails only if both directions share more than 1 px, so
                // touching edges pass.
                const float ow = std::min(a.rect.xMax(), b.rect.xMax()) - std::max(a.rect.xMin(), b.rect.xMin());
                const float oh = std::min(a.rect.yMax(), b.rect.yMax()) - std::max(a.rect.yMin(), b.rect.yMin());
                EXPECT_FALSE(ow > 1 && oh > 1) << what << ": " << a.object->name << " and " << b.object->name << " overlap";
            }
    }

    // Declared before the world so that it is destroyed after it.
    MemoryPreferenceStore store;
    World world;
};

TEST_P(GarageLayout, EveryTabsScreen) {
    Check("garage");
    // The tabs are clicked one after another in the same world, so each screen is also checked for
    // leftovers of the one before.
    for (const char* tab : {"TabFrontStickers", "TabLeftStickers", "TabRightStickers", "TabSpoilers", "TabWheels", "TabCamber", "TabLights",
                            "TabColors", "TabWindows", "TabPlate", "TabLevels", "TabRewards", "TabCharacter"}) {
        GameObject* button = nullptr;
        for (GameObject* o : world.objects())
            if (o->name == tab) button = o;
        ASSERT_TRUE(button) << tab;
        ASSERT_TRUE(button->GetComponent<Button>()->Click()) << tab;
        world.Advance(0.5f);
        Refresh();
        Check(tab);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, GarageLayout, ::testing::Values(Size{540, 960}, Size{1280, 720}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             // Test name suffixes may hold only letters, digits and underscores,
                             // hence forms such as 540x960.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
