#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

namespace {

TEST(Shader, PropertyIdsAreStablePerName) {
    int range = Shader::PropertyToID("_ShnRange");
    int intensity = Shader::PropertyToID("_ShnIntense");
    EXPECT_NE(range, intensity);
    EXPECT_EQ(Shader::PropertyToID("_ShnRange"), range);
    EXPECT_EQ(Shader::PropertyName(range), "_ShnRange");
    EXPECT_EQ(Shader::PropertyName(-1), "");
}

TEST(Renderer, PropertyBlockOverrideReadsBackPerRendererAndLeavesTheSharedMaterial) {
    World world;
    const int shnRange = Shader::PropertyToID("_ShnRange");
    MaterialPtr skin = Material::Create("zombie_skin", Color::green());
    skin->SetFloat(shnRange, 0.1f);
    auto* hit = world.CreateGameObject("zombie1")->AddComponent<SkinnedMeshRenderer>();
    auto* other = world.CreateGameObject("zombie2")->AddComponent<SkinnedMeshRenderer>();
    hit->sharedMaterial = skin;
    other->sharedMaterial = skin;

    MaterialPropertyBlock mpb;
    hit->GetPropertyBlock(mpb);
    mpb.SetFloat(shnRange, 0.9f);
    hit->SetPropertyBlock(mpb);

    EXPECT_FLOAT_EQ(hit->GetFloat(shnRange), 0.9f);
    EXPECT_FLOAT_EQ(other->GetFloat(shnRange), 0.1f);
    EXPECT_FLOAT_EQ(skin->GetFloat(shnRange), 0.1f);
    EXPECT_EQ(hit->sharedMaterial, other->sharedMaterial);
    EXPECT_EQ(hit->color(), Color::green());

    MaterialPropertyBlock readBack;
    hit->GetPropertyBlock(readBack);
    EXPECT_FLOAT_EQ(readBack.GetFloat(shnRange), 0.9f);
    other->GetPropertyBlock(readBack);  // replaces what the block held
    EXPECT_TRUE(readBack.isEmpty());
}

TEST(Renderer, OwnMaterialColourDoesNotLeakToRenderersSharingTheAsset) {
    World world;
    MaterialPtr wood = Material::Create("wood", Color(0.5f, 0.3f, 0.1f, 0.4f));
    auto* preview = world.CreateGameObject("preview")->AddComponent<MeshRenderer>();
    auto* placed = world.CreateGameObject("placed")->AddComponent<MeshRenderer>();
    preview->sharedMaterial = wood;
    placed->sharedMaterial = wood;

    Material* own = preview->material();
    own->color = Color(1, 0, 0, own->color.a);
    EXPECT_EQ(preview->material(), own);  // the same copy from then on
    EXPECT_EQ(preview->color(), Color(1, 0, 0, 0.4f));
    EXPECT_EQ(placed->color(), Color(0.5f, 0.3f, 0.1f, 0.4f));

    wood->color = Color::blue();  // a change of the asset reaches only its users
    EXPECT_EQ(placed->color(), Color::blue());
    EXPECT_EQ(preview->color(), Color(1, 0, 0, 0.4f));
}

TEST(Renderer, CopyOfATemplateGetsItsOwnMaterialOnFirstUse) {
    World world;
    GameObject* prefab = world.CreateTemplate("barricade");
    auto* r = prefab->AddComponent<MeshRenderer>();
    r->sharedMaterial = Material::Create("wood", Color::white());
    r->material()->color = Color::yellow();
    GameObject* copy = world.Instantiate(prefab, Vector3{}, Quaternion::identity());
    auto* cr = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(cr->color(), Color::yellow());
    cr->material()->color = Color::red();
    EXPECT_EQ(r->color(), Color::yellow());
}

TEST(RenderSettings, AmbientIsPerWorldState) {
    World world;
    RenderSettings& rs = world.system<RenderSettings>();
    EXPECT_EQ(rs.ambientMode, AmbientMode::Skybox);
    rs.ambientMode = AmbientMode::Flat;
    rs.ambientLight = Color::black();
    rs.ambientIntensity = 1.6f;
    EXPECT_EQ(world.system<RenderSettings>().ambientLight, Color::black());
    World other;
    EXPECT_EQ(other.system<RenderSettings>().ambientMode, AmbientMode::Skybox);
}

TEST(ParticleSystem, PlaysUntilStoppedOrForItsDurationWhenNotLooping) {
    World world;
    GameObject* o = world.CreateGameObject("PistolEfekt");
    o->SetActive(false);
    auto* flash = o->AddComponent<ParticleSystem>();
    flash->playOnAwake = false;
    flash->main.loop = false;
    flash->main.duration = 0.2f;
    o->SetActive(true);
    EXPECT_FALSE(flash->isPlaying());
    flash->Play();
    EXPECT_TRUE(flash->isPlaying());
    world.Advance(0.25f);
    EXPECT_FALSE(flash->isPlaying());
    flash->main.loop = true;
    flash->Play();
    world.Advance(10);
    EXPECT_TRUE(flash->isPlaying());
    flash->Stop();
    EXPECT_FALSE(flash->isPlaying());
    EXPECT_EQ(flash->playCount(), 2);
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    World world;
    world.CreateGameObject("untagged")->AddComponent<Camera>();
    GameObject* a = world.CreateGameObject("Camera1");
    a->tag = "MainCamera";
    auto* first = a->AddComponent<Camera>();
    GameObject* b = world.CreateGameObject("Camera2");
    b->tag = "MainCamera";
    auto* second = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(world), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(world), second);
    b->SetActive(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

TEST(ScreenCapture, RequestKeepsOnlyAFileName) {
    ScreenCapture::CaptureScreenshot("../../etc/screenshot.png");
    auto request = ScreenCapture::TakePendingRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(*request, "screenshot.png");
    EXPECT_FALSE(ScreenCapture::hasPendingRequest());
}

}  // namespace
