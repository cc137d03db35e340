/*
 * Carries out the payment-link and card operations of an order at the checkout service. Each
 * public operation describes itself in a TOperacao and gives it to executar, which reads the
 * order, tests its conditions, renews the token if needed, sends the request and passes the reply
 * to a handler. The handlers read what they need from the JSON first and then change the order and
 * its card history in one transaction, so a malformed reply changes nothing in the database. The
 * work shares one connection module, apart from the token request, which has its own. The result
 * is "OK" or the text of what went wrong.
 */
#include "integrations/core/Cielo.API.Checkout.h"

#include "integrations/core/IntegracaoRegistro.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <climits>
#include <functional>

namespace {

// Raised by the reply handlers for an empty reply, and by ExcluirLinkPagamento when no request
// went out.
const QString kRetornoVazio = QStringLiteral("Retorno da API vazio. Por favor verifique.");
const QString kTokenNaoGerado = QStringLiteral("Falha ao gerar novo token.");

// The order and what its card operations need, on one statement. Amounts
// and the weight leave the database as digits, so no binary fraction ever
// touches them.
const QString kSqlPedido = QStringLiteral(
    "select p.numero_pedido, p.sequencial_pedido, p.id_link, p.order_number_link, p.situacao, p.cartao_situacao,\n"
    "       e.prec_acresc_pre_autorizado, e.tipo_integracao_api, e.id_integracao_api, e.id_auto_texto_integracao,\n"
    "       kaldo_ven.digitos_decimais(coalesce(h.valor, 0), 2) valor_enviado,\n"
    "       kaldo_ven.digitos_decimais(coalesce(t.valor, h.valor, 0), 2) valor_total_nota,\n"
    "       kaldo_ven.descricao_produtos_cartao(p.sequencial_pedido) descricao_produtos,\n"
    "       kaldo_ven.digitos_decimais(coalesce(kaldo_ven_pkg_pedido.busca_valor_pre_autorizacao(p.sequencial_pedido), 0), 2)\n"
    "         valor_total,\n"
    "       kaldo_ven.digitos_decimais((select sum(v.peso) from kaldo_ven.v_item_pedido_cartao v\n"
    "                                    where v.sequencial_pedido = p.sequencial_pedido), 3) peso,\n"
    "       (select count(*)\n"
    "          from kaldo_ven.condicao_pagamento c\n"
    "          join kaldo_ven.parcela_condicao pc on pc.codigo_condicao_pagamento = c.codigo_condicao_pagamento\n"
    "          cross join kaldo_fin.especie_titulo et\n"
    "         where c.codigo_condicao_pagamento = p.codigo_condicao_pagamento\n"
    "           and et.codigo_especie = 'TIT'\n"
    "           and (coalesce(c.tipo_pagamento, ' ') <> 'D'\n"
    "                or extract(day from p.data_emissao) between pc.emissao_inicial and pc.emissao_final)) parcelas\n"
    "  from kaldo_ven.pedido p\n"
    "  left join kaldo_fin.especie_cobranca e on e.id_especie_cobranca = p.id_especie_cobranca\n"
    "  left join lateral (select hc.valor from kaldo_ven.historico_transacao_cartao hc\n"
    "                      where hc.sequencial_pedido = p.sequencial_pedido\n"
    "                      order by hc.id_historico_transacao_cartao desc limit 1) h on true\n"
    "  left join lateral (select sum(tr.valor) valor\n"
    "                       from kaldo_fin.relacionamento_titulo_receber r\n"
    "                       join kaldo_fin.titulo_receber tr on tr.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
    "                      where r.sequencial_pedido = p.sequencial_pedido) t on true\n"
    " where p.sequencial_pedido = :SEQUENCIAL_PEDIDO");

// The amount is bound as a text of cents and divided inside the database as numeric: "1050" is
// stored as 10.50. The row's id is drawn from the sequence by the statement itself.
const QString kSqlHistorico = QStringLiteral(
    "insert into kaldo_ven.historico_transacao_cartao\n"
    "  (id_historico_transacao_cartao, sequencial_pedido, operacao, data, data_evento, vigencia_autorizacao,\n"
    "   valor, status, bandeira, codigo_autorizacao, link_preautorizacao)\n"
    "values (nextval('kaldo_ven.sq_historico_transacao_cartao'), cast(:sequencial_pedido as numeric), :operacao,\n"
    "        :data, :data_evento, :vigencia_autorizacao, cast(:centavos as numeric) / 100, cast(:status as numeric),\n"
    "        :bandeira, :codigo_autorizacao, :link_preautorizacao)");

// One card event of an order.
struct TEventoCartao
{
    // Letters written by the handlers: A for a link's authorisation, P and F for a payment found
    // by link or by order number, V for a capture, C for a cancelled, expired or denied one.
    // AutorizacaoVigente counts the A rows, so that letter must not be used for other events.
    QString operacao;
    QDateTime dataEvento;
    // Without a value the column stays null. For an A event AutorizacaoVigente then falls back to
    // the delivery date, unless another A row has a validity.
    std::optional<QDateTime> vigencia;
    std::optional<QString> centavos;  // none: VALOR null
    // Uses the numbering of StatusTransacao, 1 to 8.
    int status = 0;
    QString bandeira;
    QString codigoAutorizacao;
    // Filled by ProcessarRetornoLink alone; the other events leave it empty.
    QString link;
};

QDateTime agoraLocal()
{
    // The clock is read once and its own milliseconds are taken off, so 10:00:00.750 gives
    // 10:00:00. Two readings could remove the wrong fraction.
    const QDateTime agora = QDateTime::currentDateTime();
    return agora.addMSecs(-agora.time().msec());
}

// Neither starts nor commits a transaction. The caller must have one open on db, so that the
// history row and the change of the order stand or fall together.
void inserirHistorico(TDatabase &db, const QString &sequencialPedido, const TEventoCartao &evento)
{
    TQuery q(db.DatabaseName());
    q.SQL.SetText(kSqlHistorico);
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsString(sequencialPedido);
    q.ParamByName(QStringLiteral("operacao")).SetAsString(evento.operacao);
    // This is the moment of recording. The event's own date goes into data_evento and may be
    // older, as when a payment is consulted long after it was made.
    q.ParamByName(QStringLiteral("data")).SetAsDateTime(agoraLocal());
    q.ParamByName(QStringLiteral("data_evento")).SetAsDateTime(evento.dataEvento);
    TParam &vigencia = q.ParamByName(QStringLiteral("vigencia_autorizacao"));
    // The type is set even when no value follows, so that the null is still bound as a date.
    vigencia.SetDataType(TFieldType::ftDateTime);
    if (evento.vigencia)
        vigencia.SetAsDateTime(*evento.vigencia);
    q.ParamByName(QStringLiteral("centavos")).SetAsString(evento.centavos.value_or(QString()));
    q.ParamByName(QStringLiteral("status")).SetAsString(QString::number(evento.status));
    q.ParamByName(QStringLiteral("bandeira")).SetAsString(evento.bandeira);
    q.ParamByName(QStringLiteral("codigo_autorizacao")).SetAsString(evento.codigoAutorizacao);
    q.ParamByName(QStringLiteral("link_preautorizacao")).SetAsString(evento.link);
    q.ExecSQL();
}

// The SQL text is set before the callback runs, because the parameters are looked up by name. The
// callback finishes before this function returns, so the callers' lambdas may capture their locals
// by reference.
void executarComando(TDatabase &db, const QString &sql, const std::function<void(TQuery &)> &parametros)
{
    TQuery q(db.DatabaseName());
    q.SQL.SetText(sql);
    parametros(q);
    q.ExecSQL();
}

QString tr(const char *texto)
{
    return QCoreApplication::translate("TCieloCheckout", texto);
}

// The reply as a JSON object; raises when it is not one, with the reply
// when it reads as words, else with what became of it for the operation
// (the bytes stay in the integration log).
TJson objetoResposta(const QString &texto, const TAssuntoServico &assunto)
{
    // With exceptions switched off, invalid JSON gives a discarded value. It fails the object test
    // just as a valid array or number does, so one error path serves them all.
    TJson json = TJson::parse(texto.toStdString(), nullptr, false);
    if (json.is_object())
        return json;
    const TFalhaServico falha = FalhaTexto(texto, TFormatoResposta::Json);
    throw Exception(QCoreApplication::translate("TCieloCheckout", "Retorno da API em formato inválido: %1")
                        .arg(falha == TFalhaServico::Nenhuma ? texto : TextoFalhaServico(falha, assunto)));
}

// The member's scalar value as text; nothing when absent or null.
std::optional<QString> textoMembro(const TJson &objeto, const char *nome)
{
    // Accepting a non-object lets callers chain look-ups through membroObjeto and primeiroElemento
    // without testing each level.
    if (!objeto.is_object())
        return std::nullopt;
    const auto membro = objeto.find(nome);
    // An object or array where a scalar is expected counts as absent.
    if (membro == objeto.end() || membro->is_null() || membro->is_structured())
        return std::nullopt;
    if (membro->is_string())
        return JsonQString(membro->get<std::string>());
    if (membro->is_boolean())
        return membro->get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    // A JSON number 1050 and a JSON string "1050" both end as the text 1050, so the handlers need
    // not care which form the service uses.
    return JsonQString(membro->dump());
}

// Returns a reference into objeto, or to a shared null value when the member is missing. The
// parsed document must outlive the result, which is why the handlers keep it in a local variable
// and never pass a temporary.
const TJson &membroObjeto(const TJson &objeto, const char *nome)
{
    static const TJson nulo;
    if (!objeto.is_object())
        return nulo;
    const auto membro = objeto.find(nome);
    return membro == objeto.end() ? nulo : *membro;
}

// Follows the same rule as membroObjeto: the result points into the list or at a shared null, the
// latter also for an empty list.
const TJson &primeiroElemento(const TJson &lista)
{
    static const TJson nulo;
    return lista.is_array() && !lista.empty() ? lista.front() : nulo;
}

// A whole number (as text or JSON number); raises the conversion message.
int inteiroResposta(const std::optional<QString> &texto)
{
    // An absent member is treated as an empty text and not as 0, so a missing number is not
    // mistaken for a real one.
    const std::optional<qlonglong> numero = NumeroInteiro(texto.value_or(QString()).trimmed());
    // The number is read in 64 bits and checked before it is narrowed: 3000000000 exceeds INT_MAX
    // (2147483647) and raises instead of wrapping into a negative value.
    if (!numero || *numero < INT_MIN || *numero > INT_MAX)
        throw Exception(
            QCoreApplication::translate("TCieloCheckout",
                                        "\"%1\" não é um valor inteiro válido.").arg(texto.value_or(QString())));
    return int(*numero);
}

// Cents as the service sends them: digits with an optional sign; raises
// the conversion message for anything else.
QString centavosResposta(const std::optional<QString> &texto)
{
    // Accepts "1050", "-5" and "10.50"; refuses an empty text, "10,50" and ".5". The text is
    // returned unconverted, so the database does the only arithmetic on it.
    static const QRegularExpression numero(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]+)?$"));
    const QString valor = texto.value_or(QString()).trimmed();
    if (!numero.match(valor).hasMatch())
        throw Exception(
            QCoreApplication::translate("TCieloCheckout",
                                        "\"%1\" não é um valor numérico válido.").arg(texto.value_or(QString())));
    return valor;
}

