/*
 * The header's fields are handled as ten little-endian 16-bit words followed by the checksum.
 * Serialize writes those words and their XOR, and Parse reads the same offsets back, accepting the
 * header only when the key and the XOR match.
 */
#include "output/surface/placeableheader.h"

#include <QtEndian>

#include <array>

namespace brisel {

namespace {

std::array<uint16_t, 10> Words(const PlaceableHeader &h)
{
    // The 32-bit key and reserved fields split low word first, so the words line up with the bytes
    // at offsets 0 to 18.
    return {uint16_t(h.key & 0xFFFF), uint16_t(h.key >> 16), h.handle, uint16_t(h.left),
            uint16_t(h.top), uint16_t(h.right), uint16_t(h.bottom), h.unitsPerInch,
            uint16_t(h.reserved & 0xFFFF), uint16_t(h.reserved >> 16)};
}

}  // namespace

uint16_t PlaceableHeader::ComputeChecksum() const
{
    uint16_t sum = 0;
    for (const uint16_t w : Words(*this))
        sum ^= w;
    return sum;
}

QByteArray PlaceableHeader::Serialize() const
{
    QByteArray bytes(kSize, '\0');
    auto *p = reinterpret_cast<uchar *>(bytes.data());
    int offset = 0;
    for (const uint16_t w : Words(*this)) {
        qToLittleEndian<uint16_t>(w, p + offset);
        offset += 2;
    }
    qToLittleEndian<uint16_t>(ComputeChecksum(), p + offset);
    return bytes;
}

std::optional<PlaceableHeader> PlaceableHeader::Parse(const QByteArray &bytes)
{
    if (bytes.size() < kSize)
        return std::nullopt;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    auto word = [p](int offset) { return qFromLittleEndian<uint16_t>(p + offset); };
    PlaceableHeader h;
    h.key = qFromLittleEndian<uint32_t>(p);
    h.handle = word(4);
    // Edges are reinterpreted as signed, so 0xFFFF reads back as -1.
    h.left = int16_t(word(6));
    h.top = int16_t(word(8));
    h.right = int16_t(word(10));
    h.bottom = int16_t(word(12));
    h.unitsPerInch = word(14);
    h.reserved = qFromLittleEndian<uint32_t>(p + 16);
    h.checksum = word(20);
    if (h.key != kKey || h.checksum != h.ComputeChecksum())
        return std::nullopt;
    return h;
}

}  // namespace brisel
