/*
 * Builds series texts, opens them as documents and records what drawing a document does, so that
 * tests can compare drawings as lists of operations. A text goes through a temporary file into
 * OpenSeries; the document is then drawn on a RecordingDC, whose operations are read back as
 * descriptions or as curve points.
 */
#include "GraphTestSupport.h"

#include "TemporaryFolder.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>

std::unique_ptr<CSinuscribeDoc> OpenSeries(const std::string& contents)
{
    TemporaryFolder folder;
    auto doc = std::make_unique<CSinuscribeDoc>();
    doc->OnNewDocument();
    // Throwing here lets callers use the returned document without checking it.
    if (!doc->OnOpenDocument(folder.write("series.txt", contents).c_str()))
        throw std::runtime_error("the test series did not open");
    return doc;
}

std::string Harmonics(int count)
{
    std::string series = "FOURIER harmonics\n0.5 0 0\n";
    for (int k = 1; k <= count; ++k)
        series +=
            std::to_string(1.0 / k) + " " + std::to_string(3 * k) + " " + std::to_string(0.37 * k) + "\n";
    return series;
}

std::string RandomSeries(unsigned seed, int count, double largestExponent, double phaseShift,
                         double frequencyStep)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> amplitude(-1.0, 1.0);
    std::uniform_real_distribution<double> exponent(-largestExponent, largestExponent);
    std::uniform_real_distribution<double> phase(-3.0, 3.0);
    std::string series = "FOURIER\n0.125 0 0\n";
    char line[128];
    for (int k = 1; k <= count; ++k) {
        // Each number takes at most 24 characters in this format, so a line fits the buffer with
        // room to spare.
        std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n",
                      amplitude(random) * std::pow(10.0, exponent(random)), frequencyStep * k,
                      phase(random) + phaseShift);
        series += line;
    }
    return series;
}

namespace {

std::unique_ptr<RecordingSurface> recordingSurface(int width, int height, RecordingSurface*& recording)
{
    auto surface = std::make_unique<RecordingSurface>(CRect(0, 0, width, height));
    recording = surface.get();
    return surface;
}

} // namespace

// The helper sets m_recording while the argument for m_dc is being made, before ownership of the
// surface passes on. The pointer owns nothing and is good only while the surface lives.
RecordingDC::RecordingDC(int width, int height) : m_dc(recordingSurface(width, height, m_recording)) {}

std::vector<std::string> RecordDrawing(CSinuscribeDoc& doc, int width, int height)
{
    RecordingDC recording(width, height);
    doc.DrawGraph(recording.dc());
    return recording.descriptions();
}

std::vector<CPoint> CurvePoints(const std::vector<AfxDrawingOperation>& operations)
{
    std::vector<CPoint> points;
    size_t i = 0;
    while (i < operations.size() && operations[i].kind != AfxDrawingOperation::selectPen)
        ++i;
    // Starts just past the first pen selection. Without one, i is already beyond the end and the
    // result is empty; without a second one, everything to the end is taken.
    for (++i; i < operations.size() && operations[i].kind != AfxDrawingOperation::selectPen; ++i)
        points.push_back(operations[i].point);
    return points;
}
