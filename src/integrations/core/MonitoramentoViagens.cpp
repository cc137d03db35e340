/*
 * Carries one load list's operations to the monitoring, routing or trip-risk service that its
 * company's settings select. FormShow must come first: it opens the settings, whose layout letter
 * ("P", "T" or "X") picks the API id and steers the later branches. A button press enters
 * ExecutaBotao, which runs one operation: the load list is checked, the login is made or its
 * stored token reused, and then the steps registered for that operation and layout run. The steps
 * reach the service through ChamaRecurso. The methods share one registry query, the last HTTP
 * reply, the vErro flag and the fields describing the latest failure, so the order of calls
 * matters.
 */
#include "integrations/core/MonitoramentoViagens.h"

#include "framework/core/U_RotinasBD.h"
#include "integrations/core/IntegracaoRegistro.h"
#include "integrations/core/LogIntegracao.h"
#include "integrations/core/MonitoramentoViagensConsole.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FalhaServico.h"
#include "platform/core/Settings.h"
#include "platform/core/TDatabase.h"

#include <QLoggingCategory>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>

// QtInfoMsg is the lowest level enabled by default, so the HTTP trace, written with qCDebug, stays
// silent until debug output is switched on for this category.
Q_LOGGING_CATEGORY(lcMonitoramentoHttp, "kaldo.integracao.monitoramento", QtInfoMsg)

namespace {

// Takes the place of the password in the copy of the login request that goes to the log.
const QString kMascara = QStringLiteral("********");
// Parses the validity text built by Q_ValidaToken, so it must describe the same layout as the SQL
// mask used there. A mismatch gives an invalid date, and the stored token would then count as
// expired on each operation.
const QString kFormatoCarimbo = QStringLiteral("dd/MM/yyyy HH:mm:ss");
// Limits the redirects followed for one request: troca sends at most six times, the first request
// plus five follow-ups.
constexpr int kRedirecoes = 5;

// The map lives inside the function so that it is built on first use, whichever source file
// registers first. The key joins the operation's number with the layout letter, so one operation
// can have different steps for each service.
QMap<QPair<int, QString>, TMonitoramentoViagens::TPassos> &passosRegistrados()
{
    static QMap<QPair<int, QString>, TMonitoramentoViagens::TPassos> passos;
    return passos;
}

// Keyed by process name alone, without the layout. CarregaDadosRomaneio looks here for layout "T"
// and openQuerys for layout "X", so both draw on the same set of names.
QMap<QString, TMonitoramentoViagens::TGrupoQuerys> &gruposRegistrados()
{
    static QMap<QString, TMonitoramentoViagens::TGrupoQuerys> grupos;
    return grupos;
}

// The query must carry both parameters under exactly these names and should be closed before it is
// bound; the callers close, bind and then open.
void ligaRomaneio(TQuery &q, int empresa, double romaneio)
{
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(romaneio);
}

// A closed query, a query without rows and a null field all count as null. The order of the tests
// matters: the field is read only once a current row is known to exist.
bool nulo(const TQuery &q, const QString &campo)
{
    return !q.Active() || q.IsEmpty() || q.FieldByName(campo).IsNull();
}

} // namespace

// GravaLogIntegracao appends this word to the log line's identifier, or uses it alone when there
// is none. A value outside the enumeration gives an empty text.
QString PalavraOperacaoLog(TTipoOperacaoLog tipo)
{
    switch (tipo) {
    case TTipoOperacaoLog::Inclusao: return QStringLiteral("INCLUSÃO");
    case TTipoOperacaoLog::Alteracao: return QStringLiteral("ALTERAÇÃO");
    case TTipoOperacaoLog::Consulta: return QStringLiteral("CONSULTA");
    case TTipoOperacaoLog::Exclusao: return QStringLiteral("EXCLUSÃO");
    case TTipoOperacaoLog::Patch: return QStringLiteral("PATCH");
    }
    return {};
}

