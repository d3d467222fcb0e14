// The saved state's open path on arbitrary file contents: whatever the file holds, opening
// gives a working store (moving the file aside when it must), and it can be written and read.
#include "platform/engine/Log.h"
#include "platform/store/Store.h"

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string& Dir() {
    static const std::string dir = [] {
        Torvik::Engine::Log::SetStderrEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "torvik-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::string& dir = Dir();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    {
        std::ofstream out(fs::path(dir) / "saved-state.db", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    auto store = Torvik::Store::Store::OpenInDir(dir, &error);
    if (!store) std::abort();  // only a held lock or an uncreatable folder may refuse
    store->SetRetryInterval(std::chrono::milliseconds(0));
    (void)store->GetInt("Coins");
    (void)store->GetFloat("Seconds0");
    (void)store->GetString("CurrentScene");
    (void)store->TakePlayerNotice();
    store->SetInt("Coins", 7);
    store->Apply(Torvik::Store::WriteBatch().SetInt("Completed0", 1).SetFloat("Seconds0", 1.5f));
    if (store->GetInt("Coins") != 7 || store->GetFloat("Seconds0") != 1.5f) std::abort();
    store->Close(std::chrono::milliseconds(0));
    return 0;
}
