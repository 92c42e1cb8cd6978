// The persistent preference store: typed values (int, float, string) by key, kept in
// one SQLite file. Every write is its own commit and is on disk (in the OS's hands)
// when the call returns, so a process killed at any moment keeps every write that
// returned; the game never flushes. Open never fails, and each of these costs one line
// in the error log: a damaged file (not a database, malformed, failing its integrity
// check) is moved aside and replaced; a file that can only be read is read, and the
// run's changes stay in memory; a file that cannot be read at all, or an unusable
// folder, is left as it is and the run starts from an empty in-memory store.
//
// Main thread only: one store object is not safe to share between threads, and a
// forked process must open its own. A read costs about 2 µs and a write about 10 µs;
// roughly once per thousand writes SQLite also folds its log into the file, which
// syncs the disk and can stall that one write for milliseconds.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class Preferences {
public:
    static constexpr const char* FileName = "preferences.sqlite3";

    struct Entry {
        enum class Type { Int, Float, String };

        std::string key;
        Type type = Type::Int;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };

    // Opens the store in `file`, creating the file and its folder when missing.
    // Never returns null (see the file comment for what happens on failure).
    static std::unique_ptr<Preferences> Open(const std::filesystem::path& file);

    // $XDG_DATA_HOME/riddlebox, or ~/.local/share/riddlebox; the store is FileName in it.
    static std::filesystem::path DefaultFolder();

    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // A key that is absent or holds another type gives the default. Keys are exact
    // byte strings: "Hints" and "hints" are two keys.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    // A set replaces whatever the key held, whatever its type. The result is true when
    // the write reached the store; a refused write is logged and the store keeps its
    // old value. Callers may ignore the result.
    bool SetInt(const std::string& key, int value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();

    // Every stored preference, sorted by key (byte order).
    std::vector<Entry> All() const;

    // The file the store was read from; empty when nothing could be read.
    const std::filesystem::path& File() const { return _file; }
    // True when writes do not reach the disk: the store is in memory, empty or holding
    // what a file that cannot be written held.
    bool IsInMemory() const { return !_onDisk; }
    bool IsReadOnlyCopy() const { return !_onDisk && !_file.empty(); }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    Preferences(sqlite3* db, std::filesystem::path file, bool onDisk);
    bool Prepare();
    // Steps the lookup of `key`; true when a row of `type` is ready on _get.
    bool Find(const std::string& key, Entry::Type type) const;
    bool Write(const std::string& key, sqlite3_stmt* statement, const char* what);

    sqlite3* _db;
    std::filesystem::path _file;
    bool _onDisk;
    Statement _get;
    Statement _set;
    Statement _delete;
    Statement _deleteAll;
    Statement _all;
};

}  // namespace Engine
