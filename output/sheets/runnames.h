// The names of the files one run writes after luminaire numbers: a name the run gave already
// (letter case aside, as file systems that fold it would meet it) is numbered "_2", "_3", ...,
// so that no run writes over a file it wrote itself.
#pragma once

#include <QSet>
#include <QString>

namespace brisel {

class RunNames {
public:
    // base, or base_n with the lowest n from 2 on that the run has not given yet.
    QString Take(const QString &base);

private:
    QSet<QString> mGiven;  // lower case
};

}  // namespace brisel