// ISO 8601; a value without zone is local time. Nothing when absent;
// raises for a text that is no date.
std::optional<QDateTime> dataResposta(const std::optional<QString> &texto)
{
    if (!texto || texto->trimmed().isEmpty())
        return std::nullopt;
    QDateTime data = QDateTime::fromString(texto->trimmed(), Qt::ISODateWithMs);
    if (!data.isValid())
        throw Exception(QCoreApplication::translate("TCieloCheckout", "\"%1\" não é uma data válida.").arg(*texto));
    // A text with a zone is brought to local time: 15:00 marked "Z" becomes 12:00 on a machine
    // three hours behind UTC. The milliseconds are then dropped, as in agoraLocal.
    data = data.toLocalTime();
    return data.addMSecs(-data.time().msec());
}

// Amounts have to be compared as numbers: as text "999" would sort above "1050". A text that
// cannot be read counts as 0.
qlonglong valorCentavos(const QString &digitos)
{
    return NumeroInteiro(digitos).value_or(0);
}

} // namespace

// ---------------------------------------------------------------------------
// Order, token and rules
// ---------------------------------------------------------------------------

TCieloCheckout::TPedido TCieloCheckout::LerPedido(TBrovalinCheckoutConn &AConexao, const QString &AIdPedido)
{
    TQuery q(AConexao.Conexao().DatabaseName());
    q.SQL.SetText(kSqlPedido);
    // An id that is not a whole number is looked up as 0. When no row comes back, encontrado stays
    // false and executar turns that into its message.
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsLargeInt(NumeroInteiro(AIdPedido.trimmed()).value_or(0));
    q.Open();
    TPedido pedido;
    if (q.IsEmpty())
        return pedido;
    const auto texto = [&q](const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString(); };
    pedido.encontrado = true;
    pedido.NUMERO_PEDIDO = texto("numero_pedido");
    pedido.SEQUENCIAL_PEDIDO = texto("sequencial_pedido");
    pedido.ID_LINK = texto("id_link");
    pedido.ORDER_NUMBER_LINK = texto("order_number_link");
    pedido.SITUACAO = texto("situacao");
    pedido.CARTAO_SITUACAO = texto("cartao_situacao");
    pedido.PREC_ACRESC_PRE_AUTORIZADO = texto("prec_acresc_pre_autorizado");
    pedido.TIPO_INTEGRACAO_API = texto("tipo_integracao_api");
    pedido.ID_INTEGRACAO_API = texto("id_integracao_api");
    pedido.ID_AUTO_TEXTO_INTEGRACAO = texto("id_auto_texto_integracao");
    // The amount sent comes from the newest history row of the order, and is 0 if there is none or
    // that row has no amount. The invoice total is the sum of the order's receivable titles.
    // Without titles it falls back to the amount sent, so the two are then equal and the Valores
    // check of executar passes.
    pedido.VALOR_ENVIADO = texto("valor_enviado");
    pedido.VALOR_TOTAL_NOTA = texto("valor_total_nota");
    pedido.DESCRICAO_PRODUTOS = texto("descricao_produtos");
    // This is the pre-authorisation amount, used as the price of the link. It is not the invoice
    // total that captures and cancellations work with.
    pedido.VALOR_TOTAL = texto("valor_total");
    pedido.PESO = texto("peso");
    pedido.PARCELAS = q.FieldByName(QStringLiteral("parcelas")).AsInteger();
    return pedido;
}

