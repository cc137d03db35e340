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

// The module's run: DBSync, what the host opens (the manifest list),
// LibExit. The module's windows and objects are gone when it returns.
int runModule(QApplication &app, const std::function<HostExports()> &load, const HostOpening &opening,
              const QStringList &arguments)
{
    QSqlDatabase db;
    const HostOptions options =
        ParseHostOptions(arguments, qEnvironmentVariable("KALDO_DB", QStringLiteral("postgresql:///kaldo")));
    const HostConnection connection = ParseConnectionUri(options.databaseUri);
    db = OpenHostConnection(connection, QString::fromLatin1(kConexao));
    WriteSessionParameters(db, SessionParameters(connection, options));
    // The module only adopts this connection; the company is the host's.
    SetCompany(db, options.company);

    const HostExports exports = load();
    if (!exports.dbSync || !exports.exMdfe || !exports.libExit)
        return 1;
    int status = 0;
    try {
        exports.dbSync(nullptr, &db, nullptr);
        if (opening) {
            opening(exports, options.modal);
        } else {
            exports.exMdfe(nullptr, options.modal);
            if (!options.modal)
                app.exec();
        }
    } catch (const std::exception &e) {
        status = showError(QString::fromUtf8(e.what()));
    }
    // What the windows queued runs while the module's code is there; then
    // LibExit frees the module's objects.
    flushEvents();
    exports.libExit();
    flushEvents();
    return status;
}

// The application's life around the module's run.
int runHost(int &argc, char **argv, const HostCompanion &companion, const std::function<HostExports()> &load,
            const HostOpening &opening)
{
    int status = 0;
    QApplication app(argc, argv);
    QStringList arguments = app.arguments();
    std::unique_ptr<QObject> acompanhante = companion ? companion(app, arguments) : nullptr;
    try {
        status = runModule(app, load, opening, arguments);
    } catch (const std::exception &e) {
        status = showError(QString::fromUtf8(e.what()));
    }
    acompanhante.reset();
    QSqlDatabase::removeDatabase(QString::fromLatin1(kConexao));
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
    const auto load = [&module]() -> HostExports {
        if (!module.load()) {
            showError(module.errorString());
            return {};
        }
        HostExports exports;
        exports.dbSync = reinterpret_cast<decltype(exports.dbSync)>(module.resolve("DBSync"));
        exports.exMdfe = reinterpret_cast<decltype(exports.exMdfe)>(module.resolve("Ex_F_MDFe"));
        exports.libExit = reinterpret_cast<decltype(exports.libExit)>(module.resolve("LibExit"));
        if (!exports.dbSync || !exports.exMdfe || !exports.libExit) {
            showError(module.errorString());
            return {};
        }
        return exports;
    };
    // The application goes before the module: what the libraries the module
    // brought in (Qt's network and PDF libraries) registered with it is
    // undone while their code is still loaded; unloading the module may
    // unload them.
    const int status = runHost(argc, argv, companion, load, {});
    if (module.isLoaded())
        module.unload();
    return status;
}

int RunSuiteHostLinked(int &argc, char **argv, const HostExports &exports, const HostCompanion &companion,
                       const HostOpening &opening)
{
    return runHost(argc, argv, companion, [&exports] { return exports; }, opening);
}
