/*
 * Runs the built program as a separate process with /install or /uninstall and judges it by its
 * exit status, its error text and the files it leaves behind. Each test makes its DesktopHome
 * first, because the child process inherits the environment as it stands when it starts. One test
 * compares the default applications that xdg-mime reports before and after; the others write the
 * list of associations by hand and compare it byte for byte. Runs within one test share that home,
 * so a later run sees what an earlier one wrote.
 */
#include "options/DesktopFileTypes.h"
#include "support/DesktopHome.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tolvane::test {
namespace {

struct ProgramRun {
    int status;
    QByteArray out;
    QByteArray err;
};

// The program started with one argument, in the temporary home.
ProgramRun runProgram(const QString &argument, const QString &program = QStringLiteral(TOLVANE_APP_PATH))
{
    QProcess process;
    process.start(program, {argument});
    // EXPECT rather than ASSERT, since a failed ASSERT returns without a value and this function
    // must return one. The wait comes first because the exit code and the outputs are complete
    // only once the process has finished.
    EXPECT_TRUE(process.waitForFinished(60000)) << argument.toStdString();
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The order is relied on: desktopDefaults answers in it, and the first test replaces the answers
// at 0 for txt and at 2 for srt.
const QStringList HandledTypes = {"text/plain", "text/x-microdvd", "application/x-subrip", "text/x-ssa"};

// The default application of each handled type as the desktop's own tool
// reads it, outside any particular desktop.
QStringList desktopDefaults(const QString &xdgMime)
{
    QStringList defaults;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // xdg-mime picks a desktop's own tool by these variables. With them gone it takes its generic
    // way, so the answer does not depend on the session the tests run in.
    for (const char *variable :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        environment.remove(QString::fromLatin1(variable));
    for (const QString &type : HandledTypes) {
        QProcess query;
        query.setProcessEnvironment(environment);
        query.start(xdgMime, {"query", "default", type});
        EXPECT_TRUE(query.waitForFinished(20000));
        // A type with no default application still gets its element, as "text/plain=", so the
        // indexes stay in step with HandledTypes and two lists can be compared whole.
        defaults.append(type + u'=' + QString::fromUtf8(query.readAllStandardOutput().trimmed()));
    }
    return defaults;
}

TEST(MaintenanceSwitches, InstallTakesNoTypeAndUninstallGivesEveryOneBack)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        GTEST_SKIP() << "xdg-mime (package xdg-utils) is not installed";
    DesktopHome home;
    // Qt ends a program that asks for a platform plugin it cannot load, so a status of 0 also
    // shows that no window system was needed.
    home.set("QT_QPA_PLATFORM", QStringLiteral("none-such"));
    const QStringList before = desktopDefaults(xdgMime);

    EXPECT_EQ(runProgram(QStringLiteral("/install")).status, 0);
    EXPECT_EQ(desktopDefaults(xdgMime), before);

    // The options' types are the only way to the associations.
    DesktopFileTypes desktop(DesktopFolders::fromEnvironment(), QStringLiteral(TOLVANE_APP_PATH));
    for (const char *extension : {"txt", "srt"})
        ASSERT_TRUE(desktop.SetRegExt(extension));
    ASSERT_TRUE(desktop.refreshOwnEntries({"txt", "srt"}));
    QStringList associated = before;
    associated[0] = QStringLiteral("text/plain=tolvane-file.desktop");
    associated[2] = QStringLiteral("application/x-subrip=tolvane-file.desktop");
    EXPECT_EQ(desktopDefaults(xdgMime), associated);

    EXPECT_EQ(runProgram(QStringLiteral("/uninstall")).status, 0);
    EXPECT_EQ(desktopDefaults(xdgMime), before);
}

// A list the program cannot change leaves every association and the entry
// they name in place, and says so.
TEST(MaintenanceSwitches, UninstallThatCannotGiveTheTypesBackKeepsTheirEntry)
{
    const QByteArray taken = "[Default Applications]\napplication/x-subrip=tolvane-file.desktop;\n";
    // Three cases spoil the list's content, the last its permissions. The NUL comment needs its
    // length of 6 given (hash, space, a, NUL, b, newline), as a plain literal would be cut at the
    // NUL. The long comment holds 16777216 bytes of x, so with the rest the list is past 16 MB.
    struct Case {
        const char *name;
        QByteArray list;
        bool readOnly = false;
    } cases[] = {
        {"key before the first group", "text/plain=tolvane-file.desktop;\n" + taken},
        {"NUL", taken + QByteArray("# a\0b\n", 6)},
        {"over 16 MB", taken + "# " + QByteArray(16 * 1024 * 1024, 'x') + '\n'},
        {"read-only", taken, true},
    };
    for (const Case &c : cases) {
        DesktopHome home;
        home.set("QT_QPA_PLATFORM", QStringLiteral("none-such"));
        DesktopHome::write(home.mimeApps(), c.list);
        if (c.readOnly)
            QFile::setPermissions(home.mimeApps(), QFile::ReadOwner);
        const QByteArray entry = "[Desktop Entry]\nType=Application\nNoDisplay=true\nExec=/bin/true %f\n";
        DesktopHome::write(home.identifierEntry(), entry);

        const ProgramRun uninstall = runProgram(QStringLiteral("/uninstall"));
        EXPECT_EQ(uninstall.status, 1) << c.name;
        EXPECT_EQ(uninstall.err,
                  "Not every subtitle file type could be given back to the program it was taken from.\n")
            << c.name;
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both operands on a failure,
        // over 16 MB each in one case.
        EXPECT_TRUE(DesktopHome::read(home.mimeApps()) == c.list) << c.name;
        EXPECT_EQ(DesktopHome::read(home.identifierEntry()), entry) << c.name;
    }

    // Bytes that are not UTF-8 in a comment or a value are read past and kept.
    DesktopHome home;
    home.set("QT_QPA_PLATFORM", QStringLiteral("none-such"));
    // text/html follows taken and so falls in the same group. Each \xE9 is a single byte that is
    // not valid UTF-8 here; the escape ends there because neither the newline nor the t after it
    // is a hex digit.
    DesktopHome::write(home.mimeApps(), "# caf\xE9\n" + taken + "text/html=n\xE9t.desktop;\n");
    DesktopHome::write(home.identifierEntry(), "[Desktop Entry]\nType=Application\nNoDisplay=true\n");
    const ProgramRun uninstall = runProgram(QStringLiteral("/uninstall"));
    EXPECT_EQ(uninstall.status, 0) << uninstall.err.constData();
    // The key given back stays, with an empty value.
    EXPECT_EQ(DesktopHome::read(home.mimeApps()),
              "# caf\xE9\n[Default Applications]\napplication/x-subrip=\ntext/html=n\xE9t.desktop;\n");
    EXPECT_FALSE(QFileInfo::exists(home.identifierEntry()));
}

TEST(MaintenanceSwitches, InstallThenUninstallEndWithoutAWindow)
{
    DesktopHome home;
    // No display at all: neither switch may need one.
    home.set("QT_QPA_PLATFORM", QStringLiteral("none-such"));
    // Three lines, three situations: text/html is no handled type, application/x-subrip is handled
    // but belongs to another program, and text/plain is the program's own, so only the last may
    // change at uninstall.
    const QByteArray foreign = "# kept\n[Default Applications]\ntext/html=firefox.desktop;\n"
                               "application/x-subrip=vlc.desktop;\ntext/plain=tolvane-file.desktop;\n";
    DesktopHome::write(home.mimeApps(), foreign);
    DesktopHome::write(home.identifierEntry(), "[Desktop Entry]\nType=Application\nNoDisplay=true\n");

    const ProgramRun install = runProgram(QStringLiteral("/install"));
    EXPECT_EQ(install.status, 0) << install.err.constData();
    const QByteArray menuEntry = DesktopHome::read(home.dataHome() + QStringLiteral("/applications/tolvane.desktop"));
    EXPECT_TRUE(menuEntry.contains("\nExec=" + QByteArray(TOLVANE_APP_PATH) + " %f\n")) << menuEntry.constData();
    EXPECT_FALSE(menuEntry.contains("NoDisplay"));
    const QString icon = home.dataHome() + QStringLiteral("/icons/hicolor/scalable/apps/tolvane.svg");
    EXPECT_TRUE(menuEntry.contains("\nIcon=" + icon.toUtf8() + '\n'));
    EXPECT_TRUE(QFileInfo(icon).size() > 0);
    EXPECT_EQ(DesktopHome::read(home.mimeApps()), foreign);

    const ProgramRun uninstall = runProgram(QStringLiteral("/uninstall"));
    EXPECT_EQ(uninstall.status, 0) << uninstall.err.constData();
    EXPECT_EQ(DesktopHome::read(home.mimeApps()),
              "# kept\n[Default Applications]\ntext/html=firefox.desktop;\n"
              "application/x-subrip=vlc.desktop;\ntext/plain=\n");
    EXPECT_FALSE(QFileInfo::exists(home.identifierEntry()));
    // The menu entry stays, as the application path does.
    EXPECT_TRUE(QFileInfo::exists(home.dataHome() + QStringLiteral("/applications/tolvane.desktop")));
}

TEST(MaintenanceSwitches, FailureIsPrintedAndEndsWithOne)
{
    DesktopHome home;
    home.set("QT_QPA_PLATFORM", QStringLiteral("none-such"));
    // The data folder cannot be made under a file.
    const QString blocker = DesktopHome::write(home.home() + QStringLiteral("/blocker"), "x");
    // The data folder now leads through a regular file, so making a folder below it fails whatever
    // the permissions are.
    home.set("XDG_DATA_HOME", blocker + QStringLiteral("/share"));
    const ProgramRun install = runProgram(QStringLiteral("/install"));
    EXPECT_EQ(install.status, 1);
    EXPECT_EQ(install.err, "The program's menu entry and icon could not be written to the desktop's folders.\n");

    // A read-only list keeps its association and its bytes.
    const QByteArray list = "[Default Applications]\napplication/x-subrip=tolvane-file.desktop;\n";
    DesktopHome::write(home.mimeApps(), list);
    QFile::setPermissions(home.mimeApps(), QFile::ReadOwner);
    const ProgramRun uninstall = runProgram(QStringLiteral("/uninstall"));
    EXPECT_EQ(uninstall.status, 1);
    EXPECT_EQ(uninstall.err,
              "Not every subtitle file type could be given back to the program it was taken from.\n");
    EXPECT_EQ(DesktopHome::read(home.mimeApps()), list);

    // A program whose path no desktop can start is not installed.
    const QString moved = home.home() + QStringLiteral("/100%/tolvane");
    // QFile::copy makes no folders, so the target's folder has to exist first.
    QDir().mkpath(home.home() + QStringLiteral("/100%"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOLVANE_APP_PATH), moved));
    // A usable data folder is put back, so that the program's path alone can cause the failure
    // that follows.
    home.set("XDG_DATA_HOME", home.dataHome());
    const ProgramRun percent = runProgram(QStringLiteral("/install"), moved);
    EXPECT_EQ(percent.status, 1);
    // In the Exec line of a desktop entry a percent sign starts a field code such as %f, which is
    // why a folder named 100% serves here.
    EXPECT_EQ(percent.err,
              "The desktop cannot start a program whose path holds \"%\": move the program to another "
              "folder to register it.\n");
    EXPECT_FALSE(QFileInfo::exists(home.dataHome() + QStringLiteral("/applications/tolvane.desktop")));
}

} // namespace
} // namespace tolvane::test
