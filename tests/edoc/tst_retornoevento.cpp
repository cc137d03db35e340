// The reading of an event's answer (cancellation, closure) that every kind's
// event shares: protocol, code and message of the first line, and whether
// the line came whole.
#include "edoc/core/RotaDocumento.h"

#include <QTest>

class TestRetornoEvento : public QObject
{
    Q_OBJECT

private slots:
    void firstLineInThreeFields_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("delimitador");
        QTest::addColumn<QString>("protocolo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("completo");
        QTest::newRow("whole") << "135220000012345|135|Evento registrado" << "|" << "135220000012345" << "135"
                               << "Evento registrado" << true;
        QTest::newRow("second line left") << "1352|135|Evento registrado\r\nEXCEPTION|outra" << "|" << "1352" << "135"
                                          << "Evento registrado" << true;
        QTest::newRow("message keeps its delimiters") << "1352|101|Cancelamento|homologado|ok" << "|" << "1352" << "101"
                                                      << "Cancelamento|homologado|ok" << true;
        QTest::newRow("code trimmed") << "1352| 135 |x" << "|" << "1352" << "135" << "x" << true;
        QTest::newRow("the company's delimiter") << "1352;;135;;Evento" << ";;" << "1352" << "135" << "Evento" << true;
        QTest::newRow("no delimiter named is a bar") << "1352|135|Evento" << "" << "1352" << "135" << "Evento" << true;
        QTest::newRow("cut after the code") << "1352|135" << "|" << "1352" << "135" << "" << false;
        QTest::newRow("cut in the protocol") << "13522" << "|" << "13522" << "" << "" << false;
        QTest::newRow("nothing") << "" << "|" << "" << "" << "" << false;
    }
    void firstLineInThreeFields()
    {
        QFETCH(QString, resposta);
        QFETCH(QString, delimitador);
        const TRetornoEvento r = LerRetornoEvento(resposta, delimitador);
        QTEST(r.protocolo, "protocolo");
        QTEST(r.codigo, "codigo");
        QTEST(r.mensagem, "mensagem");
        QTEST(r.completo, "completo");
    }
};

QTEST_GUILESS_MAIN(TestRetornoEvento)
#include "tst_retornoevento.moc"
