// Manifest cancellation, closure, driver event, e-mail, XML export,
// observations and mode change of the console.
#include "edoc/U_eDoc.h"
#include "edoc/ConsoleCampos.h"
#include "platform/core/ExceptionText.h"
#include "edoc/U_eDocCancelamento.h"
#include "edoc/U_eDocObservacao.h"
#include "edoc/core/ExportaXml.h"
#include "edoc/core/MDFeEnvio.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TField.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

// These variables carry the cancellation dialog's answer to the methods that post the event.
// dadosCancelamento sets the group in one call, and invoices and manifests share it, so only one
// cancellation may be under way at a time.
QString JustificativaCancelamento;
QString MotivoCancelamento;
int ReimprimeCancelamento = 0;
int RecepcaoFisicaCancelamento = 0;
int PedidoDestinoCancelamento = 0;
// Reset by executarCancelamento before each dialog, so an earlier confirmation cannot approve a
// new cancellation.
bool CancelamentoConfirmado = false;
QString TipoReimpressaoCancelamento;
// The last message the manager gave for a cancellation, kept for whoever shows it after the post.
QString RetornoCancelamento;

namespace {

const QString kCR = QStringLiteral("\r");

// The server clock as the manager expects an event time: ISO date and time
// with the session's offset.
const char *const kDataHoraEvento =
    "to_char(clock_timestamp(), 'YYYY-MM-DD\"T\"HH24:MI:SS') || to_char(clock_timestamp(), 'TZH:TZM')";

using ConsoleCampos::aviso;

using ConsoleCampos::texto;

using ConsoleCampos::inteiro;

// The manifest numbers of the selection whose status fails the test,
// joined with ","; the selection is left on its first row.
QString numerosFora(TQuery &selecao, const std::function<bool(const QString &)> &permitida, int *total = nullptr)
{
    // For rows 10 in "A", 11 in "D" and 12 in "P" with a test that accepts "A", the result is
    // "11,12" and total is 3. An empty or closed selection gives an empty list as well, so callers
    // must test total to tell "all accepted" from "none selected".
    QStringList numeros;
    int n = 0;
    if (selecao.Active()) {
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            ++n;
            if (!permitida(texto(selecao, "SITUACAO_MDFE").trimmed()))
                numeros << inteiro(selecao, "NUMERO_MDFE");
        }
        selecao.First();
    }
    if (total)
        *total = n;
    return numeros.join(QLatin1Char(','));
}

// A manifest an event refuses, named with the status it has (its query
// reads the manifest's description of it).
QString recusaDoManifesto(const QString &recusa, TQuery &mdfe, double idMdfe)
{
    // The row may be missing altogether, so the id is passed along with the query. The status text
    // comes from DESCRICAO_SITUACAO, which each query used here must therefore select.
    return ConsoleCampos::recusaDoDocumento(recusa, QCoreApplication::translate("TF_eDoc", "MDFe(s)"), mdfe,
                                            "NUMERO_MDFE", qlonglong(idMdfe),
                                            [](TDataSet &d) { return texto(d, "DESCRICAO_SITUACAO"); });
}

// The combo index before the current mode change, or -1 when none is pending. alterarModoFacade
// sets it and alterarModoMDFe consumes it.
int indiceModoAnterior = -1;

// Posts an event (all its fields sent); troca keeps what the log records:
// the answer, or the failure's text when none came.
void postarEvento(TF_eDoc &console, const QString &rota, const ManagerFields &campos, QString &troca)
{
    // troca is filled on both paths before control leaves, because the callers write it to the log
    // from their catch blocks. They keep a separate optional answer, since troca alone cannot tell
    // a reply from a failure text.
    try {
        troca = console.managerPostCampos(rota, campos, false);
    } catch (const std::exception &e) {
        troca = MessageOf(e);
        throw;
    }
}

// One event per selected manifest, after the service status was asked for;
// the selection is marked again at the end as the rows were changed.
template <typename Evento>
void eventoPorManifesto(TF_eDoc &c, TQuery &selecao, Evento evento)
{
    // If the status request fails, no event is sent. An exception from one manifest ends the loop
    // and also skips the refresh, so the callers' error paths have to refresh the list themselves.
    c.consultarStatusServicoMDFe();
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        evento(selecao.FieldByName(QStringLiteral("ID_MDFE")).AsFloat());
    c.remarcarSelecaoMDFe(selecao);
}

} // namespace

