// The commercial rules of a manifest without its window: contractor
// checks, the existence checks, the insurance texts, the freight payment's
// checks, its closing sums, the due-date rule and the removal of a
// payment's children.
#include "MdfeCadastros.h"
#include "mdfe/core/ComercialMDFe.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TDatabase.h"

#include <QTest>

using namespace ComercialMDFe;


// Checks the free functions of ComercialMDFe without opening a form. Pure validators receive their
// values as arguments and return either an empty optional or the refusal. The existence checks,
// the closing sums, the due-date rule and the deletion work on table rows, so the test stores
// those rows through the fixture before calling them. Qt Test runs init and cleanup around each
// data row, which gives a row its own database and one manifest. The helpers share payment id 900,
// so pagamento comes before componentes and parcelas.
class TestMDFeComercial : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Owner of the rows inserted below; kMdfe + 1 serves as a manifest that has none.
    static constexpr qlonglong kMdfe = 7001;

    // Stores the one payment a case works with and returns its fixed id. The contract value also
    // becomes the freight total, so a case that needs the two to differ has to insert its own row.
    qlonglong pagamento(double contrato, int tipo = 0, double adiantamento = 0)
    {
        // QString::arg fills the lowest marker first and replaces its repeats together, so the
        // third argument reaches both valor_total_frete and valor_contrato.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.mdfe_pagamento_frete (id_mdfe_pagamento_frete, id_mdfe, id_responsavel_pagamento,"
            " tipo_pagamento, valor_total_frete, codigo_banco, agencia, valor_contrato, valor_adiantamento)"
            " values (900, %1, 10, %2, %3, 1, '1234', %3, %4)").arg(kMdfe).arg(tipo).arg(contrato).arg(adiantamento));
        // The same 900 is written into the SQL of componentes and parcelas; change the three
        // together.
        return 900;
    }
    // Adds one component row of type 1 per value to payment 900. An empty list adds nothing, which
    // is how the "no component" case arises.
    void componentes(const QList<double> &valores)
    {
        // Two fixed decimals keep the cents exact in the SQL text: 399.99 is written as 399.99. A
        // plain %1 marker ignores the locale, so the decimal point does not depend on
        // FormatSettings.
        for (double v : valores)
            db->exec(QStringLiteral("insert into kaldo_fis.mdfe_componentes_pag_frete (id_mdfe_pagamento_frete,"
                                    " tipo_componente, valor_componente) values (900, 1, %1)").arg(v, 0, 'f', 2));
    }
    // Adds instalments to payment 900 that fall due on consecutive days from 2026-12-01. The
    // values {500, 300} become 500 due on the 1st and 300 due on the 2nd.
    void parcelas(const QList<double> &valores)
    {
        // The day is padded to two digits to form a valid timestamp, and the month bounds the list
        // at 31 values.
        int dia = 1;
        for (double v : valores)
            db->exec(QStringLiteral("insert into kaldo_fis.mdfe_pagamento_prazo (id_mdfe_pagamento_frete,"
                                    " data_vencimento, valor_contrato) values (900, timestamp '2026-12-%1 00:00:00', %2)")
                         .arg(dia++, 2, 10, QLatin1Char('0')).arg(v, 0, 'f', 2));
    }

