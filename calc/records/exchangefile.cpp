/*
 * Readies a photometric record for export and turns it into a file or into bytes.
 * PrepareExchangeFile has to run first: it applies the conversion step, then derives the direct
 * flux and the class code that the writers read.
 */
#include "calc/records/exchangefile.h"

#include "calc/utilisation/litgfluxsplit.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

void PrepareExchangeFile(PhotometricRecord &record, int format, const ConversionOptions &options)
{
    PrepareConversion(record, format, options);
    ComputeDirectFlux(record);
    ComputeClassCode(record);
}

bool ExchangeFileBytes(PhotometricRecord &record, const ExchangeFormat &destination, const std::string &path, std::string &bytes)
{
    // An explicit writer takes precedence over the format table's writer. If neither exists, the
    // call returns false without writing.
    const WriterFn writer = destination.writer ? destination.writer : WriterFor(destination.format);
    return writer && record.WriteBytes(writer, path, bytes);
}

bool WriteExchangeFile(PhotometricRecord &record, const ExchangeFormat &destination, const std::string &path)
{
    return destination.writer ? record.SaveWith(destination.writer, path) : record.SaveToFile(destination.format, path);
}

}  // namespace brisel
