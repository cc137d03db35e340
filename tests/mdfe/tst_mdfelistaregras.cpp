// The manifest list's query and the header rules, without the window: the
// filters against a set of manifests in every status, the company
// permission, the GTIN sources in their order, the defaults of a new
// manifest and the checks before a header is stored.
#include "ListaMDFeCadastros.h"
#include "mdfe/core/ListaMDFe.h"
#include "mdfe/core/RegrasCabecalhoMDFe.h"
#include "mdfe/core/StringToColor.h"
#include "platform/core/TQuery.h"

#include <QTest>

// QVariant has to know the filter struct before addColumn and QFETCH can carry it through a data
// table. The declaration must stand at global scope and ahead of the first use.
Q_DECLARE_METATYPE(TFiltrosListaMDFe)

using namespace ListaMDFeCadastros;

namespace {

using Ids = QList<qlonglong>;

// A key whose characters 26 to 34 are the document number.
QString chaveComNumero(const QString &numero)
{
    // The fixed parts are 20, 5 and 10 characters long, so with the nine-digit number the key has
    // 44. For "12345" the middle part becomes 000012345. A number longer than nine digits is not
    // cut and would push the tail out of place.
    return QStringLiteral("35261112345678000195") + QStringLiteral("58001") + numero.rightJustified(9, QLatin1Char('0'))
         + QStringLiteral("1000000010");
}

// Sets company, issuer and a window from 20 days ago up to today; the status boxes and the other
// filters keep the values the struct starts with. A manifest dated 30 days back is therefore
// outside the window until a case turns the period off.
TFiltrosListaMDFe filtrosPadrao()
{
    TFiltrosListaMDFe f;
    f.codigoEmpresa = 1;
    f.codigoEntidade = CodigoEmitente;
    f.dataInicial = QDate::currentDate().addDays(-20);
    f.dataFinal = QDate::currentDate();
    return f;
}

// Runs the real list query and returns the ids in row order. QCOMPARE on two lists also compares
// order, so the expected lists must follow the order of the query, which here is ascending by id.
Ids listados(const TFiltrosListaMDFe &filtros)
{
    TQuery q;
    q.SQL.SetLines(SqlListaMDFe());
    // The filters are bound after the text is set and before the query opens; BindFiltrosListaMDFe
    // is the one place where the struct reaches the query.
    BindFiltrosListaMDFe(q, filtros);
    q.Open();
    Ids ids;
    for (; !q.Eof(); q.Next())
        ids << q.FieldByName(QStringLiteral("ID_MDFE")).AsLargeInt();
    q.Close();
    return ids;
}

} // namespace

// Qt calls init and cleanup around every test function and around every row of its data table.
// Each case thus builds its own data on a new fixture, which matters because the same manifest ids
// are used again from row to row.
class TestListaRegras : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // Dates a manifest so many days before the database's current date, at ten in the morning. The
    // time of day is deliberate: an end date taken as midnight would lose that day's manifests.
    // The filters count from the application's date, so both clocks must be on the same day.
    void dia(qlonglong id, int diasAtras)
    {
        db->exec(QStringLiteral("update kaldo_fis.mdfe set data_emissao = current_date - %1 + time '10:00'"
                                " where id_mdfe = %2").arg(diasAtras).arg(id));
    }

    // Manifests in every status, company, issuer and vehicle position,
    // with drivers and carried documents.
    void manifestosDaLista()
    {
        // The status is kept as a piece of SQL with its quotes, so that 107 can hold a real null
        // rather than the text "null".
        const struct { qlonglong id; const char *situacao; int dias; } linhas[] = {
            {101, "'D'", 1}, {102, "'A'", 5}, {103, "'G'", 30}, {104, "'C'", 2}, {105, "'E'", 0},
            {106, "'P'", 0}, {107, "null", 0}, {108, "'D'", 0}, {109, "'D'", 0}, {110, "'D'", 0}, {111, "'D'", 3}};
        for (const auto &l : linhas) {
            // Positions 1 to 3 are emptied first. Otherwise a vehicle that came with the complete
            // manifest could answer a vehicle filter meant for the positions set below.
            completo(*db, l.id, QStringLiteral("situacao_mdfe = %1, veiculo1_codigo = null, veiculo2_codigo = null,"
                                               " veiculo3_codigo = null").arg(QString::fromLatin1(l.situacao)));
            dia(l.id, l.dias);
        }
        // Gives single manifests the trait that one filter looks for. 108 loses its number, 109
        // moves to company 2 and 110 to another issuer, so these three leave the default list.
        // Document number 12345 is stored once inside a key (101) and once as a paper number
        // (104), while 111 carries the near miss 12345A.
        db->exec(QStringLiteral(
            "update kaldo_fis.mdfe set veiculo1_codigo = 501 where id_mdfe = 101;"
            "update kaldo_fis.mdfe set veiculo2_codigo = 502 where id_mdfe = 102;"
            "update kaldo_fis.mdfe set veiculo4_codigo = 503 where id_mdfe = 104;"
            "update kaldo_fis.mdfe set numero_mdfe = null where id_mdfe = 108;"
            "update kaldo_fis.mdfe set codigo_empresa = 2 where id_mdfe = 109;"
            "update kaldo_fis.mdfe set emitente_id_entidade = 11 where id_mdfe = 110;"
            "insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade, nome) values (101, 30, 'Carlos'), (102, 20, 'João');"
            "insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo, chave_acesso, numero_documento) values"
            " (101, 1, '%1', null), (104, 2, null, '12345'), (111, 2, null, '12345A'), (111, 3, '%2', null);")
                     .arg(chaveComNumero(QStringLiteral("12345")), chaveComNumero(QStringLiteral("99999"))));
    }

