// Layout 'T', trip-risk monitoring: before the trip goes, the service must
// know the load list's vehicle, driver, delivery assistant and carrier. A
// search looks each one up by plate or document and stores the code the
// service has, or sends the entity when it has none; the trip is then
// inserted (MonitoramentoViagensTrafegusViagem.cpp) and confirmed here.
// Every request carries Basic and the service's application code.
#include "integrations/core/MonitoramentoViagensTrafegus.h"

#include "integrations/core/IntegracaoRegistro.h"
#include "platform/core/Exceptions.h"

#include <QRegularExpression>

namespace {

// The two outcomes vMsgRetorno takes in these steps. The searches and sends clear it first, except
// the delivery assistant's, so an empty message means that no outcome was reached yet.
const QString kSucesso = QStringLiteral("Sucesso");
const QString kFalha = QStringLiteral("Falha");

// A send of an entity (vehicle, driver, delivery assistant, carrier): the
// object goes wrapped in a named array, the reply's code is searched by
// name, its problems come in "error".
struct TEnvio
{
    // What differs between the four sends; envia holds what they share. The object has to outlive
    // the exchange, because envia's callbacks refer to it instead of copying it.
    QString rotulo;
    QString linhaInicio;
    QString envoltorio;         // "veiculo": {"veiculo":[object]}
    TJson objeto;
    const char *membroCodigo;   // "codigo_veiculo"
    // Vehicle and driver read "error" of the reply object directly (an
    // "error" that is no array, or none when the code is missing too, fails
    // the exchange); the others search it by name.
    bool erroDireto;
    // The delivery assistant logs every reply first, keeps the return
    // message and lets a refusal go on.
    bool ajudante;
    QString identificador;
    // Two log keys, as the vehicle is logged under the plain load list number on success and under
    // "Romaneio: " and the number on a refusal. The other entities give both the same value.
    QString chaveSucesso, chaveFalha;
    QString linhaSucesso, linhaFalhaTroca;
    // Must be set for every send, since envia calls it without a test and an empty std::function
    // throws when called. An entity with nothing to store gives a function that does nothing.
    std::function<void(const QString &codigo)> grava;
};

// The reply's "error" as the failure lines show it.
QString textoErro(const TEnvio &e, const TTrafegus::TResposta &r)
{
    // Search by name finds "error" at a depth the direct read would miss. The direct read accepts
    // an array only, and gives an empty text when the reply is no object, so it can also be used
    // on a failed exchange.
    if (!e.erroDireto)
        return getCamposJsonString(r.texto, QStringLiteral("error"));
    if (!r.objeto)
        return {};
    const auto it = r.objeto->find("error");
    return it != r.objeto->end() && it->is_array() ? JsonSerializado(*it) : QString();
}

// Sends one entity and judges the reply by its content, not its status: a code under membroCodigo
// is success, anything else a refusal. For a vehicle, {"error":["x"]} passes the sucesso test, has
// no code, shows "Falha! " with the array, sets vErro and is logged with 999. {"error":"x"}
// already fails in the sucesso test.
bool envia(TMonitoramentoViagens &m, double AIdAPI, const QString &ARecurso, const TEnvio &e)
{
    // The delivery assistant comes after the driver in the chain, so clearing here would wipe the
    // driver's outcome.
    if (!e.ajudante)
        m.vMsgRetorno.clear();
    TTrafegus::TChamada chamada;
    chamada.rotulo = e.rotulo;
    chamada.linhaInicio = e.linhaInicio;
    chamada.verbo = "POST";
    chamada.corpo = QStringLiteral("{\"") + e.envoltorio + QStringLiteral("\":[") + JsonSerializado(e.objeto)
                    + QStringLiteral("]}");
    chamada.textoPendente = e.identificador;
    chamada.sucesso = [&e](const TTrafegus::TResposta &r) {
        if (e.erroDireto) {
            TTrafegus::exigeObjeto(r);
            const auto it = r.objeto->find("error");
            if (it != r.objeto->end() && !it->is_array())
                throw Exception(r.sozinha());
        }
        return true;
    };
    chamada.aoSucesso = [&m, &e, AIdAPI, ARecurso](const TTrafegus::TResposta &r, const QString &envio) {
        // This record is written before the reply is judged, with the status the service gave. A
        // refused delivery assistant therefore leaves two records, this one and the 999 one below;
        // an accepted one leaves only this.
        if (e.ajudante)
            m.GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, r.status, e.chaveFalha, envio, r.texto,
                                 e.identificador);
        const QString codigo = getCamposJsonString(r.texto, QLatin1String(e.membroCodigo));
        if (!codigo.isEmpty()) {
            // Storing comes before the success line and the success record, so a failing database
            // update does not leave a message saying that the send went well.
            e.grava(codigo);
            m.exibirLog(e.linhaSucesso, CorLog::Verde);
            if (!e.ajudante) {
                m.vMsgRetorno = kSucesso;
                m.GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, r.status, e.chaveSucesso, envio,
                                     r.texto, e.identificador);
            }
            return;
        }
        // r.objeto can be read without a test because the sucesso function has already run
        // exigeObjeto for erroDireto. The condition's order matters: for the other entities the
        // reply may be no object at all.
        if (e.erroDireto && r.objeto->find("error") == r.objeto->end())
            throw Exception(r.sozinha());
        m.exibirLog(TMonitoramentoViagens::tr("Falha! ") + textoErro(e, r), CorLog::Vermelho);
        if (!e.ajudante) {
            // This flag is what stops the operation's chain. The driver's search returns True even
            // after a refused send, so without it the trip would go on with an unknown driver.
            m.vErro = true;
            m.vMsgRetorno = kFalha;
        }
        // 999 stands in the log instead of the HTTP status, which may well be a success code: the
        // exchange worked, and it was the entity that was refused.
        m.GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, 999, e.chaveFalha, envio, r.texto,
                             e.identificador);
    };
    chamada.linhaFalha = [&m, &e](const TTrafegus::TResposta &r) -> QString {
        if (!e.ajudante)
            m.vMsgRetorno = kFalha;
        return e.linhaFalhaTroca + textoErro(e, r);
    };
    return m.ChamaRecurso(AIdAPI, ARecurso, chamada);
}

