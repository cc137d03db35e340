// Route import and route cancellation at the delivery-monitoring service.
// The import asks for the routes of the one-day window that starts at the
// import resource's stamp; each route becomes a routing return and a new
// load list for the route's vehicle, and the route's orders are linked to
// it. Each route is one transaction: a route is stored whole or not at all,
// and the first order it cannot take ends the route and the import. The
// stamp moves only after a complete import. The cancellation cancels a
// routing at the service, then its orders.
#include "integrations/core/MonitoramentoViagensEntregas.h"

#include "framework/core/U_RotinasBD.h"
#include "integrations/core/IntegracaoRegistro.h"
#include "integrations/core/LogIntegracao.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TDatabase.h"

#include <QCoreApplication>

using Entregas::Aceito;
using Entregas::Membro;

namespace {

// Both the shape inicioJanela expects and its length test: 10 characters of date, a space and 8 of
// time make 19.
const QString kFormatoCarimbo = QStringLiteral("dd/MM/yyyy HH:mm:ss");
// Serves as the request body of these calls and as the sent JSON written to the log.
const QString kVazio = QStringLiteral("{}");
// The pending texts take the identifier's place in a failure record, or in the log row of a
// refused order, so each names the operation left undone.
const QString kRotasPendente = QStringLiteral("Atualização de Rotas Pendente");
const QString kItensPendente = QStringLiteral("Atualização de Ítens Rotas Pendente");
const QString kCancelamentoPendente = QStringLiteral("Cancelamento da Roteirização Pendente");

// Every transaction, commit and rollback here goes through this one name, which is why a rollback
// in obterItensRota undoes what importaRota has just inserted.
TDatabase &banco()
{
    return TDatabase::Resolve(QStringLiteral("Data_Base"));
}

// The stamp as a date and time taken as written (no zone: the service
// gets the stored local time unconverted); invalid when unreadable.
QDateTime inicioJanela(const QString &carimbo)
{
    const QString texto = carimbo.trimmed();
    // The length is tested first, so index 10 exists when it is read; an empty stamp stops here.
    // Text with the right length but an impossible date or hour is caught by the two parses.
    if (texto.size() != kFormatoCarimbo.size() || texto[10] != QLatin1Char(' '))
        return {};
    const QDate data = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
    const QTime hora = QTime::fromString(texto.mid(11), QStringLiteral("HH:mm:ss"));
    // Marking the value as UTC keeps the clock digits as stored and makes addDays(1) exactly 24
    // hours, whatever daylight saving rules the machine follows.
    return data.isValid() && hora.isValid() ? QDateTime(data, hora, Qt::UTC) : QDateTime();
}

// A member read directly from an object: missing fails the import.
const TJson &membroDireto(const TJson &objeto, const char *nome)
{
    // A value that is not an object counts as lacking the member, so both cases end in the same
    // exception.
    const auto it = objeto.is_object() ? objeto.find(nome) : objeto.end();
    if (it == objeto.end())
        throw Exception(
            QCoreApplication::translate("MonitoramentoViagensRotas",
                                        "Membro \"%1\" não encontrado").arg(QLatin1String(nome)));
    // The reference points into the caller's JSON, so the reply must outlive whatever is read
    // through it.
    return *it;
}

const TJson &objetoDireto(const TJson &objeto, const char *nome)
{
    const TJson &valor = membroDireto(objeto, nome);
    // A JSON null is refused here too: the member must be present and be an object.
    if (!valor.is_object())
        throw Exception(
            QCoreApplication::translate("MonitoramentoViagensRotas",
                                        "Membro \"%1\" não é um objeto").arg(QLatin1String(nome)));
    return valor;
}

const TJson &listaDireta(const TJson &objeto, const char *nome)
{
    const TJson &valor = membroDireto(objeto, nome);
    // An empty list passes, and each caller decides what no elements means; only a missing member
    // or another type throws.
    if (!valor.is_array())
        throw Exception(
            QCoreApplication::translate("MonitoramentoViagensRotas",
                                        "Membro \"%1\" não é uma lista").arg(QLatin1String(nome)));
    return valor;
}

// A number as the module reads it (a JSON number, or a text in the
// module's number format); none for a JSON null.
std::optional<double> numero(const TJson &valor, const char *nome)
{
    // Null is told apart from an error, since callers differ: an order number may not be null, a
    // loading order may.
    if (valor.is_null())
        return std::nullopt;
    if (valor.is_number())
        return valor.get<double>();
    double lido = 0;
    if (valor.is_string() && TryStrToFloat(JsonQString(valor.get<std::string>()), lido))
        return lido;
    // Reached by text that does not parse and by Booleans, lists and objects; nothing is turned
    // into 0 silently.
    throw Exception(
        QCoreApplication::translate("MonitoramentoViagensRotas",
                                    "Membro \"%1\" não é um número").arg(QLatin1String(nome)));
}

// A number written for the server to read as a decimal ("12345.6").
QString decimal(double valor)
{
    return TextoNumeroModulo(valor).replace(QLatin1Char(','), QLatin1Char('.'));
}

void abre(TQuery &q)
{
    // Closing first makes the query run again with the parameters just bound instead of keeping
    // the rows of the previous order or route.
    q.Close();
    q.Open();
}

} // namespace

