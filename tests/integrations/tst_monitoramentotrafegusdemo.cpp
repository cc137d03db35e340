// The demo's trip-risk load list (db/demo, as scripts/run loads it) sent
// whole to the fake trip-risk service with the demo registry's login:
// what the console's trip hand-over of company 2 runs on.
#include "LogLinhas.h"
#include "RegistroFixtura.h"

#include "integrations/core/MonitoramentoViagens.h"
#include "support/DemoDatabase.h"
#include "support/FakeTrafegus.h"
#include "support/ScopedSetting.h"

#include <QSqlQuery>
#include <QTest>

// Runs the Envia button for load list 97350 of company 2 on the demo data, with the registry's API
// 1341 pointed at a loopback fake. The login the fake is built with is read from that same
// registry row, so the send has to work with the demo's own credentials. The checks then go from
// the window (no red line) through the database (status 2) to the body the fake received.
class TestMonitoramentoTrafegusDemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void demoLoadListGoesWhole()
    {
        DbFixture db;
        RegistroFixtura::bancoHost(db);
        CarregaDemo(db);
        QSqlQuery login(db.host());
        QVERIFY(login.exec(QStringLiteral("select usuario, senha from kaldo_mat.integracao_api where id_integracao_api = 1341")));
        QVERIFY(login.next());
        // The same application code goes to the setting and to the fake, so the two have to be
        // changed together.
        const ScopedSetting codigo(QStringLiteral("MonitoramentoViagemCodigoAplicacao"), "100");
        FakeTrafegus risco(login.value(0).toString(), login.value(1).toString(), "100");
        // The fake's address is known only once it is built, so the row is rewritten here, before
        // the button makes its first call.
        RegistroFixtura::executa(db, QStringLiteral("update kaldo_mat.integracao_api set url = ? where id_integracao_api = 1341"),
                                 {risco.url().toString()});

        // Declared before the window because the lambda holds it by reference, and hooked before
        // FormShow so that a red line from the opening is caught too.
        QStringList vermelhas;
        TMonitoramentoViagens m;
        m.linhaJanela = [&vermelhas](const QString &texto, int cor) {
            if (cor == CorLog::Vermelho)
                vermelhas.append(texto);
        };
        m.vCodigoEmpresa = 2;
        m.vSequencialRomaneio = 97350;
        m.FormShow();
        m.ExecutaBotao(TMonitoramentoViagens::TOperacao::Envia, QStringLiteral("Envia"), TRegraMensagem::A,
                       CorLog::Vermelho);
        QVERIFY2(vermelhas.isEmpty(), qPrintable(vermelhas.join(QLatin1Char('\n'))));
        QVERIFY(m.vViagemFaturada);
        QCOMPARE(db.scalar(QStringLiteral("select status_monitoramento from kaldo_ven.romaneio where sequencial_romaneio = 97350"))
                     .toString(),
                 QStringLiteral("2"));
        const QString corpo = QString::fromUtf8(risco.requisicoes(FakeTrafegus::Rota::InsereViagem).first().body);
        QVERIFY2(corpo.contains(QStringLiteral("\"vlco_numero\": \"13502\"")), qPrintable(corpo));
        QVERIFY(corpo.contains(QStringLiteral("\"viag_ttra_codigo\": \"2\"")));
    }
};

QTEST_GUILESS_MAIN(TestMonitoramentoTrafegusDemo)
#include "tst_monitoramentotrafegusdemo.moc"
