#include "host/U_Library.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Erro.h"
#include "framework/core/DataHoraServidor.h"
#include "host/core/ConfereRelogio.h"
#include "host/core/U_Datamodule_Library.h"
#include "mdfe/U_MDFe.h"
#include "platform/DialogService.h"
#include "platform/EventGuard.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/GlobaisModulo.h"

#include <QApplication>
#include <QList>
#include <QPointer>

namespace {

bool started = false;

// Every manifest list still alive, so LibExit can free the non-modal ones
// the user left open: no object of the module may outlive the library.
QList<QPointer<TF_MDFe>> &mdfeWindows()
{
    static QList<QPointer<TF_MDFe>> windows;
    return windows;
}

bool hostApplicationExists()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

template<class T>
void freeGlobal(T *&global)
{
    T *object = global;
    global = nullptr;
    delete object;
}

void freeGlobals()
{
    freeGlobal(F_PesquisaGlobal5);
    freeGlobal(F_PesquisaGlobal2);
    freeGlobal(F_PesquisaGlobal);
    freeGlobal(F_Erro);
    freeGlobal(DataModule_Library);
}

void startCode()
{
    if (started)
        return;
    if (!hostApplicationExists())
        throw Exception(QStringLiteral("O programa principal precisa criar a QApplication antes de chamar o módulo"));
    try {
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
        F_PesquisaGlobal = new TF_PesquisaGlobal;
        F_Erro = new TF_Erro;
        DataModule_Library = new TDataModule_Library;
    } catch (...) {
        freeGlobals();
        throw;
    }
    FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    // The units' own globals, when a LibExit freed them and the host starts again.
    GlobaisModulo::Cria();
    started = true;
}

// The start code runs at load when the host has its application already;
// otherwise the first entry point runs it. This unit is linked last into
// the library, so every other unit is initialised before it.
struct StartAtLoad
{
    StartAtLoad()
    {
        if (!hostApplicationExists())
            return;
        try {
            startCode();
        } catch (...) {
            // Nothing may throw out of the loader; the first call retries.
        }
    }
} startAtLoad;

QStringList parameterLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QSqlDatabase hostConnection(const QSqlDatabase *databaseHandle)
{
    return databaseHandle ? *databaseHandle : QSqlDatabase();
}

void freeWindow(QPointer<TF_MDFe> &window)
{
    delete window.data();
    window.clear();
}

} // namespace

extern "C" void DBSync(void *, QSqlDatabase *databaseHandle, void *)
{
    startCode();
    TApplication::Instance().SetOnException([](const std::exception &e) {
        if (F_Erro)
            F_Erro->Translate(e);
    });
    TDatabase &database = DataModule_Library->Database1;
    database.CloseDataSets();
    database.Close();
    database.AdoptHandle(hostConnection(databaseHandle));
    const QString parameters = LeParametrosSessao();
    database.DetachHandle();
    database.Params = parameterLines(parameters);
    database.AdoptHandle(hostConnection(databaseHandle));
    DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(
        IdiomaDoParametro(database.ParamValue(QStringLiteral("LANGUAGE"))));
}

extern "C" void Ex_F_MDFe(void *, bool modal)
{
    startCode();
    auto &windows = mdfeWindows();
    windows.removeIf([](const QPointer<TF_MDFe> &window) { return window.isNull(); });
    QPointer<TF_MDFe> window = TForm::Create<TF_MDFe>();
    F_MDFe = window;
    windows.append(window);

    QDateTime servidor;
    QDateTime local;
    try {
        servidor = DataHoraServidor();
        local = HoraLocal();
    } catch (...) {
        // The window was never shown: it goes at once in both modes.
        freeWindow(window);
        throw;
    }

    if (!modal) {
        window->show();
        return;
    }
    struct FreeAfterRun
    {
        QPointer<TF_MDFe> &window;
        ~FreeAfterRun() { freeWindow(window); }
    } freeAfterRun{window};
    if (!RelogiosConferem(servidor, local)) {
        MessageDlg(QCoreApplication::translate("U_Library", "Data/hora do servidor é muito diferente do computador local."),
                   TMsgDlgType::mtWarning, mbOK);
        return;
    }
    DialogService::Instance().ExecModal(*window);
}

extern "C" void LibExit()
{
    for (QPointer<TF_MDFe> &window : mdfeWindows())
        freeWindow(window);
    mdfeWindows().clear();
    freeGlobals();
    GlobaisModulo::Libera();
    TApplication::Instance().SetOnException({});
    started = false;
}
