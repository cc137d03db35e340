/*
 * Sorts the way an exchange with an outside service ended into one kind of failure, then words
 * that kind as a Portuguese clause. FalhaResposta judges the transport first and the body and
 * status after it, leaving the body to FalhaTexto; TextoFalhaServico builds the clause from the
 * kind and the subject. The reply functions chain the two, and EFalhaServico keeps kind, status
 * and detail so that the text can be built again for another record. No state is kept between
 * calls.
 */
#include "platform/core/FalhaServico.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace {

// The texts' context.
class FalhaServico
{
    // Gives this plain class a static tr() whose context is the class name, so renaming it
    // detaches the translations filed under it.
    Q_DECLARE_TR_FUNCTIONS(FalhaServico)
};

// The first character that is not blank opens the format's structure.
bool abreEstrutura(const QString &texto, TFormatoResposta formato)
{
    for (const QChar c : texto) {
        if (c.isSpace())
            continue;
        if (formato == TFormatoResposta::Xml)
            return c == QLatin1Char('<');
        return c == QLatin1Char('{') || c == QLatin1Char('[');
    }
    return false;
}

// Whole in its format; stopped: it ended inside its structure.
bool leJson(const QString &texto, bool &parou)
{
    const std::string utf8 = texto.trimmed().toStdString();
    try {
        [[maybe_unused]] const auto lido = nlohmann::json::parse(utf8);
        return true;
    } catch (const nlohmann::json::parse_error &e) {
        // The parser counts bytes from 1 and reports the end of input as size + 1: {"a":1 has 6
        // bytes and fails at 7, so it stopped short, while {"a":x} fails at the x, inside its 7
        // bytes.
        parou = e.byte > utf8.size();
        return false;
    }
}

bool leXml(const QString &texto, bool &parou)
{
    QXmlStreamReader r(texto);
    // atEnd() is also true after an error, so malformed text ends the loop too.
    while (!r.atEnd())
        r.readNext();
    parou = r.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    return !r.hasError();
}

// The request left: the service may have acted on it.
bool saiu(TFalhaServico falha)
{
    // Kinds not listed count as sent, so one added to the enum later gets the warning to check
    // before repeating until it is listed here.
    switch (falha) {
    case TFalhaServico::Recusada:
    case TFalhaServico::SemEndereco:
    case TFalhaServico::Tls:
    case TFalhaServico::Invalida:
    case TFalhaServico::Nenhuma:
        return false;
    default:
        return true;
    }
}

} // namespace

bool TextoLegivel(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return false;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r')
            continue;
        // DEL and the controls up to 0x9F are refused as well; U+FFFD is the replacement character
        // a decoder leaves for bytes it could not read.
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0xfffd)
            return false;
    }
    return true;
}

TFalhaServico FalhaTexto(const QString &texto, TFormatoResposta formato)
{
    if (texto.trimmed().isEmpty())
        return TFalhaServico::Vazia;
    bool parou = false;
    // Parsing comes first, so a whole document passes whatever characters its strings hold. Read
    // as JSON, {"a":1 ends as Incompleta, {"a":x} as Ilegivel, and the bare words "Erro interno"
    // as Nenhuma.
    const bool inteiro = formato == TFormatoResposta::Json ? leJson(texto, parou) : leXml(texto, parou);
    if (inteiro)
        return TFalhaServico::Nenhuma;
    if (!TextoLegivel(texto))
        return TFalhaServico::Ilegivel;
    // Opened as the format and broken inside: cut short, or spoilt; words
    // that never opened it are the service's own.
    if (abreEstrutura(texto, formato))
        return parou ? TFalhaServico::Incompleta : TFalhaServico::Ilegivel;
    return TFalhaServico::Nenhuma;
}

TFalhaServico FalhaResposta(const HttpResponse &resposta, TFormatoResposta formato)
{
    if (resposta.timedOut)
        return TFalhaServico::TempoEsgotado;
    if (!resposta.error.isEmpty()) {
        switch (resposta.errorKind) {
        case HttpErrorKind::Refused: return TFalhaServico::Recusada;
        case HttpErrorKind::HostNotFound: return TFalhaServico::SemEndereco;
        case HttpErrorKind::Tls: return TFalhaServico::Tls;
        case HttpErrorKind::Invalid: return TFalhaServico::Invalida;
        case HttpErrorKind::Timeout: return TFalhaServico::TempoEsgotado;
        case HttpErrorKind::Dropped:
            // A status and part of a body came: the answer was cut short.
            return resposta.status != 0 && !resposta.body.isEmpty() ? TFalhaServico::Incompleta
                                                                     : TFalhaServico::Interrompida;
        case HttpErrorKind::None:
        case HttpErrorKind::Other: return TFalhaServico::Outra;
        }
    }
    const TFalhaServico corpo = FalhaTexto(resposta.text(), formato);
    // Any status outside 200 to 299 counts as an error, redirects included. It overrides what was
    // wrong with the body: an empty 503 is ErroHttp, not Vazia, while a 500 with readable words
    // stays Nenhuma.
    if (resposta.status < 200 || resposta.status > 299)
        return corpo == TFalhaServico::Nenhuma ? TFalhaServico::Nenhuma : TFalhaServico::ErroHttp;
    return corpo;
}

