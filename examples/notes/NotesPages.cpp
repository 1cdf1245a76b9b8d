#include "NotesPages.h"

#include <afx/ui/drawing/CDC.h>

#include <algorithm>
#include <cstddef>

namespace {

std::string withoutTabs(const std::string& line)
{
    std::string expanded;
    for (const char c : line) {
        if (c == '\t')
            expanded.append(NotesPages::tabWidth, ' ');
        else if (c != '\r')
            expanded += c;
    }
    return expanded;
}

// The length of the first UTF-8 character of text at offset.
size_t characterLength(const std::string& text, size_t offset)
{
    size_t length = 1;
    while (offset + length < text.size() &&
           (static_cast<unsigned char>(text[offset + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

int widthOf(const CDC& dc, const std::string& text)
{
    return static_cast<int>(dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx);
}

} // namespace

NotesPages::NotesPages(const std::string& text, const CDC& dc, int nPageWidth, int nPageHeight)
{
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    m_nLineHeight = std::max(1, static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading));
    m_nLinesPerPage = std::max(1, nPageHeight / m_nLineHeight);
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        // A final newline ends the last line; it starts none.
        if (start == text.size() && start > 0)
            break;
        AddBrokenLine(withoutTabs(text.substr(start, end - start)), dc, nPageWidth);
        start = end + 1;
    }
}

void NotesPages::AddBrokenLine(const std::string& line, const CDC& dc, int nPageWidth)
{
    size_t start = 0;
    for (;;) {
        // A character wider than the page takes a line of its own, and ends it.
        if (start > 0 && start == line.size())
            return;
        // The ends of the characters that could fit: no character is narrower
        // than a unit, so no more than the page is wide, and one more.
        std::vector<size_t> ends;
        for (size_t end = start; end < line.size() && static_cast<int>(ends.size()) <= nPageWidth;) {
            end += characterLength(line, end);
            ends.push_back(end);
        }
        const auto piece = [&](size_t end) { return line.substr(start, end - start); };
        if (ends.empty() || (ends.back() == line.size() && widthOf(dc, piece(line.size())) <= nPageWidth)) {
            m_lines.push_back(piece(line.size()));
            return;
        }
        // The longest start of the rest that fits, a character at least.
        size_t low = 0;
        size_t high = ends.size() - 1;
        while (low < high) {
            const size_t middle = (low + high + 1) / 2;
            if (widthOf(dc, piece(ends[middle])) <= nPageWidth)
                low = middle;
            else
                high = middle - 1;
        }
        const size_t fits = ends[low];
        const size_t blank = line.rfind(' ', fits - 1);
        const size_t cut = blank != std::string::npos && blank > start ? blank + 1 : fits;
        m_lines.push_back(piece(cut));
        start = cut;
    }
}

UINT NotesPages::PageCount() const
{
    const size_t perPage = static_cast<size_t>(m_nLinesPerPage);
    return static_cast<UINT>(std::max<size_t>(1, (m_lines.size() + perPage - 1) / perPage));
}

std::vector<std::string> NotesPages::LinesOf(UINT nPage) const
{
    const size_t perPage = static_cast<size_t>(m_nLinesPerPage);
    const size_t first = std::min(m_lines.size(), (nPage - 1) * perPage);
    const size_t last = std::min(m_lines.size(), first + perPage);
    return std::vector<std::string>(m_lines.begin() + static_cast<std::ptrdiff_t>(first),
                                    m_lines.begin() + static_cast<std::ptrdiff_t>(last));
}
