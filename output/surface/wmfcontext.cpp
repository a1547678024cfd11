/*
 * Writes drawing calls as Windows Metafile records into mRecords. Record appends each record as a
 * word count, a function word and little-endian parameters, and tracks the largest record; Bits
 * prepends the header and appends the end record. GDI objects occupy a slot table: CreateObject
 * takes the lowest free slot, and Select records the selection and deletes the previously selected
 * object of that kind unless a saved state still holds it. DrawText writes Windows-1252 text,
 * drawing Greek runs with a temporary Symbol font.
 */
#include "output/surface/wmfcontext.h"

#include "output/surface/cp1252.h"
#include "output/surface/symbolruns.h"
#include "output/surface/textmetrics.h"
#include "output/surface/wmfrecords.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace brisel {

namespace {

// A coordinate or size as a record word, clamped to 16 bits.
uint16_t W(int32_t v)
{
    // Values outside −32768…32767 saturate: 40000 becomes 0x7FFF, and −5 becomes 0xFFFB.
    return uint16_t(int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)));
}

void Append16(QByteArray &bytes, uint16_t v)
{
    // Low byte first (little-endian).
    bytes.append(char(v & 0xFF));
    bytes.append(char(v >> 8));
}

void Append32(QByteArray &bytes, uint32_t v)
{
    Append16(bytes, uint16_t(v & 0xFFFF));
    Append16(bytes, uint16_t(v >> 16));
}

}  // namespace

QByteArray WmfContext::Bits() const
{
    QByteArray end;
    // The end record has size 3 words, function EOF_RECORD and no parameters.
    Append32(end, 3);
    Append16(end, wmf::EOF_RECORD);
    // Sizes are counted in 16-bit words; mRecords always has an even length because Record pads
    // its parameters.
    const uint32_t totalWords = uint32_t(wmf::kHeaderWords + (mRecords.size() + end.size()) / 2);
    QByteArray bits;
    Append16(bits, 1);  // memory metafile
    Append16(bits, wmf::kHeaderWords);
    Append16(bits, 0x0300);
    Append32(bits, totalWords);
    // The largest number of object slots ever in the table, capped to fit the 16-bit field.
    Append16(bits, uint16_t(std::min<size_t>(mMaxObjects, UINT16_MAX)));
    // The largest record in words, at least the 3 words of the end record.
    Append32(bits, std::max<uint32_t>(mMaxRecordWords, 3));
    Append16(bits, 0);
    return bits + mRecords + end;
}

void WmfContext::Record(uint16_t function, std::initializer_list<uint16_t> words,
                    const QByteArray &bytes)
{
    QByteArray parameters;
    for (const uint16_t w : words)
        Append16(parameters, w);
    parameters += bytes;
    // An odd byte count gets a zero pad so the record is whole words; a 5-byte string becomes 6
    // bytes.
    if (parameters.size() % 2)
        parameters.append('\0');
    // The size covers the 32-bit size and the function word (3 words) plus the parameters, so two
    // parameter words give 5.
    const uint32_t size = uint32_t(3 + parameters.size() / 2);
    mMaxRecordWords = std::max(mMaxRecordWords, size);
    Append32(mRecords, size);
    Append16(mRecords, function);
    mRecords += parameters;
}

void WmfContext::Points(uint16_t function, std::span<const Point> points)
{
    // At most INT16_MAX points are written, each coordinate clamped by W; further points are
    // dropped.
    const size_t count = std::min<size_t>(points.size(), INT16_MAX);
    QByteArray bytes;
    bytes.reserve(qsizetype(count * 4));
    for (size_t i = 0; i < count; ++i) {
        Append16(bytes, W(points[i].x));
        Append16(bytes, W(points[i].y));
    }
    Record(function, {uint16_t(count)}, bytes);
}

int WmfContext::CreateObject(uint16_t function, const QByteArray &parameters)
{
    // Reuses the lowest free slot, the index a metafile player assigns to a newly created object.
    const auto free = std::find(mSlots.begin(), mSlots.end(), false);
    const int slot = int(free - mSlots.begin());
    if (free == mSlots.end())
        mSlots.push_back(true);
    else
        *free = true;
    // mMaxObjects counts the table length including free holes; it becomes the header's object
    // count.
    mMaxObjects = std::max(mMaxObjects, mSlots.size());
    Record(function, {}, parameters);
    return slot;
}

bool WmfContext::Saved(int slot) const
{
    for (const Selection &s : mSavedSelections)
        if (std::find(s.begin(), s.end(), slot) != s.end())
            return true;
    return false;
}

void WmfContext::DeleteObject(int slot)
{
    // −1 means nothing was selected; an object held by a saved selection stays alive until the
    // restore releases it.
    if (slot < 0 || Saved(slot))
        return;
    Record(wmf::DELETEOBJECT, {uint16_t(slot)});
    // The slot becomes free for CreateObject to reuse.
    mSlots[size_t(slot)] = false;
}