void TCieloCheckout::AtualizarToken(const QString &AIdPedido, const QString &AIdAPI, TBrovalinCheckoutConn &AConexao)
{
    // Read from the operation's own module, so within an operation this is normally the kept row
    // and not another statement.
    const TBrovalinCheckoutConn::TDadosAPI api = AConexao.DadosAPI(AIdAPI);
    // A null validity is the earliest moment; one equal to now is renewed.
    if (api.validadeToken && QDateTime::currentDateTime() < *api.validadeToken)
        return;
    try {
        GerarToken(AIdPedido, AIdAPI, AConexao);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        // Whatever went wrong inside GerarToken, the caller sees this one message.
        throw Exception(kTokenNaoGerado);
    }
}

// Asks the service for a token and stores it with its validity. Nothing is stored until the reply
// has passed each check, so a failure leaves the registry's old token in place.
void TCieloCheckout::GerarToken(const QString &AIdPedido, const QString &AIdAPI, TBrovalinCheckoutConn &AConexao)
{
    const QString falha = QStringLiteral("Falha ao gerar o Token de Autenticação.");
    QString resultado;
    QString resposta;
    int status = 0;
    {
        // The token request has a module of its own, which closes its connection at the end of
        // this block, before the reply is read. The result, reply and status are declared outside
        // because they are needed afterwards.
        TBrovalinCheckoutConn conexaoToken;
        // The resource, its path and the API row are then served by a single read of the registry
        // for the three look-ups below.
        conexaoToken.GuardarRegistroDaOperacao();
        const QString recurso = QStringLiteral("Token");
        if (conexaoToken.RecursoHabilitado(AIdAPI, recurso)) {
            // The empty resource name in the fourth argument keeps this call out of the
            // integration log. BASIC is used because the token does not exist yet.
            resultado = conexaoToken.RequestJson(AIdAPI, QStringLiteral("I"), conexaoToken.RetornaNomeServico(AIdAPI, recurso),
                                                 QString(), AIdPedido, TJson::object(), QString(), status, resposta,
                                                 QStringLiteral("I"), TAutenticacao::BASIC);
        }
    }
    // Also covers a "Token" resource that is not registered: nothing was sent, so the result is
    // empty and the status still 0.
    if (resultado != QLatin1String("OK") || status < 200 || status > 299)
        throw Exception(falha);
    // Taken before the reply is parsed, so the validity counts from about its arrival. With
    // expires_in 1200, a reply at 10:00:00 is valid until 10:20:00.
    const QDateTime recebido = QDateTime::currentDateTime();
    // A copy, since asking for a token changes nothing at the order, whatever the operation around
    // it does. The operation's own subject stays as it was.
    TAssuntoServico doToken = AConexao.assunto;
    doToken.altera = false;
    const TJson json = objetoResposta(resposta, doToken);
    const std::optional<QString> token = textoMembro(json, "access_token");
    if (!token || token->isEmpty())
        throw Exception(falha);
    textoMembro(json, "token_type");  // the type is not stored with the token
    const int expira = inteiroResposta(textoMembro(json, "expires_in"));
    // Stored through the operation's module and not through conexaoToken, which is gone by now.
    // This refreshes the kept API row, from which RequestJson then takes the new token.
    AConexao.GravarToken(AIdAPI, *token, recebido.addSecs(expira));
    AConexao.RESTClient.secrets << *token;
}

