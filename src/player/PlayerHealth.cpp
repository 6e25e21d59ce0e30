/*
 * Runs the player's health from scene start to the end of a run. Start reads the skill levels and
 * the revive flag from the preference store; TakeDamage then drives the rest, either pausing and
 * rescheduling regeneration or entering Die. Die fills the death screen and branches on the stored
 * flag: the first death offers a revive, which reloads the scene, while declining or dying again
 * goes to FinalizeDeath. That step resets the store first and the values in memory after it, so
 * statistics must be shown before it runs. Timed work uses Invoke for regeneration and coroutines
 * for the reload and the invincibility countdown.
 */
#include "player/PlayerHealth.h"

#include "common/SceneNames.h"
#include "common/ZombieRegistry.h"
#include "economy/CoinTracker.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "economy/SaveManager.h"
#include "economy/ScoreManager.h"
#include "hud/KillTextAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Outline.h"
#include "platform/store/Files.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/util/Mathf.h"
#include "platform/util/NumberFormat.h"
#include "platform/util/Random.h"
#include "player/ThirdPersonCharacterController.h"
#include "services/RewardedAdManager.h"

#include <algorithm>
#include <array>
#include <string>

namespace {
// Maximum health and regeneration per tick by skill level 1..5.
constexpr std::array<float, 5> kMaxHealthByLevel = {150, 200, 300, 400, 500};
// Indexed by level minus 1, like the table above: level 3 reads entry 2 and heals 2.25 per tick.
constexpr std::array<float, 5> kRegenByLevel = {1, 1.5f, 2.25f, 3, 5};

// A row with no stored level reads as 0, which both loaders take as "keep the scene's values".
int SkillLevel(int row) { return EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SkillRowLevelKey(row), 0); }

std::string HighScoreLine(int highScore) { return "High Score: " + FormatN0(static_cast<int64_t>(highScore)); }
}  // namespace

void PlayerHealth::Start() {
    audioSource = GetComponent<AudioSource>();
    LoadHealthFromSkills();
    LoadRegenFromSkills();
    // Must come before the clamp below: with maxHealth still 0, the clamp would bring health down
    // to 0.
    if (maxHealth <= 0) maxHealth = health;
    health = std::min(health, maxHealth);
    if (healthSlider) {
        healthSlider->maxValue = maxHealth;
        healthSlider->SetValue(health);
    }
    UpdateHealthText();
    if (highScoreText)
        highScoreText->text = HighScoreLine(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::HIGH_SCORE_KEY, 0));
    // After a revive the reloaded scene finds 1 here, which sends the next death straight to the
    // final screen.
    reviveUsed = EncryptedPlayerPrefs::GetInt(REVIVE_USED_KEY, 0) == 1;
}

// Sets health along with the maximum, so a skilled player starts full: level 3 gives 300 of 300.
// Below level 1 both scene values stay.
void PlayerHealth::LoadHealthFromSkills() {
    const int level = SkillLevel(2);
    if (level < 1) return;
    // Levels past the table keep the scene's maximum.
    const float m = level <= static_cast<int>(kMaxHealthByLevel.size()) ? kMaxHealthByLevel[level - 1] : maxHealth;
    maxHealth = m;
    health = m;
}

void PlayerHealth::LoadRegenFromSkills() {
    const int level = SkillLevel(3);
    if (level >= 1 && level <= static_cast<int>(kRegenByLevel.size())) healthRegenAmount = kRegenByLevel[level - 1];
}

// Only the text is rounded. At 0.4 health it reads 0 while the player still lives, because death
// tests the unrounded value.
void PlayerHealth::UpdateHealthText() {
    if (healthText) healthText->text = std::to_string(Mathf::RoundToInt(health));
}

void PlayerHealth::ShowHealth() {
    if (healthSlider) healthSlider->SetValue(health);
    UpdateHealthText();
}

// --- Damage and regeneration ---------------------------------------------------------------

void PlayerHealth::TakeDamage(float damage) {
    if (isDead) return;
    // Clamped so that overkill never shows as negative: 5 health hit for 6 becomes 0.
    health = std::max(health - damage, 0.0f);
    ShowHealth();
    if (health <= 0) {
        Die();
        return;
    }
    // Only a hit the player survives gets here, so the killing blow plays no hit sound and
    // schedules no regeneration.
    Invoke(&PlayerHealth::PlayHitSound, 0);
    StopHealthRegen();
}

// The empty check also guards the modulo against a zero size. If the list shrank from five clips
// to three while the index was 4, 4 % 3 plays clip 1 and leaves 2 as the next.
void PlayerHealth::PlayHitSound() {
    if (hitSounds.empty() || !audioSource) return;
    currentSoundIndex %= static_cast<int>(hitSounds.size());  // the scene may shorten the list
    audioSource->clip = hitSounds[static_cast<size_t>(currentSoundIndex)];
    audioSource->Play();
    currentSoundIndex = (currentSoundIndex + 1) % static_cast<int>(hitSounds.size());
}

