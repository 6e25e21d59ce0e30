#pragma once
// The rows of the skill tree: four rows (movement speed, reload speed, maximum health,
// regeneration) of five steps each, one button per step from left to right. It owns the
// buttons' looks and the stored row levels (scrambled "Skill_Row_{row}_Level", the number of
// steps taken, 0..5); what a step does is ExampleSkillSetup's, which fills skillActions.
//
// Looks: a taken step is green and not interactable; an open step is white, and only the
// first open step of a row answers taps, and only while a point is unspent. The stored level
// is read off the buttons when a step is taken: the green, non-interactable buttons of the row.
//
//   tree->RefreshUI(skillPoints > 0);   // after every change of the points
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/util/Color.h"

#include <functional>
#include <string>
#include <vector>

class Button;
class GameObject;
class TutorialManager;

class SkillTreeManager : public Behaviour {
public:
    static constexpr Color kTakenColor{0, 1, 0, 1};  // a step already taken
    static constexpr Color kOpenColor{1, 1, 1, 1};   // a step still to take

    // One row of steps.
    struct SkillRow {
        std::vector<Ref<Button>> buttons;                    // the row's steps, left to right; five per row
        std::vector<std::function<void(int)>> skillActions;  // one per button, run after its click; may be empty
    };

    std::vector<SkillRow> skillRows;  // rows 0..3 in row order
    Ref<GameObject> tutorialHand;     // the tutorial's pointing hand at the first skill; may be absent
    Ref<TutorialManager> tutorialManager;  // advanced by the first skill while it waits for one; may be absent

    // Binds every button's click to its step.
    void Start() override;

    // Paints every button from the stored levels, none of them interactable.
    void LoadUIState();
    // Paints every button from the stored levels; a row's first open step answers taps
    // exactly when hasSkillPoint.
    void RefreshUI(bool hasSkillPoint);
    // Every row's stored level reaches its button count (true for an empty tree).
    bool AreAllSkillsTaken() const;
    // "Skill_Row_{rowIndex}_Level".
    static std::string GetRowKey(int rowIndex);
    // The stored level of a row (default 0).
    int RowLevel(int rowIndex) const;

private:
    static constexpr float kColorTolerance = 1e-10f;  // squared channel difference that still counts as equal

    void OnSkillSelected(int row, int index);
    void SaveRowLevel(int row);
    static void Paint(Button& button, const Color& color, bool interactable);
    static bool IsTaken(const Button& button);
};