void TF_eDoc::criarComponentesMDFeEventos()
{
    // data_hora_evento uses clock_timestamp(), which moves on during a transaction, whereas now()
    // would stay at its start. The stored status is read with it so that cancelarMDFe can check
    // the manifest again just before it acts.
    Q_CancelamentoMDFe.SQL.SetText(QStringLiteral(
        "select id_mdfe, numero_mdfe, justificativa_cancelamento, data_cancelamento, situacao_mdfe,"
        " kaldo_fis_pkg_mdfe.descricao_situacao(situacao_mdfe) descricao_situacao, chave_acesso,"
        " emitente_cnpj cnpj,"
        " coalesce(data_cancelamento, clock_timestamp()::timestamp(0)) data_cancelamento_mdfe, %1 data_hora_evento"
        " from kaldo_fis.mdfe where id_mdfe = :id_mdfe")
                                       .arg(QLatin1String(kDataHoraEvento)));
    // Supplies both the closure and the driver event. data_encerramento_mdfe is a date without
    // time and falls back to the current day when the manifest has none stored.
    Q_EncerramentoMDFe.SQL.SetText(QStringLiteral(
        "select id_mdfe, numero_mdfe, data_encerramento, situacao_mdfe,"
        " kaldo_fis_pkg_mdfe.descricao_situacao(situacao_mdfe) descricao_situacao, chave_acesso, emitente_cnpj cnpj,"
        " %1 data_hora_evento,"
        " to_char(coalesce(data_encerramento, clock_timestamp()::timestamp(0)), 'YYYY-MM-DD') data_encerramento_mdfe,"
        " numero_protocolo, emitente_uf_codigo_ibge, emitente_municipio_codigo"
        " from kaldo_fis.mdfe where id_mdfe = :id_mdfe")
                                       .arg(QLatin1String(kDataHoraEvento)));
    // The inner join yields a row only when the employee also has an entity record, which is where
    // the tax number comes from. inserirCondutorMDFe treats no row as a driver not found.
    Q_DadosCondutorMDFe.SQL.SetText(QStringLiteral(
        "select e.id_entidade, e.cpf_cnpj, f.nome from kaldo_rh.funcionario f"
        " join kaldo_ven.entidade e on e.id_entidade = f.id_entidade where f.codigo_funcionario = :codigo"));
    // Addresses come from the recipients of carried CT-e, of carried invoices and of documents
    // linked to neither, plus the issuer. The unions merge an entity that appears in several of
    // these, so it receives the manifest once per address record.
    Q_MDFeEmail.SQL.SetText(QStringLiteral(
        "select distinct ee.id_entidade_email, ee.id_entidade, ee.tipo_mail, ee.email from kaldo_ven.entidade_email ee"
        " where ee.tipo_mail = 'FA' and ee.id_entidade in ("
        "  select c.destinatario_id_entidade from kaldo_fis.mdfe_documento d join kaldo_fis.cte c on c.id_cte = d.id_cte"
        "   where d.id_mdfe = :id_mdfe"
        "  union select n.id_entidade_dest from kaldo_fis.mdfe_documento d"
        "   join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = d.id_nota_fiscal where d.id_mdfe = :id_mdfe"
        "  union select d.destinatario_id_entidade from kaldo_fis.mdfe_documento d"
        "   where d.id_mdfe = :id_mdfe and d.id_cte is null and d.id_nota_fiscal is null"
        "  union select m.emitente_id_entidade from kaldo_fis.mdfe m where m.id_mdfe = :id_mdfe)"
        " order by ee.id_entidade_email"));
    // The caller gives one id and sets the other to 0. With id_cte = 0 and id_nota_fiscal = 7 only
    // the first branch can match; with both above zero neither branch does.
    Q_MDFeDocumentos.SQL.SetText(QStringLiteral(
        "select distinct m.id_mdfe, m.situacao_mdfe, kaldo_fis_pkg_mdfe.descricao_situacao(m.situacao_mdfe) descricao_situacao"
        " from kaldo_fis.mdfe m join kaldo_fis.mdfe_documento d on d.id_mdfe = m.id_mdfe"
        " where (:id_cte = 0 and d.id_nota_fiscal = :id_nota_fiscal) or (:id_nota_fiscal = 0 and d.id_cte = :id_cte)"));
    // Filled only when blank, so a text that was set elsewhere is kept. The same holds for
    // Q_Observacoes below.
    if (Q_ParametrosVendas.SQL.Text().trimmed().isEmpty())
        Q_ParametrosVendas.SQL.SetText(
            QStringLiteral("select * from kaldo_ven.parametros where codigo_empresa = :codigo_empresa"));
    // One query serves four kinds of document, and "limit 1" keeps the first source that has a
    // row. Callers therefore give the wanted id and set the others to 0, or an earlier source
    // could win.
    if (Q_Observacoes.SQL.Text().trimmed().isEmpty())
        Q_Observacoes.SQL.SetText(QStringLiteral(
            "select tipo, observacoes, id from ("
            " select 'ne' tipo, observacoes_adicionais observacoes, id_nota_fiscal id, 1 ordem"
            "  from kaldo_mat.nota_entrada where id_nota_fiscal = :id_nota_fiscal"
            " union all select 'ns', observacoes_corpo, id_nota_fiscal, 2"
            "  from kaldo_mat.nota_saida where id_nota_fiscal = :id_nota_fiscal"
            " union all select 'ct', observacoes_gerais, id_cte, 3 from kaldo_fis.cte where id_cte = :id_cte"
            " union all select 'mdf', informacao_complementar, id_mdfe, 4 from kaldo_fis.mdfe where id_mdfe = :id_mdfe"
            ") o order by ordem limit 1"));
}

// ---------------------------------------------------------------------------
// Cancellation
// ---------------------------------------------------------------------------

void TF_eDoc::cancelarFacade()
{
    // The active tab decides the kind of document: CT-e first, then everything that is not a
    // manifest goes to the invoice path. Only the manifest path continues below.
    if (abaCTeAtiva()) {
        cancelarCTeSelecao();
        return;
    }
    if (!abaMDFeAtiva()) {
        cancelarNFeSelecao();
        return;
    }
    TQuery &selecao = selecionarMDFe();
    verificaSelecaoCancelamentoMDFe(selecao);
    if (!ConsoleCampos::confirmaComDocumentos(tr("Deseja realmente Cancelar esta(s) MDFe(s)?"), tr("MDFe(s)"), selecao,
                                              "NUMERO_MDFE"))
        return;
    executarCancelamento(
        [this] {
            // Closed and opened again so that the sales parameters belong to the company of the
            // document list in use. Without a main query or a company column the code is 0.
            Q_ParametrosVendas.Close();
            TQuery *principal = queryPrincipal();
            const TField *empresa = principal ? principal->FindField(QStringLiteral("codigo_empresa")) : nullptr;
            Q_ParametrosVendas.ParamByName(QStringLiteral("codigo_empresa"))
                .SetAsFloat(empresa ? empresa->AsFloat() : 0);
            Q_ParametrosVendas.Open();
        },
        [this, &selecao] { gerenciaCancelamentoMDFe(selecao); }, [this, &selecao] { remarcarSelecaoMDFe(selecao); });
    // Needed after success and after a failure that was only logged. On Abort this line is not
    // reached, and executarCancelamento enables the controls itself.
    habilitaControles(true, false);
}

void TF_eDoc::executarCancelamento(const std::function<void()> &preparar, const std::function<void()> &gerencia,
                                   const std::function<void()> &remarcar)
{
    // Clears the global pointer along with the form, so calling it when nothing was created, for
    // example after a failure in preparar, does nothing.
    const auto liberar = [] {
        if (F_eDocCancelamento) {
            F_eDocCancelamento->Free();
            F_eDocCancelamento = nullptr;
        }
    };
    try {
        preparar();
        // The order matters: the form exists and the earlier answer is wiped before gerencia runs,
        // because gerencia shows the form and then reads CancelamentoConfirmado.
        F_eDocCancelamento = TForm::Create<TF_eDocCancelamento>(this);
        limparLog();
        JustificativaCancelamento.clear();
        CancelamentoConfirmado = false;
        habilitaControles(false, false);
        gerencia();
        liberar();
    } catch (const EAbort &) {
        // Abort means the user has been told already or backed out, so the list is not refreshed
        // and nothing is logged. It is raised again to stop the caller too.
        liberar();
        habilitaControles(true, false);
        throw;
    } catch (const std::exception &e) {
        // The message is taken before the cleanup and logged after the refresh, so it ends up
        // last. The exception stops here: callers go on after a failed cancellation just as after
        // a good one.
        const QString msg = MessageOf(e);
        liberar();
        remarcar();
        exibirLog(QString(), clRed);
        exibirLog(msg, clRed);
    }
}

