// Before data sheets are printed, previewed or written as PDF, and before graphic files are
// written: an intensity table of more pages than kTablePageLimit is printed or written only when
// the user says so.
#pragma once

#include "output/diagrams/diagramkinds.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace brisel {

class PhotometricRecord;

class TablePagesQuestion {
public:
    enum class Output { Print, GraphicFiles };
    explicit TablePagesQuestion(Output output = Output::Print) : mOutput(output) {}


    // The kinds to print for the record at position of the run: those chosen, without the
    // intensity table when it takes more than kTablePageLimit pages (countPages) and the user
    // answers No; nullopt when the user cancels the run. Each position is asked once, so the
    // repaints of the preview ask nothing more.
    std::optional<DiagramKindSet> Kinds(const PhotometricRecord &record, int position, const DiagramKindSet &chosen,
                                         const std::function<int32_t()> &countPages);

private:
    Output mOutput;
    std::map<int, std::optional<bool>> mAnswers;  // by position: print the table; nullopt: cancelled
};

}  // namespace brisel
