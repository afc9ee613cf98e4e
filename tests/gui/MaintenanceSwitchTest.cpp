#include "support/DesktopHome.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

namespace tolvane::test {
namespace {

struct ProgramRun {
    int status;
    QByteArray out;
    QByteArray err;
};

// The program started with one argument, in the temporary home.
ProgramRun runProgram(const QString &argument)
{
    QProcess process;
    process.start(QStringLiteral(TOLVANE_APP_PATH), {argument});
    EXPECT_TRUE(process.waitForFinished(60000)) << argument.toStdString();
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(MaintenanceSwitches, InstallThenUninstallEndWithoutAWindow)
{
    DesktopHome home;
    // No display at all: neither switch may need one.
    home.set("QT_QPA_PLATFORM", QStringLiteral("none-such"));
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
}

} // namespace
} // namespace tolvane::test
