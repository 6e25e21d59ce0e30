#pragma once
// The player's health: its bar and text, hit sounds, regeneration after a pause, the floating
// "+1" of each kill, and death. The first death of a run offers one revive for a rewarded
// advertisement (the reward reloads the scene, which resumes from the persisted state with
// full health); declining, or a second death, ends the run: the run's counters are reset and
// the placed defences' save file is deleted. It also runs the zombie-invincibility pickup.
//
//   playerHealth->TakeDamage(6.0f);    // a zombie's hit
//   playerHealth->ShowKillText();      // a zombie died
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/sched/Routine.h"

#include <string_view>
#include <vector>

class AudioSource;
class GameObject;
class Outline;
class ScoreManager;
class Slider;
class Text;
class ThirdPersonCharacterController;

class PlayerHealth : public Behaviour {
public:
    static constexpr std::string_view REVIVE_USED_KEY = "REVIVE_USED_THIS_RUN";  // 1 once this run's revive was offered
    static constexpr float kInvincibilityPerPickup = 4.0f;  // s of zombie invincibility one pickup adds
    static constexpr float kKillTextLifetime = 1.0f;        // s a kill-text copy stays
    static constexpr float kRegenPeriod = 1.0f;             // s between two regeneration ticks
    static constexpr float kActivationHold = 0.2f;          // s "Loading %100" shows before the new scene

    float health = 100;               // current health, 0..maxHealth; default 100
    Ref<Slider> healthSlider;         // health bar; its maximum is maxHealth
    Ref<Text> healthText;             // health as a whole number
    std::vector<AudioClipPtr> hitSounds;  // played in turn, one per hit; empty plays nothing
    Ref<AudioSource> audioSource;     // plays hit sounds; the one on this object, taken at start

private:
    int currentSoundIndex = 0;        // the next hit sound

public:
    float healthRegenAmount = 0.5f;   // health per regeneration tick (one a second); default 0.5
    float healthRegenDelay = 5;       // s after the last hit before regeneration starts; default 5
    float maxHealth = 0;              // maximum health; 0 or less takes the starting health

private:
    bool isRegenerating = false;      // the per-second regeneration is scheduled

public:
    Ref<ThirdPersonCharacterController> characterController;  // the player controller
    Ref<Outline> outlineScripti;      // outline around the player, on during zombie invincibility
    bool isDead = false;              // the player has died
    std::vector<Ref<GameObject>> disableObjects;  // hidden at death
    Ref<GameObject> deadPanel;        // final death screen
    Ref<GameObject> deadRevivePanel;  // death screen with the revive offer
    Ref<ScoreManager> scoreManager;   // source of the score
    Ref<Text> deathScoreText;         // death-screen statistics
    Ref<Text> highScoreText;          // "High Score: 12,345"; may be absent
    Ref<Text> survivedDaysText;
    Ref<Text> zombiesKilledText;
    Ref<Text> coinSpentText;
    Ref<GameObject> killTextPrefab;   // the kill-text object in the scene, copied for each kill; may be absent
    Ref<AudioSource> deathSes;        // death sound
    Ref<GameObject> loadingPanel;     // shown while the scene reloads after a revive; may be absent
    Ref<Text> loadingPercentText;     // "Loading %42"; may be absent

private:
    bool reviveUsed = false;          // this run's revive offer has been made
    bool runEnded = false;            // the final death has reset the run
    float remainingInvincibleTime = 0;  // s of zombie invincibility summed since the last countdown ended
    RoutineHandle invincibilityCoroutine;  // the running invincibility countdown, or none

public:
    Ref<GameObject> olumsuzlukIcon;   // shown during zombie invincibility

    void Start() override;

    // Loses health (never below 0); a blow to 0 is death. Ignored once dead.
    void TakeDamage(float damage);
    // healthText = health rounded to a whole number (halves to even).
    void UpdateHealthText();
    // Pauses regeneration; it restarts healthRegenDelay seconds after this call.
    void StopHealthRegen();
    // A floating "+1" near the kill-text object.
    void ShowKillText();
    // Four more seconds in which the zombies present hold their attacks on the player.
    void ZombiOlumsuzlukON();
    // Bound to the revive button: asks for a rewarded advertisement.
    void OnRevivePressed();
    // Bound to the decline button: ends the run.
    void OnNoThanks();

    // Read-outs of private state, for the HUD and tests.
    bool regenerating() const { return isRegenerating; }
    bool reviveOffered() const { return reviveUsed; }
    // The final death has ended the run and reset it; until a new run starts nothing may
    // credit it: the kills behind the death screen pay nothing and end no night.
    bool runOver() const { return runEnded; }
    float invincibleTime() const { return remainingInvincibleTime; }

private:
    void Die();
    void OnReviveSuccess();
    void FinalizeDeath();
    bool ResetRunDataSafe();  // false when the store could not keep the reset
    void ResetRunInMemory();
    void PlayHitSound();
    void StartHealthRegen();
    void RegenHealth();
    void CancelRegen();
    void LoadHealthFromSkills();
    void LoadRegenFromSkills();
    void ShowHealth();
    void ShowDeathStatistics(int highScore);
    Routine ReloadSceneAsync();
    Routine HandleZombieInvincibility();
};
