// Layout 'X', delivery monitoring: the master data the service must know
// before it follows a load list. The order send registers, per order handed
// over, the client's type (reference group), the state and city of its
// delivery address, the client (reference point), the products, the order
// and its items; the load send registers the vehicle's type, looks its
// owner up as carrier and registers the vehicle. Whatever already has the
// service's identifier is not sent again.
#include "integrations/core/MonitoramentoViagensEntregas.h"

#include "integrations/core/IntegracaoRegistro.h"
#include "platform/core/TDatabase.h"

using namespace Entregas;

namespace {






// Closing first and opening again makes the query run anew, so the rows reflect identifiers stored
// since the last open. The key travels as a double, which holds whole numbers exactly up to 2^53.
// It suits queries with a single key parameter; those that also filter by company set both
// parameters themselves.
void reabre(TQuery &q, const char *parametro, double valor)
{
    q.Close();
    q.ParamByName(QLatin1String(parametro)).SetAsFloat(valor);
    q.Open();
}

// One master-data send: the service's identifier of an accepted reply
// ("data" or "id") goes to the entity's row, then the green line and the
// log row; a refusal is the red line of the call.
struct TCadastro
{
    QString rotulo, linhaInicio, textoPendente;
    QByteArray verbo = "POST";
    // Pairs of marker and text, such as ":nome" and a city name, copied unchanged into the call.
    QList<QPair<QString, QString>> marcadores;
    QString sufixo;
    TJson corpo = TJson::object();
    // Name of the reply member that holds the identifier. The sends by POST keep "data"; a reply
    // that carries it under "id" needs this changed before enviaCadastro runs, since this is the
    // value written to the database.
    const char *membroId = "data";
    // The statement must name exactly these two parameters, because GravaIdentificador receives
    // just the identifier and the key. The table and key column are fixed by each caller.
    QString sqlGrava;  // sets :valor on the row of :chave
    // Must identify the same row that the body was built from; otherwise the service's identifier
    // lands on another record and that record is later skipped as already registered.
    double chave = 0;
    QString linhaVerde;  // none when empty
    QString identificadorLog;
    bool identificadorEhId = false;  // the log row's identifier is the id stored
    // The log row's key, given the identifier stored.
    std::function<QString(const QString &)> chaveLog;
    // The red line is linhaFalha, the reply's text and caudaFalha joined in that order, so
    // linhaFalha ends with its own separator and caudaFalha begins with one. An empty caudaFalha
    // leaves the reply's text as the end of the line.
    QString linhaFalha, caudaFalha;
    // Copied to abortaNaFalha. Products and orders turn it off, so that their refusal comes back
    // as false and enviaPedido can end the chain itself.
    bool aborta = true;
};

// Turns a filled TCadastro into a TChamada and runs it. The caller supplies the texts, the body
// and the write-back statement; the handling of an accepted reply is the same for each kind of
// record. The result is that of ChamaRecurso, which callers use to decide whether the next step
// may run.
bool enviaCadastro(TMonitoramentoViagens &m, double api, const QString &recurso, const TCadastro &c)
{
    TMonitoramentoViagens::TChamada chamada;
    chamada.rotulo = c.rotulo;
    chamada.linhaInicio = c.linhaInicio;
    chamada.marcadores = c.marcadores;
    chamada.sufixo = c.sufixo;
    chamada.verbo = c.verbo;
    chamada.corpo = JsonSerializado(c.corpo);
    chamada.textoPendente = c.textoPendente;
    chamada.abortaNaFalha = c.aborta;
    chamada.sucesso = [](const TResposta &r) { return Aceito(r); };
    // The lambdas hold m and c by reference, so both must outlive the ChamaRecurso call. That
    // holds here because the caller's TCadastro stays on its stack until this function returns.
    // The api key and the resource name are copied.
    chamada.aoSucesso = [&m, &c, api, recurso](const TResposta &r, const QString &envio) {
        const QString id = Membro(r, c.membroId);
        // The identifier is stored before the green line and the log row, so neither of them
        // announces a registration whose write-back has not been reached.
        GravaIdentificador(c.sqlGrava, id, c.chave);
        if (!c.linhaVerde.isEmpty())
            m.exibirLog(c.linhaVerde, CorLog::Verde);
        // chaveLog has to be set by every caller: calling an empty std::function throws
        // std::bad_function_call, and by then the identifier has already been written.
        m.GravaLogIntegracao(recurso, TTipoOperacaoLog::Inclusao, api, r.status, c.chaveLog(id), envio, r.texto,
                             c.identificadorEhId ? id : c.identificadorLog);
    };
    chamada.linhaFalha = [&c](const TResposta &r) -> QString { return c.linhaFalha + r.texto + c.caudaFalha; };
    return m.ChamaRecurso(api, recurso, chamada);
}

// A function rather than a constant, so the text is translated when it is used; a namespace
// constant would be built before main, ahead of any translator installed there.
QString cauda()
{
    return TMonitoramentoViagens::tr(", verifique no console de integração");
}

} // namespace

