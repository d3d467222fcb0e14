#pragma once
// The saved state as the game's components see it: static calls forwarding to the
// store the application installs at start-up.

#include <string>
#include <string_view>

namespace Torvik::Store {

class Store;
class WriteBatch;

class SavedState {
public:
    /// Installs the store every call goes to; the caller keeps it alive until it installs
    /// another or nullptr. With none installed, reads return their defaults and writes are
    /// dropped (with one warning).
    static void Use(Store* store);
    static Store* Current();

    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// The batch's changes together: in the file, all of them or none.
    static void Apply(const WriteBatch& batch);

    /// Gathers every write made while it lives, by whichever component, into one batch that the
    /// outermost open transaction applies when it ends: a purchase's price and what it bought
    /// reach the file together or not at all. Reads see the gathered writes at once.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };
    static bool InTransaction();

private:
    static bool Writable(std::string_view key);

    static Store* s_store;
    static bool s_warnedNoStore;
};

}  // namespace Torvik::Store
