/*
 * Reports a check's fault through LoadContext::Fail, with the field set for that message only.
 */
#include "engine/reflect/check_report.h"

#include "engine/reflect/load_context.h"

namespace engine {

void CheckReport::Fail(std::string_view field, const std::string& message) {
    ctx_.field = std::string(field);
    ctx_.Fail(message);
    ctx_.field.clear();
}

}  // namespace engine
