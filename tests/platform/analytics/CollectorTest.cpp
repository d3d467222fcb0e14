// The real client on libcurl against the local collector: keys, duplicates, refused
// batches, certificates, and records that wait out a collector that is down.
#include "platform/analytics/CurlTransport.h"
#include "platform/analytics/EventQueue.h"
#include "platform/analytics/QueuedBackend.h"
#include "platform/engine/Log.h"

#include "platform/analytics/CollectorProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace Torvik::AnalyticsSdk {
namespace {

using TorvikTest::CollectorProcess;
using TorvikTest::TempDir;
using TorvikTest::WaitFor;

constexpr const char* Key = "5e1f0a9c2b7d4e6f8a0c1e3b5d7f9a2c";

PostResponse Send(const std::string& url, const std::string& key, const std::string& body) {
    CurlTransport transport;
    PostRequest r;
    r.Url = url;
    r.ApiKey = key;
    r.Body = body;
    return transport.Post(r, [] { return false; });
}

std::string Line(const std::string& id, int seq) {
    return nlohmann::json{{"id", id}, {"service", "events"}, {"seq", seq}, {"name", "SceneChanged"}}.dump() + "\n";
}

TEST(CollectorTest, KeepsEachIdOnceChecksTheKeyAndRefusesBadBatches) {
    TempDir dir("collector");
    CollectorProcess collector(dir.Path / "received.jsonl", {Key});
    ASSERT_TRUE(collector.Start(0));

    EXPECT_EQ(Send(collector.Url(), Key, Line("a", 1) + Line("b", 2)).Status, 200);
    // A retry of a batch that did arrive: accepted, nothing written twice.
    const PostResponse again = Send(collector.Url(), Key, Line("b", 2) + Line("c", 3));
    EXPECT_EQ(again.Status, 200);
    EXPECT_EQ(nlohmann::json::parse(again.Body)["duplicates"], 1);
    EXPECT_EQ(Send(collector.Url(), "0000000000000000000000000000dead", Line("d", 4)).Status, 401);
    EXPECT_EQ(Send(collector.Url(), Key, Line("e", 5) + "not json\n").Status, 400);

    auto received = collector.Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0]["id"], "a");
    EXPECT_EQ(received[2]["id"], "c");

    // Started again on the same file, it still knows what it has.
    collector.Stop();
    ASSERT_TRUE(collector.Start());
    EXPECT_EQ(Send(collector.Url(), Key, Line("a", 1)).Status, 200);
    EXPECT_EQ(collector.Received().size(), 3u);
}

TEST(CollectorTest, FailsAndStallsWhenToldTo) {
    TempDir dir("collector");
    CollectorProcess collector(dir.Path / "received.jsonl", {Key},
                               {"--fail", "2", "--fail-status", "429", "--stall", "0.5", "--stall-count", "1"});
    ASSERT_TRUE(collector.Start(0));
    EXPECT_EQ(Send(collector.Url(), Key, Line("a", 1)).Status, 429);
    EXPECT_EQ(Send(collector.Url(), Key, Line("a", 1)).Status, 429);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Send(collector.Url(), Key, Line("a", 1)).Status, 200);
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.45);
    EXPECT_EQ(collector.Received().size(), 1u);
}

// A server whose certificate nobody vouches for: the client must not talk to it.
TEST(CollectorTest, AnUnverifiedCertificateIsRefused) {
    TempDir dir("tls");
    const std::string cert = (dir.Path / "cert.pem").string(), key = (dir.Path / "key.pem").string();
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
                             " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl is needed to make a test certificate";
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    bool reached = false;
    server.Post("/v1/batch", [&](const httplib::Request&, httplib::Response& res) {
        reached = true;
        res.status = 200;
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    ASSERT_TRUE(WaitFor([&] { return server.is_running(); }, 10));

    const PostResponse r = Send("https://127.0.0.1:" + std::to_string(port) + "/v1/batch", Key, Line("a", 1));
    server.stop();
    serving.join();
    EXPECT_EQ(r.Status, 0);
    EXPECT_FALSE(reached);
    EXPECT_NE(r.Error.find("certificate"), std::string::npos) << r.Error;
}

TEST(CollectorTest, RecordsWaitOutACollectorThatIsDownAndArriveOnceInOrder) {
    Engine::Log::SetStderrEnabled(false);
    TempDir dir("collector");
    CollectorProcess collector(dir.Path / "received.jsonl", {Key});
    ASSERT_TRUE(collector.Start(0));
    collector.Stop();  // its port is known; nothing listens there now

    AnalyticsSettings settings;
    settings.Upload.BatchSize = 4;
    settings.Upload.BatchAgeSeconds = 0.2;
    settings.Upload.RetryBaseSeconds = 0.1;
    settings.Upload.RetryMaxSeconds = 0.5;
    std::string error;
    auto b = QueuedBackend::Open((dir.Path / "queue.db").string(), settings, std::make_unique<CurlTransport>(), &error);
    ASSERT_TRUE(b) << error;
    b->Configure(Service::Events, collector.Url(), Key);
    for (int i = 0; i < 10; ++i) b->Record(Service::Events, "E" + std::to_string(i), {});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(b->Waiting(), 10);

    ASSERT_TRUE(collector.Start());
    ASSERT_TRUE(WaitFor([&] { return collector.Received().size() >= 10; }, 30));
    b->Shutdown(0.5);
    const auto received = collector.Received();
    ASSERT_EQ(received.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(received[i]["name"], "E" + std::to_string(i));
    Engine::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace Torvik::AnalyticsSdk