// A search by a value appended to the resource's address; the request
// text the failure record keeps is the operation's.
TTrafegus::TChamada busca(const TTrafegus::TFalha &falha, const QString &valor)
{
    TTrafegus::TChamada chamada;
    chamada.rotulo = falha.rotulo;
    // The value ends the address, so a search for plate P asks for the resource's address followed
    // by P. The body is empty for the vehicle and the driver and "{}" for the delivery assistant
    // and the carrier.
    chamada.sufixo = valor;
    chamada.corpo = falha.envio;
    chamada.envioApenasUrl = true;
    chamada.textoPendente = falha.identificador;
    return chamada;
}

// An update of an entity the service knows: PUT to the resource's address
// and a value; only a 200 stores and logs, any other status ends quietly.
struct TAtualizacao
{
    // The strings and functions an update needs besides its resource. As with TEnvio, atualiza's
    // callbacks hold a reference to it, so it has to live until the call returns.
    QString rotulo;
    QString linha;
    QString sufixo;
    TJson objeto;
    QString identificador;
    QString chave;
    std::function<void(const TTrafegus::TResposta &)> grava;
    std::function<QString(const TTrafegus::TResposta &)> linhaFalha;
};

bool atualiza(TMonitoramentoViagens &m, double AIdAPI, const QString &ARecurso, const TAtualizacao &a)
{
    TTrafegus::TChamada chamada;
    chamada.rotulo = a.rotulo;
    chamada.linhaInicio = a.linha;
    chamada.sufixo = a.sufixo;
    chamada.verbo = "PUT";
    chamada.corpo = JsonSerializado(a.objeto);
    chamada.textoPendente = m.Numero();
    // Answering True for every status sends all replies to aoSucesso, where the 200 test sits. A
    // reply with another status thus shows no failure line, and the result of atualiza does not
    // tell it from a stored update.
    chamada.sucesso = [](const TTrafegus::TResposta &) { return true; };
    chamada.aoSucesso = [&m, &a, AIdAPI, ARecurso](const TTrafegus::TResposta &r, const QString &envio) {
        if (r.status != 200)
            return;
        m.exibirLog(a.linha, CorLog::Preto);
        a.grava(r);
        m.GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Alteracao, AIdAPI, r.status, a.chave, envio, r.texto,
                             a.identificador);
    };
    chamada.linhaFalha = a.linhaFalha;
    return m.ChamaRecurso(AIdAPI, ARecurso, chamada);
}

} // namespace

// ---- Shared by the trip-risk resources ---------------------------------------

void TTrafegus::registra(TMonitoramentoViagens &m, const TFalha &falha)
{
    // Copies the failure into the fields of m that describe the last error. The status comes from
    // the response m holds at that moment, so this has to run before another exchange replaces it.
    m.vStatusCode = m.restResponse.status;
    m.vRecurso = falha.rotulo;
    m.vJsonEnvio = falha.envio;
    m.vIdentificador = falha.identificador;
    if (falha.marcaFalha)
        m.vMsgRetorno = kFalha;
}

// Runs the exchange without judging it: sucesso accepts each reply and keeps a copy, which is
// returned for the caller to examine under guardado. A send started by that examination then runs
// after the search's own ChamaRecurso has ended, not inside its callback. If no reply came
// through, an exception leaves this function, so the caller can count on having one.
TTrafegus::TResposta TTrafegus::troca(TMonitoramentoViagens &m, double AIdAPI, const QString &ARecurso,
                                      TChamada chamada, const TFalha &falha, bool statusPrimeiro, QString *envio)
{
    TResposta lida;
    chamada.sucesso = [&lida](const TResposta &r) {
        lida = r;
        return true;
    };
    chamada.aoSucesso = [envio](const TResposta &, const QString &enviado) {
        // Callers pass a pointer when they need the request text for their log record; null means
        // that it is not wanted.
        if (envio)
            *envio = enviado;
    };
    chamada.linhaFalha = [&m, &falha](const TResposta &) {
        registra(m, falha);
        return falha.linha();
    };
    // Makes ChamaRecurso return False on failure, so that the exception is chosen below. Left on,
    // the order of the checks after the call would not apply.
    chamada.abortaNaFalha = false;
    if (m.ChamaRecurso(AIdAPI, ARecurso, chamada))
        return lida;
    // A transport error comes first, since there is no status worth judging then. With
    // statusPrimeiro the status check gets its say next, and the raw reply is thrown if that check
    // lets it pass.
    if (!m.restResponse.error.isEmpty())
        throw Exception(m.RespostaSozinha());
    if (statusPrimeiro)
        m.ValidaStatusCode(m.restResponse.status);
    throw Exception(m.RespostaSozinha());
}

