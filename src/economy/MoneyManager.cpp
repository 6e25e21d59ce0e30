/*
 * Mirrors a public balance field to the store and the screen.
 */
#include "economy/MoneyManager.h"

#include "platform/util/Mathf.h"
#include "platform/util/NumberFormat.h"

void MoneyManager::Start() {
    money = EncryptedPlayerPrefs::GetInt(MONEY_KEY, money);
    UpdateMoneyText();
}

void MoneyManager::AddMoney(int32_t amount) {
    // Widened to double so the sum cannot overflow before it is clamped.
    money = Mathf::RoundToIntSaturated(static_cast<double>(money) + amount);
    SaveMoney();
    UpdateMoneyText();
}

void MoneyManager::SaveMoney() {
    EncryptedPlayerPrefs::SetInt(MONEY_KEY, money);
    EncryptedPlayerPrefs::Save();
}

void MoneyManager::UpdateMoneyText() {
    if (moneyText) moneyText->text = FormatN0(static_cast<int64_t>(money));
    // Outside the null check, so the balance is saved even without a text.
    SaveMoney();
}

void MoneyManager::ParaVer() {
    SaveMoney();
    UpdateMoneyText();
}
