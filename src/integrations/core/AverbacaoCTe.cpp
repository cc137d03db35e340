/*
 * Takes a CT-e from its database row to the insurer's parsed answer. The free function AverbarCTe
 * goes to the installed service, or to a default that throws when there is none.
 * TAverbacaoSeguroCTe reads the document and the insurer's access data with LerDadosAverbacao and
 * stops there if the web service is not in use. Otherwise it gets a SOAP port from
 * ObterServicoAverbacao, sends the XML and has LerRetornoAverbacao turn the reply into a
 * TXMLAverbacao. The installed pointer is shared by the whole process.
 */
#include "integrations/core/AverbacaoCTe.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FalhaServico.h"
#include "platform/core/Settings.h"
#include "platform/core/Soap.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QLoggingCategory>

// The threshold is info, so the transport's trace, written at debug level, stays silent until
// debug output is enabled for this category.
Q_LOGGING_CATEGORY(lcAverbacaoHttp, "kaldo.integracao.averbacao", QtInfoMsg)

namespace {

class SemServicoAverbacao final : public ServicoAverbacaoCTe
{
public:
    TXMLAverbacao AverbarCTe(int, double) override
    {
        throw Exception(QCoreApplication::translate(
            "ServicoAverbacaoCTe", "Serviço de averbação de seguro do CT-e não instalado neste módulo."));
    }
};

// The pointer lives inside a function because Install is called from another unit's static
// initialiser. A plain global set there would depend on the order in which units are initialised.
ServicoAverbacaoCTe *&instalado()
{
    static ServicoAverbacaoCTe *s = nullptr;
    return s;
}

} // namespace

ServicoAverbacaoCTe &ServicoAverbacaoCTe::Instance()
{
    static SemServicoAverbacao padrao;
    return instalado() ? *instalado() : padrao;
}

// The slot does not own the service: nothing here deletes it, so it must live for as long as it is
// installed. The returned pointer lets a caller put the previous service back.
ServicoAverbacaoCTe *ServicoAverbacaoCTe::Install(ServicoAverbacaoCTe *servico)
{
    ServicoAverbacaoCTe *anterior = instalado();
    instalado() = servico;
    return anterior;
}

TXMLAverbacao AverbarCTe(int cancelamento, double id_cte)
{
    return ServicoAverbacaoCTe::Instance().AverbarCTe(cancelamento, id_cte);
}

namespace {

// Used both as the namespace of the request element and as the start of the SOAP action, so the
// two change together.
const QString kNamespaceAverbacao = QStringLiteral("urn:ATMWebSvr");
const QString kEnderecoAverbacao = QStringLiteral("AverbacaoCTeEndereco");

// Texts kept under the TAverbacaoSeguroCTe context of the translation files.
struct TextosAverbacao
{
    Q_DECLARE_TR_FUNCTIONS(TAverbacaoSeguroCTe)
};

// What an endorsement call is for, as its failures name it (the caller
// that knows the CT-e names it again).
TAssuntoServico assuntoAverbacao()
{
    // Translated on each call instead of being kept in a static, so the words follow the
    // translator installed at that moment.
    return {QCoreApplication::translate("TAverbacaoSeguroCTe", "a averbação do CT-e"),
            QCoreApplication::translate("TAverbacaoSeguroCTe", "no portal de averbação da seguradora")};
}

// The first child element of that name, in any case; a null element when none.
QDomElement filho(const QDomElement &pai, const QString &nome)
{
    // Only direct children are looked at, and text or comments between them are skipped. A null
    // parent has no children, so it also gives a null element.
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName().compare(nome, Qt::CaseInsensitive) == 0)
            return e;
    }
    return {};
}

// The text at the path of names below the element; empty when a step is missing.
QString textoEm(const QDomElement &elemento, std::initializer_list<const char *> caminho)
{
    // Each name goes one level down: PROTOCOLO then DATA gives the text of DATA inside PROTOCOLO.
    // A missing step and an empty element both come back as empty text, so callers cannot tell
    // them apart.
    QDomElement e = elemento;
    for (const char *nome : caminho) {
        e = filho(e, QString::fromLatin1(nome));
        if (e.isNull())
            return {};
    }
    return e.text();
}

class ATMWebSvrSoap final : public ATMWebSvrPortType
{
public:
    ATMWebSvrSoap(QUrl endereco, std::unique_ptr<TClienteSoap> cliente)
        : m_endereco(std::move(endereco)), m_cliente(std::move(cliente))
    {
    }

