#pragma once
// What a structural check of a loaded component reports. The loader runs the checks declared
// with a field table once every reference of the file is resolved, before any hook, so a
// prefab or scene put together wrongly is refused with its file, object path and field:
//
//   template <class F> static void Reflect(F& f) {
//       f.Add("_partsParent", &PartSpawner::_partsParent);
//       f.Check([](const PartSpawner& s, engine::CheckReport& report) {
//           if (s._partsParent && s._partsParent->ChildCount() == 0)
//               report.Fail("_partsParent", "needs a first child marking the pile");
//       });
//   }

#include <string>
#include <string_view>

namespace engine {

struct LoadContext;

class CheckReport {
public:
    explicit CheckReport(LoadContext& ctx) : ctx_(ctx) {}
    // A fault of one field; an empty name blames the component as a whole.
    void Fail(std::string_view field, const std::string& message);

private:
    LoadContext& ctx_;
};

}  // namespace engine
