#pragma once
// The body colour and window tint families of the garage shop (13 colours at 5000 coins and
// 13 tints at 2000, item 0 of each free), and the garage camera: an idle drift between two
// points, and a move to frame the part a menu edits. In the driving scenes it only paints the
// stored colour and tint.
#include "garage/GarageShopFamily.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/render/Material.h"
#include "platform/util/Color.h"

#include <array>

class DravoColor : public GarageShopFamily {
public:
    static constexpr int kItems = 13;
    static constexpr int kBodyPrice = 5000;    // coins of every body colour
    static constexpr int kWindowPrice = 2000;  // coins of every window tint
    static constexpr float kIdleFollow = 0.006f;  // share of the remaining distance per frame while idle
    static constexpr float kMoveFollow = 0.06f;   // share per frame while framing a part

    // Body colours.
    MaterialPtr araba;                                 // the body material
    Ref<GameObject> ColorsMenu;                        // the two colour menu panels
    Ref<GameObject> ColorsMenu2;
    Ref<GameObject> DoYouWant;                         // the purchase confirmation dialog
    std::array<Ref<GameObject>, kItems> ColorLocked;   // ColorLocked1 ... ColorLocked13
    int bu = 0;                                        // body colour waiting for confirmation, 0 = none
    // Window tints.
    MaterialPtr Cam;                                   // the window material
    Ref<GameObject> WindowMenu;                        // the tint menu panel
    Ref<GameObject> DoYouWantWindow;                   // the purchase confirmation dialog
    std::array<Ref<GameObject>, kItems> WindowLocked;  // WindowLocked1 ... WindowLocked13
    int bu2 = 0;                                       // tint waiting for confirmation, 0 = none
    Ref<AudioSource> click2;                           // cancel and camera moves

    // The garage camera.
    Ref<Transform> camera;        // the camera moved
    Ref<Transform> targetNew;     // the two ends of the idle drift
    Ref<Transform> targetNew2;
    bool ok = false;              // drifting towards targetNew2
    bool genelOk = false;         // a part is framed: no idle drift
    bool hareket = false;         // moving towards git
    bool targetHareket = false;   // burayaBak moving towards burayaBakDef
    Ref<Transform> git;           // where the camera goes to frame a part
    Ref<Transform> burayaBak;     // what the camera looks at
    Ref<Transform> burayaBakDef;  // where burayaBak goes
    Ref<Animation> spoilerAnim;   // panel animations the menu buttons play
    Ref<Animation> windowAnim;
    Ref<Animation> colorAnim;
    Ref<Animation> wheelAnim;
    Ref<Animator> carAnimator;    // the car's idle animation, switched off for close-ups

    // The colour of body item 0..13 (previewed: item 2 shows lighter), and of tint 0..13.
    static Color BodyColor(int item, bool previewed);
    static Color WindowTint(int item);

    void Start() override;
    void Update() override;

    // Body buttons: RenkDegisBlack ... RenkDegis13 are items 1..13; RenkDegisRed is item 0.
    void RenkDegis(int item) { PressItem(BodyRow(), bu, item); }
    void RenkDegisRed();
    void BuyYES() { ConfirmItem(BodyRow(), bu); }
    void BuyNO() { CancelItem(BodyRow(), bu, "click2", click2); }
    // Window buttons: CamDegis2 ... CamDegis14 are items 1..13; CamDegis is item 0.
    void CamDegis(int item) { PressItem(WindowRow(), bu2, item); }
    void CamDegis();
    void WindowBuyYES() { ConfirmItem(WindowRow(), bu2); }
    void WindowBuyNO() { CancelItem(WindowRow(), bu2, "click2", click2); }
    // Paints the stored colour and tint.
    void ApplyStored();

    // Camera moves of the menu buttons.
    void GarageHareket();
    void BackDon();
    void AnimLightColor();
    void AnimBackDetail();
    void AnimFrontDetail();
    void AnimCamber();
    void AnimStickers();
    void AnimLeftStickers();
    void AnimRightStickers();
    void AnimWindow();
    void AnimColors();
    void AnimSpoilers();
    void AnimWheels();
    void AnimPlate();

protected:
    void ShowPreview(const ItemRow& row, int item) override;
    void ShowNone(const ItemRow& row) override;
    void AfterRefusal(const ItemRow& row) override;

private:
    ItemRow BodyRow() const;
    ItemRow WindowRow() const;
    bool IsBody(const ItemRow& row) const { return row.fittedKey == "ArabaRenk"; }
    void PaintBody(const Color& color);
    void PaintWindows(const Color& color);
    void Frame(const Vector3& gitAt, const Vector3& lookAt, const Ref<Animation>& panel, bool carAnimatorOff, bool framed);
};
