// The browser's twin of the libcurl client: the same worker thread, each GET made with the
// browser's own fetch (emscripten_fetch, synchronous, which a worker may do). The browser
// follows redirects and checks certificates itself; the origin's CORS rules also apply.
#include "platform/net/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

struct HttpRequest {
    std::string url;
    unsigned timeoutMs = 0;
    size_t maxBodyBytes = 0;
    HttpClient::Callback callback;
};

// One thread serves the inbox in order. Get fills the inbox under the mutex, Run empties it, and
// results go back through queue to run on the main thread.
struct HttpClient::Worker {
    MainThreadQueuePtr queue;
    // Each posted result holds its own share of this flag, so a result that runs after the Worker
    // is gone can still read it.
    std::shared_ptr<bool> clientAlive = std::make_shared<bool>(true);  // main thread only

    std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::unique_ptr<HttpRequest>> inbox;  // guarded by mutex
    bool stopping = false;                             // guarded by mutex
    std::thread thread;

    void Run();
    HttpResponse Fetch(const HttpRequest& request) const;
    void Deliver(HttpRequest& request, HttpResponse response);
};

HttpClient::HttpClient(MainThreadQueuePtr queue) : worker_(std::make_unique<Worker>()) {
    assert(queue && "HttpClient needs the world's main-thread queue");
    worker_->queue = std::move(queue);
    worker_->thread = std::thread([worker = worker_.get()] { worker->Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
    }
    worker_->wake.notify_all();
    // A fetch under way runs to its own timeout; its result is then dropped.
    worker_->thread.join();
    *worker_->clientAlive = false;
    worker_->inbox.clear();
}

void HttpClient::Get(std::string url, double timeoutSeconds, Callback callback) {
    auto request = std::make_unique<HttpRequest>();
    request->url = std::move(url);
    // Rounded to whole milliseconds and kept at 1 or more, since 0 would mean no time limit: 2.5 s
    // gives 2500, 0.0002 s gives 1.
    request->timeoutMs = static_cast<unsigned>(std::max(1L, std::lround(timeoutSeconds * 1000.0)));
    request->maxBodyBytes = maxBodyBytes;
    request->callback = std::move(callback);
    {
        std::lock_guard lock(worker_->mutex);
        worker_->inbox.push_back(std::move(request));
    }
    worker_->wake.notify_all();
}

void HttpClient::Worker::Run() {
    while (true) {
        std::vector<std::unique_ptr<HttpRequest>> arrived;
        {
            std::unique_lock lock(mutex);
            // The predicate covers a notify sent before the wait began. Stopping is tested ahead
            // of the inbox, so requests still queued at shutdown are not fetched.
            wake.wait(lock, [this] { return stopping || !inbox.empty(); });
            if (stopping) return;
            // Taking the whole inbox at once lets the fetches run without the lock, so Get does
            // not block on the network.
            arrived.swap(inbox);
        }
        for (auto& request : arrived) Deliver(*request, Fetch(*request));
    }
}

HttpResponse HttpClient::Worker::Fetch(const HttpRequest& request) const {
    const bool web = request.url.starts_with("http://") || request.url.starts_with("https://");
    if (!web) return HttpResponse{false, 0, {}, "could not start the request for " + request.url};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Synchronous means the call returns with the request finished, so status and data can be read
    // straight after it.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = request.timeoutMs;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
    HttpResponse response;
    if (!fetch) return HttpResponse{false, 0, {}, "could not start the request for " + request.url};
    response.statusCode = fetch->status;
    const size_t bytes = static_cast<size_t>(fetch->numBytes);
    // Tested before the status, so an oversized 404 reports its size. A body of exactly
    // maxBodyBytes passes.
    if (bytes > request.maxBodyBytes) {
        response.error = "the response body is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (fetch->status == 0) {
        response.error = fetch->statusText[0] ? fetch->statusText : "the request failed (network or CORS)";
    } else {
        // Error replies keep their body too: a 404 gives body, statusCode and error together.
        response.body.assign(fetch->data, bytes);
        response.success = fetch->status >= 200 && fetch->status <= 299;
        if (!response.success) response.error = "HTTP status " + std::to_string(fetch->status);
    }
    // Frees the fetch and its data, so everything needed must be copied into response first.
    emscripten_fetch_close(fetch);
    return response;
}

void HttpClient::Worker::Deliver(HttpRequest& request, HttpResponse response) {
    // The worker copies only the pointer to the flag; the flag's value is read when the main
    // thread runs the closure.
    queue->Post([alive = clientAlive, callback = std::move(request.callback), response = std::move(response)] {
        if (*alive && callback) callback(response);
    });
}
