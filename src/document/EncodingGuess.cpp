/*
 * Asks libuchardet for the charset of a whole byte array in one pass and turns the reported name
 * into a kind TextEncoding knows.
 */
#include "document/EncodingGuess.h"

#include <uchardet.h>

#include <memory>

namespace tolvane {

namespace {

// encodingNamed is asked first, so the ISO names count only where it gives no 8-bit kind; a known
// name of another sort falls through to nothing.
std::optional<TextEncoding::Kind> kindForCharset(const QString &charset)
{
    if (const auto named = encodingNamed(charset); named && named->isEightBit())
        return named->kind;
    const QString upper = charset.toUpper();
    if (upper == u"ISO-8859-1")
        return TextEncoding::Windows1252;
    if (upper == u"ISO-8859-7")
        return TextEncoding::Windows1253;
    if (upper == u"ISO-8859-9")
        return TextEncoding::Windows1254;
    if (upper == u"ISO-8859-13")
        return TextEncoding::Windows1257;
    return std::nullopt;
}

} // namespace

std::optional<TextEncoding::Kind> guessEightBitEncoding(const QByteArray &bytes)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, decltype(&uchardet_delete)> detector(uchardet_new(),
                                                                                                  &uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.constData(), size_t(bytes.size())) != 0)
        return std::nullopt;
    // The end must be announced before the charset is read; an empty name then means nothing was
    // found.
    uchardet_data_end(detector.get());
    const char *charset = uchardet_get_charset(detector.get());
    if (!charset || !*charset)
        return std::nullopt;
    return kindForCharset(QString::fromLatin1(charset));
}

} // namespace tolvane
