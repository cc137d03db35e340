/*
 * Turns user actions on an issued coupon into requests to the e-document manager and records the
 * outcome in the point of sale's database. A cancellation is split in two: CancelarNFCe supplies
 * the issuer's side as callbacks, while cancelarCupom opens the coupon's row, holds the
 * transaction and runs them through cancelamentoOuConsulta. Those callbacks read the key and
 * number from the shared Q_Cancelamento_NFCe, so they work only while cancelarCupom has it open.
 * Voiding hands its table layout and two callbacks to InutilizarFaixa and translates the outcome
 * for the caller. Printing, preview, e-mail and XML write nothing to the database here; they build
 * a request and show, open or save what comes back.
 */
#include "edoc/core/NFCeEventos.h"
#include "edoc/core/CupomNFCe.h"
#include "edoc/core/DownloadPdf.h"
#include "edoc/core/ExportaXml.h"
#include "edoc/core/ImpressaoManager.h"
#include "edoc/core/InutilizacaoCTe.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/NFCeEnvio.h"
#include "edoc/core/RotaDocumento.h"
#include "framework/core/U_RotinasArquivo.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/TDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <optional>

namespace {

// A reference and not a copy: the text is defined in another source file, and copying it during
// static initialisation could read it before it was built.
const QString &kTracos = TracosCupom;

// A free function, so the translation context has to be named by hand; texts wrapped here are
// looked up under "TEventosNFCe".
QString tr(const char *texto)
{
    return QCoreApplication::translate("TEventosNFCe", texto);
}

// The text after the n-th delimiter; empty when there are fewer.
QString aposDelimitador(const QString &texto, const QString &delimitador, int n)
{
    // With "a|b|c", delimiter "|" and n = 2, the first pass leaves pos at 2, the second at 4, and
    // the result is "c". Delimiters inside that last part stay in it.
    qsizetype pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = texto.indexOf(delimitador, pos);
        if (pos < 0)
            return {};
        // Steps over the whole delimiter, or the next search would find the same one again.
        pos += delimitador.size();
    }
    return texto.mid(pos);
}

} // namespace

// The three collaborators are kept by reference, so they must outlive this object.
TEventosNFCe::TEventosNFCe(ManagerClient &manager, TCupomNFCe &cupom, TEnvioNFCe &envio)
    : m_manager(manager), m_cupom(cupom), m_envio(envio), m_caixaFechado(AliasConexaoPDV)
{
    // Joins closings to the coupon by SEQUENCIAL_PDV and counts those dated at or after its
    // creation, so a closing at the very same moment counts too. An unknown coupon joins to
    // nothing and gives 0, which reads as not closed.
    m_caixaFechado.SQL.SetText(QStringLiteral(
        "SELECT COUNT(1) FECHAMENTO FROM kaldo_pdv.FECHAMENTO F, kaldo_pdv.CUPOM C\n"
        " WHERE DATA_FECHAMENTO >= C.CRIACAO_DATA AND F.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV\n"
        "   AND C.ID_CUPOM = cast(:ID_CUPOM as numeric)"));
}

// Q_Parametros_NFCe_DBE comes before Q_Parametros. The second is tried only when the first is
// closed, has no row or lacks the field; a field that is there but empty ends the search with an
// empty text.
QString TEventosNFCe::parametroPDV(const QString &campo) const
{
    for (const TQuery *q : {&m_cupom.Q_Parametros_NFCe_DBE, &m_cupom.Q_Parametros}) {
        if (q->Active() && !q->IsEmpty()) {
            if (const TField *f = q->FindField(campo))
                return f->AsString();
        }
    }
    return {};
}

bool TEventosNFCe::caixaFechadoCupom(double idCupom)
{
    // The query object is reused between calls, so it is closed before its parameter changes, in
    // case an earlier call failed before reaching its own Close.
    m_caixaFechado.Close();
    m_caixaFechado.ParamByName(QStringLiteral("ID_CUPOM")).SetAsFloat(idCupom);
    m_caixaFechado.Open();
    const bool fechado = m_caixaFechado.FieldByName(QStringLiteral("FECHAMENTO")).AsInteger() > 0;
    m_caixaFechado.Close();
    return fechado;
}

// ---------------------------------------------------------------------------
// Cancellation
// ---------------------------------------------------------------------------

