#pragma once
// HTTP GETs that never block the main thread. Each request runs on the client's worker
// thread; its result comes back through the main-thread queue, so the callback runs on the
// main thread, exactly once, when the queue is drained.
//
//   HttpClient http(world.mainThreadQueue());
//   http.Get(url, 10.0, [](const HttpResponse& r) { if (r.success) Use(r.body); });
//
// Only http and https are spoken (redirects included); https certificates are verified.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/sched/MainThreadQueue.h"

struct HttpResponse {
    bool success = false;  // a 2xx answer arrived in full
    long statusCode = 0;   // HTTP status of the last answer; 0 when none arrived
    std::string body;      // the body (also of a non-2xx answer); empty when the transfer failed
    std::string error;     // why it failed, for the log; empty on success
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    size_t maxBodyBytes = 1 << 20;  // bodies above this fail the request; bytes, default 1 MiB, > 0
    int maxRedirects = 5;           // redirects followed before failing; default 5, >= 0

    explicit HttpClient(MainThreadQueuePtr queue);
    // Cancels the requests still running and joins the worker; their callbacks never run, and
    // neither do results already posted but not yet drained.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // timeoutSeconds bounds the whole request (connect, redirects, body); > 0.
    void Get(std::string url, double timeoutSeconds, Callback callback);

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};
