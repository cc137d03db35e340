/*
 * Sends consumer and ordinary electronic invoices for a coupon through an external manager
 * service, and keeps the coupon's stored status in step with what the manager reports. A send
 * checks the stored status, marks the coupon as in processing, builds and stores the TX2 text,
 * posts it, and then takes the outcome from a separate consult by access key, not from the post's
 * answer. Resolve and re-send go through the same consult, parse and status-update steps. The
 * methods share one coupon query, which is reopened for each read, and a stand-by flag owned by
 * the caller. The coupon is marked before the post, so a lost answer leaves it where a later
 * resolve can pick it up.
 */
#include "edoc/core/NFCeEnvio.h"
#include "edoc/core/ConsultasTX2.h"
#include "edoc/core/CupomNFCe.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/NFCeTX2.h"
#include "edoc/core/U_SAT.h"
#include "framework/core/U_RotinasBDConexao.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/TDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTime>

// The order is a contract: LerCamposConsultaCupom reads the answer by position, and enviarManager
// takes the key as the second field. The recipient XML must stay last because the parser takes all
// the remaining text as XML. A field added or moved here has to be moved in the parser too.
const QString CamposConsultaCupom = QStringLiteral(
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
    "xmldestinatario");

const QString TracosCupom = QStringLiteral("----------------------------------------");

QString SegmentoCupom(TTipoEnvioNFCe tipo)
{
    return TipoDocumentoCupom(tipo).segmento;
}

QString NomeDocumentoCupom(TTipoEnvioNFCe tipo)
{
    return TipoDocumentoCupom(tipo).nome;
}