// Sets only the SQL texts; nothing is opened here. The column aliases are a contract with the
// sends below, which read fields by these names and in some loops also use them as names in the
// JSON body. Renaming an alias therefore means changing its readers too.
void Entregas::PreparaQuerysCadastros(TMonitoramentoViagens &m)
{
    // The join to v_pedido_local_entrega is an inner one, so an order without a row there gives no
    // result, while a missing client, entity or client type only leaves its columns null. Phone
    // and postal code are stripped to digits before the cut: '12345-678' becomes '12345678'. An
    // order without items has valor 0, and missing coordinates become '0'.
    m.Q_Pedido.SQL.SetText(QStringLiteral(
        "/*PRG# 6125*/ select p.SEQUENCIAL_PEDIDO, p.DATA_ENTREGA, p.DATA_EMISSAO,\n"
        "       coalesce((select sum(ip.quantidade * ip.valor_unitario) from kaldo_ven.item_pedido ip\n"
        "                  where ip.sequencial_pedido = p.sequencial_pedido), 0) valor,\n"
        "       p.OBSERVACAO, v.codigo_cliente CODIGO_CLIENTE, c.CGC, en.INSCRICAO_ESTADUAL, c.RAZAO_SOCIAL,\n"
        "       left(regexp_replace(en.fone, '[^0-9]', '', 'g'), 20) TELEFONE, c.email E_MAIL,\n"
        "       v.endereco ENDERECO, v.bairro BAIRRO, left(regexp_replace(v.cep, '[^0-9]', '', 'g'), 10) CEP,\n"
        "       coalesce(v.latitude, '0') latitude, coalesce(v.longitude, '0') longitude,\n"
        "       v.id_cidade_ravex id_cidade_Ravex, v.id_uf_ravex, tc.id_integracao_ravex grupoReferenciaId,\n"
        "       c.id_integracao_ravex pontoReferenciaId, v.uf UF, v.cidade, v.identifica_uf identificaUF,\n"
        "       v.sequencial_local_entrega, p.id_integracao_ravex ped_integracao_ravex\n"
        "  from kaldo_ven.pedido p\n"
        "  join kaldo_ven.v_pedido_local_entrega v on v.sequencial_pedido = p.sequencial_pedido\n"
        "  left join kaldo_fin.cliente c on c.codigo_cliente = v.codigo_cliente\n"
        "  left join kaldo_ven.entidade en on en.id_entidade = c.id_entidade\n"
        "  left join kaldo_fin.tipo_cliente tc on tc.sequencial_tipo_cliente = c.sequencial_tipo_cliente\n"
        " where p.codigo_empresa = :codigo_empresa\n"
        "   and p.sequencial_pedido = :sequencial_pedido"));

    // Reads the client's own identifier and that of its type side by side. A null in either one is
    // what makes enviaPedido send that record. The left join keeps the client's row even when it
    // has no type.
    m.Q_ValidaClienteRavex.SQL.SetText(QStringLiteral(
        "/*PRG# 6125*/ select c.codigo_cliente, c.sequencial_tipo_cliente,\n"
        "       c.id_integracao_ravex cliente_integracao_ravex, tc.id_integracao_ravex tipo_cliente_integracao_ravex,\n"
        "       tc.descricao descricao_tipo_cliente\n"
        "  from kaldo_fin.cliente c\n"
        "  left join kaldo_fin.tipo_cliente tc on tc.sequencial_tipo_cliente = c.sequencial_tipo_cliente\n"
        " where c.codigo_cliente = :codigo_cliente"));

    // The weight per product, already with "." for decimals.
    m.Q_Peso.SQL.SetText(QStringLiteral(
        "/*PRG# 6125*/ select pr.codigo_produto,\n"
        "       trim_scale(coalesce(sum(ip.quantidade * pr.peso_bruto), 0))::text PESO_BRUTO\n"
        "  from kaldo_ven.item_pedido ip\n"
        "  join kaldo_ven.pedido p on p.sequencial_pedido = ip.sequencial_pedido\n"
        "  left join kaldo_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto\n"
        " where p.codigo_empresa = :codigo_empresa\n"
        "   and ip.sequencial_pedido = :sequencial_pedido\n"
        " group by pr.codigo_produto\n"
        " order by pr.codigo_produto"));

    // Each row carries the identifiers of the order, the product and the item, and a null says
    // which of them is still to be sent. count(*) over () repeats the number of items on each row:
    // an order of 3 items shows total_registro 3 three times, which enviaPedido compares with its
    // own count.
    m.Q_ItemPedido.SQL.SetText(QStringLiteral(
        "/*PRG# 6125*/ select ip.quantidade, ip.valor_unitario, ip.sequencial_item_pedido,\n"
        "       p.id_integracao_ravex ped_integracao_ravex, pr.id_integracao_ravex prod_integracao_ravex,\n"
        "       ip.id_integracao_ravex item_integracao_ravex, pr.codigo_produto, ip.sequencial_produto,\n"
        "       pr.descricao, pr.unidade_medida_indea, pr.peso_bruto, pr.peso_liquido,\n"
        "       count(*) over () total_registro\n"
        "  from kaldo_ven.item_pedido ip\n"
        "  join kaldo_ven.pedido p on p.sequencial_pedido = ip.sequencial_pedido\n"
        "  left join kaldo_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto\n"
        " where p.codigo_empresa = :codigo_empresa\n"
        "   and ip.sequencial_pedido = :sequencial_pedido\n"
        " order by ip.sequencial_item_pedido"));

    // Ordered by key, so when an order has several rows the one read first by marcaPedidoIntegrado
    // is the oldest key.
    m.Q_PedidoIntegracao.SQL.SetText(QStringLiteral(
        "/*PRG# 6140*/ select id_pedido_integracao, situacao_integracao\n"
        "  from kaldo_ven.pedido_integracao\n"
        " where sequencial_pedido = :sequencial_pedido\n"
        " order by id_pedido_integracao"));

    // The joins shared by the two vehicle queries, which therefore see the same equipment, owner
    // and fleet type. Both select lists depend on the aliases e, pr and tf. The left joins keep
    // the equipment's row when its owner or type is missing.
    const QString veiculo = QStringLiteral(
        "  from kaldo_fro.equipamento e\n"
        "  left join kaldo_fro.proprietario pr on pr.codigo_proprietario = e.codigo_proprietario\n"
        "  left join kaldo_fro.tipo_frota tf on tf.codigo_tipo = e.codigo_tipo\n"
        " where e.codigo_equipamento = :codigo_equipamento");
    // The tare is the largest among all equipment of the same type: with 7000 and 7500 registered,
    // the type is sent with 7500. Equipment without a type matches no row in the subquery and
    // gives a null tare.
    m.Q_TipoVeiculo.SQL.SetText(QStringLiteral(
        "/*PRG# 6125*/ select pr.descricao nome, tf.capacidade_m3 peso, tf.capacidade_kg cubagem,\n"
        "       (select max(o.tara) from kaldo_fro.equipamento o where o.codigo_tipo = e.codigo_tipo) tara,\n"
        "       e.codigo_tipo, pr.cpf_cnpj CNPJ_CPF, tf.id_integracao_ravex Id_Integracao_Ravex,\n"
        "       e.codigo_proprietario\n") + veiculo);
    // The wheel code is reduced to an axle count, sent later as "eixos": '02' and '05', with or
    // without surrounding blanks, give 2, and other codes give 3. A null code also falls to the
    // else branch and gives 3. equipamentoId is the vehicle's own identifier at the service.
    m.Q_Veiculo.SQL.SetText(QStringLiteral(
        "/*PRG# 6125*/ select pr.id_integracao_ravex transportadorid, tf.id_integracao_ravex tipoVeiculoId,\n"
        "       e.frota, e.numero_placa placa, tf.capacidade_m3 peso, tf.capacidade_kg cubagem, e.tara,\n"
        "       case when trim(e.tipo_rodado) in ('02', '05') then 2 else 3 end tipo_rodado,\n"
        "       e.codigo_proprietario, e.CODIGO_EQUIPAMENTO, pr.id_integracao_ravex,\n"
        "       e.id_integracao_ravex equipamentoId\n") + veiculo);
}

