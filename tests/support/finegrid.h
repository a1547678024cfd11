// A valid EULUMDAT of a fine full grid, written at run time: C planes all round (36: every 10
// degrees), each of 181 angles (every degree; 361: every half degree), whose intensity table
// takes many pages (36 planes of 181 angles: 10 as a graphic file).
#pragma once

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brisel::test {

inline QString WriteFineGrid(const QTemporaryDir &dir, int planes = 36, int angles = 181)
{
    const int step = 360 / planes;
    const double gammaStep = 180.0 / (angles - 1);
    QStringList lines{"Test", "1", "0", QString::number(planes), QString::number(step), QString::number(angles),
                      QString::number(gammaStep), "R", "Fine grid", "FINE-1", "FINE1", ""};
    for (const char *value : {"100", "100", "50", "100", "100", "0", "0", "0", "0", "100", "100", "1", "0", "1", "1",
                              "LED", "1000", "3000", "80", "10"})
        lines << value;
    for (int i = 0; i < 10; ++i)
        lines << "0.5";
    for (int c = 0; c < planes; ++c)
        lines << QString::number(c * step);
    for (int g = 0; g < angles; ++g)
        lines << QString::number(g * gammaStep);
    for (int i = 0; i < planes * angles; ++i)
        lines << "100";
    const QString path = dir.filePath("fine.ldt");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.join("\r\n").toLatin1() + "\r\n");
    return path;
}

}  // namespace brisel::test
