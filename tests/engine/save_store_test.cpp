// The file save store: the three kinds round-trip exactly, maps keep their order, kinds
// stay apart, and a damaged row loads as the default with its identifier reported.

#include "engine/storage/save_store.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/engine/storage_test_support.h"

namespace {

using engine::Color;
using engine::Database;
using engine::IntMap;
using engine::SaveStore;
using engine::Value;
using storage_test::ErrorLog;
using storage_test::RawDb;
using storage_test::TempDir;

// Lists the pairs in the map's own iteration order, so comparing the result checks order as well
// as content.
std::vector<std::pair<int, int>> Entries(const IntMap& map) {
    return {map.begin(), map.end()};
}

class SaveStoreTest : public ::testing::Test {
protected:
    // Drops the store before replacing the database it was built on, then opens the same path
    // again, so that later loads must come from the file and not from anything the old objects
    // held.
    void Reopen() {
        saves_.reset();
        db_ = Database::Open(path_);
        ASSERT_TRUE(db_);
        saves_ = std::make_unique<SaveStore>(*db_);
    }

    ErrorLog errors_;
    TempDir dir_;
    // Declaration order matters from here on: the path needs the directory, the database needs the
    // path and the store needs the database. Destruction runs in reverse, so the store goes first
    // and the directory outlives the open file.
    std::string path_ = dir_.File("progress.db");
    std::unique_ptr<Database> db_ = Database::Open(path_);
    std::unique_ptr<SaveStore> saves_ = std::make_unique<SaveStore>(*db_);
};

TEST_F(SaveStoreTest, EachKindRoundTripsExactlyOverAReopen) {
    IntMap built;
    built.Set(7, 1);
    built.Set(2, 5);
    built.Set(11, 0);
    built.Set(2, 6);  // an update keeps the key where it first went
    // Covers a negative number, zero and both ends of the int range.
    const std::vector<int> indices = {3, -1, 0, INT_MAX, INT_MIN};
    // 0.1, 1/3 and 0.73 have no exact binary form, so text written with too few digits would read
    // back as other floats.
    const Color color{0.1f, 1.0f / 3.0f, 0.0f, 0.73f};

    saves_->Save("CONSTRUCTION_House", built);
    saves_->Save("BUILT_ITEMSLevelDog", indices);
    saves_->Save("SAVE_COLORS2", color);
    saves_->Save("CONSTRUCTION_Empty", IntMap{});
    saves_->Save("BUILT_ITEMSLevelPool", std::vector<int>{});
    Reopen();

    // The defaults passed in this test differ from what was saved, so a load that fell back would
    // show.
    const IntMap loaded = saves_->Load("CONSTRUCTION_House", IntMap{{99, 99}});
    EXPECT_EQ(Entries(loaded), (std::vector<std::pair<int, int>>{{7, 1}, {2, 6}, {11, 0}}));
    EXPECT_EQ(saves_->Load("BUILT_ITEMSLevelDog", std::vector<int>{42}), indices);
    EXPECT_EQ(saves_->Load("SAVE_COLORS2", Color::Black()), color);
    // Saved empty is not absent: it loads empty, not as the default.
    EXPECT_TRUE(saves_->Load("CONSTRUCTION_Empty", IntMap{{1, 1}}).Empty());
    EXPECT_TRUE(saves_->Load("BUILT_ITEMSLevelPool", std::vector<int>{1}).empty());
    EXPECT_TRUE(errors_.Lines().empty());
}

TEST_F(SaveStoreTest, AbsentOrOtherKindLoadsTheDefault) {
    saves_->Save("list", std::vector<int>{1, 2});
    saves_->Save("list", Color::White());  // a save replaces the kind too

    EXPECT_TRUE(saves_->Exists("list"));
    EXPECT_FALSE(saves_->Exists("absent"));
    // The row now holds a colour, so asking for a list or a map gives the caller's default. This
    // counts as an ordinary miss, not as damage: the error log stays empty.
    EXPECT_EQ(saves_->Load("list", std::vector<int>{9}), std::vector<int>{9});
    EXPECT_EQ(Entries(saves_->Load("list", IntMap{{4, 4}})),
              (std::vector<std::pair<int, int>>{{4, 4}}));
    EXPECT_EQ(saves_->Load("list", Color::Black()), Color::White());
    EXPECT_EQ(saves_->Load("absent", Color::Clear()), Color::Clear());
    EXPECT_TRUE(errors_.Lines().empty());
}

TEST_F(SaveStoreTest, EraseAllEmptiesOnlyTheSaveStore) {
    saves_->Save("CONSTRUCTION_House", IntMap{{0, 1}});
    saves_->Save("SAVE_COLORS0", Color::Black());
    // Puts a row in another table of the same file, which EraseAll must leave alone.
    RawDb(path_).Exec("INSERT INTO prefs VALUES('level', 3)");

    saves_->EraseAll();
    Reopen();

    EXPECT_FALSE(saves_->Exists("CONSTRUCTION_House"));
    EXPECT_FALSE(saves_->Exists("SAVE_COLORS0"));
    EXPECT_EQ(RawDb(path_).QueryText("SELECT value FROM prefs WHERE key = 'level'"), "3");
}

TEST_F(SaveStoreTest, ForEachGivesEveryValueAsADocument) {
    saves_->Save("b_map", IntMap{{5, 2}, {1, 3}});
    saves_->Save("a_list", std::vector<int>{4, 1});
    saves_->Save("c_color", Color{0.5f, 0.25f, 1.0f, 0.0f});

    Value all = Value::MakeObject();
    saves_->ForEach([&](const std::string& id, const Value& value) { all.Set(id, value); });

    Value expected = Value::MakeObject();
    Value list = Value::MakeArray();
    list.Push(4);
    list.Push(1);
    expected.Set("a_list", list);
    // Map keys turn into strings, since object members are named by text; the values stay numbers.
    Value map = Value::MakeObject();
    map.Set("5", 2);
    map.Set("1", 3);
    expected.Set("b_map", map);
    Value color = Value::MakeObject();
    // These four channel values are exact in both float and double, so widening them cannot upset
    // the equality check.
    color.Set("r", 0.5);
    color.Set("g", 0.25);
    color.Set("b", 1.0);
    color.Set("a", 0.0);
    expected.Set("c_color", color);
    EXPECT_EQ(all, expected) << engine::ToJson(all);
}

// Rows as damage or a hand edit could leave them; each must load as the default, name its
// identifier in the error, and stay in the file.
TEST_F(SaveStoreTest, ADamagedRowLoadsTheDefaultAndIsReported) {
    struct Case {
        const char* kind;
        const char* data;
    };
    // The maps have a key that is no number, a repeated key, a trailing comma and a missing value;
    // the lists have an empty element, a fraction and a number too large for int; the colours have
    // three channels, five channels and letters.
    const Case cases[] = {
        {"intmap", "1:2,x:3"},      {"intmap", "1:2,1:3"},
        {"intmap", "1:2,"},         {"intmap", "1"},
        {"intlist", "1,,2"},        {"intlist", "1,2.5"},
        {"intlist", "99999999999"}, {"color", "1,0,0"},
        {"color", "1,0,0,1,1"},     {"color", "r,g,b,a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " '" + c.data + "'");
        // Without this, the error from an earlier case could satisfy the check for a later one.
        errors_.Clear();
        // Written with plain SQL, since Save would not produce such text. Replacing the same
        // identifier each time keeps a single row in the table.
        RawDb(path_).Exec(std::string("INSERT OR REPLACE INTO saves VALUES('damaged', '") + c.kind +
                          "', '" + c.data + "')");

        const std::string kind = c.kind;
        if (kind == "intmap")
            EXPECT_EQ(Entries(saves_->Load("damaged", IntMap{{8, 8}})),
                      (std::vector<std::pair<int, int>>{{8, 8}}));
        else if (kind == "intlist")
            EXPECT_EQ(saves_->Load("damaged", std::vector<int>{8}), std::vector<int>{8});
        else
            EXPECT_EQ(saves_->Load("damaged", Color::Clear()), Color::Clear());
        EXPECT_TRUE(errors_.Has({"'damaged'", "damaged:"}))
            << ::testing::PrintToString(errors_.Lines());
        // Loading must not delete or repair the row, so the damaged text is still there to look
        // at.
        EXPECT_TRUE(saves_->Exists("damaged"));

        // A state dump still shows the row, as its stored text.
        Value shown;
        // The callback overwrites its result on each call, which is enough because the table has
        // one row.
        saves_->ForEach([&](const std::string&, const Value& value) { shown = value; });
        EXPECT_EQ(shown, Value(c.data));
    }
}

}  // namespace
