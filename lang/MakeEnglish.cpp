// Writes the built-in English texts as a language file, so that the shipped
// English.lng is made from the program's own table and never drifts from it.
//   tolvane-english-lng <path>

#include "languages/LanguageFile.h"

#include <QFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: tolvane-english-lng <path>\n";
        return 2;
    }
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(tolvane::englishLanguageFile()) < 0 || !file.flush())
        return 1;
    return 0;
}
