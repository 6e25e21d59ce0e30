#pragma once
// An SDK event: handlers subscribe with +=, the SDK invokes them in subscription order on the
// main thread. Invoking walks a snapshot, so a handler may subscribe more or destroy the
// advertisement that raised the event.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdEvent& operator+=(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
        return *this;
    }
    void Invoke(Args... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot) handler(args...);
    }
    bool empty() const { return handlers_.empty(); }

private:
    std::vector<Handler> handlers_;
};
