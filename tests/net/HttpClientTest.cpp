/*
 * Runs HttpClient against real servers on the loopback address and checks what its callback
 * receives. The fixture starts a plain HTTP server for each test; GetOnce sends a request, waits
 * until a result sits in the shared queue, and only then drains the queue so the callback runs on
 * the test's own thread. The filled-in Delivery is then compared with the expected status, body
 * and error text. The last two tests drive the client themselves, because they need several
 * requests at once or a client that dies early.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "LoopbackServers.h"

using namespace std::chrono_literals;

// Waits, bounded, until the worker has posted a result, without running it.
static bool WaitForPosts(const MainThreadQueue& queue) {
    // The steady clock ignores changes to the system time. Twenty seconds is longer than the 10
    // seconds that is the longest timeout given to GetOnce, so a request that times out can still
    // post its failure before this wait gives up.
    for (auto deadline = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < deadline;) {
        if (!queue.empty()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

// One GET and everything its delivery showed.
struct Delivery {
    // A count rather than a flag, so a result delivered twice shows up as 2.
    int calls = 0;
    bool onMainThread = false;
    HttpResponse response;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Routes are registered before Start, because from then on the server's own thread reads them.
    void SetUp() override {
        auto& s = server_.server();
        s.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"country":"TR"})", "application/json");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // 1 << 20 is 1048576 bytes, the largest body the client should accept; the next route
        // sends 1048577.
        s.Get("/exactly-limit", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1 << 20, 'a'), "text/plain");
        });
        s.Get("/too-big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string((1 << 20) + 1, 'a'), "text/plain");
        });
        // No Content-Length: the limit must hold while the body streams in.
        s.Get("/too-big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // The library calls this again and again with the number of bytes sent so far. Each
            // call adds 65536 bytes, so 64 calls make 4194304, four times the limit, and the next
            // call sees that offset and ends the body.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= (4u << 20)) {
                    sink.done();
                } else {
                    const std::string chunk(64 * 1024, 'c');
                    sink.write(chunk.data(), chunk.size());
                }
                return true;
            });
        });
        server_.Start();
    }

    // Sends one GET, waits for its result to be posted, checks nothing ran before the drain,
    // drains, then proves no second result follows once the client is gone.
    Delivery GetOnce(const std::string& url, double timeoutSeconds) {
        Delivery delivery;
        const std::thread::id mainThread = std::this_thread::get_id();
        auto client = std::make_unique<HttpClient>(queue_);
        // The callback writes to a local of this function by reference, so it has to run before
        // the function returns; the drain below is what runs it.
        client->Get(url, timeoutSeconds, [&delivery, mainThread](const HttpResponse& response) {
            ++delivery.calls;
            delivery.onMainThread = std::this_thread::get_id() == mainThread;
            delivery.response = response;
        });
        EXPECT_TRUE(WaitForPosts(*queue_)) << url;
        EXPECT_EQ(delivery.calls, 0) << "delivered before the main thread drained the queue";
        queue_->Drain();
        // The client goes first because, while it lives, a second result could still be posted
        // just after the check.
        client.reset();
        EXPECT_TRUE(queue_->empty()) << "a second result was posted";
        return delivery;
    }

    MainThreadQueuePtr queue_ = std::make_shared<MainThreadQueue>();
    RunningServer<httplib::Server> server_;
};

TEST_F(HttpClientTest, OkAnswerBringsStatusAndBody) {
    Delivery d = GetOnce(server_.Url("http", "/ok"), 5);
    EXPECT_EQ(d.calls, 1);
    EXPECT_TRUE(d.onMainThread);
    EXPECT_TRUE(d.response.success);
    EXPECT_EQ(d.response.statusCode, 200);
    EXPECT_EQ(d.response.body, R"({"country":"TR"})");
    EXPECT_EQ(d.response.error, "");
}

TEST_F(HttpClientTest, NotFoundIsAFailureWithItsStatus) {
    Delivery d = GetOnce(server_.Url("http", "/missing"), 5);
    EXPECT_EQ(d.calls, 1);
    EXPECT_FALSE(d.response.success);
    EXPECT_EQ(d.response.statusCode, 404);
    // The body of an error page is kept, so a caller can read it even though success is false.
    EXPECT_EQ(d.response.body, "no such page");
    EXPECT_EQ(d.response.error, "HTTP status 404");
}

TEST_F(HttpClientTest, RefusedConnectionIsAFailureWithTheReason) {
    Delivery d = GetOnce(ClosedPortUrl(), 5);
    EXPECT_EQ(d.calls, 1);
    EXPECT_TRUE(d.onMainThread);
    EXPECT_FALSE(d.response.success);
    // Status 0 stands for no HTTP answer at all, which tells this case apart from a 404.
    EXPECT_EQ(d.response.statusCode, 0);
    EXPECT_NE(d.response.error.find("Couldn't connect to server"), std::string::npos) << d.response.error;
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    SilentServer silent;
    // The kernel completes the connection by itself, so it is the wait for an answer that uses up
    // the half second, not the connecting.
    Delivery d = GetOnce(silent.Url(), 0.5);
    EXPECT_EQ(d.calls, 1);
    EXPECT_FALSE(d.response.success);
    EXPECT_EQ(d.response.statusCode, 0);
    EXPECT_NE(d.response.error.find("timed out"), std::string::npos) << d.response.error;
}

TEST_F(HttpClientTest, RedirectWithinHttpIsFollowed) {
    Delivery d = GetOnce(server_.Url("http", "/moved"), 5);
    EXPECT_TRUE(d.response.success) << d.response.error;
    // The redirect route sends no JSON of its own, so this body can only come from a second
    // request to /ok.
    EXPECT_EQ(d.response.body, R"({"country":"TR"})");
}

TEST_F(HttpClientTest, RedirectToAFileIsRefused) {
    Delivery d = GetOnce(server_.Url("http", "/to-file"), 5);
    EXPECT_FALSE(d.response.success);
    // Following the redirect would hand the contents of a local file to the caller; the empty body
    // shows that none of it was read.
    EXPECT_EQ(d.response.body, "");
    EXPECT_NE(d.response.error.find("file"), std::string::npos) << d.response.error;
}

TEST_F(HttpClientTest, NonHttpAddressIsRefused) {
    // Here the scheme is wrong in the first address, not in a redirect. No FTP or Gopher server is
    // needed, since the expected error is about the protocol and not about a failed connection.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
        Delivery d = GetOnce(url, 5);
        EXPECT_EQ(d.calls, 1) << url;
        EXPECT_FALSE(d.response.success) << url;
        EXPECT_EQ(d.response.body, "") << url;
        EXPECT_NE(d.response.error.find("not supported or disabled"), std::string::npos) << d.response.error;
    }
}

TEST_F(HttpClientTest, BodyUpToTheLimitArrivesAndAboveItFails) {
    EXPECT_EQ(GetOnce(server_.Url("http", "/exactly-limit"), 10).response.body.size(), 1u << 20);
    // The first path announces its length up front, while the chunked one reveals its size only as
    // data arrives. Both must end with an empty body, not one cut off at the limit.
    for (const char* path : {"/too-big", "/too-big-chunked"}) {
        Delivery d = GetOnce(server_.Url("http", path), 10);
        EXPECT_FALSE(d.response.success) << path;
        EXPECT_EQ(d.response.body, "") << path;
        EXPECT_EQ(d.response.error, "the response body is larger than 1048576 bytes") << path;
    }
}

TEST_F(HttpClientTest, SelfSignedHttpsCertificateIsRejected) {
    // mkdtemp replaces the six X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/nightsiege-tls-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    ASSERT_TRUE(WriteSelfSignedCertificate(folder / "cert.pem", folder / "key.pem"));
    Delivery d;
    {
        RunningServer<httplib::SSLServer> tls((folder / "cert.pem").c_str(), (folder / "key.pem").c_str());
        ASSERT_TRUE(tls.server().is_valid());
        tls.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
        tls.Start();
        d = GetOnce(tls.Url("https", "/ok"), 5);
    }
    std::filesystem::remove_all(folder);
    EXPECT_EQ(d.calls, 1);
    EXPECT_FALSE(d.response.success);
    EXPECT_EQ(d.response.body, "");
    EXPECT_NE(d.response.error.find("certificate"), std::string::npos) << d.response.error;
}

TEST_F(HttpClientTest, ManyRequestsAreEachDeliveredOnce) {
    constexpr int kRequests = 5;  // the test server's listen backlog holds five
    std::vector<int> calls(kRequests, 0);
    HttpClient client(queue_);
    for (int i = 0; i < kRequests; ++i) {
        // Requests 1 and 3 expect 200, while 0, 2 and 4 expect 404, so an answer handed to the
        // wrong callback can be noticed.
        const std::string path = i % 2 ? "/ok" : "/missing";
        client.Get(server_.Url("http", path), 5, [&calls, i](const HttpResponse& response) {
            ++calls[i];
            EXPECT_EQ(response.statusCode, i % 2 ? 200 : 404);
        });
    }
    int delivered = 0;
    for (auto deadline = std::chrono::steady_clock::now() + 20s;
         delivered < kRequests && std::chrono::steady_clock::now() < deadline;) {
        // Callbacks run inside Drain on this thread, so the counters need no lock.
        queue_->Drain();
        delivered = 0;
        for (int count : calls) delivered += count;
        std::this_thread::sleep_for(2ms);
    }
    // The loop looks only at the sum, and counts of 2, 1, 1, 1, 0 also add up to 5. Comparing each
    // counter catches such a duplicate and the loss it hides.
    EXPECT_EQ(calls, std::vector<int>(kRequests, 1));
}

TEST_F(HttpClientTest, DestroyedClientCancelsAndNeverCallsBack) {
    SilentServer silent;
    int calls = 0;
    {
        HttpClient client(queue_);
        // A timeout of 60 seconds outlasts the 20 second wait below, so this request is still open
        // when the client is destroyed.
        client.Get(silent.Url(), 60, [&calls](const HttpResponse&) { ++calls; });
        client.Get(server_.Url("http", "/ok"), 5, [&calls](const HttpResponse&) { ++calls; });
        WaitForPosts(*queue_);  // the quick one has answered; the silent one is still waiting
    }
    // The quick result was queued while the client was alive. Draining now must drop it without
    // calling back, since the owner of the callback may be gone as well.
    queue_->Drain();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(queue_->empty());
}
