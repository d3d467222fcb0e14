// A bounded random-input run of one fuzz target, for compilers without libFuzzer (g++).
// Takes libFuzzer's entry point and a subset of its command line:
//   fuzz_NAME [-max_total_time=SECONDS] [-seed=N] [-runs=N] SEED_FILE_OR_FOLDER...
// Each run mutates a seed (bit flips, byte changes, cut, copied and spliced ranges, tokens of
// the formats under test) and hands it to the target. With -runs=0 only the seeds are run.
// A run that crashes or trips a sanitizer leaves its input in crash-<number> in the current
// folder, to replay with: fuzz_NAME crash-<number>.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

// What the targets read: JSON content, script lines and SQLite files.
constexpr std::string_view Tokens[] = {
    "{",         "}",       "[",        "]",          ",",        ":",         "\"",         "\\u0000", "null",
    "true",      "1e999",   "-1",       "2147483648", "\"name\"", "\"children\"", "\"template\"", "\"components\"",
    "\"type\"",  "\"objects\"", "\"position\"", "at ", "click ", "key down ", "key up ", "tap ", "screenshot ",
    "quit",      "\n",      "\r\n",     "#",          "\xEF\xBB\xBF", "nan",  "inf",     "SQLite format 3",
    "saved_state", "int",   "float",    "text",       "\xFF\xFF\xFF\xFF", "\x00\x00\x00\x00",
};

Bytes g_current;  // the input being run, for the crash report

void SaveCurrent() {
    static char name[64];
    std::snprintf(name, sizeof name, "crash-%ld", static_cast<long>(getpid()));
    if (FILE* f = std::fopen(name, "wb")) {
        std::fwrite(g_current.data(), 1, g_current.size(), f);
        std::fclose(f);
        std::fprintf(stderr, "fuzz: the crashing input is in %s (%zu bytes)\n", name, g_current.size());
    }
}

void OnFatalSignal(int sig) {
    SaveCurrent();
    std::signal(sig, SIG_DFL);
    raise(sig);
}

Bytes ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void Mutate(Bytes& b, const std::vector<Bytes>& seeds, std::mt19937_64& rng) {
    auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
    const int steps = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < steps; ++i) {
        switch (rng() % 9) {
            case 0:
                if (!b.empty()) b[pick(b.size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1:
                if (!b.empty()) b[pick(b.size())] = static_cast<uint8_t>(rng());
                break;
            case 2: b.insert(b.begin() + static_cast<long>(pick(b.size() + 1)), static_cast<uint8_t>(rng())); break;
            case 3:
                if (!b.empty()) {
                    const size_t at = pick(b.size()), n = 1 + pick(std::min<size_t>(b.size() - at, 64));
                    b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
                }
                break;
            case 4:
                if (!b.empty()) b.resize(pick(b.size()));
                break;
            case 5:
                if (!b.empty()) {  // copy a range elsewhere
                    const size_t at = pick(b.size()), n = 1 + pick(std::min<size_t>(b.size() - at, 256));
                    Bytes range(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
                    b.insert(b.begin() + static_cast<long>(pick(b.size() + 1)), range.begin(), range.end());
                }
                break;
            case 6: {
                const std::string_view t = Tokens[pick(std::size(Tokens))];
                b.insert(b.begin() + static_cast<long>(pick(b.size() + 1)), t.begin(), t.end());
                break;
            }
            case 7:
                if (!seeds.empty()) {  // splice with another seed
                    const Bytes& other = seeds[pick(seeds.size())];
                    const size_t cut = pick(b.size() + 1), from = pick(other.size() + 1);
                    b.resize(cut);
                    b.insert(b.end(), other.begin() + static_cast<long>(from), other.end());
                }
                break;
            default:
                if (b.size() >= 4) {  // an interesting 32-bit value in place
                    static constexpr uint32_t Values[] = {0, 1, 0x7fffffff, 0x80000000, 0xffffffff, 0x10000, 512};
                    const uint32_t v = Values[pick(std::size(Values))];
                    std::memcpy(&b[pick(b.size() - 3)], &v, 4);
                }
                break;
        }
    }
    if (b.size() > (1u << 20)) b.resize(1u << 20);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10.0;
    long long runs = -1;
    uint64_t seed = std::random_device{}();
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-max_total_time=", 0) == 0) {
            seconds = std::atof(arg.c_str() + 16);
        } else if (arg.rfind("-seed=", 0) == 0) {
            seed = std::strtoull(arg.c_str() + 6, nullptr, 10);
        } else if (arg.rfind("-runs=", 0) == 0) {
            runs = std::atoll(arg.c_str() + 6);
        } else if (arg.rfind("-", 0) == 0) {
            std::fprintf(stderr, "fuzz: ignoring %s\n", arg.c_str());
        } else if (std::filesystem::is_directory(arg)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(arg))
                if (e.is_regular_file()) seeds.push_back(ReadFile(e.path()));
        } else {
            seeds.push_back(ReadFile(arg));
        }
    }
    if (seeds.empty()) seeds.emplace_back();

#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(SaveCurrent);
#endif
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, OnFatalSignal);

    for (const Bytes& s : seeds) {  // every seed as it is first
        g_current = s;
        LLVMFuzzerTestOneInput(g_current.data(), g_current.size());
    }
    std::mt19937_64 rng(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long long done = 0;
    while ((runs < 0 || done < runs) && std::chrono::steady_clock::now() < end) {
        g_current = seeds[rng() % seeds.size()];
        Mutate(g_current, seeds, rng);
        LLVMFuzzerTestOneInput(g_current.data(), g_current.size());
        ++done;
    }
    std::printf("fuzz: %zu seeds and %lld random inputs (seed %llu), no crash\n", seeds.size(), done,
                static_cast<unsigned long long>(seed));
    return 0;
}
