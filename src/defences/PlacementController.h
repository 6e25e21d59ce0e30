#pragma once
// The placement of one family of defences with several types (barricades, turrets) from the
// player's object: one preview per type kept in the scene, shown in placement mode in front
// of the player and coloured green where the defence may go and red where it would overlap
// another defence or an obstacle; all previews turn together in 90-degree steps; the place
// command creates the active type's template where its preview stands, lists it in the save
// file, takes one from the stock and persists the stocks at once.
//
// BarikatSpawner and TurretSpawner are this controller with their own types, keys and words
// (the Kinds table they hand over). Which UI control calls which operation is scene data.
#include "defences/PlacementCountUi.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/util/Color.h"
#include "platform/util/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class AudioSource;
class BoxCollider;
class Image;
class PlayerHealth;
class Renderer;
class Text;

class PlacementController : public Behaviour, public PlacementCountUi {
public:
    // One type the player can place.
    struct BarikatBilgisi {
        int32_t tip = 0;               // the controller's BarikatTipi value
        Ref<GameObject> prefab;        // the template placed
        Ref<GameObject> mevcutPrefab;  // the preview of this type: a scene object, hidden when not in use
        int32_t barikatCount = 0;      // bought and not yet placed, >= 0
    };

    std::vector<BarikatBilgisi> barikatlar;    // the types in cycling order; never empty in a scene
    Ref<GameObject> mevcutBarikat;             // the active type's preview
    std::vector<Ref<Renderer>> barikatRenderers;  // every renderer of the active preview and its children
    Ref<BoxCollider> mevcutCollider;           // the box collider on the active preview
    Color yesilRenk{0, 1, 0, 1};               // the preview's colour where placing is allowed
    Color kirmiziRenk{1, 0, 0, 1};             // the preview's colour where it is blocked
    Vector3 barikatOffset{0, 0, 2};            // m from the player: y along its up, z along its forward; x unused
    Ref<AudioSource> placedSes;                // optional, plays its clip on every placement
    Ref<Text> barikatTipiText;                 // optional, the active type's name
    Ref<Image> barikatTipiImage;               // optional, the active type's icon
    int32_t barikatCount = 0;                  // a counter of the controller's own; only BarikatSayiGuncelle reads it
    int blockingLayers = ~0;                   // layer mask the preview's blocking test looks in; default all

    // The entry at the active index; nullptr while there are none.
    BarikatBilgisi* AktifBarikat();
    // The first entry of that type; nullptr when there is none.
    BarikatBilgisi* EntryOf(int32_t tip);
    // The name of a type value as texts and save keys spell it ("wooden", "Smg"); empty outside the table.
    std::string_view TypeName(int32_t tip) const;

    void Start() override;
    void Update() override;

    void SpawnBarikat();          // place the active type where its preview stands
    void RotateBarikat();         // every preview turns 90 degrees
    void SiradakiBarikat();       // the next type, wrapping round
    void AktifBarikatiAc();       // show the active preview
    void AktifBarikatiKapat();    // hide it
    void BarikatUIGuncelle();     // the counts, and the open button usable while any stock is left
    void BarikatSayiGuncelle();   // the panel switch by the controller's own barikatCount
    // Reads every entry's stock from its key (0 when absent); entries of other types keep theirs.
    void LoadStocks();
    // Writes every entry's stock to its key and flushes the store.
    void SaveStocks();
    // Writes them without flushing, for a caller that flushes once for several.
    void WriteStocks();

protected:
    // What tells one family of defences from another.
    struct Kinds {
        std::vector<std::string_view> names;      // by type value
        std::vector<std::string_view> stockKeys;  // by type value
        std::string_view saveKeyPrefix;           // "Barikat_", "Turret_"
        std::string_view placedLogPrefix;         // "SAVE BARIKAT: "
        std::string_view loadedLog;
        std::string_view missingPartsWarning;     // the preview lacks a renderer or a box collider
        std::string_view cannotPlaceWarning;      // no preview, no template or no stock
        std::string_view blockedWarning;
        std::string_view rotatedLog;
        float previewPitch = 0;                   // degrees every preview and placed copy is pitched by
        bool upperCaseTypeText = false;
        bool logsPreviewChanges = false;          // cycling, showing and hiding are logged
    };

    explicit PlacementController(const Kinds& kinds) : kinds_(&kinds) {}
    PlacementController(const PlacementController&) = default;
    // The icon of a type (the controller's sprite fields); empty for none.
    virtual std::string SpriteOf(int32_t tip) const = 0;

private:
    bool PlayerDead() const;
    std::string_view StockKey(int32_t tip) const;
    void TakeActivePreview();
    void ShowActiveType();
    float& YawOf(size_t entry);
    void ApplyPreviewRotation(size_t entry);
    std::string PositionText(const Vector3& p) const;

    const Kinds* kinds_;
    size_t aktifIndex = 0;        // the active entry; 0 at every scene start
    std::vector<float> yaws_;     // each preview's yaw in degrees, kept here: with a pitch the rotation does not give it back
    Ref<PlayerHealth> health_;    // the player's health on the same object
};
