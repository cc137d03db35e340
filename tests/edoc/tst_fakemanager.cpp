// The fake manager speaks what the manager client expects.
#include "edoc/core/ManagerClient.h"
#include "edoc/core/RetornoConsulta.h"
#include "support/FakeManager.h"

#include <QTest>

class TestFakeManager : public QObject
{
    Q_OBJECT

    ManagerClient clientFor(FakeManager &manager, const QString &senha = QStringLiteral("pw"))
    {
        // Company number, group, user and password are the parts of the cookie that
        // wrongCookieGetsAnException() expects, so changing a value here means changing it there
        // too.
        ManagerSettings s;
        s.edoc_host = QStringLiteral("127.0.0.1");
        s.edoc_porta = manager.port();
        s.edoc_grupo = QStringLiteral("G");
        s.edoc_usuario = QStringLiteral("u");
        s.edoc_senha = senha;
        s.edoc_delimitador = QStringLiteral("|");
        s.cnpj = QStringLiteral("11222333000181");
        ManagerClient client;
        client.configurar(s);
        return client;
    }

private Q_SLOTS:
    void consultAnswersFromTheStore()
    {
        FakeManager manager;
        FakeManager::Documento d;
        d.chave = QStringLiteral("35240111222333000181580010000001231000000123");
        d.protocolo = QStringLiteral("935240000000001");
        d.cstat = QStringLiteral("100");
        d.motivo = QStringLiteral("Autorizado o uso do MDF-e");
        d.situacao = QStringLiteral("AUTORIZADA");
        d.numero = QStringLiteral("123");
        d.serie = QStringLiteral("1");
        manager.store(d);
        ManagerClient client = clientFor(manager);
        const QString reply = client.get(
            QStringLiteral("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,"
                           "dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,dtencerramento,nprotenc,nlote&Filtro=chave=")
            + d.chave);
        const TRetornoManager r = lerRetornoConsulta(reply, 5, client.delimitador(), TAbaEdoc::MDFe, nullptr);
        // The stored word "AUTORIZADA" comes back as the single letter A, while protocol and
        // number pass through unchanged.
        QCOMPARE(r.situacao, QStringLiteral("A"));
        QCOMPARE(r.protocolo, d.protocolo);
        QCOMPARE(r.numero_documento, QStringLiteral("123"));
        // Fifteen fields are asked for and fifteen bars come back, so the last field is followed
        // by one as well. Bars only between the fields would make fourteen.
        QCOMPARE(reply.count(QLatin1Char('|')), 15);
    }

    void wrongCookieGetsAnException()
    {
        FakeManager manager;
        manager.setExpectedCookie("ManagerAPIWeb=cnpj=11222333000181&grupo=G&usuario=u&senha=pw;");
        manager.setCheckCookie(true);
        ManagerClient good = clientFor(manager);
        QCOMPARE(good.get(QStringLiteral("/ManagerAPIWeb/mdfe/modo?GetConfig=1")),
                 QStringLiteral("ModoOperacao=NORMAL\r\nNumeroAutomatico=0\r\nAmbiente=2\r\n"));
        ManagerClient bad = clientFor(manager, QStringLiteral("errada"));
        // Despite its name the function answers true when the reply is an exception, so this line
        // requires the wrong password to be refused.
        QVERIFY(ManagerClient::validaExceptionSemRetornarExcecao(bad.get(QStringLiteral("/ManagerAPIWeb/mdfe/status"))));
    }

    void bodyFieldsOfBothForms()
    {
        // In the first form the body is split at "&" and then decoded, so the value keeps its own
        // "=" and its line end. In the second the whole body is encoded and gives one pair per
        // line, cut at the first "=": "Texto=x=y" becomes "Texto" and "x=y".
        QCOMPARE(FakeManager::fields("arquivo=Formato%3Dtx2%0D%0A&ChaveNota=123"),
                 (QList<QPair<QString, QString>>{{"arquivo", "Formato=tx2\r\n"}, {"ChaveNota", "123"}}));
        QCOMPARE(FakeManager::fields("EmailDestinatario%3Da%40b.com%0D%0ATexto%3Dx%3Dy%0D%0A"),
                 (QList<QPair<QString, QString>>{{"EmailDestinatario", "a@b.com"}, {"Texto", "x=y"}}));
    }
};

// No widget is used, so an application object without a user interface is enough.
QTEST_GUILESS_MAIN(TestFakeManager)
#include "tst_fakemanager.moc"