    QString averbaCTe20(const QString &usuario, const QString &senha, const QString &codatm,
                        const QString &xmlCTe) override
    {
        const QString operacao = QStringLiteral("averbaCTe20");
        TEnvelopeSoap envelope(TCharsetSoap::Latin1, true);
        QXmlStreamWriter &w = envelope.corpo();
        w.writeStartElement(QStringLiteral("ns1:") + operacao);
        w.writeNamespace(kNamespaceAverbacao, QStringLiteral("ns1"));
        // Parameters are written in the order of the calls below, each with its xsi:type. The
        // value is escaped as character data, so the CT-e travels as text inside xmlCTe and not as
        // nested elements.
        const auto parametro = [&](const QString &nome, const QString &valor, bool segredo) {
            w.writeStartElement(nome);
            w.writeAttribute(Soap::XsiNs, QStringLiteral("type"), QStringLiteral("xsd:string"));
            w.writeCharacters(valor);
            w.writeEndElement();
            // Only the password is registered with the envelope as a secret, in addition to being
            // written into the body.
            if (segredo)
                envelope.segredo(valor);
        };
        parametro(QStringLiteral("usuario"), usuario, false);
        parametro(QStringLiteral("senha"), senha, true);
        parametro(QStringLiteral("codatm"), codatm, false);
        parametro(QStringLiteral("xmlCTe"), xmlCTe, false);
        w.writeEndElement();
        // The action sent with the call is the namespace, a hash sign and the operation:
        // urn:ATMWebSvr#averbaCTe20.
        const TElementoSoap resposta =
            m_cliente->Chama(m_endereco, kNamespaceAverbacao + QLatin1Char('#') + operacao, envelope);
        // An answer with no child element becomes an empty text, which LerRetornoAverbacao then
        // rejects as unreadable XML.
        return resposta.filhos.isEmpty() ? QString() : resposta.filhos.first().texto;
    }

    void Invoca(const QString &operacao) override
    {
        // The interface declares Invoca as noreturn, so this call has to leave by an exception;
        // coming back from it would be undefined behaviour.
        FalhaOperacaoNaoChamada(ATMWebSvrOperacoes(), QStringLiteral("ATMWebSvr"), operacao);
    }

private:
    QUrl m_endereco;
    std::unique_ptr<TClienteSoap> m_cliente;
};

} // namespace

const QList<TOperacaoSoapDeclarada> &ATMWebSvrOperacoes()
{
    // averbaCTe20 is absent because ATMWebSvrSoap implements it; the entries here serve the error
    // that Invoca raises. Parameter names are given as one text separated by spaces.
    static const QList<TOperacaoSoapDeclarada> operacoes{
        {QStringLiteral("averbaCTe"), ParametrosSoap(QStringLiteral("usuario senha codatm xmlCTe")), QStringLiteral("string")},
        {QStringLiteral("averbaNFe"), ParametrosSoap(QStringLiteral("usuario senha codatm xmlNFe")), QStringLiteral("string")},
        {QStringLiteral("averbaNFe20"), ParametrosSoap(QStringLiteral("usuario senha codatm xmlNFe")), QStringLiteral("string")},
        {QStringLiteral("averbaATM"),
         ParametrosSoap(QStringLiteral(
             "usuario senha codatm Serie Numero UFOrigem UFDestino Urbano TipoMercadoria ValorMercadoria Placa "
             "CodigoLiberacao CPFMotorista CNPJEmissor OCD IC RI TranspProprio DataEmissao TipoDocto TipoTransporte "
             "TipoMovimento TaxaRCFDC PercursoComplementar PercursoComplementarTransporte PercursoComplementarUFOrigem "
             "PercursoComplementarUFDestino RGMotorista Ramo Filial Rastreado Escolta Observacoes ValorContainner "
             "ValorAcessorios MeiosProprios DataEmbarque ValorFrete ValorDespesas ValorImpostos ValorLucrosEsperados "
             "ValorAvarias CodigoDaMercadoria HoraEmbarque CEPOrigem CEPDestino CNPJDDR MercadoriaNova TipoDeViagem")),
         QStringLiteral("string")},
        {QStringLiteral("listaErros"), ParametrosSoap(QStringLiteral("usuario senha codatm")), QStringLiteral("string")},
        {QStringLiteral("AddBackMail"),
         ParametrosSoap(QStringLiteral("usuario senha codatm aplicacao assunto remetentes destinatarios corpo chave chaveresp")),
         QStringLiteral("string")},
    };
    return operacoes;
}

