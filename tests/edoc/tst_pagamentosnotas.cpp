// The payment steps of invoicing over the invoices under key 1: the card
// pre-authorisation check and capture through the checkout client, and the
// Supplier Pay revalidation, billing, slip request and cancellation through
// the database package.
#include "BoletosNotasFixtura.h"

#include <QTest>

using namespace BoletosNotas;

namespace {

// Card species 40; Supplier Pay client 61 (entity 61) of credit type 1.
void cadastros(Fixtura &f, int fsda = 0)
{
    // The fsda argument lands in supplier_envio_nfe_fsda of credit type 1; filtrarAutorizada
    // passes 0 and 1, the other tests leave it at 0. The two card species differ in
    // tipo_integracao_api, and species 41 with 0 is there to prove that a card sale outside the
    // checkout is passed over.
    f.db->exec(QStringLiteral(
                   "insert into kaldo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api)"
                   "  values (40, 'Cartão Checkout', 'CT', 1), (41, 'Cartão avulso', 'CT', 0);"
                   "insert into kaldo_fin.tipo_analise_credito (id_tipo_analise_credito, descricao, supplier_envio_nfe_fsda)"
                   "  values (1, 'Supplier', %1);"
                   "insert into kaldo_fin.cliente (codigo_cliente, id_entidade, razao_social, forma_analise_credito,"
                   "  id_tipo_analise_credito) values (61, 61, 'Cliente Supplier', 2, 1)")
                   .arg(fsda));
}

// A card sale: invoice id of 1500.00, order 800 + id with the species,
// the newest card history row with the validity (seconds from the server
// clock), status and value.
void vendaCartao(Fixtura &f, int id, int segundos, int status, const QString &valor, int especie = 40)
{
    // The invoice has to exist before the update below, which would otherwise match no row and
    // leave the total at whatever the fixture gave it.
    f.nota(id, QStringLiteral("A"), especie);
    // The older row is spoilt on purpose: expired, worth 1 and in status 3. A step that read it
    // instead of the newest one would fail the good cases too. For id 201 the rows are 2010 and
    // 2011 on order 1001. A negative number of seconds gives a validity already past, and the
    // value goes in unquoted, so it must be a plain number with a decimal point.
    f.db->exec(QStringLiteral(
                   "update kaldo_nfe.nota_fiscal set valor_total = 1500 where id_nota_fiscal = %1;"
                   "insert into kaldo_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido,"
                   "  operacao, data, vigencia_autorizacao, valor, status)"
                   "  values (%1 * 10, 800 + %1, 'F', kaldo.sysdate() - interval '1 day', kaldo.sysdate() - interval '2 day',"
                   "          1, 3),"
                   "         (%1 * 10 + 1, 800 + %1, 'F', kaldo.sysdate(), kaldo.sysdate() + interval '%2 second', %4, %3)")
                   .arg(id)
                   .arg(segundos)
                   .arg(status)
                   .arg(valor));
}

// Makes an invoice a Supplier Pay sale by addressing it to entity 61, so cadastros has to run
// first. The forma argument is the emission form: 1 by default, 5 in the FS-DA rows of
// filtrarAutorizada.
void vendaSupplier(Fixtura &f, int id, const QString &situacao = QStringLiteral("A"), int forma = 1)
{
    f.nota(id, situacao);
    f.db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set id_entidade_dest = 61, forma_emissao = %2"
                              " where id_nota_fiscal = %1")
                   .arg(id)
                   .arg(forma));
}

// Reads the status back from the table, not from the form. Tests that fetch a column called
// situacao hide this function behind the local variable, hence the calls written ::situacao.
QString situacao(Fixtura &f, int id)
{
    return f.db->scalar(QStringLiteral("select situacao from kaldo_nfe.nota_fiscal where id_nota_fiscal = %1").arg(id)).toString();
}

// Gives the recorded package calls in the order they were made, as in "enviarfaturamento
// 301,enviarfaturamento 302". string_agg over no rows is null, so coalesce turns it into an empty
// text, which compares equal to the QString() the tests expect when nothing was called.
QString chamadas(Fixtura &f)
{
    return f.db->scalar(QStringLiteral("select coalesce(string_agg(rotina || ' ' || id_nota_fiscal, ',' order by id), '')"
                                       " from kaldo_ven_pkg_supplier_pay.chamada")).toString();
}

} // namespace

