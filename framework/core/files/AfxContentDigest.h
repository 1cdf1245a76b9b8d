#pragma once

#include <cstddef>
#include <cstdint>

// How many lanes of each kind the digest keeps: the 8-byte words of a run go
// to them in turn, a stripe of AfxDigestLanes words at a time, so that the
// lanes' multiplies run side by side rather than one after the other.
inline constexpr size_t AfxDigestLanes = 16;
inline constexpr size_t AfxDigestStripeBytes = AfxDigestLanes * 8;

// The digest's lanes: each word goes into the lane of its place in the stripe
// of both kinds, each with a step of its own.
struct AfxDigestLaneState {
    std::uint64_t first[AfxDigestLanes];
    std::uint64_t second[AfxDigestLanes];
};

// How the lanes are stepped: a word at a time, on any processor, or four or
// eight lanes at once in the vectors of AVX2 or AVX-512. Each gives the same
// lanes bit for bit.
enum class AfxDigestWidth { words, vectorsOf256, vectorsOf512 };
// The widest this processor has.
AfxDigestWidth AfxWidestDigest();

// Takes nStripes whole stripes of bytes into the lanes, the widest way the
// processor has.
void AfxMixDigestStripes(AfxDigestLaneState& lanes, const unsigned char* bytes, size_t nStripes);
// The same, the way width says, for a processor that has it.
void AfxMixDigestStripes(AfxDigestLaneState& lanes, const unsigned char* bytes, size_t nStripes,
                         AfxDigestWidth width);

// A digest of a run of bytes that does not depend on how the run was cut into
// pieces: two readings of a file compare equal when they gave the same bytes,
// however each read call split them. Runs of different lengths never compare
// equal, and neither do runs of equal length that differ only within one
// 8-byte word (each lane's step is a bijection of its state, and so is the
// folding of the lanes into the result in each lane): it is meant for
// accidental differences, a file rewritten while it was read, for which two
// independent 64-bit halves leave about one chance in 2^128, and is no
// defence against bytes made to collide, which a writer of the file has no
// need of anyway.
class AfxContentDigest {
public:
    AfxContentDigest();

    void Add(const void* pBytes, size_t nCount);
    // The number of bytes added so far.
    long long GetLength() const { return m_nLength; }
    bool operator==(const AfxContentDigest& other) const;

private:
    // The two halves of the result, with the pending bytes folded in.
    void finish(std::uint64_t& first, std::uint64_t& second) const;

    AfxDigestLaneState m_lanes;
    // The start of a stripe that a piece left unfinished.
    unsigned char m_pending[AfxDigestStripeBytes];
    size_t m_nPending = 0;
    long long m_nLength = 0;
};
