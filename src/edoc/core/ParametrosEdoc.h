#pragma once
// The company's e-document settings as the console reads them
// (`Q_Parametros`), and the description of a status code.
#include "edoc/core/ManagerClient.h"

class TDataSet;

// The statement of `Q_Parametros`, one row per company (:codigo_empresa).
QString SqlParametrosEdoc();
// The manager's part of a `Q_Parametros` row.
ManagerSettings ManagerSettingsDe(const TDataSet &parametros);
// The first 100 characters of kaldo_nfe.descricao_situacao for the code.
QString descricaoSituacao(const QString &codigo);