// A value already held in vFretePadrao wins over the company's parameter. The value read from the
// database is returned without being kept, so while vFretePadrao is unset each call runs the query
// again.
std::optional<double> TMonitoramentoViagens::FretePadrao()
{
    if (vFretePadrao)
        return vFretePadrao;
    TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("/*PRG# 6140*/ select frete_padrao from kaldo_ven.parametros\n"
                                 " where codigo_empresa = :codigo_empresa"));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(vCodigoEmpresa);
    q.Open();
    // An empty result is kept apart from a freight of zero: a null column returns nullopt, while a
    // stored 0 returns 0.0.
    if (Nulo(q, "frete_padrao"))
        return std::nullopt;
    return q.FieldByName(QStringLiteral("frete_padrao")).AsFloat();
}

// ---- Client type, client, state and city ---------------------------------------

bool TMonitoramentoViagens::enviarGrupoReferencia(double AIdAPI, const QString &ARecurso)
{
    // Needs Q_ValidaClienteRavex open on the order's client, and vSequencialTipoCliente set from
    // that same row. The query group EnviaPedidoRavex does both, so openQuerys has to come first.
    TCadastro c;
    c.rotulo = QStringLiteral("enviarGrupoReferencia");
    c.linhaInicio = tr("Enviando Tipo de Cliente...");
    // A description already held in vDescricaoTipoCliente takes precedence; the one read for the
    // order's client is used when that is empty.
    c.corpo["nome"] = JsonTexto(vDescricaoTipoCliente.isEmpty() ? Texto(Q_ValidaClienteRavex, "descricao_tipo_cliente")
                                                         : vDescricaoTipoCliente);
    c.sqlGrava = QStringLiteral("/*PRG# 6125*/ update kaldo_fin.tipo_cliente set id_integracao_ravex = :valor\n"
                                " where sequencial_tipo_cliente = :chave");
    c.chave = vSequencialTipoCliente;
    c.linhaVerde = tr("Tipo de Cliente enviado com sucesso...");
    c.identificadorLog = QStringLiteral("Confirmação de Envio do Grupo de Referência Concluído");
    const QString lido = Texto(Q_ValidaClienteRavex, "tipo_cliente_integracao_ravex");
    c.chaveLog = [lido](const QString &) { return lido; };
    c.textoPendente = QStringLiteral("Envio de Grupo de Referência Pendente");
    c.linhaFalha = tr("Atenção! Falha no Envio do Grupo de Referência - ");
    c.caudaFalha = cauda();
    return enviaCadastro(*this, AIdAPI, ARecurso, c);
}

namespace {

// The client as a reference point, up to "grupoReferenciaId".
TJson pontoReferencia(const TQuery &q)
{
    // Built from the current row of Q_Pedido and shared by the creation and the change of a
    // client, so a field added here goes out in both. The city is left out on purpose of that
    // sharing: only the creation appends it.
    TJson corpo = TJson::object();
    corpo["codigo"] = JsonTexto(Texto(q, "CODIGO_CLIENTE"));
    corpo["tipoPessoa"] = "F";
    corpo["cnPjCpf"] = JsonTexto(Texto(q, "CGC"));
    corpo["numeroIdentificacao"] = JsonTexto(Texto(q, "INSCRICAO_ESTADUAL"));
    corpo["nome"] = JsonTexto(Texto(q, "RAZAO_SOCIAL"));
    corpo["telefone"] = JsonTexto(Texto(q, "TELEFONE"));
    corpo["email"] = JsonTexto(Texto(q, "E_MAIL"));
    corpo["contato"] = JsonTexto(Texto(q, "E_MAIL"));
    // Street, district, postal code and coordinates come from the order's delivery view rather
    // than from the client table, so the client is registered at the place of the order being
    // sent.
    corpo["endereco"] = JsonTexto(Texto(q, "ENDERECO"));
    corpo["complemento"] = "";
    corpo["bairro"] = JsonTexto(Texto(q, "BAIRRO"));
    corpo["cep"] = JsonTexto(Texto(q, "CEP"));
    corpo["latitude"] = JsonTexto(Texto(q, "latitude"));
    corpo["longitude"] = JsonTexto(Texto(q, "longitude"));
    // The identifier of the client's type, stored by enviarGrupoReferencia. Q_Pedido must have
    // been opened after that write, or the client goes out with the earlier null.
    corpo["grupoReferenciaId"] = JsonTexto(Texto(q, "grupoReferenciaId"));
    return corpo;
}

// Both the creation and the change of a client write back through this statement, each with
// vCodigoCliente as the key.
const QString kGravaCliente = QStringLiteral("/*PRG# 6125*/ update kaldo_fin.cliente set id_integracao_ravex = :valor\n"
                                             " where codigo_cliente = :chave");

} // namespace

bool TMonitoramentoViagens::enviarPontoReferencia(double AIdAPI, const QString &ARecurso)
{
    TCadastro c;
    c.rotulo = QStringLiteral("enviarPontoReferencia");
    c.linhaInicio = tr("Enviando Ponto de Referencia...");
    c.corpo = pontoReferencia(Q_Pedido);
    // The city's identifier is written to the database by ObterCidade, not to the open query.
    // enviaPedido therefore reopens the group just before this call, so that the new value is read
    // here.
    c.corpo["cidadeId"] = JsonTexto(Texto(Q_Pedido, "id_cidade_Ravex"));
    c.sqlGrava = kGravaCliente;
    c.chave = vCodigoCliente;
    c.linhaVerde = tr("Ponto de Referência enviado com sucesso...");
    c.identificadorLog = QStringLiteral("Envio de Ponto de Referência Concluído");
    // The log row is keyed by the identifier the service has just given, not by the local client
    // code.
    c.chaveLog = [](const QString &id) { return id; };
    c.textoPendente = QStringLiteral("Envio de Ponto de Referência Pendente");
    c.linhaFalha = tr("Atenção! Falha no Envio do Ponto de Referência - ");
    c.caudaFalha = cauda();
    return enviaCadastro(*this, AIdAPI, ARecurso, c);
}

bool TMonitoramentoViagens::alterarPontoReferencia(double AIdAPI, const QString &ARecurso)
{
    TCadastro c;
    c.rotulo = QStringLiteral("AlterarPontoReferencia");
    c.linhaInicio = tr("Alterando Ponto de Referência...");
    c.verbo = "PUT";
    // The change addresses the existing record by the client's stored identifier, so it
    // presupposes a client that has been registered before.
    c.sufixo = Texto(Q_Pedido, "pontoReferenciaId");
    c.corpo = pontoReferencia(Q_Pedido);
    // The reply to a change is read from "id" instead of the default "data", and the value is
    // written to the client's row again.
    c.membroId = "id";
    c.sqlGrava = kGravaCliente;
    c.chave = vCodigoCliente;
    c.linhaVerde = tr("Ponto de Referência alterado com sucesso...");
    c.identificadorLog = QStringLiteral("Update de Ponto de Referência Concluído");
    c.chaveLog = [](const QString &id) { return id; };
    c.textoPendente = Numero();
    c.linhaFalha = tr("Atenção! Falha na Alteração do Ponto de Referência - ");
    return enviaCadastro(*this, AIdAPI, ARecurso, c);
}

