// The TX2 block of an invoice against the real schema: the full invoice
// against its checked-in blocks (outgoing, and the same invoice incoming with
// its import declaration), the lines the "3.10" layout changes, the checks
// that stop the build, the item rules, the container shares, the payment
// parts and the intermediary indicator, the environment of the payments,
// the e-mail lines and the technical responsible's hash.
#include "NFeFixtura.h"

#include "edoc/core/MDFeTX2.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/NFeSituacao.h"
#include "edoc/core/NFeTX2.h"
#include "edoc/core/ParametrosEdoc.h"
#include "platform/core/Exceptions.h"
#include "support/FakeManager.h"
#include "support/ProgressLog.h"

#include <QFile>
#include <QTest>

using namespace NFeFixtura;

namespace {

// The test value of the code that init exports through KALDO_CODIGOCSRT. Cases hash it to get the
// expected line, and search the block, the stored column and the log for it, since it must not
// appear there in plain form.
const QString kCSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");

// The folder is read from KALDO_TEST_DATA on each call. Without the variable the path begins at
// the root, so the open in compararComArquivo fails and reports that path.
QString dados(const QString &nome)
{
    return qEnvironmentVariable("KALDO_TEST_DATA") + QLatin1Char('/') + nome;
}

// Empty lines are dropped, so positions and neighbours in the list refer to non-empty lines. A
// stray blank line in the block therefore goes unseen here, and only compararComArquivo, which
// compares the whole text, notices it.
QStringList linhas(const TNFe &nfe)
{
    return nfe.NFe.Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Matching on the beginning lets a case prove that a tag is absent whatever its value.
// "VFCP_N17C=" catches both VFCP_N17C=20.00 and VFCP_N17C=0.00, where contains() would need the
// exact line.
bool comeca(const QStringList &lista, const QString &inicio)
{
    for (const QString &l : lista)
        if (l.startsWith(inicio))
            return true;
    return false;
}

// Compares with a checked-in block line by line, so a failure names the
// first line that differs; KALDO_REGRAVAR_GOLDEN writes the file anew.
void compararComArquivo(const QString &texto, const QString &arquivo)
{
    QFile golden(dados(arquivo));
    if (qEnvironmentVariableIsSet("KALDO_REGRAVAR_GOLDEN")) {
        // Opening for writing truncates the old block, and the file is closed before it is opened
        // again for reading. The comparison below then runs against what was just written, so a
        // run with the variable set passes and leaves the new text to be looked over by hand.
        QVERIFY(golden.open(QIODevice::WriteOnly));
        golden.write(texto.toUtf8());
        golden.close();
    }
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
    const QString esperado = QString::fromUtf8(golden.readAll());
    if (texto != esperado) {
        // Here empty parts are kept, so blank lines count. The loop runs to the longer list and
        // value(i) gives an empty string past the end: with 3 lines against 5, the fourth expected
        // line is compared with "" and named in the failure.
        const QStringList a = texto.split(QStringLiteral("\r\n")), b = esperado.split(QStringLiteral("\r\n"));
        for (int i = 0; i < qMax(a.size(), b.size()); ++i)
            QCOMPARE(a.value(i), b.value(i));
    }
    // Catches a difference the line loop cannot show. "A" against "A" plus a final line break
    // splits into one part and two, and the missing second part reads as "", equal to the empty
    // one, so only the whole texts differ.
    QCOMPARE(texto, esperado);
}

} // namespace

// Qt Test runs init and cleanup around each data row and not just around each function, so the
// rows of one table are as isolated from each other as separate cases. A slot ending in _data
// fills the table for the slot of the same name.
class TestNFeTX2 : public QObject
{
    Q_OBJECT
    // One database with the full invoice for the whole program; every case
    // runs in a transaction of its own that cleanup rolls back, so no case
    // sees another's changes.
    std::unique_ptr<DbFixture> db;
    // Opened first in init and dropped last in cleanup. Dropping it without a commit is what
    // undoes the SQL of the case and what the build wrote to the invoice.
    std::unique_ptr<TTransaction> transacao;
    // Answers in place of the real manager and counts the requests it gets. It is new for each
    // case, so the counts start from zero.
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<ManagerClient> client;
    std::unique_ptr<TSituacaoNFe> situacao;
    std::unique_ptr<TGeradorNFeTX2> gerador;
    // Unlike the pointers around it this member lives through the whole program, so init must
    // clear it. Cases read it by position, such as log.at(0), and would otherwise find lines from
    // an earlier case.
    ProgressLog log;

    // Empty text does nothing, which lets a data row mean "the invoice as it stands". Each "%1"
    // becomes the invoice's id, so one text may hold several statements that name it. "%2" is not
    // replaced here; itemRules does that for the item's id. The copy is needed because replace()
    // changes the string in place.
    void sql(const QString &texto)
    {
        if (!texto.isEmpty())
            db->exec(QString(texto).replace(QStringLiteral("%1"), QString::number(Nota)));
    }

    // The parameters come by value because the label given here overwrites their ambiente. An
    // empty label is a case of its own: the environment is then asked of the manager. Exceptions
    // from the build pass through, and the cases that expect a stop rely on that.
    TNFe gerar(const QString &ambiente = QStringLiteral("Homologação"), TParametrosTX2NFe p = {})
    {
        p.ambiente = ambiente;
        TNFe nfe;
        nfe.id_nota = Nota;
        gerador->gerarNFe(nfe, p);
        return nfe;
    }

    // The change has to reach the database before the build reads it, so callers pass the SQL here
    // when they have no other use for the invoice object.
    QStringList linhasGeradas(const QString &antes = {})
    {
        sql(antes);
        return linhas(gerar());
    }

