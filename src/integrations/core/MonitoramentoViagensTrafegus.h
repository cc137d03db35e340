#pragma once
// What the trip-risk resources (layout 'T') share inside the core: the
// failure of an exchange (record, "Falha", red line), the exchange whose
// reply the operation judges itself and whose failures raise again, the
// write-backs and the trip-risk queries' statements.
#include "integrations/core/MonitoramentoViagens.h"

#include <QVariant>
#include <functional>

struct TTrafegus
{
    using TResposta = TMonitoramentoViagens::TResposta;
    using TChamada = TMonitoramentoViagens::TChamada;

    // The failure record of an operation and its red line; marcaFalha: the
    // return message becomes "Falha" (the delivery assistant's operations
    // leave it alone).
    struct TFalha
    {
        QString rotulo;
        QString envio;
        QString identificador;
        std::function<QString()> linha;
        bool marcaFalha = true;
    };
    // Status of the last reply received, label, request text, identifier;
    // "Falha" unless the operation keeps the message.
    static void registra(TMonitoramentoViagens &m, const TFalha &falha);
    // The exchange of a search or of the trip insertion: ChamaRecurso's
    // registry checks, address, headers and request, the reply handed back
    // for the operation to judge. No reply, or one that is a JSON value
    // other than an object, records the failure, writes its line and
    // raises: ValidaStatusCode's failure first when the operation checks the
    // status before it reads the reply (statusPrimeiro), else the reply's
    // text. envio: the request text as ChamaRecurso keeps it.
    static TResposta troca(TMonitoramentoViagens &m, double AIdAPI, const QString &ARecurso, TChamada chamada,
                           const TFalha &falha, bool statusPrimeiro, QString *envio = nullptr);
    // Runs the judging of a reply; any exception (a nested call's silent
    // abort included) records the failure, writes its line and goes on up.
    static bool guardado(TMonitoramentoViagens &m, const TFalha &falha, const std::function<bool()> &julga);
    // The driver search's registry checks: a resource missing from the API
    // writes the login rule's line when its data is missing too, and raises
    // the registry's text instead of writing it.
    static void verificaRecursoMotorista(TMonitoramentoViagens &m, double AIdAPI, const QString &ARecurso);
    // The reply must be a JSON object.
    static void exigeObjeto(const TResposta &resposta);

    // A column of a query's current row as text; empty while it is closed or empty.
    static QString campo(const TQuery &q, const QString &nome);
    static QVariant valor(const TQuery &q, const QString &nome);
    // One bound statement on "Data_Base".
    static void executa(const QString &sql, const QList<QPair<QString, QVariant>> &valores);
    // The service's code of the load list's vehicle, of a person (driver or
    // delivery assistant, by entity).
    static void gravaCodigoVeiculo(const TMonitoramentoViagens &m, const QString &codigo);
    static void gravaCodigoPessoa(const QVariant &idEntidade, const QString &codigo);

    // The statements of the trip-risk queries, set once per core.
    static void preparaQuerys(TMonitoramentoViagens &m);
    // Reopens a query of the load list (company and load list bound).
    static void reabreRomaneio(const TMonitoramentoViagens &m, TQuery &q);
};
