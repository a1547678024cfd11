#include "output/surface/wmfreader.h"

#include "output/surface/cp1252.h"
#include "output/surface/devicecontext.h"
#include "output/surface/wmfrecords.h"

#include <QtEndian>

#include <optional>
#include <variant>
#include <vector>

namespace brisel {

namespace {

// Objects of the metafile's table; std::monostate for kinds that are not drawn with.
using WmfObject = std::variant<std::monostate, PenSpec, BrushSpec, FontSpec>;

// The parameter words of one record.
class WmfParameters {
public:
    WmfParameters(const uchar *data, size_t words) : mData(data), mWords(words) {}
    size_t Words() const { return mWords; }
    bool Has(size_t words) const { return words <= mWords; }
    int16_t S(size_t i) const { return int16_t(U(i)); }
    uint16_t U(size_t i) const { return i < mWords ? qFromLittleEndian<uint16_t>(mData + 2 * i) : 0; }
    uint32_t U32(size_t i) const { return uint32_t(U(i)) | (uint32_t(U(i + 1)) << 16); }
    Point PointAt(size_t i) const { return {S(i), S(i + 1)}; }  // x, y
    Point YX(size_t i) const { return {S(i + 1), S(i)}; }     // y, x
    std::string_view Bytes(size_t byteOffset, size_t count) const
    {
        if (byteOffset > 2 * mWords || count > 2 * mWords - byteOffset)
            return {};
        return {reinterpret_cast<const char *>(mData) + byteOffset, count};
    }

private:
    const uchar *mData;
    size_t mWords;
};

class WmfPlayer {
public:
    explicit WmfPlayer(DeviceContext &target) : mTarget(target) {}
    bool Record(uint16_t function, const WmfParameters &p);

private:
    void Create(WmfObject object);
    void Select(uint16_t slot);
    bool Points(const WmfParameters &p, size_t first, size_t count, std::vector<Point> &out) const;
    void Text(Point at, std::string_view bytes);

