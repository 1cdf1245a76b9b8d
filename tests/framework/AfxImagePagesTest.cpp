#include <afx/ui/drawing/CDC.h>
#include <afx/ui/writers/AfxExportWriters.h>
#include <afx/ui/writers/AfxImagePages.h>

#include "TemporaryFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every part on a thread of its own, all at once, as a pool of many threads
// would take them; the parts run are kept, so a test can see each ran once.
class ThreadPerPart {
public:
    AfxPartRunner Runner()
    {
        return [this](int partCount, const std::function<void(int)>& work) {
            std::vector<std::thread> threads;
            threads.reserve(static_cast<size_t>(partCount));
            for (int part = 0; part < partCount; ++part)
                threads.emplace_back([this, &work, part] {
                    work(part);
                    const std::lock_guard lock(m_mutex);
                    m_runs.push_back(part);
                });
            for (std::thread& thread : threads)
                thread.join();
        };
    }
    std::vector<int> Runs() const { return m_runs; }

private:
    std::mutex m_mutex;
    std::vector<int> m_runs;
};

// The pixels that are not white, counted over every row.
size_t pixelsNotWhite(const QImage& image)
{
    size_t count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += row[x] != 0xFFFFFFFFu;
    }
    return count;
}

struct SizeCase {
    const char* name;
    int width;
    int height;
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.name;
}

class AfxImagePagesTest : public ::testing::TestWithParam<SizeCase> {};

// One pixel; a row of odd width; a small image in a few parts; a tall one
// whose parts end inside its rows; and one of 2 MiB parts and a short last one.
const SizeCase kSizes[] = {
    {"OnePixel", 1, 1},
    {"OddRow", 7, 3},
    {"SmallImage", 640, 480},
    {"TallAndNarrow", 3, 400001},
    {"StretchesAndARest", 1001, 2203},
};

TEST_P(AfxImagePagesTest, FillsEveryPixelWhiteOnAnyThreadsAndGivesThePagesBack)
{
    const SizeCase& c = GetParam();
    for (const bool bThreads : {false, true}) {
        SCOPED_TRACE(bThreads ? "a thread a part" : "in turn");
        const std::unique_ptr<AfxImagePages> pages = AfxImagePages::Make(c.width, c.height);
        ASSERT_TRUE(pages);
        QImage& image = pages->Image();
        ASSERT_EQ(image.size(), QSize(c.width, c.height));
        ASSERT_EQ(image.format(), QImage::Format_RGB32);
        ThreadPerPart threads;
        pages->FillWhite(bThreads ? threads.Runner() : AfxRunPartsInTurn);
        EXPECT_EQ(pixelsNotWhite(image), 0u);
        if (bThreads) {
            const std::vector<int> runs = threads.Runs();
            EXPECT_EQ(std::set<int>(runs.begin(), runs.end()).size(), runs.size()) << "a part ran twice";
        }
        pages->Release(bThreads ? threads.Runner() : AfxRunPartsInTurn);
        EXPECT_TRUE(pages->Image().isNull());
        // Given back once: a second release and the destructor find nothing to do.
        pages->Release(AfxRunPartsInTurn);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, AfxImagePagesTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AfxImagePagesMakeTest, RefusesSizesNoImageTakes)
{
    for (const QSize size : {QSize(0, 5), QSize(5, 0), QSize(-1, 5), QSize(5, -3)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        EXPECT_FALSE(AfxImagePages::Make(size.width(), size.height()));
    }
}

// The PNG written on threads is the one written in turn, byte for byte, and
// white where nothing is drawn: a drawing of some 7 MB of pixels, taken and
// given back in several parts.
TEST(AfxWritePngFileTest, WritesTheSamePngOnThreadsAsInTurn)
{
    const TemporaryFolder folder;
    const AfxDrawing draw = [](CDC* pDC) {
        const CRect stripe(100, 200, 1500, 260);
        pDC->FillSolidRect(&stripe, RGB(200, 0, 0));
    };
    const CSize size(1600, 1200);
    CString reason;
    ThreadPerPart threads;
    ASSERT_TRUE(AfxWritePngFile(folder.pathOf("turn.png").c_str(), size, draw, reason)) << reason.GetString();
    ASSERT_TRUE(AfxWritePngFile(folder.pathOf("threads.png").c_str(), size, draw, reason, threads.Runner()))
        << reason.GetString();
    const std::string inTurn = readWholeFile(folder.pathOf("turn.png"));
    ASSERT_FALSE(inTurn.empty());
    EXPECT_TRUE(inTurn == readWholeFile(folder.pathOf("threads.png")));

    QImage read;
    ASSERT_TRUE(read.load(QString::fromStdString(folder.pathOf("threads.png")), "PNG"));
    ASSERT_EQ(read.size(), QSize(1600, 1200));
    const QImage pixels = read.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(pixels.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(pixels.pixel(1599, 1199), 0xFFFFFFFFu);
    EXPECT_EQ(pixels.pixel(800, 230), qRgb(200, 0, 0));
    EXPECT_EQ(pixelsNotWhite(pixels), size_t{1400} * 60);
}

} // namespace