// Runs the judgement of a reply and makes its failures look like those of the exchange: fields
// filled, red line shown, exception passed on. A send made inside julga is covered too, so when it
// throws, vRecurso ends up naming the search that started it, not the send.
bool TTrafegus::guardado(TMonitoramentoViagens &m, const TFalha &falha, const std::function<bool()> &julga)
{
    try {
        return julga();
    } catch (...) {
        registra(m, falha);
        m.exibirLog(falha.linha(), CorLog::Vermelho);
        throw;
    }
}

void TTrafegus::exigeObjeto(const TResposta &resposta)
{
    if (!resposta.objeto)
        throw Exception(resposta.sozinha());
}

// Gives an empty text for a closed or empty query, so callers can build requests without testing
// first. The price is that a missing row and a blank field look the same.
QString TTrafegus::campo(const TQuery &q, const QString &nome)
{
    return q.Active() && !q.IsEmpty() ? q.FieldByName(nome).AsString() : QString();
}

// Like campo, but it keeps the field's own type for use as a query parameter. A missing row gives
// an invalid QVariant, not an empty text.
QVariant TTrafegus::valor(const TQuery &q, const QString &nome)
{
    return q.Active() && !q.IsEmpty() ? q.FieldByName(nome).Value() : QVariant();
}

// Runs one statement with its own query object, leaving the cursors of the queries in m where they
// are. The names in valores must match the statement's parameters.
void TTrafegus::executa(const QString &sql, const QList<QPair<QString, QVariant>> &valores)
{
    TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    for (const auto &[nome, v] : valores)
        q.ParamByName(nome).SetValue(v);
    q.ExecSQL();
}

// The vehicle is taken from the current row of Q_Romaneio, not from the reply, so the query must
// still stand on the load list whose plate was searched.
void TTrafegus::gravaCodigoVeiculo(const TMonitoramentoViagens &m, const QString &codigo)
{
    executa(QStringLiteral("/*PRG# 6122*/ update kaldo_fro.equipamento set id_integracao_trafegus = :codigo\n"
                           " where codigo_equipamento = :codigo_equipamento"),
            {{QStringLiteral("codigo"), codigo},
             {QStringLiteral("codigo_equipamento"), valor(m.Q_Romaneio, QStringLiteral("codigo_veiculo"))}});
}

// Drivers and delivery assistants share this column. If the same person is both on a load list,
// the delivery assistant's code is written later and replaces the driver's.
void TTrafegus::gravaCodigoPessoa(const QVariant &idEntidade, const QString &codigo)
{
    executa(QStringLiteral("/*PRG# 6122*/ update kaldo_rh.funcionario set id_motorista_trafegus = :codigo\n"
                           " where id_entidade = :id_entidade"),
            {{QStringLiteral("codigo"), codigo}, {QStringLiteral("id_entidade"), idEntidade}});
}

// Checks that the driver resource is configured before a request is built. The stored name is
// compared with the upper-case form, so "BuscarMotorista" matches only a nome_recurso of
// "BUSCARMOTORISTA". Missing login data is examined before the missing resource; as campo gives
// empty texts for an empty query, that case enters the login branch as well.
void TTrafegus::verificaRecursoMotorista(TMonitoramentoViagens &m, double AIdAPI, const QString &ARecurso)
{
    m.abreRecurso(AIdAPI, ARecurso);
    if (campo(m.Q_ParametrosIntegracao, QStringLiteral("nome_recurso")) == ARecurso.toUpper())
        return;  // ChamaRecurso checks the login data
    const QString rotulo = QStringLiteral("BuscarMotorista");
    if (campo(m.Q_ParametrosIntegracao, QStringLiteral("usuario")).isEmpty()
        || campo(m.Q_ParametrosIntegracao, QStringLiteral("senha")).isEmpty())
        m.falhaRegra(rotulo, QStringLiteral("Autenticação Pendente"),
                     TMonitoramentoViagens::tr("Atenção, recurso login não parametrizado no Console de Integração"));
    // No request was sent at this point, so there is no HTTP status or body to report: 999 and an
    // empty text take their places.
    m.vStatusCode = 999;
    m.vRecurso = rotulo;
    m.vJsonEnvio.clear();
    m.vIdentificador = QStringLiteral("Recurso Pendente");
    m.vErro = true;
    throw Exception(TMonitoramentoViagens::tr("Atenção, recurso ") + ARecurso
                    + TMonitoramentoViagens::tr(" não parametrizado na API ") + TextoNumeroModulo(AIdAPI)
                    + TMonitoramentoViagens::tr(", verifique no console de Integração."));
}

