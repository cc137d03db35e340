#pragma once
// The stock-reclassification webhook client: reads the reclassification
// document and its items on the host's connection ("Data_Base"), builds the
// JSON message and posts it through a webhook module of its own (API
// "BrovalinWebhooks", resource "Reclassificacao"). Created for one call.
#include "platform/core/TQuery.h"

#include <QString>

class TReclassificacao
{
public:
    TReclassificacao();

    // The document's header: "codigo_empresa", "data", "documento", ordered by
    // data, then documento; one branch per kind (:tipo OP, NF, FAT, EP).
    TQuery Q_Reclassificacao;
    // Its items: origin and destination product, warehouse, blank addresses,
    // quantity and weight; rows whose origin is the destination dropped.
    TQuery TItemReclassificacao;

    // "OK" when the resource is not registered, the document has no header
    // or the service accepted it; otherwise the failure's text. A webhook
    // module that cannot connect raises its database error.
    QString Post_Reclassificacao(const QString &AId_Reclassificacao, const QString &AOperacao,
                                 const QString &ATipoReclassificacao, const QString &AJsonRetorno);
};
