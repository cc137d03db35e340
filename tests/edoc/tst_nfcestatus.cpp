// The manager's status and emission modes as the point of sale asks them,
// and the emission type of the points of sale: the status readers over
// answers of our own, the manager check, the mode values and messages
// through the fake manager, the point-of-sale writers on both connections
// and the contingency reasons combo.
#include "NFCeFixtura.h"

#include "edoc/U_eDoc.h"
#include "edoc/core/StatusNFCe.h"
#include "platform/core/Exceptions.h"
#include "support/ConsoleEdoc.h"
#include "support/FakeManager.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QTest>
#include <QTextEdit>

using namespace NFCeFixtura;

namespace {

// The NFC-e answer: the mode ends at the first "NORMAL=", the contingency
// and normal services skip four characters of their state.
const QString kStatusNFCe = QStringLiteral(
    "[Status]\r\nAMBIENTE=2 - Homologação;\r\nMODOATUAL=%1|\r\nNORMAL=1|\r\n[Servicos]\r\n"
    "SCAN=ATIV108 Servico Paralisado Momentaneamente|\r\nNORMAL=ATIV107 Servico em Operacao;\r\n[Estatística]\r\nTOTAL=3");
// The NF-e answer: the mode ends at "SCAN=", and both services skip 13.
const QString kStatusNFe = QStringLiteral(
    "[Status]\r\nAMBIENTE=1 - Produção|\r\nMODOATUAL=%1|\r\n"
    "SCAN=Desabilitado 108 Paralisado|\r\nNORMAL=Habilitado!! 107 Em Operacao|\r\n[Estatística]\r\nTOTAL=9");

// Wraps a text as a manager answer for the routes set in the tests below. Only the body is filled
// in, as UTF-8 so accented letters survive; the other fields of the reply keep their defaults.
FakePeer::Reply resposta(const QString &texto)
{
    FakePeer::Reply r;
    r.body = texto.toUtf8();
    return r;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function and each data row, so
// requests, recorded dialogs and objects start anew each time. A test first prepares the fake
// manager or the database, then calls the form through f(), then looks at the returned value, the
// recorded requests, the dialogs or the table rows.
class TestNFCeStatus : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeManager> manager;
    // Declared after the manager because it is built with the manager's port. Members are
    // destroyed in reverse order, which matches the order in cleanup().
    std::unique_ptr<Banco> banco;
    std::unique_ptr<ConsoleEdoc> console;
    std::unique_ptr<ScriptedDialogs> dialogs;

    // Valid only between init() and cleanup(), since it dereferences the console.
    TF_eDoc &f() { return *console->form; }
    DbFixture &db() { return *banco->db; }
    // The filter takes the path without its query, but the strings returned are whole targets,
    // query included. Comparing the list with a single entry therefore checks the parameters sent
    // and also that the request went out exactly once.
    QStringList pedidos(const QString &caminho) const
    {
        QStringList p;
        for (const auto &r : manager->peer().requests(caminho))
            p << QString::fromUtf8(r.target);
        return p;
    }

private Q_SLOTS:
    // ---- Readers (no database) ----------------------------------------

    void nfceReaderTakesItsParts()
    {
        // The environment and the normal service end in ";" here while the other values end in
        // "|", so the reader has to stop at either. From "ATIV108 Servico ..." the prefix "ATIV"
        // goes and the state begins at its number.
        const TStatusNFCe s = ValidarStatusNFCe(kStatusNFCe.arg(QStringLiteral("FSDA")));
        QCOMPARE(s.Ambiente, QStringLiteral("2 - Homologação"));
        QCOMPARE(s.SitScan, QStringLiteral("108 Servico Paralisado Momentaneamente"));
        QCOMPARE(s.SitSefaz, QStringLiteral("107 Servico em Operacao"));
        QCOMPARE(s.Modo, 1);
    }

    void nfeReaderTakesItsParts()
    {
        // "Desabilitado " and "Habilitado!! " are both 13 characters long with their space; the
        // two exclamation marks are padding that makes the second as long as the first. With
        // another length the state would no longer begin at 108 or 107.
        const TStatusNFCe s = ValidarStatusNFeParametros(kStatusNFe.arg(QStringLiteral("SVCRS")));
        QCOMPARE(s.Ambiente, QStringLiteral("1 - Produção"));
        QCOMPARE(s.SitScan, QStringLiteral("108 Paralisado"));
        QCOMPARE(s.SitSefaz, QStringLiteral("107 Em Operacao"));
        QCOMPARE(s.Modo, 5);
    }

    // Each row gives one mode name and the number expected from either reader. SVCAN, EPEC and
    // SVCRS have numbers only in the NF-e reader; the NFC-e reader gives 0 for them, the same as
    // for Normal and for an unknown name. FS and FSDA share number 1.
    void modesOfEachReader_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<int>("nfce");
        QTest::addColumn<int>("nfe");
        QTest::newRow("Normal") << "Normal" << 0 << 0;
        QTest::newRow("FSDA") << "FSDA" << 1 << 1;
        QTest::newRow("FS") << "FS" << 1 << 1;
        QTest::newRow("DPEC") << "DPEC" << 2 << 2;
        QTest::newRow("SCAN") << "SCAN" << 3 << 3;
        QTest::newRow("SVCAN") << "SVCAN" << 0 << 4;
        QTest::newRow("EPEC") << "EPEC" << 0 << 4;
        QTest::newRow("SVCRS") << "SVCRS" << 0 << 5;
        QTest::newRow("outro") << "Offline" << 0 << 0;
    }
    void modesOfEachReader()
    {
        QFETCH(QString, modo);
        QFETCH(int, nfce);
        QFETCH(int, nfe);
        // Only the mode is put into the answer, so a wrong number can come only from how the name
        // is read.
        QCOMPARE(ValidarStatusNFCe(kStatusNFCe.arg(modo)).Modo, nfce);
        QCOMPARE(ValidarStatusNFeParametros(kStatusNFe.arg(modo)).Modo, nfe);
    }