QString TMonitoramentoViagens::CodigoAplicacaoTrafegus(const QString &rotulo)
{
    // Exactly three digits: "012" passes, "12" and "0123" do not. The code stays a text
    // throughout, which keeps a leading zero.
    static const QRegularExpression tresDigitos(QStringLiteral("^[0-9]{3}$"));
    const QString codigo = CodigoAplicacaoMonitoramento();
    if (tresDigitos.match(codigo).hasMatch())
        return codigo;
    falhaRegra(rotulo, QStringLiteral("Código de Aplicação Pendente"),
               tr("Atenção, código de aplicação do Trafegus não configurado: informe os três dígitos da aplicação "
                  "na configuração MonitoramentoViagemCodigoAplicacao"));
    // Must not return, as no value follows it for the caller.
    Abort();
}

// ---- The operations' steps ------------------------------------------------------

void RegistraPassosTrafegus()
{
    using Op = TMonitoramentoViagens::TOperacao;
    const QString t = QStringLiteral("T");
    // The order carries the data: the searches store the codes of vehicle and people, the trip is
    // inserted next, and the confirmation needs the inserted trip's id. The delivery assistant's
    // step is skipped unless possui_entregador is "1", and a refusal of that send does not set
    // vErro, so the carrier's step still follows.
    TMonitoramentoViagens::RegistraPassos(Op::Envia, t, [](TMonitoramentoViagens &m, double idApi) {
        // A step that returns False stops, and so does a failure it marks.
        const auto segue = [&m](bool resultado) { return resultado && !m.vErro; };
        if (!segue(m.BuscarVeiculoTrafegus(idApi, QStringLiteral("BuscarVeiculo")))
            || !segue(m.BuscarMotorista(idApi, QStringLiteral("BuscarMotorista"))))
            return;
        if (TTrafegus::campo(m.Q_BuscaAjudanteRomaneio, QStringLiteral("possui_entregador")) == QLatin1String("1")
            && !segue(m.BuscarAjudante(idApi, QStringLiteral("BuscarAjudante"))))
            return;
        if (!segue(m.BuscarTransportador(idApi, QStringLiteral("BuscarTransportador")))
            || !segue(m.InserirViagem(idApi, QStringLiteral("InserirViagem"))))
            return;
        m.AtualizarViagem(idApi, QStringLiteral("AtualizarViagem"));
    });
    // Status "1" is the only one with something left to do: AtualizarViagem stores "2" when it
    // succeeds, after which this operation does nothing.
    TMonitoramentoViagens::RegistraPassos(Op::Resolve, t, [](TMonitoramentoViagens &m, double idApi) {
        if (m.StatusRomaneio() == QLatin1String("1"))
            m.AtualizarViagem(idApi, QStringLiteral("AtualizarViagem"));
    });
    TMonitoramentoViagens::RegistraPassos(Op::Cancela, t, [](TMonitoramentoViagens &m, double idApi) {
        const QString s = m.StatusRomaneio();
        if (s == QLatin1String("1") || s == QLatin1String("2"))
            m.CancelarViagem(idApi, QStringLiteral("cancelarViagem"));
    });
    TMonitoramentoViagens::RegistraGrupoQuerys(QStringLiteral("CarregaDadosRomaneio"), [](TMonitoramentoViagens &m) {
        // The queries have to be prepared before they can be reopened for the load list.
        // Q_BuscaAjudanteRomaneio must be loaded by the time of Envia, which reads
        // possui_entregador from it.
        TTrafegus::preparaQuerys(m);
        TTrafegus::reabreRomaneio(m, m.Q_BuscaAjudanteRomaneio);
        TTrafegus::reabreRomaneio(m, m.Q_InserirViagemTrafegus);
    });
}

// ---- Searches -------------------------------------------------------------------