std::unique_ptr<ATMWebSvrPortType> ObterServicoAverbacao(bool UseWSDL, const QString &Addr,
                                                         std::unique_ptr<TClienteSoap> HTTPRIO)
{
    if (UseWSDL)
        throw Exception(TextosAverbacao::tr("O serviço de averbação é chamado sem WSDL neste módulo."));
    // An address passed in wins over the setting. One made only of blanks counts as not given, and
    // a setting that is missing or blank ends in the exception below.
    const QString texto = Addr.trimmed().isEmpty() ? Settings::Value(kEnderecoAverbacao).value_or(QString()).trimmed()
                                                   : Addr.trimmed();
    if (texto.isEmpty())
        throw Exception(TextosAverbacao::tr("Endereço do serviço de averbação não configurado (%1).").arg(kEnderecoAverbacao));
    const QUrl endereco(texto);
    // The insurer's password travels in the body: only over verified TLS.
    if (endereco.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || !HttpClient::IsHttpUrl(endereco))
        throw Exception(TextosAverbacao::tr("O endereço do serviço de averbação deve ser https: %1").arg(texto));
    // Only a transport created here gets the debug trace; one handed in by the caller keeps its
    // own trace setup.
    if (!HTTPRIO) {
        HTTPRIO = std::make_unique<TClienteSoap>();
        HTTPRIO->http.trace = [](const QString &linha) { qCDebug(lcAverbacaoHttp).noquote() << linha; };
    }
    // A subject the caller has already filled in is kept, so its failures go on naming what the
    // caller chose.
    if (HTTPRIO->assunto.registro.isEmpty())
        HTTPRIO->assunto = assuntoAverbacao();
    return std::make_unique<ATMWebSvrSoap>(endereco, std::move(HTTPRIO));
}

TEnvioAverbacao LerDadosAverbacao(double ID_CTE)
{
    TQuery q;
    // The inner joins mean that a CT-e without an insurance row or insurer gives no result. The
    // coalesce treats a null situation as 'P'; without it the comparison with 'C' would yield null
    // and the row would be lost.
    q.SQL.SetText(QStringLiteral(
        "SELECT cte.arquivo_cte, cte.xml_cancelamento, seg.utiliza_web_service, seg.codigo_atm,"
        " seg.usuario_web_service, seg.senha_web_service"
        " from kaldo_fis.cte cte, kaldo_fis.cte_seguro cte_s, kaldo_fis.seguradora seg"
        " WHERE cte.id_cte = cte_s.id_cte"
        " AND cte_s.id_seguradora = seg.id_seguradora"
        " AND cte.tipo_cte = 0"
        " AND cte_s.responsavel_seguro = 4"
        " AND coalesce(cte_s.situacao_averbacao, 'P') <> 'C'"
        " AND cte.id_cte = :id_cte"));
    q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(ID_CTE);
    q.Open();
    TEnvioAverbacao envio;
    // The untouched record has utilizaWebService false and retorno -1, which AverbarCTe reports as
    // having no insurer.
    if (q.IsEmpty())
        return envio;
    // Only the value 1 turns the web service on; any other number gives retorno 0.
    envio.utilizaWebService = q.FieldByName(QStringLiteral("utiliza_web_service")).AsInteger() == 1;
    envio.usuario = q.FieldByName(QStringLiteral("usuario_web_service")).AsString();
    envio.senha = q.FieldByName(QStringLiteral("senha_web_service")).AsString();
    envio.codAtm = q.FieldByName(QStringLiteral("codigo_atm")).AsString();
    envio.xmlCte = q.FieldByName(QStringLiteral("arquivo_cte")).AsString();
    envio.xmlCteCancel = q.FieldByName(QStringLiteral("xml_cancelamento")).AsString();
    envio.retorno = envio.utilizaWebService ? 1 : 0;
    return envio;
}

