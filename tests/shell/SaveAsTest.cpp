#include "StartedProgram.h"

#include "AnsweringApp.h"
#include "TemporaryFolder.h"

#include "resources/AfxRes.h"
#include "windows/CView.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const char squareWave[] = "FOURIER square\n1.27 50 0\n0.42 150 0\n";

// Save As from the running program, answering the file dialog with a name.
class SaveAsFromTheWindow : public ::testing::Test {
protected:
    void saveAs(const StartedProgram& run, const std::string& path)
    {
        m_answer = path;
        ASSERT_TRUE(run.frame()->OnCmdMsg(ID_FILE_SAVE_AS, CN_COMMAND, nullptr, nullptr));
    }

    TemporaryFolder folder;
    MessageRecorder messages;

private:
    std::string m_answer;
    FileNameAnswer m_saveAs{[this](CString& path, BOOL) {
        path = m_answer.c_str();
        return TRUE;
    }};
};

TEST_F(SaveAsFromTheWindow, AnImageIsTheViewAsItIsShown)
{
    const std::string series = folder.write("square.txt", squareWave);
    StartedProgram run({series});
    ASSERT_TRUE(run.started());
    QWidget* view = run.frame()->GetActiveView()->widget();
    run.window()->resize(500, 400);
    QApplication::processEvents();

    const std::string image = folder.pathOf("square.png");
    saveAs(run, image);
    const QImage saved(QString::fromStdString(image));
    ASSERT_FALSE(saved.isNull()) << "no image was written";
    EXPECT_EQ(saved.size(), view->size());
    EXPECT_EQ(saved, view->grab().toImage().convertToFormat(saved.format()));
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(readWholeFile(series), squareWave);
}

TEST_F(SaveAsFromTheWindow, AnotherNameGetsACopyOfTheSeries)
{
    const std::string series = folder.write("square.txt", squareWave);
    StartedProgram run({series});
    ASSERT_TRUE(run.started());
    const std::string copy = folder.pathOf("copy.txt");
    saveAs(run, copy);
    EXPECT_EQ(readWholeFile(copy), squareWave);
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