namespace {

// The state and city identifiers go to the delivery place when the state
// is the place's, else to the client.
void gravaLocalidade(const TMonitoramentoViagens &m, const char *coluna, const QString &valor)
{
    // Both conditions are needed. With identificaUF 'localEntrega' and place 55, the identifier
    // goes to row 55 of local_entrega; with a null place there is no such row to update, so the
    // client's row takes it even though the view names the place.
    const bool local = Texto(m.Q_Pedido, "identificaUF") == QLatin1String("localEntrega")
                       && !Nulo(m.Q_Pedido, "sequencial_local_entrega");
    const QString sql = local ? QStringLiteral("/*PRG# 6144*/ update kaldo_fin.local_entrega set %1 = :valor\n"
                                               " where sequencial_local_entrega = :chave")
                              : QStringLiteral("/*PRG# 6144*/ update kaldo_fin.cliente set %1 = :valor\n"
                                               " where codigo_cliente = :chave");
    const char *chave = local ? "sequencial_local_entrega" : "CODIGO_CLIENTE";
    // A column name cannot be bound as a parameter, so it is put into the text through %1. The
    // callers pass fixed literals, "id_uf_ravex" or "id_cidade_ravex", and it must stay that way.
    // The value and the key remain bound.
    GravaIdentificador(sql.arg(QLatin1String(coluna)), valor,
                       m.Q_Pedido.FieldByName(QLatin1String(chave)).AsFloat());
}

// A state or city lookup: not found is a notice, a failed exchange sets
// vErro (no abort).
bool obtemLocalidade(TMonitoramentoViagens &m, double api, const QString &recurso,
                     TMonitoramentoViagens::TChamada chamada, const char *coluna, const QString &encontrado,
                     const QString &naoEncontrado, const QString &identificador)
{
    // The call arrives by value, with label, markers and failure line already set by the caller.
    // What is common to both lookups is filled in from here on and overrides anything set before.
    chamada.corpo = QStringLiteral("{}");
    chamada.abortaNaFalha = false;
    // Here success means only that the reply holds an object. Whether the place was found is
    // decided afterwards by Aceito, which is what keeps "not found" off the failure path.
    chamada.sucesso = [](const TResposta &r) { return r.objeto.has_value(); };
    chamada.aoSucesso = [&m, api, recurso, coluna, encontrado, naoEncontrado, identificador](const TResposta &r,
                                                                                           const QString &envio) {
        // Not found stores nothing and writes no log row, yet the lookup still counts as carried
        // out and returns true. The order's chain then goes on with the identifier still null.
        if (!Aceito(r)) {
            m.exibirLog(naoEncontrado, CorLog::Destaque);
            return;
        }
        m.vStatusCode = 200;
        gravaLocalidade(m, coluna, Membro(r, "id"));
        m.exibirLog(encontrado, CorLog::Verde);
        // Logged under the order's number, since the lookup is made on behalf of that order; the
        // last argument tells the state lookup from the city lookup.
        m.GravaLogIntegracao(recurso, TTipoOperacaoLog::Inclusao, api, 200, Texto(m.Q_Pedido, "SEQUENCIAL_PEDIDO"),
                             envio, r.texto, identificador);
    };
    if (m.ChamaRecurso(api, recurso, chamada))
        return true;
    // The shared flag outlives this call. ObterEstado and ObterCidade test it right after
    // VerificaRecurso, and the false returned here makes enviaPedido stop.
    m.vErro = true;
    return false;
}

} // namespace

bool TMonitoramentoViagens::ObterEstado(double AIdAPI, const QString &ARecurso)
{
    exibirLog(tr("Buscando Estado..."), CorLog::Preto);
    const bool verificado = VerificaRecurso(AIdAPI, ARecurso, QStringLiteral("ObterEstado"));
    // The lookup is given up on vErro, not on the result of the check: a false without vErro does
    // not stop it. When vErro is set, the result of the check is passed on as it is.
    if (vErro)
        return verificado;
    TChamada chamada;
    chamada.rotulo = QStringLiteral("ObterEstado");
    // The state is looked up by its abbreviation from the delivery view, with the country fixed.
    chamada.marcadores = {{QStringLiteral(":sigla"), Texto(Q_Pedido, "UF")}, {QStringLiteral(":pais"), QStringLiteral("Brasil")}};
    chamada.linhaFalha = [](const TResposta &r) -> QString {
        return tr("Atenção! Falha no ObterEstado - ") + r.texto + cauda();
    };
    return obtemLocalidade(*this, AIdAPI, ARecurso, chamada, "id_uf_ravex", tr("Estado encontrado com sucesso..."),
                           tr("Estado não encontrada"), QStringLiteral("ObterEstado"));
}

bool TMonitoramentoViagens::ObterCidade(double AIdAPI, const QString &ARecurso)
{
    const bool verificado = VerificaRecurso(AIdAPI, ARecurso, QStringLiteral("obterCidade"));
    if (vErro)
        return verificado;
    TChamada chamada;
    chamada.rotulo = QStringLiteral("obterCidade");
    chamada.linhaInicio = tr("Buscando Cidade...");
    // The city is looked up within a state, so the state's identifier must already be in Q_Pedido.
    // When ObterEstado has just stored it, the query has to be reopened before this point.
    chamada.marcadores = {{QStringLiteral(":estadoId"), Texto(Q_Pedido, "id_uf_ravex")},
                          {QStringLiteral(":nome"), Texto(Q_Pedido, "cidade")}};
    chamada.linhaFalha = [](const TResposta &r) -> QString {
        return tr("Atenção! Falha no Localiza Entrega - ") + r.texto + cauda();
    };
    return obtemLocalidade(*this, AIdAPI, ARecurso, chamada, "id_cidade_ravex", tr("Cidade encontrado com sucesso..."),
                           tr("Cidade não encontrada"), QStringLiteral("ObterCidade"));
}

// ---- Products, order and items -----------------------------------------------

