// NF-e and NFS-e cancellation, e-mail resend and XML export of the console:
// the invoice branches of its cancel, e-mail and export operations (the
// NF-e, load-list, purchase-order and NFS-e tabs). The database work lives
// in edoc/core (TEnvioNFe, CancelamentoNota, ExportaXml); these methods keep
// the checks and boxes that talk to the user.
#include "edoc/U_eDoc.h"
#include "edoc/ConsoleCampos.h"
#include "edoc/U_eDocCancelamento.h"
#include "edoc/core/CancelamentoNota.h"
#include "edoc/core/ExportaXml.h"
#include "edoc/core/NFeEnvio.h"
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/SeguimentosNFe.h"
#include "platform/DialogService.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TField.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <optional>

namespace {

const QString kCR = QStringLiteral("\r");

using ConsoleCampos::aviso;
using ConsoleCampos::inteiro;
using ConsoleCampos::texto;

using ConsoleCampos::inteiroDe;
using ConsoleCampos::textoDe;

} // namespace

// Sets the text of Q_cancelamento, which the cancellation and the NFS-e export both open, so this
// has to run before either of them.
void TF_eDoc::criarComponentesNFeEventos()
{
    // The query loads one invoice by id. A note with no cancellation date gets the database's
    // current time instead, so data_cancelamento_nfe is filled for every row found and can be
    // handed on as text to the cancellation itself.
    Q_cancelamento.SQL.SetText(QStringLiteral(
        "/*PRG# 9035*/ select n.chave_acesso, n.id_nota_fiscal, n.numero_documento, n.serie, n.situacao,"
        " n.justificativa_cancelamento, n.data_emissao,"
        " to_char(coalesce(n.data_cancelamento, kaldo.sysdate()), 'DD/MM/YYYY HH24:MI:SS') data_cancelamento_nfe"
        " from kaldo_nfe.nota_fiscal n where n.id_nota_fiscal = cast(:id_nota_fiscal as bigint)"));
}

// ---------------------------------------------------------------------------
// Cancellation
// ---------------------------------------------------------------------------

