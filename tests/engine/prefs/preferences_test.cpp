// The preference store against real SQLite files in a scratch folder: values across
// reopening, key and type rules, recovery from damaged files and unusable folders.
#include "engine/prefs/preferences.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "support/case_name.h"
#include "support/scratch_folder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Type = Preferences::Entry::Type;

// Every Open of one fixture goes to the same path, so closing a store and opening it again stands
// for a restart of the program. The "store" subfolder is not made here: a test that opens without
// creating it first also relies on Open to make the folder.
class PreferencesTest : public ::testing::Test {
protected:
    fs::path File() const { return _scratch.Path() / "store" / Preferences::FileName; }
    std::unique_ptr<Preferences> Open() const { return Preferences::Open(File()); }

    ScratchFolder _scratch;
    LogCapture _log;
};

TEST_F(PreferencesTest, ValuesOfEveryTypeSurviveReopening) {
    const std::vector<int> ints = {0, -1, 30, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // Values that a careless round trip would alter: 0.1f has no exact binary form, -0.0f compares
    // equal to 0.0f, and denorm_min is the smallest positive float, lost if anything rounds to
    // zero.
    const std::vector<float> floats = {-7.0f, 0.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity()};
    // The explicit length 10 keeps the bytes after the embedded NUL (3 + 1 + 6); built from the
    // bare literal, the string would stop at "nul". The accented text is UTF-8.
    const std::vector<std::string> strings = {"", "AQUAAAA=", "d\xc3\xa9j\xc3\xa0 vu", std::string("nul\0inside", 10),
                                              std::string(100000, 'x')};
    {
        // The inner scope destroys this store before the next Open, so the checks below read what
        // reached the file and not what an open object remembers.
        auto store = Open();
        ASSERT_FALSE(store->IsInMemory());
        for (size_t i = 0; i < ints.size(); ++i) {
            EXPECT_TRUE(store->SetInt("int" + std::to_string(i), ints[i]));
        }
        for (size_t i = 0; i < floats.size(); ++i) {
            EXPECT_TRUE(store->SetFloat("float" + std::to_string(i), floats[i]));
        }
        for (size_t i = 0; i < strings.size(); ++i) {
            EXPECT_TRUE(store->SetString("string" + std::to_string(i), strings[i]));
        }
        // NaN is kept out of the list above because it needs isnan rather than a comparison of
        // bits. SQLite turns a NaN bound as a double into NULL, so it is the float most easily
        // lost on the way.
        EXPECT_TRUE(store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    }
    auto store = Open();
    for (size_t i = 0; i < ints.size(); ++i) {
        // The default 12345 is not among the stored values, so an entry that was lost or has the
        // wrong type cannot pass as a match.
        EXPECT_EQ(store->GetInt("int" + std::to_string(i), 12345), ints[i]) << "int" << i;
    }
    for (size_t i = 0; i < floats.size(); ++i) {
        // Bit for bit, so that -0 and rounding of a double round trip would show.
        float got = store->GetFloat("float" + std::to_string(i), 12345.0f);
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(floats[i]))
            << "float" << i << ": expected " << floats[i] << ", got " << got;
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(store->GetString("string" + std::to_string(i), "default"), strings[i]) << "string" << i;
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
    // The streamed message is evaluated only when the check fails, and then there is at least one
    // line, so front() is not called on an empty list.
    EXPECT_TRUE(_log.ErrorLines().empty()) << _log.ErrorLines().front();
}

TEST_F(PreferencesTest, AbsentKeysAndOtherTypesGiveTheDefault) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("hintsLeft", 10), 10);
    EXPECT_EQ(store->GetFloat("PreviousMusicVolume", -7.0f), -7.0f);
    EXPECT_EQ(store->GetString("language", "en"), "en");
    EXPECT_FALSE(store->HasKey("hintsLeft"));

    store->SetInt("count", 4);
    store->SetFloat("volume", -4.5f);
    store->SetString("name", "5");
    // Reading does not convert between types: the int 4 asked for as a float gives the default,
    // and the string "5" asked for as an int gives -1, not 5. HasKey ignores the type, as the loop
    // below shows.
    EXPECT_EQ(store->GetFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("count", "none"), "none");
    EXPECT_EQ(store->GetInt("volume", -1), -1);
    EXPECT_EQ(store->GetInt("name", -1), -1);
    EXPECT_EQ(store->GetFloat("name", -1.0f), -1.0f);
    for (const char* key : {"count", "volume", "name"}) {
        EXPECT_TRUE(store->HasKey(key)) << key;
    }
}

