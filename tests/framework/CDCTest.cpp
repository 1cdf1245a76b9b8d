/*
 * Checks CDC by letting it draw on a RecordingSurface, whose recorded operations the tests compare
 * as text or by pen and colour. The fixture's device context owns the surface, and the fixture
 * keeps a plain pointer for looking at it. Separate tests cover the window behind a device context
 * and the life of a pen's drawing object.
 */
#include "RecordingSurface.h"
#include "RectPrinter.h"

#include <afx/ui/drawing/CDC.h>

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class RecordingDCTest : public ::testing::Test {
protected:
    RecordingDCTest()
        : m_dc([this] {
              auto surface = std::make_unique<RecordingSurface>(CRect(0, 0, 120, 90));
              // Taken before ownership passes to m_dc; the pointer is good for as long as m_dc
              // keeps the surface.
              m_recording = surface.get();
              return surface;
          }())
    {
    }

    std::vector<std::string> operations() const { return m_recording->descriptions(); }

    // Must stand before m_dc: members are initialised in this order, so below it the nullptr would
    // overwrite what the constructor's lambda stored.
    RecordingSurface* m_recording = nullptr;
    CDC m_dc;
};

TEST_F(RecordingDCTest, StartsWithABlackPenAndBlackTextOnOpaqueWhite)
{
    m_dc.LineTo(3, 4);
    ASSERT_EQ(m_recording->operations().size(), 1u);
    EXPECT_EQ(m_recording->operations()[0].pen, (LOGPEN{PS_SOLID, {0, 0}, RGB(0, 0, 0)}));
    EXPECT_EQ(m_dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(m_dc.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(m_dc.GetBkMode(), OPAQUE);
}

TEST_F(RecordingDCTest, MoveToAndLineToKeepTheCurrentPosition)
{
    EXPECT_EQ(m_dc.MoveTo(5, 6), CPoint(0, 0));
    m_dc.LineTo(7, 8);
    EXPECT_EQ(m_dc.GetCurrentPosition(), CPoint(7, 8));
    EXPECT_EQ(m_dc.MoveTo(1, 1), CPoint(7, 8));
    EXPECT_EQ(operations(), (std::vector<std::string>{"MoveTo(5, 6)", "LineTo(7, 8)", "MoveTo(1, 1)"}));
}

TEST_F(RecordingDCTest, SelectObjectReturnsThePenThatWasCurrent)
{
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* entry = m_dc.SelectObject(&red);
    // The pen selected at the start is a real object, so a caller can put it back like one of its
    // own.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(m_dc.SelectObject(entry), &red);
    EXPECT_EQ(m_dc.SelectObject(&red), entry);
}

TEST_F(RecordingDCTest, SelectObjectRefusesAPenWithoutADrawingObject)
{
    CPen empty;
    CPen released(PS_SOLID, 1, RGB(255, 0, 0));
    released.DeleteObject();
    EXPECT_EQ(m_dc.SelectObject(&empty), nullptr);
    EXPECT_EQ(m_dc.SelectObject(&released), nullptr);
    EXPECT_EQ(m_dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    // A refused pen leaves no trace on the surface.
    EXPECT_TRUE(m_recording->operations().empty());
}

TEST_F(RecordingDCTest, APenReleasedWhileSelectedStillDrawsAsItWas)
{
    {
        CPen green(PS_SOLID, 3, RGB(0, 255, 0));
        m_dc.SelectObject(&green);
    }
    // The pen object is gone by now, so its attributes must have been kept apart from it.
    m_dc.LineTo(1, 1);
    EXPECT_EQ(m_recording->operations().back().pen, (LOGPEN{PS_SOLID, {3, 0}, RGB(0, 255, 0)}));
}

TEST_F(RecordingDCTest, TextOutDrawsTheFirstCountBytesInTheTextColour)
{
    EXPECT_EQ(m_dc.SetTextColor(RGB(0, 0, 255)), RGB(0, 0, 0));
    m_dc.TextOut(4, 5, "2.00e-01 and more", 8);
    m_dc.TextOut(6, 7, CString("whole"));
    // A negative count draws nothing, so this text is missing from the operations below.
    EXPECT_FALSE(m_dc.TextOut(0, 0, "negative", -1));
    // A colour value holds red in its lowest byte and blue in its third, so RGB(0, 0, 255) prints
    // as 0xFF0000.
    EXPECT_EQ(operations(), (std::vector<std::string>{"SetTextColor(0xFF0000)", "TextOut(4, 5, \"2.00e-01\")",
                                                      "TextOut(6, 7, \"whole\")"}));
    EXPECT_EQ(m_recording->operations()[1].colour, RGB(0, 0, 255));
}

TEST_F(RecordingDCTest, HasNoWindowAndGivesItsSurfaceArea)
{
    EXPECT_EQ(WindowFromDC(m_dc.m_hDC), nullptr);
    EXPECT_EQ(CDC::FromHandle(m_dc.m_hDC), &m_dc);
    CRect area;
    m_dc.GetSurfaceArea(&area);
    EXPECT_EQ(area, CRect(0, 0, 120, 90));
}

TEST(CDCWindowTest, KnowsTheWindowWhoseClientAreaItPaints)
{
    QWidget widget;
    widget.resize(321, 123);
    CWnd window;
    window.AttachWidget(&widget);
    // The surface is 5 by 5 and the widget 321 by 123, so the client area found below can come
    // from the window alone.
    CDC dc(std::make_unique<RecordingSurface>(CRect(0, 0, 5, 5)), window.GetSafeHwnd());

    const HWND hWnd = WindowFromDC(dc.m_hDC);
    ASSERT_EQ(CWnd::FromHandle(hWnd), &window);
    CRect client;
    CWnd::FromHandle(hWnd)->GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 321, 123));
}

TEST(CPenTest, ReleasesItsDrawingObjectOnce)
{
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    EXPECT_NE(pen.GetSafeHandle(), nullptr);
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_EQ(pen.GetSafeHandle(), nullptr);
    EXPECT_FALSE(pen.DeleteObject());
    LOGPEN attributes;
    EXPECT_EQ(pen.GetLogPen(&attributes), 0);
}

TEST(CPenTest, RefusesWhatItCannotDraw)
{
    CPen pen;
    EXPECT_FALSE(pen.CreatePen(3, 1, RGB(0, 0, 0)));
    EXPECT_FALSE(pen.CreatePen(PS_SOLID, -1, RGB(0, 0, 0)));
    EXPECT_EQ(pen.GetSafeHandle(), nullptr);
    // A constructor has no result to refuse with, so it throws where CreatePen returns false.
    EXPECT_THROW(CPen(42, 1, RGB(0, 0, 0)), std::invalid_argument);
}

} // namespace
