#include "StartedTestApp.h"

#include <vector>

StartedTestApp::StartedTestApp(std::initializer_list<std::string> arguments, const AfxResourceSet* pResources)
{
    AfxSetResourceSet(pResources ? pResources : &resources.set());
    std::vector<std::string> storage{"test"};
    storage.insert(storage.end(), arguments);
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    AfxWinInit(&m_app, static_cast<int>(argv.size()), argv.data());
    m_started = m_app.InitInstance();
    routeLog().clear();
}

StartedTestApp::~StartedTestApp()
{
    m_app.ExitInstance();
    AfxWinTerm();
    AfxSetResourceSet(nullptr);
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

int frameWindowCount()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<FrameWindow*>(widget) ? 1 : 0;
    return count;
}
