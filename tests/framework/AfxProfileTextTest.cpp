/*
 * Holds AfxProfileText, which reads and edits INI text in memory, against what QSettings does with
 * the same text in a file. Values go both ways: Qt writes and the class reads, then the class
 * writes and Qt reads, with the two texts compared as well. Further tests edit text written by
 * hand to see what stays, and read odd spellings with both readers. Qt's side goes through files
 * in a temporary folder, while the class is given strings.
 */
#include <afx/core/files/AfxProfileText.h>

#include "RowTestName.h"
#include "TemporaryFolder.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// The spaces matter: in the file the group stands as [Recent%20File%20List], so finding it by this
// name also tests the escaping.
const char kGroup[] = "Recent File List";
const char kKey[] = "File1";

// A value as raw bytes, which need not be UTF-8.
struct ValueRow {
    const char* name;
    std::string bytes;
};

void PrintTo(const ValueRow& row, std::ostream* os)
{
    *os << row.name;
}

// The bytes QSettings reads for the key of the INI file at path: text as
// UTF-8, a byte array as it is.
std::optional<std::string> readByQSettings(const std::string& path)
{
    const QSettings settings(QString::fromStdString(path), QSettings::IniFormat);
    const QVariant value = settings.value(QString(kGroup) + "/" + kKey);
    // A key that is not there, or one stored as @Invalid(), gives nullopt, which keeps it apart
    // from a value that is there but empty.
    if (!value.isValid())
        return std::nullopt;
    // Asked before toString, which would decode the bytes as text and lose those that are not
    // UTF-8.
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    return value.toString().toStdString();
}

// The file QSettings writes for the value, as a QString when the bytes are
// UTF-8 and as a QByteArray otherwise, the way names are kept.
std::string writtenByQSettings(const TemporaryFolder& folder, const std::string& bytes)
{
    const std::string path = folder.pathOf("by-qt.ini");
    {
        QSettings settings(QString::fromStdString(path), QSettings::IniFormat);
        const QByteArray raw = QByteArray::fromStdString(bytes);
        const QString text = QString::fromUtf8(raw);
        // Decoding replaces bytes that are not UTF-8, so only valid text survives the way there
        // and back. The \xef in na\xefve comes back as the three bytes of the replacement
        // character, and the name is then kept as a byte array.
        if (text.toUtf8() == raw)
            settings.setValue(QString(kGroup) + "/" + kKey, text);
        else
            settings.setValue(QString(kGroup) + "/" + kKey, raw);
    }
    return readWholeFile(path);
}

class ProfileValues : public ::testing::TestWithParam<ValueRow> {};

// Qt's QSettings is the form's reference: what it writes reads back to the
// same bytes here, what is written here it reads back to the same bytes, and
// the two files are the same byte for byte.
TEST_P(ProfileValues, KeepQSettingsForm)
{
    const std::string& bytes = GetParam().bytes;
    TemporaryFolder folder;
    const std::string byQt = writtenByQSettings(folder, bytes);
    EXPECT_EQ(AfxProfileText(byQt).Value(kGroup, kKey), bytes) << byQt;

    // Starts from empty text, as Qt starts from a new file, so the whole texts can be compared,
    // group line included.
    AfxProfileText text;
    text.SetValue(kGroup, kKey, bytes);
    EXPECT_EQ(text.Text(), byQt);
    const std::string ours = folder.write("ours.ini", text.Text());
    EXPECT_EQ(readByQSettings(ours), bytes) << text.Text();
}

// Some literals are split because a hex escape swallows every hex digit after it: \x01 followed
// directly by 7 would be read as one number. The last row is plain text that looks like Qt's own
// form for byte arrays and must come back whole, not as x.
INSTANTIATE_TEST_SUITE_P(Names, ProfileValues,
                         ::testing::Values(ValueRow{"PlainPath", "/home/ana/wave.txt"},
                                           ValueRow{"SpacesCommaSemicolonEquals", "/srv/a b,c;d=e.txt"},
                                           ValueRow{"QuotesAndBackslashes", "/srv/say \"hi\" \\ back.txt"},
                                           ValueRow{"ControlCharactersBeforeHexDigits", "/srv/tab\there\x01"
                                                                                        "7\x1f"
                                                                                        "b.txt"},
                                           ValueRow{"Utf8Letters", "/srv/Gr\xc3\xbc\xc3\x9f"
                                                                   "e \xe2\x88\x91.txt"},
                                           ValueRow{"Latin1Letter", "/srv/na\xefve.txt"},
                                           ValueRow{"Latin1LetterBeforeHexLetters", "/srv/\xe9"
                                                                                    "abc\x7f.txt"},
                                           ValueRow{"LeadingAt", "@srv/at.txt"},
                                           ValueRow{"SpacesAtTheEnds", " /srv/spaced.txt "},
                                           ValueRow{"ByteArrayLookalike", "@ByteArray(x)"}),
                         RowTestName<ValueRow>);

