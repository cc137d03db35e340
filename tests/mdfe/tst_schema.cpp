// The manifest's tables, views and small functions against the shipped
// schema: the header delete, the snapshots of the registers, the captions,
// the company permission and the indexes behind the list's filters.
#include "MdfeCadastros.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace MdfeCadastros;

namespace {

// Tables that hold id_mdfe themselves, so the delete test can query each by manifest.
// filhosCompletos puts one row in each of them; a table added here needs an insert there too, or
// its expected count of 1 comes out as 0.
const QStringList filhosDoManifesto = {
    QStringLiteral("mdfe_documento"), QStringLiteral("mdfe_motorista"), QStringLiteral("mdfe_vale_pedagio"),
    QStringLiteral("mdfe_lacre"), QStringLiteral("mdfe_uf_percurso"), QStringLiteral("mdfe_seguro"),
    QStringLiteral("mdfe_contratante"), QStringLiteral("mdfe_ciot"), QStringLiteral("mdfe_pagamento_frete"),
    QStringLiteral("mdfe_local_carregamento")};
// These rows hang from an insurance or a freight payment through that parent's own key, so the
// delete test checks them by total count and not by id_mdfe.
const QStringList netos = {QStringLiteral("mdfe_seguro_averbacao"), QStringLiteral("mdfe_componentes_pag_frete"),
                           QStringLiteral("mdfe_pagamento_prazo")};

} // namespace

// Every test function, and every data row of one, runs between its own init() and cleanup(), so a
// test may change registers, grants or session settings without undoing them for the next. Helpers
// above the slots section stay out of the slots, because Qt Test would run a private slot as a
// test.
class TestSchema : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // Gives one manifest exactly one row in each child and grandchild table. The caller passes the
    // id it got from manifesto(), and calling this twice for one id would spoil the counts of 1
    // that the delete test relies on.
    void filhosCompletos(qlonglong id)
    {
        const QString m = QString::number(id);
        // One arg() call replaces every %1 in the batch. The grandchildren need keys generated by
        // their parents' inserts, so "returning" hands these on within one statement: for manifest
        // 2 the policy's new id goes into a row numbered AV-2. In the payment statement p feeds
        // both c and the final insert; PostgreSQL runs c to completion although nothing reads it.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo, chave_acesso) values (%1, 3, null);"
            "insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade, nome, cpf) values (%1, 20, 'João', '12345678909');"
            "insert into kaldo_fis.mdfe_vale_pedagio (id_mdfe, valor) values (%1, 10);"
            "insert into kaldo_fis.mdfe_lacre (id_mdfe, lacre) values (%1, 'L1');"
            "insert into kaldo_fis.mdfe_uf_percurso (id_mdfe, uf, uf_codigo) values (%1, 'PR', 41);"
            "insert into kaldo_fis.mdfe_contratante (id_mdfe, cnpj_contratante) values (%1, '11222333000181');"
            "insert into kaldo_fis.mdfe_ciot (id_mdfe, registro_ciot) values (%1, 123456789012);"
            "insert into kaldo_fis.mdfe_local_carregamento (id_mdfe, municipio_codigo) values (%1, 3509502);"
            "with s as (insert into kaldo_fis.mdfe_seguro (id_mdfe, responsavel_seguro) values (%1, 1)"
            "           returning id_mdfe_seguro)"
            " insert into kaldo_fis.mdfe_seguro_averbacao (id_mdfe_seguro, numero_averbacao)"
            " select id_mdfe_seguro, 'AV-' || %1 from s;"
            "with p as (insert into kaldo_fis.mdfe_pagamento_frete (id_mdfe, tipo_pagamento) values (%1, 1)"
            "           returning id_mdfe_pagamento_frete),"
            " c as (insert into kaldo_fis.mdfe_componentes_pag_frete (id_mdfe_pagamento_frete, tipo_componente)"
            "       select id_mdfe_pagamento_frete, 4 from p)"
            " insert into kaldo_fis.mdfe_pagamento_prazo (id_mdfe_pagamento_frete, data_vencimento, valor_contrato)"
            " select id_mdfe_pagamento_frete, timestamp '2026-12-30 00:00:00', 100 from p;").arg(m));
    }

    // Counts the rows of all manifests together. The name is pasted into the text because SQL
    // cannot bind a table name as a parameter.
    int linhas(const QString &tabela)
    {
        return db->scalar(QStringLiteral("select count(*) from kaldo_fis.%1").arg(tabela)).toInt();
    }

    // Returns the planner's text for a query, one plan line per line, without running the query
    // itself, since a plain "explain" only plans it.
    QString plano(const QString &sql)
    {
        QSqlQuery q(db->host());
        QString texto;
        // A failed explain only warns. The text then stays empty and the caller's search for an
        // index name is what fails the test.
        if (!q.exec(QStringLiteral("explain ") + sql))
            qWarning() << q.lastError().text();
        while (q.next())
            texto += q.value(0).toString() + QLatin1Char('\n');
        return texto;
    }

    // Enough manifests of several companies, issuers, series and dates for
    // the planner to weigh one index against another.
    void volumeDeListagem()
    {
        // The remainders spread 6000 manifests over companies 1 to 4 and, one hour apart, over 250
        // days. Issuer 10 gets every third one, and as g % 3 is then 0, all 2000 of its manifests
        // fall in series '1'. The document key is built from 25 fixed digits, the number padded to
        // 9 and 10 more, 44 in all, so the number sits at digits 26 to 34.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.mdfe (codigo_empresa, emitente_id_entidade, serie, numero_mdfe, data_emissao,"
            " veiculo1_codigo, veiculo2_codigo, veiculo3_codigo, veiculo4_codigo)"
            " select 1 + g % 4, case when g % 3 = 0 then 10 else 20 + g % 7 end, (1 + g % 3)::text, g,"
            "        timestamp '2026-01-01 08:00:00' + make_interval(hours => g),"
            "        1000 + g % 400, 2000 + g % 500, case when g % 2 = 0 then 3000 + g % 300 end,"
            "        case when g % 5 = 0 then 4000 + g % 200 end"
            "   from generate_series(1, 6000) as g;"
            "insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo, numero_documento, chave_acesso)"
            " select id_mdfe, 1, numero_mdfe::text,"
            "        '3526011234567800019557001' || lpad(numero_mdfe::text, 9, '0') || '1000000010'"
            "   from kaldo_fis.mdfe;"
            "insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade) select id_mdfe, 100 + id_mdfe % 50 from kaldo_fis.mdfe"));
    }

