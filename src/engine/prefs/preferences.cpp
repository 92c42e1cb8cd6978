#include "engine/prefs/preferences.h"

#include "engine/core/log.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ctime>
#include <limits>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Engine {
namespace {

// Marks a file as ours, so that another program's database is never taken for a store.
constexpr int ApplicationId = 0x52425046;  // "RBPF"
constexpr int SchemaVersion = 1;

// The value column has no declared type, so SQLite keeps each value's storage class as
// bound: integers stay integers and floats stay 8-byte reals, which hold every float
// exactly (even -0 and infinities). SQLite turns NaN into NULL; it reads back as NaN.
//
// SQLite keeps the statement as written; opening checks that the schema is exactly
// this, since a store whose schema says anything else (a changed constraint, a
// trigger, another table) could refuse writes for good.
constexpr const char* TableSql =
    "CREATE TABLE preferences ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
    "  value"
    ") WITHOUT ROWID";

std::string CreateSchema() {
    return std::string("BEGIN;") + TableSql + ";PRAGMA application_id = 1380077638;PRAGMA user_version = 1;COMMIT;";
}
static_assert(ApplicationId == 1380077638);

// WAL with synchronous=NORMAL: a commit is a write() into the WAL file, without fsync.
// The data is then in the kernel's page cache, which outlives a killed process, so a
// write that returned survives SIGKILL; only a power cut can lose the last commits.
constexpr const char* ConnectionPragmas =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = NORMAL;";

enum class Verdict { Usable, ReadOnly, Damaged, Unavailable };

// How a file is opened: for writing, or only read, where SQLite may still want to
// create the WAL's shared-memory file beside it; Immutable reads a file in a folder
// that refuses even that, trusting that nobody changes it during the run.
enum class Access { ReadWrite, ReadOnly, Immutable };

struct Attempt {
    sqlite3* db = nullptr;
    Verdict verdict = Verdict::Unavailable;
    std::string reason;
    bool fresh = false;  // no schema yet: a new or empty file
};

void Close(sqlite3*& db) {
    sqlite3_close_v2(db);
    db = nullptr;
}

// Only a file whose content SQLite cannot trust is damaged. A file that cannot be
// written (read-only, or on a full disk) is still read (ReadOnly); one that is busy, locked or on a failing disk is
// only unavailable for now. Neither of those may be moved away: it holds progress.
Verdict VerdictFor(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_SCHEMA:
        case SQLITE_ERROR:
            return Verdict::Damaged;
        case SQLITE_READONLY:
        case SQLITE_FULL:
            return Verdict::ReadOnly;
        default:
            return Verdict::Unavailable;
    }
}

std::string ReasonFor(sqlite3* db, int code) {
    switch (code) {
        case SQLITE_READONLY_DIRECTORY: return "its folder is read-only";
        case SQLITE_READONLY_CANTINIT:
        case SQLITE_READONLY_RECOVERY: return "its shared-memory file (-shm) is read-only";
        default: return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    }
}

Attempt Fail(Attempt attempt, int code) {
    std::string reason = ReasonFor(attempt.db, code);
    Close(attempt.db);
    attempt.verdict = VerdictFor(code);
    attempt.reason = std::move(reason);
    return attempt;
}

Attempt Refuse(Attempt attempt, Verdict verdict, std::string reason) {
    Close(attempt.db);
    attempt.verdict = verdict;
    attempt.reason = std::move(reason);
    return attempt;
}

// Runs a query that yields one integer; nullopt (with `code` set) when it fails.
std::optional<sqlite3_int64> QueryInt(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::optional<sqlite3_int64> result;
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            result = sqlite3_column_int64(statement, 0);
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return result;
}

// The schema's one statement, or a description of what is there instead.
std::string Layout(sqlite3* db, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &statement, nullptr);
    std::string sql;
    int rows = 0;
    while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 2);
        sql = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        ++rows;
        code = SQLITE_OK;
    }
    if (code == SQLITE_DONE) code = SQLITE_OK;
    std::string description = code != SQLITE_OK ? sqlite3_errmsg(db) : sql;
    sqlite3_finalize(statement);
    if (code == SQLITE_OK && rows != 1) return std::to_string(rows) + " objects in the schema";
    if (description.size() > 200) description = description.substr(0, 200) + "...";
    return description;
}