    // Tells whether the build had to ask the manager for its environment: zero when a label was
    // given, one when it was not.
    int pedidosStatusNFCe() const { return manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/status")).size(); }

private Q_SLOTS:
    void initTestCase()
    {
        db = banco();
        // Filled once, before any case opens its transaction, so the rollbacks in cleanup do not
        // touch this data. Whatever is written here is the starting point of each case.
        notaCompleta(*db);
    }

    void cleanupTestCase() { db.reset(); }

    void init()
    {
        // Set again for each case because the environment of the process is not part of the
        // rollback, and codeIsReadOnlyWhenTheCompanySendsTheHash removes the variable.
        qputenv("KALDO_CODIGOCSRT", kCSRT.toUtf8());
        transacao = std::make_unique<TTransaction>(db->dataBase());
        // The isolation of the cases rests on this object owning the transaction. A failure here
        // stops the case before it changes the shared database.
        QVERIFY(transacao->OwnsTransaction());
        manager = std::make_unique<FakeManager>();
        // The manager was just created, so its port is known only now. It goes into the parameters
        // inside the transaction and before the query below reads them; in the other order the
        // client would be set up with an old port.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(manager->port()));
        TQuery parametros;
        parametros.SQL.SetText(SqlParametrosEdoc());
        parametros.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(1);
        parametros.Open();
        client = std::make_unique<ManagerClient>();
        client->configurar(ManagerSettingsDe(parametros));
        situacao = std::make_unique<TSituacaoNFe>();
        log.clear();
        // The generator gets the client, the log's writer and the situation object, so those three
        // must exist first.
        gerador = std::make_unique<TGeradorNFeTX2>(
            *client, log.gravador(), *situacao);
    }

    void cleanup()
    {
        // The reverse of init: the generator goes before the objects it was given, and the
        // transaction goes last, after everything that worked inside it.
        gerador.reset();
        situacao.reset();
        client.reset();
        manager.reset();
        transacao.reset();  // rolls back
    }

    // ---- Golden blocks -------------------------------------------------

    void fullInvoiceGivesTheCheckedInBlock()
    {
        // Beyond the text itself, this checks that the returned block and the arquivo_tx2 column
        // are the same, and that a build given a label sends no status request.
        const TNFe nfe = gerar();
        QCOMPARE(nfe.chave_acesso, Chave);
        QCOMPARE(coluna(*db, Nota, QStringLiteral("arquivo_tx2")).toString(), nfe.NFe.Text());
        compararComArquivo(nfe.NFe.Text(), QStringLiteral("nfe_bloco_completo.tx2"));
        QCOMPARE(pedidosStatusNFCe(), 0);
    }

    void incomingInvoiceCarriesItsImportDeclaration()
    {
        // tipo_documento = 0 is what turns the same invoice into an incoming one. Nothing else
        // changes, so the two checked-in blocks differ by that switch alone.
        sql(QStringLiteral("update kaldo_nfe.nota_fiscal set tipo_documento = 0 where id_nota_fiscal = %1"));
        const TNFe nfe = gerar();
        QCOMPARE(coluna(*db, Nota, QStringLiteral("arquivo_tx2")).toString(), nfe.NFe.Text());
        compararComArquivo(nfe.NFe.Text(), QStringLiteral("nfe_bloco_entrada.tx2"));
        // Exactly two lines, in this order: the start and the end of the check of the entry
        // category. A further message from the build would fail here.
        QCOMPARE(log.size(), 2);
        QCOMPARE(log.at(0).texto, QStringLiteral("Validando Categoria da Nota de Entrada"));
        QCOMPARE(log.at(1).texto, QStringLiteral("Categoria da Nota de Entrada Validada!!"));
    }

    // ---- The "3.10" layout ---------------------------------------------

    void layout310_data()
    {
        QTest::addColumn<QStringList>("em40");   // lines of the 4.00 block that change or go
        QTest::addColumn<QStringList>("em310");  // their place in the 3.10 block (empty: absent)

        QTest::newRow("layout version") << QStringList{"VERSAO_A02=4.00"} << QStringList{"VERSAO_A02=3.10"};
        // An empty em40 checks nothing about the 4.00 block; the row then asks only that the
        // listed lines be present under 3.10.
        QTest::newRow("payment form only in 3.10") << QStringList{} << QStringList{"INDPAG_B05=0"};
        // The 3.10 layout has no poverty-fund lines on the item, so the fund is folded into the
        // ICMS: 10% plus 2% gives 12%, and 100.00 plus 20.00 gives 120.00.
        QTest::newRow("ICMS rate and value with the poverty fund")
            << QStringList{"PICMS_N16=10.0000", "VICMS_N17=100.00", "PFCP_N17B=2.0000", "VFCP_N17C=20.00"}
            << QStringList{"PICMS_N16=12.0000", "VICMS_N17=120.00"};
        // The same folding at the totals: 100.00 of ICMS plus 20.00 of the fund become 120.00, and
        // the fund's own total lines go. A change to the item's sum without this one would leave
        // items and totals apart.
        QTest::newRow("ICMS total and poverty-fund totals")
            << QStringList{"VICMS_W04=100.00", "VFCP_W04H=20.00", "VFCPST_W06A=0.00", "VFCPSTRET_W06B=0.00",
                           "VIPIDEVOL_W12A=0.00"}
            << QStringList{"VICMS_W04=120.00"};
        QTest::newRow("technical responsible")
            << QStringList{"CNPJ_ZD02=99888777000166", "XCONTATO_ZD04=Suporte Kaldo", "EMAIL_ZD05=suporte@kaldo.test",
                           "FONE_ZD06=4733330000", "IDCSRT_ZD08=01"}
            << QStringList{};
        // Under 3.10 the tags stay with nothing after the equals sign, whether the 4.00 line held
        // a code or SEM GTIN. The expected entries are whole lines, so "CEAN_I03=" matches only
        // the empty one.
        QTest::newRow("EAN without code")
            << QStringList{"CEAN_I03=17891234567892", "CEANTRIB_I12=SEM GTIN"} << QStringList{"CEAN_I03=", "CEANTRIB_I12="};
        QTest::newRow("scale and unit of the newer layout")
            << QStringList{"INDESCALA_I05D=S"} << QStringList{};
        QTest::newRow("CST 60: retained values, substitute, destination")
            << QStringList{"PST_N26A=18.0000", "VICMSSUBSTITUTO_N26B=5.40", "VBCSTRET_N26=180.00",
                           "VICMSSTRET_N27=21.60"}
            << QStringList{"VBCSTDEST_N31=0.00", "VICMSSTDEST_N32=0.00"};
        QTest::newRow("vehicle and trailer of an interstate sale only in 3.10")
            << QStringList{}
            << QStringList{"PLACA_X19=MNO4P56", "UF_X20=SC", "RNTC_X21=00112233", "PLACA_X23=ABC1D23", "UF_X24=PR"};
    }

    // Builds the invoice twice in one transaction with the same generator, first as it stands and
    // then after switching versao_xml. The order matters, since the first build must run before
    // the update. It also shows that the version is read anew for each build.
    void layout310()
    {
        QFETCH(QStringList, em40);
        QFETCH(QStringList, em310);
        const QStringList novo = linhas(gerar());
        sql(QStringLiteral("update kaldo_nfe.parametros set versao_xml = '3.10'"));
        const QStringList antigo = linhas(gerar());
        for (const QString &l : em40) {
            // Each line must be in the first block and gone from the second. Checking only its
            // absence would pass for a misspelt line that no layout writes.
            QVERIFY2(novo.contains(l), qPrintable(l));
            QVERIFY2(!antigo.contains(l), qPrintable(l));
        }
        for (const QString &l : em310)
            QVERIFY2(antigo.contains(l), qPrintable(l));
    }

    void layout310WithoutCardWritesNoPaymentPart()
    {
        // Without a card the 3.10 block has no YA part. The second half goes back to 4.00 with the
        // cards still deleted and finds the part again, which shows that the layout, and not the
        // missing card, is what removes it.
        sql(QStringLiteral("delete from kaldo_ven.historico_transacao_cartao;"
                           "update kaldo_nfe.parametros set versao_xml = '3.10'"));
        const QStringList l = linhas(gerar());
        QVERIFY(!l.contains(QStringLiteral("INCLUIRPARTE=YA")));
        sql(QStringLiteral("update kaldo_nfe.parametros set versao_xml = '4.00'"));
        QVERIFY(linhas(gerar()).contains(QStringLiteral("INCLUIRPARTE=YA")));
    }

    // ---- Checks ---------------------------------------------------------

    void checksStopTheBuild_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<bool>("pessoaFisica");
        QTest::addColumn<QString>("mensagem");  // empty: the build passes

        // The two-argument form arg("%1", "919") puts "%1" back in its own place and 919 in "%2"
        // in one pass, so "%1" survives for sql() to fill with the invoice's id. Two chained arg()
        // calls would put the second value into the restored "%1".
        const QString serie = QStringLiteral("update kaldo_nfe.nota_fiscal set serie = '%2' where id_nota_fiscal = %1");
        const QString pf = QStringLiteral("Atenção! Série %1 não permitida para emitente Pessoa Física. Para este tipo de "
                                          "emitente utilize série entre 920 e 969");
        QTest::newRow("no key") << "update kaldo_nfe.nota_fiscal set chave_acesso = null where id_nota_fiscal = %1" << false
                                << "Atenção! A Chave de acesso não foi gerada corretamente!";
        QTest::newRow("hidden invoice") << "update kaldo_nfe.nota_fiscal set visualizar = 0 where id_nota_fiscal = %1"
                                        << false << "Atenção! A Chave de acesso não foi gerada corretamente!";
        // For a natural person both ends of 920 to 969 are allowed: 919 and 970 stop the build
        // with the number in the message, while 920 and 969 pass. The company row with series 1
        // shows that the range does not bind other issuers.
        QTest::newRow("natural person, series 919") << serie.arg("%1", "919") << true << pf.arg("919");
        QTest::newRow("natural person, series 920") << serie.arg("%1", "920") << true << QString();
        QTest::newRow("natural person, series 969") << serie.arg("%1", "969") << true << QString();
        QTest::newRow("natural person, series 970") << serie.arg("%1", "970") << true << pf.arg("970");
        QTest::newRow("company, series 1") << QString() << false << QString();
        // After "%1" is restored, "%2" is the category's reversal type and "%3" the origin of the
        // invoice. The category is inserted first because the entry row refers to it by its code,
        // 31.
        const QString entrada = QStringLiteral(
            "insert into kaldo_mat.categoria_nota_entrada (codigo_categoria, descricao, atualiza_estoque_entrada,"
            " tipo_movimentacao_cancelamento) values (31, 'Entrada para conserto', 'N', %2);"
            "insert into kaldo_mat.nota_entrada (id_nota_entrada, id_nota_fiscal, codigo_categoria) values (90, %1, 31);"
            "update kaldo_nfe.nota_fiscal set tipo_documento = 0, origem = '%3' where id_nota_fiscal = %1");
        // The stop needs origin ES together with a null reversal type on a category that does not
        // move stock. The next two rows change one condition each, type 12 and then origin FE, and
        // both pass. The message is compared whole, including its carriage return.
        QTest::newRow("ES entry, category without stock or reversal")
            << entrada.arg("%1", "null", "ES") << false
            << "Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de Estorno(Saída) na "
               "Categoria da Nota!\rCategoria de Entrada: 31-Entrada para conserto";
        QTest::newRow("ES entry, category naming its reversal") << entrada.arg("%1", "12", "ES") << false << QString();
        QTest::newRow("another origin") << entrada.arg("%1", "null", "FE") << false << QString();
    }

