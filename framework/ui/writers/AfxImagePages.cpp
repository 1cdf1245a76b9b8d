#include "AfxImagePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The pages are taken in parts that each fill whole 2 MiB stretches of the
// pixels, which begin on such a boundary: the system keeps the entries of
// each 2 MiB of pages under a lock of its own, which threads filling the same
// stretch wait for. In parts of 2 MiB a 7680x2160 image's 66 MB took 4.5 ms
// on 8 threads against 25 on one, and no more processor time; in parts of
// 256 KiB the whole export took 1.6 times the processor time. An image under
// four such parts is shared in four, of at least 256 KiB: a 640x480 image's
// 1.2 MB took 0.45 ms on one thread, 0.26 in five parts.
constexpr size_t kStretchBytes = size_t(2) << 20;
constexpr size_t kSmallImageParts = 4;
constexpr size_t kLeastPartBytes = size_t(256) << 10;
// Giving pages back is not shared so well: the system frees them under locks
// the threads then wait for. Measured on a 7680x2160 image, in 1, 2, 4 and 8
// parts: 7 to 9, 4.1 to 4.8, 4.0 and 2.9 ms, taking 7 to 9, 7 to 9, 13 and
// 17 to 19 ms of processor time. Parts of this size are the halves and thirds
// of the large images, which take about as little time as one part.
constexpr size_t kReleasePartBytes = size_t(24) << 20;

size_t pageBytes()
{
    static const size_t bytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return bytes;
}

int partCountOf(size_t length, size_t partBytes)
{
    return static_cast<int>(std::max<size_t>(1, (length + partBytes - 1) / partBytes));
}

} // namespace

std::unique_ptr<AfxImagePages> AfxImagePages::Make(int width, int height)
{
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / 4)
        return nullptr;
    const size_t rowBytes = 4 * static_cast<size_t>(width);
    const size_t length = rowBytes * static_cast<size_t>(height);
    // Mapped a stretch longer, then cut to begin on a stretch's boundary.
    const size_t page = pageBytes();
    const size_t mappedLength = (length + page - 1) / page * page;
    void* mapped = mmap(nullptr, mappedLength + kStretchBytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kStretchBytes - 1) / kStretchBytes * kStretchBytes;
    auto* pixels = reinterpret_cast<unsigned char*>(aligned);
    if (aligned > start)
        munmap(mapped, aligned - start);
    munmap(pixels + mappedLength, kStretchBytes - (aligned - start));
    QImage image(pixels, width, height, static_cast<qsizetype>(rowBytes), QImage::Format_RGB32);
    if (image.isNull()) {
        munmap(pixels, length);
        return nullptr;
    }
    return std::unique_ptr<AfxImagePages>(new AfxImagePages(pixels, length, std::move(image)));
}

AfxImagePages::AfxImagePages(unsigned char* pixels, size_t length, QImage image)
    : m_pPixels(pixels), m_length(length), m_image(std::move(image))
{
}

AfxImagePages::~AfxImagePages()
{
    m_image = QImage();
    if (m_pPixels)
        munmap(m_pPixels, m_length);
}

void AfxImagePages::FillWhite(const AfxPartRunner& runParts)
{
    unsigned char* const pixels = m_pPixels;
    const size_t length = m_length;
    const size_t partBytes =
        length >= kSmallImageParts * kStretchBytes
            ? kStretchBytes
            : std::max(kLeastPartBytes, (length + kSmallImageParts - 1) / kSmallImageParts);
    // White in Format_RGB32 is every byte 0xFF.
    runParts(partCountOf(length, partBytes), [pixels, length, partBytes](int part) {
        const size_t first = partBytes * static_cast<size_t>(part);
        std::fill(pixels + first, pixels + std::min(length, first + partBytes), std::uint8_t{0xFF});
    });
}

void AfxImagePages::Release(const AfxPartRunner& runParts)
{
    m_image = QImage();
    if (!m_pPixels)
        return;
    // Unmapping holds the process's map of memory for its whole length, one
    // thread at a time; dropping the pages' contents in parts does not, so
    // the parts go together and the unmapping that follows finds no pages.
    const size_t page = pageBytes();
    const size_t pageCount = (m_length + page - 1) / page;
    const int partCount = partCountOf(m_length, kReleasePartBytes);
    unsigned char* const pixels = m_pPixels;
    runParts(partCount, [pixels, page, pageCount, partCount](int part) {
        const size_t first = pageCount * static_cast<size_t>(part) / partCount;
        const size_t end = pageCount * static_cast<size_t>(part + 1) / partCount;
        if (end > first)
            madvise(pixels + first * page, (end - first) * page, MADV_DONTNEED);
    });
    munmap(m_pPixels, m_length);
    m_pPixels = nullptr;
}
