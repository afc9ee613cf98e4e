/*
 * Checks how the program takes over and gives back file types on a Linux desktop, by comparing the
 * bytes it leaves in the files of a test home. The usual path is to prepare mimeapps.list, take a
 * type with SetRegExt, ask with GetRegExt and give it back with RemRegExt; in between, the
 * handlers that were replaced stand in replaced-handlers.list. The program's own desktop entry is
 * written and removed apart from this, through refreshOwnEntries. Two tests hand the results to
 * the desktop tools gio and xdg-mime, and skip themselves where the tool is not installed.
 */
#include "options/DesktopFileTypes.h"

#include "support/DesktopHome.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace tolvane::test {
namespace {

// The closing semicolon belongs to the stored value, so a key, "=" and this constant give the text
// of a whole line.
const QByteArray OurDefault = "tolvane-file.desktop;";

// The desktop's files in a home of their own.
class DesktopFileTypesTest : public ::testing::Test {
protected:
    // Builds a new object at each call. A test that changes the environment has to do so before
    // calling this, because the folders are taken from the environment here.
    DesktopFileTypes types(const QString &program = QStringLiteral("/opt/tolvane/bin/tolvane"))
    {
        return DesktopFileTypes(DesktopFolders::fromEnvironment(), program);
    }

    QByteArray mimeApps() const { return DesktopHome::read(home.mimeApps()); }
    // The list of handlers that were pushed aside, kept in the program's own configuration folder
    // and not in mimeapps.list.
    QByteArray replaced() const
    {
        return DesktopHome::read(home.configHome() + QStringLiteral("/tolvane/replaced-handlers.list"));
    }