// The import's statements and the exchanges whose reply the operation
// judges itself.
struct TRotas
{
    using TResposta = TMonitoramentoViagens::TResposta;
    using TChamada = TMonitoramentoViagens::TChamada;

    static void preparaQuerys(TMonitoramentoViagens &m);

    // ChamaRecurso's registry checks, address and request; the reply is
    // handed back. No reply, or one that is a JSON value other than an
    // object, is the call's failure record, line and silent abort.
    static TResposta troca(TMonitoramentoViagens &m, double AIdAPI, const QString &ARecurso, TChamada chamada)
    {
        TResposta lida;
        // The test accepts whatever reply reaches it and only copies it out, so a bad status or a
        // false "success" comes back to the caller, which must apply Aceito itself. Capturing lida
        // by reference works because the call ends before this function returns.
        chamada.sucesso = [&lida](const TResposta &r) {
            lida = r;
            return true;
        };
        // Left empty on purpose: the operations write their own log row, and only once all their
        // steps are done.
        chamada.aoSucesso = [](const TResposta &, const QString &) {};
        m.ChamaRecurso(AIdAPI, ARecurso, chamada);
        return lida;
    }

    // The failure record (the last reply's status, label, "{}", pending
    // text), the red line and the silent abort.
    [[noreturn]] static void falha(TMonitoramentoViagens &m, const QString &rotulo, const QString &pendente,
                                   const QString &linha)
    {
        // The status comes from the last exchange, so it can read 200 in a failure, as when the
        // service answers 200 with "success" false. It also replaces the 200 an operation may
        // already have set.
        m.vStatusCode = m.restResponse.status;
        m.vRecurso = rotulo;
        m.vJsonEnvio = kVazio;
        m.vIdentificador = pendente;
        m.exibirLog(linha, CorLog::Vermelho);
        Abort();
    }

    // One route of the reply; false when one of its orders was refused,
    // which ends the import. identificador becomes the route's line.
    static bool importaRota(TMonitoramentoViagens &m, double AIdAPI, const TJson &rota, QString &identificador);

    // The load list of the company already made for the route, if any.
    static std::optional<double> romaneioDaRota(TMonitoramentoViagens &m, const QString &idRota)
    {
        TQuery &q = m.m_rotas.rotaImportada;
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(m.vCodigoEmpresa);
        q.ParamByName(QStringLiteral("id_integracao_ravex")).SetAsString(idRota);
        abre(q);
        // The query is a min() without grouping, so it gives one row even when nothing matches;
        // the test is therefore on null, not on IsEmpty. An empty route id never counts as
        // imported, because it identifies no route.
        if (idRota.isEmpty() || q.Fields(0).IsNull())
            return std::nullopt;
        return q.Fields(0).AsFloat();
    }

    // A check of one order: true (after its red line) when the query finds
    // a row (or, with recusaSemLinha, none).
    static bool recusa(TMonitoramentoViagens &m, TQuery &q, int empresa, double pedido, bool recusaSemLinha,
                       const QString &linha)
    {
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
        q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
        abre(q);
        // With recusaSemLinha false, a row found means refusal and an empty result lets the order
        // pass; with true it is the reverse. For example, an empty result with true gives true !=
        // true, which is false, so the order is refused.
        if (q.IsEmpty() != recusaSemLinha)
            return false;
        m.exibirLog(linha, CorLog::Vermelho);
        return true;
    }

