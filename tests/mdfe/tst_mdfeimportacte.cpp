// The copy of the CT-e's commercial data into a manifest with several CT-e:
// RNTRC, CIOT, toll vouchers, insurance with endorsements and contractors
// by the taker's role, nothing added twice, and the write guard.
#include "MdfeCadastros.h"
#include "mdfe/core/ImportaDadosCTe.h"
#include "platform/core/Exceptions.h"

#include <QTest>

using namespace ImportaDadosCTe;

namespace {

// The manifest importa() fills and documento() links to; manifest 2, stored by init(), stands
// beside it as somebody else's.
constexpr qlonglong kMdfe = 1;
// Handed to the import as the header's issuer CNPJ; it reaches a policy row only under responsible
// code 4.
const QString kEmitenteCnpj = QStringLiteral("12345678000195");
// Compared as a whole, so the space before the full stop and the one at the end are part of the
// expected text.
const QString kSemDocumento = QStringLiteral(
    "Atenção! É obrigatório o preenchimento do Documento do Contratante(CNPJ ou CPF ou ID Estrangeiro) . Por favor Verificar! ");

} // namespace

// A case builds its CT-e with cte(), hangs vouchers and policies on them with vale() and seguro(),
// links them to the manifest with documento(), runs importa() and then reads the manifest's tables
// back by SQL. A CT-e that is not linked takes no part in the import, so a case can grow between
// two runs by linking one more.
class TestMDFeImportaCTe : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // Counts over all manifests unless onde narrows it. Both arguments go into the SQL as they
    // are, so they must be valid SQL text.
    int contar(const QString &tabela, const QString &onde = QStringLiteral("true"))
    {
        return db->scalar(QStringLiteral("select count(*) from kaldo_fis.%1 where %2").arg(tabela, onde)).toInt();
    }
    // Reads one value only, so the callers fold several columns or rows into one string with
    // concat_ws or string_agg.
    QString lista(const QString &sql) { return db->scalar(sql).toString(); }

    // A CT-e in status "A" whose sender (role 0) is the company 201, with
    // the columns of extra set on top.
    void cte(int id, const QString &extra = {})
    {
        // The defaults already give a valid taker: entity 201 is of type J, so an untouched CT-e
        // yields one contractor with CNPJ 11111111000111.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.cte (id_cte, situacao, tomador_papel, remetente_id_entidade, remetente_cnpj,"
            " remetente_cpf, remetente_razao_social) values (%1, 'A', 0, 201, '11111111000111', null, 'REMETENTE SA')")
                     .arg(id));
        // The update comes after the insert so that extra may override a default, such as situacao
        // or tomador_papel. extra is filled in before the id, so a %1 left unexpanded inside it
        // would be replaced by the id.
        if (!extra.isEmpty())
            db->exec(QStringLiteral("update kaldo_fis.cte set %1 where id_cte = %2").arg(extra).arg(id));
    }
    void documento(int idCte)
    {
        // The order of the calls matters, not the CT-e ids: the import goes by the document row,
        // as rntrc() shows by linking 4 before 3.
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo, id_cte, informar_cte_nfe)"
                                " values (%1, 1, %2, 1)").arg(kMdfe).arg(idCte));
    }
    void vale(int idCte, const QString &numero)
    {
        // Supplier and payer are made from the CT-e id, so a copied row tells its origin: vale(2,
        // "VP9") stores F2 and P2.
        db->exec(QStringLiteral("insert into kaldo_fis.cte_vale_pedagio (id_cte, cnpj_fornecedor, cnpj_pagamento,"
                                " numero_comprovante, valor_vale_pedagio) values (%1, 'F%1', 'P%1', '%2', 12.34)")
                     .arg(idCte).arg(numero));
    }
    void seguro(int idCte, int responsavel, const QString &apolice, const QString &averbacao)
    {
        // One source row holds a policy together with one endorsement; a policy with two
        // endorsements is two calls with the same apolice. A null QString is stored as empty text,
        // not as SQL null.
        db->exec(QStringLiteral("insert into kaldo_fis.cte_seguro (id_cte, id_seguradora, responsavel_seguro,"
                                " nome_seguradora, numero_apolice, numero_averbacao) values (%1, 1, %2, 'SEGURA',"
                                " '%3', '%4')").arg(idCte).arg(responsavel).arg(apolice, averbacao));
    }
    TResultado importa(const QString &informacao = QStringLiteral("OBS"))
    {
        // The first argument is the right to write; semDireitoDeGravar() calls the function itself
        // to pass false. The complementary text goes in and comes back in the result, so a second
        // run must be given the text of the first to continue it.
        return ImportarDadosCTe(true, kMdfe, kEmitenteCnpj, informacao);
    }

