// Runs libwmf's wmf2svg on a metafile and turns its SVG into an image, for checking our WMF
// files with a reader that is not ours.
#pragma once

#include "output/surface/cp1252.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brisel::test {

struct SvgResult {
    int exitCode = -1;
    QByteArray messages;  // everything wmf2svg printed
    QByteArray svg;
    QString Text() const { return FromWindows1252(svg.toStdString()); }
};

inline SvgResult Wmf2Svg(const QByteArray &wmf)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.wmf"));
    const QString out = dir.filePath(QStringLiteral("out.svg"));
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(wmf) != wmf.size())
        return {};
    file.close();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("wmf2svg"), {QStringLiteral("-o"), out, in});
    if (!process.waitForFinished(-1))
        return {};
    SvgResult result{process.exitCode(), process.readAll(), {}};
    QFile svg(out);
    if (svg.open(QIODevice::ReadOnly))
        result.svg = svg.readAll();
    return result;
}

// libwmf copies the 8-bit text of the records into its SVG unconverted, leaves the fill of
// polylines to SVG's default (black) and draws hairlines one logical unit wide; this renders
// its SVG as a reader of the metafile would show it: text decoded, polylines unfilled,
// hairlines one pixel wide.
inline QByteArray DisplayedSvg(const SvgResult &result)
{
    QString svg = result.Text();
    svg.replace(QStringLiteral("<polyline"), QStringLiteral("<polyline fill=\"none\""));
    static const QRegularExpression hairline(QStringLiteral("stroke-width:0\\.[0-9]+"));
    svg.replace(hairline, QStringLiteral("stroke-width:1"));
    return svg.toUtf8();
}

// The SVG drawn into an image; view, when given, is the part of the SVG shown.
inline QImage RenderLibwmfSvg(const SvgResult &result, QSize size, const QRectF &view = {})
{
    QSvgRenderer renderer(DisplayedSvg(result));
    if (!renderer.isValid())
        return {};
    if (!view.isNull())
        renderer.setViewBox(view);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

// libwmf sizes its SVG to its own estimate of the picture's extent (texts measured its way);
// this renders the SVG in the metafile's frame instead, located through the first polygon of
// the file, whose corners in twips the caller knows.
inline QImage RenderLibwmfSvgInFrame(const SvgResult &result, QSize size, const QRectF &firstPolygon,
                                     QSizeF frame)
{
    static const QRegularExpression polygon(QStringLiteral("<polygon points=\"([^\"]*)\""));
    const QRegularExpressionMatch match = polygon.match(result.Text());
    if (!match.hasMatch())
        return {};
    QPolygonF points;
    const QStringList numbers =
        match.captured(1).split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
        points.append(QPointF(numbers[i].toDouble(), numbers[i + 1].toDouble()));
    const QRectF svgBox = points.boundingRect();
    const double sx = svgBox.width() / firstPolygon.width();
    const double sy = svgBox.height() / firstPolygon.height();
    const QRectF view(svgBox.left() - firstPolygon.left() * sx, svgBox.top() - firstPolygon.top() * sy,
                      frame.width() * sx, frame.height() * sy);
    return RenderLibwmfSvg(result, size, view);
}

}  // namespace brisel::test
