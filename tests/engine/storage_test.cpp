// The progress database as a whole: recovery from files it cannot use, durability of
// writes, and the process-wide facade.

#include "engine/storage/storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <regex>

#include "tests/engine/storage_test_support.h"

namespace {

using engine::Database;
using engine::Storage;
using storage_test::ErrorLog;
using storage_test::RawDb;
using storage_test::ReadBytes;
using storage_test::TempDir;
using storage_test::WriteBytes;

// The fixture does not open the database, because many tests must first put a damaged, read-only
// or misplaced file at path_. Storage is process-wide state, so whatever a test leaves open has to
// be closed before the next one starts.
class StorageTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the database is closed while its folder still
    // exists and the error log is still listening. It also runs after tests whose Open failed,
    // when there is nothing to close.
    void TearDown() override { Storage::Close(); }

    TempDir dir_;
    // Initialized from dir_, so dir_ has to stay declared above it.
    std::string path_ = dir_.File("progress.db");
    ErrorLog errors_;
};

// A file the game cannot use, made in place by `damage`.
struct DamageCase {
    const char* name;
    void (*damage)(const std::string& path);
    const char* tag;     // the moved-aside file is progress.db.<tag>-YYYYMMDD-HHMMSS
    const char* reason;  // part of the logged error
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the struct as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// 300 copies of a 22-character phrase make 6600 bytes, so the file is longer than one 4096-byte
// page but does not begin with SQLite's header.
void WriteGarbage(const std::string& path) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += "not a database at all ";
    WriteBytes(path, bytes);
}

// A real database (rollback journal, so it is one file) whose second page is overwritten.
void DamagePage(const std::string& path) {
    {
        // The inner block closes the connection before the file is read back, so that the bytes on
        // disk are complete.
        RawDb db(path);
        db.Exec("CREATE TABLE filler(x TEXT); PRAGMA user_version = 1;");
        // 200 rows of 100 characters are at least 20000 bytes, enough to pass the three-page check
        // below.
        for (int i = 0; i < 200; ++i)
            db.Exec("INSERT INTO filler VALUES('" + std::string(100, 'a') + "')");
    }
    std::string bytes = ReadBytes(path);
    // Keeps the overwrite loop inside the buffer. A failed ASSERT leaves only this helper; the
    // calling test carries on.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Only bytes 4096 to 8191 change. The first page, with the header and the schema, stays valid,
    // so the file still opens as a database and it takes an integrity check to notice the damage.
    for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = '\x5a';
    WriteBytes(path, bytes);
}

// A sound SQLite file with a plausible version number, but its prefs table has the columns name
// and amount where the stores expect key and value. Only looking at the schema tells it apart from
// a real one.
void WriteForeignSchema(const std::string& path) {
    RawDb(path).Exec(
        "CREATE TABLE prefs(name TEXT, amount REAL); PRAGMA user_version = 1;"
        "INSERT INTO prefs VALUES('level', 4);");
}

// The version is computed from kSchemaVersion, so the file stays one step ahead of the build
// whenever the constant is raised.
void WriteNewerSchema(const std::string& path) {
    RawDb(path).Exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, value ANY);"
        "INSERT INTO prefs VALUES('level', 9);"
        "PRAGMA user_version = " +
        std::to_string(Database::kSchemaVersion + 1));
}

// Left as a crash would leave it: the newer rows are still only in the -wal file.
void WriteNewerSchemaInWal(const std::string& path) {
    // The order matters. WAL mode is set first and is stored in the file, so the connection inside
    // WriteNewerSchema writes to the log too. That connection is not the last to close, so it does
    // not checkpoint, and this one has been told not to, which leaves the rows in the -wal file.
    RawDb db(path);
    db.Exec("PRAGMA journal_mode = WAL");
    db.KeepWalOnClose();
    WriteNewerSchema(path);
    db.Exec("INSERT INTO prefs VALUES('currency', 70)");
}

class StorageRecoveryTest : public StorageTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StorageRecoveryTest, MovesTheFileAsideLogsWhyAndStartsFromDefaults) {
    const DamageCase& c = GetParam();
    c.damage(path_);
    // Taken before Open touches anything. ReadBytes returns an empty string for a file that does
    // not exist, so in the cases without a -wal the later comparison is empty against empty.
    const std::string original = ReadBytes(path_);
    const std::string originalWal = ReadBytes(path_ + "-wal");
    const std::size_t files = dir_.FilesStartingWith("progress.db").size();