// Each test builds its own Fixtura, stores the master records and the invoices, opens the form on
// a tab and calls the step directly. Except for the cancellation, which takes the invoice id as an
// argument, the steps walk the ids handed over by EntregarSelecao. Results are read from four
// places: the progress log with its colours, the checkout requests, the recorded package calls and
// the invoice status.
class TestPagamentosNotas : public QObject
{
    Q_OBJECT

private slots:
    // The rows start from one good case, a day of validity left, status 2, 1500 authorised and an
    // OK answer, and change what is needed to break a condition. A broken condition is expected to
    // give a red line and move the invoice from A to P.
    void consultaCartao_data()
    {
        QTest::addColumn<int>("segundos");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("linha");  // empty: no red line
        QTest::addColumn<QString>("situacao");
        const QString expirou = QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido 1001 expirou!");
        const QString status = QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido 1001 está com status (%1)");
        QTest::newRow("vigente, pago, igual") << 86400 << 2 << "1500" << "OK" << "" << "A";
        QTest::newRow("autorizado") << 86400 << 7 << "1500" << "OK" << "" << "A";
        // One second in the past is the nearest expired case, and it cannot turn valid while the
        // test runs. Statuses 2 and 7 both pass while the validity lasts, so these two rows show
        // that expiry stops them all the same.
        QTest::newRow("expirou há um segundo") << -1 << 2 << "1500" << "OK" << expirou << "P";
        QTest::newRow("expirou, autorizado") << -1 << 7 << "1500" << "OK" << expirou << "P";
        // The statuses that refuse the sale although validity and value are good. The clerk reads
        // the description and not the number, so each code is checked with its text.
        const QList<std::pair<int, const char *>> descricoes{
            {1, "Pendente"}, {3, "Negado"}, {4, "Expirado"}, {5, "Cancelado"}, {6, "Não Finalizado"}, {8, "Chargeback"}};
        for (const auto &[codigo, texto] : descricoes)
            QTest::addRow("status %d", codigo) << 86400 << codigo << "1500" << "OK" << status.arg(QString::fromUtf8(texto)) << "P";
        // The invoice of 1500.00 exceeds the 1499.99 authorised by the smallest possible amount,
        // while the equal value in the rows above passes. The message shows both values in
        // Brazilian format, with a point for thousands and a comma for cents.
        QTest::newRow("um centavo acima")
            << 86400 << 2 << "1499.99" << "OK"
            << "O Valor da Nota Fiscal (1.500,00) ultrapassa o valor Pré Autorizado no Cartão de Crédito (1.499,99)" << "P";
        // An answer other than OK is shown to the clerk as it came. The next row expects the same
        // treatment when the consultation raises: its message in red and the invoice in P, with no
        // exception leaving the step.
        QTest::newRow("consulta falha") << 86400 << 2 << "1500" << "Link não encontrado" << "Link não encontrado" << "P";
        QTest::newRow("consulta levanta") << 86400 << 2 << "1500" << "raise" << "Checkout indisponível" << "P";
    }
    void consultaCartao()
    {
        QFETCH(int, segundos);
        QFETCH(int, status);
        QFETCH(QString, valor);
        QFETCH(QString, consulta);
        QFETCH(QString, linha);
        QFETCH(QString, situacao);
        Fixtura f;
        cadastros(f);
        // Answers are keyed by order number, not by invoice id: invoice 201 belongs to order 800 +
        // 201 = 1001. Order 1002 gets no entry and is still expected to pass.
        f.consulta.insert(QStringLiteral("1001"), consulta);
        vendaCartao(f, 201, segundos, status, valor);
        f.nota(202, QStringLiteral("A"), 40);  // the next sale is still checked
        f.nota(203, QStringLiteral("P"), 40);  // not authorised yet: not checked
        f.nota(204, QStringLiteral("A"), 41);  // card without the checkout
        // Gives order 1002, that of invoice 202, a valid authorisation of 1000 in status 2. The
        // total of 202 stays as f.nota set it, and 1000 has to cover it for the invoice to remain
        // in A.
        f.db->exec(QStringLiteral("insert into kaldo_ven.historico_transacao_cartao (id_historico_transacao_cartao,"
                                  " sequencial_pedido, operacao, data, vigencia_autorizacao, valor, status)"
                                  " values (1, 1002, 'F', kaldo.sysdate(), kaldo.sysdate() + interval '1 day', 1000, 2)"));
        TF_eDoc &c = f.abrir(&TF_eDoc::TabSheetRomaneio);
        EntregarSelecao(1, {201, 202, 203, 204});
        c.consultarVendasCartao();
        // The exact list proves two things at once: 203 and 204 were handed over but never reached
        // the checkout, and a refused 201 did not keep 202 from being consulted. It is the same
        // for each row, so the checkout is asked even about an authorisation that has expired.
        QCOMPARE(f.checkout, (QStringList{QStringLiteral("consulta 1001"), QStringLiteral("consulta 1002")}));
        const QStringList log = f.log();
        QCOMPARE(log.first(), QStringLiteral("Integração Vendas Cartão - Consultando Pagamento ...NFe 9201"));
        // A sale that passes logs just its heading, so two good sales make two lines. A refused
        // one puts its reason right below its own heading, at index 1, ahead of the heading of
        // 202.
        if (linha.isEmpty()) {
            QCOMPARE(log.size(), 2);
        } else {
            QCOMPARE(log.at(1), linha);
            QCOMPARE(cor(*c.RichProgresso, linha), Vermelho);
        }
        QCOMPARE(::situacao(f, 201), situacao);
        QCOMPARE(::situacao(f, 202), QStringLiteral("A"));
        QCOMPARE(::situacao(f, 203), QStringLiteral("P"));
    }