    void answerWithoutMarkersLeavesTheRecordEmpty()
    {
        // An answer without the expected keys is not an error for this reader. Its mode 0 is the
        // same as Normal, so a caller has to look at the empty texts to tell the two apart.
        const TStatusNFCe s = ValidarStatusNFCe(QStringLiteral("EXCEPTION|Servico indisponivel"));
        QVERIFY(s.Ambiente.isEmpty() && s.SitScan.isEmpty() && s.SitSefaz.isEmpty());
        QCOMPARE(s.Modo, 0);
        QCOMPARE(AmbienteStatusNFCe(kStatusNFCe.arg(QStringLiteral("Normal"))), QStringLiteral("2 - Homologação"));
    }

    void reasonsAndOtherPointsOfSale()
    {
        // Splitting at ";" gives four pieces here; each is trimmed and the two left blank are
        // dropped, so no empty reason gets into the list.
        QCOMPARE(MotivosContingenciaNFCe(QStringLiteral("Sem internet; Falha SEFAZ ; ;")),
                 (QStringList{"Sem internet", "Falha SEFAZ"}));
        QCOMPARE(MotivoLogOutroPDV(3, QStringLiteral("Queda")), QStringLiteral("Tipo Emissão Alterado pelo PDV:  3 Motivo: Queda"));
        // The fixed text with a one-digit number takes 43 characters, so 213 of the 300 letters
        // remain in the 256 that are kept. The cut falls on the reason, never on the number of the
        // point of sale.
        QCOMPARE(MotivoLogOutroPDV(3, QString(300, QLatin1Char('x'))).size(), 256);
    }

    // ---- Through the console ------------------------------------------