    // Both cancellations: PUT {} to the routing's address.
    static TChamada cancelamento(const TMonitoramentoViagens &m, const QString &rotulo)
    {
        // linhaFalha is left for the caller to fill, since each cancellation words its failure
        // differently. The routing number must already be in vidRetornoRoteirizador; cancelarRota
        // stops when it is 0, and cancelarPedido relies on that check.
        TChamada chamada;
        chamada.rotulo = rotulo;
        chamada.registro = TMonitoramentoViagens::tr("a roteirização %1").arg(TextoNumeroModulo(m.vidRetornoRoteirizador));
        chamada.marcadores = {{QStringLiteral(":roteiro_integracao_ravex"), TextoNumeroModulo(m.vidRetornoRoteirizador)}};
        chamada.verbo = "PUT";
        chamada.corpo = kVazio;
        chamada.textoPendente = kCancelamentoPendente;
        return chamada;
    }
};

void TRotas::preparaQuerys(TMonitoramentoViagens &m)
{
    TMonitoramentoViagens::TQuerysRotas &q = m.m_rotas;
    // The first statement's text marks the whole set as prepared, so the methods can call this at
    // will at little cost. A new statement belongs below this guard, with parameter names equal to
    // those bound in the methods.
    if (!q.veiculo.SQL.Text().isEmpty())
        return;
    // The plate's normal form is the expression of kaldo_fro.equipamento's
    // index equipamento_placa_ativa_ix.
    q.veiculo.SQL.SetText(QStringLiteral(
        "/*PRG# 6142*/ select e.codigo_equipamento from kaldo_fro.equipamento e\n"
        " where replace(trim(replace(e.numero_placa, '-', ' ')), ' ', '') = replace(trim(replace(:placa, '-', ' ')), ' ', '')\n"
        "   and e.ativo_inativo = 'A'\n"
        " order by e.codigo_equipamento\n"
        " limit 1"));
    // min() picks the lowest load list if several carry the same route id. The company is part of
    // the key, so the same id under another company does not block the import.
    q.rotaImportada.SQL.SetText(QStringLiteral(
        "/*PRG# 6142*/ select min(r.sequencial_romaneio) sequencial_romaneio from kaldo_ven.romaneio r\n"
        " where r.codigo_empresa = :codigo_empresa\n"
        "   and r.id_integracao_ravex = :id_integracao_ravex"));
    // A row here means the order does belong to the company, so PedidoForaEmpresa refuses when
    // there is none.
    q.foraEmpresa.SQL.SetText(QStringLiteral(
        "/*PRG# 6142*/ select 1 from kaldo_ven.pedido p\n"
        " where p.sequencial_pedido = :sequencial_pedido\n"
        "   and p.codigo_empresa = :codigo_empresa"));
    // The join asks for an existing load list: an order holding a number that matches no romaneio
    // row is still free to be linked.
    q.vinculado.SQL.SetText(QStringLiteral(
        "/*PRG# 6142*/ select 1 from kaldo_ven.pedido p\n"
        "  join kaldo_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio\n"
        " where p.sequencial_pedido = :sequencial_pedido\n"
        "   and p.codigo_empresa = :codigo_empresa"));
    q.cancelado.SQL.SetText(QStringLiteral(
        "/*PRG# 6142*/ select 1 from kaldo_ven.pedido p\n"
        " where p.sequencial_pedido = :sequencial_pedido\n"
        "   and p.codigo_empresa = :codigo_empresa\n"
        "   and p.situacao in ('C', 'R')"));
    q.insereRetorno.SQL.SetText(QStringLiteral(
        "/*PRG# 6142*/ insert into kaldo_ven.retorno_roteirizador\n"
        "  (id_retorno_roteirizador, codigo_empresa, data_importacao, nome_arquivo, situacao)\n"
        "values (:id_retorno_roteirizador, :codigo_empresa, kaldo.sysdate(), 'Retorno Integração RAVEX', 'F')"));
    // The distance arrives as decimal text in metres and is stored as kilometres: "12345.6"
    // becomes 12.3456 in km_final. The cast to numeric needs a point as separator, which decimal()
    // provides.
    q.insereRomaneio.SQL.SetText(QStringLiteral(
        "/*PRG# 6142*/ insert into kaldo_ven.romaneio\n"
        "  (id_integracao_ravex, id_retorno_roteirizador, sequencial_romaneio, codigo_empresa, exportacao, expedido,\n"
        "   valor_frete, possui_romaneio_transbordo, km_inicial, vale, sobra, em_expedicao, impresso_faturamento,\n"
        "   impresso_estoque, nao_possui_bo, nao_possui_cheque, pagar_descarga, pagar_entrega, despesa_adicional_frete,\n"
        "   expedicao_palm, valor_pedagio, liberado, tipo_transporte, local_expedicao, frete, codigo_modalidade_frete,\n"
        "   data, data_saida, km_final, usuario_visto, codigo_veiculo)\n"
        "values (:id_integracao_ravex, :id_retorno_roteirizador, :sequencial_romaneio, :codigo_empresa, 0, 0,\n"
        "        0, 0, 0, 0, 0, 0, 0,\n"
        "        0, 0, 0, 0, 0, 0,\n"
        "        0, 0, 1, 'PR', 'L', 'E', :codigo_modalidade_frete,\n"
        "        kaldo.sysdate(), kaldo.sysdate(), cast(:metros as numeric) / 1000, :usuario_visto, :codigo_veiculo)"));
    q.inserePedido.SQL.SetText(QStringLiteral(
        "/*PRG# 6142*/ insert into kaldo_ven.retorno_roteirizador_pedido\n"
        "  (id_retorno_roteirizador_pedido, id_retorno_roteirizador, codigo_empresa, placa, ordem_carregamento,\n"
        "   sequencial_pedido)\n"
        "values (nextval('kaldo_ven.sq_retorno_roteirizador_pedido'), :id_retorno_roteirizador, :codigo_empresa, :placa,\n"
        "        :ordem_carregamento, :sequencial_pedido)"));
    // The key is the order alone, because PedidoForaEmpresa has already confirmed its company. Any
    // load list number on the row is overwritten, so PedidoVinculadoRomaneio must run first.
    q.vinculaPedido.SQL.SetText(QStringLiteral(
        "/*PRG# 6142*/ update kaldo_ven.pedido\n"
        "   set sequencial_romaneio = :sequencial_romaneio, usuario_inclusao_romaneio = :usuario,\n"
        "       data_inclusao_romaneio = kaldo.sysdate()\n"
        " where sequencial_pedido = :sequencial_pedido"));
    q.insereInconsistencia.SQL.SetText(QStringLiteral(
        "/*PRG# 6142*/ insert into kaldo_ven.retorno_roteirizador_inconsis\n"
        "  (id_inconsistencia, sequencial_romaneio, descricao_inconsistencia, codigo_empresa, data_importacao,\n"
        "   sequencial_pedido, placa)\n"
        "values (nextval('kaldo_ven.sq_retorno_roteirizador_incon'), :sequencial_romaneio, 'Veículo não cadastrado.',\n"
        "        :codigo_empresa, kaldo.sysdate(), 0, :placa)"));
}