void TEventosNFCe::cancelarCupom(TSaidaCupom &saida, double idCupom, const QString &justificativa,
                                 const QString &userName, const TCancelamentoCupom &como)
{
    // The justification every kind's cancellation takes, checked before
    // anything is written or posted: the CF-e's too, which is stored with
    // the coupon though the SAT is never sent it.
    const QString recusa = VerificaJustificativaCancelamento(justificativa);
    // Nothing has been opened or written yet, so the refusal needs no undo and leaves no frame on
    // the memo.
    if (!recusa.isEmpty()) {
        saida.erro(recusa);
        Abort();
    }
    saida.registrar(kTracos, idCupom);
    saida.registrar(tr("Cancelando %1...").arg(como.tipo), idCupom);
    // This row stays open for the rest of the cancellation: the cancel and consult callbacks take
    // CHAVE_ACESSO from it, and the error texts take NUMERO_CUPOM. Closing or reopening it for
    // another coupon midway would send the wrong key.
    TQuery &q = m_cupom.Q_Cancelamento_NFCe;
    q.Close();
    q.ParamByName(QStringLiteral("p_id_cupom")).SetAsFloat(idCupom);
    q.Open();
    // A coupon in another situation gets only the warning and falls through to the closing line.
    // No exception is raised, so the caller sees a normal return.
    if (q.FieldByName(QStringLiteral("SITUACAO")).AsString() != QLatin1String("A")) {
        saida.aviso(como.avisoSituacao);
    } else {
        // Held in an optional so that the undo can happen at a chosen point, by reset, and not
        // only at the end of the scope.
        std::optional<TTransaction> transacao;
        transacao.emplace(TDatabase::Resolve(AliasConexaoPDV));
        try {
            // Checked before the coupon is touched or the issuer asked; the throw lands in the
            // handler below and takes the same path as other failures.
            if (caixaFechadoCupom(idCupom))
                throw Exception(tr("Fechamento de caixa já realizado."));
            // The cancellation is written locally before the issuer is asked. A database error
            // therefore stops the work while nothing has been sent, and an issuer that does not
            // confirm costs only an undo.
            m_cupom.setarCupomCancelado(m_cupom.fDataServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                        justificativa, userName, idCupom, QStringLiteral("A"));
            const TRetornoManager retorno = cancelamentoOuConsulta(como);
            // Any situation other than C, an empty one included, counts as not confirmed: the
            // issuer's text goes to the memo and the local change is undone. This path ends
            // normally, without Abort.
            if (retorno.situacao != QLatin1String("C")) {
                saida.falha(retorno.descricaoRetorno, idCupom);
                transacao.reset();
            } else {
                // Optional for each kind. It runs before the commit so that what it stores is kept
                // or undone together with the cancellation; a throw here undoes both.
                if (como.confirmado)
                    como.confirmado(retorno);
                saida.cor(TCorFita::Verde);
                saida.registrar(tr("   Evento Registrado e Vinculado a %1!").arg(como.tipo), idCupom);
                transacao->Commit();
            }
        } catch (const EAbort &) {
            // A silent abort passes on without an error box; unwinding destroys the transaction,
            // which was not committed.
            throw;
        } catch (const std::exception &e) {
            const QString mensagem = MessageOf(e);
            saida.erro(tr("Ocorreu um erro durante o cancelamento do Cupom! ") + mensagem);
            // The undo, the failure line and the return to black are all done here because the
            // Abort that follows skips the closing lines after the try block.
            transacao.reset();
            saida.falha(mensagem, idCupom);
            saida.cor(TCorFita::Preto);
            Abort();
        }
    }
    saida.cor(TCorFita::Preto);
    saida.registrar(kTracos, idCupom);
}