TEST_F(PreferencesTest, KeysAreCaseSensitiveAndExact) {
    auto store = Open();
    store->SetInt("Hints", 1);
    store->SetInt("hints", 2);
    EXPECT_EQ(store->GetInt("Hints"), 1);
    EXPECT_EQ(store->GetInt("hints"), 2);
    EXPECT_FALSE(store->HasKey("HINTS"));
    EXPECT_FALSE(store->HasKey("hints "));
    // Six bytes, the last one NUL. Were the key cut off at its first NUL, this would find the
    // entry "hints".
    EXPECT_FALSE(store->HasKey(std::string("hints\0", 6)));
}

TEST_F(PreferencesTest, SettingAnotherTypeReplacesTheValue) {
    {
        auto store = Open();
        store->SetInt("skippedLevels", 7);
        store->SetString("skippedLevels", "AQ==");
        store->SetFloat("volume", 1.5f);
        store->SetInt("volume", 3);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("skippedLevels", -1), -1);
    EXPECT_EQ(store->GetString("skippedLevels"), "AQ==");
    EXPECT_EQ(store->GetFloat("volume", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("volume"), 3);

    std::vector<Preferences::Entry> all = store->All();
    // Two keys were set twice each, and two entries remain: a new type takes over the key's entry
    // rather than adding a second one next to it.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].key, "skippedLevels");
    EXPECT_EQ(all[0].type, Type::String);
    EXPECT_EQ(all[1].key, "volume");
    EXPECT_EQ(all[1].type, Type::Int);
}

TEST_F(PreferencesTest, AllListsEveryEntrySortedByKey) {
    auto store = Open();
    store->SetString("language", "de");
    store->SetInt("LastLevelUnlocked", 12);
    store->SetFloat("PreviousSoundFXVolume", -4.0f);
    store->SetInt("hintsLeft", 3);

    std::vector<Preferences::Entry> all = store->All();
    ASSERT_EQ(all.size(), 4u);
    // Byte order: upper case sorts before lower case.
    EXPECT_EQ(all[0].key, "LastLevelUnlocked");
    EXPECT_EQ(all[0].type, Type::Int);
    EXPECT_EQ(all[0].intValue, 12);
    EXPECT_EQ(all[1].key, "PreviousSoundFXVolume");
    EXPECT_EQ(all[1].type, Type::Float);
    EXPECT_EQ(all[1].floatValue, -4.0f);
    EXPECT_EQ(all[2].key, "hintsLeft");
    EXPECT_EQ(all[2].intValue, 3);
    EXPECT_EQ(all[3].key, "language");
    EXPECT_EQ(all[3].type, Type::String);
    EXPECT_EQ(all[3].stringValue, "de");
}

TEST_F(PreferencesTest, DeletionsAreKept) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        EXPECT_TRUE(store->DeleteKey("a"));
        // Success means the key is gone afterwards, not that something was removed, so deleting an
        // absent key also returns true.
        EXPECT_TRUE(store->DeleteKey("never-set"));
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        EXPECT_TRUE(store->DeleteAll());
    }
    auto store = Open();
    EXPECT_TRUE(store->All().empty());
    EXPECT_TRUE(store->SetInt("a", 5));
    EXPECT_EQ(store->GetInt("a"), 5);
}