void TF_eDoc::verificaSelecaoCancelamentoMDFe(TQuery &selecao)
{
    TipoReimpressaoCancelamento = QStringLiteral("0");
    int total = 0;
    // Works on the statuses as the selection holds them, comparing the first letter only.
    // cancelarMDFe later reads the manifest afresh and requires exactly "A", so a row accepted
    // here can still be refused there.
    const QString lista = numerosFora(
        selecao, [](const QString &s) { return s.startsWith(QLatin1Char('A')) || s.startsWith(QLatin1Char('E')); },
        &total);
    if (!lista.isEmpty()) {
        aviso(tr("Não é permitido o cancelamento da(s) MDFe(s) ") + lista
              + tr(" pois somente é permitido o cancelamento de MDFe Autorizadas! "));
        Abort();
    }
    // An empty selection also gives an empty list of refused numbers, so it is recognised by its
    // row count.
    if (total == 0) {
        aviso(tr("Atenção! Selecione uma MDFe para prosseguir! "));
        Abort();
    }
}

bool TF_eDoc::justificativaCancelamentoConfirmada()
{
    // The modal result is not read. The answer is CancelamentoConfirmado, which was reset to false
    // beforehand, so closing the form without confirming counts as a refusal.
    F_eDocCancelamento->MemoJustificativaCancelamento->clear();
    F_eDocCancelamento->validaReimpressao(TipoReimpressaoCancelamento);
    F_eDocCancelamento->ShowModal();
    if (!CancelamentoConfirmado)
        return false;
    // Every kind's cancellation passes here: a justification the authority
    // would refuse is never posted.
    const QString recusa = VerificaJustificativaCancelamento(JustificativaCancelamento);
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, TMsgDlgType::mtError, mbOK);
        return false;
    }
    return true;
}

void TF_eDoc::gerenciaCancelamentoMDFe(TQuery &selecao)
{
    // Asked once, before the loop: the same justification is used for every selected manifest.
    if (!justificativaCancelamentoConfirmada())
        return;
    eventoPorManifesto(*this, selecao, [this](double idMdfe) { cancelarMDFe(idMdfe); });
}

void TF_eDoc::cancelarMDFe(double idMdfe)
{
    // Reads the manifest again by id, because its status may have changed since the selection was
    // made. One that is no longer "A" is reported and skipped, and the loop goes on with the next.
    Q_CancelamentoMDFe.Close();
    Q_CancelamentoMDFe.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(qlonglong(idMdfe));
    Q_CancelamentoMDFe.Open();
    if (Q_CancelamentoMDFe.IsEmpty() || texto(Q_CancelamentoMDFe, "SITUACAO_MDFE") != QLatin1String("A")) {
        aviso(recusaDoManifesto(tr("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"),
                                Q_CancelamentoMDFe, idMdfe));
        return;
    }
    const QString numero = inteiro(Q_CancelamentoMDFe, "NUMERO_MDFE");
    TEnvioMDFe &envio = envioMDFe();
    // P is committed on its own, and only from A: should the answer be lost,
    // the resolve reads the manager's view of the manifest; who transmitted
    // it stays, and the justification is kept for the cancellation the
    // resolve may find. A manifest another user moved meanwhile is not sent.
    try {
        envio.setarSituacaoMDFeProcessamentoCancelamento(qlonglong(idMdfe), JustificativaCancelamento);
    } catch (const EMDFeAlterado &e) {
        exibirLog(e.Message(), clRed);
        return;
    }
    // Cleared so that a message from the previous manifest of the loop is not taken for this
    // one's.
    RetornoCancelamento.clear();
    if (!CancelamentoConfirmado)
        return;
    exibirLog(tr("Configurando Cancelamento..."), clBlack);
    TDatabase &db = Q_CancelamentoMDFe.Database();
    QString troca;  // the exchange as the log keeps it
    // Unless the manager answered with its word, a cancellation that ends
    // without C may have been carried out: its P says so, whatever a
    // concurrent write (a resolve's, a closure's) left meanwhile.
    bool respondeu = false;
    std::optional<QString> resposta;  // the manager's answer, when one came
    try {
        TTransaction transacao(db);
        // The access key identifies the manifest to the manager, and the event time is the
        // database server's, so a wrong clock on the workstation has no effect.
        const ManagerFields campos = {{QStringLiteral("ChaveNota"), texto(Q_CancelamentoMDFe, "CHAVE_ACESSO")},
                                      {QStringLiteral("Justificativa"), JustificativaCancelamento},
                                      {QStringLiteral("DHEvento"), texto(Q_CancelamentoMDFe, "DATA_HORA_EVENTO")}};
        exibirLog(tr("Carregando dados Cancelamento..."), clBlack);
        exibirLog(tr("Recebendo Retorno..."), clBlack);
        postarEvento(*this, QStringLiteral("/ManagerAPIWeb/mdfe/cancela"), campos, troca);
        // Set only once the post has returned. This keeps a true reply apart from the failure text
        // that postarEvento puts in troca when no reply came.
        resposta = troca;
        // Evaluated before validaException, which may raise: in the catch below it decides whether
        // the outcome is known or has to be marked as unanswered.
        respondeu = RespostaDeEvento(troca, delimitador);
        validaException(troca);
        validaRetornoCancelamentoMDFe(troca, idMdfe);
        transacao.Commit();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // Tested first because the transaction may already have ended when the exception left its
        // scope.
        if (db.InTransaction())
            db.Rollback();
        // Written after the rollback, which would take it along.
        envio.registrarTroca(QStringLiteral("Cancelamento"), numero, troca.isEmpty() ? MessageOf(e) : troca);
        // Without a readable answer the manager may still have carried the cancellation out. The
        // manifest is marked as such so that a resolve can find out, instead of being treated as
        // refused.
        if (!respondeu)
            marcarCancelamentoSemResposta(TiposDocumento::MDFe(), qlonglong(idMdfe));
        // Raised as a new exception with a fuller text. It leaves the loop as well, so the
        // manifests after this one are not cancelled, and executarCancelamento logs it.
        throw Exception(textoFalhaEvento(TiposDocumento::MDFe(), numero, e, resposta, delimitador, true));
    }
    // On success the exchange is logged after the commit, so the log does not report a
    // cancellation that was not stored.
    envio.registrarTroca(QStringLiteral("Cancelamento"), numero, troca);
}