// Tells whether the order's link authorisation still holds. The latest validity among the A events
// decides, with the delivery date in its place when none of them has one.
bool TCieloCheckout::AutorizacaoVigente(TBrovalinCheckoutConn &AConexao, const QString &ASequencialPedido)
{
    TQuery q(AConexao.Conexao().DatabaseName());
    q.SQL.SetText(QStringLiteral(
        "select case when count(h.id_historico_transacao_cartao) > 0\n"
        "             and coalesce(max(h.vigencia_autorizacao), max(p.data_entrega)) >= kaldo.sysdate()\n"
        "            then 1 else 0 end vigente\n"
        "  from kaldo_ven.historico_transacao_cartao h\n"
        "  join kaldo_ven.pedido p on p.sequencial_pedido = h.sequencial_pedido\n"
        " where h.sequencial_pedido = cast(:sequencial_pedido as numeric)\n"
        "   and h.operacao = 'A'"));
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsString(ASequencialPedido);
    q.Open();
    // An aggregate without grouping returns one row even when nothing matches, so no empty test is
    // needed. No A event, or no date at all, gives 0.
    return q.FieldByName(QStringLiteral("vigente")).AsInteger() == 1;
}

int TCieloCheckout::StatusTransacao(const QString &AStatus)
{
    // Only a-z are upper-cased, as the service's texts are compared.
    QString texto = AStatus;
    for (QChar &c : texto) {
        // "paid" becomes "PAID" and matches code 2. An accented letter keeps its case, so "não
        // finalizado" does not match code 6 and gives 0. The payment handlers change nothing for
        // either number.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    static const QList<QPair<int, QStringList>> codigos = {
        {1, {QStringLiteral("PENDENTE"), QStringLiteral("PENDING")}},
        {2, {QStringLiteral("PAGO"), QStringLiteral("PAID")}},
        {3, {QStringLiteral("NEGADO"), QStringLiteral("DENIED")}},
        {4, {QStringLiteral("EXPIRADO"), QStringLiteral("EXPIRED")}},
        {5, {QStringLiteral("CANCELADO"), QStringLiteral("CANCELED"), QStringLiteral("ANULADO"), QStringLiteral("VOIDED")}},
        {6, {QStringLiteral("NÃO FINALIZADO"), QStringLiteral("NOT FINISHED")}},
        {7, {QStringLiteral("AUTORIZADO"), QStringLiteral("AUTHORIZED")}},
        {8, {QStringLiteral("CHARGEBACK")}},
    };
    for (const auto &[codigo, textos] : codigos) {
        if (textos.contains(texto))
            return codigo;
    }
    // An unknown or empty status gives 0, and the payment handlers leave the order untouched for
    // it.
    return 0;
}

// The select is run for its effect on the order, not for its result, so it needs a transaction and
// the commit at the end. executar calls this before LerPedido, so that the order it reads already
// has the new percentage.
void TCieloCheckout::AtualizarPercentualPreAutorizacao(TBrovalinCheckoutConn &AConexao, const QString &AIdPedido)
{
    TDatabase &db = AConexao.Conexao();
    TTransaction bloco(db);
    TQuery q(db.DatabaseName());
    q.SQL.SetText(QStringLiteral("select kaldo_ven_pkg_pedido.atualiza_perc_pre_autorizacao(:sequencial_pedido) from dual"));
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(NumeroInteiro(AIdPedido.trimmed()).value_or(0));
    q.Open();
    q.Close();
    bloco.Commit();
}

// Builds the body shared by creating and updating a link. For order 123 the name is "Pedido (123)"
// and the SoftDescriptor "Pedido123", without blank or brackets.
TJson TCieloCheckout::CorpoLink(const TPedido &APedido, bool AComDescricao)
{
    TJson corpo = TJson::object();
    corpo["Type"] = "Asset";
    corpo["name"] = JsonTexto(QStringLiteral("Pedido (") + APedido.NUMERO_PEDIDO + QLatin1Char(')'));
    corpo["description"] = JsonTexto(APedido.DESCRICAO_PRODUTOS);
    // Sent when a link is created and left out when it is updated. The value is the text "true",
    // not a JSON boolean.
    if (AComDescricao)
        corpo["showDescription"] = "true";
    // The amount goes out as the digits read from the database, with no decimal separator: 10.50
    // is sent as "1050".
    corpo["price"] = JsonTexto(APedido.VALOR_TOTAL);
    corpo["weight"] = JsonTexto(APedido.PESO);
    corpo["shipping"] = TJson::object({{"type", "Free"}});
    corpo["SoftDescriptor"] = JsonTexto(QStringLiteral("Pedido") + APedido.NUMERO_PEDIDO);
    return corpo;
}

QString TCieloCheckout::getCamposJsonString(const QString &json, const QString &value)
{
    // The :: reaches the free function of the same name; without it the method would call itself.
    return ::getCamposJsonString(json, value);
}

// ---------------------------------------------------------------------------
// Reply handlers
// ---------------------------------------------------------------------------

