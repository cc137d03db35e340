// Layout 'T', the trip itself: its insertion at the trip-risk service with
// its origin, delivery places, transport documents (CT-e) and invoices,
// and its cancellation. The service's trip code stays on the load list.
#include "integrations/core/MonitoramentoViagensTrafegus.h"

#include "integrations/core/IntegracaoRegistro.h"
#include "platform/core/Exceptions.h"

#include <cstdlib>

namespace {

// InserirViagem writes one of these to vMsgRetorno once a reply has been judged to its end. The
// failures that raise get their "Falha" through TFalha::marcaFalha instead.
const QString kSucesso = QStringLiteral("Sucesso");
const QString kFalha = QStringLiteral("Falha");

// The load list's delivery places, one row per order (the view's rules).
const char *const kLugares = "  from kaldo_ven.v_local_entrega_trafegus l\n"
                             " where l.codigo_empresa = :codigo_empresa\n"
                             "   and l.sequencial_romaneio = :sequencial_romaneio\n"
                             "   and coalesce(l.estado, ' ') <> 'EX'\n";

// The authorised CT-e covering the load list's outgoing invoices, through
// the trip orders of their sales orders.
const char *const kConhecimentos =
    "  from kaldo_mat.nota_saida n\n"
    "  join kaldo_ven.romaneio r on r.sequencial_romaneio = n.sequencial_romaneio\n"
    "  join kaldo_ven.pedido p on p.sequencial_pedido = n.sequencial_pedido\n"
    "  join kaldo_fis.cte_viagem_pedido vp on vp.sequencial_pedido = n.sequencial_pedido\n"
    "  join kaldo_fis.cte_viagem v on v.id_cte_viagem = vp.id_cte_viagem\n"
    "  join kaldo_fis.cte c on c.id_cte_viagem_pedido = vp.id_cte_viagem_pedido or c.id_cte = vp.id_cte\n"
    " where r.codigo_empresa = :codigo_empresa\n"
    "   and n.sequencial_romaneio = :sequencial_romaneio\n"
    "   and c.situacao = 'A'\n";

// Gives a QString, so the shared from/where fragments can be joined with + between a select list
// and an order by.
QString sql(const char *texto)
{
    return QString::fromUtf8(texto);
}

// ISO 8601 with milliseconds and the clock's offset, "Z" when it is none.
QString horaIso(const QDateTime &momento)
{
    // The T stands in quotes because toString would otherwise read it as part of the format. The
    // text itself carries no offset, so it is appended below.
    const QString texto = momento.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    // Seconds, negative west of Greenwich: -10800 ends as "-03:00", 0 as "Z".
    const int deslocamento = momento.offsetFromUtc();
    if (deslocamento == 0)
        return texto + QLatin1Char('Z');
    // The sign is dropped before dividing, so that hours and minutes both come out positive:
    // -12600 s gives 210 min, 3 and 30, written "-03:30".
    const int minutos = std::abs(deslocamento) / 60;
    return texto + QLatin1Char(deslocamento < 0 ? '-' : '+')
           + QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// Every value goes out as a JSON string, numbers included. As campo gives an empty text for a
// closed or empty query, a missing row yields an empty value under its key and not a missing key
// or an exception.
std::string texto(const TQuery &q, const char *coluna)
{
    return JsonTexto(TTrafegus::campo(q, QLatin1String(coluna)));
}

// The columns a place object takes from its query, in the object's order.
struct TColunasLugar
{
    // Column names, not values. The two tables below fill them by position, so a field added or
    // moved here must be moved in both.
    const char *descricao, *logradouro, *cep, *numero, *bairro, *cidade, *estado, *latitude, *longitude;
};
// The city comes from the company's name column here, while the delivery places give the
// municipality code; both end up under "cida_descricao_ibge".
constexpr TColunasLugar kOrigem{"nome_fantasia", "endereco", "cep", "numero", "bairro", "cidade", "uf",
                                "refe_latitude", "refe_longitude"};
// Serves both Q_LocalEntregaTrafegus and Q_ClienteUltimaEntregaTrafegus. That works because each
// aliases its own street column as "endereco"; a renamed alias must change in both statements.
constexpr TColunasLugar kEntrega{"nome_fantasia", "endereco", "cep", "numero", "bairro", "codigo_municipio_ibge",
                                 "estado", "latitude", "longitude"};

// Reads the query's current row and never moves it, so the caller chooses the row. On an empty
// query the object still comes back, with its column values empty.
TJson lugar(const TQuery &q, const TColunasLugar &c)
{
    TJson objeto = TJson::object();
    objeto["vloc_descricao"] = texto(q, c.descricao);
    objeto["logradouro"] = texto(q, c.logradouro);
    objeto["complemento"] = "";
    objeto["cep"] = texto(q, c.cep);
    objeto["numero"] = texto(q, c.numero);
    objeto["bairro"] = texto(q, c.bairro);
    objeto["cida_descricao_ibge"] = texto(q, c.cidade);
    objeto["sigla_estado"] = texto(q, c.estado);
    objeto["pais"] = "";
    objeto["refe_latitude"] = texto(q, c.latitude);
    objeto["refe_longitude"] = texto(q, c.longitude);
    return objeto;
}

// The JSON text of the reply's "mensagem", else the reply itself.
QString mensagemDaResposta(const QString &resposta)
{
    // Parsing with exceptions off: text that is not JSON gives a discarded value, is_object() is
    // false and the raw reply is returned. This runs while a failure line is being written, where
    // a second exception would hide the first.
    const TJson lida = TJson::parse(resposta.toStdString(), nullptr, false);
    if (lida.is_object()) {
        const auto it = lida.find("mensagem");
        if (it != lida.end())
            return JsonSerializado(*it);
    }
    return resposta;
}

} // namespace

void TTrafegus::reabreRomaneio(const TMonitoramentoViagens &m, TQuery &q)
{
    // Closed first so that Open runs the statement again with the new values. Only these two
    // parameters are set; a query with a further one (codigo_cliente, id_cte) needs it bound
    // before this call, since the call ends by opening.
    q.Close();
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(m.vCodigoEmpresa);
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(m.vSequencialRomaneio);
    q.Open();
}

void TTrafegus::preparaQuerys(TMonitoramentoViagens &m)
{
    // One query stands for the whole batch: once its text is set, the others are taken as set too.
    // A statement added below is therefore only reached on the first call.
    if (!m.Q_InserirViagemTrafegus.SQL.Text().isEmpty())
        return;
    // The first delivery assistant, the second when the first is empty.
    m.Q_BuscaAjudanteRomaneio.SQL.SetText(sql(
        "/*PRG# 6143*/ select ea.cpf_cnpj cpf_cnpj_entregador, fa.nome entregador_nome,\n"
        "       fa.id_entidade id_entidade_entregador,\n"
        "       case when r.codigo_entregador is not null or r.codigo_entregador2 is not null then 1 else 0 end\n"
        "         possui_entregador\n"
        "  from kaldo_ven.romaneio r\n"
        "  left join kaldo_rh.funcionario fa on fa.codigo_funcionario = coalesce(r.codigo_entregador, r.codigo_entregador2)\n"
        "  left join kaldo_ven.entidade ea on ea.id_entidade = fa.id_entidade\n"
        " where r.codigo_empresa = :codigo_empresa\n"
        "   and r.sequencial_romaneio = :sequencial_romaneio"));
    // One row per load list, since the invoices are read in subselects and not joined. A single
    // invoice to another state is enough for viag_ttra_codigo '2'; otherwise it is '1'. A load
    // list with situacao 'C' or without invoices gives no row, and so a body without trips.
    m.Q_InserirViagemTrafegus.SQL.SetText(sql(
        "/*PRG# 6143*/ select r.sequencial_romaneio viag_codigo_externo,\n"
        "       case when exists (select 1 from kaldo_mat.nota_saida n\n"
        "                          where n.sequencial_romaneio = r.sequencial_romaneio and n.uf_dest <> n.uf)\n"
        "            then '2' else '1' end viag_ttra_codigo,\n"
        "       pa.codigo_pgr_padrao viag_pgpg_codigo, t.cgc documento_transportador, t.razao_social,\n"
        "       (select round(sum(n.valor_total), 2) from kaldo_mat.nota_saida n\n"
        "         where n.sequencial_romaneio = r.sequencial_romaneio) viag_valor_carga\n"
        "  from kaldo_ven.romaneio r\n"
        "  left join kaldo_ven.parametros pa on pa.codigo_empresa = r.codigo_empresa\n"
        "  left join kaldo_ven.entidade et on et.codigo_entidade = r.sequencial_transportadora\n"
        "  left join kaldo_ven.transportadora t on t.id_entidade = et.id_entidade\n"
        " where r.codigo_empresa = :codigo_empresa\n"
        "   and r.sequencial_romaneio = :sequencial_romaneio\n"
        "   and coalesce(r.situacao, ' ') <> 'C'\n"
        "   and exists (select 1 from kaldo_mat.nota_saida n where n.sequencial_romaneio = r.sequencial_romaneio)"));
    // Inner join: a load list without a vehicle gives no row, and "veiculos" goes out as an empty
    // list.
    m.Q_VeiculoTrafegus.SQL.SetText(sql(
        "/*PRG# 6143*/ select e.numero_placa placa\n"
        "  from kaldo_ven.romaneio r\n"
        "  join kaldo_fro.equipamento e on e.codigo_equipamento = r.codigo_veiculo\n"
        " where r.codigo_empresa = :codigo_empresa\n"
        "   and r.sequencial_romaneio = :sequencial_romaneio"));
    // The employee is required but the entity is not, so a driver without an entity still gives a
    // row, with an empty cpf_moto.
    m.Q_MotoristaTrafegus.SQL.SetText(sql(
        "/*PRG# 6143*/ select em.cpf_cnpj cpf_moto, f.nome motorista_nome\n"
        "  from kaldo_ven.romaneio r\n"
        "  join kaldo_rh.funcionario f on f.codigo_funcionario = r.codigo_motorista\n"
        "  left join kaldo_ven.entidade em on em.id_entidade = f.id_entidade\n"
        " where r.codigo_empresa = :codigo_empresa\n"
        "   and r.sequencial_romaneio = :sequencial_romaneio"));
    // The company's coordinates are those of its own client record.
    m.Q_OrigemEmpresaTrafegus.SQL.SetText(sql(
        "/*PRG# 6143*/ select e.nome_fantasia, e.endereco, e.cep, e.numero, e.bairro, e.cidade, e.uf,\n"
        "       coalesce(c.latitude, '') refe_latitude, coalesce(c.longitude, '') refe_longitude\n"
        "  from kaldo_ven.romaneio r\n"
        "  join kaldo_fis.empresa e on e.codigo_empresa = r.codigo_empresa\n"
        "  left join lateral (select c.latitude, c.longitude from kaldo_fin.cliente c\n"
        "                      where c.cgc = e.cgc order by c.codigo_cliente limit 1) c on true\n"
        " where r.codigo_empresa = :codigo_empresa\n"
        "   and r.sequencial_romaneio = :sequencial_romaneio"));
    // The view has one row per order; distinct folds orders that share client, loading order and
    // address into one stop. Three orders of a client at loading order 1 and one address give one
    // place; if one of them has loading order 2, they give two.
    m.Q_LocalEntregaTrafegus.SQL.SetText(
        sql("/*PRG# 6143*/ select distinct l.codigo_cliente, l.ordem_carregamento, l.nome_fantasia,\n"
            "       l.endereco_numero endereco, l.numero, l.bairro, l.estado, l.cep, l.latitude, l.longitude,\n"
            "       l.codigo_municipio_ibge\n")
        + sql(kLugares) + sql(" order by l.ordem_carregamento, l.codigo_cliente, endereco"));
    // The destination is the place with the lowest loading order: 1 wins over 2 and 3.
    // sequencial_pedido breaks ties, so the choice stays the same from one run to the next.
    m.Q_ClienteUltimaEntregaTrafegus.SQL.SetText(
        sql("/*PRG# 6143*/ select l.codigo_cliente, l.nome_fantasia, l.logradouro endereco, l.numero, l.bairro,\n"
            "       l.estado, l.cep, l.latitude, l.longitude, l.codigo_municipio_ibge\n")
        + sql(kLugares) + sql(" order by l.ordem_carregamento, l.sequencial_pedido\n limit 1"));
    // The client an order ships to takes precedence over the client who bought. distinct is needed
    // because a CT-e can be reached through several orders or invoices; id_cte is selected for
    // conhecimentos(), which looks up the invoices with it.
    m.Q_ConhecimentosTrafegus.SQL.SetText(
        sql("/*PRG# 6143*/ select distinct c.numero_documento, c.valor_prestacao_servico_total, c.id_cte\n")
        + sql(kConhecimentos)
        + sql("   and coalesce(p.codigo_cliente_remessa, p.codigo_cliente) = :codigo_cliente\n"
              " order by c.numero_documento, c.id_cte"));
    // Sorted by loading order and then by order, like the destination's query, and cut to one
    // CT-e. It binds no client, which is why InserirViagem can open it together with the plain
    // load list queries.
    m.Q_ConhecimentoUltimaEntregaTrafegus.SQL.SetText(
        sql("/*PRG# 6143*/ select c.numero_documento, c.valor_prestacao_servico_total, c.id_cte\n")
        + sql(kConhecimentos) + sql(" order by p.ordem_carregamento, p.sequencial_pedido, c.id_cte\n limit 1"));
    // id_nota_fiscal takes part in the distinct so that two invoices with equal number, order and
    // value stay apart. The load list filter keeps out invoices of the same order that left on
    // another load list.
    m.Q_NFeConhecimentosTrafegus.SQL.SetText(sql(
        "/*PRG# 6143*/ select distinct f.numero_documento vnfi_numero, n.sequencial_pedido vnfi_pedido,\n"
        "       f.valor_total vnfi_valor, f.id_nota_fiscal\n"
        "  from kaldo_fis.cte c\n"
        "  join kaldo_fis.cte_viagem_pedido vp on vp.id_cte_viagem_pedido = c.id_cte_viagem_pedido or vp.id_cte = c.id_cte\n"
        "  join kaldo_mat.nota_saida n on n.sequencial_pedido = vp.sequencial_pedido\n"
        "  join kaldo_ven.romaneio r on r.sequencial_romaneio = n.sequencial_romaneio\n"
        "  join kaldo_nfe.nota_fiscal f on f.id_nota_fiscal = n.id_nota_fiscal\n"
        " where c.id_cte = :id_cte\n"
        "   and r.codigo_empresa = :codigo_empresa\n"
        "   and n.sequencial_romaneio = :sequencial_romaneio\n"
        " order by f.numero_documento, f.id_nota_fiscal"));
}

// ---- Trip insertion -------------------------------------------------------------

namespace {

// The CT-e list of a place from its open CT-e query, each CT-e with its
// invoices; null when the place has none.
TJson conhecimentos(TMonitoramentoViagens &m, TQuery &q)
{
    // nullptr becomes a JSON null, which both callers test with is_null() to leave "conhecimentos"
    // out of the place altogether instead of sending an empty list.
    if (q.IsEmpty())
        return nullptr;
    TJson lista = TJson::array();
    for (q.First(); !q.Eof(); q.Next()) {
        TJson cte = TJson::object();
        cte["vlco_numero"] = texto(q, "numero_documento");
        cte["vlco_valor"] = texto(q, "valor_prestacao_servico_total");
        // One query object is shared by all CT-e, so its rows must be copied into lista_notas
        // before the next turn of the loop reopens it.
        TQuery &notas = m.Q_NFeConhecimentosTrafegus;
        notas.Close();
        // Bound before reabreRomaneio, which opens the query.
        notas.ParamByName(QStringLiteral("id_cte")).SetValue(q.FieldByName(QStringLiteral("id_cte")).Value());
        TTrafegus::reabreRomaneio(m, notas);
        TJson lista_notas = TJson::array();
        for (notas.First(); !notas.Eof(); notas.Next()) {
            TJson nota = TJson::object();
            nota["vnfi_numero"] = texto(notas, "vnfi_numero");
            nota["vnfi_pedido"] = texto(notas, "vnfi_pedido");
            nota["vnfi_valor"] = texto(notas, "vnfi_valor");
            lista_notas.push_back(std::move(nota));
        }
        // Unlike the CT-e list, this key is present even when no invoice was found, as an empty
        // list.
        cte["notas_fiscais"] = std::move(lista_notas);
        lista.push_back(std::move(cte));
    }
    return lista;
}

} // namespace

// Expects the seven queries InserirViagem reopens to be open on the current load list, and
// Q_Romaneio as well. It reopens by itself only those that depend on a place or a CT-e.
QString TMonitoramentoViagens::CorpoViagemTrafegus()
{
    // Read once, so that the start and end forecasts are counted from the same instant.
    const QDateTime agora = relogio();
    TJson viagens = TJson::array();
    for (Q_InserirViagemTrafegus.First(); !Q_InserirViagemTrafegus.Eof(); Q_InserirViagemTrafegus.Next()) {
        TJson viagem = TJson::object();
        viagem["viag_codigo_externo"] = texto(Q_InserirViagemTrafegus, "viag_codigo_externo");
        viagem["viag_ttra_codigo"] = texto(Q_InserirViagemTrafegus, "viag_ttra_codigo");
        viagem["viag_pgpg_codigo"] = texto(Q_InserirViagemTrafegus, "viag_pgpg_codigo");
        viagem["documento_transportador"] = texto(Q_InserirViagemTrafegus, "documento_transportador");
        QString valorCarga = TTrafegus::campo(Q_InserirViagemTrafegus, QStringLiteral("viag_valor_carga"));
        // Turns a decimal comma in the column's text into a point: "1234,56" becomes "1234.56".
        // Without a comma indexOf gives -1 and the text stays as it is.
        const qsizetype virgula = valorCarga.indexOf(QLatin1Char(','));
        if (virgula >= 0)
            valorCarga[virgula] = QLatin1Char('.');
        viagem["viag_valor_carga"] = JsonTexto(valorCarga);
        TJson veiculos = TJson::array();
        // The double braces matter: a list holding one name/value pair is built as an object,
        // {"placa": "..."}, not as an array.
        for (Q_VeiculoTrafegus.First(); !Q_VeiculoTrafegus.Eof(); Q_VeiculoTrafegus.Next())
            veiculos.push_back(TJson{{"placa", texto(Q_VeiculoTrafegus, "placa")}});
        viagem["veiculos"] = std::move(veiculos);
        TJson motoristas = TJson::array();
        for (Q_MotoristaTrafegus.First(); !Q_MotoristaTrafegus.Eof(); Q_MotoristaTrafegus.Next())
            motoristas.push_back(TJson{{"cpf_moto", texto(Q_MotoristaTrafegus, "cpf_moto")}});
        viagem["motoristas"] = std::move(motoristas);
        // Forecasts, not planned times: ten minutes and 24 hours from now. Sent at 10:00, the trip
        // starts at 10:10 and ends at 10:00 the next day.
        viagem["viag_previsao_inicio"] = JsonTexto(horaIso(agora.addSecs(600)));
        viagem["viag_previsao_fim"] = JsonTexto(horaIso(agora.addSecs(24 * 3600)));
        viagem["coordenadas"] = texto(Q_Romaneio, "polyline_roteirizador");
        viagem["origem"] = lugar(Q_OrigemEmpresaTrafegus, kOrigem);

        TJson locais = TJson::array();
        for (Q_LocalEntregaTrafegus.First(); !Q_LocalEntregaTrafegus.Eof(); Q_LocalEntregaTrafegus.Next()) {
            TJson local = lugar(Q_LocalEntregaTrafegus, kEntrega);
            // The client must be bound before reabreRomaneio opens the query, so each place gets
            // the CT-e of its own client.
            Q_ConhecimentosTrafegus.Close();
            Q_ConhecimentosTrafegus.ParamByName(QStringLiteral("codigo_cliente"))
                .SetValue(Q_LocalEntregaTrafegus.FieldByName(QStringLiteral("codigo_cliente")).Value());
            TTrafegus::reabreRomaneio(*this, Q_ConhecimentosTrafegus);
            TJson ctes = conhecimentos(*this, Q_ConhecimentosTrafegus);
            if (!ctes.is_null())
                local["conhecimentos"] = std::move(ctes);
            locais.push_back(std::move(local));
        }
        viagem["locais"] = std::move(locais);

        // Read from the same view with the same filter as "locais", so the destination also
        // appears among the delivery places.
        TJson destino = lugar(Q_ClienteUltimaEntregaTrafegus, kEntrega);
        TJson ctes = conhecimentos(*this, Q_ConhecimentoUltimaEntregaTrafegus);
        if (!ctes.is_null())
            destino["conhecimentos"] = std::move(ctes);
        viagem["destino"] = std::move(destino);
        viagens.push_back(std::move(viagem));
    }
    TJson raiz = TJson::object();
    raiz["viagem"] = std::move(viagens);
    return QString::fromStdString(raiz.dump(2, ' ', false, TJson::error_handler_t::replace));
}

// Returns true as well when the reply brings no trip code, with vErro set and "Falha" in
// vMsgRetorno; callers cannot go by the return value alone. Other rejected replies raise.
bool TMonitoramentoViagens::InserirViagem(double AIdAPI, const QString &ARecurso)
{
    exibirLog(tr("Enviando Viagem"), CorLog::Preto);
    // Must come before the reopening, which binds parameters that exist only once the statements
    // are set.
    TTrafegus::preparaQuerys(*this);
    // Q_ConhecimentosTrafegus and Q_NFeConhecimentosTrafegus are left out: they need a client or a
    // CT-e and are opened while the body is built.
    for (TQuery *q : {&Q_InserirViagemTrafegus, &Q_VeiculoTrafegus, &Q_MotoristaTrafegus, &Q_OrigemEmpresaTrafegus,
                      &Q_LocalEntregaTrafegus, &Q_ClienteUltimaEntregaTrafegus, &Q_ConhecimentoUltimaEntregaTrafegus})
        TTrafegus::reabreRomaneio(*this, *q);
    const QString corpo = CorpoViagemTrafegus();
    vMsgRetorno.clear();

    const QString identificador = QStringLiteral("InserirViagem Romaneio: ") + Numero();
    // The line is a function because it quotes the reply, which does not exist yet at this point;
    // it is read when the failure is written.
    const TTrafegus::TFalha falha{QStringLiteral("enviarViagem"), corpo, identificador, [this]() -> QString {
                                      return tr("Atenção! Falha no Envio de Viagem - ")
                                             + mensagemDaResposta(RespostaLegivel());
                                  }};
    TChamada chamada;
    chamada.rotulo = QStringLiteral("InserirViagem");
    chamada.registro = tr("a viagem do romaneio %1").arg(Numero());
    chamada.verbo = "POST";
    chamada.corpo = corpo;
    chamada.textoPendente = identificador;
    const TResposta r = TTrafegus::troca(*this, AIdAPI, ARecurso, chamada, falha, false);
    // The judging runs inside guardado so that whatever raises below, the database update
    // included, is recorded as a failed trip before it goes on up.
    return TTrafegus::guardado(*this, falha, [&] {
        // Comes first because r.objeto is dereferenced below.
        TTrafegus::exigeObjeto(r);
        ValidaStatusCode(r.status);
        // Only a list under "mensagem" is let through. A reply such as {"mensagem": "x"} raises
        // with the reply's text, even if the status was accepted.
        const auto mensagem = r.objeto->find("mensagem");
        if (mensagem != r.objeto->end() && !mensagem->is_array())
            throw Exception(r.sozinha());
        const QString codigo = getCamposJsonString(r.texto, QStringLiteral("cod_viagem"));
        // Handled without raising, so guardado does not record it a second time. The log gets 999
        // in place of the reply's status, and the load list is left unchanged.
        if (codigo.isEmpty()) {
            exibirLog(mensagemDaResposta(r.texto), CorLog::Vermelho);
            vErro = true;
            vMsgRetorno = kFalha;
            GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, 999, Numero(), corpo, r.texto,
                               identificador);
            return true;
        }
        vStatusCode = r.status;
        // Done before success is announced: if the update raises, neither the green line nor
        // "Sucesso" is written. CancelarViagem later reads the trip code from this column.
        TTrafegus::executa(QStringLiteral("/*PRG# 6143*/ update kaldo_ven.romaneio\n"
                                          "   set status_monitoramento = '1', id_viagem_trafegus = :id_viagem_trafegus\n"
                                          " where sequencial_romaneio = :sequencial_romaneio"),
                           {{QStringLiteral("id_viagem_trafegus"), codigo},
                            {QStringLiteral("sequencial_romaneio"), vSequencialRomaneio}});
        exibirLog(tr("Viagem enviado com sucesso!"), CorLog::Verde);
        vMsgRetorno = kSucesso;
        vViagemFaturada = true;
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, r.status, Numero(), corpo, r.texto,
                           identificador);
        return true;
    });
}

