// Every screen of the game laid out at the three window sizes a player meets first (a portrait
// phone, a laptop, a desktop): each control is on screen, apart from the others, and a tap at
// its middle reaches it; each text fits its box and is big enough to read.
#include "SceneFixture.h"

#include "economy/MoneyManager.h"
#include "economy/RunStory.h"
#include "player/PlayerHealth.h"
#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "common/SceneNames.h"
#include "services/BannerSafeArea.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Size {
    int width, height;
    float leastTextPixels;  // the smallest text a player must be able to read at this size
};

// The same floor at every size: a wide window has a layout of its own rather than the portrait
// screens shrunk into its height.
const Size kSizes[] = {{540, 960, 12}, {1280, 720, 12}, {1920, 1080, 12}};

Rect ScreenRect(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Inside(const Rect& r, float w, float h) {
    constexpr float kSlack = 1;
    return r.xMin() >= -kSlack && r.yMin() >= -kSlack && r.xMax() <= w + kSlack && r.yMax() <= h + kSlack;
}

float OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 0 && h > 0 ? w * h : 0;
}

bool Within(const GameObject* o, const GameObject* ancestor) {
    for (const Transform* t = o->transform(); t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// The width of a line of the game's bold sans-serif, in ems: a generous estimate per letter.
float Ems(std::string_view s) {
    float w = 0;
    for (unsigned char ch : s) {
        if (ch == ' ') w += 0.35f;
        else if (std::isupper(ch) || std::isdigit(ch)) w += 0.72f;
        else if (std::islower(ch)) w += 0.56f;
        else if (ch >= 0x80) w += 0.3f;  // part of a multi-byte letter
        else w += 0.45f;
    }
    return w;
}

// Lines the text takes in a box `width` pixels wide at `pixels`, wrapped at spaces.
int LinesAt(const std::string& text, float pixels, float width) {
    int lines = 0;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        ++lines;
        std::istringstream words(paragraph);
        std::string word;
        float line = 0;
        while (words >> word) {
            const float w = Ems(word) * pixels, gap = line > 0 ? 0.35f * pixels : 0;
            if (line > 0 && line + gap + w > width) {
                ++lines;
                line = w;
            } else {
                line += gap + w;
            }
        }
    }
    return std::max(lines, 1);
}

float LongestWord(const std::string& text, float pixels) {
    std::istringstream words(text);
    std::string word;
    float most = 0;
    while (words >> word) most = std::max(most, Ems(word) * pixels);
    return most;
}

// What a text covers on screen: its lines, placed in its box by its alignment.
Rect TextExtent(const Text& t, const Rect& box, float px) {
    float widest = 0;
    std::istringstream lines(t.text);
    std::string line;
    while (std::getline(lines, line)) widest = std::max(widest, Ems(line) * px);
    const float w = std::min(box.width, widest);
    const float h = std::min(box.height, static_cast<float>(LinesAt(t.text, px, box.width)) * px * 1.05f);
    const int column = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
    const float x = box.xMin() + (column == 0 ? 0 : column == 1 ? (box.width - w) * 0.5f : box.width - w);
    const float y = box.yMax() - h - (row == 0 ? 0 : row == 1 ? (box.height - h) * 0.5f : box.height - h);
    return {x, y, w, h};
}

// The screen's graphics in the order they are painted (canvases by sorting order, then
// parents before children, earlier siblings first).
void PaintOrder(const Transform* t, std::vector<const Graphic*>& out) {
    const GameObject* o = t->gameObject();
    if (!o->activeInHierarchy()) return;
    for (const Graphic* g : o->GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back(g);
    for (const Transform* child : t->children()) PaintOrder(child, out);
}

class ScreenLayout : public SceneTest, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        const Size s = GetParam();
        Screen::SetResolution(s.width, s.height);
        Load();
        world->Advance(3);  // the start's brief panels have closed, the banner shows
        Refresh();
    }
    void TearDown() override {
        Screen::SetResolution(1080, 1920);
        SceneTest::TearDown();
    }
    void Refresh() {
        for (Canvas* c : world->FindObjectsOfType<Canvas>()) c->Refresh();
    }
    GameObject* FindAny(std::string_view name) {
        for (Canvas* c : world->FindObjectsOfType<Canvas>())
            for (RectTransform* rt : c->gameObject()->GetComponentsInChildren<RectTransform>(true))
                if (rt->gameObject()->name == name) return rt->gameObject();
        return nullptr;
    }
    void Tap(std::string_view name) {
        GameObject* o = world->Find(name);
        ASSERT_TRUE(o) << name << " is not on screen";
        ASSERT_TRUE(o->GetComponent<Button>()->Click()) << name << " does not answer";
        world->Advance(0.5f);
        Refresh();
    }

    // The checks of one screen. `screen` is the panel on top, whose every control must be
    // reachable; without one, every control of the game's canvases must be.
    void Check(const std::string& what, GameObject* screen = nullptr) {
        const Size s = GetParam();
        const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
        struct Control {
            GameObject* object;
            Rect rect;
        };
        std::vector<Control> controls;
        for (Canvas* c : world->FindObjectsOfType<Canvas>()) {
            if (!c->isRootCanvas()) continue;
            for (RectTransform* rt : c->gameObject()->GetComponentsInChildren<RectTransform>()) {
                GameObject* o = rt->gameObject();
                const bool control = o->GetComponent<Button>() || o->GetComponent<Joystick>();
                if (!control || !o->activeInHierarchy()) continue;
                if (screen && !Within(o, screen)) continue;
                controls.push_back({o, ScreenRect(*rt)});
            }
        }
        ASSERT_FALSE(controls.empty()) << what;
        const float banner = BannerSafeArea::BannerPixels();
        ASSERT_GT(banner, 0) << "the banner is part of every screen";
        // A panel short of the full screen stands wholly above the banner: a tap on it must not
        // land on the banner, nor may the banner hide its last row.
        if (screen) {
            const Rect panel = ScreenRect(*screen->GetComponent<RectTransform>());
            if (panel.height < h - 1) {
                EXPECT_GE(panel.yMin() + 0.5f, banner) << what << ": the banner covers the panel";
            }
        }
        for (const Control& c : controls) {
            EXPECT_TRUE(Inside(c.rect, w, h)) << what << ": " << c.object->name << " is off the screen";
            EXPECT_GE(c.rect.yMin() + 0.5f, banner) << what << ": the banner covers " << c.object->name;
            const Vector2 centre = c.rect.center();
            GameObject* hit = EventSystem::Raycast(*world, centre);
            EXPECT_TRUE(hit && Within(hit, c.object))
                << what << ": a tap on the middle of " << c.object->name << " reaches "
                << (hit ? hit->name : std::string("nothing"));
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Control &a = controls[i], &b = controls[j];
                if (Within(a.object, b.object) || Within(b.object, a.object)) continue;
                EXPECT_LT(OverlapArea(a.rect, b.rect), 1.0f)
                    << what << ": " << a.object->name << " and " << b.object->name << " overlap";
            }
        CheckTexts(what, screen);
    }

    // No two texts a player sees lie over each other (a text under a panel painted later is not seen).
    void CheckTextsApart(const std::string& what) {
        std::vector<Canvas*> canvases;
        for (Canvas* c : world->FindObjectsOfType<Canvas>())
            if (c->isRootCanvas()) canvases.push_back(c);
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        std::vector<const Graphic*> order;
        for (const Canvas* c : canvases) PaintOrder(c->transform(), order);
        struct Seen {
            const Text* text;
            Rect extent;
        };
        std::vector<Seen> seen;
        for (size_t i = 0; i < order.size(); ++i) {
            const auto* t = dynamic_cast<const Text*>(order[i]);
            if (!t || t->text.empty() || t->color.a <= 0.05f) continue;
            const Rect box = ScreenRect(*t->gameObject()->GetComponent<RectTransform>());
            const float px = static_cast<float>(t->fontSize) * std::abs(t->transform()->lossyScale().y);
            const Rect extent = TextExtent(*t, box, px);
            bool covered = false;
            for (size_t j = i + 1; j < order.size() && !covered; ++j) {
                const auto* image = dynamic_cast<const Image*>(order[j]);
                if (!image || image->color.a < 0.5f || Within(t->gameObject(), image->gameObject())) continue;
                covered = ScreenRect(*image->gameObject()->GetComponent<RectTransform>()).Contains(extent.center());
            }
            if (!covered) seen.push_back({t, extent});
        }
        for (size_t i = 0; i < seen.size(); ++i)
            for (size_t j = i + 1; j < seen.size(); ++j)
                EXPECT_LT(OverlapArea(seen[i].extent, seen[j].extent), 1.0f)
                    << what << ": \"" << seen[i].text->text << "\" and \"" << seen[j].text->text << "\" overlap";
    }

    void CheckTexts(const std::string& what, GameObject* screen) {
        CheckTextsApart(what);
        const Size s = GetParam();
        for (Canvas* c : world->FindObjectsOfType<Canvas>()) {
            if (!c->isRootCanvas()) continue;
            for (Text* t : c->gameObject()->GetComponentsInChildren<Text>()) {
                if (t->text.empty() || !t->gameObject()->activeInHierarchy()) continue;
                if (screen && !Within(t->gameObject(), screen)) continue;
                const RectTransform* rt = t->gameObject()->GetComponent<RectTransform>();
                const Rect r = ScreenRect(*rt);
                const float px = static_cast<float>(t->fontSize) * std::abs(t->transform()->lossyScale().y);
                const std::string name = t->gameObject()->name + " (\"" + t->text + "\")";
                EXPECT_GE(px + 0.01f, s.leastTextPixels) << what << ": " << name << " is " << px << " px";
                EXPECT_TRUE(Inside(r, static_cast<float>(s.width), static_cast<float>(s.height)))
                    << what << ": " << name << " is off the screen";
                EXPECT_LE(LongestWord(t->text, px), r.width + 1) << what << ": " << name << " is wider than its box";
                const float tall = static_cast<float>(LinesAt(t->text, px, r.width)) * px * 1.05f;
                EXPECT_LE(tall, r.height + 1) << what << ": " << name << " takes " << tall << " px of its "
                                              << r.height;
            }
        }
    }
};

