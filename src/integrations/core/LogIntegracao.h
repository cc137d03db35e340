#pragma once
// The statements the writers of kaldo_mat.integracao_log share. Each writer
// (webhook, checkout, trip-monitoring window) decides which of them it runs,
// in which order and on which connection; the row's values come from the
// shared vocabulary (IntegracaoRegistro.h).
#include "integrations/core/IntegracaoRegistro.h"

#include <QString>

class TDatabase;

// One row of kaldo_mat.integracao_log.
struct TLinhaLogIntegracao
{
    double idIntegracaoLog = 0;
    double idIntegracaoRecurso = 0;
    QString timestampLog;     // CarimboIntegracao()
    QString identificador;
    QString chave;
    TSituacaoIntegracao situacao;
    QString jsonEnvio;        // password members masked (MascaraSenhaEnvio)
    QString jsonRetorno;
    QString mensagemRetorno;
};

// The row with every column, in one statement.
void InsereLogIntegracao(TDatabase &database, const TLinhaLogIntegracao &linha);
// The row without its three texts, then the texts in a statement of their own.
void InsereLogIntegracaoSemTextos(TDatabase &database, const TLinhaLogIntegracao &linha);
void GravaTextosLogIntegracao(TDatabase &database, const TLinhaLogIntegracao &linha);
// Earlier pending rows of the same resource, label and key are resolved by
// this one (resolve_integracao 0, id_resolve_integracao = its id); returns
// how many.
int ResolvePendentesLogIntegracao(TDatabase &database, const TLinhaLogIntegracao &linha);
// The resource's ponteiro_integracao, and its ultima_mensagem unless that is
// null (the trip-monitoring window writes only the stamp).
void CarimbaRecursoIntegracao(TDatabase &database, double idIntegracaoRecurso, const QString &carimbo,
                              const QString &ultimaMensagem);
