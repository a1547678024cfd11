/*
 * Converts between bytes and QString in a single-byte code page: bytes 0x80–0x9F go through a
 * 32-entry table, and every other byte maps to the code unit of the same value. DecodeFileText
 * tries strict UTF-8 first and falls back to this decoding.
 */
#include "translation/windows1252.h"

#include <QStringDecoder>

namespace brisel {

namespace {

// 0x80-0x9F; the rest of the code page equals Latin-1. Unused codes map to themselves.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString DecodeWindows1252(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Each byte yields exactly one QChar, so the text has the same length as the input.
        text[static_cast<qsizetype>(i)] = QChar(byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char16_t(byte));
    }
    return text;
}

QByteArray EncodeWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char out = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out = static_cast<char>(u);
        } else {
            for (int i = 0; i < 32; ++i)
                if (kHigh[i] == u)
                    out = static_cast<char>(0x80 + i);
        }
        bytes.append(out);
    }
    return bytes;
}

QString DecodeFileText(std::string_view bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    // Any invalid UTF-8 sequence switches the whole text to single-byte decoding; pure ASCII reads
    // the same either way.
    return utf8.hasError() ? DecodeWindows1252(bytes) : text;
}

}  // namespace brisel
