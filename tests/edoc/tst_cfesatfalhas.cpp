// The CF-e SAT send and cancellation when the road to the manager that
// serves the SAT fails: a relay between the point of sale's SAT client and
// the fake manager answers 500, holds, drops, spoils or cuts what passes,
// before or after the SAT acted. A send or cancellation whose answer (or
// the consult after it) is lost or unreadable is settled by the SAT's
// consult before anything is posted again, so the SAT issues one receipt;
// one the SAT never received is posted again once; a consult cut short
// leaves nothing of it on the coupon.
#include "CupomConsoleFixtura.h"

#include "edoc/core/RotaDocumento.h"
#include "edoc/core/U_SAT.h"
#include "platform/core/Exceptions.h"
#include "support/FakeManagerImpressao.h"
#include "support/FakeManagerSAT.h"
#include "support/RelayPeer.h"
#include "support/ScopedSetting.h"

#include <QTest>

using namespace CupomConsoleFixtura;
using namespace NFCeFixtura;

namespace {

const QByteArray kCookieSat = "ManagerAPIWeb=cnpj=12345678000195&grupo=SAT&usuario=caixa&senha=s&cr;t;";
const QString kCancela = QStringLiteral("/ManagerAPIWeb/nfce/cancela");
const QString kTracos = QStringLiteral("----------------------------------------");
const QString kEnvia = QStringLiteral("/ManagerAPIWeb/nfce/envia");
const QString kConsulta = QStringLiteral("/ManagerAPIWeb/nfce/consultaoffline");
// A justification the cancellation takes (15 to 255 characters).
const QString kJustificativa = QStringLiteral("Desistência do cliente");

TFormaEmissao normal()
{
    TFormaEmissao f;
    f.codigo = 1;
    f.descricao = QStringLiteral("Normal");
    return f;
}

} // namespace

class TestCFeSATFalhas : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedSetting> cnpj, grupo, usuario, senha;
    std::unique_ptr<FakeManager> satManager;
    std::unique_ptr<FakeManagerSAT> sat;
    std::unique_ptr<FakeManagerImpressao> satImpressao;
    std::unique_ptr<RelayPeer> relay;
    std::unique_ptr<Cenario> c;

    TF_eDoc &f() { return *c->console; }
    QString situacao() { return c->coluna(Cupom, QStringLiteral("situacao")).toString(); }
    QString chaveSat() const { return FakeManagerSAT::chaveDe(QStringLiteral("1001")); }
    int cancelamentos() const { return int(satManager->peer().requests(kCancela).size()); }
    // What the SAT's manager received (a fault before it keeps the request
    // from it) and what the point of sale sent.
    int noSat(const QString &rota) const { return int(satManager->peer().requests(rota).size()); }
    int enviados(const QString &rota) const { return int(relay->requests(rota).size()); }
    QString logDoCupom() { return c->coluna(Cupom, QStringLiteral("log_operacao_venda")).toString(); }

    // Coupon 1001 authorised, the SAT's receipt issued.
    void autorizado()
    {
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'A' where id_cupom = 1001"));
        sat->emitir({QStringLiteral("1001"), chaveSat(), QStringLiteral("000123"), QStringLiteral("06000"), QString(),
                     QDateTime(QDate(2026, 12, 16), QTime(10, 45, 30))});
    }

    // The cancellation through the console; true when it ended in the
    // console's abort (its error box).
    bool cancelar()
    {
        try {
            f().CancelarCFe(Cupom, chaveSat(), kJustificativa, &c->fita, QStringLiteral("GERENTE"), TeCFE);
            return false;
        } catch (const EAbort &) {
            return true;
        }
    }

    bool vermelhaComecando(const QString &inicio) const
    {
        for (const Linha &l : c->linhas())
            if (l.cor == Vermelho && l.texto.trimmed().startsWith(inicio))
                return true;
        return false;
    }

