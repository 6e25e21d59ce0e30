/*
 * Sells stock from the supplies screen without holding any counts itself: each count lives in a
 * spawner's entry, the mine spawner or the player controller, and the texts are redrawn from
 * there. Start loads the stored counts first, since the owned texts read the live ones. A purchase
 * then runs in a fixed order: find the holder, refuse a full stock, open a store batch, take the
 * money, raise the count, refresh the displays, and finish in Bought, which saves and notifies.
 * Every refusal comes before the money is touched, so nothing has to be refunded.
 */
#include "market/BarikatMarket.h"

#include "defences/MineSpawner.h"
#include "economy/CoinTracker.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Debug.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/util/Mathf.h"
#include "platform/util/NumberFormat.h"
#include "player/ThirdPersonCharacterController.h"

#include <limits>

namespace {

// Skips a text that is not set, so callers can pass optional rows without checking them.
void Show(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

std::string Owned(int32_t count) { return "Owned: " + std::to_string(count); }

// One more in a stock, stopping at the largest count instead of wrapping to a negative one.
int32_t Raised(int32_t stock) { return Mathf::RoundToIntSaturated(static_cast<double>(stock) + 1); }

// Reads a stock through the base class shared by both spawners, so one helper serves barricades
// and turrets. A missing controller or a type without an entry counts as 0.
int32_t StockOf(PlacementController* controller, int32_t tip) {
    const PlacementController::BarikatBilgisi* entry = controller ? controller->EntryOf(tip) : nullptr;
    return entry ? entry->barikatCount : 0;
}

}  // namespace

void BarikatMarket::Start() {
    LoadAllOwnedData();
    SetupPriceUI();
    UpdateOwnedUI();
}

// Each holder that is not set is skipped, and a grenade or mine key with no stored value gives 0.
void BarikatMarket::LoadAllOwnedData() {
    if (barikatSpawner) barikatSpawner->LoadStocks();
    if (turretSpawner) turretSpawner->LoadStocks();
    if (playerController) {
        playerController->grenadeCount = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::GRENADE_KEY, 0);
        // The grenade button and count must not go on showing a stock the player no longer has.
        playerController->UpdateGrenadeUI();
    }
    if (mineSpawner) mineSpawner->barikatCount = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MINE_KEY, 0);
}

// Runs from Start only, so a price changed later is charged by the Buy methods but not redrawn
// here.
void BarikatMarket::SetupPriceUI() {
    // The rows point at the Ref members instead of copying them; a row whose text is not set is
    // passed over by Show.
    const std::pair<const Ref<Text>*, int32_t> rows[] = {
        {&woodenPriceText, woodenPrice},           {&armoredPriceText, armoredPrice},
        {&bombedPriceText, bombedPrice},           {&electricPriceText, electricPrice},
        {&grenadePriceText, grenadePrice},         {&minePriceText, minePrice},
        {&pistolTurretPriceText, pistolTurretPrice}, {&smgTurretPriceText, smgTurretPrice},
        {&shotgunTurretPriceText, shotgunTurretPrice}, {&rifleTurretPriceText, rifleTurretPrice},
        {&lmgTurretPriceText, lmgTurretPrice},     {&sniperTurretPriceText, sniperTurretPrice},
    };
    for (const auto& [text, price] : rows) Show(*text, FormatN0(static_cast<int64_t>(price)));
}

void BarikatMarket::UpdateOwnedUI() {
    BarikatSpawner* b = barikatSpawner.get();
    TurretSpawner* t = turretSpawner.get();
    Show(woodenOwnedText, Owned(StockOf(b, BarikatSpawner::wooden)));
    Show(armoredOwnedText, Owned(StockOf(b, BarikatSpawner::armored)));
    Show(bombedOwnedText, Owned(StockOf(b, BarikatSpawner::bombed)));
    Show(electricOwnedText, Owned(StockOf(b, BarikatSpawner::electric)));
    Show(grenadeOwnedText, Owned(playerController ? playerController->grenadeCount : 0));
    Show(mineOwnedText, Owned(mineSpawner ? mineSpawner->barikatCount : 0));
    Show(pistolTurretOwnedText, Owned(StockOf(t, TurretSpawner::Pistol)));
    Show(smgTurretOwnedText, Owned(StockOf(t, TurretSpawner::Smg)));
    Show(shotgunTurretOwnedText, Owned(StockOf(t, TurretSpawner::Shotgun)));
    Show(rifleTurretOwnedText, Owned(StockOf(t, TurretSpawner::Rifle)));
    Show(lmgTurretOwnedText, Owned(StockOf(t, TurretSpawner::LMG)));
    Show(sniperTurretOwnedText, Owned(StockOf(t, TurretSpawner::Sniper)));
}

// The entry pointer is looked up once and used for both the full check and the raise, so the count
// tested is the count that grows.
void BarikatMarket::TryBuyBarikat(BarikatSpawner::BarikatTipi tipi, int32_t fiyat) {
    PlacementController::BarikatBilgisi* entry = barikatSpawner ? barikatSpawner->EntryOf(tipi) : nullptr;
    const std::string name(barikatSpawner ? barikatSpawner->TypeName(tipi) : "");
    if (!entry) {
        // Taking the money for a stock that does not exist would lose it.
        Debug::LogError("The market has no barricade controller with the type \"" + name + "\"; nothing sold.");
        return;
    }
    if (Full(entry->barikatCount, name)) return;
    // The batch stays open until the function returns, so it spans both the payment and the save
    // inside Bought. Opening it after Pay would leave the payment outside it.
    PlayerPrefs::Batch purchase;
    if (!Pay(fiyat)) return;
    entry->barikatCount = Raised(entry->barikatCount);
    barikatSpawner->BarikatUIGuncelle();
    UpdateOwnedUI();
    Bought(name, fiyat, name + " barrier purchased!");
}

