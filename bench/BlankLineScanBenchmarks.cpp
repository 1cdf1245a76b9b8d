#include "CSinuscribeDoc.h"
#include "CheckCommand.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A runaway logger's series file: a header and a term, then 256 MiB of blank
// lines of one kind, then a last term.
constexpr size_t kBlankBytes = size_t(256) << 20;

const char* const kBlankLines[] = {"\n", "\r\n", "  \t   \n"};
const char* const kKindNames[] = {"line feeds", "CR LF", "lines of blanks"};

// The file of one kind, written to a temporary folder while the case runs
// (from the page cache, as a file just written is read), removed after it.
class BlankLineFile {
public:
    explicit BlankLineFile(int kind)
    {
        char folder[] = "/tmp/sinuscribe-blank-lines-XXXXXX";
        if (!::mkdtemp(folder))
            return;
        m_folder = folder;
        m_path = m_folder + "/series.txt";
        const std::string line = kBlankLines[kind];
        std::string block;
        while (block.size() + line.size() <= (size_t(1) << 20))
            block += line;
        std::FILE* file = std::fopen(m_path.c_str(), "wb");
        if (!file)
            return;
        bool written = std::fputs("FOURIER\n1 1 0\n", file) >= 0;
        for (size_t done = 0; written && done + block.size() <= kBlankBytes; done += block.size())
            written = std::fwrite(block.data(), 1, block.size(), file) == block.size();
        written = std::fputs("2 2 0\n", file) >= 0 && written;
        m_bReady = std::fclose(file) == 0 && written;
    }
    ~BlankLineFile()
    {
        if (!m_path.empty())
            std::remove(m_path.c_str());
        if (!m_folder.empty())
            ::rmdir(m_folder.c_str());
    }
    BlankLineFile(const BlankLineFile&) = delete;
    BlankLineFile& operator=(const BlankLineFile&) = delete;

    bool ready() const { return m_bReady; }
    const char* path() const { return m_path.c_str(); }

private:
    std::string m_folder;
    std::string m_path;
    bool m_bReady = false;
};

// Reads the file of the case's kind with read(path) once an iteration.
template <typename Read> void readBlankLines(benchmark::State& state, const Read& read)
{
    const int kind = static_cast<int>(state.range(0));
    const BlankLineFile file(kind);
    if (!file.ready()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    for (auto _ : state)
        read(file.path());
    state.SetLabel(kKindNames[kind]);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBlankBytes));
    state.counters["columns"] = 0;
}

// The document's open: the framework's open step, then the series reader over
// the whole file.
void BlankLinesOpen(benchmark::State& state)
{
    const auto doc = std::make_unique<CSinuscribeDoc>();
    readBlankLines(state, [&doc](const char* path) {
        doc->OnNewDocument();
        benchmark::DoNotOptimize(doc->OnOpenDocument(path));
    });
}

// --check's whole path: the document's open, which tells the report of each
// piece, made sure of by reading the file a second time and comparing.
void BlankLinesCheck(benchmark::State& state)
{
    std::string text;
    readBlankLines(state,
                   [&text](const char* path) { benchmark::DoNotOptimize(CheckSeriesFile(path, text)); });
}

// What the reading stands beside: the same bytes read from the page cache in
// blocks of 64 KiB, each searched with memchr for a byte it does not hold.
void BlankLinesMemchr(benchmark::State& state)
{
    const auto block = std::make_unique<char[]>(size_t(64) << 10);
    readBlankLines(state, [&block](const char* path) {
        const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
        size_t found = 0;
        for (ssize_t count; (count = ::read(descriptor, block.get(), size_t(64) << 10)) > 0;)
            found += std::memchr(block.get(), 'x', static_cast<size_t>(count)) != nullptr;
        ::close(descriptor);
        benchmark::DoNotOptimize(found);
    });
}

BENCHMARK(BlankLinesOpen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BlankLinesCheck)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BlankLinesMemchr)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