// A URI for a read-only open: the path with every byte outside a safe set escaped,
// so that a '?', '#' or '%' in a folder name stays part of the path.
std::string ReadOnlyUri(const std::filesystem::path& file, Access access) {
    std::string uri = "file:";
    const char* hex = "0123456789ABCDEF";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + (access == Access::Immutable ? "?immutable=1" : "?mode=ro");
}

// Opens `file` and makes sure it is an intact store of ours; with ReadWrite, also
// creates the schema in a new or empty file.
Attempt TryOpen(const std::filesystem::path& file, Access access) {
    Attempt attempt;
    int code = access == Access::ReadWrite
                   ? sqlite3_open_v2(file.c_str(), &attempt.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                   : sqlite3_open_v2(ReadOnlyUri(file, access).c_str(), &attempt.db,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code != SQLITE_OK) {
        Close(attempt.db);
        attempt.verdict = Verdict::Unavailable;
        attempt.reason = sqlite3_errstr(code);
        return attempt;
    }
    sqlite3_extended_result_codes(attempt.db, 1);
    sqlite3_busy_timeout(attempt.db, 250);
    if (access == Access::ReadWrite && sqlite3_db_readonly(attempt.db, "main") == 1) {
        return Refuse(attempt, Verdict::ReadOnly, "the file is read-only");
    }

    std::optional<sqlite3_int64> objects = QueryInt(attempt.db, "SELECT count(*) FROM sqlite_schema", code);
    if (!objects) {
        return Fail(attempt, code);
    }
    std::optional<sqlite3_int64> appId = QueryInt(attempt.db, "PRAGMA application_id", code);
    std::optional<sqlite3_int64> version = QueryInt(attempt.db, "PRAGMA user_version", code);
    if (!appId || !version) {
        return Fail(attempt, code);
    }

    attempt.fresh = *objects == 0 && *appId == 0;
    if (!attempt.fresh && *appId != ApplicationId) {
        return Refuse(attempt, Verdict::Damaged, "it is a database of another program");
    }
    if (!attempt.fresh && *version != SchemaVersion) {
        return Refuse(attempt, Verdict::Damaged, "unknown store version " + std::to_string(*version));
    }
    if (!attempt.fresh) {
        std::string layout = Layout(attempt.db, code);
        if (code != SQLITE_OK && VerdictFor(code) != Verdict::Damaged) {
            return Fail(attempt, code);
        }
        if (layout != TableSql) {
            return Refuse(attempt, Verdict::Damaged, "unexpected layout: " + layout);
        }
    }
    {
        // The store is a few pages, so checking it at start-up is cheap; a corrupt store
        // found now is replaced instead of failing reads for the rest of the run. A file
        // that looks new (no tables, no id) is checked too: a damaged header can hide
        // everything in it, and writes to it would be lost.
        sqlite3_stmt* check = nullptr;
        code = sqlite3_prepare_v2(attempt.db, "PRAGMA quick_check", -1, &check, nullptr);
        std::string result;
        int step = code == SQLITE_OK ? sqlite3_step(check) : code;
        if (step == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        } else {
            result = sqlite3_errmsg(attempt.db);
        }
        sqlite3_finalize(check);
        if (step != SQLITE_ROW && VerdictFor(step) != Verdict::Damaged) {
            return Fail(attempt, step);
        }
        if (result != "ok") {
            // The report can run to many lines: keep the first that names a damage.
            const std::string heading = "*** in database main ***\n";
            if (result.starts_with(heading)) {
                result.erase(0, heading.size());
            }
            result = result.substr(0, result.find('\n'));
            return Refuse(attempt, Verdict::Damaged, "integrity check failed: " + result);
        }
    }
    if (access != Access::ReadWrite) {
        attempt.verdict = Verdict::Usable;
        return attempt;
    }
    // The file is left untouched until it has passed the checks, so that a file moved
    // aside is exactly what was found.
    code = sqlite3_exec(attempt.db, ConnectionPragmas, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK && attempt.fresh) {
        code = sqlite3_exec(attempt.db, CreateSchema().c_str(), nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        return Fail(attempt, sqlite3_extended_errcode(attempt.db));
    }
    // A file can pass every check and still refuse writes: a newer file format, a full
    // disk, damage that only an insert meets. One insert, rolled back, finds out now
    // rather than at every write of the run. A store busy with another writer is fine.
    code = sqlite3_exec(attempt.db,
                        "BEGIN IMMEDIATE; INSERT OR REPLACE INTO preferences (key, type, value) VALUES (x'00', 0, 0);",
                        nullptr, nullptr, nullptr);
    int probe = code == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(attempt.db);
    std::string reason = ReasonFor(attempt.db, probe);
    if (sqlite3_get_autocommit(attempt.db) == 0) {
        sqlite3_exec(attempt.db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (probe != SQLITE_OK && (probe & 0xff) != SQLITE_BUSY) {
        return Refuse(attempt, VerdictFor(probe), "a trial write failed: " + reason);
    }
    attempt.verdict = Verdict::Usable;
    return attempt;
}

// Reads a store that cannot be written: first as SQLite normally reads a WAL file,
// then, when its folder refuses the shared-memory file, as an immutable file.
Attempt TryOpenForReading(const std::filesystem::path& file) {
    Attempt attempt = TryOpen(file, Access::ReadOnly);
    if (attempt.verdict == Verdict::ReadOnly || attempt.verdict == Verdict::Unavailable) {
        Attempt immutable = TryOpen(file, Access::Immutable);
        if (immutable.verdict != Verdict::Unavailable) {
            return immutable;
        }
    }
    return attempt;
}

// A path that exists but cannot be read as a file (a folder, a file without read
// permission) is left alone: it is in the way, but it may hold the player's progress.
bool Unreadable(const std::filesystem::path& file, std::string& reason) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        reason = "it is not a file";
        return true;
    }
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return true;
    }
    ::close(fd);
    return false;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Renames the store and its WAL companions out of the way. The companions must go too:
// a leftover WAL would be replayed into the fresh store.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::error_code& ec) {
    std::string stem = ".damaged-" + std::to_string(std::time(nullptr));
    aside = WithSuffix(file, stem);
    for (int n = 2; std::filesystem::exists(aside, ec) || std::filesystem::exists(WithSuffix(aside, "-wal"), ec); ++n) {
        aside = WithSuffix(file, stem + "-" + std::to_string(n));
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        return false;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::path from = WithSuffix(file, companion);
        if (std::filesystem::exists(from, ignored)) {
            std::filesystem::rename(from, WithSuffix(aside, companion), ignored);
            if (ignored) {
                std::filesystem::remove(from, ignored);
            }
        }
    }
    return true;
}

sqlite3* OpenInMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK ||
        sqlite3_exec(db, CreateSchema().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error("Preferences: even an in-memory store could not be created; preferences are not kept");
    }
    return db;
}

