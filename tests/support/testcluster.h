// A throwaway PostgreSQL server for the tests of one program: the first test that asks for it
// creates a cluster with initdb in a temporary folder and starts it with pg_ctl on a free port
// of 127.0.0.1 (as the "postgres" system user when the tests run as root, since the server
// refuses to run as root); it is stopped and its folder removed when the program ends. Each
// catalogue gets a schema of its own in one database, which is much quicker than a database
// per test. No server means a failing test, never a skipped one: `make setup` installs it.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <netinet/in.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace brisel::test {

class TestCluster {
public:
    static TestCluster &Instance()
    {
        static TestCluster cluster;
        return cluster;
    }

    // "postgresql://postgres@127.0.0.1:PORT/brisel" with the search path set to the schema.
    QString Location(const QString &schema) const
    {
        return QStringLiteral("postgresql://postgres@127.0.0.1:") + QString::number(mPort)
               + QStringLiteral("/brisel?options=-csearch_path%3D") + schema;
    }

    // A new, empty schema: the location of a catalogue that does not exist yet.
    QString NewLocation()
    {
        const QString schema = QStringLiteral("c%1").arg(++mSchemas);
        Execute(QStringLiteral("brisel"), QStringLiteral("CREATE SCHEMA ") + schema);
        return Location(schema);
    }

    // A new, empty catalogue that only the role "guarded" may open, with the password
    // kGuardedPassword: the server asks that role for it.
    static constexpr const char *kGuardedPassword = "sesame";
    QString NewGuardedLocation()
    {
        const QString schema = QStringLiteral("g%1").arg(++mSchemas);
        Execute(QStringLiteral("brisel"), QStringLiteral("CREATE SCHEMA ") + schema + QStringLiteral(" AUTHORIZATION guarded"));
        return QStringLiteral("postgresql://guarded@127.0.0.1:") + QString::number(mPort)
               + QStringLiteral("/brisel?options=-csearch_path%3D") + schema;
    }

    int Port() const { return mPort; }

    // The server going away and coming back on the same port, as after a restart or a network
    // fault: Stop ends every session at once.
    void Stop() const
    {
        Tool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), mData, QStringLiteral("-m"), QStringLiteral("fast"),
                                         QStringLiteral("-w"), QStringLiteral("stop")});
    }
    void Start() const
    {
        const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off"
                                               " -c synchronous_commit=off -c full_page_writes=off")
                                    .arg(mPort)
                                    .arg(mDir.path());
        Tool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), mData, QStringLiteral("-l"),
                                        mDir.filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                                        QStringLiteral("-o"), options, QStringLiteral("start")});
    }

    ~TestCluster()
    {
        Tool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), mData, QStringLiteral("-m"), QStringLiteral("immediate"),
                                         QStringLiteral("stop")});
    }

    TestCluster(const TestCluster &) = delete;
    TestCluster &operator=(const TestCluster &) = delete;

private:
    TestCluster()
    {
        if (!mDir.isValid())
            throw std::runtime_error("no temporary folder for the test cluster");
        mBin = BinFolder();
        mData = mDir.filePath(QStringLiteral("data"));
        if (geteuid() == 0) {
            const passwd *user = getpwnam("postgres");
            if (!user || chown(mDir.path().toLocal8Bit().constData(), user->pw_uid, user->pw_gid) != 0)
                throw std::runtime_error("the tests run as root and need the system user postgres (make setup)");
            mAsPostgres = true;
        }
        Tool(QStringLiteral("initdb"), {QStringLiteral("-D"), mData, QStringLiteral("-U"), QStringLiteral("postgres"),
                                        QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                                        QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")});
        // The role "guarded" signs in with a password; every other role is trusted.
        QFile hba(mData + QStringLiteral("/pg_hba.conf"));
        if (!hba.open(QIODevice::ReadWrite))
            throw std::runtime_error("the test cluster's pg_hba.conf cannot be read");
        const QByteArray rules = "host all guarded 127.0.0.1/32 scram-sha-256\n" + hba.readAll();
        hba.seek(0);
        hba.write(rules);
        hba.close();
        mPort = FreePort();
        Start();
        Execute(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE brisel"));
        Execute(QStringLiteral("postgres"), QStringLiteral("CREATE ROLE guarded LOGIN PASSWORD '")
                                                + QLatin1String(kGuardedPassword) + QLatin1Char('\''));
    }

    static QString BinFolder()
    {
        QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versions.begin(), versions.end(),
                  [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
        for (const QString &version : versions) {
            const QString bin = QStringLiteral("/usr/lib/postgresql/") + version + QStringLiteral("/bin");
            if (QFileInfo::exists(bin + QStringLiteral("/initdb")))
                return bin;
        }
        throw std::runtime_error("PostgreSQL's initdb is not installed (make setup installs postgresql)");
    }

    static int FreePort()
    {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const bool ok = s >= 0 && bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                        && getsockname(s, reinterpret_cast<sockaddr *>(&address), &length) == 0;
        if (s >= 0)
            close(s);
        if (!ok)
            throw std::runtime_error("no free port for the test cluster");
        return ntohs(address.sin_port);
    }

    void Tool(const QString &name, const QStringList &arguments) const
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        const QString program = mBin + u'/' + name;
        if (mAsPostgres)
            process.start(QStringLiteral("runuser"),
                          QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program}
                              + arguments);
        else
            process.start(program, arguments);
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            throw std::runtime_error((name + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll()))
                                         .toStdString());
    }

    void Execute(const QString &database, const QString &sql) const
    {
        const QString name = QStringLiteral("test-cluster");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(QStringLiteral("127.0.0.1"));
            db.setPort(mPort);
            db.setUserName(QStringLiteral("postgres"));
            db.setDatabaseName(database);
            QSqlQuery query(db);
            if (!db.open() || !query.exec(sql))
                throw std::runtime_error(
                    (sql + QStringLiteral(": ") + db.lastError().text() + query.lastError().text()).toStdString());
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    QTemporaryDir mDir;
    QString mBin;
    QString mData;
    bool mAsPostgres = false;
    int mPort = 0;
    int mSchemas = 0;
};

}  // namespace brisel::test
