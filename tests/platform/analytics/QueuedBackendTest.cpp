// The durable queue and its uploader, against a fake service: when batches leave, what a
// failure or a refusal does, the queue's bound, the exit flush and the privacy switch.
#include "platform/analytics/EventQueue.h"
#include "platform/analytics/QueuedBackend.h"
#include "platform/engine/Log.h"

#include "platform/analytics/CollectorProcess.h"
#include "platform/analytics/FakeTransport.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace Torvik::AnalyticsSdk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using TorvikTest::FakeService;
using TorvikTest::FakeTransport;
using TorvikTest::WaitFor;

constexpr const char* Url = "https://events.torvik-drive.example/v1/batch";
constexpr const char* Key = "5e1f0a9c2b7d4e6f8a0c1e3b5d7f9a2c";

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::vector<nlohmann::json> Lines(const std::string& body) {
    std::vector<nlohmann::json> out;
    std::istringstream in(body);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

std::string Header(const PostRequest& r, const std::string& name) {
    for (const auto& [n, v] : r.Headers)
        if (n == name) return v;
    return {};
}

class QueuedBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetStderrEnabled(getenv("SHOWLOG") != nullptr);
        settings.Upload.BatchSize = 3;
        settings.Upload.BatchAgeSeconds = 3600;
        settings.Upload.RetryBaseSeconds = 0.1;
        settings.Upload.RetryMaxSeconds = 0.4;
    }
    void TearDown() override { Engine::Log::SetStderrEnabled(true); }

    std::unique_ptr<QueuedBackend> Open() {
        std::string error;
        auto b = QueuedBackend::Open(QueuePath(), settings, std::make_unique<FakeTransport>(service), &error);
        EXPECT_TRUE(b) << error;
        return b;
    }
    std::string QueuePath() const { return (dir.Path / "analytics-queue.db").string(); }
    /// Names of the records in the file, oldest first.
    std::vector<std::string> QueuedNames() {
        auto q = EventQueue::Open(QueuePath(), nullptr);
        std::vector<std::string> names;
        for (const auto& r : q->Oldest(1000, AllServices)) names.push_back(nlohmann::json::parse(r.Record)["name"]);
        return names;
    }
    static void Log(QueuedBackend& b, const std::string& name) { EXPECT_TRUE(b.Record(Service::Events, name, {})); }

    TorvikTest::TempDir dir{"analytics-queue"};
    std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
    AnalyticsSettings settings;
};

TEST_F(QueuedBackendTest, BatchesLeaveByCountOrByAge) {
    {
        auto b = Open();
        b->Configure(Service::Events, Url, Key);
        Log(*b, "A");
        Log(*b, "B");
        // Two records, a batch of three and a long age: nothing leaves yet.
        std::this_thread::sleep_for(600ms);
        EXPECT_EQ(service->Count(), 0u);
        Log(*b, "C");
        ASSERT_TRUE(service->WaitForRequests(1, 10));
        const auto lines = Lines(service->Requests[0].Body);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0]["name"], "A");
        EXPECT_EQ(lines[2]["name"], "C");
        EXPECT_EQ(service->Requests[0].Url, Url);
        EXPECT_EQ(service->Requests[0].ApiKey, Key);
        EXPECT_TRUE(WaitFor([&] { return QueuedNames().empty(); }, 10));
    }
    settings.Upload.BatchSize = 100;
    settings.Upload.BatchAgeSeconds = 0.5;
    auto b = Open();
    b->Configure(Service::Events, Url, Key);
    const auto logged = Clock::now();
    Log(*b, "D");
    ASSERT_TRUE(service->WaitForRequests(2, 10));
    EXPECT_GE(Seconds(service->Times[1] - logged), 0.45);
    EXPECT_EQ(Lines(service->Requests[1].Body).size(), 1u);
}

