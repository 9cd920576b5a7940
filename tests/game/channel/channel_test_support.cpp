#include "tests/game/channel/channel_test_support.h"

#include "engine/reflect/component_registry.h"

namespace channel_test {

ENGINE_REGISTER_COMPONENT(FrameProbe)

}  // namespace channel_test