// The preferences of a store that can only be read, copied into a fresh in-memory
// store: the run sees the player's progress, and its changes stay in memory.
sqlite3* CopyIntoMemory(sqlite3* source) {
    sqlite3* memory = OpenInMemory();
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    bool ok = sqlite3_prepare_v2(source, "SELECT key, type, value FROM preferences", -1, &read, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(memory, "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)", -1, &write,
                                 nullptr) == SQLITE_OK;
    int code = SQLITE_DONE;
    while (ok && (code = sqlite3_step(read)) == SQLITE_ROW) {
        // Bound as stored, so that every value keeps its storage class.
        for (int column = 0; column < 3; ++column) {
            sqlite3_bind_value(write, column + 1, sqlite3_column_value(read, column));
        }
        ok = sqlite3_step(write) == SQLITE_DONE;
        sqlite3_reset(write);
    }
    if (!ok || code != SQLITE_DONE) {
        Log::Error(std::string("Preferences: cannot copy every preference into memory (") + sqlite3_errmsg(source) + ")");
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    return memory;
}

int Bytes(const std::string& text) {
    return static_cast<int>(text.size());
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

float ColumnFloat(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(sqlite3_column_double(statement, column));
}

// Leaves a statement reusable however the call that stepped it ends.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

void Preferences::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<Preferences> Preferences::Open(const std::filesystem::path& file) {
    const std::string inMemory = "; preferences are kept in memory for this run and will be lost at exit";
    auto memoryStore = [] { return std::unique_ptr<Preferences>(new Preferences(OpenInMemory(), {}, false)); };
    std::error_code ec;
    std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
    }
    if (ec) {
        Log::Error("Preferences: cannot create the folder " + folder.string() + " (" + ec.message() + ")" + inMemory);
        return memoryStore();
    }
    std::string reason;
    if (Unreadable(file, reason)) {
        Log::Error("Preferences: cannot read " + file.string() + " (" + reason + "); it is left as it is" + inMemory);
        return memoryStore();
    }

    Attempt attempt = TryOpen(file, Access::ReadWrite);
    std::string unwritable;
    if (attempt.verdict == Verdict::ReadOnly) {
        unwritable = attempt.reason;
        attempt = TryOpenForReading(file);
    }
    if (attempt.verdict == Verdict::Damaged) {
        std::filesystem::path aside;
        if (!MoveAside(file, aside, ec)) {
            Log::Error("Preferences: " + file.string() + " is damaged (" + attempt.reason +
                       ") and cannot be moved aside (" + ec.message() + ")" + inMemory);
            return memoryStore();
        }
        Log::Error("Preferences: " + file.string() + " is damaged (" + attempt.reason + "); moved it to " +
                   aside.string() + " and started a fresh store");
        unwritable.clear();
        attempt = TryOpen(file, Access::ReadWrite);
    }
    if (attempt.verdict != Verdict::Usable) {
        Log::Error("Preferences: cannot open " + file.string() + " (" +
                   (unwritable.empty() ? attempt.reason : unwritable + ", and reading failed: " + attempt.reason) +
                   "); it is left as it is" + inMemory);
        return memoryStore();
    }
    if (!unwritable.empty()) {
        Log::Error("Preferences: cannot write to " + file.string() + " (" + unwritable +
                   "); the progress in it is used, and changes are kept in memory for this run and will be lost at exit");
        sqlite3* memory = attempt.fresh ? OpenInMemory() : CopyIntoMemory(attempt.db);
        Close(attempt.db);
        return std::unique_ptr<Preferences>(new Preferences(memory, file, false));
    }
    return std::unique_ptr<Preferences>(new Preferences(attempt.db, file, true));
}

std::filesystem::path Preferences::DefaultFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as with every XDG variable.
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / "riddlebox";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : ".";
    }
    return std::filesystem::path(home) / ".local" / "share" / "riddlebox";
}