bool TMonitoramentoViagens::BuscarVeiculoTrafegus(double AIdAPI, const QString &ARecurso)
{
    exibirLog(tr("Buscando veículo"), CorLog::Preto);
    const QString placa = TTrafegus::campo(Q_Romaneio, QStringLiteral("placa_veiculo"));
    const QString identificador = QStringLiteral("BuscarVeiculo Placa: ") + placa;
    // The line is a function, not a text, because RespostaLegivel has to read the response as it
    // is when the failure happens; here no request has been sent yet.
    const TTrafegus::TFalha falha{QStringLiteral("BuscarVeiculo"), QString(), identificador,
                                  [this]() -> QString { return tr("Atenção! Falha na Busca de Veículo - ") + RespostaLegivel(); }};
    QString endereco;
    const TResposta r = TTrafegus::troca(*this, AIdAPI, ARecurso, busca(falha, placa), falha, true, &endereco);
    return TTrafegus::guardado(*this, falha, [&] {
        // Status before object, matching the True given to troca: a refused status is reported as
        // such even when the body is no JSON object. The driver and the delivery assistant use the
        // opposite order.
        ValidaStatusCode(r.status);
        TTrafegus::exigeObjeto(r);
        vMsgRetorno.clear();
        const QString codigo = getCamposJsonString(r.texto, QStringLiteral("codigo"));
        if (codigo.isEmpty()) {
            exibirLog(tr("Veículo não encontrado, iniciando inclusão do veículo"), CorLog::Preto);
            // The send's own result is returned, so a vehicle that could not be sent stops the
            // chain here. A vehicle the service knows has only its code stored; its data is not
            // sent again.
            return EnviarVeiculoTrafegus(AIdAPI, QStringLiteral("EnviarVeiculo"));
        }
        exibirLog(tr("Veículo encontrado, iniciando atualização do veículo"), CorLog::Verde);
        vMsgRetorno = kSucesso;
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Consulta, AIdAPI, r.status, Numero(), endereco, r.texto,
                           identificador);
        TTrafegus::gravaCodigoVeiculo(*this, codigo);
        return true;
    });
}

bool TMonitoramentoViagens::BuscarMotorista(double AIdAPI, const QString &ARecurso)
{
    exibirLog(tr("Buscando motorista"), CorLog::Preto);
    // Comes before the message is cleared and before troca, so a missing configuration is reported
    // in its own words and not as a failed search.
    TTrafegus::verificaRecursoMotorista(*this, AIdAPI, ARecurso);
    vMsgRetorno.clear();
    const QString identificador = QStringLiteral("BuscarMotorista Romaneio: ") + Numero();
    const TTrafegus::TFalha falha{QStringLiteral("BuscarMotorista"), QString(), identificador,
                                  [this]() -> QString { return tr("Atenção! Falha na Busca de Motorista - ") + RespostaLegivel(); }};
    QString endereco;
    const TResposta r = TTrafegus::troca(*this, AIdAPI, ARecurso,
                                         busca(falha, TTrafegus::campo(Q_Romaneio, QStringLiteral("cpf_cnpj_motorista"))),
                                         falha, false, &endereco);
    return TTrafegus::guardado(*this, falha, [&] {
        TTrafegus::exigeObjeto(r);
        ValidaStatusCode(r.status);
        const QString codigo = getCamposJsonString(r.texto, QStringLiteral("codigo"));
        if (codigo.isEmpty()) {
            exibirLog(tr("Motorista não encontrado, iniciando inclusão do motorista"), CorLog::Preto);
            // The result is not passed on. A refusal reaches the chain through vErro, which envia
            // sets and the chain tests after this method returns True.
            EnviarMotorista(AIdAPI, QStringLiteral("EnviarMotorista"));
            return true;
        }
        exibirLog(tr("Motorista encontrado, iniciando atualização do motorista"), CorLog::Verde);
        vMsgRetorno = kSucesso;
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Consulta, AIdAPI, r.status,
                           TTrafegus::campo(Q_Romaneio, QStringLiteral("id_entidade_motorista")), endereco, r.texto,
                           identificador);
        TTrafegus::gravaCodigoPessoa(TTrafegus::valor(Q_Romaneio, QStringLiteral("id_entidade_motorista")), codigo);
        return true;
    });
}

bool TMonitoramentoViagens::BuscarAjudante(double AIdAPI, const QString &ARecurso)
{
    exibirLog(tr("Buscando Ajudante"), CorLog::Preto);
    const QString identificador = QStringLiteral("BuscarAjudante Romaneio:") + Numero();
    TTrafegus::TFalha falha{QStringLiteral("BuscarAjudante"), QStringLiteral("{}"), identificador,
                            [this]() -> QString { return tr("Atenção! Falha na Busca do Ajudante - ") + RespostaLegivel(); }};
    // A failed search of the delivery assistant leaves vMsgRetorno as the driver's step set it.
    // The exception is still raised, so the operation ends all the same.
    falha.marcaFalha = false;
    QString endereco;
    const TResposta r = TTrafegus::troca(
        *this, AIdAPI, ARecurso,
        busca(falha, TTrafegus::campo(Q_BuscaAjudanteRomaneio, QStringLiteral("cpf_cnpj_entregador"))), falha, false,
        &endereco);
    return TTrafegus::guardado(*this, falha, [&] {
        TTrafegus::exigeObjeto(r);
        ValidaStatusCode(r.status);
        // Logged before the code is looked for, so found and not found both leave a search record.
        // The other searches log only when the entity was found.
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Consulta, AIdAPI, r.status,
                           TTrafegus::campo(Q_BuscaAjudanteRomaneio, QStringLiteral("id_entidade_entregador")), endereco,
                           r.texto, identificador);
        if (getCamposJsonString(r.texto, QStringLiteral("codigo")).isEmpty()) {
            exibirLog(tr("Ajudante não encontrado, iniciando inclusão do ajudante"), CorLog::Verde);
            EnviarAjudante(AIdAPI, QStringLiteral("EnviarAjudante"));
            return true;
        }
        exibirLog(tr("Ajudante encontrado, iniciando atualização do ajudante"), CorLog::Preto);
        // The reply object's own "codigo": a code found only deeper fails here.
        TTrafegus::gravaCodigoPessoa(TTrafegus::valor(Q_BuscaAjudanteRomaneio, QStringLiteral("id_entidade_entregador")),
                                     r.membro("codigo"));
        return true;
    });
}