// Each name is replaced wherever it occurs. With ":id" = "7", the address "/v/:id/:id_rota"
// becomes "/v/7/:id_rota", because "_" follows the second ":id". Going from the longest name to
// the shortest also protects names the look-ahead cannot separate, such as ":id" and ":id-x". If a
// name is listed twice, the first value takes the places and the second finds none.
QString SubstituiMarcadores(const QString &endereco, const QList<QPair<QString, QString>> &marcadores)
{
    QList<QPair<QString, QString>> ordenados = marcadores;
    std::stable_sort(ordenados.begin(), ordenados.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    QString resultado = endereco;
    for (const auto &[nome, valor] : ordenados) {
        // A placeholder ends where no letter, digit or "_" follows; the value
        // goes percent-encoded, so it holds no ":" a later name could take.
        const QRegularExpression marcador(QRegularExpression::escape(nome) + QStringLiteral("(?![A-Za-z0-9_])"));
        // The replacement text of a regular expression may hold references such as "\1".
        // Percent-encoding turns a backslash into "%5C", so a value cannot be read as one.
        resultado.replace(marcador, QString::fromLatin1(QUrl::toPercentEncoding(valor)));
    }
    return resultado;
}

// The setting is in seconds and the result in milliseconds: "45" gives 45000. A missing,
// non-numeric, zero or negative setting falls back to 30 seconds, that is 30000.
int TimeoutMonitoramentoMs()
{
    bool ok = false;
    const int segundos = Settings::Value(QStringLiteral("MonitoramentoViagemTimeout")).value_or(QString()).toInt(&ok);
    return (ok && segundos > 0 ? segundos : 30) * 1000;
}

QString CodigoAplicacaoMonitoramento()
{
    return Settings::Value(QStringLiteral("MonitoramentoViagemCodigoAplicacao")).value_or(QString()).trimmed();
}

// ---------------------------------------------------------------------------

TMonitoramentoViagens::TMonitoramentoViagens()
{
    // The comma expression runs the three registrations and yields true; being a static's
    // initialiser, it runs once per process, when the first object is built. It has to precede any
    // operation, since executaPassos passes silently over a pair with no steps.
    static const bool servicos = (RegistraPassosRoteirizador(), RegistraPassosTrafegus(), RegistraPassosRotas(), true);
    Q_UNUSED(servicos);
    restClient.trace = [](const QString &linha) { qCDebug(lcMonitoramentoHttp).noquote() << linha; };

    // The constructor only sets SQL texts; no query is opened here. The layout is trimmed because
    // the code compares it with single letters.
    Q_Parametros.SQL.SetText(QStringLiteral(
        "/*PRG# 6140*/ select p.codigo_empresa, trim(p.layout_integracao) layout_integracao, p.id_api_carga_pathfind,\n"
        "       p.id_api_carga_trafegus, p.codigo_pgr_padrao, p.id_api_ravex, p.id_empresa_ravex,\n"
        "       p.id_embarcador_ravex, p.utiliza_monitoramento_viagem\n"
        "  from kaldo_ven.parametros p\n"
        " where p.codigo_empresa = :codigo_empresa"));

    // The join with pedido is an inner one, so the result has one row per order and a load list
    // without orders gives no row at all. Driver, vehicle and entity are left joins: when one is
    // missing its columns are null but the order's row stays. Missing route and trip ids arrive as
    // '0', not as null.
    Q_Romaneio.SQL.SetText(QStringLiteral(
        "/*PRG# 6140*/ select r.sequencial_romaneio, r.codigo_empresa, replace(r.placa_veiculo, ' ', '') placa_veiculo,\n"
        "       r.codigo_motorista, f.id_entidade id_entidade_motorista, f.nome, p.sequencial_pedido,\n"
        "       coalesce(p.rota_monitoramento_id, '0') rota_monitoramento_id, p.rota_monitoramento_poi,\n"
        // The trip-risk service's vehicle type, driver and trip.
        "       case e.tipo_rodado when '00' then '1' when '03' then '2' when '01' then '3' when '04' then '5'\n"
        "                          when '05' then '6' when '02' then '7' else '' end tipo_rodado,\n"
        "       r.codigo_veiculo, me.cpf_cnpj cpf_cnpj_motorista, f.id_motorista_trafegus,\n"
        "       coalesce(r.id_viagem_trafegus, '0') id_viagem_trafegus, r.polyline_roteirizador\n"
        "  from kaldo_ven.romaneio r\n"
        "  join kaldo_ven.pedido p on p.sequencial_romaneio = r.sequencial_romaneio\n"
        "  left join kaldo_rh.funcionario f on f.codigo_funcionario = r.codigo_motorista\n"
        "  left join kaldo_fro.equipamento e on e.codigo_equipamento = r.codigo_veiculo\n"
        "  left join kaldo_ven.entidade me on me.id_entidade = f.id_entidade\n"
        " where r.codigo_empresa = :codigo_empresa\n"
        "   and r.sequencial_romaneio = :sequencial_romaneio\n"
        " order by p.sequencial_pedido"));

    // Both registry queries end in this same text, so the credentials and the token's validity
    // come from the same resource row. Comparing in upper case on both sides makes the resource
    // name independent of case.
    const QString recurso = QStringLiteral(
        "  from kaldo_mat.integracao_recurso rec\n"
        "  join kaldo_mat.integracao_api api on api.id_integracao_api = rec.id_integracao_api\n"
        " where api.id_integracao_api = :id_integracao_api\n"
        "   and upper(rec.nome_recurso) = upper(:nome_recurso)");
    // Blank registry texts count as none, as the suite's database stores them.
    Q_ParametrosIntegracao.SQL.SetText(QStringLiteral(
        "/*PRG# 6120*/ select api.id_integracao_api, api.nome integracao, nullif(trim(api.dominio), '') operador,\n"
        "       nullif(trim(api.usuario), '') usuario, nullif(trim(api.senha), '') senha,\n"
        "       nullif(trim(api.token), '') token, upper(rec.nome_recurso) nome_recurso,\n"
        "       api.url || coalesce(rec.stored_procedure, '') recurso, rec.id_integracao_recurso,\n"
        "       rec.ponteiro_integracao \"dataInicial\"\n") + recurso);
    // The validity is the resource's stamp plus 120 minutes, written back in the stamp's own mask:
    // a stamp of 10:00:00 gives 12:00:00 on that day. A null stamp leaves the validity null, which
    // Autenticacao treats as expired.
    Q_ValidaToken.SQL.SetText(QStringLiteral(
        "/*PRG# 6120*/ select api.nome integracao, rec.nome_recurso, nullif(trim(api.token), '') token,\n"
        "       rec.ponteiro_integracao ponteiro,\n"
        "       to_char(to_timestamp(rec.ponteiro_integracao, '") + QLatin1String(kMascaraCarimboSql)
        + QStringLiteral("') + interval '120 minutes', '") + QLatin1String(kMascaraCarimboSql)
        + QStringLiteral("') validade_token,\n"
                         "       rec.frequencia\n") + recurso);

    // A load list whose status was never written reads as '0', the value ValidaParametrizacao
    // treats as not sent.
    Q_ValidaStatusRomaneio.SQL.SetText(QStringLiteral(
        "/*PRG# 6120*/ select coalesce(trim(r.status_monitoramento), '0') status_monitoramento\n"
        "  from kaldo_ven.romaneio r\n"
        " where r.codigo_empresa = :codigo_empresa\n"
        "   and r.sequencial_romaneio = :sequencial_romaneio"));
    // Selects the orders that lack a route id, so an empty result is the good case. The ordering
    // makes the first row the lowest order number, the one named in the message.
    Q_ValidaRotaIdRomaneio.SQL.SetText(QStringLiteral(
        "/*PRG# 6120*/ select p.rota_monitoramento_id, p.sequencial_pedido\n"
        "  from kaldo_ven.pedido p\n"
        "  join kaldo_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio\n"
        " where r.codigo_empresa = :codigo_empresa\n"
        "   and p.sequencial_romaneio = :sequencial_romaneio\n"
        "   and p.rota_monitoramento_id is null\n"
        " order by p.sequencial_pedido"));
    // The pairs in the order of their first order, so the first row is the
    // first order's route.
    Q_ValidaRotaMonitoramentoPOI.SQL.SetText(QStringLiteral(
        "/*PRG# 6120*/ select p.rota_monitoramento_poi, p.rota_monitoramento_id\n"
        "  from kaldo_ven.pedido p\n"
        "  join kaldo_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio\n"
        " where r.codigo_empresa = :codigo_empresa\n"
        "   and p.sequencial_romaneio = :sequencial_romaneio\n"
        "   and p.rota_monitoramento_poi is not null\n"
        " group by p.rota_monitoramento_poi, p.rota_monitoramento_id\n"
        " order by min(p.sequencial_pedido), p.rota_monitoramento_poi"));
}

TMonitoramentoViagens::~TMonitoramentoViagens() = default;

// Reads the open settings row on each call. Before FormShow, or for a company without a settings
// row, the result is empty and matches none of the letters tested in this code.
QString TMonitoramentoViagens::Layout() const
{
    return nulo(Q_Parametros, QStringLiteral("layout_integracao"))
               ? QString()
               : Q_Parametros.FieldByName(QStringLiteral("layout_integracao")).AsString().trimmed();
}

QString TMonitoramentoViagens::Numero() const
{
    return TextoNumeroModulo(vSequencialRomaneio);
}

// ---- Start-up ---------------------------------------------------------------

void TMonitoramentoViagens::FormShow()
{
    // Closing first lets the window be shown again for another company: the new parameter is bound
    // and the row read afresh.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(vCodigoEmpresa);
    Q_Parametros.Open();
    const QString layout = Layout();
    // A null API id becomes 0 here; the missing setting is reported later, by
    // ValidaParametrizacao, when an operation starts. With a layout other than the three below,
    // vIdApi keeps the value it had.
    const auto idApi = [this](const char *coluna) {
        return nulo(Q_Parametros, QLatin1String(coluna)) ? 0
                                                         : Q_Parametros.FieldByName(QLatin1String(coluna)).AsInteger();
    };
    if (layout == QLatin1String("P"))
        vIdApi = idApi("id_api_carga_pathfind");
    else if (layout == QLatin1String("T"))
        vIdApi = idApi("id_api_carga_trafegus");
    else if (layout == QLatin1String("X"))
        vIdApi = idApi("id_api_ravex");
    // For layout "X" the load list is read only when the window was opened as "Faturamento". In
    // the other cases of that layout Q_Romaneio is not opened here, so code that reads it must
    // allow for a closed query.
    if (layout != QLatin1String("X") || vForm == QLatin1String("Faturamento"))
        CarregaDadosRomaneio(vCodigoEmpresa, vSequencialRomaneio);
}

void TMonitoramentoViagens::CarregaDadosRomaneio(double CodigoEmpresa, double SequencialRomaneio)
{
    Q_Romaneio.Close();
    ligaRomaneio(Q_Romaneio, int(CodigoEmpresa), SequencialRomaneio);
    Q_Romaneio.Open();
    // The trip-risk queries of layout 'T' register as the group "CarregaDadosRomaneio".
    if (Layout() == QLatin1String("T")) {
        // The group runs after Q_Romaneio is open and may therefore read its row. A group that was
        // not registered is passed over without an error.
        const auto it = gruposRegistrados().constFind(QStringLiteral("CarregaDadosRomaneio"));
        if (it != gruposRegistrados().constEnd())
            (*it)(*this);
    }
}

// Has an effect for layout "X" only. A process name nobody registered is ignored silently, so a
// misspelt name shows up as queries that stay closed.
void TMonitoramentoViagens::openQuerys(const QString &vProcesso)
{
    if (Layout() != QLatin1String("X"))
        return;
    const auto it = gruposRegistrados().constFind(vProcesso);
    if (it != gruposRegistrados().constEnd())
        (*it)(*this);
}

// Registering a name again replaces the earlier group; the two do not run one after the other.
void TMonitoramentoViagens::RegistraGrupoQuerys(const QString &vProcesso, TGrupoQuerys grupo)
{
    gruposRegistrados().insert(vProcesso, std::move(grupo));
}

// ---- Checks -----------------------------------------------------------------

void TMonitoramentoViagens::falhaRegra(const QString &rotulo, const QString &identificador, const QString &mensagem)
{
    // No HTTP reply stands behind a failed rule, so a fixed 999 is recorded as its status. These
    // fields are what ExecutaBotao writes to the integration log if the operation then aborts. The
    // method itself does not throw: it shows the message and raises vErro, and the caller decides
    // whether to go on.
    vStatusCode = 999;
    vRecurso = rotulo;
    vJsonEnvio.clear();
    vIdentificador = identificador;
    exibirLog(mensagem, CorLog::Vermelho);
    vErro = true;
}

// A closed query or a load list that was not found counts as "0", the same as a trip that was not
// sent.
QString TMonitoramentoViagens::StatusRomaneio() const
{
    if (!Q_ValidaStatusRomaneio.Active() || Q_ValidaStatusRomaneio.IsEmpty())
        return QStringLiteral("0");
    return Q_ValidaStatusRomaneio.FieldByName(QStringLiteral("status_monitoramento")).AsString().trimmed();
}

// The status is read again from the database on each call, so a change made by an earlier step or
// another user counts. Most checks do not stop at the first failure: several messages may appear
// in one run, and the failure fields then describe the last of them. The result is false as soon
// as one check fails.
bool TMonitoramentoViagens::ValidaParametrizacao(double AIdAPI, const QString &AIntegracao)
{
    Q_UNUSED(AIdAPI);
    Q_ValidaStatusRomaneio.Close();
    ligaRomaneio(Q_ValidaStatusRomaneio, vCodigoEmpresa, vSequencialRomaneio);
    Q_ValidaStatusRomaneio.Open();
    const QString s = StatusRomaneio();
    bool resultado = true;
    // Joins the shared failure record with the local result. It returns normally, so the checks
    // that follow still run unless they test resultado themselves.
    const auto falha = [&](const QString &rotulo, const QString &identificador, const QString &mensagem) {
        falhaRegra(rotulo, identificador, mensagem);
        resultado = false;
    };
    const QString semApi = tr("Atenção, API para comunicação com sistema de monitoramento não parametrizada. "
                              "Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento");
    const QString parametrizacao = QStringLiteral("Parametrização");
    const QString apiNaoEncontrada = QStringLiteral("API não encontrada");
    const QString numero = Numero();
    // ExecutaBotao sets actionButton before it calls the operation. With any other action text all
    // three flags are false, and only the checks that do not depend on the button remain.
    const bool envia = actionButton == QLatin1String("Envia");
    const bool resolve = actionButton == QLatin1String("Resolve");
    const bool cancela = actionButton == QLatin1String("Cancela");
    const QString rotuloTrafegus = QStringLiteral("Validação Romaneio Trafegus");

    if (AIntegracao == QLatin1String("P")) {
        if (nulo(Q_Parametros, QStringLiteral("id_api_carga_pathfind")))
            falha(parametrizacao, apiNaoEncontrada, semApi);
        // Under layout "P" a trip can be cancelled only in status "3". Testing resultado first
        // keeps this message from joining the one about a missing API id.
        if (resultado && s != QLatin1String("3") && cancela)
            falha(QStringLiteral("Validação Romaneio "), QStringLiteral("Viagem não liberada"),
                  tr("Atenção viagem não liberada!"));
    } else if (AIntegracao == QLatin1String("T")) {
        if (nulo(Q_Parametros, QStringLiteral("id_api_carga_trafegus")))
            falha(parametrizacao, apiNaoEncontrada, semApi);
        if (resultado && nulo(Q_Parametros, QStringLiteral("codigo_pgr_padrao")))
            falha(parametrizacao, QStringLiteral("Código PGR Padrão não encontrada"),
                  tr("Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. "
                     "Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento"));
        if (s == QLatin1String("1") && envia)
            falha(rotuloTrafegus, numero, tr("Atenção Viagem Agendada, utilize a opção resolve!"));
        if (s == QLatin1String("3") && cancela)
            falha(rotuloTrafegus, numero, tr("Atenção, Viagem Cancelada"));
    } else if (AIntegracao == QLatin1String("X")) {
        if (nulo(Q_Parametros, QStringLiteral("id_api_ravex")))
            falha(parametrizacao, apiNaoEncontrada, semApi);
    }

    // Layout "X" is exempt from the status rules. For the others a trip in status "0" cannot be
    // resolved, since it must be sent first.
    if (AIntegracao != QLatin1String("X")) {
        const bool p = AIntegracao == QLatin1String("P");
        const bool t = AIntegracao == QLatin1String("T");
        const QString rotulo = p ? QStringLiteral("Validação Romaneio Pathfind") : rotuloTrafegus;
        if (s == QLatin1String("0") && resolve) {
            if (p || t)
                falha(rotulo, numero, tr("Atenção, viagem não enviada, utilize o botão Envia"));
            else
                falha(vRecurso, numero, tr("Atenção, viagem não enviada, utilize o botão Envia"));
        }
        if (p || t) {
            // The same digit means different things per service: "3" is a released trip for "P"
            // and a cancelled one for "T". For example, "T" with status "2" and the Envia button
            // ends with "Atenção Viagem Enviada!", while Resolve passes in that status. Cancelling
            // a "T" trip already in status "3" was refused further up.
            if (s == QLatin1String("3") && (envia || resolve))
                falha(rotulo, numero, p ? tr("Viagem Liberada") : tr("Atenção Viagem Cancelada"));
            if (s == QLatin1String("2") && envia)
                falha(rotulo, numero,
                      p ? tr("Viagem em Liberação, utilize a opção Resolve") : tr("Atenção Viagem Enviada!"));
        }
    }

    // The routing service needs a route id on every order of the load list. One order without it
    // is enough to fail, and only the first such order is named, even if several lack the id.
    if (AIntegracao == QLatin1String("P")) {
        Q_ValidaRotaIdRomaneio.Close();
        ligaRomaneio(Q_ValidaRotaIdRomaneio, vCodigoEmpresa, vSequencialRomaneio);
        Q_ValidaRotaIdRomaneio.Open();
        if (!Q_ValidaRotaIdRomaneio.IsEmpty())
            falha(QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem id de monitoramento"),
                  tr("Atenção, pedido ")
                      + TextoNumeroModulo(Q_ValidaRotaIdRomaneio.FieldByName(QStringLiteral("sequencial_pedido")).AsFloat())
                      + tr(" não possui id de monitoramento informado "));
        // An earlier failure ends the method here, so the message about the missing point is not
        // added to it.
        if (!resultado)
            return false;
        Q_ValidaRotaMonitoramentoPOI.Close();
        ligaRomaneio(Q_ValidaRotaMonitoramentoPOI, vCodigoEmpresa, vSequencialRomaneio);
        Q_ValidaRotaMonitoramentoPOI.Open();
        // One order with a point is enough to pass; the check fails only when no order has one.
        if (Q_ValidaRotaMonitoramentoPOI.IsEmpty()) {
            // The line names the load list's first order (none has a point).
            TQuery primeiro;
            primeiro.SQL.SetText(QStringLiteral(
                "/*PRG# 6120*/ select min(p.sequencial_pedido) sequencial_pedido from kaldo_ven.pedido p\n"
                " where p.sequencial_romaneio = :sequencial_romaneio"));
            primeiro.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
            primeiro.Open();
            // min() returns one row even when nothing matches, so the field can be read without
            // testing for an empty result. It is null when the load list has no orders, and the
            // message then goes out without a number.
            const QString pedido = primeiro.Fields(0).IsNull() ? QString() : TextoNumeroModulo(primeiro.Fields(0).AsFloat());
            falha(QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem poi de monitoramento"),
                  tr("Atenção, pedido ") + pedido + tr(" não possui poi de monitoramento informado "));
        }
    }
    return resultado;
}

// ---- Registry and authentication ----------------------------------------------

void TMonitoramentoViagens::abreRecurso(double AIdAPI, const QString &ARecurso)
{
    // Moves the one registry row that the whole object shares. EnderecoRecurso, Autenticacao and
    // the failure log in ExecutaBotao read whatever row was opened last, and GravaLogIntegracao
    // moves it too. Take what is needed from the row before calling something that opens another
    // resource.
    Q_ParametrosIntegracao.Close();
    Q_ParametrosIntegracao.ParamByName(QStringLiteral("id_integracao_api")).SetAsFloat(AIdAPI);
    Q_ParametrosIntegracao.ParamByName(QStringLiteral("nome_recurso")).SetAsString(ARecurso);
    Q_ParametrosIntegracao.Open();
}

// Judges the row already open, so abreRecurso must come first. The two checks are independent: a
// resource that is not registered has no credentials either, so both messages appear and the
// failure fields keep the second one.
void TMonitoramentoViagens::verificaRecurso(double AIdAPI, const QString &ARecurso, const QString &rotulo)
{
    if (nulo(Q_ParametrosIntegracao, QStringLiteral("usuario")) || nulo(Q_ParametrosIntegracao, QStringLiteral("senha"))) {
        falhaRegra(rotulo, QStringLiteral("Autenticação Pendente"),
                   tr("Atenção, recurso login não parametrizado no Console de Integração"));
    }
    const QString nome = Q_ParametrosIntegracao.IsEmpty()
                             ? QString()
                             : Q_ParametrosIntegracao.FieldByName(QStringLiteral("nome_recurso")).AsString();
    // The query returns the name in upper case, so the wanted name is raised as well. Without a
    // row the name is empty and the comparison fails.
    if (nome != ARecurso.toUpper()) {
        falhaRegra(rotulo, QStringLiteral("Recurso Pendente"),
                   tr("Atenção, recurso ") + ARecurso + tr(" não parametrizado na API ") + TextoNumeroModulo(AIdAPI)
                       + tr(", verifique no console de Integração."));
    }
}

// vErro may already be set by an earlier step. It is lowered so that this check's own outcome can
// be read from it, then raised again if either the earlier step or this check failed.
bool TMonitoramentoViagens::VerificaRecurso(double AIdAPI, const QString &ARecurso, const QString &rotulo)
{
    abreRecurso(AIdAPI, ARecurso);
    const bool antes = vErro;
    vErro = false;
    verificaRecurso(AIdAPI, ARecurso, rotulo);
    const bool verificado = !vErro;
    vErro = antes || !verificado;
    return verificado;
}

// Prepares the authenticator for the calls that follow. Missing credentials or an unregistered
// login resource abort by exception, with vErro left raised; a login that the service refuses
// comes back as false instead. Otherwise the earlier value of vErro is restored.
bool TMonitoramentoViagens::Autenticacao(double AIdAPI, const QString &ARecurso)
{
    abreRecurso(AIdAPI, ARecurso);
    const bool antes = vErro;
    vErro = false;
    verificaRecurso(AIdAPI, ARecurso, QStringLiteral("Authenticate"));
    if (vErro)
        Abort();
    vErro = antes;

    m_usuario = Q_ParametrosIntegracao.FieldByName(QStringLiteral("usuario")).AsString();
    m_senha = Q_ParametrosIntegracao.FieldByName(QStringLiteral("senha")).AsString();
    // Starts the list of texts to mask afresh, dropping the token of an earlier login; the current
    // token is added once it is known.
    restClient.secrets = QStringList{m_senha};
    const QString layout = Layout();
    // Layouts other than "P" and "X" send user and password with each request, so there is no
    // token to look up or renew.
    if (layout != QLatin1String("P") && layout != QLatin1String("X")) {
        m_autenticador = TAutenticador::Basic;
        return true;
    }

    bool resultado = true;
    Q_ValidaToken.Close();
    Q_ValidaToken.ParamByName(QStringLiteral("id_integracao_api")).SetAsFloat(AIdAPI);
    Q_ValidaToken.ParamByName(QStringLiteral("nome_recurso")).SetAsString(ARecurso);
    Q_ValidaToken.Open();
    // A login never stamped has no validity: the token counts as expired.
    const QDateTime validade = nulo(Q_ValidaToken, QStringLiteral("validade_token"))
                                   ? QDateTime()
                                   : QDateTime::fromString(
                                         Q_ValidaToken.FieldByName(QStringLiteral("validade_token")).AsString(),
                                         kFormatoCarimbo);
    // The limit itself still counts: with a validity of 12:00:00 the stored token is used at
    // 12:00:00, and one second later a new login is made. A token without a readable validity is
    // not used.
    if (!nulo(Q_ValidaToken, QStringLiteral("token")) && validade.isValid() && relogio() <= validade) {
        accessToken = Q_ValidaToken.FieldByName(QStringLiteral("token")).AsString();
    } else {
        // The same lowering of vErro as above: the result tells whether this login worked, while
        // an earlier failure stays recorded.
        const bool errava = vErro;
        vErro = false;
        solicitaToken(AIdAPI, ARecurso, layout);
        resultado = !vErro;
        vErro = vErro || errava;
    }
    m_autenticador = TAutenticador::Bearer;
    if (!accessToken.isEmpty())
        restClient.secrets.append(accessToken);
    return resultado;
}

// Needs the login resource's row open, as Autenticacao leaves it. On success the new token is in
// accessToken and stored in the registry. On failure vErro is raised and the stored token erased,
// and the method still returns normally; only an abort passes through to the caller.
void TMonitoramentoViagens::solicitaToken(double AIdAPI, const QString &ARecurso, const QString &layout)
{
    HttpRequest requisicao;
    requisicao.method = "POST";
    requisicao.url = QUrl(Q_ParametrosIntegracao.FieldByName(QStringLiteral("recurso")).AsString());
    requisicao.timeoutMs = TimeoutMonitoramentoMs();
    requisicao.secrets = QStringList{m_senha};
    QString envio;
    if (layout == QLatin1String("X")) {
        requisicao.setMultipart({{"password", m_senha.toUtf8(), {}, {}},
                                 {"username", m_usuario.toUtf8(), {}, {}},
                                 {"grant_type", "password", {}, {}}});
        // The form holds the credentials, so the log receives an empty object in place of a copy.
        envio = QStringLiteral("{}");
    } else {
        TJson login = TJson::object();
        login["operationCode"] = JsonTexto(Q_ParametrosIntegracao.FieldByName(QStringLiteral("operador")).AsString());
        login["userCode"] = JsonTexto(m_usuario);
        login["uuid"] = JsonTexto(m_senha);
        // The body is serialised while the real password is in the object; only afterwards is it
        // masked for the log copy. Swapping these steps would send the asterisks to the service.
        requisicao.body = JsonSerializado(login).toUtf8();
        requisicao.setHeader("Content-Type", "application/json");
        login["uuid"] = JsonTexto(kMascara);
        envio = JsonSerializado(login);
    }

    // Kept in a variable because GravaLogIntegracao reopens the shared registry query, and the
    // failure branch may run after that.
    const double idApiRegistro = Q_ParametrosIntegracao.FieldByName(QStringLiteral("id_integracao_api")).AsFloat();
    QString resposta;
    int status = 0;
    try {
        restResponse = troca(requisicao);
        status = restResponse.status;
        resposta = restResponse.text();
        if (!restResponse.error.isEmpty())
            throw Exception(restResponse.error);
        // With exceptions switched off, text that is not JSON gives a discarded value. That is not
        // an object, so it ends in the same "token not found" failure as an object whose token is
        // missing, empty or not a string.
        const TJson lida = TJson::parse(resposta.toStdString(), nullptr, false);
        const char *const membro = layout == QLatin1String("X") ? "access_token" : "token";
        const auto it = lida.is_object() ? lida.find(membro) : lida.end();
        if (!lida.is_object() || it == lida.end() || !it->is_string() || it->get<std::string>().empty())
            throw Exception(tr("Token não encontrado na resposta"));
        accessToken = JsonQString(it->get<std::string>());
        // The reply that carries the token is about to be logged. The token has to be among the
        // secrets before MaskSecrets runs, or it would stand readable in the log.
        restClient.secrets.append(accessToken);
        GravarTokenIntegracao(TDatabase::Resolve(QStringLiteral("Data_Base")), idApiRegistro, accessToken);
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, status, Numero(), envio,
                           MaskSecrets(resposta, restClient.secrets), QStringLiteral("Atualização Token"));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        const QString respostaMascarada = MaskSecrets(resposta, restClient.secrets);
        vStatusCode = status;
        vRecurso = QStringLiteral("Authenticate");
        vJsonEnvio = envio;
        vIdentificador = QStringLiteral("Validação Token Pendente");
        TChamada login;
        login.registro = tr("a autenticação do romaneio %1").arg(Numero());
        // "GET" is passed although the login is a POST: it leaves the altera flag false, so the
        // sentence for the clerk does not treat the failed login as a change to a record.
        const QString legivel = FraseParaAtendente(restResponse, TFormatoResposta::Json, assuntoDaChamada(login, "GET"));
        exibirLog(tr("Erro ao executar ") + MaskSecrets(legivel, restClient.secrets), CorLog::Vermelho);
        vErro = true;
        // The failed login stamps the login resource: the old token would
        // count as fresh again, so it goes, and the next operation logs in.
        GravarTokenIntegracao(TDatabase::Resolve(QStringLiteral("Data_Base")), idApiRegistro, QString());
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, 999, Numero(), envio, respostaMascarada,
                           QStringLiteral("Atualização Token Falha"));
    }
}

