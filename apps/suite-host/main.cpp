// Stand-in for the suite's host program: opens the database, writes the
// connection parameters for the module, sets the company, loads the module,
// hands over the connection and opens the manifest list.
#include "HostSession.h"

#include <QApplication>
#include <QLibrary>
#include <QMessageBox>
#include <exception>

namespace {

int showError(const QString &text)
{
    QMessageBox::critical(nullptr, QStringLiteral("suite-host"), text);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QSqlDatabase db;
    try {
        const HostOptions options = ParseHostOptions(app.arguments(),
                                                     qEnvironmentVariable("KALDO_DB", QStringLiteral("postgresql:///kaldo")));
        const HostConnection connection = ParseConnectionUri(options.databaseUri);
        db = OpenHostConnection(connection, QStringLiteral("host"));
        WriteSessionParameters(db, SessionParameters(connection, options));
        // The module only adopts this connection; the company is the host's.
        SetCompany(db, options.company);

        QLibrary module(QStringLiteral(KALDO_MODULE_PATH));
        using DBSyncFn = void (*)(void *, QSqlDatabase *, void *);
        using ExFn = void (*)(void *, bool);
        using ExitFn = void (*)();
        auto dbSync = reinterpret_cast<DBSyncFn>(module.resolve("DBSync"));
        auto exMdfe = reinterpret_cast<ExFn>(module.resolve("Ex_F_MDFe"));
        auto libExit = reinterpret_cast<ExitFn>(module.resolve("LibExit"));
        if (!dbSync || !exMdfe || !libExit)
            return showError(module.errorString());
        int status = 0;
        try {
            dbSync(nullptr, &db, nullptr);
            exMdfe(nullptr, options.modal);
            if (!options.modal)
                app.exec();
        } catch (const std::exception &e) {
            status = showError(QString::fromUtf8(e.what()));
        }
        libExit();
        module.unload();
        return status;
    } catch (const std::exception &e) {
        return showError(QString::fromUtf8(e.what()));
    }
}