void WmfContext::Select(Kind kind, int slot)
{
    Record(wmf::SELECTOBJECT, {uint16_t(slot)});
    // The replaced object is deleted unless it is the same slot or is still held by a saved state.
    const int old = std::exchange(mSelected[kind], slot);
    if (old != slot)
        DeleteObject(old);
}

QByteArray WmfContext::FontRecord(const FontSpec &font, uint8_t charset) const
{
    QByteArray bytes;
    // The fields are written in the WMF font object order: height, width, escapement, orientation
    // and weight, then single-byte fields, then a 32-byte face.
    Append16(bytes, W(font.height));
    Append16(bytes, 0);  // width: the face's own
    Append16(bytes, W(font.escapement));
    Append16(bytes, W(font.escapement));  // orientation
    Append16(bytes, (font.style & gdi::FS_BOLD) ? 700 : (font.style & gdi::FS_SEMIBOLD) ? 600 : 400);
    bytes.append(char((font.style & gdi::FS_ITALIC) ? 1 : 0));
    bytes.append(char((font.style & gdi::FS_UNDERLINE) ? 1 : 0));
    bytes.append(char((font.style & gdi::FS_STRIKEOUT) ? 1 : 0));
    bytes.append(char(charset));
    bytes.append(char(0));  // default output precision
    bytes.append(char(wmf::CLIP_STROKE_PRECIS));
    bytes.append(char(0));  // default quality
    bytes.append(char(font.pitch));
    // The face is converted to Windows-1252, cut to 31 bytes and zero-padded to 32, so it always
    // ends in a zero byte.
    QByteArray face = QByteArray::fromStdString(ToWindows1252(font.face)).left(31);
    face.resize(32, '\0');
    return bytes + face;
}

void WmfContext::ApplyState(const ContextState &s, uint32_t changes)
{
    const Mapping &m = s.mapping;
    if (changes & SC_MAPMODE)
        Record(wmf::SETMAPMODE, {uint16_t(m.mode)});
    if (changes & SC_WINDOWEXT)
        Record(wmf::SETWINDOWEXT, {W(m.windowExt.cy), W(m.windowExt.cx)});
    if (changes & SC_WINDOWORG)
        Record(wmf::SETWINDOWORG, {W(m.windowOrg.y), W(m.windowOrg.x)});
    if (changes & SC_VIEWPORTEXT)
        Record(wmf::SETVIEWPORTEXT, {W(m.viewportExt.cy), W(m.viewportExt.cx)});
    if (changes & SC_VIEWPORTORG)
        Record(wmf::SETVIEWPORTORG, {W(m.viewportOrg.y), W(m.viewportOrg.x)});
    if (changes & SC_BKMODE)
        Record(wmf::SETBKMODE, {uint16_t(s.bkMode)});
    if (changes & SC_BKCOLOR)
        Record(wmf::SETBKCOLOR, {uint16_t(s.bkColor & 0xFFFF), uint16_t(s.bkColor >> 16)});
    if (changes & SC_TEXTCOLOR)
        Record(wmf::SETTEXTCOLOR, {uint16_t(s.textColor & 0xFFFF), uint16_t(s.textColor >> 16)});
    if (changes & SC_FILLMODE)
        Record(wmf::SETPOLYFILLMODE, {uint16_t(s.polyFillMode)});
    if (changes & SC_ROP2)
        Record(wmf::SETROP2, {uint16_t(s.rop2)});
    // Each pen, brush or font change creates a new object and selects it, which deletes the old
    // one unless it is saved.
    if (changes & SC_PEN) {
        QByteArray pen;
        Append16(pen, uint16_t(s.pen.style));
        Append16(pen, W(s.pen.width));
        // The second word of the pen width, written as 0.
        Append16(pen, 0);
        Append32(pen, s.pen.color);
        Select(PenObject, CreateObject(wmf::CREATEPENINDIRECT, pen));
    }
    if (changes & SC_BRUSH) {
        QByteArray brush;
        Append16(brush, uint16_t(s.brush.style));
        Append32(brush, s.brush.color);
        Append16(brush, uint16_t(s.brush.hatch));
        Select(BrushObject, CreateObject(wmf::CREATEBRUSHINDIRECT, brush));
    }
    if (changes & SC_FONT)
        Select(FontObject, CreateObject(wmf::CREATEFONTINDIRECT,
                                        FontRecord(s.font, wmf::ANSI_CHARSET)));
}

void WmfContext::SaveState()
{
    Record(wmf::SAVEDC, {});
    // The selections at the save are remembered so their objects are not deleted while the player
    // may still restore them.
    mSavedSelections.push_back(mSelected);
}

