#pragma once
// The demo launcher's chooser as a clerk uses it in the host tests: the
// rows of some documents chosen, and the window it opens (the console for
// an entry) driven by steps answered through the scripted dialogs.
#include "EntradasConsole.h"
#include "EscolhaDocumentos.h"

#include "edoc/U_eDoc.h"
#include "platform/PrintingShellService.h"
#include "support/AmbienteDemo.h"
#include "support/ScriptedDialogs.h"

#include <QItemSelectionModel>
#include <QSqlDatabase>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

// Chooses the rows whose id (the first column) is one of `ids`.
inline void EscolheLinhas(TEscolhaDocumentosDemo &escolha, const QList<qlonglong> &ids)
{
    escolha.grdDocumentos->clearSelection();
    QAbstractItemModel *modelo = escolha.grdDocumentos->model();
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        if (ids.contains(modelo->index(linha, 0).data().toLongLong()))
            escolha.grdDocumentos->selectionModel()->select(modelo->index(linha, 0),
                                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QCOMPARE(escolha.escolhidos().size(), ids.size());
}

// The chooser's rows of `ids` chosen, its button, and `passos` on the modal
// window it opens, whose type is Janela.
template <typename Janela>
void NaJanelaDemo(ScriptedDialogs &dialogs, TEscolhaDocumentosDemo &escolha, const QList<qlonglong> &ids,
                  const std::function<void(Janela &)> &passos)
{
    EscolheLinhas(escolha, ids);
    bool abriu = false;
    dialogs.answerModal([&](QWidget &w) {
        abriu = true;
        auto &janela = static_cast<Janela &>(w);
        // The checks record their failures; the window is answered either way.
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&janela));
            passos(janela);
        }();
        return int(mrCancel);
    });
    escolha.abrir();
    QVERIFY(abriu);
}

// The launcher's window of the entry with the documents `ids` chosen,
// "Abrir console", and `passos` on the console it opens.
inline void NoConsoleDemo(ScriptedDialogs &dialogs, const QSqlDatabase &db, EntradaConsole entrada,
                          const QList<qlonglong> &ids, const std::function<void(TF_eDoc &)> &passos)
{
    TEscolhaDocumentosDemo escolha(entrada, db);
    NaJanelaDemo<TF_eDoc>(dialogs, escolha, ids, passos);
}

// A test case on the demo environment (in the session's language
// `idioma`): the environment, its scripted dialogs, and a desktop that has
// no program for PDF files (previews open in the module's viewer) and opens
// the other files as `abreOutros` says.
class CasoDemo
{
protected:
    std::unique_ptr<AmbienteDemo> demo;
    std::unique_ptr<ScriptedDialogs> dialogs;

    void comecaCaso(std::function<bool(const QString &)> abreOutros = {}, int idioma = 1)
    {
        demo = std::make_unique<AmbienteDemo>(idioma);
        dialogs = std::make_unique<ScriptedDialogs>();
        shell.DesktopOpen = [abreOutros](const QString &arquivo) {
            if (arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) || !abreOutros)
                return false;
            return abreOutros(arquivo);
        };
        shellAnterior = ShellService::Install(&shell);
    }
    void terminaCaso()
    {
        ShellService::Install(shellAnterior);
        dialogs.reset();
        demo.reset();
    }
    void noConsole(EntradaConsole entrada, const QList<qlonglong> &ids, const std::function<void(TF_eDoc &)> &passos)
    {
        NoConsoleDemo(*dialogs, demo->db.host(), entrada, ids, passos);
    }

private:
    PrintingShellService shell;
    ShellService *shellAnterior = nullptr;
};
