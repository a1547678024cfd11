// Runs libwmf's wmf2svg on a metafile and turns its SVG into an image, for checking our WMF
// files with a reader that is not ours.
#pragma once

#include "output/cp1252.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brisel::test {

struct TSvgResult {
    int exitCode = -1;
    QByteArray messages;  // everything wmf2svg printed
    QByteArray svg;
    QString Text() const { return FromWindows1252(svg.toStdString()); }
};

inline TSvgResult Wmf2Svg(const QByteArray &wmf)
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
    TSvgResult result{process.exitCode(), process.readAll(), {}};
    QFile svg(out);
    if (svg.open(QIODevice::ReadOnly))
        result.svg = svg.readAll();
    return result;
}

// libwmf copies the 8-bit text of the records into its SVG unconverted, leaves the fill of
// polylines to SVG's default (black) and draws hairlines one logical unit wide; this renders
// its SVG as a reader of the metafile would show it: text decoded, polylines unfilled,
// hairlines one pixel wide.
inline QImage RenderLibwmfSvg(const TSvgResult &result, QSize size)
{
    QString svg = result.Text();
    svg.replace(QStringLiteral("<polyline"), QStringLiteral("<polyline fill=\"none\""));
    static const QRegularExpression hairline(QStringLiteral("stroke-width:0\\.[0-9]+"));
    svg.replace(hairline, QStringLiteral("stroke-width:1"));
    QSvgRenderer renderer(svg.toUtf8());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!renderer.isValid())
        return {};
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

}  // namespace brisel::test
