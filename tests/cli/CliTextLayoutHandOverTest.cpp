// tolvane-cli starts without Qt's GUI library and hands the command lines
// that measure or draw text over to tolvane-cli-layout: the one beside it
// in a build folder, else the installed one among the helper programs.

#include "support/CliRunner.h"
#include "support/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using tolvane::test::CliRun;
using tolvane::test::TempFolder;

namespace {

const QByteArray microDvd = "{25}{50}one two three four five six seven eight nine ten\n{75}{100}B\n";

CliRun runProgram(const QString &program, const QStringList &arguments, const QString &workingFolder = {},
                  const QString &searchPath = {})
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    if (!searchPath.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), searchPath);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

QString layoutProgram()
{
    return QFileInfo(QStringLiteral(TOLVANE_CLI_PATH)).absolutePath() + QStringLiteral("/tolvane-cli-layout");
}

bool copyProgram(const QString &from, const QString &to)
{
    return QDir().mkpath(QFileInfo(to).absolutePath()) && QFile::copy(from, to)
        && QFile::setPermissions(to, QFile::permissions(from));
}

} // namespace

// Loading the GUI library and the libraries behind it took half of every
// command's start.
TEST(CliTextLayoutHandOver, TheToolDoesNotLoadTheGuiLibrary)
{
    QFile program(QStringLiteral(TOLVANE_CLI_PATH));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    const QByteArray bytes = program.readAll();
    EXPECT_TRUE(bytes.contains("libQt6Core.so"));
    EXPECT_FALSE(bytes.contains("libQt6Gui.so"));
}

// Alone in a folder, the tool still runs every command that needs no font
// system, and says which program it could not start for one that does,
// without touching the subtitle.
TEST(CliTextLayoutHandOver, WithoutTheLayoutProgramOnlyTheCommandsThatMeasureTextFail)
{
    TempFolder dir;
    const QString alone = dir.path("tolvane-cli");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOLVANE_CLI_PATH), alone));
    const QString file = dir.write("a.sub", microDvd);

    const CliRun verify = runProgram(alone, {"verify", file});
    EXPECT_EQ(verify.status, 0) << verify.err.toStdString();
    EXPECT_EQ(verify.out, QByteArray("{25}{50}one two three four five six seven eight nine ten\r\n{75}{100}B"));

    for (const QStringList &arguments : {QStringList{"wrap", "--resolution", "640x480", "--yes", "-o", file, file},
                                         QStringList{"snapshot", "--at", "00:00:01,000", "-o", dir.path("still.png"),
                                                     file, dir.path("film.mkv")}}) {
        const CliRun run = runProgram(alone, arguments);
        EXPECT_EQ(run.status, 1) << arguments.join(u' ').toStdString();
        const QString folder = QFileInfo(alone).canonicalPath();
        EXPECT_EQ(run.err, QStringLiteral("tolvane-cli: cannot start %1/tolvane-cli-layout or "
                                          "%1/%2/tolvane-cli-layout: No such file or directory\n")
                               .arg(folder, QLatin1String(TOLVANE_LAYOUT_FOLDER_FROM_PROGRAMS)));
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(TempFolder::read(file), microDvd);
    EXPECT_FALSE(QFile::exists(dir.path("still.png")));
}

// Qt takes its own options (-platform, -platformpluginpath, -reverse, ...)
// out of the command line it is given; neither program gives it the user's,
// so a name that looks like one is a name.
TEST(CliTextLayoutHandOver, NamesThatLookLikeQtOptionsAreFileNames)
{
    TempFolder dir;
    dir.write("plain.sub", microDvd);
    const QString cli = QStringLiteral(TOLVANE_CLI_PATH);
    for (const QStringList &command :
         {QStringList{"wrap", "--chars", "20"}, QStringList{"wrap", "--resolution", "640x480"}}) {
        const CliRun plain = runProgram(cli, command + QStringList{"plain.sub"}, dir.path(QString()));
        ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
        for (const char *name : {"-reverse", "--reverse", "-platform", "-platformpluginpath", "-plugin",
                                 "-qmljsdebugger=port:1"}) {
            SCOPED_TRACE(command.join(u' ').toStdString() + " -- " + name);
            dir.write(QString::fromLatin1(name), microDvd);
            const CliRun run = runProgram(cli, command + QStringList{"--", QString::fromLatin1(name)},
                                          dir.path(QString()));
            EXPECT_EQ(run.status, 0) << run.err.toStdString();
            EXPECT_EQ(run.out, plain.out);
        }
    }
}

// An installed tool keeps the layout program among the helper programs
// (bin/tolvane-cli, libexec/tolvane/tolvane-cli-layout), and a build folder
// beside it; one that is only on the search path is never started.
TEST(CliTextLayoutHandOver, TheLayoutProgramIsFoundBesideOrAmongTheHelperPrograms)
{
    TempFolder source;
    const QString file = source.write("a.sub", microDvd);
    const QStringList wrap{"wrap", "--resolution", "640x480", "--font-size", "60", file};
    const CliRun expected = runProgram(QStringLiteral(TOLVANE_CLI_PATH), wrap);
    ASSERT_EQ(expected.status, 0) << expected.err.toStdString();
    ASSERT_NE(expected.out, TempFolder::read(file));

    struct Layout {
        const char *name;
        QString layoutPlace; // where the layout program lies, from the folder bin/ of tolvane-cli
        bool found;
    };
    // The installed place as the build's install folders give it, by default
    // ../libexec/tolvane.
    const QString helpers = QLatin1String(TOLVANE_LAYOUT_FOLDER_FROM_PROGRAMS);
    for (const Layout &layout : {Layout{"build folder", QStringLiteral("tolvane-cli-layout"), true},
                                 Layout{"installed", helpers + QStringLiteral("/tolvane-cli-layout"), true},
                                 Layout{"search path only", QStringLiteral("../elsewhere/tolvane-cli-layout"), false}}) {
        SCOPED_TRACE(layout.name);
        TempFolder tree;
        const QString cli = tree.path("bin/tolvane-cli");
        ASSERT_TRUE(copyProgram(QStringLiteral(TOLVANE_CLI_PATH), cli));
        ASSERT_TRUE(copyProgram(layoutProgram(), QDir::cleanPath(tree.path("bin/") + layout.layoutPlace)));
        const CliRun run = runProgram(cli, wrap, {}, tree.path("elsewhere") + QStringLiteral(":/usr/bin:/bin"));
        if (layout.found) {
            EXPECT_EQ(run.status, 0) << run.err.toStdString();
            EXPECT_EQ(run.out, expected.out);
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(run.err.startsWith(QStringLiteral("tolvane-cli: cannot start "))) << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
}
