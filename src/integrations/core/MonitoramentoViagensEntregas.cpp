// Layout 'X', delivery monitoring: the send registers the load list's
// invoiced trip, one delivery per order and the load list's authorised
// invoices with their items, storing the identifiers the service returns;
// the cancel operation cancels the trip and clears them all.
#include "integrations/core/MonitoramentoViagensEntregas.h"

#include "framework/core/DataHoraServidor.h"
#include "integrations/core/IntegracaoRegistro.h"
#include "platform/core/TDatabase.h"

#include <QUrl>

#include <optional>

namespace Entregas {

// A closed query, an empty result and a null column all count as null here, so callers may read a
// column without first checking that the query is open or has a row.
bool Nulo(const TDataSet &q, const QString &campo)
{
    return !q.Active() || q.IsEmpty() || q.FieldByName(campo).IsNull();
}

QString Texto(const TDataSet &q, const QString &campo)
{
    return Nulo(q, campo) ? QString() : q.FieldByName(campo).AsString();
}

// Replaces the first comma with a point, so "1234,56" becomes "1234.56", while "80" comes back
// unchanged. The text is expected without thousands separators.
QString Decimal(const TDataSet &q, const QString &campo)
{
    QString texto = Texto(q, campo);
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    if (virgula >= 0)
        texto[virgula] = QLatin1Char('.');
    return texto;
}

// An invalid moment gives a null string instead of a malformed date. The milliseconds are padded
// to three digits, so 7 ms is written as ".007".
QString Iso(const QDateTime &momento)
{
    return momento.isValid() ? momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z') : QString();
}

QString Iso(const TDataSet &q, const QString &campo)
{
    return Nulo(q, campo) ? QString() : Iso(q.FieldByName(campo).AsDateTime());
}

// Reads the member from the raw reply text rather than from the parsed r.objeto, so "success"
// arrives as text. That is why Aceito compares it with "true" instead of testing a JSON boolean.
QString Membro(const TResposta &r, const char *nome)
{
    return getCamposJsonString(r.texto, QLatin1String(nome));
}

// Both conditions are needed: a reply with status 200 may still carry "success" false, and that is
// a refusal by the service. The callers treat such a refusal differently from an exchange that
// failed.
bool Aceito(const TResposta &r)
{
    return r.status == 200 && Membro(r, "success") == QLatin1String("true");
}

// The statement must name :valor and :chave. The returned row count matters for conditional
// updates: 1 means the identifier was stored, 0 means the where clause held it back. Callers with
// a plain update by key ignore it.
int GravaIdentificador(const QString &sql, const QString &valor, double chave)
{
    TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("valor")).SetAsString(valor);
    q.ParamByName(QStringLiteral("chave")).SetAsFloat(chave);
    q.ExecSQL();
    return q.RowsAffected();
}

// Closing first makes the query run again with the new parameters and drops the rows read before,
// which may lack identifiers stored since. It fits queries whose parameters are just these two;
// Q_ItensNotasFiscais also needs an invoice and is opened in EnviaItensNota.
void ReabrePorRomaneio(TQuery &q, int empresa, double romaneio)
{
    q.Close();
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(romaneio);
    q.Open();
}

} // namespace Entregas

using namespace Entregas;

namespace {

// The load list's outgoing invoices that the service follows (s, r, nf:
// kaldo_mat.nota_saida, which ties an invoice to its load list and order,
// the load list and the invoice): the authorised ones.
const char *const kNotasDoRomaneio =
    " where r.codigo_empresa = :codigo_empresa\n"
    "   and s.sequencial_romaneio = :sequencial_romaneio\n"
    "   and nf.situacao = 'A'\n";






} // namespace