bool TMonitoramentoViagens::enviarProdutos(double AIdAPI, const QString &ARecurso)
{
    // Works on the current row of Q_ItemPedido and on vSequencialProduto. The loop in enviaPedido
    // sets the latter from that same row, so the body and the row written back belong to the same
    // product.
    const QString produto = TextoNumeroModulo(vSequencialProduto);
    TCadastro c;
    c.rotulo = QStringLiteral("enviarProdutos");
    c.linhaInicio = tr("Enviando Produto: ") + produto;
    c.corpo["codigo"] = JsonTexto(Texto(Q_ItemPedido, "codigo_produto"));
    c.corpo["descricao"] = JsonTexto(Texto(Q_ItemPedido, "descricao"));
    c.corpo["unidade"] = JsonTexto(Texto(Q_ItemPedido, "unidade_medida_indea"));
    c.corpo["pesoLiquido"] = JsonTexto(Texto(Q_ItemPedido, "peso_liquido"));
    c.corpo["pesoBruto"] = JsonTexto(Texto(Q_ItemPedido, "peso_bruto"));
    c.sqlGrava = QStringLiteral("/*PRG# 6125*/ update kaldo_ven.produto set id_integracao_ravex = :valor\n"
                                " where sequencial_produto = :chave");
    c.chave = vSequencialProduto;
    c.linhaVerde = tr("Produto: ") + produto + tr(" enviado com sucesso!");
    c.identificadorLog = QStringLiteral("Envio de Produto Concluído");
    c.chaveLog = [produto](const QString &) { return produto; };
    c.textoPendente = QStringLiteral("Envio de Produto Pendente");
    c.linhaFalha = tr("Atenção! Falha no Envio do Produto - ");
    c.caudaFalha = cauda();
    // A refused product returns false here; enviaPedido then returns false as well, before the
    // order itself is sent.
    c.aborta = false;
    return enviaCadastro(*this, AIdAPI, ARecurso, c);
}

bool TMonitoramentoViagens::enviarPedido(double AIdAPI, const QString &ARecurso)
{
    // Q_Peso does not belong to the query group EnviaPedidoRavex, so openQuerys does not refresh
    // it; it is opened here for the current order.
    Q_Peso.Close();
    Q_Peso.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(vCodigoEmpresa);
    Q_Peso.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(vSequencialPedido);
    Q_Peso.Open();
    TCadastro c;
    c.rotulo = QStringLiteral("enviarPedido");
    c.linhaInicio = tr("Enviando Pedido");
    c.corpo["numero"] = JsonTexto(Texto(Q_Pedido, "SEQUENCIAL_PEDIDO"));
    c.corpo["estimativaEntrega"] = JsonTexto(Iso(Q_Pedido, QStringLiteral("DATA_ENTREGA")));
    c.corpo["dataPedido"] = JsonTexto(Iso(Q_Pedido, QStringLiteral("DATA_EMISSAO")));
    // The weight query has one weight column: it stands for both.
    c.corpo["pesoBruto"] = JsonTexto(Decimal(Q_Peso, "PESO_BRUTO"));
    c.corpo["pesoLiquido"] = JsonTexto(Decimal(Q_Peso, "PESO_BRUTO"));
    c.corpo["valorPedido"] = JsonTexto(Decimal(Q_Pedido, "valor"));
    c.corpo["observacoes"] = JsonTexto(Texto(Q_Pedido, "OBSERVACAO"));
    c.corpo["unidadeId"] = JsonTexto(Texto(Q_Parametros, "id_empresa_ravex"));
    // The order refers to its client by the service's identifier. The client must therefore be
    // registered and Q_Pedido reopened before this send.
    c.corpo["pontoReferenciaId"] = JsonTexto(Texto(Q_Pedido, "pontoReferenciaId"));
    c.sqlGrava = QStringLiteral("/*PRG# 6125*/ update kaldo_ven.pedido set id_integracao_ravex = :valor\n"
                                " where sequencial_pedido = :chave");
    // linhaVerde stays empty for the order, so an accepted order shows no green line here.
    // enviaPedido writes the success line once the items have been dealt with too.
    c.chave = vSequencialPedido;
    c.identificadorLog = QStringLiteral("Confirmação de Envio do Pedido Concluído");
    c.chaveLog = [](const QString &id) { return id; };
    c.textoPendente = QStringLiteral("Envio de Pedido Pendente");
    c.linhaFalha = tr("Atenção! Falha no Envio do Pedido - ");
    c.caudaFalha = tr(", verique no console de integração");
    c.aborta = false;
    return enviaCadastro(*this, AIdAPI, ARecurso, c);
}

bool TMonitoramentoViagens::enviarItensPedido(double AIdAPI, const QString &ARecurso)
{
    const QString item = TextoNumeroModulo(vSequencialItemPedido);
    TJson corpo = TJson::object();
    corpo["quantidade"] = JsonTexto(Texto(Q_ItemPedido, "quantidade"));
    corpo["valorUnitario"] = JsonTexto(Decimal(Q_ItemPedido, "valor_unitario"));
    // Product and order are both named by the service's identifiers, read from the item's row. The
    // rows must have been loaded after the products and the order were stored, which is why
    // enviaPedido calls reabreItens again before the items.
    corpo["produtoId"] = JsonTexto(Texto(Q_ItemPedido, "prod_integracao_ravex"));

    // Filled by the callback through a reference, so the callback has to run before ChamaRecurso
    // returns. It starts as false, so an exchange that never reaches the callback also counts as
    // not accepted.
    bool aceito = false;
    TChamada chamada;
    chamada.rotulo = QStringLiteral("enviarItensPedido");
    chamada.linhaInicio = tr("Enviando Item: ") + item;
    chamada.marcadores = {{QStringLiteral(":id_pedido"), Texto(Q_ItemPedido, "ped_integracao_ravex")}};
    chamada.verbo = "POST";
    chamada.corpo = JsonSerializado(corpo);
    chamada.abortaNaFalha = false;
    chamada.textoPendente = QStringLiteral("Envio de Itens do Pedido Pendente");
    // A refusal only returns False: no line, no failure record, no log row.
    chamada.sucesso = [](const TResposta &) { return true; };
    // Does its own write-back and logging instead of using enviaCadastro, where a refusal takes
    // the failure path with its red line.
    chamada.aoSucesso = [this, ARecurso, AIdAPI, item, &aceito](const TResposta &r, const QString &envio) {
        aceito = Aceito(r);
        if (!aceito)
            return;
        GravaIdentificador(QStringLiteral("/*PRG# 6125*/ update kaldo_ven.item_pedido set id_integracao_ravex = :valor\n"
                                          " where sequencial_item_pedido = :chave"),
                           Membro(r, "data"), vSequencialItemPedido);
        exibirLog(tr("Itens do Pedido: ") + item + tr(" enviado com sucesso..."), CorLog::Verde);
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, r.status, item, envio, r.texto,
                           QStringLiteral("Confirmação de Envio de Itens do Pedido Concluído"));
    };
    chamada.linhaFalha = [](const TResposta &r) -> QString {
        return tr("Atenção! Falha no Envio de Itens do Pedido - ") + r.texto + cauda();
    };
    // True needs both a completed exchange and an accepted reply. With a completed but refused
    // one, ChamaRecurso gives true and aceito is false, so the result is false and the item keeps
    // its null identifier.
    return ChamaRecurso(AIdAPI, ARecurso, chamada) && aceito;
}

