#include "app/common/photometricfiledialog.h"

#include "gldf/gldfphotometry.h"
#include "photometry/record/formatregistry.h"
#include "translation/programmessages.h"

#include <QFileDialog>

namespace brisel {

namespace {

// "*.ldt *.LDT *.eld *.ELD": the patterns match by case on most file systems.
QString Patterns(const char *extensions)
{
    QStringList patterns;
    for (const QString &extension : QString::fromLatin1(extensions).split(u' '))
        patterns << QStringLiteral("*.") + extension << QStringLiteral("*.") + extension.toUpper();
    return patterns.join(u' ');
}

QString Filter(const QString &name, const QString &patterns)
{
    return name + QStringLiteral(" (") + patterns + u')';
}

}  // namespace

QStringList PhotometricFileFilters()
{
    QStringList formats;
    QStringList every;
    for (const ReadableFileType &type : ReadableFileTypes()) {
        formats << Filter(QString::fromLatin1(type.Name), Patterns(type.Extensions));
        every << Patterns(type.Extensions);
    }
    formats << Filter(QStringLiteral("GLDF"), Patterns(kGldfExtension));
    every << Patterns(kGldfExtension);
    const QString all = GetMessage(QStringLiteral("MSC_TXT"), QStringLiteral("PHOTFILES"), QStringLiteral("photometric files"));
    const QString anyFile = GetMessage(QStringLiteral("MSC_TXT"), QStringLiteral("ALLFILES"), QStringLiteral("all files"));
    return QStringList{Filter(all, every.join(u' '))} + formats + QStringList{Filter(anyFile, QStringLiteral("*"))};
}

QStringList ChoosePhotometricFiles(QWidget *parent, const QString &title, const QString &folder)
{
    const QStringList filters = PhotometricFileFilters();
    QString chosen = filters.first();
    return QFileDialog::getOpenFileNames(parent, title, folder, filters.join(QStringLiteral(";;")), &chosen);
}

}  // namespace brisel