private Q_SLOTS:
    void init()
    {
        db = MdfeCadastros::banco();
        MdfeCadastros::manifesto(*db, kMdfe);
        // Gives colunasCopiadas() a second manifest to own rows with the same CIOT and voucher
        // numbers.
        MdfeCadastros::manifesto(*db, 2);
        // The entity type decides which document a contractor gets: J, F and E have one each, X
        // has none and makes the import refuse. Entity 210 is there for insurer 1, whose CNPJ is
        // copied to the policy with its punctuation.
        db->exec(QStringLiteral(
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade) values"
            " (201, 201, 'REMETENTE SA', 1, '11.111.111/0001-11', 'J'),"
            " (202, 202, 'PESSOA FISICA', 1, '222.222.222-22', 'F'),"
            " (203, 203, 'FOREIGN LTD', 1, null, 'E'),"
            " (204, 204, 'SEM TIPO', 1, '44.444.444/0001-44', 'X'),"
            " (210, 210, 'SEGURADORA SA', 1, '33.333.333/0001-33', 'J');"
            "insert into kaldo_fis.seguradora (id_seguradora, id_entidade, nome) values (1, 210, 'SEGURA');"));
    }
    // Qt Test calls this after a failed case too, so no rows pass from one data row to the next.
    void cleanup() { db.reset(); }

    // A second CT-e carrying what the first brought adds nothing new; a new
    // endorsement on a known policy adds only the endorsement.
    void repetidosNaoAcrescentam_data()
    {
        // Each data row runs the same two imports and looks at a single table; the two numbers are
        // the table's total after each import, not what that import added.
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("depoisDoPrimeiro");
        QTest::addColumn<int>("depoisDoSegundo");
        QTest::newRow("CIOT") << "mdfe_ciot" << 1 << 1;
        QTest::newRow("voucher number") << "mdfe_vale_pedagio" << 1 << 1;
        QTest::newRow("policy") << "mdfe_seguro" << 1 << 1;
        QTest::newRow("endorsement") << "mdfe_seguro_averbacao" << 1 << 2;
        QTest::newRow("taker") << "mdfe_contratante" << 1 << 1;
    }
    void repetidosNaoAcrescentam()
    {
        QFETCH(QString, tabela);
        QFETCH(int, depoisDoPrimeiro);
        QFETCH(int, depoisDoSegundo);
        const QString ciot = QStringLiteral("registro_ciot = 123456789012, cnpj_responsavel_ciot = '99888777000166'");
        cte(1, ciot);
        vale(1, QStringLiteral("VP1"));
        seguro(1, 1, QStringLiteral("AP1"), QStringLiteral("AV1"));
        documento(1);
        importa();
        QCOMPARE(contar(tabela), depoisDoPrimeiro);
        // The same taker under another role: the CNPJ is what counts.
        cte(2, ciot + QStringLiteral(", tomador_papel = 4, tomador_id_entidade = 201, tomador_cnpj = '11111111000111',"
                                     " tomador_razao_social = 'OUTRO NOME'"));
        // The same number from another supplier and payer (F2, P2) still counts as known: the
        // number alone decides.
        vale(2, QStringLiteral("VP1"));
        seguro(2, 1, QStringLiteral("AP1"), QStringLiteral("AV1"));
        // The only thing new in the second run. The policy AP1 is found, not added, and AV2 is
        // hung on it.
        seguro(2, 1, QStringLiteral("AP1"), QStringLiteral("AV2"));
        documento(2);
        // CT-e 1 is still linked, so this run meets its rows again as well as those of CT-e 2.
        const TResultado r = importa();
        QVERIFY(!r.recusa);
        QCOMPARE(contar(tabela), depoisDoSegundo);
        // The result counts what this run added, so it is 1 here although the table now holds two
        // endorsements.
        QCOMPARE(r.averbacoes, 1);
        QCOMPARE(r.ciots + r.valesPedagio + r.seguros + r.contratantes, 0);
        QCOMPARE(lista(QStringLiteral("select string_agg(numero_averbacao, ',' order by id_mdfe_seguro_averbacao)"
                                      " from kaldo_fis.mdfe_seguro_averbacao")),
                 QStringLiteral("AV1,AV2"));
    }

    // Rows of the CT-e themselves, first import: columns copied as stored.
    void colunasCopiadas()
    {
        cte(1, QStringLiteral("registro_ciot = 42, cnpj_responsavel_ciot = '99888777000166'"));
        // The same CIOT number with another responsible: within one run the second is dropped, and
        // the row keeps the CNPJ from the first document.
        cte(2, QStringLiteral("registro_ciot = 42, cnpj_responsavel_ciot = 'OUTRO'"));
        vale(1, QStringLiteral("VP1"));
        // The spaces around the endorsement are there to be trimmed: it is expected back as plain
        // AV1.
        seguro(1, 2, QStringLiteral("AP1"), QStringLiteral("  AV1  "));
        documento(1);
        documento(2);
        // Another manifest's rows do not count as the manifest's own.
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_ciot (id_mdfe, registro_ciot) values (2, 42);"
                                "insert into kaldo_fis.mdfe_vale_pedagio (id_mdfe, vale_pedagio_num_comprovante)"
                                " values (2, 'VP1')"));
        const TResultado r = importa();
        QCOMPARE(r.ciots, 1);
        QCOMPARE(lista(QStringLiteral("select cnpj_responsavel_ciot || '/' || registro_ciot from kaldo_fis.mdfe_ciot"
                                      " where id_mdfe = 1")),
                 QStringLiteral("99888777000166/42"));
        // concat_ws leaves nulls out, which would shift the later values; coalesce to '-' keeps an
        // empty column visible in its place.
        QCOMPARE(lista(QStringLiteral(
                     "select concat_ws('/', vale_pedagio_fornecedor_cnpj, vale_pedagio_responsavel_cnpj,"
                     " vale_pedagio_num_comprovante, valor, coalesce(tipo::text, '-'), coalesce(combinacao_veicular::text, '-'))"
                     " from kaldo_fis.mdfe_vale_pedagio where id_mdfe = 1")),
                 QStringLiteral("F1/P1/VP1/12.34/-/-"));
        QCOMPARE(lista(QStringLiteral(
                     "select concat_ws('/', responsavel_seguro, nome_seguradora, cnpj_seguradora, numero_apolice,"
                     " coalesce(cnpj_responsavel, '-')) from kaldo_fis.mdfe_seguro where id_mdfe = 1")),
                 QStringLiteral("2/SEGURA/33.333.333/0001-33/AP1/-"));
        QCOMPARE(lista(QStringLiteral("select numero_averbacao from kaldo_fis.mdfe_seguro_averbacao")),
                 QStringLiteral("AV1"));
        QCOMPARE(lista(QStringLiteral("select concat_ws('/', cnpj_contratante, coalesce(cpf_contratante, '-'),"
                                      " coalesce(id_estrangeiro, '-'), nome_contratante, coalesce(numero_contrato, '-'))"
                                      " from kaldo_fis.mdfe_contratante where id_mdfe = 1")),
                 QStringLiteral("11111111000111/-/-/REMETENTE SA/-"));
    }

    // The manifest's numbers are judged before copying.
    void valeNovoEmDoisCtesCopiadoDuasVezes()
    {
        cte(1);
        cte(2);
        vale(1, QStringLiteral("VP9"));
        vale(2, QStringLiteral("VP9"));
        documento(1);
        documento(2);
        // VP9 is not on the manifest when the run starts, so both CT-e pass the check and both
        // rows are copied. A CIOT repeated within one run, by contrast, is added once.
        QCOMPARE(importa().valesPedagio, 2);
        QCOMPARE(lista(QStringLiteral("select string_agg(vale_pedagio_fornecedor_cnpj, ',' order by id_mdfe_vale_pedagio)"
                                      " from kaldo_fis.mdfe_vale_pedagio where vale_pedagio_num_comprovante = 'VP9'")),
                 QStringLiteral("F1,F2"));
        // Now VP9 is stored, so neither CT-e adds it again.
        QCOMPARE(importa().valesPedagio, 0);
    }

    // Each endorsement added appends its text, as a typed one does once
    // stored; twenty zeros are stored but not appended.
    void averbacoesNaInformacaoComplementar()
    {
        cte(1);
        cte(2);
        seguro(1, 1, QStringLiteral("AP1"), QStringLiteral("AV1"));
        seguro(1, 1, QStringLiteral("AP1"), QStringLiteral("00000000000000000000"));
        seguro(2, 1, QStringLiteral("AP2"), QStringLiteral("AV2"));
        // A policy row with an empty endorsement brings no endorsement. So the four rows give two
        // policies (AP1, AP2) and three endorsements: AV1, the zeros and AV2.
        seguro(2, 1, QStringLiteral("AP2"), QString());
        documento(1);
        documento(2);
        TResultado r = importa();
        QCOMPARE(r.seguros, 2);
        QCOMPARE(r.averbacoes, 3);
        QCOMPARE(r.informacaoComplementar, QStringLiteral("OBS NUMERO DE AVERBACAO: AV1 NUMERO DE AVERBACAO: AV2"));
        // The text is fed back as the starting one. Nothing is added in this run, so nothing may
        // be appended a second time.
        r = importa(r.informacaoComplementar);
        QCOMPARE(r.informacaoComplementar, QStringLiteral("OBS NUMERO DE AVERBACAO: AV1 NUMERO DE AVERBACAO: AV2"));
        QCOMPARE(contar(QStringLiteral("mdfe_seguro_averbacao")), 3);
    }

    // Status C or G: no insurance, everything else still comes.
    void cteCanceladoOuDenegado_data()
    {
        QTest::addColumn<QString>("situacao");
        // Serves for policies and endorsements alike, since the case has one policy with one
        // endorsement.
        QTest::addColumn<int>("seguros");
        QTest::newRow("cancelled") << "C" << 0;
        QTest::newRow("denied") << "G" << 0;
        QTest::newRow("authorised") << "A" << 1;
        QTest::newRow("no status") << "" << 1;
    }
    void cteCanceladoOuDenegado()
    {
        QFETCH(QString, situacao);
        QFETCH(int, seguros);
        // nullif turns the empty situacao of "no status" into SQL null, which must not be taken
        // for cancelled or denied.
        cte(1, QStringLiteral("situacao = nullif('%1', ''), mrodo_rntrc = '00123456', registro_ciot = 7").arg(situacao));
        vale(1, QStringLiteral("VP1"));
        seguro(1, 4, QStringLiteral("AP1"), QStringLiteral("AV1"));
        documento(1);
        const TResultado r = importa();
        QCOMPARE(r.seguros, seguros);
        QCOMPARE(r.averbacoes, seguros);
        QCOMPARE(r.rntrc, std::optional<QString>(QStringLiteral("00123456")));
        QCOMPARE(r.ciots, 1);
        QCOMPARE(r.valesPedagio, 1);
        QCOMPARE(r.contratantes, 1);
    }

    // The RNTRC of the first CT-e (by its document row) that has one.
    void rntrc()
    {
        cte(1);
        // An RNTRC of blanks counts as none, like the null of CT-e 1, so the first run returns no
        // value at all.
        cte(2, QStringLiteral("mrodo_rntrc = '  '"));
        documento(1);
        documento(2);
        QVERIFY(!importa().rntrc);
        cte(3, QStringLiteral("mrodo_rntrc = '00000003'"));
        cte(4, QStringLiteral("mrodo_rntrc = '00000004'"));
        // Documents 1 and 2 still come first but have nothing to give; the next document row is
        // CT-e 4, so its RNTRC wins over that of CT-e 3.
        documento(4);
        documento(3);
        QCOMPARE(importa().rntrc, std::optional<QString>(QStringLiteral("00000004")));
    }

    // Responsible 4 takes the header's issuer CNPJ, 5 the taker's CNPJ or,
    // without it, its CPF; the other codes leave it empty.
    void cnpjResponsavel_data()
    {
        QTest::addColumn<int>("responsavel");
        QTest::addColumn<QString>("tomador");
        QTest::addColumn<QString>("esperado");
        const QString cnpj = QStringLiteral("tomador_cnpj = '55555555000155', tomador_cpf = '66666666666'");
        // A CNPJ of a single blank counts as missing and lets the CPF through.
        const QString cpf = QStringLiteral("tomador_cnpj = ' ', tomador_cpf = '66666666666'");
        const QString nenhum = QStringLiteral("tomador_cnpj = null, tomador_cpf = null");
        QTest::newRow("4: issuer") << 4 << cnpj << kEmitenteCnpj;
        QTest::newRow("5: taker's CNPJ") << 5 << cnpj << "55555555000155";
        QTest::newRow("5: taker's CPF") << 5 << cpf << "66666666666";
        QTest::newRow("5: taker without document") << 5 << nenhum << "";
        QTest::newRow("1: empty") << 1 << cnpj << "";
        QTest::newRow("2: empty") << 2 << cnpj << "";
    }
    void cnpjResponsavel()
    {
        QFETCH(int, responsavel);
        QFETCH(QString, tomador);
        QFETCH(QString, esperado);
        // The role stays 0, the sender, whose CNPJ is 11111111000111. Code 5 nevertheless reads
        // the tomador columns: with both null the result is empty, not the sender's number.
        cte(1, tomador);
        seguro(1, responsavel, QStringLiteral("AP1"), QString());
        documento(1);
        importa();
        // Null and empty text read the same here.
        QCOMPARE(lista(QStringLiteral("select coalesce(cnpj_responsavel, '') from kaldo_fis.mdfe_seguro")), esperado);
    }

    // The taker's role chooses the columns; the entity's type the document.
    void contratantePorPapel_data()
    {
        QTest::addColumn<int>("papel");
        QTest::addColumn<int>("entidade");
        QTest::addColumn<QString>("esperado");
        // The position is the role code and the word is the column prefix, so the order must match
        // the array in contratantePorPapel().
        const char *const prefixos[] = {"remetente", "expedidor", "recebedor", "destinatario", "tomador"};
        for (int papel = 0; papel < 5; ++papel) {
            QTest::addRow("%d %s: J gives the CNPJ", papel, prefixos[papel])
                << papel << 201 << QStringLiteral("CNPJ%1/-/-/NOME%1").arg(papel);
            QTest::addRow("%d %s: F gives the CPF", papel, prefixos[papel])
                << papel << 202 << QStringLiteral("-/CPF%1/-/NOME%1").arg(papel);
            // There is no column of its own for a foreign id: it is taken from the role's CNPJ
            // column.
            QTest::addRow("%d %s: E gives the foreign id", papel, prefixos[papel])
                << papel << 203 << QStringLiteral("-/-/CNPJ%1/NOME%1").arg(papel);
        }
    }
    void contratantePorPapel()
    {
        QFETCH(int, papel);
        QFETCH(int, entidade);
        QFETCH(QString, esperado);
        const char *const prefixos[] = {"remetente", "expedidor", "recebedor", "destinatario", "tomador"};
        QStringList colunas{QStringLiteral("tomador_papel = %1").arg(papel)};
        // Every role filled, each with values of its own, so that only the
        // taker's role can give the row.
        for (int i = 0; i < 5; ++i)
            colunas << QStringLiteral("%1_id_entidade = %2, %1_cnpj = 'CNPJ%3', %1_cpf = 'CPF%3', %1_razao_social = 'NOME%3'")
                           .arg(QString::fromLatin1(prefixos[i])).arg(i == papel ? entidade : 204).arg(i);
        // The other four roles point to entity 204 of type X, so reading a wrong role ends in a
        // refusal. For role 2 with entity 202 the row must be "-/CPF2/-/NOME2".
        cte(1, colunas.join(QStringLiteral(", ")));
        documento(1);
        const TResultado r = importa();
        QVERIFY(!r.recusa);
        QCOMPARE(r.contratantes, 1);
        QCOMPARE(lista(QStringLiteral("select concat_ws('/', coalesce(cnpj_contratante, '-'), coalesce(cpf_contratante, '-'),"
                                      " coalesce(id_estrangeiro, '-'), nome_contratante) from kaldo_fis.mdfe_contratante")),
                 esperado);
    }

    // A taker without a document stops the operation with the contractor's
    // message; what came before it stays stored, what comes after is not read.
    void tomadorSemDocumentoPara_data()
    {
        QTest::addColumn<QString>("tomador");
        // The CNPJ is filled in both rows: a number in the CT-e is not enough without an entity
        // whose type says which document it is.
        QTest::newRow("entity type X") << "tomador_papel = 4, tomador_id_entidade = 204, tomador_cnpj = '44444444000144'";
        QTest::newRow("no entity") << "tomador_papel = 4, tomador_id_entidade = null, tomador_cnpj = '44444444000144'";
    }
    void tomadorSemDocumentoPara()
    {
        QFETCH(QString, tomador);
        cte(1, QStringLiteral("registro_ciot = 1"));
        cte(2, tomador + QStringLiteral(", tomador_razao_social = 'SEM DOCUMENTO', registro_ciot = 2"));
        cte(3, QStringLiteral("remetente_id_entidade = 202, remetente_cpf = '22222222222'"));
        documento(1);
        documento(2);
        documento(3);
        const TResultado r = importa();
        QVERIFY(r.recusa);
        QCOMPARE(r.recusa->texto, kSemDocumento);
        QCOMPARE(r.recusa->passo, 2);
        // The CIOT of the refused CT-e is already stored, because its contractor is judged later.
        QCOMPARE(r.ciots, 2);
        // This count shows that CT-e 3 was not reached. It would have given a contractor with a
        // CPF only, which the string_agg below would skip as a null CNPJ.
        QCOMPARE(r.contratantes, 1);
        QCOMPARE(lista(QStringLiteral("select string_agg(cnpj_contratante, ',') from kaldo_fis.mdfe_contratante")),
                 QStringLiteral("11111111000111"));
    }

    // A CT-e without a policy number, typed again and again, is one row.
    void seguroSemApoliceUmaVez()
    {
        cte(1);
        seguro(1, 1, QString(), QStringLiteral("AV1"));
        documento(1);
        QCOMPARE(importa().seguros, 1);
        cte(2);
        // An empty policy number and a blank one are the same policy, so neither it nor its
        // endorsement AV1 is added again.
        seguro(2, 1, QStringLiteral(" "), QStringLiteral("AV1"));
        documento(2);
        const TResultado r = importa();
        QCOMPARE(r.seguros, 0);
        QCOMPARE(r.averbacoes, 0);
    }

    // The write guard comes first: nothing is read or written.
    void semDireitoDeGravar()
    {
        // Rows of every kind are ready to copy, so the empty tables below are due to the guard and
        // not to a lack of data.
        cte(1, QStringLiteral("registro_ciot = 1"));
        vale(1, QStringLiteral("VP1"));
        seguro(1, 1, QStringLiteral("AP1"), QStringLiteral("AV1"));
        documento(1);
        QVERIFY_THROWS_EXCEPTION(EAbort, ImportarDadosCTe(false, kMdfe, kEmitenteCnpj, QStringLiteral("OBS")));
        for (const char *tabela : {"mdfe_ciot", "mdfe_vale_pedagio", "mdfe_seguro", "mdfe_seguro_averbacao",
                                   "mdfe_contratante"})
            QCOMPARE(contar(QString::fromLatin1(tabela)), 0);
    }
};

// The import needs no widgets, so the cases run without a GUI application.
QTEST_GUILESS_MAIN(TestMDFeImportaCTe)
#include "tst_mdfeimportacte.moc"
