#pragma once
// Reading the manager's consult lines into TRetornoManager, and the
// acceptance of documents sent in contingency.
#include "edoc/core/TRetornoManager.h"

#include <functional>

// Description of a status code (the database's kaldo_nfe.descricao_situacao).
using DescricaoSituacaoFn = std::function<QString(const QString &codigo)>;

// A consult line, fields by position and separated by delimitador.
// Failures are raised again under the manager's document message.
TRetornoManager lerRetornoConsulta(const QString &linha, double idDocumento, const QString &delimitador, TAbaEdoc aba,
                                   const DescricaoSituacaoFn &descricaoSituacao);

// The manager's word for a status mapped to D, P, A, C, G or E (steps that
// depend on the reason and on EPEC included).
QString mapearSituacao(const QString &situacao, const QString &descricaoRetorno, bool epec, TAbaEdoc aba);

// Steps of obterRetornoManager after the reply was read: the EPEC note of
// code 468 and the acceptance of a contingency mode ("FS-DA",
// "CONTINGENCIA", "DPEC", "EPEC") on the upper-cased reply.
void aplicarRetornoContingencia(TRetornoManager &retorno, const QString &modo, const QString &respostaCompleta);
