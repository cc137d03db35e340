// The reading of an event's answer (cancellation, closure) that every kind's
// event shares: protocol, code and message of the first line, whether the
// line came whole, whether it is the manager's own word on the event, and
// what the clerk reads of an event that failed.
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

    // Whether an answer is the manager's own word on the event: its
    // EXCEPTION, or a whole first line whose code is digits. A cut or spoilt
    // answer is not, so the event's outcome stays unknown.
    void theManagersWordOnTheEvent_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("delimitador");
        QTest::addColumn<bool>("doManager");
        QTest::newRow("whole") << "135220000012345|135|Evento registrado" << "|" << true;
        QTest::newRow("whole, message empty") << "1352|135|" << "|" << true;
        QTest::newRow("a refusal with a code") << "|609|Rejeição: MDF-e já encerrado" << "|" << true;
        QTest::newRow("the manager's exception") << "EXCEPTION|EspdManException|Falha" << "|" << true;
        QTest::newRow("the manager's exception in small letters") << "exception|EspdManException|Falha" << "|" << true;
        QTest::newRow("the company's delimiter") << "1352;;135;;Evento" << ";;" << true;
        QTest::newRow("another delimiter than the company's") << "1352|135|Evento" << ";;" << false;
        QTest::newRow("cut after the code") << "1352|135" << "|" << false;
        QTest::newRow("cut inside the code") << "1352|13" << "|" << false;
        QTest::newRow("cut in the protocol") << "13522" << "|" << false;
        QTest::newRow("a code that is no number") << "1352|13x|Evento" << "|" << false;
        QTest::newRow("no code") << "1352||Evento" << "|" << false;
        QTest::newRow("spoilt") << QString::fromUtf8("\x01\xc3\xa7|\x7f?|\x02") << "|" << false;
        QTest::newRow("nothing") << "" << "|" << false;
    }
    void theManagersWordOnTheEvent()
    {
        QFETCH(QString, resposta);
        QFETCH(QString, delimitador);
        QTEST(RespostaDeEvento(resposta, delimitador), "doManager");
    }

    // What the clerk reads of an event that failed: a request left
    // unanswered or an answer that is not the manager's word says what
    // becomes of the document (a cancellation's P waits for the resolve,
    // another event leaves the status as it was); the manager's refusal and
    // any other failure keep their own text.
    void whatTheClerkReadsOfAFailedEvent_data()
    {
        QTest::addColumn<bool>("semResposta");  // the failure is a request left unanswered
        QTest::addColumn<QString>("resposta");  // the answer that came; "-" none
        QTest::addColumn<bool>("cancelamento");
        QTest::addColumn<QString>("texto");     // "" the failure's own text
        const TTipoDocumento t = TiposDocumento::MDFe();
        const QString falha = QStringLiteral("falha da troca");
        QTest::newRow("cancellation unanswered") << true << "-" << true << textoSemResposta(t, "7") + "\r" + falha;
        QTest::newRow("closure unanswered") << true << "-" << false << textoEventoSemResposta(t, "7") + "\r" + falha;
        QTest::newRow("cancellation answered spoilt") << false << "\x01?|\x7f" << true << textoRetornoIlegivel(t, "7");
        QTest::newRow("closure answered spoilt") << false << "\x01?|\x7f" << false << textoEventoSemResposta(t, "7");
        QTest::newRow("closure answered cut") << false << "1352|13" << false << textoEventoSemResposta(t, "7");
        QTest::newRow("cancellation refused by the manager")
            << false << "EXCEPTION|EspdManException|Rejeição" << true << QString();
        QTest::newRow("closure refused with a code") << false << "|609|Rejeição" << false << QString();
        QTest::newRow("another failure after a whole answer") << false << "1352|135|Evento" << true << QString();
        QTest::newRow("another failure, no answer") << false << "-" << false << QString();
    }
    void whatTheClerkReadsOfAFailedEvent()
    {
        QFETCH(bool, semResposta);
        QFETCH(QString, resposta);
        QFETCH(bool, cancelamento);
        QFETCH(QString, texto);
        const QString falha = QStringLiteral("falha da troca");
        const std::optional<QString> veio = resposta == QLatin1String("-") ? std::nullopt : std::optional(resposta);
        const QString lido = semResposta ? textoFalhaEvento(TiposDocumento::MDFe(), QStringLiteral("7"),
                                                            EManagerSemResposta(falha), veio, QStringLiteral("|"),
                                                            cancelamento)
                                         : textoFalhaEvento(TiposDocumento::MDFe(), QStringLiteral("7"),
                                                            Exception(falha), veio, QStringLiteral("|"), cancelamento);
        QCOMPARE(lido, texto.isEmpty() ? falha : texto);
    }
};

QTEST_GUILESS_MAIN(TestRetornoEvento)
#include "tst_retornoevento.moc"
