// The TX2 text of a point-of-sale coupon against the real schema: the full
// NFC-e and the NF-e of layout 3.10 against their checked-in texts, and the
// builder's rules: NCM, unidentified buyer, homologation texts, card brands,
// the intermediary rule, e-mail and printer lines, the environment asked of
// the manager, and the payment codes before their date.
#include "NFCeFixtura.h"

#include "edoc/core/CupomNFCe.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/NFCeTX2.h"
#include "platform/core/Exceptions.h"
#include "support/FakeManager.h"
#include "support/ProgressLog.h"

#include <QFile>
#include <QTest>

using namespace NFCeFixtura;

namespace {

// The folder comes from the environment. If KALDO_TEST_DATA is not set the path becomes "/" plus
// the name, and the comparison stops when opening the file, with that path in the message.
QString dados(const QString &nome)
{
    return qEnvironmentVariable("KALDO_TEST_DATA") + QLatin1Char('/') + nome;
}

// Compares with a checked-in text line by line, so a failure names the
// first line that differs; KALDO_REGRAVAR_GOLDEN writes the file anew.
void compararComArquivo(const QString &texto, const QString &arquivo)
{
    // A failing check in here returns from this helper only, so the caller goes on with its next
    // statement even though the test is already marked as failed.
    QFile golden(dados(arquivo));
    // In this mode the text is compared with what was just written, so a pass says nothing about
    // its content; the changed file has to be read through before it is kept.
    if (qEnvironmentVariableIsSet("KALDO_REGRAVAR_GOLDEN")) {
        QVERIFY(golden.open(QIODevice::WriteOnly));
        golden.write(texto.toUtf8());
        golden.close();
    }
    // Opened without text mode so that the "\r\n" endings reach the comparison unchanged.
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
    const QString esperado = QString::fromUtf8(golden.readAll());
    if (texto != esperado) {
        const QStringList a = texto.split(QStringLiteral("\r\n")), b = esperado.split(QStringLiteral("\r\n"));
        // Past the end of the shorter text value() gives an empty string, so a missing line shows
        // up as a difference from nothing.
        for (int i = 0; i < qMax(a.size(), b.size()); ++i)
            QCOMPARE(a.value(i), b.value(i));
    }
    // Still needed after the loop: if one text merely ends with an extra line break, the loop
    // compares empty with empty and finds no difference.
    QCOMPARE(texto, esperado);
}

// Keeps the order of the lines, so a result with two entries also checks the order of the items.
// An empty result means the line is not in the text at all.
QStringList comPrefixo(const QStringList &linhas, const QString &prefixo)
{
    QStringList r;
    for (const QString &l : linhas)
        if (l.startsWith(prefixo))
            r << l;
    return r;
}

} // namespace

