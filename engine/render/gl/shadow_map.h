#pragma once
// The sun's depth map: a depth texture with hardware comparison and filtering, so each shadow
// tap is already a soft 2×2 blend.

namespace engine::gl {

class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the map as the render target and clears it.
    void BeginPass() const;
    unsigned DepthTexture() const { return texture_; }
    int Size() const { return size_; }

private:
    int size_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
};

}  // namespace engine::gl
