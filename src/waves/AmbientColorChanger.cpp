#include "waves/AmbientColorChanger.h"

#include "waves/TutorialManager.h"

#include "common/RegisteredZombie.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"
#include "platform/util/FieldLimits.h"
#include "platform/util/Mathf.h"
#include "player/PrefabTriggerScript.h"
#include "player/ThirdPersonCharacterController.h"
#include "services/AdManager.h"
#include "waves/ZombieSpawner.h"

#include <cmath>
#include <string>

void AmbientColorChanger::Start() {
    transitionDuration = FieldLimits::AtLeast("AmbientColorChanger", "transitionDuration", transitionDuration, 0.0f);
    environmentIntensity = FieldLimits::AtLeast("AmbientColorChanger", "environmentIntensity", environmentIntensity, 0.0f);
    if (AdManager* ads = AdManager::Instance.get()) ads->InitializeAds();

    RenderSettings& render = world().system<RenderSettings>();
    if (render.ambientMode == AmbientMode::Skybox)
        Debug::LogWarning(
            "Ambient Mode 'Skybox' olarak ayarlı, intensity değişimi çalışmayabilir! "
            "'Color' veya 'Gradient' moduna al.");
    render.ambientIntensity = environmentIntensity;
    render.ambientLight = dayColor;

    // The heading would otherwise read the scene's "DAY 1" all day beside the real level.
    if (nightText) nightText->text = "DAY " + std::to_string(CurrentNight());
    UpdateNightText();
    StartCoroutine(WeaponAcKapat());
}

void AmbientColorChanger::ChangeAmbientColor() {
    if (nightTransitionStarted) return;  // a second tap while a night starts or runs
    nightTransitionStarted = true;

    const int night = CurrentNight();
    AdManager* ads = AdManager::Instance.get();
    if (night >= kInterstitialEvery && night % kInterstitialEvery == 0 && !RegisteredZombie::playerDead && ads &&
        ads->IsInterstitialReady()) {
        // The night begins when the advert has gone; the advert manager runs this once.
        Ref<AmbientColorChanger> self(this);
        ads->ShowInterstitial([self] {
            if (self) self->StartNightFlow();
        });
        return;
    }
    StartNightFlow();
}

void AmbientColorChanger::StartNightFlow() {
    Debug::Log("Gece başlıyor");
    SetDayButtonsActive(false);
    PreparePlayerForNight();
    RemovePickups();
    StartCoroutine(LerpEnvironmentLightingColor(nightColor, transitionDuration));
    StartCoroutine(NightBaslat());
}

Routine AmbientColorChanger::NightBaslat() {
    RegisteredZombie::playerDead = false;
    if (nightText) nightText->text = "DAY " + std::to_string(CurrentNight());
    co_await Seconds{kBannerDelay};
    if (NightBilgi) NightBilgi->SetActive(true);
    co_await Seconds{kBannerTime};
    if (NightBilgi) NightBilgi->SetActive(false);
    co_await Seconds{kSpawnAfterBanner};
    if (SpawnScript) SpawnScript->ZombiSpawnla();
}

void AmbientColorChanger::GeceBitti() {
    Debug::Log("Gündüz modu başlıyor! Renk değişiyor...");
    const int next = CurrentNight() + 1;
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::NIGHT_KEY, next);
    EncryptedPlayerPrefs::Save();  // a survived night must outlive the app being killed by day

    if (nightText) nightText->text = "DAY " + std::to_string(next);
    UpdateNightText();

    nightTransitionStarted = false;
    SetDayButtonsActive(true);
    ReturnPlayerToDay();
    CollectPickups();

    StartCoroutine(LerpEnvironmentLightingColor(dayColor, transitionDuration));
    StartCoroutine(LerpAmbientColorDefault());
    if (tutorialManager) tutorialManager->CheckTutorial();
}

