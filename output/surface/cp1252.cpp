/*
 * Converts between QString and Windows-1252 bytes: codes below 0x80 and from 0xA0 to 0xFF map to
 * the same number, the 32 bytes 0x80 to 0x9F go through kHigh, and anything without a match
 * becomes '?' in both directions.
 */
#include "output/surface/cp1252.h"

#include <array>

namespace brisel {

namespace {

// 0x80…0x9F; the other bytes are the Latin-1 characters of the same code. 0 marks a hole.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

unsigned char Windows1252Byte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u == 0 ? 0 : static_cast<unsigned char>(u);
    // A linear search of the 32 entries; entry i stands for byte 0x80 + i.
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u && u != 0)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

std::string ToWindows1252(QStringView text)
{
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (const QChar c : text) {
        const unsigned char b = Windows1252Byte(c);
        // One byte per QChar, so the output length always equals the input length.
        bytes.push_back(b ? char(b) : '?');
    }
    return bytes;
}

QString FromWindows1252(std::string_view bytes)
{
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // A hole in kHigh, like byte 0 itself, comes out as '?'.
        const char16_t u = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
        text.append(QChar(u ? u : u'?'));
    }
    return text;
}

}  // namespace brisel