bool TMonitoramentoViagens::BuscarTransportador(double AIdAPI, const QString &ARecurso)
{
    exibirLog(tr("Buscando Transportador"), CorLog::Preto);
    // Q_InserirViagemTrafegus is reopened here because it supplies the carrier's document, both
    // for this search and for EnviarTransportador, which reads the same row without opening it.
    TTrafegus::preparaQuerys(*this);
    TTrafegus::reabreRomaneio(*this, Q_InserirViagemTrafegus);
    vMsgRetorno.clear();
    const QString documento = TTrafegus::campo(Q_InserirViagemTrafegus, QStringLiteral("documento_transportador"));
    const QString identificador = QStringLiteral("BuscarTransportador Romaneio: ") + Numero();
    const TTrafegus::TFalha falha{QStringLiteral("BuscarTransportador"), QStringLiteral("{}"), identificador,
                                  [this]() -> QString { return tr("Atenção! Falha na Busca do Transportador - ") + RespostaLegivel(); }};
    QString endereco;
    const TResposta r = TTrafegus::troca(*this, AIdAPI, ARecurso, busca(falha, documento), falha, true, &endereco);
    return TTrafegus::guardado(*this, falha, [&] {
        ValidaStatusCode(r.status);
        if (getCamposJsonString(r.texto, QStringLiteral("codigo")).isEmpty()) {
            exibirLog(tr("Transportador não encontrado, iniciando inclusão do transportador"), CorLog::Verde);
            return EnviarTransportador(AIdAPI, QStringLiteral("EnviarTransportador"));
        }
        exibirLog(tr("Transportador encontrado"), CorLog::Verde);
        // Unlike the other searches, a found carrier has no code stored locally; the search only
        // makes sure that the service knows it.
        vMsgRetorno = kSucesso;
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Consulta, AIdAPI, r.status, documento, endereco, r.texto,
                           identificador);
        return true;
    });
}

// ---- Sends ----------------------------------------------------------------------

bool TMonitoramentoViagens::EnviarVeiculoTrafegus(double AIdAPI, const QString &ARecurso)
{
    const QString placa = TTrafegus::campo(Q_Romaneio, QStringLiteral("placa_veiculo"));
    TEnvio e;
    e.rotulo = QStringLiteral("EnviarVeiculo");
    e.linhaInicio = tr("Enviando veículo");
    e.envoltorio = QStringLiteral("veiculo");
    e.objeto["placa"] = JsonTexto(placa);
    e.objeto["tipo_veiculo"] = JsonTexto(TTrafegus::campo(Q_Romaneio, QStringLiteral("tipo_rodado")));
    e.membroCodigo = "codigo_veiculo";
    e.erroDireto = true;
    e.ajudante = false;
    e.identificador = QStringLiteral("EnviarVeiculo Placa: ") + placa;
    e.chaveSucesso = Numero();
    e.chaveFalha = QStringLiteral("Romaneio: ") + Numero();
    e.linhaSucesso = tr("Veículo enviado com sucesso!");
    e.linhaFalhaTroca = tr("Atenção! Falha no Envio de Veículo - ");
    // The code goes to the vehicle of the current load list row, so nothing between here and the
    // reply may move Q_Romaneio.
    e.grava = [this](const QString &codigo) { TTrafegus::gravaCodigoVeiculo(*this, codigo); };
    return envia(*this, AIdAPI, ARecurso, e);
}

bool TMonitoramentoViagens::EnviarMotorista(double AIdAPI, const QString &ARecurso)
{
    TEnvio e;
    e.rotulo = QStringLiteral("EnviarMotorista");
    e.linhaInicio = tr("Enviando Motorista");
    e.envoltorio = QStringLiteral("motorista");
    e.objeto["cpf_motorista"] = JsonTexto(TTrafegus::campo(Q_Romaneio, QStringLiteral("cpf_cnpj_motorista")));
    e.objeto["nome"] = JsonTexto(TTrafegus::campo(Q_Romaneio, QStringLiteral("nome")));
    e.membroCodigo = "codigo_motorista";
    e.erroDireto = true;
    e.ajudante = false;
    e.identificador = QStringLiteral("EnviarMotorista Romaneio: ") + Numero();
    e.chaveSucesso = e.chaveFalha = TTrafegus::campo(Q_Romaneio, QStringLiteral("id_entidade_motorista"));
    e.linhaSucesso = tr("Motorista enviado com sucesso!");
    e.linhaFalhaTroca = tr("Atenção! Falha no Envio do Motorista - ");
    // Read before the exchange and captured by value, so the code is stored for the person who was
    // sent, wherever the query stands when the reply is handled.
    const QVariant entidade = TTrafegus::valor(Q_Romaneio, QStringLiteral("id_entidade_motorista"));
    e.grava = [entidade](const QString &codigo) { TTrafegus::gravaCodigoPessoa(entidade, codigo); };
    return envia(*this, AIdAPI, ARecurso, e);
}

