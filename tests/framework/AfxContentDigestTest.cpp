#include <afx/core/files/AfxContentDigest.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string randomBytes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

AfxContentDigest digestOf(const std::string& bytes)
{
    AfxContentDigest digest;
    digest.Add(bytes.data(), bytes.size());
    return digest;
}

// Three whole stripes, then a part of one that ends within a word: every
// byte's place in a stripe, whole or pending, in one run.
const std::string kRun = randomBytes(3 * AfxDigestStripeBytes + size_t(8) * 5 + 3, 7);

struct CutCase {
    const char* name;
    std::vector<size_t> pieces; // the sizes given to Add in turn, again and again
};

class ADigestCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(ADigestCut, IsTheDigestOfTheWholeRun)
{
    AfxContentDigest cut;
    for (size_t at = 0, turn = 0; at < kRun.size(); ++turn) {
        const size_t piece = std::min(GetParam().pieces[turn % GetParam().pieces.size()], kRun.size() - at);
        cut.Add(kRun.data() + at, piece);
        at += piece;
    }
    EXPECT_EQ(cut.GetLength(), static_cast<long long>(kRun.size()));
    EXPECT_TRUE(cut == digestOf(kRun));
}

INSTANTIATE_TEST_SUITE_P(Pieces, ADigestCut,
                         ::testing::Values(CutCase{"ByteByByte", {1}}, CutCase{"SevenAtATime", {7}},
                                           CutCase{"AStripeAndOneMore", {AfxDigestStripeBytes + 1}},
                                           CutCase{"EmptyPiecesBetween", {0, 130, 0, 3}},
                                           CutCase{"OddSizes", {127, 1, 300, 8, 64, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The promise: runs of one length that differ within one word never compare
// equal, wherever the word lies (in a whole stripe, pending, or the last, part
// of one).
TEST(ContentDigest, EveryByteChangedIsSeen)
{
    const AfxContentDigest original = digestOf(kRun);
    for (size_t at = 0; at < kRun.size(); ++at) {
        for (const unsigned char change : {0x01, 0x80, 0xFF}) {
            std::string changed = kRun;
            changed[at] = static_cast<char>(changed[at] ^ change);
            ASSERT_FALSE(digestOf(changed) == original) << "byte " << at << " changed by " << int(change);
        }
    }
}

TEST(ContentDigest, RunsOfOtherLengthsDiffer)
{
    const std::pair<std::string, std::string> pairs[] = {
        {"", std::string(1, '\0')},
        {"abc", std::string("abc\0", 4)},
        {std::string(AfxDigestStripeBytes, '\0'), std::string(AfxDigestStripeBytes + 8, '\0')},
    };
    for (const auto& [shorter, longer] : pairs)
        EXPECT_FALSE(digestOf(shorter) == digestOf(longer)) << shorter.size() << " and " << longer.size();
}

// Reordered words are no change of a single word, but a digest whose lanes
// were alike or were folded in any order would miss them.
TEST(ContentDigest, WordsThatTradePlacesAreSeen)
{
    const auto traded = [](std::ptrdiff_t first, std::ptrdiff_t second, std::ptrdiff_t length) {
        std::string bytes = kRun;
        std::swap_ranges(bytes.begin() + first, bytes.begin() + first + length, bytes.begin() + second);
        return bytes;
    };
    EXPECT_FALSE(digestOf(traded(0, 8, 8)) == digestOf(kRun)) << "two neighbouring words";
    constexpr auto stripe = static_cast<std::ptrdiff_t>(AfxDigestStripeBytes);
    EXPECT_FALSE(digestOf(traded(0, stripe, stripe)) == digestOf(kRun)) << "two whole stripes";
}

// The vector lanes against the word-by-word ones, from lanes that are not
// where a digest starts.
TEST(ContentDigest, EveryWidthGivesTheLanesWordByWordDoes)
{
    if (AfxWidestDigest() == AfxDigestWidth::words)
        GTEST_SKIP() << "this processor has neither AVX2 nor AVX-512: the lanes are made word by word only";
    const std::string stripes = randomBytes(37 * AfxDigestStripeBytes, 11);
    const auto* bytes = reinterpret_cast<const unsigned char*>(stripes.data());
    AfxDigestLaneState start{};
    std::mt19937_64 random(3);
    for (size_t lane = 0; lane < AfxDigestLanes; ++lane) {
        start.first[lane] = random();
        start.second[lane] = random();
    }
    AfxDigestLaneState byWords = start;
    AfxMixDigestStripes(byWords, bytes, 37, AfxDigestWidth::words);
    for (const AfxDigestWidth width : {AfxDigestWidth::vectorsOf256, AfxDigestWidth::vectorsOf512}) {
        if (width > AfxWidestDigest())
            continue;
        AfxDigestLaneState lanes = start;
        AfxMixDigestStripes(lanes, bytes, 37, width);
        EXPECT_EQ(std::memcmp(&lanes, &byWords, sizeof lanes), 0) << "width " << static_cast<int>(width);
    }
}

} // namespace
