// CT-e cancellation, e-mail and XML export of the console: the CT-e
// branches of the console's cancel, e-mail and export operations.
#include "edoc/U_eDoc.h"
#include "edoc/ConsoleCampos.h"
#include "edoc/U_eDocCancelamento.h"
#include "edoc/core/ExportaXml.h"
#include "edoc/core/RotaDocumento.h"
#include "platform/DialogService.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TField.h"

#include <QPlainTextEdit>

namespace {

// Separates the headline from the detail in the message boxes of cancelarCTe and exportarXmlCTe.
const QString kCR = QStringLiteral("\r");

using ConsoleCampos::aviso;

using ConsoleCampos::texto;

using ConsoleCampos::inteiro;

} // namespace

// Sets only the SQL text here; each query is opened later, after its parameter (id_cte or
// id_entidade) has been bound.
void TF_eDoc::criarComponentesCTeEventos()
{
    // The left joins keep the CT-e row even when its issuer, company or state is not found; cnpj
    // or fuso then come back null. data_cancelamento_cte falls back to the database clock when no
    // date is stored, and its mask must stay equal to the to_timestamp mask in cancelarCTeFiscal,
    // which parses this text again.
    Q_CancelamentoCTe.SQL.SetText(QStringLiteral(
        "select c.id_cte, c.numero_documento, c.justificativa_cancelamento, c.data_cancelamento, c.situacao,"
        " c.chave_acesso, e.cpf_cnpj cnpj,"
        " to_char(coalesce(c.data_cancelamento, kaldo.sysdate()), 'DD/MM/YYYY HH24:MI:SS') data_cancelamento_cte,"
        " es.fuso_horario fuso"
        " from kaldo_fis.cte c"
        " left join kaldo_ven.entidade e on e.id_entidade = c.emitente_id_entidade"
        " left join kaldo_fis.empresa em on em.codigo_empresa = c.codigo_empresa"
        " left join kaldo_mat.estado es on es.uf = em.uf"
        " where c.id_cte = :id_cte"));
    // The grouping folds rows that agree in all four columns, so a repeated registration of one
    // address yields one row.
    Q_email.SQL.SetText(QStringLiteral(
        "select ee.id_entidade, ee.email, ee.tipo_mail, ee.id_cliente_mail from kaldo_ven.entidade_email ee"
        " where ee.id_entidade = :id_entidade and ee.tipo_mail = 'FA'"
        " group by ee.id_entidade, ee.email, ee.tipo_mail, ee.id_cliente_mail"
        " order by ee.email"));
}

// ---------------------------------------------------------------------------
// Cancellation
// ---------------------------------------------------------------------------

void TF_eDoc::cancelarCTeSelecao()
{
    // Held by reference: the checks, the callbacks below and the endorsement all work on this one
    // dataset and share its cursor.
    TQuery &selecao = selecionarCTe();
    // Leaves through Abort() when the selection is refused, so the user is asked to confirm only a
    // selection that can proceed.
    verificaSelecaoCancelamentoCTe(selecao);
    if (!ConsoleCampos::confirmaComDocumentos(tr("Deseja realmente Cancelar esta(s) CTe(s)?"), tr("CTe(s)"), selecao,
                                              "NUMERO_DOCUMENTO"))
        return;
    executarCancelamento([] {}, [this, &selecao] { gerenciaCancelamentoCTe(selecao); },
                         [this, &selecao] { remarcarSelecaoCTe(selecao); });
    // Cancels the endorsement of every CT-e the run cancelled.
    averbarSeguroCTe(selecao);
    habilitaControles(true, false);
}