bool TMonitoramentoViagens::EnviarAjudante(double AIdAPI, const QString &ARecurso)
{
    TEnvio e;
    e.rotulo = QStringLiteral("EnviarAjudante");
    e.linhaInicio = tr("Enviando ajudante");
    e.envoltorio = QStringLiteral("ajudante");
    e.objeto["cpf_ajudante"] = JsonTexto(TTrafegus::campo(Q_BuscaAjudanteRomaneio, QStringLiteral("cpf_cnpj_entregador")));
    e.objeto["nome"] = JsonTexto(TTrafegus::campo(Q_BuscaAjudanteRomaneio, QStringLiteral("entregador_nome")));
    // The reply names the assistant's code differently from the object sent: "ajudante" goes out,
    // "codigo_embarcador" comes back. A search for "codigo_ajudante" would take an accepted
    // assistant for a refused one.
    e.membroCodigo = "codigo_embarcador";
    e.erroDireto = false;
    e.ajudante = true;
    e.identificador = QStringLiteral("EnviarAjudante Romaneio: ") + Numero();
    e.chaveSucesso = e.chaveFalha = TTrafegus::campo(Q_BuscaAjudanteRomaneio, QStringLiteral("id_entidade_entregador"));
    e.linhaSucesso = tr("Ajudante enviado com sucesso!");
    e.linhaFalhaTroca = tr("Atenção! Falha no Envio do Ajudante - ");
    const QVariant entidade = TTrafegus::valor(Q_BuscaAjudanteRomaneio, QStringLiteral("id_entidade_entregador"));
    e.grava = [entidade](const QString &codigo) { TTrafegus::gravaCodigoPessoa(entidade, codigo); };
    return envia(*this, AIdAPI, ARecurso, e);
}

bool TMonitoramentoViagens::EnviarTransportador(double AIdAPI, const QString &ARecurso)
{
    // Needs Q_InserirViagemTrafegus open on the load list, as BuscarTransportador leaves it. On a
    // closed query the texts would be empty and the request would still be sent.
    const QString documento = TTrafegus::campo(Q_InserirViagemTrafegus, QStringLiteral("documento_transportador"));
    const QString razaoSocial = TTrafegus::campo(Q_InserirViagemTrafegus, QStringLiteral("razao_social"));
    TEnvio e;
    e.rotulo = QStringLiteral("EnviarTransportador");
    e.linhaInicio = tr("Enviando Transportador");
    e.envoltorio = QStringLiteral("transportador");
    e.objeto["documento_transportador"] = JsonTexto(documento);
    e.objeto["tipo_pessoa"] = "pjur";
    e.objeto["nome"] = JsonTexto(razaoSocial);
    e.objeto["razao_social"] = JsonTexto(razaoSocial);
    e.membroCodigo = "codigo_transportador";
    e.erroDireto = false;
    e.ajudante = false;
    e.identificador = QStringLiteral("EnviarTransportador Romaneio: ") + Numero();
    e.chaveSucesso = e.chaveFalha = documento;
    e.linhaSucesso = tr("Transportador enviado com sucesso!");
    e.linhaFalhaTroca = tr("Atenção! Falha no Envio do Transportador - ");
    // Nothing is stored for a carrier, but the function still has to exist because envia calls it
    // when a code comes.
    e.grava = [](const QString &) {};
    return envia(*this, AIdAPI, ARecurso, e);
}

// ---- Updates (no operation calls them) ------------------------------------------

bool TMonitoramentoViagens::AtualizarVeiculo(double AIdAPI, const QString &ARecurso)
{
    const QString placa = TTrafegus::campo(Q_Romaneio, QStringLiteral("placa_veiculo"));
    TAtualizacao a;
    a.rotulo = QStringLiteral("AtualizarVeiculo");
    a.linha = tr("Atualizando veículo");
    a.sufixo = placa;
    a.objeto["placa"] = JsonTexto(placa);
    a.objeto["tipo_veiculo"] = JsonTexto(TTrafegus::campo(Q_Romaneio, QStringLiteral("tipo_rodado")));
    a.identificador = placa;
    a.chave = Numero();
    a.grava = [this](const TResposta &r) {
        TTrafegus::gravaCodigoVeiculo(*this, getCamposJsonString(r.texto, QStringLiteral("codigo")));
    };
    a.linhaFalha = [](const TResposta &r) { return r.texto; };
    return atualiza(*this, AIdAPI, ARecurso, a);
}

