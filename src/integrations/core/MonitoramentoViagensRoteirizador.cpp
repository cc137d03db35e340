// Layout 'P', routing and load release: the loading of the load list's
// orders is confirmed against the service's route (status 1), the trip's
// release is requested (2) and consulted until it is done (3); a released
// trip's release can be reverted (back to 0).
#include "integrations/core/IntegracaoRegistro.h"
#include "integrations/core/MonitoramentoViagens.h"


namespace {

// The route of the load list's first order ("0" without one).
QString idRoute(const TMonitoramentoViagens &m)
{
    // FieldByName reads the row the query stands on, so Q_Romaneio has to be open and positioned
    // on the load list before a release call is built. The "0" covers a closed or empty query
    // only; a row whose rota_monitoramento_id is blank gives an empty text instead.
    if (!m.Q_Romaneio.Active() || m.Q_Romaneio.IsEmpty())
        return QStringLiteral("0");
    return m.Q_Romaneio.FieldByName(QStringLiteral("rota_monitoramento_id")).AsString();
}

} // namespace

// Ties the layout's calls to the three operations. The stored status is the link between them:
// each call that succeeds writes the next value, and Resolve reads it back to choose its step. A
// trip therefore moves over several operations, not within one.
void RegistraPassosRoteirizador()
{
    using Op = TMonitoramentoViagens::TOperacao;
    const QString p = QStringLiteral("P");
    // The release is requested only when the loading was confirmed, as it builds on that
    // confirmation. The consultation is not part of this chain; it is left to Resolve, because the
    // service finishes a release in its own time.
    TMonitoramentoViagens::RegistraPassos(Op::Envia, p, [](TMonitoramentoViagens &m, double idApi) {
        m.exibirLog(TMonitoramentoViagens::tr("Integração Monitoramento de Viagens.."), CorLog::Preto);
        if (m.ConfirmarCarregamento(idApi, QStringLiteral("confirmarCarregamento")))
            m.LiberarViagem(idApi, QStringLiteral("consultarliberacaoViagem"));
    });
    // Picks up where the stored status says the trip stopped. Status "1" means the loading was
    // confirmed but no release was accepted, so the release is requested again; "2" means it was
    // accepted, so it is consulted. With another status, such as "0" or "3", nothing is called.
    TMonitoramentoViagens::RegistraPassos(Op::Resolve, p, [](TMonitoramentoViagens &m, double idApi) {
        const QString s = m.StatusRomaneio();
        if (s == QLatin1String("1"))
            m.LiberarViagem(idApi, QStringLiteral("liberarViagem"));
        else if (s == QLatin1String("2"))
            m.ConsultarLiberacaoViagem(idApi, QStringLiteral("consultaliberacaoViagem"));
    });
    // No status is tested before the reversal is requested; the reply decides whether anything
    // changes here.
    TMonitoramentoViagens::RegistraPassos(Op::Cancela, p, [](TMonitoramentoViagens &m, double idApi) {
        m.ReverterLiberacaoViagem(idApi, QStringLiteral("reverterliberacaoViagem"));
    });
}

// Sends one route object inside an array. For route R with points A and B the body is
// [{"idRoute":"R","pois":["A","B"]}]. Without rows it still goes out, with an empty route and an
// empty list.
bool TMonitoramentoViagens::ConfirmarCarregamento(double AIdAPI, const QString &ARecurso)
{
    TJson rota = TJson::object();
    TJson pois = TJson::array();
    // From the current row on, as the parameter check left the query.
    if (Q_ValidaRotaMonitoramentoPOI.Active() && !Q_ValidaRotaMonitoramentoPOI.IsEmpty()) {
        rota["idRoute"] = JsonTexto(Q_ValidaRotaMonitoramentoPOI.FieldByName(QStringLiteral("rota_monitoramento_id")).AsString());
        // The loop leaves the query at its end and nothing rewinds it here. A second call without
        // running the parameter check again would find the query not empty, but would collect no
        // points.
        for (; !Q_ValidaRotaMonitoramentoPOI.Eof(); Q_ValidaRotaMonitoramentoPOI.Next())
            pois.push_back(JsonTexto(Q_ValidaRotaMonitoramentoPOI.FieldByName(QStringLiteral("rota_monitoramento_poi")).AsString()));
    } else {
        rota["idRoute"] = "";
    }
    rota["pois"] = pois;

    TChamada chamada;
    chamada.rotulo = QStringLiteral("confirmarCarregamento");
    chamada.linhaInicio = tr("Enviando Carregamento dos Pedidos");
    chamada.verbo = "POST";
    chamada.corpo = QLatin1Char('[') + JsonSerializado(rota) + QLatin1Char(']');
    chamada.textoPendente = QStringLiteral("Confirmação de Careregamento Pendente");
    chamada.sucesso = [](const TResposta &r) { return r.status == 200; };
    chamada.aoSucesso = [this, ARecurso, AIdAPI](const TResposta &r, const QString &envio) {
        // The status is what lets Resolve repeat the release if the next call fails, so it is
        // stored as soon as the loading is confirmed.
        GravaStatusMonitoramento(QStringLiteral("1"));
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, r.status, Numero(), envio, r.texto,
                           QStringLiteral("Confirmação de Careregamento Concluído"));
        exibirLog(tr("Carregamento de Pedidos confirmado"), CorLog::Verde);
    };
    chamada.linhaFalha = [](const TResposta &r) -> QString {
        return tr("Atenção! Falha na Confirmação do Carregamento de Pedidos - ") + r.texto
               + tr(", verique no console de integração");
    };
    return ChamaRecurso(AIdAPI, ARecurso, chamada);
}