    ASSERT_TRUE(Storage::Open(path_));

    EXPECT_TRUE(errors_.Has({path_, c.reason, "moved it to"}))
        << ::testing::PrintToString(errors_.Lines());
    const auto moved = dir_.FilesStartingWith(std::string("progress.db.") + c.tag + "-");
    ASSERT_EQ(moved.size(), files);  // the file and any -wal and -shm beside it
    // The main file's name is a prefix of the names ending in -wal and -shm, so it sorts first.
    const std::string movedPath = dir_.File(*std::min_element(moved.begin(), moved.end()));
    EXPECT_TRUE(std::regex_match(std::filesystem::path(movedPath).filename().string(),
                                 std::regex(R"(progress\.db\.\w+-\d{8}-\d{6})")))
        << movedPath;
    // Comparing inside EXPECT_TRUE keeps a failure from printing both binary files in full.
    EXPECT_TRUE(ReadBytes(movedPath) == original) << "the moved file was changed";
    EXPECT_TRUE(ReadBytes(movedPath + "-wal") == originalWal) << "the -wal did not move intact";
    // Some of the damaged files hold a level of 4 or 9. Getting the unusual default of -7 back
    // shows that the value came from neither an old row nor a zero fallback.
    EXPECT_EQ(Storage::Prefs().GetInt("level", -7), -7);

    // The fresh database is a healthy one: it keeps writes and reopens without complaint.
    Storage::Prefs().SetInt("level", 2);
    Storage::Close();
    errors_.Clear();
    ASSERT_TRUE(Storage::Open(path_));
    EXPECT_EQ(Storage::Prefs().GetInt("level"), 2);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors_.Lines().empty()) << errors_.Lines().front();
}

// A newer file is tagged apart from the corrupt ones because its contents are still good for a
// later build. The lambda turns each case's name into the test suffix, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Damage, StorageRecoveryTest,
    ::testing::Values(
        DamageCase{"Garbage", &WriteGarbage, "corrupt", "is not a readable database"},
        DamageCase{"DamagedPage", &DamagePage, "corrupt", "fails its integrity check"},
        DamageCase{"ForeignSchema", &WriteForeignSchema, "corrupt", "unreadable schema"},
        DamageCase{"NewerSchema", &WriteNewerSchema, "newer", "newer than this build"},
        DamageCase{"NewerSchemaInWal", &WriteNewerSchemaInWal, "newer", "newer than this build"}),
    [](const auto& param) { return std::string(param.param.name); });

// Moved files are named to the second, so two quick recoveries compete for one name and the second
// must not overwrite the first. The different fill letters show which file survived. If the clock
// ticks over in between, the names differ and the test still passes.
TEST_F(StorageTest, ASecondRecoveryInTheSameSecondKeepsTheFirstMovedFile) {
    WriteBytes(path_, std::string(5000, 'x'));
    ASSERT_TRUE(Storage::Open(path_));
    Storage::Close();
    WriteBytes(path_, std::string(5000, 'y'));
    ASSERT_TRUE(Storage::Open(path_));

    const auto moved = dir_.FilesStartingWith("progress.db.corrupt-");
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents;
    for (const auto& name : moved) contents.push_back(ReadBytes(dir_.File(name)));
    // Directory iteration has no defined order, so the contents are sorted before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_TRUE(contents ==
                (std::vector<std::string>{std::string(5000, 'x'), std::string(5000, 'y')}));
}

TEST_F(StorageTest, AFileThatCannotBeWrittenIsLeftAloneAndNotOpened) {
    // Permission bits do not stop root, so the chmod below would have no effect.
    if (geteuid() == 0) GTEST_SKIP() << "root can write any file";
    ASSERT_TRUE(Storage::Open(path_));
    Storage::Prefs().SetInt("level", 5);
    Storage::Close();
    const std::string original = ReadBytes(path_);
    ASSERT_EQ(chmod(path_.c_str(), 0444), 0);

    EXPECT_FALSE(Storage::Open(path_));

    EXPECT_FALSE(Storage::IsOpen());
    EXPECT_TRUE(errors_.Has({path_, "read-only"}));
    EXPECT_TRUE(ReadBytes(path_) == original) << "the file was changed";
    // The trailing dot matches moved-aside names but not progress.db itself or its -wal.
    EXPECT_TRUE(dir_.FilesStartingWith("progress.db.").empty());
}

