/*
 * Checks that a handle leads back through FromHandle to the window or device context that issued
 * it, and to null once that object is gone. The tests copy a handle, end its owner, build a
 * successor and look both handles up, so a stale handle must neither resolve nor equal the new
 * one. Null and the address of an unrelated variable are looked up as well.
 */
#include "RecordingSurface.h"

#include <afx/ui/drawing/CDC.h>
#include <afx/ui/windows/CWnd.h>

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<CDC> recordingDC()
{
    return std::make_unique<CDC>(std::make_unique<RecordingSurface>(CRect(0, 0, 10, 10)));
}

TEST(WindowHandle, FindsItsWindowUntilTheWindowIsDestroyed)
{
    QWidget widget;
    CWnd window;
    window.AttachWidget(&widget);
    const HWND hWnd = window.GetSafeHwnd();
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(hWnd), &window);
    // GetSafeHwnd turns null here, so the lookup below depends on the copy taken before.
    window.DestroyWindow();
    EXPECT_EQ(window.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandle(hWnd), nullptr);
}

TEST(WindowHandle, OfADeletedWindowFindsNoWindowMadeLater)
{
    QWidget widget;
    auto window = std::make_unique<CWnd>();
    window->AttachWidget(&widget);
    const HWND hWnd = window->GetSafeHwnd();
    window.reset();
    EXPECT_EQ(CWnd::FromHandle(hWnd), nullptr);
    // The allocator is free to put the next window where the last one was.
    auto later = std::make_unique<CWnd>();
    // The same widget is attached again, so a handle derived from the widget alone would repeat
    // and fail the next check.
    later->AttachWidget(&widget);
    EXPECT_NE(later->GetSafeHwnd(), hWnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), nullptr);
    EXPECT_EQ(CWnd::FromHandle(later->GetSafeHwnd()), later.get());
}

TEST(DeviceContextHandle, OfADestroyedDeviceContextFindsNothing)
{
    auto dc = recordingDC();
    const HDC hDC = dc->m_hDC;
    ASSERT_NE(hDC, nullptr);
    EXPECT_EQ(CDC::FromHandle(hDC), dc.get());
    dc.reset();
    EXPECT_EQ(CDC::FromHandle(hDC), nullptr);
    const auto later = recordingDC();
    EXPECT_NE(later->m_hDC, hDC);
    EXPECT_EQ(CDC::FromHandle(hDC), nullptr);
    EXPECT_EQ(CDC::FromHandle(later->m_hDC), later.get());
}

TEST(Handles, NullAndNeverIssuedFindNothing)
{
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
    // A lookup that merely cast the handle back to a pointer would return this int's address as a
    // window.
    int notAnObject = 0;
    EXPECT_EQ(CWnd::FromHandle(reinterpret_cast<HWND>(&notAnObject)), nullptr);
    EXPECT_EQ(CDC::FromHandle(reinterpret_cast<HDC>(&notAnObject)), nullptr);
}

} // namespace
