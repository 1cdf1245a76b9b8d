/*
 * Turns the curve into CSV text, using the same GraphLayout for times, values and rows as the
 * drawing does, so table and picture agree for equal sizes.
 */
#include "GraphCsv.h"

#include "GraphLayout.h"

#include "CSinuscribeDoc.h"

#include <charconv>
#include <vector>

namespace {

template <typename Number> void append(std::string& text, Number number)
{
    // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so
    // 32 are enough. to_chars adds no terminating null; result.ptr marks the end.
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
    std::vector<double> values(static_cast<std::size_t>(layout.columns));
    layout.EvaluateColumns(doc, 0, values);
    for (int x = 0; x < layout.columns; ++x) {
        const double value = values[static_cast<std::size_t>(x)];
        append(text, x);
        text += ',';
        append(text, layout.TimeOf(x));
        text += ',';
        append(text, value);
        text += ',';
        append(text, layout.RowOf(value));
        text += '\n';
    }
    return text;
}