    // GoogleTest builds the fixture anew for each test, so tests do not share a home. The cases
    // looped over inside one test do share it and have to clear up between rounds.
    DesktopHome home;
};

TEST_F(DesktopFileTypesTest, TakesOverAndGivesBackWithAndWithoutAPreviousHandler)
{
    struct Case {
        const char *name;
        // Null means that mimeapps.list does not exist at all, which differs from an empty file.
        QByteArray before;
        QByteArray associated;
        // Not the same as before when there was no handler: the key then stays with an empty
        // value. With no file at first, the group and "application/x-subrip=" remain after the
        // release.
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
        // The previous case leaves its released list behind, which would otherwise stand in for
        // the missing file of a case without one.
        QFile::remove(home.mimeApps());
        if (!c.before.isNull())
            DesktopHome::write(home.mimeApps(), c.before);
        DesktopFileTypes desktop = types();
        EXPECT_FALSE(desktop.GetRegExt("srt")) << c.name;
        EXPECT_TRUE(desktop.SetRegExt("srt")) << c.name;
        EXPECT_TRUE(desktop.GetRegExt("srt")) << c.name;
        // "sub" stands for a MIME type other than that of "srt", so taking one must not make the
        // other look taken.
        EXPECT_FALSE(desktop.GetRegExt("sub")) << c.name;
        EXPECT_EQ(mimeApps(), c.associated) << c.name;
        // Associating twice keeps the handler it replaced the first time.
        EXPECT_TRUE(desktop.SetRegExt("srt")) << c.name;
        // True just for the case with vlc and mpv. There the second SetRegExt finds our own entry
        // in place, and must not record that over the two handlers saved by the first.
        const bool hadHandler = c.before.contains("subrip");
        EXPECT_EQ(replaced().contains("application/x-subrip=vlc.desktop;mpv.desktop;"), hadHandler) << c.name;

        EXPECT_TRUE(desktop.RemRegExt("srt")) << c.name;
        EXPECT_FALSE(desktop.GetRegExt("srt")) << c.name;
        EXPECT_EQ(mimeApps(), c.released) << c.name;
        // The record goes once it is used. This also lets the next case start without a saved
        // handler, as the loop does not delete the list.
        EXPECT_FALSE(replaced().contains("subrip")) << c.name;
    }
}

// Whatever a list holds around the lines of a type, giving the type back
// restores each of its lines byte for byte.
TEST_F(DesktopFileTypesTest, GivesBackEveryLineByteForByte)
{
    struct Case {
        const char *name;
        QByteArray before;
        // Types are taken in this order and given back in the same order, so with two of them the
        // first is restored while the second is still ours.
        QStringList extensions;
    } cases[] = {
        {"duplicate keys",
         "[Default Applications]\napplication/x-subrip=mpv.desktop;\napplication/x-subrip=vlc.desktop;\n",
         {"srt"}},
        {"duplicate groups",
         "[Default Applications]\ntext/x-ssa=aegisub.desktop;\n[Added "
         "Associations]\ntext/x-ssa=totem.desktop;\n"
         "[Default Applications]\ntext/x-ssa=mpv.desktop;\n",
         {"ssa"}},
        {"spaces",
         "[Default Applications]\n  text/plain = gedit.desktop;  \ntext/x-microdvd =\n",
         {"txt", "sub"}},
        {"not UTF-8",
         "# caf\xE9\r\n[Default Applications]\r\ntext/plain=\xE9"
         "dit.desktop;\r\n",
         {"txt"}},
        {"ours in one line",
         "[Default Applications]\ntext/plain=tolvane-file.desktop;\ntext/plain=gedit.desktop;\n",
         {"txt"}},
    };
    for (const Case &c : cases) {
        QFile::remove(home.mimeApps());
        // Deleted along with mimeapps.list so that the exact comparison at the end of the round
        // sees records of this case alone.
        QFile::remove(home.configHome() + QStringLiteral("/tolvane/replaced-handlers.list"));
        DesktopHome::write(home.mimeApps(), c.before);
        DesktopFileTypes desktop = types();
        for (const QString &extension : c.extensions) {
            EXPECT_TRUE(desktop.SetRegExt(extension)) << c.name;
            EXPECT_TRUE(desktop.SetRegExt(extension)) << c.name;
        }
        // The handlers that must have left the file while the types are ours. totem.desktop is not
        // among them: it stands under Added Associations, and the final byte comparison covers it.
        // The literal with \xE9 is split because the "d" after it is a hex digit and would be read
        // as part of the escape.
        for (const char *taken : {"mpv.desktop", "vlc.desktop", "aegisub.desktop", "gedit.desktop",
                                  "\xE9"
                                  "dit.desktop"})
            EXPECT_FALSE(mimeApps().contains(taken)) << c.name << ' ' << taken;
        for (const QString &extension : c.extensions) {
            EXPECT_TRUE(desktop.GetRegExt(extension)) << c.name;
            EXPECT_TRUE(desktop.RemRegExt(extension)) << c.name;
        }
        // In the last case "text/plain=tolvane-file.desktop;" comes back as "text/plain=" while
        // the gedit line after it returns whole. The replacement finds nothing in the other cases,
        // so those must equal their start exactly.
        QByteArray expected = c.before;
        // A line of ours is given back empty.
        expected.replace("text/plain=tolvane-file.desktop;", "text/plain=");
        EXPECT_EQ(mimeApps(), expected) << c.name;
        // The group header stays when the last record is gone, so an emptied list is not an empty
        // file.
        EXPECT_EQ(replaced(), "[Replaced Handlers]\n") << c.name;
    }
}

TEST_F(DesktopFileTypesTest, EveryExtensionStandsForItsMimeType)
{
    DesktopFileTypes desktop = types();
    for (const QStringView extension : HandledExtensions)
        EXPECT_TRUE(desktop.SetRegExt(extension.toString())) << extension.toString().toStdString();
    const QByteArray file = mimeApps();
    // The cast to QByteArray is needed: a plain char pointer plus '=' would move the pointer and
    // not join text.
    for (const char *type : {"text/plain", "text/x-microdvd", "application/x-subrip", "text/x-ssa"})
        EXPECT_TRUE(file.contains(QByteArray(type) + '=' + OurDefault)) << type;
}

TEST_F(DesktopFileTypesTest, LeavesAFileItCannotReadOrWriteByteIdentical)
{
    // A second temporary folder beside the test home, so that a link to it leads out of the user's
    // folders.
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
        {"NUL", QByteArray("[Default Applications]\napplication/x-subrip=vlc\0.desktop;\n", 52)},
        {"read-only", "[Default Applications]\napplication/x-subrip=vlc.desktop;\n", true},
    };
    for (const Case &c : cases) {
        QFile::remove(home.mimeApps());
        DesktopHome::write(home.mimeApps(), c.bytes);
        if (c.readOnly)
            QFile::setPermissions(home.mimeApps(), QFile::ReadOwner);
        DesktopFileTypes desktop = types();
        EXPECT_FALSE(desktop.SetRegExt("srt")) << c.name;
        // The refused call must not leave the type looking taken, either in the file or in the
        // object that was asked.
        EXPECT_FALSE(desktop.GetRegExt("srt")) << c.name;
        EXPECT_EQ(mimeApps(), c.bytes) << c.name;
        // Gives the right to write back, so that the read-only case leaves no locked file for the
        // steps that follow.
        QFile::setPermissions(home.mimeApps(), QFile::ReadOwner | QFile::WriteOwner);
    }
    // A link out of the user's folders is not followed.
    QFile::remove(home.mimeApps());
    ASSERT_TRUE(QFile::link(foreign, home.mimeApps()));
    EXPECT_FALSE(types().SetRegExt("srt"));
    EXPECT_EQ(DesktopHome::read(foreign), "[Default Applications]\napplication/x-subrip=vlc.desktop;\n");
    // The link has to survive as well. Putting a new file in its place would also leave the
    // foreign bytes alone and pass the comparison above.
    EXPECT_TRUE(QFileInfo(home.mimeApps()).isSymLink());
}

