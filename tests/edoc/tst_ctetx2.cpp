// The CT-e's TX2 block against the real schema: one golden block per
// layout for a CT-e with every detail block, the technical responsible's
// hash, the rules of the tag table (party names, ICMS groups, the taker's
// state registration, DIFA, billing e-mails, previous documents,
// complements), the batch header and the checks that keep a CT-e out.
#include "CTeFixtura.h"

#include "edoc/core/CTeTX2.h"
#include "platform/core/Exceptions.h"
#include "support/DbFixture.h"
#include "support/ProgressLog.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

using namespace CTeFixtura;

namespace {

// Stands in for the technical responsible's token: initTestCase puts it in the environment, the
// hash test recomputes the digest from it, and other checks make sure its plain text appears in
// neither block nor log.
const QByteArray kCSRT = "CSRT-DO-TESTE-33";

// Golden files sit directly under the directory named by KALDO_TEST_DATA. With the variable unset
// the prefix is empty and the path starts at the root, so opening the golden fails with that path
// in the message.
QString dados(const QString &nome)
{
    return qEnvironmentVariable("KALDO_TEST_DATA") + QLatin1Char('/') + nome;
}

// Tests compare whole lines, so the text is cut at CRLF, the line end the block uses. A bare LF
// would stay inside a line and make an exact comparison fail.
QStringList linhasDe(const QString &texto)
{
    QStringList l = texto.split(QStringLiteral("\r\n"));
    // The CRLF after the last line leaves one empty piece, which is dropped so that last() is the
    // last real line. Empty text gives an empty list.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// The value of a field line, Null when the block has no such line.
QString valor(const QString &bloco, const QString &nome)
{
    // The '=' is part of the prefix, so a shorter tag name cannot match a longer one. The first
    // matching line wins, which matters for tags that repeat, such as those of vehicles or
    // components.
    for (const QString &linha : linhasDe(bloco)) {
        if (linha.startsWith(nome + QLatin1Char('=')))
            return linha.mid(nome.size() + 1);
    }
    return QString();
}

// Matches a field line with whatever value, even an empty one, and also a bare command line such
// as incluirveic. Use this rather than valor to tell an absent field from an empty one, because
// QCOMPARE treats a null and an empty QString as equal.
bool tem(const QString &bloco, const QString &nome)
{
    for (const QString &linha : linhasDe(bloco)) {
        if (linha.startsWith(nome + QLatin1Char('=')) || linha == nome)
            return true;
    }
    return false;
}

} // namespace

// Each data row runs between its own init and cleanup, so a test may change parameters or rows
// freely without undoing it. Only the environment variable set in initTestCase is shared by the
// whole run.
class TestCTeTX2 : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Made anew for each row, so prepared statements and their count start fresh every time.
    std::unique_ptr<TGeradorCTeTX2> gerador;
    ProgressLog log;

    // Generates from the stored row, with only the id given in te. Tests call it again after an
    // update to see the changed row in the block, so the generator must reread the data on every
    // call. Generating also stores the text in arquivo_tx2.
    QString bloco(qlonglong id)
    {
        TCTe te;
        te.id_cte = id;
        gerador->gerarCTe(te);
        return te.CTe.Text();
    }

    // Returns the texts without their colours, so a test can compare the complete log with a list;
    // colours are checked separately on the LinhaLog entries.
    QStringList textosLog() const
    {
        QStringList out;
        for (const LinhaLog &l : log)
            out << l.texto;
        return out;
    }

private Q_SLOTS:
    // Runs once before the first init, so the token is in the environment before a generator
    // exists.
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", kCSRT); }

    // The database must be there before the generator is used, and the log is emptied so that
    // counts such as the three e-mail lines cover one row only.
    void init()
    {
        db = bancoCTe();
        log.clear();
        // gravador() ties the generator to the log member, which therefore has to outlive it.
        gerador = std::make_unique<TGeradorCTeTX2>(log.gravador());
    }

    // The generator owns queries such as Q_TagsCTe, so it is released before the database fixture
    // they work on.
    void cleanup()
    {
        gerador.reset();
        db.reset();
    }

    // Row names are the layout letters used across the tests: A is version 2.00, B is 3.00 and C
    // is 4.00.
    void goldenBlockPerLayout_data()
    {
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("A") << "2.00" << "cte_bloco_A.tx2";
        QTest::newRow("B") << "3.00" << "cte_bloco_B.tx2";
        QTest::newRow("C") << "4.00" << "cte_bloco_C.tx2";
    }