void TMonitoramentoViagens::aplicaAutenticador(HttpRequest &requisicao) const
{
    if (m_autenticador == TAutenticador::Basic)
        requisicao.setBasicAuth(m_usuario, m_senha);
    else if (m_autenticador == TAutenticador::Bearer)
        requisicao.setBearer(accessToken);
}

// Takes the request by value because the loop replaces it: each redirect is worked out from the
// request that produced the latest reply. When the limit is reached, the last reply is returned as
// it is, even if it is another redirect.
HttpResponse TMonitoramentoViagens::troca(HttpRequest requisicao)
{
    HttpResponse resposta = restClient.send(requisicao);
    for (int i = 0; i < kRedirecoes; ++i) {
        const std::optional<HttpRequest> seguinte = HttpClient::Redirect(requisicao, resposta);
        if (!seguinte)
            break;
        requisicao = *seguinte;
        resposta = restClient.send(requisicao);
    }
    return resposta;
}

// ---- One resource call ------------------------------------------------------

namespace {

// The reply as the clerk reads it, as a line of its own: the service's
// text as it came, a failure's sentence in capitals with its full stop.
QString sozinhaDe(const QString &legivel, const QString &recebido)
{
    return legivel == recebido ? legivel : FraseServico(legivel);
}

} // namespace

