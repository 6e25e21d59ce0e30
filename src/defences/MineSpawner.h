#pragma once
// Mine placement from the player's object: one type, one preview, stock "OWNED_MINE". The
// controller never moves its preview; the scene keeps it in front of the player (a child of
// the player's object). After the last mine is placed the placement panel closes and the main
// panel and the next-night control come back. The mine pickup reaches the stock through
// MineStockHolder.
#include "defences/PlacementCountUi.h"
#include "platform/core/Ref.h"
#include "platform/util/Color.h"
#include "player/MineStockHolder.h"

class AudioSource;
class BoxCollider;
class PlayerHealth;
class Renderer;

class MineSpawner : public MineStockHolder, public PlacementCountUi {
public:
    // barikatCount (from MineStockHolder): mines in stock, "OWNED_MINE".
    Ref<GameObject> mevcutBarikat;    // the preview
    Ref<GameObject> barikatPrefab;    // the mine template placed
    Ref<Renderer> barikatRenderer;    // the renderer on the preview itself (not its children), taken at start
    Ref<BoxCollider> mevcutCollider;  // the box collider on the preview, taken at start
    Ref<GameObject> nextNightButton;  // shown again when the last mine is placed
    Color yesilRenk{0, 1, 0, 1};      // the preview's colour where placing is allowed
    Color kirmiziRenk{1, 0, 0, 1};    // the preview's colour where it is blocked
    Ref<AudioSource> placedSes;       // optional, plays its clip on every placement
    int blockingLayers = ~0;          // layer mask the preview's blocking test looks in; default all

    void Start() override;
    void Update() override;

    // Places a mine where the preview stands; refused without stock.
    void SpawnBarikat();
    // The panel switch by the stock: placement while there are mines, else the main panel.
    void BarikatSayiGuncelle();
    void BarikatSayiGuncelle2() override;
    void SaveMineCount() override;
    void LoadMineCount();

private:
    bool PlayerDead() const;

    Ref<PlayerHealth> health_;  // the player's health on the same object
};