void WmfContext::RestoreState()
{
    // An unmatched restore writes nothing, keeping the record stream and the selection stack in
    // step.
    if (mSavedSelections.empty())
        return;
    // −1 restores the most recently saved state.
    Record(wmf::RESTOREDC, {uint16_t(-1)});
    // UINT32_MAX matches no alignment, so the next text writes SETTEXTALIGN again.
    mWrittenAlign = UINT32_MAX;  // the player restored its own
    const Selection restored = mSavedSelections.back();
    mSavedSelections.pop_back();
    // Objects selected after the save are no longer selected anywhere.
    for (int kind = 0; kind < 3; ++kind) {
        const int current = std::exchange(mSelected[size_t(kind)], restored[size_t(kind)]);
        // DeleteObject keeps any object that is still held deeper in the saved stack.
        if (current != restored[size_t(kind)])
            DeleteObject(current);
    }
}

void WmfContext::DrawPolyline(std::span<const Point> points)
{
    Points(wmf::POLYLINE, points);
}

void WmfContext::DrawPolygon(std::span<const Point> points)
{
    Points(wmf::POLYGON, points);
}

void WmfContext::DrawEllipse(const Rect &b)
{
    // The rectangle is written in reverse order: bottom, right, top, left.
    Record(wmf::ELLIPSE, {W(b.bottom), W(b.right), W(b.top), W(b.left)});
}

void WmfContext::Text(Point p, uint32_t align, const std::string &bytes)
{
    // The alignment is written only when it differs from the last one written.
    if (align != mWrittenAlign) {
        Record(wmf::SETTEXTALIGN, {uint16_t(align)});
        mWrittenAlign = align;
    }
    // The length is capped at INT16_MAX bytes; the string is padded to whole words, and y then x
    // follow it.
    const auto length = std::min<size_t>(bytes.size(), INT16_MAX);
    QByteArray text(bytes.data(), qsizetype(length));
    if (text.size() % 2)
        text.append('\0');
    Append16(text, W(p.y));
    Append16(text, W(p.x));
    Record(wmf::TEXTOUT, {uint16_t(length)}, text);
}

void WmfContext::DrawText(Point p, const QString &text)
{
    const ContextState &s = State();
    // If no font has been selected yet, the current font is created and selected first, so the
    // player draws with the recorded face.
    if (mSelected[FontObject] < 0)
        Select(FontObject, CreateObject(wmf::CREATEFONTINDIRECT,
                                        FontRecord(s.font, wmf::ANSI_CHARSET)));
    const std::vector<SymbolRun> runs = SplitSymbolRuns(text);
    // Text without Greek is written as one TEXTOUT with the context's own alignment.
    if (runs.size() == 1 && !runs.front().symbol) {
        Text(p, s.textAlign, ToWindows1252(text));
        return;
    }
    // Runs are written left-aligned one after the other along the text direction.
    const double total = MeasureTextExtent(s.font, text).width();
    double along = 0;
    switch (s.textAlign & gdi::TA_HORIZONTAL_MASK) {
    case gdi::TA_RIGHT: along = -total; break;
    case gdi::TA_CENTER: along = -total / 2; break;
    default: break;
    }
    // Escapement is in tenths of a degree: 900 gives 90°, π/2.
    const double angle = s.font.escapement / 10.0 * M_PI / 180.0;
    const Mapping &m = s.mapping;
    // A negative viewport-to-window ratio on y means y grows upwards, so the vertical step along
    // the baseline flips sign.
    const bool yUp = (double(m.viewportExt.cy) / m.windowExt.cy) < 0;
    const double dx = std::cos(angle);
    const double dy = yUp ? std::sin(angle) : -std::sin(angle);
    // Each run is left-aligned at its own start; only the vertical part of the alignment is kept.
    const uint32_t align = (s.textAlign & gdi::TA_VERTICAL_MASK) | gdi::TA_LEFT;
    for (const SymbolRun &run : runs) {
        // Example: along = 100 at escapement 0 moves the run 100 units in x and 0 in y.
        const Point at{p.x + int32_t(std::lround(along * dx)), p.y + int32_t(std::lround(along * dy))};
        if (run.symbol) {
            const std::string letters = SymbolLetters(run.text);
            FontSpec symbol = s.font;
            symbol.face = QStringLiteral("Symbol");
            // A temporary Symbol font with SYMBOL_CHARSET is used for this run only; afterwards
            // the selected font is reselected and the temporary one deleted, leaving mSelected
            // untouched.
            const int slot = CreateObject(wmf::CREATEFONTINDIRECT,
                                          FontRecord(symbol, wmf::SYMBOL_CHARSET));
            Record(wmf::SELECTOBJECT, {uint16_t(slot)});
            Text(at, align, letters);
            Record(wmf::SELECTOBJECT, {uint16_t(mSelected[FontObject])});
            Record(wmf::DELETEOBJECT, {uint16_t(slot)});
            mSlots[size_t(slot)] = false;
        } else {
            Text(at, align, ToWindows1252(run.text));
        }
        // The advance is measured with the text's own font, not Symbol, so runs follow the widths
        // the total was computed from.
        along += MeasureTextExtent(s.font, run.text).width();
    }
}

}  // namespace brisel
