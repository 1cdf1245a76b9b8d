#pragma once

#include <atomic>
#include <string>
#include <thread>

// A file rewritten in place by a thread, as a careless script would while
// another program reads it: each rewrite puts one of two versions of the same
// size in the file's place in two writes, its first half and then its second,
// with the file opened and closed around them, so a reading caught between
// them sees half of each. The file never changes its size or its name; the
// versions alternate until the object goes.
class RewrittenFile {
public:
    // Writes first to path, then starts rewriting it, nPauseMicroseconds
    // apart (none: as fast as the thread can).
    RewrittenFile(std::string path, std::string first, std::string second, int nPauseMicroseconds = 0);
    ~RewrittenFile();
    RewrittenFile(const RewrittenFile&) = delete;
    RewrittenFile& operator=(const RewrittenFile&) = delete;

    long long rewrites() const { return m_nRewrites.load(); }

private:
    std::atomic<bool> m_bStop{false};
    std::atomic<long long> m_nRewrites{0};
    std::thread m_writer;
};

// Two series of the same size whose readings mixed can be told from either:
// n terms of amplitude 1, and n of amplitude 2, all at 1 Hz.
std::string SeriesOfOnes(int n);
std::string SeriesOfTwos(int n);
