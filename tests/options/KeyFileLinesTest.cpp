/*
 * Checks an editor for key files that changes single values and leaves every other byte alone.
 * parse either refuses the text or yields an object whose bytes() gives the input back; value and
 * values read from it, and setValue, setValues and remove change it in memory. Groups of the same
 * name count as one when reading and writing, while their lines stay where they are. The tests
 * therefore compare the complete text after each change, including line endings, padding and
 * duplicates.
 */
#include "options/KeyFileLines.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

const QString Defaults = QStringLiteral("Default Applications");

TEST(KeyFileLines, KeepsEveryOtherByteWhenAValueChanges)
{
    const QByteArray original = "\xEF\xBB\xBF# mine\r\n"
                                "[Added Associations]\r\n"
                                "application/x-subrip=vlc.desktop;\r\n"
                                "\r\n"
                                "[Default Applications]\r\n"
                                "application/x-subrip=mpv.desktop;\r\n"
                                "  text/plain = gedit.desktop;  \r\n"
                                "application/x-subrip=vlc.desktop;\r\n"
                                "\r\n"
                                "[Default Applications]\r\n"
                                "image/png=eog.desktop;";
    auto file = KeyFileLines::parse(original);
    ASSERT_TRUE(file);
    // Parsing alone must not normalise anything: the byte order mark, the CRLF endings and the
    // missing line end at the bottom all come back.
    EXPECT_EQ(file->bytes(), original);
    // Duplicate keys: the later line is the one a desktop reads.
    EXPECT_EQ(file->value(Defaults, "application/x-subrip"), QByteArray("vlc.desktop;"));
    EXPECT_EQ(file->value(Defaults, "text/plain"), QByteArray("gedit.desktop;"));
    EXPECT_EQ(file->value(Defaults, "text/x-ssa"), std::nullopt);

    // One value goes to both lines of the key, so whichever one a desktop reads, it finds the
    // same. The line under Added Associations belongs to another group and stays.
    file->setValue(Defaults, "application/x-subrip", "tolvane-file.desktop;");
    // A new key goes into the last group of that name. The line before it had no line end, so it
    // first gets one, in the file's own CRLF style.
    file->setValue(Defaults, "text/x-ssa", "tolvane-file.desktop;");
    EXPECT_EQ(file->bytes(), QByteArray("\xEF\xBB\xBF# mine\r\n"
                                        "[Added Associations]\r\n"
                                        "application/x-subrip=vlc.desktop;\r\n"
                                        "\r\n"
                                        "[Default Applications]\r\n"
                                        "application/x-subrip=tolvane-file.desktop;\r\n"
                                        "  text/plain = gedit.desktop;  \r\n"
                                        "application/x-subrip=tolvane-file.desktop;\r\n"
                                        "\r\n"
                                        "[Default Applications]\r\n"
                                        "image/png=eog.desktop;\r\n"
                                        "text/x-ssa=tolvane-file.desktop;\r\n"));
    file->remove(Defaults, "text/x-ssa");
    file->setValue(Defaults, "application/x-subrip", "vlc.desktop;");
    // Removing the added line does not take back the line end given to "image/png=eog.desktop;",
    // hence the extra CRLF. The replacement after it is needed because setValue wrote
    // "vlc.desktop;" to the first line too, which used to hold "mpv.desktop;".
    QByteArray released = original + "\r\n";
    released.replace("x-subrip=mpv.desktop;", "x-subrip=vlc.desktop;");
    EXPECT_EQ(file->bytes(), released);
}

TEST(KeyFileLines, AddsItsGroupWhenTheFileHasNone)
{
    struct Case {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"", "[Default Applications]\nx/y=a;\n"},
        {"[Other]\nk=v", "[Other]\nk=v\n[Default Applications]\nx/y=a;\n"},
        {"[Default Applications]\n\n# end\n", "[Default Applications]\nx/y=a;\n\n# end\n"},
    };
    // An empty text gets the group and the line; a last line without an end is closed before the
    // new group starts; and in an existing group the line goes ahead of trailing blank lines and
    // comments, not after them.
    for (const Case &c : cases) {
        auto file = KeyFileLines::parse(c.before);
        ASSERT_TRUE(file) << c.before.constData();
        file->setValue(Defaults, "x/y", "a;");
        EXPECT_EQ(file->bytes(), c.after) << c.before.constData();
    }
}

