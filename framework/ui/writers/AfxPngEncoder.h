#pragma once

#include <afx/core/strings/CString.h>

#include <functional>
#include <string>
#include <vector>

class QImage;

// Calls work(part) once for every part from 0 to partCount - 1, on as many
// threads as it has, and returns when all have returned; work never throws.
// How an encoder shares its bands out over the program's threads.
using AfxPartRunner = std::function<void(int partCount, const std::function<void(int part)>& work)>;

// Calls the parts one after the other on the calling thread.
void AfxRunPartsInTurn(int partCount, const std::function<void(int part)>& work);

// How AfxEncodePng deflates the rows of an image of the size given: whether
// each row is stored under the filter with the fewest changes (else as it is),
// the longest hash chain deflate's level 9 follows (0 keeps the level's own)
// and the match lengths past which it shortens its search (good) and looks
// for no longer match at the next byte (lazy), and the most colour changes a
// quiet row has, which runs of them deflate by run length instead. The bytes
// of the image's rows then go to zlib in bands, each primed with the rows
// before it.
struct AfxPngDeflation {
    bool bFilterRows = false;
    int nMaxChain = 0;
    int nGoodLength = 32;
    int nMaxLazy = 258;
    int nMostQuietChanges = 0;
};
AfxPngDeflation AfxPngDeflationFor(int width, int height);

// Which rows of the image AfxEncodePng deflates by run length, row by row:
// the runs of quiet rows, which its bands keep apart from the others.
std::vector<bool> AfxPngRunLengthRows(const QImage& image, const AfxPartRunner& runParts = AfxRunPartsInTurn);

// Encodes an image of Format_RGB32 as a PNG (8-bit RGB, its dots per meter
// kept) into bytes. The rows are deflated in bands of a height fixed by the
// image's width, each on whichever thread runParts gives it, so the bytes are
// the same on any number of threads. The encoder's own failures, all of them
// a lack of memory since the bytes go nowhere else, come back as false with
// the reason; it never prints a word of its own.
BOOL AfxEncodePng(const QImage& image, std::string& bytes, CString& reason,
                  const AfxPartRunner& runParts = AfxRunPartsInTurn);
