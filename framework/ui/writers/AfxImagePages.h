#pragma once

#include <afx/ui/writers/AfxPngEncoder.h>

#include <QImage>

#include <cstddef>
#include <memory>

// The pixels of a Format_RGB32 image in memory mapped for them alone, so that
// the threads runParts gives can take and give back its pages together. A
// large image's pages cost the kernel more than drawing or encoding it: on one
// thread, touching the 66 MB of a 7680x2160 image for the first time took 25
// ms and giving them back 7 ms; in parts on 8 threads 4.5 and 2.5 ms.
class AfxImagePages {
public:
    // An image of width by height pixels whose pages are not yet taken; null
    // when the memory cannot be mapped or the size is not one an image can take.
    static std::unique_ptr<AfxImagePages> Make(int width, int height);

    AfxImagePages(const AfxImagePages&) = delete;
    AfxImagePages& operator=(const AfxImagePages&) = delete;
    // Gives the pages back on the calling thread, if Release has not.
    ~AfxImagePages();

    // The image drawn on. It holds no pixels of its own: nothing may keep a
    // copy of it past Release.
    QImage& Image() { return m_image; }

    // Makes every pixel white, filled in parts on runParts, so that each page
    // is first touched by the thread that fills it.
    void FillWhite(const AfxPartRunner& runParts);

    // Gives the pixels' pages back to the system in parts on runParts; the
    // image is null afterwards.
    void Release(const AfxPartRunner& runParts);

private:
    AfxImagePages(unsigned char* pixels, size_t length, QImage image);

    unsigned char* m_pPixels;
    size_t m_length;
    QImage m_image;
};
