// Stand-in for the suite's host program: opens the database, loads the
// module, hands over the connection and opens the manifest list.
#include <QApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("host"));
    const QUrl uri(qEnvironmentVariable("KALDO_DB", QStringLiteral("postgresql:///kaldo")));
    const QUrlQuery q(uri);
    db.setHostName(q.hasQueryItem(QStringLiteral("host")) ? q.queryItemValue(QStringLiteral("host")) : uri.host());
    db.setPort(q.hasQueryItem(QStringLiteral("port")) ? q.queryItemValue(QStringLiteral("port")).toInt() : uri.port(5432));
    db.setDatabaseName(uri.path().mid(1));
    db.setUserName(uri.userName());
    if (!db.open()) {
        QMessageBox::critical(nullptr, QStringLiteral("suite-host"), db.lastError().text());
        return 1;
    }
    QLibrary module(QStringLiteral(KALDO_MODULE_PATH));
    using DBSyncFn = void (*)(void *, QSqlDatabase *, void *);
    using ExFn = void (*)(void *, bool);
    using ExitFn = void (*)();
    auto dbSync = reinterpret_cast<DBSyncFn>(module.resolve("DBSync"));
    auto exMdfe = reinterpret_cast<ExFn>(module.resolve("Ex_F_MDFe"));
    auto libExit = reinterpret_cast<ExitFn>(module.resolve("LibExit"));
    if (!dbSync || !exMdfe || !libExit) {
        QMessageBox::critical(nullptr, QStringLiteral("suite-host"), module.errorString());
        return 1;
    }
    dbSync(nullptr, &db, nullptr);
    exMdfe(nullptr, true);
    libExit();
    module.unload();
    return 0;
}
