/*
 * Checks how AfxShortenedPath fits a path into a width in pixels. The room given is worked out
 * from the measured text, so no case rests on a fixed pixel count. The cases go from a path that
 * fits, through cut folders before a whole name, to a name that must be cut itself.
 */
#include <afx/ui/app/AfxShortenedPath.h>

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

const QString ellipsis(QChar(0x2026));

class ShortenedPath : public ::testing::Test {
protected:
    QFontMetrics metrics{QFont()};
    int widthOf(const QString& text) const { return metrics.horizontalAdvance(text); }
};

TEST_F(ShortenedPath, APathThatFitsIsWhole)
{
    const QString path = "/home/ana/wave.txt";
    EXPECT_EQ(AfxShortenedPath(path, metrics, widthOf(path)), path);
}

// The start of the folders and the whole name, with as much of the start as
// fits: one character more would not.
TEST_F(ShortenedPath, KeepsTheStartOfTheFoldersAndTheWholeName)
{
    const QString name = "square-wave & friends.txt";
    const QString path = "/home/ana/measurements/2026/a folder with a long name/" + name;
    const int room = widthOf(path) / 2;

    const QString shown = AfxShortenedPath(path, metrics, room);

    EXPECT_LE(widthOf(shown), room);
    ASSERT_TRUE(shown.endsWith(ellipsis + "/" + name)) << shown.toStdString();
    // The 2 is the ellipsis and the slash before the name, so start holds what is left of the
    // folders.
    const QString start = shown.left(shown.size() - name.size() - 2);
    EXPECT_TRUE(path.startsWith(start)) << shown.toStdString();
    EXPECT_GT(widthOf(path.left(start.size() + 1) + ellipsis + "/" + name), room);
}

TEST_F(ShortenedPath, ANameTooLongItselfIsCutInItsMiddle)
{
    const QString name = QString(200, 'x') + "-end.txt";
    const QString path = "/home/ana/" + name;
    const int room = widthOf(name) / 4;

    const QString shown = AfxShortenedPath(path, metrics, room);

    EXPECT_LE(widthOf(shown), room);
    EXPECT_TRUE(shown.startsWith("xxx")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("-end.txt")) << shown.toStdString();
    // The folders go before the name is cut, and their slash with them.
    EXPECT_FALSE(shown.contains('/'));
}

} // namespace
