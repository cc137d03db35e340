#pragma once
// The demo launcher's chooser as a clerk uses it in the host tests: the
// rows of some documents chosen, and the window it opens (the console for
// an entry) driven by steps answered through the scripted dialogs.
#include "EntradasConsole.h"
#include "EscolhaDocumentos.h"

#include "edoc/U_eDoc.h"
#include "support/ScriptedDialogs.h"

#include <QItemSelectionModel>
#include <QSqlDatabase>
#include <QTableView>
#include <QTest>
#include <functional>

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