Preferences::Preferences(sqlite3* db, std::filesystem::path file, bool onDisk)
    : _db(db), _file(std::move(file)), _onDisk(onDisk) {
    // The layout was checked on opening, so only a lack of memory can fail here; the
    // store then answers every call with its default.
    if (_db != nullptr && !Prepare()) {
        Log::Error(std::string("Preferences: cannot prepare the store's statements (") + sqlite3_errmsg(_db) + ")");
    }
}

Preferences::~Preferences() {
    // Statements must be finalized before the connection closes.
    _get.reset();
    _set.reset();
    _delete.reset();
    _deleteAll.reset();
    _all.reset();
    sqlite3_close_v2(_db);
}

bool Preferences::Prepare() {
    auto prepare = [this](Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        bool ok = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) == SQLITE_OK;
        statement.reset(raw);
        return ok;
    };
    return prepare(_get, "SELECT type, value FROM preferences WHERE key = ?1") &&
           prepare(_set, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)") &&
           prepare(_delete, "DELETE FROM preferences WHERE key = ?1") &&
           prepare(_deleteAll, "DELETE FROM preferences") &&
           prepare(_all, "SELECT key, type, value FROM preferences ORDER BY key");
}

bool Preferences::Find(const std::string& key, Entry::Type type) const {
    if (!_get) {
        return false;
    }
    sqlite3_bind_text(_get.get(), 1, key.data(), Bytes(key), SQLITE_STATIC);
    int code = sqlite3_step(_get.get());
    if (code == SQLITE_ROW) {
        return sqlite3_column_int(_get.get(), 0) == static_cast<int>(type);
    }
    if (code != SQLITE_DONE) {
        Log::Error("Preferences: cannot read \"" + key + "\" from " + _file.string() + " (" + sqlite3_errmsg(_db) + ")");
    }
    return false;
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    ResetOnExit reset{_get.get()};
    return Find(key, Entry::Type::Int) ? sqlite3_column_int(_get.get(), 1) : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    ResetOnExit reset{_get.get()};
    return Find(key, Entry::Type::Float) ? ColumnFloat(_get.get(), 1) : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    ResetOnExit reset{_get.get()};
    return Find(key, Entry::Type::String) ? ColumnText(_get.get(), 1) : defaultValue;
}