TEST_F(DesktopFileTypesTest, FollowsALinkInsideTheHomeAndKeepsABigFileWhole)
{
    // Over one MiB with CR LF line ends, and the line to change comes last. A reader that stops
    // early or a writer that changes line ends would show in the comparisons below.
    QByteArray big = "# many\r\n[Added Associations]\r\n";
    for (int i = 0; big.size() < 1024 * 1024; ++i)
        big += "x-test/type" + QByteArray::number(i) + "=some-program.desktop;\r\n";
    big += "[Default Applications]\r\napplication/x-subrip=vlc.desktop;\r\n";
    const QString dotfiles = DesktopHome::write(home.home() + QStringLiteral("/dotfiles/mimeapps.list"), big);
    // Creating a link does not create the folder it lies in, and so far just the dotfiles folder
    // has been written to.
    QDir().mkpath(home.configHome());
    ASSERT_TRUE(QFile::link(dotfiles, home.mimeApps()));

    DesktopFileTypes desktop = types();
    EXPECT_TRUE(desktop.SetRegExt("srt"));
    // The change has to go through to the file in dotfiles, with the link left as a link.
    EXPECT_TRUE(QFileInfo(home.mimeApps()).isSymLink());
    QByteArray associated = big;
    // One value differs from the start; the thousands of lines before it must come through
    // untouched.
    associated.replace("application/x-subrip=vlc.desktop;", "application/x-subrip=" + OurDefault);
    EXPECT_EQ(DesktopHome::read(dotfiles), associated);
    EXPECT_TRUE(desktop.RemRegExt("srt"));
    EXPECT_EQ(DesktopHome::read(dotfiles), big);
}

TEST_F(DesktopFileTypesTest, ConfigurationFolderThatCannotBeMadeChangesNothing)
{
    // A folder under a file cannot be made, whoever asks.
    const QString blocker = DesktopHome::write(home.home() + QStringLiteral("/blocker"), "x");
    // Set before types() is called, since the object takes its folders when it is built.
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
    // MimeType follows the order of the extensions passed in: "sub" then "srt" gives
    // text/x-microdvd before application/x-subrip.
    EXPECT_EQ(DesktopHome::read(home.identifierEntry()),
              "[Desktop Entry]\nType=Application\nName=Tolvane\nNoDisplay=true\n"
              "Exec=/opt/tolvane/bin/tolvane %f\nIcon="
                  + icon.toUtf8()
                  + "\nMimeType=text/x-microdvd;application/x-subrip;\nTerminal=false\n");
    EXPECT_TRUE(DesktopHome::read(icon).startsWith("<?xml"));

    // Moved to a folder whose name needs quoting.
    EXPECT_TRUE(types(QStringLiteral("/home/me/My $ programs/tolvane")).refreshOwnEntries({"srt"}));
    // The file holds two backslashes before the dollar sign: one escapes the dollar inside the
    // quoted argument, and it is doubled because backslash is itself an escape in a desktop
    // entry's values.
    EXPECT_TRUE(DesktopHome::read(home.identifierEntry())
                    .contains("\nExec=\"/home/me/My \\\\$ programs/tolvane\" %f\n"));

    EXPECT_TRUE(types().refreshOwnEntries({}));
    // An empty list of types means that nothing is handled any more, so the entry is removed and
    // not written with an empty MimeType.
    EXPECT_FALSE(QFileInfo::exists(home.identifierEntry()));
}

