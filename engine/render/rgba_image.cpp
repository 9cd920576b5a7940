/*
 * Looks up single pixels of a CPU picture and writes it out as a PNG through stb_image_write.
 */
#include "engine/render/rgba_image.h"

#include <stb_image_write.h>

namespace engine {

Color RgbaImage::Pixel(int x, int y) const {
    if (Empty()) return Color::Clear();
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // Rows follow one another at four bytes a pixel: in a picture 10 wide, (3, 2) starts at (2 *
    // 10 + 3) * 4 = 92.
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)) *
                   4;
    return Color::FromRgba8(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

std::string WritePng(const RgbaImage& image, const std::string& path) {
    if (image.Empty()) return "nothing to write to '" + path + "': the picture is empty";
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4))
        return "cannot write the PNG file '" + path + "'";
    return {};
}

}  // namespace engine
