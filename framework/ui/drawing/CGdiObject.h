#pragma once

#include <afx/core/objects/CObject.h>

#include <memory>

// Drawing objects are opaque to the program; the layer maps a handle back to
// the record the object owns.
using HGDIOBJ = struct AfxGdiObjectHandleTag*;

// What a drawing object's handle stands for. Each kind of object keeps its
// own attributes in a record derived from this one.
struct AfxDrawingObjectRecord {
    virtual ~AfxDrawingObjectRecord() = default;
};

// A drawing object (a pen): the object owns the record behind its handle and
// releases it in DeleteObject or when it goes.
class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;

    // Releases the drawing object; false when there was none.
    BOOL DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    HGDIOBJ m_hObject = nullptr;

protected:
    // Replaces the drawing object with record, which the object now owns.
    void AttachRecord(std::unique_ptr<AfxDrawingObjectRecord> record);
    const AfxDrawingObjectRecord* record() const { return m_record.get(); }

private:
    std::unique_ptr<AfxDrawingObjectRecord> m_record;
};
