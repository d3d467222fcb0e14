/*
 * Provides whole-file reads and writes, raw SQL access and a SQLite file layer that can refuse
 * writes, next to the scratch folder. Helpers that hit a problem mostly record a test failure and
 * carry on, so callers get no exception or error code. The file layer works by becoming SQLite's
 * default, so it must exist before a database is opened and outlive that connection, whose open
 * files point into it.
 */
#pragma once
// Helpers for the store tests: a scratch folder and a bare SQLite connection to look at
// (or get in the way of) the saved-state file.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace Torvik::Store::Testing {

class TempDir {
public:
    TempDir() {
        // mkdtemp writes the final name over the X's, so it needs a writable buffer, and the
        // string holds the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "torvik-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        _path = pattern;
    }
    ~TempDir() {
        // With an error_code, remove_all reports trouble there and doesn't throw filesystem errors
        // out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return _path; }
    // Joins the names without touching the disk. An absolute name would replace the folder, by the
    // rules of path's / operator.
    std::string File(std::string_view name) const { return (std::filesystem::path(_path) / name).string(); }

private:
    std::string _path;
};

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The explicit length keeps NUL bytes. The stream closes on return, so the content can be read
    // right after the call.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives an empty string and no test failure.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A plain connection, independent of the store.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        // sqlite3_open creates a missing database, so a wrong path in an existing folder isn't
        // reported here.
        if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) ADD_FAILURE() << "cannot open " << path;
    }
    ~RawDb() { sqlite3_close(_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* message = nullptr;
        // Runs statements separated by semicolons in turn and stops at the first error. The
        // message is SQLite's memory, hence sqlite3_free, which accepts null.
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (message ? message : "?");
        sqlite3_free(message);
    }

    /// The first column of the first row as text ("<none>" when there is no row).
    std::string QueryText(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(_db);
            return "<error>";
        }
        std::string result = "<none>";
        if (sqlite3_step(st) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // The text belongs to the statement, so it is copied before finalize frees it.
            result = text ? text : "<null>";
        }
        sqlite3_finalize(st);
        return result;
    }

private:
    sqlite3* _db = nullptr;
};


/// A disk that fills up on demand: while Full(), every write SQLite makes to any file fails
/// with SQLITE_FULL, as on a disk without room. Installed as the default file layer for its
/// lifetime, so the store uses it without knowing.
class FillableDisk {
public:
    FillableDisk() {
        _real = sqlite3_vfs_find(nullptr);
        // The copy keeps the real layer's functions for deleting, path names and the like; only
        // opening is replaced.
        _vfs = *_real;
        _vfs.zName = "torvik-fillable-disk";
        // SQLite allocates this many bytes per open file, which must hold our struct and the real
        // layer's behind it.
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.pAppData = this;
        _vfs.xOpen = &Open;
        // The 1 makes it the default, so connections opened from now on without naming a layer go
        // through it.
        sqlite3_vfs_register(&_vfs, 1);
    }
    ~FillableDisk() {
        sqlite3_vfs_unregister(&_vfs);
        sqlite3_vfs_register(_real, 1);
    }
    FillableDisk(const FillableDisk&) = delete;
    FillableDisk& operator=(const FillableDisk&) = delete;

    void SetFull(bool full) { _full = full; }
    bool Full() const { return _full; }
    int RefusedWrites() const { return _refused; }

private:
    // Our file, with the real layer's file right behind it.
    struct File {
        // Must stay first: SQLite passes a pointer to this member, and the casts below rely on it
        // being the address of the whole File.
        sqlite3_file base;
        sqlite3_file* real;
        FillableDisk* disk;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static FillableDisk* Disk(sqlite3_file* f) { return reinterpret_cast<File*>(f)->disk; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* disk = static_cast<FillableDisk*>(vfs->pAppData);
        auto* f = reinterpret_cast<File*>(file);
        // One File further on is where the extra bytes reserved in szOsFile begin.
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->disk = disk;
        // SQLite calls xClose after a failed open only if pMethods is set, so it stays null until
        // the real layer has set its own.
        f->base.pMethods = nullptr;
        const int rc = disk->_real->xOpen(disk->_real, name, f->real, flags, outFlags);
        if (f->real->pMethods) {
            // One table serves all open files, because the wrappers find the real file through
            // their argument.
            disk->_methods = *f->real->pMethods;
            disk->WrapMethods();
            f->base.pMethods = &disk->_methods;
        }
        return rc;
    }
    void WrapMethods() {
        _methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        _methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), b, n, o);
        };
        _methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            // Checked before the real write, so no part of the data lands. The comma counts the
            // refusal and then returns the code.
            if (Disk(f)->_full) return ++Disk(f)->_refused, SQLITE_FULL;
            return Real(f)->pMethods->xWrite(Real(f), b, n, o);
        };
        _methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        _methods.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
        _methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        _methods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
        _methods.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
        _methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        _methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        _methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        _methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        _methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
            // Only a call that may grow the shared memory needs room; mapping what exists still
            // works on a full disk.
            if (Disk(f)->_full && extend) return ++Disk(f)->_refused, SQLITE_FULL;
            return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, p);
        };
        _methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        _methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        _methods.xShmUnmap = [](sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); };
        // Memory-mapped reads would bypass the wrapper's bookkeeping: read through xRead.
        _methods.iVersion = 2;
        // SQLite looks for these from version 3 on. Version 2 still includes the shared-memory
        // methods that WAL needs.
        _methods.xFetch = nullptr;
        _methods.xUnfetch = nullptr;
    }

    sqlite3_vfs* _real = nullptr;
    // SQLite keeps this address while the layer is registered, so the object must not be copied or
    // moved.
    sqlite3_vfs _vfs{};
    sqlite3_io_methods _methods{};
    bool _full = false;
    int _refused = 0;
};

}  // namespace Torvik::Store::Testing
