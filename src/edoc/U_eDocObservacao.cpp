/*
 * Lets the user edit one observation text and stores it on the documents selected in the console.
 * The memo is filled from the console's Q_Observacoes row, and on save that row's tipo decides
 * which selection query is walked and which table is updated. The four typed methods differ only
 * in the question, SQL and id column they pass to gravar, which does the counting, asking and
 * writing. The console's queries are used by reference, so the dialog moves their cursors.
 * Q_Observacoes has to be open before the dialog is shown, or the memo starts empty.
 */
#include "edoc/U_eDocObservacao.h"
#include "platform/core/ExceptionText.h"

#include "edoc/U_eDoc.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TField.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

TF_eDocObservacao *F_eDocObservacao = nullptr;

// The console is both the owner and the source of the queries, so it must outlive the dialog. The
// new-record button is hidden because saving here only updates existing rows. Label and memo are
// children of Client(), which deletes them.
TF_eDocObservacao::TF_eDocObservacao(TF_eDoc *owner) : TF_DetailGrid5(owner), m_console(owner)
{
    setObjectName(QStringLiteral("F_eDocObservacao"));
    SetCaption(tr("Observações"));
    ToolBar.SetButtonVisible(B_Novo, false);
    auto *layout = new QVBoxLayout(Client());
    lblObservacoes = new QLabel(tr("Observações"), Client());
    DBMemo1 = new QPlainTextEdit(Client());
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    layout->addWidget(lblObservacoes);
    layout->addWidget(DBMemo1);
}

void TF_eDocObservacao::FormShow()
{
    // A closed or empty query gives an empty memo instead of a field read without a row.
    TF_DetailGrid5::FormShow();
    const TQuery &obs = m_console->Q_Observacoes;
    DBMemo1->setPlainText(obs.Active() && !obs.IsEmpty() ? obs.FieldByName(QStringLiteral("observacoes")).AsString()
                                                         : QString());
    aplicaSomenteLeitura(m_console->selecionarNFe());
    // Setting the text leaves the cursor at the start; moving it lets typing continue after the
    // existing text.
    DBMemo1->moveCursor(QTextCursor::End);
    DBMemo1->setFocus();
}

void TF_eDocObservacao::aplicaSomenteLeitura(TQuery &notas)
{
    // A closed or empty selection counts as not cancelled. The flag is set both ways on each call,
    // so an earlier read-only state does not linger when the dialog is shown again.
    bool cancelada = false;
    if (notas.Active() && !notas.IsEmpty()) {
        notas.First();
        cancelada = notas.FieldByName(QStringLiteral("situacao")).AsString().trimmed() == QLatin1String("C");
    }
    DBMemo1->setReadOnly(cancelada);
}

void TF_eDocObservacao::B_GravaClick()
{
    // The save button closes the dialog in every case.
    try {
        // Write errors are reported inside gravar and do not arrive here; an EAbort or a failure
        // while opening or counting the selection does, and travels on after the close.
        gravaObservacoes();
    } catch (...) {
        Close();
        throw;
    }
    Close();
}

void TF_eDocObservacao::gravaObservacoes()
{
    // No row gives an empty tipo, which falls through to the outgoing invoices like any other
    // unlisted value. Incoming and outgoing invoices share selecionarNFe and differ only in the
    // table written.
    const TQuery &obs = m_console->Q_Observacoes;
    const QString tipo = obs.Active() && !obs.IsEmpty() ? obs.FieldByName(QStringLiteral("tipo")).AsString() : QString();
    if (tipo == QLatin1String("ne"))
        gravarObservacaoEntrada(m_console->selecionarNFe());
    else if (tipo == QLatin1String("ct"))
        gravarObservacaoCTe(m_console->selecionarCTe());
    else if (tipo == QLatin1String("mdf"))
        gravarObservacaoMDFe(m_console->selecionarMDFe());
    else
        gravarObservacaoSaida(m_console->selecionarNFe());
}

void TF_eDocObservacao::gravarObservacaoSaida(TQuery &Q_Notas)
{
    gravar(Q_Notas,
           tr("Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s selecionadas.")
               + QLatin1Char('\r') + tr("Cofirma a operação?"),
           QStringLiteral("update kaldo_mat.nota_saida set observacoes_corpo = :observacoes where id_nota_fiscal = :id"),
           QStringLiteral("id_nota_fiscal"));
}

void TF_eDocObservacao::gravarObservacaoEntrada(TQuery &Q_Notas)
{
    gravar(Q_Notas,
           tr("Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s selecionadas.")
               + QLatin1Char('\r') + tr("Cofirma a operação?"),
           QStringLiteral(
               "update kaldo_mat.nota_entrada set observacoes_adicionais = :observacoes where id_nota_fiscal = :id"),
           QStringLiteral("id_nota_fiscal"));
}

void TF_eDocObservacao::gravarObservacaoCTe(TQuery &Q_Notas)
{
    gravar(Q_Notas,
           tr("Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas CTe´s selecionadas.")
               + QLatin1Char('\r') + tr("Cofirma a operação?"),
           QStringLiteral("update kaldo_fis.cte set observacoes_gerais = :observacoes where id_cte = :id"),
           QStringLiteral("id_cte"));
}

void TF_eDocObservacao::gravarObservacaoMDFe(TQuery &Q_Notas)
{
    // The empty question means manifests are updated without asking, however many are selected.
    gravar(Q_Notas, QString(),
           QStringLiteral("update kaldo_fis.mdfe set informacao_complementar = :observacoes where id_mdfe = :id"),
           QStringLiteral("id_mdfe"));
}

void TF_eDocObservacao::gravar(TQuery &selecao, const QString &pergunta, const QString &sql, const QString &campoId)
{
    if (!selecao.Active())
        selecao.Open();
    // Counted by walking the rows, which leaves the cursor at the end; the write loop therefore
    // starts with First() again.
    int total = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        ++total;
    // One document is written without asking, two or more need a Yes. The default button is No,
    // and any other answer leaves before a transaction starts.
    if (total > 1 && !pergunta.isEmpty()
        && Application_MessageBox(pergunta, tr("Atenção"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    TDatabase &db = selecao.Database();
    try {
        // One transaction covers the whole selection: if the third of five updates fails, the
        // first two are undone as well.
        TTransaction transacao(db);
        TQuery grava;
        grava.SQL.SetText(sql);
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            grava.ParamByName(QStringLiteral("observacoes")).SetAsString(DBMemo1->toPlainText());
            grava.ParamByName(QStringLiteral("id")).SetAsFloat(selecao.FieldByName(campoId).AsFloat());
            grava.ExecSQL();
        }
        transacao.Commit();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // Unwinding has already destroyed transacao when this handler runs, so the transaction may
        // be over; the test avoids a second rollback.
        if (db.InTransaction())
            db.Rollback();
        Application_MessageBox(tr("Problemas ao gravar Observações!") + QLatin1Char('\r') + MessageOf(e), tr("Atenção"),
                               MB_OK | MB_ICONERROR);
    }
}
