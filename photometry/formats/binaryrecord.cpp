/*
 * Reads and writes the binary record file. ReadBinary first checks the tag in the 25-byte file
 * header, then checks the sizes that header states against the data, and only then copies the
 * matrix rows and the announced header parts into the record's packed header. WriteBinary sets
 * BlockFlags and HeaderSize from the parts that hold data, then appends the file header, the
 * matrix and those parts in the same order. HeaderPartsSize gives both functions the byte count of
 * the parts that BlockFlags announces.
 */
#include "photometry/formats/binaryrecord.h"

#include <algorithm>

#include "photometry/common/bytecursor.h"
#include "photometry/formats/readercheck.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

namespace {

constexpr size_t kFileHeaderSize = 25;
constexpr std::string_view kTag = "BMXLUM";

uint8_t *HeaderBytes(PhotometricRecord &record)
{
    return reinterpret_cast<uint8_t *>(&record.Header());
}

}  // namespace

// Bit p of blockFlags adds part p for p 1..3. Flags 3 give parts 0 and 1, and bit 0 itself is not
// looked at.
int HeaderPartsSize(int blockFlags)
{
    int size = kHeaderPartSizes[0];
    for (int part = 1; part < 4; ++part) {
        if (blockFlags & (1 << part))
            size += kHeaderPartSizes[part];
    }
    return size;
}

bool ReadBinary(PhotometricRecord &record, const ReaderInput &input)
{
    ByteCursor in(input.Bytes);
    const std::string_view head = in.Take(kFileHeaderSize);
    // The length byte at 18 must be 6 and bytes 19..24 must hold the tag. A file of another format
    // is refused here without a message.
    if (!in.Ok() || uint8_t(head[18]) != kTag.size() || head.substr(19, kTag.size()) != kTag)
        return false;

    ByteCursor fields(head);
    // Four bytes of version (length byte and "101") lead to Ng at 4; the second skip passes the
    // uint32 offset at 8 to reach HeaderSize at 12.
    fields.Skip(4);
    const int ng = fields.U16();
    const int mc = fields.U16();
    fields.Skip(4);
    const int headerSize = fields.U16();
    // Computed in 64 bits: with both counts at 65535 the product would overflow 32 bits.
    const uint64_t matrixBytes = uint64_t(mc + 1) * uint64_t(ng + 1) * 4;
    // The reason is a term: the message table words it.
    const auto refuse = [&](const char *why) {
        record.Messages().Error(
            MessageParts{"BINFAULT", "%1: damaged binary photometric file (%2)", {{record.FileName}, {why, true}}});
        return false;
    };
    // Checking Remaining against matrixBytes first keeps the subtraction from wrapping. The rest
    // must be exactly the matrix plus HeaderSize.
    if (headerSize < kHeaderPartSizes[0] || in.Remaining() < matrixBytes
        || in.Remaining() - matrixBytes != uint64_t(headerSize))
        return refuse("file size does not match its header");
    if (mc < 1 || ng < 1)
        return refuse("no intensities");

    // BlockFlags is the second field of part 1; the parts it announces must fill HeaderSize.
    const std::string_view parts = input.Bytes.substr(kFileHeaderSize + matrixBytes);
    // Little-endian int16 from bytes 2 and 3 of part 1.
    const int blockFlags = int16_t(uint8_t(parts[2]) | (uint8_t(parts[3]) << 8));
    if (!(blockFlags & 1) || HeaderPartsSize(blockFlags) != headerSize)
        return refuse("header parts do not match HeaderSize");

    if (!record.Matrix.Create(mc + 1, ng + 1))
        return refuse("matrix too large");
    for (int i = 0; i <= mc; ++i)
        in.Read(record.Matrix.Row(i), size_t(ng + 1) * 4);
    for (int part = 0; part < 4; ++part) {
        if (part == 0 || (blockFlags & (1 << part)))
            in.Read(HeaderBytes(record) + kHeaderPartOffsets[part], size_t(kHeaderPartSizes[part]));
    }
    // The header block must repeat the file header's counts. The matrix is cleared on refusal so
    // that no half-read distribution stays in the record.
    if (!in.Ok() || record.HeaderSize != headerSize || record.Mc != mc || record.Ng != ng
        || !GridIsPlausible(record)) {
        record.Matrix.Clear();
        return refuse("header block does not match the file header");
    }
    if (const MessageParts fault = RangeFault(record, record.FileName); *fault.Key) {
        record.Matrix.Clear();
        record.Messages().Error(fault);
        return false;
    }

    record.BindLookups(record.Isym);
    record.GammaStepMin = record.GammaStep();
    record.CStepMin = record.CStep();
    return true;
}

bool WriteBinary(PhotometricRecord &record, std::string &out)
{
    if (!record.Valid || record.Mc < 1 || record.Ng < 1)
        return false;
    if (record.HeaderSize == 0)
        record.BlockFlags = 3;
    // Parts 3 and 4 (report number, editor, comment lines ...) go in whenever they hold
    // anything, whatever the file the record came from announced.
    const uint8_t *bytes = HeaderBytes(record);
    // Bits already set stay set even when their part is all zero.
    for (int part = 2; part < 4; ++part) {
        const uint8_t *begin = bytes + kHeaderPartOffsets[part];
        if (std::any_of(begin, begin + kHeaderPartSizes[part], [](uint8_t b) { return b != 0; }))
            record.BlockFlags = int16_t(record.BlockFlags | (1 << part));
    }
    record.BlockFlags = int16_t(record.BlockFlags | 1);
    // Recomputed so that reading the file back passes the HeaderSize check.
    record.HeaderSize = int16_t(HeaderPartsSize(record.BlockFlags));

    const int mc = record.Mc, ng = record.Ng;
    // Length byte then "101", the String[3] version.
    out.push_back(char(3));
    out.append("101");
    AppendBytes(out, uint16_t(ng));
    AppendBytes(out, uint16_t(mc));
    // The offset of the header parts: for Mc 24 and Ng 18 it is 25 + 25 * 19 * 4 = 1925.
    AppendBytes(out, uint32_t(kFileHeaderSize + uint64_t(mc + 1) * (ng + 1) * 4));
    AppendBytes(out, uint16_t(record.HeaderSize));
    AppendBytes(out, uint32_t(0));
    out.push_back(char(kTag.size()));
    out.append(kTag);
    for (int i = 0; i <= mc; ++i) {
        for (int j = 0; j <= ng; ++j)
            AppendBytes(out, record.Value(i, j));
    }
    for (int part = 0; part < 4; ++part) {
        if (record.BlockFlags & (1 << part))
            out.append(reinterpret_cast<const char *>(HeaderBytes(record)) + kHeaderPartOffsets[part],
                       size_t(kHeaderPartSizes[part]));
    }
    return true;
}

}  // namespace brisel
