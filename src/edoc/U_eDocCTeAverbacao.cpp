// CT-e insurance endorsement of the console: after every CT-e send, resolve
// and cancellation and on the "Averbar Seguro" buttons, each CT-e is sent to
// the insurer's endorsement service (a cancelled one for the cancellation of
// its endorsement) and the answer is written into its insurance rows, the
// trip orders' insurance and the manifests' endorsement numbers.
#include "edoc/U_eDoc.h"
#include "edoc/core/AverbacaoSeguroCTe.h"
#include "integrations/core/AverbacaoCTe.h"
#include "platform/core/FalhaServico.h"
#include "platform/DialogService.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TField.h"

#include <QPushButton>

namespace {

// Binds each name and value pair, then runs the statement. Only a qlonglong goes as a large
// integer; any other type is bound as its text, so an id must be passed as qlonglong to reach the
// database as a number.
void executar(TQuery &q, const std::initializer_list<std::pair<const char *, QVariant>> &parametros)
{
    for (const auto &[nome, valor] : parametros) {
        TParam &p = q.ParamByName(QString::fromLatin1(nome));
        if (valor.typeId() == QMetaType::LongLong)
            p.SetAsLargeInt(valor.toLongLong());
        else
            p.SetAsString(valor.toString());
    }
    q.ExecSQL();
}

} // namespace

// Wires both endorsement buttons to one handler and gives three member queries their SQL.
// gravarAverbacaoCTe and selecionarCTeAverbacaoPendente only bind, open or execute these queries,
// so this must run before either of them.
void TF_eDoc::criarComponentesCTeAverbacao()
{
    for (QPushButton *botao : {btnAverbarSeguroManual, btnAverbarSeguro})
        connect(botao, &QAbstractButton::clicked, this, Guard([this] { btnAverbarSeguroClick(); }));
    Q_insereAverbacao.SQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_seguro_averbacao (id_mdfe_seguro_averbacao, id_mdfe_seguro, numero_averbacao)"
        " values (nextval('kaldo_fis.sq_mdfe_seguro_averbacao'), :id_mdfe_seguro, :numero_averbacao)"));
    Q_ExcluiAverbacao.SQL.SetText(QStringLiteral(
        "delete from kaldo_fis.mdfe_seguro_averbacao where id_mdfe_seguro_averbacao = :id_mdfe_seguro_averbacao"));
    // Cancelled CT-e whose endorsement cancellation is still pending, inside
    // their insurer's retry window.
    Q_CtePendenteAverbacaoSeguro.SQL.SetText(QStringLiteral(
        "select c.id_cte, c.situacao, c.numero_documento from kaldo_fis.cte c"
        " where c.situacao = 'C' and exists (select 1 from kaldo_fis.cte_seguro s"
        "  join kaldo_fis.seguradora g on g.id_seguradora = s.id_seguradora"
        "  where s.id_cte = c.id_cte and s.responsavel_seguro = 4 and s.situacao_averbacao = 'P'"
        "   and s.xml_retorno_averbacao is not null and g.bo_enviar_averbacao_pendente = 1"
        "   and g.numero_dia_envio >= abs(kaldo.sysdate()::date - c.data_emissao::date))"
        " order by c.id_cte"));
}

void TF_eDoc::btnAverbarSeguroClick()
{
    // The Abort() below stands outside the try, so its exception leaves this handler, while an
    // EAbort raised during the run itself is absorbed further down.
    if (FSemControle) {
        MessageDlg(tr("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle."),
                   TMsgDlgType::mtWarning, mbOK);
        Abort();
    }
    try {
        limparLog();
        exibirLog(tr("Iniciando processo de Averbação Seguro CTe..."), clBlack);
        averbarSeguroCTe(selecionarCTe());
    } catch (const EAbort &) {
    } catch (const std::exception &) {
    }
}

