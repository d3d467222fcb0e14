// analytics-collector: a local stand-in for the analytics services, for tests and development.
//
//   build/analytics-collector --out received.jsonl --port 8787 --api-key KEY [--api-key KEY2]
//
// Listens on 127.0.0.1 only. POST /v1/batch takes JSON lines with the key in X-Api-Key;
// POST /control {"fail": N, "failStatus": 503, "stall": SECONDS, "stallCount": N} makes the
// next batches fail or hang; GET /stats counts what came in. Prints the address it listens
// on as its first line on stdout.

#include "Collector.h"

#include <CLI/CLI.hpp>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

int main(int argc, char** argv) {
    CLI::App app{"A local collector for Torvik Drive's analytics batches", "analytics-collector"};
    std::string out;
    int port = 0;
    std::vector<std::string> keys;
    Collector::Modes modes;
    app.add_option("--out", out, "JSON-lines file the received records are appended to")->required();
    app.add_option("--port", port, "Port on 127.0.0.1 (0: any free one)")->check(CLI::Range(0, 65535));
    app.add_option("--api-key", keys, "A key the collector accepts (repeat for several)")->required();
    app.add_option("--fail", modes.Fail, "Answer the first N batches with --fail-status");
    app.add_option("--fail-status", modes.FailStatus, "Status of the failed answers (default 503)");
    app.add_option("--stall", modes.StallSeconds, "Hold the first --stall-count batches this many seconds");
    app.add_option("--stall-count", modes.StallCount, "How many batches to hold (default 0)");
    CLI11_PARSE(app, argc, argv);

    Collector::Collector collector(out, keys);
    if (!collector.Ok()) {
        std::fprintf(stderr, "analytics-collector: cannot write %s\n", out.c_str());
        return 1;
    }
    collector.SetModes(modes);

    // Signals are taken by one thread, which stops the server; the others never see them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    httplib::Server server;
    server.set_payload_max_length(16 * 1024 * 1024);
    server.Post("/v1/batch", [&](const httplib::Request& req, httplib::Response& res) {
        const auto answer = collector.Batch(req.get_header_value("X-Api-Key"), req.body,
                                            req.get_header_value("X-Dropped-Records"));
        res.status = answer.Status;
        res.set_content(answer.Body, "application/json");
    });
    server.Post("/control", [&](const httplib::Request& req, httplib::Response& res) {
        const auto j = nlohmann::json::parse(req.body, nullptr, false);
        if (!j.is_object()) {
            res.status = 400;
            return;
        }
        Collector::Modes m;
        m.Fail = j.value("fail", 0);
        m.FailStatus = j.value("failStatus", 503);
        m.StallSeconds = j.value("stall", 0.0);
        m.StallCount = j.value("stallCount", 0);
        collector.SetModes(m);
        res.set_content(collector.Stats(), "application/json");
    });
    server.Get("/stats", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(collector.Stats(), "application/json");
    });

    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0) {
        std::fprintf(stderr, "analytics-collector: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("analytics-collector: listening on http://127.0.0.1:%d/v1/batch\n", bound);
    std::fflush(stdout);

    std::atomic<bool> listening{true};
    std::thread stopper([&] {
        int sig = 0;
        sigwait(&signals, &sig);
        // A signal that comes before the server has begun listening would find nothing to stop:
        // keep asking until it has ended.
        while (listening.load()) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    server.listen_after_bind();
    listening.store(false);
    // Stopped by a signal, or the listening socket failed: either way the stopper must end.
    if (stopper.joinable()) {
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    }
    std::fprintf(stderr, "analytics-collector: %s\n", collector.Stats().c_str());
    return 0;
}