// A change rewrites its own line alone: the other groups, keys and comments
// of a file written by hand stay where they were, and QSettings still reads it.
TEST(ProfileText, AChangeKeepsTheRestOfTheFile)
{
    const std::string before = "; kept by hand\n"
                               "[Settings]\n"
                               "FollowFileChanges=false\n"
                               "\n"
                               "[Recent%20File%20List]\n"
                               "File1=/srv/old.txt\n"
                               "File2=/srv/second.txt\n"
                               "Other=\"x, y\"\n";
    // Reading finds the group by its unescaped name and takes the quotes off: Other gives x, y.
    AfxProfileText text(before);
    EXPECT_EQ(text.Value("Settings", "FollowFileChanges"), "false");
    EXPECT_EQ(text.Value(kGroup, "Other"), "x, y");
    text.SetValue(kGroup, "File1", std::string("/srv/new.txt"));
    // Setting nullopt removes the key's line. File1 is replaced where it stands, and the new File3
    // goes after the last line of its group, not where File2 was.
    text.SetValue(kGroup, "File2", std::nullopt);
    text.SetValue(kGroup, "File3", std::string("/srv/third.txt"));
    EXPECT_EQ(text.Text(), "; kept by hand\n"
                           "[Settings]\n"
                           "FollowFileChanges=false\n"
                           "\n"
                           "[Recent%20File%20List]\n"
                           "File1=/srv/new.txt\n"
                           "Other=\"x, y\"\n"
                           "File3=/srv/third.txt\n");

    TemporaryFolder folder;
    const QSettings settings(QString::fromStdString(folder.write("changed.ini", text.Text())),
                             QSettings::IniFormat);
    EXPECT_EQ(settings.value("Settings/FollowFileChanges").toString(), "false");
    EXPECT_EQ(settings.value("Recent File List/File1").toString(), "/srv/new.txt");
    EXPECT_FALSE(settings.contains("Recent File List/File2"));
}

TEST(ProfileText, AGroupGoesWithItsLastKeyAndComesBackAtTheEnd)
{
    // Taking out the only key removes the group's line and the blank line after it, so Settings
    // moves to the top. Setting the key again does not restore the old place: the group is added
    // last, with a blank line before it.
    AfxProfileText text("[Recent%20File%20List]\nFile1=/srv/a.txt\n\n[Settings]\nFollowFileChanges=0\n");
    text.SetValue(kGroup, "File1", std::nullopt);
    EXPECT_EQ(text.Text(), "[Settings]\nFollowFileChanges=0\n");
    text.SetValue(kGroup, "File1", std::string("/srv/b.txt"));
    EXPECT_EQ(text.Text(), "[Settings]\nFollowFileChanges=0\n\n[Recent%20File%20List]\nFile1=/srv/b.txt\n");
}

// One INI text and the value both readers must find in it.
struct ReadRow {
    const char* name;
    const char* text;
    // What the key File1 of the group reads as; null for nothing.
    const char* value;
};

void PrintTo(const ReadRow& row, std::ostream* os)
{
    *os << row.name;
}

class ProfileReading : public ::testing::TestWithParam<ReadRow> {};

// Files written by hand or by other programs read as QSettings reads them.
TEST_P(ProfileReading, ReadsAsQSettingsDoes)
{
    const ReadRow& row = GetParam();
    // The null is turned into nullopt by hand, since a std::string must not be made from a null
    // pointer.
    const std::optional<std::string> expected =
        row.value ? std::optional<std::string>(row.value) : std::nullopt;
    EXPECT_EQ(AfxProfileText(row.text).Value(kGroup, kKey), expected);
    TemporaryFolder folder;
    // Qt is held to the same expected value, so a row that misstates what QSettings does fails
    // here.
    EXPECT_EQ(readByQSettings(folder.write("hand.ini", row.text)), expected);
}

// Octal 101 is 65, the letter A. A backslash at the end of a line joins the next one to it, giving
// /srv/more.txt. The group ending in 2 shows that a name must match whole and not just at its
// start.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileReading,
    ::testing::Values(
        ReadRow{"WindowsLineEnds", "[Recent%20File%20List]\r\nFile1=/srv/a.txt\r\n", "/srv/a.txt"},
        ReadRow{"SpacesAroundTheKeyAndValue", "[Recent%20File%20List]\n File1 =  /srv/a.txt  \n",
                "/srv/a.txt"},
        ReadRow{"CommentAfterTheValue", "[Recent%20File%20List]\nFile1=/srv/a.txt ; note\n", "/srv/a.txt"},
        ReadRow{"TheLastOfTwo", "[Recent%20File%20List]\nFile1=/srv/a.txt\nFile1=/srv/b.txt\n", "/srv/b.txt"},
        ReadRow{"AnotherGroup", "[Recent File List 2]\nFile1=/srv/a.txt\n", nullptr},
        ReadRow{"OutsideAnyGroup", "File1=/srv/a.txt\n", nullptr},
        ReadRow{"OctalEscape", "[Recent%20File%20List]\nFile1=/srv/\\101.txt\n", "/srv/A.txt"},
        ReadRow{"ContinuedLine", "[Recent%20File%20List]\nFile1=/srv/\\\nmore.txt\n", "/srv/more.txt"},
        ReadRow{"NotText", "[Recent%20File%20List]\nFile1=@Invalid()\n", nullptr},
        ReadRow{"Empty", "", nullptr}),
    RowTestName<ReadRow>);

} // namespace
