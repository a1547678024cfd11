// The catalogue's stored form of a distribution: the photometric file itself, zlib-compressed
// (level 9) and MIME base64-encoded in lines of 76 characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisel {

// Base64 (standard alphabet, '=' padding) of the bytes, cut into lines of 76 characters.
std::vector<std::string> StreamToBase64Lines(std::string_view bytes);
// Decodes base64 lines; CR and LF are skipped wherever they occur and '=' ends a group.
// nullopt when a character outside the alphabet appears.
std::optional<std::string> Base64LinesToStream(const std::vector<std::string> &lines);

// zlib stream at compression level 9.
std::string Deflate(std::string_view bytes);
// Inflated zlib stream; nullopt when the data is not a complete zlib stream or would inflate
// beyond maxSize bytes.
std::optional<std::string> Inflate(std::string_view data, size_t maxSize = size_t(64) << 20);

// File bytes → the LVK_DATA text (every line, the last one included, ends with CR LF).
std::string EncodeStoredForm(std::string_view fileBytes);
// LVK_DATA text → the file bytes; nullopt when the text is damaged.
std::optional<std::string> DecodeStoredForm(std::string_view text);

}  // namespace brisel
