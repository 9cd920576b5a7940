// The on-screen notice that progress cannot be saved follows the store: up while another
// program's lock refuses the writes, still up while a retry is refused, gone once they are
// stored.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "game/ui/save_notice.h"
#include "tests/engine/storage_test_support.h"
#include "tests/support/test_world.h"

namespace {

using engine::Storage;

TEST(SaveNotice, ShownWhileWritesAreRefusedAndHiddenOnceTheyAreStored) {
    testing_support::TestWorld world;
    storage_test::TempDir dir;
    const std::string path = dir.File("progress.db");
    ASSERT_TRUE(Storage::Open(path));
    ASSERT_EQ(game::AddSaveNotice(world.Engine()), "");
    world.Step();
    engine::Node* banner = world.Engine().PersistentScene().Find("SaveNotice/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->ActiveSelf());

    world.ExpectError("kept and retried");
    {
        storage_test::RawDb foreign(path);
        ASSERT_EQ(foreign.Exec("BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('other', 5)"), "");
        Storage::Prefs().SetInt("level", 2);
        world.Step();
        EXPECT_TRUE(banner->ActiveSelf());
        world.ExpectError("cannot start a transaction");
        Storage::RetryUnsaved();
        world.Step();
        EXPECT_TRUE(banner->ActiveSelf()) << "a refused retry keeps it up";
        foreign.Exec("ROLLBACK");
    }
    Storage::RetryUnsaved();
    world.Step();
    EXPECT_FALSE(banner->ActiveSelf());
    Storage::Close();
}

}  // namespace