void TF_eDoc::marcarCancelamentoSemResposta(const TTipoDocumento &tipo, qlonglong id)
{
    try {
        // The document type is a parameter, so the same step can serve kinds other than the
        // manifest. A failed write is dropped here because the caller is already handling a
        // failure and must still report it.
        TRotaDocumento(IdHTTP1, tipo).cancelamentoSemResposta(id);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        // The cancellation's P stays: a resolve still settles it.
    }
}

QString TF_eDoc::validaRetornoCancelamentoMDFe(const QString &retorno, double id_mdfe)
{
    // The message is stored before the code is tested, so RetornoCancelamento holds the manager's
    // words for a refusal too.
    const TRetornoEvento evento = LerRetornoEvento(retorno, delimitador);
    RetornoCancelamento = evento.mensagem;
    // Only code 135 counts as accepted. Any other raises with the event's message, or with the
    // whole reply when that message is blank, so the user sees something in either case.
    if (evento.codigo != QLatin1String("135"))
        throw Exception(evento.mensagem.isEmpty() ? retorno : evento.mensagem);
    // From the P of this cancellation only: a manifest another user settled
    // meanwhile keeps what that user wrote.
    GravarCancelamentoAceito(TiposDocumento::MDFe(), qlonglong(id_mdfe), evento.protocolo, JustificativaCancelamento);
    exibirLog(QString(), clGreen);
    exibirLog(evento.mensagem, clGreen);
    return evento.codigo;
}

void TF_eDoc::dadosCancelamento(const QString &justificativa, const QString &motivo, int reimprime,
                                int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota)
{
    // All six values are replaced together, so none is left over from an earlier dialog. The
    // justification is stored as given; justificativaCancelamentoConfirmada checks it afterwards.
    JustificativaCancelamento = justificativa;
    MotivoCancelamento = motivo;
    ReimprimeCancelamento = reimprime;
    RecepcaoFisicaCancelamento = id_recepcao_produto;
    PedidoDestinoCancelamento = sequencial_pedido_destino;
    CancelamentoConfirmado = cancelamento_nota;
}

// ---------------------------------------------------------------------------
// Closure and driver event
// ---------------------------------------------------------------------------

void TF_eDoc::encerrarFacade()
{
    // Closure exists for manifests only, so on other tabs the command does nothing and gives no
    // message.
    if (!abaMDFeAtiva())
        return;
    // The question names the manifests the closure will reach.
    TQuery &selecao = selecionarMDFe();
    if (selecao.IsEmpty()) {
        aviso(tr("Atenção! Selecione uma MDFe para prosseguir! "));
        Abort();
    }
    if (!ConsoleCampos::confirmaComDocumentos(tr("Deseja realmente Encerrar esta(s) MDFe(s)?"), tr("MDFe(s)"), selecao,
                                              "NUMERO_MDFE"))
        return;
    limparLog();
    // Declared after the confirmation, so declining leaves the toolbar untouched. It has to be a
    // named variable: the toolbar stays disabled for its lifetime, which lasts to the end of the
    // function on each way out.
    ToolbarDesabilitada toolbar(*this);
    try {
        gerenciaEncerramentoMDFe(selecao);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // An exception from one manifest has skipped the refresh in eventoPorManifesto, so it is
        // done here. The error is logged after it and not raised further.
        const QString msg = MessageOf(e);
        remarcarSelecaoMDFe(selecao);
        exibirLog(QString(), clRed);
        exibirLog(msg, clRed);
    }
}

void TF_eDoc::gerenciaEncerramentoMDFe(TQuery &selecao)
{
    eventoPorManifesto(*this, selecao, [this](double idMdfe) { encerrarMDFe(idMdfe); });
}