private Q_SLOTS:
    // The manifest must exist before a case adds payments, insurance or contractors that carry its
    // id.
    void init()
    {
        db = MdfeCadastros::banco();
        MdfeCadastros::manifesto(*db, kMdfe);
    }
    void cleanup()
    {
        // The separators are global and contratante ends its loop with them swapped. A failed
        // QCOMPARE leaves that method at once, so they are put back here, where a failure cannot
        // skip it.
        FormatSettings().DecimalSeparator = QLatin1Char(',');
        FormatSettings().ThousandSeparator = QLatin1Char('.');
        db.reset();
    }

    // Each row gives the six contractor inputs and the number of the check expected to refuse
    // them. The digit that opens a row name is the check it aims at, even where the row expects
    // acceptance.
    void contratante_data()
    {
        QTest::addColumn<QVariant>("nome");
        QTest::addColumn<QVariant>("cnpj");
        QTest::addColumn<QVariant>("cpf");
        QTest::addColumn<QVariant>("estrangeiro");
        QTest::addColumn<QVariant>("numero");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("passo");  // 0 accepted
        // An invalid QVariant plays the part of a null field.
        const QVariant n;
        const QVariant nome = QStringLiteral("CLIENTE LTDA");
        const QVariant cnpj = QStringLiteral("12.345.678/0001-95");
        const QVariant num = QStringLiteral("C-1");
        // Two spaces count as no name, so the name is judged after trimming.
        QTest::newRow("1 no name") << QVariant(QStringLiteral("  ")) << cnpj << n << n << n << n << 1;
        QTest::newRow("2 no document") << nome << n << QVariant(QString()) << n << n << n << 2;
        // A contract number of blanks counts as missing. With the value missing too, neither of
        // the paired checks 4 and 5 applies.
        QTest::newRow("3 no contract at all") << nome << cnpj << n << n << QVariant(QStringLiteral("   ")) << n << 0;
        QTest::newRow("3 foreign id suffices") << nome << n << n << QVariant(QStringLiteral("X9")) << n << n << 0;
        QTest::newRow("4 value without number") << nome << cnpj << n << n << n << QVariant(10.0) << 4;
        QTest::newRow("5 number without value") << nome << n << QVariant(QStringLiteral("123.456.789-09")) << n << num << n << 5;
        // The largest value that fits: 13 integer digits and 2 decimals.
        QTest::newRow("6 13+2 digits accepted") << nome << cnpj << n << n << num << QVariant(9999999999999.99) << 0;
        QTest::newRow("6 negative 13+2 accepted") << nome << cnpj << n << n << num << QVariant(-9999999999999.99) << 0;
        QTest::newRow("6 14+2 digits refused") << nome << cnpj << n << n << num << QVariant(12345678901234.56) << 6;
        // Written without decimals this has 14 digits and would fit a plain limit of 15
        // characters. It is refused because the integer part alone may have no more than 13.
        QTest::newRow("6 14 digits, no decimals, refused") << nome << cnpj << n << n << num << QVariant(12345678901234.0) << 6;
        // The size is judged after rounding to cents: 9999999999999.996 becomes 10000000000000.00,
        // which has 14 integer digits.
        QTest::newRow("6 rounds up to 10^13, refused") << nome << cnpj << n << n << num << QVariant(9999999999999.996) << 6;
        // Zero is a given value, so it satisfies the pairing with the contract number; a null
        // would be refused at step 5.
        QTest::newRow("zero value with number") << nome << cnpj << n << n << num << QVariant(0.0) << 0;
    }
    // Runs each row under both separator settings, since a size check that goes through formatted
    // text could split the number at the wrong character.
    void contratante()
    {
        QFETCH(QVariant, nome);
        QFETCH(QVariant, cnpj);
        QFETCH(QVariant, cpf);
        QFETCH(QVariant, estrangeiro);
        QFETCH(QVariant, numero);
        QFETCH(QVariant, valor);
        QFETCH(int, passo);
        for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
            FormatSettings().DecimalSeparator = sep;
            FormatSettings().ThousandSeparator = sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
            const auto r = ValidarContratante({nome, cnpj, cpf, estrangeiro, numero, valor});
            // An accepted contractor comes back as an empty optional, which is mapped to step 0 of
            // the table.
            QCOMPARE(r ? r->passo : 0, passo);
            // The flag is set for the contract refusals, steps 4 to 6, and clear for the name and
            // document refusals, steps 1 and 2.
            if (r)
                QCOMPARE(r->mostraContratante, passo >= 4);
        }
    }

    // Pins the messages character by character, including their double and trailing spaces. The
    // optional is dereferenced directly, so the inputs with a text to compare must be ones that
    // get refused.
    void textosDoContratante()
    {
        // One digit is enough here: the contractor check asks for a document to be present and
        // does not verify it, as the last full call shows by getting as far as the value's size.
        const QVariant cnpj = QStringLiteral("1");
        QCOMPARE(ValidarContratante({QVariant(), cnpj, {}, {}, {}, {}})->texto,
                 QStringLiteral("Atenção! É obrigatório o preenchimento do \"Nome\" do Contratante. Por favor Verificar! "));
        QCOMPARE(ValidarContratante({QStringLiteral("A"), {}, {}, {}, {}, {}})->texto,
                 QStringLiteral("Atenção! É obrigatório o preenchimento do Documento do Contratante(CNPJ ou CPF ou ID Estrangeiro) . Por favor Verificar! "));
        // The number and value pair can also be checked alone, without a name or document.
        QCOMPARE(ValidarContratoContratante({}, 1.0)->texto,
                 QStringLiteral("Atenção! É obrigatório o preenchimento do \"Nº Contrato\" quando  \"Valor Global Contrato\" for informado. Por favor Verificar! "));
        QCOMPARE(ValidarContratoContratante(QStringLiteral("9"), {})->texto,
                 QStringLiteral("Atenção! É obrigatório o preenchimento do \"Valor Global Contrato\" quando \"Nº Contrato\" for informado. Por favor Verificar! "));
        // 1e14 has 15 integer digits, two above the limit, while name, document and contract
        // number are given so that the earlier checks pass.
        QCOMPARE(ValidarContratante({QStringLiteral("A"), cnpj, {}, {}, QStringLiteral("9"), 1e14})->texto,
                 QStringLiteral("Atenção! O valor do campo \"Valor Global Contrato\" é maior que o permitido [15 posições, sendo 13 inteiras e 2 decimais]. Por favor Verificar! "));
        QVERIFY(!ValidarContratoContratante({}, {}));
    }

    // Stores one CIOT, one policy with an endorsement and two contractors, then asks each query
    // for a hit and for near misses.
    void consultasDeExistencia()
    {
        // Contractor A is known by CNPJ alone and B by foreign id alone. Their CPF is null in both
        // rows, which the queries with missing documents depend on.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.mdfe_ciot (id_mdfe, cnpj_responsavel_ciot, registro_ciot) values (%1, '1', 123456789012);"
            "insert into kaldo_fis.mdfe_seguro (id_mdfe_seguro, id_mdfe, responsavel_seguro, numero_apolice) values (50, %1, 1, 'AP-1');"
            "insert into kaldo_fis.mdfe_seguro_averbacao (id_mdfe_seguro, numero_averbacao) values (50, 'AV-1');"
            "insert into kaldo_fis.mdfe_contratante (id_mdfe, cnpj_contratante, cpf_contratante, id_estrangeiro, nome_contratante)"
            " values (%1, '12.345.678/0001-95', null, null, 'A'), (%1, null, null, 'EXT-1', 'B')").arg(kMdfe));
        // A double holds integers exactly up to 2^53, about 9.007e15, so this 12-digit number is
        // still told apart from its neighbour ending in 13.
        QVERIFY(ExisteCiot(kMdfe, 123456789012.0));
        QVERIFY(!ExisteCiot(kMdfe, 123456789013.0));
        // The same CIOT under another manifest is no duplicate.
        QVERIFY(!ExisteCiot(kMdfe + 1, 123456789012.0));
        QVERIFY(!ExisteCiot(kMdfe, QVariant()));
        // This query returns the id of the insurance row that holds the policy, not just yes or
        // no.
        QCOMPARE(SeguroDaApolice(kMdfe, QStringLiteral("AP-1")), std::optional<qlonglong>(50));
        QVERIFY(!SeguroDaApolice(kMdfe, QStringLiteral("AP-2")));
        QVERIFY(ExisteAverbacao(50, QStringLiteral("AV-1")));
        QVERIFY(!ExisteAverbacao(50, QStringLiteral("AV-2")));
        QVERIFY(ExisteContratante(kMdfe, QStringLiteral("12.345.678/0001-95"), {}, {}));
        QVERIFY(ExisteContratante(kMdfe, {}, {}, QStringLiteral("EXT-1")));
        // One matching document is enough: 99 and 98 fit no row, but EXT-1 finds contractor B.
        QVERIFY(ExisteContratante(kMdfe, QStringLiteral("99"), QStringLiteral("98"), QStringLiteral("EXT-1")));
        // Rows without a CPF must not match a contractor given without one.
        QVERIFY(!ExisteContratante(kMdfe, QStringLiteral("99"), QString(), QString()));
        // Without any document there is nothing to match, so the answer is no although the
        // manifest has contractors.
        QVERIFY(!ExisteContratante(kMdfe, {}, {}, {}));
    }

    // Covers the payer descriptions, the growth of the complementary text and the check for an
    // empty endorsement number.
    void responsavelEAverbacao()
    {
        // Codes 1 and 4 share one description and 2 and 5 share the other. Code 3 and null give an
        // empty optional rather than an empty text.
        QCOMPARE(DescricaoResponsavel(1), std::optional<QString>(QStringLiteral("Emitente do MDF-e")));
        QCOMPARE(DescricaoResponsavel(4), std::optional<QString>(QStringLiteral("Emitente do MDF-e")));
        QCOMPARE(DescricaoResponsavel(2), std::optional<QString>(QStringLiteral("Tomador de Serviço")));
        QCOMPARE(DescricaoResponsavel(5), std::optional<QString>(QStringLiteral("Tomador de Serviço")));
        QVERIFY(!DescricaoResponsavel(3));
        QVERIFY(!DescricaoResponsavel(QVariant()));
        // Feeds each result into the next call. 111 is appended, the number made of twenty zeros
        // leaves the text as it was, and 222 follows 111 with no gap or trace between them.
        QString info = QStringLiteral("CARGA");
        info = InformacaoComAverbacao(info, QStringLiteral("111"));
        info = InformacaoComAverbacao(info, QStringLiteral("00000000000000000000"));
        info = InformacaoComAverbacao(info, QStringLiteral("222"));
        QCOMPARE(info, QStringLiteral("CARGA NUMERO DE AVERBACAO: 111 NUMERO DE AVERBACAO: 222"));
        // The returned text is the refusal, so an empty optional means the number is accepted.
        // Blanks and null are both refused.
        QCOMPARE(ValidarAverbacao(QStringLiteral("  ")), std::optional<QString>(QStringLiteral("Atenção! É obrigatório informar a averbação!")));
        QVERIFY(ValidarAverbacao(QVariant()));
        QVERIFY(!ValidarAverbacao(QStringLiteral("1")));
    }

    // Each refusal row departs from an acceptable payment just enough to reach its own check. The
    // expected number also fixes the order of the checks, because the first failing one is
    // reported.
    void checagensPagamento_data()
    {
        QTest::addColumn<QVariant>("responsavel");
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<QVariant>("frete");
        QTest::addColumn<QVariant>("banco");
        QTest::addColumn<QVariant>("agencia");
        QTest::addColumn<QVariant>("cnpj");
        QTest::addColumn<QVariant>("pix");
        QTest::addColumn<QVariant>("contrato");
        QTest::addColumn<int>("passo");
        // Short names keep the rows readable: n is null and the others are acceptable values. Type
        // 0 is a real type, so it must not be taken for a missing one.
        const QVariant n, r = 10, t = 0, f = 1000.0, b = 1, ag = QStringLiteral("1234"), c = 1000.0;
        const QVariant cnpjOk = QStringLiteral("11.222.333/0001-81");
        const QVariant pix = QStringLiteral("chave@pix");
        QTest::newRow("1 no payer") << n << t << f << b << ag << n << n << c << 1;
        QTest::newRow("2 no type") << r << n << f << b << ag << n << n << c << 2;
        QTest::newRow("3 no freight") << r << t << n << b << ag << n << n << c << 3;
        // An agency of one blank counts as missing, which leaves the payee without bank, agency or
        // IPEF.
        QTest::newRow("4 nothing for the payee") << r << t << f << n << QVariant(QStringLiteral(" ")) << n << n << c << 4;
        // A PIX key does not stand on its own; it has to accompany a bank or an IPEF.
        QTest::newRow("4 PIX alone") << r << t << f << n << n << n << pix << c << 4;
        // Bank with agency and IPEF exclude each other, even when the PIX key is present.
        QTest::newRow("5 bank, agency and IPEF") << r << t << f << b << ag << cnpjOk << pix << c << 5;
        QTest::newRow("7 agency without bank") << r << t << f << n << ag << n << n << c << 7;
        QTest::newRow("8 bank without agency") << r << t << f << b << n << n << n << c << 8;
        QTest::newRow("9 IPEF without PIX") << r << t << f << n << n << cnpjOk << n << c << 9;
        // Differs from the valid number in its last check digit, 82 instead of 81. The PIX key is
        // given so that step 9 passes and the digits are reached.
        QTest::newRow("10 invalid IPEF") << r << t << f << n << n << QVariant(QStringLiteral("11.222.333/0001-82")) << pix << c << 10;
        QTest::newRow("11 no contract") << r << t << f << b << ag << n << n << n << 11;
        // Zero and null are refused at different steps, 12 and 11.
        QTest::newRow("12 contract 0") << r << t << f << b << ag << n << n << QVariant(0.0) << 12;
        QTest::newRow("bank and agency need no PIX") << r << t << f << b << ag << n << n << c << 0;
        QTest::newRow("IPEF with PIX") << r << t << f << n << n << cnpjOk << pix << c << 0;
        // The PIX key makes up for the missing agency; the same bank without it is refused at step
        // 8.
        QTest::newRow("bank with PIX, no agency") << r << t << f << b << n << n << pix << c << 0;
    }
    void checagensPagamento()
    {
        QFETCH(QVariant, responsavel);
        QFETCH(QVariant, tipo);
        QFETCH(QVariant, frete);
        QFETCH(QVariant, banco);
        QFETCH(QVariant, agencia);
        QFETCH(QVariant, cnpj);
        QFETCH(QVariant, pix);
        QFETCH(QVariant, contrato);
        QFETCH(int, passo);
        // The values fill the argument by position, so their order has to follow the fields of the
        // validator's parameter.
        const auto r = ValidarPagamentoFrete({responsavel, tipo, frete, banco, agencia, cnpj, pix, contrato});
        QCOMPARE(r ? r->passo : 0, passo);
    }

    // Adding needs an open payment and the right to write. Changing needs a row to act on as well,
    // which separates the first two cases.
    void botoesPagamento_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<bool>("somenteLeitura");
        QTest::addColumn<bool>("linhas");
        QTest::addColumn<bool>("incluir");
        QTest::addColumn<bool>("alterar");
        QTest::newRow("open, rows") << "A" << false << true << true << true;
        QTest::newRow("open, empty") << "A" << false << false << true << false;
        QTest::newRow("released") << "F" << false << true << false << false;
        QTest::newRow("right denied") << "A" << true << true << false << false;
    }
    void botoesPagamento()
    {
        QFETCH(QString, situacao);
        QFETCH(bool, somenteLeitura);
        QFETCH(bool, linhas);
        QFETCH(bool, incluir);
        QFETCH(bool, alterar);
        const auto b = BotoesPagamento(situacao, somenteLeitura, linhas);
        QCOMPARE(b.incluir, incluir);
        QCOMPARE(b.alterar, alterar);
        // Deleting follows the same rule as changing, so the table has no column of its own for
        // it.
        QCOMPARE(b.excluir, alterar);
    }

    // The expected text is empty when the payment may close. The sums tolerate a difference of one
    // cent in either direction.
    void fechamento_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<double>("contrato");
        QTest::addColumn<double>("adiantamento");
        QTest::addColumn<QList<double>>("comps");
        QTest::addColumn<QList<double>>("parc");
        QTest::addColumn<QString>("texto");
        const QString comp = QStringLiteral("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!");
        const QString falta = QStringLiteral("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!");
        const QString soma = QStringLiteral("Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!");
        // 600 + 399.99 = 999.99, one cent below the contract of 1000, which still closes; two
        // cents below does not.
        QTest::newRow("components off by 0.01 close") << 0 << 1000.0 << 0.0 << QList<double>{600, 399.99} << QList<double>{} << QString();
        QTest::newRow("components above by 0.01 close") << 0 << 1000.0 << 0.0 << QList<double>{600, 400.01} << QList<double>{} << QString();
        QTest::newRow("components off by 0.02") << 0 << 1000.0 << 0.0 << QList<double>{600, 399.98} << QList<double>{} << comp;
        QTest::newRow("no component") << 0 << 1000.0 << 0.0 << QList<double>{} << QList<double>{} << comp;
        // On a term payment the advance counts with the instalments: 200 + 500 + 300 = 1000.
        QTest::newRow("term matching") << 1 << 1000.0 << 200.0 << QList<double>{1000} << QList<double>{500, 300} << QString();
        QTest::newRow("term off by 0.01") << 1 << 1000.0 << 200.0 << QList<double>{1000} << QList<double>{500, 299.99} << QString();
        QTest::newRow("term off by 0.02") << 1 << 1000.0 << 200.0 << QList<double>{1000} << QList<double>{500, 299.98} << soma;
        // The advance of 200 alone would fail the sum too. The missing instalment is looked at
        // first, so its message is the one shown.
        QTest::newRow("term without instalment: missing first") << 1 << 1000.0 << 200.0 << QList<double>{1000} << QList<double>{} << falta;
        QTest::newRow("cash needs no instalment") << 0 << 1000.0 << 0.0 << QList<double>{1000} << QList<double>{} << QString();
    }
    // Components and instalments reach the validator through the tables, found by the payment id,
    // while type, contract and advance are passed as arguments.
    void fechamento()
    {
        QFETCH(int, tipo);
        QFETCH(double, contrato);
        QFETCH(double, adiantamento);
        QFETCH(QList<double>, comps);
        QFETCH(QList<double>, parc);
        QFETCH(QString, texto);
        const qlonglong id = pagamento(contrato, tipo, adiantamento);
        componentes(comps);
        parcelas(parc);
        const auto r = ValidarFechamentoPagamento(id, tipo, contrato, adiantamento);
        // An accepted closing returns no text, which value_or turns into the empty string of the
        // table.
        QCOMPARE(r.value_or(QString()), texto);
    }

    void componenteOculto()
    {
        // A type missing from the code list still counts in the sum.
        pagamento(1000);
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_componentes_pag_frete (id_mdfe_pagamento_frete,"
                                " tipo_componente, valor_componente) values (900, 77, 1000)"));
        // This function answers true when the sum matches, unlike the validators that return an
        // empty optional on success.
        QVERIFY(ValidarValorComponentes(900, 1000));
    }

    // Covers the bare date rule first and then the instalment check built around it. The stored
    // instalment of 2026-12-01 is the date the others are compared with.
    void vencimento()
    {
        pagamento(1000, 1);
        parcelas({500});  // due 2026-12-01
        const QDateTime mesmoDia(QDate(2026, 12, 1), QTime(0, 0));
        // An equal date is accepted; the day before is refused. The second argument, 0, stands for
        // an instalment not stored yet.
        QVERIFY(ValidarVencimentoParcela(900, 0, mesmoDia));
        QVERIFY(!ValidarVencimentoParcela(900, 0, mesmoDia.addDays(-1)));
        const double propria = db->scalar(QStringLiteral("select id_mdfe_pagamento_prazo from kaldo_fis.mdfe_pagamento_prazo")).toDouble();
        // Given its own id, the stored instalment is left out of the comparison. No other remains,
        // so an earlier date passes.
        QVERIFY(ValidarVencimentoParcela(900, propria, mesmoDia.addDays(-1)));
        // Payment 0 has no instalments and so sets no lower limit.
        QVERIFY(ValidarVencimentoParcela(0, 0, mesmoDia.addDays(-1)));
        // Unchanged date of a stored row is not judged again.
        QVERIFY(!ValidarParcela(900, 0, mesmoDia.addDays(-1), mesmoDia.addDays(-1), 10.0));
        // Differs from the call above just in the missing previous date, which is what brings the
        // date rule into play.
        QCOMPARE(ValidarParcela(900, 0, mesmoDia.addDays(-1), QVariant(), 10.0).value_or(QString()),
                 QStringLiteral("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!"));
        QCOMPARE(ValidarParcela(900, 0, QVariant(), QVariant(), 10.0).value_or(QString()),
                 QStringLiteral("É necessário informar a Data de Vencimento. Por favor, verifique!"));
        // Null and zero have separate messages, so the value has to be tested for null before it
        // is compared with zero.
        QCOMPARE(ValidarParcela(900, 0, mesmoDia, QVariant(), QVariant()).value_or(QString()),
                 QStringLiteral("É necessário informar o Valor Parcela. Por favor, verifique!"));
        QCOMPARE(ValidarParcela(900, 0, mesmoDia, QVariant(), 0.0).value_or(QString()),
                 QStringLiteral("O Valor Parcela deve ser maior que Zero. Por favor, verifique!"));
    }

    // The arguments are type, value and description. A missing description is refused for type 99
    // and accepted for type 1.
    void componente()
    {
        QCOMPARE(ValidarComponente({}, 1.0, {}).value_or(QString()),
                 QStringLiteral("É necessário informar o Tipo do Componente. Por favor, verifique!"));
        QCOMPARE(ValidarComponente(1, {}, {}).value_or(QString()),
                 QStringLiteral("É necessário informar o Valor do Componente. Por favor, verifique!"));
        QCOMPARE(ValidarComponente(99, 1.0, {}).value_or(QString()),
                 QStringLiteral("É necessário informar a Descrição. Por favor, verifique!"));
        QVERIFY(!ValidarComponente(99, 1.0, QStringLiteral("PEDÁGIO EXTRA")));
        QVERIFY(!ValidarComponente(1, 1.0, {}));
    }

    void exclusaoDosDetalhes_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("committed") << true;
        QTest::newRow("rolled back") << false;
    }
    // Deletes the children of payment 900 inside a transaction that the test opens. The rolled
    // back row shows that the deletion leaves the commit to its caller.
    void exclusaoDosDetalhes()
    {
        QFETCH(bool, confirma);
        pagamento(1000, 1);
        componentes({600, 400});
        parcelas({500, 500});
        // Payment 901 and its instalment are a control: a deletion that ignored the payment id
        // would take them too.
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_pagamento_frete (id_mdfe_pagamento_frete, id_mdfe) values (901, %1);"
                                "insert into kaldo_fis.mdfe_pagamento_prazo (id_mdfe_pagamento_frete, valor_contrato) values (901, 1)").arg(kMdfe));
        // The transaction has to be on the database object that the tested function uses, or the
        // rollback would not bring the rows back.
        TDatabase &base = TDatabase::Resolve(QStringLiteral("Data_Base"));
        base.StartTransaction();
        ExcluirDetalhesPagamentoFrete(900);
        if (confirma)
            base.Commit();
        else
            base.Rollback();
        // Two components and two instalments were stored, so both tables are expected to hold two
        // rows after a rollback and none after a commit.
        const int esperado = confirma ? 0 : 2;
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_componentes_pag_frete where id_mdfe_pagamento_frete = 900")).toInt(), esperado);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_pagamento_prazo where id_mdfe_pagamento_frete = 900")).toInt(), esperado);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_pagamento_prazo where id_mdfe_pagamento_frete = 901")).toInt(), 1);
    }
};

// Runs on a QCoreApplication, so no widget may be created in these tests.
QTEST_GUILESS_MAIN(TestMDFeComercial)
#include "tst_mdfecomercial.moc"
