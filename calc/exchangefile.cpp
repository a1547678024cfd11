#include "calc/exchangefile.h"

#include "calc/litgfluxsplit.h"
#include "photometry/evaluation.h"
#include "photometry/lum32.h"

namespace brisel {

void PrepareExchangeFile(TLUM32 &record, int format, const TConversionOptions &options)
{
    PrepareConversion(record, format, options);
    ComputeDirectFlux(record);
    ComputeClassCode(record);
}

bool ExchangeFileBytes(TLUM32 &record, const TExchangeFormat &destination, const std::string &path, std::string &bytes)
{
    const WriterFn writer = destination.writer ? destination.writer : WriterFor(destination.format);
    return writer && record.WriteBytes(writer, path, bytes);
}

bool WriteExchangeFile(TLUM32 &record, const TExchangeFormat &destination, const std::string &path)
{
    return destination.writer ? record.SaveWith(destination.writer, path) : record.SaveToFile(destination.format, path);
}

}  // namespace brisel