void TF_eDoc::encerrarMDFe(double idMdfe)
{
    // Read again by id for the same reason as in cancelarMDFe. The row also supplies the protocol,
    // the state and the municipality that the event carries.
    Q_EncerramentoMDFe.Close();
    Q_EncerramentoMDFe.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(qlonglong(idMdfe));
    Q_EncerramentoMDFe.Open();
    if (Q_EncerramentoMDFe.IsEmpty() || texto(Q_EncerramentoMDFe, "SITUACAO_MDFE") != QLatin1String("A")) {
        aviso(recusaDoManifesto(tr("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"),
                                Q_EncerramentoMDFe, idMdfe));
        return;
    }
    // Number and key are copied out once, since the consults and log entries further down need
    // them in the success and error paths alike.
    const QString numero = inteiro(Q_EncerramentoMDFe, "NUMERO_MDFE");
    const QString chave = texto(Q_EncerramentoMDFe, "CHAVE_ACESSO");
    TEnvioMDFe &envio = envioMDFe();
    // The manager's view of the manifest, written as the closure's: its last
    // word, whatever a concurrent local write (another user's cancellation
    // starting) left meanwhile.
    const auto registrarEncerramento = [&](const TRetornoManager &consulta) {
        // Only an "E" from the manager changes the stored status. Any other view is shown to the
        // user and leaves the manifest as it is.
        if (consulta.situacao == QLatin1String("E"))
            envio.setarSituacaoMDFeEncerramentoAceito(consulta);
        exibirRetornoMDFe(consulta);
    };
    exibirLog(tr("Configurando Encerramento..."), clBlack);
    TDatabase &db = Q_EncerramentoMDFe.Database();
    QString troca;           // the exchange as the log keeps it
    std::optional<QString> resposta;  // the manager's answer, when one came
    bool trocaFeita = false; // the closure's answer came (and was accepted)
    try {
        {
            // The inner braces end this transaction before the consult that follows, so the later
            // writes are not part of it and a failure there cannot undo it.
            TTransaction transacao(db);
            // DHEvento is the moment of the event with its offset, while DataEncerramento is just
            // the closing day. The place of closure is the issuer's state and municipality. The
            // sequence is fixed at 1.
            const ManagerFields campos = {
                {QStringLiteral("ChaveNota"), chave},
                {QStringLiteral("DHEvento"), texto(Q_EncerramentoMDFe, "DATA_HORA_EVENTO")},
                {QStringLiteral("NumProtocolo"), texto(Q_EncerramentoMDFe, "NUMERO_PROTOCOLO")},
                {QStringLiteral("SequenciaEvento"), QStringLiteral("1")},
                {QStringLiteral("DataEncerramento"), texto(Q_EncerramentoMDFe, "DATA_ENCERRAMENTO_MDFE")},
                {QStringLiteral("CodUfEncerramento"), inteiro(Q_EncerramentoMDFe, "EMITENTE_UF_CODIGO_IBGE")},
                {QStringLiteral("CodMunicipioEncerramento"), inteiro(Q_EncerramentoMDFe, "EMITENTE_MUNICIPIO_CODIGO")}};
            exibirLog(tr("Carregando dados Encerramento..."), clBlack);
            exibirLog(tr("Recebendo Retorno..."), clBlack);
            postarEvento(*this, QStringLiteral("/ManagerAPIWeb/mdfe/encerra"), campos, troca);
            resposta = troca;
            validaException(troca);
            exibirLog(troca, clRed);
            exibirLog(tr("Processando retorno..."), clBlack);
            transacao.Commit();
        }
        // Set after the commit. From here on an error means that the closure was accepted and only
        // its confirmation is missing, and the catch below chooses its recovery by this flag.
        trocaFeita = true;
        envio.registrarTroca(QStringLiteral("Encerramento"), numero, troca);
        const TRetornoManager consulta = envio.consultarMDFe(chave, qlonglong(idMdfe), numero);
        // An "E" is enough by itself. Any other status is believed only when the reply was
        // readable; an unreadable one is raised as an error, which leads to the recovery from the
        // closure's own answer.
        if (consulta.situacao != QLatin1String("E")
            && !consultaMDFeLegivel(consulta.retorno_completo, envio.rota().manager().delimitador()))
            throw Exception(textoConsultaIlegivel(TiposDocumento::MDFe(), numero));
        registrarEncerramento(consulta);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // Built while the exception and the answer are both at hand, because the recovery steps
        // below show it even when they settle the manifest.
        const QString msg = textoFalhaEvento(TiposDocumento::MDFe(), numero, e, resposta, delimitador, false);
        if (db.InTransaction())
            db.Rollback();
        if (!trocaFeita) {
            // Logged only in this branch, as an accepted exchange was logged already. When nothing
            // was exchanged, the failure text takes its place.
            envio.registrarTroca(QStringLiteral("Encerramento"), numero, troca.isEmpty() ? msg : troca);
            // The manager may have closed it though its answer was lost or
            // refused: its view, consulted at once, settles the manifest.
            if (!troca.isEmpty()) {
                // Reached only when something was exchanged. For example, if the manager closed
                // the manifest and the reply timed out, this consult returns "E", the status is
                // written and the method ends normally, so the loop continues with the next
                // manifest.
                try {
                    const TRetornoManager consulta = envio.consultarMDFe(chave, qlonglong(idMdfe), numero);
                    if (consulta.situacao == QLatin1String("E")) {
                        exibirLog(msg, clRed);
                        registrarEncerramento(consulta);
                        return;
                    }
                } catch (const EAbort &) {
                    throw;
                } catch (const std::exception &) {
                    // The closure's own failure is the one reported.
                }
            }
        } else if (const std::optional<TRetornoManager> aceito = EncerramentoAceito(
                       troca, delimitador, qlonglong(idMdfe), texto(Q_EncerramentoMDFe, "CHAVE_ACESSO"),
                       inteiro(Q_EncerramentoMDFe, "NUMERO_MDFE"),
                       QDate::fromString(texto(Q_EncerramentoMDFe, "DATA_ENCERRAMENTO_MDFE"),
                                         QStringLiteral("yyyy-MM-dd")))) {
            // The manager accepted the closure but the consult after it was
            // lost: its own answer settles the manifest (A to E), so the
            // event is not sent a second time.
            exibirLog(msg, clRed);
            // Stands in for the consult that failed: the closure's reply is turned into the same
            // kind of result and written by the same helper. If the reply does not prove
            // acceptance, the optional is empty and the error below is raised.
            registrarEncerramento(*aceito);
            return;
        }
        MessageDlg(tr("Ocorreu um erro durante o Encerramento da MDFe.") + kCR
                       + tr("Verifique a mensagem destacada em vermelho no campo \"Progresso\" !"),
                   TMsgDlgType::mtError, mbOK);
        // Ends the loop over the selection. Manifests closed before this one stay closed, and
        // encerrarFacade puts the text in the log that the dialog refers to.
        throw Exception(msg);
    }
}

void TF_eDoc::inserirCondutorMDFe()
{
    // Called for its effect on Q_MDFeSelecionado, which the loops below read; the returned query
    // is not needed.
    selecionarMDFe();
    const QVariant codigo = pesquisarCondutor();
    // A search closed without a choice gives no code, and the method ends quietly before anything
    // is logged.
    if (codigo.isNull() || codigo.toString().isEmpty())
        return;
    Q_DadosCondutorMDFe.Close();
    Q_DadosCondutorMDFe.ParamByName(QStringLiteral("codigo")).SetAsFloat(codigo.toDouble());
    Q_DadosCondutorMDFe.Open();
    exibirLog(tr("Configurando a Inserção do Condutor..."), clBlack);
    if (Q_DadosCondutorMDFe.IsEmpty()) {
        exibirLog(tr("Condutor ") + codigo.toString() + tr("não localizado..."), clRed);
        return;
    }
    // Opened again because the driver search may have stayed on screen for a while, and the
    // statuses checked next should be the current ones.
    Q_MDFeSelecionado.Close();
    Q_MDFeSelecionado.Open();
    // Every manifest outside A is named, and none gets the driver.
    QStringList foraDeA;
    // A full pass before any event is sent. With one loop for both, the manifests ahead of a
    // refused one would already have the new driver.
    for (Q_MDFeSelecionado.First(); !Q_MDFeSelecionado.Eof(); Q_MDFeSelecionado.Next()) {
        if (texto(Q_MDFeSelecionado, "SITUACAO_MDFE") != QLatin1String("A"))
            foraDeA << inteiro(Q_MDFeSelecionado, "NUMERO_MDFE") + QStringLiteral(" (")
                           + texto(Q_MDFeSelecionado, "DESCRICAO_SITUACAO") + QLatin1Char(')');
    }
    if (!foraDeA.isEmpty()) {
        aviso(TextoComDocumentos(
            tr("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação \"Autorizada\"!"),
            tr("MDFe(s)"), foraDeA));
        limparLog();
        return;
    }
    for (Q_MDFeSelecionado.First(); !Q_MDFeSelecionado.Eof(); Q_MDFeSelecionado.Next()) {
        exibirLog(tr("Configurando a Inserção do Condutor..."), clBlack);
        const double idMdfe = Q_MDFeSelecionado.FieldByName(QStringLiteral("ID_MDFE")).AsFloat();
        const QString numero = inteiro(Q_MDFeSelecionado, "NUMERO_MDFE");
        TDatabase &db = Q_DadosCondutorMDFe.Database();
        QString troca;  // the exchange as the log keeps it
        std::optional<QString> resposta;  // the manager's answer, when one came
        try {
            TTransaction transacao(db);
            // The closure query is used for its protocol and event time. Opening it again for each
            // manifest gives each event its own time instead of the first one's.
            Q_EncerramentoMDFe.Close();
            Q_EncerramentoMDFe.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(qlonglong(idMdfe));
            Q_EncerramentoMDFe.Open();
            const ManagerFields campos = {
                {QStringLiteral("ChaveNota"), texto(Q_MDFeSelecionado, "CHAVE_ACESSO")},
                {QStringLiteral("DHEvento"), texto(Q_EncerramentoMDFe, "DATA_HORA_EVENTO")},
                {QStringLiteral("NumProtocolo"), texto(Q_EncerramentoMDFe, "NUMERO_PROTOCOLO")},
                {QStringLiteral("SequenciaEvento"), QStringLiteral("1")},
                {QStringLiteral("Documento"), QStringLiteral("ICO")},
                {QStringLiteral("NomeCondutor"), texto(Q_DadosCondutorMDFe, "NOME")},
                {QStringLiteral("CPFCondutor"), texto(Q_DadosCondutorMDFe, "CPF_CNPJ")}};
            exibirLog(tr("Carregando dados Condutor..."), clBlack);
            exibirLog(tr("Recebendo Retorno..."), clBlack);
            postarEvento(*this, QStringLiteral("/ManagerAPIWeb/mdfe/inccond"), campos, troca);
            resposta = troca;
            validaException(troca);
            if (!Q_DadosCondutorMDFe.IsEmpty())
                gravarCondutorMDFe(Q_DadosCondutorMDFe, idMdfe);
            // The driver row is inserted only after the manager's answer passed validation, and
            // committed here. A refused event therefore leaves no local driver behind.
            transacao.Commit();
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            if (db.InTransaction())
                db.Rollback();
            envioMDFe().registrarTroca(QStringLiteral("Condutor"), numero, troca.isEmpty() ? MessageOf(e) : troca);
            // Leaves the loop, so later manifests are not tried. Those before it have been
            // committed one by one and keep the driver.
            throw Exception(textoFalhaEvento(TiposDocumento::MDFe(), numero, e, resposta, delimitador, false));
        }
        envioMDFe().registrarTroca(QStringLiteral("Condutor"), numero, troca);
    }
}

