/*
 * Sends, re-sends and cancels one coupon through the SAT and writes the progress on the caller's
 * memo. Both ways of sending end in enviar. EnviarCFeSAT lets the coupon's stored status decide
 * whether enviar consults the SAT first, while ReenviarCFe has already consulted and tells it to
 * post at once. Within enviar a failure becomes text in the returned record, but EAbort still
 * leaves as an exception. Cancelling is handed to the shared event object as a set of callbacks
 * working on the same TSAT.
 */
#include "edoc/core/CFeSAT.h"
#include "edoc/core/CupomNFCe.h"
#include "edoc/core/NFCeEnvio.h"
#include "edoc/core/NFCeEventos.h"
#include "edoc/core/NFCeTX2.h"
#include "edoc/core/U_SAT.h"
#include "platform/core/ExceptionText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <memory>

namespace {

const QString &kTracos = TracosCupom;

QString tr(const char *texto)
{
    return QCoreApplication::translate("TOperacoesCFe", texto);
}

} // namespace

// Keeps references and copies nothing, so the coupon, generator and event objects must outlive
// this one.
TOperacoesCFe::TOperacoesCFe(TCupomNFCe &cupom, TGeradorNFCeTX2 &gerador, TEventosNFCe &eventos)
    : m_cupom(cupom), m_gerador(gerador), m_eventos(eventos)
{
}

bool TOperacoesCFe::existeCST900(double idCupom)
{
    // The query belongs to the generator and is shared, so it is closed before the parameter
    // changes and again once the answer is read. No row and a row with a null EXISTE both mean
    // false.
    TQuery &q = m_gerador.Q_existeCST900_NFCe;
    q.Close();
    q.ParamByName(QStringLiteral("p_id_cupom")).SetAsFloat(idCupom);
    q.Open();
    const bool existe = !q.IsEmpty() && !q.FieldByName(QStringLiteral("EXISTE")).IsNull();
    q.Close();
    return existe;
}

// EAbort is rethrown with its type kept because enviar treats it differently from other failures.
// The lead goes in front of the original message, so an empty lead leaves that message as it was.
TRetornoManager TOperacoesCFe::consultar(TSAT &sat, const QString &lead)
{
    try {
        return sat.ConsultarCFeSAT();
    } catch (const TRegistroNaoEncontrado &) {
        // Not issued: an empty record.
        return {};
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(lead + MessageOf(e));
    }
}

TRetornoManager TOperacoesCFe::EnviarCFeSAT(TSaidaCupom &saida, double idCupom, const TFormaEmissao &forma,
                                            TTipoEnvioNFCe tipoEnvio)
{
    // A configuration gap fails here, before anything is logged.
    TSAT sat(idCupom, m_cupom.FtipoConexao);
    // A coupon sent before may be one the SAT issued while its answer, or
    // the consult after it, was lost: the SAT's consult settles it before
    // anything is posted, so no second receipt is made. A coupon never
    // sent posts at once.
    const QString situacao = sat.situacaoCupom();
    // An empty status counts like D and posts at once; P, for example, makes enviar consult first.
    const bool consultar = !situacao.isEmpty() && situacao != QLatin1String("D");
    return enviar(saida, sat, idCupom, forma, tipoEnvio, consultar);
}

