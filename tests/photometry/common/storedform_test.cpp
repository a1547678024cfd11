// The catalogue's stored form and the format ids.
#include <gtest/gtest.h>

#include <random>

#include "photometry/record/lvkformat.h"
#include "photometry/common/storedform.h"

using namespace brisel;

namespace {

TEST(StoredForm, Base64KnownVectorsAndLineLength)
{
    // 200 bytes give 67 groups of four characters, 268 in all: three lines of 76 and a last one of
    // 40.
    EXPECT_EQ(StreamToBase64Lines("Man"), std::vector<std::string>{"TWFu"});
    EXPECT_EQ(StreamToBase64Lines("Ma"), std::vector<std::string>{"TWE="});
    EXPECT_EQ(StreamToBase64Lines("M"), std::vector<std::string>{"TQ=="});
    const auto lines = StreamToBase64Lines(std::string(200, 'x'));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].size(), 76u);
    EXPECT_EQ(lines[3].size(), 268u - 3 * 76);
}

TEST(StoredForm, DecodingSkipsLineEndsAnywhereAndRefusesForeignCharacters)
{
    // Line ends are skipped inside an entry and between entries. A character outside the alphabet
    // fails the whole decode.
    EXPECT_EQ(Base64LinesToStream({"TW\r\nFu", "TW", "E=\n"}).value(), "ManMa");
    EXPECT_FALSE(Base64LinesToStream({"TW*u"}).has_value());
}

TEST(StoredForm, RoundTripKeepsEveryByte)
{
    // A fixed seed repeats the same bytes in every run while covering any byte value.
    std::mt19937 random(7);
    std::string bytes(5000, '\0');
    for (char &c : bytes)
        c = char(random());
    const std::string text = EncodeStoredForm(bytes);
    // The encoded text ends with CR LF, and an empty stream round-trips to an empty one.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(DecodeStoredForm(text).value(), bytes);
    EXPECT_EQ(DecodeStoredForm(EncodeStoredForm("")).value(), "");
}

TEST(StoredForm, DamagedDataIsRefused)
{
    std::string text = EncodeStoredForm(std::string(3000, 'a'));
    EXPECT_FALSE(DecodeStoredForm(text.substr(0, text.size() / 2)).has_value());
    // Switching between 'A' and 'B' always changes the character, so the damage is certain.
    text[10] = text[10] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(DecodeStoredForm(text).has_value());
    // A small stream that inflates beyond the limit is refused, not allocated.
    EXPECT_FALSE(Inflate(Deflate(std::string(1 << 20, '\0')), 1000).has_value());
}

TEST(FormatIds, MapBothWays)
{
    // Each pair is checked in both directions. Ids outside the table give lfUnknown, which maps
    // back to 0.
    const std::pair<int, int> table[] = {{1, 2}, {2, 3}, {3, 0}, {4, 11}, {5, 5}, {6, 6}, {7, 7}, {8, 4},
                                         {10, 1}, {11, 10}, {12, 8}, {13, 13}, {14, 12}, {15, 9},
                                         {17, 14}, {18, 15}};
    for (const auto &[id, code] : table) {
        EXPECT_EQ(CatalogueIdToFormatCode(id), code);
        EXPECT_EQ(FormatCodeToCatalogueId(code), id);
    }
    EXPECT_EQ(CatalogueIdToFormatCode(9), lfUnknown);
    EXPECT_EQ(CatalogueIdToFormatCode(99), lfUnknown);
    EXPECT_EQ(FormatCodeToCatalogueId(lfUnknown), 0);
}

}  // namespace
