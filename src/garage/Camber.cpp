#include "garage/Camber.h"

#include "garage/GarageKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"

std::string_view Camber::Key(int sayi) { return sayi == 0 ? GarageKeys::CamberFrontLeft : GarageKeys::CamberBackRight; }

std::string_view Camber::WheelTag(int sayi) { return sayi == 0 ? "WheelFL" : "WheelBR"; }

float Camber::Stored(int sayi) { return PlayerPrefs::GetFloat(Key(sayi), 0); }

bool Camber::Apply(const World& world, int sayi, float degrees) {
    GameObject* wheel = world.FindWithTag(WheelTag(sayi));
    if (!wheel) return false;
    Transform* t = wheel->transform();
    const Vector3 angles = t->localEulerAngles();
    // A slider value v stands the wheel at -v degrees, the way the slider has always turned it.
    t->SetLocalEulerAngles({angles.x, angles.y, -degrees});
    return true;
}

void Camber::ApplyStored(const World& world) {
    for (int sayi = 0; sayi < kWheels; ++sayi) Apply(world, sayi, Stored(sayi));
}
