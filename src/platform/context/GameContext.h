#pragma once
// One game's state outside its scene objects: the preference store it writes through, its
// random streams, its settings, data folder, log sinks, input and screen, and the class-wide
// values the game keeps (ClassWide). A World owns one and nothing of it outlives that World,
// so a second game in the same process (a test, a forecast thread) starts clean and never
// sees the first one's values.
//
// The engine's static names (PlayerPrefs, Random, Screen, ...) reach the context that is
// current on the calling thread:
//   - inside a Scope, the Scope's context (a World enters its own for every step, scene
//     load, build and its teardown);
//   - else the newest context alive on this thread (the World being set up or driven between
//     steps);
//   - else this thread's own loose context, for code that runs no world at all (the command
//     line before a game starts, a unit test of one engine part).
//
// A context made from a parent takes over what the parent has set up for it (the states
// that opt in with a static `Inherit(const S&)`: the store, the seeded random streams, the
// settings, the data folder, the log sinks); everything else starts from its default.
//
//   GameContext game(GameContext::Current());  // the caller's set-up, a fresh game
//   { GameContext::Scope in(game); PlayerPrefs::SetInt("MONEY", 5); }
#include <cstddef>
#include <memory>
#include <vector>

class GameContext {
public:
    GameContext();
    explicit GameContext(const GameContext& parent);
    ~GameContext();
    GameContext& operator=(const GameContext&) = delete;

    // The context the static names reach on this thread now (see above).
    static GameContext& Current();

    // Makes `context` current on this thread until the Scope ends.
    class Scope {
    public:
        explicit Scope(GameContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GameContext* previous_;
    };

    // This context's state of kind S, made on first use (default-constructed).
    template <class S>
    S& Get() {
        const size_t slot = kSlotOf<S>;
        if (slot < slots_.size() && slots_[slot]) return *static_cast<S*>(slots_[slot]->value());
        return *static_cast<S*>(Make(slot, std::make_unique<Held<S>>()).value());
    }

private:
    struct Slot {
        virtual ~Slot() = default;
        virtual void* value() = 0;
        // A copy for a child context, or null when the state starts fresh in every context.
        virtual std::unique_ptr<Slot> Inherited() const = 0;
    };
    template <class S>
    struct Held final : Slot {
        S state;
        Held() = default;
        explicit Held(S s) : state(std::move(s)) {}
        void* value() override { return &state; }
        std::unique_ptr<Slot> Inherited() const override {
            if constexpr (requires { S::Inherit(state); }) return std::make_unique<Held<S>>(S::Inherit(state));
            else return nullptr;
        }
    };

    // Slot numbers, one per kind of state, handed out once while the program starts.
    static size_t NewSlot();
    template <class S>
    static inline const size_t kSlotOf = NewSlot();

    Slot& Make(size_t slot, std::unique_ptr<Slot> state);
    static GameContext& Loose();

    std::vector<std::unique_ptr<Slot>> slots_;  // by slot number; null: not used yet
    std::vector<size_t> made_;                  // slot numbers in the order made, undone in reverse
    bool listed_ = true;                        // on this thread's list of contexts alive
    GameContext* older_ = nullptr;              // the list of contexts alive on this thread
    GameContext* newer_ = nullptr;
    struct LooseTag {};
    explicit GameContext(LooseTag);
};