    void checksStopTheBuild()
    {
        QFETCH(QString, antes);
        QFETCH(bool, pessoaFisica);
        QFETCH(QString, mensagem);
        // Plants a known text in the column. After a stop it must still be there, so a refused
        // build has not overwritten the earlier block; after a build that passes it must have been
        // replaced by the new one.
        sql(QStringLiteral("update kaldo_nfe.nota_fiscal set arquivo_tx2 = 'BLOCO ANTERIOR' where id_nota_fiscal = %1"));
        sql(antes);
        TParametrosTX2NFe p;
        p.emitentePessoaFisica = pessoaFisica;
        if (mensagem.isEmpty()) {
            const TNFe nfe = gerar(QStringLiteral("Homologação"), p);
            QCOMPARE(coluna(*db, Nota, QStringLiteral("arquivo_tx2")).toString(), nfe.NFe.Text());
            // The issuer's CPF line must appear exactly when the issuer is a natural person, so
            // the rows that pass also check that a company does not get it.
            QCOMPARE(nfe.NFe.Text().contains(QStringLiteral("CPF_C02A=12345678000195")), pessoaFisica);
            return;
        }
        // Caught by hand because the text of the message matters, not just the type of the
        // exception.
        try {
            gerar(QStringLiteral("Homologação"), p);
            QFAIL("the build went on");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mensagem);
        }
        QCOMPARE(coluna(*db, Nota, QStringLiteral("arquivo_tx2")).toString(), QStringLiteral("BLOCO ANTERIOR"));
    }

    // ---- Items ----------------------------------------------------------