// Sets the SQL text and opens nothing. The column aliases are the names that the payload builders
// below pass to Texto and Decimal, so an alias renamed here must be renamed there as well.
void Entregas::PreparaQuerysViagem(TMonitoramentoViagens &m)
{
    // The invoice totals come from a lateral sum, which keeps the result at one row per load list
    // however many invoices it has. id_monitoramento turns a null into '0', so the send recognises
    // a load list without a trip by comparing with "0", not by testing for null.
    m.Q_ViagemFaturada.SQL.SetText(QStringLiteral(
        "/*PRG# 6123*/ select r.sequencial_romaneio identificador, 'DIS' tipo, 0 temperaturaMinima,\n"
        "       0 temperaturaMaxima, 0 divisaoEmpresarial, 0 origemId, 0 destinoId, 0 tabelaFreteId,\n"
        "       0 motoristaId, 0 viagemPlanejadaId, 0 projetoID,\n"
        "       coalesce(n.peso_bruto, 0) pesoBrutoTotal, coalesce(n.peso_liquido, 0) pesoLiquidoTotal,\n"
        "       coalesce(n.valor, 0) valor, coalesce(n.caixas, 0) quantidadeCaixas, r.km_final kmEstimado,\n"
        "       par.id_embarcador_ravex Id_Embarcador_Ravex, par.id_empresa_ravex unidadeId,\n"
        "       pr.id_integracao_ravex cooperativaId, pr.id_integracao_ravex transportadoraId,\n"
        "       e.id_integracao_ravex veiculoId, coalesce(r.id_viagem_monitoramento, '0') id_monitoramento\n"
        "  from kaldo_ven.romaneio r\n"
        "  left join kaldo_ven.parametros par on par.codigo_empresa = r.codigo_empresa\n"
        "  left join kaldo_fro.equipamento e on e.codigo_equipamento = r.codigo_veiculo\n"
        "  left join kaldo_fro.proprietario pr on pr.codigo_proprietario = e.codigo_proprietario\n"
        "  left join lateral (select sum(nf.peso_bruto) peso_bruto, sum(nf.peso_liquido) peso_liquido,\n"
        "                            sum(coalesce(nf.valor_total_nota, nf.valor_total)) valor,\n"
        "                            sum(nf.quantidade_volumes) caixas\n"
        "                       from kaldo_mat.nota_saida s\n"
        "                       join kaldo_nfe.nota_fiscal nf on nf.id_nota_fiscal = s.id_nota_fiscal\n"
        "                      where s.sequencial_romaneio = r.sequencial_romaneio) n on true\n"
        " where r.codigo_empresa = :codigo_empresa\n"
        "   and r.sequencial_romaneio = :sequencial_romaneio"));

    // Last loaded, first delivered.
    m.Q_Entregas.SQL.SetText(QStringLiteral(
        "/*PRG# 6123*/ select row_number() over (order by p.ordem_carregamento desc nulls last, p.sequencial_pedido)\n"
        "         Sequencia,\n"
        "       1 quantidadeEstimadaNotasFiscais, v.latitude, v.longitude,\n"
        "       coalesce(n.peso_bruto, 0) PESO_BRUTO, coalesce(n.peso_liquido, 0) PESO_LIQUIDO,\n"
        "       tc.descricao tipoCliente, v.cidade || '/' || v.uf CIDADE, v.bairro BAIRRO,\n"
        "       c.id_integracao_ravex pontoReferenciaID, p.sequencial_pedido, p.id_entrega_monitoramento\n"
        "  from kaldo_ven.pedido p\n"
        "  join kaldo_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio\n"
        "  join kaldo_ven.v_pedido_local_entrega v on v.sequencial_pedido = p.sequencial_pedido\n"
        "  left join kaldo_fin.cliente c on c.codigo_cliente = v.codigo_cliente\n"
        "  left join kaldo_fin.tipo_cliente tc on tc.sequencial_tipo_cliente = c.sequencial_tipo_cliente\n"
        "  left join lateral (select sum(nf.peso_bruto) peso_bruto, sum(nf.peso_liquido) peso_liquido\n"
        "                       from kaldo_mat.nota_saida s\n"
        "                       join kaldo_nfe.nota_fiscal nf on nf.id_nota_fiscal = s.id_nota_fiscal\n"
        "                      where s.sequencial_pedido = p.sequencial_pedido) n on true\n"
        " where r.codigo_empresa = :codigo_empresa\n"
        "   and p.sequencial_romaneio = :sequencial_romaneio\n"
        " order by 1"));

    // The invoice's CT-e is the latest authorised one that carries it.
    m.Q_NotasFiscais.SQL.SetText(QStringLiteral(
        "/*PRG# 6123*/ select 1 Sequencia, 'E' tipoOcorrencia, nf.numero_documento numero, nf.serie,\n"
        "       nf.peso_bruto pesoBruto, nf.peso_liquido pesoLiquido,\n"
        "       coalesce(nf.valor_total_nota, nf.valor_total) valor, nf.quantidade_volumes quantidadeCaixas,\n"
        "       ct.numero_documento numeroCte, ct.data_emissao dataEmissaoCte,\n"
        "       ct.valor_prestacao_servico_total valorCte, par.id_embarcador_ravex remetendeId,\n"
        "       (select count(*) from kaldo_nfe.item_nota i where i.id_nota_fiscal = nf.id_nota_fiscal)\n"
        "         quantidadeEstimadaItens,\n"
        "       r.id_viagem_monitoramento, p.id_entrega_monitoramento numeroPedido,\n"
        "       nf.id_integracao_monitoramento id_monitoramento_nota, nf.id_nota_fiscal\n"
        "  from kaldo_mat.nota_saida s\n"
        "  join kaldo_ven.romaneio r on r.sequencial_romaneio = s.sequencial_romaneio\n"
        "  join kaldo_nfe.nota_fiscal nf on nf.id_nota_fiscal = s.id_nota_fiscal\n"
        "  left join kaldo_ven.pedido p on p.sequencial_pedido = s.sequencial_pedido\n"
        "  left join kaldo_ven.parametros par on par.codigo_empresa = r.codigo_empresa\n"
        "  left join lateral (select c.numero_documento, c.data_emissao, c.valor_prestacao_servico_total\n"
        "                       from kaldo_fis.cte_documento d\n"
        "                       join kaldo_fis.cte c on c.id_cte = d.id_cte\n"
        "                      where d.nfe_chave_acesso = nf.chave_acesso and c.situacao = 'A'\n"
        "                      order by c.data_emissao desc, c.id_cte desc\n"
        "                      limit 1) ct on true\n")
        + QLatin1String(kNotasDoRomaneio) + QStringLiteral(" order by nf.id_nota_fiscal"));

    // Sequencia and prioridade number the items by id_item_nota, so items 501, 507 and 509 become
    // 1, 2 and 3. Items already sent are counted too: if 501 went through earlier, 507 is still
    // sent as 2 on a repeated run. The joins limit the result to an invoice that belongs to the
    // given load list and company.
    m.Q_ItensNotasFiscais.SQL.SetText(QStringLiteral(
        "/*PRG# 6123*/ select row_number() over (order by i.id_item_nota) Sequencia,\n"
        "       row_number() over (order by i.id_item_nota) prioridade,\n"
        "       i.codigo_produto referenciaItem, i.descricao descricaoItem, i.unidade_medida unidade,\n"
        "       i.valor_unitario valorUnitario, i.quantidade, i.peso_bruto pesoBruto, i.peso_liquido pesoLiquido,\n"
        "       pr.id_integracao_ravex produtoId, i.id_item_nota, i.id_integracao_monitoramento\n"
        "  from kaldo_nfe.item_nota i\n"
        "  join kaldo_mat.nota_saida s on s.id_nota_fiscal = i.id_nota_fiscal\n"
        "  join kaldo_ven.romaneio r on r.sequencial_romaneio = s.sequencial_romaneio\n"
        "  left join kaldo_ven.produto pr on pr.sequencial_produto = i.sequencial_produto\n"
        " where i.id_nota_fiscal = :id_nota_fiscal\n"
        "   and s.sequencial_romaneio = :sequencial_romaneio\n"
        "   and r.codigo_empresa = :codigo_empresa\n"
        " order by i.id_item_nota"));
}

// The steps are registered for the whole process, while the queries belong to one object and are
// prepared in each construction.
TMonitoramentoViagens::TPreparoEntregas::TPreparoEntregas(TMonitoramentoViagens &m)
{
    // A function-local static is initialised once, so the comma expression registers the steps on
    // the first construction and is skipped on later ones. The trailing true gives the static a
    // value, as the expression exists for its two calls.
    static const bool passos = (RegistraPassosViagem(), RegistraPassosCadastros(), true);
    Q_UNUSED(passos);
    PreparaQuerysViagem(m);
    PreparaQuerysCadastros(m);
}

// ---- Trip and deliveries ---------------------------------------------------