// Reached by exception only: a cancellation that returns a record, even one not confirmed, goes
// straight back to the caller. The consult is made when the cancellation threw, and its result is
// used only if it says C.
TRetornoManager TEventosNFCe::cancelamentoOuConsulta(const TCancelamentoCupom &como)
{
    try {
        return como.cancelar();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString mensagem = MessageOf(e);
        // Noted from the cancellation's own exception, because the consult may fail in a different
        // way and must not change how the first failure is reported.
        const bool semResposta = dynamic_cast<const EManagerSemResposta *>(&e) != nullptr;
        if (como.consultar) {
            try {
                const TRetornoManager visto = como.consultar();
                if (visto.situacao == QLatin1String("C"))
                    return visto;
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &) {
                // The cancellation's own failure is the one reported.
            }
        }
        // With no answer the cancellation may still have taken effect, so the user gets the text
        // for an unanswered event followed by the original message. The NFC-e type serves as a
        // base and takes the name of the kind being cancelled, so the text names the right
        // document.
        if (semResposta) {
            TTipoDocumento tipo = TiposDocumento::NFCe();
            tipo.nome = como.tipo;
            const QString numero = m_cupom.Q_Cancelamento_NFCe.FieldByName(QStringLiteral("NUMERO_CUPOM")).AsString();
            throw Exception(textoEventoSemResposta(tipo, numero) + QStringLiteral("\r") + mensagem);
        }
        // The inner handlers have ended by now, so this rethrows the cancellation's exception with
        // its own type, not the consult's.
        throw;
    }
}

// The key passed in is ignored; the callbacks use the one in the coupon's row. They capture this
// call's arguments by reference, which holds because cancelarCupom runs them before it returns.
void TEventosNFCe::CancelarNFCe(TSaidaCupom &saida, double idCupom, const QString &, const QString &justificativa,
                                const QString &userName, TTipoEnvioNFCe tipoEnvio)
{
    TCancelamentoCupom como;
    como.tipo = NomeDocumentoCupom(tipoEnvio);
    como.avisoSituacao = tr("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na "
                            "situação \"Autorizada\"!");
    // The posted event supplies a protocol, a code and a message, but never the situation. Only
    // the consult made afterwards can set C, so a favourable event answer alone does not confirm
    // the cancellation.
    como.cancelar = [&]() {
        const QString chave = m_cupom.Q_Cancelamento_NFCe.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString();
        ManagerFields campos = {{QStringLiteral("ChaveNota"), chave}, {QStringLiteral("Justificativa"), justificativa}};
        // Each pair is the form field's name and the setting that fills it. A setting without a
        // value is left out of the form instead of being sent empty.
        for (const auto &[nome, campo] : {std::pair{QStringLiteral("CNPJ"), QStringLiteral("CNPJ")},
                                          std::pair{QStringLiteral("Grupo"), QStringLiteral("EDOC_GRUPO")}}) {
            const QString valor = parametroPDV(campo);
            if (!valor.isEmpty())
                campos.append({nome, valor});
        }
        const QString resposta = m_envio.rota(tipoEnvio).postar(QStringLiteral("cancela"), campos, false);
        m_manager.validaException(resposta);
        const TRetornoEvento evento = LerRetornoEvento(resposta, m_manager.delimitador());
        TRetornoManager cancelamento;
        cancelamento.protocoloCancelamento = evento.protocolo;
        cancelamento.codigoRetorno = evento.codigo;
        cancelamento.descricaoRetorno = evento.mensagem;
        // Only an answer that reads as one gives a protocol; the consult's
        // is the manager's own. A spoilt answer is said to be one.
        if (!numeroDoManager(cancelamento.protocoloCancelamento))
            cancelamento.protocoloCancelamento.clear();
        // A code that is not a number marks the answer as unreadable, so its message gives way to
        // the unanswered text. The work goes on, since the consult below may still show the coupon
        // cancelled.
        if (!numeroDoManager(cancelamento.codigoRetorno)) {
            TTipoDocumento tipo = TipoDocumentoCupom(tipoEnvio);
            cancelamento.descricaoRetorno = textoEventoSemResposta(
                tipo, m_cupom.Q_Cancelamento_NFCe.FieldByName(QStringLiteral("NUMERO_CUPOM")).AsString());
        }
        if (tipoEnvio == teNFCE || tipoEnvio == TeNFE) {
            // If this consult throws, the whole callback fails and cancelamentoOuConsulta makes
            // one more consult before reporting the failure.
            const TRetornoManager consulta = m_envio.consultarCupomManager(saida, chave, tipoEnvio, idCupom);
            cancelamento.situacao = consulta.situacao;
            if (cancelamento.situacao == QLatin1String("C")) {
                // The consult's protocol wins over the event's. If the event's was cleared as
                // unreadable and the consult brings " 123 ", then "123" is stored; if neither has
                // one, the record carries the consult's description.
                if (!consulta.protocoloCancelamento.trimmed().isEmpty())
                    cancelamento.protocoloCancelamento = consulta.protocoloCancelamento.trimmed();
                if (cancelamento.protocoloCancelamento.isEmpty())
                    cancelamento.descricaoRetorno = consulta.descricaoRetorno;
            }
        }
        return cancelamento;
    };
    como.consultar = [&]() {
        const QString chave = m_cupom.Q_Cancelamento_NFCe.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString();
        TRetornoManager consulta = m_envio.consultarCupomManager(saida, chave, tipoEnvio, idCupom);
        // Clearing the situation keeps an answer that was only partly read from passing as C and
        // committing a cancellation.
        if (!ConsultaCupomLegivel(consulta.retorno_completo, m_manager.delimitador()))
            consulta.situacao.clear();
        // Trimmed here because the confirming callback stores the protocol exactly as it receives
        // it.
        consulta.protocoloCancelamento = consulta.protocoloCancelamento.trimmed();
        return consulta;
    };
    como.confirmado = [&](const TRetornoManager &retorno) {
        m_cupom.gravarProtocoloCancelamentoCupom(retorno.protocoloCancelamento, idCupom);
    };
    cancelarCupom(saida, idCupom, justificativa, userName, como);
}

