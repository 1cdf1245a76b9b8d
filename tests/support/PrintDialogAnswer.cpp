/*
 * Records each printer dialog and answers it with the choice fixed at construction.
 */
#include "PrintDialogAnswer.h"

PrintDialogAnswer::PrintDialogAnswer(bool accept, std::function<void(QPrinter&)> choose)
    : m_accept(accept), m_choose(std::move(choose))
{
}

PrintDialogAnswer PrintDialogAnswer::accepting(std::function<void(QPrinter&)> choose)
{
    // Built directly in the caller's object, which matters because InEffect has registered its
    // address and cannot be copied.
    return PrintDialogAnswer(true, std::move(choose));
}

PrintDialogAnswer PrintDialogAnswer::cancelling()
{
    return PrintDialogAnswer(false, {});
}

bool PrintDialogAnswer::answer(const AfxPrintDialogRequest& request)
{
    // Recorded before choose runs, so cancelled dialogs are kept too.
    m_asked.push_back({request.kind, &request.printer, request.nMinPage, request.nMaxPage});
    if (m_accept && m_choose)
        m_choose(request.printer);
    return m_accept;
}
