/*
 * Checks the rendering layer without a window, by reading back the state its objects keep.
 * Materials are the main thread: renderers share one asset until a property block or an own copy
 * sets one of them apart, and the tests look at both sides of that split. Worlds are built fresh
 * in the tests that need one, but the Screen's resolution and the installed capture device are
 * reached through static calls, so a test that changes them puts them back before it ends.
 * Textures are checked down to their bytes, including writes and reads that fall outside the
 * image.
 */
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(Shader, PropertyIdsAreStablePerName) {
    int range = Shader::PropertyToID("_ShnRange");
    int intensity = Shader::PropertyToID("_ShnIntense");
    EXPECT_NE(range, intensity);
    EXPECT_EQ(Shader::PropertyToID("_ShnRange"), range);
    EXPECT_EQ(Shader::PropertyName(range), "_ShnRange");
    // An id that was never handed out reads as an empty name.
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
    // Loading the block from the renderer first means that writing it back changes one value and
    // keeps overrides the renderer already had.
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
    // Alpha is taken from the copy itself, so the 0.4 of the wood survives and only the hue
    // changes.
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
    // If the copy still drew with the template's material, this red would show on the template as
    // well, and on later copies of it.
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
    // The object is inactive during setup, so playOnAwake is already false when it first becomes
    // active.
    o->SetActive(false);
    auto* flash = o->AddComponent<ParticleSystem>();
    flash->playOnAwake = false;
    flash->main.loop = false;
    flash->main.duration = 0.2f;
    o->SetActive(true);
    EXPECT_FALSE(flash->isPlaying());
    flash->Play();
    EXPECT_TRUE(flash->isPlaying());
    // 0.25 s is just past the 0.2 s duration, so a system that does not loop has ended by itself.
    world.Advance(0.25f);
    EXPECT_FALSE(flash->isPlaying());
    flash->main.loop = true;
    flash->Play();
    world.Advance(10);
    EXPECT_TRUE(flash->isPlaying());
    flash->Stop();
    EXPECT_FALSE(flash->isPlaying());
    // The count follows the calls to Play: ten seconds of looping add nothing to it.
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
    // The untagged camera is still enabled, yet it does not stand in when no tagged one is left.
    EXPECT_EQ(Camera::main(world), nullptr);
}

// The Screen's middle lies along the camera's forward, its right along the camera's right, and
// a point at the edge of the vertical field of view on the Screen's top edge.
TEST(Camera, WorldToScreenPointPutsTheViewOnTheScreen) {
    Screen::SetResolution(800, 400);
    World world;
    GameObject* o = world.CreateGameObject("Camera");
    o->transform()->SetPosition({1, 10, -5});
    o->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // looking straight down, screen up = +z
    Camera* cam = o->AddComponent<Camera>();
    cam->fieldOfView = 90;
    // The point is 10 m straight below the camera, so it lands on half of 800 by 400, and z is the
    // depth along the view, not a height in the world.
    const Vector3 middle = cam->WorldToScreenPoint({1, 0, -5});
    EXPECT_NEAR(middle.x, 400, 1e-3f);
    EXPECT_NEAR(middle.y, 200, 1e-3f);
    EXPECT_NEAR(middle.z, 10, 1e-4f);
    const Vector3 top = cam->WorldToScreenPoint({1, 0, 5});  // tan 45 at 10 m down: 10 m ahead
    EXPECT_NEAR(top.x, 400, 1e-3f);
    EXPECT_NEAR(top.y, 400, 1e-2f);
    const Vector3 right = cam->WorldToScreenPoint({6, 0, -5});  // half a half-width to the right
    // At 10 m the view reaches 10 m up and, being twice as wide as it is high, 20 m sideways. The
    // point is 5 m off centre: 400 + 5 / 20 * 400 = 500.
    EXPECT_NEAR(right.x, 500, 1e-2f);
    EXPECT_NEAR(right.y, 200, 1e-3f);
    EXPECT_LE(cam->WorldToScreenPoint({1, 20, -5}).z, 0) << "above the camera is behind it";
    // The resolution outlives this test, so the portrait size goes back for whichever test runs
    // next.
    Screen::SetResolution(1080, 1920);
}

// A device that serves its requests when the test says the frame was drawn.
class RecordingCapture : public ScreenCaptureDevice {
public:
    // Holds each path with its callback still unanswered, which lets a test finish a capture long
    // after it was asked for.
    std::vector<std::pair<std::filesystem::path, Done>> requests;
    void Capture(std::filesystem::path path, Done done) override { requests.emplace_back(std::move(path), std::move(done)); }
};

