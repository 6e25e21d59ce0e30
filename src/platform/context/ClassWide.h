#pragma once
// A value the game keeps for a whole class (the live zombie list, the awake counters, a
// manager's one instance), held by the game that runs now: each World has its own, made at
// its default on first use and gone with the World. The declaration itself holds nothing but
// that default, so it can be a constant:
//
//   struct ActiveZombiesTag;
//   static constexpr ClassWide<int, ActiveZombiesTag> activeZombies{0};
//   ++ZombieSpawner::activeZombies;  if (ZombieSpawner::activeZombies > 0) ...
//   ZombieRegistry::zombies->push_back(zombie);   // a class value is reached through ->
//   BulletPool::Instance->Take();                  // and a Ref through to what it points to
//
// Tag names the value (two values of one type need two tags); T's default is T{} unless a
// scalar default is given.
#include "platform/context/GameContext.h"

#include <type_traits>
#include <utility>

template <class T, class Tag>
class ClassWide {
public:
    constexpr ClassWide() = default;
    constexpr explicit ClassWide(T initial)
        requires std::is_scalar_v<T>
        : initial_(initial) {}

    T& value() const {
        Value& held = GameContext::Current().Get<Value>();
        if constexpr (std::is_scalar_v<T>) {
            if (!held.set) {
                held.value = initial_;
                held.set = true;
            }
        }
        return held.value;
    }
    // A handle's pointer (`Instance.get()`, as on the Ref itself); any other value itself.
    decltype(auto) get() const {
        if constexpr (requires(T& t) { t.operator->(); }) return value().get();
        else return value();
    }
    explicit operator bool() const requires(!std::is_scalar_v<T>) && requires(T& t) { static_cast<bool>(t); } {
        return static_cast<bool>(value());
    }
    T& operator*() const { return value(); }
    // A handle (a Ref) is passed through, so `Instance->Method()` reaches what it points to.
    decltype(auto) operator->() const {
        if constexpr (requires(T& t) { t.operator->(); }) return value();
        else return &value();
    }
    operator T&() const { return value(); }

    // A list or table reads as one: walked, counted, emptied in place.
    auto begin() const requires requires(T& t) { t.begin(); } { return value().begin(); }
    auto end() const requires requires(T& t) { t.end(); } { return value().end(); }
    auto size() const requires requires(T& t) { t.size(); } { return value().size(); }
    bool empty() const requires requires(T& t) { t.empty(); } { return value().empty(); }
    void clear() const requires requires(T& t) { t.clear(); } { value().clear(); }
    template <class K>
    decltype(auto) operator[](K&& key) const requires requires(T& t, K&& k) { t[std::forward<K>(k)]; } {
        return value()[std::forward<K>(key)];
    }

    template <class U>
    const ClassWide& operator=(U&& v) const {
        value() = std::forward<U>(v);
        return *this;
    }
    template <class U>
    T& operator+=(const U& v) const { return value() += v; }
    template <class U>
    T& operator-=(const U& v) const { return value() -= v; }
    T& operator++() const { return ++value(); }
    T& operator--() const { return --value(); }
    T operator++(int) const { return value()++; }
    T operator--(int) const { return value()--; }

private:
    struct Empty {};
    struct Value {
        T value{};
        bool set = false;
    };
    [[no_unique_address]] std::conditional_t<std::is_scalar_v<T>, T, Empty> initial_{};
};
