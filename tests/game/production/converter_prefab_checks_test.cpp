/*
 * Checks that a converter prefab with one mistake is refused with a helpful message, both by the
 * content validator and by the scene loader. The fixture reads the real prefab, WriteBroken
 * replaces one piece of it and saves the result in a temporary directory, and the test then feeds
 * that file to both. A refused scene must also leave no nodes behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/base/value.h"
#include "engine/reflect/prefab.h"
#include "engine/reflect/scene_loader.h"
#include "tests/support/test_world.h"

namespace {

// The converter prefab of the game, broken in one place the way a level designer could.
struct BrokenConverter {
    // Used as the test name and as part of a directory name, so it has to be valid in both.
    const char* what;
    // Has to match the prefab character for character, line breaks and indentation included. The
    // first match is the one replaced.
    const char* from;  // text of the real prefab...
    const char* to;    // ...replaced by this
    // Each piece is searched for on its own in both messages, so their order and the words between
    // them are free.
    std::vector<const char*> expected;
};

class ConverterPrefabChecks : public ::testing::TestWithParam<BrokenConverter> {
protected:
    ConverterPrefabChecks() {
        const std::string real =
            std::string(BRICKHAUL_CONTENT_DIR) + "/prefabs/converters/converter.prefab.json";
        std::string error;
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(engine::ReadTextFile(real, text, error)) << error;
        // The case name and the process id keep cases and parallel test runs out of each other's
        // files.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("brickhaul-" + std::string(GetParam().what) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "broken_converter.prefab.json").string();
    }
    ~ConverterPrefabChecks() override {
        // The cache belongs to the process, so a broken prefab left in it could outlive its file
        // and reach later tests.
        engine::ClearPrefabCache();
        std::filesystem::remove_all(dir);
    }
    void WriteBroken(const BrokenConverter& broken) {
        const std::size_t at = text.find(broken.from);
        // Without this check a changed prefab would make replace() throw on npos instead of saying
        // which text is missing.
        ASSERT_NE(at, std::string::npos) << "the prefab changed: " << broken.from;
        text.replace(at, std::string(broken.from).size(), broken.to);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(path) << text;
    }

    testing_support::TestWorld world;
    std::string text;
    std::filesystem::path dir;
    std::string path;
};

TEST_P(ConverterPrefabChecks, TheValidatorAndTheLoaderRefuseItNamingFilePathAndField) {
    const BrokenConverter& broken = GetParam();
    WriteBroken(broken);

    const std::string validated = engine::ValidateContentFile(path);
    for (const char* piece : broken.expected)
        EXPECT_NE(validated.find(piece), std::string::npos) << validated;
    EXPECT_NE(validated.find(path), std::string::npos) << validated;

    const std::string loaded = engine::LoadSceneText(
        world.Scene(),
        R"({"name": "t", "nodes": [{"name": "Yard", "children": [{"name": "Converter", "prefab": ")" +
            path + R"("}]}]})",
        "yard.scene.json");
    for (const char* piece : broken.expected)
        EXPECT_NE(loaded.find(piece), std::string::npos) << loaded;
    // The closing quote is left out on purpose, so an error on a node below the converter matches
    // as well.
    EXPECT_NE(loaded.find("object 'Yard/Converter"), std::string::npos) << loaded;
    EXPECT_NE(loaded.find(path), std::string::npos) << loaded;
    EXPECT_TRUE(world.Scene().Roots().empty()) << "nothing of a refused file is left";
}

// The second case also removes the comma before "children", which keeps the JSON valid, so the
// refusal is about the missing marker and not about syntax.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConverterPrefabChecks,
    ::testing::Values(BrokenConverter{"pile_reference_missing",
                                      R"("_inputPartsParent": "InputParts",)",
                                      "",
                                      {"component ConvertingConveer", "field '_inputPartsParent'",
                                       "a reference is required"}},
                      BrokenConverter{"pile_without_its_marker",
                                      R"(,
      "children": [{"name": "First", "position": [0, 0.13, -0.63]}])",
                                      "",
                                      {"component ConvertingConveer", "field '_outputPartsParent'",
                                       "needs a first child marking the output pile"}},
                      BrokenConverter{"output_zone_without_a_collect_trigger",
                                      R"("_collectTrigger": "OutputZone")",
                                      R"("_collectTrigger": "OutputPad")",
                                      {"field '_collectTrigger'", "has no CollectTrigger"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

}  // namespace
