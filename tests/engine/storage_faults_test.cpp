// Faults while the game runs: a write the database refuses is kept, read back and written
// later; a damaged row costs only that row, and the file is copied aside before a rewrite.
#include <gtest/gtest.h>

#include "engine/storage/storage.h"
#include "engine/storage/storage_transaction.h"
#include "tests/engine/storage_test_support.h"

namespace {

using engine::IntMap;
using engine::Storage;
using storage_test::ErrorLog;
using storage_test::RawDb;
using storage_test::TempDir;

class StorageFaultsTest : public ::testing::Test {
protected:
    StorageFaultsTest() { EXPECT_TRUE(Storage::Open(path_)); }
    ~StorageFaultsTest() override { Storage::Close(); }

    ErrorLog errors_;
    TempDir dir_;
    std::string path_ = dir_.File("progress.db");
};

// Another program holds the write lock (as a second game or a backup tool would): a step's
// writes are kept and read back as written, and stored once the lock is gone.
TEST_F(StorageFaultsTest, WritesRefusedByAForeignLockAreKeptAndRetried) {
    Storage::Prefs().SetInt("level", 1);
    {
        RawDb foreign(path_);
        ASSERT_EQ(foreign.Exec("BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('other', 5)"), "");
        {
            engine::StorageTransaction step;
            Storage::Prefs().SetInt("level", 2);
            Storage::Saves().Save("building", IntMap{{0, 5}});
        }
        Storage::Prefs().SetString("name", "kept");
        EXPECT_EQ(Storage::UnsavedCount(), 3u);
        EXPECT_TRUE(errors_.Has({"'level'", "kept and retried"}))
            << ::testing::PrintToString(errors_.Lines());
        EXPECT_EQ(Storage::Prefs().GetInt("level"), 2);
        EXPECT_EQ(Storage::Saves().Load("building", IntMap{}), (IntMap{{0, 5}}));
        EXPECT_TRUE(Storage::Saves().Exists("building"));

        Storage::RetryUnsaved();  // still locked: nothing is lost
        EXPECT_EQ(Storage::UnsavedCount(), 3u);
        foreign.Exec("ROLLBACK");
    }
    Storage::RetryUnsaved();
    EXPECT_EQ(Storage::UnsavedCount(), 0u);
    Storage::Close();

    RawDb file(path_);
    EXPECT_EQ(file.QueryText("SELECT value FROM prefs WHERE key = 'level'"), "2");
    EXPECT_EQ(file.QueryText("SELECT value FROM prefs WHERE key = 'name'"), "kept");
    EXPECT_EQ(file.QueryText("SELECT data FROM saves WHERE id = 'building'"), "0:5");
    EXPECT_EQ(file.QueryText("SELECT value FROM prefs WHERE key = 'other'"), "<none>");
}

TEST_F(StorageFaultsTest, ADamagedRowLosesOnlyItselfAndTheFileIsCopiedBeforeARewrite) {
    Storage::Saves().Save("good", IntMap{{1, 2}});
    Storage::Close();
    RawDb(path_).Exec("INSERT INTO saves VALUES('bad', 'intmap', '1:2,x:3')");
    ASSERT_TRUE(Storage::Open(path_));

    EXPECT_EQ(Storage::Saves().Load("bad", IntMap{{9, 9}}), (IntMap{{9, 9}}));
    EXPECT_EQ(Storage::Saves().Load("good", IntMap{}), (IntMap{{1, 2}}));
    EXPECT_TRUE(errors_.Has({"'bad'", "damaged"}));
    EXPECT_TRUE(dir_.FilesStartingWith("progress.db.damaged-").empty()) << "nothing written yet";

    Storage::Saves().Save("bad", IntMap{{3, 4}});
    std::vector<std::string> copies = dir_.FilesStartingWith("progress.db.damaged-");
    std::erase_if(copies, [](const std::string& name) { return name.ends_with("-wal"); });
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(errors_.Has({"copied to", copies[0]}));
    RawDb copy(dir_.File(copies[0]));
    EXPECT_EQ(copy.QueryText("SELECT data FROM saves WHERE id = 'bad'"), "1:2,x:3");
    EXPECT_EQ(copy.QueryText("SELECT data FROM saves WHERE id = 'good'"), "1:2");
    EXPECT_EQ(Storage::Saves().Load("bad", IntMap{}), (IntMap{{3, 4}}));
}

}  // namespace
