// The 22-byte header in front of a placeable Windows metafile (little-endian).
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace brisel {

struct PlaceableHeader {
    static constexpr uint32_t kKey = 0x9AC6CDD7;
    static constexpr int kSize = 22;

    uint32_t key = kKey;
    uint16_t handle = 0;
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    uint16_t unitsPerInch = 1440;
    uint32_t reserved = 0;
    uint16_t checksum = 0;

    // XOR of the ten 16-bit words before the checksum.
    uint16_t ComputeChecksum() const;
    // The 22 bytes, with the checksum computed.
    QByteArray Serialize() const;
    // nullopt when there are fewer than 22 bytes, the key is wrong or the checksum does not match.
    static std::optional<PlaceableHeader> Parse(const QByteArray &bytes);
};

}  // namespace brisel
