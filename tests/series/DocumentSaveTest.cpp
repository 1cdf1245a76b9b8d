#include "CSinuscribeDoc.h"

#include "documents/AfxSaveHooks.h"
#include "resources/AfxRes.h"

#include "AnsweringApp.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The series document handles no command itself: Save As reaches the
// framework's handler through its base's map and copies the series file whole.
TEST(DocumentSave, SaveAsOfASeriesCopiesEveryTerm)
{
    TemporaryFolder folder;
    CoreTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    std::string contents = "FOURIER\n";
    for (int i = 1; i <= MAX_TERMS + 5; ++i)
        contents += "1 " + std::to_string(i) + " 0\n";
    const auto doc = std::make_unique<CSinuscribeDoc>();
    doc->OnNewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(folder.write("full.txt", contents).c_str()));
    const std::string copy = folder.pathOf("copy.txt");
    {
        FileNameAnswer saveAs([&](CString& path, BOOL) {
            path = copy.c_str();
            return TRUE;
        });
        EXPECT_TRUE(doc->OnCmdMsg(ID_FILE_SAVE_AS, CN_COMMAND, nullptr, nullptr));
    }
    EXPECT_EQ(readWholeFile(copy), contents);
    EXPECT_EQ(doc->m_nTerms, MAX_TERMS);
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