void TCieloCheckout::ProcessarRetornoLink(TBrovalinCheckoutConn &AConexao, const TPedido &APedido, TLetraLink ALetra,
                                          const QString &AJsonRetorno)
{
    TDatabase &db = AConexao.Conexao();
    // Handled before the empty test because nothing is read from the reply to a deletion, which
    // may have no body.
    if (ALetra == TLetraLink::D) {
        TTransaction bloco(db);
        executarComando(db,
                 QStringLiteral("update kaldo_ven.pedido set id_link = null, url_link = null, cartao_situacao = 'C'\n"
                                " where sequencial_pedido = cast(:sequencial_pedido as numeric)"),
                 [&](TQuery &q) { q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsString(APedido.SEQUENCIAL_PEDIDO); });
        // The event has no amount and no validity, so both columns stay without value. Status 5 is
        // the code for cancelled.
        TEventoCartao evento;
        evento.operacao = QStringLiteral("C");
        evento.dataEvento = agoraLocal();
        evento.status = 5;
        inserirHistorico(db, APedido.SEQUENCIAL_PEDIDO, evento);
        bloco.Commit();
        return;
    }
    // An empty text also arrives when the resource is not registered, as executar then calls the
    // handler without having sent a request.
    if (AJsonRetorno.isEmpty())
        throw Exception(kRetornoVazio);
    const TJson json = objetoResposta(AJsonRetorno, AConexao.assunto);
    const QString id = textoMembro(json, "id").value_or(QString());
    const QString shortUrl = textoMembro(json, "shortUrl").value_or(QString());
    // The price has to be present and a whole number of cents. If not, this raises before the
    // transaction starts and the order keeps its state.
    const QString preco = QString::number(inteiroResposta(textoMembro(json, "price")));
    // Without an expiration date the link is taken as valid for 360 hours, that is 15 days from
    // now.
    const QDateTime vigencia =
        dataResposta(textoMembro(json, "expirationDate")).value_or(agoraLocal().addSecs(360 * 3600));

    // Everything taken from the reply has been converted by now, so from here on only the database
    // can fail.
    TTransaction bloco(db);
    executarComando(db,
             QStringLiteral("update kaldo_ven.pedido\n"
                            "   set id_link = :id_link, url_link = :url_link, situacao = 'E', cartao_situacao = 'P'\n"
                            " where sequencial_pedido = cast(:sequencial_pedido as numeric)"),
             [&](TQuery &q) {
                 q.ParamByName(QStringLiteral("id_link")).SetAsString(id);
                 q.ParamByName(QStringLiteral("url_link")).SetAsString(shortUrl);
                 q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsString(APedido.SEQUENCIAL_PEDIDO);
             });
    TEventoCartao evento;
    // Creating, updating and consulting a link share this path, so each of them adds an A event.
    // Its validity is what AutorizacaoVigente compares with the clock.
    evento.operacao = QStringLiteral("A");
    evento.dataEvento = agoraLocal();
    evento.vigencia = vigencia;
    evento.centavos = preco;
    evento.status = 1;
    evento.link = shortUrl;
    inserirHistorico(db, APedido.SEQUENCIAL_PEDIDO, evento);
    // The notification belongs to the same transaction, so it cannot remain if the link was not
    // saved with the order.
    TQuery notificacao(db.DatabaseName());
    notificacao.SQL.SetText(QStringLiteral(
        "select kaldo_ven_pkg_pedido.inserir_notificacao_link_pgto(cast(:sequencial_pedido as numeric)) from dual"));
    notificacao.ParamByName(QStringLiteral("sequencial_pedido")).SetAsString(APedido.SEQUENCIAL_PEDIDO);
    notificacao.Open();
    notificacao.Close();
    bloco.Commit();
}

void TCieloCheckout::ProcessarRetornoTransacao(TBrovalinCheckoutConn &AConexao, const TPedido &APedido,
                                               bool ACaptura, const QString &AJsonRetorno)
{
    if (AJsonRetorno.isEmpty())
        throw Exception(kRetornoVazio);
    const TJson json = objetoResposta(AJsonRetorno, AConexao.assunto);
    // This reply gives the status as a number, so StatusTransacao is not used. A missing or
    // non-numeric status raises.
    const int status = inteiroResposta(textoMembro(json, "status"));
    if (ACaptura) {
        QString texto;
        // The service may answer a capture with success and still report here that it did not
        // happen. These codes raise before the transaction, so neither the order nor the history
        // changes. Codes 2 and 7 go on.
        switch (status) {
        case 1:
        case 6: texto = QStringLiteral("Transação em processamento"); break;
        case 3: texto = QStringLiteral("Transação não autorizada"); break;
        case 4: texto = QStringLiteral("Transação expirada"); break;
        case 5: texto = QStringLiteral("Transação cancelada pelo logista"); break;
        case 8: texto = QStringLiteral("Transação cancelada pelo cliente"); break;
        default: break;
        }
        if (!texto.isEmpty())
            throw Exception(QCoreApplication::translate("TCieloCheckout", "Erro ao capturar a transação: ") + texto);
    }
    // A number outside 1 to 8 changes nothing, and the operation still ends as "OK". A
    // cancellation gets past this point with each code from 1 to 8.
    if (status < 1 || status > 8)
        return;
    TDatabase &db = AConexao.Conexao();
    TTransaction bloco(db);
    executarComando(db,
             QStringLiteral("update kaldo_ven.pedido set cartao_situacao = :cartao_situacao\n"
                            " where sequencial_pedido = cast(:sequencial_pedido as numeric)"),
             [&](TQuery &q) {
                 q.ParamByName(QStringLiteral("cartao_situacao")).SetAsString(ACaptura ? QStringLiteral("A") : QStringLiteral("C"));
                 q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsString(APedido.SEQUENCIAL_PEDIDO);
             });
    TEventoCartao evento;
    evento.operacao = ACaptura ? QStringLiteral("V") : QStringLiteral("C");
    evento.dataEvento = agoraLocal();
    // The amount recorded is the invoice total read with the order, the same one
    // parametroTransacao sends, and not a value of the reply.
    evento.centavos = APedido.VALOR_TOTAL_NOTA;
    evento.status = status;
    inserirHistorico(db, APedido.SEQUENCIAL_PEDIDO, evento);
    bloco.Commit();
}