private Q_SLOTS:
    void init()
    {
        db = bancoDaLista();
    }
    void cleanup()
    {
        // Destroys the fixture here instead of leaving it to the next init, so it is gone before
        // another one is created.
        db.reset();
    }

    // Each row starts from the default filters, changes what it tests and names the ids that must
    // remain of 101 to 111.
    void filtros_data()
    {
        QTest::addColumn<TFiltrosListaMDFe>("filtros");
        QTest::addColumn<Ids>("esperados");
        // Four of the eleven are left out: 103 is 30 days old, 108 has no number, 109 belongs to
        // company 2 and 110 to another issuer.
        const Ids padrao{101, 102, 104, 105, 106, 107, 111};
        // The filters are built anew on every call, so a change made for one case cannot leak into
        // the next.
        auto caso = [](const char *nome, const std::function<void(TFiltrosListaMDFe &)> &ajuste, const Ids &ids) {
            TFiltrosListaMDFe f = filtrosPadrao();
            ajuste(f);
            QTest::newRow(nome) << f << ids;
        };
        caso("as they open", [](auto &) {}, padrao);
        // Without the period, 103 comes back: its age was the one thing that kept it out.
        caso("period off", [](auto &f) { f.periodo = false; }, Ids{101, 102, 103, 104, 105, 106, 107, 111});
        // Both ends are yesterday, and 101 was issued yesterday at 10:00. It is found only if the
        // end date covers the whole day.
        caso("one day, end included", [](auto &f) { f.dataInicial = f.dataFinal = QDate::currentDate().addDays(-1); },
             Ids{101});
        caso("company 2", [](auto &f) { f.codigoEmpresa = 2; }, Ids{109});
        // Zero and null both lift the company condition, which adds 109. The issuer condition
        // still holds, so 110 stays out.
        caso("company 0: every permitted one", [](auto &f) { f.codigoEmpresa = 0; },
             Ids{101, 102, 104, 105, 106, 107, 109, 111});
        caso("company null: every permitted one", [](auto &f) { f.codigoEmpresa = QVariant(); },
             Ids{101, 102, 104, 105, 106, 107, 109, 111});
        // Unlike company 0, issuer 0 does not mean "no filter": it still selects, and finds 110
        // alone.
        caso("issuer 0 keeps its condition", [](auto &f) { f.codigoEntidade = 0; }, Ids{110});
        caso("unknown issuer", [](auto &f) { f.codigoEntidade = 999; }, Ids{});
        // The open box covers three states: D (101, 111), P (106) and a null status (107). A plain
        // comparison with a list of letters would lose 107, since null equals nothing in SQL.
        caso("open only: typing, processing, none", [](auto &f) { f.emitidos = f.denegados = f.cancelados = f.encerrados = false; },
             Ids{101, 106, 107, 111});
        caso("issued only", [](auto &f) { f.abertos = f.denegados = f.cancelados = f.encerrados = false; }, Ids{102});
        // The denied manifest is the 30-day-old one, so the period has to be off for this box to
        // find anything.
        caso("denied only, without period", [](auto &f) {
            f.abertos = f.emitidos = f.cancelados = f.encerrados = false;
            f.periodo = false;
        }, Ids{103});
        caso("cancelled only", [](auto &f) { f.abertos = f.emitidos = f.denegados = f.encerrados = false; }, Ids{104});
        caso("closed only", [](auto &f) { f.abertos = f.emitidos = f.denegados = f.cancelados = false; }, Ids{105});
        // With no status ticked the list is empty; it does not fall back to showing all statuses.
        caso("no box", [](auto &f) { f.abertos = f.emitidos = f.denegados = f.cancelados = f.encerrados = false; }, Ids{});
        // 102 also has a driver, a different one, so having any driver at all is not enough to be
        // listed.
        caso("driver", [](auto &f) { f.codigoMotorista = Motorista; }, Ids{101});
        caso("driver of no manifest", [](auto &f) { f.codigoMotorista = MotoristaInativo; }, Ids{});
        caso("number", [](auto &f) { f.numeroMDFe = 102; }, Ids{102});
        caso("vehicle in position 1", [](auto &f) { f.codigoVeiculo = 501; }, Ids{101});
        caso("vehicle in position 2", [](auto &f) { f.codigoVeiculo = 502; }, Ids{102});
        caso("vehicle in position 4", [](auto &f) { f.codigoVeiculo = 503; }, Ids{104});
        // 101 matches through characters 26 to 34 of its key, 000012345 read as 12345, and 104
        // through its paper number. The 12345A of 111 must neither match nor make the query fail
        // on conversion.
        caso("carried document by key and by paper number", [](auto &f) { f.cteEmbarcado = 12345; }, Ids{101, 104});
        caso("carried document of another kind", [](auto &f) { f.cteEmbarcado = 99999; }, Ids{111});
        // The filters narrow each other: 104 also carries document 12345 but fails the other three
        // conditions.
        caso("filters together", [](auto &f) {
            f.codigoMotorista = Motorista;
            f.codigoVeiculo = 501;
            f.cteEmbarcado = 12345;
            f.numeroMDFe = 101;
        }, Ids{101});
    }

    void filtros()
    {
        QFETCH(TFiltrosListaMDFe, filtros);
        QFETCH(Ids, esperados);
        manifestosDaLista();
        QCOMPARE(listados(filtros), esperados);
    }

    // The permission table limits the list whatever the company filter says. With company 2 as the
    // sole permission, company 0 yields just 109, and asking for company 1 by its code yields
    // nothing.
    void empresasPermitidas()
    {
        manifestosDaLista();
        db->exec(QStringLiteral("delete from kaldo.usuario_empresa where username = upper(session_user);"
                                "insert into kaldo.usuario_empresa (username, codigo_empresa) values (upper(session_user), 2)"));
        TFiltrosListaMDFe f = filtrosPadrao();
        f.codigoEmpresa = 0;
        QCOMPARE(listados(f), Ids{109});
        f.codigoEmpresa = 1;
        QCOMPARE(listados(f), Ids{});

        // With no permission row left, null and zero must not turn into "all companies"; the four
        // values give an empty list alike.
        db->exec(QStringLiteral("delete from kaldo.usuario_empresa where username = upper(session_user)"));
        for (const QVariant &empresa : {QVariant(), QVariant(0), QVariant(1), QVariant(2)}) {
            f.codigoEmpresa = empresa;
            QCOMPARE(listados(f), Ids{});
        }
    }

    void colunasDaLista()
    {
        // Picks values that the query has to translate: a denied status, emission form 2 and a
        // missing carrier type. Today's date keeps the manifest inside the default window.
        completo(*db, 120, QStringLiteral("situacao_mdfe = 'G', forma_emissao = 2, tipo_transportador = null,"
                                          " data_emissao = current_date"));
        TQuery q;
        q.SQL.SetLines(SqlListaMDFe());
        BindFiltrosListaMDFe(q, filtrosPadrao());
        q.Open();
        // The comparisons below read the current record, so exactly one row must be there for them
        // to mean anything.
        QCOMPARE(q.RecordCount(), 1);
        auto texto = [&q](const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString(); };
        QCOMPARE(q.FieldByName(QStringLiteral("SELECAO")).AsInteger(), 0);
        QCOMPARE(texto("ESPECIE"), QStringLiteral("MDF"));
        // The two description columns have similar names but are not interchangeable: for this one
        // row the first says Denegado and the second Aberto.
        QCOMPARE(texto("SITUACAO_DESCRICAO"), QStringLiteral("Denegado"));
        QCOMPARE(texto("DESC_SITUACAO"), QStringLiteral("Aberto"));
        QCOMPARE(texto("DESC_FORMA_EMISSAO"), QStringLiteral("Contingência"));
        // A null carrier type is shown as SC. A new manifest gets NS instead, as padroesDoNovo
        // checks.
        QCOMPARE(texto("TIPO_TRANSPORTADOR"), QStringLiteral("SC"));
        QCOMPARE(texto("EMITENTE_CODIGO_ENTIDADE"), QStringLiteral("100"));
        QCOMPARE(texto("EMITENTE_RAZAO_SOCIAL"), QStringLiteral("Kaldo Transportes Ltda"));
        QCOMPARE(texto("VEICULO1_NOME"), QStringLiteral("Cavalo Mecânico Volvo FH"));
        QCOMPARE(texto("VEICULO2_PROPRIETARIO"), QStringLiteral("João Proprietário"));
        QCOMPARE(texto("CODIGO_PRODUTO"), QStringLiteral("1001"));
        QCOMPARE(texto("DESCRICAO_CLASSIFICACAO_FISCAL"), QStringLiteral("Arroz"));
        q.Close();
    }

    // The rows follow the order of the sources: the material's own bar code, then a P code inside
    // a homologated range, then an M code. Each later row disables the earlier sources to reach
    // the next one.
    void gtin_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<int>("empresa");
        QTest::addColumn<int>("produto");
        QTest::addColumn<QString>("esperado");
        // Marks the materials' own bar code as UI, which takes the first source out of play.
        const QString semBarra = QStringLiteral("update kaldo_mat.material set padrao_codigo_barra = 'UI';");
        // Contract 7891000 with products 100 to 200. The code 7891000000150 is that contract
        // followed by 000150, so it lies inside; 7891000000250 lies outside.
        const QString faixa = QStringLiteral(
            "insert into kaldo_mat.ean_homologado (id_ean_homologado, contrato, faixa_produto_inicial, faixa_produto_final)"
            " values (1, '7891000', 100, 200);");
        // A valid P code in range is present too, yet the material's own code wins.
        QTest::newRow("material bar code first")
            << faixa + QStringLiteral("insert into kaldo_ven.produto_ean values (1, '1001', 'P', '7891000000150', '13')")
            << 1 << Produto << QStringLiteral("7891000100103");
        // Both P codes are in range and the lower one is expected, although it is inserted second
        // and the other has blanks around it. The M code is lower still but belongs to a later
        // source.
        QTest::newRow("bar code of a UI material is skipped, homologated EAN")
            << semBarra + faixa
                   + QStringLiteral("insert into kaldo_ven.produto_ean values (1, '1001', 'P', ' 7891000000180 ', '13'),"
                                    " (1, '1001', 'P', '7891000000150', '13'), (1, '1001', 'M', '1111111111111', '13')")
            << 1 << Produto << QStringLiteral("7891000000150");
        // 250 is beyond the range, so the P code is dropped and the M codes are used. Again the
        // lower of the two is expected, not the first one inserted.
        QTest::newRow("EAN outside every range gives way to the material's")
            << semBarra + faixa
                   + QStringLiteral("insert into kaldo_ven.produto_ean values (1, '1001', 'P', '7891000000250', '13'),"
                                    " (1, '1001', 'M', '2222222222222', '13'), (1, '1001', 'M', '1111111111111', '13')")
            << 1 << Produto << QStringLiteral("1111111111111");
        // P-1001 is found for product 1001 because the letters and the hyphen are left out of the
        // comparison.
        QTest::newRow("code compared by its digits")
            << semBarra + QStringLiteral("insert into kaldo_ven.produto_ean values (1, 'P-1001', 'M', '3333333333333', '13')")
            << 1 << Produto << QStringLiteral("3333333333333");
        QTest::newRow("UI codes and other companies are skipped")
            << semBarra + faixa
                   + QStringLiteral("insert into kaldo_ven.produto_ean values (1, '1001', 'M', '4444444444444', 'UI'),"
                                    " (2, '1001', 'M', '5555555555555', '13')")
            << 1 << Produto << QString();
        // The contract has five digits here instead of seven. The code does begin with 78910, but
        // that must not be enough to accept it.
        QTest::newRow("a range whose width does not fit the code length is no range")
            << semBarra
                   + QStringLiteral("insert into kaldo_mat.ean_homologado values (1, '78910', 100, 200);"
                                    "insert into kaldo_ven.produto_ean values (1, '1001', 'P', '7891000000150', '13')")
            << 1 << Produto << QString();
        QTest::newRow("no source") << QString() << 1 << ProdutoSemGtin << QString();
    }

    void gtin()
    {
        QFETCH(QString, preparo);
        QFETCH(int, empresa);
        QFETCH(int, produto);
        QFETCH(QString, esperado);
        if (!preparo.isEmpty())
            db->exec(preparo);
        QCOMPARE(BuscaGTINProduto(empresa, produto), esperado);
    }

    // Inserts a record into the open list, lets PreencheNovoMDFe fill it and reads the fields
    // back. The record is cancelled each time, never posted.
    void padroesDoNovo()
    {
        TQuery q;
        q.SQL.SetLines(SqlListaMDFe());
        BindFiltrosListaMDFe(q, filtrosPadrao());
        // Cached updates are switched on before Open, so the inserted record stays in memory while
        // the defaults are checked.
        q.CachedUpdates = true;
        q.Open();
        q.Insert();
        PreencheNovoMDFe(q, 1);
        // Reads from whichever record is current, so the same helper serves the later inserts as
        // well.
        auto valor = [&q](const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).Value(); };
        QVERIFY(valor("ID_MDFE").toLongLong() > 0);
        QCOMPARE(valor("CODIGO_EMPRESA").toInt(), 1);
        QCOMPARE(valor("ORIGEM").toString(), QStringLiteral("M"));
        QCOMPARE(valor("SITUACAO_FECHAMENTO").toString(), QStringLiteral("A"));
        QCOMPARE(valor("SITUACAO_MDFE").toString(), QStringLiteral("D"));
        QCOMPARE(valor("TIPO_EMITENTE").toInt(), 1);
        QCOMPARE(valor("SITUACAO_DESCRICAO").toString(), QStringLiteral("Aberto"));
        QCOMPARE(valor("DESC_FORMA_EMISSAO").toString(), QStringLiteral("Normal"));
        QCOMPARE(valor("PROCESSO_EMISSAO_VERSAO").toString(), QStringLiteral("3.00"));
        QCOMPARE(valor("TOTAL_UNIDADE_MEDIDA_CARGA").toString(), QStringLiteral("01"));
        QCOMPARE(valor("TIPO_TRANSPORTADOR").toString(), QStringLiteral("NS"));
        QCOMPARE(valor("TOTAL_PESO_BRUTO_CARGA").toDouble(), 0.0);
        QCOMPARE(valor("TIPO_AMBIENTE").toInt(), 2);
        QCOMPARE(valor("USUARIO_CRIACAO").toString(), db->scalar(QStringLiteral("select upper(session_user)")).toString());
        QCOMPARE(valor("DATA_SAIDA").toDateTime(), valor("DATA_EMISSAO").toDateTime());
        // The creation time comes from the moment of the call, so it is checked to within a minute
        // rather than for equality.
        QVERIFY(qAbs(valor("DATA_CRIACAO").toDateTime().secsTo(QDateTime::currentDateTime())) < 60);
        const qlonglong primeiro = valor("ID_MDFE").toLongLong();
        q.Cancel();

        // A company without a transmission environment: refused after the
        // sequence value was spent, so the next new manifest takes a later id.
        q.Insert();
        try {
            PreencheNovoMDFe(q, 2);
            QFAIL("company 2 has no environment");
        } catch (const ERecusaCabecalhoMDFe &e) {
            QCOMPARE(e.Message(), QStringLiteral("Atenção! Não foi possível obter a Identificação Ambiente de Transmissão "
                                                 "do MDFe! Verifique nos parâmetros."));
            QCOMPARE(e.Tipo(), TTipoAvisoMDFe::Aviso);
        }
        // The refusal leaves the half-filled record in the query; it has to be cancelled before
        // the next insert.
        q.Cancel();
        q.Insert();
        PreencheNovoMDFe(q, 1);
        // If the first id was 7, the refused attempt used up 8 and this one must be 9 or more. An
        // id of 8 would mean the refusal came before the sequence was read.
        QVERIFY(valor("ID_MDFE").toLongLong() > primeiro + 1);
        q.Cancel();
        q.Close();
    }

    // The number in a row's name is that of the check it aims at. The script changes the stored
    // data before the query opens, while the product code is typed into the open record; an
    // invalid QVariant leaves that field alone. An empty message means the header passes.
    void verificacao_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QVariant>("codigoProduto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("complete") << QString() << QVariant() << QString();
        QTest::newRow("3 inactive issuer") << QStringLiteral("update kaldo_ven.entidade set ativa = 0 where id_entidade = 10")
                                           << QVariant()
                                           << QStringLiteral("Atenção! Esse Emitente encontra-se inativado no Sistema. "
                                                             "Verificar o Cadastro de Entidades! ");
        // 9999 goes into the record, not into the database, as if a user had typed an unknown
        // code.
        QTest::newRow("4 product not found") << QString() << QVariant(9999)
                                             << QStringLiteral("ATENÇÃO! Produto Predominante não localizado, por favor verifique!");
        QTest::newRow("5 no product, no description")
            << QStringLiteral("update kaldo_fis.mdfe set sq_produto_predominante = null, produto_predominante = null")
            << QVariant() << QStringLiteral("ATENÇÃO! É necessário informar o Produto Predominante, por favor verifique.");
        QTest::newRow("5 a description alone passes")
            << QStringLiteral("update kaldo_fis.mdfe set sq_produto_predominante = null, produto_predominante = 'Carga'")
            << QVariant() << QString();
        QTest::newRow("6 no classification") << QStringLiteral("update kaldo_fis.mdfe set id_classificacao_fiscal = null")
                                             << QVariant()
                                             << QStringLiteral("Atenção! É Necessário Informar a Classificação Fiscal. "
                                                               "Por favor Verifique! ");
        // Zero counts as "not informed", just like null in the row above.
        QTest::newRow("6 classification 0") << QStringLiteral("update kaldo_fis.mdfe set id_classificacao_fiscal = 0")
                                            << QVariant()
                                            << QStringLiteral("Atenção! É Necessário Informar a Classificação Fiscal. "
                                                              "Por favor Verifique! ");
        QTest::newRow("7 no cargo type") << QStringLiteral("update kaldo_fis.mdfe set tipo_carga = null") << QVariant()
                                         << QStringLiteral("Atenção! É Necessário Informar o Tipo Carga. Por favor Verifique! ");
        // Five blanks, the hyphen and three blanks are what an untouched input mask leaves behind.
        // The field is not empty as text, so a plain test for emptiness would let it through.
        QTest::newRow("8 initial postal code of mask literals only")
            << QStringLiteral("update kaldo_fis.mdfe set cep_inicial = '     -   '") << QVariant()
            << QStringLiteral("Atenção! É Necessário Informar o CEP Inicial. Por favor Verifique! ");
        QTest::newRow("9 no final postal code") << QStringLiteral("update kaldo_fis.mdfe set cep_final = null") << QVariant()
                                                << QStringLiteral("Atenção! É Necessário Informar o CEP Final. "
                                                                  "Por favor Verifique! ");
        // Breaks several rules at once, including the inactive issuer and the unknown product.
        // With the closing status F none of them may be reported.
        QTest::newRow("2 released header passes unchecked")
            << QStringLiteral("update kaldo_fis.mdfe set situacao_fechamento = 'F', id_classificacao_fiscal = null,"
                              " tipo_carga = null, cep_inicial = null, cep_final = null;"
                              "update kaldo_ven.entidade set ativa = 0 where id_entidade = 10")
            << QVariant(9999) << QString();
    }

    void verificacao()
    {
        QFETCH(QString, preparo);
        QFETCH(QVariant, codigoProduto);
        QFETCH(QString, mensagem);
        // The GTIN starts as null, so the value compared at the end must have been filled in by
        // the check.
        completo(*db, 130, QStringLiteral("data_emissao = current_date, gtin = null"));
        if (!preparo.isEmpty())
            db->exec(preparo);
        TQuery q;
        q.SQL.SetLines(SqlListaMDFe());
        BindFiltrosListaMDFe(q, filtrosPadrao());
        q.CachedUpdates = true;
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        // The record must be in edit mode, since the product code is set here and the check itself
        // writes product fields.
        q.Edit();
        if (codigoProduto.isValid())
            q.FieldByName(QStringLiteral("CODIGO_PRODUTO")).SetValue(codigoProduto);
        // The same check runs with two sources for its lookups, the base one and one built on the
        // list query. Both must give the same verdict. The second run works on the record as the
        // first one left it.
        TFontesCabecalhoMDFe banco;
        TFontesListaMDFe lista(q);
        for (TFontesCabecalhoMDFe *fontes : {static_cast<TFontesCabecalhoMDFe *>(&banco),
                                             static_cast<TFontesCabecalhoMDFe *>(&lista)}) {
            // Declared inside the loop, so a refusal from the first source cannot pass for one
            // from the second.
            QString recusada;
            try {
                VerificaCabecalhoMDFe(q, *fontes);
            } catch (const ERecusaCabecalhoMDFe &e) {
                recusada = e.Message();
            }
            // Comparing texts covers both mistakes: a refusal that should not occur and one that
            // fails to come, which leaves the text empty.
            QCOMPARE(recusada, mensagem);
        }
        // The filled-in fields are looked at just for unreleased headers that passed with no
        // product typed, which are the complete one and the one with a description alone.
        if (mensagem.isEmpty() && !codigoProduto.isValid() && q.FieldByName(QStringLiteral("SITUACAO_FECHAMENTO")).AsString() != QLatin1String("F")) {
            // With a free description and no product, the check must not attach a product of its
            // own.
            if (q.FieldByName(QStringLiteral("CODIGO_PRODUTO")).IsNull()) {
                QVERIFY(q.FieldByName(QStringLiteral("SQ_PRODUTO_PREDOMINANTE")).IsNull());
            } else {
                // The code the user sees, 1001, and the stored key, 50, are different numbers; the
                // header keeps the key.
                QCOMPARE(q.FieldByName(QStringLiteral("SQ_PRODUTO_PREDOMINANTE")).AsInteger(), 50);
                QCOMPARE(q.FieldByName(QStringLiteral("GTIN")).AsString(), QStringLiteral("7891000100103"));
                QCOMPARE(q.FieldByName(QStringLiteral("PRODUTO_PREDOMINANTE")).AsString(), QStringLiteral("Arroz em casca"));
            }
        }
        q.Cancel();
        q.Close();
    }

    // Finds a company by the issuer's registration number. The answer is null when no company has
    // it, and also when two do, since choosing one of them would be a guess.
    void empresaDoEmitente()
    {
        QCOMPARE(EmpresaDoEmitente(QStringLiteral("98.765.432/0001-98")).toInt(), 2);
        QVERIFY(EmpresaDoEmitente(QStringLiteral("00.000.000/0000-00")).isNull());
        // Gives company 3 the number that company 2 already has, so the lookup that succeeded
        // above becomes ambiguous.
        db->exec(QStringLiteral("insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc) values"
                                " (3, 'Outra', '98.765.432/0001-98')"));
        QVERIFY(EmpresaDoEmitente(QStringLiteral("98.765.432/0001-98")).isNull());
    }

    void cores_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QColor>("cor");
        QTest::newRow("name") << QStringLiteral("clRed") << QColor(255, 0, 0);
        QTest::newRow("name in any case") << QStringLiteral("CLGREEN") << QColor(0, 128, 0);
        // 16711680 is FF0000 in hexadecimal. Red sits in the low byte and blue in the high one, so
        // this is blue, not red as in web notation.
        QTest::newRow("decimal, blue in the high byte") << QStringLiteral("16711680") << QColor(0, 0, 255);
        // Read from the low byte up: FF is red 255, 80 is green 128 and 00 is blue 0.
        QTest::newRow("hexadecimal") << QStringLiteral("$000080FF") << QColor(255, 128, 0);
        // Unknown text yields an invalid colour, which differs from black, so a caller can tell
        // that nothing was read.
        QTest::newRow("unreadable") << QStringLiteral("laranja") << QColor();
    }

    void cores()
    {
        QFETCH(QString, texto);
        QFETCH(QColor, cor);
        QCOMPARE(StringToColor(texto), cor);
    }
};

// Runs with a core application, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestListaRegras)
#include "tst_mdfelistaregras.moc"
