#include "catalogue/engine/cataloguelocation.h"

#include "catalogue/engine/catalogueerror.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace brisel {

namespace {

// A keyword form starts with one of libpq's keywords and '='.
bool IsKeywordForm(const QString &text)
{
    static const QRegularExpression start(
        QStringLiteral("^\\s*(host|hostaddr|port|dbname|user|service|sslmode|options|connect_timeout|"
                       "application_name|passfile|target_session_attrs)\\s*="));
    return start.match(text).hasMatch();
}

// "key = value" pairs; a value may be single-quoted with \' and \\ inside.
QMap<QString, QString> ParseKeywords(const QString &text)
{
    QMap<QString, QString> keywords;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
    };
    while (true) {
        skipBlanks();
        if (i >= text.size())
            return keywords;
        QString key;
        while (i < text.size() && (text.at(i).isLetterOrNumber() || text.at(i) == u'_'))
            key += text.at(i++);
        skipBlanks();
        if (key.isEmpty() || i >= text.size() || text.at(i) != u'=')
            throw CatalogueError(QStringLiteral("not a catalogue location: ") + text);
        ++i;
        skipBlanks();
        QString value;
        if (i < text.size() && text.at(i) == u'\'') {
            ++i;
            while (i < text.size() && text.at(i) != u'\'') {
                if (text.at(i) == u'\\' && i + 1 < text.size())
                    ++i;
                value += text.at(i++);
            }
            if (i >= text.size())
                throw CatalogueError(QStringLiteral("unterminated quote in the catalogue location: ") + text);
            ++i;
        } else {
            while (i < text.size() && !text.at(i).isSpace())
                value += text.at(i++);
        }
        keywords.insert(key, value);
    }
}

QMap<QString, QString> ParseUri(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        throw CatalogueError(QStringLiteral("not a catalogue location: ") + text + QStringLiteral(" (")
                             + url.errorString() + u')');
    QMap<QString, QString> keywords;
    const auto put = [&keywords](const char *key, const QString &value) {
        if (!value.isEmpty())
            keywords.insert(QLatin1String(key), value);
    };
    put("host", url.host());
    if (url.port() != -1)
        put("port", QString::number(url.port()));
    put("user", url.userName());
    put("password", url.password());
    put("dbname", url.path().mid(1));
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        keywords.insert(key, value);
    return keywords;
}

}  // namespace

CatalogueLocation CatalogueLocation::File(const QString &path)
{
    CatalogueLocation location;
    location.mPath = path;
    return location;
}

CatalogueLocation CatalogueLocation::Parse(const QString &text)
{
    const bool uri = text.startsWith(QLatin1String("postgresql://")) || text.startsWith(QLatin1String("postgres://"));
    if (!uri && !IsKeywordForm(text))
        return File(text);
    CatalogueLocation location;
    location.mServer = true;
    location.mKeywords = uri ? ParseUri(text) : ParseKeywords(text);
    return location;
}

void CatalogueLocation::SetPassword(const QString &password)
{
    mKeywords.insert(QStringLiteral("password"), password);
}

QString CatalogueLocation::Name() const
{
    if (!mServer)
        return mPath;
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(Keyword(QStringLiteral("user")));
    url.setHost(Keyword(QStringLiteral("host")));
    if (!Keyword(QStringLiteral("port")).isEmpty())
        url.setPort(Keyword(QStringLiteral("port")).toInt());
    url.setPath(u'/' + Keyword(QStringLiteral("dbname")));
    QUrlQuery query;
    for (auto it = mKeywords.begin(); it != mKeywords.end(); ++it) {
        static const QStringList inUrl = {QStringLiteral("user"), QStringLiteral("host"), QStringLiteral("port"),
                                          QStringLiteral("dbname"), QStringLiteral("password")};
        if (!inUrl.contains(it.key()))
            query.addQueryItem(it.key(), QString(it.value()).replace(u'%', QStringLiteral("%25"))
                                             .replace(u'&', QStringLiteral("%26")).replace(u'=', QStringLiteral("%3D"))
                                             .replace(u'#', QStringLiteral("%23")));
    }
    url.setQuery(query);
    QString name = url.toString(QUrl::FullyEncoded);
    // Without a host QUrl leaves out the "//" that libpq's URIs always have.
    if (!name.startsWith(QLatin1String("postgresql://")))
        name.insert(int(qstrlen("postgresql:")), QStringLiteral("//"));
    return name;
}

}  // namespace brisel
