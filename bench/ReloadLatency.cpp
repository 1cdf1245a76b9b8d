#include "CSinuscribeApp.h"
#include "CSinuscribeDoc.h"

#include <afx/ui/windows/CFrameWnd.h>
#include <afx/ui/windows/CView.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// What a user who follows a file sees, on a real display
// (scripts/bench-reload.sh starts a private one), with the window's own event
// loop waiting for events as it does for a user:
// - the time from a finished save of the shown file (written in place and
//   closed, or written anew and renamed over it) to its new graph on the
//   screen, the X server having the picture;
// - while a script rewrites the file in place a number of times a second,
//   alternating two series, how many of the view's repaints showed a graph
//   that is neither of them (a file read half-written);
// - how long the File menu takes to show while a 1 GiB file is read.

namespace {

using Clock = std::chrono::steady_clock;

struct Session {
    QTemporaryDir folder;
    std::string path;
    CSinuscribeDoc* doc = nullptr;
    CFrameWnd* frame = nullptr;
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

// A series as the document holds it once read: told apart by its terms and
// its lowest frequency.
struct SeriesShape {
    std::string contents;
    int nTerms = 0;
    double dFundamental = 0.0;

    explicit SeriesShape(const char* path) : contents(readFile(path))
    {
        const auto doc = std::make_unique<CSinuscribeDoc>();
        doc->OnOpenDocument(path);
        nTerms = doc->m_nTerms;
        dFundamental = doc->m_dFundamental;
    }
    bool isShown() const
    {
        return session->doc->m_bLoaded && session->doc->m_nTerms == nTerms &&
               session->doc->m_dFundamental == dFundamental;
    }
};

// Calls onPaint at each repaint of the view while it lives.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<void()> onPaint) : m_onPaint(std::move(onPaint))
    {
        session->view->installEventFilter(this);
    }
    ~PaintWatch() override { session->view->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_onPaint();
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

void writeAll(int file, const std::string& contents)
{
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t count = ::write(file, contents.data() + written, contents.size() - written);
        if (count <= 0)
            std::abort();
        written += static_cast<size_t>(count);
    }
}

// Saves the series and returns the moment the save was finished: the close of
// the file written in place, or the rename of the new file over the shown one.
using Save = Clock::time_point (*)(const std::string& contents);

Clock::time_point rewriteInPlace(const std::string& contents)
{
    const int file = ::open(session->path.c_str(), O_WRONLY | O_TRUNC);
    writeAll(file, contents);
    const Clock::time_point finished = Clock::now();
    ::close(file);
    return finished;
}

Clock::time_point renameOver(const std::string& contents)
{
    const std::string temporary = session->path + ".new";
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    writeAll(file, contents);
    ::close(file);
    const Clock::time_point finished = Clock::now();
    std::rename(temporary.c_str(), session->path.c_str());
    return finished;
}

// Saves the series and waits until the view has painted it and the X server
// has the picture; returns the seconds from the finished save to then.
double saveAndWaitForTheGraph(Save save, const SeriesShape& series)
{
    bool painted = false;
    PaintWatch watch([&] { painted = painted || series.isShown(); });
    const Clock::time_point finished = save(series.contents);
    // Events are handled a batch at a time, so the paint is done when the batch that had it ends.
    while (!painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QGuiApplication::sync();
    return std::chrono::duration<double>(Clock::now() - finished).count();
}

// From the graph of the shown series to that of the saved one.
void SavedToGraphOnScreen(benchmark::State& state, Save save, const char* shownSeries,
                          const char* savedSeries)
{
    const SeriesShape shown(shownSeries);
    const SeriesShape saved(savedSeries);
    for (auto _ : state) {
        if (!shown.isShown())
            saveAndWaitForTheGraph(renameOver, shown);
        state.SetIterationTime(saveAndWaitForTheGraph(save, saved));
    }
}

// The same size rewritten in place in two writes, its first half and then its
// second, with the file kept open between them: a reading between the two sees
// half of each series.
Clock::time_point rewriteInTwoHalves(const std::string& contents)
{
    const int file = ::open(session->path.c_str(), O_WRONLY);
    const size_t half = contents.size() / 2;
    writeAll(file, contents.substr(0, half));
    if (::pwrite(file, contents.data() + half, contents.size() - half, static_cast<off_t>(half)) !=
        static_cast<ssize_t>(contents.size() - half))
        std::abort();
    const Clock::time_point finished = Clock::now();
    ::close(file);
    return finished;
}

// Two series files of the same size that differ in every term's amplitude,
// written beside the shown file; their paths.
std::pair<std::string, std::string> sameSizeSeries()
{
    std::string ones = "FOURIER ones\n";
    std::string twos = "FOURIER twos\n";
    for (int term = 1; term <= 1000; ++term) {
        ones += "1 " + std::to_string(term) + " 0\n";
        twos += "2 " + std::to_string(term) + " 0\n";
    }
    std::pair<std::string, std::string> paths{session->path + ".ones", session->path + ".twos"};
    std::ofstream(paths.first, std::ios::binary) << ones;
    std::ofstream(paths.second, std::ios::binary) << twos;
    return paths;
}

// A script rewrites the shown file in place savesPerSecond times a second for
// a while, alternating two series; every repaint of the view meanwhile is a
// frame, and a frame showing neither series is torn.
void TornFramesWhileRewritten(benchmark::State& state, Save save, const char* firstSeries,
                              const char* secondSeries)
{
    const SeriesShape first(firstSeries);
    const SeriesShape second(secondSeries);
    const auto period = std::chrono::microseconds(1000000 / state.range(0));
    const auto duration = std::chrono::seconds(state.range(1));
    for (auto _ : state) {
        // Only the two series count from the start: the file shows one of them first.
        if (!first.isShown() && !second.isShown())
            saveAndWaitForTheGraph(renameOver, first);
        int frames = 0;
        int torn = 0;
        int saves = 0;
        PaintWatch watch([&] {
            ++frames;
            if (!first.isShown() && !second.isShown())
                ++torn;
        });
        std::atomic<bool> writing{true};
        std::thread writer([&] {
            const Clock::time_point start = Clock::now();
            for (Clock::time_point next = start; next - start < duration; next += period) {
                std::this_thread::sleep_until(next);
                save(saves % 2 == 0 ? second.contents : first.contents);
                ++saves;
            }
            writing = false;
        });
        while (writing)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        writer.join();
        state.counters["saves"] = saves;
        state.counters["frames"] = frames;
        state.counters["torn"] = torn;
    }
}

// A series followed by 1 GiB of blank lines is renamed over the shown file;
// while it is read, the File menu is opened and closed again and again, and
// the longest wait for it to show is noted, then the time the whole file took
// to be shown.
void MenuWhileAHugeFileIsRead(benchmark::State& state)
{
    const std::string huge = session->path + ".huge";
    const std::string header = "FOURIER 1 GiB\n1 7 0\n";
    const std::string blankLines(1 << 20, '\n');
    QMenu* fileMenu = session->frame->widget()->findChild<QMenuBar*>()->actions().front()->menu();
    for (auto _ : state) {
        const int file = ::open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        writeAll(file, header);
        for (int mebibyte = 0; mebibyte < 1024; ++mebibyte)
            writeAll(file, blankLines);
        ::close(file);
        const Clock::time_point renamed = Clock::now();
        std::rename(huge.c_str(), session->path.c_str());
        double slowestMenu = 0.0;
        int menus = 0;
        while (session->doc->m_dFundamental != 7.0) {
            const Clock::time_point asked = Clock::now();
            fileMenu->popup(session->view->mapToGlobal(QPoint(10, 10)));
            while (!fileMenu->isVisible() || !fileMenu->windowHandle() ||
                   !fileMenu->windowHandle()->isExposed())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            slowestMenu = std::max(slowestMenu, std::chrono::duration<double>(Clock::now() - asked).count());
            fileMenu->hide();
            ++menus;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - renamed).count());
        state.counters["menus_opened"] = menus;
        state.counters["slowest_menu_ms"] = slowestMenu * 1000.0;
    }
    std::remove(session->path.c_str());
}

double slowest(const std::vector<double>& times)
{
    return times.empty() ? 0.0 : *std::max_element(times.begin(), times.end());
}

void registerLatency(const char* name, Save save, const char* shownSeries, const char* savedSeries)
{
    benchmark::RegisterBenchmark(name, SavedToGraphOnScreen, save, shownSeries, savedSeries)
        ->UseManualTime()
        ->Iterations(1)
        ->ComputeStatistics("slowest", slowest)
        ->Unit(benchmark::kMillisecond);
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
    run.frame = pFrame;
    run.view = pFrame->GetActiveView()->widget();
    if (!QTest::qWaitForWindowExposed(pFrame->widget())) {
        std::fprintf(stderr, "the main window is not on the screen\n");
        return 1;
    }

    const char* const sawtooth = SINUSCRIBE_EXAMPLES "/sawtooth.txt";
    const char* const squareWave = SINUSCRIBE_EXAMPLES "/square-wave.txt";
    const char* const fullCapacity = SINUSCRIBE_EXAMPLES "/full-capacity.txt";
    registerLatency("SavedToGraphOnScreen/rewritten-in-place/25-terms", rewriteInPlace, sawtooth, squareWave);
    registerLatency("SavedToGraphOnScreen/renamed-over/25-terms", renameOver, sawtooth, squareWave);
    registerLatency("SavedToGraphOnScreen/rewritten-in-place/8192-terms", rewriteInPlace, squareWave,
                    fullCapacity);
    registerLatency("SavedToGraphOnScreen/renamed-over/8192-terms", renameOver, squareWave, fullCapacity);
    benchmark::RegisterBenchmark("TornFramesWhileRewritten", TornFramesWhileRewritten, rewriteInPlace,
                                 squareWave, sawtooth)
        ->ArgNames({"saves_per_second", "seconds"})
        ->ArgsProduct({{5, 10, 20, 50}, {20}})
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kSecond);
    static const std::pair<std::string, std::string> halves = sameSizeSeries();
    benchmark::RegisterBenchmark("TornFramesWhileRewritten/same-size-in-two-writes", TornFramesWhileRewritten,
                                 rewriteInTwoHalves, halves.first.c_str(), halves.second.c_str())
        ->ArgNames({"saves_per_second", "seconds"})
        ->ArgsProduct({{200, 1000, 5000}, {10}})
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("MenuWhileAHugeFileIsRead", MenuWhileAHugeFileIsRead)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theApp.ExitInstance();
    AfxWinTerm();
    return 0;
}