// A folder at the path is not a damaged database, so recovery must not rename it: Open reports the
// path and leaves everything in place.
TEST_F(StorageTest, APathThatIsAFolderFailsWithoutMovingAnything) {
    std::filesystem::create_directory(path_);

    EXPECT_FALSE(Storage::Open(path_));

    EXPECT_FALSE(Storage::IsOpen());
    EXPECT_TRUE(errors_.Has({path_}));
    EXPECT_TRUE(std::filesystem::is_directory(path_));
    EXPECT_TRUE(dir_.FilesStartingWith("progress.db.").empty());
}

// A second connection sees each write with no close or flush in between: it reached the
// database (its write-ahead log) when the call returned.
TEST_F(StorageTest, AWriteIsInTheFileAsSoonAsTheCallReturns) {
    ASSERT_TRUE(Storage::Open(path_));
    Storage::Prefs().SetInt("currency", 250);
    Storage::Prefs().SetString("LaunchDate", "2024-05-01");
    Storage::Saves().Save("BUILT_ITEMSLevelDog", std::vector<int>{3, 1});

    RawDb other(path_);
    EXPECT_EQ(other.QueryText("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(other.QueryText("SELECT value FROM prefs WHERE key = 'currency'"), "250");
    EXPECT_EQ(other.QueryText("SELECT value FROM prefs WHERE key = 'LaunchDate'"), "2024-05-01");
    EXPECT_EQ(other.QueryText("SELECT count(*) FROM saves WHERE id = 'BUILT_ITEMSLevelDog'"), "1");

    Storage::Prefs().DeleteKey("currency");
    EXPECT_EQ(other.QueryText("SELECT value FROM prefs WHERE key = 'currency'"), "<none>");
}

TEST_F(StorageTest, OpenCreatesMissingFoldersAndSetsTheSchemaVersion) {
    const std::string nested = dir_.File("a/b/progress.db");
    ASSERT_TRUE(Storage::Open(nested));
    Storage::Close();
    // Read through a raw connection after Close, so the version comes from the file and not from
    // the store's own state.
    EXPECT_EQ(RawDb(nested).QueryText("PRAGMA user_version"),
              std::to_string(Database::kSchemaVersion));
}

// The first use opens an in-memory store and logs one error; the read and the Exists call after it
// reuse that store silently. Close comes first so that nothing is open, whatever ran before.
TEST_F(StorageTest, UseBeforeOpenFallsBackToMemoryAndSaysSoOnce) {
    Storage::Close();
    Storage::Prefs().SetInt("level", 3);
    EXPECT_EQ(Storage::Prefs().GetInt("level"), 3);
    EXPECT_FALSE(Storage::Saves().Exists("x"));

    EXPECT_TRUE(Storage::IsOpen());
    EXPECT_EQ(errors_.Lines().size(), 1u);
    EXPECT_TRUE(errors_.Has({"before it was opened"}));
}

TEST_F(StorageTest, EachInMemoryStoreStartsEmpty) {
    Storage::OpenInMemory();
    Storage::Prefs().SetInt("level", 3);
    Storage::Saves().Save("SAVE_COLORS0", engine::Color::White());
    Storage::OpenInMemory();
    EXPECT_FALSE(Storage::Prefs().HasKey("level"));
    EXPECT_FALSE(Storage::Saves().Exists("SAVE_COLORS0"));
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied because setenv may invalidate the pointer from getenv. An empty
    // optional means the variable was unset, which differs from being set to an empty string. Only
    // the name's pointer is kept, so the name must outlive the object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Only an absolute XDG_DATA_HOME is used; unset, empty and relative values all fall back to
// .local/share under HOME.
TEST(StorageDataDirectoryTest, FollowsTheXdgRules) {
    struct Case {
        const char* xdgDataHome;  // null: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/brickhaul"},
        {nullptr, "/home/p", "/home/p/.local/share/brickhaul"},
        {"", "/home/p", "/home/p/.local/share/brickhaul"},
        {"relative/dir", "/home/p", "/home/p/.local/share/brickhaul"},
    };
    for (const Case& c : cases) {
        // Both variables are restored at the end of each iteration, so no case sees the values of
        // the one before.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Storage::DefaultDataDirectory(), c.expected)
            << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
}

}  // namespace