    // Compares the whole text first and then repeats a few rules by themselves, so those rules
    // still hold after the golden files have been regenerated.
    void goldenBlockPerLayout()
    {
        QFETCH(QString, versao);
        QFETCH(QString, arquivo);
        cteCompleto(*db, 1001, versao);
        TCTe te;
        te.id_cte = 1001;
        gerador->gerarCTe(te);
        const QString texto = te.CTe.Text();
        // With KALDO_GRAVAR_GOLDEN set, the golden is overwritten with the current output and the
        // comparison below then passes by construction. Use it only to accept an intended change,
        // and read the resulting difference. The inner scope closes and flushes f before the same
        // file is opened for reading.
        if (qEnvironmentVariableIsSet("KALDO_GRAVAR_GOLDEN")) {
            QFile f(dados(arquivo));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(texto.toUtf8());
        }
        // Opened without QIODevice::Text, so CRLF is not translated and line ends are part of the
        // comparison.
        QFile golden(dados(arquivo));
        QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
        QCOMPARE(texto, QString::fromUtf8(golden.readAll()));
        // Generation has two results that must agree: the text in te and the copy stored in the
        // CT-e's row. It also fills te.chave_acesso from the row.
        QCOMPARE(colunaCTe(*db, 1001, QStringLiteral("arquivo_tx2")).toString(), texto);
        QCOMPARE(te.chave_acesso, chave(1001));

        const QStringList linhas = linhasDe(texto);
        QCOMPARE(linhas.first(), QStringLiteral("incluirCTe"));
        QVERIFY(linhas.last().startsWith(QLatin1String("emaildestinatario=")));
        // Several billing addresses share one line, joined by a comma without a space.
        QCOMPARE(linhas.last(), QStringLiteral("emaildestinatario=faturamento@tomadora.test,contas@tomadora.test"));
        // Names in the layout's case.
        for (const char *nome : {"cUF_5", "nCT_12", "tpEmis_15", "xNome_97", "vTPrest_228", "hashCSRT_476", "idCSRT_475"})
            QVERIFY2(tem(texto, QLatin1String(nome)), nome);
        // contains is case sensitive, so this catches a tag name written in capitals.
        QVERIFY(!texto.contains(QLatin1String("CUF_5=")));
        // Six vehicles, four written, the first four by tpVeic_339.
        const int veiculos = int(linhas.count(QStringLiteral("incluirveic")) + linhas.count(QStringLiteral("incluirObsCont")));
        // The two kinds of line are counted together: layout A must give 4, the others 4 + 2 = 6.
        // A vehicle too many or an observation lost changes the sum.
        QCOMPARE(veiculos, versao == QLatin1String("2.00") ? 4 : 4 + 2);
        // Both texts belong to the vehicles beyond the limit of four, so they may not turn up in
        // another part of the block either.
        QVERIFY(!texto.contains(QLatin1String("QRS7T89")) && !texto.contains(QLatin1String("UVW1X23")));
        // Only the hash made from the token may leave the system, not the token itself.
        QVERIFY(!texto.contains(QString::fromLatin1(kCSRT)));
    }

    // Layout A is the fallback: an unknown version and an empty one must behave exactly as 2.00
    // does.
    void unknownVersionIsLayoutA_data()
    {
        QTest::addColumn<QString>("versao");
        QTest::newRow("2.00") << "2.00";
        QTest::newRow("unknown") << "1.04";
        QTest::newRow("empty") << "";
    }

    // The block states 2.00 even when the row holds 1.04 or nothing. The other checks use marks of
    // layout A: forpag_9 and CIOT_1001 are present, indIEToma_1406 is absent, and the date and
    // time carry no zone offset.
    void unknownVersionIsLayoutA()
    {
        QFETCH(QString, versao);
        cte(*db, 1002, versao);
        const QString b = bloco(1002);
        QCOMPARE(valor(b, QStringLiteral("versao_2")), QStringLiteral("2.00"));
        QVERIFY(tem(b, QStringLiteral("forpag_9")));
        QVERIFY(tem(b, QStringLiteral("CIOT_1001")));
        QVERIFY(!tem(b, QStringLiteral("indIEToma_1406")));
        QCOMPARE(valor(b, QStringLiteral("dhEmi_13")), QStringLiteral("2026-11-05T10:30:00"));
    }

    void hashOfTheTechnicalResponsible_data()
    {
        QTest::addColumn<int>("envia");
        QTest::newRow("sent") << 1;
        QTest::newRow("not sent") << 0;
    }