TXMLAverbacao LerRetornoAverbacao(const QString &retorno)
{
    TXMLAverbacao r;
    // The kind is settled on an upper-case copy before parsing, so the case of the tags does not
    // matter, while XML keeps the reply as received. AVERBADO is tested before TESTE, and a reply
    // with neither tag is treated as ERRO.
    const QString maiusculo = retorno.toUpper();
    QString tipo = QStringLiteral("ERRO");
    r.tipoRetorno = trErroAverbacao;
    if (maiusculo.contains(QLatin1String("<AVERBADO>"))) {
        tipo = QStringLiteral("AVERBADO");
        r.tipoRetorno = trAverbado;
    } else if (maiusculo.contains(QLatin1String("<TESTE>"))) {
        tipo = QStringLiteral("TESTE");
        r.tipoRetorno = trTeste;
    }
    r.XML = retorno;

    QDomDocument documento;
    if (!documento.setContent(retorno)) {
        // Words the service wrote are its own; spoilt, cut or empty, the
        // answer is told in words (the caller names the CT-e).
        const TFalhaServico falha = FalhaTexto(retorno, TFormatoResposta::Xml);
        if (falha == TFalhaServico::Nenhuma)
            throw Exception(retorno.trimmed());
        throw EFalhaServico(falha, assuntoAverbacao());
    }
    // The element of that kind must sit directly under the root. The four identifying fields that
    // follow are read for every kind.
    const QDomElement resposta = filho(documento.documentElement(), tipo);
    if (resposta.isNull()) {
        // Nothing of the kind to read: the console keeps the endorsement pending.
        r.tipoRetorno = trErroAverbacao;
        return r;
    }
    r.NumDoc = textoEm(resposta, {"NUMDOC"});
    r.SerieDoc = textoEm(resposta, {"SERIEDOC"});
    r.FilialDoc = textoEm(resposta, {"FILIALDOC"});
    r.CNPJEmissor = textoEm(resposta, {"CNPJEMISSOR"});
    // Endorsed and test answers carry PROTOCOLO directly below their element, so they are finished
    // here. Errors keep their details, and any protocol, under ERRODETALHE.
    if (r.tipoRetorno != trErroAverbacao) {
        r.DataAverbacao = textoEm(resposta, {"PROTOCOLO", "DATA"});
        r.HoraAverbacao = textoEm(resposta, {"PROTOCOLO", "HORA"});
        r.ProtocoloAverbacao = textoEm(resposta, {"PROTOCOLO", "PROTOCOLONUMERO"});
        return r;
    }
    r.CodigoErro = textoEm(resposta, {"ERRODETALHE", "CODIGO"});
    r.ValorEnviado = textoEm(resposta, {"ERRODETALHE", "VALORENVIADO"});
    r.ValorEsperado = textoEm(resposta, {"ERRODETALHE", "VALORESPERADO"});
    r.Limite = textoEm(resposta, {"ERRODETALHE", "LIMITE"});
    r.DescCompletaErro = textoEm(resposta, {"ERRODETALHE", "DESCCOMPLETA"});
    // The code is compared as text, zeros included. For an ERRO answer with code 001 the result is
    // trAverbado while CodigoErro and the description stay filled, so a caller must go by
    // tipoRetorno and not by an empty error code.
    if (r.CodigoErro == QLatin1String("001")) {
        // Endorsed before: the first endorsement's protocol stands.
        r.DataAverbacao = textoEm(resposta, {"ERRODETALHE", "PROTOCOLO", "DATA"});
        r.HoraAverbacao = textoEm(resposta, {"ERRODETALHE", "PROTOCOLO", "HORA"});
        r.ProtocoloAverbacao = textoEm(resposta, {"ERRODETALHE", "PROTOCOLO", "PROTOCOLONUMERO"});
        r.tipoRetorno = trAverbado;
    }
    return r;
}

TXMLAverbacao TAverbacaoSeguroCTe::AverbarCTe(int cancelamento, double id_cte)
{
    const TEnvioAverbacao envio = LerDadosAverbacao(id_cte);
    // No XML has been sent at this point. A retorno of -1 gives trNaoPossuiSeguradora, and 0 gives
    // trNaoUtilizaWebService.
    if (!envio.utilizaWebService) {
        TXMLAverbacao r;
        r.tipoRetorno = envio.retorno == -1 ? trNaoPossuiSeguradora : trNaoUtilizaWebService;
        return r;
    }
    // The port is made for this call and released on return, so the configured address is read
    // again each time.
    const std::unique_ptr<ATMWebSvrPortType> servico = ObterServicoAverbacao();
    // Only 1 selects the cancellation XML; any other value sends the CT-e itself. Both go through
    // averbaCTe20, so the document is all that tells the two requests apart.
    const QString &xml = cancelamento == 1 ? envio.xmlCteCancel : envio.xmlCte;
    return LerRetornoAverbacao(servico->averbaCTe20(envio.usuario, envio.senha, envio.codAtm, xml));
}