TEST_F(QueuedBackendTest, FailuresAreRetriedWithGrowingJitteredBackoffUntilAccepted) {
    settings.Upload.BatchAgeSeconds = 0;
    const std::vector<long> answers = {503, 429, 0, 500, 200};
    service->Respond = [&, n = std::make_shared<size_t>(0)](const PostRequest&, const auto&) {
        return PostResponse{answers[std::min((*n)++, answers.size() - 1)], "refused", {}};
    };
    auto b = Open();
    b->Configure(Service::Events, Url, Key);
    Log(*b, "Retried");
    ASSERT_TRUE(service->WaitForRequests(5, 20));
    ASSERT_TRUE(WaitFor([&] { return QueuedNames().empty(); }, 10));
    std::lock_guard lock(service->Mutex);
    // Before the n-th retry: between half and all of min(0.4, 0.1 * 2^(n-1)) seconds.
    const double ceilings[] = {0.1, 0.2, 0.4, 0.4};
    for (int i = 0; i < 4; ++i) {
        const double gap = Seconds(service->Times[i + 1] - service->Times[i]);
        EXPECT_GE(gap, ceilings[i] / 2 - 0.01) << "retry " << i + 1;
        EXPECT_LE(gap, ceilings[i] + 1.0) << "retry " << i + 1;
        // The same record each time: the service tells a retry from a new event by its id.
        EXPECT_EQ(service->Requests[i + 1].Body, service->Requests[0].Body);
    }
    EXPECT_EQ(service->Requests.size(), 5u);
}

TEST_F(QueuedBackendTest, RefusedBatchIsDroppedAndCountedButAWrongKeyLosesNothing) {
    settings.Upload.BatchAgeSeconds = 0;
    service->AnswerStatus(401);
    auto b = Open();
    b->Configure(Service::Events, Url, Key);
    Log(*b, "KeptThroughAWrongKey");
    ASSERT_TRUE(service->WaitForRequests(2, 10));
    EXPECT_EQ(QueuedNames(), std::vector<std::string>{"KeptThroughAWrongKey"});

    service->AnswerStatus(400);
    ASSERT_TRUE(WaitFor([&] { return QueuedNames().empty(); }, 10));
    EXPECT_EQ(EventQueue::Open(QueuePath(), nullptr)->Dropped(), 1);

    service->AnswerStatus(200);
    const size_t before = service->Count();
    Log(*b, "After");
    ASSERT_TRUE(service->WaitForRequests(before + 1, 10));
    std::lock_guard lock(service->Mutex);
    EXPECT_EQ(Header(service->Requests.back(), "X-Dropped-Records"), "1");
}

TEST_F(QueuedBackendTest, FullQueueDropsTheOldestFirstAndSaysHowMany) {
    settings.Upload.MaxQueuedEvents = 5;
    settings.Upload.BatchSize = 10;
    settings.Upload.BatchAgeSeconds = 0;
    auto b = Open();
    for (int i = 1; i <= 8; ++i) Log(*b, "E" + std::to_string(i));
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"E4", "E5", "E6", "E7", "E8"}));
    EXPECT_EQ(b->Waiting(), 5);

    b->Configure(Service::Events, Url, Key);
    ASSERT_TRUE(service->WaitForRequests(1, 10));
    std::lock_guard lock(service->Mutex);
    EXPECT_EQ(Header(service->Requests[0], "X-Dropped-Records"), "3");
    EXPECT_EQ(Lines(service->Requests[0].Body).front()["name"], "E4");
}

TEST_F(QueuedBackendTest, ExitFlushSendsWhatWaitsWithinItsBudget) {
    auto b = Open();
    b->Configure(Service::Events, Url, Key);
    for (int i = 0; i < 5; ++i) Log(*b, "Flushed");
    b->Shutdown(0.8);
    EXPECT_EQ(service->Count(), 2u);  // three, then two
    EXPECT_TRUE(QueuedNames().empty());
}

