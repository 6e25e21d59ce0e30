#pragma once
// The supplies screen: the player spends money on barricades, turrets, mines and grenades.
// A purchase checks the balance (a balance equal to the price is enough), takes the price,
// counts it as spent, raises the stock kept by the placement controllers (or the player's
// grenade count), refreshes their counts and the market's "Owned: N" texts, shows a
// feedback line for 2 s and plays a sound. The balance, the money spent and every stock are
// committed to the store together, so a purchase is never half kept.
//
//   buyWoodenButton->onClick.AddListener(market, &BarikatMarket::BuyWoodenBarikat);
#include "defences/BarikatSpawner.h"
#include "defences/TurretSpawner.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIEvent.h"

#include <cstdint>
#include <string>
#include <string_view>

class AudioSource;
class MineSpawner;
class MoneyManager;
class Text;
class ThirdPersonCharacterController;

class BarikatMarket : public Behaviour {
public:
    static constexpr float kFeedbackSeconds = 2.0f;  // s a feedback line stays

    // Prices in money, each >= 0.
    int32_t woodenPrice = 25;
    int32_t armoredPrice = 50;
    int32_t bombedPrice = 75;
    int32_t electricPrice = 100;
    int32_t grenadePrice = 15;
    int32_t minePrice = 25;
    int32_t pistolTurretPrice = 500;
    int32_t smgTurretPrice = 750;
    int32_t shotgunTurretPrice = 1000;
    int32_t rifleTurretPrice = 1500;
    int32_t lmgTurretPrice = 2000;
    int32_t sniperTurretPrice = 2500;

    Ref<MoneyManager> moneyManager;
    Ref<BarikatSpawner> barikatSpawner;
    Ref<TurretSpawner> turretSpawner;
    Ref<MineSpawner> mineSpawner;
    Ref<ThirdPersonCharacterController> playerController;  // owns grenadeCount

    // One price text ("1,500") and one owned text ("Owned: 3") per row; each optional.
    Ref<Text> woodenPriceText, armoredPriceText, bombedPriceText, electricPriceText, grenadePriceText, minePriceText;
    Ref<Text> pistolTurretPriceText, smgTurretPriceText, shotgunTurretPriceText, rifleTurretPriceText,
        lmgTurretPriceText, sniperTurretPriceText;
    Ref<Text> woodenOwnedText, armoredOwnedText, bombedOwnedText, electricOwnedText, grenadeOwnedText, mineOwnedText;
    Ref<Text> pistolTurretOwnedText, smgTurretOwnedText, shotgunTurretOwnedText, rifleTurretOwnedText,
        lmgTurretOwnedText, sniperTurretOwnedText;
    Ref<Text> feedbackText;            // optional, the line that answers every tap
    Ref<AudioSource> marketAudioSource;  // optional
    AudioClipPtr buySuccessSound;      // optional
    AudioClipPtr buyFailSound;         // optional

    // After every purchase that went through: the item ("wooden", "grenade", "mine", "Smg", ...)
    // and the price paid. For whoever watches the game from outside; the game itself needs none.
    UIEvent<std::string_view, int32_t> onBought;

    void Start() override;

    void BuyWoodenBarikat() { TryBuyBarikat(BarikatSpawner::wooden, woodenPrice); }
    void BuyArmoredBarikat() { TryBuyBarikat(BarikatSpawner::armored, armoredPrice); }
    void BuyBombedBarikat() { TryBuyBarikat(BarikatSpawner::bombed, bombedPrice); }
    void BuyElectricBarikat() { TryBuyBarikat(BarikatSpawner::electric, electricPrice); }
    void BuyGrenade() { TryBuyGrenade(); }
    void BuyMine() { TryBuyMine(); }
    void BuyPistolTurret() { TryBuyTurret(TurretSpawner::Pistol, pistolTurretPrice); }
    void BuySmgTurret() { TryBuyTurret(TurretSpawner::Smg, smgTurretPrice); }
    void BuyShotgunTurret() { TryBuyTurret(TurretSpawner::Shotgun, shotgunTurretPrice); }
    void BuyRifleTurret() { TryBuyTurret(TurretSpawner::Rifle, rifleTurretPrice); }
    void BuyLMGTurret() { TryBuyTurret(TurretSpawner::LMG, lmgTurretPrice); }
    void BuySniperTurret() { TryBuyTurret(TurretSpawner::Sniper, sniperTurretPrice); }

    void TryBuyBarikat(BarikatSpawner::BarikatTipi tipi, int32_t fiyat);
    void TryBuyTurret(TurretSpawner::BarikatTipi tipi, int32_t fiyat);
    void TryBuyGrenade();
    void TryBuyMine();

    // Every owned text from the current stocks.
    void UpdateOwnedUI();
    // Every stock to its key, then one flush.
    void SaveAllOwnedData();

private:
    void LoadAllOwnedData();
    void SetupPriceUI();
    // Takes the price if the balance allows; answers "Not enough money!" otherwise.
    bool Full(int32_t stock, std::string_view item);
    bool Pay(int32_t price);
    void Bought(std::string_view item, int32_t price, const std::string& feedback);
    void SendFeedback(const std::string& msg);
    void ClearFeedback();
    void PlayBuySound(bool success);
};
