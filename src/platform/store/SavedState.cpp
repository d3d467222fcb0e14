/*
 * Forwards static reads and writes to the installed store, and holds writes back while a
 * transaction is open. Reads look at the held-back changes first and at the store second, so code
 * inside a transaction sees its own writes. A depth counter joins nested transactions: only the
 * end of the outermost one hands the gathered batch to the store, in a single Apply.
 */
#include "platform/store/SavedState.h"

#include "platform/engine/Log.h"
#include "platform/store/Store.h"
#include "platform/store/WriteBatch.h"

#include <cmath>
#include <type_traits>

namespace Torvik::Store {

Store* SavedState::s_store = nullptr;
bool SavedState::s_warnedNoStore = false;

namespace {
// The writes of the open transactions (nested ones join the outermost).
int s_depth = 0;
WriteBatch s_gathered;

/// The last gathered change of `key`, or nullptr when the open transaction has none.
const WriteBatch::Change* Gathered(std::string_view key) {
    if (s_depth == 0) return nullptr;
    const auto& changes = s_gathered.Changes();
    // Searched from the newest change back, so the last write of a key wins over earlier ones in
    // the same transaction.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
        if (it->Key == key) return &*it;
    return nullptr;
}

/// A gathered value read as the store reads its own: the wrong type or a deletion gives the default.
template <class T>
T ReadGathered(const WriteBatch::Change& c, T def) {
    if (c.Delete) return def;
    const T* v = std::get_if<T>(&c.Value);
    if (!v) return def;
    if constexpr (std::is_same_v<T, float>)
        if (!std::isfinite(*v)) return def;
    return *v;
}
}  // namespace

SavedState::Transaction::Transaction() { ++s_depth; }

SavedState::Transaction::~Transaction() {
    if (--s_depth > 0) return;
    // The batch is taken out and s_gathered reset before the store is called, so the next
    // transaction starts empty. It goes to the store installed at this moment; with none installed
    // the changes are dropped.
    WriteBatch batch = std::move(s_gathered);
    s_gathered = WriteBatch();
    if (!batch.Empty() && s_store) s_store->Apply(batch);
}

bool SavedState::InTransaction() { return s_depth > 0; }

void SavedState::Use(Store* store) {
    s_store = store;
    // A later spell without a store gets its own warning.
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

int SavedState::GetInt(std::string_view key, int def) {
    // A gathered change settles the answer even when it is a deletion or of another type: the
    // result is then the default, not the older value still in the store.
    if (const auto* c = Gathered(key)) return ReadGathered(*c, def);
    return s_store ? s_store->GetInt(key, def) : def;
}

void SavedState::SetInt(std::string_view key, int value) {
    if (!Writable(key)) return;
    if (s_depth > 0) s_gathered.SetInt(key, value);
    else s_store->SetInt(key, value);
}

float SavedState::GetFloat(std::string_view key, float def) {
    if (const auto* c = Gathered(key)) return ReadGathered(*c, def);
    return s_store ? s_store->GetFloat(key, def) : def;
}

void SavedState::SetFloat(std::string_view key, float value) {
    if (!Writable(key)) return;
    if (s_depth > 0) s_gathered.SetFloat(key, value);
    else s_store->SetFloat(key, value);
}

std::string SavedState::GetString(std::string_view key, std::string_view def) {
    if (const auto* c = Gathered(key)) return ReadGathered(*c, std::string(def));
    return s_store ? s_store->GetString(key, def) : std::string(def);
}

void SavedState::SetString(std::string_view key, std::string_view value) {
    if (!Writable(key)) return;
    if (s_depth > 0) s_gathered.SetString(key, value);
    else s_store->SetString(key, value);
}

bool SavedState::HasKey(std::string_view key) {
    if (const auto* c = Gathered(key)) return !c->Delete;
    return s_store && s_store->HasKey(key);
}

void SavedState::DeleteKey(std::string_view key) {
    if (!Writable(key)) return;
    if (s_depth > 0) s_gathered.DeleteKey(key);
    else s_store->DeleteKey(key);
}

void SavedState::Apply(const WriteBatch& batch) {
    // The emptiness test must come first, since the first key is used to name the dropped write in
    // the warning.
    if (batch.Empty() || !Writable(batch.Changes().front().Key)) return;
    if (s_depth == 0) {
        s_store->Apply(batch);
        return;
    }
    // Inside a transaction the batch is copied change by change into the gathered one, in order,
    // so it is applied or lost with everything else there.
    for (const auto& c : batch.Changes()) {
        if (c.Delete) s_gathered.DeleteKey(c.Key);
        else if (const int* i = std::get_if<int>(&c.Value)) s_gathered.SetInt(c.Key, *i);
        else if (const float* f = std::get_if<float>(&c.Value)) s_gathered.SetFloat(c.Key, *f);
        else s_gathered.SetString(c.Key, std::get<std::string>(c.Value));
    }
}

}  // namespace Torvik::Store
