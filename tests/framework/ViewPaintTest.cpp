/*
 * Checks how a view copes with an exception while it paints, and how it learns of its size. Each
 * test starts the application with a view class of its own, then works on the view's Qt widget
 * directly. The framework creates the views, so they report through static members, which a test
 * clears after start-up and before the step it measures.
 */
#include "StartedTestApp.h"

#include <afx/ui/drawing/CDC.h>
#include <afx/ui/drawing/CPen.h>
#include <afx/ui/windows/CView.h>

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace {

// Draws a black line along its second row, then runs out of memory.
class OutOfMemoryView : public CView {
    DECLARE_DYNCREATE(OutOfMemoryView)
public:
    void OnDraw(CDC* pDC) override
    {
        // Counted before the throw, so a failed paint counts too.
        ++s_nPaints;
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(0, 1);
        pDC->LineTo(50, 1);
        // The throw destroys the local pen, so the old one must be back in the device context by
        // then.
        pDC->SelectObject(pOldPen);
        throw std::bad_alloc();
    }

    static int s_nPaints;
};

IMPLEMENT_DYNCREATE(OutOfMemoryView, CView)

int OutOfMemoryView::s_nPaints = 0;

TEST(ViewPaintTest, PaintThatRunsOutOfMemoryShowsWhatItDrewAndTheProgramGoesOn)
{
    StartedTestApp run({}, nullptr, RUNTIME_CLASS(OutOfMemoryView));
    ASSERT_TRUE(run.started());
    CView* pView = run.frame()->GetActiveView();
    ASSERT_NE(pView, nullptr);
    OutOfMemoryView::s_nPaints = 0;
    // The second round shows that the view still paints after the first exception.
    for (int paint = 1; paint <= 2; ++paint) {
        // grab() renders the widget at once, so OnDraw has run when it returns.
        const QImage shown = pView->widget()->grab().toImage();
        EXPECT_EQ(OutOfMemoryView::s_nPaints, paint);
        // The line runs from (0, 1) to (50, 1), so (10, 1) lies on it and (10, 3) two rows below.
        EXPECT_EQ(shown.pixel(10, 1), qRgb(0, 0, 0)) << "paint " << paint;
        EXPECT_NE(shown.pixel(10, 3), qRgb(0, 0, 0)) << "paint " << paint;
    }
}

// Keeps every size its OnSize hears of.
class SizeView : public CView {
    DECLARE_DYNCREATE(SizeView)
public:
    void OnDraw(CDC*) override {}
    // Overrides nothing: ON_WM_SIZE in the message map is what leads here.
    void OnSize(UINT nType, int cx, int cy) { s_sizes.push_back({nType, cx, cy}); }

    struct Size {
        UINT nType;
        int cx;
        int cy;
        bool operator==(const Size&) const = default;
    };
    static std::vector<Size> s_sizes;

protected:
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(SizeView, CView)

BEGIN_MESSAGE_MAP(SizeView, CView)
ON_WM_SIZE()
END_MESSAGE_MAP()

std::vector<SizeView::Size> SizeView::s_sizes;

TEST(ViewPaintTest, ResizedViewHearsItsNewClientSizeThroughItsMessageMap)
{
    StartedTestApp run({}, nullptr, RUNTIME_CLASS(SizeView));
    ASSERT_TRUE(run.started());
    CView* pView = run.frame()->GetActiveView();
    ASSERT_NE(pView, nullptr);
    struct Row {
        const char* name;
        int width;
        int height;
    };
    const Row rows[] = {{"wider and taller", 700, 500}, {"narrower", 320, 500}, {"one pixel", 1, 1}};
    for (const Row& row : rows) {
        SizeView::s_sizes.clear();
        pView->widget()->resize(row.width, row.height);
        // Stops the test here if nothing was heard, as back() on an empty vector is undefined.
        ASSERT_FALSE(SizeView::s_sizes.empty()) << row.name;
        // Only the last size counts, so a resize may report more than once.
        EXPECT_EQ(SizeView::s_sizes.back(), (SizeView::Size{SIZE_RESTORED, row.width, row.height}))
            << row.name;
        CRect client;
        pView->GetClientRect(&client);
        // A client rectangle starts at 0, so its right edge equals the width.
        EXPECT_EQ(client.right, row.width) << row.name;
    }
}

} // namespace
