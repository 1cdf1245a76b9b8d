#pragma once

#include <afx/core/documents/CDocument.h>

#include <string>

// A text file, held as the bytes it is made of, so that saving a file that
// was only read writes back exactly what was read.
class NotesDoc : public CDocument {
    DECLARE_DYNCREATE(NotesDoc)
public:
    const std::string& GetText() const { return m_strText; }
    // The user's edit: the text changes and the document has changes to save.
    void SetText(const std::string& text);
    // Whether the text is UTF-8, which alone the editor can change without
    // changing what it does not show.
    bool IsEditable() const;

    void DeleteContents() override { m_strText.clear(); }
    void Serialize(CArchive& ar) override;
    // An opening reads the file into a document of its own on another thread,
    // so that a slow or hung file never holds the window up; its text is
    // taken here rather than read again.
    BOOL TakeContentsOf(CDocument& opened) override;

private:
    std::string m_strText;
};
