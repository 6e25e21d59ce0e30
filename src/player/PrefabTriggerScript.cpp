/*
 * Runs one pickup from spawn to removal. Start sets its height, schedules its expiry, looks up the
 * tagged scene objects and, for money, rolls the amount. From then on two things can happen to it:
 * the expiry timer removes it, or the player's collider enters its trigger, which cancels the
 * timer and applies the effect chosen by prefabType. StartAutoCollect only makes Update move the
 * pickup towards the player; collecting still happens through the trigger. The effects write
 * straight into the player's, health, mine and money components, and each one is skipped if its
 * component was not found.
 */
#include "player/PrefabTriggerScript.h"

#include "common/SceneNames.h"
#include "economy/MoneyManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextMesh.h"
#include "platform/util/Mathf.h"
#include "platform/util/Random.h"
#include "player/MineStockHolder.h"
#include "player/PlayerHealth.h"
#include "player/ThirdPersonCharacterController.h"

#include <charconv>
#include <string>

namespace {
// A float as the shortest text that reads back as the same value ("17.5", "24").
std::string FloatText(float v) {
    char buffer[32];
    // Without a precision argument to_chars gives the shortest round-trip form, which fits in 32
    // characters for every float. It writes no terminating zero, so the string is cut at
    // result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// Yields an empty reference when no object has the tag; PlaySound then stays silent, so a scene
// may leave sounds out.
Ref<AudioSource> SourceOn(World& world, std::string_view tag) {
    GameObject* object = world.FindWithTag(tag);
    return object ? Ref<AudioSource>(object->GetComponent<AudioSource>()) : Ref<AudioSource>();
}
}  // namespace

void PrefabTriggerScript::Start() {
    Vector3 position = transform()->position();
    position.y = kPickupHeight;  // wherever the zombie fell, pickups lie at one height
    transform()->SetPosition(position);

    Invoke(&PrefabTriggerScript::DestroyObject, destructionDelay);
    FindSceneParts();

    if (prefabType == PrefabType::Type1) {
        // The upper bound is exclusive, hence the + 1: Range(3, 11) yields 3 to 10.
        money2 = Random::Range(kMinMoney, kMaxMoney + 1);
        if (yaziText) yaziText->text = "+" + std::to_string(money2);
    }
}

void PrefabTriggerScript::FindSceneParts() {
    World& w = world();
    ses1 = SourceOn(w, SceneNames::DropMoneyTag);
    ses2 = SourceOn(w, SceneNames::DropSpeedTag);
    ses3 = SourceOn(w, SceneNames::DropGrenadeTag);
    ses4 = SourceOn(w, SceneNames::DropHealthTag);
    ses5 = SourceOn(w, SceneNames::DropMineTag);
    ses6 = SourceOn(w, SceneNames::DropInvincibleTag);

    if (GameObject* player = FindWithTag(SceneNames::PlayerTag)) {
        characterController = player->GetComponent<ThirdPersonCharacterController>();
        playerHealthScript = player->GetComponent<PlayerHealth>();
        mineSpawner = player->GetComponent<MineStockHolder>();
    }
    if (GameObject* money = FindWithTag(SceneNames::MoneyManagerTag)) moneyScript = money->GetComponent<MoneyManager>();
}

void PrefabTriggerScript::Update() {
    if (!isBeingCollected || !targetPlayer) return;
    // Recomputed each frame, so the flight follows a moving player.
    const Vector3 goal = targetPlayer->position() + Vector3(0, kFlightLift, 0);
    // MoveTowards stops at the goal instead of overshooting. At 14 units/s a frame of 0.02 s moves
    // the pickup at most 0.28 units.
    transform()->SetPosition(Vector3::MoveTowards(transform()->position(), goal, collectSpeed * time().deltaTime));
}

void PrefabTriggerScript::StartAutoCollect(Transform* player) {
    if (isBeingCollected) return;
    targetPlayer = player;
    isBeingCollected = true;
}

void PrefabTriggerScript::DestroyObject() {
    // Backs up the CancelInvoke in OnTriggerEnter: once touched, the pickup is removed by
    // ApplyEffect, not by the timer.
    if (!isPlayerInteracted) Destroy(gameObject());
}

void PrefabTriggerScript::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(SceneNames::PlayerTag)) return;
    isPlayerInteracted = true;
    CancelInvoke(&PrefabTriggerScript::DestroyObject);

    // The label stays behind in the scene; its own template removes or animates it.
    if (yaziText) {
        Transform* label = yaziText->transform();
        // Must come before ApplyEffect, because destroying the pickup would take a label that is
        // still its child with it.
        label->SetParent(nullptr, true);
        label->SetPositionAndRotation(transform()->position() + Vector3(0, kLabelLift, 0), Quaternion::identity());
        label->gameObject()->SetActive(true);
    }
    ApplyEffect();
}

