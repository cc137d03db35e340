#include "HostRun.h"
#include "HostSession.h"

#include <QApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QWidget>
#include <exception>

namespace {

int showError(const QString &text)
{
    QMessageBox::critical(nullptr, SuiteTitle(), text);
    return 1;
}

// Runs what is still queued for the module's objects (deferred deletes,
// queued calls) while its code is loaded.
void flushEvents()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace

QString SuiteTitle()
{
    return QStringLiteral("KALDO");
}

int RunSuiteHost(QApplication &app, const QString &modulePath)
{
    return RunSuiteHostWithArguments(app, app.arguments(), modulePath);
}

int RunSuiteHostWithArguments(QApplication &app, const QStringList &arguments, const QString &modulePath)
{
    QSqlDatabase db;
    try {
        const HostOptions options = ParseHostOptions(arguments,
                                                     qEnvironmentVariable("KALDO_DB", QStringLiteral("postgresql:///kaldo")));
        const HostConnection connection = ParseConnectionUri(options.databaseUri);
        db = OpenHostConnection(connection, QStringLiteral("host"));
        WriteSessionParameters(db, SessionParameters(connection, options));
        // The module only adopts this connection; the company is the host's.
        SetCompany(db, options.company);

        QLibrary module(modulePath);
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
        // The module's objects go while its code is still there: what the
        // windows queued runs first, then LibExit frees the rest, and only
        // then may the library be unloaded.
        flushEvents();
        libExit();
        flushEvents();
        module.unload();
        return status;
    } catch (const std::exception &e) {
        return showError(QString::fromUtf8(e.what()));
    }
}