// Walks the selection once, gathering the numbers that are not authorized, the row count and
// whether one was issued in SCAN, and only then refuses. For rows 10 (A), 11 (C) and 12 (A) the
// message names 11 alone. A closed query counts as zero rows and ends in the "select a CT-e"
// refusal.
void TF_eDoc::verificaSelecaoCancelamentoCTe(TQuery &query)
{
    TipoReimpressaoCancelamento = QStringLiteral("0");
    QStringList numeros;
    int total = 0;
    bool scan = false;
    if (query.Active()) {
        for (query.First(); !query.Eof(); query.Next()) {
            ++total;
            // Trimmed, so a status padded with blanks still compares equal to "A".
            if (texto(query, "SITUACAO").trimmed() != QLatin1String("A"))
                numeros << inteiro(query, "NUMERO_DOCUMENTO");
            if (query.FieldByName(QStringLiteral("FORMA_EMISSAO")).AsInteger() == 3)
                scan = true;
        }
        // The walk left the cursor at the end; the steps that follow expect it on a row.
        query.First();
    }
    if (!numeros.isEmpty()) {
        aviso(tr("Não é permitido o cancelamento da(s) CTe(s) ") + numeros.join(QLatin1Char(','))
              + tr(" pois somente é permitido o cancelamento de CTe Autorizadas! "));
        Abort();
    }
    if (total == 0) {
        aviso(tr("Atenção! Selecione uma CTe para prosseguir! "));
        Abort();
    }
    // One SCAN document in the selection is enough to require the console to be in emission mode
    // 3.
    if (scan && formaEmissaoCTe().codigo != 3) {
        aviso(tr("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada "
                 "transmitida em Contigência SCAN "));
        Abort();
    }
}

// Asks for the justification once and uses it for the whole selection. A CT-e refused inside
// cancelarCTe just returns there and the loop goes on to the next; an exception from it ends the
// loop, and the remaining CT-es are not attempted.
void TF_eDoc::gerenciaCancelamentoCTe(TQuery &selecao)
{
    if (!justificativaCancelamentoConfirmada())
        return;
    consultarStatusServicoCTe();
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        cancelarCTe(selecao.FieldByName(QStringLiteral("ID_CTE")).AsFloat());
    remarcarSelecaoCTe(selecao);
}

