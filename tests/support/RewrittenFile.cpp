/*
 * Puts the first version in place before the constructor returns, then lets a thread alternate the
 * two until the destructor raises the stop flag. The flag is read only between rewrites, so the
 * join waits for a rewrite under way and the file is left whole.
 */
#include "RewrittenFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace {

void writeAt(int file, const std::string& bytes, size_t from, size_t to)
{
    // The offset is the same in the file and in bytes, and a short write counts as a failure.
    if (::pwrite(file, bytes.data() + from, to - from, static_cast<off_t>(from)) !=
        static_cast<ssize_t>(to - from))
        throw std::runtime_error("cannot rewrite the file");
}

std::string seriesOf(const char* line, int n)
{
    std::string series = "FOURIER\n";
    for (int i = 0; i < n; ++i)
        series += line;
    return series;
}

} // namespace

RewrittenFile::RewrittenFile(std::string path, std::string first, std::string second, int nPauseMicroseconds)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The sizes must match because the later opens do not truncate: a longer version would leave
    // its tail behind a shorter one.
    if (file < 0 || first.size() != second.size())
        throw std::runtime_error("cannot rewrite " + path);
    writeAt(file, first, 0, first.size());
    ::close(file);
    m_writer = std::thread([this, path = std::move(path), first = std::move(first),
                            second = std::move(second), nPauseMicroseconds] {
        const size_t half = first.size() / 2;
        for (long long n = 1; !m_bStop; ++n) {
            // The first version is already there, so rewrite 1 puts the second, rewrite 2 the
            // first again.
            const std::string& version = n % 2 ? second : first;
            // Opened and closed each time, so each rewrite is a save of its own.
            const int rewrite = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (rewrite < 0)
                throw std::runtime_error("cannot rewrite " + path);
            writeAt(rewrite, version, 0, half);
            writeAt(rewrite, version, half, version.size());
            ::close(rewrite);
            // Counted after both halves are written.
            m_nRewrites = n;
            if (nPauseMicroseconds > 0)
                ::usleep(static_cast<useconds_t>(nPauseMicroseconds));
        }
    });
}

RewrittenFile::~RewrittenFile()
{
    m_bStop = true;
    m_writer.join();
}

std::string SeriesOfOnes(int n)
{
    return seriesOf("1 1 0\n", n);
}

std::string SeriesOfTwos(int n)
{
    return seriesOf("2 1 0\n", n);
}
