/*
 * Decides for each record position whether the intensity table is printed, asking once when it
 * runs past kTablePageLimit pages and remembering the answer in mAnswers.
 */
#include "app/dialogs/tablepagesquestion.h"

#include "output/diagrams/intensitytable.h"
#include "output/surface/cp1252.h"
#include "photometry/record/photometricrecord.h"
#include "translation/programmessages.h"
#include "translation/ui/messagedialog.h"

namespace brisel {

std::optional<DiagramKindSet> TablePagesQuestion::Kinds(const PhotometricRecord &record, int position,
                                                          const DiagramKindSet &chosen,
                                                          const std::function<int32_t()> &countPages)
{
    const size_t table = size_t(DiagramKind::IntensityTable);
    // With the table not chosen nothing is counted or asked and the choice is returned as is.
    if (!chosen[table])
        return chosen;
    auto answer = mAnswers.find(position);
    if (answer == mAnswers.end()) {
        // A table within the limit prints without a question.
        std::optional<bool> print = true;
        if (const int32_t pages = countPages(); pages > kTablePageLimit) {
            const bool files = mOutput == Output::GraphicFiles;
            const QString text = GetMessage(QStringLiteral("qMSG"), files ? QStringLiteral("TABFLMSG") : QStringLiteral("TABPGMSG"),
                                            files ? QStringLiteral("The intensity table of %1 takes %2 graphic files. Write them all?")
                                                  : QStringLiteral("The intensity table of %1 has %2 pages. Print them all?"))
                                     .arg(FromWindows1252(record.LuminaireNumber.View()))
                                     .arg(pages);
            const MsgButton button = ConfirmMessage(text);
            // Cancel stores nullopt, Yes true and any other button false.
            print = button == MsgButton::Cancel ? std::nullopt : std::optional<bool>(button == MsgButton::Yes);
        }
        // Cancel is stored too, so later calls for this position return nullopt without asking
        // again.
        answer = mAnswers.emplace(position, print).first;
    }
    if (!answer->second)
        return std::nullopt;
    DiagramKindSet kinds = chosen;
    kinds[table] = *answer->second;
    return kinds;
}

}  // namespace brisel