// Cancels one CT-e in stages: checks that change nothing, the move to P, then one transaction
// holding the fiscal cancellation and either the direct write of C or the manager's accepted
// answer. Refusals return after a notice; a failure inside the transaction is logged, shown and
// raised again. On the manager route the final status is set after the commit.
void TF_eDoc::cancelarCTe(double id_cte)
{
    // Read again by id, because the selection may have been loaded before another user changed the
    // status.
    Q_CancelamentoCTe.Close();
    Q_CancelamentoCTe.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(qlonglong(id_cte));
    Q_CancelamentoCTe.Open();
    if (Q_CancelamentoCTe.IsEmpty() || texto(Q_CancelamentoCTe, "SITUACAO") != QLatin1String("A")) {
        aviso(ConsoleCampos::recusaDoDocumento(tr("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!"),
                                               tr("CTe(s)"), Q_CancelamentoCTe, "NUMERO_DOCUMENTO", "SITUACAO",
                                               qlonglong(id_cte)));
        return;
    }
    // This check and the next come before the move to P, so a refusal leaves the CT-e as it was.
    if (documentoEmMDFeAtivo(id_cte, 0)) {
        const QString descricao = descricaoMDFeAtivo(id_cte, 0);
        aviso(tr("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação \"")
              + descricao + QStringLiteral("\"!"));
        return;
    }
    if (possuiTituloBaixado(id_cte)) {
        aviso(tr("Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor cancele a "
                 "baixa do Titulo se quiser continuar o Cancelamento!\""));
        return;
    }
    // P is committed on its own, and only from A: should the answer be
    // lost, the resolve reads the manager's view of the CT-e (and its
    // cancellation protocol); who transmitted it stays. A CT-e another user
    // moved is not sent.
    try {
        setarSituacaoCTeProcessamentoCancelamento(id_cte);
    } catch (const EDocumentoAlterado &e) {
        // Only logged, not raised, so the loop in gerenciaCancelamentoCTe carries on with the next
        // CT-e.
        exibirLog(e.Message(), clRed);
        return;
    }
    // Cleared so that the previous CT-e's message is not taken for this one's if no answer
    // arrives.
    RetornoCancelamento.clear();
    const QString numero = inteiro(Q_CancelamentoCTe, "NUMERO_DOCUMENTO");
    QString troca;  // the exchange as the log keeps it, written after the transaction
    exibirLog(tr("Configurando Cancelamento..."), clBlack);
    const QString chave = texto(Q_CancelamentoCTe, "CHAVE_ACESSO");
    TDatabase &db = Q_CancelamentoCTe.Database();
    // The fiscal package gets the fallback justification when the dialog's
    // is empty; the manager gets the dialog's own.
    const QString justificativaDialogo = JustificativaCancelamento;
    // Unless the manager answered with its word, a cancellation that ends
    // without C may have been carried out: its P says so, whatever a
    // concurrent resolve wrote from an earlier consult.
    bool respondeu = false;
    std::optional<QString> resposta;  // the manager's answer, when one came
    try {
        TTransaction transacao(db);
        // Runs before the manager is contacted: if the database refuses the fiscal cancellation,
        // the exception leaves before any request is sent.
        cancelarCTeFiscal(int(id_cte), texto(Q_CancelamentoCTe, "DATA_CANCELAMENTO_CTE"));
        if (documentoEmitidoForaSistema(id_cte) != 0) {
            // No manager request for a CT-e issued elsewhere: its final
            // status is written here, or it would stay in P and a later
            // resolve would discard it.
            // From this cancellation's P only.
            TRotaDocumento rota(IdHTTP1, TiposDocumento::CTe());
            // The route supplies two pieces of this SQL: the fragment placed at %1 after the
            // status, and the condition appended to the where clause, which works with the
            // :situacao_lida bound below.
            TQuery cancela;
            cancela.SQL.SetText(QStringLiteral(
                "update kaldo_fis.cte set situacao = 'C'%1, justificativa_cancelamento = :justificativa,"
                " usuario_cancelamento = trim(upper(session_user)),"
                " data_cancelamento = coalesce(data_cancelamento, kaldo.sysdate())"
                " where id_cte = :id_cte").arg(rota.semOperacao())
                                + rota.condicaoLida());
            // The member, not justificativaDialogo: cancelarCTeFiscal may have filled it with the
            // stored or the default text.
            cancela.ParamByName(QStringLiteral("justificativa")).SetAsString(JustificativaCancelamento);
            cancela.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(qlonglong(id_cte));
            cancela.ParamByName(QStringLiteral("situacao_lida")).SetAsString(EstadoDocumento::Cancelamento);
            cancela.ExecSQL();
            // Stands before Commit, so an exception raised here goes to the handler below instead
            // of being followed by a commit.
            rota.exigirAlteracao(cancela, qlonglong(id_cte));
            transacao.Commit();
            // C is already written, so neither the exchange log nor setarSituacaoCTeCancelado
            // applies to this route.
            return;
        }
        // The parameters are loaded on first need. If they stay closed or lack edoc_grupo, the
        // group is sent as an empty string.
        if (!Q_Parametros.Active() && queryPrincipal())
            configurarManager();
        const TField *grupo = Q_Parametros.Active() ? Q_Parametros.FindField(QStringLiteral("edoc_grupo")) : nullptr;
        const ManagerFields campos = {{QStringLiteral("ChaveNota"), chave},
                                      {QStringLiteral("Justificativa"), justificativaDialogo},
                                      {QStringLiteral("fuso"), texto(Q_CancelamentoCTe, "FUSO")},
                                      {QStringLiteral("CNPJ"), texto(Q_CancelamentoCTe, "CNPJ")},
                                      {QStringLiteral("Grupo"), grupo ? grupo->AsString() : QString()}};
        exibirLog(tr("Carregando dados Cancelamento..."), clBlack);
        exibirLog(tr("Recebendo Retorno..."), clBlack);
        QString retorno;
        try {
            retorno = managerPostCampos(QStringLiteral("/ManagerAPIWeb/cte/cancela"), campos, false);
        } catch (const std::exception &e) {
            // With no answer to log, the error text takes its place as the record of the exchange.
            troca = MessageOf(e);
            throw;
        }
        // The answer is stored before the checks that may raise, so the handler can still log it
        // and build its message from it.
        troca = retorno;
        resposta = retorno;
        respondeu = RespostaDeEvento(retorno, delimitador);
        validaException(retorno);
        QString codigo;
        validaRetornoCancelamentoCTe(retorno, codigo, id_cte);
        // Reached only with an accepted code, so the fiscal cancellation and the recorded
        // acceptance are committed together.
        transacao.Commit();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString msg = textoFalhaEvento(TiposDocumento::CTe(), numero, e, resposta, delimitador, true);
        // The TTransaction object has already gone out of scope when a handler runs, hence the
        // question whether a transaction is still open. The P set earlier is outside it and is not
        // undone.
        if (db.InTransaction())
            db.Rollback();
        // Empty when the failure came before the manager call, for instance from
        // cancelarCTeFiscal; there is no exchange to record then.
        if (!troca.isEmpty())
            registrarTrocaCTe(QStringLiteral("Cancelamento"), numero, troca);
        if (!respondeu)
            marcarCancelamentoSemResposta(TiposDocumento::CTe(), qlonglong(id_cte));
        MessageDlg(tr("Ocorreu um erro durante o cancelamento da CTe.") + kCR
                       + tr("Verifique a mensagem destacada em vermelho no campo \"Progresso\" !"),
                   TMsgDlgType::mtError, mbOK);
        // Carries the composed text to the caller and stops the run over the selection.
        throw Exception(msg);
    }
    registrarTrocaCTe(QStringLiteral("Cancelamento"), numero, troca);
    setarSituacaoCTeCancelado(id_cte, chave, QStringLiteral("N"), numero);
}