void TCieloCheckout::ProcessarRetornoPagamentoPedido(TBrovalinCheckoutConn &AConexao, const TPedido &APedido,
                                                     const QString &AJsonRetorno)
{
    if (AJsonRetorno.isEmpty())
        throw Exception(kRetornoVazio);
    const TJson json = objetoResposta(AJsonRetorno, AConexao.assunto);
    // The first cart item supplies the amount. A missing "cart" or "items" ends in the shared null
    // value, and the price below then becomes "0" instead of raising.
    const TJson &item = primeiroElemento(membroObjeto(membroObjeto(json, "cart"), "items"));
    const QString preco = centavosResposta(textoMembro(item, "unitPrice").value_or(QStringLiteral("0")));
    const TJson &pagamento = membroObjeto(json, "payment");
    const int codigo = StatusTransacao(textoMembro(pagamento, "status").value_or(QString()));

    QString cartao;
    QString operacao;
    // The first letter is the order's new card state, the second the history event. A denied
    // payment (3) sets R, though its event is a C like that of an expired or cancelled one.
    switch (codigo) {
    case 3: cartao = QStringLiteral("R"); operacao = QStringLiteral("C"); break;
    case 4:
    case 5:
    case 8: cartao = QStringLiteral("C"); operacao = QStringLiteral("C"); break;
    case 2:
    case 7: cartao = QStringLiteral("A"); operacao = QStringLiteral("F"); break;
    default: return;  // 0, 1 and 6 change nothing
    }
    TEventoCartao evento;
    evento.operacao = operacao;
    evento.dataEvento = dataResposta(textoMembro(pagamento, "createdDate")).value_or(agoraLocal());
    // The validity runs 15 days from the end of the payment. Without a "finishedDate" the event
    // has none.
    if (const auto fim = dataResposta(textoMembro(pagamento, "finishedDate")))
        evento.vigencia = fim->addSecs(360 * 3600);
    evento.centavos = preco;
    evento.status = codigo;
    evento.codigoAutorizacao = textoMembro(pagamento, "authorizationCode").value_or(QString());
    evento.bandeira = textoMembro(pagamento, "brand").value_or(QString());

    TDatabase &db = AConexao.Conexao();
    TTransaction bloco(db);
    // The order is written only if its card state really changes. The history row below is added
    // either way, so repeated consultations of a paid order each leave an event.
    if (APedido.CARTAO_SITUACAO != cartao) {
        executarComando(db,
                 QStringLiteral("update kaldo_ven.pedido set cartao_situacao = :cartao_situacao\n"
                                " where sequencial_pedido = cast(:sequencial_pedido as numeric)"),
                 [&](TQuery &q) {
                     q.ParamByName(QStringLiteral("cartao_situacao")).SetAsString(cartao);
                     q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsString(APedido.SEQUENCIAL_PEDIDO);
                 });
    }
    inserirHistorico(db, APedido.SEQUENCIAL_PEDIDO, evento);
    bloco.Commit();
}

void TCieloCheckout::ProcessarRetornoPagamentoLink(TBrovalinCheckoutConn &AConexao, const TPedido &APedido,
                                                   const QString &AJsonRetorno)
{
    if (AJsonRetorno.isEmpty())
        throw Exception(kRetornoVazio);
    const TJson json = objetoResposta(AJsonRetorno, AConexao.assunto);
    const TJson &pedidoServico = primeiroElemento(membroObjeto(json, "orders"));
    // A link on which no order was made yet has nothing to record. The operation still ends as
    // "OK" and the order stays as it is.
    if (pedidoServico.is_null())
        return;
    const TJson &pagamento = membroObjeto(pedidoServico, "payment");
    const int codigo = StatusTransacao(textoMembro(pagamento, "status").value_or(QString()));
    QString situacao;
    QString cartao;
    QString operacao;
    // Unlike the look-up by order number, this one also moves the order itself: situacao becomes A
    // for a paid or authorised payment and C for a denied, expired or cancelled one. The other
    // codes return before anything is written.
    switch (codigo) {
    case 3: situacao = QStringLiteral("C"); cartao = QStringLiteral("R"); operacao = QStringLiteral("C"); break;
    case 4:
    case 5:
    case 8: situacao = QStringLiteral("C"); cartao = QStringLiteral("C"); operacao = QStringLiteral("C"); break;
    case 2:
    case 7: situacao = QStringLiteral("A"); cartao = QStringLiteral("A"); operacao = QStringLiteral("P"); break;
    default: return;
    }
    // This number is what the later look-up by order number, the capture and the cancellation put
    // in their address, so they depend on this handler having run.
    const QString orderNumber = textoMembro(pedidoServico, "orderNumber").value_or(QString());
    TEventoCartao evento;
    evento.operacao = operacao;
    evento.dataEvento = dataResposta(textoMembro(pagamento, "createdDate")).value_or(agoraLocal());
    // Counted from now and not from a date of the reply, so each consultation writes a fresh
    // period of 15 days.
    evento.vigencia = agoraLocal().addSecs(360 * 3600);
    evento.centavos = centavosResposta(textoMembro(pagamento, "price"));
    evento.status = codigo;

    TDatabase &db = AConexao.Conexao();
    TTransaction bloco(db);
    // A rollback of the block also undoes the switch (set_config follows
    // the transaction), so a failure leaves the mode off.
    TQuery modo(db.DatabaseName());
    // The switch comes after the start of the transaction, which the rule above relies on. The
    // order and the history row are both written while the mode is on.
    modo.SQL.SetText(QStringLiteral("select kaldo_pkg_rpl.enable_replication_mode() from dual"));
    modo.Open();
    modo.Close();
    executarComando(db,
             QStringLiteral("update kaldo_ven.pedido\n"
                            "   set order_number_link = coalesce(:order_number_link, order_number_link),\n"
                            "       situacao = :situacao, cartao_situacao = :cartao_situacao, data_alteracao = :agora\n"
                            " where sequencial_pedido = cast(:sequencial_pedido as numeric)"),
             [&](TQuery &q) {
                 q.ParamByName(QStringLiteral("order_number_link")).SetAsString(orderNumber);
                 q.ParamByName(QStringLiteral("situacao")).SetAsString(situacao);
                 q.ParamByName(QStringLiteral("cartao_situacao")).SetAsString(cartao);
                 q.ParamByName(QStringLiteral("agora")).SetAsDateTime(agoraLocal());
                 q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsString(APedido.SEQUENCIAL_PEDIDO);
             });
    inserirHistorico(db, APedido.SEQUENCIAL_PEDIDO, evento);
    // Switched off before the commit, so that the normal end also leaves the mode off for later
    // statements on this connection.
    modo.SQL.SetText(QStringLiteral("select kaldo_pkg_rpl.disable_replication_mode() from dual"));
    modo.Open();
    modo.Close();
    bloco.Commit();
}

// ---------------------------------------------------------------------------
// Operations
// ---------------------------------------------------------------------------

