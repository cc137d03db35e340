/*
 * Turns what happens in an integration call into the texts, JSON and table values the registry
 * keeps. Status codes and operation letters become fixed words, ids and numbers pass through one
 * strict reading and one way of writing, and a reply is searched depth first for a named member.
 * The functions hold no changing state between calls; the two patterns are built once and only
 * read. Failures are handled in two ways: a bad id raises, while a reply that cannot be searched
 * gives an empty text.
 */
#include "integrations/core/IntegracaoRegistro.h"
#include "platform/core/ExceptionText.h"

#include "platform/core/Exceptions.h"
#include "platform/core/ParametrosProtocolo.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

TSituacaoIntegracao SituacaoIntegracao(int statusCode, TEscritorLogIntegracao escritor)
{
    const QString pendencias = QStringLiteral("Integração com pendências");
    if (statusCode >= 200 && statusCode <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (statusCode >= 300 && statusCode <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), pendencias, 1};
    if (statusCode >= 500 && statusCode <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1};
    if (statusCode == 999 && escritor == TEscritorLogIntegracao::Monitoramento)
        return {QStringLiteral("Integração Pendente (Falha)"), pendencias, 1};
    if (statusCode == 10061 && escritor == TEscritorLogIntegracao::Registro)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"), QStringLiteral("Não Houve Integração"), 1};
    // Codes outside the ranges above end here, for example 415 or 0, and so does a special code
    // from the other writer: 10061 with Monitoramento is unknown. Everything but 2xx carries 1 in
    // resolveIntegracao.
    return {QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1};
}

QString RotuloOperacao(const QString &letra)
{
    // The letters are compared with case, so "i" or an empty text falls through to "PATCH".
    if (letra == QLatin1String("I"))
        return QStringLiteral("INCLUSÃO");
    if (letra == QLatin1String("U"))
        return QStringLiteral("ALTERAÇÃO");
    if (letra == QLatin1String("G"))
        return QStringLiteral("CONSULTA");
    if (letra == QLatin1String("D"))
        return QStringLiteral("EXCLUSÃO");
    return QStringLiteral("PATCH");
}

QString IdentificadorLogIntegracao(const QString &prefixo, const QString &rotulo)
{
    return prefixo.isEmpty() ? rotulo : prefixo + QLatin1Char(' ') + rotulo;
}

QString OperacaoJson(const QString &letra)
{
    if (letra == QLatin1String("D"))
        return QStringLiteral("delete");
    if (letra == QLatin1String("I"))
        return QStringLiteral("insert");
    return QStringLiteral("update");
}

qlonglong IdIntegracao(const QString &idIntegracao)
{
    const std::optional<qlonglong> numero = NumeroInteiro(idIntegracao);
    if (!numero)
        throw Exception(
            QCoreApplication::translate("IntegracaoRegistro",
                                        "O identificador da integração \"%1\" não é um número inteiro!").arg(idIntegracao));
    return *numero;
}

TJson CabecalhoJson(const QString &documento, const QString &operacao, const QString &idIntegracao)
{
    TJson json = TJson::object();
    json["documento"] = JsonTexto(documento);
    json["operacao"] = JsonTexto(operacao);
    json["id_integracao"] = IdIntegracao(idIntegracao);
    return json;
}

TJson ErroJson(const QString &mensagem)
{
    TJson erro = TJson::object();
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = JsonTexto(mensagem);
    return erro;
}

QString RetornaErroJson(const QString &mensagem)
{
    return JsonSerializado(ErroJson(mensagem));
}

bool UrlIntegracaoInformada(const QVariant &url)
{
    return !url.isNull() && !url.toString().trimmed().isEmpty();
}

QString EnderecoBaseIntegracao(const QString &url)
{
    return url.endsWith(QLatin1Char('/')) ? url.chopped(1) : url;
}