void AmbientColorChanger::PreparePlayerForNight() {
    if (!player) return;
    ThirdPersonCharacterController& p = *player;
    // The night opens on a full magazine. The reload is the player's routine, so it ends with
    // the player and the player's cancels reach it.
    if (!p.isReloading && p.currentAmmo < p.maxAmmo) p.StartCoroutine(p.Reload());
    p.isNight = true;
    p.RefreshAutoMode();
    p.UpdateReloadButtonVisibility();
}

void AmbientColorChanger::ReturnPlayerToDay() {
    if (!player) return;
    ThirdPersonCharacterController& p = *player;
    p.isNight = false;
    p.RefreshAutoMode();
    p.UpdateReloadButtonVisibility();
    p.StopFiring();
    p.ClearAutoTarget();
}

// Whatever the last night dropped and nobody took goes before the next wave drops its own.
void AmbientColorChanger::RemovePickups() {
    for (PrefabTriggerScript* pickup : FindObjectsOfType<PrefabTriggerScript>(true)) Destroy(pickup->gameObject());
}

// The night's drops still lying about are brought to the player.
void AmbientColorChanger::CollectPickups() {
    if (!player) return;
    for (PrefabTriggerScript* pickup : FindObjectsOfType<PrefabTriggerScript>(false))
        pickup->StartAutoCollect(player->transform());
}

Routine AmbientColorChanger::LerpAmbientColorDefault() {
    co_await Seconds{kNextNightButtonDelay};
    // The first-run tutorial keeps the button away until the player has been through the armory.
    const bool tutorialAllows = !tutorialManager || tutorialManager->whichTutorial > 2;
    if (NextNightButton) NextNightButton->SetActive(tutorialAllows);
}

Routine AmbientColorChanger::LerpEnvironmentLightingColor(Color targetColor, float duration) {
    RenderSettings& render = world().system<RenderSettings>();
    const Color start = render.ambientLight;
    float t = 0;
    // Two fades may overlap (a phase change starts two); neither cancels the other.
    while (t < duration) {
        const float k = Mathf::Clamp01(t / duration);
        render.ambientLight = Color(start.r + (targetColor.r - start.r) * k, start.g + (targetColor.g - start.g) * k,
                                    start.b + (targetColor.b - start.b) * k, start.a + (targetColor.a - start.a) * k);
        t += time().deltaTime;
        co_await NextFrame{};
    }
    render.ambientLight = targetColor;
    render.ambientIntensity = environmentIntensity;
}

Routine AmbientColorChanger::WeaponAcKapat() {
    if (weaponPanel) weaponPanel->SetActive(true);
    co_await Seconds{0.001};
    if (weaponPanel) weaponPanel->SetActive(false);
}

void AmbientColorChanger::ReloadScene() {
    if (loadingPanel) loadingPanel->SetActive(true);
    StartCoroutine(LoadSceneAsync());
}

Routine AmbientColorChanger::LoadSceneAsync() {
    AsyncOperationPtr load = world().LoadSceneAsync(world().activeScene().buildIndex);
    load->allowSceneActivation = false;
    while (!load->isDone) {
        const float p = Mathf::Clamp01(load->progress / 0.9f);
        if (loadingText) loadingText->text = "Loading " + std::to_string(static_cast<int>(std::floor(p * 100))) + "%";
        if (p >= 1.0f) {
            // Let the 100 % be seen for a frame before the scene goes.
            co_await NextFrame{};
            load->allowSceneActivation = true;
        }
        co_await NextFrame{};
    }
}

void AmbientColorChanger::UpdateNightText() {
    if (nightSayiText) nightSayiText->text = std::to_string(CurrentNight());
}

void AmbientColorChanger::SetDayButtonsActive(bool active) {
    for (GameObject* button : DayButtons())
        if (button) button->SetActive(active);
}

std::array<GameObject*, 5> AmbientColorChanger::DayButtons() const {
    return {canvasButton1.get(), canvasButton2.get(), canvasButton3.get(), canvasButton4.get(), canvasButton5.get()};
}

int AmbientColorChanger::CurrentNight() { return EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1); }
