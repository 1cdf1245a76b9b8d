#include "CSinuscribeApp.h"
#include "CSinuscribeDoc.h"

#include "windows/CFrameWnd.h"
#include "windows/CView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// The time from a series file's rename over the shown one to its graph on the
// screen: the window's own event loop waits for events as it does for a user,
// the file is followed, read and drawn, and the X server has the new picture.
// It runs on a real display (scripts/bench-reload.sh starts a private one).

namespace {

struct Session {
    QTemporaryDir folder;
    std::string path;
    CSinuscribeDoc* doc = nullptr;
    QWidget* view = nullptr;
};

Session* session = nullptr;

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// Notes the first repaint of the view once the document no longer holds the
// series it held before (the two series of a case differ in their terms).
class PaintWatch : public QObject {
public:
    explicit PaintWatch(int nTermsBefore) : m_nTermsBefore(nTermsBefore) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && session->doc->m_nTerms != m_nTermsBefore)
            painted = true;
        return false;
    }
    bool painted = false;

private:
    int m_nTermsBefore;
};

// Renames a file of these contents over the shown one and waits until the
// view has painted the new series (the series of a case differ in their
// terms) and the X server has the picture; returns the seconds that took.
double renameAndWaitForTheGraph(const std::string& contents)
{
    const std::string temporary = session->path + ".new";
    std::ofstream(temporary, std::ios::binary) << contents;
    PaintWatch watch(session->doc->m_nTerms);
    session->view->installEventFilter(&watch);

    const auto start = std::chrono::steady_clock::now();
    std::rename(temporary.c_str(), session->path.c_str());
    // Events are handled a batch at a time, so the paint is done when the batch that had it ends.
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QGuiApplication::sync();
    const auto end = std::chrono::steady_clock::now();

    session->view->removeEventFilter(&watch);
    return std::chrono::duration<double>(end - start).count();
}

int termsOf(const char* seriesPath)
{
    const auto doc = std::make_unique<CSinuscribeDoc>();
    doc->OnOpenDocument(seriesPath);
    return doc->m_nTerms;
}

// From the graph of the shown series to that of the renamed one.
void RenameToGraphOnScreen(benchmark::State& state, const char* shownSeries, const char* renamedSeries)
{
    const std::string shown = readFile(shownSeries);
    const std::string renamed = readFile(renamedSeries);
    const int nShownTerms = termsOf(shownSeries);
    for (auto _ : state) {
        if (session->doc->m_nTerms != nShownTerms)
            renameAndWaitForTheGraph(shown);
        state.SetIterationTime(renameAndWaitForTheGraph(renamed));
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QApplication application(argc, argv);

    Session run;
    session = &run;
    run.path = run.folder.filePath("wave.txt").toStdString();
    std::ofstream(run.path) << readFile(SINUSCRIBE_EXAMPLES "/square-wave.txt");
    std::vector<char*> arguments{argv[0], run.path.data()};
    AfxWinInit(&theApp, static_cast<int>(arguments.size()), arguments.data());
    if (!theApp.InitInstance()) {
        std::fprintf(stderr, "the main window did not start\n");
        return 1;
    }
    auto* pFrame = dynamic_cast<CFrameWnd*>(theApp.m_pMainWnd);
    run.doc = dynamic_cast<CSinuscribeDoc*>(pFrame->GetActiveDocument());
    run.view = pFrame->GetActiveView()->widget();
    if (!QTest::qWaitForWindowExposed(pFrame->widget())) {
        std::fprintf(stderr, "the main window is not on the screen\n");
        return 1;
    }

    benchmark::RegisterBenchmark("RenameToGraphOnScreen/sawtooth-to-square-wave", RenameToGraphOnScreen,
                                 SINUSCRIBE_EXAMPLES "/sawtooth.txt", SINUSCRIBE_EXAMPLES "/square-wave.txt")
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RenameToGraphOnScreen/square-wave-to-full-capacity", RenameToGraphOnScreen,
                                 SINUSCRIBE_EXAMPLES "/square-wave.txt",
                                 SINUSCRIBE_EXAMPLES "/full-capacity.txt")
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theApp.ExitInstance();
    AfxWinTerm();
    return 0;
}
