/*
 * Keeps the skill buttons' looks and the stored row levels in step. A click paints its button as
 * taken, counts the row's taken buttons into the store, and only then runs the step's action.
 * Repaints and the completion check go the other way, from stored levels, so a level has to be
 * saved before they run.
 */
#include "skills/SkillTreeManager.h"

#include "waves/TutorialManager.h"

#include "economy/EncryptedPlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void SkillTreeManager::Start() {
    Ref<SkillTreeManager> self(this);
    for (size_t r = 0; r < skillRows.size(); ++r) {
        for (size_t j = 0; j < skillRows[r].buttons.size(); ++j) {
            Button* button = skillRows[r].buttons[j].get();
            if (!button) continue;
            const int row = static_cast<int>(r), index = static_cast<int>(j);
            button->onClick.AddListener([self, row, index] {
                SkillTreeManager* tree = self.get();
                if (!tree) return;
                // Must come before the action, which repaints from the stored levels and checks
                // for completion: with the old level the next step would stay locked and the last
                // purchase would go unnoticed.
                tree->OnSkillSelected(row, index);
                // The actions are filled by the skill setup's start, which may come after this one:
                // look them up at the click.
                const SkillRow& current = tree->skillRows[static_cast<size_t>(row)];
                if (static_cast<size_t>(index) < current.skillActions.size() && current.skillActions[static_cast<size_t>(index)])
                    current.skillActions[static_cast<size_t>(index)](index);
            });
        }
    }
}

std::string SkillTreeManager::GetRowKey(int rowIndex) { return EncryptedPlayerPrefs::SkillRowLevelKey(rowIndex); }

int SkillTreeManager::RowLevel(int rowIndex) const { return EncryptedPlayerPrefs::GetInt(GetRowKey(rowIndex), 0); }

// Painting comes before SaveRowLevel, which counts looks; left white, the new step would be
// missing from the level.
void SkillTreeManager::OnSkillSelected(int row, int index) {
    if (Button* button = skillRows[static_cast<size_t>(row)].buttons[static_cast<size_t>(index)].get())
        Paint(*button, kTakenColor, false);
    if (tutorialManager && tutorialManager->whichTutorial == 1) {
        if (tutorialHand) tutorialHand->SetActive(false);
        // CheckTutorial acts on the current step, so the step advances before the call.
        tutorialManager->whichTutorial = 2;
        tutorialManager->CheckTutorial();
    }
    SaveRowLevel(row);
}

// Two green buttons plus the one just painted store level 3.
void SkillTreeManager::SaveRowLevel(int row) {
    int level = 0;
    for (const Ref<Button>& button : skillRows[static_cast<size_t>(row)].buttons)
        if (button && IsTaken(*button)) ++level;
    EncryptedPlayerPrefs::SetInt(GetRowKey(row), level);
    EncryptedPlayerPrefs::Save();
}

void SkillTreeManager::LoadUIState() {
    for (size_t r = 0; r < skillRows.size(); ++r) {
        const int level = RowLevel(static_cast<int>(r));
        for (size_t i = 0; i < skillRows[r].buttons.size(); ++i)
            if (Button* button = skillRows[r].buttons[i].get())
                Paint(*button, static_cast<int>(i) < level ? kTakenColor : kOpenColor, false);
    }
}

// At level 2 with a point, buttons 0 and 1 are green, 2 is white and tappable, 3 and 4 are white
// and locked. At level 5 no step is left to open.
void SkillTreeManager::RefreshUI(bool hasSkillPoint) {
    for (size_t r = 0; r < skillRows.size(); ++r) {
        const int level = RowLevel(static_cast<int>(r));
        for (size_t i = 0; i < skillRows[r].buttons.size(); ++i) {
            Button* button = skillRows[r].buttons[i].get();
            if (!button) continue;
            const int step = static_cast<int>(i);
            if (step < level)
                Paint(*button, kTakenColor, false);
            else
                Paint(*button, kOpenColor, step == level && hasSkillPoint);
        }
    }
}

bool SkillTreeManager::AreAllSkillsTaken() const {
    for (size_t r = 0; r < skillRows.size(); ++r)
        if (RowLevel(static_cast<int>(r)) < static_cast<int>(skillRows[r].buttons.size())) return false;
    return true;
}

void SkillTreeManager::Paint(Button& button, const Color& color, bool interactable) {
    button.interactable = interactable;
    if (Image* image = button.image()) image->color = color;
}

// Needs an image to compare, so a button without one never counts towards the level.
bool SkillTreeManager::IsTaken(const Button& button) {
    if (button.interactable) return false;
    const Image* image = button.image();
    if (!image) return false;
    const Color& c = image->color;
    const float dr = c.r - kTakenColor.r, dg = c.g - kTakenColor.g, db = c.b - kTakenColor.b, da = c.a - kTakenColor.a;
    // Squared distance over four channels: open white against green gives 1 + 0 + 1 + 0 = 2, far
    // above the tolerance.
    return dr * dr + dg * dg + db * db + da * da < kColorTolerance;
}
