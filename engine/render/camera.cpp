/*
 * Holds the process-wide screen size, finds the main camera and converts between world positions
 * and screen pixels. View and Projection are multiplied together for the forward direction;
 * ScreenPointToRay goes back using only the field of view and aspect, with no matrix inverse.
 */
#include "engine/render/camera.h"

#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {
int gWidth = 1280;
int gHeight = 720;
}  // namespace

int Screen::Width() {
    return gWidth;
}
int Screen::Height() {
    return gHeight;
}
void Screen::SetSize(int width, int height) {
    // A floor of 1 keeps the divisions by screen size finite when a width or height of 0 comes in.
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}

ENGINE_REGISTER_COMPONENT(Camera)

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    // Asked every frame (UI placement): the look-ups build no lists.
    Scene* scenes[] = {&Engine::Current().ActiveScene(), &Engine::Current().PersistentScene()};
    // Two full passes, so a tagged camera in the persistent scene beats an untagged one in the
    // active scene.
    for (Scene* scene : scenes)
        if (Camera* tagged = scene->FindObjectOfType<Camera>([](const Camera& c) {
                return c.IsActiveAndEnabled() && c.GetNode().CompareTag("MainCamera");
            }))
            return tagged;
    for (Scene* scene : scenes)
        if (Camera* first = scene->FindObjectOfType<Camera>(
                [](const Camera& c) { return c.IsActiveAndEnabled(); }))
            return first;
    return nullptr;
}

Mat4 Camera::View() const {
    // Scale is fixed at one so that a scaled node does not stretch the picture.
    return Mat4::TRS(GetNode().Position(), GetNode().Rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::Projection(float aspect) const {
    return Mat4::Perspective(_fieldOfView, aspect, _near, _far);
}

Mat4 Camera::ViewProjection(Vec2 screenSize) const {
    return Projection(screenSize.x / std::max(1.0f, screenSize.y)) * View();
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
    const Mat4 view = View();
    const Vec3 local = view.MultiplyPoint(world);
    const Vec4 clip =
        (Projection(screenSize.x / std::max(1.0f, screenSize.y)) * view).MultiplyPoint4(world);
    // Points in the camera's own plane have w near 0; the substitute avoids dividing by zero.
    const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const float nx = clip.x / w, ny = clip.y / w;
    return {(nx * 0.5f + 0.5f) * screenSize.x, (0.5f - ny * 0.5f) * screenSize.y, local.z};
}

void Camera::ScreenPointToRay(Vec2 pixel, Vec3& origin, Vec3& direction, Vec2 screenSize) const {
    const float nx = pixel.x / screenSize.x * 2.0f - 1.0f;
    const float ny = 1.0f - pixel.y / screenSize.y * 2.0f;
    // Half the view height at distance 1: for 50 degrees about 0.466, so the top-right corner of
    // 1280 × 720 gives local (0.829, 0.466, 1).
    const float tanHalf = std::tan(_fieldOfView * kDeg2Rad * 0.5f);
    const float aspect = screenSize.x / std::max(1.0f, screenSize.y);
    const Vec3 local{nx * tanHalf * aspect, ny * tanHalf, 1.0f};
    origin = GetNode().Position();
    direction = Normalize(GetNode().Rotation() * local);
}

}  // namespace engine