// Each hit drops the pending start as well as the running ticks, so the delay counts from the
// latest hit and not from the first.
void PlayerHealth::StopHealthRegen() {
    CancelRegen();
    Invoke(&PlayerHealth::StartHealthRegen, healthRegenDelay);
}

void PlayerHealth::CancelRegen() {
    // Cleared together with the ticks; left true, it would make StartHealthRegen return early and
    // healing would not resume.
    isRegenerating = false;
    CancelInvoke(&PlayerHealth::RegenHealth);
    CancelInvoke(&PlayerHealth::StartHealthRegen);
}

void PlayerHealth::StartHealthRegen() {
    if (health >= maxHealth || isRegenerating) return;
    isRegenerating = true;
    InvokeRepeating(&PlayerHealth::RegenHealth, 0, kRegenPeriod);
}

// The tick that fills the bar does not stop the schedule; the following one does. From 148 of 150
// at 1 per tick, two ticks reach 150 and the third cancels the repetition.
void PlayerHealth::RegenHealth() {
    if (health < maxHealth) {
        health = std::min(health + healthRegenAmount, maxHealth);
        ShowHealth();
        return;
    }
    CancelInvoke(&PlayerHealth::RegenHealth);
    isRegenerating = false;
}

// --- Kill text -----------------------------------------------------------------------------

void PlayerHealth::ShowKillText() {
    if (!killTextPrefab) return;
    Transform* original = killTextPrefab->transform();
    // Drawn into named values so that dx always comes before dy. As arguments of one call their
    // order would be up to the compiler, and the same seed could place the text differently.
    const float dx = Random::Range(-0.3f, 0.3f);
    const float dy = Random::Range(-0.2f, 0.4f);
    const Vector3 p = original->position() + Vector3(dx, dy, 0);
    GameObject* copy = Instantiate(killTextPrefab.get(), p, original->rotation(), original->parent());
    copy->SetActive(true);
    if (TextMesh* text = copy->GetComponent<TextMesh>()) text->text = "+1";
    if (KillTextAnimation* animation = copy->GetComponent<KillTextAnimation>()) animation->StartAnimation();
    Destroy(copy, kKillTextLifetime);
}

// --- Death ---------------------------------------------------------------------------------

void PlayerHealth::Die() {
    // TakeDamage returns early once this is set, so further hits cannot run the death sequence
    // again.
    isDead = true;
    // Health must not creep up behind the death screen.
    CancelRegen();

    if (characterController) {
        characterController->SetEnabled(false);
        if (characterController->animator)
            characterController->animator->runtimeAnimatorController = characterController->dieAnimator;
    }
    if (deathSes) deathSes->Play();

    if (GameObject* pistol = FindWithTag(SceneNames::GunTag)) pistol->SetActive(false);
    for (const Ref<GameObject>& object : disableObjects)
        if (object) object->SetActive(false);

    // Read before FinalizeDeath can reset the score; a missing manager counts as 0.
    const int score = scoreManager ? scoreManager->score : 0;
    if (deathScoreText) deathScoreText->text = FormatN0(static_cast<int64_t>(score));

    int highScore = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::HIGH_SCORE_KEY, 0);
    // Strictly greater, so equalling the record writes nothing. The record is saved at the first
    // death too, before the player decides on the revive.
    if (score > highScore) {
        highScore = score;
        EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::HIGH_SCORE_KEY, highScore);
        EncryptedPlayerPrefs::Save();
    }

    if (characterController) {
        characterController->lootMagnetActive = false;
        characterController->lootMagnetEndTime = 0;
        if (characterController->lootMagnetVisual) characterController->lootMagnetVisual->SetActive(false);
    }

    // Has to precede FinalizeDeath, which zeroes the kills and coins spent and sets the night back
    // to 1.
    ShowDeathStatistics(highScore);
    RegisteredZombie::playerDead = true;

    if (reviveUsed) {
        if (deadPanel) deadPanel->SetActive(true);
        FinalizeDeath();
        return;
    }
    if (deadRevivePanel) deadRevivePanel->SetActive(true);
    // The offer counts as used the moment it is shown, even if the app is closed on it.
    reviveUsed = true;
    EncryptedPlayerPrefs::SetInt(REVIVE_USED_KEY, 1);
    EncryptedPlayerPrefs::Save();
}

void PlayerHealth::ShowDeathStatistics(int highScore) {
    if (highScoreText) highScoreText->text = HighScoreLine(highScore);
    if (survivedDaysText)
        survivedDaysText->text =
            "Survived Days: " + std::to_string(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 0));
    if (zombiesKilledText)
        zombiesKilledText->text = "Zombies Killed: " + std::to_string(RegisteredZombie::totalZombiesKilled);
    if (coinSpentText) coinSpentText->text = "Coin Spent: " + FormatN0(static_cast<int64_t>(CoinTracker::GetSpent()));
}

void PlayerHealth::OnNoThanks() {
    if (deadRevivePanel) deadRevivePanel->SetActive(false);
    if (deadPanel) deadPanel->SetActive(true);
    FinalizeDeath();
}

