/*
 * Builds the list of completable encoding names, the bash completion script and the manual page as
 * strings, and leaves writing them out to the caller. The script and the usage text inside the
 * page both come from the command table that parseOptions reads, so a new row there reaches both.
 * Option names are flattened into space-separated words for the shell, while the usage text is
 * escaped line by line for roff.
 */
#include "cli/CliDocs.h"

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "document/TextEncoding.h"

namespace tolvane::cli {

namespace {

// The result lands between single quotes in the script and is split at spaces there, so an option
// name must hold neither. With valuesOnly, only options followed by a value are kept. No match
// gives an empty string.
QString names(const std::vector<CliOption> &options, bool valuesOnly)
{
    QStringList list;
    for (const CliOption &option : options) {
        if (!valuesOnly || option.takesValue)
            list.append(QLatin1String(option.name));
    }
    return list.join(u' ');
}

// The options a command reads a file name after.
bool takesFileName(const char *option)
{
    // qstrcmp compares the characters, where == would compare two pointers. An option that takes a
    // value but is not named here gets no suggestions for that value, unless it is one of the two
    // encoding options.
    return qstrcmp(option, "-o") == 0 || qstrcmp(option, "--from") == 0;
}

QString fileOptions(const std::vector<CliOption> &options)
{
    QStringList list;
    for (const CliOption &option : options) {
        if (takesFileName(option.name))
            list.append(QLatin1String(option.name));
    }
    return list.join(u' ');
}

// A line of roff text shown as it is: backslashes and dashes escaped, and
// a line that would start with a request character made plain.
QString roffLine(const QString &line)
{
    QString text = line;
    // Backslashes go first, because the next step adds some of its own: "-o" becomes "\-o", while
    // the other order would make it "\e-o".
    text.replace(u'\\', QLatin1String("\\e"));
    text.replace(u'-', QLatin1String("\\-"));
    // Runs after the escaping, so that the backslash of "\&" stays a live roff escape, one that
    // prints nothing.
    if (text.startsWith(u'.') || text.startsWith(u'\''))
        text.prepend(QLatin1String("\\&"));
    return text;
}

} // namespace

QStringList completedEncodingNames()
{
    QStringList list;
    for (const TextEncoding &encoding : knownEncodings()) {
        QString name = encodingName(encoding);
        // The script's word list is split at spaces, so a name with a space would be offered as
        // two words. The hyphenated form is kept only if encodingNamed still finds an encoding by
        // it.
        name.replace(u' ', u'-');
        if (encodingNamed(name))
            list.append(name);
    }
    return list;
}

QString bashCompletion()
{
    QStringList commands;
    for (const CliCommand &command : cliCommands())
        commands.append(QLatin1String(command.name));
    // encodings answers before the table is read, as --help and --version do.
    commands << QStringLiteral("encodings") << QStringLiteral("--help") << QStringLiteral("-h")
             << QStringLiteral("--version");

    // This part completes the command itself, then starts three word lists from the shared
    // options. All four texts go through one arg() call, so a percent sign inside one of them is
    // not taken for a later placeholder.
    QString text = QStringLiteral(
        "# bash completion for tolvane-cli, written from its command table.\n"
        "_tolvane_cli()\n"
        "{\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    COMPREPLY=()\n"
        "    if [[ $COMP_CWORD -eq 1 ]]; then\n"
        "        mapfile -t COMPREPLY < <(compgen -W '%1' -- \"$cur\")\n"
        "        return\n"
        "    fi\n"
        "    local options='%2' values='%3' files='%4'\n"
        "    case ${COMP_WORDS[1]} in\n")
                       .arg(commands.join(u' '), names(sharedOptions(), false), names(sharedOptions(), true),
                            fileOptions(sharedOptions()));
    for (const CliCommand &command : cliCommands()) {
        // One case branch per command adds its own options to the shared ones. The space before
        // each placeholder keeps the last shared name apart from the first added one.
        text += QStringLiteral("        %1) options+=' %2' values+=' %3' files+=' %4' ;;\n")
                    .arg(QLatin1String(command.name), names(command.options, false), names(command.options, true),
                         fileOptions(command.options));
    }
    // The order of the tests matters: an earlier "--" leaves only file names, then comes the value
    // of the option just before the cursor, then options or files by the first character. The
    // spaces around $values and $prev force whole-word matches; without them "-o" would be found
    // inside "--output-encoding". A value that is neither an encoding nor a file, as after --fps,
    // gets no suggestions.
    text += QStringLiteral(
                "        *) return ;;\n"
                "    esac\n"
                "    local i\n"
                "    for ((i = 2; i < COMP_CWORD; ++i)); do\n"
                "        if [[ ${COMP_WORDS[i]} == -- ]]; then\n"
                "            mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
                "            return\n"
                "        fi\n"
                "    done\n"
                "    case \" $values \" in\n"
                "    *\" $prev \"*)\n"
                "        case $prev in\n"
                "        --encoding | --output-encoding)\n"
                "            mapfile -t COMPREPLY < <(compgen -W '%1' -- \"$cur\") ;;\n"
                "        *)\n"
                "            if [[ \" $files \" == *\" $prev \"* ]]; then\n"
                "                mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
                "            fi ;;\n"
                "        esac\n"
                "        return ;;\n"
                "    esac\n"
                "    if [[ $cur == -* ]]; then\n"
                "        mapfile -t COMPREPLY < <(compgen -W \"$options --\" -- \"$cur\")\n"
                "    else\n"
                "        mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
                "    fi\n"
                "}\n"
                "complete -o filenames -F _tolvane_cli tolvane-cli\n")
                .arg(completedEncodingNames().join(u' '));
    return text;
}

QString manualPage(const QString &manualTemplate, const QString &version)
{
    // The usage text ends in a newline, so the split leaves an empty last item, which would show
    // as a blank line before ".fi". The list has at least one item even for empty text, so last()
    // is valid.
    QStringList lines = usageText().split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        line = roffLine(line);
    // The two requests are added after the escaping, since roffLine would turn them into plain
    // text.
    const QString usage = QStringLiteral(".nf\n") + lines.join(u'\n') + QStringLiteral("\n.fi");
    QString page = manualTemplate;
    page.replace(QLatin1String("@VERSION@"), version);
    // The usage text goes in last, so it is not itself searched for @VERSION@.
    page.replace(QLatin1String("@USAGE@"), usage);
    return page;
}

} // namespace tolvane::cli
