#pragma once

// The application's own resource ids. Commands, strings and indicators use the
// framework's standard ids (framework/AfxRes.h).

#include <afx/core/objects/AfxTypes.h>

// Menu, accelerators, toolbar and its bitmap, main icon and document string.
inline constexpr UINT IDR_MAINWINDOW = 128;
inline constexpr UINT IDI_DOCUMENT = 129;
inline constexpr UINT IDD_ABOUT = 100;
