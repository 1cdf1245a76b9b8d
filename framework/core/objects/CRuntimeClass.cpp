/*
 * Answers questions about class records by following their base pointers or by searching one
 * shared list. Registration objects fill that list, and FromName reads it. The list holds bare
 * pointers, so a registered record must outlive its lookups.
 */
#include "CRuntimeClass.h"

#include <cstring>
#include <vector>

namespace {

std::vector<const CRuntimeClass*>& registeredClasses()
{
    // Built on first use, because static registration objects in other source files may run before
    // this file's own statics.
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}

} // namespace

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Starts at this class, so a class counts as derived from itself; a null base matches nothing.
    for (const CRuntimeClass* pClass = this; pClass; pClass = pClass->m_pBaseClass) {
        if (pClass == pBaseClass)
            return true;
    }
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCTSTR lpszClassName)
{
    for (const CRuntimeClass* pClass : registeredClasses()) {
        if (std::strcmp(pClass->m_lpszClassName, lpszClassName) == 0)
            return pClass;
    }
    return nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* pNewClass)
{
    registeredClasses().push_back(pNewClass);
}