QVariant TF_eDoc::pesquisarCondutor()
{
    // Lists only employees whose function is the one configured for drivers. The outer join keeps
    // a driver without an entity record in the list, with a blank CPF. The caller uses the result
    // as the employee code.
    return F_PesquisaGlobal5->Open(
        QStringLiteral("select f.codigo_funcionario \"Código\", e.cpf_cnpj \"CPF\", f.nome \"Nome\""
                       " from kaldo_rh.funcionario f left join kaldo_ven.entidade e on e.id_entidade = f.id_entidade"
                       " where f.codigo_funcao in (select codigo_funcao_motorista from kaldo.config_kaldo)"
                       " order by f.codigo_funcionario"),
        1, 2, 3, pgWordSearch, QString());
}

// Expects condutor to stand on the driver's row. It does not commit, so inserirCondutorMDFe
// decides whether the row stays.
void TF_eDoc::gravarCondutorMDFe(TDataSet &condutor, double idMdfe)
{
    TQuery insere;
    insere.SQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_motorista (id_mdfe_motorista, id_mdfe, id_entidade, nome, cpf)"
        " values (nextval('kaldo_fis.sq_mdfe_motorista'), :id_mdfe, :id_entidade, :nome, :cpf)"));
    insere.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(qlonglong(idMdfe));
    insere.ParamByName(QStringLiteral("id_entidade")).SetAsFloat(condutor.FieldByName(QStringLiteral("ID_ENTIDADE")).AsFloat());
    insere.ParamByName(QStringLiteral("nome")).SetAsString(condutor.FieldByName(QStringLiteral("NOME")).AsString());
    insere.ParamByName(QStringLiteral("cpf")).SetAsString(condutor.FieldByName(QStringLiteral("CPF_CNPJ")).AsString());
    insere.ExecSQL();
}

// ---------------------------------------------------------------------------
// E-mail
// ---------------------------------------------------------------------------

void TF_eDoc::reenviarEmailFacade()
{
    // Each kind has its own checks and sending loop. The CT-e path confirms here, whereas service
    // notes and invoices are handed over at once to methods of their own.
    if (abaCTeAtiva()) {
        TQuery &selecao = selecionarCTe();
        verificaSelecaoReenviarEmailCTe(selecao);
        if (!ConsoleCampos::confirmaComDocumentos(tr("Deseja reenviar o email da CTe?"), tr("CTe(s)"), selecao,
                                                  "NUMERO_DOCUMENTO"))
            return;
        limparLog();
        ToolbarDesabilitada toolbar(*this);
        gerenciaReenvioEmailsCte(selecionarCTe());
        return;
    }
    if (!abaMDFeAtiva()) {
        if (abaNFSeAtiva())
            gerenciaReenvioemailsNFSe(selecionarNFSe());
        else
            reenviarEmailNFeSelecao();
        return;
    }
    TQuery &selecao = selecionarMDFe();
    verificaSelecaoReenviarEmailMDFe(selecao);
    if (!ConsoleCampos::confirmaComDocumentos(tr("Deseja reenviar o email da MDFe?"), tr("MDFe(s)"), selecao,
                                              "NUMERO_MDFE"))
        return;
    limparLog();
    ToolbarDesabilitada toolbar(*this);
    // The selection is obtained again after the confirmation, not taken from the reference read
    // before the dialog.
    gerenciaReenvioEmailsMDFe(selecionarMDFe());
}

void TF_eDoc::verificaSelecaoReenviarEmailMDFe(TQuery &query)
{
    int total = 0;
    // The status must be exactly "A" or "C". The test for the XML export compares only the first
    // letter, so the two do not accept the same rows.
    const QString lista = numerosFora(
        query, [](const QString &s) { return s == QLatin1String("A") || s == QLatin1String("C"); }, &total);
    if (!lista.isEmpty()) {
        aviso(tr("Para a(s) mdfe(s) ") + lista
              + tr(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de MDFes "
                   "Autorizadas ou Canceladas! "));
        Abort();
    }
    if (total == 0) {
        aviso(tr("Atenção! Selecione uma MDFe para prosseguir! "));
        Abort();
    }
}