    void itemRules_data()
    {
        QTest::addColumn<QString>("antes");  // SQL on the meat item (%1 the invoice, %2 the item)
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QStringList>("ausentes");  // beginnings of lines that must not appear

        // Closes with a semicolon so that a row can append a second statement, as the
        // simplified-regime rows do. It leaves "%2" in the text for the item's id, which itemRules
        // fills, so these texts cannot go through sql() alone.
        const auto item = [](const QString &valores) -> QString {
            return QStringLiteral("update kaldo_nfe.item_nota set ") + valores + QStringLiteral(" where id_item_nota = %2;");
        };
        // A zero base leaves CST 51 with its code and no base, rate or value, although the rate is
        // set to 12. The next row gives a base of 210 and the three lines come back.
        QTest::newRow("CST 51 with a zero base")
            << item("cst_icms = '051', base_icms = 0, aliquota_icms = 12, valor_icms = 0, perc_fcp = null")
            << QStringList{"CST_N12=51"} << QStringList{"VBC_N15=", "PICMS_N16=", "VICMS_N17="};
        QTest::newRow("CST 51 with a base")
            << item("cst_icms = '151', base_icms = 210, aliquota_icms = 12, valor_icms = 25.2, perc_reducao_bc = 10")
            << QStringList{"ORIG_N11=0", "CST_N12=51", "VBC_N15=210.00", "PICMS_N16=12.0000", "VICMS_N17=25.20",
                           "PREDBC_N14=10.00"}
            << QStringList{"VICMSOP_N16A="};
        QTest::newRow("CST 60 with empty retained values")
            << item("base_icms_st_retido = null, valor_icms_st_retido = null")
            << QStringList{"VBCSTRET_N26=0.00", "VICMSSTRET_N27=0.00", "VBCSTDEST_N31=0.00", "VICMSSTDEST_N32=0.00"}
            << QStringList{"VICMSDESON_N27A=", "VBC_N15=", "MODBC_N13="};
        // Code 101 under regime 1 is written as CSOSN, with the credit rate and value in place of
        // a base, and the ICMS totals are a bare 0. The row after it uses 900, which keeps the
        // base on the item and the totals of 1000.00 and 100.00.
        QTest::newRow("simplified-regime code under regime 1")
            << (item("cst_icms = '101', aliquota_icms = 2.5, valor_icms = 5.25, origem_mercadoria = 2")
                + "update kaldo_fis.empresa set regime_tributario = 1")
            << QStringList{"ORIG_N11=0", "CSOSN_N12A=101", "PCREDSN_N29=2.5000", "VCREDICMSSN_N30=5.25", "CRT_C21=1",
                           "VBC_W03=0", "VICMS_W04=0"}
            << QStringList{"CST_N12=", "VBC_N15="};
        QTest::newRow("simplified code '900' under regime 1 keeps the totals")
            << (item("cst_icms = '900', base_icms = 210, aliquota_icms = 12, valor_icms = 25.2")
                + "update kaldo_fis.empresa set regime_tributario = 1")
            << QStringList{"CSOSN_N12A=900", "VBC_N15=210.00", "VBC_W03=1000.00", "VICMS_W04=100.00"}
            << QStringList{"CST_N12="};
        // The item's quantity is 7.0000 while the total is 1000.00, so the totals are not summed
        // from the items here. The next row turns the flag off: the item's lines go, yet the total
        // of 1000.00 is still written.
        QTest::newRow("single-phase code with its flag")
            << item("cst_icms = '002', tributacao_monofasica = 1, qbc_mono = 7, ad_rem_icms = 1.2, valor_icms_mono = 8.4")
            << QStringList{"QBCMONO_N37A=7.0000", "ADREMICMS_N38=1.2000", "VICMSMONO_N39=8.40", "QBCMONO_W06B1=1000.00",
                           "VICMSMONO_W06C=120.00", "VBC_W03=0", "VICMS_W04=0"}
            << QStringList{"MODBC_N13=", "VBC_N15="};
        QTest::newRow("single-phase code without its flag")
            << item("cst_icms = '002', tributacao_monofasica = 0, qbc_mono = 7, ad_rem_icms = 1.2, valor_icms_mono = 8.4")
            << QStringList{"QBCMONO_W06B1=1000.00"} << QStringList{"QBCMONO_N37A=", "ADREMICMS_N38=", "VICMSMONO_N39="};
        // The figures fit together: 25.20 for the operation less 10.00 deferred leaves the 15.20
        // of valor_icms. A null percentage is written as 0 and not left out.
        QTest::newRow("deferral on '051'")
            << item("cst_icms = '051', base_icms = 210, aliquota_icms = 12, valor_icms = 15.2,"
                                    " valor_icms_operacao = 25.2, perc_diferimento = null, valor_icms_diferido = 10")
            << QStringList{"VICMSOP_N16A=25.20", "PDIF_N16B=0", "VICMSDIF_N16C=10.00"} << QStringList{};
        // The same deferral under '151' must not be written. The code still comes out as 51, from
        // the last two digits, so the choice depends on the full three-digit value.
        QTest::newRow("deferral only on origin 0")
            << item("cst_icms = '151', base_icms = 210, aliquota_icms = 12, valor_icms = 15.2,"
                                    " valor_icms_operacao = 25.2, valor_icms_diferido = 10")
            << QStringList{"CST_N12=51"} << QStringList{"VICMSOP_N16A=", "VICMSDIF_N16C="};
        // Sets up what the packaged box needs: the installation's name, a product counted by
        // shipped quantity, 2.5 per box, and box codes. Of the three codes, one begins with zero
        // and one belongs to company 2; the first is the one expected in the block.
        const QString caixa = QStringLiteral(
            "update kaldo.parameters set name = 'Davodir';"
            "update kaldo_ven.produto set apuracao_quantidade_expedida = 1, quantidade_embalagem = 2.5 where sequencial_produto = 602;"
            "insert into kaldo_ven.produto_ean (codigo_empresa, codigo_produto, natureza, codigo_ean, padrao) values"
            " (1, '1002', 'P', '17891234567885', '14'), (1, '1002', 'P', '07891234567888', '14'), (2, '1002', 'P', '97891234567899', '14');");
        // The 7.0000 taxable units at 2.5 per box make 2.8000 boxes. A box at 75 equals 30 per
        // unit, so quantity times price stays 210. The taxable quantity remains 7.0000; only the
        // commercial side is converted.
        QTest::newRow("packaged box under DAVODIR")
            << caixa << QStringList{"CEAN_I03=17891234567885", "UCOM_I09=CX", "QCOM_I10=2.8000", "VUNCOM_I10A=75.0000000000",
                                    "QTRIB_I14=7.0000", "CEANTRIB_I12=SEM GTIN"}
            << QStringList{"UCOM_I09=KG"};
        // The digits 1789123456788 need the check digit 5, so a code ending in 0 is refused. The
        // item's own EAN takes its place, trimmed of its spaces, while the unit stays CX: the
        // code's validity does not decide whether the box is used.
        QTest::newRow("packaged box with an invalid GTIN-14 takes the EAN")
            << (caixa + "update kaldo_ven.produto_ean set codigo_ean = '17891234567880' where codigo_ean = '17891234567885';"
                        "update kaldo_nfe.item_nota set ean = ' 7891234567895 ' where id_item_nota = %2")
            << QStringList{"CEAN_I03=7891234567895", "UCOM_I09=CX"} << QStringList{};
        // Both quantities become a bare 0, but the unit and the price per box are still those of
        // the box.
        QTest::newRow("value-only return under the packaged box")
            << (caixa + item("tipo_devolucao = 'V'"))
            << QStringList{"QCOM_I10=0", "QTRIB_I14=0", "UCOM_I09=CX", "VUNCOM_I10A=75.0000000000"} << QStringList{};
        // The product is set up as before but the name in kaldo.parameters is left alone, which is
        // enough to keep the item in kilograms.
        QTest::newRow("another installation: no packaged box")
            << QStringLiteral("update kaldo_ven.produto set apuracao_quantidade_expedida = 1, quantidade_embalagem = 2.5"
                              " where sequencial_produto = 602")
            << QStringList{"UCOM_I09=KG", "QCOM_I10=7.0000", "CEAN_I03=17891234567892"} << QStringList{"UCOM_I09=CX"};
        // CST 03 writes the quantity, 7.0000, in place of the base. VALIQPROD_Q11 takes valor_pis
        // and not the rate of 1.65, and rounds it to two places before padding to four: 0.9876
        // becomes 0.99 and then 0.9900. Formatting straight to four places would give 0.9876.
        QTest::newRow("PIS and COFINS CST 03")
            << item("cst_pis = '03', base_pis = 210, aliquota_pis = 1.65, valor_pis = 0.9876,"
                                    " cst_cofins = '03', base_cofins = 210, valor_cofins = 4.5")
            << QStringList{"CST_Q06=03", "QBCPROD_Q10=7.0000", "VALIQPROD_Q11=0.9900", "VPIS_Q09=0.99", "CST_S06=03",
                           "QBCPROD_S09=7.0000", "VALIQPROD_S10=4.5000"}
            << QStringList{"VBC_Q07=210", "PPIS_Q08=", "VBC_S07=210"};
        // The absent beginning is "VPIS_Q09=3", with a digit, so the row forbids the stored value
        // of 3 but does not forbid a line with zero.
        QTest::newRow("PIS CST 04 writes neither base nor value")
            << item("cst_pis = '04', base_pis = 210, valor_pis = 3") << QStringList{"CST_Q06=04"}
            << QStringList{"VPIS_Q09=3", "QBCPROD_Q10="};
        // The fund's value goes into "%3" through arg() before item() adds its "%2". arg() fills
        // the lowest placeholder present, so in the other order it would take the item's id.
        const QString interestadual = QStringLiteral(
            "base_icms_uf_dest = 210, base_fcp_uf_dest = 210, perc_fcp_uf_dest = 2, aliquota_interna_uf_dest = 18,"
            " aliquota_interestadual = 12, perc_partilha = 100, valor_fcp_uf_dest = %3, valor_icms_uf_dest = 12.6,"
            " valor_icms_uf_remet = 0");
        QTest::newRow("interstate group on")
            << item(interestadual.arg("4.2"))
            << QStringList{"VBCUFDEST_NA03=210.00", "VBCFCPUFDEST_NA04=210.00", "PFCPUFDEST_NA05=2.0000",
                           "PICMSUFDEST_NA07=18.0000", "PICMSINTER_NA09=12.00", "PICMSINTERPART_NA11=100.0000",
                           "VFCPUFDEST_NA13=4.20", "VICMSUFDEST_NA15=12.60", "VICMSUFREMET_NA17=0.00"}
            << QStringList{};
        // With a fund value of 0 the fund's base is left out, but its value line stays as 0.00 and
        // the rest of the group is written.
        QTest::newRow("interstate group without the poverty fund")
            << item(interestadual.arg("0"))
            << QStringList{"VBCUFDEST_NA03=210.00", "VFCPUFDEST_NA13=0.00"} << QStringList{"VBCFCPUFDEST_NA04="};
        // An internal rate of 0 in the destination state turns the whole group off, although the
        // bases and values are still filled in.
        QTest::newRow("interstate group off")
            << item(interestadual.arg("4.2").replace("aliquota_interna_uf_dest = 18", "aliquota_interna_uf_dest = 0"))
            << QStringList{} << QStringList{"VBCUFDEST_NA03=", "VFCPUFDEST_NA13=", "PICMSINTER_NA09="};
        // With no fund for this recipient, its value is taken out of the ICMS: 25.20 less 4.20
        // gives 21.00, on an unchanged base of 210.00. The fund's total is then a bare 0.
        QTest::newRow("final consumer without registration, interstate: no poverty fund")
            << (item("cst_icms = '000', base_icms = 210, aliquota_icms = 12, valor_icms = 25.2, perc_fcp = 2, valor_fcp = 4.2")
                + "update kaldo_ven.entidade set indicador_inscricao_estadual = 9, inscricao_estadual = null"
                  " where id_entidade = 20")
            << QStringList{"INDFINAL_B25A=1", "INDIEDEST_E16A=9", "VFCP_W04H=0", "VBC_N15=210.00", "VICMS_N17=21.00"}
            << QStringList{"PFCP_N17B=", "VFCP_N17C=", "IE_E17="};
        // The stored ST rate and value include the fund, and the block writes them apart: 18% less
        // 2% is 16.0000, and 25.83 less 5.67 is 20.16. The base of 283.50 is 210 with the margin
        // of 35%.
        QTest::newRow("ST of CST 10 with margin")
            << item("cst_icms = '010', base_icms = 210, aliquota_icms = 12, valor_icms = 25.2,"
                                    " modalidade_bc_st = 4, mva_st = 35, base_icms_st = 283.5, aliquota_icms_st = 18,"
                                    " valor_icms_st = 25.83, perc_fcp_st = 2, valor_fcp_st = 5.67, base_fcp_st = 283.5")
            << QStringList{"MODBCST_N18=4", "PMVAST_N19=35.0000", "VBCST_N21=283.50", "PICMSST_N22=16.0000",
                           "VICMSST_N23=20.16", "VBCFCPST_N23A=283.50", "PFCPST_N23B=2.0000", "VFCPST_N23D=5.67"}
            << QStringList{"PST_N26A="};
        QTest::newRow("bar codes before NT 2020.005 1.00")
            << (item("codigo_barra = ' 789-A ', codigo_barra_tributavel = ' 789-B '")
                + "update kaldo_pdv.nota_tecnica_vigencia set data_vigencia = timestamp '2999-01-01 00:00:00'"
                  " where codigo_tecnico = '2020.005' and versao = '1.00'")
            << QStringList{} << QStringList{"CBARRA_I03A=", "CBARRATRIB_I71="};
        // Only the homologation date is moved to 2999 and the invoice is built for homologation,
        // yet the bar codes are written. Their start is therefore read from the production date.
        // The row before moves both dates and the lines go. The codes are trimmed at both ends.
        QTest::newRow("bar codes with NT 2020.005 1.00 in production")
            << (item("codigo_barra = ' 789-A ', codigo_barra_tributavel = ' 789-B '")
                + "update kaldo_pdv.nota_tecnica_vigencia set data_vigencia = timestamp '2999-01-01 00:00:00'"
                  " where codigo_tecnico = '2020.005' and versao = '1.00' and ambiente = 'H'")
            << QStringList{"CBARRA_I03A=789-A", "CBARRATRIB_I71=789-B"} << QStringList{};
        QTest::newRow("relief: CST 40 with its reason")
            << item("cst_icms = '040', valor_icms_desonerado = 9.9, motivo_desoneracao = 9")
            << QStringList{"CST_N12=40", "VICMSDESON_N28A=9.90", "MOTDESICMS_N28=9"} << QStringList{"MODBC_N13="};
        // The relieved value is written for CST 20 as for CST 40, but without a benefit code the
        // reason is left out.
        QTest::newRow("relief: CST 20 needs a benefit code for its reason")
            << item("cst_icms = '020', valor_icms_desonerado = 9.9, motivo_desoneracao = 9")
            << QStringList{"VICMSDESON_N28A=9.90"} << QStringList{"MOTDESICMS_N28="};
        // valor_ii decides for the whole group: at 0 the base and the IOF are left out too,
        // although they are not zero.
        QTest::newRow("import tax only when not zero")
            << item("base_ii = 100, despesas_aduaneiras = 3, valor_ii = 0, valor_iof = 1")
            << QStringList{} << QStringList{"VBC_P02=", "VII_P04=", "VIOF_P05="};
        QTest::newRow("import tax")
            << item("base_ii = 100, despesas_aduaneiras = 3, valor_ii = 10, valor_iof = 1")
            << QStringList{"VBC_P02=100.00", "VDESPADU_P03=3.00", "VII_P04=10.00", "VIOF_P05=1.00"} << QStringList{};
        QTest::newRow("IPI taxed")
            << item("enquadramento_ipi = '5', tag_ipi = '07', cst_ipi = '50', base_ipi = 210, aliquota_ipi = 5, valor_ipi = 10.5")
            << QStringList{"CENQ_O06=005", "CST_O09=50", "VBC_O10=210.00", "PIPI_O13=5.0000", "VIPI_O14=10.50"}
            << QStringList{};
        // The order number is trimmed and its item padded with zeros to six digits, 12 becoming
        // 000012. A freight of 0 writes no line at all.
        QTest::newRow("customer order and its item")
            << item("pedido_cliente = '  OC-55  ', item_pedido_cliente = 12, valor_frete = 0")
            << QStringList{"XPED_I60=OC-55", "NITEMPED_I61=000012"} << QStringList{"VFRETE_I15=", "XPED_I30="};
    }