    void init()
    {
        // The order matters: the database fixture needs the port of a running manager, and the
        // session parameters need the form that the console owns. None of these steps may send a
        // request to the manager, because emptyNfeModeSendsNothing() expects the whole request
        // list to be empty.
        manager = std::make_unique<FakeManager>();
        banco = std::make_unique<Banco>(manager->port(), false);
        console = std::make_unique<ConsoleEdoc>();
        dialogs = std::make_unique<ScriptedDialogs>();
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
    }

    void cleanup()
    {
        // Taken down in reverse order of init(), so the form goes before the database and the
        // manager it was set up to use.
        dialogs.reset();
        console.reset();
        banco.reset();
        manager.reset();
    }

    void statusQueriesParseTheManagersAnswer()
    {
        // The two services get different modes, 3 for SCAN and 4 for EPEC, so a query sent to the
        // wrong service would show in the number.
        manager->setStatus(QStringLiteral("nfce"), kStatusNFCe.arg(QStringLiteral("SCAN")));
        manager->setStatus(QStringLiteral("nfe"), kStatusNFe.arg(QStringLiteral("EPEC")));
        QTextEdit fita;
        const TStatusNFCe nfce = f().ConsultarStatusNFCe(&fita);
        QCOMPARE(nfce.Modo, 3);
        QCOMPARE(nfce.SitSefaz, QStringLiteral("107 Servico em Operacao"));
        // The heading on the tape is indented by three spaces and the answer below it by six. Only
        // the start is compared, because the second query writes to the same tape later.
        QVERIFY(fita.toPlainText().startsWith(QStringLiteral("   Consultando Status do Serviço...\n      [Status]")));
        const TStatusNFCe nfe = f().ConsultarStatusNFe(&fita);
        QCOMPARE(nfe.Modo, 4);
        QCOMPARE(nfe.Ambiente, QStringLiteral("1 - Produção"));
        // This query hands back the raw text; parsing it is left to ValidarStatusNFeParametros().
        QCOMPARE(f().ConsultarStatusNFeParametros(), kStatusNFe.arg(QStringLiteral("EPEC")));
    }

    void nfeStatusRaisesTheManagersException()
    {
        // The refusal arrives as an ordinary answer whose text starts with EXCEPTION, not as a
        // failed connection. Both NF-e queries must turn that text into an exception instead of
        // returning an empty or raw result.
        manager->setStatus(QStringLiteral("nfe"), QStringLiteral("EXCEPTION|EspdManCertificadoException|Sem certificado"));
        QVERIFY_THROWS_EXCEPTION(Exception, f().ConsultarStatusNFe(nullptr));
        QVERIFY_THROWS_EXCEPTION(Exception, f().ConsultarStatusNFeParametros());
    }

    void managerCheckReadsTheModeAnswer_data()
    {
        // The column name ends in an underscore because QFETCH declares a local variable of that
        // name, which would otherwise hide the function resposta() used in the route. The rows
        // show that the word exception means inactive in capitals as well as in small letters.
        QTest::addColumn<QString>("resposta_");
        QTest::addColumn<bool>("ativo");
        QTest::newRow("normal") << "ModoOperacao=NORMAL" << true;
        QTest::newRow("exception") << "EXCEPTION|EspdManNFCeStandByException|" << false;
        QTest::newRow("minúsculas") << "java.lang.exception: parado" << false;
    }
    void managerCheckReadsTheModeAnswer()
    {
        QFETCH(QString, resposta_);
        QFETCH(bool, ativo);
        // The handler holds its own copy of the text, because the route stays registered until the
        // manager is destroyed, after this function's locals are gone.
        manager->peer().route("GET", QStringLiteral("/ManagerAPIWeb/nfce/modo"),
                              [texto = resposta_](const FakePeer::Request &) { return resposta(texto); });
        QCOMPARE(f().verificarManagerAtivoNFCe(), ativo);
    }