// ---------------------------------------------------------------------------
// Voiding
// ---------------------------------------------------------------------------

TRetornoManager TEventosNFCe::InutilizarNFCe(const QString &serie, const QString &notaIni, const QString &notaFin,
                                             const QString &motivo, bool mostrarExcecao, TTipoEnvioNFCe tipoEnvio)
{
    // The range the point of sale hands over passes the check every
    // voiding passes, before anything is sent.
    const QString recusa = VerificaNumerosFaixa(notaIni, notaFin, DigitosNumeroDocumentoFiscal);
    // Raised even when mostrarExcecao is false: that flag governs only what happens after the
    // request.
    if (!recusa.isEmpty())
        throw Exception(recusa);
    // Two digits taken from the database server's date, so 2031 gives "31". It is the year of the
    // request; the year the numbers belong to is not asked for.
    const QString ano = m_cupom.ServerDate().toString(QStringLiteral("yy"));
    const QString cnpj = parametroPDV(QStringLiteral("CNPJ"));
    TRotaDocumento &rota = m_envio.rota(tipoEnvio);
    // The point of sale's ranges, one row each per issuer and document.
    TTabelaFaixas tabela;
    tabela.conexao = AliasConexaoPDV;
    tabela.tabela = QStringLiteral("kaldo_pdv.inutilizacao_cupom");
    tabela.colunaId = QStringLiteral("id_inutilizacao_cupom");
    tabela.sequencia = QStringLiteral("kaldo_pdv.sq_inutilizacao_cupom");
    tabela.colunaRetorno = QStringLiteral("retorno");
    // These two values identify the owner of a row. The insert below writes the same cnpj and
    // modelo, and the two places must stay in step or a stored range would not be recognised when
    // asked for again.
    tabela.dono = {{QStringLiteral("cnpj"), cnpj}, {QStringLiteral("modelo"), rota.tipo().segmento}};
    const TFaixaPedida faixa{serie, notaIni, notaFin};
    const QString &delimitador = m_manager.delimitador();
    // The first callback records the range and returns the new row's id; the second takes the
    // protocol out of an answer. The form fields carry the numbers as typed, while the insert
    // trims them.
    const TInutilizacaoFaixa feita = InutilizarFaixa(
        rota, tabela, faixa,
        {{QStringLiteral("Ano"), ano},
         {QStringLiteral("Serie"), serie},
         {QStringLiteral("NFIni"), notaIni},
         {QStringLiteral("NFFin"), notaFin},
         {QStringLiteral("CNPJ"), cnpj},
         {QStringLiteral("Justificativa"), motivo}},
        true,
        [&] {
            TQuery q(AliasConexaoPDV);
            q.SQL.SetText(QStringLiteral(
                "insert into kaldo_pdv.inutilizacao_cupom\n"
                "  (id_inutilizacao_cupom, cnpj, modelo, serie, numero_inicial, numero_final, motivo, data_criacao,\n"
                "   usuario_criacao)\n"
                "values (nextval('kaldo_pdv.sq_inutilizacao_cupom'), :cnpj, :modelo, :serie, cast(:inicial as numeric),\n"
                "        cast(:final as numeric), :motivo, localtimestamp(0), upper(session_user))\n"
                "returning id_inutilizacao_cupom"));
            q.ParamByName(QStringLiteral("cnpj")).SetAsString(cnpj);
            q.ParamByName(QStringLiteral("modelo")).SetAsString(rota.tipo().segmento);
            q.ParamByName(QStringLiteral("serie")).SetAsString(serie.trimmed());
            q.ParamByName(QStringLiteral("inicial")).SetAsString(notaIni.trimmed());
            q.ParamByName(QStringLiteral("final")).SetAsString(notaFin.trimmed());
            q.ParamByName(QStringLiteral("motivo")).SetAsString(motivo);
            // Open and not a plain execute, because "returning" makes the insert give back a row
            // with the generated id.
            q.Open();
            return q.FieldByName(QStringLiteral("id_inutilizacao_cupom")).AsLargeInt();
        },
        [&](const QString &resposta) {
            // A protocol only from a whole answer.
            const TRetornoEvento evento = LerRetornoEvento(resposta, delimitador);
            return evento.completo ? evento.protocolo : QString();
        });
    TRetornoManager r;
    r.retorno_completo = feita.resposta;
    // The answer is parsed for every outcome, so the caller finds code and message in the record
    // even when the protocol is cleared further down.
    const TRetornoEvento evento = LerRetornoEvento(feita.resposta, delimitador);
    r.protocolo = evento.protocolo;
    r.codigoRetorno = evento.codigo;
    r.descricaoRetorno = evento.mensagem;
    switch (feita.desfecho) {
    case TDesfechoInutilizacao::Aceita:
        return r;
    case TDesfechoInutilizacao::JaInutilizada:
        // Asked again: the manager's first answer, nothing posted.
        r.protocolo = feita.protocolo;
        return r;
    case TDesfechoInutilizacao::Recusada:
        // An empty protocol is how a caller that asked for no exception can tell a refusal from an
        // accepted voiding.
        r.protocolo.clear();
        // The exception carries what follows the second delimiter: from "x|y|text" with "|" the
        // user sees "text".
        if (mostrarExcecao)
            throw Exception(aposDelimitador(feita.resposta, delimitador, 2));
        return r;
    case TDesfechoInutilizacao::SemConfirmacao:
        break;
    }
    // Whatever the parse found, an unconfirmed range must not hand a protocol to the caller.
    r.protocolo.clear();
    const QString semConfirmacao =
        tr("Inutilização sem confirmação do Manager eDoc! A faixa foi gravada sem protocolo; inutilize a mesma faixa "
           "novamente para confirmá-la.");
    // No answer stays unanswered for the caller, and says so.
    if (!feita.falha.isEmpty())
        throw EManagerSemResposta(semConfirmacao + QStringLiteral("\r") + feita.falha);
    if (mostrarExcecao)
        throw Exception(tr("Inutilização sem confirmação: retorno do Manager eDoc ilegível! Inutilize a mesma faixa "
                           "novamente para confirmá-la."));
    return r;
}

