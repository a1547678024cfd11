/*
 * Converts a photometric file to its catalogue text form and back. EncodeStoredForm deflates the
 * bytes with zlib at level 9 and base64-encodes them in 76-character lines ending in CR LF.
 * DecodeStoredForm passes the whole text to the decoder as one line, where CR and LF are skipped,
 * then inflates the result. Inflation stops once the output passes maxSize (64 MiB by default).
 */
#include "photometry/common/storedform.h"

#include <array>
#include <zlib.h>

namespace brisel {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kLineLength = 76;

// Maps each byte value to its sextet and every byte outside the alphabet to -1; the table is built
// at compile time.
constexpr std::array<int8_t, 256> DecodeTable()
{
    std::array<int8_t, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

}  // namespace

std::vector<std::string> StreamToBase64Lines(std::string_view bytes)
{
    std::string all;
    // 4 characters for each started group of 3 bytes: 10 bytes give 16 characters.
    all.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        // Up to 3 bytes are packed into 24 bits, with missing bytes left 0; their sextets are
        // written as '=' below, so a single byte gives two characters and "==".
        uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
        if (n > 1)
            group |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (n > 2)
            group |= uint8_t(bytes[i + 2]);
        all += kAlphabet[(group >> 18) & 63];
        all += kAlphabet[(group >> 12) & 63];
        all += n > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        all += n > 2 ? kAlphabet[group & 63] : '=';
    }
    std::vector<std::string> lines;
    for (size_t i = 0; i < all.size(); i += kLineLength)
        lines.push_back(all.substr(i, kLineLength));
    return lines;
}

std::optional<std::string> Base64LinesToStream(const std::vector<std::string> &lines)
{
    static constexpr auto table = DecodeTable();
    std::string out;
    uint32_t group = 0;
    int count = 0;
    // After the shifts, the first byte of the group always sits in bits 16 to 23.
    const auto flush = [&] {
        // count sextets give count - 1 bytes (a lone sextet gives nothing)
        if (count >= 2)
            out += char((group >> 16) & 0xFF);
        if (count >= 3)
            out += char((group >> 8) & 0xFF);
        if (count == 4)
            out += char(group & 0xFF);
        group = 0;
        count = 0;
    };
    for (const std::string &line : lines) {
        for (const char c : line) {
            if (c == '\r' || c == '\n')
                continue;
            if (c == '=') {
                // '=' shifts a partial group so that its sextets fill the top bits: two sextets
                // then '=' shift by 12 and give one byte. A second '=' finds count 0 and adds
                // nothing.
                group <<= 6 * (4 - count);
                flush();
                continue;
            }
            const int value = table[static_cast<unsigned char>(c)];
            // Any other character, including a space, rejects the whole input.
            if (value < 0)
                return std::nullopt;
            group = (group << 6) | uint32_t(value);
            if (++count == 4)
                flush();
        }
    }
    // A final group without '=' padding is decoded as if it were padded.
    if (count > 0) {
        group <<= 6 * (4 - count);
        flush();
    }
    return out;
}

std::string Deflate(std::string_view bytes)
{
    uLongf size = compressBound(uLong(bytes.size()));
    std::string out(size, '\0');
    // On failure the result is an empty string, not a partial stream.
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                  reinterpret_cast<const Bytef *>(bytes.data()), uLong(bytes.size()), 9) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

std::optional<std::string> Inflate(std::string_view data, size_t maxSize)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = uInt(data.size());
    std::string out;
    char buffer[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        out.append(buffer, sizeof buffer - stream.avail_out);
        // The limit is checked after appending, so the output can exceed maxSize by up to one
        // buffer before it is refused.
        if (out.size() > maxSize) {
            status = Z_MEM_ERROR;
            break;
        }
        // When all input is used and inflate still did not fill the buffer without reaching the
        // stream end, the stream is truncated and counts as a failure instead of being called
        // again.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            status = Z_DATA_ERROR;  // input ended before the stream did
    }
    inflateEnd(&stream);
    // Only a stream that reached its end is accepted.
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

std::string EncodeStoredForm(std::string_view fileBytes)
{
    std::string text;
    for (const std::string &line : StreamToBase64Lines(Deflate(fileBytes)))
        text += line + "\r\n";
    return text;
}

std::optional<std::string> DecodeStoredForm(std::string_view text)
{
    // Giving the decoder one line is enough, because it skips CR and LF wherever they occur.
    const auto compressed = Base64LinesToStream({std::string(text)});
    if (!compressed)
        return std::nullopt;
    return Inflate(*compressed);
}

}  // namespace brisel
