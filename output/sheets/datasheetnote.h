// The note of a data sheet: the findings of the data checks, in the language of the message
// file (section CHK_TXT: the messages by their keys, the lamp kinds by their names with hyphens
// for spaces, the severities and the heading), at the foot of the facts column.
#pragma once

#include "output/surface/drawtypes.h"
#include "photometry/checks/datachecks.h"

#include <QStringList>

#include <span>

namespace brisel {

class DeviceContext;

// A finding's severity and its message, translated.
QString CheckSeverityText(const CheckFinding &finding);
QString CheckMessageText(const CheckFinding &finding);

// One entry per finding: its severity, a colon and its message, translated.
QStringList CheckNoteEntries(std::span<const CheckFinding> findings);

// The heading and the entries from area.top down, each wrapped to the area's width; an entry
// that does not fit above area.bottom ends the note with "...". Nothing for no findings.
void DrawCheckNote(DeviceContext &dc, const Rect &area, std::span<const CheckFinding> findings);

}  // namespace brisel