namespace {

using TChamada = TMonitoramentoViagens::TChamada;

// The trip and delivery calls report a failed registry check and go on;
// a failed exchange is their failure line, vErro and False.
bool chamaViagem(TMonitoramentoViagens &m, double api, const QString &recurso, TChamada &chamada, const QString &falha,
                 const QString &cauda)
{
    // The settings from here to linhaFalha overwrite whatever the caller put in these fields of
    // chamada. The other fields, such as verbo, corpo and aoSucesso, pass through as the caller
    // set them.
    chamada.abortaNaVerificacao = false;
    chamada.abortaNaFalha = false;
    // Accepting any reply sends a refusal by the service to aoSucesso, where localiza and
    // enviaViagem sort it with Aceito. The failure line is thereby kept for exchanges that did not
    // work.
    chamada.sucesso = [](const TResposta &) { return true; };
    // falha and cauda are captured by value because the lambda is stored in chamada, which belongs
    // to the caller.
    chamada.linhaFalha = [falha, cauda](const TResposta &r) -> QString { return falha + r.texto + cauda; };
    if (m.ChamaRecurso(api, recurso, chamada))
        return true;
    m.vErro = true;
    return false;
}

// What a lookup settles when it finds the row the send was about to
// register: the compare-and-set statement that stores the found id
// (:valor) on the row of :chave only while it holds none, and the lines of
// an answer that finds it without an id.
struct TAdocao
{
    // Has to name :valor and :chave for GravaIdentificador. localiza counts the id as adopted when
    // exactly one row was changed.
    QString sql;
    // The load list's number for a trip, the order's number for a delivery.
    double chave = 0;
    QString semIdentificador;
    // Points at vViagemLocalizada or vEntregaLocalizada of the monitoring object and owns nothing.
    // localiza dereferences it without a check, so it must be set whenever a TAdocao is passed.
    // Text in it after the lookup means that the id was stored by that lookup.
    QString *localizado = nullptr;
};

// The id a found trip or delivery carries: "data" when it is a value, the
// "id" of "data" when it is an object, else the reply's own "id".
QString IdLocalizado(const TResposta &r)
{
    // A reply that did not parse as a JSON object has no id to offer, and localiza treats that
    // like a found row without an identifier.
    if (!r.objeto)
        return {};
    // Takes the id as text whether the service sends it as a string or as a number: 4711 and
    // "4711" both give "4711". A missing member, null, a boolean or a nested value gives an empty
    // string.
    const auto valor = [](const TJson &o, const char *nome) -> QString {
        const auto it = o.find(nome);
        if (it == o.end())
            return {};
        if (it->is_string())
            return JsonQString(it->get<std::string>());
        return it->is_number() ? JsonQString(it->dump()) : QString();
    };
    // An object in "data" settles the result, even when it has no id. So {"data":{"id":15},"id":9}
    // gives 15 and {"data":null,"id":9} gives 9, but {"data":{},"id":9} gives an empty string.
    const auto data = r.objeto->find("data");
    if (data != r.objeto->end() && data->is_object())
        return valor(*data, "id");
    const QString id = valor(*r.objeto, "data");
    return id.isEmpty() ? valor(*r.objeto, "id") : id;
}

// A lookup of the trip or a delivery: found is logged under the load
// list's number, not found is a notice. A found trip or delivery that the
// send was about to register is stored from the answer ("data", else "id"),
// so it is not posted a second time; found without an id, the send stops
// rather than post it again.
bool localiza(TMonitoramentoViagens &m, double api, const QString &recurso, TChamada chamada, const QString &encontrada,
              const QString &naoEncontrada, const QString &identificador, const QString &falha,
              const std::optional<TAdocao> &adocao)
{
    // Kept from before the call so that a not-found answer can put it back. Not finding the row is
    // an ordinary outcome of the lookup and should leave no status of its own behind.
    const int anterior = m.vStatusCode;
    // Carries the found-without-id case out of the lambda, because chamaViagem reports success for
    // it: the exchange itself worked.
    bool semIdentificador = false;
    // Emptied before the call, so an id left from the previous order cannot be taken for a result
    // of this lookup if the call fails or finds nothing.
    if (adocao)
        adocao->localizado->clear();
    chamada.corpo = QStringLiteral("{}");
    chamada.textoPendente = identificador + QStringLiteral(" Pendente");
    // adocao and semIdentificador are captured by reference and live no longer than this function.
    // The lambda therefore has to run before chamaViagem returns and must not be kept for later.
    chamada.aoSucesso = [&m, api, recurso, anterior, encontrada, naoEncontrada, identificador, &adocao,
                         &semIdentificador](const TResposta &r, const QString &envio) {
        if (!Aceito(r)) {
            m.vStatusCode = anterior;
            m.exibirLog(naoEncontrada, CorLog::Destaque);
            return;
        }
        m.exibirLog(encontrada, CorLog::Verde);
        m.GravaLogIntegracao(recurso, TTipoOperacaoLog::Inclusao, api, 200, Texto(m.Q_ViagemFaturada, "identificador"),
                             envio, r.texto, identificador);
        // Without an adoption the row already holds its identifier, and finding it at the service
        // needs no more than the log entry.
        if (!adocao)
            return;
        const QString id = IdLocalizado(r);
        if (id.isEmpty()) {
            m.exibirLog(adocao->semIdentificador, CorLog::Vermelho);
            m.vErro = true;
            semIdentificador = true;
            return;
        }
        // A count of 0 means the statement's own condition refused the id, for example because
        // another order already holds that delivery. localizado then stays empty, and passosEnvia
        // goes on to post a delivery for this order.
        if (GravaIdentificador(adocao->sql, id, adocao->chave) == 1)
            *adocao->localizado = id;
    };
    const bool resultado =
        chamaViagem(m, api, recurso, chamada, falha, TMonitoramentoViagens::tr(", verifique no console de integração"));
    // False also for a row found without an identifier, although the exchange succeeded.
    // passosEnvia stops on it, before the post that could register the same thing twice.
    return resultado && !semIdentificador;
}

// A send of the trip or a delivery: accepted stores "data" on the row of
// chave (sql sets :valor), refused is the reply in red and vErro.
bool enviaViagem(TMonitoramentoViagens &m, double api, const QString &recurso, TChamada chamada, const QString &sql,
                 double chave, const QString &enviada, const QString &chaveLog, const QString &identificador,
                 const QString &falha)
{
    chamada.verbo = "POST";
    // Everything but the monitoring object is captured by value, so this lambda does not depend on
    // locals of the function, unlike the one in localiza.
    chamada.aoSucesso = [&m, api, recurso, sql, chave, enviada, chaveLog, identificador](const TResposta &r,
                                                                                      const QString &envio) {
        // A refusal sets vErro but the function still returns true, since the exchange took place.
        // Callers have to look at both: the return value for a failed exchange, vErro for a
        // refused one.
        if (!Aceito(r)) {
            m.exibirLog(r.sozinha(), CorLog::Vermelho);
            m.vErro = true;
            return;
        }
        m.vStatusCode = 200;
        // The identifier is written to the database row and not to the open query, which keeps
        // showing the old value until it is reopened.
        GravaIdentificador(sql, Membro(r, "data"), chave);
        m.exibirLog(enviada, CorLog::Verde);
        m.GravaLogIntegracao(recurso, TTipoOperacaoLog::Inclusao, api, 200, chaveLog, envio, r.texto, identificador);
    };
    return chamaViagem(m, api, recurso, chamada, falha, TMonitoramentoViagens::tr(", verique no console de integração"));
}

} // namespace

// Shared by the lookup and the send, so both name the same record in the same words.
QString TMonitoramentoViagens::registroViagemFaturada() const
{
    return tr("a viagem faturada do romaneio %1").arg(Numero());
}