struct TCieloCheckout::TOperacao
{
    // Bit values, so that an operation can combine them: NaoCancelado | Valores is 4 + 8 = 12, and
    // executar tests each bit on its own. A new check needs the next power of two, 16.
    enum Verificacao { Nenhuma = 0, Link = 1, OrderNumber = 2, NaoCancelado = 4, Valores = 8 };
    // The resource's name in the registry. It finds the path of the call and also the resource the
    // call is logged under.
    QString recurso;
    // The letter that RequestJson turns into the HTTP method. Any letter but G also marks the call
    // as one that changes something.
    QString letra;
    int verificacoes = Nenhuma;
    // Makes executar refresh the pre-authorisation percentage before it reads the order.
    bool criacao = false;
    // Lets an empty 404 stand for an expired link when the order's authorisation is no longer
    // valid.
    bool verificaVigencia = false;
    // What the operation is for, "%1" the order's number, as a failure
    // names it; empty: the order's payment link.
    QString registro;
    // May stay unset, and the request then has an empty JSON object as body. An unset parametro
    // likewise means no parameter.
    std::function<TJson(const TPedido &)> corpo;
    std::function<QString(const TPedido &)> parametro;
    // The reply handler; the bool tells whether a request went out.
    std::function<void(TBrovalinCheckoutConn &, const TPedido &, const QString &, bool)> retorno;
};

// Runs the steps common to the operations. The checks return their message directly, before any
// request; exceptions are turned into text at the end. In both cases AJsonRetorno holds at most
// the reply to this call, as it is cleared first.
QString TCieloCheckout::executar(const TOperacao &AOperacao, const QString &AIdPedido, QString &AJsonRetorno)
{
    AJsonRetorno.clear();
    try {
        TBrovalinCheckoutConn conexao;
        // The API row and the resource are read once for the operation.
        conexao.GuardarRegistroDaOperacao();
        // Has to come before LerPedido, whose amounts are to reflect the new percentage. An empty
        // id or "0" names no order and skips the step.
        if (AOperacao.criacao && !AIdPedido.isEmpty() && AIdPedido != QLatin1String("0"))
            AtualizarPercentualPreAutorizacao(conexao, AIdPedido);
        const TPedido pedido = LerPedido(conexao, AIdPedido);
        if (!pedido.encontrado)
            return QStringLiteral("Pedido não foi encontrado, Verifique.");
        if (pedido.TIPO_INTEGRACAO_API != QLatin1String("1"))
            return QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
        // The checks run in a fixed order and the first one that fails gives the message. An order
        // without link that is also cancelled is thus reported for the link, if the operation asks
        // for both.
        if ((AOperacao.verificacoes & TOperacao::Link) && pedido.ID_LINK.trimmed().isEmpty())
            return QStringLiteral("ID Link Checkout Cielo não localizado, Verifique.");
        if ((AOperacao.verificacoes & TOperacao::OrderNumber) && pedido.ORDER_NUMBER_LINK.isEmpty())
            return QStringLiteral("Order Number Link não gerado para o pedido, Verifique.");
        if ((AOperacao.verificacoes & TOperacao::NaoCancelado) && pedido.CARTAO_SITUACAO == QLatin1String("C"))
            return QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique.");
        // With 10000 cents sent and an invoice of 10500 the operation is refused. An equal or
        // smaller invoice passes, and parametroTransacao then states the smaller amount.
        if ((AOperacao.verificacoes & TOperacao::Valores)
            && valorCentavos(pedido.VALOR_ENVIADO) < valorCentavos(pedido.VALOR_TOTAL_NOTA))
            return QStringLiteral("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de "
                                  "Crédito, Verifique.");

        const QString registro = AOperacao.registro.isEmpty() ? tr("o link de pagamento do pedido %1") : AOperacao.registro;
        // Set before the token and the request, since both take their failure texts from it. Here
        // altera follows the letter, and RequestJson sets it again for its own call.
        conexao.assunto = {registro.arg(pedido.NUMERO_PEDIDO), tr("no painel do checkout"),
                           AOperacao.letra != QLatin1String("G")};
        QString resultado = QStringLiteral("OK");
        bool enviado = false;
        // With the resource not registered nothing is sent and the result stays "OK". The handler
        // is still called, with an empty reply and enviado false, and has to decide what that
        // means.
        if (conexao.RecursoHabilitado(pedido.ID_INTEGRACAO_API, AOperacao.recurso)) {
            // The token must be renewed before RequestJson, which takes it from the API row at the
            // moment of sending.
            AtualizarToken(AIdPedido, pedido.ID_INTEGRACAO_API, conexao);
            const QString servico = conexao.RetornaNomeServico(pedido.ID_INTEGRACAO_API, AOperacao.recurso);
            // The && spares the other operations the query on the card history.
            const bool vigente = AOperacao.verificaVigencia && AutorizacaoVigente(conexao, pedido.SEQUENCIAL_PEDIDO);
            int status = 0;
            // The letter is passed twice, first to choose the method and later as the label of the
            // log row.
            resultado = conexao.RequestJson(pedido.ID_INTEGRACAO_API, AOperacao.letra, servico, AOperacao.recurso,
                                            AIdPedido, AOperacao.corpo ? AOperacao.corpo(pedido) : TJson::object(),
                                            AOperacao.parametro ? AOperacao.parametro(pedido) : QString(), status,
                                            AJsonRetorno, AOperacao.letra, TAutenticacao::OAUTH2,
                                            AOperacao.verificaVigencia, vigente);
            enviado = true;
        }
        // Called without testing whether it is set, so each TOperacao must supply a retorno.
        if (resultado == QLatin1String("OK"))
            AOperacao.retorno(conexao, pedido, AJsonRetorno, enviado);
        return resultado;
    } catch (const std::exception &e) {
        // A failure of the reply handler also ends here, after the service has already taken the
        // call. The caller then gets the text in place of "OK", with the service's reply still in
        // AJsonRetorno.
        return MensagemFalha(e);
    }
}

namespace {

// Order number "77" with 10000 cents sent and an invoice of 8000 gives "77/capture?amount=8000".
// With equal amounts the query is left out. The "?" part is split off again when the address is
// built.
QString parametroTransacao(const TCieloCheckout::TPedido &p, const QString &acao)
{
    QString parametro = p.ORDER_NUMBER_LINK + acao;
    if (valorCentavos(p.VALOR_ENVIADO) != valorCentavos(p.VALOR_TOTAL_NOTA))
        parametro += QStringLiteral("?amount=") + p.VALOR_TOTAL_NOTA;
    return parametro;
}

} // namespace