// ---------------------------------------------------------------------------
// Printing
// ---------------------------------------------------------------------------

QString TEventosNFCe::baixarPdf(const QString &requisicao, const QString &chave)
{
    // The download waits as long as the manager client does, so one setting governs both steps.
    TDownloadPdf download;
    download.timeoutMs = m_manager.timeoutMs;
    QString motivo;
    const QString arquivo = BaixaPdfDocumento(m_manager, download, requisicao, chave + QStringLiteral(".pdf"), &motivo);
    if (arquivo.isEmpty())
        throw Exception(TextoFalhaDownload(chave, motivo));
    return arquivo;
}

// The way to print depends on tipoEnvio, FORMA_IMPRESSAO and whether this is a reprint, and so
// does the result: the manager's answer for "E" and "P", a file path for "L" and for documents
// other than teNFCE, and an empty text when nothing was requested.
QString TEventosNFCe::ImprimirNFe_NFCeManagerEdoc(double, const QString &chaveAcesso, TTipoEnvioNFCe tipoEnvio,
                                                  const QString &tipoImpressao)
{
    if (chaveAcesso.trimmed().isEmpty())
        return {};
    // The encoded key is for addresses only. File names and form bodies take the key as it came,
    // since form values are encoded when posted.
    const QString chave = ManagerClient::valor(chaveAcesso);
    // Documents other than teNFCE ignore FORMA_IMPRESSAO and tipoImpressao: the PDF is opened on
    // screen and the user prints from there.
    if (tipoEnvio != teNFCE) {
        const QString requisicao =
            QStringLiteral("/ManagerAPIWeb/nfe/imprime?chavenota=") + chave + QStringLiteral("&url=1&ModoImpressao=PDF");
        const QString arquivo = baixarPdf(requisicao, chaveAcesso);
        AbreArquivo(arquivo);
        return QFileInfo(arquivo).absoluteFilePath();
    }
    const QString forma = parametroPDV(QStringLiteral("FORMA_IMPRESSAO"));
    const bool reimpressao = tipoImpressao == QLatin1String("R");
    // The manager prints on its own side, so no file comes back. Without a configured printer the
    // parameter is left out of the address; a configured name is encoded, as it may hold spaces.
    if (forma == QLatin1String("E") && reimpressao) {
        const QString impressora = parametroPDV(QStringLiteral("NFCE_IMPRESSORA"));
        const QString resposta = m_manager.get(
            QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + chave
            + QStringLiteral("&Url=0&ModoImpressao=impressora")
            + (impressora.isEmpty() ? QString() : QStringLiteral("&Impressora=") + ManagerClient::valor(impressora))
            + QStringLiteral("&quantidade=1&TextoLivre=SEGUNDA%20VIA"));
        m_manager.validaException(resposta);
        return resposta;
    }
    // Goes through the print manager's own address as a form post; the answer is checked and
    // returned as text.
    if (forma == QLatin1String("P") && reimpressao) {
        const QString resposta =
            m_manager.postListaCodificada(QStringLiteral("/ManagerAPIWeb/printmanager"),
                                          {{QStringLiteral("chave"), chaveAcesso},
                                           {QStringLiteral("Visao"), QStringLiteral("TspdNFCe")},
                                           {QStringLiteral("sincronizadopm"), QStringLiteral("0")},
                                           {QStringLiteral("cnpj"), parametroPDV(QStringLiteral("CNPJ"))},
                                           {QStringLiteral("grupo"), parametroPDV(QStringLiteral("EDOC_GRUPO"))}});
        m_manager.validaException(resposta);
        return resposta;
    }
    // The only form that also works for the first print, as the PDF is fetched and printed from
    // this machine. A reprint adds the second-copy text.
    if (forma == QLatin1String("L")) {
        const QString requisicao = QStringLiteral("/ManagerAPIWeb/nfce/imprime?chavenota=") + chave
                                   + QStringLiteral("&url=1")
                                   + (reimpressao ? QStringLiteral("&url=1&TextoLivre=SEGUNDA%20VIA") : QString());
        const QString arquivo = baixarPdf(requisicao, chaveAcesso);
        // The downloaded file is left in place when no printer takes it, and the message gives its
        // path so the user can still print it.
        if (!ImprimeArquivo(arquivo))
            throw Exception(tr("Não foi possível imprimir: nenhuma impressora aceitou o documento. O arquivo foi "
                               "gravado em: ")
                            + QDir::toNativeSeparators(arquivo));
        return arquivo;
    }
    // The first print of forms "E" and "P" was the manager's own, on
    // authorisation.
    return {};
}