    DeviceContext &mTarget;
    std::vector<std::optional<WmfObject>> mObjects;
    bool mSymbolFont = false;
};

void WmfPlayer::Create(WmfObject object)
{
    for (auto &slot : mObjects)
        if (!slot) {
            slot = std::move(object);
            return;
        }
    // Real metafiles keep a few dozen objects; a table that keeps growing is damage.
    if (mObjects.size() < 65535)
        mObjects.push_back(std::move(object));
}

void WmfPlayer::Select(uint16_t slot)
{
    if (slot >= mObjects.size() || !mObjects[slot])
        return;
    const WmfObject &object = *mObjects[slot];
    if (const auto *pen = std::get_if<PenSpec>(&object))
        mTarget.SelectPen(*pen);
    else if (const auto *brush = std::get_if<BrushSpec>(&object))
        mTarget.SelectBrush(*brush);
    else if (const auto *font = std::get_if<FontSpec>(&object)) {
        mSymbolFont = font->face.compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0;
        mTarget.SelectFont(*font);
    }
}

bool WmfPlayer::Points(const WmfParameters &p, size_t first, size_t count,
                     std::vector<Point> &out) const
{
    if (!p.Has(first + 2 * count))
        return false;
    out.clear();
    out.reserve(count);
    for (size_t i = 0; i < count; ++i)
        out.push_back(p.PointAt(first + 2 * i));
    return true;
}

void WmfPlayer::Text(Point at, std::string_view bytes)
{
    QString text = FromWindows1252(bytes);
    if (mSymbolFont) {
        // Symbol-encoded letters back to the Greek letters they show.
        static const QString upper = QStringLiteral("ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ");
        static const QString lower = QStringLiteral("αβχδεφγηιϕκλμνοπθρστυϖωξψζ");
        for (QChar &c : text) {
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = upper[c.unicode() - 'A'];
            else if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = lower[c.unicode() - 'a'];
        }
    }
    mTarget.TextOut(at, text);
}

FontSpec ReadFont(const WmfParameters &p)
{
    FontSpec font;
    font.height = p.S(0);
    font.escapement = p.S(2);
    const int weight = p.S(4);
    const std::string_view flags = p.Bytes(10, 8);
    font.style = uint8_t((weight >= 700 ? gdi::FS_BOLD : weight >= 600 ? gdi::FS_SEMIBOLD : 0)
                         | (flags.size() > 0 && flags[0] ? gdi::FS_ITALIC : 0)
                         | (flags.size() > 1 && flags[1] ? gdi::FS_UNDERLINE : 0)
                         | (flags.size() > 2 && flags[2] ? gdi::FS_STRIKEOUT : 0));
    font.pitch = flags.size() > 7 ? uint8_t(flags[7] & 3) : 0;
    const size_t bytes = p.Words() * 2;
    std::string_view face = p.Bytes(18, bytes > 18 ? std::min<size_t>(32, bytes - 18) : 0);
    face = face.substr(0, face.find('\0'));
    font.face = FromWindows1252(face);
    return font;
}

bool WmfPlayer::Record(uint16_t function, const WmfParameters &p)
{
    std::vector<Point> points;
    switch (function) {
    case wmf::SETMAPMODE: mTarget.SetMapMode(p.S(0)); break;
    case wmf::SETWINDOWEXT: mTarget.SetWindowExt({p.S(1), p.S(0)}); break;
    case wmf::SETWINDOWORG: mTarget.SetWindowOrg(p.YX(0)); break;
    case wmf::SETVIEWPORTEXT: mTarget.SetViewportExt({p.S(1), p.S(0)}); break;
    case wmf::SETVIEWPORTORG: mTarget.SetViewportOrg(p.YX(0)); break;
    case wmf::SETBKMODE: mTarget.SetBkMode(p.S(0)); break;
    case wmf::SETBKCOLOR: mTarget.SetBkColor(p.U32(0)); break;
    case wmf::SETTEXTCOLOR: mTarget.SetTextColor(p.U32(0)); break;
    case wmf::SETPOLYFILLMODE: mTarget.SetPolyFillMode(p.S(0)); break;
    case wmf::SETROP2: mTarget.SetROP2(p.S(0)); break;
    case wmf::SETTEXTALIGN: mTarget.SetTextAlign(p.U(0) & ~1u); break;  // without update-CP
    case wmf::SAVEDC: mTarget.SaveDC(); break;
    case wmf::RESTOREDC:
        for (int n = p.S(0) < 0 ? -p.S(0) : 1; n > 0 && mTarget.RestoreDC(); --n) {
        }
        break;
    case wmf::MOVETO: mTarget.MoveTo(p.YX(0)); break;
    case wmf::LINETO: mTarget.LineTo(p.YX(0)); break;
    case wmf::POLYLINE:
    case wmf::POLYGON:
        if (!Points(p, 1, size_t(std::max<int16_t>(p.S(0), 0)), points))
            return false;
        function == wmf::POLYLINE ? mTarget.Polyline(points) : mTarget.Polygon(points);
        break;
    case wmf::POLYPOLYGON: {
        const size_t count = size_t(std::max<int16_t>(p.S(0), 0));
        if (!p.Has(1 + count))
            return false;
        size_t next = 1 + count;
        for (size_t i = 0; i < count; ++i) {
            const size_t n = size_t(std::max<int16_t>(p.S(1 + i), 0));
            if (!Points(p, next, n, points))
                return false;
            mTarget.Polygon(points);
            next += 2 * n;
        }
        break;
    }
    case wmf::RECTANGLE: {
        const Point lt = p.YX(2), rb = p.YX(0);
        const Point corners[4] = {lt, {rb.x, lt.y}, rb, {lt.x, rb.y}};
        mTarget.Polygon(corners);
        break;
    }
    case wmf::ELLIPSE: mTarget.Ellipse({p.S(3), p.S(2), p.S(1), p.S(0)}); break;
    case wmf::TEXTOUT: {
        const size_t length = size_t(std::max<int16_t>(p.S(0), 0));
        const size_t at = 1 + (length + 1) / 2;
        if (!p.Has(at + 2))
            return false;
        Text(p.YX(at), p.Bytes(2, length));
        break;
    }
    case wmf::EXTTEXTOUT: {
        const size_t length = size_t(std::max<int16_t>(p.S(2), 0));
        const size_t options = p.U(3);
        const size_t first = (options & 0x6) ? 8 : 4;  // a clip or opaque rectangle precedes
        if (!p.Has(first + (length + 1) / 2))
            return false;
        Text(p.YX(0), p.Bytes(2 * first, length));
        break;
    }
    case wmf::CREATEPENINDIRECT: Create(PenSpec{p.S(0) & 0xFF, p.S(1), p.U32(3)}); break;
    case wmf::CREATEBRUSHINDIRECT: {
        const int32_t style = p.S(0);
        Create(BrushSpec{style == gdi::BS_SOLID || style == gdi::BS_HATCHED ? style : gdi::BS_NULL,
                          p.S(3), p.U32(1)});
        break;
    }
    case wmf::CREATEFONTINDIRECT: Create(ReadFont(p)); break;
    case wmf::CREATEPALETTE:
    case wmf::CREATEPATTERNBRUSH:
    case wmf::DIBCREATEPATTERNBRUSH:
    case wmf::CREATEREGION: Create(std::monostate()); break;
    case wmf::SELECTOBJECT: Select(p.U(0)); break;
    case wmf::DELETEOBJECT:
        if (p.U(0) < mObjects.size())
            mObjects[p.U(0)].reset();
        break;
    default: break;  // records that do not draw with our verbs
    }
    return true;
}

}  // namespace

bool PlayWmfBits(const QByteArray &bits, DeviceContext &target)
{
    const auto *data = reinterpret_cast<const uchar *>(bits.constData());
    const size_t size = size_t(bits.size());
    if (size < 2 * wmf::kHeaderWords)
        return false;
    const uint16_t type = qFromLittleEndian<uint16_t>(data);
    const uint16_t headerWords = qFromLittleEndian<uint16_t>(data + 2);
    const uint16_t version = qFromLittleEndian<uint16_t>(data + 4);
    if ((type != 1 && type != 2) || headerWords != wmf::kHeaderWords
        || (version != 0x0100 && version != 0x0300))
        return false;
    WmfPlayer player(target);
    size_t offset = 2 * wmf::kHeaderWords;
    while (offset + 6 <= size) {
        const uint32_t words = qFromLittleEndian<uint32_t>(data + offset);
        const uint16_t function = qFromLittleEndian<uint16_t>(data + offset + 4);
        if (words < 3 || words > (size - offset) / 2)
            return false;
        if (function == wmf::EOF_RECORD)
            return true;
        if (!player.Record(function, WmfParameters(data + offset + 6, words - 3)))
            return false;
        offset += 2 * size_t(words);
    }
    // The end record is missing; what was there is kept.
    return offset == size;
}

}  // namespace brisel
