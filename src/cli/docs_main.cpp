// Writes the texts installed beside tolvane-cli from its command table, at
// build time: "bash OUT" the completion script, "man TEMPLATE VERSION OUT"
// the manual page.

#include "cli/CliDocs.h"

#include <QFile>

#include <cstdio>

// Builds the whole text in memory before it opens the output, so wrong usage (exit status 2) or an
// unreadable template (1) leaves an earlier output file as it was.
int main(int argc, char *argv[])
{
    using namespace tolvane::cli;
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QString text;
    QString output;
    // argc counts the program's own name too: bash OUT makes 3, man TEMPLATE VERSION OUT makes 5.
    if (kind == u"bash" && argc == 3) {
        text = bashCompletion();
        output = QString::fromLocal8Bit(argv[2]);
    } else if (kind == u"man" && argc == 5) {
        QFile manualTemplate(QString::fromLocal8Bit(argv[2]));
        if (!manualTemplate.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "tolvane-cli-docs: cannot read %s\n", argv[2]);
            return 1;
        }
        text = manualPage(QString::fromUtf8(manualTemplate.readAll()), QString::fromLocal8Bit(argv[3]));
        output = QString::fromLocal8Bit(argv[4]);
    } else {
        std::fprintf(stderr, "usage: tolvane-cli-docs bash OUT | man TEMPLATE VERSION OUT\n");
        return 2;
    }
    QFile file(output);
    const QByteArray bytes = text.toUtf8();
    // QFile buffers writes, so without the flush a full disk could go unnoticed until the file
    // closes, after the exit status is decided. A failure past the open leaves the output empty or
    // cut short.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "tolvane-cli-docs: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
