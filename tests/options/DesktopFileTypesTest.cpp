#include "options/DesktopFileTypes.h"

#include "support/DesktopHome.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tolvane::test {
namespace {

const QByteArray OurDefault = "tolvane-file.desktop;";

// The desktop's files in a home of their own.
class DesktopFileTypesTest : public ::testing::Test {
protected:
    DesktopFileTypes types(const QString &program = QStringLiteral("/opt/tolvane/bin/tolvane"))
    {
        return DesktopFileTypes(DesktopFolders::fromEnvironment(), program);
    }

    QByteArray mimeApps() const { return DesktopHome::read(home.mimeApps()); }
    QByteArray replaced() const
    {
        return DesktopHome::read(home.configHome() + QStringLiteral("/tolvane/replaced-handlers.list"));
    }

    DesktopHome home;
};

TEST_F(DesktopFileTypesTest, TakesOverAndGivesBackWithAndWithoutAPreviousHandler)
{
    struct Case {
        const char *name;
        QByteArray before;
        QByteArray associated;
        QByteArray released;
    } cases[] = {
        {"no file", {}, "[Default Applications]\napplication/x-subrip=tolvane-file.desktop;\n",
         "[Default Applications]\napplication/x-subrip=\n"},
        {"no handler", "[Default Applications]\ntext/html=firefox.desktop;\n",
         "[Default Applications]\ntext/html=firefox.desktop;\napplication/x-subrip=tolvane-file.desktop;\n",
         "[Default Applications]\ntext/html=firefox.desktop;\napplication/x-subrip=\n"},
        {"another handler", "[Default Applications]\napplication/x-subrip=vlc.desktop;mpv.desktop;\n",
         "[Default Applications]\napplication/x-subrip=tolvane-file.desktop;\n",
         "[Default Applications]\napplication/x-subrip=vlc.desktop;mpv.desktop;\n"},
    };
    for (const Case &c : cases) {
        QFile::remove(home.mimeApps());
        if (!c.before.isNull())
            DesktopHome::write(home.mimeApps(), c.before);
        DesktopFileTypes desktop = types();
        EXPECT_FALSE(desktop.GetRegExt("srt")) << c.name;
        EXPECT_TRUE(desktop.SetRegExt("srt")) << c.name;
        EXPECT_TRUE(desktop.GetRegExt("srt")) << c.name;
        EXPECT_FALSE(desktop.GetRegExt("sub")) << c.name;
        EXPECT_EQ(mimeApps(), c.associated) << c.name;
        // Associating twice keeps the handler it replaced the first time.
        EXPECT_TRUE(desktop.SetRegExt("srt")) << c.name;
        const bool hadHandler = c.before.contains("subrip");
        EXPECT_EQ(replaced().contains("application/x-subrip=vlc.desktop;mpv.desktop;"), hadHandler) << c.name;

        EXPECT_TRUE(desktop.RemRegExt("srt")) << c.name;
        EXPECT_FALSE(desktop.GetRegExt("srt")) << c.name;
        EXPECT_EQ(mimeApps(), c.released) << c.name;
        EXPECT_FALSE(replaced().contains("subrip")) << c.name;
    }
}

TEST_F(DesktopFileTypesTest, EveryExtensionStandsForItsMimeType)
{
    DesktopFileTypes desktop = types();
    for (const QStringView extension : HandledExtensions)
        EXPECT_TRUE(desktop.SetRegExt(extension.toString())) << extension.toString().toStdString();
    const QByteArray file = mimeApps();
    for (const char *type : {"text/plain", "text/x-microdvd", "application/x-subrip", "text/x-ssa"})
        EXPECT_TRUE(file.contains(QByteArray(type) + '=' + OurDefault)) << type;
}

TEST_F(DesktopFileTypesTest, LeavesAFileItCannotReadOrWriteByteIdentical)
{
    QTemporaryDir outside;
    const QString foreign = DesktopHome::write(outside.filePath("mimeapps.list"),
                                               "[Default Applications]\napplication/x-subrip=vlc.desktop;\n");
    struct Case {
        const char *name;
        QByteArray bytes;
        bool readOnly = false;
    } cases[] = {
        {"words", "[Default Applications]\nthis is no key file\n"},
        {"key before group", "application/x-subrip=vlc.desktop;\n[Default Applications]\n"},
        {"not UTF-8", "[Default Applications]\napplication/x-subrip=vl\xE9.desktop;\n"},
        {"read-only", "[Default Applications]\napplication/x-subrip=vlc.desktop;\n", true},
    };
    for (const Case &c : cases) {
        QFile::remove(home.mimeApps());
        DesktopHome::write(home.mimeApps(), c.bytes);
        if (c.readOnly)
            QFile::setPermissions(home.mimeApps(), QFile::ReadOwner);
        DesktopFileTypes desktop = types();
        EXPECT_FALSE(desktop.SetRegExt("srt")) << c.name;
        EXPECT_FALSE(desktop.GetRegExt("srt")) << c.name;
        EXPECT_EQ(mimeApps(), c.bytes) << c.name;
        QFile::setPermissions(home.mimeApps(), QFile::ReadOwner | QFile::WriteOwner);
    }
    // A link out of the user's folders is not followed.
    QFile::remove(home.mimeApps());
    ASSERT_TRUE(QFile::link(foreign, home.mimeApps()));
    EXPECT_FALSE(types().SetRegExt("srt"));
    EXPECT_EQ(DesktopHome::read(foreign), "[Default Applications]\napplication/x-subrip=vlc.desktop;\n");
    EXPECT_TRUE(QFileInfo(home.mimeApps()).isSymLink());
}

TEST_F(DesktopFileTypesTest, FollowsALinkInsideTheHomeAndKeepsABigFileWhole)
{
    QByteArray big = "# many\r\n[Added Associations]\r\n";
    for (int i = 0; big.size() < 1024 * 1024; ++i)
        big += "x-test/type" + QByteArray::number(i) + "=some-program.desktop;\r\n";
    big += "[Default Applications]\r\napplication/x-subrip=vlc.desktop;\r\n";
    const QString dotfiles = DesktopHome::write(home.home() + QStringLiteral("/dotfiles/mimeapps.list"), big);
    QDir().mkpath(home.configHome());
    ASSERT_TRUE(QFile::link(dotfiles, home.mimeApps()));

    DesktopFileTypes desktop = types();
    EXPECT_TRUE(desktop.SetRegExt("srt"));
    EXPECT_TRUE(QFileInfo(home.mimeApps()).isSymLink());
    QByteArray associated = big;
    associated.replace("application/x-subrip=vlc.desktop;", "application/x-subrip=" + OurDefault);
    EXPECT_EQ(DesktopHome::read(dotfiles), associated);
    EXPECT_TRUE(desktop.RemRegExt("srt"));
    EXPECT_EQ(DesktopHome::read(dotfiles), big);
}

TEST_F(DesktopFileTypesTest, ConfigurationFolderThatCannotBeMadeChangesNothing)
{
    // A folder under a file cannot be made, whoever asks.
    const QString blocker = DesktopHome::write(home.home() + QStringLiteral("/blocker"), "x");
    home.set("XDG_CONFIG_HOME", blocker + QStringLiteral("/config"));
    DesktopFileTypes desktop = types();
    EXPECT_FALSE(desktop.SetRegExt("srt"));
    EXPECT_FALSE(desktop.GetRegExt("srt"));
    EXPECT_EQ(DesktopHome::read(blocker), "x");
}

TEST_F(DesktopFileTypesTest, OwnEntryFollowsTheProgramAndGoesWithTheLastType)
{
    // A home without .local/share gets it.
    ASSERT_FALSE(QFileInfo::exists(home.dataHome()));
    EXPECT_TRUE(types(QStringLiteral("/opt/tolvane/bin/tolvane")).refreshOwnEntries({"sub", "srt"}));
    const QString icon = home.dataHome() + QStringLiteral("/icons/hicolor/scalable/apps/tolvane.svg");
    EXPECT_EQ(DesktopHome::read(home.identifierEntry()),
              "[Desktop Entry]\nType=Application\nName=Tolvane\nNoDisplay=true\n"
              "Exec=/opt/tolvane/bin/tolvane %f\nIcon="
                  + icon.toUtf8()
                  + "\nMimeType=text/x-microdvd;application/x-subrip;\nTerminal=false\n");
    EXPECT_TRUE(DesktopHome::read(icon).startsWith("<?xml"));

    // Moved to a folder whose name needs quoting.
    EXPECT_TRUE(types(QStringLiteral("/home/me/My $ programs/100%/tolvane")).refreshOwnEntries({"srt"}));
    EXPECT_TRUE(DesktopHome::read(home.identifierEntry())
                    .contains("\nExec=\"/home/me/My \\\\$ programs/100%%/tolvane\" %f\n"));

    EXPECT_TRUE(types().refreshOwnEntries({}));
    EXPECT_FALSE(QFileInfo::exists(home.identifierEntry()));
}

TEST_F(DesktopFileTypesTest, AutomaticRegistrationTakesBackWhatAnotherProgramTook)
{
    DesktopFileTypes desktop = types();
    ASSERT_TRUE(desktop.SetRegExt("srt"));
    DesktopHome::write(home.mimeApps(), "[Default Applications]\napplication/x-subrip=vlc.desktop;\n");
    registerAtLoad(desktop, {"txt", "srt"});
    EXPECT_TRUE(desktop.GetRegExt("srt"));
    EXPECT_TRUE(desktop.GetRegExt("txt"));
    EXPECT_FALSE(desktop.GetRegExt("sub"));
    EXPECT_TRUE(replaced().contains("application/x-subrip=vlc.desktop;"));

    EXPECT_TRUE(uninstallFileTypes(desktop));
    EXPECT_EQ(mimeApps(), "[Default Applications]\napplication/x-subrip=vlc.desktop;\ntext/plain=\n");
}

// What the desktop's own tool reads is the association written.
TEST_F(DesktopFileTypesTest, DesktopToolNamesTheEntryAsDefault)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        GTEST_SKIP() << "xdg-mime (package xdg-utils) is not installed";
    DesktopFileTypes desktop = types();
    ASSERT_TRUE(desktop.refreshOwnEntries({"srt"}));
    ASSERT_TRUE(desktop.SetRegExt("srt"));
    QProcess query;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    environment.remove(QStringLiteral("DESKTOP_SESSION"));
    environment.remove(QStringLiteral("KDE_FULL_SESSION"));
    environment.remove(QStringLiteral("GNOME_DESKTOP_SESSION_ID"));
    query.setProcessEnvironment(environment);
    query.start(xdgMime, {"query", "default", "application/x-subrip"});
    ASSERT_TRUE(query.waitForFinished(20000));
    EXPECT_EQ(query.readAllStandardOutput().trimmed(), "tolvane-file.desktop");
}

} // namespace
} // namespace tolvane::test
