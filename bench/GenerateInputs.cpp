// tolvane-bench-gen DIR: writes the benchmark inputs into DIR, for timing
// the whole command-line tool on them.

#include "bench/SubtitleGenerator.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tolvane-bench-gen DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // Making "." creates DIR itself with its missing parents, and succeeds when DIR already
    // exists.
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tolvane-bench-gen: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const tolvane::bench::BenchInput &input : tolvane::bench::benchInputs()) {
        const QString path = dir.filePath(input.name);
        QFile file(path);
        // WriteOnly empties an existing file, so a rerun replaces the earlier inputs. A short
        // write counts as a failure and ends the run; files finished before it stay in DIR.
        if (!file.open(QIODevice::WriteOnly) || file.write(input.bytes) != input.bytes.size()) {
            std::fprintf(stderr, "tolvane-bench-gen: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\t%lld bytes\n", qPrintable(path), static_cast<long long>(input.bytes.size()));
    }
    return 0;
}