QString TMonitoramentoViagens::TResposta::sozinha() const
{
    return sozinhaDe(legivel, texto);
}

QString TMonitoramentoViagens::RespostaSozinha() const
{
    return sozinhaDe(m_respostaLegivel, restResponse.text());
}

// Gives a string member without its quotes and any other value as JSON text: 42 becomes "42" and a
// null becomes "null". If the reply is no object or lacks the member, it throws with the reply's
// text. Inside ChamaRecurso's callbacks that exception turns the call into a failure.
QString TMonitoramentoViagens::TResposta::membro(const std::string &nome) const
{
    const QString mensagem = legivel.isEmpty() ? texto : sozinha();
    if (!objeto)
        throw Exception(mensagem);
    const auto it = objeto->find(nome);
    if (it == objeto->end())
        throw Exception(mensagem);
    return it->is_string() ? JsonQString(it->get<std::string>()) : JsonQString(it->dump());
}

// Uses the registry row opened last, so the resource must have been opened before, as ChamaRecurso
// does through VerificaRecurso.
QString TMonitoramentoViagens::EnderecoRecurso(const QList<QPair<QString, QString>> &marcadores) const
{
    return SubstituiMarcadores(Q_ParametrosIntegracao.FieldByName(QStringLiteral("recurso")).AsString(), marcadores);
}

