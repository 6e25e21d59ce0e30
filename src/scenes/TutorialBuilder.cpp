#include "scenes/TutorialBuilder.h"

#include "common/SceneNames.h"
#include "economy/MoneyManager.h"
#include "hud/HiddenWhileOpen.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ArmoryBuilder.h"
#include "scenes/Hud.h"
#include "scenes/UiFactory.h"
#include "skills/SkillTreeManager.h"
#include "waves/AmbientColorChanger.h"
#include "waves/TutorialManager.h"

#include <string>

namespace {

const Color kHandColor{1.0f, 0.86f, 0.25f, 1};

// A control anywhere under `root`, shown or not.
GameObject* FindUnder(Transform* root, std::string_view name) {
    if (root->gameObject()->name == name) return root->gameObject();
    for (int i = 0; i < root->childCount(); ++i)
        if (GameObject* found = FindUnder(root->GetChild(i), name)) return found;
    return nullptr;
}

// The hand of one step, hidden until its step: a child of the control it points at, drawn over
// it, with the fingertip on the control's middle and the hand below and to the right.
GameObject* Hand(UiFactory& ui, GameObject* control, int step) {
    Image* hand = ui.MakeImage(control->transform(), SceneNames::TutorialHand(step),
                               UiPlace::At({0.5f, 0.5f}, {}, {110, 130}), "icon_hand", kHandColor, false);
    hand->gameObject()->GetComponent<RectTransform>()->pivot = {0.2f, 1.0f};
    return hand->gameObject();
}

// Advances the tutorial when the control is pressed, after the control's own work.
template <class Method>
void Advances(GameObject* control, TutorialManager* tutorial, Method method) {
    if (Button* b = control ? control->GetComponent<Button>() : nullptr) b->onClick.AddListener(tutorial, method);
}

}  // namespace

TutorialManager* TutorialBuilder::CreateManager(World& world) {
    return world.CreateGameObject("TutorialManager")->AddComponent<TutorialManager>();
}

void TutorialBuilder::Build(World& world, TutorialManager* t, const Hud& hud, AmbientColorChanger* ambient,
                            SkillTreeManager* skillTree, MoneyManager* money) {
    UiFactory ui(world);
    Transform* root = hud.canvas->transform();
    GameObject* overlay = ui.Group(root, std::string(SceneNames::TutorialPanel), UiPlace::Fill());
    // Just over the sticks' rings, under the day column's last button and the gun controls: in
    // portrait the gap between the sticks is narrower than the line, and a hand never points
    // this low while no panel is open. It only says something: a touch on it goes to what lies
    // under it.
    Text* hint = ui.Label(overlay->transform(), "TutorialHint", UiPlace::At({0.5f, 0}, {0, 630}, {420, 64}),
                          "Follow the hand", 40, kHandColor);
    hint->raycastTarget = false;
    // It gives way to the screens whose bottom lines it would cover; the hand still points.
    HiddenWhileOpen* giveWay = overlay->AddComponent<HiddenWhileOpen>();
    giveWay->target = hint->gameObject();
    for (GameObject* screen : {hud.weaponPanel, hud.marketPanel, hud.skillPanel, hud.settingsPanel, hud.barricades.panel,
                               hud.turrets.panel, hud.mines.panel})
        giveWay->screens.emplace_back(screen);

    GameObject* nextNight = hud.nextNightButton;
    GameObject* firstSkill = FindUnder(root, SceneNames::SkillButton(2, 0));  // more health: a safe first pick
    GameObject* firstWeapon = FindUnder(root, SceneNames::WeaponButton(ArmoryBuilder::Weapons()[ArmoryBuilder::kDefaultWeapon].name));
    GameObject* woodenBuy = FindUnder(root, SceneNames::BuyButton("wooden"));
    GameObject* barricades = hud.dayButtons[2];
    GameObject* placeBarricade = hud.barricades.placeButton->gameObject();
    GameObject* closeBarricade = hud.barricades.closeButton->gameObject();
    GameObject* const targets[12] = {nextNight,       firstSkill,
                                     hud.armoryButton->gameObject(), firstWeapon,
                                     hud.weaponPanelClose->gameObject(), hud.suppliesButton->gameObject(),
                                     woodenBuy,       hud.marketPanelClose->gameObject(),
                                     barricades,      placeBarricade,
                                     closeBarricade,  nextNight};
    for (int i = 0; i < 12; ++i)
        if (targets[i]) t->hands[static_cast<size_t>(i)] = Hand(ui, targets[i], i + 1);
    giveWay->onlyWith.assign(t->hands.begin(), t->hands.end());

    t->tutorialPanel = overlay;
    // Only the next night is offered before the first night.
    t->objectsToDisableAtStart = {hud.dayButtons[2], hud.dayButtons[3], hud.dayButtons[4], hud.settingsButton->gameObject()};
    if (hud.forecastButton) t->hiddenUntilTheEnd = {hud.forecastButton->gameObject()};
    t->armory = hud.armoryButton->gameObject();
    t->supplies = hud.suppliesButton->gameObject();
    t->nextDayButton = nextNight;
    t->armoryCloseButton = hud.weaponPanelClose->gameObject();
    t->suppliesCloseButton = hud.marketPanelClose->gameObject();
    t->skillPanelCloseButton = FindUnder(root, SceneNames::SkillPanelClose);
    t->placementCloseButton = closeBarricade;
    t->moneyManager = money;
    // The pocket money is for the wooden barricade: the other offers wait for the tutorial's end.
    t->buttonsToDisable = {hud.settingsButton};
    for (const char* item : {"armored", "bombed", "electric", "grenade"})
        if (GameObject* b = FindUnder(root, SceneNames::BuyButton(item))) t->buttonsToDisable.push_back(b->GetComponent<Button>());
    t->mine = FindUnder(root, "SupplyRow_mine");
    t->turret = FindUnder(root, std::string(SceneNames::TurretOffers));

    Advances(nextNight, t, &TutorialManager::CompleteTutorial1);
    Advances(targets[2], t, &TutorialManager::ArmoryTutorial);
    Advances(firstWeapon, t, &TutorialManager::ArmoryCompleted);
    Advances(targets[4], t, &TutorialManager::ArmoryClose);
    Advances(targets[5], t, &TutorialManager::SuppliesTutorial);
    Advances(woodenBuy, t, &TutorialManager::SuppliesCompleted);
    Advances(targets[7], t, &TutorialManager::SuppliesClose);
    Advances(barricades, t, &TutorialManager::BarikatsOn);
    Advances(placeBarricade, t, &TutorialManager::BarikatsOKEY);
    Advances(closeBarricade, t, &TutorialManager::BarikatsOKEY2);

    ambient->tutorialManager = t;
    if (skillTree) {
        skillTree->tutorialManager = t;
        skillTree->tutorialHand = t->hands[1];
    }
}