void RegistraPassosRotas()
{
    using M = TMonitoramentoViagens;
    // Each layout's API may carry the routing resources.
    for (const char *layout : {"P", "T", "X"}) {
        // The steps ignore the returned Boolean: obterRotas gives true even when a refused order
        // ended it, and failures leave through Abort.
        M::RegistraPassos(M::TOperacao::RoteirizadorRetorno, QLatin1String(layout), [](M &m, double api) {
            m.obterRotas(api, QStringLiteral("obterRotas"));
        });
        M::RegistraPassos(M::TOperacao::RoteirizadorCancelaRotas, QLatin1String(layout), [](M &m, double api) {
            m.cancelarRota(api, QStringLiteral("cancelarRota"));
        });
    }
}

// ---- Route import -------------------------------------------------------------

bool TMonitoramentoViagens::obterRotas(double AIdAPI, const QString &ARecurso)
{
    TRotas::preparaQuerys(*this);
    const QString rotulo = QStringLiteral("obterRotas");
    exibirLog(tr("Localizando Rotas"), CorLog::Preto);
    // The exchange runs the registry checks as well, but the stamp is needed earlier, to build the
    // query's two dates.
    if (!VerificaRecurso(AIdAPI, ARecurso, rotulo))
        Abort();
    // Copied out while the parameters are those of the route resource. The item calls go through
    // the registry checks for another resource, and the stamp written at the end has to land on
    // this one.
    const double idRecurso = Q_ParametrosIntegracao.FieldByName(QStringLiteral("id_integracao_recurso")).AsFloat();
    const QString carimbo = Q_ParametrosIntegracao.FieldByName(QStringLiteral("dataInicial")).AsString();
    const QDateTime inicio = inicioJanela(carimbo);
    if (!inicio.isValid()) {
        // Nothing has been sent yet, so the record is filled by hand; falha would copy the status
        // of some earlier reply.
        vStatusCode = 999;
        vRecurso = rotulo;
        vJsonEnvio = kVazio;
        vIdentificador = kRotasPendente;
        exibirLog(tr("Atenção! Data inicial \"") + carimbo + tr("\" do recurso ") + ARecurso
                      + tr(" inválida, verifique no console de integração"),
                  CorLog::Vermelho);
        Abort();
    }

    TChamada chamada;
    chamada.rotulo = rotulo;
    chamada.registro = tr("as rotas do período");
    // Both ends carry the same clock time: a stamp at 08:30 asks for 08:30 of that day until 08:30
    // of the next.
    chamada.consulta = {{QStringLiteral("pDataInicial"), Entregas::Iso(inicio)},
                        {QStringLiteral("pDataFinal"), Entregas::Iso(inicio.addDays(1))}};
    chamada.corpo = kVazio;
    chamada.textoPendente = kRotasPendente;
    chamada.linhaFalha = [](const TResposta &) -> QString { return tr("Atenção! Falha na Atualização de Rotas"); };
    const TResposta resposta = TRotas::troca(*this, AIdAPI, ARecurso, chamada);

    try {
        // The exception only leads to the catch below, which shows a fixed line; its message is
        // not displayed.
        if (!Aceito(resposta))
            throw Exception(resposta.sozinha());
        vStatusCode = 200;
        const TJson &rotas = listaDireta(*resposta.objeto, "data");
        // Set only by a route stored in this run, so it ends as the last new route's line and
        // stays empty when all the routes were already imported.
        QString identificador;
        if (rotas.empty()) {
            exibirLog(tr("Nenhuma Roteirização Disponível..."), CorLog::Destaque);
            identificador = QStringLiteral("Roteirização id: ") + vIdRota + QStringLiteral(" concluída...");
        } else {
            exibirLog(tr("Rotas Localizadas"), CorLog::Preto);
            for (const TJson &rota : rotas) {
                // The refusal has already been rolled back and logged as pending. Leaving before
                // the stamp is written keeps the old window, so the next import gets the same
                // routes again, skips the stored ones and retries this one.
                if (!TRotas::importaRota(*this, AIdAPI, rota, identificador))
                    return true;
            }
        }
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, vStatusCode,
                           getCamposJsonString(resposta.texto, QStringLiteral("id")), kVazio, resposta.texto,
                           identificador);
        // The next import asks for the day after this moment.
        CarimbaRecursoIntegracao(banco(), idRecurso, CarimboIntegracao(relogio()), QString());
        return true;
    } catch (const std::exception &) {
        // Routes committed in earlier turns of the loop stay; only the one in progress is undone.
        // The stamp has not moved, so the window is asked for again.
        banco().Rollback();
        TRotas::falha(*this, rotulo, kRotasPendente, tr("Atenção! Falha na Atualização de Rotas"));
    }
}

