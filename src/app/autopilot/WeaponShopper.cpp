/*
 * Visits the armory over two calls to Play, going by what the scene's objects show. The first call
 * clicks the armory button; the next reads the cards if the panel is there, lets Choose click at
 * most one weapon, presses close and ends the visit. After that Play returns false until NewDay
 * makes a visit due again. The order of the cards stands for their rank: a later card is taken as
 * the better weapon.
 */
#include "app/autopilot/WeaponShopper.h"

#include "common/SceneNames.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A card of the armory as the screen shows it.
struct Card {
    std::string weapon;
    bool owned = false;
    bool equipped = false;
    int price = 0;  // read off the card while it is not owned
};

// The whole number in a text such as "1,500"; -1 when there is none.
int NumberIn(const std::string& text) {
    // Digits are joined whatever stands between them, so "1,500" gives 1500. More than nine are
    // refused, as 999999999 still fits an int and stoi then cannot overflow.
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty() || digits.size() > 9) return -1;
    return std::stoi(digits);
}

Button* Answering(World& world, std::string_view name) {
    GameObject* o = world.Find(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->IsInteractable() ? b : nullptr;
}

std::vector<Card> ReadCards(World& world) {
    std::vector<Card> cards;
    GameObject* list = world.Find(SceneNames::WeaponCards);
    if (!list) return cards;
    const std::string prefix = SceneNames::WeaponCard("");
    for (Transform* child : list->transform()->children()) {
        const std::string& name = child->gameObject()->name;
        if (name.rfind(prefix, 0) != 0) continue;
        Card card;
        card.weapon = name.substr(prefix.size());
        // Ownership is read from an absence: a card whose lock object is not found counts as
        // owned.
        card.owned = world.Find(SceneNames::WeaponLock(card.weapon)) == nullptr;
        card.equipped = world.Find(SceneNames::WeaponTick(card.weapon)) != nullptr;
        if (GameObject* price = world.Find(SceneNames::WeaponPrice(card.weapon)))
            if (Text* text = price->GetComponent<Text>()) card.price = NumberIn(text->text);
        cards.push_back(card);
    }
    return cards;
}

}  // namespace

bool WeaponShopper::Play() {
    if (step_ == Step::Done) return false;
    if (step_ == Step::Due) {
        Button* armory = Answering(world_, SceneNames::ArmoryButton);
        if (!armory || !armory->Click()) {
            step_ = Step::Done;  // no armory today
            return false;
        }
        step_ = Step::Opened;
        return true;
    }
    if (world_.Find(SceneNames::WeaponPanel)) {
        Choose();
        if (Button* close = Answering(world_, SceneNames::WeaponPanelClose)) close->Click();
    }
    step_ = Step::Done;
    return true;
}

void WeaponShopper::Choose() {
    const std::vector<Card> cards = ReadCards(world_);
    // The index after the last equipped card; 0 when none is equipped, which makes every card a
    // candidate.
    size_t firstBetter = 0;
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i].equipped) firstBetter = i + 1;

    // The best weapon already owned comes free.
    for (size_t i = cards.size(); i-- > firstBetter;) {
        if (!cards[i].owned) continue;
        if (Button* b = Answering(world_, SceneNames::WeaponButton(cards[i].weapon))) b->Click();
        return;
    }
    const int money = Money();
    if (money < 0) return;
    // With the defaults, 1000 in hand keeps 350 and leaves 650 to spend, 400 keeps the minimum of
    // 150, and 100 leaves -50, so no price passes.
    const int reserve = std::max(reserveMin, static_cast<int>(static_cast<float>(money) * reserveShare));
    // The test comes before the decrement, so the body sees the unsigned index run from the last
    // card down to firstBetter without wrapping.
    for (size_t i = cards.size(); i-- > firstBetter;) {
        if (cards[i].price < 0 || cards[i].price > money - reserve) continue;
        if (Button* b = Answering(world_, SceneNames::WeaponButton(cards[i].weapon))) b->Click();
        return;
    }
}

int WeaponShopper::Money() const {
    GameObject* o = world_.Find(SceneNames::MoneyText);
    Text* text = o ? o->GetComponent<Text>() : nullptr;
    return text ? NumberIn(text->text) : -1;
}
