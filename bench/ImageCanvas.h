#pragma once

#include <memory>

class CDC;
class QImage;

// A white image of width by height pixels with a device context of no window
// over it, set up as the PNG export sets up its image: the layer's pixel lines
// and the screen font. A Qt application must exist while it lives.
class ImageCanvas {
public:
    ImageCanvas(int width, int height);
    ~ImageCanvas();
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    CDC* dc();
    // What has been drawn so far.
    const QImage& image() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
