#pragma once
// The choice of the driver character in the garage: four characters, one shown at a time, with
// an indicator dot each. The choice is kept under "CharacterSelect"; it starts from the stored
// choice (the scene's sayi when nothing is stored). No wrap-around at either end.
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

#include <array>

class CharacterSelect : public Behaviour {
public:
    static constexpr int kCharacters = 4;

    int sayi = 0;                                        // the chosen character, 0..3
    std::array<Ref<GameObject>, kCharacters> karakter;   // karakter1 ... karakter4: the character models
    std::array<Ref<Image>, kCharacters> gosterge;        // gosterge1 ... gosterge4: one indicator dot each

    void Start() override;
    void GoRight();
    void GoLeft();

private:
    void Apply();
};
