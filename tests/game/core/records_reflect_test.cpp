/*
 * Reads small JSON snippets into game records through the engine's reflection, the way level data
 * fills them. The fixture supplies a scene with two named nodes, so node members can be checked by
 * pointer, and enums are read from their member names.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/value.h"
#include "engine/reflect/fields.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/core/enums.h"
#include "game/core/mesh_id_pair.h"
#include "game/core/trajectory.h"

namespace {

// Level data names these records' members; a misspelt field name fails the whole scene.
class LevelDataRecords : public ::testing::Test {
protected:
    template <class T>
    T Read(const std::string& json) {
        engine::Value value;
        std::string error;
        EXPECT_TRUE(engine::ParseJson(json, value, error)) << error;
        engine::LoadContext ctx;
        // Node names in the JSON are looked up in this scene, where Start and End exist.
        ctx.scene = &engine.ActiveScene();
        T out{};
        engine::TypeOf<T>::Get().Read(value, &out, ctx);
        // Runs before the errors are read, so a reference that fails to resolve also fails the
        // test.
        ctx.ResolvePending();
        for (const std::string& e : ctx.errors) ADD_FAILURE() << e;
        return out;
    }

    engine::Engine engine;
    // Must stay declared after engine, since members are initialised in declaration order.
    engine::Node* start = engine.ActiveScene().CreateNode("Start");
    engine::Node* end = engine.ActiveScene().CreateNode("End");
};

TEST_F(LevelDataRecords, TrajectoryReadsBothNodes) {
    const auto t = Read<game::Trajectory>(R"({"Origin": "Start", "Target": "End"})");
    EXPECT_EQ(t.Origin, start);
    EXPECT_EQ(t.Target, end);
}

TEST_F(LevelDataRecords, MeshIdPairReadsNodeAndMaterialIndex) {
    const auto pair = Read<game::MeshIdPair>(R"({"mesh": "End", "materialIndex": 2})");
    EXPECT_EQ(pair.mesh, end);
    EXPECT_EQ(pair.materialIndex, 2);
}

TEST_F(LevelDataRecords, EnumsAreWrittenByMemberName) {
    // The inner quotes belong to the JSON, making the value a string.
    EXPECT_EQ(Read<game::BuildingsType>(R"("VIPZone")"), game::BuildingsType::VIPZone);
    EXPECT_EQ(Read<game::PartType>(R"("Dynamit")"), game::PartType::Dynamit);
}

}  // namespace