    void managerCheckPassesOnADroppedConnection()
    {
        // A false result means the manager answered and reported an exception. When there is no
        // answer at all the call raises, so callers have to handle both outcomes.
        manager->peer().fail(QStringLiteral("/ManagerAPIWeb/nfce/modo"), FakePeer::Failure::Drop);
        QVERIFY_THROWS_EXCEPTION(Exception, f().verificarManagerAtivoNFCe());
    }

    void emissionFormQueriesAskForTheConfig()
    {
        // Here the fake manager's default answer is used, with no route set. Comparing each path
        // with one entry also shows that neither query reaches the other's service.
        QVERIFY(f().ConsultaFormaEmissaoNFCE().startsWith(QStringLiteral("ModoOperacao=NORMAL")));
        f().ConsultaFormaEmissaoNFE();
        QCOMPARE(pedidos(QStringLiteral("/ManagerAPIWeb/nfce/modo")), QStringList{"/ManagerAPIWeb/nfce/modo?GetConfig=1"});
        QCOMPARE(pedidos(QStringLiteral("/ManagerAPIWeb/nfe/modo")), QStringList{"/ManagerAPIWeb/nfe/modo?GetConfig=1"});
    }

    void pointOfSaleModeSendsTheManagersValue_data()
    {
        // The code of the point of sale is translated before it is sent: 5 becomes FSDA, 9 becomes
        // 10 and 1 stays 1. A code without a translation, such as 2, still sends the request, with
        // an empty value.
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("pedido");
        QTest::newRow("1") << "1" << "/ManagerAPIWeb/nfce/modo?modo=1";
        QTest::newRow("5") << "5" << "/ManagerAPIWeb/nfce/modo?modo=FSDA";
        QTest::newRow("9") << "9" << "/ManagerAPIWeb/nfce/modo?modo=10";
        QTest::newRow("2") << "2" << "/ManagerAPIWeb/nfce/modo?modo=";
    }
    void pointOfSaleModeSendsTheManagersValue()
    {
        QFETCH(QString, modo);
        QFETCH(QString, pedido);
        f().SetarModoManagerNFCe(modo);
        QCOMPARE(pedidos(QStringLiteral("/ManagerAPIWeb/nfce/modo")), QStringList{pedido});
        QVERIFY(dialogs->shown().isEmpty());
    }

    void pointOfSaleModeFailureShowsTheErrorBox()
    {
        manager->peer().fail(QStringLiteral("/ManagerAPIWeb/nfce/modo"), FakePeer::Failure::Drop);
        // The reply to the box is scripted before the call, because the box opens inside it. The
        // connection error is caught there and shown, unlike in verificarManagerAtivoNFCe(), which
        // lets it through.
        dialogs->answerMessage();
        f().SetarModoManagerNFCe(QStringLiteral("9"));
        QCOMPARE(dialogs->shown().size(), 1);
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
        QVERIFY(dialogs->last()->text.startsWith(QStringLiteral("Problemas ao alterar Modo!\r")));
    }

