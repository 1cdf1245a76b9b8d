/*
 * Keeps handle and record in step: the handle is the record's address, so both are set and cleared
 * together.
 */
#include "CGdiObject.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_record)
        return FALSE;
    m_record.reset();
    m_hObject = nullptr;
    return TRUE;
}

void CGdiObject::AttachRecord(std::unique_ptr<AfxDrawingObjectRecord> record)
{
    m_record = std::move(record);
    m_hObject = reinterpret_cast<HGDIOBJ>(m_record.get());
}