QString TextoFalhaServico(TFalhaServico falha, const TAssuntoServico &assunto, int status, const QString &detalhe)
{
    const QString registro = assunto.registro.isEmpty() ? FalhaServico::tr("o envio") : assunto.registro;
    QString texto;
    // The kinds where nothing left return from inside the switch; the others break, to reach the
    // warning added at the end.
    switch (falha) {
    case TFalhaServico::Nenhuma:
        return detalhe;
    case TFalhaServico::Recusada:
        return FalhaServico::tr("o serviço recusou a conexão para %1; nada foi enviado").arg(registro);
    case TFalhaServico::SemEndereco:
        return FalhaServico::tr("o endereço do serviço não foi encontrado para %1; nada foi enviado").arg(registro);
    case TFalhaServico::Tls:
        return FalhaServico::tr("a conexão segura com o serviço foi recusada para %1; nada foi enviado").arg(registro);
    case TFalhaServico::Invalida:
        return detalhe.isEmpty() ? FalhaServico::tr("nada foi enviado para %1").arg(registro)
                                 : FalhaServico::tr("nada foi enviado para %1: %2").arg(registro, detalhe);
    case TFalhaServico::TempoEsgotado:
        texto = FalhaServico::tr("o serviço não respondeu a tempo para %1").arg(registro);
        break;
    case TFalhaServico::Interrompida:
        texto = FalhaServico::tr("a conexão caiu antes da resposta para %1").arg(registro);
        break;
    case TFalhaServico::Vazia:
        texto = FalhaServico::tr("o serviço respondeu sem conteúdo para %1").arg(registro);
        break;
    case TFalhaServico::Ilegivel:
        texto = FalhaServico::tr("a resposta do serviço para %1 não pôde ser lida").arg(registro);
        break;
    case TFalhaServico::Incompleta:
        texto = FalhaServico::tr("a resposta do serviço para %1 chegou incompleta").arg(registro);
        break;
    case TFalhaServico::ErroHttp:
        // The record and the detail go in through one arg() call, which replaces both in a single
        // pass: a "%1" inside the service's words stays as written.
        texto = TextoLegivel(detalhe) ? FalhaServico::tr("o serviço respondeu HTTP %1 para %2: %3").arg(status).arg(registro, detalhe)
                                      : FalhaServico::tr("o serviço respondeu HTTP %1 para %2").arg(status).arg(registro);
        break;
    case TFalhaServico::Outra:
        texto = FalhaServico::tr("a comunicação com o serviço falhou para %1").arg(registro);
        break;
    }
    // An error status below 500 is the service's refusal: it did nothing.
    if (assunto.altera && saiu(falha) && (falha != TFalhaServico::ErroHttp || status >= 500)) {
        // With altera set, a time-out or a 502 gets this warning and a 404 does not.
        texto += assunto.consulta.isEmpty()
                     ? FalhaServico::tr("; o serviço pode já ter atendido a solicitação: confira antes de repetir")
                     : FalhaServico::tr("; o serviço pode já ter atendido a solicitação: confira %1 antes de repetir").arg(assunto.consulta);
    }
    return texto;
}

QString FraseServico(const QString &clausula)
{
    // An empty clause must leave here, since the next steps change its first character.
    if (clausula.isEmpty())
        return clausula;
    QString frase = clausula;
    frase[0] = frase[0].toUpper();
    if (!frase.endsWith(QLatin1Char('.')) && !frase.endsWith(QLatin1Char('!')) && !frase.endsWith(QLatin1Char('?')))
        frase += QLatin1Char('.');
    return frase;
}

namespace {

// The reply as the clerk may read it, its failure already judged.
QString paraAtendente(const HttpResponse &resposta, TFalhaServico falha, const TAssuntoServico &assunto)
{
    if (falha == TFalhaServico::Nenhuma)
        return resposta.text();
    // Only Invalida passes its error text on; for the other transport failures the text is left
    // out of the sentence. ErroHttp needs no detail here, because FalhaResposta gives it only when
    // the body did not read.
    return TextoFalhaServico(falha, assunto, resposta.status,
                             falha == TFalhaServico::Invalida ? resposta.error : QString());
}

} // namespace

QString RespostaParaAtendente(const HttpResponse &resposta, TFormatoResposta formato, const TAssuntoServico &assunto)
{
    // The clause is left without capital and full stop, ready to follow a prefix.
    return paraAtendente(resposta, FalhaResposta(resposta, formato), assunto);
}

QString FraseParaAtendente(const HttpResponse &resposta, TFormatoResposta formato, const TAssuntoServico &assunto)
{
    // The body is judged once: reading it is the cost of a large answer.
    const TFalhaServico falha = FalhaResposta(resposta, formato);
    const QString lida = paraAtendente(resposta, falha, assunto);
    // The service's own words are returned untouched; only a failure's clause is made into a
    // sentence.
    return falha == TFalhaServico::Nenhuma ? lida : FraseServico(lida);
}

// The base class is built before the members, so the message reads detalhe before it is moved into
// m_detalhe.
EFalhaServico::EFalhaServico(TFalhaServico falha, const TAssuntoServico &assunto, int status, QString detalhe)
    : Exception(FraseServico(TextoFalhaServico(falha, assunto, status, detalhe))),
      m_falha(falha),
      m_status(status),
      m_detalhe(std::move(detalhe))
{
}

QString EFalhaServico::Para(const TAssuntoServico &assunto) const
{
    // Builds a new sentence from the kept parts; the exception's own message still names the first
    // record.
    return FraseServico(TextoFalhaServico(m_falha, assunto, m_status, m_detalhe));
}