// True as soon as one receivable of the CT-e has a received amount: titles with 0 and 50.00 give
// 1. The select has no from clause of its own, so it returns exactly one row and needs no test for
// an empty result.
bool TF_eDoc::possuiTituloBaixado(double id_cte)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "select case when exists (select 1 from kaldo_fis.cte_titulo_receber t where t.id_cte = :id_cte"
        " and kaldo_fin_pkg_titulo_receber.valor_recebido_todos(t.sequencial_titulo_receber) > 0)"
        " then 1 else 0 end"));
    q.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(qlonglong(id_cte));
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

// A null flag or a CT-e without a matching category gives 0, which sends the cancellation through
// the manager.
int TF_eDoc::documentoEmitidoForaSistema(double id_cte)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "select coalesce(k.documento_emitido_fora_sistema, 0) from kaldo_fis.cte c"
        " join kaldo_fis.categoria_cte k on k.id_categoria_cte = c.id_categoria_cte where c.id_cte = :id_cte"));
    q.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(qlonglong(id_cte));
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// Settles the justification and then runs the cancellation in the database. It relies on
// Q_CancelamentoCTe being open on this CT-e and on the caller's transaction.
void TF_eDoc::cancelarCTeFiscal(int id_cte, const QString &dataCancelamento)
{
    // Blank dialog text gives way to the justification stored on the CT-e, and a null stored one
    // to the fixed text. The result is kept in the member because the steps after this call save
    // it too.
    if (JustificativaCancelamento.trimmed().isEmpty()) {
        const QString guardada = texto(Q_CancelamentoCTe, "JUSTIFICATIVA_CANCELAMENTO");
        JustificativaCancelamento =
            Q_CancelamentoCTe.FieldByName(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO")).IsNull()
                ? tr("Erro na Digitação da Nota Fiscal")
                : guardada;
    }
    try {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "select kaldo_pkg_kaldo.set_usuario(session_user::text),"
            " kaldo_fis_pkg_cte.cancelar_cte(:id_cte, to_timestamp(:data, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0), 'C')"));
        q.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(id_cte);
        q.ParamByName(QStringLiteral("data")).SetAsString(dataCancelamento);
        // Open rather than ExecSQL, since the functions are called from a select list and return a
        // row.
        q.Open();
    } catch (const std::exception &e) {
        throw Exception(MessageOf(e));
    }
}

// Accepts codes 101 and 135 and raises for others, with the parsed message or, if that is empty,
// the raw answer. The code and RetornoCancelamento are set before the test, so they are filled for
// a rejection as well.
void TF_eDoc::validaRetornoCancelamentoCTe(const QString &retorno, QString &codigo, double id_cte)
{
    const TRetornoEvento evento = LerRetornoEvento(retorno, delimitador);
    codigo = evento.codigo;
    RetornoCancelamento = evento.mensagem;
    if (codigo != QLatin1String("101") && codigo != QLatin1String("135"))
        throw Exception(evento.mensagem.isEmpty() ? retorno : evento.mensagem);
    // Written inside the transaction cancelarCTe opened; it becomes permanent with that method's
    // Commit.
    GravarCancelamentoAceito(TiposDocumento::CTe(), qlonglong(id_cte), evento.protocolo, JustificativaCancelamento);
    exibirLog(QString(), clGreen);
    exibirLog(evento.mensagem, clGreen);
}

// ---------------------------------------------------------------------------
// E-mail
// ---------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoReenviarEmailCTe(TQuery &query)
{
    // The rule itself is in the helper; this method supplies only the CT-e wording of its two
    // refusals.
    ConsoleCampos::exigirAutorizadasOuCanceladas(
        query, tr("Para a(s) cte(s) "),
        tr(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de CTes "
           "Autorizadas ou Canceladas! "),
        tr("Atenção! Selecione uma CTe para prosseguir! "));
}

