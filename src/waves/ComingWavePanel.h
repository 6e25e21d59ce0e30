#pragma once
// The day screen's look at the coming night: how many zombies it brings, each kind drawn small
// in its own colour and size with its count, and the strongest kind's health and damage. It
// reads the spawner's ComingWave, so it shows the wave the night will release, the random
// wave above the hand-written levels included.
//   "NEXT NIGHT: 20"
//   [figure] x12  [figure] x8
//   "Strongest: Brute\n150 HP\n5-9 damage"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/util/Color.h"
#include "platform/util/Vector3.h"

#include <string>
#include <vector>

class Image;
class Text;
class ZombieSpawner;

class ComingWavePanel : public Behaviour {
public:
    // How a kind looks and hits, by the wave rules' template position.
    struct KindLook {
        std::string name;
        int health = 0;                // hit points
        int minDamage = 0, maxDamage = 0;  // per hit
        Color colour = Color::white(); // skin colour of the figure
        float size = 1;                // body scale, 1 = a grown man
    };
    // One cell of the panel: a small figure and its count.
    struct Cell {
        Ref<Image> figure;
        Ref<Text> count;
    };

    Ref<ZombieSpawner> spawner;  // whose coming wave is shown
    std::vector<KindLook> kinds; // by template position
    Ref<Text> titleText;         // the wave's size
    Ref<Text> strongestText;     // the strongest kind of the wave
    std::vector<Cell> cells;     // filled from the first; a wave of more kinds than cells ends in "+N"
    Vector2 figureSize{50, 60};  // UI units of the tallest kind's figure; smaller kinds are drawn smaller

    static constexpr float kTallest = 1.8f;  // body scale drawn at the full figureSize

    void Update() override;

    // How many of each template position a wave (template positions in release order) holds.
    static std::vector<int> CountByKind(const std::vector<int>& wave, int kindCount);
    // The position of the strongest kind present (most health; the later kind on a tie); -1: none.
    static int Strongest(const std::vector<int>& counts, const std::vector<KindLook>& kinds);
    static std::string Title(int zombies);
    static std::string StrongestLine(const KindLook& kind);

private:
    void Show(const std::vector<int>& counts);
    void ShowCell(Cell& cell, const KindLook* kind, const std::string& count);

    std::vector<int> shown_;  // the counts on the panel now; redrawn only when they change
    bool drawn_ = false;
};
