#pragma once

#include <cstddef>
#include <cstdint>

// A digest of a run of bytes that does not depend on how the run was cut into
// pieces: two readings of a file compare equal when they gave the same bytes,
// however each read call split them. Runs of equal length that differ in one
// 8-byte word never compare equal (each lane's step is a bijection of its
// state); it is meant for accidental differences, a file rewritten while it
// was read, and is no defence against bytes made to collide, which a writer
// of the file has no need of anyway.
class AfxContentDigest {
public:
    void Add(const void* pBytes, size_t nCount);
    // The number of bytes added so far.
    long long GetLength() const { return m_nLength; }
    bool operator==(const AfxContentDigest& other) const;

private:
    void mix(std::uint64_t word);
    // The two lanes as they stand with the pending bytes folded in.
    void finish(std::uint64_t& first, std::uint64_t& second) const;

    std::uint64_t m_first = 0x243f6a8885a308d3ULL;
    std::uint64_t m_second = 0x13198a2e03707344ULL;
    std::uint64_t m_pending = 0;
    unsigned m_nPending = 0;
    long long m_nLength = 0;
};