// Sends each selected CT-e to its TOMADOR_PAPEL party. The value picks a column prefix: 3 gives
// DESTINATARIO, so the entity is read from DESTINATARIO_ID_ENTIDADE and the name from
// DESTINATARIO_RAZAO_SOCIAL.
void TF_eDoc::gerenciaReenvioEmailsCte(TQuery &query)
{
    // The position in this table is the stored value of TOMADOR_PAPEL; reordering it would address
    // the wrong party.
    static const char *const papeis[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "TOMADOR"};
    for (query.First(); !query.Eof(); query.Next()) {
        const TField &papel = query.FieldByName(QStringLiteral("TOMADOR_PAPEL"));
        // Null becomes -1 so that it is not mistaken for 0, the REMETENTE. Null and values outside
        // 0 to 4 keep entity 0 and an empty name, and the send is still called with them.
        const int indice = papel.IsNull() ? -1 : papel.AsInteger();
        double entidade = 0;
        QString nome;
        if (indice >= 0 && indice < 5) {
            const QString prefixo = QString::fromLatin1(papeis[indice]);
            entidade = query.FieldByName(prefixo + QStringLiteral("_ID_ENTIDADE")).AsFloat();
            nome = query.FieldByName(prefixo + QStringLiteral("_RAZAO_SOCIAL")).AsString();
        }
        enviarEmailCTe(texto(query, "CHAVE_ACESSO"), nome, inteiro(query, "NUMERO_DOCUMENTO"), entidade);
    }
}

void TF_eDoc::enviarEmailCTe(const QString &chave, const QString &nome, const QString &numero, double entidade)
{
    const ManagerFields campos = {{QStringLiteral("ChaveNota"), chave},
                                  {QStringLiteral("EmailCCo"), QString()},
                                  {QStringLiteral("EmailCC"), QString()},
                                  {QStringLiteral("Assunto"), tr("Envio de Conhecimento Transporte Eletrônico CT-e: ") + numero},
                                  {QStringLiteral("Texto"), tr("Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico")},
                                  {QStringLiteral("AnexaPDF"), QStringLiteral("1")}};
    // The callback builds the text for each answer, adding the CT-e number and recipient. It
    // captures by reference, so it may be used only while this call is running.
    enviarEmailsFaturamento(QStringLiteral("/ManagerAPIWeb/cte/email"), entidade, campos,
                            tr("Não existe email cadastrado para destinatário: ") + nome + tr(", cte :") + numero,
                            [&](const QString &retorno, const QString &) -> QString {
                                return retorno + tr("! CTe: ") + numero + tr(" ! Destinatário :") + nome;
                            });
}

// ---------------------------------------------------------------------------
// XML export
// ---------------------------------------------------------------------------

void TF_eDoc::exportarXmlCTe(const QString &chave, const QString &pasta)
{
    try {
        exibirLog(tr("Recuperando XML"), clBlack);
        if (!Q_Parametros.Active() && queryPrincipal())
            configurarManager();
        // A parameter that is not loaded or does not exist reads as an empty string instead of
        // raising.
        const auto parametro = [this](const char *campo) {
            const TField *f = Q_Parametros.Active() ? Q_Parametros.FindField(QString::fromLatin1(campo)) : nullptr;
            return f ? f->AsString() : QString();
        };
        const QString retorno = managerGet(QStringLiteral("/ManagerAPIWeb/cte/xml?Grupo=")
                                           + ManagerClient::valor(parametro("edoc_grupo"))
                                           + QStringLiteral("&CNPJ=") + ManagerClient::valor(parametro("cnpj"))
                                           + QStringLiteral("&chavenota=") + ManagerClient::valor(chave));
        // Checked before the file is written, so an exception here leaves no error answer saved
        // under the CT-e's key.
        validaException(retorno);
        GravaArquivoXml(pasta, chave + QStringLiteral(".xml"), retorno);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString msg = tr("Problemas ao exportar XML!") + kCR + MessageOf(e);
        // The user is told and the controls are released first; the exception then keeps the
        // caller from treating the export as done.
        MessageDlg(msg, TMsgDlgType::mtError, mbOK);
        habilitaControles(true, false);
        throw Exception(msg);
    }
}