TEST_F(DesktopFileTypesTest, AutomaticRegistrationTakesBackWhatAnotherProgramTook)
{
    DesktopFileTypes desktop = types();
    ASSERT_TRUE(desktop.SetRegExt("srt"));
    // Plays the other program: the whole list is overwritten, so our line from the step before is
    // lost and vlc holds the type.
    DesktopHome::write(home.mimeApps(), "[Default Applications]\napplication/x-subrip=vlc.desktop;\n");
    registerAtLoad(desktop, {"txt", "srt"});
    EXPECT_TRUE(desktop.GetRegExt("srt"));
    EXPECT_TRUE(desktop.GetRegExt("txt"));
    EXPECT_FALSE(desktop.GetRegExt("sub"));
    // The first take found no handler, yet the record must now name vlc, the handler that the
    // second take replaced.
    EXPECT_TRUE(replaced().contains("application/x-subrip=vlc.desktop;"));

    EXPECT_TRUE(uninstallFileTypes(desktop));
    // Each type goes back to its own earlier state: srt to vlc, and txt, which had no handler, to
    // an empty value.
    EXPECT_EQ(mimeApps(), "[Default Applications]\napplication/x-subrip=vlc.desktop;\ntext/plain=\n");
}

// The open command of the entry starts the program wherever it lies, or the
// program is not registered at all.
TEST_F(DesktopFileTypesTest, DesktopLaunchesTheProgramFromAnyFolder)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        GTEST_SKIP() << "gio (package libglib2.0-bin) is not installed";
    // The space in the name shows whether the path arrives as one argument; if split, the log
    // would hold an extra line.
    const QString subtitle = DesktopHome::write(home.home() + QStringLiteral("/a b.srt"), "1\n");
    const QString log = home.home() + QStringLiteral("/started");
    for (const QString &folder :
         {QStringLiteral("plain"), QStringLiteral("My $ \"programs\" `x` \\ 'y' #1 (2) ; & ~z")}) {
        // The wait below ends as soon as the log has content, so the output of the previous folder
        // must be gone first.
        QFile::remove(log);
        const QString program
            = DesktopHome::write(home.home() + u'/' + folder + QStringLiteral("/tolvane"),
                                 "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$TOLVANE_LOG\"\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(types(program).refreshOwnEntries({"srt"})) << folder.toStdString();
        QProcess launch;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variable reaches the script by inheritance, through gio to the program it starts.
        environment.insert(QStringLiteral("TOLVANE_LOG"), log);
        launch.setProcessEnvironment(environment);
        // An earlier test may leave the current folder deleted, where no
        // program can be started.
        launch.setWorkingDirectory(home.home());
        launch.start(gio, {QStringLiteral("launch"), home.identifierEntry(), subtitle});
        ASSERT_TRUE(launch.waitForFinished(20000));
        EXPECT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().constData();
        // gio does not wait for the program it starts.
        for (int i = 0; i < 200 && QFileInfo(log).size() == 0; ++i)
            QThread::msleep(50);
        // The wait above gives up after 200 rounds of 50 ms, about ten seconds. A log that does
        // not exist counts as size 0, so a program that never started ends up here as a failed
        // comparison.
        EXPECT_EQ(DesktopHome::read(log), (program + u'\n' + subtitle + u'\n').toUtf8())
            << folder.toStdString();
    }
    // A "%" in the path cannot be written so that the desktop both finds
    // and starts the program: nothing is written and nothing associated.
    ASSERT_TRUE(types().refreshOwnEntries({}));
    DesktopFileTypes percent = types(QStringLiteral("/home/me/100%/tolvane"));
    EXPECT_FALSE(percent.refreshOwnEntries({"srt"}));
    EXPECT_FALSE(percent.installApplication());
    EXPECT_FALSE(percent.SetRegExt("srt"));
    // The entry left by the loop was cleared just before, so its absence here shows that the
    // refused calls wrote none.
    EXPECT_FALSE(QFileInfo::exists(home.identifierEntry()));
    EXPECT_FALSE(QFileInfo::exists(home.dataHome() + QStringLiteral("/applications/tolvane.desktop")));
    // Nothing in this test has associated a type successfully, so a list here could come just from
    // the refused SetRegExt.
    EXPECT_FALSE(QFileInfo::exists(home.mimeApps()));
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
    // xdg-mime picks a desktop's own way of asking from these variables. Without them it takes its
    // generic path, so the answer does not depend on the session that runs the tests. The changes
    // are made to a copy and reach the tool alone.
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
