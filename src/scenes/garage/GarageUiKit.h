#pragma once
// Shared pieces of the garage screens: binding buttons to components and the grid of item
// buttons with their lock icons.
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "scenes/UiFactory.h"

#include <array>
#include <string>

class GameObject;
class Transform;

namespace garage_ui {

template <class T>
void Bind(Button* button, T* target, void (T::*method)()) {
    button->onClick.AddListener(target, method);
}
template <class T>
void Bind(Button* button, T* target, void (T::*method)(int), int argument) {
    Ref<T> ref(target);
    button->onClick.AddListener([ref, method, argument] {
        if (T* t = ref.get()) (t->*method)(argument);
    });
}

// Where button i of a grid of `columns` sits (row-major from the top left of the menu).
inline UiPlace GridPlace(int i, int columns, Vector2 cell, float top) {
    int row = i / columns, column = i % columns;
    float width = cell.x * static_cast<float>(columns);
    return UiPlace::At({0.5f, 1}, {-width / 2 + cell.x * (static_cast<float>(column) + 0.5f), top - cell.y * static_cast<float>(row)},
                       {cell.x - 12, cell.y - 12});
}

}  // namespace garage_ui
