#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

// How far apart the change notices of one save lie, for the ways editors and
// scripts save a file: the file following waits this long and a margin after
// the last notice before it reads the file. The file and its folder are watched
// as the following watches them; each save runs many times, and the table
// gives the longest span from a save's first notice to its last and the
// longest quiet between two notices of one save, which the settle time must
// outlast.

namespace {

struct SaveStyle {
    const char* name;
    // The program the style needs, or null.
    const char* program;
    std::function<void(const QString& path, int round)> save;
};

void write(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(contents);
}

QByteArray seriesOfRound(int round)
{
    QByteArray contents = "FOURIER round " + QByteArray::number(round) + "\n";
    for (int n = 1; n <= 2000; ++n)
        contents += QByteArray::number(1.0 / n, 'g', 17) + " " + QByteArray::number(n * 50) + " 0\n";
    return contents;
}

void run(const char* program, const QStringList& arguments)
{
    QProcess::execute(program, arguments);
}

const std::vector<SaveStyle> styles = {
    {"rewritten in place", nullptr,
     [](const QString& path, int round) { write(path, seriesOfRound(round)); }},
    {"written anew, renamed over", nullptr,
     [](const QString& path, int round) {
         write(path + ".new", seriesOfRound(round));
         QFile::remove(path);
         QFile::rename(path + ".new", path);
     }},
    {"saved twice in quick succession", nullptr,
     [](const QString& path, int round) {
         write(path, seriesOfRound(round));
         write(path, seriesOfRound(round + 1));
     }},
    {"cp twice", "cp",
     [](const QString& path, int round) {
         write(path + ".a", seriesOfRound(round));
         write(path + ".b", seriesOfRound(round + 1));
         run("cp", {path + ".a", path});
         run("cp", {path + ".b", path});
     }},
    {"vim", "vim",
     [](const QString& path, int round) {
         run("vim", {"-u", "DEFAULTS", "-n", "-es", "-c", QString("1s/.*/FOURIER vim %1/").arg(round), "-c",
                     "wq", path});
     }},
    {"sed -i", "sed",
     [](const QString& path, int round) {
         run("sed", {"-i", QString("1s/.*/FOURIER sed %1/").arg(round), path});
     }},
    {"perl -i", "perl",
     [](const QString& path, int round) {
         run("perl", {"-pi", "-e", QString("s/^FOURIER.*/FOURIER perl %1/").arg(round), path});
     }},
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    constexpr int rounds = 20;
    QTemporaryDir folder;
    const QString path = folder.filePath("wave.txt");
    write(path, seriesOfRound(0));

    QFileSystemWatcher watcher;
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> notices;
    auto note = [&] {
        notices.push_back(clock.nsecsElapsed());
        if (!watcher.files().contains(path) && QFileInfo::exists(path))
            watcher.addPath(path);
    };
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, note);
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, note);
    watcher.addPath(folder.path());
    watcher.addPath(path);

    std::printf("%-34s %8s %18s %17s\n", "save", "notices", "longest span (ms)", "longest gap (ms)");
    for (const SaveStyle& style : styles) {
        if (style.program && QStandardPaths::findExecutable(style.program).isEmpty()) {
            std::printf("%-34s %8s %18s\n", style.name, "-", "not installed");
            continue;
        }
        double longest = 0;
        double longestGap = 0;
        size_t count = 0;
        for (int round = 1; round <= rounds; ++round) {
            notices.clear();
            // The save runs beside the event loop, so notices are taken as they come.
            std::thread saving(style.save, path, round);
            // Notices still on their way after half a second belong to no save.
            QTimer::singleShot(500, &application, &QCoreApplication::quit);
            QCoreApplication::exec();
            saving.join();
            // The watch of a file renamed over is a new watch.
            watcher.removePath(path);
            watcher.addPath(path);
            if (notices.empty())
                continue;
            count = std::max(count, notices.size());
            longest = std::max(longest, static_cast<double>(notices.back() - notices.front()) / 1e6);
            for (size_t i = 1; i < notices.size(); ++i)
                longestGap = std::max(longestGap, static_cast<double>(notices[i] - notices[i - 1]) / 1e6);
        }
        std::printf("%-34s %8zu %18.2f %17.2f\n", style.name, count, longest, longestGap);
    }
    return 0;
}