bool TRotas::importaRota(TMonitoramentoViagens &m, double AIdAPI, const TJson &rota, QString &identificador)
{
    m.exibirLog(TMonitoramentoViagens::tr("Iniciando Roteirização"), CorLog::Preto);
    if (!rota.is_object())
        throw Exception(QCoreApplication::translate("MonitoramentoViagensRotas", "Rota não é um objeto"));
    // getCamposJsonString searches text, so the vehicle is dumped apart from the route and "Placa"
    // is looked for in the vehicle alone. A route without a vehicle object fails here, before
    // anything is stored.
    const QString textoVeiculo = JsonQString(objetoDireto(rota, "veiculo").dump());
    const QString texto = JsonQString(rota.dump());
    const QString idRota = m.getCamposJsonString(texto, QStringLiteral("id"));
    // A route stored by an earlier import that ended early comes back with
    // the same window: its orders are linked already.
    if (const std::optional<double> romaneio = romaneioDaRota(m, idRota)) {
        m.exibirLog(TMonitoramentoViagens::tr("Roteirização id: ") + idRota + TMonitoramentoViagens::tr(" já importada no romaneio ") + TextoNumeroModulo(*romaneio),
                    CorLog::Destaque);
        // True lets the loop go on to the next route and, in the end, move the stamp.
        return true;
    }

    const std::optional<double> frete = m.FretePadrao();
    // Without a default freight mode the column receives "0" rather than null.
    const QString modalidade = frete ? TextoNumeroModulo(*frete) : QStringLiteral("0");
    // Drawn before the vehicle lookup, which records this number in its inconsistency row, and
    // kept in the window because obterItensRota links the orders to it.
    m.vSequencialRomaneio = m.Sequence(QStringLiteral("KALDO_VEN.SQ_ROMANEIO"));
    const QString placa = m.getCamposJsonString(textoVeiculo, QStringLiteral("Placa"));
    double metros = 0;
    const QString distancia = m.getCamposJsonString(texto, QStringLiteral("distanciaAjustadaemMetros"));
    // The distance is checked while nothing of the route has been written, so an unreadable one
    // leaves no rows to undo.
    if (!TryStrToFloat(distancia, metros))
        throw Exception(
            QCoreApplication::translate("MonitoramentoViagensRotas",
                                        "Distância \"%1\" não é um número").arg(distancia));
    // Must stay ahead of the transaction below: for an unknown plate the lookup commits its
    // inconsistency row, and that commit would also make a half-written route permanent.
    const int veiculo = m.BuscaCodigoVeiculo(placa, m.vCodigoEmpresa, m.vSequencialRomaneio);
    // obterItensRota takes the route from here for its address, so it has to be set before that
    // call.
    m.vIdRota = idRota;
    const double idRetorno = m.Sequence(QStringLiteral("KALDO_VEN.SQ_RETORNO_ROTEIRIZADOR"));

    // From here to the commit, the routing return, the load list and the order links stand or fall
    // together. The return goes first, as the load list and its orders carry its id.
    TTransaction transacao(banco());
    TQuery &retorno = m.m_rotas.insereRetorno;
    retorno.ParamByName(QStringLiteral("id_retorno_roteirizador")).SetAsFloat(idRetorno);
    retorno.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(m.vCodigoEmpresa);
    retorno.ExecSQL();
    TQuery &romaneio = m.m_rotas.insereRomaneio;
    romaneio.ParamByName(QStringLiteral("id_integracao_ravex")).SetAsString(idRota);
    romaneio.ParamByName(QStringLiteral("id_retorno_roteirizador")).SetAsFloat(idRetorno);
    romaneio.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(m.vSequencialRomaneio);
    romaneio.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(m.vCodigoEmpresa);
    romaneio.ParamByName(QStringLiteral("codigo_modalidade_frete")).SetAsString(modalidade);
    romaneio.ParamByName(QStringLiteral("metros")).SetAsString(decimal(metros));
    romaneio.ParamByName(QStringLiteral("usuario_visto")).SetAsString(UsuarioBanco());
    romaneio.ParamByName(QStringLiteral("codigo_veiculo")).SetAsInteger(veiculo);
    romaneio.ExecSQL();

    // On false the rollback has already happened inside the call, so there is nothing left to
    // commit.
    if (!m.obterItensRota(AIdAPI, QStringLiteral("obterItensRota"), placa, idRetorno))
        return false;
    transacao.Commit();
    identificador = QStringLiteral("Roteirização id: ") + m.vIdRota + QStringLiteral(" concluída...");
    m.exibirLog(TMonitoramentoViagens::tr("Roteirização id: ") + m.vIdRota + TMonitoramentoViagens::tr(" concluída..."), CorLog::Verde);
    return true;
}