// ---- Trip cancellation ----------------------------------------------------------

bool TMonitoramentoViagens::CancelarViagem(double AIdAPI, const QString &ARecurso)
{
    exibirLog(tr("CancelarViagem"), CorLog::Preto);
    // Read again because InserirViagem writes the trip code straight to the table, which an
    // already open Q_Romaneio would not show.
    TTrafegus::reabreRomaneio(*this, Q_Romaneio);
    // The request logged is "{}", whatever the body says.
    const QString envio = QStringLiteral("{}");
    TChamada chamada;
    chamada.rotulo = QStringLiteral("CancelarViagem");
    chamada.marcadores = {{QStringLiteral(":id_viagem"), TTrafegus::campo(Q_Romaneio, QStringLiteral("id_viagem_trafegus"))}};
    chamada.verbo = "PUT";
    chamada.corpo = QStringLiteral(" {\"status_viagem\": {\"id_novo_status\": 2}}");
    chamada.textoPendente = QStringLiteral("Cancelamento viagem Pendente");
    // The reply must be an object; its status decides.
    chamada.sucesso = [](const TResposta &r) {
        // Rejects by raising, never by returning false; any object passes, whatever its status,
        // and aoSucesso sorts out the status.
        TTrafegus::exigeObjeto(r);
        return true;
    };
    chamada.aoSucesso = [this, AIdAPI, ARecurso, envio](const TResposta &r, const QString &) {
        // Only 201 counts as cancelled. A 200 with a valid object writes the reply in red and
        // stops there: the monitoring status is not changed and no log entry is made here.
        if (r.status != 201) {
            exibirLog(r.sozinha(), CorLog::Vermelho);
            return;
        }
        GravaStatusMonitoramento(QStringLiteral("3"));
        exibirLog(tr("Viagem Cancelada com sucesso!"), CorLog::Verde);
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, r.status, Numero(), envio, r.texto,
                           QStringLiteral("Cancelamento viagem"));
    };
    // Besides giving the line, it sets vJsonEnvio to "{}", the same request text the success log
    // receives.
    chamada.linhaFalha = [this, envio](const TResposta &r) -> QString {
        vJsonEnvio = envio;
        return tr("Atenção! Falha no cancelamento da viagem - ") + r.texto + tr(", verique no console de integração");
    };
    // Unlike the insertion, whose failures raise again, a failed cancellation is not to abort; the
    // caller gets ChamaRecurso's result.
    chamada.abortaNaFalha = false;
    return ChamaRecurso(AIdAPI, ARecurso, chamada);
}
