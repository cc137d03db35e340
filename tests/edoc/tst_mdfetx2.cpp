// The TX2 block of a manifest against the real schema: a manifest with every
// group filled against its checked-in block, the cases of the layout that
// can go wrong, the technical-note switches and the technical responsible's
// hash.
#include "MDFeEnvioFixtura.h"

#include "edoc/core/MDFeTX2.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <QTest>

using namespace MDFeEnvioFixtura;

namespace {

// Exported to the environment by initTestCase. Tests hash it together with the key, and the
// full-manifest test checks that this code itself does not turn up in the block.
const QString kCSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");

// Builds the path from KALDO_TEST_DATA. With the variable unset the path begins at the root, so
// opening the file fails and the message shows that path.
QString dados(const QString &nome)
{
    return qEnvironmentVariable("KALDO_TEST_DATA") + QLatin1Char('/') + nome;
}

// Splits only on CRLF and drops empty parts, so the end of the last line leaves no blank entry and
// contains() on the list matches whole lines.
QStringList linhas(const TMDFe &mdfe)
{
    return mdfe.MDFe.Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

class TestMDFeTX2 : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // Runs one manifest through a new generator, so no prepared statement carries over from an
    // earlier call. Only id_mdfe is set beforehand; the key and the block read by the tests come
    // from gerarMDFe. The default environment is homologation, which decides the technical notes
    // that count in layoutCases.
    TMDFe gerar(qlonglong id, bool hash = true, const QString &ambiente = QStringLiteral("Homologação"))
    {
        TGeradorMDFeTX2 gerador;
        TMDFe mdfe;
        mdfe.id_mdfe = id;
        TParametrosTX2MDFe parametros;
        parametros.enviaHashRespTecnico = hash;
        parametros.ambiente = ambiente;
        gerador.gerarMDFe(mdfe, 77, parametros);
        return mdfe;
    }

private Q_SLOTS:
    // Runs once for the whole class, so a test that removes the variable has to put it back for
    // those after it.
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", kCSRT.toUtf8()); }
    // Qt Test calls init and cleanup around each data row, so each row works on its own fixture
    // object.
    void init() { db = bancoEnvio(); }
    void cleanup() { db.reset(); }

    // Proves that code and key are joined with no separator, "ab" + "c" giving "abc", and that the
    // 20 raw digest bytes are encoded: they give 28 characters, where the digest's hexadecimal
    // text would give 56.
    void hashIsBase64OfSha1OfCodeAndKey()
    {
        // SHA-1("abc") of the public test vectors.
        QCOMPARE(hashCSRT(QStringLiteral("ab"), QStringLiteral("c")), QStringLiteral("qZk+NkcGgWq6PiVxeFDCbJzQ2J0="));
    }

    void fullManifestGivesTheCheckedInBlock()
    {
        manifestoCompleto(*db, 1234);
        const TMDFe mdfe = gerar(1234);

        // Read back from the table, so the next lines prove that the stored key and the one handed
        // to the caller are the same.
        const QString chave = coluna(*db, 1234, QStringLiteral("chave_acesso")).toString();
        QCOMPARE(chave.size(), 44);
        QCOMPARE(mdfe.chave_acesso, chave);
        QVERIFY(linhas(mdfe).contains(QStringLiteral("HASHCSRT_184=") + hashCSRT(kCSRT, chave)));
        QVERIFY(!mdfe.MDFe.Text().contains(kCSRT));
        // gerarMDFe stores the block itself; the column must hold the same text that the caller
        // receives.
        QCOMPARE(coluna(*db, 1234, QStringLiteral("arquivo_tx2")).toString(), mdfe.MDFe.Text());

        // The key, and so the hash, depend on the issue month: the golden
        // text holds them as placeholders.
        QString texto = mdfe.MDFe.Text();
        // The hash is computed from chave, not from texto, so replacing the key first does not
        // disturb the search for the hash.
        texto.replace(chave, QStringLiteral("<CHAVE>")).replace(hashCSRT(kCSRT, chave), QStringLiteral("<HASH>"));
        QFile golden(dados(QStringLiteral("mdfe_bloco_completo.tx2")));
        // With this variable set the file is rewritten and then read back, so the run compares the
        // new text with itself. Check the changed golden file by hand before keeping it.
        if (qEnvironmentVariableIsSet("KALDO_REGRAVAR_GOLDEN")) {
            QVERIFY(golden.open(QIODevice::WriteOnly));
            golden.write(texto.toUtf8());
            // The same QFile is opened again below, and open() fails on a device that is still
            // open.
            golden.close();
        }
        // Opened without the Text flag, so the CRLF line ends reach the comparison unchanged.
        QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
        const QString esperado = QString::fromUtf8(golden.readAll());
        // Comparing line by line makes the failure show the first line that differs instead of two
        // whole blocks. value(i) gives an empty string past the end of the shorter list.
        if (texto != esperado) {
            const QStringList a = texto.split(QStringLiteral("\r\n")), b = esperado.split(QStringLiteral("\r\n"));
            for (int i = 0; i < qMax(a.size(), b.size()); ++i)
                QCOMPARE(a.value(i), b.value(i));
        }
        // Still needed after the loop: "a" and "a CRLF" split into lists whose missing entry
        // compares equal to an empty one, so only the whole text shows that difference.
        QCOMPARE(texto, esperado);
    }

    void layoutCases_data()
    {
        QTest::addColumn<QString>("antes");   // SQL before the release (%1 the manifest)
        // Run as written by layoutCases, so a %1 in this column would not be filled in.
        QTest::addColumn<QString>("depois");  // SQL after it
        // Whole lines, compared exactly, value included.
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QStringList>("ausentes");  // beginnings of lines that must not appear

        QTest::newRow("vehicle 3 without vehicle 2: one trailer")
            << "update kaldo_fis.mdfe set veiculo2_codigo = null, veiculo3_codigo = 502, veiculo4_codigo = null where id_mdfe = %1"
            << QString() << QStringList{"CINT_RODO_16=502", "PLACA_RODO_17=XYZ9K88", "CPF_RODO_37=12345678909", "TPPROP_42=2"}
            << QStringList{"CINT_RODO_16=503"};
        // Vehicle 4 is cleared because the absent beginnings are looked for in the whole block,
        // where the owner lines of another trailer would count too.
        QTest::newRow("trailer of the issuer: no owner fields")
            << "update kaldo_fis.mdfe set veiculo2_codigo = 503, veiculo4_codigo = null where id_mdfe = %1" << QString()
            << QStringList{"CINT_RODO_16=503", "TARA_RODO_18=6900", "CAPM3_RODO_20=85"}
            << QStringList{"CPF_RODO_37=", "CNPJ_RODO_38=", "TPPROP_42=", "RNTRC_RODO_22="};
        QTest::newRow("toll voucher alone keeps contractors out")
            << "delete from kaldo_fis.mdfe_ciot where id_mdfe = %1" << QString() << QStringList{"incluirdisp"}
            << QStringList{"INCLUIRINFCONTRATANTE"};
        QTest::newRow("CIOT alone keeps contractors out")
            << "delete from kaldo_fis.mdfe_vale_pedagio where id_mdfe = %1" << QString() << QStringList{"INCLUIRINFCIOT"}
            << QStringList{"INCLUIRINFCONTRATANTE", "CATEGCOMBVEIC_RODO_213="};
        // Contractors appear only when both other groups are gone. The CIOT row stays here and
        // just loses its responsible's CNPJ, which is enough to drop the CIOT group. The value
        // 98765.4 is written with two decimals, as 98765.40.
        QTest::newRow("contractors without CIOT or vouchers")
            << "delete from kaldo_fis.mdfe_vale_pedagio where id_mdfe = %1;"
               "update kaldo_fis.mdfe_ciot set cnpj_responsavel_ciot = null where id_mdfe = %1;"
               "update kaldo_fis.mdfe_contratante set numero_contrato = 'CT-9', valor_global_contrato = 98765.4 where id_mdfe = %1"
            << QString()
            << QStringList{"INCLUIRINFCONTRATANTE", "CNPJ_RODO_173=55444333000122", "XNOME_210=Embarcadora Sul S.A.",
                           "NROCONTRATO_219=CT-9", "VCONTRATOGLOBAL_220=98765.40", "SALVARINFCONTRATANTE"}
            << QStringList{"INCLUIRINFCIOT", "CPF_RODO_172="};
        // A zero total drops the line altogether instead of writing "QNF_72=0"; the count of
        // electronic notes is not affected.
        QTest::newRow("no paper notes: no qNF")
            << "update kaldo_fis.mdfe set total_quantidade_nf = 0 where id_mdfe = %1" << QString() << QStringList{"QNFE_71=2"}
            << QStringList{"QNF_72="};
        QTest::newRow("gross weight 1000")
            << "update kaldo_fis.mdfe set total_peso_bruto_carga = 1000 where id_mdfe = %1" << QString()
            << QStringList{"QCARGA_75=1000.0001"} << QStringList{};
        QTest::newRow("notes not in force: bank fields beside PIX")
            << "update kaldo_fis.mdfe_pagamento_frete set chave_pix = 'pix@kaldo.test' where id_mdfe = %1"
            << "delete from kaldo_pdv.nota_tecnica_vigencia"
            << QStringList{"CODBANCO_191=001", "CODAGENCIA_192=12345", "CNPJIPEF_193=77666555000144"}
            << QStringList{"PIX_215=", "INDALTODESEMP_214=", "VADIANT_216=", "TPANTECIP_218=", "TPVALEPED_RODO_212=",
                           "CATEGCOMBVEIC_RODO_213="};
        QTest::newRow("notes in force: PIX replaces the bank")
            << "update kaldo_fis.mdfe_pagamento_frete set chave_pix = 'pix@kaldo.test' where id_mdfe = %1" << QString()
            << QStringList{"PIX_215=pix@kaldo.test", "INDALTODESEMP_214=1", "VADIANT_216=1000.00", "TPANTECIP_218=0"}
            << QStringList{"CODBANCO_191=", "CODAGENCIA_192=", "CNPJIPEF_193="};
        // The date is taken from the database's own sysdate(), so the row does not depend on the
        // clock of the machine running the test.
        QTest::newRow("note dated in the future is not in force")
            << QString() << "update kaldo_pdv.nota_tecnica_vigencia set data_vigencia = kaldo.sysdate() + interval '1 day'"
            << QStringList{"CODBANCO_191=001"} << QStringList{"TPVALEPED_RODO_212=", "VADIANT_216="};
        QTest::newRow("note of production only: homologation reads none")
            << QString() << "update kaldo_pdv.nota_tecnica_vigencia set ambiente = 'P'" << QStringList{"CODBANCO_191=001"}
            << QStringList{"TPVALEPED_RODO_212="};
        // gerar(55) still passes enviaHashRespTecnico as true, so the stored 0 alone must leave
        // out both hash lines while the responsible's CNPJ stays.
        QTest::newRow("hash not asked by the company")
            << QString() << "update kaldo_nfe.parametros set envia_hash_resp_tecnico = 0" << QStringList{"CNPJ_179=99888777000166"}
            << QStringList{"IDCSRT_183=", "HASHCSRT_184="};
        // The "$" rejects only an empty NAVER_159 line. As a plain beginning it would also reject
        // the wanted "NAVER_159=AV-101".
        QTest::newRow("issuer as taker of the insurance, codes 4 and 5")
            << QString() << QString() << QStringList{"RESPSEG_153=1", "RESPSEG_153=2", "NAVER_159=AV-101"}
            << QStringList{"NAVER_159=$"};
        QTest::newRow("component outside the list is left out")
            << QString() << QString() << QStringList{"TPCOMP_194=04", "TPCOMP_194=01"} << QStringList{"TPCOMP_194=50"};
        QTest::newRow("cash payment: no instalments, no advance")
            << "update kaldo_fis.mdfe_pagamento_frete set tipo_pagamento = 0 where id_mdfe = %1" << QString()
            << QStringList{"INDPAG_190=0"} << QStringList{"incluirinfPrazo", "VADIANT_216="};
    }

    void layoutCases()
    {
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        QFETCH(QStringList, presentes);
        QFETCH(QStringList, ausentes);
        // The fixture receives the "antes" SQL together with the manifest number; "depois" runs
        // once the manifest is ready and before the block is built.
        manifestoCompleto(*db, 55, antes);
        if (!depois.isEmpty())
            db->exec(depois);
        const QStringList l = linhas(gerar(55));
        for (const QString &linha : presentes)
            QVERIFY2(l.contains(linha), qPrintable(linha));
        for (const QString &inicio : ausentes) {
            // "…$" stands for the whole line.
            const bool inteira = inicio.endsWith(QLatin1Char('$'));
            // With "$" the line must differ from the text before the sign; otherwise it must not
            // begin with the text. The message prints the offending line.
            for (const QString &linha : l)
                QVERIFY2(inteira ? linha != inicio.chopped(1) : !linha.startsWith(inicio), qPrintable(linha));
        }
    }

    void missingKeyStopsTheBlock_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("key null") << "update kaldo_fis.mdfe set chave_acesso = null where id_mdfe = 9";
        QTest::newRow("key blank") << "update kaldo_fis.mdfe set chave_acesso = '   ' where id_mdfe = 9";
        QTest::newRow("manifest gone") << "delete from kaldo_fis.mdfe where id_mdfe = 9";
    }

