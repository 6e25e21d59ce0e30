#pragma once
// The chosen driver in the play scene: shows the stored character and gives the character's
// animator its avatar, then restarts the object so the animator starts with it.
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"

#include <array>
#include <string>

class CharacterSelect2 : public Behaviour {
public:
    static constexpr int kCharacters = 4;

    std::array<Ref<GameObject>, kCharacters> karakter;  // karakter1 ... karakter4: the character models
    Ref<Animator> characterAnim;                        // the character's animator
    std::array<std::string, kCharacters> Avatar;        // Avatar1 ... Avatar4: the matching avatar ids

    void Start() override;
};