void TF_eDoc::gerenciaReenvioEmailsMDFe(TQuery &query)
{
    // enviarEmailMDFe logs its own failures and does not pass them on, so one manifest that cannot
    // be mailed does not hold back the others.
    for (query.First(); !query.Eof(); query.Next())
        enviarEmailMDFe(texto(query, "CHAVE_ACESSO"), query.FieldByName(QStringLiteral("ID_MDFE")).AsFloat(),
                        inteiro(query, "NUMERO_MDFE"));
}

void TF_eDoc::enviarEmailMDFe(const QString &chaveAcesso, double idMdfe, const QString &numeroMdfe)
{
    const QString assunto = tr("Envio de Manifesto Eletrônico de Documentos Fiscais");
    const QString mensagem = tr("Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais");
    const QString anexaPdf = QStringLiteral("1");
    const QString emailCC, emailCCo;
    try {
        exibirLog(tr("Configurando envio de email..."), clBlack);
        exibirLog(tr("Carregando parâmetros..."), clBlack);
        Q_MDFeEmail.Close();
        Q_MDFeEmail.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(qlonglong(idMdfe));
        Q_MDFeEmail.Open();
        // Each address gets a request of its own, so recipients do not see one another and every
        // result is logged with its address. A manifest without addresses sends nothing and raises
        // no error.
        for (Q_MDFeEmail.First(); !Q_MDFeEmail.Eof(); Q_MDFeEmail.Next()) {
            const QString email = texto(Q_MDFeEmail, "EMAIL");
            ManagerFields campos;
            for (const auto &[nome, valor] : ManagerFields{{QStringLiteral("EmailDestinatario"), email},
                                                           {QStringLiteral("ChaveNota"), chaveAcesso},
                                                           {QStringLiteral("EmailCCo"), emailCCo},
                                                           {QStringLiteral("EmailCC"), emailCC},
                                                           {QStringLiteral("Assunto"), assunto},
                                                           {QStringLiteral("Texto"), mensagem},
                                                           {QStringLiteral("AnexaPDF"), anexaPdf}}) {
                // Fields without a value are left out of the request instead of being sent blank.
                if (!valor.isEmpty())
                    campos.append({nome, valor});
            }
            exibirLog(tr("Enviando email..."), clBlack);
            // The encoded-list body refuses a value with a line break
            // before anything is sent: a stored address could otherwise add
            // recipients or fields of its own.
            const QString retorno = managerPostListaCodificada(QStringLiteral("/ManagerAPIWeb/mdfe/email"), campos);
            exibirLog(tr("Recuperando retorno..."), clBlack);
            validaException(retorno);
            exibirLog(retorno + tr("! MDFe: ") + numeroMdfe + tr(" ! Destinatário :") + email, clGreen);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // The exception ends the loop over this manifest's addresses: if the second of three
        // fails, the third gets no message. The controls are enabled here because the error goes
        // no further.
        habilitaControles(true, false);
        exibirLog(MessageOf(e), clRed);
    }
}

// ---------------------------------------------------------------------------
// XML export
// ---------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoExportaXMLMDFe(TQuery &query)
{
    int total = 0;
    // Here the first letter decides, so any status beginning with "A" or "C" can be exported.
    // Refused numbers are reported before the check for an empty selection.
    const QString lista = numerosFora(
        query, [](const QString &s) { return s.startsWith(QLatin1Char('A')) || s.startsWith(QLatin1Char('C')); },
        &total);
    if (!lista.isEmpty()) {
        aviso(tr("O(s) MDFe(s) ") + lista
              + tr(" selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes Autorizados ou "
                   "Cancelados! "));
        Abort();
    }
    if (total == 0) {
        aviso(tr("Atenção! Selecione uma MDFe para prosseguir! "));
        Abort();
    }
}

void TF_eDoc::gerenciaExportacao(TQuery &query, const QString &caminho)
{
    // The caller must have checked the selection with the method for its kind; this one only picks
    // the exporter by tab and walks the rows.
    if (abaCTeAtiva()) {
        for (query.First(); !query.Eof(); query.Next())
            exportarXmlCTe(texto(query, "CHAVE_ACESSO"), caminho);
        return;
    }
    if (!abaMDFeAtiva()) {
        // Invoices and service notes.
        for (query.First(); !query.Eof(); query.Next())
            exportarXMLNFe(texto(query, "CHAVE_ACESSO"), caminho, query.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat());
        return;
    }
    // exportarXmlMDFe raises on failure, so the first manifest that fails ends the export. Files
    // already written stay in the folder.
    for (query.First(); !query.Eof(); query.Next())
        exportarXmlMDFe(texto(query, "CHAVE_ACESSO"), caminho);
}

void TF_eDoc::exportarXmlMDFe(const QString &chaveAcesso, const QString &caminho)
{
    try {
        exibirLog(tr("Recuperando XML"), clBlack);
        // The key goes into the query part of the address, so it is encoded there. For the file
        // name further down it is used as it is.
        const QString retorno =
            managerGet(QStringLiteral("/ManagerAPIWeb/mdfe/xml?ChaveNota=") + ManagerClient::valor(chaveAcesso));
        // Checked before the file is written, so an error reply is not saved under the name of a
        // manifest's XML.
        validaException(retorno);
        GravaArquivoXml(caminho, chaveAcesso + QStringLiteral(".xml"), retorno);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString msg = tr("Problemas ao exportar XML!") + kCR + MessageOf(e);
        MessageDlg(msg, TMsgDlgType::mtError, mbOK);
        habilitaControles(true, false);
        // The user has seen the message by now; raising it as well stops the loop in
        // gerenciaExportacao.
        throw Exception(msg);
    }
}

// ---------------------------------------------------------------------------
// Observations
// ---------------------------------------------------------------------------

void TF_eDoc::btnObservacaoMDFeClick()
{
    TQuery &selecao = selecionarMDFe();
    verificaSelecaoObservacoesMDFe(selecao);
    // Several manifests may be selected, but only the first one's observations are opened.
    selecao.First();
    Q_Observacoes.Close();
    // The other two ids are set to 0 so that a value left from an earlier use cannot bring up a
    // document of another kind.
    Q_Observacoes.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(0);
    Q_Observacoes.ParamByName(QStringLiteral("id_cte")).SetAsFloat(0);
    Q_Observacoes.ParamByName(QStringLiteral("id_mdfe")).SetAsFloat(selecao.FieldByName(QStringLiteral("ID_MDFE")).AsFloat());
    Q_Observacoes.Open();
    F_eDocObservacao = TForm::Create<TF_eDocObservacao>(this);
    // The form is reached through a global pointer, so it is freed and the pointer cleared whether
    // or not the dialog raised.
    try {
        F_eDocObservacao->ShowModal();
    } catch (...) {
        F_eDocObservacao->Free();
        F_eDocObservacao = nullptr;
        throw;
    }
    F_eDocObservacao->Free();
    F_eDocObservacao = nullptr;
}

void TF_eDoc::verificaSelecaoObservacoesMDFe(TQuery &selecao)
{
    int total = 0;
    // Only "D" passes. The row count is tested first this time, so an empty selection gets its own
    // message.
    const QString fora = numerosFora(selecao, [](const QString &s) { return s == QLatin1String("D"); }, &total);
    if (total == 0) {
        aviso(tr("Selecione um mdfe para prosseguir!"));
        Abort();
    }
    if (!fora.isEmpty()) {
        aviso(tr("Somente é permitido alterar observações de MDFe em digitaçao!"));
        Abort();
    }
}

// ---------------------------------------------------------------------------
// Emission mode
// ---------------------------------------------------------------------------

void TF_eDoc::alterarModoFacade(int indiceAnterior)
{
    // The combo has already changed when this runs, so the index before the change comes as an
    // argument. It is stored for the tab's own mode method, which needs it if the manager refuses.
    if (abaCTeAtiva()) {
        indiceModoAnteriorCTe = indiceAnterior;
        alterarModoCTe(formaEmissaoCTe().descricao);
        return;
    }
    if (abaNFeAtiva()) {
        indiceModoAnteriorNFe = indiceAnterior;
        alterarModoNFe(formaEmissao().descricao);
        HabilitarControleContingenciaEPEC(true);
        return;
    }
    if (!abaMDFeAtiva())
        return;
    indiceModoAnterior = indiceAnterior;
    // Index 0 is normal; every other index asks for contingency.
    alterarModoMDFe(comboModo->currentIndex() == 0 ? QStringLiteral("NORMAL") : QStringLiteral("CONTINGENCIA"));
}

void TF_eDoc::alterarModoMDFe(const QString &modo)
{
    // Taken and reset at once, so that a later direct call of this method does not put the combo
    // back to an index from an old change.
    const int anterior = indiceModoAnterior;
    indiceModoAnterior = -1;
    try {
        limparLog();
        exibirLog(tr("Solicitando alteração de modo ..."), clBlack);
        const QString retorno = managerGet(QStringLiteral("/ManagerAPIWeb/mdfe/modo?Modo=") + ManagerClient::valor(modo));
        exibirLog(tr("recuperando retorno ..."), clBlack);
        validaException(retorno);
        // The reason box changes only after both checks passed, so a refused change does not show
        // a box for a mode that is not in force.
        validarModo(retorno);
        if (modo.toUpper() != QLatin1String("NORMAL")) {
            GroupBoxMotivoContingencia->show();
            MessageDlg(tr("Modo de Emissão alterado com sucesso para Contingência ") + kCR
                           + tr("Informe o Motivo da Contingência."),
                       TMsgDlgType::mtInformation, mbOK);
        } else {
            GroupBoxMotivoContingencia->hide();
            MessageDlg(tr("Modo de Emissão alterado com sucesso para Normal"), TMsgDlgType::mtInformation, mbOK);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MessageDlg(tr("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!") + kCR
                       + MessageOf(e),
                   TMsgDlgType::mtError, mbOK);
        // The status query below is skipped while "Atualiza" waits for its
        // timer, so the combo goes back to the mode shown before the choice
        // first: the next send must not go out in a mode the manager refused.
        if (anterior >= 0 && anterior < comboModo->count()) {
            // Setting the index would otherwise emit the combo's change signal, which could start
            // another mode change in the middle of this recovery.
            const QSignalBlocker semEvento(comboModo);
            comboModo->setCurrentIndex(anterior);
            // The box follows the restored mode: a return to index 0 hides it, a return to any
            // other index shows it.
            GroupBoxMotivoContingencia->setVisible(anterior != 0);
        }
        try {
            // Asks the service for its state after the combo is back. A failure here is only
            // logged, as the refusal itself has already been reported.
            consultarStatusServicoMDFe();
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &falha) {
            exibirLog(MessageOf(falha), clRed);
        }
    }
}

// ---------------------------------------------------------------------------
// Carried-document guard
// ---------------------------------------------------------------------------

bool TF_eDoc::documentoEmMDFeAtivo(double idCte, double idNfe)
{
    // Any live manifest carrying the document blocks it, whatever the
    // order of rows: a re-issued trip has a cancelled and an authorised
    // manifest for the same document.
    TQuery ativo;
    // coalesce turns a missing status into a blank, which counts as live; without it NOT IN would
    // yield null and the row would be ignored. Everything except "D" and "C" blocks, closed
    // manifests included. A document with one manifest in "C" and one in "A" gives 1.
    ativo.SQL.SetText(QStringLiteral(
        "select case when exists (select 1 from kaldo_fis.mdfe m join kaldo_fis.mdfe_documento d on d.id_mdfe = m.id_mdfe"
        " where ((:id_cte = 0 and d.id_nota_fiscal = :id_nota_fiscal) or (:id_nota_fiscal = 0 and d.id_cte = :id_cte))"
        " and coalesce(m.situacao_mdfe, ' ') not in ('D', 'C')) then 1 else 0 end"));
    // One of the two ids must be 0, as the condition picks its branch by that. If both are above
    // zero no manifest matches and the document counts as free.
    ativo.ParamByName(QStringLiteral("id_cte")).SetAsFloat(idCte);
    ativo.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(idNfe);
    ativo.Open();
    // The select has no outer table, so it returns a single row and can be read without an
    // emptiness test.
    return ativo.Fields(0).AsInteger() > 0;
}

QString TF_eDoc::descricaoMDFeAtivo(double idCte, double idNfe)
{
    Q_MDFeDocumentos.Close();
    Q_MDFeDocumentos.ParamByName(QStringLiteral("id_cte")).SetAsFloat(idCte);
    Q_MDFeDocumentos.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(idNfe);
    Q_MDFeDocumentos.Open();
    // The live manifest's caption, whatever order the rows come in.
    for (Q_MDFeDocumentos.First(); !Q_MDFeDocumentos.Eof(); Q_MDFeDocumentos.Next()) {
        // Uses the same rule as documentoEmMDFeAtivo: a blank status counts as live. Keep the two
        // alike, or a document could be blocked without a caption to explain it.
        const QString s = texto(Q_MDFeDocumentos, "SITUACAO_MDFE").trimmed();
        if (s != QLatin1String("D") && s != QLatin1String("C"))
            return texto(Q_MDFeDocumentos, "DESCRICAO_SITUACAO");
    }
    // No live manifest carries the document, so there is no status to name.
    return {};
}
