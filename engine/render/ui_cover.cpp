#include "engine/render/ui_cover.h"

namespace engine {
namespace {

constexpr ImU32 kOpaque = 0xFFu << IM_COL32_A_SHIFT;

bool Covers(const ImVec4& clip, ImVec2 screen) {
    return clip.x <= 0 && clip.y <= 0 && clip.z >= screen.x && clip.w >= screen.y;
}

// The colour of the six indices from `at` when they are a rectangle as ImDrawList::PrimRect
// writes it (corners a, b, c, d clockwise from the top left; triangles a b c and a c d), in one
// opaque plain colour over the whole screen.
std::optional<ImU32> CoverAt(const ImDrawList& list, const ImDrawCmd& cmd, unsigned at,
                             ImVec2 screen, ImVec2 whiteUv) {
    const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset + at;
    const unsigned a = idx[0];
    if (idx[1] != a + 1 || idx[2] != a + 2 || idx[3] != a || idx[4] != a + 2 || idx[5] != a + 3)
        return std::nullopt;
    const unsigned first = cmd.VtxOffset + a;
    if (first + 4 > static_cast<unsigned>(list.VtxBuffer.Size)) return std::nullopt;
    const ImDrawVert* v = list.VtxBuffer.Data + first;
    for (int i = 0; i < 4; ++i)
        if ((v[i].col & kOpaque) != kOpaque || v[i].col != v[0].col || v[i].uv.x != whiteUv.x ||
            v[i].uv.y != whiteUv.y)
            return std::nullopt;
    const ImVec2 topLeft = v[0].pos, bottomRight = v[2].pos;
    const bool rectangle = v[1].pos.x == bottomRight.x && v[1].pos.y == topLeft.y &&
                           v[3].pos.x == topLeft.x && v[3].pos.y == bottomRight.y;
    if (!rectangle || topLeft.x > 0 || topLeft.y > 0 || bottomRight.x < screen.x ||
        bottomRight.y < screen.y)
        return std::nullopt;
    return v[0].col;
}

struct Found {
    int list = -1;
    int cmd = -1;
    unsigned end = 0;  // indices of the command up to the rectangle's last
    ImU32 color = 0;
};

}  // namespace

std::optional<ImU32> DropCoveredDrawing(ImDrawData& data, ImVec2 screen, const WhiteTexel& white) {
    Found found;
    // What a callback changes cannot be dropped safely: no cover after one counts.
    bool callback = false;
    for (int l = 0; l < data.CmdListsCount && !callback; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        for (int c = 0; c < list.CmdBuffer.Size && !callback; ++c) {
            const ImDrawCmd& cmd = list.CmdBuffer[c];
            callback = cmd.UserCallback != nullptr;
            if (callback || cmd.TextureId != white.texture || !Covers(cmd.ClipRect, screen))
                continue;
            for (unsigned at = 0; at + 6 <= cmd.ElemCount; at += 3)
                if (const std::optional<ImU32> color = CoverAt(list, cmd, at, screen, white.uv))
                    found = {l, c, at + 6, *color};
        }
    }
    if (found.list < 0) return std::nullopt;
    for (int l = 0; l < found.list; ++l) data.CmdLists[l]->CmdBuffer.resize(0);
    ImDrawList& list = *data.CmdLists[found.list];
    ImDrawCmd& cmd = list.CmdBuffer[found.cmd];
    cmd.IdxOffset += found.end;
    cmd.ElemCount -= found.end;
    if (found.cmd > 0)
        list.CmdBuffer.erase(list.CmdBuffer.begin(), list.CmdBuffer.begin() + found.cmd);
    return found.color;
}

}  // namespace engine