// A test changes the data with SQL, then builds through gerar() or linhas() and checks the lines.
// The generator is constructed with the client, the log's recorder and the coupon's settings
// query, so those three have to exist before it and outlast it.
class TestNFCeTX2 : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<Banco> banco;
    std::unique_ptr<ManagerClient> client;
    std::unique_ptr<TCupomNFCe> cupom;
    std::unique_ptr<TGeradorNFCeTX2> gerador;
    ProgressLog log;

    DbFixture &db() { return *banco->db; }

    void sql(const QString &texto)
    {
        // Many rule rows change nothing and pass an empty text, which is not sent to the database.
        if (!texto.isEmpty())
            db().exec(texto);
    }

    // Setting up the session must come before the build, because the generator fails while the
    // settings query is closed. SQL that changes the settings has to run before this call to take
    // effect.
    TNFCe gerar(double id = Cupom, TTipoEnvioNFCe tipo = teNFCE)
    {
        // The session reads the settings as they stand now.
        cupom->configurarSessao(*client, 1, tcDBE, 1);
        TNFCe rec;
        rec.id_NFCe = id;
        rec.TipoEnvio = tipo;
        gerador->gerarTX2NFCe(rec);
        return rec;
    }

    // Runs the change first and builds afterwards, so the build sees it. Blank lines are dropped,
    // including the one after the last line break.
    QStringList linhas(const QString &antes = {}, double id = Cupom, TTipoEnvioNFCe tipo = teNFCE)
    {
        sql(antes);
        return gerar(id, tipo).NFCe.Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // Counts from the start of the test, since each test gets a new manager.
    int pedidosStatus() const { return int(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/status")).size()); }

private Q_SLOTS:
    void init()
    {
        manager = std::make_unique<FakeManager>();
        banco = std::make_unique<Banco>(manager->port());
        client = std::make_unique<ManagerClient>();
        cupom = std::make_unique<TCupomNFCe>();
        // The log is a plain member shared by all the tests, so it is emptied here rather than
        // created anew.
        log.clear();
        gerador = std::make_unique<TGeradorNFCeTX2>(
            *client, log.gravador(),
            cupom->Q_Parametros_NFCe_DBE);
        // With a label set, the generator does not ask the manager for the environment. The two
        // clocks are fixed as well; otherwise the text and the rules in force would depend on the
        // day of the run.
        gerador->ambiente = QStringLiteral("Homologação");
        gerador->relogioServidor = [] { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); };
        gerador->dataLocal = [] { return QDate(2026, 12, 16); };
    }

    void cleanup()
    {
        // The generator goes first because it was built on the client and on the coupon's query.
        gerador.reset();
        cupom.reset();
        client.reset();
        banco.reset();
        manager.reset();
    }

    // ---- Golden texts --------------------------------------------------

    void nfceCouponGivesTheCheckedInText()
    {
        const TNFCe rec = gerar();
        compararComArquivo(rec.NFCe.Text(), QStringLiteral("nfce_cupom_completo.tx2"));
        QVERIFY(log.isEmpty());
    }

    void nfeCouponOfLayout310GivesTheCheckedInText()
    {
        // Changed before gerar(), which reads the settings when it sets up the session.
        db().exec(QStringLiteral("update kaldo_pdv.parametros set versao_xml = '3.10'"));
        const TNFCe rec = gerar(CupomNFe, TeNFE);
        const QStringList l = rec.NFCe.Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QVERIFY(comPrefixo(l, QStringLiteral("INCLUIRPARTE")).isEmpty());
        // The change amount comes after SALVAR, as the very last line. Taking the last two entries
        // works because empty parts were left out of the split.
        QCOMPARE(l.mid(l.size() - 2), (QStringList{"SALVAR", "VALORTROCO=2.50"}));
        compararComArquivo(rec.NFCe.Text(), QStringLiteral("nfce_nfe_310.tx2"));
    }

    // ---- Rules ---------------------------------------------------------

    void builderRules_data()
    {
        // Each row holds the SQL to run before the build, the prefix to look for and the lines
        // expected in order. An empty list demands that no such line be written, which is not the
        // same as a line with an empty or zero value.
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("ncm 99") << "update kaldo_pdv.cupom_item set ncm = '99' where id_cupom_item = 10011" << "NCM_I05="
                                << QStringList{"NCM_I05=99", "NCM_I05=02013000"};
        QTest::newRow("ncm com pontos") << QString() << "NCM_I05=" << QStringList{"NCM_I05=10063021", "NCM_I05=02013000"};
        // A CPF of eleven zeros counts as no buyer at all, so both the name and the address lines
        // disappear.
        QTest::newRow("consumidor não identificado")
            << "update kaldo_pdv.cupom set cpf = '00000000000' where id_cupom = 1001" << "XNOME_E04=" << QStringList{};
        QTest::newRow("consumidor não identificado, sem endereço")
            << "update kaldo_pdv.cupom set cpf = '00000000000' where id_cupom = 1001" << "XLGR_E06=" << QStringList{};
        QTest::newRow("cpf") << QString() << "CPF_E03=" << QStringList{"CPF_E03=12345678909"};
        // The coupon carries a CPF, yet the document line is the CNPJ that comes with the linked
        // rural property.
        QTest::newRow("cnpj da propriedade rural")
            << "update kaldo_pdv.cupom set cpf = '111.222.333-96', id_cliente = 11, id_propriedade_rural = 20"
               " where id_cupom = 1001"
            << "CNPJ_E02=" << QStringList{"CNPJ_E02=66555444000133"};
        QTest::newRow("endereço da propriedade rural")
            << "update kaldo_pdv.cupom set id_cliente = 11, id_propriedade_rural = 20 where id_cupom = 1001" << "XMUN_E11="
            << QStringList{"XMUN_E11=Castro"};
        QTest::newRow("homologação: destinatário")
            << QString() << "XNOME_E04="
            << QStringList{"XNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"};
        // Only the first item's description is replaced by the test notice; the second keeps its
        // own name.
        QTest::newRow("homologação: primeiro item")
            << QString() << "XPROD_I04="
            << QStringList{"XPROD_I04=NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
                           "XPROD_I04=Carne moída"};
        // The label set in init() still says homologation here, so the buyer's name follows the
        // environment stored in the settings.
        QTest::newRow("produção") << "update kaldo_pdv.parametros set identificacao_ambiente_nfce = 1" << "XNOME_E04="
                                  << QStringList{"XNOME_E04=Maria Consumidora"};
        QTest::newRow("bandeira HIPERCARD")
            << "update kaldo_pdv.cupom_tef_operacao set nome_administradora = 'HIPERCARD' where id_cupom_tef_operacao = 1"
            << "TBAND_YA06=" << QStringList{"TBAND_YA06=07"};
        // "hiper" is also the start of HIPERCARD, which has code 07, so the match must not confuse
        // the two. The small letters show that case does not matter.
        QTest::newRow("bandeira HIPER")
            << "update kaldo_pdv.cupom_tef_operacao set nome_administradora = 'hiper' where id_cupom_tef_operacao = 1"
            << "TBAND_YA06=" << QStringList{"TBAND_YA06=17"};
        QTest::newRow("bandeira AMERICAN EXPRESS")
            << "update kaldo_pdv.cupom_tef_operacao set nome_administradora = 'American Express', nome_rede = 'REDE'"
               " where id_cupom_tef_operacao = 1"
            << "TBAND_YA06=" << QStringList{"TBAND_YA06=03"};
        QTest::newRow("bandeira desconhecida")
            << "update kaldo_pdv.cupom_tef_operacao set nome_administradora = 'BANRICOMPRAS', nome_rede = 'REDE'"
               " where id_cupom_tef_operacao = 1"
            << "TBAND_YA06=" << QStringList{"TBAND_YA06=99"};
        QTest::newRow("intermediador em vigor") << QString() << "INDINTERMED_B25C=" << QStringList{"INDINTERMED_B25C=1"};
        QTest::newRow("intermediador em vigor: YB") << QString() << "CNPJ_YB02=" << QStringList{"CNPJ_YB02=11222333000181"};
        // With the rule's date moved to 2999 the line is left out. That differs from the category
        // without an intermediary below, where the rule is in force and the line is written with
        // 0.
        QTest::newRow("intermediador fora de vigor")
            << "update kaldo_pdv.nota_tecnica_vigencia set data_vigencia = timestamp '2999-01-01 00:00:00'"
               " where codigo_tecnico = '2020.006'"
            << "INDINTERMED_B25C=" << QStringList{};
        QTest::newRow("intermediador fora de vigor: sem YB")
            << "update kaldo_pdv.nota_tecnica_vigencia set data_vigencia = timestamp '2999-01-01 00:00:00'"
               " where codigo_tecnico = '2020.006' and versao = '1.00'"
            << "INCLUIRPARTE=YB" << QStringList{};
        QTest::newRow("categoria sem intermediador")
            << "update kaldo_pdv.cupom set sequencial_categoria_pedido = 6 where id_cupom = 1001" << "INDINTERMED_B25C="
            << QStringList{"INDINTERMED_B25C=0"};
        QTest::newRow("e-mail em branco") << "update kaldo_pdv.cupom set email = '   ' where id_cupom = 1001"
                                          << "EmailDestinatario=" << QStringList{};
        QTest::newRow("e-mail") << QString() << "EmailDestinatario="
                                << QStringList{"EmailDestinatario=maria@cliente.test"};
        QTest::newRow("impressora da forma E") << QString() << "Impressora="
                                               << QStringList{"Impressora=Bobina Caixa 1"};
        QTest::newRow("forma M") << "update kaldo_pdv.pdv set forma_impressao = 'M'" << "Impressora=" << QStringList{};
        // The printer line needs both print form E and a printer name; lacking either, it is not
        // written.
        QTest::newRow("forma E sem impressora") << "update kaldo_pdv.pdv set nfce_impressora = null" << "Impressora="
                                                << QStringList{};
        QTest::newRow("código de barras interno")
            << QString() << "CBARRA_I03A=" << QStringList{"CBARRA_I03A=2000001000015"};
        // The rule's row is deleted rather than given a later date: a technical note without a
        // record counts as not in force.
        QTest::newRow("nota 2020.005 fora de vigor")
            << "delete from kaldo_pdv.nota_tecnica_vigencia where codigo_tecnico = '2020.005'" << "CBARRA_I03A="
            << QStringList{};
    }
    void builderRules()
    {
        QFETCH(QString, antes);
        QFETCH(QString, prefixo);
        QFETCH(QStringList, esperado);
        QCOMPARE(comPrefixo(linhas(antes), prefixo), esperado);
    }

    void environmentIsAskedOnlyWithoutALabel()
    {
        // The manager answers production while the label says homologation, so the two sources of
        // the environment cannot be mistaken for each other.
        manager->setStatus(QStringLiteral("nfce"),
                           QStringLiteral("AMBIENTE=Produção|MODOATUAL=Normal|NORMAL=x|[Estatística]"));
        gerar();
        QCOMPARE(pedidosStatus(), 0);
        gerador->ambiente.clear();
        const QStringList l = gerar().NFCe.Text().split(QStringLiteral("\r\n"));
        QCOMPARE(pedidosStatus(), 1);
        // The status named production; the rule dates of "P" apply.
        QVERIFY(l.contains(QStringLiteral("INDINTERMED_B25C=1")));
    }

    void restrictedPaymentCodeBeforeItsDateStops()
    {
        // Leaves a single payment with code 18, so the later check finds exactly one payment line.
        // The rule for environment H then starts on 1 January 2027.
        db().exec(QStringLiteral(
            "update kaldo_pdv.forma_pagamento set codigo_forma_pgto_sefaz = '18' where id_forma_pagamento = 1;"
            "delete from kaldo_pdv.cupom_tef_operacao;"
            "delete from kaldo_pdv.cupom_recebimento where id_forma_pagamento <> 1;"
            "update kaldo_pdv.nota_tecnica_vigencia set data_vigencia = timestamp '2027-01-01 00:00:00'"
            " where codigo_tecnico = '2020.006' and versao = '1.00' and ambiente = 'H'"));
        // The server clock is already past the rule's date while the local date is still 16
        // December 2026. The build stops all the same, which shows that this check follows
        // dataLocal.
        gerador->relogioServidor = [] { return QDateTime(QDate(2027, 2, 1), QTime(0, 0)); };
        QVERIFY_THROWS_EXCEPTION(EAbort, gerar());
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].texto, QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão "
                                              "válidos a partir do dia 01/01/2027 para o ambiente de Homologação."));
        QCOMPARE(log[0].cor, QColor(255, 0, 0));
        // From the date on the code passes.
        log.clear();
        // The first valid day itself must pass, so the limit is inclusive.
        gerador->dataLocal = [] { return QDate(2027, 1, 1); };
        QCOMPARE(comPrefixo(gerar().NFCe.Text().split(QStringLiteral("\r\n")), QStringLiteral("TPAG_YA02=")),
                 QStringList{"TPAG_YA02=18"});
        QVERIFY(log.isEmpty());
    }

    // Calls the generator directly, without the session setup that gerar() does first, so the
    // settings query is not open and the build must raise.
    void closedSettingsFailTheBuild()
    {
        TNFCe rec;
        rec.id_NFCe = Cupom;
        QVERIFY_THROWS_EXCEPTION(Exception, gerador->gerarTX2NFCe(rec));
    }

    void statementsArePreparedOnce()
    {
        gerar();
        // The count must hold through a second NFC-e and then an NF-e, so the first build already
        // prepares whatever the NF-e needs. It also holds although gerar() sets up the session
        // again before each build.
        const int depoisDoPrimeiro = gerador->PrepareCount();
        gerar();
        gerar(CupomNFe, TeNFE);
        QCOMPARE(gerador->PrepareCount(), depoisDoPrimeiro);
    }
};

QTEST_MAIN(TestNFCeTX2)
#include "tst_nfcetx2.moc"