bool Preferences::HasKey(const std::string& key) const {
    if (!_get) {
        return false;
    }
    ResetOnExit reset{_get.get()};
    sqlite3_bind_text(_get.get(), 1, key.data(), Bytes(key), SQLITE_STATIC);
    return sqlite3_step(_get.get()) == SQLITE_ROW;
}

bool Preferences::SetInt(const std::string& key, int value) {
    if (!_set) {
        return false;
    }
    sqlite3_bind_int(_set.get(), 3, value);
    sqlite3_bind_int(_set.get(), 2, static_cast<int>(Entry::Type::Int));
    return Write(key, _set.get(), "write");
}

bool Preferences::SetFloat(const std::string& key, float value) {
    if (!_set) {
        return false;
    }
    sqlite3_bind_double(_set.get(), 3, static_cast<double>(value));
    sqlite3_bind_int(_set.get(), 2, static_cast<int>(Entry::Type::Float));
    return Write(key, _set.get(), "write");
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
    if (!_set) {
        return false;
    }
    sqlite3_bind_text(_set.get(), 3, value.data(), Bytes(value), SQLITE_STATIC);
    sqlite3_bind_int(_set.get(), 2, static_cast<int>(Entry::Type::String));
    return Write(key, _set.get(), "write");
}

bool Preferences::DeleteKey(const std::string& key) {
    return _delete && Write(key, _delete.get(), "delete");
}

bool Preferences::DeleteAll() {
    if (!_deleteAll) {
        return false;
    }
    ResetOnExit reset{_deleteAll.get()};
    if (sqlite3_step(_deleteAll.get()) != SQLITE_DONE) {
        Log::Error("Preferences: cannot delete all keys of " + _file.string() + " (" + sqlite3_errmsg(_db) + ")");
        return false;
    }
    return true;
}

bool Preferences::Write(const std::string& key, sqlite3_stmt* statement, const char* what) {
    ResetOnExit reset{statement};
    sqlite3_bind_text(statement, 1, key.data(), Bytes(key), SQLITE_STATIC);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Log::Error(std::string("Preferences: cannot ") + what + " \"" + key + "\" in " + _file.string() + " (" +
                   sqlite3_errmsg(_db) + ")");
        return false;
    }
    return true;
}

std::vector<Preferences::Entry> Preferences::All() const {
    std::vector<Entry> entries;
    if (!_all) {
        return entries;
    }
    ResetOnExit reset{_all.get()};
    int code;
    while ((code = sqlite3_step(_all.get())) == SQLITE_ROW) {
        Entry entry;
        entry.key = ColumnText(_all.get(), 0);
        entry.type = static_cast<Entry::Type>(sqlite3_column_int(_all.get(), 1));
        switch (entry.type) {
            case Entry::Type::Int: entry.intValue = sqlite3_column_int(_all.get(), 2); break;
            case Entry::Type::Float: entry.floatValue = ColumnFloat(_all.get(), 2); break;
            case Entry::Type::String: entry.stringValue = ColumnText(_all.get(), 2); break;
        }
        entries.push_back(std::move(entry));
    }
    if (code != SQLITE_DONE) {
        Log::Error("Preferences: cannot list the keys of " + _file.string() + " (" + sqlite3_errmsg(_db) + ")");
    }
    return entries;
}

}  // namespace Engine
