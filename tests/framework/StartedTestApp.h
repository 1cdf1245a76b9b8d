#pragma once

#include "TestApplication.h"
#include "TestResources.h"

#include "StartUpRun.h"

#include <afx/ui/windows/FrameWindow.h>

#include <QApplication>

#include <initializer_list>
#include <string>

// Runs the test application's start-up on a command line, with the test
// resources installed, and ends its run again when it goes.
class StartedTestApp {
public:
    // The template makes a pViewClass view, or a TestView without one.
    explicit StartedTestApp(std::initializer_list<std::string> arguments,
                            const AfxResourceSet* pResources = nullptr,
                            const CRuntimeClass* pViewClass = nullptr);
    ~StartedTestApp();
    StartedTestApp(const StartedTestApp&) = delete;
    StartedTestApp& operator=(const StartedTestApp&) = delete;

    bool started() const { return m_started; }
    TestApp& app() { return m_app; }
    TestFrame* frame() const { return dynamic_cast<TestFrame*>(m_app.m_pMainWnd); }
    TestDocument* document() const;
    TestView* view() const;
    // Lets the application go idle once, as between two events.
    void idle();

    TestResources resources;

private:
    TestApp m_app;
    bool m_started = false;
};
