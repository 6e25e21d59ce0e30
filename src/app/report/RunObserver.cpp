/*
 * Turns the state of a running scene into events by comparing each look with what was remembered
 * from the one before. Observe first checks whether the preference store changed, then looks for a
 * death, finds the scene's parts again, updates the effect counters and runs the other watchers. A
 * reference that has gone empty stands for a scene that was replaced, and the watchers use that to
 * take a new starting point. Purchases come in through a market callback and wait in a shared
 * queue until the next look hands them out.
 */
#include "app/report/RunObserver.h"

#include "economy/EncryptedPlayerPrefs.h"
#include "economy/SaveManager.h"
#include "market/BarikatMarket.h"
#include "economy/MoneyManager.h"
#include "economy/ScoreManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "player/PlayerHealth.h"
#include "player/ThirdPersonCharacterController.h"
#include "player/UrunPrice.h"
#include "scenes/ZombieTemplates.h"
#include "waves/TutorialManager.h"
#include "waves/ZombieSpawner.h"

#include <algorithm>

namespace {

// The night's wave by the names of its kinds, in template order, kinds it holds none of left out.
std::vector<std::pair<std::string, int>> WaveKinds(const ZombieSpawner& spawner) {
    std::vector<std::pair<std::string, int>> kinds;
    const std::vector<int>& counts = spawner.WaveByKind();
    for (size_t p = 0; p < counts.size(); ++p) {
        if (counts[p] == 0) continue;
        // An index past the end of the kinds table gets a made-up name, such as "template 7",
        // instead of a read out of range.
        const std::string name = p < ZombieTemplates::Kinds().size() ? ZombieTemplates::Kinds()[p].name
                                                                     : "template " + std::to_string(p);
        kinds.emplace_back(name, counts[p]);
    }
    return kinds;
}

}  // namespace

std::vector<RunEvent> RunObserver::Observe() {
    std::vector<RunEvent> events;
    // The stored counters change a few times a night; most frames nothing was written since
    // the last look, and re-reading (and unscrambling) every key would only find the same.
    const uint64_t revision = PlayerPrefs::Revision();
    prefsChanged_ = revision != prefsRevision_;
    // Noted before the watchers read any values, so a write that comes after this look shows up as
    // a change at the next one.
    prefsRevision_ = revision;
    if (prefsChanged_) nightNow_ = Night();
    WatchDeath(events);  // before the parts are looked up again: a reload shows as a lost player
    FindParts();
    // Has to run before WatchWave, which adds up these counters for its marks at the start and end
    // of a night.
    CountShotsAndThrows();
    WatchTutorial(events);
    WatchPurchases(events);
    WatchPlacements(events);
    WatchWave(events);
    WatchSkills(events);
    WatchWeapons(events);
    return events;
}

void RunObserver::FindParts() {
    if (!spawner_) {
        spawner_ = world_.FindObjectOfType<ZombieSpawner>();
        // A new spawner counts as not yet spawning. Without this, a scene lost in the middle of a
        // wave would leave the flag set, and the wave of the next scene could start unnoticed.
        spawning_ = false;
    }
    if (!health_) health_ = world_.FindObjectOfType<PlayerHealth>();
    if (!controller_) controller_ = world_.FindObjectOfType<ThirdPersonCharacterController>(true);
    if (!money_) money_ = world_.FindObjectOfType<MoneyManager>();
    if (!score_) score_ = world_.FindObjectOfType<ScoreManager>();
    if (!tutorial_) tutorial_ = world_.FindObjectOfType<TutorialManager>();
}

// A step is reported when it changes; the step a scene starts in is not news (a finished
// tutorial starts every later load at 9999, a fresh start at 0).
void RunObserver::WatchTutorial(std::vector<RunEvent>& events) {
    if (!tutorial_) return;
    const int step = tutorial_->whichTutorial;
    // The mark is -1 until the first look, so the first step seen is stored without an event.
    if (tutorialStep_ >= 0 && step != tutorialStep_) {
        RunEvent e;
        e.kind = RunEvent::Kind::Tutorial;
        e.night = Night();
        e.step = step;
        events.push_back(e);
    }
    tutorialStep_ = step;
}

