#pragma once
// What the mine pickup needs of the mine placement controller on the player's object: its
// stock, and the two operations that persist and show it. The mine placement controller
// (MineSpawner) derives from this class, so pickups need not know the placement code.
//
//   holder->barikatCount += 1;
//   holder->SaveMineCount();
//   holder->BarikatSayiGuncelle2();
#include "platform/core/Behaviour.h"

#include <cstdint>

class MineStockHolder : public Behaviour {
public:
    int32_t barikatCount = 0;  // mines in stock (bought or picked up, not yet placed), >= 0

    // Writes the stock to its preference key and flushes the store.
    virtual void SaveMineCount() = 0;
    // Shows the stock on the mine controls.
    virtual void BarikatSayiGuncelle2() = 0;
};
