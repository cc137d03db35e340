// The card checkout's operations against the fake checkout service: what
// each sends, what each writes into the order and its card history, and
// that every failure comes back as the result.
#include "CheckoutFixtura.h"

#include "integrations/core/Cielo.API.Checkout.h"
#include "integrations/core/IntegracaoRegistro.h"
#include "LogLinhas.h"
#include "support/RelayPeer.h"
#include "support/ScopedSetting.h"
#include "support/TextoAtendente.h"

#include <QTest>

using namespace CheckoutFixtura;

namespace {

// Returns the top-level member names in the order they were written, so callers compare the
// sequence as well as the set. The expected lists are not alphabetical ("Type", "name",
// "description"), so this depends on TJson keeping insertion order. With a sorting JSON type the
// comparisons would fail even on a correct body.
QStringList membros(const QByteArray &corpo)
{
    QStringList nomes;
    const TJson json = TJson::parse(corpo.toStdString());
    for (const auto &m : json.items())
        nomes << QString::fromStdString(m.key());
    return nomes;
}

// Gives the text of a string member. When the member is absent or is not a string, the result is
// the whole document between angle brackets, so a failed QCOMPARE prints the body that was sent.
// This also pins the type: a price sent as the number 20645 instead of the string "20645" does not
// match.
QString membro(const QByteArray &corpo, const char *nome)
{
    const TJson json = TJson::parse(corpo.toStdString());
    return json.contains(nome) && json[nome].is_string() ? QString::fromStdString(json[nome].get<std::string>())
                                                         : QStringLiteral("<%1>").arg(QString::fromStdString(json.dump()));
}

// The result expected from an operation whose resource is not registered. Nothing was sent in that
// case, so there is no reply to interpret.
const QString kVazio = QStringLiteral("Retorno da API vazio. Por favor verifique.");

} // namespace

