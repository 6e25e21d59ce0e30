/*
 * Runs HTTP GETs on one worker thread that drives a libcurl multi handle. Get() puts a request
 * into a mutex-guarded inbox and wakes the worker, which gives it an easy handle, transfers it
 * alongside the others and turns the outcome into an HttpResponse. That response is posted to the
 * main-thread queue, where the callback runs only if the client still exists. Destruction joins
 * the worker before touching the curl handles, because the worker uses them without a lock.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

// One GET from start to finish; owned by the worker while it runs.
struct HttpRequest {
    std::string url;
    long timeoutMs = 0;
    size_t maxBodyBytes = 0;
    long maxRedirects = 0;
    HttpClient::Callback callback;
    CURL* easy = nullptr;
    std::string body;
    bool bodyTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // Runs before the members are destroyed, so the buffers the easy handle points to still exist
    // while it is cleaned up.
    ~HttpRequest() {
        if (easy) curl_easy_cleanup(easy);
    }
};

struct HttpClient::Worker {
    MainThreadQueuePtr queue;
    // Main thread only: false once the client is gone, so results still queued are dropped.
    std::shared_ptr<bool> clientAlive = std::make_shared<bool>(true);
    CURLM* multi = nullptr;

    std::mutex mutex;
    std::vector<std::unique_ptr<HttpRequest>> inbox;  // guarded by mutex
    bool stopping = false;                             // guarded by mutex

    // Worker thread only while it runs; the destructor cleans up what is left after the join.
    std::vector<std::unique_ptr<HttpRequest>> active;
    std::thread thread;

    void Run();
    void Begin(std::unique_ptr<HttpRequest> request);
    void Finish(CURL* easy, CURLcode code);
    void Deliver(HttpRequest& request, HttpResponse response);
};

static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    const size_t bytes = size * count;
    // body.size() never exceeds maxBodyBytes, so the subtraction cannot wrap. With a limit of 100
    // and 90 bytes held, a chunk of 10 fits and one of 11 aborts.
    if (bytes > request->maxBodyBytes - request->body.size()) {
        request->bodyTooLarge = true;
        return 0;  // anything but bytes aborts the transfer
    }
    request->body.append(data, bytes);
    return bytes;
}

// libcurl keeps the addresses of the request and its errorText, so the request must stay in place
// while its handle lives; moving the unique_ptr does not move it. The first rejected option ends
// the chain and makes Begin report a failure.
static bool Configure(HttpRequest& request) {
    CURL* easy = request.easy;
    // This limit lets libcurl refuse a body by its announced length; OnBody counts the bytes that
    // really arrive, for answers that announce none.
    const curl_off_t maxBody = static_cast<curl_off_t>(request.maxBodyBytes);
    return curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_PRIVATE, &request) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorText) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_MAXREDIRS, request.maxRedirects) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxBody) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_USERAGENT, "NightSiege") == CURLE_OK;
}

static std::string TooLarge(size_t maxBodyBytes) {
    return "the response body is larger than " + std::to_string(maxBodyBytes) + " bytes";
}

HttpClient::HttpClient(MainThreadQueuePtr queue) : worker_(std::make_unique<Worker>()) {
    assert(queue && "HttpClient needs the world's main-thread queue");
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_->queue = std::move(queue);
    worker_->multi = curl_multi_init();
    // Started last, since Run uses queue and multi at once. The raw pointer stays valid because
    // the destructor joins before worker_ is released.
    worker_->thread = std::thread([worker = worker_.get()] { worker->Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
    }
    // A wakeup sent while the worker is not polling makes its next poll return at once, so none is
    // lost.
    curl_multi_wakeup(worker_->multi);
    worker_->thread.join();
    *worker_->clientAlive = false;
    // Transfers cut off by the stop are still attached; each must leave the multi handle before
    // its easy handle is cleaned up.
    for (auto& request : worker_->active) curl_multi_remove_handle(worker_->multi, request->easy);
    worker_->active.clear();
    worker_->inbox.clear();
    curl_multi_cleanup(worker_->multi);
}

void HttpClient::Get(std::string url, double timeoutSeconds, Callback callback) {
    auto request = std::make_unique<HttpRequest>();
    request->url = std::move(url);
    // libcurl takes 0 as no timeout, so a tiny value is raised to 1 ms: 0.0004 s rounds to 0 and
    // becomes 1.
    request->timeoutMs = std::max(1L, std::lround(timeoutSeconds * 1000.0));
    request->maxBodyBytes = maxBodyBytes;
    // A negative value would mean unlimited redirects to libcurl.
    request->maxRedirects = std::max(0, maxRedirects);
    request->callback = std::move(callback);
    {
        std::lock_guard lock(worker_->mutex);
        worker_->inbox.push_back(std::move(request));
    }
    curl_multi_wakeup(worker_->multi);
}

void HttpClient::Worker::Run() {
    while (true) {
        std::vector<std::unique_ptr<HttpRequest>> arrived;
        {
            std::lock_guard lock(mutex);
            // Checked before the inbox is taken, so requests still waiting at shutdown are never
            // started.
            if (stopping) return;
            arrived.swap(inbox);
        }
        // Begin runs outside the lock, so Get() never waits for curl setup.
        for (auto& request : arrived) Begin(std::move(request));

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
        }
        // Get() and the destructor wake this up early.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

void HttpClient::Worker::Begin(std::unique_ptr<HttpRequest> request) {
    request->easy = curl_easy_init();
    if (!request->easy || !Configure(*request) || curl_multi_add_handle(multi, request->easy) != CURLM_OK) {
        // The request was not added to active, so it is destroyed on return, along with any easy
        // handle.
        Deliver(*request, HttpResponse{false, 0, {}, "could not start the request for " + request->url});
        return;
    }
    active.push_back(std::move(request));
}

void HttpClient::Worker::Finish(CURL* easy, CURLcode code) {
    HttpRequest* request = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &request);
    HttpResponse response;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
    // An abort from OnBody reaches here as a general write error; the flag tells it apart from
    // other failures.
    if (request->bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = TooLarge(request->maxBodyBytes);
    } else if (code != CURLE_OK) {
        // The status code may already be set here: a 200 answer that times out midway keeps 200,
        // with success false and an empty body.
        response.error = request->errorText[0] ? request->errorText : curl_easy_strerror(code);
    } else if (response.statusCode < 200 || response.statusCode > 299) {
        response.error = "HTTP status " + std::to_string(response.statusCode);
        response.body = std::move(request->body);
    } else {
        response.success = true;
        response.body = std::move(request->body);
    }
    Deliver(*request, std::move(response));

    curl_multi_remove_handle(multi, easy);
    // Destroys the request and its easy handle, so it comes after the handle has left the multi
    // handle.
    std::erase_if(active, [request](const auto& held) { return held.get() == request; });
}

// Moves the callback out of the request, so call it once per request. The worker only copies the
// clientAlive pointer; the flag itself is read when the queue runs the task.
void HttpClient::Worker::Deliver(HttpRequest& request, HttpResponse response) {
    queue->Post([alive = clientAlive, callback = std::move(request.callback), response = std::move(response)] {
        if (*alive && callback) callback(response);
    });
}