    // Lines that must be present are looked for in the whole block, because several of them are
    // totals outside the item. Lines that must be absent are looked for in the meat item alone,
    // since other items may rightly have them.
    void itemRules()
    {
        QFETCH(QString, antes);
        QFETCH(QStringList, presentes);
        QFETCH(QStringList, ausentes);
        db->exec(QString(antes).replace(QStringLiteral("%1"), QString::number(Nota))
                     .replace(QStringLiteral("%2"), QString::number(ItemCarne)));
        const QStringList l = linhas(gerar());
        for (const QString &p : presentes)
            QVERIFY2(l.contains(p), qPrintable(p));
        // The meat item's lines: between its INCLUIRITEM and SALVARITEM.
        const int inicio = l.lastIndexOf(QStringLiteral("INCLUIRITEM"));
        // The end is searched from inicio because earlier items close with SALVARITEM too. The
        // meat item must stay the last in the invoice for lastIndexOf to find it.
        const QStringList item = l.mid(inicio, l.indexOf(QStringLiteral("SALVARITEM"), inicio) - inicio);
        for (const QString &a : ausentes)
            QVERIFY2(!comeca(item, a), qPrintable(a));
    }

    void containersShareTheQuantity_data()
    {
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QStringList>("partes");
        // Each share is cut to four places and the first takes what is left: 7 / 3 gives 2.3333,
        // three of them make 6.9999, and the missing 0.0001 makes the first 2.3334.
        QTest::newRow("7 over three") << "7" << QStringList{"2.3334", "2.3333", "2.3333"};
        QTest::newRow("10 over three") << "10" << QStringList{"3.3334", "3.3333", "3.3333"};
        // Shows that shares are cut and not rounded. 0.0002 / 3 is about 0.00007, which would
        // round to 0.0001 and hand out more than there is; cut to 0.0000, the first container
        // takes the full 0.0002.
        QTest::newRow("0.0002 over three") << "0.0002" << QStringList{"0.0002", "0.0000", "0.0000"};
    }

    void containersShareTheQuantity()
    {
        QFETCH(QString, quantidade);
        QFETCH(QStringList, partes);
        db->exec(QStringLiteral("update kaldo_nfe.item_nota set quantidade = %1 where id_item_nota = %2")
                     .arg(quantidade)
                     .arg(ItemCarne));
        const QStringList l = linhas(gerar());
        // filter() gathers these lines from the whole invoice, so the comparison fixes their
        // number and order as well as their values, and no other item may write one.
        QCOMPARE(l.filter(QStringLiteral("QEXPORT_I55=")),
                 QStringList({"QEXPORT_I55=" + partes[0], "QEXPORT_I55=" + partes[1], "QEXPORT_I55=" + partes[2]}));
        // The expected values are 12 characters wide, the shorter ones filled with zeros on the
        // left, as in 0MSKU1234567 and 000000000123.
        QCOMPARE(l.filter(QStringLiteral("NRE_I53=")),
                 QStringList({"NRE_I53=260001234567", "NRE_I53=0MSKU1234567", "NRE_I53=000000000000", "NRE_I53=000000000123"}));
    }

    void drawbackWithoutIndirectExport()
    {
        sql(QStringLiteral("delete from kaldo_ven.container_export_indireta"));
        const QStringList l = linhas(gerar());
        const int i = l.indexOf(QStringLiteral("INCLUIRPARTE=detExport"));
        // Must come before the slice below, since indexOf gives -1 when the part is missing. The
        // three neighbouring lines then show that the part closes right after the drawback number,
        // with nothing of an indirect export between.
        QVERIFY(i > 0);
        QCOMPARE(l.mid(i, 3), QStringList({"INCLUIRPARTE=detExport", "nDraw_I51=DRB-2026-01", "SALVARPARTE=detExport"}));
        QVERIFY(!l.contains(QStringLiteral("INCLUIRPARTE=ExportInd")));
    }

    // ---- Payments -------------------------------------------------------

    void cardBrands_data()
    {
        QTest::addColumn<QString>("bandeira");
        QTest::addColumn<QString>("codigo");
        // Brands are matched without regard to case or outer spaces, as "elo" and " VEROCHEQUE "
        // show, and both spellings of American Express give 03. A name not in the list, AMEX among
        // them, gives 99, and so does an empty one.
        const char *const tabela[][2] = {
            {"VISA", "01"},        {"Mastercard", "02"},   {"AMEREICAN EXPRESS", "03"}, {"american express", "03"},
            {"SOROCRED", "04"},    {"DINERS CLUB", "05"},  {"elo", "06"},               {"HIPERCARD", "07"},
            {"AURA", "08"},        {"CABAL", "09"},        {"ALELO", "10"},             {"BANES CARD", "11"},
            {"CALCARD", "12"},     {"CREDZ", "13"},        {"DISCOVER", "14"},          {"GOODCARD", "15"},
            {"GREENCARD", "16"},   {"HIPER", "17"},        {"JCB", "18"},               {"MAIS", "19"},
            {"MAXVAN", "20"},      {"POLICARD", "21"},     {"REDECOMPRAS", "22"},       {"SODEXO", "23"},
            {"VALECARD", "24"},    {" VEROCHEQUE ", "25"}, {"VR", "26"},                {"TICKET", "27"},
            {"AMEX", "99"},        {"CARTÃO DA LOJA", "99"}, {"", "99"},
        };
        // An empty brand would leave the row without a name, so it is called "empty". The texts go
        // through fromUtf8 because one of them has an accent.
        for (const auto &linha : tabela)
            QTest::newRow(linha[0][0] ? linha[0] : "empty") << QString::fromUtf8(linha[0]) << QString::fromUtf8(linha[1]);
    }