    // The parameter is changed before the block is generated, and both sides are tested: with 1
    // the hash and its id are sent together, with 0 neither line may exist.
    void hashOfTheTechnicalResponsible()
    {
        QFETCH(int, envia);
        db->exec(QStringLiteral("update kaldo_nfe.parametros set envia_hash_resp_tecnico = %1").arg(envia));
        cte(*db, 1003, QStringLiteral("4.00"));
        const QString b = bloco(1003);
        if (envia == 1) {
            // The expected value is Base64 of the raw SHA-1 digest over the token followed
            // directly by the access key. Swapping the two, adding a separator or encoding the hex
            // form would give another hash.
            const QByteArray esperado =
                QCryptographicHash::hash(QByteArray(kCSRT + chave(1003).toLatin1()), QCryptographicHash::Sha1).toBase64();
            QCOMPARE(valor(b, QStringLiteral("hashCSRT_476")), QString::fromLatin1(esperado));
            // A SHA-1 digest has 20 bytes, and Base64 turns every 3 bytes into 4 characters with
            // padding, so 20 bytes give 28 characters. A hex digest would have 40.
            QCOMPARE(valor(b, QStringLiteral("hashCSRT_476")).size(), 28);
            QCOMPARE(valor(b, QStringLiteral("idCSRT_475")), QStringLiteral("01"));
        } else {
            QVERIFY(!tem(b, QStringLiteral("hashCSRT_476")));
            QVERIFY(!tem(b, QStringLiteral("idCSRT_475")));
        }
        // Checked for both rows: the token may not leak into the block or the log, whether or not
        // the hash is sent.
        QVERIFY(!b.contains(QString::fromLatin1(kCSRT)));
        QVERIFY(!textosLog().join(QLatin1Char('\n')).contains(QString::fromLatin1(kCSRT)));
    }

