// The preference store: values survive a reopen, kinds stay apart, and rows this build
// cannot represent are reported without being lost.

#include "engine/storage/prefs_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "tests/engine/storage_test_support.h"

namespace {

using engine::Database;
using engine::PrefsStore;
using engine::PrefValue;
using storage_test::ErrorLog;
using storage_test::RawDb;
using storage_test::TempDir;

std::map<std::string, PrefValue> Contents(const PrefsStore& prefs) {
    std::map<std::string, PrefValue> all;
    prefs.ForEach([&](const std::string& key, const PrefValue& value) { all.emplace(key, value); });
    return all;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    // Opens the file again with a new connection and a freshly loaded mirror.
    void Reopen() {
        prefs_.reset();
        db_ = Database::Open(path_);
        ASSERT_TRUE(db_);
        prefs_ = std::make_unique<PrefsStore>(*db_);
    }

    ErrorLog errors_;
    TempDir dir_;
    std::string path_ = dir_.File("progress.db");
    std::unique_ptr<Database> db_ = Database::Open(path_);
    std::unique_ptr<PrefsStore> prefs_ = std::make_unique<PrefsStore>(*db_);
};

TEST_F(PrefsStoreTest, EveryKindOfWriteSurvivesAReopen) {
    prefs_->SetInt("level", 3);
    prefs_->SetInt("cartTime", -1);
    prefs_->SetInt("max", INT_MAX);
    prefs_->SetInt("min", INT_MIN);
    prefs_->SetString("LaunchDate", "2024-05-01 10:00");
    prefs_->SetString("empty", "");
    prefs_->SetInt("currency", 10);
    prefs_->SetInt("currency", 25);  // overwritten
    prefs_->SetInt("switched", 1);
    prefs_->SetString("switched", "now text");  // kind changed
    prefs_->SetInt("gone", 4);
    prefs_->DeleteKey("gone");
    prefs_->DeleteKey("never-there");

    const std::map<std::string, PrefValue> expected = {
        {"LaunchDate", "2024-05-01 10:00"},
        {"cartTime", -1},
        {"currency", 25},
        {"empty", ""},
        {"level", 3},
        {"max", INT_MAX},
        {"min", INT_MIN},
        {"switched", "now text"},
    };
    EXPECT_EQ(Contents(*prefs_), expected);
    Reopen();
    EXPECT_EQ(Contents(*prefs_), expected);
    EXPECT_TRUE(errors_.Lines().empty());
}

TEST_F(PrefsStoreTest, AReadOfTheOtherKindGivesTheDefault) {
    prefs_->SetInt("number", 7);
    prefs_->SetString("text", "12");

    EXPECT_TRUE(prefs_->HasKey("number"));
    EXPECT_TRUE(prefs_->HasKey("text"));
    EXPECT_FALSE(prefs_->HasKey("absent"));
    EXPECT_EQ(prefs_->GetInt("text", -1), -1);
    EXPECT_EQ(prefs_->GetString("number", "fallback"), "fallback");
    EXPECT_EQ(prefs_->GetInt("absent", 5), 5);
    EXPECT_EQ(prefs_->GetString("absent"), "");
    EXPECT_EQ(prefs_->GetInt("number", -1), 7);
    EXPECT_EQ(prefs_->GetString("text"), "12");
    // Text where a number is expected is said once, with its key and what it holds.
    EXPECT_TRUE(errors_.Has({"'text'", "holds text \"12\" where a number is expected"}));
    const std::size_t said = errors_.Lines().size();
    prefs_->GetInt("text", -1);
    EXPECT_EQ(errors_.Lines().size(), said);
}

TEST_F(PrefsStoreTest, ReadsCreateNothing) {
    prefs_->GetInt("level", 1);
    prefs_->GetString("name", "x");
    prefs_->HasKey("other");
    Reopen();
    EXPECT_TRUE(Contents(*prefs_).empty());
}

// A reserved key is only room for a later write: it reads and stores as though never named,
// and its first write (of either kind) is kept like any other.
TEST_F(PrefsStoreTest, AReservedKeyIsAbsentUntilItsFirstWrite) {
    prefs_->SetInt("held", 2);
    for (const char* key : {"reward", "label", "dropped", "held"}) prefs_->ReserveKey(key);
    prefs_->ReserveKey("reward");  // twice: still one entry ahead

    EXPECT_FALSE(prefs_->HasKey("reward"));
    EXPECT_EQ(prefs_->GetInt("reward", -1), -1);
    EXPECT_EQ(prefs_->GetString("label", "none"), "none");
    EXPECT_EQ(prefs_->GetInt("held"), 2) << "reserving a held key leaves its value";
    EXPECT_EQ(Contents(*prefs_), (std::map<std::string, PrefValue>{{"held", 2}}));
    Reopen();
    EXPECT_EQ(Contents(*prefs_), (std::map<std::string, PrefValue>{{"held", 2}}))
        << "nothing reserved reached the file";

    for (const char* key : {"reward", "label", "dropped"}) prefs_->ReserveKey(key);
    prefs_->SetInt("reward", 1);
    prefs_->SetString("label", "gold");
    prefs_->DeleteKey("dropped");
    const std::map<std::string, PrefValue> expected = {
        {"held", 2}, {"label", "gold"}, {"reward", 1}};
    EXPECT_EQ(Contents(*prefs_), expected);
    EXPECT_EQ(prefs_->GetInt("reward"), 1);
    Reopen();
    EXPECT_EQ(Contents(*prefs_), expected);
    EXPECT_TRUE(errors_.Lines().empty());
}

// Rows another program (or damage) left behind: reported by key, read as absent, kept in
// the file until the game writes that key itself.
TEST_F(PrefsStoreTest, UnrepresentableRowsAreReportedAndKept) {
    prefs_.reset();
    db_.reset();
    RawDb(path_).Exec(
        "INSERT INTO prefs VALUES('real', 1.5), ('huge', 9000000000), ('blob', x'00ff'),"
        " ('fine', 4)");

    Reopen();

    for (const char* key : {"real", "huge", "blob"}) {
        EXPECT_TRUE(errors_.Has({std::string("'") + key + "'", path_})) << key;
        EXPECT_FALSE(prefs_->HasKey(key)) << key;
        EXPECT_EQ(prefs_->GetInt(key, -3), -3) << key;
    }
    EXPECT_EQ(prefs_->GetInt("fine"), 4);
    EXPECT_EQ(RawDb(path_).QueryText("SELECT value FROM prefs WHERE key = 'huge'"), "9000000000");

    prefs_->SetInt("huge", 6);
    Reopen();
    EXPECT_EQ(prefs_->GetInt("huge"), 6);
}

}  // namespace