    // An OK answer is logged in green behind the integration's prefix. Another answer, or the
    // message of an exception, is logged bare in red and sends the invoice to P.
    void capturaCartao_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QColor>("corLinha");
        QTest::addColumn<QString>("situacao");
        QTest::newRow("OK") << "OK" << "Integração Vendas Cartão - Transação OK" << Verde << "A";
        QTest::newRow("recusada") << "Captura recusada" << "Captura recusada" << Vermelho << "P";
        QTest::newRow("levanta") << "raise" << "Checkout indisponível" << Vermelho << "P";
    }
    void capturaCartao()
    {
        QFETCH(QString, resposta);
        QFETCH(QString, linha);
        QFETCH(QColor, corLinha);
        QFETCH(QString, situacao);
        Fixtura f;
        cadastros(f);
        f.captura.insert(QStringLiteral("1001"), resposta);
        vendaCartao(f, 201, 86400, 2, QStringLiteral("1500"));
        // No card history is added here for order 1002, unlike in consultaCartao, yet its capture
        // is expected to go through.
        f.nota(202, QStringLiteral("A"), 40);
        TF_eDoc &c = f.abrir(&TF_eDoc::TabSheetRomaneio);
        EntregarSelecao(1, {201, 202});
        c.capturarVendasCartao();
        // The log holds a heading and a result for each sale: 0 and 1 belong to 201, 2 and 3 to
        // 202. An OK at index 3 after a refusal at index 1 shows that a failed capture does not
        // end the walk.
        QCOMPARE(f.checkout, (QStringList{QStringLiteral("captura 1001"), QStringLiteral("captura 1002")}));
        const QStringList log = f.log();
        QCOMPARE(log.at(0), QStringLiteral("Integração Vendas Cartão - Atualizando valor da transação ...NFe 9201"));
        QCOMPARE(log.at(1), linha);
        QCOMPARE(cor(*c.RichProgresso, linha), corLinha);
        QCOMPARE(log.at(3), QStringLiteral("Integração Vendas Cartão - Transação OK"));
        QCOMPARE(::situacao(f, 201), situacao);
        QCOMPARE(::situacao(f, 202), QStringLiteral("A"));
    }

    // Unlike the billing, the revalidation lets a failure out as an exception and stops at it. The
    // invoices are in D, the status this step is expected to pick up.
    void revalidacao()
    {
        Fixtura f;
        cadastros(f);
        vendaSupplier(f, 301, QStringLiteral("D"));
        vendaSupplier(f, 302, QStringLiteral("D"));
        TF_eDoc &c = f.abrir(&TF_eDoc::TabSheetRomaneio);
        EntregarSelecao(1, {301, 302});
        c.revalidarPreAutorizacaoSupplierPay();
        QCOMPARE(chamadas(f), QStringLiteral("revalidarpreautorizacao 301,revalidarpreautorizacao 302"));
        QCOMPARE(f.log().mid(0, 3), (QStringList{QStringLiteral("Supplier Pay - Validando Pré-Autorizações...NFe 9301"),
                                                 QString(), QStringLiteral("Supplier Pay - Pré-Autorizações - Ok")}));

        // The earlier calls are deleted first, so that chamadas shows the second run alone. A row
        // in falha names the routine, the invoice and the message with which the package is to
        // fail.
        f.db->exec(QStringLiteral("delete from kaldo_ven_pkg_supplier_pay.chamada;"
                                  "insert into kaldo_ven_pkg_supplier_pay.falha values"
                                  " ('revalidarpreautorizacao', 301, 'Pré-autorização vencida')"));
        QString erro;
        try {
            c.revalidarPreAutorizacaoSupplierPay();
        } catch (const Exception &e) {
            erro = e.Message();
        }
        // If nothing was thrown, erro is still empty and this check fails, so the try block needs
        // no failure of its own.
        QVERIFY2(erro.contains(QStringLiteral("Pré-autorização vencida")), qPrintable(erro));
        // The walk ended at the failure: 302 was not revalidated (a failing
        // call's record goes with its statement).
        QCOMPARE(chamadas(f), QString());
    }

    // Billing and slip request both log a failure in red and go on, but they treat the invoice
    // differently: a refused billing moves it to P, a refused slip request leaves it in A.
    void faturamentoEBoletos()
    {
        Fixtura f;
        cadastros(f);
        vendaSupplier(f, 301);
        vendaSupplier(f, 302);
        f.db->exec(QStringLiteral("insert into kaldo_ven_pkg_supplier_pay.falha values"
                                  " ('enviarfaturamento', 301, 'Faturamento recusado'),"
                                  " ('solicitarboletos', 302, 'Boletos indisponíveis')"));
        TF_eDoc &c = f.abrir(&TF_eDoc::TabSheetRomaneio);
        EntregarSelecao(1, {301, 302});
        c.enviarFaturamentoSupplierPay();
        QCOMPARE(::situacao(f, 301), QStringLiteral("P"));
        QCOMPARE(::situacao(f, 302), QStringLiteral("A"));
        QVERIFY(f.log().contains(QStringLiteral("Faturamento recusado")));
        QCOMPARE(cor(*c.RichProgresso, QStringLiteral("Faturamento recusado")), Vermelho);
        QCOMPARE(cor(*c.RichProgresso, QStringLiteral("Supplier Pay - Faturamento OK")), Verde);

        // Clearing the log keeps the lines of the billing out of the checks on the slip request.
        c.RichProgresso->clear();
        c.solicitarBoletosSupplierPay();  // 301 is in 'P' now: only 302 asks, and fails
        // The one call listed is the billing of 302 from the first step. The failed billing of 301
        // and the failed slip request of 302 left no record, so the slip attempt is seen through
        // its red line instead.
        QCOMPARE(chamadas(f), QStringLiteral("enviarfaturamento 302"));
        QCOMPARE(cor(*c.RichProgresso, QStringLiteral("Boletos indisponíveis")), Vermelho);
        QCOMPARE(::situacao(f, 302), QStringLiteral("A"));
    }

    // Crosses emission form, status and the FS-DA setting of the credit type. An invoice in A is
    // billed with either setting; one in P is billed when its form is 5 and the setting is 1. The
    // row "normal P" has the setting at 1 to show that it does not help an invoice of form 1.
    void filtrarAutorizada_data()
    {
        QTest::addColumn<int>("forma");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<int>("fsda");
        QTest::addColumn<bool>("faturada");
        QTest::newRow("normal A") << 1 << "A" << 0 << true;
        QTest::newRow("normal P") << 1 << "P" << 1 << false;
        QTest::newRow("FS-DA A, envio 0") << 5 << "A" << 0 << true;
        QTest::newRow("FS-DA P, envio 0") << 5 << "P" << 0 << false;
        QTest::newRow("FS-DA P, envio 1") << 5 << "P" << 1 << true;
        QTest::newRow("FS-DA A, envio 1") << 5 << "A" << 1 << true;
    }
    void filtrarAutorizada()
    {
        QFETCH(int, forma);
        QFETCH(QString, situacao);
        QFETCH(int, fsda);
        QFETCH(bool, faturada);
        Fixtura f;
        cadastros(f, fsda);
        vendaSupplier(f, 301, situacao, forma);
        TF_eDoc &c = f.abrir(&TF_eDoc::TabSheetRomaneio);
        EntregarSelecao(1, {301});
        c.enviarFaturamentoSupplierPay();
        QCOMPARE(chamadas(f), faturada ? QStringLiteral("enviarfaturamento 301") : QString());
    }

    // Walks one invoice through the conditions in turn: neither date nor transaction, date alone,
    // both with a failing package, both with a working one, and a repeat. The order matters,
    // because each stage builds on the rows left by the one before.
    void cancelamento()
    {
        Fixtura f;
        cadastros(f);
        vendaSupplier(f, 301, QStringLiteral("C"));
        TF_eDoc &c = f.abrir(&TF_eDoc::TabSheetNFe);
        // No cancellation date, no transaction: nothing to do.
        c.cancelarFaturamentoSupplierPay(301);
        // The updates here need no where clause, as this test has a single invoice. The date alone
        // is not enough: without supplier_codigo_transacao on the order there is still no call and
        // no log line.
        f.db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set data_cancelamento = kaldo.sysdate()"));
        c.cancelarFaturamentoSupplierPay(301);
        QCOMPARE(chamadas(f), QString());
        QCOMPARE(c.RichProgresso->toPlainText(), QString());

        f.db->exec(QStringLiteral("update kaldo_ven.pedido set supplier_codigo_transacao = 'TX1';"
                                  "insert into kaldo_ven_pkg_supplier_pay.falha values ('cancelarfaturamento', 301, 'Cancelamento recusado')"));
        QString erro;
        try {
            c.cancelarFaturamentoSupplierPay(301);
        } catch (const Exception &e) {
            erro = e.Message();
        }
        QVERIFY2(erro.contains(QStringLiteral("Cancelamento recusado")), qPrintable(erro));
        // The status went from C to P although the package's own changes were undone, so the P has
        // to be written outside the work that is rolled back. The check below makes sure the
        // query's database is not left inside an open transaction.
        QCOMPARE(::situacao(f, 301), QStringLiteral("P"));
        QVERIFY(!c.Q_SupplierPayCancelamento.Database().InTransaction());
        // Rolled back: the package's mark and its call are gone.
        QCOMPARE(chamadas(f), QString());
        QVERIFY(f.db->scalar(QStringLiteral("select supplier_pay_data_cancelada from kaldo_nfe.nota_fiscal")).isNull());
        QVERIFY(!c.RichProgresso->toPlainText().contains(QStringLiteral("Supplier Pay - Cancelamento Ok")));

        // With the failure removed, the same call is repeated on the invoice now in P. It has to
        // succeed from there, or a cancellation that failed once could not be tried again.
        f.db->exec(QStringLiteral("delete from kaldo_ven_pkg_supplier_pay.falha"));
        c.RichProgresso->clear();
        c.cancelarFaturamentoSupplierPay(301);
        QCOMPARE(chamadas(f), QStringLiteral("cancelarfaturamento 301"));
        QCOMPARE(f.log(), (QStringList{QStringLiteral("Supplier Pay - Solicitando Cancelamento ..."),
                                       QStringLiteral("Supplier Pay - Cancelamento Ok")}));
        // Done once: the invoice no longer qualifies.
        c.cancelarFaturamentoSupplierPay(301);
        // A second call to the package would read "cancelarfaturamento 301,cancelarfaturamento
        // 301" here.
        QCOMPARE(chamadas(f), QStringLiteral("cancelarfaturamento 301"));
    }

    // Invoice 401 gets neither a card species nor the Supplier Pay client, so none of the six
    // steps finds work. The empty log shows that the headings are written for a qualifying sale
    // and not on entering a step.
    void semVendasNadaRegistra()
    {
        Fixtura f;
        cadastros(f);
        f.nota(401);
        TF_eDoc &c = f.abrir(&TF_eDoc::TabSheetRomaneio);
        EntregarSelecao(1, {401});
        c.revalidarPreAutorizacaoSupplierPay();
        c.consultarVendasCartao();
        c.enviarFaturamentoSupplierPay();
        c.solicitarBoletosSupplierPay();
        c.capturarVendasCartao();
        c.cancelarFaturamentoSupplierPay(401);
        QCOMPARE(c.RichProgresso->toPlainText(), QString());
        QCOMPARE(f.checkout, QStringList{});
        QCOMPARE(chamadas(f), QString());
    }
};

// The form under test has widgets, so this needs the full application object, not the guiless main
// of the parameter and consult line tests.
QTEST_MAIN(TestPagamentosNotas)
#include "tst_pagamentosnotas.moc"
