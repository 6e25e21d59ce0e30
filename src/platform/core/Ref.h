#pragma once
// Ref<T>: the weak handle every stored reference between objects and components uses. It
// tests false once its target has been destroyed. Copying is two pointer copies and a
// counter increment.
//
// While Instantiate copies a tree, every Ref copied is recorded so that one pointing into
// the source tree can be redirected to the matching copy afterwards.
#include "platform/core/Object.h"

#include <cassert>
#include <cstddef>
#include <type_traits>
#include <vector>

class RefBase;

// Collects the handles copied during one Instantiate. Engine-internal.
class RefCopyRecorder {
public:
    RefCopyRecorder();
    ~RefCopyRecorder();
    RefCopyRecorder(const RefCopyRecorder&) = delete;
    RefCopyRecorder& operator=(const RefCopyRecorder&) = delete;
    static RefCopyRecorder* active() { return active_; }
    void Add(RefBase* r) { refs_.push_back(r); }
    void Remove(RefBase* r);
    const std::vector<RefBase*>& refs() const { return refs_; }

private:
    static thread_local RefCopyRecorder* active_;
    RefCopyRecorder* previous_;
    std::vector<RefBase*> refs_;
};

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* target) { Attach(target); }
    RefBase(const RefBase& o) {
        Attach(o.alive() ? o.target_ : nullptr);
        if (RefCopyRecorder* rec = RefCopyRecorder::active()) rec->Add(this);
    }
    RefBase& operator=(const RefBase& o) {
        if (this != &o) {
            Object* t = o.alive() ? o.target_ : nullptr;
            Detach();
            Attach(t);
        }
        return *this;
    }
    ~RefBase() {
        if (RefCopyRecorder* rec = RefCopyRecorder::active()) rec->Remove(this);
        Detach();
    }

    bool alive() const { return block_ != nullptr && block_->alive; }
    Object* object() const { return alive() ? target_ : nullptr; }
    // Engine-internal: points the handle at another object (used by Instantiate's redirect).
    void Retarget(Object* target) {
        Detach();
        Attach(target);
    }

private:
    void Attach(Object* t) {
        target_ = t;
        block_ = t ? t->refBlock() : nullptr;
        if (block_) ++block_->handles;
    }
    void Detach() {
        if (block_ && --block_->handles == 0 && block_->ownerGone) delete block_;
        block_ = nullptr;
        target_ = nullptr;
    }

    Object* target_ = nullptr;
    RefBlock* block_ = nullptr;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(AsObject(target)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : RefBase(o) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferenced an absent Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return alive(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    static Object* AsObject(T* t) { return t ? static_cast<Object*>(t) : nullptr; }
};