// Expects Q_ViagemFaturada to be open on the load list. Besides looking the trip up, it decides
// whether a trip that is found may be adopted: that is allowed when the load list has none stored.
bool TMonitoramentoViagens::localizarViagemFaturadaIdentificador(double AIdAPI, const QString &ARecurso)
{
    TChamada chamada;
    chamada.rotulo = QStringLiteral("localizarViagemFaturadaIdentificador");
    chamada.linhaInicio = tr("Localizando Viagem Faturada");
    chamada.sufixo = Texto(Q_ViagemFaturada, "identificador");
    chamada.registro = registroViagemFaturada();
    // The trip about to be sent: the load list holds none yet.
    std::optional<TAdocao> adocao;
    // "0" is what the query's coalesce gives for a load list without a trip. The update repeats
    // the test in its where clause, so an id stored after the query was read is not overwritten.
    // When a trip is already stored, nothing is adopted and vViagemLocalizada is emptied, so that
    // no earlier result remains in it.
    if (Texto(Q_ViagemFaturada, "id_monitoramento") == QLatin1String("0"))
        adocao = TAdocao{QStringLiteral("/*PRG# 6123*/ update kaldo_ven.romaneio set id_viagem_monitoramento = :valor\n"
                                        " where sequencial_romaneio = :chave\n"
                                        "   and coalesce(id_viagem_monitoramento, '0') = '0'"),
                         vSequencialRomaneio,
                         tr("Atenção! A Viagem Faturada foi encontrada sem identificador na resposta, verifique no "
                            "console de integração"),
                         &vViagemLocalizada};
    else
        vViagemLocalizada.clear();
    return localiza(*this, AIdAPI, ARecurso, chamada, tr("Viagem Faturada encontrada"), tr("Viagem Faturada não encontrada"),
                    QStringLiteral("Localiza Viagem Faturada"), tr("Atenção! Falha no Localiza Viagem Faturada - "),
                    adocao);
}

// Builds the trip from the current row of Q_ViagemFaturada and stores the returned id on the load
// list. That id does not show in the open query, so passosEnvia reopens it before the deliveries
// use it.
bool TMonitoramentoViagens::enviarViagemFaturada(double AIdAPI, const QString &ARecurso)
{
    const TQuery &q = Q_ViagemFaturada;
    // The server's clock is read once and used for both estimates, which keeps them exactly one
    // day apart. Two readings would drift by the time between them.
    const QDateTime inicio = DataHoraServidor();
    TJson corpo = TJson::object();
    corpo["identificador"] = JsonTexto(Texto(q, "identificador"));
    corpo["estimativaInicio"] = JsonTexto(Iso(inicio));
    corpo["estimativaFim"] = JsonTexto(Iso(inicio.addDays(1)));
    corpo["temperaturaMinima"] = JsonTexto(Texto(q, "temperaturaMinima"));
    corpo["temperaturaMaxima"] = JsonTexto(Texto(q, "temperaturaMaxima"));
    corpo["produto"] = "";
    corpo["observacoes"] = "";
    corpo["tipo"] = JsonTexto(Texto(q, "tipo"));
    // The weights and the value go through Decimal, because their text may carry a decimal comma.
    corpo["pesoBrutoTotal"] = JsonTexto(Decimal(q, "pesoBrutoTotal"));
    corpo["pesoLiquidoTotal"] = JsonTexto(Decimal(q, "pesoLiquidoTotal"));
    corpo["valor"] = JsonTexto(Decimal(q, "valor"));
    corpo["numeroOrdemCarregamento"] = "";
    corpo["kmEstimado"] = JsonTexto(Texto(q, "kmEstimado"));
    corpo["quantidadeCaixas"] = JsonTexto(Texto(q, "quantidadeCaixas"));
    corpo["possuiOrdemEspecial"] = false;
    corpo["divisaoEmpresarial"] = JsonTexto(Texto(q, "divisaoEmpresarial"));
    corpo["computarIndicador"] = true;
    // In this loop and the next the JSON name equals the column alias, so one string serves for
    // both. embarcadorId and projetoId are spelled differently from their columns and are
    // therefore set on their own.
    for (const char *campo : {"origemId", "destinoId", "tabelaFreteId", "motoristaId"})
        corpo[campo] = JsonTexto(Texto(q, campo));
    corpo["embarcadorId"] = JsonTexto(Texto(q, "Id_Embarcador_Ravex"));
    for (const char *campo : {"unidadeId", "cooperativaId", "transportadoraId", "veiculoId", "viagemPlanejadaId"})
        corpo[campo] = JsonTexto(Texto(q, campo));
    corpo["projetoId"] = JsonTexto(Texto(q, "projetoID"));

    TChamada chamada;
    chamada.rotulo = QStringLiteral("enviarViagemFaturada");
    chamada.linhaInicio = tr("Enviando Viagem Faturada");
    chamada.registro = registroViagemFaturada();
    chamada.corpo = JsonSerializado(corpo);
    chamada.textoPendente = QStringLiteral("Envio de Viagem Faturada Pendente");
    // This update is unconditional, unlike the one used for adoption: a trip the service has just
    // created replaces whatever the column holds. The empty QString leaves the log entry of the
    // trip without a key.
    return enviaViagem(*this, AIdAPI, ARecurso, chamada,
                       QStringLiteral("/*PRG# 6123*/ update kaldo_ven.romaneio set id_viagem_monitoramento = :valor\n"
                                      " where sequencial_romaneio = :chave"),
                       vSequencialRomaneio, tr("Viagem Faturada enviada com sucesso"), QString(),
                       QStringLiteral("Confirmação de Envio de Viagem Faturada Concluído"),
                       tr("Atenção! Falha no Envio de Viagem Faturada - "));
}

// Works on the current row of Q_Entregas and on vSequencialPedido, and passosEnvia has to move
// both to the same order first. Otherwise the lookup would ask about one order and store the id on
// another.
bool TMonitoramentoViagens::localizarEntrega(double AIdAPI, const QString &ARecurso)
{
    TChamada chamada;
    chamada.rotulo = QStringLiteral("localizarEntrega");
    // The trip's id is taken from Q_ViagemFaturada as last opened. After a trip has been sent or
    // adopted, the query must have been reopened, or the marker would be filled with "0".
    chamada.marcadores = {{QStringLiteral(":id_viagem_monitoramento"), Texto(Q_ViagemFaturada, "id_monitoramento")},
                          {QStringLiteral(":id_integracao_ravex_pedido"), Texto(Q_Entregas, "pontoReferenciaID")}};
    chamada.registro = tr("a entrega do pedido %1").arg(TextoNumeroModulo(vSequencialPedido));
    // The order's delivery about to be sent; a delivery found that another
    // order of the load list already holds is that order's, not this one's.
    std::optional<TAdocao> adocao;
    // This column is selected without a coalesce, so a missing id is a real null here and not "0".
    // Suppose orders 31 and 32 share a reference point and the service answers both lookups with
    // delivery 900. Order 31 stores 900; for 32 the "not exists" finds it on 31, no row changes,
    // and vEntregaLocalizada stays empty, so 32 gets a delivery of its own.
    if (Nulo(Q_Entregas, "id_entrega_monitoramento"))
        adocao = TAdocao{QStringLiteral("/*PRG# 6123*/ update kaldo_ven.pedido p set id_entrega_monitoramento = :valor\n"
                                        " where p.sequencial_pedido = :chave and p.id_entrega_monitoramento is null\n"
                                        "   and not exists (select 1 from kaldo_ven.pedido o\n"
                                        "                    where o.sequencial_romaneio = p.sequencial_romaneio\n"
                                        "                      and o.sequencial_pedido <> p.sequencial_pedido\n"
                                        "                      and o.id_entrega_monitoramento = :valor)"),
                         vSequencialPedido,
                         tr("Atenção! A Entrega foi encontrada sem identificador na resposta, verifique no console de "
                            "integração"),
                         &vEntregaLocalizada};
    else
        vEntregaLocalizada.clear();
    return localiza(*this, AIdAPI, ARecurso, chamada, tr("Entrega encontrada"), tr("Entrega não encontrada"),
                    QStringLiteral("Localiza Entrega"), tr("Atenção! Falha no Localiza Entrega - "), adocao);
}