int TMonitoramentoViagens::BuscaCodigoVeiculo(const QString &placa, int empresa, double romaneio)
{
    TRotas::preparaQuerys(*this);
    TQuery &q = m_rotas.veiculo;
    q.ParamByName(QStringLiteral("placa")).SetAsString(placa);
    abre(q);
    // The plate is bound as received, since the statement strips hyphens and spaces on both sides:
    // "ABC-1234" matches "ABC 1234". Letter case is not changed. Among several active vehicles the
    // lowest code wins.
    if (!q.IsEmpty())
        return q.Fields(0).AsInteger();
    // The row carries the load list number reserved for the route, though no load list is created
    // under it.
    TQuery &inconsistencia = m_rotas.insereInconsistencia;
    inconsistencia.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(romaneio);
    inconsistencia.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
    inconsistencia.ParamByName(QStringLiteral("placa")).SetAsString(placa);
    inconsistencia.ExecSQL();
    // The row stays whatever the import does next.
    if (banco().InTransaction())
        banco().Commit();
    exibirLog(tr("Atenção! Veículo não cadastrado, verifique no console de integração"), CorLog::Vermelho);
    Abort();
}

bool TMonitoramentoViagens::PedidoForaEmpresa(const QString &, int empresa, double pedido)
{
    TRotas::preparaQuerys(*this);
    // The plate is ignored by these three checks; order and company decide. Here the missing row
    // is the refusal, hence the true.
    return TRotas::recusa(*this, m_rotas.foraEmpresa, empresa, pedido, true, tr("Pedido não é da empresa corrente"));
}