bool TMonitoramentoViagens::LiberarViagem(double AIdAPI, const QString &ARecurso)
{
    TChamada chamada;
    chamada.rotulo = QStringLiteral("liberarViagem");
    chamada.linhaInicio = tr("Enviando Liberação de Viagem");
    // The route takes the place of :idRoute in the resource's address. The body is an empty
    // object, so the address is the only part of the request that tells which trip is meant.
    chamada.marcadores = {{QStringLiteral(":idRoute"), idRoute(*this)}};
    chamada.verbo = "POST";
    chamada.corpo = QStringLiteral("{}");
    chamada.envioApenasUrl = true;
    chamada.textoPendente = QStringLiteral("Liberação de Viagem Pendente");
    // 202 is HTTP's "accepted": the service took the request but has not finished it. That is why
    // success stores "2" and sends the user to Resolve, instead of reporting the trip as released.
    chamada.sucesso = [](const TResposta &r) { return r.status == 202; };
    chamada.aoSucesso = [this, ARecurso, AIdAPI](const TResposta &r, const QString &envio) {
        GravaStatusMonitoramento(QStringLiteral("2"));
        exibirLog(tr("Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada "
                     "pelo sistema de monitoramento"),
                  CorLog::Destaque);
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, r.status, Numero(), envio, r.texto,
                           QStringLiteral("Liberação de Viagem Concluído"));
    };
    chamada.linhaFalha = [](const TResposta &r) -> QString { return tr("Atenção! Falha na Liberação da Viagem - ") + r.texto; };
    return ChamaRecurso(AIdAPI, ARecurso, chamada);
}

bool TMonitoramentoViagens::ConsultarLiberacaoViagem(double AIdAPI, const QString &ARecurso)
{
    TChamada chamada;
    chamada.rotulo = QStringLiteral("ConsultarLiberacaoViagem");
    chamada.linhaInicio = tr("Consultando Liberação de Viagem");
    chamada.marcadores = {{QStringLiteral(":idRoute"), idRoute(*this)}};
    chamada.verbo = "GET";
    chamada.envioApenasUrl = true;
    chamada.textoPendente = QStringLiteral("Processo de Liberação de Viagem Pendente");
    // The status code is not tested: the reply's "status" decides.
    chamada.sucesso = [](const TResposta &r) {
        r.membro("status");
        return true;
    };
    chamada.aoSucesso = [this, ARecurso, AIdAPI](const TResposta &r, const QString &envio) {
        // A release still in progress returns before anything is stored or logged. The status
        // stays "2", so Resolve can be repeated until the reply says DONE, and only that last
        // consultation leaves a success record.
        if (r.membro("status") != QLatin1String("DONE")) {
            exibirLog(tr("Processo de Liberação Viagem pendente no Pathfind"), CorLog::Destaque);
            return;
        }
        GravaStatusMonitoramento(QStringLiteral("3"));
        exibirLog(tr("Processo de Liberação de Viagem Concluído"), CorLog::Verde);
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, r.status, Numero(), envio, r.texto,
                           QStringLiteral("Processo de Liberação de Viagem Concluído"));
    };
    chamada.linhaFalha = [](const TResposta &r) -> QString { return tr("Atenção! Falha na Liberação da Viagem - ") + r.texto; };
    return ChamaRecurso(AIdAPI, ARecurso, chamada);
}

bool TMonitoramentoViagens::ReverterLiberacaoViagem(double AIdAPI, const QString &ARecurso)
{
    TChamada chamada;
    chamada.rotulo = QStringLiteral("ReverterLiberacaoViagem");
    chamada.linhaInicio = tr("Cancelando Liberação de Viagem");
    chamada.marcadores = {{QStringLiteral(":idRoute"), idRoute(*this)}};
    chamada.verbo = "POST";
    chamada.corpo = QStringLiteral("{}");
    chamada.envioApenasUrl = true;
    // With this off, a failed exchange is handed back as a False result instead of being raised,
    // so the operation that called the reversal is not cut short by it.
    chamada.abortaNaFalha = false;
    chamada.textoPendente = QStringLiteral("Processo de Cancelamento da Liberação de Viagem Pendente");
    chamada.sucesso = [](const TResposta &r) {
        // The value read is dropped; the read is there so that a reply without its own "status"
        // fails at this point, before aoSucesso compares it.
        r.membro("status");
        return true;
    };
    // Another status is refused but no failure: the red line, nothing stored.
    chamada.aoSucesso = [this, ARecurso, AIdAPI](const TResposta &r, const QString &envio) {
        if (r.membro("status") != QLatin1String("REVERTED")) {
            exibirLog(tr("statuscode: ") + QString::number(r.status) + tr(" error: ") + r.legivel, CorLog::Vermelho);
            return;
        }
        // Back to "0", a value for which Resolve has no step, so the reverted trip is neither
        // released nor consulted again from there.
        GravaStatusMonitoramento(QStringLiteral("0"));
        exibirLog(tr("Liberação de Viagem Cancelada"), CorLog::Verde);
        GravaLogIntegracao(ARecurso, TTipoOperacaoLog::Inclusao, AIdAPI, r.status, Numero(), envio, r.texto,
                           QStringLiteral("Processo de Cancelamento da Liberação de Viagem Concluído"));
    };
    chamada.linhaFalha = [](const TResposta &r) -> QString {
        return tr("Atenção! Falha no Cancelamento da Liberação da Viagem - ") + r.texto;
    };
    return ChamaRecurso(AIdAPI, ARecurso, chamada);
}
