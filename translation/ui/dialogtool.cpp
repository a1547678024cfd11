/*
 * Moves the texts and hints of a window's or menu's controls between the widgets and one section
 * of a form-text file. Translate reads them in, replacing only texts that have an entry. Record
 * writes what the widgets show, saves, and reports a failed save through the sink.
 */
#include "translation/ui/dialogtool.h"

#include "translation/languagefile.h"
#include "translation/messagetable.h"
#include "translation/ui/textslots.h"

#include <QFile>
#include <QWidget>

namespace brisel {

namespace {

const QString kNoEntry = QStringLiteral("XXXXX");

void Translate(const QString &file, const QString &section, const std::vector<TextSlot> &slotList)
{
    if (!QFile::exists(file))
        return;
    const LanguageFile table(file);
    for (const TextSlot &slot : slotList) {
        if (!slot.TextKey.isEmpty()) {
            const QString text = table.ReadString(section, slot.TextKey, kNoEntry);
            if (text != kNoEntry)
                slot.SetText(text);
        }
        if (!slot.HintKey.isEmpty()) {
            const QString current = slot.Hint();
            // The current hint is the default, so an unchanged result means no entry or the same
            // hint; either way SetHint is skipped.
            const QString hint = table.ReadString(section, slot.HintKey, current);
            if (hint != current)
                slot.SetHint(hint);
        }
    }
}

bool Record(const QString &file, const QString &section, const std::vector<TextSlot> &slotList, bool rewrite,
            MessageSink &sink)
{
    LanguageFile table(file);
    // A form's section is cleared first, so keys of controls that no longer exist are not left
    // behind; menus pass false and keep them.
    if (rewrite)
        table.EraseSection(section);
    for (const TextSlot &slot : slotList) {
        if (!slot.TextKey.isEmpty()) {
            const QString text = slot.Text();
            if (!text.isEmpty() && text != QLatin1String("-"))
                table.WriteString(section, slot.TextKey, text);
        }
        if (slot.RecordHint && !slot.HintKey.isEmpty()) {
            const QString hint = slot.Hint();
            if (!hint.isEmpty())
                table.WriteString(section, slot.HintKey, hint);
        }
    }
    if (table.Save())
        return true;
    ReportUnwritableLanguageFile(sink, file, table.ErrorString());
    return false;
}

}  // namespace

void TranslateForm(const QString &file, QWidget *window)
{
    const std::vector<TextSlot> slotList = FormSlots(window);
    // The former section is applied first, so the current section, read last, overrides it
    // wherever both have a key.
    if (const QString former = FormerSectionName(window); !former.isEmpty())
        Translate(file, former, slotList);
    Translate(file, FormSectionName(window), slotList);
}

void TranslateMenu(const QString &file, QWidget *menu)
{
    Translate(file, menu->objectName(), MenuSlots(menu));
}

bool RecordFormTexts(const QString &file, QWidget *window, MessageSink &sink)
{
    return Record(file, FormSectionName(window), FormSlots(window), true, sink);
}

bool RecordMenuTexts(const QString &file, QWidget *menu, MessageSink &sink)
{
    return Record(file, menu->objectName(), MenuSlots(menu), false, sink);
}

}  // namespace brisel
