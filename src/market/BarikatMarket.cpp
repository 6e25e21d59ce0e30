/*
 * Sells barricades, turrets, grenades and mines for the player's money and keeps the shop's price
 * and owned texts current. The counts live in the spawners and the player controller, not here:
 * Start loads them from storage and fills the texts from them. Each purchase follows one order:
 * check that something can hold the item, pay, raise the count, refresh the displays, then let
 * Bought give feedback, save and notify listeners. Changing that order risks charging for nothing
 * or saving an old count.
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
#include "platform/util/NumberFormat.h"
#include "player/ThirdPersonCharacterController.h"

namespace {

void Show(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

std::string Owned(int32_t count) { return "Owned: " + std::to_string(count); }

// A missing controller and an unknown type both count as 0, so the shop row still shows a number.
int32_t StockOf(PlacementController* controller, int32_t tip) {
    const PlacementController::BarikatBilgisi* entry = controller ? controller->EntryOf(tip) : nullptr;
    return entry ? entry->barikatCount : 0;
}

}  // namespace

// Loading comes first because the owned texts read their numbers from the controllers it fills.
void BarikatMarket::Start() {
    LoadAllOwnedData();
    SetupPriceUI();
    UpdateOwnedUI();
}

void BarikatMarket::LoadAllOwnedData() {
    if (barikatSpawner) barikatSpawner->LoadStocks();
    if (turretSpawner) turretSpawner->LoadStocks();
    // The controller's own count is the default: a first run keeps the grenades it starts with.
    if (playerController)
        playerController->grenadeCount =
            EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::GRENADE_KEY, playerController->grenadeCount);
    // Unlike grenades, mines default to 0 when nothing is stored, whatever count the spawner was
    // set up with.
    if (mineSpawner) mineSpawner->barikatCount = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MINE_KEY, 0);
}

void BarikatMarket::SetupPriceUI() {
    // Holds pointers to the text references beside their prices, so a new item needs just one more
    // pair here; a row without a text is skipped by Show.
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

// Rereads every count rather than changing one row, so it must be called after a count has
// changed.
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

void BarikatMarket::TryBuyBarikat(BarikatSpawner::BarikatTipi tipi, int32_t fiyat) {
    PlacementController::BarikatBilgisi* entry = barikatSpawner ? barikatSpawner->EntryOf(tipi) : nullptr;
    const std::string name(barikatSpawner ? barikatSpawner->TypeName(tipi) : "");
    if (!entry) {
        // Taking the money for a stock that does not exist would lose it.
        Debug::LogError("The market has no barricade controller with the type \"" + name + "\"; nothing sold.");
        return;
    }
    // Lives until the method returns, so the batch spans the payment as well as the save made in
    // Bought.
    PlayerPrefs::Batch purchase;
    // Pay has already told the player about a refusal, so nothing remains to be done here and the
    // stock stays as it was.
    if (!Pay(fiyat)) return;
    entry->barikatCount += 1;
    barikatSpawner->BarikatUIGuncelle();
    UpdateOwnedUI();
    Bought(name, fiyat, name + " barrier purchased!");
}

void BarikatMarket::TryBuyTurret(TurretSpawner::BarikatTipi tipi, int32_t fiyat) {
    PlacementController::BarikatBilgisi* entry = turretSpawner ? turretSpawner->EntryOf(tipi) : nullptr;
    const std::string name(turretSpawner ? turretSpawner->TypeName(tipi) : "");
    // Checked before Pay, as for barricades: once the money is taken, there must be a stock entry
    // to raise.
    if (!entry) {
        Debug::LogError("The market has no turret controller with the type \"" + name + "\"; nothing sold.");
        return;
    }
    PlayerPrefs::Batch purchase;
    if (!Pay(fiyat)) return;
    entry->barikatCount += 1;
    turretSpawner->BarikatUIGuncelle();
    UpdateOwnedUI();
    Bought(name, fiyat, name + " turret purchased!");
}

void BarikatMarket::TryBuyGrenade() {
    // Grenades have no stock entry; the count sits on the player controller, so that is what must
    // exist before paying.
    if (!playerController) {
        Debug::LogError("The market has no player controller to hold grenades; nothing sold.");
        return;
    }
    PlayerPrefs::Batch purchase;
    if (!Pay(grenadePrice)) return;
    playerController->grenadeCount += 1;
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
    PlayerPrefs::Batch purchase;
    // From here on the sale cannot fail: the spawner is known to exist and the money has been
    // taken.
    if (!Pay(minePrice)) return;
    mineSpawner->barikatCount += 1;
    mineSpawner->BarikatSayiGuncelle2();
    UpdateOwnedUI();
    Bought("mine", minePrice, "Mine purchased!");
}

// Takes the price or refuses with message and sound; true means the money is gone and the caller
// must deliver the item. A missing money manager is refused like an empty purse. Money equal to
// the price is enough: 500 against a price of 500 leaves 0.
bool BarikatMarket::Pay(int32_t price) {
    if (!moneyManager || moneyManager->money < price) {
        SendFeedback("Not enough money!");
        PlayBuySound(false);
        return false;
    }
    moneyManager->money -= price;
    // Records the spending only once the payment has gone through, so refused purchases never
    // count.
    CoinTracker::AddSpent(price);
    moneyManager->UpdateMoneyText();
    return true;
}

// The shared end of every successful purchase. The caller must have raised the count already,
// because the save writes the counts as they stand. Listeners are called last, when the new count
// is both shown and saved.
void BarikatMarket::Bought(std::string_view item, int32_t price, const std::string& feedback) {
    SendFeedback(feedback);
    PlayBuySound(true);
    SaveAllOwnedData();
    onBought.Invoke(item, price);
}

// Writes all four kinds whichever was bought, using for grenades and mines the same keys that
// LoadAllOwnedData reads. A missing controller is skipped, so this method does not overwrite its
// stored count with 0. Save comes last to cover all the writes before it.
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
    // Drops the clear still pending from an earlier message, which would otherwise wipe this one
    // too soon; each message gets its full time.
    CancelInvoke(&BarikatMarket::ClearFeedback);
    Invoke(&BarikatMarket::ClearFeedback, kFeedbackSeconds);
}

void BarikatMarket::ClearFeedback() {
    if (feedbackText) feedbackText->text.clear();
}

// The audio source and either clip may be absent; the purchase then goes on in silence.
void BarikatMarket::PlayBuySound(bool success) {
    if (!marketAudioSource) return;
    const AudioClipPtr& clip = success ? buySuccessSound : buyFailSound;
    if (clip) marketAudioSource->PlayOneShot(clip);
}
