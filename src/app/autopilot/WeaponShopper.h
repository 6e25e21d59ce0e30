#pragma once
// The autopilot's visit to the armory, once a day: it opens the armory, looks at the cards
// (cheapest first: the name, the price and lock until a weapon is owned, the equipped mark),
// takes a better weapon than the one equipped and closes the armory again. An owned better
// weapon is equipped for nothing; otherwise it buys the dearest better weapon it can pay
// while a reserve for the defences stays in hand. It reads the money as the screen shows it.
class World;

class WeaponShopper {
public:
    float reserveShare = 0.35f;  // share of the money kept for the defences; default 0.35, 0..1
    int reserveMin = 150;        // money kept for the defences at least; default 150, >= 0

    explicit WeaponShopper(World& world) : world_(world) {}

    // One frame of the visit; true while the armory is being opened, looked at or closed.
    bool Play();
    // A night has begun: the next day's visit is due.
    void NewDay() { step_ = Step::Due; }

private:
    enum class Step { Due, Opened, Done };

    void Choose();
    int Money() const;

    World& world_;
    Step step_ = Step::Due;
};
