#pragma once

#include "strings/CString.h"

#include <string>

class QImage;

// Encodes an image of Format_RGB32 as a PNG (8-bit RGB, its dots per meter
// kept) into bytes. The encoder's own failures, all of them a lack of memory
// since the bytes go nowhere else, come back as false with the reason; it
// never prints a word of its own.
BOOL AfxEncodePng(const QImage& image, std::string& bytes, CString& reason);