private Q_SLOTS:
    void init()
    {
        cnpj = std::make_unique<ScopedSetting>(QStringLiteral("SatManagerCnpj"), "12345678000195");
        grupo = std::make_unique<ScopedSetting>(QStringLiteral("SatManagerGrupo"), "SAT");
        usuario = std::make_unique<ScopedSetting>(QStringLiteral("SatManagerUsuario"), "caixa");
        senha = std::make_unique<ScopedSetting>(QStringLiteral("SatManagerSenha"), "s&cr;t");
        satManager = std::make_unique<FakeManager>();
        satManager->setExpectedCookie(kCookieSat);
        satManager->setCheckCookie(true);
        sat = std::make_unique<FakeManagerSAT>(*satManager);
        satImpressao = std::make_unique<FakeManagerImpressao>(*satManager);
        relay = std::make_unique<RelayPeer>(satManager->peer().url());
        c = std::make_unique<Cenario>();
        c->db().exec(QStringLiteral(
            "update kaldo_pdv.pdv set sat_ip = '127.0.0.1', sat_porta = '%1', sat_serie = '900004019',"
            " sat_sign_ac = ' ASSINATURA-AC ';"
            "update kaldo_pdv.parametros set sat_delimitador = '|', cnpj_software_house = '16.716.114/0001-72';"
            "update kaldo_pdv.parametro_empresa set sat_versao = '0.08', sat_id_modelo_documento = 1;"
            "insert into kaldo_pdv.cep (cep, logradouro, bairro, id_cidade) values ('80010-000', 'Av. Sete', 'Centro', 2);")
                         .arg(relay->port()));
    }

    void cleanup()
    {
        c.reset();
        relay.reset();
        satImpressao.reset();
        sat.reset();
        satManager.reset();
        senha.reset();
        usuario.reset();
        grupo.reset();
        cnpj.reset();
        QVERIFY(!F_SAT);
    }

    void cancellationUnderFaults_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<bool>("satCancelou");  // the request reached the SAT
        QTest::newRow("answered") << "" << true;
        QTest::newRow("500 after the SAT cancelled") << "cancela 500 after" << true;
        QTest::newRow("connection closed after the SAT cancelled") << "cancela drop after" << true;
        QTest::newRow("garbled answer") << "cancela garble after" << true;
        QTest::newRow("answer cut in its status") << "cancela cut after 5" << true;
        QTest::newRow("500 before the SAT") << "cancela 500 before" << false;
        QTest::newRow("connection closed before the SAT") << "cancela drop before" << false;
    }

    void cancellationUnderFaults()
    {
        QFETCH(QString, falha);
        QFETCH(bool, satCancelou);
        autorizado();
        relay->plan(QStringLiteral("/ManagerAPIWeb/nfce/"), falha);
        if (!satCancelou)
            c->dialogos.answerMessage(mrOk);
        QCOMPARE(cancelar(), !satCancelou);
        QCOMPARE(cancelamentos(), satCancelou ? 1 : 0);
        if (satCancelou) {
            // The SAT's consult settled what its answer did not say.
            QCOMPARE(situacao(), QStringLiteral("C"));
            QCOMPARE(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).toString(), kJustificativa);
            return;
        }
        QCOMPARE(situacao(), QStringLiteral("A"));
        QVERIFY(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).isNull());
        TTipoDocumento tipo = TiposDocumento::NFCe();
        tipo.nome = QStringLiteral("CFe");
        const QString numero = c->coluna(Cupom, QStringLiteral("numero_cupom")).toString();
        QVERIFY(vermelhaComecando(textoEventoSemResposta(tipo, numero)));
        // The retry, with the road clear, cancels it once.
        relay->clearFaults();
        QCOMPARE(cancelar(), false);
        QCOMPARE(situacao(), QStringLiteral("C"));
        QCOMPARE(cancelamentos(), 1);
    }

    // ---- Send -----------------------------------------------------------

    // The first send meets the fault; the second, on a clear road, is the
    // clerk pressing Envia again.
    void sendAfterALostAnswerConsultsFirst_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<bool>("satEmitiu");  // the SAT issued the receipt on the first send
        QTest::addColumn<QString>("motivo");  // how the first send's red line begins
        const QString envio = QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT.");
        QTest::newRow("500 after the SAT issued") << "envia 500 after" << true << envio;
        QTest::newRow("time-out after the SAT issued") << "envia timeout after" << true << envio;
        QTest::newRow("dropped after the SAT issued") << "envia drop after" << true << envio;
        QTest::newRow("garbled after the SAT issued") << "envia garble after" << true << envio;
        QTest::newRow("cut inside the key") << "envia cut after 5" << true << envio;
        QTest::newRow("consult after the send lost") << "consultaoffline 500 after" << true << envio;
        QTest::newRow("consult after the send dropped") << "consultaoffline drop after" << true << envio;
        // 44 key characters and 34 of the fields before the receipt number:
        // three of its six digits come.
        QTest::newRow("consult after the send cut inside the number") << "consultaoffline cut after 81" << true << envio;
        QTest::newRow("500 before the SAT") << "envia 500 before" << false << envio;
        QTest::newRow("dropped before the SAT") << "envia drop before" << false << envio;
    }

    void sendAfterALostAnswerConsultsFirst()
    {
        QFETCH(QString, falha);
        QFETCH(bool, satEmitiu);
        QFETCH(QString, motivo);
        std::unique_ptr<ScopedSetting> espera;
        if (falha.contains(QLatin1String("timeout")))
            espera = std::make_unique<ScopedSetting>(QStringLiteral("HttpTimeout"), "1");
        relay->plan(QStringLiteral("/ManagerAPIWeb/nfce/"), falha);

        const TRetornoManager primeiro = f().EnviarCFeSAT(Cupom, &c->fita, normal(), TeCFE);
        QVERIFY(primeiro.situacao.isEmpty());
        QVERIFY2(primeiro.descricaoRetorno.startsWith(motivo), qPrintable(primeiro.descricaoRetorno));
        QVERIFY(vermelhaComecando(motivo));
        QCOMPARE(situacao(), QStringLiteral("P"));
        // Nothing of an answer that did not come whole is on the coupon.
        QVERIFY(c->coluna(Cupom, QStringLiteral("numero_documento")).isNull());
        QVERIFY(c->coluna(Cupom, QStringLiteral("data_autorizacao")).isNull());
        QCOMPARE(sat->tem(QStringLiteral("1001")), satEmitiu);
        QCOMPARE(noSat(kEnvia), satEmitiu ? 1 : 0);
        QVERIFY(logDoCupom().contains(motivo));

        relay->clearFaults();
        c->fita.clear();
        const TRetornoManager segundo = f().EnviarCFeSAT(Cupom, &c->fita, normal(), TeCFE);
        QCOMPARE(segundo.situacao, QStringLiteral("A"));
        QCOMPARE(situacao(), QStringLiteral("A"));
        const FakeManagerSAT::Cupom recibo = sat->cupom(QStringLiteral("1001"));
        QCOMPARE(c->coluna(Cupom, QStringLiteral("chave_acesso")).toString(), recibo.chave);
        QCOMPARE(c->coluna(Cupom, QStringLiteral("numero_documento")).toInt(), recibo.numero.toInt());
        QCOMPARE(c->coluna(Cupom, QStringLiteral("data_autorizacao")).toDateTime(), recibo.emissao);
        // One receipt at the SAT: the second Envia consulted before it
        // posted, and posted only what the SAT never received.
        QCOMPARE(noSat(kEnvia), 1);
        QCOMPARE(enviados(kEnvia), satEmitiu ? 1 : 2);
        QCOMPARE(c->textos().mid(0, 5), (QStringList{"   ", "   " + kTracos, "   Início do Envio da CFe ao SAT", "    ",
                                                      "      Consultando a CFe no SAT..."}));
        QCOMPARE(c->linha(QStringLiteral("      Autorizado o uso da CFe")).cor, Verde);
        QCOMPARE(c->textos().contains(QStringLiteral("      Enviando arquivo...")), !satEmitiu);
        QVERIFY(logDoCupom().contains(QStringLiteral("Consultando a CFe no SAT...")));
    }

    // The second Envia's own consult lost or cut: nothing is posted and
    // nothing of it stored; the clerk is told, and the third settles it.
    void sendWhoseConsultFailsPostsNothing_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("motivo");
        const QString perdida = QStringLiteral("A CFe não foi enviada novamente");
        QTest::newRow("500") << "consultaoffline 500 after" << perdida;
        QTest::newRow("dropped") << "consultaoffline drop after" << perdida;
        QTest::newRow("garbled") << "consultaoffline garble after" << perdida;
        QTest::newRow("cut inside the number") << "consultaoffline cut after 81" << perdida;
    }

    void sendWhoseConsultFailsPostsNothing()
    {
        QFETCH(QString, falha);
        QFETCH(QString, motivo);
        relay->plan(QStringLiteral("/ManagerAPIWeb/nfce/"), QStringLiteral("envia 500 after"));
        f().EnviarCFeSAT(Cupom, &c->fita, normal(), TeCFE);
        QCOMPARE(situacao(), QStringLiteral("P"));

        relay->clearFaults();
        relay->plan(QStringLiteral("/ManagerAPIWeb/nfce/"), falha);
        c->fita.clear();
        const TRetornoManager r = f().EnviarCFeSAT(Cupom, &c->fita, normal(), TeCFE);
        QVERIFY(r.situacao.isEmpty());
        QVERIFY2(r.descricaoRetorno.startsWith(motivo), qPrintable(r.descricaoRetorno));
        QVERIFY(vermelhaComecando(motivo));
        QCOMPARE(situacao(), QStringLiteral("P"));
        QVERIFY(c->coluna(Cupom, QStringLiteral("numero_documento")).isNull());
        QCOMPARE(enviados(kEnvia), 1);
        QCOMPARE(noSat(kConsulta), 1);
        QVERIFY(logDoCupom().contains(motivo));

        relay->clearFaults();
        QCOMPARE(f().EnviarCFeSAT(Cupom, &c->fita, normal(), TeCFE).situacao, QStringLiteral("A"));
        QCOMPARE(situacao(), QStringLiteral("A"));
        QCOMPARE(noSat(kEnvia), 1);
    }

    // Where everything answers, a coupon in typing is posted at once: no
    // consult before the send.
    void sendOfATypedCouponPostsAtOnce()
    {
        QCOMPARE(f().EnviarCFeSAT(Cupom, &c->fita, normal(), TeCFE).situacao, QStringLiteral("A"));
        QCOMPARE(relay->requests().first().path, kEnvia);
        QCOMPARE(enviados(kConsulta), 1);
        QVERIFY(!c->textos().contains(QStringLiteral("      Consultando a CFe no SAT...")));
    }

    // A consult cut inside the receipt number leaves nothing on the coupon
    // and raises the clerk's text (the re-send passes it on).
    void resendWithACutConsultStoresNothing()
    {
        relay->plan(QStringLiteral("/ManagerAPIWeb/nfce/"), QStringLiteral("envia 500 after"));
        f().EnviarCFeSAT(Cupom, &c->fita, normal(), TeCFE);
        relay->clearFaults();
        relay->plan(QStringLiteral("/ManagerAPIWeb/nfce/"), QStringLiteral("consultaoffline cut after 81"));
        try {
            f().ReenviarCFe(Cupom, &c->fita, normal(), QStringLiteral("GERENTE"), TeCFE);
            QFAIL("no failure");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Problema ao Consultar CFe no SAT: o retorno do SAT veio incompleto e "
                                                 "nada dele foi gravado."));
        }
        QCOMPARE(situacao(), QStringLiteral("P"));
        QVERIFY(c->coluna(Cupom, QStringLiteral("numero_documento")).isNull());
        QCOMPARE(noSat(kEnvia), 1);
    }
};

QTEST_MAIN(TestCFeSATFalhas)
#include "tst_cfesatfalhas.moc"
