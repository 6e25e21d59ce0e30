/*
 * Each frame the coming wave is reduced to a count per kind, and the texts and cells are rewritten
 * only when those counts differ from the ones last drawn. Counts and kinds share the template
 * position as index, which links a number to its name, health and colour. A widget whose reference
 * is empty is skipped.
 */
#include "waves/ComingWavePanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/NumberFormat.h"
#include "waves/ZombieSpawner.h"

#include <cstddef>

std::vector<int> ComingWavePanel::CountByKind(const std::vector<int>& wave, int kindCount) {
    std::vector<int> counts(static_cast<size_t>(kindCount > 0 ? kindCount : 0), 0);
    // Positions outside the known kinds are dropped, so the title's total leaves them out too: {0,
    // 2, 0, 7} with three kinds gives {2, 0, 1}.
    for (int position : wave)
        if (position >= 0 && position < kindCount) ++counts[static_cast<size_t>(position)];
    return counts;
}

int ComingWavePanel::Strongest(const std::vector<int>& counts, const std::vector<KindLook>& kinds) {
    int best = -1;
    for (size_t i = 0; i < counts.size() && i < kinds.size(); ++i) {
        if (counts[i] <= 0) continue;
        if (best < 0 || kinds[i].health >= kinds[static_cast<size_t>(best)].health) best = static_cast<int>(i);
    }
    return best;
}

std::string ComingWavePanel::Title(int zombies) {
    return "NEXT NIGHT: " + std::to_string(zombies);
}

std::string ComingWavePanel::StrongestLine(const KindLook& kind) {
    const std::string damage = kind.minDamage == kind.maxDamage
                                   ? std::to_string(kind.minDamage)
                                   : std::to_string(kind.minDamage) + "-" + std::to_string(kind.maxDamage);
    return "Strongest: " + kind.name + "\n" + FormatN0(static_cast<int64_t>(kind.health)) + " HP\n" + damage + " damage";
}

void ComingWavePanel::Update() {
    if (!spawner) return;
    const std::vector<int> counts = CountByKind(spawner->ComingWave(), static_cast<int>(kinds.size()));
    // With no kinds the counts equal the initially empty shown_, so drawn_ is what forces the
    // first draw. Changing kinds alone does not redraw.
    if (drawn_ && counts == shown_) return;
    Show(counts);
    shown_ = counts;
    drawn_ = true;
}

void ComingWavePanel::Show(const std::vector<int>& counts) {
    int total = 0, kindsPresent = 0;
    for (int c : counts) {
        total += c;
        if (c > 0) ++kindsPresent;
    }
    if (titleText) titleText->text = Title(total);
    const int best = Strongest(counts, kinds);
    if (strongestText) strongestText->text = best < 0 ? "" : StrongestLine(kinds[static_cast<size_t>(best)]);

    // When more kinds come than there are cells, the last cell says how many more.
    const bool overflow = kindsPresent > static_cast<int>(cells.size());
    // With 4 cells and 6 kinds present, 3 cells show kinds and the last reads "+3".
    const size_t plain = overflow ? cells.size() - 1 : cells.size();
    size_t cell = 0;
    for (size_t i = 0; i < counts.size() && cell < plain; ++i) {
        if (counts[i] <= 0) continue;
        ShowCell(cells[cell++], &kinds[i], "x" + std::to_string(counts[i]));
    }
    if (overflow) ShowCell(cells[cell++], nullptr, "+" + std::to_string(kindsPresent - static_cast<int>(plain)));
    // Blanks what an earlier wave of more kinds left behind.
    for (; cell < cells.size(); ++cell) ShowCell(cells[cell], nullptr, "");
}

// A null kind hides the figure but still writes the text, which serves both "+N" and blank cells.
void ComingWavePanel::ShowCell(Cell& cell, const KindLook* kind, const std::string& count) {
    if (cell.figure) {
        cell.figure->gameObject()->SetActive(kind != nullptr);
        // Size 1.8 fills figureSize; size 1 gives 0.55 + 0.25 = 0.8, so 50 by 60 becomes 40 by 48.
        if (kind) {
            cell.figure->color = kind->colour;
            // A bigger kind is drawn bigger, so a Tyrant stands out among Walkers.
            if (RectTransform* rt = cell.figure->gameObject()->GetComponent<RectTransform>())
                rt->sizeDelta = figureSize * (0.55f + 0.45f * kind->size / kTallest);
        }
    }
    if (cell.count) cell.count->text = count;
}