TEST_F(QueuedBackendTest, ExitNeverWaitsMoreThanASecondForAStalledService) {
    service->Respond = [](const PostRequest&, const std::function<bool()>& abort) {
        const auto giveUp = Clock::now() + 5s;  // so a missing deadline fails rather than hangs
        while (!abort() && Clock::now() < giveUp) std::this_thread::sleep_for(5ms);
        return PostResponse{0, "given up", {}};
    };
    auto b = Open();
    b->Configure(Service::Events, Url, Key);
    Log(*b, "Stalled");
    const auto start = Clock::now();
    b->Shutdown(30.0);  // asks for more than the cap
    const double took = Seconds(Clock::now() - start);
    EXPECT_LE(took, 1.0 + 0.2);
    EXPECT_GE(took, 0.9);
    EXPECT_EQ(service->Count(), 1u);
    b.reset();
    // Not sent is not lost: the record waits for the next run.
    EXPECT_EQ(QueuedNames(), std::vector<std::string>{"Stalled"});
}

TEST_F(QueuedBackendTest, ExitDoesNotWaitForAServiceKnownToBeDown) {
    settings.Upload.BatchAgeSeconds = 0;
    settings.Upload.RetryBaseSeconds = settings.Upload.RetryMaxSeconds = 60;
    service->AnswerStatus(503);
    auto b = Open();
    b->Configure(Service::Events, Url, Key);
    Log(*b, "Down");
    ASSERT_TRUE(service->WaitForRequests(1, 10));
    const auto start = Clock::now();
    b->Shutdown(0.8);
    EXPECT_LE(Seconds(Clock::now() - start), 0.3);
    EXPECT_EQ(service->Count(), 1u);
}

TEST_F(QueuedBackendTest, SharingOffRecordsNothingSendsNothingAndEmptiesTheQueue) {
    settings.Upload.BatchAgeSeconds = 0;
    auto b = Open();
    Log(*b, "Before");
    b->SetSharingAllowed(false);
    EXPECT_TRUE(QueuedNames().empty());
    EXPECT_FALSE(b->Record(Service::Events, "WhileOff", {}));
    b->Configure(Service::Events, Url, Key);
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(service->Count(), 0u);
    EXPECT_TRUE(QueuedNames().empty());

    b->SetSharingAllowed(true);
    Log(*b, "On");
    ASSERT_TRUE(service->WaitForRequests(1, 10));
    EXPECT_EQ(Lines(service->Requests[0].Body).front()["name"], "On");
}

TEST_F(QueuedBackendTest, RecordsOutliveTheProcessAndEachHasItsOwnId) {
    {
        auto b = Open();
        for (int i = 0; i < 200; ++i) Log(*b, "Old");
        // Gone without a shutdown, as a killed game would be.
    }
    settings.Upload.BatchAgeSeconds = 0;
    auto b = Open();
    EXPECT_EQ(b->Waiting(), 200);
    std::set<std::string> ids;
    static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    auto q = EventQueue::Open(QueuePath(), nullptr);
    for (const auto& r : q->Oldest(1000, AllServices)) {
        EXPECT_TRUE(std::regex_match(r.Id, uuid)) << r.Id;
        EXPECT_EQ(nlohmann::json::parse(r.Record)["id"], r.Id);
        ids.insert(r.Id);
    }
    EXPECT_EQ(ids.size(), 200u);
    b->Configure(Service::Events, Url, Key);
    EXPECT_TRUE(WaitFor([&] { return QueuedNames().empty(); }, 20));
}

TEST_F(QueuedBackendTest, AnUnreadableQueueFileIsReplaced) {
    {
        std::ofstream garbage(QueuePath());
        garbage << std::string(4096, 'x');
    }
    auto b = Open();
    ASSERT_TRUE(b);
    Log(*b, "Fresh");
    EXPECT_EQ(QueuedNames(), std::vector<std::string>{"Fresh"});
}

}  // namespace
}  // namespace Torvik::AnalyticsSdk
