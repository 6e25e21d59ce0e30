#pragma once
// A list of listeners a control calls when something happens (a click, a new value).
// Invoke calls a snapshot in the order listeners were added, so a listener added or removed
// while it runs takes effect from the next Invoke.
//
//   button->onClick.AddListener(controller, &ThirdPersonCharacterController::ManualReload);
//   slider->onValueChanged.AddListener([](float v) { ... });
//
// Bind components with the (component, method) form: it holds a Ref, so a copy of a
// template calls the matching copy and a destroyed target is skipped. A lambda that
// captures a raw pointer is the caller's promise that the target outlives the control.
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Listener fn) {
        ListenerId id = ++nextId_;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    // A method of a component (or any Ref-able object); skipped once the target is destroyed.
    template <class T, class C, class... MArgs>
    ListenerId AddListener(T* target, void (C::*method)(MArgs...)) {
        static_assert(std::is_base_of_v<C, T>, "the method belongs to the target's class");
        static_assert(sizeof...(MArgs) == sizeof...(Args) || sizeof...(MArgs) == 0,
                      "the method takes the event's arguments or none");
        Ref<T> ref(target);
        return AddListener([ref, method]([[maybe_unused]] Args... args) {
            if (T* t = ref.get()) {
                if constexpr (sizeof...(MArgs) == 0)
                    (t->*method)();
                else
                    (t->*method)(args...);
            }
        });
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 0;
};