void TF_eDoc::cancelarNFeSelecao()
{
    // The NFS-e tab cancels its current note: the question names it, and the
    // ticked notes it leaves out.
    const bool nfse = abaNFSeAtiva();
    // Stays empty on lists other than the NFS-e one, and then the question gets no extra sentence.
    const QStringList deFora = listaDeNotas() == &Q_NFSe ? nfseMarcadasForaDaLinha() : QStringList();
    TQuery &selecao = entregarNotas();
    // A refused selection leaves here through Abort(), so the question below is only asked about a
    // selection that passed.
    verificaSelecaoCancelamento(selecao);
    QString pergunta = TextoComDocumentos(tr("Deseja realmente Cancelar esta(s) NFe(s)?"),
                                          nfse ? tr("NFSe(s)") : tr("NFe(s)"),
                                          ConsoleCampos::numerosDaSelecao(selecao, "NUMERO_DOCUMENTO"));
    if (!deFora.isEmpty())
        pergunta += QStringLiteral("\r\r")
                    + tr("Somente a NFSe da linha atual será cancelada; a(s) NFSe(s) marcada(s) %1 não.")
                          .arg(deFora.join(QStringLiteral(", ")));
    if (MessageDlg(pergunta, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The work goes in as steps: nothing for the first, the cancellation and then the trip
    // integration for the second, the re-marking of the selection for the third. An exception out
    // of gerenciaCancelamento skips the trip integration.
    executarCancelamento(
        [] {},
        [this, &selecao] {
            gerenciaCancelamento(selecao);
            if (utilizaSistemaMonitoramento)
                SeguimentosNFe::Instance().cancelarIntegracaoViagem(*this);
        },
        [this, &selecao] { marcarSelecaoNFe(selecao); });
    if (CancelamentoConfirmado && TabVisible(TabSheetNFe))
        GroupCancelamento->show();
    habilitaControles(true, false);
}

// Asked both by the check and by the cancelling loop, so that a note left out of the one is left
// out of the other.
bool TF_eDoc::VerificaBO(int AID_NFe)
{
    return possuiOcorrenciaDevolucao(AID_NFe);
}

// Walks the selection once, collecting what is wrong, and only then refuses, so the user gets one
// box for all the notes not authorised. The walk starts at the row the query stands on, so callers
// hand it over at its first row.
void TF_eDoc::verificaSelecaoCancelamento(TQuery &query)
{
    // Reset for each selection; a single counted note of document type 1 is enough to turn it to
    // "1".
    TipoReimpressaoCancelamento = QStringLiteral("0");
    QStringList recusadas;
    int total = 0;
    bool scan = false;
    if (query.Active()) {
        for (; !query.Eof(); query.Next()) {
            if (VerificaBO(query.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsInteger())) {
                // The number is padded with zeros to eight digits: 1234 shows as 00001234.
                MessageDlg(tr("Nota fiscal [%1] \rcontem Ocorrencia de Devolução não podendo ser cancelada!")
                               .arg(query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsLargeInt(), 8, 10, QLatin1Char('0')),
                           TMsgDlgType::mtInformation, mbOK);
                // Such a note is neither refused nor counted. A selection holding nothing else
                // therefore ends with total at 0 and is turned away as if no note had been
                // selected.
                continue;
            }
            if (texto(query, "SITUACAO").trimmed() != QLatin1String("A"))
                recusadas << inteiro(query, "NUMERO_DOCUMENTO");
            if (texto(query, "TIPO_DOCUMENTO").trimmed() == QLatin1String("1"))
                TipoReimpressaoCancelamento = QStringLiteral("1");
            ++total;
            scan = scan || query.FieldByName(QStringLiteral("FORMA_EMISSAO")).AsInteger() == 3;
        }
        // Rewound because the walk left the query at its end, and the caller goes on to list the
        // document numbers from it.
        query.First();
    }
    // Abort() raises EAbort, the exception that carries no message of its own, so nothing after a
    // call to recusar runs and the box shown here is the only one.
    const auto recusar = [](const QString &texto) {
        aviso(texto);
        Abort();
    };
    // Tested before the count: notes 101 and 102 not in situation A are reported together as
    // "101,102".
    if (!recusadas.isEmpty())
        recusar(tr("Não é permitido o cancelamento da(s) nota(s) ") + recusadas.join(QLatin1Char(','))
                + tr(" pois somente é permitido o cancelamento de notas fiscais Autorizadas! "));
    // Also reached with a query that is not open, since total then keeps its 0.
    if (total == 0)
        recusar(tr("Atenção! Selecione uma nota para prosseguir! "));
    // One note with FORMA_EMISSAO 3 is enough to require that the console itself be in mode 3.
    if (scan && formaEmissao().codigo != 3)
        recusar(tr("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada "
                   "transmitida em Contigência SCAN "));
    if (V_ValidaSigSifApuracaoFechamentoAbate)
        recusar(tr("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. "
                   "Caso seja necessário reabra a apuração.!"));
    if (V_ExistGuiaRecolhimento)
        recusar(tr("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) "
                   "de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de "
                   "prosseguir com o cancelamento."));
}

// Cancels the selection note by note. A note refused inside cancelarNFe returns normally and the
// loop goes on, but a failure is thrown: the notes after it are not tried, and those committed
// before it stay cancelled.
void TF_eDoc::gerenciaCancelamento(TQuery &query)
{
    // Closed first so that the Open below reads the parameters of the company set here and not
    // those of an earlier one.
    Q_ParametrosVendas.Close();
    TQuery *principal = queryPrincipal();
    // The company comes from the loaded parameters, else from the tab's main query, else it is 0.
    const int empresa = Q_Parametros.Active() && !Q_Parametros.IsEmpty() ? inteiroDe(Q_Parametros, "codigo_empresa")
                        : principal ? inteiroDe(*principal, "codigo_empresa")
                                    : 0;
    Q_ParametrosVendas.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
    Q_ParametrosVendas.Open();
    // Asked once, ahead of the loop: the answer serves the whole selection, and a user who backs
    // out leaves every note as it was.
    if (!justificativaCancelamentoConfirmada())
        return;
    // With utiliza_nfe at 0 the note is cancelled in the database alone, without a request to the
    // manager.
    const bool comManager = inteiroDe(Q_ParametrosVendas, "utiliza_nfe") != 0;
    for (query.First(); !query.Eof(); query.Next()) {
        // The id travels as a double, which holds whole numbers exactly up to 2^53, and is turned
        // back into a 64-bit integer where a query needs it.
        const double id = query.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat();
        // The check told the user of a note with a return-occurrence report:
        // it stays as it is while the others are cancelled.
        if (VerificaBO(int(id)))
            continue;
        if (comManager)
            cancelarNFe(texto(query, "CHAVE_ACESSO"), id);
        else
            cancelarNotaSemManager(id);
    }
    marcarSelecaoNFe(query);
}

namespace {

// The dialog's values for the invoice of Q_cancelamento: in the list of
// reader-loaded documents each invoice has its own reception (withdrawal)
// or destination order (re-billing), otherwise the dialog's single ones.
TCancelamentoNFe cancelamentoDaNota(TF_eDoc &console)
{
    // Built anew at each use, because the stored justification and the selected row can differ
    // from one note to the next.
    TCancelamentoNFe c;
    c.reimprime = ReimprimeCancelamento;
    c.motivo = MotivoCancelamento;
    const TQuery &nota = console.Q_cancelamento;
    // With no row loaded an invalid QVariant is passed, which stands for no stored justification.
    c.justificativa = justificativaCancelamentoNota(
        JustificativaCancelamento,
        nota.Active() && !nota.IsEmpty() ? nota.FieldByName(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO")).Value()
                                         : QVariant());
    // The form pointer is tested before its flag, since the values may be asked for while no
    // dialog exists.
    if (F_eDocCancelamento && F_eDocCancelamento->vVariosDocumentosComLeitor) {
        const TQuery &linha = console.Q_NFeSelecionada;
        // Exactly one of the two links is taken from the row and the other is sent as 0. With
        // motive "D" and reception 55 the result is recepcaoFisica 55 and pedidoDestino 0; with
        // another motive the reception is 0 and the destination order is read.
        const bool desistencia = MotivoCancelamento == QLatin1String("D");
        c.recepcaoFisica = desistencia ? inteiroDe(linha, "id_recepcao_produto") : 0;
        c.pedidoDestino = desistencia ? 0 : inteiroDe(linha, "sequencial_pedido_destino");
    } else {
        c.recepcaoFisica = RecepcaoFisicaCancelamento;
        c.pedidoDestino = PedidoDestinoCancelamento;
    }
    return c;
}

} // namespace

// Runs in a fixed order: re-read the note, refuse what can't be cancelled, mark it P, do the
// database work in an open transaction, ask the manager, then commit or drop that work by the
// answer. Refusals return to the caller; failures end in an Exception.
void TF_eDoc::cancelarNFe(const QString &chave_acesso, double id_nota_fiscal)
{
    // Reopened for this id so that the situation tested is the one in the database now, not the
    // one the list showed when it was loaded.
    Q_cancelamento.Close();
    Q_cancelamento.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(qlonglong(id_nota_fiscal));
    Q_cancelamento.Open();
    if (Q_cancelamento.IsEmpty() || texto(Q_cancelamento, "SITUACAO") != QLatin1String("A")) {
        aviso(ConsoleCampos::recusaDoDocumento(
            tr("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!"),
            abaNFSeAtiva() ? tr("NFSe(s)") : tr("NFe(s)"), Q_cancelamento, "NUMERO_DOCUMENTO", "SITUACAO",
            qlonglong(id_nota_fiscal)));
        return;
    }
    // Tested before the change to P, so an invoice tied to an active MDF-e keeps its situation A.
    if (documentoEmMDFeAtivo(0, id_nota_fiscal)) {
        aviso(tr("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a situação \"")
              + descricaoMDFeAtivo(0, id_nota_fiscal) + QStringLiteral("\"!"));
        return;
    }
    // Read once and kept: the fields sent, the route, the reading of the answer and the log rows
    // all have to follow the same kind of document.
    const bool nfse = abaNFSeAtiva();
    TEnvioNFe &envio = envioNFePreparado();
    // P is committed on its own, and only from A: should the answer be
    // lost, the resolve reads the manager's view of the invoice; who
    // transmitted it stays. An invoice another user moved is not sent.
    try {
        envio.setarSituacaoNFeProcessamentoCancelamento(qlonglong(id_nota_fiscal));
    } catch (const EDocumentoAlterado &e) {
        // Only logged, not thrown, so a selection goes on with its next note.
        exibirLog(e.Message(), clRed);
        return;
    }
    RetornoCancelamento.clear();
    if (!CancelamentoConfirmado)
        return;
    const QString numero = inteiro(Q_cancelamento, "NUMERO_DOCUMENTO");
    // The exchanges' log rows (the request and the consult after it),
    // written once the transaction is over (a row would join it).
    QString troca;
    QList<QPair<QString, QString>> trocas;
    const auto registrarCancelamento = [&]() {
        // The consults are gathered while the request's text waits in troca; prepending puts the
        // request back in front, in the order the exchanges took place.
        if (!troca.isEmpty())
            trocas.prepend({QStringLiteral("Cancelamento"), troca});
        troca.clear();
        TRotaDocumento rotaNFSe(IdHTTP1, TiposDocumento::NFSe());
        for (const auto &[operacao, texto] : std::as_const(trocas))
            (nfse ? rotaNFSe : envio.rota()).registrarTroca(operacao, numero, texto);
        // Emptied after writing, because the catch below calls this again: an error raised after
        // the commit would otherwise log the same exchanges twice.
        trocas.clear();
    };
    const TRotaDocumento::Registro consultaAdiada = [&](const QString &texto, bool) {
        trocas.append({QStringLiteral("Consulta"), texto});
    };
    // Unless the manager answered with its refusal, a cancellation that ends
    // without C may have been carried out: its P says so, whatever a
    // concurrent resolve wrote from an earlier consult.
    bool recusado = false;
    // Stays empty when the request itself failed, which lets the error text tell an unanswered
    // request from an answer that was refused or unreadable.
    std::optional<QString> resposta;  // the manager's answer, when one came
    const auto semConfirmacao = [&] {
        if (!recusado)
            marcarCancelamentoSemResposta(envio.rota().tipo(), qlonglong(id_nota_fiscal));
    };
    TDatabase &db = Q_cancelamento.Database();
    try {
        exibirLog(tr("Configurando Cancelamento..."), clBlack);
        // Held over the request, so the rows the package touched stay locked
        // until the manager's answer decides; the time-out bounds the wait.
        std::optional<TTransaction> transacao(std::in_place, db);
        // Done ahead of the request: if the database refuses the cancellation, the exception
        // leaves before anything is sent to the manager.
        executarCancelamentoNota(id_nota_fiscal, texto(Q_cancelamento, "DATA_CANCELAMENTO_NFE"));
        // The CNPJ and group read next come from Q_Parametros, so it is loaded here if no earlier
        // step did so.
        if (!Q_Parametros.Active() && queryPrincipal())
            configurarManager();
        const QString cnpj = textoDe(Q_Parametros, "cnpj");
        const QString grupo = textoDe(Q_Parametros, "edoc_grupo");
        // A service note is identified by city, RPS series, number and integration id; an NF-e
        // goes by its access key and must carry the justification.
        const ManagerFields campos =
            nfse ? ManagerFields{{QStringLiteral("NomeCidade"), textoDe(Q_Parametros, "cidade")},
                                 {QStringLiteral("SerieRPS"), texto(Q_cancelamento, "SERIE")},
                                 {QStringLiteral("NumRPS"), inteiro(Q_cancelamento, "NUMERO_DOCUMENTO")},
                                 {QStringLiteral("IDIntegracao"), QString::number(qlonglong(id_nota_fiscal))},
                                 {QStringLiteral("CNPJ"), cnpj},
                                 {QStringLiteral("Grupo"), grupo}}
                 : ManagerFields{{QStringLiteral("ChaveNota"), chave_acesso},
                                 {QStringLiteral("Justificativa"), cancelamentoDaNota(*this).justificativa},
                                 {QStringLiteral("CNPJ"), cnpj},
                                 {QStringLiteral("Grupo"), grupo}};
        exibirLog(tr("Carregando dados Cancelamento..."), clBlack);
        exibirLog(tr("Recebendo Retorno..."), clBlack);
        QString retorno;
        try {
            retorno = managerPostCampos(
                nfse ? QStringLiteral("/ManagerAPIWeb/nfse/cancela") : QStringLiteral("/ManagerAPIWeb/nfe/cancela"),
                campos, false);
        } catch (const std::exception &e) {
            // The error text takes the place of the answer, so that a failed request leaves its
            // log row too.
            troca = MessageOf(e);
            throw;
        }
        troca = retorno;
        resposta = retorno;
        // Worked out before validaException, which may throw: the catch needs to know already
        // whether this was a refusal, or it would mark a refused cancellation as one left without
        // an answer.
        recusado = ManagerClient::validaExceptionSemRetornarExcecao(retorno);
        validaException(retorno);
        TRetornoManager r;
        if (nfse) {
            // The manager's word is the cancellation of a service note; a
            // consult by key would ask its invoice routes about it. A spoilt
            // or cut answer is not that word: whether it cancelled is left
            // to the consult of a later resolve.
            if (!RespostaDeEvento(retorno, delimitador))
                throw Exception(textoRetornoIlegivel(TiposDocumento::NFSe(), numero));
            r.situacao = QStringLiteral("C");
            RetornoCancelamento = tr("Cancelamento de NFSe feito com sucesso!");
        } else {
            // For an NF-e the manager's answer does not decide by itself: the situation comes from
            // a consult made right after it, while the transaction is still open.
            r = validaRetornoCancelamento(retorno, id_nota_fiscal, chave_acesso, consultaAdiada);
        }
        if (r.situacao != QLatin1String("C")) {
            // Ended with no Commit before it. The log rows and the marking follow only now, so
            // that neither belongs to the transaction being given up.
            transacao.reset();
            registrarCancelamento();
            semConfirmacao();
            exibirLog(QString(), clGreen);
        } else {
            // The package's work is committed first; the accepted situation is written afterwards,
            // outside that transaction.
            transacao->Commit();
            transacao.reset();
            registrarCancelamento();
            // The manager's word is the last: written whatever a concurrent
            // resolve left meanwhile.
            envio.cancelamento = cancelamentoDaNota(*this);
            if (nfse) {
                // The note shows the cancellation the manager accepted, and
                // its line says so.
                try {
                    // A service note has no access key or protocol to record, and its date is the
                    // text read with the note, not one from the manager.
                    envio.setarSituacaoNFeCancelamentoAceito(qlonglong(id_nota_fiscal), {}, {},
                                                             texto(Q_cancelamento, "DATA_CANCELAMENTO_NFE"), {});
                } catch (const EDocumentoAlterado &) {
                    // The clash is reported but not passed on, since the manager has already
                    // cancelled the note; the result line below is still shown.
                    TRotaDocumento(IdHTTP1, TiposDocumento::NFSe()).documentoAlterado(qlonglong(id_nota_fiscal));
                }
                r.id_documento = id_nota_fiscal;
                r.numero_documento = numero;
                r.descricaoRetorno = descricaoSituacao(r.situacao);
                envio.exibirRetornoDocumento(r, QStringLiteral("NFS-e"));
            } else {
                // Protocol and date are those the consult brought back in r.
                envio.setarSituacaoNFeCancelamentoAceito(qlonglong(id_nota_fiscal), texto(Q_cancelamento, "CHAVE_ACESSO"),
                                                         r.protocoloCancelamento, r.dataCancelamento, numero);
                SeguimentosNFe::Instance().cancelarFaturamentoSupplierPay(*this, qlonglong(id_nota_fiscal));
            }
            exibirLog(QString(), clGreen);
        }
        // For an NF-e this is the text part that validaRetornoCancelamento cut out of the answer;
        // for a service note it is the fixed sentence set above.
        exibirLog(RetornoCancelamento, clGreen);
        RetornoCancelamento.clear();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // The text is composed from the answer, if one came, before the rollback and the log.
        const QString msg = textoFalhaEvento(nfse ? TiposDocumento::NFSe() : envio.rota().tipo(), numero, e, resposta,
                                             delimitador, true);
        // Unwinding has already destroyed transacao here, and the error may also come from a step
        // after the commit, so a rollback is made only if a transaction is still open.
        if (db.InTransaction())
            db.Rollback();
        // Only after the rollback, or these rows would be undone with it.
        registrarCancelamento();
        semConfirmacao();
        // The choice of box depends on utiliza_nfe, so the parameters must be open even in this
        // handler.
        if (!Q_ParametrosVendas.Active())
            Q_ParametrosVendas.Open();
        if (inteiroDe(Q_ParametrosVendas, "utiliza_nfe") != 0)
            MessageDlg(tr("Ocorreu um erro durante o cancelamento da NFe.") + kCR
                           + tr("Verifique a mensagem destacada em vermelho no campo \"Progresso\" !"),
                       TMsgDlgType::mtError, mbOK);
        else
            MessageDlg(tr("Ocorreu um erro durante o cancelamento da NFe.") + kCR + tr("Segue abaixo o erro retornado.")
                           + kCR + msg,
                       TMsgDlgType::mtError, mbOK);
        // Thrown again after the box so that gerenciaCancelamento stops at this note.
        throw Exception(msg);
    }
}

// The route without the manager: the same re-read and situation check, but no step through P and
// no request, so the commit of the database work is the whole cancellation.
void TF_eDoc::cancelarNotaSemManager(double id_nota_fiscal)
{
    Q_cancelamento.Close();
    Q_cancelamento.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(qlonglong(id_nota_fiscal));
    Q_cancelamento.Open();
    if (Q_cancelamento.IsEmpty() || texto(Q_cancelamento, "SITUACAO") != QLatin1String("A")) {
        aviso(ConsoleCampos::recusaDoDocumento(
            tr("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!"), tr("Nota(s)"),
            Q_cancelamento, "NUMERO_DOCUMENTO", "SITUACAO", qlonglong(id_nota_fiscal)));
        return;
    }
    RetornoCancelamento.clear();
    if (!CancelamentoConfirmado)
        return;
    TDatabase &db = Q_cancelamento.Database();
    try {
        TTransaction transacao(db);
        executarCancelamentoNota(id_nota_fiscal, texto(Q_cancelamento, "DATA_CANCELAMENTO_NFE"));
        transacao.Commit();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString msg = MessageOf(e);
        if (db.InTransaction())
            db.Rollback();
        // For country code 5860 this box is left out; the exception below still carries the
        // message.
        if (paisEmpresa() != 5860)
            MessageDlg(tr("Ocorreu um erro durante o cancelamento da Nota.") + kCR
                           + tr("Verifique a mensagem destacada em vermelho no campo \"\"Progresso\"\" !"),
                       TMsgDlgType::mtError, mbOK);
        throw Exception(msg);
    }
}

// Fills envio.cancelamento for this very note before the call, because the same envio object may
// still hold the values of the note before. The text in quando has the form DD/MM/YYYY HH24:MI:SS
// given by Q_cancelamento.
void TF_eDoc::executarCancelamentoNota(double id_nota_fiscal, const QString &quando)
{
    TEnvioNFe &envio = envioNFePreparado();
    envio.cancelamento = cancelamentoDaNota(*this);
    envio.executarCancelamentoNota(qlonglong(id_nota_fiscal), quando);
}

// Keeps the readable part of the answer in RetornoCancelamento and returns the situation found by
// a consult. The consult's log text goes to registrar, which lets the caller hold it back until
// its transaction is over.
TRetornoManager TF_eDoc::validaRetornoCancelamento(const QString &retorno, double id_nota, const QString &chave_acesso,
                                                   const std::function<void(const QString &, bool)> &registrar)
{
    // "<protocol>|<code>|<text>": the text is what the log keeps.
    const QString delim = delimitador.isEmpty() ? QStringLiteral("|") : delimitador;
    QString resto = retorno;
    // Drops the first two parts and keeps the rest whole, delimiters included: "135|101|ok|x"
    // becomes "101|ok|x" and then "ok|x". An answer with a single delimiter loses only the part
    // before it, and one with none is kept entire.
    for (int vez = 0; vez < 2; ++vez) {
        const qsizetype at = resto.indexOf(delim);
        if (at >= 0)
            resto = resto.mid(at + delim.size());
    }
    RetornoCancelamento = resto;
    return envioNFePreparado().consultarNFe(chave_acesso, qlonglong(id_nota), TRotaDocumento::Registro(registrar));
}

void TF_eDoc::setarSituacaoNFeCancelada(double id_nota_fiscal, const QString &chave_acesso,
                                       const QString &numero_protocolo_cancelamento, const QString &data_cancelamento)
{
    // cancelamentoDaNota takes the stored justification from Q_cancelamento, so a row has to be
    // there first; one already loaded is kept.
    if (!Q_cancelamento.Active() || Q_cancelamento.IsEmpty()) {
        Q_cancelamento.Close();
        Q_cancelamento.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(qlonglong(id_nota_fiscal));
        Q_cancelamento.Open();
    }
    TEnvioNFe &envio = envioNFePreparado();
    envio.cancelamento = cancelamentoDaNota(*this);
    envio.setarSituacaoNFeCancelada(qlonglong(id_nota_fiscal), chave_acesso, numero_protocolo_cancelamento,
                                    data_cancelamento);
}

QString TF_eDoc::buscarXMLCancelamentoNFe(const QString &chave_acesso)
{
    return envioNFe().buscarXMLCancelamentoNFe(chave_acesso);
}

// ---------------------------------------------------------------------------
// E-mail
// ---------------------------------------------------------------------------

void TF_eDoc::reenviarEmailNFeSelecao()
{
    TQuery &selecao = selecionarNFe();
    verificaSelecaoReenviarEmail(selecao);
    if (!ConsoleCampos::confirmaComDocumentos(tr("Deseja reenviar o email da nota Fiscal eletrônica?"), tr("NFe(s)"),
                                              selecao, "NUMERO_DOCUMENTO"))
        return;
    limparLog();
    habilitaControles(false, false);
    gerenciaReenvioemails(selecao);
    // The second question is only asked when the company's parameters turn the sending of boletos
    // on.
    if (inteiroDe(Q_Parametros, "enviar_email_boleto") == 1
        && MessageDlg(tr("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"), TMsgDlgType::mtConfirmation,
                      mbYes | mbNo)
               == mrYes)
        SeguimentosNFe::Instance().gerenciarBoletosNotas(*this, selecao, 1);
}

void TF_eDoc::verificaSelecaoReenviarEmail(TQuery &query)
{
    ConsoleCampos::exigirAutorizadasOuCanceladas(
        query, tr("Para a(s) nota(s) "),
        tr(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de notas fiscais "
           "Autorizadas ou Canceladas! "),
        tr("Atenção! Selecione uma nota para prosseguir! "));
}

// enviarEmailNFe logs its failures instead of throwing them, so a note that can't be sent does not
// hold back the others; only EAbort ends the loop.
void TF_eDoc::gerenciaReenvioemails(TQuery &query)
{
    for (query.First(); !query.Eof(); query.Next())
        enviarEmailNFe(texto(query, "CHAVE_ACESSO"), texto(query, "NOME_DEST"), inteiro(query, "NUMERO_DOCUMENTO"),
                       query.FieldByName(QStringLiteral("ID_ENTIDADE_DEST")).AsFloat());
}

void TF_eDoc::enviarEmailNFe(const QString &chave, const QString &nome, const QString &numero, double entidade)
{
    // A field goes only with a value: the copies are empty and stay out.
    ManagerFields campos;
    for (const auto &[campo, valor] :
         ManagerFields{{QStringLiteral("ChaveNota"), chave},
                       {QStringLiteral("Assunto"), tr("NOTA FISCAL ELETRÔNICA : ") + numero},
                       {QStringLiteral("Texto"), tr("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica")},
                       {QStringLiteral("AnexaPDF"), QStringLiteral("1")},
                       {QStringLiteral("EmailCCo"), QString()},
                       {QStringLiteral("EmailCC"), QString()}}) {
        if (!valor.isEmpty())
            campos.append({campo, valor});
    }
    // The lambda captures by reference, which holds because it is called before
    // enviarEmailsFaturamento returns.
    enviarEmailsFaturamento(QStringLiteral("/ManagerAPIWeb/nfe/email"), entidade, campos,
                            tr("Não  existe email cadastrado para destinatário: ") + nome + tr(", nota :") + numero,
                            [&](const QString &retorno, const QString &) -> QString {
                                return retorno + tr("! Nota: ") + numero + tr(" ! Destinatário :") + nome;
                            });
}

// Sends one request for each address stored for the entity. The first failure ends the loop:
// addresses already served stay served, the later ones are not tried, and the caller sees no
// exception, only the red line in the log.
void TF_eDoc::enviarEmailsFaturamento(const QString &rota, double entidade, const ManagerFields &campos,
                                      const QString &semEmail,
                                      const std::function<QString(const QString &retorno, const QString &email)> &enviado)
{
    try {
        exibirLog(tr("Configurando envio de email..."), clBlack);
        exibirLog(tr("Carregando parâmetros..."), clBlack);
        Q_email.Close();
        Q_email.ParamByName(QStringLiteral("id_entidade")).SetAsFloat(entidade);
        Q_email.Open();
        // An entity with no address is told to the user in the log and counts as a normal end for
        // the caller.
        if (Q_email.IsEmpty()) {
            exibirLog(semEmail, clRed);
            return;
        }
        for (Q_email.First(); !Q_email.Eof(); Q_email.Next()) {
            const QString email = texto(Q_email, "EMAIL");
            // Built afresh in each pass, so a request names one recipient only.
            ManagerFields lista{{QStringLiteral("EmailDestinatario"), email}};
            lista += campos;
            exibirLog(tr("Enviando email..."), clBlack);
            // The encoded-list body refuses a value with a line break before
            // anything is sent: a stored address cannot add fields of its own.
            const QString retorno = managerPostListaCodificada(rota, lista);
            exibirLog(tr("Recuperando retorno..."), clBlack);
            // Comes before the green line, so that an answer holding an error goes to the handler
            // instead of being shown as sent.
            validaException(retorno);
            exibirLog(enviado(retorno, email), clGreen);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        habilitaControles(true, false);
        exibirLog(MessageOf(e), clRed);
    }
}

// ---------------------------------------------------------------------------
// XML export
// ---------------------------------------------------------------------------

void TF_eDoc::exportarXMLNFe(const QString &chave, const QString &pasta, double id_nota_fiscal)
{
    // The two kinds of document differ in how the XML arrives: for an NF-e the answer is the XML
    // itself, for a service note it is an address from which the XML is then downloaded.
    try {
        exibirLog(tr("Recuperando XML"), clBlack);
        if (!abaNFSeAtiva()) {
            const QString retorno =
                managerGet(QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + ManagerClient::valor(chave));
            validaException(retorno);
            // Written only after validaException, so an error answer does not end up in a file
            // named after the key.
            GravaArquivoXml(pasta, chave + QStringLiteral(".xml"), retorno);
            return;
        }
        // The service route searches by issue date and number, neither of which the caller passes,
        // so the note is loaded for them.
        Q_cancelamento.Close();
        Q_cancelamento.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(qlonglong(id_nota_fiscal));
        Q_cancelamento.Open();
        if (!Q_Parametros.Active() && queryPrincipal())
            configurarManager();
        // Used as both first and last day. With the number in both bounds as well, note 120 is
        // asked for as the range 120 to 120 on its own day and saved as 120.xml.
        const QString emissao =
            Q_cancelamento.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        // The note's own number in both bounds: the one its file is named after.
        const QString numero = inteiro(Q_cancelamento, "NUMERO_DOCUMENTO");
        const ManagerFields campos = {{QStringLiteral("DtInicial"), emissao},
                                      {QStringLiteral("DtFinal"), emissao},
                                      {QStringLiteral("NInicial"), numero},
                                      {QStringLiteral("NFinal"), numero},
                                      {QStringLiteral("Tipo"), QStringLiteral("EMISSAO")},
                                      {QStringLiteral("NomeCidade"), QStringLiteral("BIRIGUI")},
                                      {QStringLiteral("URL"), QStringLiteral("1")},
                                      {QStringLiteral("CNPJ"), textoDe(Q_Parametros, "cnpj")}};
        const QString endereco = managerPostListaCodificada(QStringLiteral("/ManagerAPIWeb/nfse/exportaxml"), campos);
        // The address is checked before it is used for the download, as the manager may answer
        // with an error text in its place.
        validaException(endereco);
        GravaArquivoXml(pasta, numero + QStringLiteral(".xml"), BaixarTextoXml(endereco));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString msg = tr("Problemas ao exportar XML!") + kCR + MessageOf(e);
        MessageDlg(msg, TMsgDlgType::mtError, mbOK);
        habilitaControles(true, false);
        // Unlike the e-mail sending, a failure here is passed on after the box, so a caller that
        // exports several notes has to catch it if it wants to go on.
        throw Exception(msg);
    }
}
