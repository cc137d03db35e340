#pragma once
// The demo environment of scripts/run (scripts/demo-env.sh) as a test
// stands it up: the demo database (db/demo), the demo manager knowing what
// the demo has authorised, cancelled or closed and the demo's settings
// pointing at it and at its SAT port, the insurers' endorsement service
// (https, the tests' CA), the SOAP trip-monitoring service, the stand-in of
// the manager's own database that the manual NFS-e key dialog writes into,
// the session of company 1 in the language asked (1 Portuguese, 2 Spanish,
// 3 English) and the host's DBSync; LibExit when it goes.
#include "support/DbFixture.h"
#include "support/DemoManager.h"
#include "support/FakeMonitoramentoSoap.h"
#include "support/FakeServicoAverbacao.h"
#include "support/ScopedSetting.h"

#include <QList>
#include <memory>

class AmbienteDemo
{
public:
    explicit AmbienteDemo(int idioma = 1);
    ~AmbienteDemo();
    AmbienteDemo(const AmbienteDemo &) = delete;
    AmbienteDemo &operator=(const AmbienteDemo &) = delete;

    DbFixture db;
    DemoManager manager;
    FakeServicoAverbacao averbacao;
    FakeMonitoramentoSoap monitoramento;
    // The manager's own database ("TspdNFSe").
    DbFixture managerNFSe;

private:
    void configura(const QString &nome, const QByteArray &valor);

    QList<std::shared_ptr<ScopedSetting>> m_configuracoes;
};