void RunObserver::CountShotsAndThrows() {
    ParticleSystem* flash = controller_ ? controller_->atesParticle.get() : nullptr;
    // The play count belongs to the effect object, so the last count read is banked before
    // switching to another one. With 12 plays banked and 5 read from the new effect, the total is
    // 17.
    if (flash != flash_.get()) {
        shotsBefore_ += flashPlays_;
        flash_ = flash;
        flashPlays_ = 0;
    }
    if (flash) flashPlays_ = flash->playCount();
    AudioSource* pin = controller_ ? controller_->grenadePull.get() : nullptr;
    // The pin sound is handled like the muzzle flash: its plays move to throwsBefore_ when the
    // source changes, so the throws of a night survive the change.
    if (pin != pin_.get()) {
        throwsBefore_ += pinPlays_;
        pin_ = pin;
        pinPlays_ = 0;
    }
    if (pin) pinPlays_ = pin->playCount();
}

void RunObserver::WatchWave(std::vector<RunEvent>& events) {
    if (!spawner_) return;
    const int shots = shotsBefore_ + flashPlays_;
    const int throws = throwsBefore_ + pinPlays_;
    const bool spawning = spawner_->isSpawning;
    // Only the change from not spawning to spawning starts a night. The totals are noted here so
    // that the end can report differences: 40 shots at the start and 95 at the end make 55. A
    // night replayed after a revive comes through here again and gets new marks.
    if (spawning && !spawning_) {
        inNight_ = true;
        night_ = Night();
        spawned_ = 0;
        killsAtStart_ = Kills();
        shotsAtStart_ = shots;
        throwsAtStart_ = throws;
        waveStartTime_ = world_.time().timeAsDouble;
        RunEvent e;
        e.kind = RunEvent::Kind::NightStart;
        e.night = night_;
        // Some zombies may be out already when the wave is first noticed, so the released ones are
        // added to the queue: 18 waiting and 2 released make a wave of 20.
        e.wave = spawner_->queuedZombies() + spawner_->totalSpawned;
        e.kinds = WaveKinds(*spawner_);
        events.push_back(e);
    }
    spawning_ = spawning;
    if (!inNight_) return;
    // Keeps the highest count seen, so a spawner counter that drops before the night is closed
    // does not lower the result.
    spawned_ = std::max(spawned_, spawner_->totalSpawned);
    // nightNow_ is the stored night as Observe last read it, and night_ is the one noted at the
    // start. A final death that sets the level back does not make it larger, so no survived night
    // is reported for it.
    if (nightNow_ <= night_) return;
    // The level rose: the night was survived.
    inNight_ = false;
    RunEvent e;
    e.kind = RunEvent::Kind::NightEnd;
    e.night = night_;
    e.spawned = spawned_;
    e.killed = Kills() - killsAtStart_;
    // Money, score and health fall back to 0 when their part is not in the scene; the event is
    // still sent.
    e.money = money_ ? money_->money : 0;
    e.score = score_ ? score_->score : 0;
    e.health = health_ ? health_->health : 0;
    e.maxHealth = health_ ? health_->maxHealth : 0;
    e.shots = shots - shotsAtStart_;
    e.grenades = throws - throwsAtStart_;
    e.defences = StandingDefences();
    e.killsBy = spawner_->killsBy;
    e.clearSeconds = world_.time().timeAsDouble - waveStartTime_;
    events.push_back(e);
}

void RunObserver::WatchDeath(std::vector<RunEvent>& events) {
    // FindParts has not run yet in this look, so health_ still refers to the player seen before.
    // Its loss means a revive only while an offer is open; otherwise the function returns without
    // an event.
    if (offerOpen_ && !health_) {
        // The revive reloaded the scene: the player is back, the night is played again.
        offerOpen_ = false;
        deathSeen_ = false;
        // Drops the broken-off attempt, so it cannot end as a survived night and the replay has to
        // begin with its own NightStart.
        inNight_ = false;
        events.push_back(Death("revive", true));
        return;
    }
    if (!health_) return;
    if (!health_->isDead) {
        deathSeen_ = false;
        return;
    }
    const bool revivePanel = health_->deadRevivePanel && health_->deadRevivePanel->activeSelf();
    const bool finalPanel = health_->deadPanel && health_->deadPanel->activeSelf();
    // isDead stays true for many frames, so deathSeen_ lets each death be judged once. A visible
    // revive panel leaves the matter open for later looks; without one the run is over at once.
    if (!deathSeen_) {
        deathSeen_ = true;
        deathNight_ = inNight_ ? night_ : Night();  // a final death has already reset the level
        offerOpen_ = revivePanel;
        if (revivePanel) {
            RunEvent offer;
            offer.kind = RunEvent::Kind::ReviveOffer;
            offer.night = deathNight_;
            offer.reviveOffered = true;
            events.push_back(offer);
        } else {
            runOver_ = true;
            events.push_back(Death("final", false));
        }
        return;
    }
    // The final screen appearing during an open offer means it was turned down. The other answer,
    // a revive, is caught at the top of the function by the lost player.
    if (offerOpen_ && finalPanel) {
        offerOpen_ = false;
        runOver_ = true;
        events.push_back(Death("decline", true));
    }
}

