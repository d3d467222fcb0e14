#include "platform/store/SavedState.h"

#include "platform/engine/Log.h"
#include "platform/store/Store.h"
#include "platform/store/WriteBatch.h"

namespace Torvik::Store {

Store* SavedState::s_store = nullptr;
bool SavedState::s_warnedNoStore = false;

void SavedState::Use(Store* store) {
    s_store = store;
    s_warnedNoStore = false;
}

Store* SavedState::Current() { return s_store; }

bool SavedState::Writable(std::string_view key) {
    if (s_store) return true;
    if (!s_warnedNoStore) {
        s_warnedNoStore = true;
        Engine::Log::Warning("Saved state: no store installed; '{}' and later writes are dropped until one is.", key);
    }
    return false;
}

int SavedState::GetInt(std::string_view key, int def) { return s_store ? s_store->GetInt(key, def) : def; }

void SavedState::SetInt(std::string_view key, int value) {
    if (Writable(key)) s_store->SetInt(key, value);
}

float SavedState::GetFloat(std::string_view key, float def) { return s_store ? s_store->GetFloat(key, def) : def; }

void SavedState::SetFloat(std::string_view key, float value) {
    if (Writable(key)) s_store->SetFloat(key, value);
}

std::string SavedState::GetString(std::string_view key, std::string_view def) {
    return s_store ? s_store->GetString(key, def) : std::string(def);
}

void SavedState::SetString(std::string_view key, std::string_view value) {
    if (Writable(key)) s_store->SetString(key, value);
}

bool SavedState::HasKey(std::string_view key) { return s_store && s_store->HasKey(key); }

void SavedState::DeleteKey(std::string_view key) {
    if (Writable(key)) s_store->DeleteKey(key);
}

void SavedState::Apply(const WriteBatch& batch) {
    if (!batch.Empty() && Writable(batch.Changes().front().Key)) s_store->Apply(batch);
}

}  // namespace Torvik::Store