// Each test drives a TCieloCheckout operation, or one of the database functions and static helpers
// behind it, then checks up to three things: the result string, the requests the fake received,
// and the rows left in the database. Most build their state in the same order: prepara() for the
// API registration and the order, comLink() for an order that already has a link, valores() for an
// amount sent to the card, and tokenValido() when no token request should get in the way.
class TestCheckout : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Declared after db and so destroyed before it, the same order that cleanup() follows
    // explicitly.
    std::unique_ptr<FakeCheckout> fake;

    // Registers the API at the fake's address, without the resources named in semRecursos, and
    // then creates the order. The address is read at the moment of the call, so a test that wants
    // a different fake has to replace it before calling this.
    void prepara(const QStringList &semRecursos = {})
    {
        registraApi(*db, fake->url(), semRecursos);
        pedido(*db);
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and again for every data row, so no row sees
    // the orders, history or request log of another. Tests may therefore alter tables, add
    // triggers or rename things without undoing it.
    void init()
    {
        db = std::make_unique<DbFixture>();
        RegistroFixtura::bancoHost(*db);
        fake = std::make_unique<FakeCheckout>();
    }
    // Runs after each row even when a QCOMPARE has left the test function early, so the clean-up
    // does not depend on the test reaching its end.
    void cleanup()
    {
        fake.reset();
        db.reset();
    }

    // The result is the value rounded to the given number of decimals and written without a
    // separator. Zero keeps one integer digit in front of the decimals, hence "000" for two
    // places, and the sign stays in front, as in "-001".
    void amountsAreCentsDigitsRoundedHalfAwayFromZero_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<QString>("texto");
        QTest::newRow("1234.5") << "1234.5" << 2 << "123450";
        QTest::newRow("zero") << "0" << 2 << "000";
        // An exact tie: rounding half to even would give 0.00 and "000", while rounding away from
        // zero gives 0.01 and "001".
        QTest::newRow("half a cent") << "0.005" << 2 << "001";
        QTest::newRow("negative half") << "-0.005" << 2 << "-001";
        // As a binary double 2.675 is slightly below the tie and would round to 267. The exact
        // decimal rounds to 2.68, so this row fails if the value passes through floating point on
        // its way.
        QTest::newRow("2.675 (no binary fraction)") << "2.675" << 2 << "268";
        QTest::newRow("grams") << "4.0155" << 3 << "4016";
    }
    void amountsAreCentsDigitsRoundedHalfAwayFromZero()
    {
        QFETCH(QString, valor);
        QFETCH(int, decimais);
        QFETCH(QString, texto);
        // The value is pasted into the SQL as text and cast to numeric there, so no C++ double
        // touches it.
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_ven.digitos_decimais(%1::numeric, %2)").arg(valor).arg(decimais))
                     .toString(),
                 texto);
    }

    // The expected texts include their padding, since the order description is built from these
    // columns: 10 characters for the weight mask, 21 for the money mask. The decimal mark is a
    // comma and the group mark a point, the sign sits directly before the number or the currency
    // symbol, and a value too large for the mask fills the field with "#" instead of losing
    // digits.
    void masksWriteAsTheSuitesDatabase_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("texto");
        QTest::newRow("weight") << "2.515" << "9G999D000" << "     2,515";
        QTest::newRow("weight grouped") << "1234.5" << "9G999D000" << " 1.234,500";
        // The mask has only 9s before the decimal mark, so a zero integer part is left blank:
        // ",500" and not "0,500".
        QTest::newRow("weight below one") << "0.5" << "9G999D000" << "      ,500";
        QTest::newRow("weight negative") << "-12.5" << "9G999D000" << "   -12,500";
        QTest::newRow("weight overflow") << "10000" << "9G999D000" << "##########";
        QTest::newRow("money") << "150.65" << "L999G999D00" << "             R$150,65";
        QTest::newRow("money grouped") << "123456.7" << "L999G999D00" << "         R$123.456,70";
        QTest::newRow("money negative") << "-37.04" << "L999G999D00" << "             -R$37,04";
        QTest::newRow("money overflow") << "1000000" << "L999G999D00" << "#####################";
    }
    void masksWriteAsTheSuitesDatabase()
    {
        QFETCH(QString, valor);
        QFETCH(QString, mascara);
        QFETCH(QString, texto);
        // The server's own monetary locale plays no part.
        db->exec(QStringLiteral("set lc_monetary = 'C'"));
        QCOMPARE(db->scalar(QStringLiteral("select kaldo.to_char_br(%1::numeric, '%2')").arg(valor, mascara)).toString(),
                 texto);
    }

    // Follows one link creation from the order to the request body, and from the reply to the
    // order, its history and the two database routines that run afterwards.
    void createLinkSendsTheLinkBodyAndRecordsTheLink()
    {
        prepara();
        tokenValido(*db, *fake);
        QString retorno;
        TCieloCheckout checkout;
        QCOMPARE(checkout.CriarLinkPagamento(kIdPedido, retorno), QStringLiteral("OK"));
        const QList<FakePeer::Request> enviados = fake->requisicoes(FakeCheckout::Rota::CriarLink);
        QCOMPARE(enviados.size(), 1);
        const QByteArray corpo = enviados[0].body;
        // The order of the members is part of the comparison. Updating a link sends the same list
        // without showDescription.
        QCOMPARE(membros(corpo), (QStringList{"Type", "name", "description", "showDescription", "price", "weight",
                                              "shipping", "SoftDescriptor"}));
        QCOMPARE(membro(corpo, "Type"), QStringLiteral("Asset"));
        QCOMPARE(membro(corpo, "name"), QStringLiteral("Pedido (123)"));
        QCOMPARE(membro(corpo, "showDescription"), QStringLiteral("true"));
        // Items 150.6485 + 37.035, plus 10 %: 206.45185.
        QCOMPARE(membro(corpo, "price"), QStringLiteral("20645"));
        // The weight goes out with three decimals and no separator: 2.515 + 1.500 = 4.015, written
        // "4015".
        QCOMPARE(membro(corpo, "weight"), QStringLiteral("4015"));
        QCOMPARE(membro(corpo, "SoftDescriptor"), QStringLiteral("Pedido123"));
        QCOMPARE(QString::fromStdString(TJson::parse(corpo.toStdString())["shipping"].dump()),
                 QStringLiteral("{\"type\":\"Free\"}"));
        // Each line holds the product name in 20 characters, the weight in 10 and the amount in
        // 21, and ends with "|". No comma remains between the lines.
        QCOMPARE(membro(corpo, "description"),
                 QStringLiteral("Picanha maturada esp -      2,515(KG) -              R$150,65|"
                                "Carvão               -      1,500(KG) -               R$37,04|"));
        // This is the token that tokenValido() stored, so the operation reused it instead of
        // asking for a new one.
        QCOMPARE(enviados[0].header("Authorization"), QByteArray("Bearer tok-fixo"));

        // estadoPedido() is read by position throughout these tests: two state letters, of which
        // the second is the card's, then the link id, the link address and the order number. The
        // order number is still empty here, because creating a link does not bring one.
        QCOMPARE(estadoPedido(*db),
                 (QStringList{"E", "P", "lnk-1", "https://pag.example/lnk-1", ""}));
        const QList<Historico> h = historico(*db);
        QCOMPARE(h.size(), 1);
        QCOMPARE(h[0].operacao, QStringLiteral("A"));
        QCOMPARE(h[0].status, 1);
        // The history amount is not the 206.45 that was sent. It comes from the price in the
        // reply, in cents, as the next test shows with its own reply: 2050 is recorded as 20.50.
        QCOMPARE(h[0].valor, QStringLiteral("10.00"));
        QCOMPARE(h[0].vigencia, QStringLiteral("2030-01-02 03:04:05"));
        QCOMPARE(h[0].link, QStringLiteral("https://pag.example/lnk-1"));
        // Creating one link runs each of these two routines exactly once, so a repeated call would
        // show up here as 2.
        QCOMPARE(chamadas(*db, QStringLiteral("inserir_notificacao_link_pgto")), 1);
        QCOMPARE(chamadas(*db, QStringLiteral("atualiza_perc_pre_autorizacao")), 1);
    }

    // When the reply has no expiration, the validity is counted from the moment of the call, and
    // 360 hours make 15 days. The reply here leaves out that member and keeps the id, address and
    // price.
    void linkReplyWithoutExpirationIsValidFor360Hours()
    {
        prepara();
        tokenValido(*db, *fake);
        fake->responde(FakeCheckout::Rota::CriarLink, 201,
                       "{\"id\":\"lnk-2\",\"shortUrl\":\"https://pag.example/lnk-2\",\"price\":\"2050\"}");
        const QDateTime antes = QDateTime::currentDateTime();
        QString retorno;
        QCOMPARE(TCieloCheckout().CriarLinkPagamento(kIdPedido, retorno), QStringLiteral("OK"));
        const QList<Historico> h = historico(*db);
        QCOMPARE(h.size(), 1);
        QCOMPARE(h[0].valor, QStringLiteral("20.50"));
        const QDateTime vigencia = QDateTime::fromString(h[0].vigencia, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The recorded time is read back in whole seconds. If the call starts at 10:00:00.700 and
        // the row says 10:00:00, the recorded time is up to a second before antes + 360 h, hence
        // the second of slack at the lower end. The upper end uses the clock after the call, so a
        // slow run still passes.
        QVERIFY(vigencia >= antes.addSecs(360 * 3600 - 1) && vigencia <= QDateTime::currentDateTime().addSecs(360 * 3600));
    }

    // An update addresses the link stored in the order, lnk-77 from comLink(), through the path.
    // The body is the one used for creation except for showDescription.
    void updateOmitsShowDescription()
    {
        prepara();
        comLink(*db);
        tokenValido(*db, *fake);
        QString retorno;
        QCOMPARE(TCieloCheckout().AtualizarLinkPagamento(kIdPedido, retorno), QStringLiteral("OK"));
        const QList<FakePeer::Request> enviados = fake->requisicoes(FakeCheckout::Rota::AtualizarLink);
        QCOMPARE(enviados.size(), 1);
        QCOMPARE(enviados[0].path, QStringLiteral("/api/public/v1/links/lnk-77"));
        QCOMPARE(membros(enviados[0].body),
                 (QStringList{"Type", "name", "description", "price", "weight", "shipping", "SoftDescriptor"}));
    }

    // No tokenValido() here, so the operation has to fetch a token by itself. The link request
    // carries the very token the fake issued, which is only possible if the token was obtained
    // first, and a single token request is enough.
    void tokenIsRenewedBeforeTheBusinessCall()
    {
        prepara();
        QString retorno;
        QCOMPARE(TCieloCheckout().CriarLinkPagamento(kIdPedido, retorno), QStringLiteral("OK"));
        QCOMPARE(fake->requisicoes(FakeCheckout::Rota::Token).size(), 1);
        QCOMPARE(fake->requisicoes(FakeCheckout::Rota::CriarLink).at(0).header("Authorization"),
                 "Bearer " + fake->tokens().value(0).toUtf8());
    }

    void refusedTokenSendsNoBusinessRequest()
    {
        // This fake expects another password than the one registered, so it refuses the token. It
        // has to replace the default one before prepara(), which registers the address of
        // whichever fake is in place.
        fake = std::make_unique<FakeCheckout>(QStringLiteral("loja"), QStringLiteral("outra-senha"));
        prepara();
        comLink(*db);
        valores(*db, QStringLiteral("150.00"));
        QString retorno;
        QCOMPARE(TCieloCheckout().CapturarTransacao(kIdPedido, retorno), QStringLiteral("Falha ao gerar novo token."));
        // The single request is the refused token request: it is not repeated, and no capture
        // follows it. The one history row is the one valores() wrote.
        QCOMPARE(fake->requisicoes().size(), 1);
        QCOMPARE(historico(*db).size(), 1);
    }

    // The total of the invoice titles decides the capture, not any single title. A total that
    // equals the amount sent adds no query, as with 100.01 + 49.99 = 150.00, and neither does an
    // order without titles. A lower total is sent in cents: 99.99 + 50.00 = 149.99 gives
    // amount=14999. The amount recorded is the one really captured.
    void captureSendsTheInvoiceAmountOnlyWhenItDiffers_data()
    {
        QTest::addColumn<QString>("enviado");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("valor");
        QTest::newRow("lower invoice") << "150.00" << QStringList{"120.00"}
                                       << "/api/public/v2/orders/ord-77/capture?amount=12000" << "120.00";
        QTest::newRow("no titles") << "150.00" << QStringList{} << "/api/public/v2/orders/ord-77/capture" << "150.00";
        QTest::newRow("equal in parts") << "150.00" << QStringList{"100.01", "49.99"}
                                        << "/api/public/v2/orders/ord-77/capture" << "150.00";
        QTest::newRow("one cent less") << "150.00" << QStringList{"99.99", "50.00"}
                                       << "/api/public/v2/orders/ord-77/capture?amount=14999" << "149.99";
    }
    void captureSendsTheInvoiceAmountOnlyWhenItDiffers()
    {
        QFETCH(QString, enviado);
        QFETCH(QStringList, titulos);
        QFETCH(QString, alvo);
        QFETCH(QString, valor);
        prepara();
        comLink(*db);
        valores(*db, enviado, titulos);
        tokenValido(*db, *fake);
        fake->responde(FakeCheckout::Rota::Capturar, 200, "{\"status\":7}");
        QString retorno;
        QCOMPARE(TCieloCheckout().CapturarTransacao(kIdPedido, retorno), QStringLiteral("OK"));
        const QList<FakePeer::Request> enviados = fake->requisicoes(FakeCheckout::Rota::Capturar);
        QCOMPARE(enviados.size(), 1);
        // The target includes the query string, unlike the path used in other tests, so a missing
        // or unexpected amount parameter is noticed.
        QCOMPARE(QString::fromUtf8(enviados[0].target), alvo);
        QCOMPARE(enviados[0].body, QByteArray("{}"));
        const QList<Historico> h = historico(*db);
        // Row 0 is the authorisation that valores() wrote, row 1 the capture. The earlier row is
        // kept and the capture is appended to it.
        QCOMPARE(h.size(), 2);
        QCOMPARE(h[1].operacao, QStringLiteral("V"));
        QCOMPARE(h[1].valor, valor);
        QCOMPARE(h[1].status, 7);
        QCOMPARE(estadoPedido(*db).at(1), QStringLiteral("A"));
    }

    // One cent above the amount sent is enough for the refusal: 100.01 against 100.00. The check
    // comes before any traffic, so not even a token request may appear in the log.
    void invoiceAboveTheAmountSentIsRefused()
    {
        prepara();
        comLink(*db);
        valores(*db, QStringLiteral("100.00"), {QStringLiteral("100.01")});
        tokenValido(*db, *fake);
        QString retorno;
        QCOMPARE(TCieloCheckout().CapturarTransacao(kIdPedido, retorno),
                 QStringLiteral("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de "
                                "Crédito, Verifique."));
        QVERIFY(fake->requisicoes().isEmpty());
    }

    // All rows are answered with HTTP 200, so the status in the body alone decides. 2 and 7
    // succeed and are recorded, 0 succeeds but records nothing, and the other numbers become an
    // error text. The grava column covers the history row and the card's state together, because
    // neither may change without the other.
    void captureStatuses_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<bool>("grava");
        const QString erro = QStringLiteral("Erro ao capturar a transação: ");
        QTest::newRow("0") << QByteArray("{\"status\":0}") << "OK" << false;
        QTest::newRow("1") << QByteArray("{\"status\":1}") << erro + "Transação em processamento" << false;
        QTest::newRow("2") << QByteArray("{\"status\":2}") << "OK" << true;
        QTest::newRow("3") << QByteArray("{\"status\":3}") << erro + "Transação não autorizada" << false;
        QTest::newRow("4") << QByteArray("{\"status\":4}") << erro + "Transação expirada" << false;
        QTest::newRow("5") << QByteArray("{\"status\":5}") << erro + "Transação cancelada pelo logista" << false;
        // The status comes as a string here: numeric text is read like a number, and 6 shares its
        // message with 1. Text that is not a number, as in the "Paid" row, returns the conversion
        // error instead.
        QTest::newRow("6") << QByteArray("{\"status\":\"6\"}") << erro + "Transação em processamento" << false;
        QTest::newRow("7") << QByteArray("{\"status\":7}") << "OK" << true;
        QTest::newRow("8") << QByteArray("{\"status\":8}") << erro + "Transação cancelada pelo cliente" << false;
        QTest::newRow("not numeric") << QByteArray("{\"status\":\"Paid\"}") << "\"Paid\" não é um valor inteiro válido."
                                     << false;
        QTest::newRow("not json") << QByteArray("ok") << "Retorno da API em formato inválido: ok" << false;
    }
    void captureStatuses()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(QString, resultado);
        QFETCH(bool, grava);
        prepara();
        comLink(*db);
        valores(*db, QStringLiteral("150.00"));
        tokenValido(*db, *fake);
        fake->responde(FakeCheckout::Rota::Capturar, 200, resposta);
        QString retorno;
        QCOMPARE(TCieloCheckout().CapturarTransacao(kIdPedido, retorno), resultado);
        // The caller gets the raw reply in every row, including those where the result is an error
        // or the body is not JSON.
        QCOMPARE(QString(retorno), QString::fromUtf8(resposta));
        QCOMPARE(historico(*db).size(), grava ? 2 : 1);
        QCOMPARE(estadoPedido(*db).at(1), grava ? QStringLiteral("A") : QStringLiteral("P"));
    }

    // Status 3 means success for a void, although the same number is an error for a capture, so
    // the two operations cannot share one table of statuses.
    void voidAnswered3CancelsAndACancelledOrderIsRefused()
    {
        prepara();
        comLink(*db);
        valores(*db, QStringLiteral("150.00"));
        tokenValido(*db, *fake);
        fake->responde(FakeCheckout::Rota::Cancelar, 200, "{\"status\":3}");
        QString retorno;
        QCOMPARE(TCieloCheckout().CancelarTransacao(kIdPedido, retorno), QStringLiteral("OK"));
        QCOMPARE(estadoPedido(*db).at(1), QStringLiteral("C"));
        QCOMPARE(historico(*db).last().operacao, QStringLiteral("C"));
        QCOMPARE(historico(*db).last().status, 3);
        // Empties the log so that the check below sees only the second call. That call uses a new
        // TCieloCheckout, so its refusal can rest only on what the first one stored in the
        // database.
        fake->peer().clearLog();
        QCOMPARE(TCieloCheckout().CancelarTransacao(kIdPedido, retorno),
                 QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique."));
        QVERIFY(fake->requisicoes().isEmpty());
    }

    // A 404 for the link's payments has two meanings, depending on the authorisation. Once its
    // validity has ended, the order and the card are cancelled with status 4 and amount zero, and
    // the result is still OK. While it is valid, the same answer is an error, as the next test
    // shows.
    void paymentByLinkExpiredWhileNoLongerValid()
    {
        prepara();
        comLink(*db);
        tokenValido(*db, *fake);
        // Authorisation ended yesterday.
        db->exec(QStringLiteral("insert into kaldo_ven.historico_transacao_cartao (id_historico_transacao_cartao,"
                                " sequencial_pedido, operacao, vigencia_autorizacao, valor, status) values"
                                " (nextval('kaldo_ven.sq_historico_transacao_cartao'), 5001, 'A',"
                                " kaldo.sysdate() - interval '1 day', 150, 1);"
                                "create table public.modo_visto (modo smallint);"
                                "create function public.registra_modo() returns trigger language plpgsql as $$"
                                " begin insert into public.modo_visto values (kaldo_pkg_rpl.replication_mode());"
                                " return new; end $$;"
                                "create trigger registra_modo after update on kaldo_ven.pedido"
                                " for each row execute function public.registra_modo();"
                                "grant all on public.modo_visto to kaldo_user;"));
        // The reply has no body, so the EXPIRED text found in retorno below is written by the
        // module and not by the service.
        fake->responde(FakeCheckout::Rota::PagamentosLink, 404, {});
        QString retorno;
        QCOMPARE(TCieloCheckout().ConsultarPagamentoIDLink(kIdPedido, retorno), QStringLiteral("OK"));
        QVERIFY(retorno.contains(QStringLiteral("EXPIRED")));
        QCOMPARE(fake->requisicoes(FakeCheckout::Rota::PagamentosLink).at(0).path,
                 QStringLiteral("/api/public/v1/links/lnk-77/payments"));
        const QStringList estado = estadoPedido(*db);
        QCOMPARE(estado.at(0), QStringLiteral("C"));
        QCOMPARE(estado.at(1), QStringLiteral("C"));
        QCOMPARE(estado.at(4), QStringLiteral("ord-77"));
        const Historico ultimo = historico(*db).last();
        QCOMPARE(ultimo.status, 4);
        QCOMPARE(ultimo.valor, QStringLiteral("0.00"));
        QCOMPARE(ultimo.operacao, QStringLiteral("C"));
        // The trigger stores the replication mode seen at each update of an order. A lone "1" says
        // two things: the order was updated once, and with mode 1 in force. A second update would
        // give "1,1". The trigger function runs with the rights of the updating role, which is why
        // kaldo_user needs the grant on the table.
        QCOMPARE(db->scalar(QStringLiteral("select string_agg(modo::text, ',') from public.modo_visto")).toString(),
                 QStringLiteral("1"));
    }

    // The counterpart of the expired case: the authorisation from valores() is still valid, so the
    // 404 is reported as an error and both the order and the history stay as they were.
    void paymentByLinkStillValidFailsAndWritesNothing()
    {
        prepara();
        comLink(*db);
        valores(*db, QStringLiteral("150.00"));
        tokenValido(*db, *fake);
        fake->responde(FakeCheckout::Rota::PagamentosLink, 404, {});
        QString retorno;
        QCOMPARE(TCieloCheckout().ConsultarPagamentoIDLink(kIdPedido, retorno),
                 RetornaErroJson(QStringLiteral("Erro ao executar O serviço respondeu HTTP 404 para o pagamento do pedido 123.")));
        QCOMPARE(historico(*db).size(), 1);
        QCOMPARE(estadoPedido(*db).at(1), QStringLiteral("P"));
    }

    void paymentByLinkFailingInsertLeavesNoUpdate()
    {
        prepara();
        comLink(*db);
        valores(*db, QStringLiteral("150.00"));
        tokenValido(*db, *fake);
        // Created after valores(), because that helper inserts into the same history table and the
        // trigger would refuse its row too.
        db->exec(QStringLiteral("create function kaldo_ven.recusa_historico() returns trigger language plpgsql as $$"
                                " begin raise exception 'histórico recusado'; end $$;"
                                "create trigger recusa_historico before insert on kaldo_ven.historico_transacao_cartao"
                                " for each row execute function kaldo_ven.recusa_historico();"));
        QString retorno;
        const QString resultado = TCieloCheckout().ConsultarPagamentoIDLink(kIdPedido, retorno);
        QVERIFY2(resultado.contains(QStringLiteral("histórico recusado")), qPrintable(resultado));
        // All five fields keep their earlier values: when the history insert fails, no change to
        // the order may survive without the row that explains it.
        QCOMPARE(estadoPedido(*db), (QStringList{"E", "P", "lnk-77", "https://pag.example/lnk-77", "ord-77"}));
    }

    // The estado column holds positions 0, 1 and 4 of estadoPedido(). Letter case in the status
    // does not matter. An empty number in the reply keeps the stored ord-77, and a pending payment
    // changes nothing, so even the ord-novo it brings is not stored. Denied and chargeback both
    // cancel the order but leave different card states, R and C.
    void paymentByLinkCodes_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("estado");
        QTest::addColumn<QString>("operacao");
        QTest::newRow("paid") << "Paid" << "ord-novo" << QStringList{"A", "A", "ord-novo"} << "P";
        QTest::newRow("authorized, no number") << "AUTHORIZED" << "" << QStringList{"A", "A", "ord-77"} << "P";
        QTest::newRow("denied") << "Denied" << "ord-novo" << QStringList{"C", "R", "ord-novo"} << "C";
        QTest::newRow("chargeback") << "Chargeback" << "ord-novo" << QStringList{"C", "C", "ord-novo"} << "C";
        QTest::newRow("pending") << "Pending" << "ord-novo" << QStringList{"E", "P", "ord-77"} << "";
    }
    void paymentByLinkCodes()
    {
        QFETCH(QString, status);
        QFETCH(QString, numero);
        QFETCH(QStringList, estado);
        QFETCH(QString, operacao);
        prepara();
        comLink(*db);
        valores(*db, QStringLiteral("150.00"));
        tokenValido(*db, *fake);
        fake->responde(FakeCheckout::Rota::PagamentosLink, 200,
                       QStringLiteral("{\"orders\":[{\"orderNumber\":\"%1\",\"payment\":{\"status\":\"%2\","
                                      "\"price\":2500,\"createdDate\":\"2030-01-01T10:00:00\"}}]}")
                           .arg(numero, status)
                           .toUtf8());
        QString retorno;
        QCOMPARE(TCieloCheckout().ConsultarPagamentoIDLink(kIdPedido, retorno), QStringLiteral("OK"));
        const QStringList lido = estadoPedido(*db);
        QCOMPARE((QStringList{lido[0], lido[1], lido[4]}), estado);
        const QList<Historico> h = historico(*db);
        // An empty operacao marks a status that records nothing, so only the row from valores()
        // may exist.
        if (operacao.isEmpty()) {
            QCOMPARE(h.size(), 1);
            return;
        }
        QCOMPARE(h.size(), 2);
        QCOMPARE(h[1].operacao, operacao);
        // The price of 2500 in the reply is in cents. It replaces the 150.00 that valores()
        // recorded earlier.
        QCOMPARE(h[1].valor, QStringLiteral("25.00"));
        QCOMPARE(h[1].link, QString());
    }

    // An explicit validity decides alone: in the "past" row the delivery date is still ahead and
    // does not help. Only a null validity falls back to the delivery date, and without any link
    // row there is no authorisation at all.
    void authorisationValidity_data()
    {
        QTest::addColumn<QString>("vigencia");
        QTest::addColumn<QString>("entrega");
        QTest::addColumn<bool>("vigente");
        QTest::newRow("no link row") << "" << "" << false;
        QTest::newRow("ahead") << "kaldo.sysdate() + interval '1 minute'" << "null" << true;
        QTest::newRow("past") << "kaldo.sysdate() - interval '1 second'" << "kaldo.sysdate() + interval '1 day'" << false;
        QTest::newRow("null, delivery ahead") << "null" << "kaldo.sysdate() + interval '1 day'" << true;
        QTest::newRow("null, delivery past") << "null" << "kaldo.sysdate() - interval '1 day'" << false;
    }
    void authorisationValidity()
    {
        QFETCH(QString, vigencia);
        QFETCH(QString, entrega);
        QFETCH(bool, vigente);
        prepara();
        if (!vigencia.isEmpty()) {
            // Both values are SQL expressions pasted without quotes, so "null" becomes a real null
            // and the times are computed on the database's own clock. With vigencia empty this
            // step is skipped, which leaves the order without a history row.
            db->exec(QStringLiteral("update kaldo_ven.pedido set data_entrega = %1 where sequencial_pedido = 5001;"
                                    "insert into kaldo_ven.historico_transacao_cartao (id_historico_transacao_cartao,"
                                    " sequencial_pedido, operacao, vigencia_autorizacao, status) values"
                                    " (nextval('kaldo_ven.sq_historico_transacao_cartao'), 5001, 'A', %2, 1)")
                         .arg(entrega, vigencia));
        }
        TBrovalinCheckoutConn conexao;
        QCOMPARE(TCieloCheckout::AutorizacaoVigente(conexao, kIdPedido), vigente);
    }

    void orderReadCountsInstalmentsAndCutsTheLines()
    {
        prepara();
        TBrovalinCheckoutConn conexao;
        QCOMPARE(TCieloCheckout::LerPedido(conexao, kIdPedido).PARCELAS, 3);
        // By issue day: only the range holding day 10 counts, once per 'TIT' species.
        db->exec(QStringLiteral("update kaldo_ven.condicao_pagamento set tipo_pagamento = 'D';"
                                "update kaldo_ven.parcela_condicao set emissao_inicial = (numero_parcela - 1) * 10 + 1,"
                                " emissao_final = numero_parcela * 10;"
                                "insert into kaldo_fin.especie_titulo (id_especie_titulo, codigo_especie) values"
                                " (2, 'TIT'), (3, 'DUP');"));
        // The three ranges become 1-10, 11-20 and 21-30, so day 10 falls only in the first. That
        // one instalment is counted for each of the two 'TIT' species, which gives 2, and the
        // 'DUP' species adds nothing.
        QCOMPARE(TCieloCheckout::LerPedido(conexao, kIdPedido).PARCELAS, 2);
        // 30 lines of 62 characters joined by ",": cut at 512, then "|," made "|".
        db->exec(QStringLiteral("insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido,"
                                " sequencial_produto, expedido, tipo_unidade, quantidade, quantidade_peso, valor_unitario)"
                                " select 60000 + g, 5001, 801, 1, 'K', 1, 1, 1 from generate_series(1, 28) g"));
        const QString descricao = TCieloCheckout::LerPedido(conexao, kIdPedido).DESCRICAO_PRODUTOS;
        // With its comma each line takes 63 characters, and 512 = 8 * 63 + 8. The cut therefore
        // leaves eight whole lines and 8 characters of the ninth. Turning the eight "|," into "|"
        // then removes 8 characters, which gives 504.
        QCOMPARE(descricao.size(), 512 - 8);
        QVERIFY(!descricao.contains(QStringLiteral("|,")));
        // The tail shows that the cut comes before the replacement. In the opposite order the
        // lines would take 62 characters, 512 = 8 * 62 + 16, and the text would end in "Picanha
        // maturada".
        QVERIFY2(descricao.endsWith(QStringLiteral("|Picanha ")), qPrintable(descricao));
    }

    // English and Portuguese words are accepted in any letter case, and a word that is not known
    // gives 0. Codes 0, 1 and 6 leave the order and the history alone, which the empty cartao and
    // operacao columns stand for. Success is recorded as F here, whereas the query by link records
    // it as P.
    void paymentByOrderStatusTexts_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("cartao");
        QTest::addColumn<QString>("operacao");
        QTest::newRow("Paid") << "Paid" << 2 << "A" << "F";
        QTest::newRow("pAgO") << "pAgO" << 2 << "A" << "F";
        QTest::newRow("denied") << "denied" << 3 << "R" << "C";
        QTest::newRow("Expirado") << "Expirado" << 4 << "C" << "C";
        QTest::newRow("voided") << "voided" << 5 << "C" << "C";
        QTest::newRow("Authorized") << "Authorized" << 7 << "A" << "F";
        QTest::newRow("chargeback") << "ChargeBack" << 8 << "C" << "C";
        QTest::newRow("pending") << "pending" << 1 << "" << "";
        QTest::newRow("not finished") << "Not Finished" << 6 << "" << "";
        QTest::newRow("other") << "Whatever" << 0 << "" << "";
    }
    void paymentByOrderStatusTexts()
    {
        QFETCH(QString, texto);
        QFETCH(int, codigo);
        QFETCH(QString, cartao);
        QFETCH(QString, operacao);
        // Checks the mapping alone first, so a wrong code is told apart from a fault in the
        // request or in the writing that follows.
        QCOMPARE(TCieloCheckout::StatusTransacao(texto), codigo);
        prepara();
        comLink(*db);
        tokenValido(*db, *fake);
        fake->responde(FakeCheckout::Rota::ConsultarPedido, 200,
                       QStringLiteral("{\"cart\":{\"items\":[{\"unitPrice\":\"15050\"}]},\"payment\":{\"status\":\"%1\","
                                      "\"createdDate\":\"2030-01-01T10:00:00\",\"finishedDate\":\"2030-01-01T10:05:00\","
                                      "\"brand\":\"Visa\",\"authorizationCode\":\"AUT9\"}}")
                           .arg(texto)
                           .toUtf8());
        QString retorno;
        QCOMPARE(TCieloCheckout().ConsultarPagamentoCheckoutOrderNumber(kIdPedido, retorno), QStringLiteral("OK"));
        QCOMPARE(fake->requisicoes(FakeCheckout::Rota::ConsultarPedido).at(0).path,
                 QStringLiteral("/api/public/v2/orders/ord-77"));
        const QList<Historico> h = historico(*db);
        if (cartao.isEmpty()) {
            QVERIFY(h.isEmpty());
            QCOMPARE(estadoPedido(*db).at(1), QStringLiteral("P"));
            return;
        }
        // valores() is not called in this test, so the history starts empty and the only row is
        // the one written by the query.
        QCOMPARE(h.size(), 1);
        QCOMPARE(h[0].operacao, operacao);
        QCOMPARE(h[0].status, codigo);
        // The amount comes from the first cart item's unitPrice, which arrives as text in cents:
        // "15050" is 150.50.
        QCOMPARE(h[0].valor, QStringLiteral("150.50"));
        // The validity is 15 days after finishedDate, 10:05 on 1 January. Counting from
        // createdDate would give 10:00.
        QCOMPARE(h[0].vigencia, QStringLiteral("2030-01-16 10:05:00"));
        QCOMPARE(h[0].bandeira, QStringLiteral("Visa"));
        QCOMPARE(h[0].autorizacao, QStringLiteral("AUT9"));
        QCOMPARE(estadoPedido(*db).at(1), cartao);
    }

    // A reply without a cart is not an error: the payment is still recorded, with amount zero.
    void paymentByOrderWithoutCartItemHasPriceZero()
    {
        prepara();
        comLink(*db);
        tokenValido(*db, *fake);
        fake->responde(FakeCheckout::Rota::ConsultarPedido, 200, "{\"payment\":{\"status\":\"PAID\"}}");
        QString retorno;
        QCOMPARE(TCieloCheckout().ConsultarPagamentoCheckoutOrderNumber(kIdPedido, retorno), QStringLiteral("OK"));
        QCOMPARE(historico(*db).at(0).valor, QStringLiteral("0.00"));
    }

    // Covers operations that would each change the order in its own way if they went on, so that
    // the check on the registered resource is seen to come before both the sending and the
    // writing.
    void unregisteredResourceSendsAndWritesNothing_data()
    {
        QTest::addColumn<QString>("recurso");
        QTest::newRow("capture") << "CapturarTransacao";
        QTest::newRow("order query") << "ConsultarPagamentoCheckoutOrderNumber";
        QTest::newRow("link deletion") << "ExcluirLinkPagamento";
    }
    void unregisteredResourceSendsAndWritesNothing()
    {
        QFETCH(QString, recurso);
        prepara({recurso});
        comLink(*db);
        valores(*db, QStringLiteral("150.00"));
        // No token was stored for this test, so an operation that asked for one before looking up
        // its resource would leave a request in the log and fail the check below.
        QString retorno;
        TCieloCheckout checkout;
        QString resultado;
        if (recurso == QLatin1String("CapturarTransacao"))
            resultado = checkout.CapturarTransacao(kIdPedido, retorno);
        else if (recurso == QLatin1String("ExcluirLinkPagamento"))
            resultado = checkout.ExcluirLinkPagamento(kIdPedido, retorno);
        else
            resultado = checkout.ConsultarPagamentoCheckoutOrderNumber(kIdPedido, retorno);
        QCOMPARE(resultado, kVazio);
        QVERIFY(fake->requisicoes().isEmpty());
        QCOMPARE(historico(*db).size(), 1);
        QCOMPARE(estadoPedido(*db), (QStringList{"E", "P", "lnk-77", "https://pag.example/lnk-77", "ord-77"}));
    }

    void linkDeletionIsRecordedAfterTheService()
    {
        prepara();
        comLink(*db);
        tokenValido(*db, *fake);
        QString retorno;
        QCOMPARE(TCieloCheckout().ExcluirLinkPagamento(kIdPedido, retorno), QStringLiteral("OK"));
        QCOMPARE(fake->requisicoes(FakeCheckout::Rota::ExcluirLink).size(), 1);
        // Deleting clears the link id and the address and cancels the card's state, but the
        // order's first letter and its order number remain.
        QCOMPARE(estadoPedido(*db), (QStringList{"E", "C", "", "", "ord-77"}));
        QCOMPARE(historico(*db).last().status, 5);
        // A deletion has no amount, so the field reads back empty and not as "0.00".
        QCOMPARE(historico(*db).last().valor, QString());
    }

    // The link's answer lost or spoilt after the service made it: the
    // result tells it in words for the order, and the raw answer stays in
    // the integration log.
    void aLostLinkAnswerIsToldInWordsForTheOrder_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("resultado");
        // Added where the service may have made the link although no usable answer came back, so
        // that the operator checks before repeating. The "500 with words" row goes without it,
        // because there the service did answer and its own message is passed on.
        const QString talvez = QStringLiteral("; o serviço pode já ter atendido a solicitação: confira no painel do "
                                              "checkout antes de repetir");
        const QString erro = QStringLiteral("Erro ao executar ");
        const QString formato = QStringLiteral("Retorno da API em formato inválido: ");
        // Lost answers and HTTP errors come back wrapped by RetornaErroJson, while the two spoilt
        // answers below come back as plain text. The test has to read both forms.
        QTest::newRow("500 with words") << "500 after" << RetornaErroJson(erro + QStringLiteral("falha simulada"));
        QTest::newRow("time-out") << "timeout after"
                                  << RetornaErroJson(erro + "O serviço não respondeu a tempo para o link de pagamento do "
                                                            "pedido 123" + talvez + ".");
        QTest::newRow("dropped") << "drop after"
                                 << RetornaErroJson(erro + "A conexão caiu antes da resposta para o link de pagamento do "
                                                           "pedido 123" + talvez + ".");
        QTest::newRow("garbled") << "garble after"
                                 << formato + "a resposta do serviço para o link de pagamento do pedido 123 não pôde ser "
                                              "lida" + talvez;
        QTest::newRow("cut short") << "cut after 12"
                                   << formato + "a resposta do serviço para o link de pagamento do pedido 123 chegou "
                                                "incompleta" + talvez;
    }
    void aLostLinkAnswerIsToldInWordsForTheOrder()
    {
        QFETCH(QString, falha);
        QFETCH(QString, resultado);
        // A short time-out, so that the row where no answer arrives does not hold up the suite.
        ScopedSetting tempo(QStringLiteral("HttpTimeout"), "1");
        // The relay stands between the module and the fake and spoils the answer only after the
        // fake has handled the request. The API is therefore registered at the relay's address
        // with the fake's path, which is why prepara() is not used here.
        RelayPeer relay(fake->url());
        QUrl url = relay.url();
        url.setPath(fake->url().path());
        registraApi(*db, url);
        pedido(*db);
        tokenValido(*db, *fake);
        const QString caminho = relay.plan(fake->url().path(), QStringLiteral("v1/links ") + falha);
        QString retorno;
        const QString obtido = TCieloCheckout().CriarLinkPagamento(kIdPedido, retorno);
        QCOMPARE(obtido, resultado);
        // One request at the relay and one at the fake: the module does not repeat by itself a
        // creation that may already have been served, since that could make a second link for the
        // same order.
        QCOMPARE(relay.requests(caminho).size(), 1);
        QCOMPARE(fake->requisicoes(FakeCheckout::Rota::CriarLink).size(), 1);
        // Parsed with exceptions turned off, since the result may be plain text. A JSON object
        // yields its message, and anything else is checked as it stands.
        const TJson erro = TJson::parse(obtido.toStdString(), nullptr, false);
        const QString mensagem = erro.is_object() ? QString::fromStdString(erro.value("message", std::string())) : obtido;
        QVERIFY2(textoNaoAtendente(mensagem).isEmpty(), qPrintable(mensagem));
        // Nothing of a link the module could not read is recorded.
        QCOMPARE(estadoPedido(*db).at(2), QString());
        QVERIFY(historico(*db).isEmpty());
        // A spoilt answer's bytes are the log's.
        if (falha.startsWith(QLatin1String("garble")) || falha.startsWith(QLatin1String("cut"))) {
            // Without this check two empty texts would also compare equal on the next line.
            QVERIFY(!retorno.isEmpty());
            QCOMPARE(linhasLog(*db).last().retorno, retorno);
        }
    }

    // An id that is not a number gets the same answer as an order that does not exist, not a
    // conversion error. The empty resultado of the last row means that only part of the message is
    // compared.
    void failuresComeBackAsResults_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("no order") << "sem pedido" << "Pedido não foi encontrado, Verifique.";
        QTest::newRow("not numeric") << "texto" << "Pedido não foi encontrado, Verifique.";
        QTest::newRow("species") << "especie" << "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.";
        QTest::newRow("no link") << "sem link" << "ID Link Checkout Cielo não localizado, Verifique.";
        QTest::newRow("no order number") << "sem order" << "Order Number Link não gerado para o pedido, Verifique.";
        QTest::newRow("database error") << "banco" << "";
    }
    void failuresComeBackAsResults()
    {
        QFETCH(QString, caso);
        QFETCH(QString, resultado);
        prepara();
        tokenValido(*db, *fake);
        QString id = kIdPedido;
        QString retorno;
        TCieloCheckout checkout;
        QString obtido;
        if (caso == QLatin1String("sem pedido"))
            id = QStringLiteral("9999");
        if (caso == QLatin1String("texto"))
            id = QStringLiteral("abc");
        if (caso == QLatin1String("especie"))
            id = QStringLiteral("5002");
        // Renaming the table makes the module's own query fail, which stands for any database
        // error that has to come back as a result instead of escaping as an exception.
        if (caso == QLatin1String("banco"))
            db->exec(QStringLiteral("alter table kaldo_ven.historico_transacao_cartao rename to historico_fora"));
        // The missing order number shows only in the query by order number. The other cases go
        // through the link query, where the order from prepara() has no link yet.
        if (caso == QLatin1String("sem order"))
            obtido = checkout.ConsultarPagamentoCheckoutOrderNumber(id, retorno);
        else
            obtido = checkout.ConsultarLinkPagamento(id, retorno);
        // The wording of a database error belongs to the server and the driver, so only the name
        // of the missing table is looked for.
        if (resultado.isEmpty())
            QVERIFY2(obtido.contains(QStringLiteral("historico_transacao_cartao")), qPrintable(obtido));
        else
            QCOMPARE(obtido, resultado);
        // Every one of these failures is found before any traffic, so the log must hold neither a
        // business request nor a token request.
        QVERIFY(fake->requisicoes().isEmpty());
    }
};

// Runs on QCoreApplication, so the suite needs no display. The .moc include below is required
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestCheckout)
#include "tst_checkout.moc"