RunEvent RunObserver::Death(const std::string& choice, bool offered) const {
    RunEvent e;
    e.kind = RunEvent::Kind::Death;
    // Uses the night noted when the death was first seen, because the stored level may have
    // changed by the time the offer is answered.
    e.night = deathNight_;
    e.reviveOffered = offered;
    e.choice = choice;
    return e;
}

// Reads the store on each call, with 1 for a key that was never written. WatchWave compares
// against nightNow_ instead, which spares this read on frames without changes.
int RunObserver::Night() { return EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1); }

int RunObserver::Kills() { return EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::ZOMBIES_KILLED_KEY, 0); }

void RunObserver::WatchPurchases(std::vector<RunEvent>& events) {
    if (!market_) {
        market_ = world_.FindObjectOfType<BarikatMarket>();
        if (market_) {
            // The listener holds the queue, not the observer: it may outlive neither.
            std::weak_ptr<std::vector<RunEvent>> queue = sold_;
            // The listener gets its own reference to the money, since capturing this or money_
            // would tie it to the observer's lifetime.
            Ref<MoneyManager> money = world_.FindObjectOfType<MoneyManager>();
            market_->onBought.AddListener([queue, money](std::string_view item, int32_t price) {
                const auto sold = queue.lock();
                if (!sold) return;
                RunEvent e;
                e.kind = RunEvent::Kind::Buy;
                e.night = Night();
                e.item = std::string(item);
                e.price = price;
                e.money = money ? money->money : 0;
                sold->push_back(std::move(e));
            });
        }
    }
    for (RunEvent& e : *sold_) events.push_back(std::move(e));
    // The queue is emptied, not replaced: the listener holds a weak pointer to this very vector
    // and would lose its sales if sold_ pointed to a new one.
    sold_->clear();
}

void RunObserver::WatchPlacements(std::vector<RunEvent>& events) {
    SaveManager* keeper = SaveManager::instance.get();
    if (!keeper) {
        // Without a keeper the known list is no longer valid, so the next keeper's list is taken
        // as a new starting point and not reported as freshly placed.
        listSeen_ = false;
        return;
    }
    const auto& placed = keeper->data.placedObjects;
    if (!listSeen_) {
        // What the list holds when first seen was placed before: in an earlier run, or respawned.
        listSeen_ = true;
        listed_.clear();
        for (const SaveManager::SavedObject& o : placed) listed_.insert(o.id);
        RememberList(placed);
        return;
    }
    // Most frames the list is the one of the frame before, all of it reported or known.
    const bool same = std::equal(placed.begin(), placed.end(), lastList_.begin(), lastList_.end(),
                                 [](const SaveManager::SavedObject& o, const std::string& id) { return o.id == id; });
    // The comparison covers length and order as well as identifiers, so an added, removed or moved
    // entry leads on to the search below.
    if (same) return;
    RememberList(placed);
    for (const SaveManager::SavedObject& o : placed) {
        // insert reports false for an identifier already known. Identifiers stay in listed_ when
        // their object goes, so one that leaves the list and returns is not reported as placed
        // again.
        if (!listed_.insert(o.id).second) continue;
        RunEvent e;
        e.kind = RunEvent::Kind::Place;
        e.night = Night();
        e.type = o.type;
        e.id = o.id;
        e.x = o.x;
        e.z = o.z;
        e.yaw = o.rotY;
        events.push_back(std::move(e));
    }
}