void TEventosNFCe::ImprimirNFCe(TSaidaCupom &saida, const QString &chaveAcesso)
{
    saida.registrar(kTracos, 0, false);
    saida.registrar(tr("  Imprimindo..."), 0, false);
    // Asks for a reprint on purpose: with "I", forms "E" and "P" would return without sending
    // anything.
    ImprimirNFe_NFCeManagerEdoc(0, chaveAcesso, teNFCE, QStringLiteral("R"));
}

void TEventosNFCe::PreviewNFCe(TSaidaCupom &saida, const QString &chaveAcesso)
{
    saida.registrar(kTracos, 0);
    saida.registrar(tr("  Gerando PDF..."), 0);
    // Opens the PDF on screen whatever FORMA_IMPRESSAO says. If the download fails, the exception
    // leaves before the closing line is written.
    const QString arquivo =
        baixarPdf(QStringLiteral("/ManagerAPIWeb/nfe/imprime?chavenota=") + ManagerClient::valor(chaveAcesso)
                      + QStringLiteral("&url=1&ModoImpressao=PDF"),
                  chaveAcesso);
    AbreArquivo(arquivo);
    saida.registrar(kTracos, 0);
}

// ---------------------------------------------------------------------------
// E-mail and XML
// ---------------------------------------------------------------------------