// Two nested try blocks share the work: the inner one turns a failure into the record's text, the
// outer one makes sure the closing lines are written even when EAbort or an error from the memo
// itself passes through.
TRetornoManager TOperacoesCFe::enviar(TSaidaCupom &saida, TSAT &sat, double idCupom, const TFormaEmissao &forma,
                                      TTipoEnvioNFCe tipoEnvio, bool consultarAntes)
{
    TRetornoManager retorno;
    const auto fim = [&] {
        // Black is set again here because an exception between a coloured line and the reset in
        // the body would leave the colour on.
        saida.cor(TCorFita::Preto);
        saida.registrar(QStringLiteral(" "), idCupom);
        saida.registrar(tr("Término do Envio da CFe ao SAT"), idCupom);
        saida.registrar(kTracos, idCupom);
    };
    try {
        saida.registrar(QString(), idCupom);
        saida.registrar(kTracos, idCupom);
        saida.registrar(tr("Início do Envio da CFe ao SAT"), idCupom);
        saida.registrar(QStringLiteral(" "), idCupom);
        try {
            bool emitido = false;
            if (consultarAntes) {
                saida.registrar(tr("   Consultando a CFe no SAT..."), idCupom);
                retorno = consultar(sat, tr("A CFe não foi enviada novamente: o SAT pode já tê-la emitido e a "
                                            "consulta não respondeu. Segue abaixo o erro retornado.\r"));
                // A and C both mean the SAT already holds a receipt, so the post is skipped and
                // this record goes on to the result lines. Another status is dropped for an empty
                // record, so nothing of the consult mixes with the answer of the post.
                emitido = retorno.situacao == QLatin1String("A") || retorno.situacao == QLatin1String("C");
                if (!emitido)
                    retorno = TRetornoManager();
            }
            if (!emitido) {
                // Marked before the post: if the answer is then lost, the coupon is no longer in D
                // and the next EnviarCFeSAT consults before posting.
                m_cupom.setarCupomProcessamento(idCupom);
                const int cst900 = existeCST900(idCupom) ? 1 : 0;
                saida.registrar(tr("   Enviando arquivo..."), idCupom);
                TNFCe cfe;
                cfe.id_NFCe = idCupom;
                cfe.TipoEnvio = tipoEnvio;
                retorno = sat.enviarCFESat(cst900, cfe, m_cupom.Q_Parametros_NFCe_DBE);
                saida.registrar(tr("   Aguardando retorno do SAT..."), idCupom);
                saida.registrar(tr("   Processando retorno do SAT..."), idCupom);
            }
            const QString &s = retorno.situacao;
            if (s == QLatin1String("A")) {
                saida.cor(TCorFita::Verde);
                saida.registrar(tr("   Autorizado o uso da CFe"), idCupom);
            } else {
                const bool contingencia = s == QLatin1String("R") || s == QLatin1String("C");
                // Green needs both a status R or C and an emission code other than 1. With code 5,
                // R prints green; with code 1, R prints red; P prints red under either code.
                saida.cor(forma.codigo == 1 || !contingencia ? TCorFita::Vermelho : TCorFita::Verde);
                saida.registrar(QStringLiteral("   ") + retorno.descricaoRetorno, idCupom);
            }
            saida.cor(TCorFita::Preto);
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            const QString mensagem = MessageOf(e);
            saida.falha(mensagem, idCupom);
            // Nothing is thrown from here, so this text is how the caller learns of the failure.
            retorno.descricaoRetorno = mensagem;
        }
    } catch (...) {
        fim();
        throw;
    }
    fim();
    return retorno;
}

// Returns true when the SAT already holds the coupon as A or C, but after a new post only for A.
// The post goes out as TeCFE whatever type the caller passes.
bool TOperacoesCFe::ReenviarCFe(TSaidaCupom &saida, double idCupom, const TFormaEmissao &forma,
                                const QString &, TTipoEnvioNFCe)
{
    TQuery &q = m_cupom.Q_NFCe;
    q.Close();
    q.ParamByName(QStringLiteral("p_id_cupom")).SetAsFloat(idCupom);
    q.Open();
    TSAT sat(idCupom, m_cupom.FtipoConexao);
    // This consult runs outside enviar, so its failure is raised to the caller and nothing is
    // posted.
    const TRetornoManager retorno = consultar(sat, QString());
    if (retorno.situacao == QLatin1String("A") || retorno.situacao == QLatin1String("C")) {
        saida.registrar(tr("Atualização realizada!"), idCupom);
        saida.registrar(retorno.descricaoRetorno, idCupom);
        // The row was read before the consult; if its status differs from the SAT's answer it is
        // read again, so users of this query see the current one.
        if (q.FieldByName(QStringLiteral("SITUACAO")).AsString() != retorno.situacao) {
            q.Close();
            q.Open();
        }
        return true;
    }
    if (q.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("P"))
        m_cupom.setarCupomDigitacao(idCupom);
    // The consult above settled what a send's own would: posted at once.
    return enviar(saida, sat, idCupom, forma, TeCFE, false).situacao == QLatin1String("A");
}

void TOperacoesCFe::CancelarCFe(TSaidaCupom &saida, double idCupom, const QString &chaveAcesso,
                                const QString &justificativa, const QString &userName, TTipoEnvioNFCe)
{
    // The callbacks capture this pointer and the arguments by reference, so they are valid only
    // until this method returns.
    auto sat = std::make_unique<TSAT>(idCupom, m_cupom.FtipoConexao);
    TCancelamentoCupom como;
    como.tipo = QStringLiteral("CFe");
    como.avisoSituacao = tr("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!");
    como.cancelar = [&]() {
        TRetornoManager r = sat->CancelarCFESAT(chaveAcesso, tr("Cancelamento da CFe."));
        // A cut or spoilt answer (no five-digit status) says nothing of the
        // cancellation: the SAT's own view settles it.
        static const QRegularExpression status(QStringLiteral("^[0-9]{5}$"));
        // C is accepted with whatever code. Otherwise "12345" or " 12345 " passes as a real
        // answer, refusals included, while an empty code or "1234" raises EManagerSemResposta.
        if (r.situacao != QLatin1String("C") && !status.match(r.codigoRetorno.trimmed()).hasMatch())
            throw EManagerSemResposta(r.descricaoRetorno);
        return r;
    };
    como.consultar = [&]() { return sat->ConsultarCFeSAT(); };
    m_eventos.cancelarCupom(saida, idCupom, justificativa, userName, como);
}
