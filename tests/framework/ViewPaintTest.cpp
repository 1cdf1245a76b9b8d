#include "StartedTestApp.h"

#include "drawing/CDC.h"
#include "drawing/CPen.h"
#include "windows/CView.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <new>

namespace {

// Draws a black line along its second row, then runs out of memory.
class OutOfMemoryView : public CView {
    DECLARE_DYNCREATE(OutOfMemoryView)
public:
    void OnDraw(CDC* pDC) override
    {
        ++s_nPaints;
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(0, 1);
        pDC->LineTo(50, 1);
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
    for (int paint = 1; paint <= 2; ++paint) {
        const QImage shown = pView->widget()->grab().toImage();
        EXPECT_EQ(OutOfMemoryView::s_nPaints, paint);
        EXPECT_EQ(shown.pixel(10, 1), qRgb(0, 0, 0)) << "paint " << paint;
        EXPECT_NE(shown.pixel(10, 3), qRgb(0, 0, 0)) << "paint " << paint;
    }
}

} // namespace
