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
    EXPECT_EQ(file->bytes(), original);
    // Duplicate keys: the later line is the one a desktop reads.
    EXPECT_EQ(file->value(Defaults, "application/x-subrip"), QStringLiteral("vlc.desktop;"));
    EXPECT_EQ(file->value(Defaults, "text/plain"), QStringLiteral("gedit.desktop;"));
    EXPECT_EQ(file->value(Defaults, "text/x-ssa"), std::nullopt);

    file->setValue(Defaults, "application/x-subrip", "tolvane-file.desktop;");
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
    for (const Case &c : cases) {
        auto file = KeyFileLines::parse(c.before);
        ASSERT_TRUE(file) << c.before.constData();
        file->setValue(Defaults, "x/y", "a;");
        EXPECT_EQ(file->bytes(), c.after) << c.before.constData();
    }
}

TEST(KeyFileLines, RefusesWhatADesktopWouldNotRead)
{
    for (const QByteArray &bytes : {QByteArray("key=before any group\n[Default Applications]\n"),
                                    QByteArray("[Default Applications]\njust words\n"),
                                    QByteArray("[Default Applications\nx/y=a;\n"),
                                    QByteArray("[Default Applications]\nx/y=\xE9t\xE9\n"),
                                    QByteArray("[Default Applications]\n=value\n"),
                                    QByteArray("[Default Applications]\nx/y=a\0b\n", 31)})
        EXPECT_FALSE(KeyFileLines::parse(bytes)) << bytes.constData();
}

} // namespace
} // namespace tolvane::test