QString TCieloCheckout::CriarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno)
{
    TOperacao op;
    op.recurso = QStringLiteral("CriarLinkPagamento");
    op.letra = QStringLiteral("I");
    // A creation has no check on an existing link or order number; it only has the order's
    // percentage refreshed first.
    op.criacao = true;
    op.corpo = [](const TPedido &p) { return CorpoLink(p, true); };
    op.retorno = [](TBrovalinCheckoutConn &c, const TPedido &p, const QString &r, bool) {
        ProcessarRetornoLink(c, p, TLetraLink::I, r);
    };
    return executar(op, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::AtualizarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno)
{
    TOperacao op;
    op.recurso = QStringLiteral("AtualizarLinkPagamento");
    op.letra = QStringLiteral("U");
    op.verificacoes = TOperacao::Link;
    // The body is built from the order as it is now, so the update carries its current price,
    // weight and description to the existing link.
    op.corpo = [](const TPedido &p) { return CorpoLink(p, false); };
    op.parametro = [](const TPedido &p) { return p.ID_LINK; };
    op.retorno = [](TBrovalinCheckoutConn &c, const TPedido &p, const QString &r, bool) {
        ProcessarRetornoLink(c, p, TLetraLink::U, r);
    };
    return executar(op, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ConsultarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno)
{
    TOperacao op;
    op.recurso = QStringLiteral("ConsultarLinkPagamento");
    op.letra = QStringLiteral("G");
    op.verificacoes = TOperacao::Link;
    op.parametro = [](const TPedido &p) { return p.ID_LINK; };
    // The reply is treated like that of a creation or update: the link's data, the order's state
    // and an authorisation event are written again.
    op.retorno = [](TBrovalinCheckoutConn &c, const TPedido &p, const QString &r, bool) {
        ProcessarRetornoLink(c, p, TLetraLink::G, r);
    };
    return executar(op, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ExcluirLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno)
{
    TOperacao op;
    op.recurso = QStringLiteral("ExcluirLinkPagamento");
    op.letra = QStringLiteral("D");
    op.verificacoes = TOperacao::Link;
    op.parametro = [](const TPedido &p) { return p.ID_LINK; };
    // The deletion is recorded only once the service took it: with the
    // resource not registered the link may still be live there.
    op.retorno = [](TBrovalinCheckoutConn &c, const TPedido &p, const QString &r, bool enviado) {
        if (!enviado)
            throw Exception(kRetornoVazio);
        ProcessarRetornoLink(c, p, TLetraLink::D, r);
    };
    return executar(op, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ConsultarPagamentoIDLink(const QString &AIdPedido, QString &AJsonRetorno)
{
    TOperacao op;
    op.recurso = QStringLiteral("ConsultarPagamentoIDLink");
    op.registro = tr("o pagamento do pedido %1");
    op.letra = QStringLiteral("G");
    op.verificacoes = TOperacao::Link;
    // Without this flag an empty 404 for an outdated link would be a failure. With it the handler
    // receives a payment with status "EXPIRED", and the order is closed through code 4.
    op.verificaVigencia = true;
    // The explicit QString fixes the lambda's return type, even in a build where + on strings
    // yields a lazy expression that refers to its operands.
    op.parametro = [](const TPedido &p) { return QString(p.ID_LINK + QStringLiteral("/payments")); };
    op.retorno = [](TBrovalinCheckoutConn &c, const TPedido &p, const QString &r, bool) {
        ProcessarRetornoPagamentoLink(c, p, r);
    };
    return executar(op, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString &AIdPedido, QString &AJsonRetorno)
{
    TOperacao op;
    op.recurso = QStringLiteral("ConsultarPagamentoCheckoutOrderNumber");
    op.registro = tr("o pagamento do pedido %1");
    op.letra = QStringLiteral("G");
    // The order number is stored by ConsultarPagamentoIDLink, so that look-up has to have found an
    // order on the link before this one can pass.
    op.verificacoes = TOperacao::OrderNumber;
    op.parametro = [](const TPedido &p) { return p.ORDER_NUMBER_LINK; };
    op.retorno = [](TBrovalinCheckoutConn &c, const TPedido &p, const QString &r, bool) {
        ProcessarRetornoPagamentoPedido(c, p, r);
    };
    return executar(op, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::CapturarTransacao(const QString &AIdPedido, QString &AJsonRetorno)
{
    TOperacao op;
    op.recurso = QStringLiteral("CapturarTransacao");
    op.registro = tr("a captura do pagamento do pedido %1");
    op.letra = QStringLiteral("U");
    // Refuses to capture more than was sent for the card. A smaller invoice leads to a partial
    // capture, with the amount in the address.
    op.verificacoes = TOperacao::Valores;
    op.parametro = [](const TPedido &p) { return parametroTransacao(p, QStringLiteral("/capture")); };
    op.retorno = [](TBrovalinCheckoutConn &c, const TPedido &p, const QString &r, bool) {
        ProcessarRetornoTransacao(c, p, true, r);
    };
    return executar(op, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::CancelarTransacao(const QString &AIdPedido, QString &AJsonRetorno)
{
    TOperacao op;
    op.recurso = QStringLiteral("CancelarTransacao");
    op.registro = tr("o cancelamento do pagamento do pedido %1");
    op.letra = QStringLiteral("U");
    // An order already in card state C is refused before the amounts are compared, so a repeated
    // cancellation sends no second request.
    op.verificacoes = TOperacao::NaoCancelado | TOperacao::Valores;
    op.parametro = [](const TPedido &p) { return parametroTransacao(p, QStringLiteral("/void")); };
    op.retorno = [](TBrovalinCheckoutConn &c, const TPedido &p, const QString &r, bool) {
        // The false selects the cancellation path: the order gets card state C and the history a C
        // event, without the refusals a capture makes by status.
        ProcessarRetornoTransacao(c, p, false, r);
    };
    return executar(op, AIdPedido, AJsonRetorno);
}
