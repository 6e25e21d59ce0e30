// What the window draws of the 3D scene, read headless: the lists, the light and the shine.
#include "app/front/SceneReader.h"
#include "scenes/SceneFixture.h"

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "zombies/Zombie1Script.h"

namespace {

// A list holds the instances of one mesh kind and counts as one batch if it has anything in it,
// however many instances that is. The textured list is not counted.
int Batches(const SceneFrame& f) {
    int n = 0;
    for (const auto& list : f.opaque) n += list.empty() ? 0 : 1;
    for (const auto& list : f.translucent) n += list.empty() ? 0 : 1;
    return n;
}

// Weighs the channels as the eye does, green most and blue least. The weights add up to 1, so
// white gives 1.
float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST_F(SceneTest, TheGameSceneIsReadWithItsCameraSunAndDayLight) {
    World& w = Load();
    w.Step();
    SceneFrame f;
    SceneReader::Read(w, f);
    EXPECT_TRUE(f.camera.present);
    EXPECT_TRUE(f.hasSun);
    // The direction is the way the light travels, not the way to the sun, so a sun overhead has a
    // negative y.
    EXPECT_LT(f.sunDirection.y, -0.5f);  // the sun shines down
    const RenderSettings& rs = w.system<RenderSettings>();
    // The frame's ambient is the colour already multiplied by its intensity, so whoever draws it
    // must not apply the intensity again.
    EXPECT_NEAR(f.ambient.r, rs.ambientLight.r * rs.ambientIntensity, 1e-4f);
    EXPECT_GT(f.opaque[static_cast<size_t>(PrimitiveType::Cube)].size(), 30u);  // ground, walls, obstacles
}

TEST_F(SceneTest, ZombiesAddInstancesButNotDrawBatches) {
    World& w = Load();
    w.Step();
    // Read from the same world before the zombies are added, as the scene has instances and
    // batches of its own.
    SceneFrame before;
    SceneReader::Read(w, before);
    ZombieSpawner* spawner = w.FindObjectOfType<ZombieSpawner>();
    ASSERT_NE(spawner, nullptr);
    for (int i = 0; i < 200; ++i) {
        const GameObject* kind = spawner->zombiePrefabs[static_cast<size_t>(i) % spawner->zombiePrefabs.size()].get();
        // Lays the zombies out in 10 rows of 20, one unit apart. Number 45 stands at x = 5 - 10 =
        // -5 and z = 15 + 2 = 17.
        w.Instantiate(kind, {static_cast<float>(i % 20) - 10, 576, 15.0f + static_cast<float>(i / 20)}, Quaternion::identity());
    }
    w.Step();
    SceneFrame after;
    SceneReader::Read(w, after);
    // At least one instance for each zombie; one built from several parts adds more.
    EXPECT_GE(after.instanceCount(), before.instanceCount() + 200);
    // There is one opaque and one translucent list for each mesh kind, so this limit holds for any
    // number of objects.
    EXPECT_LE(Batches(after), 2 * SceneFrame::kMeshKinds);
    EXPECT_LE(Batches(after) - Batches(before), 1);  // at most a primitive no one used before
}

TEST_F(SceneTest, AHitZombieShinesInTheDrawList) {
    World& w = Load();
    w.Step();
    ZombieSpawner* spawner = w.FindObjectOfType<ZombieSpawner>();
    GameObject* z = w.Instantiate(spawner->zombiePrefabs[0].get(), {0, 576, 20}, Quaternion::identity());
    w.Step();
    // Reads a fresh frame on each call and gives the strongest shine of any opaque instance, so it
    // can be called before and after the hit.
    auto maxShine = [&] {
        SceneFrame f;
        SceneReader::Read(w, f);
        float most = 0;
        for (const auto& list : f.opaque)
            for (const MeshInstance& m : list) most = std::max(most, m.shineRange);
        return most;
    };
    // Taken as a baseline, because the scene might already have something that shines. Only the
    // rise is checked.
    const float rest = maxShine();
    z->GetComponent<Zombie1Script>()->TakeDamage(1);
    // No step is run after the damage, so the shine has to be set by the hit itself and picked up
    // by the very next read.
    EXPECT_GT(maxShine(), rest + 0.5f);
}

TEST(SceneReader, SeeThroughRenderersAreDrawnAfterAndHiddenOnesNotAtAll) {
    World w;
    // No primitive is chosen here, and the renderers turn up in the cube lists below. The renderer
    // is returned so that the caller can switch it or its object off.
    auto shape = [&](const char* name, Color c) {
        GameObject* o = w.CreateGameObject(name);
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->sharedMaterial = Material::Create(name, c);
        return r;
    };
    shape("solid", Color(1, 0, 0, 1));
    shape("preview", Color(0, 1, 0, 0.4f));
    shape("off", Color(0, 0, 1, 1))->SetEnabled(false);
    shape("gone", Color(0, 0, 1, 1))->gameObject()->SetActive(false);
    SceneFrame f;
    SceneReader::Read(w, f);
    const auto cube = static_cast<size_t>(PrimitiveType::Cube);
    // Exactly one: "preview" belongs in the translucent list because of its alpha of 0.4, and
    // "off" and "gone" must not appear. A disabled renderer and an inactive object are separate
    // cases.
    ASSERT_EQ(f.opaque[cube].size(), 1u);
    ASSERT_EQ(f.translucent[cube].size(), 1u);
    EXPECT_FLOAT_EQ(f.translucent[cube][0].color.a, 0.4f);
    // This world has no camera. Reading it still works and the frame says that there is none.
    EXPECT_FALSE(f.camera.present);
}

TEST(SceneReader, TheSunGoesDownWithTheAmbientLight) {
    World w;
    GameObject* sun = w.CreateGameObject("Sun");
    // Tips the light 50 degrees about x, so that it shines down at a slant.
    sun->transform()->SetRotation(Quaternion::Euler(50, 0, 0));
    sun->AddComponent<Light>()->type = LightType::Directional;
    RenderSettings& rs = w.system<RenderSettings>();
    rs.ambientIntensity = 1.6f;
    rs.ambientLight = Color(0.85f, 0.85f, 0.8f);
    SceneFrame day, night;
    SceneReader::Read(w, day);
    // Only the ambient colour changes between the two reads, the Light component is left alone, so
    // a darker sun must come from the ambient light.
    rs.ambientLight = Color(0.12f, 0.13f, 0.25f);
    SceneReader::Read(w, night);
    EXPECT_GT(Luminance(day.sunColor), 2 * Luminance(night.sunColor));
    // By the weights above, the day colour comes to about 0.85 and the night colour to about 0.14,
    // roughly six times less. The intensity of 1.6 is in both and cancels out.
    EXPECT_GT(Luminance(day.ambient), 4 * Luminance(night.ambient));
    EXPECT_GT(night.ambient.b, night.ambient.r);  // the night's blue
}

TEST(SceneReader, ComposeIsTranslateRotateScale) {
    const auto m = SceneReader::Compose({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 1, 1});
    // The scaled x axis turns to -z under a quarter turn about y (left-handed).
    EXPECT_NEAR(m[0], 0, 1e-5f);
    // The length is 2 and not 1 because the scale is applied before the turn.
    EXPECT_NEAR(m[2], -2, 1e-5f);
    // The position sits in elements 12 to 14, so the matrix is stored column by column. It comes
    // through unscaled and unturned, since the translation is applied last.
    EXPECT_FLOAT_EQ(m[12], 1);
    EXPECT_FLOAT_EQ(m[13], 2);
    EXPECT_FLOAT_EQ(m[14], 3);
    EXPECT_FLOAT_EQ(m[15], 1);
}

TEST_F(SceneTest, TheFlagIsDrawnWithItsImageAndSwappingTheImageReachesTheFrame) {
    World& w = Load();
    w.Step();
    GameObject* flag = w.Find("Flag");
    ASSERT_NE(flag, nullptr);
    const Renderer* r = flag->GetComponent<MeshRenderer>();
    SceneFrame f;
    SceneReader::Read(w, f);
    // The test stops here if the count is wrong, because the lines below read the first entry.
    ASSERT_EQ(f.textured.size(), 1u) << "the flag is the one textured renderer";
    EXPECT_EQ(f.textured[0].kind, static_cast<int>(PrimitiveType::Quad));
    EXPECT_EQ(f.textured[0].texture, r->sharedMaterial->mainTexture);
    // A textured renderer must be left out of the plain lists. Its model matrix serves to
    // recognise it there.
    for (const auto& list : f.opaque)
        for (const MeshInstance& m : list) EXPECT_NE(m.model, f.textured[0].instance.model) << "drawn twice";

    // The country lookup swaps the image; the next frame carries the new one.
    auto other = Texture2D::Create("flag_test", 3, 2, Color::red());
    flag->GetComponent<MeshRenderer>()->material()->mainTexture = other;
    // The same frame object is filled again. The count is still 1 afterwards, so a read replaces
    // the old lists and does not add to them.
    SceneReader::Read(w, f);
    ASSERT_EQ(f.textured.size(), 1u);
    EXPECT_EQ(f.textured[0].texture, other);
}

}  // namespace
