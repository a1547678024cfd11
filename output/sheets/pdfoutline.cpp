/*
 * Adds document information, language and bookmarks to a finished PDF by appending an incremental
 * update. ReadTail parses the last trailer, the catalogue and the page tree out of the file's
 * text. PdfUpdate then appends new objects after the untouched bytes and closes with its own
 * cross-reference section and trailer, whose /Prev points at the old section. Outline objects are
 * numbered from the old /Size upwards, followed by a fresh information dictionary. The catalogue
 * is rewritten under its own number with the outline and language added. Any parse failure returns
 * the input unchanged.
 */
#include "output/sheets/pdfoutline.h"

#include <QRegularExpression>

#include <algorithm>

namespace brisel {

namespace {

// These are the values the update needs from the file's tail. -1 or 0 left in a number field makes
// ReadTail fail.
struct PdfTail {
    qsizetype previousXref = -1;
    int size = 0, root = 0;
    std::vector<int> pages;  // object numbers, in order
    QByteArray rootBody;     // the catalogue's dictionary without its closing ">>"
    QByteArray creationDate;
};

// Returns the integer in the chosen group of the first match, or -1 when the pattern is absent.
int Capture(const QRegularExpression &re, const QString &text, int group = 1)
{
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(group).toInt() : -1;
}

// The object's dictionary text ("<< ... >>"), empty when not found.
QString ObjectBody(const QString &text, int number)
{
    // The object must begin a line. The lazy match grows until a >> that is followed only by
    // whitespace and endobj, so nested dictionaries stay inside the capture.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("(?:^|\\n)%1 0 obj\\s*(<<.*?>>)\\s*endobj").arg(number),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool ReadTail(const QByteArray &pdf, PdfTail &tail)
{
    // Latin-1 keeps every byte at its offset.
    const QString text = QString::fromLatin1(pdf);
    const qsizetype startxref = text.lastIndexOf(QLatin1String("startxref"));
    const qsizetype trailer = text.lastIndexOf(QLatin1String("trailer"));
    // Without both keywords, and with the trailer before startxref, the file is not of the form
    // handled here.
    if (startxref < 0 || trailer < 0 || trailer > startxref)
        return false;
    // Only the last startxref and trailer are read, so a file that already has updates is extended
    // from its newest section.
    tail.previousXref = Capture(QRegularExpression(QStringLiteral("^startxref\\s+(\\d+)")), text.mid(startxref));
    const QString trailerText = text.mid(trailer, startxref - trailer);
    tail.size = Capture(QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")), trailerText);
    tail.root = Capture(QRegularExpression(QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R")), trailerText);
    if (tail.previousXref < 0 || tail.size < 1 || tail.root < 1)
        return false;
    const QString root = ObjectBody(text, tail.root);
    // The catalogue's /Pages leads to the page tree root. Only its /Kids list is read, so bookmark
    // page indices count those kids in order.
    const int pagesObject = Capture(QRegularExpression(QStringLiteral("/Pages\\s+(\\d+)\\s+0\\s+R")), root);
    const QString pages = ObjectBody(text, pagesObject);
    const QRegularExpressionMatch kids =
        QRegularExpression(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]")).match(pages);
    if (root.isEmpty() || !kids.hasMatch())
        return false;
    auto it = QRegularExpression(QStringLiteral("(\\d+)\\s+0\\s+R")).globalMatch(kids.captured(1));
    while (it.hasNext())
        tail.pages.push_back(it.next().captured(1).toInt());
    // Cutting at the last >> leaves the catalogue open, so new entries can be appended before it
    // is closed again.
    tail.rootBody = root.first(root.lastIndexOf(QLatin1String(">>"))).toLatin1();
    // The old creation date, searched before the last trailer, is carried into the new information
    // dictionary; nothing else of the old one is kept.
    tail.creationDate = QRegularExpression(QStringLiteral("/CreationDate\\s*(\\(D:[0-9Z+'\\-]*\\))"))
                            .match(text.first(trailer))
                            .captured(1)
                            .toLatin1();
    // An empty kids list leaves bookmarks nothing to point at, so the update is refused.
    return !tail.pages.empty();
}

// Writes objects after the file's bytes and remembers where each begins.
class PdfUpdate {
public:
    // Appended objects must start on their own line, so a missing final newline is added first.
    // The update writes into the caller's array, which must outlive it.
    explicit PdfUpdate(QByteArray &bytes) : mBytes(bytes)
    {
        if (!mBytes.endsWith('\n'))
            mBytes += '\n';
    }
    void Object(int number, const QByteArray &body)
    {
        // The recorded offset is where the "N 0 obj" line begins, as the xref entries require.
        mOffsets.push_back({number, mBytes.size()});
        mBytes += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    void Finish(int size, int root, int info, qsizetype previous)
    {
        // Sorting by object number lets runs of consecutive numbers share one subsection: objects
        // 3 and 10 to 15 give the headers "3 1" and "10 6".
        std::sort(mOffsets.begin(), mOffsets.end());
        const qsizetype xref = mBytes.size();
        // Each entry is a ten-digit offset, a five-digit generation and a type letter. The first
        // subsection holds only object 0, the head of the free list.
        mBytes += "xref\n0 1\n0000000000 65535 f \n";
        for (size_t i = 0; i < mOffsets.size();) {
            size_t j = i + 1;
            while (j < mOffsets.size() && mOffsets[j].first == mOffsets[j - 1].first + 1)
                ++j;
            mBytes += QByteArray::number(mOffsets[i].first) + ' ' + QByteArray::number(qsizetype(j - i)) + '\n';
            for (; i < j; ++i)
                mBytes += QByteArray::number(mOffsets[i].second).rightJustified(10, '0') + " 00000 n \n";
        }
        // /Prev chains this section to the previous one, so readers still find every unchanged
        // object. /Size is one past the highest object number written.
        mBytes += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Root " + QByteArray::number(root)
                  + " 0 R\n/Info " + QByteArray::number(info) + " 0 R\n/Prev " + QByteArray::number(previous)
                  + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    }

private:
    QByteArray &mBytes;
    std::vector<std::pair<int, qsizetype>> mOffsets;
};

QByteArray Ref(int number)
{
    return QByteArray::number(number) + " 0 R";
}

// The outline items of one level, numbered from next (pre-order); returns their first and last.
std::pair<int, int> WriteItems(PdfUpdate &update, const std::vector<PdfBookmark> &items, int parent, int &next,
                               const std::vector<int> &pages)
{
    // Numbering is pre-order. Each item takes next, then reserves a number for every descendant
    // (found with an explicit stack) before its sibling is numbered. With next at 11 and items A
    // (children A1, A2) and B, A gets 11 and B 14, and the recursive call numbers A1 12 and A2 13.
    std::vector<int> numbers;
    for (size_t i = 0; i < items.size(); ++i) {
        numbers.push_back(next);
        next += 1;
        // Room for the item's descendants.
        std::vector<const std::vector<PdfBookmark> *> stack{&items[i].children};
        while (!stack.empty()) {
            const auto *level = stack.back();
            stack.pop_back();
            next += int(level->size());
            for (const PdfBookmark &child : *level)
                stack.push_back(&child.children);
        }
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const PdfBookmark &item = items[i];
        // A page index outside the file's pages is clamped: 7 in a three-page file points at the
        // last page. The page list is never empty, since ReadTail fails otherwise.
        const int page = pages[size_t(std::clamp(item.page, 0, int(pages.size()) - 1))];
        QByteArray body = "<<\n/Title " + PdfTextString(item.title) + "\n/Parent " + Ref(parent) + "\n/Dest ["
                          + Ref(page) + " /Fit]\n";
        if (i > 0)
            body += "/Prev " + Ref(numbers[i - 1]) + '\n';
        if (i + 1 < items.size())
            body += "/Next " + Ref(numbers[i + 1]) + '\n';
        // The recursion runs only when children exist, which keeps its item list non-empty as
        // numbers.front() requires. /Count is the number of direct children.
        if (!item.children.empty()) {
            int childNext = numbers[i] + 1;
            const auto [first, last] = WriteItems(update, item.children, numbers[i], childNext, pages);
            body += "/First " + Ref(first) + "\n/Last " + Ref(last) + "\n/Count "
                    + QByteArray::number(qsizetype(item.children.size())) + '\n';
        }
        update.Object(numbers[i], body + ">>");
    }
    return {numbers.front(), numbers.back()};
}

}  // namespace

// Printable ASCII (32 to 126) stays a literal string with backslash and parentheses escaped. Any
// other character turns the whole text into hex UTF-16BE with four upper-case digits per QChar, so
// Ü becomes <FEFF00DC>. Empty text gives ().
QByteArray PdfTextString(const QString &text)
{
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; });
    if (plain) {
        QByteArray escaped = text.toLatin1();
        escaped.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        return '(' + escaped + ')';
    }
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

QByteArray AddPdfInfoAndOutline(const QByteArray &pdf, const PdfDocumentInfo &info,
                                const std::vector<PdfBookmark> &bookmarks)
{
    PdfTail tail;
    // When the structure cannot be read, the caller gets the original bytes back.
    if (!ReadTail(pdf, tail))
        return pdf;
    QByteArray bytes = pdf;
    PdfUpdate update(bytes);
    int next = tail.size;
    // Object numbers start at /Size, which is at least 1, so 0 never names a real object and here
    // means no outline.
    const int outlines = bookmarks.empty() ? 0 : next++;
    if (outlines) {
        // Items follow the outline root directly; afterwards next is one past the last descendant.
        const auto [first, last] = WriteItems(update, bookmarks, outlines, next, tail.pages);
        update.Object(outlines, "<<\n/Type /Outlines\n/First " + Ref(first) + "\n/Last " + Ref(last) + "\n/Count "
                                    + QByteArray::number(qsizetype(bookmarks.size())) + "\n>>");
    }
    // The new trailer's /Info names this fresh dictionary, so it replaces any old one for readers.
    const int infoObject = next++;
    QByteArray infoBody = "<<\n/Creator (Brisel)\n";
    const auto entry = [&infoBody](const char *key, const QString &value) {
        if (!value.isEmpty())
            infoBody += QByteArray("/") + key + ' ' + PdfTextString(value) + '\n';
    };
    entry("Title", info.title);
    entry("Author", info.author);
    entry("Subject", info.subject);
    if (!tail.creationDate.isEmpty())
        infoBody += "/CreationDate " + tail.creationDate + '\n';
    update.Object(infoObject, infoBody + ">>");
    QByteArray root = tail.rootBody;
    if (outlines)
        root += "/Outlines " + Ref(outlines) + "\n/PageMode /UseOutlines\n";
    if (!info.language.isEmpty())
        root += "/Lang " + PdfTextString(info.language) + '\n';
    // The catalogue is written again under its old number; the update's newer definition takes
    // precedence over the original.
    update.Object(tail.root, root + ">>");
    // next is now one past the highest new object and becomes the new /Size.
    update.Finish(next, tail.root, infoObject, tail.previousXref);
    return bytes;
}

}  // namespace brisel