bool TMonitoramentoViagens::AtualizarMotorista(double AIdAPI, const QString &ARecurso)
{
    TAtualizacao a;
    a.rotulo = QStringLiteral("AtualizarMotorista");
    a.linha = tr("Atualizando motorista");
    // The address takes the service's own code of the driver, which an earlier search or send
    // stored, and Q_Romaneio must have been opened since then to show it. The vehicle and the
    // delivery assistant are addressed by plate and document instead.
    a.sufixo = TTrafegus::campo(Q_Romaneio, QStringLiteral("id_motorista_trafegus"));
    a.objeto["cpf_motorista"] = JsonTexto(TTrafegus::campo(Q_Romaneio, QStringLiteral("cpf_cnpj_motorista")));
    a.objeto["nome"] = JsonTexto(TTrafegus::campo(Q_Romaneio, QStringLiteral("nome")));
    a.identificador = Numero();
    a.chave = TTrafegus::campo(Q_Romaneio, QStringLiteral("id_entidade_motorista"));
    const QVariant entidade = TTrafegus::valor(Q_Romaneio, QStringLiteral("id_entidade_motorista"));
    a.grava = [entidade](const TResposta &r) { TTrafegus::gravaCodigoPessoa(entidade, r.membro("codigo")); };
    a.linhaFalha = [](const TResposta &r) -> QString { return tr("Atenção! Falha na Atualização do Motorista - ") + r.texto; };
    return atualiza(*this, AIdAPI, ARecurso, a);
}

bool TMonitoramentoViagens::AtualizarAjudante(double AIdAPI, const QString &ARecurso)
{
    const QString cpf = TTrafegus::campo(Q_BuscaAjudanteRomaneio, QStringLiteral("cpf_cnpj_entregador"));
    TAtualizacao a;
    a.rotulo = QStringLiteral("AtualizarAjudante");
    a.linha = tr("Atualizando judante");
    a.sufixo = cpf;
    a.objeto["cpf_ajudante"] = JsonTexto(cpf);
    a.objeto["nome"] = JsonTexto(TTrafegus::campo(Q_BuscaAjudanteRomaneio, QStringLiteral("entregador_nome")));
    a.identificador = Numero();
    a.chave = TTrafegus::campo(Q_BuscaAjudanteRomaneio, QStringLiteral("id_entidade_entregador"));
    const QVariant entidade = TTrafegus::valor(Q_BuscaAjudanteRomaneio, QStringLiteral("id_entidade_entregador"));
    // The update's reply is read under "codigo_embarcador", as the send's is, while the search's
    // reply uses "codigo". membro looks at the reply object's own members only.
    a.grava = [entidade](const TResposta &r) { TTrafegus::gravaCodigoPessoa(entidade, r.membro("codigo_embarcador")); };
    a.linhaFalha = [](const TResposta &r) -> QString { return tr("Atenção! Falha na Atualização do Ajudante - ") + r.texto; };
    return atualiza(*this, AIdAPI, ARecurso, a);
}

// ---- Trip confirmation ----------------------------------------------------------

bool TMonitoramentoViagens::AtualizarViagem(double AIdAPI, const QString &ARecurso)
{
    exibirLog(tr("Efetivando Viagem"), CorLog::Preto);
    // Reopened so that id_viagem_trafegus is read as it stands in the database now. In Envia the
    // trip was inserted just before, and the rows loaded at the start would not show its id.
    TTrafegus::reabreRomaneio(*this, Q_Romaneio);
    vMsgRetorno.clear();
    TChamada chamada;
    chamada.rotulo = QStringLiteral("AtualizarViagem");
    chamada.marcadores = {{QStringLiteral(":id_viagem"), TTrafegus::campo(Q_Romaneio, QStringLiteral("id_viagem_trafegus"))}};
    chamada.verbo = "PUT";
    chamada.corpo = QStringLiteral(" {\"status_viagem\": {\"id_novo_status\": 1}}");
    chamada.textoPendente = QStringLiteral("Efetivando viagem Pendente");
    // Any reply is judged by its status alone.
    chamada.sucesso = [](const TResposta &) { return true; };
    chamada.aoSucesso = [this, AIdAPI, ARecurso](const TResposta &r, const QString &envio) {
        // Only 201 confirms the trip; even a 200 takes the red branch. The stored status is then
        // left alone, so a trip at "1" can be confirmed again through Resolve. Both outcomes are
        // logged below with the status received.
        if (r.status == 201) {
            GravaStatusMonitoramento(QStringLiteral("2"));
            exibirLog(tr("Viagem Efetivada com sucesso!"), CorLog::Verde);
            vMsgRetorno = kSucesso;
        } else {
            exibirLog(r.sozinha(), CorLog::Vermelho);
            vMsgRetorno = kFalha;
        }
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, r.status, Numero(), envio, r.texto,
                           QStringLiteral("Efetivando viagem"));
    };
    chamada.linhaFalha = [this](const TResposta &r) -> QString {
        // Set while the failure line is being built, so the error fields name "efetivarviagem" and
        // not the label given in rotulo.
        vRecurso = QStringLiteral("efetivarviagem");
        vMsgRetorno = kFalha;
        return tr("Atenção! Falha na efetivação da viagem - ") + r.texto;
    };
    return ChamaRecurso(AIdAPI, ARecurso, chamada);
}
