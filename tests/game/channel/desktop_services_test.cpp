/*
 * Covers the desktop channel's smaller services: saved archives, blocked words, gift codes and
 * resource queries. Calls go through the facade and their answers are read from heard after a
 * step, while the archive store and the mask word loader are also built directly to test damaged
 * files. Archives live in one file in the data directory, so a second store on the same folder
 * plays the part of a new run.
 */
#include <gtest/gtest.h>

#include "engine/base/value.h"
#include "game/channel/desktop/desktop_archive_store.h"
#include "game/channel/desktop/sdk_interface_desktop.h"
#include "game/channel/ivra_mask_word_manager.h"
#include "game/channel/sdk_manager.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/support/test_world.h"

namespace {

using channel_test::Calls;

class DesktopServicesTest : public ::testing::Test {
protected:
    DesktopServicesTest() {
        facade();
        world.Step();  // past the channel's report of its initialisation
        channel_test::RecordAllCallbacks(heard);
    }
    game::SDKManager& facade() { return game::SDKManager::Instance(); }
    // The "gameArchive" field of the last archive answer.
    std::string LastArchive() {
        const std::string prefix = "archive ";
        engine::Value answer;
        std::string error;
        EXPECT_TRUE(!heard.empty() && heard.back().starts_with(prefix));
        EXPECT_TRUE(engine::ParseJson(heard.back().substr(prefix.size()), answer, error)) << error;
        const engine::Value* archive = answer.Find("gameArchive");
        return archive && archive->IsString() ? archive->AsString() : "<none>";
    }

    // Declared before world, so the scratch folder is already the data directory when the world is
    // built and is removed only after the world is gone.
    channel_test::DataDirectory data;
    testing_support::TestWorld world;
    channel_test::LogCapture log;
    Calls heard;
};

TEST_F(DesktopServicesTest, TheArchiveIsKeptInTheDataDirectory) {
    facade().setGameArchive("1", R"({"level": 3})");
    world.Step();
    // Saving is answered too, and the answer carries the archive just stored.
    EXPECT_EQ(LastArchive(), R"({"level": 3})");
    const std::string file = data.File(game::DesktopArchiveStore::kFileName);
    EXPECT_NE(channel_test::ReadFile(file).find("level"), std::string::npos);

    // A new run reads it back.
    game::DesktopArchiveStore again(data.Path().string());
    EXPECT_EQ(again.Get("1"), R"({"level": 3})");
    // A version that was never saved reads as an empty text.
    EXPECT_EQ(again.Get("2"), "");

    facade().getGameArchive("1");
    world.Step();
    EXPECT_EQ(LastArchive(), R"({"level": 3})");
    facade().ClearGameArchive("1");
    facade().getGameArchive("1");
    world.Step();
    // After the clear, the answer still has its field, now with an empty text, and a fresh store
    // on the folder finds nothing either.
    EXPECT_EQ(LastArchive(), "");
    EXPECT_EQ(game::DesktopArchiveStore(data.Path().string()).Get("1"), "");
}

TEST_F(DesktopServicesTest, AnUnreadableArchiveIsMovedAsideNotOverwritten) {
    const std::string file = data.File(game::DesktopArchiveStore::kFileName);
    // The JSON breaks off after the key "2". The complete entry "1" is not rescued from it: the
    // whole file counts as unreadable and is kept under a new name, byte for byte.
    channel_test::WriteFile(file, R"({"1": "saved", "2": )");
    game::DesktopArchiveStore store(data.Path().string());
    EXPECT_EQ(store.Get("1"), "");
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_EQ(channel_test::ReadFile(file + ".unreadable"), R"({"1": "saved", "2": )");
    EXPECT_TRUE(store.Set("1", "new"));
    EXPECT_EQ(game::DesktopArchiveStore(data.Path().string()).Get("1"), "new");
}

TEST_F(DesktopServicesTest, AnArchiveOfTheWrongShapeIsRefused) {
    const std::string file = data.File(game::DesktopArchiveStore::kFileName);
    // This file parses, but the value under "1" is an object where a text is expected, so the
    // entry is reported and reads as empty.
    channel_test::WriteFile(file, R"({"1": {"nested": true}})");
    EXPECT_EQ(game::DesktopArchiveStore(data.Path().string()).Get("1"), "");
    EXPECT_TRUE(log.Contains("the archive of version \"1\" is not a text"));
    game::DesktopArchiveStore store(data.Path().string());
    // One byte over the limit is enough for Set to refuse.
    EXPECT_FALSE(store.Set("1", std::string(game::DesktopArchiveStore::kMaxArchiveBytes + 1, 'a')));
}

TEST_F(DesktopServicesTest, BlockedWordsComeFromTheMaskWordAsset) {
    // Three requests in one frame are answered in the order they were made; the empty text counts
    // as clean.
    facade().getBlockedWords("you are SB");
    facade().getBlockedWords("");
    facade().getBlockedWords("a fine house");
    world.Step();
    EXPECT_EQ(heard, (Calls{"words ok contains", "words ok clean", "words ok clean"}));
    EXPECT_FALSE(game::IvraMaskWordManager::Instance().dataArray.empty());
}

TEST_F(DesktopServicesTest, TheMaskWordAssetIsCheckedEntryByEntry) {
    // Used only as a folder to load from. Being newer than data, it is the current data directory
    // until the test ends and then hands back to data.
    channel_test::DataDirectory content;
    std::filesystem::create_directories(content.Path() / "Ivra");
    channel_test::WriteFile(content.File("Ivra/IvraMaskWordData.json"),
                            R"({"dataArray": [{"field": "sb"}, {"field": 3}]})");
    game::IvraMaskWordManager masks;
    std::string error;
    EXPECT_FALSE(game::IvraMaskWordManager::Load(content.Path().string(), masks, error));
    // Entries are counted from zero, so the number in the second entry is reported at index 1.
    EXPECT_NE(error.find("dataArray[1].field must be a non-empty text"), std::string::npos)
        << error;
    // The valid first entry is not kept either: a failed load leaves the list empty.
    EXPECT_TRUE(masks.dataArray.empty());
}

TEST_F(DesktopServicesTest, GiftsAndResourceQueriesAreAnsweredOnTheNextFrame) {
    facade().GetGift("WELCOME");
    facade().QueryGameDate("1.0.1");
    EXPECT_TRUE(heard.empty());
    world.Step();
    // The two spaces after 0 enclose an empty type, and the query's answer is an empty text.
    EXPECT_EQ(heard, (Calls{"redeem 0  unknown gift code", "url "}));
}

}  // namespace
