#pragma once
// The licence-plate text: typed into an input field in the garage, stored under
// "tutorialTextKeyName" and shown on the front and rear plates in every scene. SaveField2 and
// SaveField3 are two further texts with their own keys and one world-space text each; they are
// bound to buttons directly and cost nothing.
#include "platform/core/Behaviour.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextMesh.h"

#include <string>

class SaveField : public Behaviour {
public:
    Ref<InputField> inputText;  // where the player types the plate
    std::string tutorialText;   // the stored text
    Ref<TextMesh> protext;      // the front plate
    Ref<TextMesh> protext2;     // the rear plate (SaveField only)

    SaveField() : SaveField("tutorialTextKeyName") {}

    void Start() override;
    // Stores the input field's text (cut to the field's character limit) and shows it on the
    // plates. Returns whether the store kept it.
    bool SaveThis();
    // Shows the stored text on the plates again (after a change was refused); the field keeps
    // what the player typed.
    void ShowStored();

protected:
    explicit SaveField(std::string key) : key_(std::move(key)) {}

private:
    void ShowOnPlates();
    std::string key_;
};

class SaveField2 : public SaveField {
public:
    SaveField2() : SaveField("tutorialTextKeyName2") {}
};

class SaveField3 : public SaveField {
public:
    SaveField3() : SaveField("tutorialTextKeyName3") {}
};