TEST(ScreenCapture, HeadlessRequestFailsAtOnceWithTheReason) {
    std::vector<ScreenCaptureResult> answers;
    // No device is installed here, so the callback runs before the call returns and the answers
    // can be counted right after it.
    ScreenCapture::CaptureScreenshot("shots/a.png", [&](const ScreenCaptureResult& r) { answers.push_back(r); });
    ScreenCapture::CaptureScreenshot("", [&](const ScreenCaptureResult& r) { answers.push_back(r); });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0].written);
    EXPECT_EQ(answers[0].path, "shots/a.png");
    EXPECT_EQ(answers[0].error, NullScreenCapture::kReason);
    EXPECT_FALSE(answers[1].written);
    EXPECT_FALSE(answers[1].error.empty());
}

TEST(ScreenCapture, InstalledDeviceTakesRequestsUntilRemoved) {
    RecordingCapture device;
    ScreenCapture::SetDevice(&device);
    int answered = 0;
    // Adds 1 only when the picture was written; a failed capture would leave the count as it was.
    ScreenCapture::CaptureScreenshot("one.png", [&](const ScreenCaptureResult& r) { answered += r.written; });
    ScreenCapture::CaptureScreenshot("", [&](const ScreenCaptureResult&) { ++answered; });  // never reaches it
    // The device is a local object, so it has to be taken out before the test returns, or
    // ScreenCapture would keep a pointer to a dead one. Its recorded requests remain readable.
    ScreenCapture::SetDevice(nullptr);
    ASSERT_EQ(device.requests.size(), 1u);
    EXPECT_EQ(device.requests[0].first, "one.png");
    EXPECT_EQ(answered, 1);  // only the empty path, so far
    // The stored callback still works after the device was removed, and raises the count from 1 to
    // 2.
    device.requests[0].second(ScreenCaptureResult{true, "one.png", ""});
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(&ScreenCapture::device(), &ScreenCapture::device());  // back to the null twin
    EXPECT_NE(dynamic_cast<NullScreenCapture*>(&ScreenCapture::device()), nullptr);
}

TEST(Texture2D, PixelsAreRgbaBytesBottomRowFirst) {
    auto flag = Texture2D::Create("flag", 3, 2, Color::red());
    flag->FillRect(0, 1, 3, 1, Color(0, 0, 1, 0.5f));  // the top row
    ASSERT_EQ(flag->pixels().size(), 3u * 2u * 4u);
    // Rows run from the bottom up, so the first four bytes are pixel (0, 0) and the last four are
    // pixel (2, 1).
    const std::vector<uint8_t> bottomLeft(flag->pixels().begin(), flag->pixels().begin() + 4);
    const std::vector<uint8_t> topRight(flag->pixels().end() - 4, flag->pixels().end());
    EXPECT_EQ(bottomLeft, (std::vector<uint8_t>{255, 0, 0, 255}));
    // An alpha of 0.5 becomes 127.5 and is rounded up to 128, which is why the pixel below reads
    // back as 128 / 255 and not as 0.5.
    EXPECT_EQ(topRight, (std::vector<uint8_t>{0, 0, 255, 128}));
    EXPECT_EQ(flag->GetPixel(1, 1), Color(0, 0, 1, 128 / 255.0f));
}

TEST(Texture2D, WritesOutsideAreClippedAndReadsClampToTheEdge) {
    auto texture = Texture2D::Create("t", 0, -4, Color::white());  // raised to 1 x 1
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->height(), 1);
    auto wide = Texture2D::Create("w", 4, 4, Color::black());
    const uint64_t before = wide->version();
    // Adding the height to y = 2 would pass the largest int, so the far edge cannot be found by a
    // plain sum. What remains is columns 0 to 3 of rows 2 and 3.
    wide->FillRect(-10, 2, 2147483647, 2147483647, Color::green());  // no overflow, clipped to the top half
    wide->SetPixel(9, 9, Color::red());                            // ignored
    EXPECT_GT(wide->version(), before);
    EXPECT_EQ(wide->GetPixel(3, 3), Color::green());
    EXPECT_EQ(wide->GetPixel(0, 1), Color::black());
    EXPECT_EQ(wide->GetPixel(-5, 100), Color::green());  // clamped to (0, 3)
    EXPECT_EQ(wide->GetPixel(99, -1), Color::black());   // clamped to (3, 0)
}

TEST(Texture2D, MaterialCopyKeepsTheSameImage) {
    World world;
    auto flag = Texture2D::Create("flag", 2, 2, Color::blue());
    MaterialPtr shared = Material::Create("pole");
    shared->mainTexture = flag;
    auto* renderer = world.CreateGameObject("Flag")->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = shared;
    renderer->material()->mainTexture = nullptr;  // own copy: the asset keeps its image
    EXPECT_EQ(shared->mainTexture, flag);
    // Once material() has made the copy, the renderer's sharedMaterial names that copy, while the
    // local pointer still holds the asset.
    EXPECT_EQ(renderer->sharedMaterial->mainTexture, nullptr);
}

}  // namespace
