#pragma once
// Shows the day's controls by day and the night's by night: the day group (shops, placement,
// forecast, the next night) goes from the moment a night is asked for until the next day
// begins, and the night group (the gun's buttons and readouts) only stands in that time. Each
// group's own controls keep their own showing and hiding inside it (the day cycle hides the
// day buttons, the placement panels swap with the day panel), so nothing here fights them.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AmbientColorChanger;
class GameObject;

class DayNightControls : public Behaviour {
public:
    Ref<AmbientColorChanger> cycle;  // says whether a night is on
    Ref<GameObject> dayOnly;         // shown by day; may be absent
    Ref<GameObject> nightOnly;       // shown by night; may be absent

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};