    void nfeModeChangeIsReportedAfterTheAnswer_data()
    {
        // FS-DA loses its hyphen in the request but keeps it in the message. The two contingency
        // messages end with a carriage return and the one for Normal does not; the texts are
        // compared whole, so that ending counts.
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("SVCAN") << "SVCAN" << "/ManagerAPIWeb/nfe/modo?Modo=SVCAN"
                               << "Modo de Emissão alterado com sucesso para Contingência SVCAN\r";
        QTest::newRow("FS-DA") << "FS-DA" << "/ManagerAPIWeb/nfe/modo?Modo=FSDA"
                               << "Modo de Emissão alterado com sucesso para Contingência FS-DA\r";
        QTest::newRow("Normal") << "Normal" << "/ManagerAPIWeb/nfe/modo?Modo=Normal"
                                << "Modo de Emissão alterado com sucesso para Normal";
    }
    void nfeModeChangeIsReportedAfterTheAnswer()
    {
        QFETCH(QString, modo);
        QFETCH(QString, pedido);
        QFETCH(QString, mensagem);
        dialogs->answerMessage();
        f().AlterarModoNFeParametros(modo);
        QCOMPARE(pedidos(QStringLiteral("/ManagerAPIWeb/nfe/modo")), QStringList{pedido});
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtInformation);
        QCOMPARE(dialogs->last()->text, mensagem);
    }

    void refusedNfeModeChangeIsNotReportedAsDone()
    {
        manager->peer().route("GET", QStringLiteral("/ManagerAPIWeb/nfe/modo"), [](const FakePeer::Request &) {
            return resposta(QStringLiteral("EXCEPTION|EspdManModoException|Modo nao permitido"));
        });
        dialogs->answerMessage();
        f().AlterarModoNFeParametros(QStringLiteral("SVCAN"));
        // Exactly one box, of the error type, proves that the success message was not shown as
        // well. The manager's own words must be part of the text, so the user learns why the
        // change was refused.
        QCOMPARE(dialogs->shown().size(), 1);
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
        QVERIFY2(dialogs->last()->text.startsWith(QStringLiteral("Problemas ao alterar Modo!\r")),
                 qPrintable(dialogs->last()->text));
        QVERIFY(dialogs->last()->text.contains(QLatin1String("Modo nao permitido")));
    }

    void emptyNfeModeSendsNothing()
    {
        f().AlterarModoNFeParametros(QString());
        // The list is asked for without a path, so a request to any service would fail the test.
        QVERIFY(manager->peer().requests().isEmpty());
        QVERIFY(dialogs->shown().isEmpty());
    }

    // ---- Points of sale -----------------------------------------------

    void emissionTypeReachesTheActivePointsOfSale_data()
    {
        // The expected text holds number, type, date and reason of each point of sale, joined by
        // ";". Point 3 stays blank in both rows since it is not active, and an invalid date leaves
        // the date column null, as in "1|9||Sem internet".
        QTest::addColumn<int>("conexao");
        QTest::addColumn<QDateTime>("data");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ponto de venda, com data")
            << int(tcDBE) << QDateTime(QDate(2026, 12, 16), QTime(14, 5, 6))
            << "1|9|2026-12-16 14:05:06|Sem internet;2|9|2026-12-16 14:05:06|Sem internet;3|||;4|9|2026-12-16 14:05:06|Sem internet";
        QTest::newRow("host, sem data")
            << int(tcBDE) << QDateTime() << "1|9||Sem internet;2|9||Sem internet;3|||;4|9||Sem internet";
    }
    void emissionTypeReachesTheActivePointsOfSale()
    {
        QFETCH(int, conexao);
        QFETCH(QDateTime, data);
        QFETCH(QString, esperado);
        // An active point of sale of another company, there to show that the update is limited to
        // the company passed in; its type must still be null at the end.
        db().exec(QStringLiteral("insert into kaldo_pdv.empresa (codigo_empresa, razao_social) values (3, 'Outra');"
                                 "insert into kaldo_pdv.pdv (sequencial_pdv, codigo_empresa, ativo) values (9, 3, 1)"));
        f().AtualizarTipoEmissaoPDVs(QStringLiteral("9"), TTipoConexao(conexao), 1, QStringLiteral("Sem internet"), data);
        // In PostgreSQL, joining text with null gives null, and string_agg skips nulls. Without
        // coalesce, point 3 would vanish from the result instead of showing as "3|||".
        QCOMPARE(db().scalar(QStringLiteral(
                                 "select string_agg(sequencial_pdv || '|' || coalesce(tipo_emissao, '') || '|'"
                                 " || coalesce(contingencia_data::text, '') || '|' || coalesce(contingencia_motivo, ''), ';'"
                                 " order by sequencial_pdv) from kaldo_pdv.pdv where codigo_empresa = 1"))
                     .toString(),
                 esperado);
        QVERIFY(db().scalar(QStringLiteral("select tipo_emissao from kaldo_pdv.pdv where sequencial_pdv = 9")).isNull());
    }

    void emissionTypeLogHasOneRowPerOnlinePointOfSale()
    {
        // Gives point 2 a contingency date of its own, which its log row must carry, while the row
        // of point 1 must carry the current time.
        db().exec(QStringLiteral("update kaldo_pdv.pdv set contingencia_data = timestamp '2026-12-16 08:00:00'"
                                 " where sequencial_pdv = 2"));
        // The reason is 31 + 209 = 240 characters long. It fits whole in the row of point 1, but
        // with the 43 characters of the fixed text it comes to 283 and loses its last 27 in the
        // row of point 2.
        const QString motivo = QStringLiteral("Queda do link de dados da loja ") + QString(209, QLatin1Char('z'));
        // The first argument is the point of sale making the change. Its own row keeps the bare
        // reason; the other row names it through MotivoLogOutroPDV().
        f().InserirLogTipoEmissao(1, 9, 77, 1, motivo, QStringLiteral("GERENTE"), QStringLiteral("OFFLINE"), tcDBE);
        QCOMPARE(db().scalar(QStringLiteral("select count(*) from kaldo_pdv.pdv_log_tipo_emissao")).toInt(), 2);
        QCOMPARE(db().scalar(QStringLiteral("select motivo from kaldo_pdv.pdv_log_tipo_emissao where sequencial_pdv = 1"))
                     .toString(),
                 motivo);
        const QString outro =
            db().scalar(QStringLiteral("select motivo from kaldo_pdv.pdv_log_tipo_emissao where sequencial_pdv = 2")).toString();
        QCOMPARE(outro, QString(QStringLiteral("Tipo Emissão Alterado pelo PDV:  1 Motivo: ") + motivo).left(256));
        QCOMPARE(db().scalar(QStringLiteral(
                                 "select data || '|' || tipo_emissao || '|' || usuario || '|' || id_usuario || '|'"
                                 " || contingencia_forma from kaldo_pdv.pdv_log_tipo_emissao where sequencial_pdv = 2"))
                     .toString(),
                 QStringLiteral("2026-12-16 08:00:00|9|GERENTE|77|OFFLINE"));
        const QDateTime dataPdv1 =
            db().scalar(QStringLiteral("select data from kaldo_pdv.pdv_log_tipo_emissao where sequencial_pdv = 1")).toDateTime();
        // A minute of tolerance, since the row is written some time before the comparison.
        QVERIFY(qAbs(dataPdv1.secsTo(QDateTime::currentDateTime())) < 60);
        // The host connection writes the same rows.
        f().InserirLogTipoEmissao(2, 1, 77, 1, QStringLiteral("Volta"), QStringLiteral("GERENTE"), QString(), tcBDE);
        // Two rows from the first call and two from this one; the log is only added to, not
        // replaced.
        QCOMPARE(db().scalar(QStringLiteral("select count(*) from kaldo_pdv.pdv_log_tipo_emissao")).toInt(), 4);
    }

    void reasonsComboAppendsTheConfiguredPieces()
    {
        QComboBox combo;
        combo.addItems({QStringLiteral("Já estava")});
        // Starts from a selected entry, so the final index of -1 shows that loading clears the
        // selection. The entry itself must stay first, with the configured reasons after it.
        combo.setCurrentIndex(0);
        f().CarregarMotivosContingenciaNFCe(&combo);
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.itemText(0), QStringLiteral("Já estava"));
        QCOMPARE(combo.itemText(1), QStringLiteral("Sem internet"));
        QCOMPARE(combo.itemText(2), QStringLiteral("Falha SEFAZ"));
        QCOMPARE(combo.currentIndex(), -1);
    }
};

// The tests create a QTextEdit and a QComboBox, which need the application object this macro
// makes. The moc include below is required because the Q_OBJECT class is declared in a source
// file.
QTEST_MAIN(TestNFCeStatus)
#include "tst_nfcestatus.moc"
