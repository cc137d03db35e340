// The delivery-monitoring send (layout 'X') through the trip-monitoring
// window when the service's answer is lost after it acted: a relay between
// the window and the fake service loses, spoils, cuts or holds the answer
// of the trip or of a delivery, and "Envia" is pressed again. The clerk
// reads what became of the record in words, and the service ends up with
// one trip and one delivery per order, whose first ids the load list keeps.
#include "EntregasFixtura.h"

#include "integrations/U_IntegracaoMonitoramentoViagens.h"
#include "support/RelayPeer.h"
#include "support/ScopedSetting.h"
#include "support/ScriptedDialogs.h"
#include "support/TextoAtendente.h"

#include <QDateTime>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace EntregasFixtura;
using F = FakeEntregas;

class TestMonitoramentoEntregasFalhas : public QObject, protected NucleoEntregas
{
    Q_OBJECT
    std::unique_ptr<RelayPeer> relay;

    // "Envia" pressed on the window; the memo's new lines.
    QStringList envia(TF_IntegracaoMonitoramentoViagens &j)
    {
        const qsizetype antes = j.memoRetorno->toPlainText().size();
        j.btn_Envia->click();
        return j.memoRetorno->toPlainText().mid(antes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString id(const QString &sql) { return valor(*db, sql); }

private Q_SLOTS:
    void init()
    {
        preparaEntregas();
        entregas->lembraRegistros();
        relay = std::make_unique<RelayPeer>(entregas->url());
        RegistroFixtura::executa(*db, QStringLiteral("update kaldo_mat.integracao_api set url = ? where id_integracao_api = ?"),
                                 {relay->url().toString(), kApi});
        // Each client is its own reference point at the service.
        db->exec(QStringLiteral("update kaldo_fin.cliente set id_integracao_ravex = 'PR-' || codigo_cliente"
                                " where codigo_cliente in (71, 72)"));
        // A fresh token: the exchanges under test are the trip's and the
        // deliveries'.
        const int login = db->scalar(QStringLiteral("select id_integracao_recurso from kaldo_mat.integracao_recurso"
                                                    " where id_integracao_api = 43 and nome_recurso = 'Authenticate'"))
                              .toInt();
        MonitoramentoFixtura::tokenGuardado(*db, kApi, login, QString::fromLatin1(F::kTokenValor),
                                            QDateTime::currentDateTime().toString(kCarimbo));
        // The service's ids: trip 123, then the deliveries in the order sent
        // (702 is delivered first).
        entregas->aceita(F::kEnviarViagem, "123");
        entregas->aceita(F::kEnviarEntrega, "\"E-702\"");
        entregas->aceita(F::kEnviarEntrega, "\"E-701\"");
    }
    void cleanup()
    {
        relay.reset();
        encerraEntregas();
    }

    void aLostAnswerIsToldInWordsAndTheNextSendRegistersNothingTwice_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("mostrado");  // the service's own words, when it wrote readably
        const QString viagem = QStringLiteral("/ravex/viagem-faturada");
        const QString entrega = QStringLiteral("/ravex/viagem-faturada/123/entrega");
        const QString daViagem = QStringLiteral("a viagem faturada do romaneio 700");
        const QString daEntrega = QStringLiteral("a entrega do pedido 702");
        const QString simulada = QStringLiteral("falha simulada");
        for (const auto &[nome, rota, registro] :
             {std::tuple{"trip", viagem, daViagem}, std::tuple{"delivery", entrega, daEntrega}}) {
            QTest::addRow("%s: 500 with words", nome) << rota + QStringLiteral(" 500 after") << registro << simulada;
            QTest::addRow("%s: time-out", nome) << rota + QStringLiteral(" timeout after") << registro << QString();
            QTest::addRow("%s: dropped", nome) << rota + QStringLiteral(" drop after") << registro << QString();
            QTest::addRow("%s: garbled", nome) << rota + QStringLiteral(" garble after") << registro << QString();
            QTest::addRow("%s: cut short", nome) << rota + QStringLiteral(" cut after 20") << registro << QString();
        }
    }
    void aLostAnswerIsToldInWordsAndTheNextSendRegistersNothingTwice()
    {
        QFETCH(QString, falha);
        QFETCH(QString, registro);
        QFETCH(QString, mostrado);
        ScopedSetting tempo(QStringLiteral("MonitoramentoViagemTimeout"), "1");
        ScriptedDialogs dialogos;
        relay->plan(QString(), falha);
        auto *j = TForm::Create<TF_IntegracaoMonitoramentoViagens>();
        j->vCodigoEmpresa = kEmpresa;
        j->vSequencialRomaneio = kRomaneio;
        j->FormShow();

        const QStringList primeira = envia(*j);
        const QString texto = primeira.join(QLatin1Char('\n'));
        QVERIFY2(j->vErro, qPrintable(texto));
        // The clerk's words: no transport, parser or class text, none of
        // the answer's bytes, spoilt or cut.
        QVERIFY2(textoNaoAtendente(texto).isEmpty(), qPrintable(textoNaoAtendente(texto) + QStringLiteral(": ") + texto));
        QVERIFY2(!texto.contains(QStringLiteral("SUCCESS")), qPrintable(texto));
        if (!mostrado.isEmpty()) {
            QVERIFY2(primeira.contains(mostrado), qPrintable(texto));
        } else {
            // Named, and told that the service may have it already.
            QVERIFY2(texto.contains(QStringLiteral("para ") + registro), qPrintable(texto));
            // A line of its own or after the fixed prefix, it reads as a sentence.
            for (const QString &linha : primeira) {
                if (linha.contains(registro))
                    QVERIFY2(linha.at(0).isUpper(), qPrintable(linha));
            }
            QVERIFY2(texto.contains(QStringLiteral("o serviço pode já ter atendido a solicitação: confira no sistema de "
                                                   "monitoramento de entregas antes de repetir")),
                     qPrintable(texto));
        }
        QVERIFY(dialogos.shown().isEmpty());

        // Pressed again, everything answering: what the service holds is
        // found and kept, nothing is registered twice.
        relay->clearFaults();
        const QStringList segunda = envia(*j);
        QVERIFY2(!j->vErro, qPrintable(segunda.join(QLatin1Char('\n'))));
        QCOMPARE(segunda.last(), QStringLiteral("Notas Fiscal Concluída"));
        QCOMPARE(entregas->requisicoes(F::kEnviarViagem).size(), 1);
        const auto envios = entregas->requisicoes(F::kEnviarEntrega);
        QCOMPARE(envios.size(), 2);
        QStringList pontos;
        for (const FakePeer::Request &r : envios)
            pontos.append(QString::fromStdString(TJson::parse(r.body.toStdString()).at("pontoReferenciaId").get<std::string>()));
        QCOMPARE(pontos, (QStringList{"PR-72", "PR-71"}));
        QCOMPARE(id(QStringLiteral("select id_viagem_monitoramento from kaldo_ven.romaneio where sequencial_romaneio = 700")),
                 QStringLiteral("123"));
        QCOMPARE(id(QStringLiteral("select string_agg(id_entrega_monitoramento, ',' order by sequencial_pedido)"
                                   " from kaldo_ven.pedido where sequencial_romaneio = 700")),
                 QStringLiteral("E-701,E-702"));
        for (const auto &r : entregas->requisicoes(F::kEnviarNota))
            QVERIFY2(r.path.startsWith(QStringLiteral("/ravex/viagem-faturada/123/entrega/E-70")), qPrintable(r.path));
        const bool daViagem = falha.startsWith(QStringLiteral("/ravex/viagem-faturada "));
        QVERIFY(segunda.contains(daViagem ? QStringLiteral("Viagem Faturada encontrada")
                                          : QStringLiteral("Entrega encontrada")));
        j->Free();
    }
};

QTEST_MAIN(TestMonitoramentoEntregasFalhas)
#include "tst_monitoramentoentregasfalhas.moc"