void RunObserver::RememberList(const std::vector<SaveManager::SavedObject>& placed) {
    lastList_.clear();
    for (const SaveManager::SavedObject& o : placed) lastList_.push_back(o.id);
}

int RunObserver::StandingDefences() {
    return SaveManager::instance ? static_cast<int>(SaveManager::instance->data.placedObjects.size()) : 0;
}

void RunObserver::WatchSkills(std::vector<RunEvent>& events) {
    static const std::array<std::string, 4> keys = {
        EncryptedPlayerPrefs::SkillRowLevelKey(0), EncryptedPlayerPrefs::SkillRowLevelKey(1),
        EncryptedPlayerPrefs::SkillRowLevelKey(2), EncryptedPlayerPrefs::SkillRowLevelKey(3)};
    // Ties the number of keys to the number of remembered levels, so changing one without the
    // other fails to compile.
    static_assert(keys.size() == std::tuple_size_v<decltype(rowLevels_)>);
    if (!prefsChanged_) return;
    for (int row = 0; row < static_cast<int>(rowLevels_.size()); ++row) {
        const int level = EncryptedPlayerPrefs::GetInt(keys[static_cast<size_t>(row)], 0);
        // A reference, so the assignment at the end of the loop body moves the stored mark. At -1
        // no event is made and the first level becomes the starting point; later a rise from 1 to
        // 3 gives events for levels 2 and 3.
        int& seen = rowLevels_[static_cast<size_t>(row)];
        // A step a tap: one event per level gained; a fall (a full erase) only moves the mark.
        for (int l = seen + 1; seen >= 0 && l <= level; ++l) {
            RunEvent e;
            e.kind = RunEvent::Kind::Skill;
            e.night = Night();
            e.row = row;
            e.level = l;
            events.push_back(e);
        }
        seen = level;
    }
}

void RunObserver::WatchWeapons(std::vector<RunEvent>& events) {
    // One emptied reference is enough to show that the scene has changed. This test stands before
    // the check of prefsChanged_, because a reload need not write anything to the store.
    const bool lost = std::any_of(items_.begin(), items_.end(), [](const Ref<UrunPrice>& i) { return !i; });
    if (items_.empty() || lost) {
        // A new scene: look at what it starts with, and report only what changes from here.
        items_.clear();
        owned_.clear();
        ownedKeys_.clear();
        // items_, ownedKeys_ and owned_ are filled together, so one index means the same item in
        // all three. Any change to one must be made to the others.
        for (UrunPrice* item : world_.FindObjectsOfType<UrunPrice>(true)) {
            items_.emplace_back(item);
            ownedKeys_.push_back(EncryptedPlayerPrefs::WeaponBoughtKey(item->silahName));
            owned_.push_back(EncryptedPlayerPrefs::GetInt(ownedKeys_.back(), 0) > 0);
        }
        lastWeapon_ = EncryptedPlayerPrefs::GetString(EncryptedPlayerPrefs::LAST_WEAPON_KEY, "");
        return;
    }
    if (!prefsChanged_) return;
    auto weaponEvent = [&](const std::string& name, int price) {
        RunEvent e;
        e.kind = RunEvent::Kind::Weapon;
        e.night = Night();
        e.weapon = name;
        e.price = price;
        e.money = money_ ? money_->money : 0;
        events.push_back(e);
    };
    std::string bought;
    for (size_t i = 0; i < items_.size(); ++i) {
        const UrunPrice& item = *items_[i];
        const bool owned = EncryptedPlayerPrefs::GetInt(ownedKeys_[i], 0) > 0;
        if (owned && !owned_[i]) {
            weaponEvent(item.silahName, item.price);
            bought = item.silahName;
        }
        // Follows the store in both directions, so a weapon whose ownership was erased is reported
        // again when it is bought again.
        owned_[i] = owned;
    }
    const std::string last = EncryptedPlayerPrefs::GetString(EncryptedPlayerPrefs::LAST_WEAPON_KEY, "");
    // When a purchase also makes the weapon the last one used, the purchase event already covers
    // it and a second one is held back. A price of 0 marks a mere change of weapon, and an empty
    // name reports nothing.
    if (last != lastWeapon_ && !last.empty() && last != bought) weaponEvent(last, 0);
    lastWeapon_ = last;
}
