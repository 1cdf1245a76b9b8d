#include "CSinuscribeDoc.h"

#include "SeriesInvariants.h"
#include "SeriesReadLog.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Stops the run so that libFuzzer keeps the input that did it.
[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "series reader: %s\n", what.c_str());
    std::abort();
}

// One file in memory, reached by name through /proc, so every input goes the
// whole way a real file goes: the framework's open step, then the reader.
class MemoryFile {
public:
    MemoryFile() : m_descriptor(::memfd_create("series", MFD_CLOEXEC))
    {
        if (m_descriptor < 0)
            fail("cannot make a file in memory");
        m_path = "/proc/self/fd/" + std::to_string(m_descriptor);
    }

    void fill(std::string_view bytes) const
    {
        if (::ftruncate(m_descriptor, 0) != 0)
            fail("cannot empty the file in memory");
        size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t count = ::pwrite(m_descriptor, bytes.data() + written, bytes.size() - written,
                                           static_cast<off_t>(written));
            if (count <= 0)
                fail("cannot write the file in memory");
            written += static_cast<size_t>(count);
        }
    }

    const std::string& path() const { return m_path; }

private:
    int m_descriptor;
    std::string m_path;
};

} // namespace

// One document serves every input, as the program's one document serves every
// open, so whatever an earlier file left behind is caught too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const MemoryFile file;
    static const std::unique_ptr<CSinuscribeDoc> doc = [] {
        auto created = std::make_unique<CSinuscribeDoc>();
        created->OnNewDocument();
        return created;
    }();

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    file.fill(bytes);
    if (!doc->OnOpenDocument(file.path().c_str()))
        fail("a readable file did not open");
    if (const std::string problem = CheckSeriesInvariants(*doc, bytes); !problem.empty())
        fail(problem);
    // The reader passes over whole lines of blanks in bulk; read piece by
    // piece, the file must give the very same pieces. In short reads too, of a
    // size the input picks, so the read-ahead bytes end anywhere in the input.
    const std::string inPieces = LogOfSeriesRead(file.path(), SeriesScan::pieceByPiece, MAX_TERMS);
    if (LogOfSeriesRead(file.path(), SeriesScan::wholeBlankLines, MAX_TERMS) != inPieces)
        fail("the bulk scan of blank lines told of other pieces than the piece-by-piece one");
    const auto nMostPerRead = static_cast<UINT>(1 + size % 251);
    if (LogOfSeriesRead(file.path(), SeriesScan::wholeBlankLines, MAX_TERMS, nMostPerRead) != inPieces)
        fail("in short reads, the bulk scan of blank lines told of other pieces than the piece-by-piece one");
    return 0;
}
