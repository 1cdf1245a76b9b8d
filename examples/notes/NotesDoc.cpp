/*
 * Carries the text between archive, editor and document as raw bytes, never storing a converted
 * form.
 */
#include "NotesDoc.h"

#include <afx/core/files/CArchive.h>

#include <QString>

IMPLEMENT_DYNCREATE(NotesDoc, CDocument)

void NotesDoc::SetText(const std::string& text)
{
    if (text == m_strText)
        return;
    m_strText = text;
    SetModifiedFlag();
}

bool NotesDoc::IsEditable() const
{
    // Invalid UTF-8 decodes to replacement characters: a lone byte FF comes back as EF BF BD, so
    // the comparison fails.
    const QByteArray bytes(m_strText.data(), static_cast<qsizetype>(m_strText.size()));
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

void NotesDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.Write(m_strText.data(), static_cast<UINT>(m_strText.size()));
        return;
    }
    // Each read appends, so m_strText must be empty beforehand, as DeleteContents leaves it.
    char buffer[65536];
    for (UINT count; (count = ar.Read(buffer, sizeof buffer)) > 0;)
        m_strText.append(buffer, count);
}

BOOL NotesDoc::TakeContentsOf(CDocument& opened)
{
    auto* pOpened = dynamic_cast<NotesDoc*>(&opened);
    if (!pOpened)
        return FALSE;
    m_strText.swap(pOpened->m_strText);
    return TRUE;
}