// Sends the current row of Q_Entregas under the trip's id and stores the returned id on the order
// in vSequencialPedido. As in localizarEntrega, row and field must refer to the same order.
bool TMonitoramentoViagens::enviarEntrega(double AIdAPI, const QString &ARecurso)
{
    const TQuery &q = Q_Entregas;
    TJson corpo = TJson::object();
    corpo["sequencia"] = JsonTexto(Texto(q, "Sequencia"));
    corpo["quantidadeEstimadaNotasFiscais"] = JsonTexto(Texto(q, "quantidadeEstimadaNotasFiscais"));
    corpo["latitude"] = JsonTexto(Texto(q, "latitude"));
    corpo["longitude"] = JsonTexto(Texto(q, "longitude"));
    // nullptr becomes a JSON null: the member is present in the body but carries no estimate. The
    // end estimate and the appointment below are sent the same way.
    corpo["dataEstimadaInicioEntrega"] = nullptr;
    corpo["dataEstimadaFimEntrega"] = nullptr;
    corpo["pesoBruto"] = JsonTexto(Decimal(q, "PESO_BRUTO"));
    corpo["pesoLiquido"] = JsonTexto(Decimal(q, "PESO_LIQUIDO"));
    corpo["cubagem"] = 0;
    corpo["tipoCliente"] = JsonTexto(Texto(q, "tipoCliente"));
    corpo["cidade"] = JsonTexto(Texto(q, "CIDADE"));
    corpo["bairro"] = JsonTexto(Texto(q, "BAIRRO"));
    corpo["pontoReferenciaId"] = JsonTexto(Texto(q, "pontoReferenciaID"));
    corpo["agendamentoDataHora"] = nullptr;

    TChamada chamada;
    chamada.rotulo = QStringLiteral("enviarEntrega");
    chamada.registro = tr("a entrega do pedido %1").arg(TextoNumeroModulo(vSequencialPedido));
    chamada.marcadores = {{QStringLiteral(":id_viagem_monitoramento"), Texto(Q_ViagemFaturada, "id_monitoramento")}};
    chamada.corpo = JsonSerializado(corpo);
    chamada.textoPendente = QStringLiteral("Envio de Entrega Pendente");
    // In contrast to the adoption in localizarEntrega, the update does not test what other orders
    // hold, as the id belongs to the delivery created for this order. The order's number is also
    // the key of the log entry.
    return enviaViagem(*this, AIdAPI, ARecurso, chamada,
                       QStringLiteral("/*PRG# 6123*/ update kaldo_ven.pedido set id_entrega_monitoramento = :valor\n"
                                      " where sequencial_pedido = :chave"),
                       vSequencialPedido, tr("Entrega enviada com sucesso"), TextoNumeroModulo(vSequencialPedido),
                       QStringLiteral("Confirmação de Envio de Entrega Concluído"), tr("Atenção! Falha no Envio de Entrega - "));
}

// ---- Invoices and their items ----------------------------------------------

namespace {

// The invoice's place at the service: its trip and its own order's delivery.
QList<QPair<QString, QString>> marcadoresNota(const TMonitoramentoViagens &m)
{
    // Reads the current row of Q_NotasFiscais, for invoices and items alike, so that query must
    // stay on the parent invoice while its items are sent. numeroPedido is the query's alias for
    // the order's delivery id, and it is empty for an invoice without an order.
    return {{QStringLiteral(":id_viagem_monitoramento"), Texto(m.Q_NotasFiscais, "id_viagem_monitoramento")},
            {QStringLiteral(":id_entrega_monitoramento"), Texto(m.Q_NotasFiscais, "numeroPedido")}};
}

} // namespace