// ---- Vehicle type, carrier and vehicle ---------------------------------------

bool TMonitoramentoViagens::enviarTipoVeiculo(double AIdAPI, const QString &ARecurso)
{
    TCadastro c;
    c.rotulo = QStringLiteral("enviarTipoVeiculo");
    c.linhaInicio = tr("Enviando Tipo Veículo...");
    // The query's aliases double as the member names of the body, so both must keep the same
    // spelling.
    for (const char *campo : {"nome", "peso", "cubagem", "tara"})
        c.corpo[campo] = JsonTexto(Texto(Q_TipoVeiculo, campo));
    c.corpo["descricao"] = "";
    c.corpo["ehCavalo"] = false;
    c.sqlGrava = QStringLiteral("/*PRG# 6125*/ update kaldo_fro.tipo_frota set id_integracao_ravex = :valor\n"
                                " where codigo_tipo = :chave");
    c.chave = Q_TipoVeiculo.FieldByName(QStringLiteral("codigo_tipo")).AsFloat();
    c.linhaVerde = tr("Tipo Veículo enviado com sucesso...");
    c.identificadorLog = QStringLiteral("Envio de Tipo Veículo Concluído");
    // The type's code is copied out of the query for the log key; the numeric form of the same
    // field is the key of the update.
    const QString tipo = Texto(Q_TipoVeiculo, "codigo_tipo");
    c.chaveLog = [tipo](const QString &) { return tipo; };
    c.textoPendente = QStringLiteral("Envio de Tipo Veículo Pendente");
    c.linhaFalha = tr("Atenção! Falha no Envio do Tipo Veículo - ");
    c.caudaFalha = cauda();
    return enviaCadastro(*this, AIdAPI, ARecurso, c);
}

bool TMonitoramentoViagens::localizarTransportadora(double AIdAPI, const QString &ARecurso)
{
    // The owner's code is kept as text because it serves as log key, and is turned back into a
    // number for the update. enviaCarga calls this only when CNPJ_CPF is not null; that column
    // comes from the join on the owner's code, so the code is present too.
    const QString proprietario = Texto(Q_TipoVeiculo, "codigo_proprietario");
    TChamada chamada;
    chamada.rotulo = QStringLiteral("localizarTransportadora");
    chamada.linhaInicio = tr("Localizando Transportadora...");
    chamada.sufixo = Texto(Q_TipoVeiculo, "CNPJ_CPF");
    chamada.corpo = QStringLiteral("{}");
    chamada.textoPendente = QStringLiteral("Consulta de Transportadora Pendente");
    // Accepts any completed reply, so a false result means that the exchange failed. Whether the
    // carrier exists is reported separately, through vExisteTransportadora.
    chamada.sucesso = [](const TResposta &) { return true; };
    // Not found is no failure: the vehicle is then sent with its owner.
    chamada.aoSucesso = [this, ARecurso, AIdAPI, proprietario](const TResposta &r, const QString &envio) {
        vExisteTransportadora = Aceito(r);
        if (!vExisteTransportadora)
            return;
        const QString id = Membro(r, "id");
        GravaIdentificador(QStringLiteral("/*PRG# 6125*/ update kaldo_fro.proprietario set id_integracao_ravex = :valor\n"
                                          " where codigo_proprietario = :chave"),
                           id, proprietario.toDouble());
        exibirLog(tr("Atualização Transportadora enviado com sucesso..."), CorLog::Verde);
        // Logged under the owner's code with the service's identifier as the last argument, the
        // same layout gravaVeiculo chooses for the vehicle.
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, r.status, proprietario, envio, r.texto, id);
    };
    chamada.linhaFalha = [](const TResposta &r) -> QString {
        return tr("Atenção! Falha na Consulta da Transportadora - ") + r.texto + cauda();
    };
    return ChamaRecurso(AIdAPI, ARecurso, chamada);
}

namespace {

// The vehicle's write-back: its id on the equipment, logged under the
// equipment's code with the id as identifier.
void gravaVeiculo(TCadastro &c, const TQuery &veiculo)
{
    c.sqlGrava = QStringLiteral("/*PRG# 6125*/ update kaldo_fro.equipamento set id_integracao_ravex = :valor\n"
                                " where codigo_equipamento = :chave");
    c.chave = veiculo.FieldByName(QStringLiteral("CODIGO_EQUIPAMENTO")).AsFloat();
    c.linhaVerde = TMonitoramentoViagens::tr("Veículo enviado com sucesso...");
    const QString equipamento = Texto(veiculo, "CODIGO_EQUIPAMENTO");
    // Makes enviaCadastro log the identifier from the reply, so identificadorLog is left unset for
    // vehicles.
    c.identificadorEhId = true;
    c.chaveLog = [equipamento](const QString &) { return equipamento; };
}

} // namespace

bool TMonitoramentoViagens::enviarVeiculoRavex(double AIdAPI, const QString &ARecurso)
{
    TCadastro c;
    c.rotulo = QStringLiteral("enviarVeiculo");
    c.linhaInicio = tr("Enviando Veículo");
    // Set apart from the loop below because the column's alias is spelled differently from the
    // member the service is sent.
    c.corpo["transportadoraId"] = JsonTexto(Texto(Q_Veiculo, "transportadorid"));
    for (const char *campo : {"tipoVeiculoId", "frota", "placa"})
        c.corpo[campo] = JsonTexto(Texto(Q_Veiculo, campo));
    c.corpo["peso"] = JsonTexto(Decimal(Q_Veiculo, "peso"));
    c.corpo["cubagem"] = JsonTexto(Texto(Q_Veiculo, "cubagem"));
    c.corpo["tara"] = JsonTexto(Decimal(Q_Veiculo, "tara"));
    c.corpo["eixos"] = JsonTexto(Texto(Q_Veiculo, "tipo_rodado"));
    c.corpo["spot"] = false;
    c.corpo["estrangeiro"] = false;
    // Must come before enviaCadastro, since it supplies the statement, the key and the chaveLog
    // function that the success path calls.
    gravaVeiculo(c, Q_Veiculo);
    c.textoPendente = QStringLiteral("Envio de Veículo Pendente");
    c.linhaFalha = tr("Atenção! Falha no Envio do Veículo - ");
    c.caudaFalha = cauda();
    return enviaCadastro(*this, AIdAPI, ARecurso, c);
}