void TEventosNFCe::EnviarEmailNFCe(TSaidaCupom &saida, double idCupom, const QString &emails,
                                   const QString &chaveAcesso, TTipoEnvioNFCe tipoEnvio)
{
    // Without a recipient there is nothing to do, and the memo stays untouched.
    if (emails.isEmpty())
        return;
    saida.registrar(kTracos, idCupom);
    saida.registrar(tr("Enviando e-mail..."), idCupom);
    // Declared outside the try and captured by reference, so the closing lines can show the
    // manager's text even when validaException rejects it. It is still empty if the post itself
    // failed.
    QString resposta;
    const auto fim = [&] {
        saida.registrar(QStringLiteral("   ") + resposta, idCupom);
        saida.registrar(tr("   E-mail enviado para: ") + emails, idCupom);
        saida.registrar(kTracos, idCupom);
    };
    try {
        resposta = m_manager.postListaCodificada(
            QStringLiteral("/ManagerAPIWeb/") + SegmentoCupom(tipoEnvio) + QStringLiteral("/email"),
            {{QStringLiteral("EmailDestinatario"), emails}, {QStringLiteral("ChaveNota"), chaveAcesso}});
        m_manager.validaException(resposta);
    } catch (...) {
        // The frame is closed before the error travels on, so the memo is complete by the time the
        // caller handles the exception.
        fim();
        throw;
    }
    fim();
}

void TEventosNFCe::RecuperarXMLNFCe(TSaidaCupom &saida, const QString &chaveAcesso, double idCupom,
                                    TTipoEnvioNFCe tipoEnvio)
{
    if (chaveAcesso.trimmed().isEmpty()) {
        saida.registrar(tr("Não existe chave gerada para recuperar o xml."), idCupom, false);
        return;
    }
    saida.registrar(kTracos, idCupom);
    saida.registrar(tr("Recuperando o xml..."), idCupom);
    // The filter asks for this key in the AUTORIZADA situation only, so a coupon in another
    // situation brings no XML and ends in the message below.
    const QString resposta = m_manager.get(
        QStringLiteral("/ManagerAPIWeb/") + SegmentoCupom(tipoEnvio) + QStringLiteral("/consulta?&Campos=xmldestinatario&Visao=")
        + (tipoEnvio == teNFCE ? QStringLiteral("TspdNFCe") : QStringLiteral("TspdNFe"))
        + QStringLiteral("&Filtro=chave=") + ManagerClient::valor(chaveAcesso)
        + QStringLiteral("+and+situacao=AUTORIZADA&Limite=100&Inicio=0&Ordem=handle%20desc"));
    m_manager.validaException(resposta);
    // The wrapping is removed before the emptiness test, so an answer holding nothing but the
    // wrapper counts as no XML.
    const QString xml = limparCDATA(resposta);
    if (!xml.trimmed().isEmpty()) {
        const QString arquivo = GravaArquivoXml(PrivateTempFolder::Path(), chaveAcesso + QStringLiteral(".xml"), xml);
        saida.registrar(tr("   Arquivo xml gerado em: ") + arquivo, idCupom);
        // The file is already saved at this point; the reply decides only whether it is opened.
        // The id goes through qlonglong because a double such as 1234567 would be shown as
        // 1.23457e+06.
        if (saida.pergunta(tr("Deseja visualizar o arquivo XML referente ao cupom nº %1?")
                               .arg(QString::number(qlonglong(idCupom)))))
            AbreArquivo(arquivo);
    } else {
        saida.registrar(tr("  Não foi possível recuperar o xml."), idCupom);
    }
    saida.registrar(kTracos, idCupom);
}
