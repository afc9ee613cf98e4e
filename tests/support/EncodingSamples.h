/*
 * Supplies pairs of encoded bytes and the text they stand for, to check conversions between code
 * pages and Unicode in either direction. One list has a short sentence per language and code page,
 * while the other has passages of several lines, looked up by language. Both are built on first
 * use and handed out by reference to constant data that lasts until the program ends, so callers
 * need not copy them.
 */
#pragma once

#include "document/TextEncoding.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tolvane::test {

// A short text in one language and its bytes in a code page that holds it.
struct EncodingSample {
    // A plain label. longSample() also uses it as its key, so there it must be unique and match
    // the caller's spelling exactly. The same label in the two lists, such as "Spanish", belongs
    // to different texts.
    const char *language;
    TextEncoding::Kind kind;
    // The text as encoded in kind, one byte per character: é is the single byte E9 in
    // Windows-1252, though the UTF-8 source literal of text spends two bytes on it.
    QByteArray bytes;
    // What decoding bytes as kind must give. A change to one of the two needs the matching change
    // to the other.
    QString text;
};

// Some texts share a language but not a code page, which shows a mix-up of the two. The Russian
// sentence is the same in both its entries, yet its first letter П is CF in Windows-1251 and F0 in
// KOI8-R, and F0 read as Windows-1251 would be р.
inline const QList<EncodingSample> &encodingSamples()
{
    // A hex escape takes in every hex digit that follows it, so a literal is broken wherever the
    // next letter is a to f or a digit. "pi\xF1" "a." needs the break, because \xF1a would be read
    // as one number too large for a byte; "a\xF1o" needs none, as o is no hex digit. Keep these
    // breaks when editing a sample.
    static const QList<EncodingSample> samples = {
        {"Spanish", TextEncoding::Windows1252, "\xBFQu\xE9 a\xF1o? El ni\xF1o comi\xF3 pi\xF1" "a.",
         QString::fromUtf8("¿Qué año? El niño comió piña.")},
        {"French", TextEncoding::Windows1252, "O\xF9 est l'\x9Cuvre? \xC7" "a, c'est tr\xE8s bien.",
         QString::fromUtf8("Où est l'œuvre? Ça, c'est très bien.")},
        {"Portuguese", TextEncoding::Windows1252, "N\xE3o h\xE1 op\xE7\xF5" "es: a li\xE7\xE3o \xE9 f\xE1" "cil.",
         QString::fromUtf8("Não há opções: a lição é fácil.")},
        {"Russian", TextEncoding::Windows1251, "\xCF\xF0\xE8\xE2\xE5\xF2, \xEA\xE0\xEA \xE4\xE5\xEB\xE0? \xC2\xF1\xB8 \xF5\xEE\xF0\xEE\xF8\xEE.",
         QString::fromUtf8("Привет, как дела? Всё хорошо.")},
        {"Russian in KOI8-R", TextEncoding::Koi8R, "\xF0\xD2\xC9\xD7\xC5\xD4, \xCB\xC1\xCB \xC4\xC5\xCC\xC1? \xF7\xD3\xA3 \xC8\xCF\xD2\xCF\xDB\xCF.",
         QString::fromUtf8("Привет, как дела? Всё хорошо.")},
        {"Greek", TextEncoding::Windows1253, "\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1, \xF4\xE9 \xEA\xDC\xED\xE5\xE9\xF2; \xBC\xEB\xE1 \xEA\xE1\xEB\xDC.",
         QString::fromUtf8("Καλημέρα, τι κάνεις; Όλα καλά.")},
        {"Czech", TextEncoding::Windows1250, "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1" "belsk\xE9 \xF3" "dy.",
         QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy.")},
        {"Polish", TextEncoding::Windows1250, "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1, \xB3\xF3" "d\x9F.",
         QString::fromUtf8("Zażółć gęślą jaźń, łódź.")},
        {"Turkish", TextEncoding::Windows1254, "I\xFE\xFDk a\xF0\xFDr, \xFE" "eker \xE7ok g\xFCzel, \xDDstanbul.",
         QString::fromUtf8("Işık ağır, şeker çok güzel, İstanbul.")},
        {"Lithuanian", TextEncoding::Windows1257, "\xC0\xFEuolas, \xEBgl\xEB, \xF0iaur\xEB, \xFE\xE0sis.",
         QString::fromUtf8("Ąžuolas, ėglė, šiaurė, žąsis.")},
        {"Polish in ISO-8859-2", TextEncoding::Iso8859_2, "\xAF\xF3\xB3w i \xE6ma, \xA3\xF3" "d\xBC.",
         QString::fromUtf8("Żółw i ćma, Łódź.")},
        {"French in ISO-8859-15", TextEncoding::Iso8859_15, "\xBCuvre \xE0 5 \xA4 \xA6\xB4.",
         QString::fromUtf8("Œuvre à 5 € ŠŽ.")},
    };
    return samples;
}

// A few subtitle lines, enough for a guess of the code page: Spanish in
// Windows-1252, Russian in Windows-1251, Czech in Windows-1250.
inline const EncodingSample &longSample(const char *language)
{
    // Five lines a passage, joined by CR LF in both bytes and text, with no line end after the
    // fifth. The breaks inside words follow the same hex escape rule as in the short samples.
    static const QList<EncodingSample> samples = {
        {"Spanish", TextEncoding::Windows1252,
         "\xBF" "D\xF3nde est\xE1 mi coraz\xF3n? Lo dej\xE9 en la monta\xF1" "a, junto al r\xEDo." "\r\n"
         "Se\xF1or, \xBFqu\xE9 pas\xF3? No s\xE9, pero la ni\xF1" "a lleg\xF3 tarde otra vez." "\r\n"
         "Ma\xF1" "ana iremos a la estaci\xF3n; el tren sale a las ocho y media." "\r\n"
         "\xA1Qu\xE9 l\xE1stima! Perd\xED la canci\xF3n que escrib\xED para ti el a\xF1o pasado." "\r\n"
         "\xC9l dijo que la situaci\xF3n econ\xF3mica mejorar\xED" "a despu\xE9s del invierno.",
         QString::fromUtf8(
             "¿Dónde está mi corazón? Lo dejé en la montaña, junto al río.\r\n"
             "Señor, ¿qué pasó? No sé, pero la niña llegó tarde otra vez.\r\n"
             "Mañana iremos a la estación; el tren sale a las ocho y media.\r\n"
             "¡Qué lástima! Perdí la canción que escribí para ti el año pasado.\r\n"
             "Él dijo que la situación económica mejoraría después del invierno.")},
        {"Russian", TextEncoding::Windows1251,
         "\xC3\xE4\xE5 \xF2\xFB \xE1\xFB\xEB \xE2\xF1\xFE \xED\xEE\xF7\xFC? \xDF \xE6\xE4\xE0\xEB\xE0 \xF2\xE5\xE1\xFF \xE4\xEE \xF1\xE0\xEC\xEE\xE3\xEE \xF3\xF2\xF0\xE0." "\r\n"
         "\xCD\xE5 \xE2\xEE\xEB\xED\xF3\xE9\xF1\xFF, \xE2\xF1\xB8 \xE1\xF3\xE4\xE5\xF2 \xF5\xEE\xF0\xEE\xF8\xEE. \xCC\xFB \xED\xE0\xE9\xE4\xB8\xEC \xE5\xE3\xEE \xE7\xE0\xE2\xF2\xF0\xE0." "\r\n"
         "\xCF\xEE\xF1\xEB\xF3\xF8\xE0\xE9 \xEC\xE5\xED\xFF \xE2\xED\xE8\xEC\xE0\xF2\xE5\xEB\xFC\xED\xEE: \xED\xE8\xEA\xF2\xEE \xED\xE5 \xE4\xEE\xEB\xE6\xE5\xED \xE7\xED\xE0\xF2\xFC \xEE\xE1 \xFD\xF2\xEE\xEC." "\r\n"
         "\xCE\xED \xF1\xEA\xE0\xE7\xE0\xEB, \xF7\xF2\xEE \xEF\xEE\xE5\xE7\xE4 \xF3\xF5\xEE\xE4\xE8\xF2 \xE2 \xE2\xEE\xF1\xE5\xEC\xFC \xF7\xE0\xF1\xEE\xE2 \xE2\xE5\xF7\xE5\xF0\xE0." "\r\n"
         "\xD1\xEF\xE0\xF1\xE8\xE1\xEE \xF2\xE5\xE1\xE5 \xE7\xE0 \xEF\xEE\xEC\xEE\xF9\xFC, \xE1\xE5\xE7 \xF2\xE5\xE1\xFF \xFF \xE1\xFB \xED\xE5 \xF1\xEF\xF0\xE0\xE2\xE8\xEB\xF1\xFF.",
         QString::fromUtf8(
             "Где ты был всю ночь? Я ждала тебя до самого утра.\r\n"
             "Не волнуйся, всё будет хорошо. Мы найдём его завтра.\r\n"
             "Послушай меня внимательно: никто не должен знать об этом.\r\n"
             "Он сказал, что поезд уходит в восемь часов вечера.\r\n"
             "Спасибо тебе за помощь, без тебя я бы не справился.")},
        {"Czech", TextEncoding::Windows1250,
         "Kde jsi byl celou noc? \xC8" "ekala jsem na tebe a\x9E do r\xE1na." "\r\n"
         "Neboj se, v\x9A" "echno bude v po\xF8\xE1" "dku. Z\xEDtra ho najdeme." "\r\n"
         "Poslouchej m\xEC pozorn\xEC: nikdo se o tom nesm\xED dozv\xEC" "d\xECt." "\r\n"
         "\xD8" "ekl, \x9E" "e vlak odj\xED\x9E" "d\xED v osm hodin ve\xE8" "er z hlavn\xEDho n\xE1" "dra\x9E\xED." "\r\n"
         "D\xECkuji ti za pomoc, bez tebe bych to nezvl\xE1" "dl. P\xF8\xED\x9At\xED t\xFD" "den p\xF8ijedu.",
         QString::fromUtf8(
             "Kde jsi byl celou noc? Čekala jsem na tebe až do rána.\r\n"
             "Neboj se, všechno bude v pořádku. Zítra ho najdeme.\r\n"
             "Poslouchej mě pozorně: nikdo se o tom nesmí dozvědět.\r\n"
             "Řekl, že vlak odjíždí v osm hodin večer z hlavního nádraží.\r\n"
             "Děkuji ti za pomoc, bez tebe bych to nezvládl. Příští týden přijedu.")},
    };
    // The loop variable is a reference into the static list, so returning it is valid after the
    // loop; a copy here would leave the caller with a dangling reference.
    for (const EncodingSample &sample : samples) {
        // Compares the characters, not the pointers, and minds case: "czech" does not find
        // "Czech".
        if (qstrcmp(sample.language, language) == 0)
            return sample;
    }
    // An unknown language gets the Spanish passage rather than an error, so asking for "Greek"
    // yields Windows-1252 bytes. Spanish has to stay first for this to hold.
    return samples.first();
}

} // namespace tolvane::test