bool TMonitoramentoViagens::alterarVeiculoRavex(double AIdAPI, const QString &ARecurso)
{
    TCadastro c;
    c.rotulo = QStringLiteral("alterarVeiculo");
    c.linhaInicio = tr("Enviando Atualização Veículo...");
    c.verbo = "PUT";
    c.sufixo = Texto(Q_Veiculo, "id_integracao_ravex");
    // The change carries a smaller body than the creation: carrier, plate, axles and the foreign
    // flag are left out.
    for (const char *campo : {"tipoVeiculoId", "frota", "peso", "cubagem", "tara"})
        c.corpo[campo] = JsonTexto(Texto(Q_Veiculo, campo));
    c.corpo["spot"] = true;
    gravaVeiculo(c, Q_Veiculo);
    c.textoPendente = QStringLiteral("Atualização de Veículo Pendente");
    c.linhaFalha = tr("Atenção! Falha na Atualização do Veículo - ");
    c.caudaFalha = cauda();
    return enviaCadastro(*this, AIdAPI, ARecurso, c);
}

// ---- Steps of the order send and the load send ---------------------------------

namespace {

// The orders handed over under key 1 of the selection table.
QList<double> pedidosSelecionados()
{
    // The numbers are read into a list before anything is sent, so the selection query is not held
    // open during the calls. The "in" test yields each order once, even if its number stands twice
    // under the key, and the ordering makes the run repeatable.
    TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("/*PRG# 6140*/ select p.sequencial_pedido from kaldo_ven.pedido p\n"
                                 " where p.sequencial_pedido in (select c.numero from kaldo.clausula_in c\n"
                                 "                                where c.chave = 1)\n"
                                 " order by p.sequencial_pedido"));
    q.Open();
    QList<double> pedidos;
    for (q.First(); !q.Eof(); q.Next())
        pedidos.append(q.Fields(0).AsFloat());
    return pedidos;
}

// Marks the order as sent once every item is known at the service.
void marcaPedidoIntegrado(TMonitoramentoViagens &m)
{
    // Three cases: no row yet inserts one already in situation 'E'; a row in another situation is
    // updated to 'E'; a row already at 'E' is left untouched. Repeating the call for the same
    // order therefore adds no second row.
    reabre(m.Q_PedidoIntegracao, "sequencial_pedido", m.vSequencialPedido);
    TQuery q(QStringLiteral("Data_Base"));
    if (m.Q_PedidoIntegracao.IsEmpty()) {
        q.SQL.SetText(QStringLiteral(
            "/*PRG# 6140*/ insert into kaldo_ven.pedido_integracao (id_pedido_integracao, sequencial_pedido,\n"
            "       situacao_pedido, situacao_integracao, nome_arquivo)\n"
            " values (:id_pedido_integracao, :sequencial_pedido, 'F', 'E', 'API')"));
        // The new row's key comes from the database sequence, drawn only when a row is really
        // inserted.
        q.ParamByName(QStringLiteral("id_pedido_integracao")).SetAsFloat(m.Sequence(QStringLiteral("kaldo_ven.sq_pedido_integracao")));
        q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(m.vSequencialPedido);
        q.ExecSQL();
    } else if (Texto(m.Q_PedidoIntegracao, "situacao_integracao") != QLatin1String("E")) {
        q.SQL.SetText(QStringLiteral("/*PRG# 6140*/ update kaldo_ven.pedido_integracao set situacao_integracao = 'E'\n"
                                     " where id_pedido_integracao = :id_pedido_integracao"));
        q.ParamByName(QStringLiteral("id_pedido_integracao"))
            .SetAsFloat(m.Q_PedidoIntegracao.FieldByName(QStringLiteral("id_pedido_integracao")).AsFloat());
        q.ExecSQL();
    }
}

// Called twice per order. The first load shows which products lack an identifier; the second picks
// up the identifiers that the product and order sends have stored since, which the item send
// needs.
void reabreItens(TMonitoramentoViagens &m)
{
    m.Q_ItemPedido.Close();
    m.Q_ItemPedido.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(m.vCodigoEmpresa);
    m.Q_ItemPedido.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(m.vSequencialPedido);
    m.Q_ItemPedido.Open();
}

