// The manual page and the bash completion of tolvane-cli are written from
// its command table: the page holds what --help prints, and bash completes
// each command's own options and the shared ones.

#include "cli/CliCommand.h"
#include "cli/CliDocs.h"
#include "cli/CliOptions.h"
#include "document/TextEncoding.h"
#include "support/TempFiles.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace tolvane::cli;
using tolvane::test::TempFolder;

namespace {

// A template that can't be opened comes back as an empty string, so the test stops at its check
// for @USAGE@.
QString manualTemplate()
{
    QFile file(QStringLiteral(TOLVANE_DATA_DIR "/tolvane-cli.1.in"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The page's text as man shows it, near enough: escapes undone, requests
// and comments dropped.
QString shownText(const QString &page)
{
    QStringList shown;
    for (QString line : page.split(u'\n')) {
        // Other requests, such as a heading's .SH, stay in the text with their arguments.
        if (line.startsWith(QLatin1String(".\\\"")) || line == QLatin1String(".nf") || line == QLatin1String(".fi"))
            continue;
        // In roff, \& prints nothing; at a line's start it keeps a following dot or quote from
        // being read as a request.
        if (line.startsWith(QLatin1String("\\&")))
            line.remove(0, 2);
        // Dashes go before backslashes: a shown \- is written \e- in the page, and undoing \e
        // first would turn it into \- and then into a bare dash.
        line.replace(QLatin1String("\\-"), QLatin1String("-"));
        line.replace(QLatin1String("\\e"), QLatin1String("\\"));
        shown.append(line);
    }
    return shown.join(u'\n');
}

QStringList optionNames(const std::vector<CliOption> &options)
{
    QStringList names;
    for (const CliOption &option : options)
        names.append(QLatin1String(option.name));
    return names;
}

// What bash offers for the words of a command line, the last one being
// completed.
QStringList completions(const QString &script, const QStringList &words)
{
    QStringList quoted;
    // The quotes keep an empty word as an element of its own, so completing after a space works. A
    // word must not hold a single quote itself.
    for (const QString &word : words)
        quoted.append(u'\'' + word + u'\'');
    QProcess bash;
    // COMP_CWORD counts from 0: for tolvane-cli and wr it is 1, the word being completed. The
    // steps are joined by &&, so a script that fails to load prints no offers.
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"), QStringLiteral("source '%1' && COMP_WORDS=(%2) && COMP_CWORD=%3 && _tolvane_cli "
                                                     "&& printf '%s\\n' \"${COMPREPLY[@]}\"")
                                          .arg(script, quoted.join(u' '))
                                          .arg(words.size() - 1)});
    bash.waitForFinished(30000);
    // With nothing offered, printf still prints one blank line; skipping empty parts turns that
    // into an empty list.
    QStringList offered = QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The order of the offers is not checked, so expected lists must be sorted as well. Duplicates
    // stay, so a name offered twice shows up as a difference.
    offered.sort();
    return offered;
}

} // namespace

TEST(CliDocs, TheManualPageHoldsTheUsageThatHelpPrints)
{
    const QString manual = manualTemplate();
    ASSERT_TRUE(manual.contains(QLatin1String("@USAGE@")));
    const QString page = manualPage(manual, QStringLiteral("9.8.7"));
    // A leftover @ would mean a placeholder that was not filled in.
    EXPECT_FALSE(page.contains(u'@'));
    EXPECT_TRUE(page.contains(QLatin1String("\"Tolvane 9.8.7\"")));
    const QString shown = shownText(page);
    // The usage must stand in one piece, line breaks included, so a request that shownText keeps
    // would break the match.
    EXPECT_TRUE(shown.contains(usageText())) << shown.toStdString();
    // Every subcommand and option in its own words too, beyond the usage.
    for (const CliCommand &command : cliCommands()) {
        const QStringList names = optionNames(command.options) << QLatin1String(command.name);
        for (const QString &name : names)
            EXPECT_TRUE(shown.contains(name)) << name.toStdString();
    }
    for (const QString &name : optionNames(sharedOptions()))
        EXPECT_TRUE(shown.contains(name)) << name.toStdString();
    // No dash the page shows is left to roff, which would print a hyphen.
    for (const QString &line : page.split(u'\n')) {
        // Matches a dash at the start of a line or after anything but a backslash: \-\-help
        // passes, while \--help fails at its second dash.
        if (!line.startsWith(QLatin1String(".\\\"")))
            EXPECT_FALSE(line.contains(QRegularExpression(QStringLiteral("(^|[^\\\\])-")))) << line.toStdString();
    }
}