    // In production the parties keep their own names. In homologation layouts A and B replace all
    // five with the fixed notice, while layout C puts the sender's name in all five places.
    void partyNames_data()
    {
        QTest::addColumn<QString>("versao");
        QTest::addColumn<int>("ambiente");
        QTest::addColumn<QStringList>("nomes");  // emitter, sender, expeditor, receiver, destination
        const QString aviso = QStringLiteral("CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
        const QStringList proprios = {QStringLiteral("Kaldo Transportes Ltda"), QStringLiteral("Remetente Alimentos Ltda"),
                                      QStringLiteral("Expedidora Sul Ltda"), QStringLiteral("Marta Recebedora"),
                                      QStringLiteral("Destino Atacado S.A.")};
        QTest::newRow("A production") << "2.00" << 1 << proprios;
        QTest::newRow("B production") << "3.00" << 1 << proprios;
        QTest::newRow("C production") << "4.00" << 1 << proprios;
        QTest::newRow("A homologation") << "2.00" << 2 << QStringList{aviso, aviso, aviso, aviso, aviso};
        QTest::newRow("B homologation") << "3.00" << 2 << QStringList{aviso, aviso, aviso, aviso, aviso};
        const QString remetente = QStringLiteral("Remetente Alimentos Ltda");
        QTest::newRow("C homologation") << "4.00" << 2
                                        << QStringList{remetente, remetente, remetente, remetente, remetente};
    }

    void partyNames()
    {
        QFETCH(QString, versao);
        QFETCH(int, ambiente);
        QFETCH(QStringList, nomes);
        cte(*db, 1004, versao, QStringLiteral("tipo_ambiente = %1").arg(ambiente));
        const QString b = bloco(1004);
        // The tags follow the order of the nomes column, since the loop pairs them by index.
        const QStringList tags = {QStringLiteral("xNome_97"), QStringLiteral("xNome_115"), QStringLiteral("xNome_168"),
                                  QStringLiteral("xNome_185"), QStringLiteral("xNome_202")};
        for (int i = 0; i < tags.size(); ++i)
            QCOMPARE(valor(b, tags[i]), nomes[i]);

        // An expeditor without CNPJ and CPF sends no name.
        db->exec(QStringLiteral("update kaldo_fis.cte set expedidor_cnpj = null, expedidor_cpf = '  ' where id_cte = 1004"));
        // A CPF made only of blanks counts as missing, like a null one. The same generator is used
        // again, so this also shows that the update is picked up.
        QVERIFY(!tem(bloco(1004), QStringLiteral("xNome_168")));
    }

    // The sets column changes the fixture's CT-e, whose figures fit together: 1850.50 at 12
    // percent is 222.06. Entries in presentes are whole lines with their formatted value; entries
    // in ausentes are tag names only.
    void icmsGroups_data()
    {
        QTest::addColumn<QString>("sets");
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QStringList>("ausentes");
        QTest::newRow("00") << "icms_cst = '00'" << "3.00"
                            << QStringList{"cst_609=00", "vBC_610=1850.50", "pICMS_611=12.00", "vICMS_612=222.06"}
                            << QStringList{"cst_613", "cst_618", "indSN_635"};
        // Values go out with two decimals whatever the column holds: a reduction of 10 becomes
        // 10.00 and a relief of 5.5 becomes 5.50.
        QTest::newRow("20 in B") << "icms_cst = '20', icms_aliquota_reducao = 10, valor_desoneracao_icms = 5.5,"
                                    " codigo_beneficio_icms = 'SP123'"
                                 << "3.00"
                                 << QStringList{"cst_613=20", "pRedBC_614=10.00", "vBC_615=1850.50", "vICMSDeson_522=5.50",
                                                "cBenef_523=SP123"}
                                 << QStringList{"cst_609"};
        // Same data as the row before, but layout A has no relief or benefit lines, so the stored
        // values must be left out rather than sent.
        QTest::newRow("20 in A") << "icms_cst = '20', icms_aliquota_reducao = 10, valor_desoneracao_icms = 5.5,"
                                    " codigo_beneficio_icms = 'SP123'"
                                 << "2.00" << QStringList{"cst_613=20"} << QStringList{"vICMSDeson_522", "cBenef_523"};
        QTest::newRow("41") << "icms_cst = '41', valor_desoneracao_icms = 3" << "4.00"
                            << QStringList{"cst_618=41", "vICMSDeson_524=3.00"} << QStringList{"cst_609", "vBC_610"};
        // CST 45 sends the relief value under the same tag as 41, yet without cst_618.
        QTest::newRow("45") << "icms_cst = '45', valor_desoneracao_icms = 3" << "4.00"
                            << QStringList{"vICMSDeson_524=3.00"} << QStringList{"cst_618"};
        // The CT-e's ordinary base, value and rate are sent here under the tags for tax already
        // withheld.
        QTest::newRow("60") << "icms_cst = '60'" << "3.00"
                            << QStringList{"cst_619=60", "vBCSTRet_620=1850.50", "vICMSSTRet_621=222.06",
                                           "pICMSSTRet_622=12.00"}
                            << QStringList{"cst_609"};
        QTest::newRow("90 same state") << "icms_cst = '90'" << "3.00" << QStringList{"cst_624=90", "vBC_626=1850.50"}
                                       << QStringList{"cst_630"};
        // Moving the start of the service to another city switches CST 90 to a different group,
        // with its own tags for the same base.
        QTest::newRow("90 other state") << "icms_cst = '90', id_cidade_ini_prestacao = 2" << "3.00"
                                        << QStringList{"cst_630=90", "vBCOutraUF_632=1850.50"} << QStringList{"cst_624"};
        // The Simples Nacional flag wins over the CST: with '00' stored, indSN_635 is written and
        // the whole CST 00 group is dropped.
        QTest::newRow("simples") << "icms_cst = '00', icms_simples_nacional = 1" << "3.00" << QStringList{"indSN_635=1"}
                                 << QStringList{"cst_609", "vBC_610"};
    }

    void icmsGroups()
    {
        QFETCH(QString, sets);
        QFETCH(QString, versao);
        QFETCH(QStringList, presentes);
        QFETCH(QStringList, ausentes);
        cte(*db, 1005, versao, sets);
        const QStringList linhas = linhasDe(bloco(1005));
        for (const QString &p : presentes)
            QVERIFY2(linhas.contains(p), qPrintable(p));
        // Joined again with CRLF because tem splits a block by itself; the absent names are then
        // refused with whatever value they might carry.
        const QString b = linhas.join(QStringLiteral("\r\n"));
        for (const QString &a : ausentes)
            QVERIFY2(!tem(b, a), qPrintable(a));
    }

    // Roles 0 to 3 point at a party already in the CT-e and 4 at a separate taker. The expected
    // codes are 1 for a contributor, 2 for an exempt party and 9 for a non-contributor.
    void takerStateRegistration_data()
    {
        QTest::addColumn<int>("papel");
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sender contributor") << 0 << "3.00" << "1";
        QTest::newRow("expeditor exempt") << 1 << "4.00" << "2";
        QTest::newRow("receiver non-contributor") << 2 << "3.00" << "9";
        QTest::newRow("destination") << 3 << "4.00" << "1";
        QTest::newRow("tomador") << 4 << "3.00" << "1";
        QTest::newRow("layout A") << 2 << "2.00" << "";
    }

    void takerStateRegistration()
    {
        QFETCH(int, papel);
        QFETCH(QString, versao);
        QFETCH(QString, esperado);
        cte(*db, 1006, versao, QStringLiteral("tomador_papel = %1").arg(papel));
        const QString b = bloco(1006);
        // For layout A the expected text is empty, which also matches the null that valor returns
        // when the line is missing.
        QCOMPARE(valor(b, QStringLiteral("indIEToma_1406")), esperado);
        // The role decides between two exclusive forms: toma_36 for roles 0 to 3, toma_38 for role
        // 4. Only the second brings the taker's own name, since the other parties are described
        // elsewhere in the block.
        QCOMPARE(tem(b, QStringLiteral("toma_36")), papel < 4);
        QCOMPARE(tem(b, QStringLiteral("toma_38")), papel == 4);
        QCOMPARE(tem(b, QStringLiteral("xNome_42")), papel == 4);
    }

    // The rate decides, not the base: with a rate of 0 a base of 1000 alone may not open the
    // group. Once the rate is 12.5, the base left from the first step appears as 1000.00.
    void interstateSharingOnlyAboveZero()
    {
        cte(*db, 1007, QStringLiteral("3.00"),
            QStringLiteral("difa_aliquota_uf_destino = 0, difa_base_calc_uf_destino = 1000"));
        QVERIFY(!tem(bloco(1007), QStringLiteral("vBCUFFim_676")));
        db->exec(QStringLiteral("update kaldo_fis.cte set difa_aliquota_uf_destino = 12.5, difa_aliquota_interestadual = 7,"
                                " difa_percentual_partilha = 100, difa_valor_icms_uf_destino = 55.5 where id_cte = 1007"));
        const QString b = bloco(1007);
        QCOMPARE(valor(b, QStringLiteral("vBCUFFim_676")), QStringLiteral("1000.00"));
        QCOMPARE(valor(b, QStringLiteral("pICMSUFFim_677")), QStringLiteral("12.50"));
        QCOMPARE(valor(b, QStringLiteral("vICMSUFFim_680")), QStringLiteral("55.50"));
        QVERIFY(!tem(b, QStringLiteral("vICMSUFIni_681")));
    }

    void blankBillingEmailGivesThreeRedLines()
    {
        // The receiver pays; its only billing address is blank.
        cte(*db, 1008, QStringLiteral("3.00"), QStringLiteral("tomador_papel = 2"));
        const QStringList linhas = linhasDe(bloco(1008));
        // The line is still written, with an empty value, so the block keeps its closing line even
        // without an address.
        QCOMPARE(linhas.last(), QStringLiteral("emaildestinatario="));
        // The three lines are the notice, what to fill in, and the party with its id and name. The
        // count also proves that nothing else was logged.
        QCOMPARE(log.size(), 3);
        QCOMPARE(log.at(0).texto, QStringLiteral("Email não enviado ao Recebedor"));
        QCOMPARE(log.at(1).texto,
                 QStringLiteral("Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\""));
        QCOMPARE(log.at(2).texto, QStringLiteral("Recebedor: 33 - Marta Recebedora"));
        for (const LinhaLog &l : log)
            QCOMPARE(l.cor, QColor(255, 0, 0));
    }

    // The four rows cover the ways to find the emitter: a role naming a party of the CT-e, another
    // such party, no role, and a role that is not known. Without a role the state registration
    // differs from the sender's, which shows that the data comes from the entity found by the
    // key's CNPJ.
    void previousDocumentsEmitter_data()
    {
        QTest::addColumn<QString>("sets");
        QTest::addColumn<QStringList>("campos");  // CNPJ, IE, UF, name; empty: no line
        QTest::newRow("sender") << "emissor_doc_anterior_papel = 0"
                                << QStringList{"11222333000181", "111222333444", "SP", "Remetente Alimentos Ltda"};
        QTest::newRow("destination") << "emissor_doc_anterior_papel = 3"
                                     << QStringList{"33444555000109", "254555666", "SC", "Destino Atacado S.A."};
        QTest::newRow("no role: the entity of the key") << "emissor_doc_anterior_papel = null"
                                                        << QStringList{"11222333000181", "111222333", "SP",
                                                                       "Remetente Alimentos Ltda"};
        // With an unknown role only the CNPJ is left, taken from characters 7 to 20 of the access
        // key; the other three lines are omitted, not sent empty.
        QTest::newRow("unknown role: the key's CNPJ") << "emissor_doc_anterior_papel = 7"
                                                      << QStringList{"11222333000181", "", "", ""};
    }

    void previousDocumentsEmitter()
    {
        QFETCH(QString, sets);
        QFETCH(QStringList, campos);
        cteCompleto(*db, 1009, QStringLiteral("3.00"), sets);
        const QStringList linhas = linhasDe(bloco(1009));
        const int inicio = int(linhas.indexOf(QStringLiteral("incluiremiDocAnt")));
        QVERIFY(inicio >= 0);
        const QStringList nomes = {QStringLiteral("CNPJ_284"), QStringLiteral("IE_286"), QStringLiteral("UF_287"),
                                   QStringLiteral("xNome_288")};
        // The expected lines are built in the block's order, skipping empty fields, so the
        // comparison fails both for a missing line and for an extra one in between.
        QStringList esperado{QStringLiteral("incluiremiDocAnt")};
        for (int i = 0; i < nomes.size(); ++i) {
            if (!campos[i].isEmpty())
                esperado << nomes[i] + QLatin1Char('=') + campos[i];
        }
        esperado << QStringLiteral("incluiridDocAntEle") << QStringLiteral("chCTe_1410=35261011222333000181570010000000101000000103")
                 << QStringLiteral("salvaridDocAntEle") << QStringLiteral("incluiridDocAntEle")
                 << QStringLiteral("chCTe_1410=35261011222333000181570010000000111000000114")
                 << QStringLiteral("salvaridDocAntEle") << QStringLiteral("salvaremiDocAnt");
        QCOMPARE(linhas.mid(inicio, esperado.size()), esperado);
        // Both previous keys hang under a single emitter; a second group would mean it was
        // repeated for each document.
        QCOMPARE(linhas.count(QStringLiteral("incluiremiDocAnt")), 1);
    }

    // When the CT-e is linked to a trip order, the order's previous documents and role replace the
    // CT-e's own. Role 4 makes the taker the emitter, and just the order's one key is listed.
    void previousDocumentsOfTheTripOrder()
    {
        cteCompleto(*db, 1010, QStringLiteral("3.00"), QStringLiteral("id_cte_viagem_pedido = 77"));
        db->exec(QStringLiteral(
            "insert into kaldo_fis.cte_viagem (id_cte_viagem) values (7);"
            "insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, emissor_doc_anterior_papel)"
            " values (77, 7, 4);"
            "insert into kaldo_fis.viagem_pedido_docanterior (id_viagem_pedido_docanterior, id_cte_viagem_pedido, chave_acesso)"
            " values (1, 77, '35261044555666000171570010000000201000000209')"));
        const QString b = bloco(1010);
        QCOMPARE(valor(b, QStringLiteral("CNPJ_284")), QStringLiteral("44555666000171"));
        QCOMPARE(valor(b, QStringLiteral("xNome_288")), QStringLiteral("Tomadora Serviços Ltda"));
        QCOMPARE(linhasDe(b).count(QStringLiteral("incluiridDocAntEle")), 1);
        QVERIFY(b.contains(QLatin1String("chCTe_1410=35261044555666000171570010000000201000000209")));
        // This fragment is the tail of the first key that cteCompleto stores, so its absence shows
        // that the two sources are not mixed.
        QVERIFY(!b.contains(QLatin1String("0000000101000000103")));
    }

    // Service type 4 moves the two previous keys from the emitter group to infCTeMultimodal
    // entries, and the invoice and other-document blocks disappear although the fixture has a full
    // CT-e.
    void multimodalServiceListsPreviousKeys()
    {
        cteCompleto(*db, 1011, QStringLiteral("3.00"), QStringLiteral("tipo_servico = 4"));
        const QStringList linhas = linhasDe(bloco(1011));
        QCOMPARE(linhas.count(QStringLiteral("incluirinfCTeMultimodal")), 2);
        QVERIFY(linhas.contains(QStringLiteral("ChCTeMultimodal_1415=35261011222333000181570010000000101000000103")));
        QVERIFY(!linhas.contains(QStringLiteral("incluiremiDocAnt")));
        QVERIFY(!linhas.contains(QStringLiteral("incluirInfNFe")));
        QVERIFY(!linhas.contains(QStringLiteral("incluirInfOutros")));
    }

    void complementWithItsComponents()
    {
        cteCompleto(*db, 1012, QStringLiteral("4.00"),
                    QStringLiteral("tipo_cte = 1, chave_acesso_complemento = '35261012345678000195570010000009991000009991'"));
        // Rows are inserted out of order on purpose: complement 20 comes before 10, and component
        // 502 of complement 10 lies between 501 and 503 of complement 20. A block that followed
        // the insertion order or ignored the link would fail.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.cte_complemento (id_cte_complemento, id_cte, chave_acesso_complemento) values"
            " (20, 1012, '35261012345678000195570010000008881000008882'), (10, 1012, '35261012345678000195570010000007771000007773');"
            "insert into kaldo_fis.cte_servico_componente (id_cte_servico_componente, id_cte, id_cte_complemento,"
            " codigo_material, valor_componente) values (501, 1012, 20, 903, 80), (502, 1012, 10, 901, 40.5), (503, 1012, 20, 902, 12)"));
        const QStringList linhas = linhasDe(bloco(1012));
        const int inicio = int(linhas.indexOf(QStringLiteral("incluirinfCTeComp")));
        // Complement 10 comes first, then 20 with its components 501 and 503. Components follow
        // the closing salvarinfCTeComp of their complement rather than sitting inside it. The key
        // held in the CT-e's own row comes last, under a different tag and without components.
        const QStringList esperado = {
            QStringLiteral("incluirinfCTeComp"), QStringLiteral("chave_467=35261012345678000195570010000007771000007773"),
            QStringLiteral("salvarinfCTeComp"), QStringLiteral("incluircompComp"), QStringLiteral("xNome_471=Frete Peso Tarifado"),
            QStringLiteral("vComp_472=40.50"), QStringLiteral("salvarcompComp"), QStringLiteral("incluirinfCTeComp"),
            QStringLiteral("chave_467=35261012345678000195570010000008881000008882"), QStringLiteral("salvarinfCTeComp"),
            QStringLiteral("incluircompComp"), QStringLiteral("xNome_471=Taxa de Descarga"), QStringLiteral("vComp_472=80.00"),
            QStringLiteral("salvarcompComp"), QStringLiteral("incluircompComp"), QStringLiteral("xNome_471=Pedágio"),
            QStringLiteral("vComp_472=12.00"), QStringLiteral("salvarcompComp"), QStringLiteral("incluirinfCTeComp"),
            QStringLiteral("chCTE_1414=35261012345678000195570010000009991000009991"), QStringLiteral("salvarinfCTeComp")};
        QCOMPARE(linhas.mid(inicio, esperado.size()), esperado);
        // A complement carries none of the normal CT-e's blocks.
        for (const char *b : {"incluirComp", "incluirinfQ", "incluirveic", "incluirObsCont", "incluirInfNFe", "incluirvalePed"})
            QVERIFY2(!linhas.contains(QLatin1String(b)), b);
    }

    // arquivo_tx2 starts as 'anterior' so that a write before the failure would show. Generation
    // must throw, leave the stored text alone and close its query, so that the generator can be
    // used for the next CT-e.
    void missingKeyAbortsAndStoresNothing()
    {
        cte(*db, 1013, QStringLiteral("3.00"), QStringLiteral("chave_acesso = null, arquivo_tx2 = 'anterior'"));
        TCTe te;
        te.id_cte = 1013;
        try {
            gerador->gerarCTe(te);
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
        }
        QCOMPARE(colunaCTe(*db, 1013, QStringLiteral("arquivo_tx2")).toString(), QStringLiteral("anterior"));
        // The query has to be closed on the exception path too, not only after a normal run.
        QVERIFY(!gerador->Q_TagsCTe.Active());
    }

    // The version is trimmed to choose the layout but written as stored: "2.00 " keeps its
    // trailing blank in the header line, while " 4.00 " is recognised as 4.00 and gets no header.
    void batchHeader_data()
    {
        QTest::addColumn<QString>("versao");
        QTest::addColumn<bool>("cabecalho");
        QTest::newRow("3.00") << "3.00" << true;
        QTest::newRow("2.00 as stored") << "2.00 " << true;
        QTest::newRow("4.00 trimmed") << " 4.00 " << false;
    }

    void batchHeader()
    {
        QFETCH(QString, versao);
        QFETCH(bool, cabecalho);
        QStringList lote;
        const qlonglong primeiro = gerador->gerarNumeroLoteCTe(lote, versao);
        QStringList outro;
        // Each call takes the next number, also for 4.00, where no header is written and the
        // returned number is the only result.
        QCOMPARE(gerador->gerarNumeroLoteCTe(outro, versao), primeiro + 1);
        if (cabecalho)
            QCOMPARE(lote, (QStringList{QStringLiteral("incluirenviCTe"), QStringLiteral("idLote=%1").arg(primeiro),
                                        QStringLiteral("versao=") + versao, QStringLiteral("salvarenviCTe")}));
        else
            QVERIFY(lote.isEmpty());
    }

    // These rows fix a search by position in a run of joined two-letter codes, not an exact match.
    // GR straddles two codes and is refused; SPM starts where a code starts and is accepted. Case
    // is ignored and an empty state is valid, so an optional field may stay blank.
    void stateCodes_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<bool>("valido");
        QTest::newRow("sc in small letters") << "sc" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("SP") << "SP" << true;
        QTest::newRow("RO at the end") << "RO" << true;
        QTest::newRow("across two codes") << "GR" << false;
        QTest::newRow("not in the list") << "XY" << false;
        QTest::newRow("any length, at a code's start") << "SPM" << true;
        QTest::newRow("one letter at an even place") << "P" << false;
    }

    void stateCodes()
    {
        QFETCH(QString, uf);
        QFETCH(bool, valido);
        QCOMPARE(validaUF(uf), valido);
    }

    // The linhas column is the entire expected log. A CT-e that fails gets one empty line first
    // and then a line per error; a CT-e that passes logs nothing, apart from the notice about a
    // missing vehicle.
    void checksKeepACTeOut_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QStringList>("linhas");
        const QString e = QStringLiteral("ERRO TAG CTe 1014");
        QTest::newRow("all right") << QString() << true << QStringList{};
        QTest::newRow("7-character capacity")
            << "update kaldo_fis.cte_veiculo set capacidade_kg = 1234567 where id_cte_veiculo = 101402" << false
            << QStringList{QString(), e + ".O campo Capacidade (KG) do Veículo XYZ9K88 ultrapassou 6 caracteres."};
        QTest::newRow("bad owner state")
            << "update kaldo_fis.cte_veiculo set proprietario_uf = 'XY' where id_cte_veiculo = 101403" << false
            << QStringList{QString(), e + ".O campo UF do Proprietário do Veículo KLD2E34 está incorreto."};
        // Checks do not stop at the first error: both faults of the vehicle are reported, capacity
        // before plate state.
        QTest::newRow("bad plate state and capacity")
            << "update kaldo_fis.cte_veiculo set uf = 'GR', capacidade_kg = 9999999 where id_cte_veiculo = 101401"
            << false
            << QStringList{QString(), e + ".O campo Capacidade (KG) do Veículo ABC1D23 ultrapassou 6 caracteres.",
                           e + ".O campo UF Placa do Veículo ABC1D23 está incorreto."};
        // A missing vehicle is only a notice: the CT-e stays valid and no empty line comes before
        // the text.
        QTest::newRow("no vehicle") << "delete from kaldo_fis.cte_veiculo where id_cte = 1014" << true
                                    << QStringList{"ERRO CTE: 1014. É necessário informar um veículo."};
        QTest::newRow("ICMS 00 without base and rate")
            << "update kaldo_fis.cte set icms_base_calculo = null, icms_aliquota = null where id_cte = 1014" << false
            << QStringList{QString(), e + ".O campo Base de Cálculo ICMS deverá ser preenchido.",
                           e + ".O campo Alíquota ICMS deverá ser preenchido."};
        // A reduction of 0 counts as not filled in, just as a null does for the base and rate
        // above.
        QTest::newRow("ICMS 20 without reduction")
            << "update kaldo_fis.cte set icms_cst = '20', icms_aliquota_reducao = 0 where id_cte = 1014" << false
            << QStringList{QString(), e + ".O campo Alíquota Redução ICMS deverá ser preenchido."};
        QTest::newRow("ICMS 60 without value")
            << "update kaldo_fis.cte set icms_cst = '60', icms_valor = null where id_cte = 1014" << false
            << QStringList{QString(), e + ".O campo Valor Imposto ICMS deverá ser preenchido."};
    }

    void checksKeepACTeOut()
    {
        QFETCH(QString, sql);
        QFETCH(bool, valido);
        QFETCH(QStringList, linhas);
        cteCompleto(*db, 1014, QStringLiteral("2.00"));
        if (!sql.isEmpty())
            db->exec(sql);
        QCOMPARE(gerador->validaTagsCTe(QStringLiteral("1014"), 1014), valido);
        QCOMPARE(textosLog(), linhas);
        // The colour separates notices from errors: lines starting with "ERRO CTE" are black,
        // while "ERRO TAG" lines and the empty line before them are red.
        for (const LinhaLog &l : log)
            QCOMPARE(l.cor, l.texto.startsWith(QLatin1String("ERRO CTE")) ? QColor(0, 0, 0) : QColor(255, 0, 0));
    }

    // All three CT-es use the same layout and full detail, so the first one prepares every
    // statement the others need. A statement prepared again per CT-e would raise the count after
    // the second or third block.
    void oneGeneratorPreparesEachStatementOnce()
    {
        for (qlonglong id : {1015, 1016, 1017})
            cteCompleto(*db, id, QStringLiteral("3.00"));
        bloco(1015);
        const int depoisDoPrimeiro = gerador->PrepareCount();
        bloco(1016);
        bloco(1017);
        QCOMPARE(gerador->PrepareCount(), depoisDoPrimeiro);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included here,
// after the class.
QTEST_MAIN(TestCTeTX2)
#include "tst_ctetx2.moc"
