#pragma once

#include "CSinuscribeDoc.h"
#include "RecordingSurface.h"

#include <afx/ui/drawing/CDC.h>

#include <memory>
#include <string>
#include <vector>

// A document that has opened a series file holding contents, through the
// document's own open path.
std::unique_ptr<CSinuscribeDoc> OpenSeries(const std::string& contents);

// A series of harmonics of 3 Hz, with amplitudes and phases that vary from
// term to term, and an offset of 0.5.
std::string Harmonics(int count);

// A series file of count harmonics of frequencyStep Hz with amplitudes and
// phases drawn from seed, the amplitudes spread over 10^-largestExponent to
// 10^largestExponent and the phases shifted by phaseShift, written with every
// digit a double needs, and a constant line.
std::string RandomSeries(unsigned seed, int count, double largestExponent = 0.0, double phaseShift = 0.0,
                         double frequencyStep = 2.0);

// A device context of no window over a recording surface of width by height.
class RecordingDC {
public:
    RecordingDC(int width, int height);

    CDC* dc() { return &m_dc; }
    const std::vector<AfxDrawingOperation>& operations() const { return m_recording->operations(); }
    std::vector<std::string> descriptions() const { return m_recording->descriptions(); }

private:
    RecordingSurface* m_recording;
    CDC m_dc;
};

// The curve's points in order, from what DrawGraph did: its MoveTo and every
// LineTo between the curve pen's selection and the entry pen's return.
std::vector<CPoint> CurvePoints(const std::vector<AfxDrawingOperation>& operations);

// The operations DrawGraph makes for doc on a width by height area, described.
std::vector<std::string> RecordDrawing(CSinuscribeDoc& doc, int width, int height);
