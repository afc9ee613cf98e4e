/*
 * Runs tolvane-cli for its usage text and its version line. The usage is not spelled out here: it
 * is cut from what an unknown command prints as its error, and then serves as the expected output
 * of the help options.
 */
#include "support/CliRunner.h"

#include <gtest/gtest.h>

using tolvane::test::CliRun;
using tolvane::test::runCli;

// The usage that wrong usage prints after its reason is what --help and
// -h print, on standard output, as a successful run.
TEST(CliHelp, HelpPrintsTheUsageAndSucceeds)
{
    const CliRun wrong = runCli({"shout"});
    ASSERT_EQ(wrong.status, 2);
    const QString reason = QStringLiteral("tolvane-cli: unknown command: shout\n");
    ASSERT_TRUE(wrong.err.startsWith(reason));
    // The reason was asserted to be the start of the text, so the offset lies within it, as
    // sliced() requires.
    const QString usage = wrong.err.sliced(reason.size());
    ASSERT_TRUE(usage.startsWith(QStringLiteral("usage: tolvane-cli COMMAND [options] FILE\n")));

    for (const char *help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const CliRun run = runCli({QString::fromLatin1(help)});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(QString::fromUtf8(run.out), usage);
        EXPECT_TRUE(run.err.isEmpty());
    }
    // A command must open an indented line and be followed by a space, so a mention inside a
    // sentence or a longer word doesn't count.
    for (const char *command : {"verify", "shift", "multiply", "transform", "fps", "wrap", "display-time", "split",
                                "strip-comments", "text-export", "text-import", "search", "locate", "probe", "snapshot"})
        EXPECT_TRUE(usage.contains(QStringLiteral("\n  ") + QLatin1String(command) + QLatin1Char(' '))) << command;
}

TEST(CliHelp, VersionIsTheProjectVersion)
{
    const CliRun run = runCli({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QByteArrayLiteral("tolvane-cli " TOLVANE_VERSION "\n"));
    EXPECT_TRUE(run.err.isEmpty());
}