private Q_SLOTS:
    void init() { db = banco(); }
    // Releases the fixture here and not in the next init(), where the assignment would build the
    // new one while the old one still existed.
    void cleanup() { db.reset(); }

    // Two manifests are filled alike and one is deleted. With two, the test can tell a delete that
    // leaves children behind (count 2) from one that takes too much (count 0).
    void deletingHeaderTakesEveryChild()
    {
        filhosCompletos(manifesto(*db, 1));
        filhosCompletos(manifesto(*db, 2));

        TQuery del;
        del.SQL.Add(QStringLiteral("delete from kaldo_fis.mdfe where id_mdfe = :id_mdfe"));
        del.ParamByName(QStringLiteral("id_mdfe")).SetAsFloat(1);
        del.ExecSQL();

        for (const QString &tabela : filhosDoManifesto + netos) {
            // the other manifest keeps exactly its own row in every table
            QVERIFY2(linhas(tabela) == 1, qPrintable(tabela));
        }
        // A total of 1 would also be reached if the wrong row had survived, so the deleted id is
        // looked up as well.
        for (const QString &tabela : filhosDoManifesto)
            QVERIFY2(db->scalar(QStringLiteral("select count(*) from kaldo_fis.%1 where id_mdfe = 1").arg(tabela)).toInt() == 0,
                     qPrintable(tabela));
        // The averbation has no manifest id to filter by, but its number was made from one: AV-2
        // shows that the surviving row belongs to manifest 2.
        QCOMPARE(db->scalar(QStringLiteral("select numero_averbacao from kaldo_fis.mdfe_seguro_averbacao")).toString(),
                 QStringLiteral("AV-2"));
    }

    void listViewCarriesEveryHeaderColumn()
    {
        // Lists header columns that the view lacks or shows with another data type. A column added
        // to the table but not to the view is therefore named in the failure message.
        const QStringList faltando = db->column(QStringLiteral(
            "select t.column_name from information_schema.columns t"
            " where t.table_schema = 'kaldo_fis' and t.table_name = 'mdfe'"
            "   and not exists (select 1 from information_schema.columns v"
            "                    where v.table_schema = 'kaldo_fis' and v.table_name = 'v_mdfe'"
            "                      and v.column_name = t.column_name and v.data_type = t.data_type)"));
        QCOMPARE(faltando, QStringList());
        auto colunas = [this](const char *nome) {
            return db->scalar(QStringLiteral("select count(*) from information_schema.columns"
                                             " where table_schema = 'kaldo_fis' and table_name = '%1'").arg(QLatin1String(nome))).toInt();
        };
        // Together with the empty list above, this difference of one means that the view has a
        // single column beyond the header's.
        QCOMPARE(colunas("v_mdfe"), colunas("mdfe") + 1);  // and the GTIN as sent
        manifesto(*db, 1);
        // With no GTIN stored the view gives the literal text, and once one is stored it gives
        // that number unchanged.
        QCOMPARE(db->scalar(QStringLiteral("select cean from kaldo_fis.v_mdfe")).toString(), QStringLiteral("SEM GTIN"));
        db->exec(QStringLiteral("update kaldo_fis.mdfe set gtin = '7891234567895'"));
        QCOMPARE(db->scalar(QStringLiteral("select cean from kaldo_fis.v_mdfe")).toString(), QStringLiteral("7891234567895"));
    }

    // Each row names columns that the insert must have filled from the registers, though the
    // manifest itself only points to an issuer and vehicles. Expected values that are strings,
    // numbers or invalid are compared in different ways, so the type written here matters.
    void snapshotFilledOnInsert_data()
    {
        QTest::addColumn<QVariantMap>("esperado");  // column → value; an invalid value is Null
        // Punctuation is not treated alike: the CNPJ keeps its dots and slash, while the state
        // registration and the postal code are reduced to digits.
        QTest::newRow("issuer") << QVariantMap{
            {"emitente_cnpj", "12.345.678/0001-95"},
            {"emitente_inscricao_estadual", "123456789110"},  // digits only
            {"emitente_cep", "13010000"},                     // digits only
            {"emitente_razao_social", "Kaldo Transportes Ltda"},
            {"emitente_nome_fantasia", "Kaldo"},
            {"emitente_endereco", "Rua das Flores"},
            {"emitente_endereco_numero", "45"},
            {"emitente_complemento", "Sala 2"},
            {"emitente_bairro", "Centro"},
            {"emitente_fone", "1932320000"},
            {"emitente_email", "mdfe@kaldo.test"},
            {"emitente_municipio_id", 1},
            {"emitente_municipio_codigo", 3509502},
            {"emitente_municipio_nome", "Campinas"},
            {"emitente_uf", "SP"},
            {"emitente_uf_codigo_ibge", 35},
            {"emitente_rntrc", "00123456"}};
        QTest::newRow("tractor unit") << QVariantMap{
            {"veiculo1_placa", "ABC1D23"}, {"veiculo1_tara", 8500}, {"veiculo1_tipo_rodado", "03"},
            {"veiculo1_tipo_carroceria", "00"}, {"veiculo1_uf", "SP"}, {"veiculo1_proprietario_nome", QVariant()}};
        QTest::newRow("trailer of another owner") << QVariantMap{
            {"veiculo2_placa", "XYZ9K88"}, {"veiculo2_capacidadekg", 32000}, {"veiculo2_capacidadem3", 90.5},
            {"veiculo2_tipo_carroceria", "02"}, {"veiculo2_proprietario_id_ent", 20},
            {"veiculo2_proprietario_rntc", "00654321"}, {"veiculo2_proprietario_tipo", "F"},
            {"veiculo2_proprietario_uf", "PR"}, {"veiculo2_proprietario_cpf_cnpj", "12345678909"},
            {"veiculo2_proprietario_nome", "João Proprietário"}, {"veiculo2_proprietario_ie", "ISENTO"}};
        // The owner columns are filled even when the owner is the carrier; telling the two apart
        // is left to the flag checked in otherOwnerFlag.
        QTest::newRow("trailer of the carrier") << QVariantMap{
            {"veiculo3_placa", "KLD2E34"}, {"veiculo3_proprietario_ie", "123456789110"},
            {"veiculo3_proprietario_cpf_cnpj", "12345678000195"}};
        QTest::newRow("empty position") << QVariantMap{{"veiculo4_placa", QVariant()}, {"veiculo4_tara", QVariant()}};
    }
    void snapshotFilledOnInsert()
    {
        QFETCH(QVariantMap, esperado);
        manifesto(*db, 1);
        // Reads one column at a time, so that a failure names the column and shows the value
        // found.
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
            const QVariant lido = coluna(*db, 1, it.key());
            const QByteArray onde = it.key().toUtf8() + " = " + lido.toString().toUtf8();
            // Null is tested first, because a null column would otherwise read as an empty string
            // or as 0. Strings are trimmed, so padding does not count. The numeric branch relies
            // on no expected number being 0: a null column reads as 0 and so fails there, and
            // qFuzzyCompare is of little use near zero.
            if (!it.value().isValid())
                QVERIFY2(lido.isNull(), onde.constData());
            else if (it.value().typeId() == QMetaType::QString)
                QVERIFY2(lido.toString().trimmed() == it.value().toString(), onde.constData());
            else
                QVERIFY2(qFuzzyCompare(lido.toDouble(), it.value().toDouble()), onde.constData());
        }
    }

    // A vehicle's owner is "another" unless there is none or it is the
    // issuing carrier itself; an empty position has no flag at all.
    void otherOwnerFlag_data()
    {
        QTest::addColumn<QString>("posicao");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("no owner") << "veiculo1" << QVariant(0);
        QTest::newRow("another person") << "veiculo2" << QVariant(1);
        QTest::newRow("the carrier") << "veiculo3" << QVariant(0);
        QTest::newRow("empty position") << "veiculo4" << QVariant();
    }
    void otherOwnerFlag()
    {
        QFETCH(QString, posicao);
        QFETCH(QVariant, esperado);
        manifesto(*db, 1);
        const QVariant lido = coluna(*db, 1, posicao + QStringLiteral("_outro_proprietario"));
        // The null states must agree before the values are compared, since toInt() turns null into
        // 0 and an empty position would pass for one without another owner.
        QCOMPARE(lido.isNull(), esperado.isNull());
        if (!esperado.isNull())
            QCOMPARE(lido.toInt(), esperado.toInt());
    }

    // With id_entidade cleared, the owner can no longer be matched to the issuer by person. Only
    // the CNPJ is left, 12345678000195 against the issuer's 12.345.678/0001-95, so the comparison
    // has to ignore punctuation.
    void sameCnpjOwnerIsTheCarrier()
    {
        // an owner row of its own, but with the carrier's CNPJ in another notation
        db->exec(QStringLiteral("update kaldo_fro.proprietario set id_entidade = null, cpf_cnpj = '12345678000195'"
                                " where codigo_proprietario = 2"));
        // The manifest is created after the register change because the snapshot is taken on
        // insert; the other way round the test would check the old owner data.
        manifesto(*db, 1);
        QCOMPARE(coluna(*db, 1, QStringLiteral("veiculo3_outro_proprietario")).toInt(), 0);
    }

    // Follows one manifest through its life. The order of the steps matters, as each assertion
    // depends on which register values the last update of the manifest picked up.
    void snapshotFollowsRegistersUntilReleased()
    {
        manifesto(*db, 1);
        db->exec(QStringLiteral("update kaldo_ven.entidade set nome = 'Kaldo Logística', cep = '13.015-100' where id_entidade = 10;"
                                "update kaldo_fro.equipamento set numero_placa = 'NEW0A00' where codigo_equipamento = 501"));
        // Changing a register does not reach into manifests: the old name stays until the manifest
        // itself is updated.
        QCOMPARE(coluna(*db, 1, QStringLiteral("emitente_razao_social")).toString(), QStringLiteral("Kaldo Transportes Ltda"));

        // The column updated has nothing to do with issuer or vehicle, which shows that any such
        // update of an open manifest refreshes the whole snapshot. The postal code is normalised
        // again on the way, from 13.015-100 to 13015100.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set informacao_complementar = 'x' where id_mdfe = 1"));
        QCOMPARE(coluna(*db, 1, QStringLiteral("emitente_razao_social")).toString(), QStringLiteral("Kaldo Logística"));
        QCOMPARE(coluna(*db, 1, QStringLiteral("emitente_cep")).toString(), QStringLiteral("13015100"));
        QCOMPARE(coluna(*db, 1, QStringLiteral("veiculo1_placa")).toString(), QStringLiteral("NEW0A00"));

        // the release reads the registers a last time...
        db->exec(QStringLiteral("update kaldo_ven.entidade set nome = 'Kaldo Final' where id_entidade = 10"));
        // The name changed just before this update must appear in the manifest, so the values are
        // read during the closing update and not frozen from the previous refresh.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_fechamento = 'F' where id_mdfe = 1"));
        QCOMPARE(coluna(*db, 1, QStringLiteral("emitente_razao_social")).toString(), QStringLiteral("Kaldo Final"));

        // ...and a released manifest keeps what it will send
        db->exec(QStringLiteral("update kaldo_ven.entidade set nome = 'Depois' where id_entidade = 10;"
                                "update kaldo_fro.equipamento set numero_placa = 'OUT9Z99' where codigo_equipamento = 501;"
                                "update kaldo_fis.mdfe set situacao_mdfe = 'P', veiculo2_codigo = null where id_mdfe = 1"));
        // Neither the new register values nor the removal of the second vehicle's code shows in
        // the snapshot. The plate XYZ9K88 stays although veiculo2_codigo is now null.
        QCOMPARE(coluna(*db, 1, QStringLiteral("emitente_razao_social")).toString(), QStringLiteral("Kaldo Final"));
        QCOMPARE(coluna(*db, 1, QStringLiteral("veiculo1_placa")).toString(), QStringLiteral("NEW0A00"));
        QCOMPARE(coluna(*db, 1, QStringLiteral("veiculo2_placa")).toString(), QStringLiteral("XYZ9K88"));
    }

    // While the manifest is still open, removing a reference must empty the columns copied from
    // it, or it would go on showing an issuer or plate it no longer has. This is the opposite of
    // what a released manifest does.
    void issuerRemovedClearsItsSnapshot()
    {
        manifesto(*db, 1);
        db->exec(QStringLiteral("update kaldo_fis.mdfe set emitente_id_entidade = null, veiculo1_codigo = null where id_mdfe = 1"));
        QVERIFY(coluna(*db, 1, QStringLiteral("emitente_cnpj")).isNull());
        QVERIFY(coluna(*db, 1, QStringLiteral("emitente_uf_codigo_ibge")).isNull());
        QVERIFY(coluna(*db, 1, QStringLiteral("veiculo1_placa")).isNull());
    }

    // The colours are compared as plain text, in whichever notation the function returns: a colour
    // name, a decimal number or a hexadecimal one with $. Denied is asked for as R here, while
    // descricao_situacao in captionFunctions knows it as G.
    void statusBoxCaptions_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("cor");
        QTest::newRow("typing") << "D" << "Abertos" << "clBlack";
        QTest::newRow("authorised") << "A" << "Emitidos" << "16711680";
        QTest::newRow("denied") << "R" << "Denegados" << "$000080FF";
        QTest::newRow("cancelled") << "C" << "Cancelados" << "clRed";
    }
    void statusBoxCaptions()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, legenda);
        QFETCH(QString, cor);
        TQuery sp;
        sp.SQL.Add(QStringLiteral("select situacao, cor_label"
                                  "  from kaldo_fis_pkg_cte.descricao_situacao_telas(:situacao, :cor_label)"));
        // Both arguments carry the same names as the result columns. The colour goes in empty and
        // the one checked below is the one that comes back as a field.
        sp.ParamByName(QStringLiteral("situacao")).SetAsString(codigo);
        sp.ParamByName(QStringLiteral("cor_label")).SetAsString(QString());
        sp.Open();
        QCOMPARE(sp.FieldByName(QStringLiteral("SITUACAO")).AsString(), legenda);
        QCOMPARE(sp.FieldByName(QStringLiteral("COR_LABEL")).AsString(), cor);
    }

    // Each row holds a call as SQL text that is appended to the package schema's name. This lets a
    // row pass null as a literal, which must give the same caption as D.
    void captionFunctions_data()
    {
        QTest::addColumn<QString>("chamada");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("typing") << "descricao_situacao('D')" << "Em Digitação";
        QTest::newRow("no status is typing") << "descricao_situacao(null)" << "Em Digitação";
        QTest::newRow("processing") << "descricao_situacao('P')" << "Em Processamento";
        QTest::newRow("authorised") << "descricao_situacao('A')" << "Autorizado";
        QTest::newRow("denied") << "descricao_situacao('G')" << "Denegado";
        QTest::newRow("cancelled") << "descricao_situacao('C')" << "Cancelado";
        QTest::newRow("closed") << "descricao_situacao('E')" << "Encerrado";
        QTest::newRow("normal form") << "descricao_forma_emissao(1)" << "Normal";
        QTest::newRow("contingency") << "descricao_forma_emissao(2)" << "Contingência";
        QTest::newRow("service issuer") << "descricao_tipo_emitente(1)" << "Prestação de Serviço de Transporte";
        QTest::newRow("own cargo") << "descricao_tipo_emitente(2)" << "Transportador de Carga Própria";
    }
    void captionFunctions()
    {
        QFETCH(QString, chamada);
        QFETCH(QString, esperado);
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_fis_pkg_mdfe.") + chamada).toString(), esperado);
    }

    // The permission comes from rows of usuario_empresa for the logged-in user, in which a null
    // company stands for every company. No row at all means no access.
    void companyPermission_data()
    {
        QTest::addColumn<QString>("concessoes");  // companies granted to the user; * = every one
        QTest::addColumn<int>("empresa");
        QTest::addColumn<int>("esperado");
        QTest::newRow("administrator") << "*" << 7 << 1;
        QTest::newRow("granted") << "1,2" << 2 << 1;
        QTest::newRow("not granted") << "1,2" << 3 << 0;
        QTest::newRow("no grant at all") << "" << 1 << 0;
    }
    void companyPermission()
    {
        QFETCH(QString, concessoes);
        QFETCH(int, empresa);
        QFETCH(int, esperado);
        // Clears the grants that came with the fixture, then gives the company in question to
        // another user. In the "not granted" row company 3 thus belongs to OUTRO, and a function
        // that overlooked the user name would wrongly answer 1.
        db->exec(QStringLiteral("delete from kaldo.usuario_empresa;"
                                "insert into kaldo.usuario_empresa (username, codigo_empresa) values ('OUTRO', %1)").arg(empresa));
        QSqlQuery grant(db->host());
        // The name is stored in upper case and taken from session_user, so the test works under
        // whichever login the connection uses.
        grant.prepare(QStringLiteral("insert into kaldo.usuario_empresa (username, codigo_empresa) values (upper(session_user), ?)"));
        // Skipping empty parts makes "" insert nothing; without it the list would hold one empty
        // entry, which toInt() turns into a grant for company 0.
        for (const QString &c : concessoes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            grant.addBindValue(c == QLatin1String("*") ? QVariant() : QVariant(c.toInt()));
            QVERIFY(grant.exec());
        }
        TQuery q;
        q.SQL.Add(QStringLiteral("select kaldo.permissao_empresa(:codigo_empresa) as permitido from dual"));
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
        q.Open();
        QCOMPARE(q.FieldByName(QStringLiteral("permitido")).AsInteger(), esperado);
    }

    // The two rows lie on either side of the limit, 0.01 apart. Thirteen integer digits and two
    // decimals make 15 significant digits, which a double still carries faithfully, so the
    // rounding of SetAsFloat does not blur the boundary.
    void contractValueDigits_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("13 integer digits") << "9999999999999.99" << true;
        QTest::newRow("14 integer digits") << "10000000000000.00" << false;
    }
    void contractValueDigits()
    {
        QFETCH(QString, valor);
        QFETCH(bool, aceito);
        manifesto(*db, 1);
        TQuery q;
        q.SQL.Add(QStringLiteral("insert into kaldo_fis.mdfe_contratante (id_mdfe, cnpj_contratante, valor_global_contrato)"
                                 " values (1, '11222333000181', :valor)"));
        q.ParamByName(QStringLiteral("valor")).SetAsFloat(valor.toDouble());
        bool gravou = true;
        // A refusal by the database arrives as an exception. The row count afterwards confirms
        // that the outcome matches what is stored.
        try {
            q.ExecSQL();
        } catch (const EDatabaseError &) {
            gravou = false;
        }
        QCOMPARE(gravou, aceito);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_contratante")).toInt(), aceito ? 1 : 0);
    }

    // Users may ask for a permission but not change the table behind it. "set role" changes the
    // rights in force while session_user stays the login, so the insert tried here is a user's
    // grant to itself.
    void usersCannotGrantThemselvesACompany()
    {
        QSqlQuery q(db->host());
        QVERIFY(q.exec(QStringLiteral("set role kaldo_user")));
        QVERIFY(q.exec(QStringLiteral("select kaldo.permissao_empresa(1)")));
        QVERIFY(!q.exec(QStringLiteral("insert into kaldo.usuario_empresa (username, codigo_empresa) values (upper(session_user), 9)")));
        // 42501 is PostgreSQL's code for insufficient privilege, so a failure for another reason,
        // such as a constraint, does not pass. It has to be read before the next exec replaces the
        // error.
        QCOMPARE(q.lastError().nativeErrorCode(), QStringLiteral("42501"));
        QVERIFY(!q.exec(QStringLiteral("delete from kaldo.usuario_empresa")));
        // Returns to the login's own rights before the count, which must still find the one grant
        // that the fixture starts with.
        QVERIFY(q.exec(QStringLiteral("reset role")));
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.usuario_empresa")).toInt(), 1);
    }

    // Text without a digit gives null and not an empty string, for empty input as well as for a
    // word like ISENTO.
    void onlyDigits_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("cpf") << "123.456.789-09" << QVariant(QStringLiteral("12345678909"));
        QTest::newRow("no digit") << "ISENTO" << QVariant();
        QTest::newRow("empty") << "" << QVariant();
    }
    void onlyDigits()
    {
        QFETCH(QString, texto);
        QFETCH(QVariant, esperado);
        QSqlQuery q(db->host());
        q.prepare(QStringLiteral("select kaldo.so_numero(?)"));
        q.addBindValue(texto);
        QVERIFY(q.exec() && q.next());
        // A null reads as an empty string in the comparison below, so only this check tells null
        // from "".
        QCOMPARE(q.value(0).isNull(), esperado.isNull());
        QCOMPARE(q.value(0).toString(), esperado.toString());
    }

    // The key takes precedence when it is complete. In the first row digits 26 to 34 are
    // 000012345, which gives 12345, and the 999 passed beside it is ignored. A key of 8 digits is
    // passed over in favour of the typed number, and a typed number with letters gives null
    // instead of an error.
    void carriedDocumentNumber_data()
    {
        QTest::addColumn<QVariant>("chave");
        QTest::addColumn<QVariant>("numero");
        QTest::addColumn<QVariant>("esperado");
        const QString chave = QStringLiteral("3526121234567800019555001") + QStringLiteral("000012345") + QStringLiteral("1000000079");
        QTest::newRow("key") << QVariant(chave) << QVariant(QStringLiteral("999")) << QVariant(12345);
        QTest::newRow("paper") << QVariant() << QVariant(QStringLiteral("12345")) << QVariant(12345);
        QTest::newRow("paper with letters") << QVariant() << QVariant(QStringLiteral("A-12")) << QVariant();
        QTest::newRow("short key") << QVariant(QStringLiteral("35261212")) << QVariant(QStringLiteral("77")) << QVariant(77);
    }
    void carriedDocumentNumber()
    {
        QFETCH(QVariant, chave);
        QFETCH(QVariant, numero);
        QFETCH(QVariant, esperado);
        QSqlQuery q(db->host());
        // The casts fix the parameter types, which a bound null alone would not tell the server.
        q.prepare(QStringLiteral("select kaldo_fis.numero_documento_embarcado(?::text, ?::text)"));
        q.addBindValue(chave);
        q.addBindValue(numero);
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).isNull(), esperado.isNull());
        if (!esperado.isNull())
            QCOMPARE(q.value(0).toLongLong(), esperado.toLongLong());
    }

    // Takes one known code from each view, among them 0, which is a real payment code and not a
    // sign of a missing value.
    void codeLists_data()
    {
        QTest::addColumn<QString>("visao");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("cargo") << "v_tipo_carga" << 5 << "Carga Geral";
        QTest::newRow("toll voucher") << "v_tipo_vale_pedagio" << 1 << "TAG";
        QTest::newRow("axles") << "v_combinacao_veicular" << 7 << "Veículo Comercial 5 eixos";
        QTest::newRow("payment") << "v_tipo_pagamento_frete" << 0 << "Pagamento a Vista";
        QTest::newRow("component") << "v_tipo_componente_frete" << 99 << "Outros";
    }
    void codeLists()
    {
        QFETCH(QString, visao);
        QFETCH(int, codigo);
        QFETCH(QString, descricao);
        TQuery q;
        q.SQL.Add(QStringLiteral("select descricao from kaldo_fis.%1 where codigo = :codigo").arg(visao));
        q.ParamByName(QStringLiteral("codigo")).SetAsFloat(codigo);
        q.Open();
        // Exactly one record is required, so a code listed twice fails as well as one that is
        // absent.
        QCOMPARE(q.RecordCount(), 1);
        QCOMPARE(q.FieldByName(QStringLiteral("descricao")).AsString(), descricao);
    }

    // With sequential scans priced out, each filter of the list must find
    // an index of its own; a missing index shows as a scan of the table.
    void indexesServeTheListFilters_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QStringList>("indices");
        // In the loaded data this filter matches g divisible by both 4 and 3 within the 480 hours
        // from 1 March up to, not including, 21 March: 40 of 6000 manifests.
        QTest::newRow("company, issuer and period")
            << "select id_mdfe from kaldo_fis.mdfe where codigo_empresa = 1 and emitente_id_entidade = 10"
               " and data_emissao >= date '2026-03-01' and data_emissao < date '2026-03-21'"
            << QStringList{"mdfe_empresa_emitente_emissao_ix"};
        // The "in" over four columns amounts to four conditions joined by "or". The planner can
        // avoid a full scan only if every one of them has an index, hence four names.
        QTest::newRow("vehicle in any position")
            << "select id_mdfe from kaldo_fis.mdfe where 501 in (veiculo1_codigo, veiculo2_codigo, veiculo3_codigo, veiculo4_codigo)"
            << QStringList{"mdfe_veiculo1_ix", "mdfe_veiculo2_ix", "mdfe_veiculo3_ix", "mdfe_veiculo4_ix"};
        QTest::newRow("highest number of a series")
            << "select max(numero_mdfe) from kaldo_fis.mdfe where emitente_id_entidade = 10 and serie = '1'"
            << QStringList{"mdfe_emitente_serie_numero_ix"};
        // PostgreSQL can use an index on an expression only if the query contains that same
        // expression, so the list's filter has to call the function with these arguments in this
        // order.
        QTest::newRow("carried document")
            << "select id_mdfe from kaldo_fis.mdfe_documento d"
               " where kaldo_fis.numero_documento_embarcado(d.chave_acesso, d.numero_documento) = 12345"
            << QStringList{"mdfe_documento_numero_ix"};
        QTest::newRow("driver")
            << "select id_mdfe from kaldo_fis.mdfe_motorista where id_entidade = 20 and id_mdfe = 1"
            << QStringList{"mdfe_motorista_entidade_ix"};
        QTest::newRow("documents of a manifest")
            << "select * from kaldo_fis.mdfe_documento where id_mdfe = 1 and modelo_tipo = 3 order by id_mdfe_documento"
            << QStringList{"mdfe_documento_mdfe_ix"};
    }
    void indexesServeTheListFilters()
    {
        QFETCH(QString, consulta);
        QFETCH(QStringList, indices);
        volumeDeListagem();
        // The statistics must be gathered after the load, or the planner would judge the tables by
        // what it knew before. The setting belongs to the session, so it has to be made on the
        // connection that plano() explains on.
        db->exec(QStringLiteral("analyze; set enable_seqscan = off"));
        const QString texto = plano(consulta);
        for (const QString &indice : indices)
            QVERIFY2(texto.contains(indice), qPrintable(texto));
        // Checked after the names because an empty plan, left by a failed explain, would pass this
        // test on its own.
        QVERIFY2(!texto.contains(QLatin1String("Seq Scan")), qPrintable(texto));
    }
};

// Supplies main() and runs the slots. The .moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
