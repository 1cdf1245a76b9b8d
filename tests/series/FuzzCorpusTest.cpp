#include "CSinuscribeDoc.h"

#include "AnsweringApp.h"
#include "SeriesInvariants.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// The fuzz target's seeds and every finding it ever made (kept in the corpus
// under a name saying what it found) replay here on each test run, with the
// same checks the fuzz target makes.
TEST(FuzzCorpus, EveryInputOpensAndKeepsTheInvariants)
{
    CoreTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    const auto doc = std::make_unique<CSinuscribeDoc>();
    doc->OnNewDocument();
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SINUSCRIBE_FUZZ_CORPUS)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string path = entry.path().string();
        ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
        EXPECT_EQ(CheckSeriesInvariants(*doc, readWholeFile(path)), "");
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no corpus in " << SINUSCRIBE_FUZZ_CORPUS;
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
