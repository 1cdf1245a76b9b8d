#pragma once

#include "ExportCommand.h"

// sinuscribe --export OUT --thumbnail SIDE FILE, the command a file manager's
// thumbnailer runs on files nobody chose, often many at once: OUT becomes a
// PNG of FILE's curve (GraphThumbnail), SIDE pixels on its longer side, in
// about two seconds at most on any file; it reads no settings and opens no
// window. A file that gives no series (no header, or no term of positive
// frequency), or one that takes longer to read than a thumbnail may, fails
// with status 1, and OUT is left as it was: the file manager then keeps its
// own icon.
int ExportThumbnail(const ExportRequest& request);
