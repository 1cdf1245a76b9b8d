#include "GraphCsv.h"

#include "GraphLayout.h"

#include "CSinuscribeDoc.h"

#include <charconv>

namespace {

template <typename Number> void append(std::string& text, Number number)
{
    char digits[32];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, number);
    text.append(digits, result.ptr);
}

} // namespace

std::string FormatCurveCsv(const CSinuscribeDoc& doc, CSize clientSize)
{
    std::string text = "column,time,value,row\n";
    if (!doc.m_bLoaded)
        return text;
    const GraphLayout layout = GraphLayout::Of(CRect(0, 0, clientSize.cx, clientSize.cy), doc);
    for (int x = 0; x < layout.columns; ++x) {
        const CurveSample sample = layout.SampleAt(doc, x);
        append(text, x);
        text += ',';
        append(text, sample.time);
        text += ',';
        append(text, sample.value);
        text += ',';
        append(text, sample.row);
        text += '\n';
    }
    return text;
}