// Posts the current invoice and then its items. vSequencialNota must already hold the
// id_nota_fiscal of that row, because the update, the log entry and the item query are keyed by
// it.
bool TMonitoramentoViagens::enviarNotasFiscais(double AIdAPI, const QString &ARecurso)
{
    const TQuery &q = Q_NotasFiscais;
    TJson corpo = TJson::object();
    corpo["sequencia"] = JsonTexto(Texto(q, "Sequencia"));
    corpo["numero"] = JsonTexto(Texto(q, "numero"));
    corpo["serie"] = JsonTexto(Texto(q, "serie"));
    corpo["tipoOperacao"] = JsonTexto(Texto(q, "tipoOcorrencia"));
    corpo["estimativaInicio"] = nullptr;
    corpo["estimativaFim"] = nullptr;
    corpo["pesoBruto"] = JsonTexto(Decimal(q, "pesoBruto"));
    corpo["pesoLiquido"] = JsonTexto(Decimal(q, "pesoLiquido"));
    corpo["cubagem"] = 0;
    corpo["valor"] = JsonTexto(Decimal(q, "valor"));
    corpo["quantidadeCaixas"] = JsonTexto(Decimal(q, "quantidadeCaixas"));
    corpo["observacoes"] = nullptr;
    corpo["numeroOrdem"] = nullptr;
    corpo["ordemEspecial"] = false;
    // An invoice without a CT-e leaves the three members out of the body altogether, whereas the
    // unused members above are sent as null. The number decides for all three, as they come from
    // the same joined row.
    if (!Nulo(q, "numeroCte")) {
        corpo["numeroCte"] = JsonTexto(Texto(q, "numeroCte"));
        corpo["dataEmissaoCte"] = JsonTexto(Iso(q, QStringLiteral("dataEmissaoCte")));
        corpo["valorCte"] = JsonTexto(Decimal(q, "valorCte"));
    }
    corpo["remetenteId"] = JsonTexto(Texto(q, "remetendeId"));
    corpo["quantidadeEstimadaItens"] = JsonTexto(Decimal(q, "quantidadeEstimadaItens"));
    corpo["gerenteId"] = 0;
    corpo["supervisorId"] = 0;
    corpo["vendedorId"] = 0;
    // Despite its name this is the delivery's identifier at the service, the same value that
    // marcadoresNota puts in the address.
    corpo["numeroPedido"] = JsonTexto(Texto(q, "numeroPedido"));

    // Filled by aoSucesso through a reference and needed after the call, since the items are
    // posted under the new invoice's id. The open Q_NotasFiscais row still has a null there.
    QString idNota;
    TChamada chamada;
    chamada.rotulo = QStringLiteral("enviarNotasFiscais");
    chamada.registro = tr("a nota fiscal %1 série %2").arg(Texto(q, "numero"), Texto(q, "serie"));
    chamada.marcadores = marcadoresNota(*this);
    chamada.verbo = "POST";
    chamada.corpo = JsonSerializado(corpo);
    chamada.abortaNaFalha = false;
    chamada.textoPendente = QStringLiteral("Envio de Notas Fiscais Pendente");
    // Here a refusal counts as a failure of the call, unlike for the trip, the deliveries and the
    // items. The reply then goes to linhaFalha, the method returns false and passosEnvia stops
    // before the next invoice.
    chamada.sucesso = [](const TResposta &r) { return Aceito(r); };
    chamada.aoSucesso = [this, ARecurso, AIdAPI, &idNota](const TResposta &r, const QString &envio) {
        vStatusCode = 200;
        idNota = Membro(r, "data");
        // The id is stored before any item is sent. If the items break off, the invoice is already
        // marked, and a later send goes straight to its pending items instead of posting the
        // invoice again.
        GravaIdentificador(QStringLiteral("/*PRG# 6123*/ update kaldo_nfe.nota_fiscal set id_integracao_monitoramento = :valor\n"
                                          " where id_nota_fiscal = :chave"),
                           idNota, vSequencialNota);
        exibirLog(tr("Nota Fiscal enviada com sucesso"), CorLog::Verde);
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, 200, TextoNumeroModulo(vSequencialNota), envio, r.texto,
                           QStringLiteral("Confirmação de Envio de Nota Fiscal Concluído"));
    };
    chamada.linhaFalha = [](const TResposta &r) -> QString {
        return tr("Atenção! Falha no Envio de Notas Fiscais - ") + r.texto + tr(", verique no console de integração");
    };
    if (!ChamaRecurso(AIdAPI, ARecurso, chamada))
        return false;
    // The result of the items is not passed on: the invoice itself has been registered, and the
    // loop in passosEnvia goes on to the next one. Items that did not get through keep a null id
    // and are tried again on a later send.
    EnviaItensNota(AIdAPI, idNota, tr("Enviando Itens da Nota Fiscal"));
    return true;
}

// Serves two cases: an invoice just sent, with the id from the reply, and one sent in an earlier
// run, with the id from the query. False means that an exchange failed and the remaining items
// were not tried.
bool TMonitoramentoViagens::EnviaItensNota(double AIdAPI, const QString &idMonitoramentoNota, const QString &linha)
{
    // Kept in a member because enviarItensNotasFiscais needs it for its address marker and
    // receives no invoice id as an argument.
    m_idNotaMonitoramento = idMonitoramentoNota;
    Q_ItensNotasFiscais.Close();
    Q_ItensNotasFiscais.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(vSequencialNota);
    Q_ItensNotasFiscais.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
    Q_ItensNotasFiscais.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(vCodigoEmpresa);
    Q_ItensNotasFiscais.Open();
    exibirLog(linha, CorLog::Preto);
    for (Q_ItensNotasFiscais.First(); !Q_ItensNotasFiscais.Eof(); Q_ItensNotasFiscais.Next()) {
        const double item = Q_ItensNotasFiscais.FieldByName(QStringLiteral("id_item_nota")).AsFloat();
        // Skipping items that already have an id makes a repeated send complete the invoice: of
        // items 501, 507 and 509, with just 507 lacking an id, 507 alone is posted.
        if (!Nulo(Q_ItensNotasFiscais, "id_integracao_monitoramento")) {
            exibirLog(tr("Item Nota Fiscal: ") + TextoNumeroModulo(item) + tr(" já está integrado com Ravex"), CorLog::Destaque);
            continue;
        }
        // Set before the call, because enviarItensNotasFiscais uses it as the key of the update
        // and of the log entry, while the body comes from the query's current row.
        vSequencialItemNota = item;
        exibirLog(tr("Item Nota Fiscal: ") + TextoNumeroModulo(item), CorLog::Preto);
        // Ends the loop when the call fails. An item the service refuses comes back as true and
        // does not end it.
        if (!enviarItensNotasFiscais(AIdAPI, QStringLiteral("enviarItensNotasFiscais")))
            return false;
    }
    return true;
}

// Sends the current row of Q_ItensNotasFiscais. It relies on EnviaItensNota having set
// vSequencialItemNota and m_idNotaMonitoramento, and on Q_NotasFiscais still being on the parent
// invoice.
bool TMonitoramentoViagens::enviarItensNotasFiscais(double AIdAPI, const QString &ARecurso)
{
    const TQuery &q = Q_ItensNotasFiscais;
    TJson corpo = TJson::object();
    corpo["sequencia"] = JsonTexto(Texto(q, "Sequencia"));
    corpo["referenciaItem"] = JsonTexto(Texto(q, "referenciaItem"));
    corpo["descricaoItem"] = JsonTexto(Texto(q, "descricaoItem"));
    corpo["unidade"] = JsonTexto(Texto(q, "unidade"));
    corpo["valorUnitario"] = JsonTexto(Decimal(q, "valorUnitario"));
    corpo["quantidade"] = JsonTexto(Decimal(q, "quantidade"));
    corpo["pesoBruto"] = JsonTexto(Decimal(q, "pesoBruto"));
    corpo["pesoLiquido"] = JsonTexto(Decimal(q, "pesoLiquido"));
    corpo["prioridade"] = JsonTexto(Texto(q, "prioridade"));
    corpo["validoAte"] = nullptr;
    corpo["dataFabricacao"] = nullptr;
    corpo["produtoId"] = JsonTexto(Texto(q, "produtoId"));

    TChamada chamada;
    chamada.rotulo = QStringLiteral("enviarItensNotasFiscais");
    chamada.registro = tr("o item %1 da nota fiscal %2").arg(TextoNumeroModulo(vSequencialItemNota), Texto(Q_NotasFiscais, "numero"));
    chamada.marcadores = marcadoresNota(*this);
    // An item lies one level deeper than an invoice, so the invoice's own id is added to the trip
    // and delivery markers.
    chamada.marcadores.append({QStringLiteral(":id_integracao_monitoramento_nota"), m_idNotaMonitoramento});
    chamada.verbo = "POST";
    chamada.corpo = JsonSerializado(corpo);
    chamada.abortaNaFalha = false;
    chamada.textoPendente = QStringLiteral("Envio de Itens da Nota Fiscal Pendente");
    // Lets a refusal through to aoSucesso, so the call still counts as done and EnviaItensNota
    // moves to the next item. Testing Aceito here, as for invoices, would end the loop at the
    // first refused item.
    chamada.sucesso = [](const TResposta &) { return true; };
    chamada.aoSucesso = [this, ARecurso, AIdAPI](const TResposta &r, const QString &envio) {
        // A refused item is reported; the next one is still sent.
        if (!Aceito(r)) {
            exibirLog(r.sozinha(), CorLog::Vermelho);
            return;
        }
        // Reached for an accepted item only. A refused one stores nothing, so its id stays null
        // and it is offered again on the next send.
        vStatusCode = 200;
        GravaIdentificador(QStringLiteral("/*PRG# 6123*/ update kaldo_nfe.item_nota set id_integracao_monitoramento = :valor\n"
                                          " where id_item_nota = :chave"),
                           Membro(r, "data"), vSequencialItemNota);
        exibirLog(tr("Itens da Nota Fiscal enviado com sucesso..."), CorLog::Verde);
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, 200, TextoNumeroModulo(vSequencialItemNota), envio,
                           r.texto, QStringLiteral("Envio Itens da Nota Fiscal Concluído"));
    };
    chamada.linhaFalha = [](const TResposta &r) -> QString {
        return tr("Atenção! Falha no Envio de Itens da Nota Fiscal - ") + r.texto + tr(", verique no console de integração");
    };
    return ChamaRecurso(AIdAPI, ARecurso, chamada);
}

