/*
 * Wraps one application run, from start-up to end, and looks up its document and view through the
 * frame.
 */
#include "StartedTestApp.h"

#include "StartUpRun.h"

StartedTestApp::StartedTestApp(std::initializer_list<std::string> arguments, const AfxResourceSet* pResources,
                               const CRuntimeClass* pViewClass)
    : m_app(pResources ? pResources : &resources.set())
{
    // Must come before startUp, as InitInstance builds the template from this class.
    if (pViewClass)
        m_app.m_pViewClass = pViewClass;
    m_started = startUp(m_app, arguments);
    // Tests compare the whole log, so start-up entries are dropped.
    routeLog().clear();
}

StartedTestApp::~StartedTestApp()
{
    endRun(m_app);
}

TestDocument* StartedTestApp::document() const
{
    return frame() ? dynamic_cast<TestDocument*>(frame()->GetActiveDocument()) : nullptr;
}

TestView* StartedTestApp::view() const
{
    return frame() ? dynamic_cast<TestView*>(frame()->GetActiveView()) : nullptr;
}

void StartedTestApp::idle()
{
    QApplication::processEvents();
    m_app.OnIdle(0);
}
