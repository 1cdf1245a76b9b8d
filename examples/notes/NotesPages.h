#pragma once

#include <afx/core/objects/AfxTypes.h>

#include <string>
#include <vector>

class CDC;

// The text as it prints on pages of a given area, in the device context's
// selected font: each line of the text is broken where it would run past the
// page's width, after the last blank that fits, or after the last character
// that fits when no blank does; a tab takes tabWidth blanks. The line height is
// the font's height and external leading, measured on the device context.
class NotesPages {
public:
    // The blanks a tab takes, on the page as in the editor.
    static constexpr int tabWidth = 4;

    NotesPages(const std::string& text, const CDC& dc, int nPageWidth, int nPageHeight);

    int LineHeight() const { return m_nLineHeight; }
    int LinesPerPage() const { return m_nLinesPerPage; }
    const std::vector<std::string>& Lines() const { return m_lines; }
    // At least one page, an empty one for an empty text.
    UINT PageCount() const;
    // The lines page nPage (from 1) holds.
    std::vector<std::string> LinesOf(UINT nPage) const;

private:
    void AddBrokenLine(const std::string& line, const CDC& dc, int nPageWidth);

    int m_nLineHeight = 1;
    int m_nLinesPerPage = 1;
    std::vector<std::string> m_lines;
};