// Runs two passes: the CT-e of the given selection, then the cancelled ones whose endorsement
// cancellation is pending. The send and resolve facades call it as their last step. An ordinary
// error ends in the log in red and is not passed on; only EAbort reaches the caller.
void TF_eDoc::averbarSeguroCTe(TQuery &selecao)
{
    // An installed replacement takes over the whole job: the service status check, the pending
    // pass and the re-ticking below are then left to it.
    if (AverbacaoSeguroCTe *instalada = AverbacaoSeguroCTe::Installed()) {
        instalada->averbarSeguroCTe(*this, selecao);
        return;
    }
    try {
        // The statuses as the run left them: a CT-e cancelled a moment ago
        // asks for the cancellation of its endorsement.
        selecao.Close();
        // Reopening runs the query again, so averbarCTes sees the SITUACAO now stored. With the
        // rows read before a cancellation it would ask for a new endorsement instead of a
        // cancellation.
        selecao.Open();
        if (!selecao.IsEmpty())
            consultarStatusServicoCTe();
        averbarCTes(selecao);
        // The pending list is read only after the first pass has committed its answers, so it
        // reflects what that pass wrote. A CT-e that the first pass has just cancelled with
        // success has status 'C' in its insurance rows and is not listed.
        averbarCTes(selecionarCTeAverbacaoPendente());
        remarcarSelecaoCTe(selecao);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString msg = MessageOf(e);
        // The message is taken first and logged last: re-ticking may write a line of its own, and
        // the red reason should stay below it.
        remarcarSelecaoCTe(selecao);
        exibirLog(msg, clRed);
    }
}

// Asks the service for one CT-e at a time and stores each answer before the next request. If a
// request throws, the loop ends there: answers already stored stay committed, and the CT-e after
// it are not sent in this run.
void TF_eDoc::averbarCTes(TQuery &query)
{
    for (query.First(); !query.Eof(); query.Next()) {
        // SITUACAO alone decides the direction, after trimming: "C" asks for the cancellation
        // (first argument 1 to AverbarCTe), and any other status asks for an endorsement (0).
        const bool cancelamento = query.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() == QLatin1String("C");
        const QString rotulo = cancelamento ? tr("Cancelamento Averbação") : tr("Averbado");
        const double idCte = query.FieldByName(QStringLiteral("ID_CTE")).AsFloat();
        TXMLAverbacao r;
        try {
            r = AverbarCTe(cancelamento ? 1 : 0, idCte);
        } catch (const EFalhaServico &falha) {
            // The answer lost or unreadable: told for this CT-e.
            const QString numero = query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString();
            // The service failure is turned into a plain Exception that names the CT-e and the
            // operation, since averbarSeguroCTe logs only the message and would otherwise not show
            // which document stopped the run.
            throw Exception(falha.Para({(cancelamento ? tr("o cancelamento da averbação do CT-e %1")
                                                      : tr("a averbação do CT-e %1"))
                                            .arg(numero),
                                        tr("no portal de averbação da seguradora")}));
        }
        switch (r.tipoRetorno) {
        case trAverbado:
            exibirLog(QString(), clGreen);
            gravarAverbacaoCTe(r, cancelamento, idCte);
            exibirLog(tr("Averbação Seguro. CTe ") + r.NumDoc + QLatin1Char(' ') + rotulo
                          + tr(" com Sucesso! Protocolo Averbação: ") + r.ProtocoloAverbacao,
                      clGreen);
            break;
        case trErroAverbacao:
            exibirLog(QString(), clRed);
            // Error code 001 is only logged and leaves the insurance rows as they were. Every
            // other code also goes through gravarAverbacaoCTe, which marks the rows 'P'.
            if (r.CodigoErro == QLatin1String("001")) {
                exibirLog(tr("Averbação Seguro. CTe ") + r.NumDoc + tr(". Erro: ") + r.CodigoErro + QStringLiteral(" | ")
                              + r.DescCompletaErro,
                          clRed);
            } else {
                gravarAverbacaoCTe(r, cancelamento, idCte);
                // The number comes from the query here, not from the answer as in the 001 case.
                exibirLog(tr("Averbação Seguro. CTe ") + query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString()
                              + tr(". Erro: ") + r.CodigoErro + QStringLiteral(" | ") + r.DescCompletaErro,
                          clRed);
            }
            break;
        case trTeste:
            exibirLog(QString(), clGreen);
            gravarAverbacaoCTe(r, cancelamento, idCte);
            exibirLog(tr("Averbação Seguro. CTe ") + r.NumDoc + tr(" Averbado com Sucesso! Protocolo Averbação: ")
                          + r.ProtocoloAverbacao,
                      clGreen);
            break;
        // Neither result is an error: nothing is logged or written, and the loop goes on to the
        // next CT-e.
        case trNaoUtilizaWebService:
        case trNaoPossuiSeguradora:
            break;
        }
    }
}