void PrefabTriggerScript::PlaySound(const Ref<AudioSource>& source) {
    if (source && source->clip) source->PlayOneShot(source->clip);
}

// The sound sources sit on separate scene objects, so a sound can play on after the pickup is
// gone. A case whose component is missing still breaks out to Destroy, so the pickup is used up
// without effect.
void PrefabTriggerScript::ApplyEffect() {
    switch (prefabType) {
        case PrefabType::Type1: PlaySound(ses1); ParaVer(); break;
        case PrefabType::Type2:
            PlaySound(ses2);
            if (characterController) characterController->ApplySpeedBoost(kSpeedBoost, kSpeedBoostTime);
            break;
        case PrefabType::Type3: PlaySound(ses3); AddGrenade(); break;
        case PrefabType::Type4: PlaySound(ses4); RestoreHealth(); break;
        case PrefabType::Type5: PlaySound(ses5); AddMine(); break;
        case PrefabType::Type6:
            PlaySound(ses6);
            if (playerHealthScript) playerHealthScript->ZombiOlumsuzlukON();
            break;
        case PrefabType::Type7: PlaySound(ses6); UnlimitedAmmoPickup(); break;
        case PrefabType::Type8: PlaySound(ses6); ActivateLootMagnet(); break;
        default: return;  // not a pickup kind: nothing applied, nothing removed
    }
    Destroy(gameObject());
}

void PrefabTriggerScript::ParaVer() {
    if (!moneyScript) return;
    // Adding in double avoids integer overflow before the result is brought back into range. A
    // balance of 95 and a roll of 7 give 102.
    moneyScript->money = Mathf::RoundToIntSaturated(static_cast<double>(moneyScript->money) + money2);
    moneyScript->UpdateMoneyText();
}

void PrefabTriggerScript::AddGrenade() {
    if (!characterController) return;
    // The count is written first because the save and the display calls take no argument and work
    // from the controller's own state.
    characterController->grenadeCount = Mathf::RoundToIntSaturated(static_cast<double>(characterController->grenadeCount) + 1);
    characterController->SaveGrenade();
    characterController->UpdateGrenadeUI();
}

void PrefabTriggerScript::RestoreHealth() {
    if (!playerHealthScript) return;
    PlayerHealth& health = *playerHealthScript;
    // Sets the maximum rather than adding, so the health lost beforehand doesn't matter.
    health.health = health.maxHealth;
    if (health.healthSlider) health.healthSlider->SetValue(health.maxHealth);
    health.UpdateHealthText();
}

void PrefabTriggerScript::AddMine() {
    if (!mineSpawner) return;  // a player without the mine controller gets no mine
    mineSpawner->barikatCount = Mathf::RoundToIntSaturated(static_cast<double>(mineSpawner->barikatCount) + 1);
    mineSpawner->SaveMineCount();
    mineSpawner->BarikatSayiGuncelle2();
}

void PrefabTriggerScript::UnlimitedAmmoPickup() {
    PlaySound(ses6);
    if (!characterController) return;
    ThirdPersonCharacterController& player = *characterController;
    player.ForceCancelReload();
    Debug::Log("🔫 Sınırsız mermi alındı!");
    // Only the first pickup may save the magazine size. With a magazine of 30, a second one during
    // the effect would otherwise store 99999 as savedMaxAmmo and lose the 30.
    if (!player.isInfiniteAmmo) {
        player.savedMaxAmmo = player.maxAmmo;
        player.maxAmmo = ThirdPersonCharacterController::kInfiniteAmmo;
        player.currentAmmo = ThirdPersonCharacterController::kInfiniteAmmo;
    }
    player.isInfiniteAmmo = true;
    for (const Ref<GameObject>& object : player.infiniteAmmoActiveObjects)
        if (object) object->SetActive(true);
    if (player.infiniteAmmoInverseObject) player.infiniteAmmoInverseObject->SetActive(false);
    // A second pickup restarts the time; it does not add to it.
    player.infiniteAmmoEndTime = time().time + ThirdPersonCharacterController::kInfiniteAmmoTime;
    // Comes last so that the display reflects the magazine values set above.
    player.UpdateAmmoUI();
}

void PrefabTriggerScript::ActivateLootMagnet() {
    if (!characterController) return;
    ThirdPersonCharacterController& player = *characterController;
    if (player.lootMagnetActive) {
        // Unlike unlimited ammunition, magnet time adds up: picked up at 100 s it ends at 107, and
        // a second one at 103 s moves the end to 114, not 110.
        player.lootMagnetEndTime += kLootMagnetTime;
    } else {
        player.lootMagnetActive = true;
        // With no magnet running, the old end time may lie far in the past, so counting starts
        // from the current time.
        player.lootMagnetEndTime = time().time + kLootMagnetTime;
    }
    Debug::Log("🧲 Loot Magnet aktif. Bitiş: " + FloatText(player.lootMagnetEndTime));
}