// ---- Cancellation ------------------------------------------------------------

namespace {

// Every identifier the send stored for the load list, in one transaction:
// a failure half-way leaves them all as they were, so no order, invoice or
// item stays marked as sent to a trip the service no longer has.
void limpaIdentificadoresViagem(int empresa, double romaneio)
{
    // The transaction is opened on the database resolved by the same name that the queries below
    // use, which is what puts their updates inside it.
    TDatabase &banco = TDatabase::Resolve(QStringLiteral("Data_Base"));
    TTransaction transacao(banco);
    // Uses the same condition as Q_NotasFiscais, so the invoices cleared are chosen by the same
    // rule as those sent. A change to kNotasDoRomaneio affects the send and the cancellation
    // together.
    const QString notas = QStringLiteral("select nf.id_nota_fiscal\n"
                                         "  from kaldo_mat.nota_saida s\n"
                                         "  join kaldo_ven.romaneio r on r.sequencial_romaneio = s.sequencial_romaneio\n"
                                         "  join kaldo_nfe.nota_fiscal nf on nf.id_nota_fiscal = s.id_nota_fiscal\n")
                          + QLatin1String(kNotasDoRomaneio);
    // The loop binds the same two parameters to each statement, so a statement added here must
    // name both :codigo_empresa and :sequencial_romaneio. The load list's column is set to null,
    // which the trip query then reads as '0', meaning no trip.
    const QStringList comandos{
        QStringLiteral("/*PRG# 6144*/ update kaldo_ven.romaneio r set id_viagem_monitoramento = null\n"
                       " where r.codigo_empresa = :codigo_empresa and r.sequencial_romaneio = :sequencial_romaneio"),
        QStringLiteral("/*PRG# 6144*/ update kaldo_ven.pedido p set id_entrega_monitoramento = null\n"
                       "  from kaldo_ven.romaneio r\n"
                       " where r.sequencial_romaneio = p.sequencial_romaneio\n"
                       "   and r.codigo_empresa = :codigo_empresa and p.sequencial_romaneio = :sequencial_romaneio"),
        QStringLiteral("/*PRG# 6144*/ update kaldo_nfe.nota_fiscal set id_integracao_monitoramento = null\n"
                       " where id_nota_fiscal in (") + notas + QLatin1Char(')'),
        QStringLiteral("/*PRG# 6144*/ update kaldo_nfe.item_nota set id_integracao_monitoramento = null\n"
                       " where id_nota_fiscal in (") + notas + QLatin1Char(')'),
    };
    for (const QString &sql : comandos) {
        TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(sql);
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
        q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(romaneio);
        q.ExecSQL();
    }
    // Reached after all four updates have run; an exception from one of them leaves the function
    // before this point.
    transacao.Commit();
}

} // namespace

// Asks the service to cancel first and clears the stored identifiers after it accepts. In the
// opposite order, a refusal would leave a trip at the service that the load list no longer knows.
bool TMonitoramentoViagens::cancelarViagemFaturada(double AIdAPI, const QString &ARecurso)
{
    exibirLog(tr("Cancelando Viagem Faturada"), CorLog::Preto);
    // Reads the trip's id afresh, because it goes into the address of the request and the query
    // may be closed or hold an older row.
    ReabrePorRomaneio(Q_ViagemFaturada, vCodigoEmpresa, vSequencialRomaneio);
    TJson corpo = TJson::object();
    corpo["motivoId"] = 20020;

    TChamada chamada;
    chamada.rotulo = QStringLiteral("cancelarViagemFaturada");
    chamada.registro = tr("o cancelamento da viagem faturada do romaneio %1").arg(Numero());
    chamada.marcadores = {{QStringLiteral(":id_viagem_monitoramento"), Texto(Q_ViagemFaturada, "id_monitoramento")}};
    chamada.verbo = "PUT";
    chamada.corpo = JsonSerializado(corpo);
    chamada.abortaNaFalha = false;
    chamada.textoPendente = QStringLiteral("Cancelamento Viagem Faturada Pendente");
    // Any reply that parsed as a JSON object counts as an answer and is sorted in aoSucesso. Text
    // that is not a JSON object takes the failure line instead.
    chamada.sucesso = [](const TResposta &r) { return r.objeto.has_value(); };
    chamada.aoSucesso = [this, ARecurso, AIdAPI](const TResposta &r, const QString &envio) {
        // Without acceptance the identifiers stay as they are, so the trip remains known and the
        // cancellation can be tried again.
        if (!Aceito(r)) {
            if (Membro(r, "success") == QLatin1String("false"))
                exibirLog(r.sozinha(), CorLog::Vermelho);
            return;
        }
        vStatusCode = 200;
        // Runs before the success line and the log entry, so neither is written if clearing the
        // identifiers throws.
        limpaIdentificadoresViagem(vCodigoEmpresa, vSequencialRomaneio);
        exibirLog(tr("Viagem Faturada cancelada com sucesso"), CorLog::Verde);
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, 200, QString(), envio, r.texto,
                           QStringLiteral("Cancelamento Viagem Faturada Concluído"));
    };
    chamada.linhaFalha = [](const TResposta &r) -> QString {
        return tr("Atenção! Falha no Cancelamento da Viagem Faturada - ") + r.texto
               + tr(", verique no console de integração");
    };
    return ChamaRecurso(AIdAPI, ARecurso, chamada);
}