// --- Damaged files -----------------------------------------------------------------

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadBytes(const fs::path& file) {
    // file_size throws when the file does not exist, so each caller must have created it by then.
    std::string bytes(static_cast<size_t>(fs::file_size(file)), '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::string FromHex(const std::string& hex) {
    std::string bytes;
    // Takes two digits at a time: "0aff" gives the bytes 10 and 255. The bound i + 1 < size drops
    // a lone last digit instead of reading past the end.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// sqlite3_open creates a missing file, so a damage case can build its database from nothing. The
// folder must already exist. On success error stays null, which sqlite3_free accepts.
void Execute(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};
// GoogleTest finds this overload through the argument's namespace and prints the name; without it
// the parameter would be shown as a dump of its raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class PreferencesDamageTest : public PreferencesTest, public ::testing::WithParamInterface<DamageCase> {};

// The whole recovery in order: damage the file, remember its bytes, open and write to the
// replacement, find the one file moved aside, check the log, then open once more to see that the
// replacement is itself a sound store.
TEST_P(PreferencesDamageTest, DamagedFileIsMovedAsideAndReplaced) {
    // The damage functions write the file directly, before any Open has had a chance to make the
    // folder.
    fs::create_directories(File().parent_path());
    GetParam().damage(File());
    const std::string original = ReadBytes(File());

    {
        auto store = Open();
        EXPECT_FALSE(store->IsInMemory());
        EXPECT_TRUE(store->All().empty());
        EXPECT_TRUE(store->SetInt("hintsLeft", 8));
    }

    std::vector<fs::path> aside;
    for (const auto& item : fs::directory_iterator(File().parent_path())) {
        std::string name = item.path().filename().string();
        // SQLite names its write-ahead log and shared memory file after the database plus "-wal"
        // or "-shm". If they are moved along with it they would match the prefix too, and the
        // count of one below is for databases alone.
        if (name.starts_with("preferences.sqlite3.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            aside.push_back(item.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    // Compared as a flag: a failure would otherwise print two whole databases.
    EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the file moved aside differs from the damaged file";
    ASSERT_EQ(_log.ErrorLines().size(), 1u);
    const std::string& line = _log.ErrorLines()[0];
    // The space after the path matters: the path of the file moved aside begins with the same text
    // followed by ".damaged-", so without the space that path alone would satisfy this check.
    EXPECT_NE(line.find(File().string() + " "), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;

    // Drops the message about the damage, so that the check at the end sees only what the second
    // Open reports.
    _log.Clear();
    auto store = Open();
    EXPECT_EQ(store->GetInt("hintsLeft"), 8);
    EXPECT_TRUE(_log.ErrorLines().empty()) << _log.ErrorLines().front();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferencesDamageTest,
    ::testing::Values(
        DamageCase{"GarbageBytes",
                   [](const fs::path& file) {
                       WriteBytes(file, std::string(3000, '\x5a') + "not a database");
                       // A stale log next to it must not be replayed into the fresh store.
                       WriteBytes(fs::path(file.string() + "-wal"), std::string(4096, '\x33'));
                   }},
        DamageCase{"ForeignDatabase",
                   [](const fs::path& file) {
                       // A perfectly valid database, so SQLite itself has nothing to complain
                       // about; only its contents show that it is not a preference store.
                       Execute(file, "CREATE TABLE scores (player TEXT, points INTEGER);"
                                     "INSERT INTO scores VALUES ('a', 3);");
                   }},
        DamageCase{"OurIdWrongColumns",
                   [](const fs::path& file) {
                       Execute(file, "CREATE TABLE preferences (key TEXT PRIMARY KEY, data);"
                                     "PRAGMA application_id = 1380077638; PRAGMA user_version = 1;");
                   }},
        // Schemas that pass every read but refuse every write, so progress would never be kept.
        DamageCase{"ChangedConstraint",
                   [](const fs::path& file) {
                       // Only a string, so that the stored rows still meet the changed check.
                       Preferences::Open(file)->SetString("language", "de");
                       // The temporary store above is destroyed at its semicolon, so the file is
                       // closed before this edit. The replacement depends on the table's SQL
                       // containing exactly "(0, 1, 2)": if that text changes in the store's
                       // schema, replace() alters nothing and this case has no damage left to
                       // find.
                       Execute(file, "PRAGMA writable_schema = ON;"
                                     "UPDATE sqlite_schema SET sql = replace(sql, '(0, 1, 2)', '(1, 1, 2)');");
                   }},
        DamageCase{"BlockingTrigger",
                   [](const fs::path& file) {
                       Preferences::Open(file)->SetInt("hintsLeft", 3);
                       // RAISE(ABORT) makes each insert fail while selects go on working, so
                       // reading the entries back would not reveal it.
                       Execute(file, "CREATE TRIGGER no_writes BEFORE INSERT ON preferences "
                                     "BEGIN SELECT RAISE(ABORT, 'no'); END;");
                   }},
        // A header that hides what is in the file (no tables, no id: it looks new) over
        // damage the integrity check finds; the fuzzer's find, byte for byte.
        DamageCase{"NewLookingDamagedHeader",
                   [](const fs::path& file) {
                       WriteBytes(file, FromHex(
                       "53514c69746520666f726d61742033001000020200402020000000020000000200000000000000000000000a00000004"
                       "000000000000000000000001000000020000000100000000000064000000000000000000000000000000000000000000"
                       "002e63010d0000000000fcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfc"
                       "fcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfcfc0000000000bb00000000000000"
                       "00000000515151515151515151515151512551515151515151515151"));
                   }},
        DamageCase{"CorruptPages",
                   [](const fs::path& file) {
                       {
                           auto store = Preferences::Open(file);
                           // The values alone come to 500 * 40 = 20000 bytes, which takes the file
                           // well past the 8192 bytes asserted below and leaves plenty to damage
                           // beyond the first 4096.
                           for (int i = 0; i < 500; ++i) {
                               store->SetString("key" + std::to_string(i), std::string(40, 'v'));
                           }
                       }
                       std::string bytes = ReadBytes(file);
                       ASSERT_GT(bytes.size(), 8192u);
                       // The first 4096 bytes, with the database header, stay intact, so the file
                       // still looks like a store at its start. After that each seventh byte is
                       // overwritten with the low 8 bits of i * 31: 0 at 4096, 217 at 4103.
                       for (size_t i = 4096; i < bytes.size(); i += 7) {
                           bytes[i] = static_cast<char>(i * 31);
                       }
                       WriteBytes(file, bytes);
                   }}),
    Engine::CaseName());

TEST_F(PreferencesTest, UnusableFolderFallsBackToMemory) {
    // A regular file where the folder should be: no user, not even root, can create it.
    WriteBytes(_scratch.Path() / "blocker", "x");
    auto store = Preferences::Open(_scratch.Path() / "blocker" / "riddlebox" / Preferences::FileName);
    // Open hands back a usable store even when the folder cannot be made. Callers learn of it from
    // IsInMemory and the log, not from a null pointer.
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_TRUE(_log.AnyErrorContains("blocker"));
    EXPECT_TRUE(store->SetString("language", "fr"));
    EXPECT_EQ(store->GetString("language", "en"), "fr");
}

// --- Files that cannot be written or read -------------------------------------------

// File permissions as a player's account meets them. Root ignores them, so a test
// running as root takes the effective ids of "nobody" for the scope and hands the
// scratch folder to it first; under any other account nothing changes.
class AsPlayerAccount {
public:
    static constexpr uid_t Nobody = 65534;

    // The order is fixed. Ownership is handed over while still root, since afterwards the process
    // may not do it; without it the owner bits in the permission cases would not apply to the new
    // account. The group is changed before the user, because giving up the effective user id 0
    // also gives up the right to change the group freely.
    explicit AsPlayerAccount(const fs::path& scratch) {
        // For an ordinary account both fields keep their defaults: Refused() is empty, so the test
        // goes on, and the destructor has nothing to undo.
        if (geteuid() != 0) {
            return;
        }
        std::error_code ec;
        // Uses the error_code forms, so a failure ends the walk instead of throwing. The iterator
        // yields only what is inside the folder, which is why the folder itself is handed over
        // after the loop. lchown changes a symbolic link itself, not its target.
        for (auto it = fs::recursive_directory_iterator(scratch, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            (void)lchown(it->path().c_str(), Nobody, Nobody);
        }
        (void)lchown(scratch.c_str(), Nobody, Nobody);
        if (setegid(Nobody) != 0 || seteuid(Nobody) != 0) {
            // errno is read first, since the next call may overwrite it. If only seteuid failed,
            // the group has already changed and must be put back here, because _dropped stays
            // false and the destructor will do nothing.
            _refused = std::strerror(errno);
            (void)setegid(0);
            return;
        }
        _dropped = true;
    }
    // Reverse order of the constructor: the user id comes back first, which is allowed because the
    // real user id was left at 0, and with it the right to reset the group.
    ~AsPlayerAccount() {
        if (_dropped) {
            (void)seteuid(0);
            (void)setegid(0);
        }
    }
    AsPlayerAccount(const AsPlayerAccount&) = delete;
    AsPlayerAccount& operator=(const AsPlayerAccount&) = delete;

    // Empty when permissions apply in the scope; otherwise why they cannot.
    const std::string& Refused() const { return _refused; }

private:
    bool _dropped = false;
    std::string _refused;
};

// Matches ".damaged-" anywhere in the name and, unlike the filter in the damage test, also counts
// "-wal" and "-shm" companions. An empty result therefore means that nothing at all was moved
// aside.
std::vector<std::string> DamagedCopies(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) {
        if (item.path().filename().string().find(".damaged-") != std::string::npos) {
            names.push_back(item.path().filename().string());
        }
    }
    return names;
}

struct PermissionCase {
    const char* name;
    fs::perms file;
    fs::perms folder;
};
void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

class PreferencesPermissionTest : public PreferencesTest, public ::testing::WithParamInterface<PermissionCase> {
protected:
    // A store holding some progress, with the case's permissions.
    void MakeStore(const PermissionCase& c) {
        {
            // Four entries, closed before the bytes are read. The unwritable test counts on this
            // number when it expects five after adding one.
            auto store = Open();
            store->SetInt("hintsLeft", 3);
            store->SetInt("LastLevelUnlocked", 12);
            store->SetString("language", "de");
            store->SetFloat("PreviousMusicVolume", -20.0f);
        }
        // The bytes are taken while the file can still be read, and the folder is restricted last:
        // for an ordinary account, a folder without its execute bit would put the file out of
        // reach of the call before it.
        _bytes = ReadBytes(File());
        fs::permissions(File(), c.file);
        fs::permissions(File().parent_path(), c.folder);
    }
    // Opens the folder first, as the file cannot be reached through a closed one. Tests also call
    // this themselves to look at the file afterwards; GoogleTest then runs it a second time, which
    // is harmless since it sets the same permissions and ignores errors.
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(File().parent_path(), fs::perms::owner_all, ignored);
        fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write, ignored);
    }
    std::string _bytes;
};

using fs::perms;
// In octal, the four sets are 0444 and 0644 for files, 0755 and 0555 for folders.
constexpr perms ReadOnly = perms::owner_read | perms::group_read | perms::others_read;
constexpr perms ReadWrite = ReadOnly | perms::owner_write;
constexpr perms OpenFolder = perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                             perms::others_exec;
constexpr perms ClosedFolder = OpenFolder & ~perms::owner_write;

class PreferencesUnwritableTest : public PreferencesPermissionTest {};

TEST_P(PreferencesUnwritableTest, ProgressIsShownAndChangesStayInMemory) {
    MakeStore(GetParam());
    {
        AsPlayerAccount account(_scratch.Path());
        if (!account.Refused().empty()) {
            GTEST_SKIP() << "running as root without the right to take another account's ids (" << account.Refused()
                         << "): file permissions cannot be tried here";
        }
        // Declared after account, so it is destroyed first: the store is opened, used and closed
        // under the restricted ids.
        auto store = Open();
        EXPECT_TRUE(store->IsInMemory());
        EXPECT_TRUE(store->IsReadOnlyCopy());
        EXPECT_EQ(store->GetInt("hintsLeft"), 3);
        EXPECT_EQ(store->GetInt("LastLevelUnlocked"), 12);
        EXPECT_EQ(store->GetString("language"), "de");
        EXPECT_EQ(store->GetFloat("PreviousMusicVolume"), -20.0f);
        ASSERT_EQ(_log.ErrorLines().size(), 1u) << _log.ErrorLines().back();
        EXPECT_NE(_log.ErrorLines()[0].find("cannot write to " + File().string() + " ("), std::string::npos)
            << _log.ErrorLines()[0];

        EXPECT_TRUE(store->SetInt("hintsLeft", 2));
        EXPECT_TRUE(store->SetString("skippedLevels", "AQUAAAA="));
        EXPECT_EQ(store->GetInt("hintsLeft"), 2);
        // The four entries of MakeStore plus skippedLevels; setting hintsLeft again replaced its
        // value and added nothing.
        EXPECT_EQ(store->All().size(), 5u);
        EXPECT_EQ(_log.ErrorLines().size(), 1u) << _log.ErrorLines().back();
    }
    EXPECT_TRUE(ReadBytes(File()) == _bytes) << "the store's file changed";
    EXPECT_TRUE(DamagedCopies(File().parent_path()).empty());
    // Permissions are lifted only after the file was compared and the account restored. The store
    // opened next must show 3 for hintsLeft, not the 2 that was set in memory.
    TearDown();
    auto store = Open();
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("hintsLeft"), 3);
    EXPECT_FALSE(store->HasKey("skippedLevels"));
}

// A writable file in a read-only folder still counts as unwritable, because SQLite has to create
// its journal or log beside the database.
INSTANTIATE_TEST_SUITE_P(Kinds, PreferencesUnwritableTest,
                         ::testing::Values(PermissionCase{"ReadOnlyFile", ReadOnly, OpenFolder},
                                           PermissionCase{"ReadOnlyFolder", ReadWrite, ClosedFolder},
                                           PermissionCase{"Both", ReadOnly, ClosedFolder}),
                         [](const ::testing::TestParamInfo<PermissionCase>& c) { return std::string(c.param.name); });

class PreferencesUnreadableTest : public PreferencesPermissionTest {};

TEST_P(PreferencesUnreadableTest, FileIsLeftWhereItIsAndTheRunPlaysInMemory) {
    MakeStore(GetParam());
    {
        AsPlayerAccount account(_scratch.Path());
        if (!account.Refused().empty()) {
            GTEST_SKIP() << "running as root without the right to take another account's ids (" << account.Refused()
                         << "): file permissions cannot be tried here";
        }
        auto store = Open();
        EXPECT_TRUE(store->IsInMemory());
        // Nothing could be read, so there is no copy to speak of: the store is in memory and
        // empty, unlike the unwritable case, where the old progress is shown.
        EXPECT_FALSE(store->IsReadOnlyCopy());
        EXPECT_TRUE(store->All().empty());
        ASSERT_EQ(_log.ErrorLines().size(), 1u) << _log.ErrorLines().back();
        EXPECT_NE(_log.ErrorLines()[0].find(File().string()), std::string::npos) << _log.ErrorLines()[0];
        EXPECT_NE(_log.ErrorLines()[0].find("left as it is"), std::string::npos) << _log.ErrorLines()[0];
        EXPECT_TRUE(store->SetInt("hintsLeft", 9));
        EXPECT_EQ(store->GetInt("hintsLeft"), 9);
    }
    // Must come before ReadBytes, which an ordinary account could not do on a file or folder with
    // no permissions.
    TearDown();
    EXPECT_TRUE(ReadBytes(File()) == _bytes) << "the store's file changed";
    EXPECT_TRUE(DamagedCopies(File().parent_path()).empty());
    EXPECT_EQ(Open()->GetInt("hintsLeft"), 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreferencesUnreadableTest,
                         ::testing::Values(PermissionCase{"UnreadableFile", perms::none, OpenFolder},
                                           PermissionCase{"UntraversableFolder", ReadWrite, perms::none}),
                         [](const ::testing::TestParamInfo<PermissionCase>& c) { return std::string(c.param.name); });

TEST_F(PreferencesTest, DamagedFileThatCannotBeWrittenIsStillMovedAside) {
    fs::create_directories(File().parent_path());
    WriteBytes(File(), std::string(5000, '\x17'));
    // Renaming a file needs write permission on its folder, not on the file, so a read-only
    // damaged file can still be moved out of the way and replaced on disk.
    fs::permissions(File(), ReadOnly);
    AsPlayerAccount account(_scratch.Path());
    if (!account.Refused().empty()) {
        GTEST_SKIP() << "running as root without the right to take another account's ids (" << account.Refused()
                     << "): file permissions cannot be tried here";
    }
    auto store = Open();
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_EQ(DamagedCopies(File().parent_path()).size(), 1u);
    ASSERT_EQ(_log.ErrorLines().size(), 1u);
    EXPECT_NE(_log.ErrorLines()[0].find("is damaged"), std::string::npos) << _log.ErrorLines()[0];
    EXPECT_TRUE(store->SetInt("hintsLeft", 4));
}

// SQLite only reads a file whose header asks for a newer write format; every check
// passes, so only a write finds it out.
TEST_F(PreferencesTest, StoreOfANewerFileFormatIsReadWithChangesInMemory) {
    Open()->SetInt("LastLevelUnlocked", 9);
    std::string bytes = ReadBytes(File());
    // SQLite knows the values 1 (rollback journal) and 2 (write-ahead log) here; a larger one
    // makes the database read-only. The read version in the next byte is left alone, otherwise the
    // file could not be opened at all.
    bytes[18] = 3;  // the file format write version
    WriteBytes(File(), bytes);

    auto store = Open();
    EXPECT_TRUE(store->IsReadOnlyCopy());
    EXPECT_EQ(store->GetInt("LastLevelUnlocked"), 9);
    EXPECT_TRUE(store->SetInt("LastLevelUnlocked", 10));
    EXPECT_EQ(store->GetInt("LastLevelUnlocked"), 10);
    ASSERT_EQ(_log.ErrorLines().size(), 1u) << _log.ErrorLines().back();
    EXPECT_NE(_log.ErrorLines()[0].find("cannot write to " + File().string() + " (a trial write failed: "),
              std::string::npos)
        << _log.ErrorLines()[0];
    // Closes the store before the comparison, so that anything written on closing would show as
    // well.
    store.reset();
    EXPECT_TRUE(ReadBytes(File()) == bytes) << "the store's file changed";
}

TEST_F(PreferencesTest, FolderInPlaceOfTheStoreIsLeftAlone) {
    // Makes a folder at the very path of the store's file, its parent included. The file put
    // inside shows later that the folder was neither replaced nor emptied.
    fs::create_directories(File() / "inside");
    WriteBytes(File() / "inside" / "keep", "x");
    auto store = Open();
    EXPECT_TRUE(store->IsInMemory());
    ASSERT_EQ(_log.ErrorLines().size(), 1u);
    EXPECT_NE(_log.ErrorLines()[0].find("cannot read " + File().string() + " (it is not a file)"), std::string::npos)
        << _log.ErrorLines()[0];
    EXPECT_TRUE(fs::exists(File() / "inside" / "keep"));
    EXPECT_TRUE(DamagedCopies(File().parent_path()).empty());
    EXPECT_TRUE(store->SetInt("hintsLeft", 4));
    EXPECT_EQ(store->GetInt("hintsLeft"), 4);
}

// --- Default folder ----------------------------------------------------------------

class ScopedEnv {
public:
    // The old value is copied before Set runs, since the pointer from getenv may no longer be
    // valid once the variable is changed.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        Set(value);
    }
    ~ScopedEnv() { Set(_old); }

private:
    // No value and an empty value differ: the first removes the variable, the second sets it to
    // "". The destructor relies on this to leave a variable unset if it was unset before.
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(_name, value->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object, as the string literals passed here do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(PreferencesDefaultFolder, FollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> dataHome;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all lead to
    // .local/share under HOME.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/riddlebox"},
        {std::nullopt, "/home/player/.local/share/riddlebox"},
        {"", "/home/player/.local/share/riddlebox"},
        {"relative/dir", "/home/player/.local/share/riddlebox"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each case starts from the variable's original state,
        // while HOME stays set for the whole test.
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(Preferences::DefaultFolder(), fs::path(c.expected)) << "XDG_DATA_HOME=" << c.dataHome.value_or("(unset)");
    }
}

}  // namespace
}  // namespace Engine
