/*
 * Turns data-check findings into translated note lines and draws them in a given area. Each
 * finding's severity name and message parts are looked up by key in section CHK_TXT and joined
 * into one entry. DrawCheckNote sets the note font, writes a bold heading, then wraps each entry
 * with Wrapped. Wrapped measures words on the same surface that draws them, so its line breaks
 * follow the font set just before.
 */
#include "output/sheets/datasheetnote.h"

#include "output/diagrams/diagramtext.h"
#include "output/surface/drawstate.h"
#include "output/surface/drawingsurface.h"

#include <string>

namespace brisel {

namespace {

constexpr int32_t kNoteTextHeight = 160;  // twips

QString CheckText(const std::string &key, const QString &english)
{
    return DiagramMessage("CHK_TXT", key.c_str(), english);
}

// The words of text in lines no wider than width (a word wider than width stands alone).
QStringList Wrapped(DrawingSurface &dc, const QString &text, int32_t width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The first word of a line is always taken, even when it is wider than width, so no empty
        // line is ever pushed.
        if (!line.isEmpty() && dc.TextWidth(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

}  // namespace

QString CheckSeverityText(const CheckFinding &finding)
{
    // The severity's name is both the lookup key and the text used as the English fallback
    // argument.
    const char *severity = SeverityName(finding.Rule->Severity);
    return CheckText(severity, QLatin1String(severity));
}

QString CheckMessageText(const CheckFinding &finding)
{
    return QString::fromStdString(RenderMessage(finding.Parts, [](const std::string &key, const std::string &english) {
        return CheckText(key, QString::fromStdString(english)).toStdString();
    }));
}

QStringList CheckNoteEntries(std::span<const CheckFinding> findings)
{
    QStringList entries;
    for (const CheckFinding &finding : findings)
        entries << CheckSeverityText(finding) + QStringLiteral(": ") + CheckMessageText(finding);
    return entries;
}

void DrawCheckNote(DeviceContext &target, const Rect &area, std::span<const CheckFinding> findings)
{
    if (findings.empty())
        return;
    DrawingSurface dc(target, false);
    dc.SetBkMode(gdi::TRANSPARENT);
    dc.Font().SetName(CurrentDrawingState().graphicsFont);
    dc.Font().SetHeight(kNoteTextHeight);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    // Line step is 6/5 of the measured text height; for example, a height of 150 twips gives a
    // step of 180.
    const int32_t step = dc.TextHeight(QStringLiteral("A")) * 6 / 5;
    int32_t y = area.top;
    dc.Font().SetStyle(gdi::FS_BOLD);
    dc.TextOut(area.left, y, CheckText("NOTEMsg", QStringLiteral("data checks")));
    dc.Font().SetStyle(0);
    y += step;
    const int32_t indent = dc.TextWidth(QStringLiteral("  "));
    for (const QString &entry : CheckNoteEntries(findings)) {
        const QStringList lines = Wrapped(dc, entry, area.Width() - indent);
        // The whole entry must fit. With a step of 180 and 3 lines, y + 540 may not pass
        // area.bottom; otherwise "..." is written at y and the remaining entries are dropped.
        if (y + step * int32_t(lines.size()) > area.bottom) {
            dc.TextOut(area.left, y, QStringLiteral("..."));
            return;
        }
        // Continuation lines are indented by the width of two spaces, which is why the entry was
        // wrapped to the area's width less that indent.
        for (qsizetype i = 0; i < lines.size(); ++i, y += step)
            dc.TextOut(area.left + (i > 0 ? indent : 0), y, lines[i]);
    }
}

}  // namespace brisel