    void cardBrands()
    {
        QFETCH(QString, bandeira);
        QFETCH(QString, codigo);
        // The brand is passed as a parameter and not pasted into the SQL, so its text needs no
        // quoting.
        TQuery q;
        q.SQL.SetText(QStringLiteral("update kaldo_ven.historico_transacao_cartao set bandeira = :bandeira"
                                     " where id_historico_transacao_cartao = 2"));
        q.ParamByName(QStringLiteral("bandeira")).SetAsString(bandeira);
        q.ExecSQL();
        // The card part's own query, with the values the payments give it.
        TQuery &cartao = gerador->Q_TagsNFePagamentoCartao;
        // Runs the generator's query on its own, so that the brand table can be checked without
        // building an invoice for each brand. The six parameters are given before Open;
        // cardBrandReachesTheBlock covers the way from here to the block.
        cartao.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(Nota);
        cartao.ParamByName(QStringLiteral("enviou_b25c")).SetAsString(QStringLiteral("1"));
        cartao.ParamByName(QStringLiteral("cnpj_intermed")).SetAsString(QStringLiteral("11222333000181"));
        cartao.ParamByName(QStringLiteral("empresa")).SetAsInteger(1);
        cartao.ParamByName(QStringLiteral("modelo_doc")).SetAsString(QStringLiteral("55"));
        cartao.ParamByName(QStringLiteral("ambiente")).SetAsString(QStringLiteral("H"));
        cartao.Open();
        QCOMPARE(cartao.RecordCount(), 1);
        QCOMPARE(cartao.FieldByName(QStringLiteral("tband_ya06")).AsString(), codigo);
        cartao.Close();
    }

    void cardBrandReachesTheBlock()
    {
        sql(QStringLiteral("update kaldo_ven.historico_transacao_cartao set bandeira = 'American Express'"));
        QCOMPARE(linhas(gerar()).filter(QStringLiteral("TBAND_YA06=")), QStringList{QStringLiteral("TBAND_YA06=03")});
    }

