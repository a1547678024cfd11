#include "output/surface/textmetrics.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

#include <cmath>

namespace brisel {

namespace {

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kSerif = QStringLiteral("DejaVu Serif");
const QString kMono = QStringLiteral("DejaVu Sans Mono");

// Loads the DejaVu faces from the Debian package when fontconfig does not list them.
void EnsureDejaVu()
{
    static const bool done = [] {
        if (!QFontDatabase::hasFamily(kSans)) {
            for (const char *file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf",
                                     "DejaVuSerif-Bold.ttf", "DejaVuSansMono.ttf",
                                     "DejaVuSansMono-Bold.ttf"})
                QFontDatabase::addApplicationFont(
                    QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(file));
        }
        return true;
    }();
    (void)done;
}

struct FontMetricsEntry {
    QFont font;
    QFontMetricsF metrics;
    // Asked for every text placed: kept here, as asking the metrics goes through the font engine.
    double ascent;
    double descent;
};

const FontMetricsEntry &Entry(const FontSpec &spec)
{
    // Kept for the life of the process: fonts must not be destroyed after the application. Found
    // by the face as asked for: resolving it asks the font database, which costs more than the
    // text a call measures.
    static auto &cache = *new QHash<QString, FontMetricsEntry *>;
    // A text is measured and placed with the font of the text before it, nearly always.
    thread_local FontSpec lastSpec;
    thread_local const FontMetricsEntry *last = nullptr;
    if (last && spec.style == lastSpec.style && spec.pitch == lastSpec.pitch && spec.face == lastSpec.face)
        return *last;
    const QString key =
        spec.face + QLatin1Char('|') + QString::number(spec.style) + QLatin1Char('|') + QString::number(spec.pitch);
    lastSpec = spec;
    if (FontMetricsEntry *entry = cache.value(key))
        return *(last = entry);
    QFont font(ResolveFontFamily(spec.face));
    font.setPixelSize(kReferenceFontSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    // No ligatures: a PDF's text must read back as typed ("file", not the "fi" glyph) to be found.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setWeight((spec.style & gdi::FS_BOLD)       ? QFont::Bold
                   : (spec.style & gdi::FS_SEMIBOLD) ? QFont::DemiBold
                                                     : QFont::Normal);
    font.setItalic(spec.style & gdi::FS_ITALIC);
    font.setUnderline(spec.style & gdi::FS_UNDERLINE);
    font.setStrikeOut(spec.style & gdi::FS_STRIKEOUT);
    if (spec.pitch == 2)
        font.setFixedPitch(true);
    const QFontMetricsF metrics(font);
    auto *entry = new FontMetricsEntry{font, metrics, metrics.ascent(), metrics.descent()};
    cache.insert(key, entry);
    return *(last = entry);
}

// Width of text at the reference size. Tables repeat the same few numbers on every page, and
// shaping a text costs far more than finding it again; the cache is dropped when it grows large.
qreal Advance(const FontMetricsEntry &entry, const QString &text)
{
    thread_local QHash<std::pair<const FontMetricsEntry *, QString>, qreal> widths;
    const std::pair<const FontMetricsEntry *, QString> key{&entry, text};
    if (const auto it = widths.constFind(key); it != widths.cend())
        return *it;
    if (widths.size() >= 65536)
        widths.clear();
    const qreal width = entry.metrics.horizontalAdvance(text);
    widths.insert(key, width);
    return width;
}

}  // namespace

QString ResolveFontFamily(const QString &face)
{
    EnsureDejaVu();
    static const QHash<QString, QString> windowsFaces = {
        {QStringLiteral("arial"), kSans},
        {QStringLiteral("helvetica"), kSans},
        {QStringLiteral("ms sans serif"), kSans},
        {QStringLiteral("microsoft sans serif"), kSans},
        {QStringLiteral("tahoma"), kSans},
        {QStringLiteral("verdana"), kSans},
        {QStringLiteral("segoe ui"), kSans},
        {QStringLiteral("system"), kSans},
        {QStringLiteral("symbol"), kSans},
        {QStringLiteral("times new roman"), kSerif},
        {QStringLiteral("times"), kSerif},
        {QStringLiteral("ms serif"), kSerif},
        {QStringLiteral("courier new"), kMono},
        {QStringLiteral("courier"), kMono},
    };
    const QString key = face.trimmed().toLower();
    if (const auto it = windowsFaces.constFind(key); it != windowsFaces.cend())
        return *it;
    return QFontDatabase::hasFamily(face.trimmed()) ? face.trimmed() : kSans;
}

QFont ReferenceFont(const FontSpec &spec)
{
    return Entry(spec).font;
}

TextMetrics FontMetrics(const FontSpec &spec)
{
    const FontMetricsEntry &entry = Entry(spec);
    const double cell = entry.ascent + entry.descent;
    // Height 0 asks for the default size.
    const double height = spec.height == 0 ? -13.0 : double(spec.height);
    const double em = height < 0 ? -height : height * kReferenceFontSize / cell;
    const double scale = em / kReferenceFontSize;
    return {scale, entry.ascent * scale, entry.descent * scale};
}

QSizeF MeasureTextExtent(const FontSpec &spec, const QString &text)
{
    const TextMetrics m = FontMetrics(spec);
    return {Advance(Entry(spec), text) * m.scale, m.ascent + m.descent};
}

QPointF BaselineOffset(const FontSpec &spec, const QString &text, uint32_t align)
{
    const TextMetrics m = FontMetrics(spec);
    double x = 0;
    switch (align & gdi::TA_HORIZONTAL_MASK) {
    case gdi::TA_RIGHT: x = -MeasureTextExtent(spec, text).width(); break;
    case gdi::TA_CENTER: x = -MeasureTextExtent(spec, text).width() / 2; break;
    default: break;
    }
    double y = 0;
    switch (align & gdi::TA_VERTICAL_MASK) {
    case gdi::TA_BASELINE: break;
    case gdi::TA_BOTTOM: y = -m.descent; break;
    default: y = m.ascent; break;  // top
    }
    return {x, y};
}

}  // namespace brisel