// The value written here is the one ValidaParametrizacao reads at the next operation to decide
// which buttons are allowed.
void TMonitoramentoViagens::GravaStatusMonitoramento(const QString &status)
{
    TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("/*PRG# 6121*/ update kaldo_ven.romaneio set status_monitoramento = :status\n"
                                 " where sequencial_romaneio = :sequencial_romaneio"));
    q.ParamByName(QStringLiteral("status")).SetAsString(status);
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
    q.ExecSQL();
}

// A call that names no record of its own is described by the load list's number. Any layout
// besides "P" and "T", including an empty one, gets the delivery-monitoring wording.
TAssuntoServico TMonitoramentoViagens::assuntoDaChamada(const TChamada &chamada, const QByteArray &verbo) const
{
    TAssuntoServico assunto;
    assunto.registro = chamada.registro.isEmpty() ? tr("o romaneio %1").arg(Numero()) : chamada.registro;
    const QString layout = Layout();
    assunto.consulta = layout == QLatin1String("P")   ? tr("no sistema de roteirização")
                       : layout == QLatin1String("T") ? tr("no sistema de gerenciamento de risco")
                                                      : tr("no sistema de monitoramento de entregas");
    assunto.altera = verbo != "GET";
    return assunto;
}

// Makes one call and leaves the judgement to the callbacks in chamada: sucesso decides, aoSucesso
// stores and linhaFalha words the failure. The result is true only if the resource passed its
// check and the call succeeded. Unless abortaNaVerificacao is set, a resource that failed the
// check is still called, but the method then returns false even when the service accepts the
// request.
bool TMonitoramentoViagens::ChamaRecurso(double AIdAPI, const QString &ARecurso, const TChamada &chamada)
{
    if (!chamada.linhaInicio.isEmpty())
        exibirLog(chamada.linhaInicio, CorLog::Preto);
    const bool verificado = VerificaRecurso(AIdAPI, ARecurso, chamada.rotulo);
    if (!verificado && chamada.abortaNaVerificacao)
        Abort();

    // Clears the previous call's reply, so that a failure before an answer arrives is not
    // explained with old text.
    restResponse = HttpResponse();
    m_respostaLegivel.clear();
    // The suffix is encoded whole, so a "/" in it becomes "%2F" and a "?" becomes "%3F". No "?" is
    // added before the query values either, so the registered address has to bring its own.
    QString endereco = EnderecoRecurso(chamada.marcadores) + QString::fromLatin1(QUrl::toPercentEncoding(chamada.sufixo));
    // Only the values are encoded, the names go as given. The pairs a = "1" and b = "10:30" give
    // "a=1&b=10:30".
    for (qsizetype i = 0; i < chamada.consulta.size(); ++i) {
        // ":" may stand in a query value as it is (the service's dates).
        endereco += (i ? QStringLiteral("&") : QString()) + chamada.consulta[i].first + QLatin1Char('=')
                    + QString::fromLatin1(QUrl::toPercentEncoding(chamada.consulta[i].second, ":"));
    }
    HttpRequest requisicao;
    requisicao.method = chamada.verbo;
    requisicao.url = QUrl(endereco, QUrl::TolerantMode);
    requisicao.timeoutMs = TimeoutMonitoramentoMs();
    if (Layout() == QLatin1String("T"))
        requisicao.setHeader("X-App-Trafegus", CodigoAplicacaoTrafegus(chamada.rotulo).toUtf8());
    // A GET is sent without its body, even if chamada carries one.
    if (chamada.verbo != "GET") {
        requisicao.body = chamada.corpo.toUtf8();
        requisicao.setHeader("Content-Type", "application/json");
    }
    aplicaAutenticador(requisicao);
    const QString envio = chamada.envioApenasUrl ? endereco : chamada.corpo;

    TResposta resposta;
    bool sucesso = false;
    try {
        restResponse = troca(requisicao);
        resposta.status = restResponse.status;
        resposta.texto = restResponse.text();
        // Worded before the error tests below, so the exceptions they throw already have a text
        // for the clerk. The copy in m_respostaLegivel serves RespostaSozinha after the call has
        // ended.
        resposta.legivel = RespostaParaAtendente(restResponse, TFormatoResposta::Json,
                                                 assuntoDaChamada(chamada, requisicao.method));
        m_respostaLegivel = resposta.legivel;
        if (!restResponse.error.isEmpty())
            throw Exception(resposta.sozinha());
        const TJson lida = TJson::parse(resposta.texto.toStdString(), nullptr, false);
        // JSON that is not an object, such as "[1]", fails here. Text that is not JSON at all goes
        // on without an object, so a service that answers in plain words can still be accepted by
        // sucesso.
        if (!lida.is_discarded() && !lida.is_object())
            throw Exception(resposta.sozinha());
        if (lida.is_object())
            resposta.objeto = lida;
        sucesso = chamada.sucesso(resposta);
        if (sucesso) {
            // Set before aoSucesso, so the callback already finds this call's status in the shared
            // field.
            vStatusCode = resposta.status;
            chamada.aoSucesso(resposta, envio);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        // Exceptions from the callbacks end here too: if aoSucesso throws, the call counts as
        // failed although the service accepted it, and the failure line below is shown.
        sucesso = false;
    }
    if (sucesso)
        return verificado;

    // Like falhaRegra, this fills the fields ExecutaBotao logs if the failure goes on to abort.
    // The request text tells a call recorded by its address from one recorded by its body.
    vStatusCode = resposta.status;
    vRecurso = chamada.rotulo;
    vJsonEnvio = chamada.envioApenasUrl ? QStringLiteral("Apenas url: ") + endereco : chamada.corpo;
    vIdentificador = chamada.textoPendente;
    // linhaFalha gets a copy whose texto is the wording for the clerk, so a callback that prints
    // texto does not show the raw reply. The parsed object, if there was one, remains available to
    // it.
    TResposta lida = resposta;
    lida.texto = resposta.legivel;
    exibirLog(chamada.linhaFalha(lida), CorLog::Vermelho);
    if (chamada.abortaNaFalha)
        Abort();
    return false;
}

// ---- Log and helpers --------------------------------------------------------

void TMonitoramentoViagens::exibirLog(const QString &texto, int cor)
{
    // The console has the first claim on a line; the window gets it only when the console does not
    // take it. With neither in place the line is dropped.
    if (LogConsoleMonitoramento(texto, cor))
        return;
    if (linhaJanela)
        linhaJanela(texto, cor);
}

double TMonitoramentoViagens::Sequence(const QString &ANome_Sequence)
{
    return ProximoSequencial(ANome_Sequence);
}

// The specific codes are tested before the general 4xx range, which would otherwise hide their
// messages: 404 points to the URL, 422 gives the general text. Codes outside 400 to 499, such as
// 500, pass without an exception.
void TMonitoramentoViagens::ValidaStatusCode(int status)
{
    if (status == 404 || status == 400)
        throw Exception(tr("Falha de Comunicação, verifique a URL no Cadastro de API"));
    if (status == 403)
        throw Exception(tr("Falha de Comunicação, verifique as regras de Acesso a Internet"));
    if (status == 401)
        throw Exception(tr("Acesso não Autorizado, verifique as Credenciais no Cadastro de API"));
    if (status >= 400 && status <= 499)
        throw Exception(tr("Falha de Comunicação"));
}

// Writes one log line for a resource and, except for the route import, stamps that resource with
// the same time. For the login resource this stamp is the start of the token's 120 minutes. It
// also leaves the shared registry query on the logged resource.
void TMonitoramentoViagens::GravaLogIntegracao(const QString &ANomeRecurso, TTipoOperacaoLog ATipo, double AIdAPI,
                                               int AStatusCode, const QString &AChave, const QString &AJsonEnvio,
                                               const QString &AJsonRetorno, const QString &AIdentificador)
{
    TLinhaLogIntegracao linha;
    const QString palavra = PalavraOperacaoLog(ATipo);
    // The identifier "Atualização Token" with an inclusion becomes "Atualização Token INCLUSÃO".
    linha.identificador = AIdentificador.isEmpty() ? palavra : AIdentificador + QLatin1Char(' ') + palavra;
    linha.situacao = SituacaoIntegracao(AStatusCode, TEscritorLogIntegracao::Monitoramento);

    abreRecurso(AIdAPI, ANomeRecurso);
    // A log line needs the resource's id, so a name that is not registered leaves no line.
    // Returning here also avoids drawing a sequence number for nothing.
    if (Q_ParametrosIntegracao.IsEmpty())
        return;
    linha.idIntegracaoRecurso = Q_ParametrosIntegracao.FieldByName(QStringLiteral("id_integracao_recurso")).AsFloat();
    linha.idIntegracaoLog = Sequence(QStringLiteral("kaldo_mat.sq_integracao_log"));
    linha.timestampLog = CarimboIntegracao(relogio());
    linha.chave = AChave;
    linha.jsonEnvio = MascaraSenhaEnvio(AJsonEnvio);
    linha.jsonRetorno = AJsonRetorno;
    // Layout "T" records the message its steps left in vMsgRetorno; the others record the first
    // 2000 characters of the reply, while jsonRetorno takes it whole.
    linha.mensagemRetorno = Layout() == QLatin1String("T") ? vMsgRetorno : AJsonRetorno.left(2000);
    TDatabase &banco = TDatabase::Resolve(QStringLiteral("Data_Base"));
    InsereLogIntegracao(banco, linha);
    // The route import stamps its own resource once a whole run is stored.
    if (ANomeRecurso.compare(QLatin1String("obterRotas"), Qt::CaseInsensitive) != 0)
        CarimbaRecursoIntegracao(banco, linha.idIntegracaoRecurso, linha.timestampLog, QString());
}

QString TMonitoramentoViagens::getCamposJsonString(const QString &json, const QString &value) const
{
    // The leading "::" picks the free function; without it the call would find this method again
    // and never end.
    return ::getCamposJsonString(json, value);
}

// ---- Operations -------------------------------------------------------------

void TMonitoramentoViagens::RegistraPassos(TOperacao operacao, const QString &layout, TPassos passos)
{
    // Registering the same operation and layout again replaces the earlier steps.
    passosRegistrados().insert({int(operacao), layout}, std::move(passos));
}

// The steps are chosen by the layout in the settings, not by the AIntegracao argument. A pair
// without steps does nothing and reports nothing.
void TMonitoramentoViagens::executaPassos(TOperacao operacao, double AIdAPI)
{
    const auto it = passosRegistrados().constFind({int(operacao), Layout()});
    if (it != passosRegistrados().constEnd())
        (*it)(*this, AIdAPI);
}

// The rules come before the login, so a load list in the wrong status costs no request to the
// service. False means that the reason has already been shown.
bool TMonitoramentoViagens::inicioComum(double AIdAPI, const QString &AIntegracao)
{
    if (!ValidaParametrizacao(AIdAPI, AIntegracao))
        return false;
    return Autenticacao(AIdAPI, QStringLiteral("Authenticate"));
}

QString TMonitoramentoViagens::OperacaoEnvia(double AIdAPI, const QString &AIntegracao)
{
    // vErro is lowered because a failure left by an earlier operation would otherwise stop this
    // one at the test below. The returned text is empty in every case; the outcome reaches the
    // user through the log lines.
    vViagemFaturada = false;
    vErro = false;
    if (!inicioComum(AIdAPI, AIntegracao) || vErro)
        return {};
    executaPassos(TOperacao::Envia, AIdAPI);
    return {};
}

// These operations share one body. Unlike OperacaoEnvia, they neither lower vErro nor test it, so
// a value left by an earlier operation stays in place while their steps run.
#define KALDO_OPERACAO(nome, operacao)                                                                       \
    QString TMonitoramentoViagens::nome(double AIdAPI, const QString &AIntegracao)                           \
    {                                                                                                        \
        if (inicioComum(AIdAPI, AIntegracao))                                                                \
            executaPassos(operacao, AIdAPI);                                                                 \
        return {};                                                                                           \
    }
KALDO_OPERACAO(OperacaoResolve, TOperacao::Resolve)
KALDO_OPERACAO(OperacaoCancela, TOperacao::Cancela)
KALDO_OPERACAO(OperacaoEnviaCarga, TOperacao::EnviaCarga)
KALDO_OPERACAO(OperacaoEnviaPedido, TOperacao::EnviaPedido)
KALDO_OPERACAO(OperacaoRoteirizadorRetorno, TOperacao::RoteirizadorRetorno)
KALDO_OPERACAO(OperacaoRoteirizadorCancelaRotas, TOperacao::RoteirizadorCancelaRotas)
#undef KALDO_OPERACAO

QString TMonitoramentoViagens::OperacaoRoteirizadorCancelaPedidos(double, const QString &)
{
    return {};
}

// ---- Buttons ----------------------------------------------------------------

QString TMonitoramentoViagens::mensagemDaRegra(TRegraMensagem regra, const QString &mensagem) const
{
    if (regra == TRegraMensagem::Nenhuma)
        return mensagem;
    // With a rule in force, the status of the last reply outranks the exception's own text. A 404
    // is reworded only under rule A; under the other rules it keeps the original message.
    const int status = restResponse.status;
    if (status == 404 && regra == TRegraMensagem::A)
        return tr("Falha de Comunicação, verifique a URL no Cadastro de API");
    if (status == 400)
        return tr("Falha de Comunicação, verifique a URL no Cadastro de API");
    if (status == 403)
        return tr("Falha de Comunicação, verifique as regras de Acesso a Internet");
    if (status == 401)
        return tr("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
    // An abort follows a failure whose line was already shown, so its generic text is dropped and
    // not shown as a second message.
    if (mensagem.compare(EAbort().Message(), Qt::CaseInsensitive) == 0)
        return {};
    return mensagem;
}

// Runs one operation from start to end and keeps its exceptions from reaching the button: a
// failure becomes a line on screen and a line in the integration log.
void TMonitoramentoViagens::ExecutaBotao(TOperacao operacao, const QString &acao, TRegraMensagem regra, int corFalha)
{
    // A press that arrives while an operation is running is ignored, not queued.
    if (m_ocupado)
        return;
    // The buttons stay off for the whole operation: its waits and its
    // progress lines run the event loop.
    m_ocupado = true;
    if (aoOcupar)
        aoOcupar(true);
    // The destructor frees the buttons on each way out, including an exception that leaves the
    // method. It runs after the catch block, so they stay off while the failure is being logged.
    // The flag is lowered before aoOcupar is told.
    struct Livre
    {
        TMonitoramentoViagens &m;
        ~Livre()
        {
            m.m_ocupado = false;
            if (m.aoOcupar)
                m.aoOcupar(false);
        }
    } livre{*this};

    // ValidaParametrizacao reads actionButton to pick its status rules, so it must be set before
    // the operation starts. The failure texts are emptied so that this press does not log those of
    // the previous one.
    actionButton = acao;
    vRecurso.clear();
    vJsonEnvio.clear();
    vJsonRetorno.clear();
    vIdentificador.clear();
    const QString layout = Layout();
    try {
        // The layout passed is the one the steps are chosen by, so checks and steps agree. The
        // returned texts are not used.
        switch (operacao) {
        case TOperacao::Envia: OperacaoEnvia(vIdApi, layout); break;
        case TOperacao::Resolve: OperacaoResolve(vIdApi, layout); break;
        case TOperacao::Cancela: OperacaoCancela(vIdApi, layout); break;
        case TOperacao::EnviaCarga: OperacaoEnviaCarga(vIdApi, layout); break;
        case TOperacao::EnviaPedido: OperacaoEnviaPedido(vIdApi, layout); break;
        case TOperacao::RoteirizadorRetorno: OperacaoRoteirizadorRetorno(vIdApi, layout); break;
        case TOperacao::RoteirizadorCancelaRotas: OperacaoRoteirizadorCancelaRotas(vIdApi, layout); break;
        }
    } catch (const std::exception &e) {
        vJsonRetorno = mensagemDaRegra(regra, MensagemFalha(e));
        exibirLog(vJsonRetorno, corFalha);
        // Envia logs under the failure's label; the others under the
        // resource the lookup last stood on.
        const QString nome = operacao == TOperacao::Envia
                                 ? vRecurso
                                 : (Q_ParametrosIntegracao.Active() && !Q_ParametrosIntegracao.IsEmpty()
                                        ? Q_ParametrosIntegracao.FieldByName(QStringLiteral("nome_recurso")).AsString()
                                        : QString());
        // The log has its own guard because the database may be what failed in the first place. An
        // error here is shown as a further line and does not escape from the button.
        try {
            GravaLogIntegracao(nome, TTipoOperacaoLog::Inclusao, vIdApi, vStatusCode, Numero(), vJsonEnvio,
                               vJsonRetorno, vIdentificador);
        } catch (const std::exception &erroLog) {
            exibirLog(MensagemFalha(erroLog), CorLog::Vermelho);
        }
    }
}