// Stores one answer in one of three ways: an error marks the insurance rows 'P', a successful
// endorsement fills them and spreads the number to trip orders and a manifest, and a successful
// cancellation marks them 'C' and takes the number off a manifest.
void TF_eDoc::gravarAverbacaoCTe(const TXMLAverbacao &r, bool cancelamento, double id_cte)
{
    // A test answer counts as success and is stored exactly like a real endorsement.
    const bool sucesso = r.tipoRetorno == trAverbado || r.tipoRetorno == trTeste;
    const qlonglong id = qlonglong(id_cte);
    // The service's date and time, else the server's, read the same way.
    const QString data = r.DataAverbacao.trimmed().isEmpty() ? QString()
                                                             : r.DataAverbacao + QLatin1Char(' ') + r.HoraAverbacao;
    // This fragment replaces %1 in both updates, and :data is bound with each of them. An empty
    // text becomes null through nullif, to_timestamp then yields null, and coalesce falls back to
    // the server's clock. When the service sends no date, its time is ignored as well.
    const QString dataSql = QStringLiteral(
        "coalesce(to_timestamp(nullif(:data, ''), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0), kaldo.sysdate())");
    // One answer, one transaction: the CT-e is never endorsed while its trip
    // order or manifest lacks the number.
    TDatabase &db = Q_insereAverbacao.Database();
    // An exception in any statement below leaves the method before Commit, so all writes for this
    // answer must stay between this line and the end.
    TTransaction transacao(db);
    if (!sucesso) {
        TQuery q;
        // Only the status changes. The stored xml_retorno_averbacao is left alone because the
        // pending query needs it to be filled: it tells a cancellation still owed from a CT-e that
        // was never endorsed.
        q.SQL.SetText(QStringLiteral("update kaldo_fis.cte_seguro set situacao_averbacao = 'P' where id_cte = :id_cte"));
        executar(q, {{"id_cte", id}});
    } else if (!cancelamento) {
        TQuery seguro;
        seguro.SQL.SetText(QStringLiteral(
                               "update kaldo_fis.cte_seguro set origem_averbacao = 'A', xml_retorno_averbacao = :xml,"
                               " numero_averbacao = :protocolo, usuario_averbacao = trim(upper(session_user)),"
                               " data_averbacao = %1, situacao_averbacao = 'A' where id_cte = :id_cte")
                               .arg(dataSql));
        executar(seguro, {{"xml", r.XML}, {"protocolo", r.ProtocoloAverbacao}, {"data", data}, {"id_cte", id}});
        TQuery pedido;
        // Only trip order rows whose insurer also appears among the insurance rows of this CT-e
        // receive the number; rows of another insurer keep theirs.
        pedido.SQL.SetText(QStringLiteral(
            "update kaldo_fis.cte_viagem_pedido_seguro ps set numero_averbacao = :protocolo"
            " where ps.id_cte_viagem_pedido in (select vp.id_cte_viagem_pedido from kaldo_fis.cte_viagem_pedido vp"
            "  where vp.id_cte = :id_cte)"
            " and ps.id_seguradora in (select s.id_seguradora from kaldo_fis.cte_seguro s where s.id_cte = :id_cte)"));
        executar(pedido, {{"protocolo", r.ProtocoloAverbacao}, {"id_cte", id}});
        // The first insurance row of a carrying manifest none of whose rows
        // holds the number yet: a rerun adds none.
        TQuery semAverbacao;
        // The check covers the whole manifest, not just the row. If a manifest has insurance rows
        // 10 and 11 and row 11 already holds the number, row 10 is left out too; if neither holds
        // it, row 10 is taken.
        semAverbacao.SQL.SetText(QStringLiteral(
            "select ms.id_mdfe_seguro from kaldo_fis.mdfe_seguro ms"
            " where ms.id_mdfe in (select d.id_mdfe from kaldo_fis.mdfe_documento d where d.id_cte = :id_cte)"
            " and not exists (select 1 from kaldo_fis.mdfe_seguro_averbacao a"
            "  join kaldo_fis.mdfe_seguro outro on outro.id_mdfe_seguro = a.id_mdfe_seguro"
            "  where outro.id_mdfe = ms.id_mdfe and a.numero_averbacao = :protocolo)"
            " order by ms.id_mdfe_seguro limit 1"));
        semAverbacao.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(id);
        semAverbacao.ParamByName(QStringLiteral("protocolo")).SetAsString(r.ProtocoloAverbacao);
        semAverbacao.Open();
        // A CT-e that is on no manifest gives an empty result, which is normal: the insurance rows
        // and trip orders are still updated and committed.
        if (!semAverbacao.IsEmpty()) {
            Q_insereAverbacao.ParamByName(QStringLiteral("id_mdfe_seguro")).SetAsLargeInt(semAverbacao.Fields(0).AsLargeInt());
            Q_insereAverbacao.ParamByName(QStringLiteral("numero_averbacao")).SetAsString(r.ProtocoloAverbacao);
            Q_insereAverbacao.ExecSQL();
        }
    } else {
        TQuery seguro;
        // The cancellation has its own XML, user and date columns, so the record of the original
        // endorsement is kept; only the number and the status are overwritten.
        seguro.SQL.SetText(QStringLiteral(
                               "update kaldo_fis.cte_seguro set xml_retorno_cancelamento = :xml,"
                               " numero_averbacao = :protocolo, usuario_cancelamento = trim(upper(session_user)),"
                               " data_cancelamento = %1, situacao_averbacao = 'C' where id_cte = :id_cte")
                               .arg(dataSql));
        executar(seguro, {{"xml", r.XML}, {"protocolo", r.ProtocoloAverbacao}, {"data", data}, {"id_cte", id}});
        TQuery averbacao;
        // The manifest row is looked up by the number in this answer and at most one is deleted,
        // the one with the lowest id. With no match the cancellation is still stored.
        averbacao.SQL.SetText(QStringLiteral(
            "select a.id_mdfe_seguro_averbacao from kaldo_fis.mdfe_seguro_averbacao a"
            " join kaldo_fis.mdfe_seguro ms on ms.id_mdfe_seguro = a.id_mdfe_seguro"
            " where ms.id_mdfe in (select d.id_mdfe from kaldo_fis.mdfe_documento d where d.id_cte = :id_cte)"
            " and a.numero_averbacao = :protocolo order by a.id_mdfe_seguro_averbacao limit 1"));
        averbacao.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(id);
        averbacao.ParamByName(QStringLiteral("protocolo")).SetAsString(r.ProtocoloAverbacao);
        averbacao.Open();
        if (!averbacao.IsEmpty()) {
            Q_ExcluiAverbacao.ParamByName(QStringLiteral("id_mdfe_seguro_averbacao"))
                .SetAsLargeInt(averbacao.Fields(0).AsLargeInt());
            Q_ExcluiAverbacao.ExecSQL();
        }
    }
    transacao.Commit();
}

// Returns the member query itself, so the result is valid only until the next call, which closes
// and reruns it.
TQuery &TF_eDoc::selecionarCTeAverbacaoPendente()
{
    // Read on its own: the user's selection stays under key 1.
    Q_CtePendenteAverbacaoSeguro.Close();
    // The retry window counts days between the issue date and today. With numero_dia_envio at 10,
    // a CT-e issued 4 days ago is listed because 10 >= 4, and one issued 12 days ago is not.
    Q_CtePendenteAverbacaoSeguro.Open();
    return Q_CtePendenteAverbacaoSeguro;
}