// Follows the same steps as TryBuyBarikat, against the turret spawner's entries.
void BarikatMarket::TryBuyTurret(TurretSpawner::BarikatTipi tipi, int32_t fiyat) {
    PlacementController::BarikatBilgisi* entry = turretSpawner ? turretSpawner->EntryOf(tipi) : nullptr;
    const std::string name(turretSpawner ? turretSpawner->TypeName(tipi) : "");
    if (!entry) {
        Debug::LogError("The market has no turret controller with the type \"" + name + "\"; nothing sold.");
        return;
    }
    if (Full(entry->barikatCount, name)) return;
    PlayerPrefs::Batch purchase;
    if (!Pay(fiyat)) return;
    entry->barikatCount = Raised(entry->barikatCount);
    turretSpawner->BarikatUIGuncelle();
    UpdateOwnedUI();
    Bought(name, fiyat, name + " turret purchased!");
}

void BarikatMarket::TryBuyGrenade() {
    if (!playerController) {
        Debug::LogError("The market has no player controller to hold grenades; nothing sold.");
        return;
    }
    // Grenades have no entry to look up; the count is a plain field on the player controller.
    if (Full(playerController->grenadeCount, "grenade")) return;
    PlayerPrefs::Batch purchase;
    if (!Pay(grenadePrice)) return;
    playerController->grenadeCount = Raised(playerController->grenadeCount);
    // Must follow the raise, so that the display and the save below it see the new count.
    playerController->UpdateGrenadeUI();
    playerController->SaveGrenade();
    UpdateOwnedUI();
    Bought("grenade", grenadePrice, "Grenade purchased!");
}

void BarikatMarket::TryBuyMine() {
    if (!mineSpawner) {
        Debug::LogError("The market has no mine controller to hold mines; nothing sold.");
        return;
    }
    if (Full(mineSpawner->barikatCount, "mine")) return;
    PlayerPrefs::Batch purchase;
    if (!Pay(minePrice)) return;
    mineSpawner->barikatCount = Raised(mineSpawner->barikatCount);
    mineSpawner->BarikatSayiGuncelle2();
    UpdateOwnedUI();
    Bought("mine", minePrice, "Mine purchased!");
}

// A stock at the largest count cannot take one more; charging for it would sell nothing.
bool BarikatMarket::Full(int32_t stock, std::string_view item) {
    // A stock of 2147483646 still passes and is raised to 2147483647; the next attempt is refused
    // here.
    if (stock < std::numeric_limits<int32_t>::max()) return false;
    Debug::LogWarning("The " + std::string(item) + " stock is at its largest count already; nothing sold.");
    PlayBuySound(false);
    return true;
}

// The last step of a purchase that can refuse, so callers must return on false before changing any
// stock. A missing money manager gets the same answer as a short balance.
bool BarikatMarket::Pay(int32_t price) {
    if (!moneyManager || moneyManager->money < price) {
        SendFeedback("Not enough money!");
        PlayBuySound(false);
        return false;
    }
    // The check above keeps the balance from going below zero for prices of 0 or more: with 25
    // money and a price of 25, 0 remains.
    moneyManager->money -= price;
    CoinTracker::AddSpent(price);
    moneyManager->UpdateMoneyText();
    return true;
}

void BarikatMarket::Bought(std::string_view item, int32_t price, const std::string& feedback) {
    SendFeedback(feedback);
    PlayBuySound(true);
    SaveAllOwnedData();
    // Listeners run last, after the stocks have been written but while the caller's batch is still
    // open. The item is a view that may point into the caller's local string, so a listener that
    // keeps it must copy it.
    onBought.Invoke(item, price);
}

// A holder that is not set is skipped, which leaves its stored count as it was instead of
// overwriting it with 0.
void BarikatMarket::SaveAllOwnedData() {
    if (barikatSpawner) barikatSpawner->WriteStocks();
    if (playerController) EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::GRENADE_KEY, playerController->grenadeCount);
    if (mineSpawner) EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::MINE_KEY, mineSpawner->barikatCount);
    if (turretSpawner) turretSpawner->WriteStocks();
    EncryptedPlayerPrefs::Save();
}

void BarikatMarket::SendFeedback(const std::string& msg) {
    if (!feedbackText) return;
    feedbackText->text = msg;
    // Drops the clear still pending from an earlier message. Without this, a message sent 1.5 s
    // after another would vanish after 0.5 s instead of staying its full 2 s.
    CancelInvoke(&BarikatMarket::ClearFeedback);
    Invoke(&BarikatMarket::ClearFeedback, kFeedbackSeconds);
}

void BarikatMarket::ClearFeedback() {
    if (feedbackText) feedbackText->text.clear();
}

// With no audio source, or no clip for this outcome, the purchase simply stays silent.
void BarikatMarket::PlayBuySound(bool success) {
    if (!marketAudioSource) return;
    const AudioClipPtr& clip = success ? buySuccessSound : buyFailSound;
    if (clip) marketAudioSource->PlayOneShot(clip);
}