    void missingKeyStopsTheBlock()
    {
        QFETCH(QString, sql);
        manifestoCompleto(*db, 9);
        // Marks the column before the failing call, so any other text found there afterwards must
        // have been written by that call.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set arquivo_tx2 = 'antes' where id_mdfe = 9"));
        db->exec(sql);
        try {
            gerar(9);
            // Reached only if gerar returns normally; QFAIL then leaves the test at once.
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
        }
        // Nothing of the failed block is stored.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe where id_mdfe = 9 and arquivo_tx2 <> 'antes'"))
                     .toInt(),
                 0);
    }

    void hashWithoutItsSettingFails()
    {
        manifestoCompleto(*db, 9);
        qunsetenv("KALDO_CODIGOCSRT");
        QVERIFY_THROWS_EXCEPTION(Exception, gerar(9));
        // Without the company asking for the hash the setting is not needed.
        const TMDFe mdfe = gerar(9, false);
        // Put back before the last check, because a failing QVERIFY returns at once and the
        // following tests need the variable.
        qputenv("KALDO_CODIGOCSRT", kCSRT.toUtf8());
        QVERIFY(mdfe.MDFe.Count() > 0);
    }

    void oneGeneratorServesABatchWithItsPreparedStatements()
    {
        manifestoCompleto(*db, 11);
        manifestoCompleto(*db, 12);
        TGeradorMDFeTX2 gerador;
        TParametrosTX2MDFe parametros;
        parametros.enviaHashRespTecnico = true;
        TMDFe a, b;
        a.id_mdfe = 11;
        b.id_mdfe = 12;
        gerador.gerarMDFe(a, 1, parametros);
        const int preparados = gerador.PrepareCount();
        gerador.gerarMDFe(b, 1, parametros);
        // The first manifest prepares every statement needed; the second must only bind new
        // values. The next two checks prove the binding: the code is padded to eight digits, so 12
        // gives 00000012 and no 00000011 may remain.
        QCOMPARE(gerador.PrepareCount(), preparados);
        QVERIFY(b.MDFe.Text().contains(QStringLiteral("CMDF_11=00000012")));
        QVERIFY(!b.MDFe.Text().contains(QStringLiteral("CMDF_11=00000011")));
    }

    void environmentLetter_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("letra");
        QTest::newRow("homologation") << "Homologação" << "H";
        QTest::newRow("production") << " Produção" << "P";
        // An empty label counts as production, not homologation, and the blank before "Produção"
        // in the row above must not change the letter.
        QTest::newRow("empty") << "" << "P";
    }

    void environmentLetter()
    {
        QFETCH(QString, label);
        QFETCH(QString, letra);
        QCOMPARE(letraAmbiente(label), letra);
    }
};

QTEST_GUILESS_MAIN(TestMDFeTX2)
#include "tst_mdfetx2.moc"
