#include "support/refusal.h"

#include <gtest/gtest.h>

#include "photometry/record/photometricrecord.h"
#include "support/fixturefile.h"

namespace brisel::test {

void ExpectRefused(int hint, const std::string &fileName, const std::vector<RefusalCase> &cases)
{
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.what);
        CollectingMessageSink sink;
        PhotometricRecord r;
        r.SetMessageSink(&sink);
        const std::string path = WriteTempFile(fileName, c.bytes);
        EXPECT_FALSE(r.LoadFromFile(path, hint));
        EXPECT_FALSE(r.Valid);
        ASSERT_EQ(sink.Messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_NE(sink.Messages[0].text.find(path), std::string::npos);
        }
    }
}

std::string Patched(std::string bytes, size_t at, std::string_view with)
{
    if (at + with.size() <= bytes.size())
        bytes.replace(at, with.size(), with);
    return bytes;
}

std::string PatchedU16(std::string bytes, size_t at, uint16_t value)
{
    const char le[2] = {char(value & 0xFF), char(value >> 8)};
    return Patched(std::move(bytes), at, std::string_view(le, 2));
}

}  // namespace brisel::test