QString CarimboIntegracao(const QDateTime &momento)
{
    return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString MascaraSenhaEnvio(const QString &jsonEnvio)
{
    // Group 1 keeps the member name, colon and spacing, and only the quoted value is replaced. The
    // value part consumes a backslash together with the character after it, so an escaped quote
    // does not end the match early: "Senha_api": "a\"b" becomes "Senha_api": "********".
    static const QRegularExpression senha(
        QStringLiteral("(\"[A-Za-z0-9_]*(?:senha|password|passwd)[A-Za-z0-9_]*\"\\s*:\\s*)\"(?:[^\"\\\\]|\\\\.)*\""),
        QRegularExpression::CaseInsensitiveOption);
    QString out = jsonEnvio;
    out.replace(senha, QStringLiteral("\\1\"********\""));
    return out;
}

QString TextoNumeroModulo(double valor)
{
    // Format 'f' keeps large values free of an exponent, and QString::number writes "." in every
    // locale, so the final replacement is enough: 1234.5 gives "1234,5". Negative zero would print
    // as "-0" and is written as "0".
    QString texto = QString::number(valor, 'f', QLocale::FloatingPointShortest);
    if (texto == QLatin1String("-0"))
        texto = QStringLiteral("0");
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<qlonglong> NumeroInteiro(const QString &texto)
{
    // toLongLong alone would accept surrounding blanks, so the pattern decides first and " 12"
    // gives nothing. The conversion then catches overflow: 9223372036854775808 matches the pattern
    // but still gives nothing.
    static const QRegularExpression digitos(QStringLiteral("^[+-]?[0-9]+$"));
    if (!digitos.match(texto).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong numero = texto.toLongLong(&ok);
    return ok ? std::optional<qlonglong>(numero) : std::nullopt;
}

namespace {

// An array whose first element is no object fails the whole search.
struct BuscaFalhou
{
};

// Receives only the plain values procura lets through. A fraction comes out with a comma, 1.5 as
// "1,5", and a JSON null as the word "null", not as an empty text.
QString textoDoValor(const TJson &valor)
{
    switch (valor.type()) {
    case TJson::value_t::string:
        return QString::fromStdString(valor.get<std::string>());
    case TJson::value_t::boolean:
        return valor.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case TJson::value_t::null:
        return QStringLiteral("null");
    case TJson::value_t::number_integer:
        return QString::number(valor.get<qint64>());
    case TJson::value_t::number_unsigned:
        return QString::number(valor.get<quint64>());
    case TJson::value_t::number_float:
        return TextoNumeroModulo(valor.get<double>());
    default:
        return QString::fromStdString(valor.dump());
    }
}

// The value of the member that ended the search of this object (possibly
// empty), or nothing when no member matched.
std::optional<QString> procura(const TJson &objeto, const QString &nome)
{
    // Members are visited in order, entering each object before moving on. An empty nested match
    // does not stop the search, but an empty plain member does: looking for id,
    // {"a":{"id":""},"id":7} gives "7" and {"id":"","x":{"id":"7"}} gives "". A member holding an
    // object or array is not compared by its own name.
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        const TJson &valor = it.value();
        if (valor.is_object() || valor.is_array()) {
            // The throw leaves every level of the recursion at once, so {"a":[],"id":7} gives
            // nothing for id, although a match follows.
            if (valor.is_array() && (valor.empty() || !valor.front().is_object()))
                throw BuscaFalhou{};
            const std::optional<QString> achado = procura(valor.is_array() ? valor.front() : valor, nome);
            if (achado && !achado->isEmpty())
                return achado;
            continue;
        }
        if (QString::fromStdString(it.key()).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return textoDoValor(valor);
    }
    return std::nullopt;
}

} // namespace

QString getCamposJsonString(const QString &json, const QString &value)
{
    std::string ascii;
    ascii.reserve(size_t(json.size()));
    for (const char32_t c : json.toUcs4())
        ascii.push_back(c < 0x80 ? char(c) : '?');
    // With exceptions switched off, a malformed text parses to a discarded value, which is no
    // object and so returns empty.
    const TJson raiz = TJson::parse(ascii, nullptr, false);
    if (!raiz.is_object())
        return {};
    try {
        return procura(raiz, value).value_or(QString());
    } catch (const BuscaFalhou &) {
        return {};
    }
}

QString MensagemFalha(const std::exception &e)
{
    return MessageOf(e);
}

void GravarTokenIntegracao(TDatabase &database, double idIntegracaoApi, const QString &token,
                           const std::optional<QDateTime> &validade)
{
    if (validade) {
        // timestamp(0) rounds, so the milliseconds are removed first: 10:15:30.700 is stored as
        // 10:15:30, not as 10:15:31, which would lengthen the validity. Without a validade the
        // other statement leaves validade_token as it was.
        ExecParams(database, QStringLiteral("update kaldo_mat.integracao_api set token = $1::text, validade_token = "
                                           "$2::timestamp(0) where id_integracao_api = $3::numeric"),
                            {token, validade->addMSecs(-validade->time().msec()), idIntegracaoApi});
    } else {
        ExecParams(database,
            QStringLiteral("update kaldo_mat.integracao_api set token = $1::text where id_integracao_api = $2::numeric"),
            {token, idIntegracaoApi});
    }
}
