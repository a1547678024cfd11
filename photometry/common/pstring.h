// Length-prefixed text of fixed capacity: one length byte, then N character bytes. This is the
// layout of the texts in the photometric header block and the binary formats.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace brisel {

template <size_t N>
struct PString {
    static_assert(N >= 1 && N <= 255);
    uint8_t Length;
    char Chars[N];

    std::string Str() const { return std::string(Chars, std::min<size_t>(Length, N)); }
    std::string_view View() const { return std::string_view(Chars, std::min<size_t>(Length, N)); }
    // Stores text, cut to N characters; the unused bytes become 0.
    void Assign(std::string_view text)
    {
        const size_t n = std::min(text.size(), N);
        if (n != 0)  // an empty view may carry no pointer at all
            std::memcpy(Chars, text.data(), n);
        std::memset(Chars + n, 0, N - n);
        Length = static_cast<uint8_t>(n);
    }
    PString &operator=(std::string_view text)
    {
        Assign(text);
        return *this;
    }
    static constexpr size_t Capacity = N;
};

}  // namespace brisel