// ---- Steps of the send and the cancel operation ----------------------------------

namespace {

// Sends in three stages, trip, deliveries and invoices with their items, since each stage puts
// identifiers from the one before into its addresses. What already has an id is not posted again,
// so running the send once more after an interruption continues with what is left.
void passosEnvia(TMonitoramentoViagens &m, double api)
{
    ReabrePorRomaneio(m.Q_ViagemFaturada, m.vCodigoEmpresa, m.vSequencialRomaneio);
    if (!m.localizarViagemFaturadaIdentificador(api, QStringLiteral("localizarViagemFaturadaIdentificador")))
        return;
    // As the query read it before the send: a trip just sent gets no
    // notice; one the lookup found and stored is not sent again.
    const bool semViagem =
        Texto(m.Q_ViagemFaturada, "id_monitoramento") == QLatin1String("0") && m.vViagemLocalizada.isEmpty();
    // The post happens when the load list had no trip and the lookup stored none. With
    // id_monitoramento "0" and vViagemLocalizada "4711" semViagem is false, and the notice below
    // appears instead.
    if (semViagem && !m.enviarViagemFaturada(api, QStringLiteral("enviarViagemFaturada")))
        return;
    if (!semViagem)
        m.exibirLog(TMonitoramentoViagens::tr("Viagem já está integrado com Ravex"), CorLog::Destaque);
    // Catches a trip the service refused: enviarViagemFaturada returned true for it, but there is
    // no trip id under which deliveries could be posted.
    if (m.vErro)
        return;

    // Reopens all three queries, so that Q_ViagemFaturada shows the trip id just stored. Without
    // this the delivery addresses would still be built with "0".
    m.openQuerys(QStringLiteral("MonitoramentoRavex"));
    TQuery &entregas = m.Q_Entregas;
    for (entregas.First(); !entregas.Eof(); entregas.Next()) {
        // Has to be set before the lookup and the send, which store the delivery's id on this
        // order.
        m.vSequencialPedido = entregas.FieldByName(QStringLiteral("sequencial_pedido")).AsFloat();
        const QString pedido = TextoNumeroModulo(m.vSequencialPedido);
        m.exibirLog(TMonitoramentoViagens::tr("Localizando Entrega: ") + pedido, CorLog::Preto);
        // The lookup runs even for an order that already has a delivery id. In that case it adopts
        // nothing and empties vEntregaLocalizada.
        if (!m.localizarEntrega(api, QStringLiteral("localizarEntrega")))
            return;
        m.exibirLog(TMonitoramentoViagens::tr("Enviando Entrega"), CorLog::Preto);
        if (Nulo(entregas, "id_entrega_monitoramento") && m.vEntregaLocalizada.isEmpty() && !m.vErro) {
            m.exibirLog(TMonitoramentoViagens::tr("Entrega do pedido: ") + pedido, CorLog::Preto);
            if (!m.enviarEntrega(api, QStringLiteral("enviarEntregas")))
                return;
        } else {
            m.exibirLog(m.vSequencialPedido == 0 ? TMonitoramentoViagens::tr("Entrega já está integrado com Ravex")
                                                 : TMonitoramentoViagens::tr("Entrega do pedido: ") + pedido + TMonitoramentoViagens::tr(" já está integrado com Ravex"),
                        CorLog::Destaque);
        }
    }
    // Stops before the invoices when a delivery was refused, as the invoices of that order would
    // have no delivery id for their address.
    if (m.vErro)
        return;

    // Reopened a second time for the delivery ids stored in the loop above: Q_NotasFiscais reads
    // them through the order as numeroPedido, and its rows date from before they existed.
    m.openQuerys(QStringLiteral("MonitoramentoRavex"));
    m.exibirLog(TMonitoramentoViagens::tr("Enviando Notas Fiscais"), CorLog::Preto);
    TQuery &notas = m.Q_NotasFiscais;
    for (notas.First(); !notas.Eof(); notas.Next()) {
        const QString documento = TMonitoramentoViagens::tr("Nota Fiscal Documento: ") + Texto(notas, "numero") + TMonitoramentoViagens::tr(" Série: ")
                                  + Texto(notas, "serie");
        // Set for both branches, because the items of an invoice sent earlier are selected by it
        // as well.
        m.vSequencialNota = notas.FieldByName(QStringLiteral("id_nota_fiscal")).AsFloat();
        // An invoice without an id is posted together with its items by enviarNotasFiscais. One
        // that has an id skips the post and has just its pending items sent, which finishes an
        // invoice whose items broke off in an earlier run.
        if (Nulo(notas, "id_monitoramento_nota")) {
            m.exibirLog(documento, CorLog::Preto);
            if (!m.enviarNotasFiscais(api, QStringLiteral("enviarNotasFiscais")))
                return;
            continue;
        }
        m.exibirLog(documento + TMonitoramentoViagens::tr(" já está integrado com Ravex"), CorLog::Destaque);
        if (!m.EnviaItensNota(api, Texto(notas, "id_monitoramento_nota"),
                              TMonitoramentoViagens::tr("Verificando Itens Pendentes de Nota Fiscal Integrada")))
            return;
    }
    m.exibirLog(TMonitoramentoViagens::tr("Notas Fiscal Concluída"), CorLog::Verde);
}

} // namespace

// Ties the send and the cancellation to layout "X" and gives the query group its name. The group's
// name must match the one passosEnvia passes to openQuerys. TPreparoEntregas calls this once per
// process.
void Entregas::RegistraPassosViagem()
{
    using Op = TMonitoramentoViagens::TOperacao;
    const QString x = QStringLiteral("X");
    TMonitoramentoViagens::RegistraPassos(Op::Envia, x, passosEnvia);
    // The wrapper drops the returned bool, as nothing follows the cancellation; its outcome is
    // reported through the log lines and vStatusCode.
    TMonitoramentoViagens::RegistraPassos(Op::Cancela, x, [](TMonitoramentoViagens &m, double api) {
        m.cancelarViagemFaturada(api, QStringLiteral("cancelarViagemFaturada"));
    });
    // Q_ItensNotasFiscais is left out of the group because it depends on one invoice, and
    // EnviaItensNota reopens it for each. The other three take just the company and the load list.
    TMonitoramentoViagens::RegistraGrupoQuerys(QStringLiteral("MonitoramentoRavex"), [](TMonitoramentoViagens &m) {
        for (TQuery *q : {&m.Q_ViagemFaturada, &m.Q_Entregas, &m.Q_NotasFiscais})
            ReabrePorRomaneio(*q, m.vCodigoEmpresa, m.vSequencialRomaneio);
    });
}