bool TMonitoramentoViagens::PedidoVinculadoRomaneio(const QString &, int empresa, double pedido)
{
    TRotas::preparaQuerys(*this);
    return TRotas::recusa(*this, m_rotas.vinculado, empresa, pedido, false, tr("Pedido já está vinculado a um romaneio"));
}

bool TMonitoramentoViagens::PedidoCancelado(const QString &, int empresa, double pedido)
{
    TRotas::preparaQuerys(*this);
    return TRotas::recusa(*this, m_rotas.cancelado, empresa, pedido, false, tr("Pedido cancelado"));
}

bool TMonitoramentoViagens::obterItensRota(double AIdAPI, const QString &ARecurso, const QString &APlaca,
                                           double idRetornoRoterizador)
{
    TRotas::preparaQuerys(*this);
    TChamada chamada;
    // The label has a final "s" that the resource name lacks; the name finds the registry entry,
    // the label only appears in the record.
    chamada.rotulo = QStringLiteral("obterItensRotas");
    chamada.registro = tr("os pedidos da rota %1").arg(vIdRota);
    chamada.linhaInicio = tr("Localizando Ítens Rotas...");
    // Depends on vIdRota, which importaRota fills just before calling.
    chamada.marcadores = {{QStringLiteral(":id_rota"), vIdRota}};
    chamada.corpo = kVazio;
    chamada.textoPendente = kItensPendente;
    // Shared by the failed exchange and by the catch at the end, so both show the same wording
    // around the reply.
    const auto linhaFalha = [](const QString &resposta) -> QString {
        return tr("Atenção! Falha na Atualização de Ítens Rotas - ") + resposta + tr(", verifique no console de integração");
    };
    // Registry problems carry the call's own label, a failed exchange the import's.
    chamada.linhaFalha = [this, linhaFalha](const TResposta &r) -> QString {
        vRecurso = QStringLiteral("obterRotas");
        return linhaFalha(r.texto);
    };
    // Joins the route's transaction; called alone, it holds its own.
    TTransaction transacao(banco());
    const TResposta resposta = TRotas::troca(*this, AIdAPI, ARecurso, chamada);

    try {
        if (!Aceito(resposta))
            throw Exception(resposta.sozinha());
        vStatusCode = 200;
        const QString chave = getCamposJsonString(resposta.texto, QStringLiteral("id"));
        const QString usuario = UsuarioBanco();
        // A route with an empty list passes straight to the commit and is stored without orders.
        for (const TJson &item : listaDireta(*resposta.objeto, "data")) {
            const TJson &pedido = objetoDireto(item, "pedido");
            // The member has to exist and be a number or numeric text; a null gets through numero
            // and is stopped by the next test.
            const std::optional<double> lido = numero(membroDireto(pedido, "numero"), "numero");
            if (!lido)
                throw Exception(QCoreApplication::translate("MonitoramentoViagensRotas", "Pedido sem número"));
            const double numeroPedido = *lido;
            // Here the member must be present but may be null, which is stored as a null loading
            // order.
            const std::optional<double> ordem = numero(membroDireto(pedido, "ordemCarregamento"), "ordemCarregamento");
            // The checks stop at the first refusal, so an order gives a single red line. They see
            // the links made in this transaction: an order listed twice in the route is refused
            // the second time as already linked, and the whole route goes back.
            if (PedidoForaEmpresa(APlaca, vCodigoEmpresa, numeroPedido)
                || PedidoVinculadoRomaneio(APlaca, vCodigoEmpresa, numeroPedido)
                || PedidoCancelado(APlaca, vCodigoEmpresa, numeroPedido)) {
                // The route goes back whole; the pending row is written after
                // the rollback, so it stays.
                banco().Rollback();
                GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, vStatusCode, chave, kVazio,
                                   resposta.texto, kItensPendente);
                // False travels through importaRota and ends the import; later routes of the reply
                // are not tried.
                return false;
            }
            TQuery &linha = m_rotas.inserePedido;
            linha.ParamByName(QStringLiteral("id_retorno_roteirizador")).SetAsFloat(idRetornoRoterizador);
            linha.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(vCodigoEmpresa);
            linha.ParamByName(QStringLiteral("placa")).SetAsString(APlaca);
            TParam &carregamento = linha.ParamByName(QStringLiteral("ordem_carregamento"));
            // The value is set first to give the parameter a number type; Clear then turns it into
            // null when the service sent none, so 0 is not stored as a real position.
            carregamento.SetAsFloat(ordem.value_or(0));
            if (!ordem)
                carregamento.Clear();
            linha.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(numeroPedido);
            linha.ExecSQL();
            TQuery &vinculo = m_rotas.vinculaPedido;
            vinculo.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
            vinculo.ParamByName(QStringLiteral("usuario")).SetAsString(usuario);
            vinculo.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(numeroPedido);
            vinculo.ExecSQL();
            // One row for each order, each with the full reply. Being written inside the
            // transaction, they disappear with the route if a later order is refused.
            GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, vStatusCode, chave, kVazio, resposta.texto,
                               QStringLiteral("Atualização de Ítens Rotas Concluído"));
        }
        transacao.Commit();
        return true;
    } catch (const std::exception &) {
        // Undoes the orders already linked in this call, along with the route's own rows when
        // importaRota opened the transaction.
        banco().Rollback();
        TRotas::falha(*this, QStringLiteral("obterRotas"), kItensPendente, linhaFalha(resposta.legivel));
    }
}