TEST_P(ScreenLayout, TheDay) { Check("day"); }

TEST_P(ScreenLayout, TheNight) {
    Tap(SceneNames::NextNightButton);
    world->Advance(10);
    Refresh();
    Check("night");
}

TEST_P(ScreenLayout, TheArmory) {
    Tap(SceneNames::ArmoryButton);
    Check("armory", world->Find(SceneNames::WeaponPanel));
}

TEST_P(ScreenLayout, TheSupplies) {
    Tap(SceneNames::SuppliesButton);
    Check("supplies", world->Find(SceneNames::SuppliesPanel));
}

TEST_P(ScreenLayout, TheSkills) {
    GameObject* panel = FindAny(SceneNames::SkillPanel);
    ASSERT_TRUE(panel);
    panel->SetActive(true);
    world->Advance(0.2f);
    Refresh();
    Check("skills", panel);
}

TEST_P(ScreenLayout, TheSettings) {
    Tap(SceneNames::SettingsButton);
    Check("settings", world->Find(SceneNames::SettingsPanel));
}

TEST_P(ScreenLayout, ThePlacementPanels) {
    MoneyManager* money = world->FindObjectOfType<MoneyManager>();
    money->money = 5000;
    money->UpdateMoneyText();
    Tap(SceneNames::SuppliesButton);
    for (const char* item : {"wooden", "Pistol", "mine"}) Tap(SceneNames::BuyButton(item));
    Tap(SceneNames::SuppliesClose);
    for (std::string_view kind : {SceneNames::BarricadeKind, SceneNames::TurretKind, SceneNames::MineKind}) {
        const std::string open = kind == SceneNames::BarricadeKind ? std::string(SceneNames::BarricadesButton)
                                 : kind == SceneNames::TurretKind  ? std::string(SceneNames::TurretsButton)
                                                                   : std::string(SceneNames::MinesButton);
        Tap(open);
        Check(std::string(kind) + " placement", world->Find(SceneNames::PlacementPanel(kind)));
        Tap(SceneNames::PlacementControl(kind, "CloseButton"));
    }
}