namespace {

const QString &kTracos = TracosCupom;

// These strings are translated from free functions as well as from methods, so the context is
// fixed here; changing it would detach every text from its translations.
QString tr(const char *texto)
{
    return QCoreApplication::translate("TEnvioNFCe", texto);
}


QString visao(TTipoEnvioNFCe tipo)
{
    return tipo == teNFCE ? QStringLiteral("TspdNFCe") : QStringLiteral("TspdNFe");
}

// The fragment is decoded as UTF-8, so accented literals work. Case is ignored but accents are
// not: "NAO" does not match "NÃO", which is why the pending list below holds both spellings.
bool contem(const QString &texto, const char *trecho)
{
    return texto.contains(QString::fromUtf8(trecho), Qt::CaseInsensitive);
}

// Compares the whole word, unlike contem: "registrada" matches "REGISTRADA", but "NOTA REGISTRADA"
// does not. The words are read as Latin-1, so keep them to plain ASCII.
bool umaDe(const QString &situacao, std::initializer_list<const char *> palavras)
{
    for (const char *p : palavras) {
        if (situacao.compare(QLatin1String(p), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Black text and the closing lines, whatever way the send ends.
class Fechamento
{
public:
    // The callbacks given here capture local variables by reference, so the object must be
    // declared after the variables it uses, to be destroyed before them.
    Fechamento(std::function<void()> fim) : m_fim(std::move(fim)) {}
    ~Fechamento()
    {
        // A destructor that lets an exception out ends the program, and this one may run while
        // another exception is already unwinding, so a failing log line is dropped.
        try {
            m_fim();
        } catch (...) {
        }
    }

private:
    std::function<void()> m_fim;
};

} // namespace

// Cuts the answer field by field from the left, then turns the status word into the one-letter
// code used by the coupon table, and last lets the reason text override that code. The override
// has to come after the translation, or the translation could undo it.
TRetornoManager LerCamposConsultaCupom(const QString &resposta, const QString &delimitador, double idCupom)
{
    TRetornoManager r;
    r.id_documento = idCupom;
    QString resto = resposta;
    const QString delim = delimitador.isEmpty() ? QStringLiteral("|") : delimitador;
    // Returns the text before the next delimiter and removes both from the rest. With no delimiter
    // left it returns empty and keeps the rest untouched, so a short answer gives empty fields
    // instead of shifted ones. For "1|K" the protocol is "1", the following fields are empty, and
    // "K" is still there for the series step.
    const auto campo = [&]() -> QString {
        const int pos = int(resto.indexOf(delim));
        if (pos < 0)
            return {};
        const QString valor = resto.left(pos);
        resto.remove(0, pos + int(delim.size()));
        return valor;
    };
    r.protocolo = campo();
    r.chaveAcesso = campo();
    // The check digit is the last character of the access key; an empty key gives an empty digit.
    r.digitoChaveAcesso = r.chaveAcesso.right(1);
    r.codigoRetorno = campo();
    r.descricaoRetorno = campo();
    r.situacao = campo();
    r.eMailEnviado = campo();
    r.destinatariosEmail = campo();
    r.dataCancelamento = campo();
    r.dataAutorizacao = campo();
    r.numero_documento = campo();
    // An answer that ends at the series gives its rest to the series and
    // the cancellation protocol alike; nothing is left for the XML then.
    bool semXml = false;
    if (resto.indexOf(delim) < 0) {
        r.serie_documento = r.protocoloCancelamento = resto;
        semXml = true;
    } else {
        // Here a delimiter follows the series, so it is cut normally. The cancellation protocol
        // then gets the same test: if it is the last field it takes the whole rest, and there is
        // no XML.
        r.serie_documento = campo();
        if (resto.indexOf(delim) < 0) {
            r.protocoloCancelamento = resto;
            semXml = true;
        } else {
            r.protocoloCancelamento = campo();
        }
    }
    if (!semXml && !resto.trimmed().isEmpty())
        r.xmlDestinatario = resto;

    // Words outside this list stay as they came, such as REGISTRADA or RECEBIDA, and callers test
    // for them by name. Rejected and voided numbers both become D, which later leads to a discard
    // at the manager.
    const QString palavra = r.situacao.toUpper();
    if (palavra == QLatin1String("AUTORIZADA"))
        r.situacao = QStringLiteral("A");
    else if (palavra == QLatin1String("CANCELADA"))
        r.situacao = QStringLiteral("C");
    else if (palavra == QLatin1String("DENEGADA"))
        r.situacao = QStringLiteral("G");
    else if (palavra == QLatin1String("REJEITADA") || palavra == QLatin1String("INUTILIZADA"))
        r.situacao = QStringLiteral("D");

    // Reasons that leave the real outcome open. They win over the status word: REJEITADA with a
    // reason containing "Duplicidade" first becomes D and then P, so the coupon is resolved later
    // instead of being discarded.
    static const char *const pendentes[] = {"INDEVIDO", "EXISTE NFe JA AUTORIZADO", "LOTE EM PROCESSAMENTO",
                                            "DUPLICIDADE", "INVALIDCONTENTTYPE", "OPERATION TIMED OUT",
                                            "NAO CONSTA NA BASE DE DADOS DA SEFAZ",
                                            "NÃO CONSTA NA BASE DE DADOS DA SEFAZ", "ENVIADA", "ENVIADO"};
    bool pendente = false;
    for (const char *p : pendentes)
        pendente = pendente || contem(r.descricaoRetorno, p);
    if (pendente) {
        r.situacao = QStringLiteral("P");
    } else if (contem(r.descricaoRetorno, "NULL")) {
        // With NULL in the reason, a status starting with A, C or G is kept as final; any other
        // one, the empty status included, becomes P. The empty case is tested first because at(0)
        // needs at least one character.
        const QChar inicial = r.situacao.isEmpty() ? QChar() : r.situacao.at(0).toUpper();
        if (inicial != QLatin1Char('A') && inicial != QLatin1Char('C') && inicial != QLatin1Char('G'))
            r.situacao = QStringLiteral("P");
    }
    return r;
}

// Starts from the NFC-e description and replaces four fields, so whatever else it holds is common
// to both kinds. Any type other than teNFCE is treated as NF-e.
TTipoDocumento TipoDocumentoCupom(TTipoEnvioNFCe tipo)
{
    TTipoDocumento t = TiposDocumento::NFCe();
    if (tipo != teNFCE) {
        t.segmento = QStringLiteral("nfe");
        t.nome = QStringLiteral("NFe");
        t.nomeLog = QStringLiteral("NFE");
        t.visao = QStringLiteral("TspdNFe");
    }
    return t;
}

// Tells a usable answer from a cut or garbled one. It passes either as a delimited record or as a
// plain message containing "nenhum", since a coupon unknown to the manager is a valid result that
// ReenviarNFCe acts on.
bool ConsultaCupomLegivel(const QString &resposta, const QString &delimitador)
{
    // Worked out once, on the first call, because the field list is constant. Deriving it from
    // that list keeps the check in step when a field is added.
    static const int delimitadores = delimitadoresDaConsulta(CamposConsultaCupom, true);
    if (consultaLegivel(resposta, delimitador.isEmpty() ? QStringLiteral("|") : delimitador, delimitadores))
        return true;
    // The manager's word that it holds no such coupon, as it wrote it.
    if (!resposta.contains(QLatin1String("nenhum"), Qt::CaseInsensitive))
        return false;
    // Control characters other than carriage return, line feed and tab mean the text was damaged
    // on the way, so even a message containing "nenhum" is refused.
    for (const QChar c : resposta) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\r') && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
            return false;
    }
    return true;
}

bool MensagemStandBy(const QString &mensagem)
{
    return contem(mensagem, "EspdManNFCeStandByException");
}

// Keeps references to the manager, the coupon, the generator and the caller's stand-by flag, so
// all four must outlive this object. Both routes are built here, one for each document kind, and
// the query texts are set once so that later calls only fill in parameters.
TEnvioNFCe::TEnvioNFCe(ManagerClient &manager, TCupomNFCe &cupom, TGeradorNFCeTX2 &gerador, bool &exceptionStandBy)
    : m_manager(manager), m_cupom(cupom), m_gerador(gerador), m_exceptionStandBy(exceptionStandBy),
      m_rotaNFCe(manager, TipoDocumentoCupom(teNFCE)), m_rotaNFe(manager, TipoDocumentoCupom(TeNFE)),
      m_tipoEmissao(AliasConexaoPDV), m_situacaoAtual(AliasConexaoPDV), m_descricaoSituacao(AliasConexaoPDV),
      m_rejeicao(AliasConexaoPDV)
{
    // The last condition limits the change to coupons whose id_transmitido is null or zero; for
    // any other coupon the statement matches no row and the stored emission type stays.
    m_tipoEmissao.SQL.SetText(QStringLiteral(
        "/*PRG# 9092*/ update kaldo_pdv.cupom set tipo_emissao_nfce = cast(:tipo_emissao as smallint)\n"
        " where id_cupom = cast(:id_cupom as numeric) and coalesce(id_transmitido, 0) = 0"));
    m_situacaoAtual.SQL.SetText(QStringLiteral(
        "SELECT SITUACAO FROM kaldo_pdv.CUPOM WHERE ID_CUPOM = cast(:P_ID_CUPOM as numeric)"));
    m_descricaoSituacao.SQL.SetText(QStringLiteral(
        "select substr(kaldo_pdv.descricao_situacao(cast(:situacao as text)), 1, 100) descricao_situacao from dual"));
    // The flag is cleared only where it is 1, so repeating the update on the same coupon changes
    // nothing.
    m_rejeicao.SQL.SetText(QStringLiteral(
        "update kaldo_pdv.cupom set resolver_contingencia_offline = 0\n"
        " where resolver_contingencia_offline = 1 and id_cupom = cast(:id_cupom as numeric)"));
}

// ---------------------------------------------------------------------------
// Send
// ---------------------------------------------------------------------------

void TEnvioNFCe::abrirCupom(double idCupom)
{
    // This is the query that m_cupom exposes, not a private one. Closing it first forces a fresh
    // read, and it also means values or field references taken from an earlier opening must not be
    // used after this call.
    TQuery &q = m_cupom.Q_NFCe;
    q.Close();
    q.ParamByName(QStringLiteral("p_id_cupom")).SetAsFloat(idCupom);
    q.Open();
}

// Turns an unreadable consult into the same exception as no answer at all, so callers need one
// handler for both and do not change the status on the strength of damaged text.
void TEnvioNFCe::exigirConsultaLegivel(const QString &resposta, TTipoEnvioNFCe tipoEnvio, double idCupom)
{
    if (!ConsultaCupomLegivel(resposta, m_manager.delimitador()))
        throw EManagerSemResposta(rota(tipoEnvio).textoRetornoIlegivel(rota(tipoEnvio).numeroDocumento(qlonglong(idCupom))));
}

QString TEnvioNFCe::textoSemRespostaCupom(const QString &mensagem, TTipoEnvioNFCe tipoEnvio, double idCupom)
{
    TRotaDocumento &caminho = rota(tipoEnvio);
    const QString numero = caminho.numeroDocumento(qlonglong(idCupom));
    // The unreadable-answer text already names the document, so it is returned alone. It is
    // recognised by building the same text again for the same number and comparing; other messages
    // get the no-answer lead in front.
    if (mensagem == caminho.textoRetornoIlegivel(numero))
        return mensagem;
    return caminho.textoSemResposta(numero) + QStringLiteral("\r") + mensagem;
}

// Reads the stored status through its own query, so the shared coupon query is not disturbed. A
// coupon that does not exist gives an empty string.
QString TEnvioNFCe::situacaoAtual(double idCupom)
{
    m_situacaoAtual.Close();
    m_situacaoAtual.ParamByName(QStringLiteral("P_ID_CUPOM")).SetAsFloat(idCupom);
    m_situacaoAtual.Open();
    const QString situacao =
        m_situacaoAtual.IsEmpty() ? QString() : m_situacaoAtual.FieldByName(QStringLiteral("SITUACAO")).AsString();
    m_situacaoAtual.Close();
    return situacao;
}

// Returns true when the stored status ends as A or G, or when the emission form is not 1 and no
// exception text came back. In form 9, for example, a coupon left in P still counts as sent; in
// form 1 it does not.
bool TEnvioNFCe::EnviarNFCe(TSaidaCupom &saida, double idCupom, const TFormaEmissao &forma, TTipoEnvioNFCe tipoEnvio)
{
    abrirCupom(idCupom);
    TQuery &q = m_cupom.Q_NFCe;
    const TField &tipo = q.FieldByName(QStringLiteral("TIPO_EMISSAO_NFCE"));
    // Null is tested on its own so that an unset type is always written. When the stored type
    // already equals the requested one, the update is skipped.
    if (tipo.IsNull() || tipo.AsInteger() != forma.codigo) {
        m_tipoEmissao.ParamByName(QStringLiteral("tipo_emissao")).SetAsInteger(forma.codigo);
        m_tipoEmissao.ParamByName(QStringLiteral("id_cupom")).SetAsFloat(idCupom);
        ConsultasTX2::executarComLead(m_tipoEmissao, QString());
    }
    m_cupom.atualizarDataEmissaoCupom(idCupom);
    if (!validarSituacaoCupom(saida, q, QStringLiteral("E"), forma))
        return false;

    TRetornoManager retorno;
    if (tipoEnvio == teNFCE)
        retorno = enviarNFCeManager(saida, forma, tipoEnvio, idCupom);
    else if (tipoEnvio == TeNFE)
        retorno = enviarNFeManager(saida, forma, tipoEnvio, idCupom);
    // enviarManager reports its failures through this text instead of throwing. The test is
    // case-sensitive and looks for the exception names; a failure without that word goes on to the
    // status check below.
    if (retorno.descricaoRetorno.contains(QLatin1String("Exception")))
        return false;
    // Read again from the table, because the status may have been changed several times during the
    // send and the dataset opened above is closed by then.
    const QString situacao = situacaoAtual(idCupom);
    return situacao == QLatin1String("A") || situacao == QLatin1String("G") || forma.codigo != 1;
}

// Operation "E" requires status D and "R" requires status P. The contingency reason is checked
// separately, so one call can show two warnings before returning false.
bool TEnvioNFCe::validarSituacaoCupom(TSaidaCupom &saida, const TDataSet &cupom, const QString &operacao,
                                      const TFormaEmissao &forma)
{
    bool valido = true;
    const QString situacao = cupom.FieldByName(QStringLiteral("SITUACAO")).AsString();
    if (operacao == QLatin1String("E") && situacao != QLatin1String("D")) {
        saida.aviso(tr("Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso tenha "
                       "NFCe em Processamento."));
        valido = false;
    } else if (operacao == QLatin1String("R") && situacao != QLatin1String("P")) {
        saida.aviso(tr("Atenção! Somente é permitido resolver NFCe em Processamento!\rUtilize o botão enviar caso "
                       "tenha NFCe em Digitação."));
        valido = false;
    }
    // Form 1 needs no reason; with every other form a reason made only of spaces counts as
    // missing.
    if (operacao == QLatin1String("E") && forma.codigo != 1 && forma.MotivoContingencia.trimmed().isEmpty()) {
        saida.aviso(tr("Atenção! Informe o motivo da Contingência para prosseguir! "));
        valido = false;
    }
    return valido;
}

TRetornoManager TEnvioNFCe::enviarNFCeManager(TSaidaCupom &saida, const TFormaEmissao &forma, TTipoEnvioNFCe tipoEnvio,
                                              double idCupom)
{
    return enviarManager(saida, forma, tipoEnvio, idCupom, true);
}

TRetornoManager TEnvioNFCe::enviarNFeManager(TSaidaCupom &saida, const TFormaEmissao &forma, TTipoEnvioNFCe tipoEnvio,
                                             double idCupom)
{
    saida.limparLogConsole();
    return enviarManager(saida, forma, tipoEnvio, idCupom, false);
}

// Does the work for both public wrappers. The nfce flag decides the route, the texts, the sequence
// and whether the stand-by flag is touched. Failures other than an abort are shown and returned in
// descricaoRetorno, so the caller has to inspect the result.
TRetornoManager TEnvioNFCe::enviarManager(TSaidaCupom &saida, const TFormaEmissao &forma, TTipoEnvioNFCe tipoEnvio,
                                          double idCupom, bool nfce)
{
    const TTipoEnvioNFCe documento = nfce ? teNFCE : TeNFE;
    const QString tipo = NomeDocumentoCupom(documento);
    TRetornoManager retorno;
    // Declared outside the try block, so its lines are written after any message from the handlers
    // below, and also when an abort passes through.
    Fechamento fim([&] {
        saida.cor(TCorFita::Preto);
        saida.registrar(QStringLiteral(" "), idCupom);
        saida.registrar(tr("Término do Envio da %1 a SEFAZ").arg(tipo), idCupom);
        saida.registrar(kTracos, idCupom);
    });
    try {
        // The callback is optional; when it is not set the value is empty and the send goes on. A
        // "1" stops the send before the coupon is marked as in processing, so its status is
        // unchanged.
        const QString numeracao = numeracaoAutomatica ? numeracaoAutomatica(nfce ? QStringLiteral("NFCE")
                                                                                 : QStringLiteral("NFE"))
                                                      : QString();
        if (numeracao == QLatin1String("1")) {
            throw Exception(nfce ? tr("Atenção! Operação não permitida!\r    O ducumento NFC-e está com numeração\r"
                                      "      automática ativa no ManagerEdoc.")
                                 : tr("Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r"
                                      "      automática ativa no ManagerEdoc."));
        }
        TNFCe cupom;
        cupom.id_NFCe = idCupom;
        cupom.TipoEnvio = tipoEnvio;
        TTX2Lines texto;
        texto.Add(QStringLiteral("Formato=tx2"));
        // The lot number comes as a double. Converting it to an integer first keeps the digits:
        // QString::number on the double 1234567 would give "1.23457e+06".
        texto.Add(QStringLiteral("NumLote=") + QString::number(qlonglong(GerarNFCeNumeroLote(documento))));
        if (nfce)
            saida.registrar(QString(), idCupom);
        saida.registrar(kTracos, idCupom);
        saida.registrar(tr("Início do Envio da %1 a SEFAZ").arg(tipo), idCupom);
        saida.registrar(QStringLiteral(" "), idCupom);
        // Has to come before the post. If the connection drops after the manager took the
        // document, the coupon is already in P and cannot be sent again as if it were new.
        m_cupom.setarCupomProcessamento(idCupom);
        m_gerador.gerarTX2NFCe(cupom);
        texto.AddText(cupom.NFCe.Text());

        // Opened again after the TX2 is generated, so that a key stored during that step is the
        // one used for the consult.
        abrirCupom(idCupom);
        // Index 34 in the test below is the 35th character of the key, the emission type. It
        // follows state, year and month, issuer, model, series and number: 2 + 4 + 14 + 2 + 3 + 9
        // = 34 digits. The length test keeps a short key from being read past its end.
        const QString chave = m_cupom.Q_NFCe.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString();
        m_cupom.Q_NFCe.Close();
        // A coupon made in offline contingency (emission type 9 within its
        // key) and sent in another form is sent as it is.
        if (nfce && !chave.isEmpty() && chave.size() >= 35 && chave.at(34) == QLatin1Char('9')
            && QString::number(forma.codigo) != QLatin1String("9"))
            texto.Add(QStringLiteral("ignorarmodo=true"));
        // The complete text, header lines included, replaces the generated part and is stored
        // before the post, so the record holds exactly what is sent.
        cupom.NFCe = texto;
        m_cupom.gravarTX2Cupom(cupom);

        saida.registrar(tr("   Enviando arquivo..."), idCupom);
        saida.registrar(tr("   Aguardando retorno da SEFAZ..."), idCupom);
        TRotaDocumento &caminho = rota(documento);
        // This answer is kept only to look for an exception in it. The status, protocol and reason
        // come from the consult that follows.
        const QString resposta =
            caminho.postar(QStringLiteral("envia"), {{QStringLiteral("arquivo"), texto.Text()}}, false);
        const QString consulta = caminho.consultar(QStringLiteral("&Campos=") + CamposConsultaCupom
                                                   + QStringLiteral("&Visao=") + visao(documento)
                                                   + QStringLiteral("&Filtro=chave=") + ManagerClient::valor(chave)
                                                   + QStringLiteral("&Ordem=handle%20desc"));
        // A cut or spoilt consult tells nothing: the coupon stays in P. (The
        // offline forms take the coupon as sent whatever the consult says.)
        if (forma.descricao != QLatin1String("FSDA") && forma.descricao != QLatin1String("Contingencia Offline")
            && !ConsultaCupomLegivel(consulta, m_manager.delimitador())) {
            // The send's own EXCEPTION (the stand-by) is the manager's word;
            // the coupon stays in P either way.
            m_manager.validaException(resposta);
            // Runs second on purpose: when the post itself reported an exception, that message
            // must reach the handlers, since the stand-by flag is set from it. Checked first, the
            // unreadable consult would hide it.
            exigirConsultaLegivel(consulta, documento, idCupom);
        }
        cupom.chave_acesso = consulta.section(m_manager.delimitador(), 1, 1);

        saida.registrar(tr("   Processando retorno da SEFAZ..."), idCupom);
        retorno = tratarRetornoEnvioCupom(saida, consulta, forma.descricao, tipoEnvio, idCupom);
        // The XML and the raw consult are saved before the status is updated, because that update
        // can discard the document at the manager and throw if the discard fails.
        m_cupom.GravarXMLRetornoSefaz(retorno.xmlDestinatario, consulta, idCupom);
        atualizarSituacaoCupom(saida, retorno, tipoEnvio);
        // Comes after the status update, so what the consult said is already stored if this
        // throws. An authorised coupon skips it, so an exception text in the post's answer cannot
        // turn it into a failure.
        if (retorno.situacao != QLatin1String("A"))
            m_manager.validaException(nfce ? resposta : retorno.descricaoRetorno + resposta);
        if (retorno.eMailEnviado.trimmed() == QLatin1String("Sim"))
            saida.registrar(tr("   E-mail enviado para: ") + retorno.destinatariosEmail, 0, false);

        // The offline forms go on with a consult that may hold no key; the key stored with the
        // coupon is then used for printing.
        const QString chaveImpressao = retorno.chaveAcesso.isEmpty() ? chave : retorno.chaveAcesso;
        if (retorno.situacao == QLatin1String("A")) {
            saida.cor(TCorFita::Verde);
            saida.registrar(nfce ? tr("   Autorizado o uso da NFCe") : tr("   Autorizado o uso da NFe"), idCupom);
            if (imprimirAutorizado)
                imprimirAutorizado(idCupom, chaveImpressao, documento);
        } else if (umaDe(retorno.situacao, {"R", "ENVIADA", "REGISTRADA"}) && forma.codigo != 1) {
            // Outside form 1 a registered coupon counts as issued and is printed without
            // authorisation. In form 1 the same status goes to the failure branch.
            saida.cor(TCorFita::Verde);
            saida.registrar(QStringLiteral("   ") + retorno.descricaoRetorno, idCupom);
            if (imprimirAutorizado)
                imprimirAutorizado(idCupom, chaveImpressao, documento);
        } else {
            saida.falha(retorno.descricaoRetorno, idCupom);
        }
    } catch (const EAbort &) {
        // Handlers are tried in order, so the abort has to be listed before the general one to
        // pass through without being shown as a failure.
        throw;
    } catch (const EManagerSemResposta &e) {
        // Sent or not, the manager did not say: the coupon waits in P for
        // the resolve.
        const QString mensagem = MessageOf(e);
        saida.falha(textoSemRespostaCupom(mensagem, documento, idCupom), idCupom);
        // Hands the message to EnviarNFCe, which searches it for "Exception". For an NFC-e the
        // stand-by flag is set or cleared by this same message; an NF-e failure leaves the flag as
        // it was.
        retorno.descricaoRetorno = mensagem;
        if (nfce)
            m_exceptionStandBy = MensagemStandBy(mensagem);
    } catch (const std::exception &e) {
        const QString mensagem = MessageOf(e);
        saida.falha(mensagem, idCupom);
        retorno.descricaoRetorno = mensagem;
        if (nfce)
            m_exceptionStandBy = MensagemStandBy(mensagem);
    }
    return retorno;
}

double TEnvioNFCe::GerarNFCeNumeroLote(TTipoEnvioNFCe tipoEnvio)
{
    // The two kinds draw from separate sequences, so an NFC-e lot and an NF-e lot may carry the
    // same number.
    return ProximoSequencial(tipoEnvio == teNFCE ? QStringLiteral("kaldo_pdv.sq_numero_lote_nfce")
                                                 : QStringLiteral("kaldo_pdv.sq_numero_lote_nfe"),
                             AliasConexaoPDV);
}

// ---------------------------------------------------------------------------
// Answers
// ---------------------------------------------------------------------------

TRetornoManager TEnvioNFCe::consultarCupomManager(TSaidaCupom &saida, const QString &chave, TTipoEnvioNFCe tipoEnvio,
                                                  double idCupom)
{
    // Does not check that the answer is readable. A caller that will change the coupon on a
    // doubtful answer should test retorno_completo, as ResolverNFCe does.
    const QString resposta = rota(tipoEnvio).consultarChave(CamposConsultaCupom, chave, {}, true);
    TRetornoManager r = lerRetornoConsultaCupom(saida, resposta, idCupom);
    // Codes 100 and 150 are authorisations, the second one granted after the deadline. Only the
    // description is replaced here; the status was already settled by the parser from the original
    // reason.
    if (r.descricaoRetorno == QLatin1String("100") || r.codigoRetorno == QLatin1String("100")
        || r.codigoRetorno == QLatin1String("150")) {
        if (tipoEnvio != teNFCE)
            r.descricaoRetorno = tr("Autorizado o uso da NFe");
        else if (r.codigoRetorno == QLatin1String("150"))
            r.descricaoRetorno = tr("Autorizado o uso da NFCe, Autorização Fora Do Prazo");
        else
            r.descricaoRetorno = tr("Autorizado o uso da NFCe");
    }
    return r;
}

TRetornoManager TEnvioNFCe::lerRetornoConsultaCupom(TSaidaCupom &saida, const QString &resposta, double idCupom)
{
    TRetornoManager r = LerCamposConsultaCupom(resposta, m_manager.delimitador(), idCupom);
    // The raw text is kept because the parsed fields cannot show whether the answer was cut;
    // exigirConsultaLegivel needs the original.
    r.retorno_completo = resposta;
    if (!r.situacao.isEmpty())
        r.descricaoSituacao = descricaoSituacaoCupom(saida, r.situacao);
    return r;
}

QString TEnvioNFCe::descricaoSituacaoCupom(TSaidaCupom &saida, const QString &codigo)
{
    QString descricao;
    QString falha;
    // Inside the cancellation's transaction too: a failure is undone alone.
    TrySavepointed(m_descricaoSituacao.Database(), [&] {
        try {
            m_descricaoSituacao.Close();
            m_descricaoSituacao.ParamByName(QStringLiteral("situacao")).SetAsString(codigo);
            m_descricaoSituacao.Open();
            descricao = m_descricaoSituacao.FieldByName(QStringLiteral("DESCRICAO_SITUACAO")).AsString();
            m_descricaoSituacao.Close();
        } catch (const std::exception &e) {
            // The message is kept and the exception thrown on, because the savepoint is undone
            // only if the failure reaches TrySavepointed. The warning waits until that call is
            // over.
            falha = MessageOf(e);
            throw;
        }
    });
    if (!falha.isEmpty()) {
        saida.aviso(tr("Ocorreu o seguinte erro ao buscar a situação da NFCe:") + falha);
        // The description is only for display, so a failed lookup gives an empty one and the
        // consult continues.
        return {};
    }
    return descricao;
}

TRetornoManager TEnvioNFCe::tratarRetornoEnvioCupom(TSaidaCupom &saida, const QString &resposta,
                                                    const QString &formaEmissao, TTipoEnvioNFCe tipoEnvio,
                                                    double idCupom)
{
    try {
        // In upper case the word tests ignore case. The form names are compared exactly, and
        // "FS-DA" and "FSDA" are different cases: the first needs REGISTRADA and 999 in the
        // answer, the second is accepted whatever the answer says.
        const QString texto = resposta.toUpper();
        bool reconhecida = false;
        if (formaEmissao == QLatin1String("FS-DA"))
            reconhecida = texto.contains(QLatin1String("REGISTRADA")) && texto.contains(QLatin1String("999"));
        else if (formaEmissao == QLatin1String("DPEC"))
            reconhecida = texto.contains(QLatin1String("DPEC")) && texto.contains(QLatin1String("124"))
                          && texto.contains(QLatin1String("RECEBIDO"));
        else if (formaEmissao == QLatin1String("OFFLINE"))
            reconhecida = texto.contains(QLatin1String("REGISTRADA"));
        else if (formaEmissao == QLatin1String("FSDA") || formaEmissao == QLatin1String("Contingencia Offline"))
            reconhecida = true;

        TRetornoManager r = lerRetornoConsultaCupom(saida, resposta, idCupom);
        // When the answer ends at the series, the parser copies the series into this field too. An
        // answer ending in "|12|1" gives number 12, series 1 and protocol 1, so the value is
        // cleared before a send's result is stored.
        r.protocoloCancelamento.clear();
        if (reconhecida) {
            if (formaEmissao == QLatin1String("FS-DA")) {
                r.codigoRetorno = QStringLiteral("999");
            } else if (formaEmissao == QLatin1String("DPEC")) {
                r.codigoRetorno = QStringLiteral("124");
            } else if (formaEmissao == QLatin1String("OFFLINE")) {
                // R is one of the codes that atualizarSituacaoCupom sends back to typing, which is
                // why the description says the same.
                r.situacao = QStringLiteral("R");
                r.descricaoSituacao = tr("Em Digitação");
            } else if (r.situacao.compare(QLatin1String("REGISTRADA"), Qt::CaseInsensitive) != 0) {
                // Reached for FSDA and Contingencia Offline. Any status but REGISTRADA, even A,
                // becomes P here, so these forms always leave the authorisation to a later
                // consult.
                r.situacao = QStringLiteral("P");
                r.descricaoSituacao = tr("Processamento");
            }
            r.descricaoRetorno = (tipoEnvio == TeNFE ? tr("NFe emitida em Contingência ")
                                                     : tr("NFCe emitida em Contingência "))
                                 + formaEmissao;
            r.descricaoFormaEmissao = formaEmissao;
        }
        return r;
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(tr("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") + MessageOf(e));
    }
}

// Applies a parsed status to the stored coupon. Statuses without a branch, such as C, change
// nothing here; ReenviarNFCe handles cancellation itself.
void TEnvioNFCe::atualizarSituacaoCupom(TSaidaCupom &saida, const TRetornoManager &retorno, TTipoEnvioNFCe tipoEnvio)
{
    const double id = retorno.id_documento;
    const QString &s = retorno.situacao;
    if (s == QLatin1String("A")) {
        m_cupom.setarCupomAutorizado(retorno);
    } else if (s == QLatin1String("G")) {
        m_cupom.setarCupomAutorizado(retorno);
        // The denial is written second so that it is the final status; the first call stores the
        // data of the answer, which a denied document has as well.
        m_cupom.setarCupomDenegado(id);
    } else if (s == QLatin1String("P")) {
        m_cupom.setarCupomProcessamento(id);
    } else if (s == QLatin1String("D")) {
        // The discard comes first and throws on failure, so a coupon does not return to typing
        // while the manager still holds its document.
        DescartarNFCe(saida, id, retorno.chaveAcesso, tipoEnvio);
        m_cupom.setarCupomDigitacao(id);
    } else if (s.isEmpty() || umaDe(s, {"R", "ENVIADA", "RECEBIDA", "REGISTRADA"})) {
        m_cupom.setarCupomDigitacao(id);
    }
}

// ---------------------------------------------------------------------------
// Resolve, re-send, discard, consult
// ---------------------------------------------------------------------------

QString TEnvioNFCe::ResolverNFCe(TSaidaCupom &saida, double idCupom, const QString &chaveAcesso,
                                 TTipoEnvioNFCe tipoEnvio)
{
    // Returns the manager's answer to the resolve with its characters replaced, or an empty string
    // if the coupon was refused or no answer came. Failures are shown on the tape, and a caller
    // that needs the new status has to consult again.
    const QString tipo = NomeDocumentoCupom(tipoEnvio);
    QString resultado;
    if (saida.temFita()) {
        saida.registrar(kTracos, idCupom);
        saida.registrar(tr("Consultando a %1...").arg(tipo), idCupom);
    }
    Fechamento fim([&] { saida.registrar(kTracos, idCupom); });
    TRetornoManager r;
    try {
        r = consultarCupomManager(saida, chaveAcesso, tipoEnvio, idCupom);
        exigirConsultaLegivel(r.retorno_completo, tipoEnvio, idCupom);
    } catch (const EManagerSemResposta &e) {
        // Nothing read: the coupon is left as it is.
        saida.falha(textoSemRespostaCupom(MessageOf(e), tipoEnvio, idCupom), idCupom);
        saida.cor(TCorFita::Preto);
        return resultado;
    }
    try {
        // A status that is already final, such as A, C or G, is turned away before the resolve is
        // posted, and so is an empty one.
        if (!umaDe(r.situacao, {"P", "REGISTRADA", "ENVIADA", "RECEBIDA", "REJEITADA"})) {
            saida.registrar(tr("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido "
                               "podem ser resolvidos!"),
                            idCupom);
            return resultado;
        }
        saida.registrar(tr("Resolvendo..."), idCupom);
        saida.processarMensagens();
        QElapsedTimer tempo;
        tempo.start();
        const QString resposta =
            rota(tipoEnvio).postar(QStringLiteral("resolve"), {{QStringLiteral("chaveNota"), chaveAcesso}}, false);
        // The elapsed milliseconds are added to midnight to be shown as a clock: 65000 gives
        // 00:01:05.
        saida.registrar(tr("Tempo de processamento Sefaz..: ")
                            + QTime(0, 0).addMSecs(int(tempo.elapsed())).toString(QStringLiteral("HH:mm:ss")),
                        idCupom, false);
        saida.processarMensagens();
        // Set before the exception check, so the text is still returned when that check throws.
        // ReenviarNFCe needs it to recognise a late emission date or a stand-by.
        resultado = TF_SAT::ReplaceCaracteres(resposta);
        m_manager.validaException(resposta);
        // The resolve's answer does not give the fields of the coupon, so its new status is read
        // with a second consult and must be readable before anything is stored.
        r = consultarCupomManager(saida, chaveAcesso, tipoEnvio, idCupom);
        exigirConsultaLegivel(r.retorno_completo, tipoEnvio, idCupom);
        atualizarSituacaoCupom(saida, r, tipoEnvio);
        saida.registrar(r.descricaoRetorno, idCupom);
    } catch (const EAbort &) {
        throw;
    } catch (const EManagerSemResposta &e) {
        // Whether the manager acted is unknown: the coupon stays in
        // processing, and a later resolve asks again.
        const QString mensagem = MessageOf(e);
        saida.falha(textoSemRespostaCupom(mensagem, tipoEnvio, idCupom), idCupom);
        saida.cor(TCorFita::Preto);
        m_exceptionStandBy = MensagemStandBy(mensagem);
    } catch (const std::exception &e) {
        const QString mensagem = MessageOf(e);
        saida.falha(mensagem, idCupom);
        saida.cor(TCorFita::Preto);
        m_exceptionStandBy = MensagemStandBy(mensagem);
        // The manager keeps a coupon it does not know, or holds while in
        // contingency or stand-by; anything else is discarded there.
        if (!mensagem.contains(QLatin1String("EspdManNFCeHandleNotFoundException"))
            && !mensagem.contains(QStringLiteral("O ManagerEdoc está em modo de contingência"))
            && !mensagem.contains(QLatin1String("EspdManNFCeStandByException")))
            DescartarNFCe(saida, idCupom, chaveAcesso, tipoEnvio);
        // Reached whether or not the document was discarded. If the discard itself throws, the
        // exception leaves the method and this line does not run, so the stored status stays.
        m_cupom.setarCupomDigitacao(idCupom);
    }
    return resultado;
}

// Consults first and sends only if the manager gives no status for the coupon, so a document
// already accepted is not issued twice. True means authorised, sent, or, for other known statuses,
// reported without an exception text.
bool TEnvioNFCe::ReenviarNFCe(TSaidaCupom &saida, double idCupom, const TFormaEmissao &forma, const QString &userName,
                              TTipoEnvioNFCe tipoEnvio, int docPendente)
{
    abrirCupom(idCupom);
    const TQuery &q = m_cupom.Q_NFCe;
    // The three values are copied now because resolving or sending can reopen or close the shared
    // query.
    const QString chave = q.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString();
    const QString situacaoCupom = q.FieldByName(QStringLiteral("SITUACAO")).AsString();
    const QString ignorado = q.FieldByName(QStringLiteral("SITUACAO_CUPOM_IGNORADO")).AsString();
    if (chave.isEmpty())
        return false;

    TRetornoManager r = consultarCupomManager(saida, chave, tipoEnvio, idCupom);
    // A reference into r, so it changes when r is assigned again further down; the status must be
    // tested before each new consult.
    const QString &s = r.situacao;
    if (s == QLatin1String("A")) {
        if (situacaoCupom != QLatin1String("A")) {
            saida.registrar(tr("O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da "
                               "situação no sistema."),
                            idCupom);
            m_cupom.setarCupomAutorizado(r);
            saida.registrar(tr("Atualização realizada!"), idCupom);
            saida.registrar(r.descricaoRetorno, idCupom);
        }
        return true;
    }
    if (s == QLatin1String("C")) {
        saida.registrar(tr("O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação "
                           "no sistema."),
                        idCupom);
        // The stored coupon is updated only when it is not yet cancelled. The result is false
        // either way, since a cancelled coupon is not sent again.
        if (situacaoCupom != QLatin1String("C")) {
            m_cupom.setarCupomCancelado(r.dataCancelamento, tr("Cancelamento da NFCe"), userName, idCupom,
                                        situacaoCupom);
            saida.registrar(tr("Atualização realizada!"), idCupom);
            saida.registrar(r.descricaoRetorno, idCupom);
        }
        return false;
    }
    if (umaDe(s, {"RECEBIDA", "ENVIADA", "REGISTRADA", "P"})) {
        const QString resolvido = ResolverNFCe(saida, idCupom, chave, tipoEnvio);
        if (docPendente == 1)
            TratarRejeicaoManagerNFCe(resolvido, idCupom);
        // ResolverNFCe returns text and not a status, and it may have handled a failure by itself,
        // so the outcome is asked for once more and applied.
        r = consultarCupomManager(saida, chave, tipoEnvio, idCupom);
        atualizarSituacaoCupom(saida, r, tipoEnvio);
        return r.situacao == QLatin1String("A");
    }
    if (!s.isEmpty()) {
        r = consultarCupomManager(saida, chave, tipoEnvio, idCupom);
        saida.registrar(r.descricaoRetorno, idCupom);
        return !r.descricaoRetorno.contains(QLatin1String("EXCEPTION"), Qt::CaseInsensitive);
    }
    // The manager does not know the coupon.
    if (situacaoCupom == QLatin1String("P"))
        m_cupom.setarCupomDigitacao(idCupom);
    if (ignorado == QLatin1String("N") && situacaoCupom == QLatin1String("I")) {
        m_cupom.setarCupomNaoTransmitido(idCupom);
        saida.registrar(tr("Documento Não encontrado. Cupom foi ANULADA"), idCupom);
        return false;
    }
    // EnviarNFCe accepts only status D. That is why a coupon in P was put back to typing above;
    // without that step the send would be refused with a warning.
    return EnviarNFCe(saida, idCupom, forma, tipoEnvio);
}

void TEnvioNFCe::TratarRejeicaoManagerNFCe(const QString &retorno, double idCupom)
{
    // Only these two answers clear the offline contingency flag. An empty text, which ResolverNFCe
    // returns when it got no answer, matches neither and changes nothing.
    if (!contem(retorno, "DATA-HORA DE EMISSAO ATRASADA") && !MensagemStandBy(retorno))
        return;
    m_rejeicao.ParamByName(QStringLiteral("id_cupom")).SetAsFloat(idCupom);
    ConsultasTX2::executarComLead(m_rejeicao, QString());
}

// Failures are written to the tape and thrown on, because the callers move the coupon back to
// typing only after this method returns normally.
void TEnvioNFCe::DescartarNFCe(TSaidaCupom &saida, double idCupom, const QString &chaveAcesso, TTipoEnvioNFCe tipoEnvio)
{
    saida.registrar(kTracos, idCupom);
    saida.registrar(tr("   Descartando %1...").arg(NomeDocumentoCupom(tipoEnvio)), idCupom);
    QString resposta;
    try {
        resposta = rota(tipoEnvio).descartar(chaveAcesso, false);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // The tape shows the failure with the kind's lead.
        saida.registrar(QStringLiteral("   ") + MessageOf(e), idCupom, false);
        throw;
    }
    saida.registrar(QStringLiteral("   ") + resposta, idCupom);
    saida.registrar(kTracos, idCupom);
}

// Only shows and returns what the manager says. The stored status is left alone even if it
// differs; bringing the two together is the work of ResolverNFCe and ReenviarNFCe.
TRetornoManager TEnvioNFCe::ConsultarNFCe(TSaidaCupom &saida, double idCupom, const QString &chaveAcesso,
                                          TTipoEnvioNFCe tipoEnvio)
{
    saida.registrar(kTracos, idCupom);
    saida.registrar(tr("Consultando NFCe..."), idCupom);
    saida.registrar(tr("   Aguardando retorno da SEFAZ..."), idCupom);
    const TRetornoManager r = consultarCupomManager(saida, chaveAcesso, tipoEnvio, idCupom);
    saida.registrar(QStringLiteral("   ") + r.descricaoRetorno, idCupom);
    saida.registrar(tr("Término da Consulta."), idCupom);
    saida.registrar(kTracos, idCupom);
    return r;
}
