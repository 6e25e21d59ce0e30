#pragma once
// The money balance and its on-screen text. Every change is persisted at once (scrambled
// "PLAYER_MONEY", flushed), so a killed app resumes with the same balance.
//
// Other components may change money directly and then call UpdateMoneyText, which shows and
// persists it:   moneyManager->money -= price; moneyManager->UpdateMoneyText();
#include <cstdint>
#include <string_view>

#include "economy/EncryptedPlayerPrefs.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

class MoneyManager : public Behaviour {
public:
    static constexpr std::string_view MONEY_KEY = EncryptedPlayerPrefs::MONEY_KEY;

    int32_t money = 0;   // balance; the scene value is the starting balance of a first run; default 0
    Ref<Text> moneyText;  // shows the balance with thousands separators ("12,345")

    // Loads the stored balance (the scene value when none is stored) and shows it.
    void Start() override;

    // Adds amount (a loss when negative), persists and shows the balance. The balance stops at
    // the 32-bit limits instead of wrapping round.
    void AddMoney(int32_t amount);
    // Writes the balance and flushes the store.
    void SaveMoney();
    // Shows the balance, then persists it: every refresh of the text is also a save.
    void UpdateMoneyText();
    // Persists and shows the balance; for UI bindings.
    void ParaVer();
};