// Without an ad manager the press does nothing and the offer stays open, so the player can still
// decline.
void PlayerHealth::OnRevivePressed() {
    RewardedAdManager* ads = RewardedAdManager::Instance.get();
    if (!ads) return;
    // The reward may arrive after this object is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    Ref<PlayerHealth> self(this);
    ads->Show([self] {
        if (self) self->OnReviveSuccess();
    });
}

// Neither isDead nor health is restored here; the reloaded scene's PlayerHealth starts alive and
// fills its health in Start.
void PlayerHealth::OnReviveSuccess() {
    if (deadRevivePanel) deadRevivePanel->SetActive(false);
    if (loadingPanel) loadingPanel->SetActive(true);
    StartCoroutine(ReloadSceneAsync());
}

Routine PlayerHealth::ReloadSceneAsync() {
    co_await NextFrame{};
    AsyncOperationPtr load = world().LoadSceneAsync(world().activeScene().buildIndex);
    // Holds the new scene back until the finished text has been shown for kActivationHold.
    load->allowSceneActivation = false;
    while (load->progress < 0.9f) {
        if (loadingPercentText) {
            // Progress of 0.9 counts as fully loaded here, so it is rescaled: 0.45 shows as 50.
            const float fraction = Mathf::Clamp01(load->progress / 0.9f);
            loadingPercentText->text = "Loading %" + std::to_string(Mathf::RoundToInt(fraction * 100.0f));
        }
        co_await NextFrame{};
    }
    if (loadingPercentText) loadingPercentText->text = "Loading %100";
    co_await Seconds{kActivationHold};
    load->allowSceneActivation = true;
}

void PlayerHealth::FinalizeDeath() {
    // Gives the next run its own revive offer.
    EncryptedPlayerPrefs::SetInt(REVIVE_USED_KEY, 0);
    EncryptedPlayerPrefs::Save();
    // The defences go with the run: the store's record of them too, in the reset's commit.
    SaveManager::ForgetPendingPlacements();
    // The result is kept because it decides below whether the defences' file may be deleted.
    const bool resetKept = ResetRunDataSafe();
    runEnded = true;
    ResetRunInMemory();
    // A store that could not keep the reset still holds the run; its defences stay with it.
    const std::filesystem::path saveFile = SaveManager::SaveFilePath();
    if (resetKept && Files::FileExists(saveFile)) Files::DeleteFile(saveFile);
    if (SaveManager* keeper = SaveManager::instance.get()) keeper->ResetSaveData();
}

// The managers keep the run's values in memory and write them back at their next change; after
// the reset they hold the reset values too, so the store and the screen agree until a new run.
void PlayerHealth::ResetRunInMemory() {
    if (GameObject* holder = FindWithTag("MoneyManager"))
        if (MoneyManager* money = holder->GetComponent<MoneyManager>()) {
            money->money = 0;
            money->UpdateMoneyText();
        }
    if (scoreManager) scoreManager->ResetScore();
    RegisteredZombie::totalZombiesKilled = 0;
}

// The high score is left out, so it outlives the run. One Save covers the whole set, and its
// result tells FinalizeDeath whether the reset was kept.
bool PlayerHealth::ResetRunDataSafe() {
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::MONEY_KEY, 0);
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SCORE_KEY, 0);
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1);
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::COIN_SPENT_KEY, 0);
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::ZOMBIES_KILLED_KEY, 0);
    return EncryptedPlayerPrefs::Save();
}

// --- Zombie invincibility ------------------------------------------------------------------

void PlayerHealth::ZombiOlumsuzlukON() {
    remainingInvincibleTime += kInvincibilityPerPickup;
    // Stopping the earlier countdown keeps its closing steps from releasing the zombies and hiding
    // the outline while the new one runs.
    if (invincibilityCoroutine) StopCoroutine(invincibilityCoroutine);
    invincibilityCoroutine = StartCoroutine(HandleZombieInvincibility());
}

Routine PlayerHealth::HandleZombieInvincibility() {
    // Only the zombies present now are held; later arrivals attack as usual.
    std::vector<Ref<RegisteredZombie>> held;
    ZombieRegistry::ForEachLive([&](RegisteredZombie& zombie) {
        zombie.playerInvincible = true;
        held.emplace_back(&zombie);
    });
    if (outlineScripti) outlineScripti->SetEnabled(true);
    if (olumsuzlukIcon) olumsuzlukIcon->SetActive(true);

    // The countdown works on a copy; the member keeps the summed seconds until the end, and that
    // sum is what invincibleTime() reports.
    float timer = remainingInvincibleTime;
    while (timer > 0) {
        timer -= time().deltaTime;
        co_await NextFrame{};
    }

    // A zombie may have died during the countdown, so each Ref is tested before its flag is
    // cleared.
    for (const Ref<RegisteredZombie>& zombie : held)
        if (zombie) zombie->playerInvincible = false;
    if (outlineScripti) outlineScripti->SetEnabled(false);
    if (olumsuzlukIcon) olumsuzlukIcon->SetActive(false);
    // Clearing the handle and the sum lets the next pickup start afresh at 4 seconds with nothing
    // to stop.
    invincibilityCoroutine = {};
    remainingInvincibleTime = 0;
}
