// The document information, the language and the bookmarks of a PDF, added to a finished PDF as
// an incremental update (the file's bytes stay as they were, new objects and a cross-reference
// section follow them). The writer the data sheets use offers none of them.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace brisel {

struct PdfBookmark {
    QString title;
    int page = 0;  // 0-based
    std::vector<PdfBookmark> children;
};

struct PdfDocumentInfo {
    QString title;
    QString author;
    QString subject;
    QString language;  // "de", "en", ...; empty: none
};

// The PDF with the information dictionary replaced, the catalogue's /Lang set and the bookmarks
// as its outline (open at the first level). A PDF whose structure is not the one expected (a
// cross-reference stream, no page tree) is returned as it is.
QByteArray AddPdfInfoAndOutline(const QByteArray &pdf, const PdfDocumentInfo &info,
                                const std::vector<PdfBookmark> &bookmarks);

// A PDF text string: literal for printable ASCII, else UTF-16BE with its byte order mark.
QByteArray PdfTextString(const QString &text);

}  // namespace brisel
