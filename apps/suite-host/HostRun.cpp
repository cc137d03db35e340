#include "HostRun.h"
#include "HostSession.h"

#include <QApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QObject>
#include <exception>

namespace {

const char *const kConexao = "host";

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

using DBSyncFn = void (*)(void *, QSqlDatabase *, void *);
using ExFn = void (*)(void *, bool);
using ExitFn = void (*)();

// The module's run: DBSync, the manifest list, LibExit. The module's
// windows and objects are gone when it returns.
int runModule(QApplication &app, QLibrary &module, const QStringList &arguments)
{
    QSqlDatabase db;
    const HostOptions options =
        ParseHostOptions(arguments, qEnvironmentVariable("KALDO_DB", QStringLiteral("postgresql:///kaldo")));
    const HostConnection connection = ParseConnectionUri(options.databaseUri);
    db = OpenHostConnection(connection, QString::fromLatin1(kConexao));
    WriteSessionParameters(db, SessionParameters(connection, options));
    // The module only adopts this connection; the company is the host's.
    SetCompany(db, options.company);

    if (!module.load())
        return showError(module.errorString());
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
    // What the windows queued runs while the module's code is there; then
    // LibExit frees the module's objects.
    flushEvents();
    libExit();
    flushEvents();
    return status;
}

} // namespace

QString SuiteTitle()
{
    return QStringLiteral("KALDO");
}

int RunSuiteHost(int &argc, char **argv, const QString &modulePath, const HostCompanion &companion)
{
    QLibrary module(modulePath);
    int status = 0;
    {
        QApplication app(argc, argv);
        QStringList arguments = app.arguments();
        std::unique_ptr<QObject> acompanhante = companion ? companion(app, arguments) : nullptr;
        try {
            status = runModule(app, module, arguments);
        } catch (const std::exception &e) {
            status = showError(QString::fromUtf8(e.what()));
        }
        acompanhante.reset();
        QSqlDatabase::removeDatabase(QString::fromLatin1(kConexao));
        // The application goes before the module: what the libraries the
        // module brought in (Qt's network and PDF libraries) registered with
        // it is undone while their code is still loaded; unloading the
        // module may unload them.
    }
    if (module.isLoaded())
        module.unload();
    return status;
}
