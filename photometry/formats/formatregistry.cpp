#include "photometry/record/formatregistry.h"

#include "photometry/formats/binaryrecord.h"
#include "photometry/formats/eulumdat.h"
#include "photometry/formats/ies.h"
#include "photometry/formats/ltli.h"
#include "photometry/formats/lumcontainer.h"
#include "photometry/formats/mqv.h"
#include "photometry/formats/taggedbinary.h"
#include "photometry/formats/tm14.h"

namespace brisel {

namespace {

// Each reader's files: by the extension the reader is chosen for, or found by trying the readers.
constexpr ReadableFileType kReadableFileTypes[] = {
    {"EULUMDAT", "ldt eld"},
    {"IES LM-63", "ies"},
    {"CIBSE TM14", "cib cb1 tm1 tm14"},
    {"LTLI", "ltl"},
    {"MQV", "mqv"},
    {"TBN", "tbn"},
    {"BIN", "bin"},
    {"LUM", "lum"},
};

}  // namespace

std::span<const ReadableFileType> ReadableFileTypes()
{
    return kReadableFileTypes;
}

ReaderFn ReaderFor(int code)
{
    switch (code) {
    case 0:   // legacy LUM container
        return ReadLum;
    case 1:   // internal binary record
        return ReadBinary;
    case 2:   // EULUMDAT
    case 3:
        return ReadEulumdat;
    case 5:   // IES LM-63, every form
    case 6:
    case 7:
        return &ReadIes;
    case 11:  // MQV measurement protocol
        return ReadMqv;
    case 4:   // CIBSE TM14
        return ReadTm14;
    case 15:  // tagged binary measurement file
        return ReadTaggedBinary;
    case 9:   // LTLI
        return ReadLtli;
    default:
        return nullptr;
    }
}

WriterFn WriterFor(int code)
{
    switch (code) {
    case 1:   // internal binary record (also for MQV records)
    case 11:
        return WriteBinary;
    case 2:   // EULUMDAT
    case 3:
        return WriteEulumdat;
    case 5:   // IES LM-63 in the form of the code
        return &WriteIesIn<1986>;
    case 6:
        return &WriteIesIn<1991>;
    case 7:
        return &WriteIesIn<1995>;
    case 4:   // CIBSE TM14
        return WriteTm14;
    default:
        return nullptr;
    }
}

}  // namespace brisel
