// Undoing the invoicing of the console's documents still in data entry:
// "Desfazer Faturamento" returns each ticked load-list note's order to the
// not-invoiced state, gives back the retained ICMS-ST units the note used
// and tells the webhook that the load list's reclassification is undone;
// "Desfazer Manifestação" undoes the invoicing of the ticked trip CT-e.
//
// One load-list row's database steps (order undo, ICMS-ST recalculation,
// control-row delete) form one transaction, committed once: a failing step
// leaves the row as it was. The webhook is told first and cannot be
// recalled by a later rollback.
#include "edoc/ConsoleCampos.h"
#include "edoc/SelecaoGrade.h"
#include "edoc/U_eDoc.h"
#include "edoc/core/DesfazerFaturamento.h"
#include "framework/U_RotinasBDAvisos.h"
#include "framework/core/U_RotinasBD.h"
#include "framework/core/U_RotinasTexto.h"
#include "integrations/core/ClienteReclassificacao.h"
#include "platform/DialogService.h"
#include "platform/EventGuard.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TField.h"

#include <QPushButton>

namespace {

// A missing field or a null never matches, not even an empty value, and the comparison is
// case-sensitive. A null REENTREGA is therefore neither "Sim" nor "Não".
bool campoIgual(TQuery &q, const QString &campo, const QString &valor)
{
    const TField *f = q.FindField(campo);
    return f && !f->IsNull() && f->AsString() == valor;
}

// The invoiced-order excuse: the exit note's order is above 0; False when
// the field is missing or the lookup fails.
bool pedidoFaturado(TQuery &q)
{
    const TField *id = q.FindField(QStringLiteral("ID_NOTA_FISCAL"));
    if (!id || id->IsNull())
        return false;
    // An abort is passed on, while other failures count as not invoiced. That errs on the strict
    // side: the document loses this excuse and has to be in status D or have another one.
    try {
        return VariantText::AsFloat(BuscaCampo(QStringLiteral("KALDO_MAT.NOTA_SAIDA"),
                                               QStringLiteral("SEQUENCIAL_PEDIDO_FATURADO"),
                                               QStringLiteral("ID_NOTA_FISCAL"), QString(), id->Value()))
               > 0;
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

// The statements are set once and reused for each row with new parameters. Q_VerificaControle is
// the exception: it fetches its own parameter each time it opens.
void TF_eDoc::criarComponentesDesfazerFaturamento()
{
    Q_VerificaControle.SQL.SetText(SqlVerificaControle());
    Q_VerificaControle.BeforeOpen = [this](TDataSet &) { Q_VerificaControleBeforeOpen(); };
    Q_DesfazerFaturamento.SQL.SetText(SqlDesfazerFaturamento());
    Q_ControleIcmsStNota.SQL.SetText(SqlControleIcmsStNota());
    Q_RestanteIcmsSt.SQL.SetText(SqlRestanteIcmsSt());
    Q_AtualizaIcmsStDisponivel.SQL.SetText(SqlAtualizaIcmsStDisponivel());
    Q_ExcluiControleIcmsSt.SQL.SetText(SqlExcluiControleIcmsSt());
    Q_RomaneioContaCorrenteEntrada.SQL.SetText(SqlRomaneioContaCorrenteEntrada());
    Q_DesfaturarCTeRomaneio.SQL.SetText(SqlDesfaturarCTeRomaneio());
    Q_DesfaturarCTe.SQL.SetText(SqlDesfaturarCTe());
    connect(btnDesfazerManifestacao, &QAbstractButton::clicked, this,
            Guard([this] { btnDesfazerFaturamentoCTeClick(); }));
}

// The note comes from the row Q_Romaneio stands on, not from an argument. Whoever opens
// Q_VerificaControle must first place the load list on the right row, and must close the query
// before each new row, because an open one would not run this again.
void TF_eDoc::Q_VerificaControleBeforeOpen()
{
    Q_VerificaControle.ParamByName(QStringLiteral("P_NOTA_SAIDA"))
        .SetAsFloat(Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsFloat());
}

// Walks the whole selection before saying anything, so one message can name all refused documents.
// An empty selection or a single refusal ends in Abort, which stops the calling click handler
// before it asks or changes anything. The query is left past its last row.
void TF_eDoc::verificaSelecaoFaturamento(TQuery &query)
{
    QStringList recusados;  // "number (status)" of each document outside D
    const bool vazia = !query.Active() || query.IsEmpty();
    if (!vazia) {
        for (query.First(); !query.Eof(); query.Next()) {
            // One excuse is enough, and the order lookup comes first. A document in status D
            // passes in any case; one in another status passes with REENTREGA "Sim", and without
            // an excuse it is listed.
            const bool desculpa = pedidoFaturado(query)
                                  || campoIgual(query, QStringLiteral("CTE_IMPORTADO_TERCEIRO"), QStringLiteral("1"))
                                  || campoIgual(query, QStringLiteral("REENTREGA"), QStringLiteral("Sim"));
            // A missing status field reads as an empty text, which is not D, so such a document is
            // refused unless it has an excuse.
            const TField *situacao = query.FindField(QStringLiteral("SITUACAO"));
            const QString valor = situacao ? situacao->AsString() : QString();
            if (valor != QLatin1String("D") && !desculpa)
                recusados << ConsoleCampos::inteiro(query, "NUMERO_DOCUMENTO") + QStringLiteral(" (")
                                 + descricaoSituacao(valor) + QLatin1Char(')');
        }
    }
    if (vazia) {
        MessageDlg(abaMDFeAtiva()  ? tr("Selecione um MDFe para processeguir!")
                   : abaCTeAtiva() ? tr("Selecione um CTe para prosseguir!")
                                   : tr("Selecione uma nota para prosseguir!"),
                   TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
    if (!recusados.isEmpty()) {
        MessageDlg(TextoComDocumentos(abaMDFeAtiva()
                                          ? tr("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!")
                                      : abaCTeAtiva()
                                          ? tr("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!")
                                          : tr("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"),
                                      abaMDFeAtiva() ? tr("MDFe(s)") : abaCTeAtiva() ? tr("CTe(s)") : tr("NFe(s)"),
                                      recusados),
                   TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
}

TQuery &TF_eDoc::selecionarNotasDesfazer()
{
    return selecionarNFe();
}

// Selection, status check and confirmation come before any change, and giving up at either
// question leaves the database untouched. Each ticked row is then undone in a transaction of its
// own, so rows finished before a failure stay undone.
void TF_eDoc::btnDesfazerClick()
{
    TQuery &selecao = selecionarNotasDesfazer();
    verificaSelecaoFaturamento(selecao);
    if (!ConsoleCampos::confirmaComDocumentos(tr("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"),
                                              tr("NFe(s)"), selecao, "NUMERO_DOCUMENTO"))
        return;
    TQuery &lista = Q_Romaneio;
    lista.First();
    // The redelivery count is read from the first row and stands for the whole load list. A
    // QTDE_REENTREGA of 3 against 2 selected asks the user, while 3 against 3, or a count of 0,
    // goes straight on.
    const int qtdeReentrega = lista.FieldByName(QStringLiteral("QTDE_REENTREGA")).AsInteger();
    if (qtdeReentrega > 0 && qtdeReentrega != V_QtdeReentradaSelecionado
        && MessageDlg(tr("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja "
                         "continuar?"),
                      TMsgDlgType::mtConfirmation, mbYes | mbNo)
               != mrYes)
        return;
    {
        // The enclosing block ends this object's life before the closing message appears, and also
        // when a row throws.
        ToolbarDesabilitada toolbar(*this);
        try {
            // The rows the question named: ticked and shown (the grid's
            // filter hides the others).
            for (int linha : SelecaoGrade::LinhasDaGrade(*DBTVRomaneio)) {
                // Moving the list's own cursor matters beyond reading the tick, because
                // Q_VerificaControleBeforeOpen takes the note from this same row.
                lista.SetRecNo(linha);
                if (lista.FieldByName(QStringLiteral("SEL")).AsString() == QLatin1String("1"))
                    desfazerFaturamentoNota(lista);
            }
        } catch (...) {
            // The selection is marked again on failure as well as on success, and the error then
            // goes on to the caller.
            marcarSelecaoNFe(selecao);
            throw;
        }
    }
    MessageDlg(tr("Processamento Concluído!"), TMsgDlgType::mtInformation, mbOK);
    marcarSelecaoNFe(selecao);
}

// Undoes one load-list row, on which the cursor of lista must already stand. Leaving by an
// exception skips the commit at the end.
void TF_eDoc::desfazerFaturamentoNota(TQuery &lista)
{
    const QString romaneio = lista.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsString();
    TTransaction transacao(Q_DesfazerFaturamento.Database());
    // Told before the first statement runs, so a webhook that fails or refuses stops the row with
    // nothing changed in the database.
    reclassificarWebhook(romaneio, QStringLiteral("D"));
    Q_DesfazerFaturamento.ParamByName(QStringLiteral("seq_romaneio"))
        .SetAsFloat(lista.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsFloat());
    Q_DesfazerFaturamento.ParamByName(QStringLiteral("sequencial_pedido"))
        .SetAsFloat(lista.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsFloat());
    Q_DesfazerFaturamento.ExecSQL();
    // Only an explicit "Não" leads to the ICMS-ST steps. A redelivery, or a row whose REENTREGA is
    // null, ends with the order undo alone.
    if (campoIgual(lista, QStringLiteral("REENTREGA"), QStringLiteral("Não"))) {
        Q_VerificaControle.Close();
        Q_VerificaControle.Open();
        const bool possuiControle = !Q_VerificaControle.IsEmpty();
        Q_VerificaControle.Close();
        if (possuiControle) {
            const TField &nota = lista.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
            // The recalculation looks up the note's control rows, so it has to run before the
            // delete takes them away.
            recalcularIcmsStRetido(nota.AsString());
            excluirControleIcmsStRetido(nota.AsFloat());
        }
    }
    transacao.Commit();
}

// Goes through the control rows of the exit note and, for each entry note and material, looks up
// what remains and writes it back as available. It opens no transaction of its own and relies on
// the one in desfazerFaturamentoNota.
void TF_eDoc::recalcularIcmsStRetido(const QString &notaSaida)
{
    const double nota = TextoParaValor(notaSaida, 0);
    TQuery &controles = Q_ControleIcmsStNota;
    controles.Close();
    controles.ParamByName(QStringLiteral("nota_saida")).SetAsFloat(nota);
    controles.Open();
    // Only the first control row is tested. With no rows, or no entry note on that one, there is
    // nothing to give back.
    if (controles.IsEmpty()
        || controles.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat() <= 0) {
        controles.Close();
        return;
    }
    for (controles.First(); !controles.Eof(); controles.Next()) {
        TQuery &restante = Q_RestanteIcmsSt;
        restante.Close();
        restante.ParamByName(QStringLiteral("nota_entrada"))
            .SetAsFloat(controles.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat());
        restante.ParamByName(QStringLiteral("material"))
            .SetAsFloat(controles.FieldByName(QStringLiteral("CODIGO_MATERIAL")).AsFloat());
        restante.ParamByName(QStringLiteral("nota_saida")).SetAsFloat(nota);
        restante.Open();
        // The results are copied out before the query closes, as it is reused for the next control
        // row. No row found counts as a quantity of 0.
        const bool vazio = restante.IsEmpty();
        const double quantidade = vazio ? 0 : restante.FieldByName(QStringLiteral("QUANTIDADE_RESTANTE")).AsFloat();
        const double id = vazio ? 0 : restante.FieldByName(QStringLiteral("ID_CONTROLE_ICMSST_RETIDO")).AsFloat();
        restante.Close();
        // Only a positive remainder is written: 12.5 on control 40 updates that control, while 0
        // or a negative value leaves it as it is.
        if (quantidade > 0) {
            Q_AtualizaIcmsStDisponivel.ParamByName(QStringLiteral("restante")).SetAsFloat(quantidade);
            Q_AtualizaIcmsStDisponivel.ParamByName(QStringLiteral("id_controle")).SetAsFloat(id);
            Q_AtualizaIcmsStDisponivel.ExecSQL();
        }
    }
    controles.Close();
}

void TF_eDoc::excluirControleIcmsStRetido(double notaSaida)
{
    Q_ExcluiControleIcmsSt.ParamByName(QStringLiteral("nota_saida")).SetAsFloat(notaSaida);
    Q_ExcluiControleIcmsSt.ExecSQL();
}

bool TF_eDoc::romaneioComContaCorrenteEntrada(double romaneio)
{
    TQuery &q = Q_RomaneioContaCorrenteEntrada;
    q.Close();
    q.ParamByName(QStringLiteral("romaneio")).SetAsFloat(romaneio);
    q.Open();
    const bool possui = !q.IsEmpty();
    q.Close();
    return possui;
}

// Returns without a word when the load list has no current-account entry or the integration is not
// configured, so the undo goes on without the webhook. Otherwise the caller can go on only after
// the exact reply "OK".
void TF_eDoc::reclassificarWebhook(const QString &id, const QString &operacao)
{
    if (!romaneioComContaCorrenteEntrada(TextoParaValor(id, 0))
        || !RecursoIntegracaoConfigurado(QStringLiteral("BrovalinWebhooks"), QStringLiteral("Reclassificacao")))
        return;
    try {
        const QString retorno = ClienteReclassificacao::Instance().Post_Reclassificacao(
            id, operacao, QStringLiteral("FAT"), QStringLiteral("N"));
        // Thrown inside the try on purpose of the flow below: a refusal gets the same introductory
        // text as a communication failure, with the reply as its detail.
        if (retorno != QLatin1String("OK"))
            throw Exception(retorno);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(tr("Erro ao comunicar com o WebHooks ") + QStringLiteral("\r") + MessageOf(e));
    }
}

// Permission is checked first, then the same selection, status check and question as for invoices.
// Each ticked CT-e is committed by itself, so those done before a failure stay undone.
void TF_eDoc::btnDesfazerFaturamentoCTeClick()
{
    VerificaPermissaoFaturarCTe();
    TQuery &selecao = selecionarCTe();
    verificaSelecaoFaturamento(selecao);
    if (!ConsoleCampos::confirmaComDocumentos(tr("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"),
                                              tr("CTe(s)"), selecao, "NUMERO_DOCUMENTO"))
        return;
    {
        // The ticked CT-e of the trip list, each with its own trip (on a
        // load-list console the first document query is the load list,
        // which holds no CT-e).
        ToolbarDesabilitada toolbar(*this);
        TQuery &viagens = Q_Viagem;
        try {
            if (viagens.Active()) {
                for (viagens.First(); !viagens.Eof(); viagens.Next()) {
                    if (viagens.FieldByName(QStringLiteral("SEL")).AsString() == QLatin1String("1"))
                        desfaturarCTe(viagens.FieldByName(QStringLiteral("ID_CTE_VIAGEM")).AsInteger(),
                                      viagens.FieldByName(QStringLiteral("ID_CTE")).AsInteger());
                }
            }
        } catch (...) {
            remarcarSelecaoCTe(selecao);
            throw;
        }
    }
    MessageDlg(tr("Processamento Concluído!"), TMsgDlgType::mtInformation, mbOK);
    remarcarSelecaoCTe(selecao);
}

// Q_VerificaFat_NFe_CTe is not opened here: the state in which the console left it chooses the
// statement. With rows in it the undo goes by the CT-e alone and idViagem is not used; closed or
// empty, it goes by trip and CT-e together.
void TF_eDoc::desfaturarCTe(int idViagem, int idCte)
{
    TTransaction transacao(Q_DesfaturarCTe.Database());
    if (Q_VerificaFat_NFe_CTe.Active() && !Q_VerificaFat_NFe_CTe.IsEmpty()) {
        Q_DesfaturarCTeRomaneio.ParamByName(QStringLiteral("p_id_cte")).SetAsInteger(idCte);
        Q_DesfaturarCTeRomaneio.ExecSQL();
    } else {
        Q_DesfaturarCTe.ParamByName(QStringLiteral("p_id_viagem")).SetAsInteger(idViagem);
        Q_DesfaturarCTe.ParamByName(QStringLiteral("p_id_cte")).SetAsInteger(idCte);
        Q_DesfaturarCTe.ExecSQL();
    }
    transacao.Commit();
}