// The game-over screen with the fullest story a run can tell: kills by every source, large sums.
TEST_P(ScreenLayout, TheGameOver) {
    PlayerHealth* player = world->FindObjectOfType<PlayerHealth>();
    player->TakeDamage(1e6f);
    player->OnNoThanks();
    world->Advance(0.5f);
    RunStory story;
    KillSources::Tally kills{};
    for (size_t i = 0; i < kills.size(); ++i) kills[i] = 1000 + static_cast<int>(i) * 1111;
    for (int night = 1; night <= 120; ++night) story.AddNight(night, kills);
    story.moneyEarned = 2'000'000'000;
    story.moneySpent = 1'999'999'999;
    world->Find("RunStoryText")->GetComponent<Text>()->text = story.SummaryText();
    Refresh();
    Check("game over", world->Find(SceneNames::DeadPanel));
}

// The first run: the tutorial's hint and hand over the shops and the placement panel.
TEST_P(ScreenLayout, TheTutorialsScreens) {
    world.reset();
    StartFresh();
    Load();
    world->Advance(3);
    Refresh();
    Check("tutorial day");
    // The supplies as the tutorial opens them, with a purchase message along their bottom.
    GameObject* supplies = FindAny(SceneNames::SuppliesPanel);
    ASSERT_TRUE(supplies);
    supplies->SetActive(true);
    FindAny(SceneNames::SuppliesFeedback)->GetComponent<Text>()->text = "wooden barrier purchased!";
    world->Advance(0.2f);
    Refresh();
    Check("tutorial supplies", supplies);
}

// The controls stand where they stay from the first frame shown: the banner's room is kept
// while it loads, so nothing jumps up under a finger when it arrives.
TEST_P(ScreenLayout, TheControlsDoNotMoveWhenTheBannerArrives) {
    world.reset();
    Load();
    world->Step();
    world->Step();  // the first frames a player sees
    Refresh();
    ASSERT_EQ(BannerSafeArea::BannerPixels(), 0) << "the banner has not loaded yet";
    const Rect early = ScreenRect(*world->Find(SceneNames::MovementJoystick)->GetComponent<RectTransform>());
    world->Advance(3);
    Refresh();
    ASSERT_GT(BannerSafeArea::BannerPixels(), 0);
    const Rect late = ScreenRect(*world->Find(SceneNames::MovementJoystick)->GetComponent<RectTransform>());
    EXPECT_NEAR(early.yMin(), late.yMin(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Window, ScreenLayout, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
