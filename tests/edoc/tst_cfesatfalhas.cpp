// The CF-e SAT cancellation when the road to the manager that serves the
// SAT fails: a relay between the point of sale's SAT client and the fake
// manager answers 500, drops, spoils or cuts what passes, before or after
// the SAT cancelled. A cancellation whose answer is lost or unreadable is
// settled by the SAT's consult before anything is posted again; one the SAT
// never received leaves the coupon authorised with a red line, and the
// retry cancels it once.
#include "CupomConsoleFixtura.h"

#include "edoc/core/RotaDocumento.h"
#include "edoc/core/U_SAT.h"
#include "platform/core/Exceptions.h"
#include "support/FakeManagerSAT.h"
#include "support/RelayPeer.h"
#include "support/ScopedSetting.h"

#include <QTest>

using namespace CupomConsoleFixtura;
using namespace NFCeFixtura;

namespace {

const QByteArray kCookieSat = "ManagerAPIWeb=cnpj=12345678000195&grupo=SAT&usuario=caixa&senha=s&cr;t;";
const QString kCancela = QStringLiteral("/ManagerAPIWeb/nfce/cancela");

} // namespace

class TestCFeSATFalhas : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedSetting> cnpj, grupo, usuario, senha;
    std::unique_ptr<FakeManager> satManager;
    std::unique_ptr<FakeManagerSAT> sat;
    std::unique_ptr<RelayPeer> relay;
    std::unique_ptr<Cenario> c;

    TF_eDoc &f() { return *c->console; }
    QString situacao() { return c->coluna(Cupom, QStringLiteral("situacao")).toString(); }
    QString chaveSat() const { return FakeManagerSAT::chaveDe(QStringLiteral("1001")); }
    int cancelamentos() const { return int(satManager->peer().requests(kCancela).size()); }

    // The cancellation through the console; true when it ended in the
    // console's abort (its error box).
    bool cancelar()
    {
        try {
            f().CancelarCFe(Cupom, chaveSat(), QStringLiteral("Desistência"), &c->fita, QStringLiteral("GERENTE"), TeCFE);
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
        relay = std::make_unique<RelayPeer>(satManager->peer().url());
        c = std::make_unique<Cenario>();
        c->db().exec(QStringLiteral(
            "update kaldo_pdv.pdv set sat_ip = '127.0.0.1', sat_porta = '%1', sat_serie = '900004019',"
            " sat_sign_ac = ' ASSINATURA-AC ';"
            "update kaldo_pdv.parametros set sat_delimitador = '|', cnpj_software_house = '16.716.114/0001-72';"
            "update kaldo_pdv.parametro_empresa set sat_versao = '0.08', sat_id_modelo_documento = 1;"
            "insert into kaldo_pdv.cep (cep, logradouro, bairro, id_cidade) values ('80010-000', 'Av. Sete', 'Centro', 2);"
            "update kaldo_pdv.cupom set situacao = 'A' where id_cupom = 1001")
                         .arg(relay->port()));
        sat->emitir({QStringLiteral("1001"), chaveSat(), QStringLiteral("000123"), QStringLiteral("06000"), QString(),
                     QDateTime(QDate(2026, 12, 16), QTime(10, 45, 30))});
    }

    void cleanup()
    {
        c.reset();
        relay.reset();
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
        relay->plan(QStringLiteral("/ManagerAPIWeb/nfce/"), falha);
        if (!satCancelou)
            c->dialogos.answerMessage(mrOk);
        QCOMPARE(cancelar(), !satCancelou);
        QCOMPARE(cancelamentos(), satCancelou ? 1 : 0);
        if (satCancelou) {
            // The SAT's consult settled what its answer did not say.
            QCOMPARE(situacao(), QStringLiteral("C"));
            QCOMPARE(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).toString(), QStringLiteral("Desistência"));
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
};

QTEST_MAIN(TestCFeSATFalhas)
#include "tst_cfesatfalhas.moc"
