// Little-endian reading and writing of the binary photometric formats. The cursor never reads
// past its data: a short read yields zeros and leaves the cursor failed for good, so a reader
// can read a whole group of fields and test Ok() once.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace brisel {

class ByteCursor {
public:
    explicit ByteCursor(std::string_view bytes) : mBytes(bytes) {}

    bool Ok() const { return mOk; }
    size_t Position() const { return mPos; }
    size_t Remaining() const { return mBytes.size() - mPos; }

    // The next n bytes; empty (and failed) when fewer remain.
    std::string_view Take(size_t n)
    {
        if (!mOk || n > Remaining()) {
            mOk = false;
            mPos = mBytes.size();
            return {};
        }
        const std::string_view out = mBytes.substr(mPos, n);
        mPos += n;
        return out;
    }
    bool Skip(size_t n) { return Take(n).size() == n && mOk; }
    // Copies n bytes to dest; dest is left unchanged on a short read.
    bool Read(void *dest, size_t n)
    {
        const std::string_view part = Take(n);
        if (!mOk)
            return false;
        std::memcpy(dest, part.data(), n);
        return true;
    }

    template <typename T>
    T Get()
    {
        static_assert(std::is_arithmetic_v<T>);
        T value{};
        Read(&value, sizeof value);  // little-endian host (asserted in photometricheader.h)
        return value;
    }
    uint8_t U8() { return Get<uint8_t>(); }
    int16_t I16() { return Get<int16_t>(); }
    uint16_t U16() { return Get<uint16_t>(); }
    int32_t I32() { return Get<int32_t>(); }
    uint32_t U32() { return Get<uint32_t>(); }
    float F32() { return Get<float>(); }
    double F64() { return Get<double>(); }

private:
    std::string_view mBytes;
    size_t mPos = 0;
    bool mOk = true;
};

// Appends the bytes of a value, little-endian.
template <typename T>
void AppendBytes(std::string &out, const T &value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

}  // namespace brisel