// One order's chain; false stops the whole send.
bool enviaPedido(TMonitoramentoViagens &m, double api)
{
    const QString pedido = TextoNumeroModulo(m.vSequencialPedido);
    m.exibirLog(TMonitoramentoViagens::tr("Integrando Pedido ") + pedido + QStringLiteral("..."), CorLog::Preto);
    const QString grupo = QStringLiteral("EnviaPedidoRavex");
    // openQuerys runs the group registered at the end of this file for vSequencialPedido. Besides
    // the two queries, it sets vCodigoCliente and vSequencialTipoCliente, the keys under which the
    // sends below store their identifiers.
    m.openQuerys(grupo);
    if (Nulo(m.Q_ValidaClienteRavex, "tipo_cliente_integracao_ravex")
        && !m.enviarGrupoReferencia(api, QStringLiteral("enviarGrupoReferencia")))
        return false;

    // Reopened because the type's identifier may just have been stored, and the client's body
    // reads it from Q_Pedido.
    m.openQuerys(grupo);
    // The state is needed only to find the city, so it is looked at only when the city is missing.
    // With a null city and state 11, the state lookup is skipped and the city is searched within
    // state 11; with a known city, neither call is made.
    if (Nulo(m.Q_Pedido, "id_cidade_Ravex")) {
        if (Nulo(m.Q_Pedido, "id_uf_ravex")) {
            if (!m.ObterEstado(api, QStringLiteral("obterEstado")))
                return false;
            // The city lookup needs the state's id just stored.
            m.openQuerys(grupo);
        }
        // Tested again because the group may have been reopened after the state lookup, and the
        // fresh row is the one that counts.
        if (Nulo(m.Q_Pedido, "id_cidade_Ravex") && !m.ObterCidade(api, QStringLiteral("obterCidade")))
            return false;
    } else {
        m.exibirLog(TMonitoramentoViagens::tr("Cidade e Estado já parametrizados..."), CorLog::Preto);
    }

    // The client's identifier is not touched by the steps above, so the row loaded earlier still
    // answers this test. The group is then reopened for the body, which needs the city identifier
    // just stored.
    if (Nulo(m.Q_ValidaClienteRavex, "cliente_integracao_ravex")) {
        m.openQuerys(grupo);
        if (!m.enviarPontoReferencia(api, QStringLiteral("enviarPontoReferencia")))
            return false;
    }

    reabreItens(m);
    for (m.Q_ItemPedido.First(); !m.Q_ItemPedido.Eof(); m.Q_ItemPedido.Next()) {
        // Set before the test because enviarProdutos takes its key from this member while it takes
        // the body from the query's row.
        m.vSequencialProduto = m.Q_ItemPedido.FieldByName(QStringLiteral("sequencial_produto")).AsFloat();
        if (Nulo(m.Q_ItemPedido, "prod_integracao_ravex") && !m.enviarProdutos(api, QStringLiteral("enviarProdutos")))
            return false;
    }

    // Brings in the client's identifier, which may have been stored a moment ago and goes into the
    // order as pontoReferenciaId.
    m.openQuerys(grupo);
    if (Nulo(m.Q_Pedido, "ped_integracao_ravex") && !m.enviarPedido(api, QStringLiteral("enviarPedido")))
        return false;

    reabreItens(m);
    int tratados = 0;
    for (m.Q_ItemPedido.First(); !m.Q_ItemPedido.Eof(); m.Q_ItemPedido.Next()) {
        m.vSequencialItemPedido = m.Q_ItemPedido.FieldByName(QStringLiteral("sequencial_item_pedido")).AsFloat();
        // Items that already have an identifier are not sent but still counted, so a repeated run
        // completes an order left half done. With 3 items of which 1 is known, 2 are sent and the
        // count still reaches 3.
        if (Nulo(m.Q_ItemPedido, "item_integracao_ravex") && !m.enviarItensPedido(api, QStringLiteral("enviarItensPedido")))
            return false;
        ++tratados;
    }
    // An order without items has no row to read total_registro from, so it is not marked as sent,
    // though the function still returns true and the next order follows. The total is the same on
    // each row, so it does not matter where the loop left the cursor.
    if (!m.Q_ItemPedido.IsEmpty()
        && tratados == m.Q_ItemPedido.FieldByName(QStringLiteral("total_registro")).AsInteger()) {
        marcaPedidoIntegrado(m);
        m.exibirLog(TMonitoramentoViagens::tr("Pedido ") + pedido + TMonitoramentoViagens::tr(" integrado com sucesso..."), CorLog::Verde);
    }
    m.exibirLog(QStringLiteral("...................................."), CorLog::Preto);
    return true;
}

void enviaPedidos(TMonitoramentoViagens &m, double api)
{
    // vSequencialPedido is the current order for every query and send below, so it is set before
    // each chain. When one order fails, those after it are not tried; those before it keep what
    // was stored, and a later run skips whatever already has an identifier.
    for (const double pedido : pedidosSelecionados()) {
        m.vSequencialPedido = pedido;
        if (!enviaPedido(m, api))
            return;
    }
}

void enviaCarga(TMonitoramentoViagens &m, double api)
{
    // The equipment code is optional and is dereferenced below, so this test has to stay ahead of
    // the queries.
    if (!m.vCodigoEquipamento) {
        m.exibirLog(TMonitoramentoViagens::tr("Atenção, veículo não informado pela roteirização de pedidos"), CorLog::Vermelho);
        return;
    }
    reabre(m.Q_TipoVeiculo, "codigo_equipamento", *m.vCodigoEquipamento);
    if (Nulo(m.Q_TipoVeiculo, "Id_Integracao_Ravex") && !m.enviarTipoVeiculo(api, QStringLiteral("enviarTipoVeiculo")))
        return;
    // Opened only after the type has been sent, so that tipoVeiculoId already holds the identifier
    // just stored.
    reabre(m.Q_Veiculo, "codigo_equipamento", *m.vCodigoEquipamento);
    // The member keeps its value between loads, and the lookup is skipped for an owner without a
    // CNPJ or CPF. Without this reset, the answer for an earlier vehicle would count for this one.
    m.vExisteTransportadora = false;
    if (!Nulo(m.Q_TipoVeiculo, "CNPJ_CPF")) {
        // False here is a failed exchange and ends the load send. A carrier that is merely unknown
        // returns true and gets the notice below.
        if (!m.localizarTransportadora(api, QStringLiteral("localizarTransportadora")))
            return;
        if (!m.vExisteTransportadora)
            m.exibirLog(TMonitoramentoViagens::tr("Transportadora não localizada"), CorLog::Destaque);
    }
    if (!m.vExisteTransportadora && Nulo(m.Q_Veiculo, "equipamentoId"))
        m.enviarVeiculoRavex(api, QStringLiteral("enviarVeiculo"));
}

} // namespace

// Ties the two sends to layout 'X' and registers the query group that enviaPedido asks for by
// name. This must run before an operation of that layout is started, and the group's name must
// match the one used in enviaPedido.
void Entregas::RegistraPassosCadastros()
{
    using Op = TMonitoramentoViagens::TOperacao;
    const QString x = QStringLiteral("X");
    TMonitoramentoViagens::RegistraPassos(Op::EnviaPedido, x, enviaPedidos);
    TMonitoramentoViagens::RegistraPassos(Op::EnviaCarga, x, enviaCarga);
    TMonitoramentoViagens::RegistraGrupoQuerys(QStringLiteral("EnviaPedidoRavex"), [](TMonitoramentoViagens &m) {
        m.Q_Pedido.Close();
        m.Q_Pedido.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(m.vCodigoEmpresa);
        m.Q_Pedido.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(m.vSequencialPedido);
        m.Q_Pedido.Open();
        // The client query depends on the order's row, hence the order of the two opens. Without
        // an order row it is opened with client 0 instead of reading a field from an empty result.
        reabre(m.Q_ValidaClienteRavex, "codigo_cliente",
               m.Q_Pedido.IsEmpty() ? 0 : m.Q_Pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat());
        // Both keys are rewritten at each opening, with 0 where the row has none, so a client or
        // type from the previous order cannot remain as the key of an update.
        m.vCodigoCliente = Nulo(m.Q_ValidaClienteRavex, "codigo_cliente")
                               ? 0
                               : m.Q_ValidaClienteRavex.FieldByName(QStringLiteral("codigo_cliente")).AsFloat();
        m.vSequencialTipoCliente = Nulo(m.Q_ValidaClienteRavex, "sequencial_tipo_cliente")
                                       ? 0
                                       : m.Q_ValidaClienteRavex.FieldByName(QStringLiteral("sequencial_tipo_cliente")).AsFloat();
    });
}