    void restrictedCodeBeforeTheStart_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("cartao");
        QTest::newRow("card species with code 17") << "17" << true;
        QTest::newRow("card species with code 16") << "16" << true;
        QTest::newRow("invoice without card, code 19") << "19" << false;
    }

    void restrictedCodeBeforeTheStart()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, cartao);
        // finalidade = 1 makes the invoice a sale. The fixture's invoice is a return, which
        // without a card is written with code 90, so the invoice's own payment code would not be
        // reached. The start date is moved for homologation only, the environment these builds
        // use.
        sql(QStringLiteral("update kaldo_nfe.nota_fiscal set arquivo_tx2 = 'BLOCO ANTERIOR', finalidade = 1 where id_nota_fiscal = %1;"
                           "update kaldo_pdv.nota_tecnica_vigencia set data_vigencia = timestamp '2999-03-04 05:06:07'"
                           " where codigo_tecnico = '2020.006' and versao = '1.00' and ambiente = 'H'"));
        // The code has two sources: the species of the card, or the invoice itself when there is
        // no card. In the second text arg() receives "%1" as its first value, which leaves that
        // mark for sql() to fill with the invoice's id.
        if (cartao)
            sql(QStringLiteral("update kaldo_fin.especie_cobranca set forma_pgto_sefaz = '%1' where id_especie_cobranca = 5")
                    .arg(codigo));
        else
            sql(QStringLiteral("delete from kaldo_ven.historico_transacao_cartao;"
                               "update kaldo_nfe.nota_fiscal set forma_pgto_sefaz = '%2' where id_nota_fiscal = %1")
                    .arg(QStringLiteral("%1"), codigo));
        // This stop raises EAbort and tells the user through a red line in the log, unlike the
        // checks above, whose text travels in the exception.
        QVERIFY_THROWS_EXCEPTION(EAbort, gerar());
        QVERIFY(!log.isEmpty());
        QCOMPARE(log.last().texto, QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão "
                                                  "válidos a partir do dia 04/03/2999 05:06:07 para o ambiente de H."));
        QCOMPARE(log.last().cor, QColor(255, 0, 0));
        // The refusal is recorded on the invoice as situation D while the earlier block is left as
        // it was. A build that goes through gives P, as the next case shows.
        QCOMPARE(coluna(*db, Nota, QStringLiteral("situacao")).toString(), QStringLiteral("D"));
        QCOMPARE(coluna(*db, Nota, QStringLiteral("arquivo_tx2")).toString(), QStringLiteral("BLOCO ANTERIOR"));
    }

    void restrictedCodeInForceIsWritten()
    {
        // Only the species' code changes, so the start date already in the database lets code 17
        // through.
        sql(QStringLiteral("update kaldo_fin.especie_cobranca set forma_pgto_sefaz = '17' where id_especie_cobranca = 5"));
        const QStringList l = linhas(gerar());
        QVERIFY(l.contains(QStringLiteral("TPAG_YA02=17")));
        QCOMPARE(coluna(*db, Nota, QStringLiteral("situacao")).toString(), QStringLiteral("P"));
    }

    void intermediaryWithoutCard_data()
    {
        QTest::addColumn<QString>("inicio");  // start of NT 2020.006 1.00 in homologation
        QTest::addColumn<bool>("mantida");
        // The indicator is kept without a card only when the start is later than 1 January 2021
        // and already reached. 2021-01-01 itself is not enough, 2021-04-05 is, and 2999 fails
        // because it has not come yet.
        QTest::newRow("start 1 January 2021") << "2021-01-01 00:00:00" << false;
        QTest::newRow("start before 2021") << "2020-10-01 00:00:00" << false;
        QTest::newRow("start after 1 January 2021") << "2021-04-05 00:00:00" << true;
        QTest::newRow("start not reached") << "2999-01-01 00:00:00" << false;
        QTest::newRow("no start") << QString() << false;
    }

    void intermediaryWithoutCard()
    {
        QFETCH(QString, inicio);
        QFETCH(bool, mantida);
        sql(QStringLiteral("delete from kaldo_ven.historico_transacao_cartao"));
        // "No start" means that the row does not exist, which is not the same as a far date. In
        // the other branch arg() uses up the "%1" for the date, so sql() finds nothing left to
        // replace.
        if (inicio.isEmpty())
            sql(QStringLiteral("delete from kaldo_pdv.nota_tecnica_vigencia where codigo_tecnico = '2020.006'"
                               " and versao = '1.00' and ambiente = 'H'"));
        else
            sql(QStringLiteral("update kaldo_pdv.nota_tecnica_vigencia set data_vigencia = timestamp '%1'"
                               " where codigo_tecnico = '2020.006' and versao = '1.00' and ambiente = 'H'")
                    .arg(inicio));
        const QStringList l = linhas(gerar());
        // One condition governs the indicator, the YB part, the intermediary's CNPJ and the
        // integration type, so they must appear or vanish together.
        QCOMPARE(comeca(l, QStringLiteral("INDINTERMED_B25C=")), mantida);
        // The invoice is a return: its payment is "without payment", no YB.
        QVERIFY(l.contains(QStringLiteral("TPAG_YA02=90")));
        QVERIFY(l.contains(QStringLiteral("VPAG_YA03=0.00")));
        QCOMPARE(l.contains(QStringLiteral("INCLUIRPARTE=YB")), mantida);
        QCOMPARE(l.contains(QStringLiteral("CNPJ_YA05=11222333000181")), mantida);
        QCOMPARE(l.contains(QStringLiteral("TPINTEGRA_YA04A=1")), mantida);
    }

    void intermediaryPart_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<bool>("yb");
        QTest::addColumn<QStringList>("presentes");
        QTest::newRow("card, intermediary, outgoing, in force")
            << QString() << true
            << QStringList{"INDINTERMED_B25C=1", "CNPJ_YA05=11222333000181", "CNPJ_YB02=11222333000181",
                           "IDCADINTTRAN_YB02=LOJA-77", "IDCADINTTRAN_YB03=LOJA-77", "TPINTEGRA_YA04A=1"};
        QTest::newRow("card, no intermediary: the acquirer's CNPJ")
            << "update kaldo_nfe.nota_fiscal set utiliza_intermediador = 0 where id_nota_fiscal = %1" << false
            << QStringList{"INDINTERMED_B25C=0", "CNPJ_YA05=01027058000191"};
        // With a card the indicator and the intermediary's CNPJ stay even before the start of
        // 1.00, and only the YB part is held back. Without a card, intermediaryWithoutCard expects
        // the indicator to go as well.
        QTest::newRow("card, start of 1.00 not reached")
            << "update kaldo_pdv.nota_tecnica_vigencia set data_vigencia = timestamp '2999-01-01 00:00:00'"
               " where codigo_tecnico = '2020.006' and versao = '1.00' and ambiente = 'H'"
            << false << QStringList{"INDINTERMED_B25C=1", "CNPJ_YB02=11222333000181"};
        // Version 1.10 decides whose CNPJ goes into the card part: before its start it is the
        // acquirer's. The YB part depends on 1.00 and is still written.
        QTest::newRow("card, 1.10 not in force: the acquirer's CNPJ")
            << "update kaldo_pdv.nota_tecnica_vigencia set data_vigencia = timestamp '2999-01-01 00:00:00'"
               " where codigo_tecnico = '2020.006' and versao = '1.10'"
            << true << QStringList{"INDINTERMED_B25C=1", "CNPJ_YA05=01027058000191"};
        QTest::newRow("card, incoming: no integration, no CNPJ")
            << "update kaldo_nfe.nota_fiscal set tipo_documento = 0 where id_nota_fiscal = %1" << false
            << QStringList{"INDINTERMED_B25C=0", "TBAND_YA06=02", "CAUT_YA07=A1B2C3"};
        // With no card the code, the description and the amount come from the invoice, and the
        // intermediary's data fill the payment and the YB part just as they do with a card.
        QTest::newRow("no card, sale with intermediary: the invoice's code")
            << "delete from kaldo_ven.historico_transacao_cartao;"
               "update kaldo_nfe.nota_fiscal set finalidade = 1, forma_pgto_sefaz = '99', descricao_pagamento = 'Pix'"
               " where id_nota_fiscal = %1"
            << true
            << QStringList{"TPAG_YA02=99", "XPAG_YA02A=Pix", "VPAG_YA03=1210.00", "TPINTEGRA_YA04A=1",
                           "CNPJ_YA05=11222333000181", "CNPJ_YB02=11222333000181", "IDCADINTTRAN_YB03=LOJA-77"};
        QTest::newRow("no card, sale: the outgoing note's species")
            << "delete from kaldo_ven.historico_transacao_cartao;"
               "update kaldo_nfe.nota_fiscal set finalidade = 1, utiliza_intermediador = 0 where id_nota_fiscal = %1;"
               "update kaldo_mat.nota_saida set id_especie_cobranca = 6 where id_nota_fiscal = %1"
            << false << QStringList{"TPAG_YA02=05", "VPAG_YA03=1210.00", "INDINTERMED_B25C=0"};
    }

    void intermediaryPart()
    {
        QFETCH(QString, antes);
        QFETCH(bool, yb);
        QFETCH(QStringList, presentes);
        const QStringList l = linhasGeradas(antes);
        for (const QString &p : presentes)
            QVERIFY2(l.contains(p), qPrintable(p));
        QCOMPARE(l.contains(QStringLiteral("INCLUIRPARTE=YB")), yb);
        if (!yb)
            QVERIFY(!comeca(l, QStringLiteral("IDCADINTTRAN_YB03=")));
        // The incoming row is recognised by the text "tipo_documento = 0" in its SQL. If that text
        // is written another way, this check silently stops running.
        if (!presentes.contains(QStringLiteral("TPINTEGRA_YA04A=1")) && antes.contains(QStringLiteral("tipo_documento = 0")))
            QVERIFY(!comeca(l, QStringLiteral("TPINTEGRA_YA04A=")) && !comeca(l, QStringLiteral("CNPJ_YA05=")));
    }

    // ---- The payments' environment ---------------------------------------

    void environmentOfThePayments_data()
    {
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("status");  // the manager's NFC-e status answer
        QTest::addColumn<int>("pedidos");
        QTest::addColumn<QString>("letra");
        QTest::newRow("label") << "Homologação" << QString() << 0 << "H";
        // The leading space and the small letter are on purpose: the label is read without regard
        // to either and still gives P.
        QTest::newRow("label of production") << " produção" << QString() << 0 << "P";
        QTest::newRow("no label: the manager's environment")
            << "" << "[Servico]\r\n|AMBIENTE=Homologação;|\r\nMODOATUAL=Normal|NORMAL=107|[Estatística]" << 1 << "H";
        // Without a label the manager is asked once, and an answer that names no environment, or
        // has only separators in its place, counts as production.
        QTest::newRow("no label, status without environment") << "" << "[Servico]|MODOATUAL=Normal|" << 1 << "P";
        QTest::newRow("no label, empty environment") << "" << "AMBIENTE=|;|MODOATUAL=Normal" << 1 << "P";
    }

    void environmentOfThePayments()
    {
        QFETCH(QString, rotulo);
        QFETCH(QString, status);
        QFETCH(int, pedidos);
        QFETCH(QString, letra);
        if (!status.isEmpty())
            manager->setStatus(status);
        // A start not reached in both environments: the red line names the
        // environment the note was asked for.
        sql(QStringLiteral("update kaldo_fin.especie_cobranca set forma_pgto_sefaz = '18' where id_especie_cobranca = 5;"
                           "update kaldo_pdv.nota_tecnica_vigencia set data_vigencia = timestamp '2999-03-04 00:00:00'"
                           " where codigo_tecnico = '2020.006' and versao = '1.00'"));
        QVERIFY_THROWS_EXCEPTION(EAbort, gerar(rotulo));
        // An exact count: a label must avoid the request, and its absence must cost one request
        // and not one per query that needs the letter.
        QCOMPARE(pedidosStatusNFCe(), pedidos);
        // The start is at midnight here, so the message shows the date alone.
        // restrictedCodeBeforeTheStart uses 05:06:07 and expects the time after the date.
        QCOMPARE(log.last().texto, QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão "
                                                  "válidos a partir do dia 04/03/2999 para o ambiente de %1.")
                                       .arg(letra));
    }

    void headerReadsTheLabelsLetter()
    {
        // NT 2020.006 in force only in production: the header's letter is
        // "P" without a label, "H" with the homologation label.
        sql(QStringLiteral("delete from kaldo_pdv.nota_tecnica_vigencia where codigo_tecnico = '2020.006' and ambiente = 'H'"));
        QVERIFY(!comeca(linhas(gerar()), QStringLiteral("INDINTERMED_B25C=")));
        manager->setStatus(QStringLiteral("AMBIENTE=Produção|MODOATUAL=Normal"));
        const QStringList l = linhas(gerar(QString()));
        QVERIFY(l.contains(QStringLiteral("INDINTERMED_B25C=1")));
        QVERIFY(l.contains(QStringLiteral("INCLUIRPARTE=YB")));
        // One request for the two builds together: the first had a label and asked nothing.
        QCOMPARE(pedidosStatusNFCe(), 1);
    }

    void ambienteOfTheStatusAnswer_data()
    {
        QTest::addColumn<QString>("retorno");
        QTest::addColumn<QString>("ambiente");
        // The environment is the text between AMBIENTE= and MODOATUAL. Separators and line breaks
        // inside it become spaces and the ends are trimmed, so "Ambiente|de;Teste|" gives
        // "Ambiente de Teste". If either mark is missing the result is empty.
        QTest::newRow("manager's answer") << "[Servico]|AMBIENTE=Homologação;|MODOATUAL=Normal|[Sefaz]" << "Homologação";
        QTest::newRow("over lines") << "AMBIENTE=Produção\r\n|MODOATUAL=Normal" << "Produção";
        QTest::newRow("separators inside") << "AMBIENTE=Ambiente|de;Teste|MODOATUAL=" << "Ambiente de Teste";
        QTest::newRow("no MODOATUAL") << "AMBIENTE=Produção|" << "";
        QTest::newRow("no AMBIENTE") << "[Servico]|MODOATUAL=Normal|" << "";
        QTest::newRow("empty") << "" << "";
    }

    void ambienteOfTheStatusAnswer()
    {
        QFETCH(QString, retorno);
        QFETCH(QString, ambiente);
        QCOMPARE(AmbienteStatusNFCe(retorno), ambiente);
    }

    // ---- E-mail lines -----------------------------------------------------

    void emailLines_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QStringList>("esperadas");  // the lines after the last payment part
        // The closing lines shared by the rows that have an address. The space at the end of the
        // Texto line belongs to the expected text.
        const QStringList fim{"Assunto=NOTA FISCAL ELETRÔNICA : 4321",
                              "Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ", "AnexaPDF=1", "SALVAR"};
        QTest::newRow("recipient and carrier")
            << QString()
            << QStringList{"EmailDestinatario=compras@comercialpr.test,fiscal@comercialpr.test",
                           "EmailCCo=cte@rapidosul.test"} + fim;
        QTest::newRow("recipient only") << "delete from kaldo_ven.entidade_email where id_entidade = 30"
                                        << QStringList{"EmailDestinatario=compras@comercialpr.test,fiscal@comercialpr.test"} + fim;
        // With no address for the recipient the carrier moves up from the copy line to the main
        // one, so the block never has a copy without a main addressee.
        QTest::newRow("carrier only") << "delete from kaldo_ven.entidade_email where id_entidade = 20"
                                      << QStringList{"EmailDestinatario=cte@rapidosul.test"} + fim;
        // The carrier's addresses are still there; without its row in transportadora they are not
        // used.
        QTest::newRow("carrier not registered as such")
            << "delete from kaldo_ven.transportadora"
            << QStringList{"EmailDestinatario=compras@comercialpr.test,fiscal@comercialpr.test"} + fim;
        QTest::newRow("none") << "delete from kaldo_ven.entidade_email where tipo_mail = 'FA'" << QStringList{"SALVAR"};
    }

    void emailLines()
    {
        QFETCH(QString, antes);
        QFETCH(QStringList, esperadas);
        const QStringList l = linhasGeradas(antes);
        // The e-mail lines follow the last YB part, so the rows must keep the invoice's
        // intermediary. The slice runs to the end of the block, which leaves no room for an extra
        // line after SALVAR.
        const int ultimaParte = l.lastIndexOf(QStringLiteral("SALVARPARTE=YB"));
        QVERIFY(ultimaParte > 0);
        QCOMPARE(l.mid(ultimaParte + 1), esperadas);
        // With no address at all the block ends in SALVAR alone. The search over the whole block
        // makes sure the lines were not written earlier instead.
        if (esperadas.size() == 1) {
            for (const char *inicio : {"Email", "Assunto=", "Texto=", "AnexaPDF="})
                QVERIFY(!comeca(l, QLatin1String(inicio)));
        }
    }

    // ---- Technical responsible ----------------------------------------------

    void technicalResponsibleHash_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<bool>("hash");
        QTest::newRow("sends the hash, NT 2020.005 1.20 in force") << QString() << true;
        QTest::newRow("NT 2020.005 1.20 not reached")
            << "update kaldo_pdv.nota_tecnica_vigencia set data_vigencia = timestamp '2999-01-01 00:00:00'"
               " where codigo_tecnico = '2020.005' and versao = '1.20'"
            << false;
        QTest::newRow("NT 2020.005 1.20 without a date")
            << "delete from kaldo_pdv.nota_tecnica_vigencia where codigo_tecnico = '2020.005' and versao = '1.20'" << false;
        QTest::newRow("the company does not send it")
            << "update kaldo_nfe.parametros set envia_hash_resp_tecnico = 0" << false;
    }

    void technicalResponsibleHash()
    {
        QFETCH(QString, antes);
        QFETCH(bool, hash);
        // The lambda runs the row's SQL first and then builds, which lets nfe stay const.
        const TNFe nfe = [&] {
            sql(antes);
            return gerar();
        }();
        const QStringList l = linhas(nfe);
        QCOMPARE(l.contains(QStringLiteral("IDCSRT_ZD08=01")), hash);
        // The expected line is computed from the code and the access key, so it follows the
        // fixture's key. The comparison allows one such line when the hash is sent and none
        // otherwise.
        QCOMPARE(l.filter(QStringLiteral("HASHCSRT_ZD09=")),
                 hash ? QStringList{QStringLiteral("HASHCSRT_ZD09=") + hashCSRT(kCSRT, Chave)} : QStringList{});
        // The responsible's own data are written in each row; only the code's id and the hash
        // depend on the switch and on the date.
        QVERIFY(l.contains(QStringLiteral("CNPJ_ZD02=99888777000166")));
        for (const QString &texto : {nfe.NFe.Text(), coluna(*db, Nota, QStringLiteral("arquivo_tx2")).toString()})
            QVERIFY(!texto.contains(kCSRT));
        for (const LinhaLog &linha : log)
            QVERIFY(!linha.texto.contains(kCSRT));
    }

    void codeIsReadOnlyWhenTheCompanySendsTheHash()
    {
        // Without the variable the first build still works because the company does not send the
        // hash. Turning the switch on makes the same build throw, so a missing code is noticed and
        // not replaced by a block without its hash. init sets the variable again for the next
        // case.
        qunsetenv("KALDO_CODIGOCSRT");
        sql(QStringLiteral("update kaldo_nfe.parametros set envia_hash_resp_tecnico = 0"));
        QVERIFY(!comeca(linhas(gerar()), QStringLiteral("HASHCSRT_ZD09=")));
        sql(QStringLiteral("update kaldo_nfe.parametros set envia_hash_resp_tecnico = 1"));
        QVERIFY_THROWS_EXCEPTION(Exception, gerar());
    }

    // ---- What the console hands in -------------------------------------------

    void printerOfThePreference_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<int>("utiliza");
        QTest::addColumn<bool>("primeira");
        QTest::addColumn<QString>("impressora");
        QTest::newRow("no preference") << false << 1 << false << "";
        QTest::newRow("preference off") << true << 0 << false << "";
        QTest::newRow("on, combo on its first entry") << true << 1 << true << "";
        QTest::newRow("on, a printer chosen") << true << 1 << false << "Expedição";
        // The first entry of the combo means "no printer" only when the switch is exactly 1. With
        // 2 the printer is returned even on the first entry, and 0 or a missing preference gives
        // an empty name.
        QTest::newRow("another switch value, first entry") << true << 2 << true << "Expedição";
    }

    void printerOfThePreference()
    {
        QFETCH(bool, existe);
        QFETCH(int, utiliza);
        QFETCH(bool, primeira);
        QFETCH(QString, impressora);
        QCOMPARE(impressoraEdocNFe(existe, utiliza, QStringLiteral("Expedição"), primeira), impressora);
    }

    void consoleInputsReachTheHeader()
    {
        TParametrosTX2NFe p;
        p.impressora = QStringLiteral("Expedição");
        p.naoEnviaTransp = 1;
        // Puts the recipient in state SC and municipality 1, which makes the sale internal, as
        // IDDEST_B11A=1 confirms below. The vehicle is written there even with naoEnviaTransp set.
        sql(QStringLiteral("update kaldo_ven.entidade set uf = 'SC', id_cidade = 1 where id_entidade = 20"));
        QStringList l = linhas(gerar(QStringLiteral("Homologação"), p));
        QVERIFY(l.contains(QStringLiteral("IMPRESSORA=Expedição")));
        QVERIFY(l.contains(QStringLiteral("PLACA_X19=MNO4P56")));
        QVERIFY(l.contains(QStringLiteral("PLACA_X23=ABC1D23")));
        QVERIFY(l.contains(QStringLiteral("IDDEST_B11A=1")));
        // Same state, another municipality.
        sql(QStringLiteral("update kaldo_ven.entidade set id_cidade = 4 where id_entidade = 20"));
        l = linhas(gerar(QStringLiteral("Homologação"), p));
        // The option takes effect for another municipality of the same state. Setting it back to 0
        // below, with the same recipient, brings the vehicle back, which shows that the option and
        // not the address removed it.
        QVERIFY(!comeca(l, QStringLiteral("PLACA_X19=")));
        p.naoEnviaTransp = 0;
        l = linhas(gerar(QStringLiteral("Homologação"), p));
        QVERIFY(l.contains(QStringLiteral("PLACA_X19=MNO4P56")));
    }

    void oneGeneratorPreparesEachStatementOnce()
    {
        gerar();
        // The count after the first build is the reference. The next two builds, one with a label
        // and one that asks the manager, must add nothing to it, so a statement prepared again on
        // each build, or first needed without a label, would show up here.
        const int primeira = gerador->PrepareCount();
        gerar();
        gerar(QString());
        QCOMPARE(gerador->PrepareCount(), primeira);
    }
};

// Runs the cases under a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestNFeTX2)
#include "tst_nfetx2.moc"