TEST(KeyFileLines, RefusesWhatADesktopWouldNotRead)
{
    // The list covers a key outside any group, a line without "=", an unclosed header, bytes that
    // are not UTF-8 in a key or a group name, an empty key and a NUL. The last array needs its
    // explicit length of 31, since the text would otherwise end at the NUL.
    for (const QByteArray &bytes : {QByteArray("key=before any group\n[Default Applications]\n"),
                                    QByteArray("[Default Applications]\njust words\n"),
                                    QByteArray("[Default Applications\nx/y=a;\n"),
                                    QByteArray("[Default Applications]\n\xE9t\xE9=x;\n"),
                                    QByteArray("[Default \xE9t\xE9]\nx/y=a;\n"),
                                    QByteArray("[Default Applications]\n=value\n"),
                                    QByteArray("[Default Applications]\nx/y=a\0b\n", 31)})
        EXPECT_FALSE(KeyFileLines::parse(bytes)) << bytes.constData();
}

TEST(KeyFileLines, ReadsPastBytesThatAreNotUtf8InCommentsAndValues)
{
    const QByteArray original = "# caf\xE9 au lait\n"
                                "[Default Applications]\n"
                                "text/html=n\xE9tscape.desktop;\n"
                                "x/y=a;\n"
                                "# \xFF\xFE\n";
    auto file = KeyFileLines::parse(original);
    ASSERT_TRUE(file);
    // Values are handed out as raw bytes. Decoding them to text on the way would replace the lone
    // E9 byte, and it could not be written back.
    EXPECT_EQ(file->value(Defaults, "text/html"), QByteArray("n\xE9tscape.desktop;"));
    file->setValue(Defaults, "x/y", "b;");
    file->setValue(Defaults, "text/html", "c;");
    file->setValue(Defaults, "text/html", "n\xE9tscape.desktop;");
    QByteArray changed = original;
    changed.replace("x/y=a;", "x/y=b;");
    EXPECT_EQ(file->bytes(), changed);
}

TEST(KeyFileLines, ChangesOnlyTheValueAndKeepsEveryLineItsOwn)
{
    const QByteArray original = "[Default Applications]\n"
                                "  text/plain = gedit.desktop;  \n"
                                "x/y=first;\n"
                                "[Other]\n"
                                "x/y=other;\n"
                                "[Default Applications]\n"
                                "x/y=\tlast;\n";
    auto file = KeyFileLines::parse(original);
    ASSERT_TRUE(file);
    // The values come in file order across both groups of the name; "other;" is left out because
    // its group is a different one.
    EXPECT_EQ(file->values(Defaults, "x/y"), (QList<QByteArray>{"first;", "last;"}));
    file->setValue(Defaults, "text/plain", "ours;");
    file->setValue(Defaults, "x/y", "ours;");
    // The spaces around "ours;" and the tab before the last value belong to the line, not to the
    // value, so they outlast the change.
    EXPECT_EQ(file->bytes(),
              QByteArray("[Default Applications]\n"
                         "  text/plain = ours;  \n"
                         "x/y=ours;\n"
                         "[Other]\n"
                         "x/y=other;\n"
                         "[Default Applications]\n"
                         "x/y=\tours;\n"));
    // Each line gets its own value back.
    file->setValues(Defaults, "x/y", {"first;", "last;"});
    file->setValue(Defaults, "text/plain", "gedit.desktop;");
    EXPECT_EQ(file->bytes(), original);

    // More values than lines add lines after the last; fewer remove the rest.
    file->setValues(Defaults, "x/y", {"1;", "2;", "3;"});
    EXPECT_EQ(file->values(Defaults, "x/y"), (QList<QByteArray>{"1;", "2;", "3;"}));
    // The first two values reuse the existing lines, so "2;" keeps the tab of its line. The third
    // has no line to reuse and gets a plain one right behind.
    EXPECT_TRUE(file->bytes().endsWith("x/y=\t2;\nx/y=3;\n"));
    file->setValues(Defaults, "x/y", {"1;"});
    EXPECT_EQ(file->values(Defaults, "x/y"), (QList<QByteArray>{"1;"}));
    EXPECT_EQ(file->value(Defaults, "x/y"), QByteArray("1;"));
}

} // namespace
} // namespace tolvane::test
