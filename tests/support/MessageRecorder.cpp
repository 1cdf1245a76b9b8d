/*
 * Stores each box and returns the preset answer.
 */
#include "MessageRecorder.h"

int MessageRecorder::record(LPCTSTR lpszCaption, LPCTSTR lpszText, UINT nType)
{
    // A null caption becomes empty; lpszText must not be null.
    m_messages.push_back({lpszCaption ? lpszCaption : "", lpszText, nType});
    return m_answer;
}
