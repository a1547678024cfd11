#include "guitest.h"

#include "translation/ui/messageform.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace brisel {

LanguageFolder::LanguageFolder(int program, int translation) : mSaved(Languages())
{
    Languages() = {mDir.path(), program, translation};
}

LanguageFolder::~LanguageFolder()
{
    Languages() = mSaved;
}

void LanguageFolder::Add(const QString &fixture) const
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRISEL_TEST_DATA "/forms/") + fixture, Path(fixture)));
    QFile::setPermissions(Path(fixture), QFile::ReadOwner | QFile::WriteOwner);
}

void Answer(const char *button, QString *text, std::function<void()> next)
{
    WhenModal<TMessageForm>([=](TMessageForm *box) {
        if (text)
            *text = box->findChild<QLabel *>(QStringLiteral("Message"))->text();
        if (next)
            next();
        box->findChild<QPushButton *>(QLatin1String(button))->click();
    });
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace brisel