// ---- Route cancellation --------------------------------------------------------

bool TMonitoramentoViagens::cancelarRota(double AIdAPI, const QString &ARecurso)
{
    const QString rotulo = QStringLiteral("cancelarRota");
    exibirLog(tr("Cancelando Rota..."), CorLog::Preto);
    if (!VerificaRecurso(AIdAPI, ARecurso, rotulo))
        Abort();
    // Checked before the request is built, because the number goes into the address and 0 would
    // name no routing.
    if (vidRetornoRoteirizador == 0) {
        vStatusCode = 999;
        vRecurso = rotulo;
        vJsonEnvio = kVazio;
        vIdentificador = kCancelamentoPendente;
        exibirLog(tr("Atenção! Roteirização a cancelar não informada, nada foi enviado"), CorLog::Vermelho);
        Abort();
    }
    const auto linhaFalha = [](const QString &resposta) -> QString {
        return tr("Atenção! Falha no Cancelamento da Roteirização - ") + resposta + tr(", verifique no console de integração");
    };
    TChamada chamada = TRotas::cancelamento(*this, rotulo);
    chamada.linhaFalha = [linhaFalha](const TResposta &r) -> QString { return linhaFalha(r.texto); };
    const TResposta resposta = TRotas::troca(*this, AIdAPI, ARecurso, chamada);
    try {
        if (!Aceito(resposta))
            throw Exception(resposta.sozinha());
        vStatusCode = 200;
        // The orders are cancelled only after the service has accepted the routing's cancellation.
        // The routing's own log row comes afterwards, so an abort in this call leaves that row
        // unwritten.
        cancelarPedido(AIdAPI, QStringLiteral("cancelarPedido"));
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, vStatusCode,
                           TextoNumeroModulo(vidRetornoRoteirizador), kVazio, resposta.texto, Membro(resposta, "data"));
        return true;
    } catch (const std::exception &) {
        TRotas::falha(*this, rotulo, kCancelamentoPendente, linhaFalha(RespostaLegivel()));
    }
}

bool TMonitoramentoViagens::cancelarPedido(double AIdAPI, const QString &ARecurso)
{
    TChamada chamada = TRotas::cancelamento(*this, QStringLiteral("cancelarPedido"));
    chamada.linhaInicio = tr("Cancelando Pedidos...");
    // Unlike the other calls here, the acceptance test is handed to ChamaRecurso, so a refused
    // reply takes that method's failure path instead of falha.
    chamada.sucesso = [](const TResposta &r) { return Aceito(r); };
    // Runs only for an accepted reply, and writes the green line and the orders' own log row under
    // this resource, separate from the routing's.
    chamada.aoSucesso = [this, AIdAPI, ARecurso](const TResposta &r, const QString &) {
        vStatusCode = 200;
        exibirLog(tr("Roteirização Cancelada com sucesso..."), CorLog::Verde);
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, vStatusCode,
                           TextoNumeroModulo(vidRetornoRoteirizador), kVazio, r.texto, Membro(r, "data"));
    };
    chamada.linhaFalha = [](const TResposta &r) -> QString {
        return tr("Atenção! Falha na Atualização do Veículo - ") + r.texto + tr(", verifique no console de integração");
    };
    return ChamaRecurso(AIdAPI, ARecurso, chamada);
}