TEST(CliDocs, EveryEncodingBashOffersIsOneTheToolTakes)
{
    const QStringList names = completedEncodingNames();
    // The equal counts catch an encoding missing from the completion.
    EXPECT_EQ(names.size(), tolvane::knownEncodings().size());
    for (const QString &name : names) {
        // An unquoted space would split the name into two words on the command line.
        EXPECT_FALSE(name.contains(u' ')) << name.toStdString();
        EXPECT_TRUE(tolvane::encodingNamed(name).has_value()) << name.toStdString();
    }
}

TEST(CliDocs, BashCompletesTheCommandsAndTheirOptions)
{
    TempFolder dir;
    const QString script = dir.write("tolvane-cli", bashCompletion().toUtf8());
    // Only the file's name matters here, as the target of the path completions below.
    dir.write("film.srt", "1\n");

    QStringList commands;
    for (const CliCommand &command : cliCommands())
        commands.append(QLatin1String(command.name));
    QStringList first = commands;
    first << QStringLiteral("encodings") << QStringLiteral("--help") << QStringLiteral("-h")
          << QStringLiteral("--version");
    first.sort();
    EXPECT_EQ(completions(script, {"tolvane-cli", ""}), first);

    // Each command: its own options and the shared ones, nothing else.
    for (const CliCommand &command : cliCommands()) {
        SCOPED_TRACE(command.name);
        QStringList expected = optionNames(sharedOptions()) + optionNames(command.options);
        // The bare -- that ends the options also begins with a dash, so it is offered with them.
        expected.append(QStringLiteral("--"));
        // An option both shared and the command's own is expected once.
        expected.removeDuplicates();
        expected.sort();
        EXPECT_EQ(completions(script, {"tolvane-cli", QLatin1String(command.name), "-"}), expected);
    }

    QStringList encodings = completedEncodingNames();
    encodings.sort();
    const QString film = dir.path("film.srt");
    const QString start = dir.path("fi");
    struct Case {
        QStringList words;
        QStringList offered;
    };
    // The value of --by is no file, so nothing is offered for it, even after fi. After -- the word
    // -x is no option and paths still complete. An unknown command gets no options, not even the
    // shared ones.
    for (const Case &c : {Case{{"tolvane-cli", "wr"}, {"wrap"}},
                          Case{{"tolvane-cli", "wrap", "--re"}, {"--resolution"}},
                          Case{{"tolvane-cli", "verify", "--encoding", ""}, encodings},
                          Case{{"tolvane-cli", "verify", "--output-encoding", "Win"},
                               encodings.filter(QRegularExpression(QStringLiteral("^Win")))},
                          Case{{"tolvane-cli", "shift", "--by", ""}, {}},
                          Case{{"tolvane-cli", "shift", "--by", "fi"}, {}},
                          Case{{"tolvane-cli", "verify", "-o", start}, {film}},
                          Case{{"tolvane-cli", "text-import", "--from", start}, {film}},
                          Case{{"tolvane-cli", "verify", start}, {film}},
                          Case{{"tolvane-cli", "search", "--", "-x", start}, {film}},
                          Case{{"tolvane-cli", "shout", "-"}, {}}}) {
        SCOPED_TRACE(c.words.join(u' ').toStdString());
        EXPECT_EQ(completions(script, c.words), c.offered);
    }
}
