#pragma once

#include <afx/core/strings/CString.h>

#include <optional>

// What sinuscribe --export OUT [--size WxH] [--scale S] [--thumbnail SIDE] FILE asks for.
struct ExportRequest {
    CString strOut;
    // "WxH", or nothing for the default size.
    std::optional<CString> size;
    // "S", the screen's scale a PNG is drawn at, or nothing for 1.
    std::optional<CString> scale;
    // "SIDE", the longer side of a file manager's thumbnail, or nothing for
    // the export OUT's extension picks.
    std::optional<CString> thumbnail;
    CString strFile;
};

// Draws the request's FILE's graph into OUT with no window and no display.
// OUT's extension picks the form: .png and .svg are the window's drawing in a
// client area of W by H pixels (640x480 unless told; a PNG at a scale S has
// W*S by H*S pixels, as a screen of that scale shows the window), .pdf the printed page,
// .csv the curve's samples in that client area. With a thumbnail's side OUT
// is a file manager's thumbnail instead (ExportThumbnail). FILE is opened through the
// document's own open path. OUT is written whole or not at all. Exit status 0
// on success with nothing printed, 1 for any failure with one line on
// standard error naming the file and the reason.
int RunExportCommand(const ExportRequest& request);
