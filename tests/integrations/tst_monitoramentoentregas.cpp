// The delivery-monitoring send (layout 'X': the invoiced trip, its
// deliveries, invoices and items), the invoiced-trip cancellation and the
// routing service's release reversal, against the fake services.
#include "EntregasFixtura.h"
#include "LogLinhas.h"

#include "integrations/core/MonitoramentoViagens.h"

#include <QRegularExpression>
#include <QTest>

using namespace EntregasFixtura;
using Op = TMonitoramentoViagens::TOperacao;
using F = FakeEntregas;

namespace {

// Parses a recorded request body so a test can check one member or replace the clock-dependent
// ones. Where the exact bytes matter, the tests compare `r.body` itself.
TJson corpo(const FakePeer::Request &r)
{
    return TJson::parse(r.body.toStdString());
}

// Checks the shape only: both ends are anchored, with three millisecond digits and a literal Z. A
// month of 99 would still match, so goldenBodies also compares the value with the clock.
const QRegularExpression kIso(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"));

} // namespace

// QtTest runs only the private slots. The helpers above them are plain members and never run as
// tests. A test queues its answers and changes its rows first, then opens the form with
// abreEntregas() and acts, so the send reads the prepared state.
class TestMonitoramentoEntregas : public QObject, protected NucleoEntregas
{
    Q_OBJECT

    void envia()
    {
        // Goes through the button's entry point, so login and the whole chain from trip to items
        // run as one action. Tests that need a single step's return value call that step on `m`
        // instead.
        m->ExecutaBotao(Op::Envia, QStringLiteral("Envia"), TRegraMensagem::A, CorLog::Vermelho);
    }
    void cancela()
    {
        // The button path gives back no result here. The tests of a refused or failed cancellation
        // therefore call cancelarViagemFaturada themselves.
        m->ExecutaBotao(Op::Cancela, QStringLiteral("Cancela"), TRegraMensagem::Nenhuma, CorLog::Preto);
    }
    QString id(const QString &sql) { return valor(*db, sql); }
    // The ids the send stores, in one text: trip; deliveries 701, 702;
    // invoices 7501, 7502; items 7601 to 7604.
    QString ids()
    {
        // One numeric column orders the whole text because the key ranges rise: 0, then 701, 7501
        // and 7601 onwards. The coalesce matters because string_agg skips nulls, and a missing id
        // would then shift the later positions. After integrado() the text is
        // 123,E701,E702,N7501,N7502,I7601,I7602,I7603,I7604. The item branch has no filter, so an
        // item added to the fixture would lengthen the text and break the nine-dash comparisons.
        return id(QStringLiteral("select string_agg(coalesce(v, '-'), ',' order by o) from ("
                                 " select 0 o, id_viagem_monitoramento v from kaldo_ven.romaneio where sequencial_romaneio = 700"
                                 " union all select sequencial_pedido, id_entrega_monitoramento from kaldo_ven.pedido"
                                 "  where sequencial_romaneio = 700"
                                 " union all select id_nota_fiscal, id_integracao_monitoramento from kaldo_nfe.nota_fiscal"
                                 "  where id_nota_fiscal in (7501, 7502)"
                                 " union all select id_item_nota, id_integracao_monitoramento from kaldo_nfe.item_nota) t"));
    }
    void integrado()
    {
        // Invoices and items are updated without a filter, so the cancelled invoice 7503 also gets
        // an id, N7503, which the cancellation test relies on. These ids have no hyphen (E701),
        // while the ones the tests queue do (E-701), so a stored value shows where it came from.
        db->exec(QStringLiteral(
            "update kaldo_ven.romaneio set id_viagem_monitoramento = '123' where sequencial_romaneio = 700;"
            "update kaldo_ven.pedido set id_entrega_monitoramento = 'E' || sequencial_pedido where sequencial_romaneio = 700;"
            "update kaldo_nfe.nota_fiscal set id_integracao_monitoramento = 'N' || id_nota_fiscal;"
            "update kaldo_nfe.item_nota set id_integracao_monitoramento = 'I' || id_item_nota;"));
    }

private Q_SLOTS:
    // QtTest calls this pair around each test function and each data row, so ids stored by one row
    // never reach the next.
    void init() { preparaEntregas(); }
    void cleanup() { encerraEntregas(); }

    // ---- Send ------------------------------------------------------------------

    void sendRegistersTheTripItsDeliveriesInvoicesAndItems_data()
    {
        // The reply's success flag may come as a JSON Boolean or as text, and both must lead to
        // the same stored ids, addresses and log rows.
        QTest::addColumn<bool>("sucessoTexto");
        QTest::newRow("success as a Boolean") << false;
        QTest::newRow("success as a string") << true;
    }
    void sendRegistersTheTripItsDeliveriesInvoicesAndItems()
    {
        QFETCH(bool, sucessoTexto);
        entregas->sucessoComoTexto(sucessoTexto);
        entregas->aceita(F::kEnviarViagem, "123");
        // Answers are used up in the order they are queued, and order 702 is posted before 701, so
        // E-702 has to come first. The second argument is raw JSON: 123 goes out as a number,
        // while the escaped quotes make E-702 a string.
        entregas->aceita(F::kEnviarEntrega, "\"E-702\"");
        entregas->aceita(F::kEnviarEntrega, "\"E-701\"");
        abreEntregas();
        envia();
        // On failure the message prints the lines of every colour, which shows how far the send
        // got.
        QVERIFY2(textos(CorLog::Vermelho).isEmpty(), qPrintable(textos().join(QLatin1Char('\n'))));
        // A lookup that finds nothing is a highlighted notice, not an error, and the send goes on
        // to register the trip.
        QVERIFY(textos(CorLog::Destaque).contains(QStringLiteral("Viagem Faturada não encontrada")));
        QCOMPARE(textos().last(), QStringLiteral("Notas Fiscal Concluída"));
        QCOMPARE(linhas.last().cor, CorLog::Verde);

        // The trip's id reaches every delivery address; each invoice goes to
        // its own order's delivery, its items under the invoice's new id.
        QCOMPARE(id(QStringLiteral("select id_viagem_monitoramento from kaldo_ven.romaneio where sequencial_romaneio = 700")),
                 QStringLiteral("123"));
        const auto envios = entregas->requisicoes(F::kEnviarEntrega);
        QCOMPARE(envios.size(), 2);
        for (const auto &r : envios)
            QCOMPARE(r.path, QStringLiteral("/ravex/viagem-faturada/123/entrega"));
        // The delivery lookup also needs the trip's id, so it can only run once the trip has been
        // registered and its id is known.
        QCOMPARE(entregas->requisicoes(F::kLocalizarEntrega).first().path,
                 QStringLiteral("/ravex/viagem-faturada/123/ponto-referencia/"));
        const auto notas = entregas->requisicoes(F::kEnviarNota);
        QCOMPARE(notas.size(), 2);
        // Invoices go out with order 701 first although its delivery was posted second. The
        // pairing therefore has to follow the order each invoice belongs to, not the position of
        // the delivery in the send.
        QCOMPARE(notas[0].path, QStringLiteral("/ravex/viagem-faturada/123/entrega/E-701/nota-fiscal"));
        QCOMPARE(notas[1].path, QStringLiteral("/ravex/viagem-faturada/123/entrega/E-702/nota-fiscal"));
        // No answer was queued for the invoices, so the id comes from the fake service's default
        // reply. It is read back from the database to build the expected item address.
        const QString nota7501 = id(QStringLiteral("select id_integracao_monitoramento from kaldo_nfe.nota_fiscal"
                                                   " where id_nota_fiscal = 7501"));
        const auto itens = entregas->requisicoes(F::kEnviarItemNota);
        QCOMPARE(itens.size(), 4);
        QCOMPARE(itens[0].path, QStringLiteral("/ravex/viagem-faturada/123/entrega/E-701/nota-fiscal/") + nota7501
                                    + QStringLiteral("/item"));
        // The login is not among these calls, so each of them must carry the token that the login
        // returned.
        for (const auto &r : entregas->recursosChamados())
            QCOMPARE(r.header("Authorization"), QByteArray("Bearer ") + F::kTokenValor);
        // A dash stands for a null id, so its absence means all nine ids were stored: one trip,
        // two deliveries, two invoices and four items.
        QVERIFY(!ids().split(QLatin1Char(',')).contains(QStringLiteral("-")));
        QVERIFY(!m->vViagemFaturada);

        // No row for the lookups that found nothing; one per accepted send.
        QStringList identificadores;
        for (const LinhaLog &l : linhasLog(*db))
            identificadores.append(l.identificador);
        // The counts 1, 2, 2 and 4 add up to the nine ids that ids() reads. A send that stored its
        // id without logging, or logged twice, would show up here.
        QCOMPARE(identificadores.count(QStringLiteral("Confirmação de Envio de Viagem Faturada Concluído INCLUSÃO")), 1);
        QCOMPARE(identificadores.count(QStringLiteral("Confirmação de Envio de Entrega Concluído INCLUSÃO")), 2);
        QCOMPARE(identificadores.count(QStringLiteral("Confirmação de Envio de Nota Fiscal Concluído INCLUSÃO")), 2);
        QCOMPARE(identificadores.count(QStringLiteral("Envio Itens da Nota Fiscal Concluído INCLUSÃO")), 4);
        QVERIFY(!identificadores.contains(QStringLiteral("Localiza Viagem Faturada INCLUSÃO")));
    }

    // Pins the bodies down to member order and value type. Most amounts travel as text, with a
    // decimal point in weights and values but a comma in kmEstimado, latitude and longitude, while
    // cubagem is a bare 0.
    void goldenBodies()
    {
        // Each reference gets its own value so that it can be followed into the bodies: TR-70
        // fills both cooperativaId and transportadoraId, VE-1 goes to veiculoId, PR-72 to the
        // delivery's pontoReferenciaId and P-501 to the item's produtoId.
        db->exec(QStringLiteral("update kaldo_fro.proprietario set id_integracao_ravex = 'TR-70';"
                                "update kaldo_fro.equipamento set id_integracao_ravex = 'VE-1' where codigo_equipamento = 7001;"
                                "update kaldo_fin.cliente set id_integracao_ravex = 'PR-72' where codigo_cliente = 72;"
                                "update kaldo_ven.produto set id_integracao_ravex = 'P-501' where sequencial_produto = 7301"));
        entregas->aceita(F::kEnviarViagem, "123");
        entregas->aceita(F::kEnviarEntrega, "\"E-702\"");
        entregas->aceita(F::kEnviarEntrega, "\"E-701\"");
        abreEntregas();
        envia();

        TJson viagem = corpo(entregas->requisicoes(F::kEnviarViagem).first());
        // The Z is quoted in the format, so it is matched as plain text and the stamp is read as
        // local time. That is why the comparison below uses currentDateTime().
        const QDateTime inicio = QDateTime::fromString(JsonQString(viagem["estimativaInicio"].get<std::string>()),
                                                       QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz'Z'"));
        QVERIFY(kIso.match(JsonQString(viagem["estimativaInicio"].get<std::string>())).hasMatch());
        // The end is the start plus one calendar day, to the millisecond: a start of
        // 2026-03-02T10:20:30.000Z gives an end of 2026-03-03T10:20:30.000Z.
        QCOMPARE(JsonQString(viagem["estimativaFim"].get<std::string>()),
                 inicio.addDays(1).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z'));
        // Sixty seconds either way leaves room for a slow run between building the body and this
        // check.
        QVERIFY(qAbs(inicio.secsTo(QDateTime::currentDateTime())) < 60);
        // The two times change with each run. Once checked, they are replaced by fixed letters so
        // that the rest of the body can be compared as one text; they keep their places after
        // identificador.
        viagem["estimativaInicio"] = "I";
        viagem["estimativaFim"] = "F";
        // The trip's weights are sums over its orders: the gross 1324.5 is 1244.5 from order 701
        // plus 80 from order 702, the same figures the two delivery bodies carry.
        QCOMPARE(JsonSerializado(viagem),
                 QStringLiteral("{\"identificador\":\"700\",\"estimativaInicio\":\"I\",\"estimativaFim\":\"F\","
                                "\"temperaturaMinima\":\"0\",\"temperaturaMaxima\":\"0\",\"produto\":\"\",\"observacoes\":\"\","
                                "\"tipo\":\"DIS\",\"pesoBrutoTotal\":\"1324.5\",\"pesoLiquidoTotal\":\"1288.5\","
                                "\"valor\":\"2630.75\",\"numeroOrdemCarregamento\":\"\",\"kmEstimado\":\"350,5\","
                                "\"quantidadeCaixas\":\"17\",\"possuiOrdemEspecial\":false,\"divisaoEmpresarial\":\"0\","
                                "\"computarIndicador\":true,\"origemId\":\"0\",\"destinoId\":\"0\",\"tabelaFreteId\":\"0\","
                                "\"motoristaId\":\"0\",\"embarcadorId\":\"EMB-9\",\"unidadeId\":\"UN-3\","
                                "\"cooperativaId\":\"TR-70\",\"transportadoraId\":\"TR-70\",\"veiculoId\":\"VE-1\","
                                "\"viagemPlanejadaId\":\"0\",\"projetoId\":\"0\"}"));

        // Last loaded, first delivered: order 702 at its delivery place.
        const auto envios = entregas->requisicoes(F::kEnviarEntrega);
        // Compared as raw bytes, so the accents and the apostrophe in the town's name must arrive
        // as unescaped UTF-8. The dates without a value are sent as null, not left out. The
        // sequence is 1 because it counts deliveries in sending order, not by order number.
        QCOMPARE(QString::fromUtf8(envios[0].body),
                 QStringLiteral("{\"sequencia\":\"1\",\"quantidadeEstimadaNotasFiscais\":\"1\",\"latitude\":\"-14,7012\","
                                "\"longitude\":\"-47,5234\",\"dataEstimadaInicioEntrega\":null,\"dataEstimadaFimEntrega\":null,"
                                "\"pesoBruto\":\"80\",\"pesoLiquido\":\"78.5\",\"cubagem\":0,\"tipoCliente\":\"Empório\","
                                "\"cidade\":\"São João d'Aliança/GO\",\"bairro\":\"Zona Rural\",\"pontoReferenciaId\":\"PR-72\","
                                "\"agendamentoDataHora\":null}"));
        // The cancelled invoice weighs in the order's sums, as the sums take every invoice.
        QCOMPARE(corpo(envios[1])["pesoBruto"], TJson("1244.5"));
        QCOMPARE(corpo(envios[1])["cidade"], TJson("São Paulo/SP"));

        const auto notas = entregas->requisicoes(F::kEnviarNota);
        // numeroPedido carries the id the service gave the delivery, E-701, not the order number
        // 701. The invoice's own gross weight is 1234.5, so the other 10 in the order's 1244.5
        // come from the cancelled invoice.
        QCOMPARE(QString::fromUtf8(notas[0].body),
                 QStringLiteral("{\"sequencia\":\"1\",\"numero\":\"1001\",\"serie\":\"1\",\"tipoOperacao\":\"E\","
                                "\"estimativaInicio\":null,\"estimativaFim\":null,\"pesoBruto\":\"1234.5\",\"pesoLiquido\":\"1200\","
                                "\"cubagem\":0,\"valor\":\"2500.75\",\"quantidadeCaixas\":\"14\",\"observacoes\":null,"
                                "\"numeroOrdem\":null,\"ordemEspecial\":false,\"numeroCte\":\"88\","
                                "\"dataEmissaoCte\":\"2026-03-02T10:20:30.000Z\",\"valorCte\":\"350.5\",\"remetenteId\":\"EMB-9\","
                                "\"quantidadeEstimadaItens\":\"3\",\"gerenteId\":0,\"supervisorId\":0,\"vendedorId\":0,"
                                "\"numeroPedido\":\"E-701\"}"));
        // Invoice 1002 has no CT-e, and its three members must then be absent altogether, unlike
        // observacoes or numeroOrdem, which are sent as null.
        const TJson semCte = corpo(notas[1]);
        for (const char *membro : {"numeroCte", "dataEmissaoCte", "valorCte"})
            QVERIFY(!semCte.contains(membro));
        QCOMPARE(semCte["quantidadeEstimadaItens"], TJson("1"));
        QCOMPARE(semCte["numeroPedido"], TJson("E-702"));

        // referenciaItem is 501 although the product's row key is 7301, so the two must not be
        // swapped. Only produtoId uses the reference stored in id_integracao_ravex.
        QCOMPARE(QString::fromUtf8(entregas->requisicoes(F::kEnviarItemNota).first().body),
                 QStringLiteral("{\"sequencia\":\"1\",\"referenciaItem\":\"501\",\"descricaoItem\":\"Picanha\",\"unidade\":\"KG\","
                                "\"valorUnitario\":\"59.9\",\"quantidade\":\"10\",\"pesoBruto\":\"12.5\",\"pesoLiquido\":\"12\","
                                "\"prioridade\":\"1\",\"validoAte\":null,\"dataFabricacao\":null,\"produtoId\":\"P-501\"}"));
    }

    // Having an id skips the post, not the lookup: the trip is looked up once and each delivery
    // once, while invoices and items have no lookup at all.
    void entitiesWithIdsGetNoticesAndOnlyTheLookupsRun()
    {
        integrado();
        entregas->responde(F::kLocalizarViagem, 200, "{\"success\":true,\"data\":{\"id\":123}}");
        abreEntregas();
        envia();
        QVERIFY(textos(CorLog::Vermelho).isEmpty());
        // The order of the lines shows the path of the send: the trip, then for orders 702 and 701
        // the lookup's notice followed by the order's own, then each invoice with its items. That
        // makes 1 + 4 + 4 + 2 = 11 lines.
        QCOMPARE(textos(CorLog::Destaque),
                 (QStringList{"Viagem já está integrado com Ravex", "Entrega não encontrada",
                              "Entrega do pedido: 702 já está integrado com Ravex", "Entrega não encontrada",
                              "Entrega do pedido: 701 já está integrado com Ravex",
                              "Nota Fiscal Documento: 1001 Série: 1 já está integrado com Ravex",
                              "Item Nota Fiscal: 7601 já está integrado com Ravex",
                              "Item Nota Fiscal: 7602 já está integrado com Ravex",
                              "Item Nota Fiscal: 7603 já está integrado com Ravex",
                              "Nota Fiscal Documento: 1002 Série: 1 já está integrado com Ravex",
                              "Item Nota Fiscal: 7604 já está integrado com Ravex"}));
        QCOMPARE(textos().last(), QStringLiteral("Notas Fiscal Concluída"));
        const auto chamados = entregas->recursosChamados();
        // One trip lookup plus two delivery lookups. Any post would raise this count.
        QCOMPARE(chamados.size(), 3);
        QCOMPARE(chamados[0].path, QStringLiteral("/ravex/viagem-faturada/identificador/700"));
        QCOMPARE(chamados[0].method, QByteArray("GET"));
        QVERIFY(chamados[0].body.isEmpty());
        QCOMPARE(entregas->requisicoes(F::kLocalizarEntrega).size(), 2);
        QCOMPARE(textos(CorLog::Verde).first(), QStringLiteral("Viagem Faturada encontrada"));
        // The trip's row is still the last one although two delivery lookups ran after it, because
        // a lookup that finds nothing writes no row.
        const LinhaLog achada = linhasLog(*db).last();
        QCOMPARE(achada.identificador, QStringLiteral("Localiza Viagem Faturada INCLUSÃO"));
        QCOMPARE(achada.chave, QStringLiteral("700"));
        // The GET itself has an empty body, yet the log row keeps an empty JSON object as what was
        // sent.
        QCOMPARE(achada.envio, QStringLiteral("{}"));
    }

    // A lookup that finds the trip or a delivery the send was about to
    // register: its id, wherever the answer carries it, is stored and
    // nothing is posted; found without an id, the send stops and posts
    // nothing; a delivery id another order already holds is not taken.
    void aFoundTripOrDeliveryIsStoredNotPostedAgain_data()
    {
        // Each row plants one lookup answer, on the trip's route or on the delivery's, and states
        // the ids stored, the number of posts and the red line expected from it.
        QTest::addColumn<QString>("rota");
        QTest::addColumn<QByteArray>("achado");
        QTest::addColumn<QString>("ids");         // as ids() reads them after the send
        QTest::addColumn<int>("viagensEnviadas");
        QTest::addColumn<int>("entregasEnviadas");
        QTest::addColumn<QString>("vermelha");    // empty: the send ends well
        const QString naoFoi = QStringLiteral("-,-,-");
        // With the trip found, its post is skipped and 321 is stored, but both deliveries are
        // still posted and take the queued ids.
        QTest::newRow("trip: data is the id") << F::kLocalizarViagem << QByteArray("{\"success\":true,\"data\":\"321\"}")
                                              << "321,E-701,E-702" << 0 << 2 << QString();
        QTest::newRow("trip: id inside data") << F::kLocalizarViagem
                                              << QByteArray("{\"success\":true,\"data\":{\"id\":321}}")
                                              << "321,E-701,E-702" << 0 << 2 << QString();
        QTest::newRow("trip: the reply's id") << F::kLocalizarViagem << QByteArray("{\"success\":true,\"id\":321}")
                                              << "321,E-701,E-702" << 0 << 2 << QString();
        // A trip that exists but cannot be named must not be posted again, and its deliveries have
        // no address without its id. The send therefore stops with nothing posted or stored.
        QTest::newRow("trip: no id") << F::kLocalizarViagem << QByteArray("{\"success\":true,\"data\":{}}") << naoFoi << 0
                                     << 0
                                     << "Atenção! A Viagem Faturada foi encontrada sem identificador na resposta, "
                                        "verifique no console de integração";
        // Order 702 is looked up first and takes E-9, so only 701 is posted. It receives the first
        // queued answer, E-702, which is why the stored id does not match the order's number.
        QTest::newRow("delivery: id inside data") << F::kLocalizarEntrega
                                                  << QByteArray("{\"success\":true,\"data\":{\"id\":\"E-9\"}}")
                                                  << "123,E-702,E-9" << 1 << 1 << QString();
        // The trip was already registered when the delivery lookup failed to give an id, so 123
        // stays stored. The send stops at the first delivery and posts none.
        QTest::newRow("delivery: no id") << F::kLocalizarEntrega << QByteArray("{\"success\":true,\"data\":{}}")
                                         << "123,-,-" << 1 << 0
                                         << "Atenção! A Entrega foi encontrada sem identificador na resposta, "
                                            "verifique no console de integração";
    }
    void aFoundTripOrDeliveryIsStoredNotPostedAgain()
    {
        QFETCH(QString, rota);
        QFETCH(QByteArray, achado);
        QFETCH(QString, ids);
        QFETCH(int, viagensEnviadas);
        QFETCH(int, entregasEnviadas);
        QFETCH(QString, vermelha);
        entregas->responde(rota, 200, achado);
        entregas->aceita(F::kEnviarViagem, "123");
        entregas->aceita(F::kEnviarEntrega, "\"E-702\"");
        entregas->aceita(F::kEnviarEntrega, "\"E-701\"");
        abreEntregas();
        envia();
        // An empty expectation has to become an empty list. A list holding one empty string would
        // not equal the result of a send without red lines.
        QCOMPARE(textos(CorLog::Vermelho), vermelha.isEmpty() ? QStringList{} : QStringList{vermelha});
        QCOMPARE(m->vErro, !vermelha.isEmpty());
        QCOMPARE(entregas->requisicoes(F::kEnviarViagem).size(), viagensEnviadas);
        QCOMPARE(entregas->requisicoes(F::kEnviarEntrega).size(), entregasEnviadas);
        // The fetched column `ids` hides the member function, hence `this->`. Sections 0 to 2 are
        // the trip and its two deliveries; invoices and items are left out of the comparison.
        QCOMPARE(this->ids().section(QLatin1Char(','), 0, 2), ids);
    }

    void aDeliveryAnotherOrderHoldsIsNotTaken()
    {
        // Order 701 holds E-9 already; the lookup of 702, sent first, finds E-9.
        db->exec(QStringLiteral("update kaldo_ven.pedido set id_entrega_monitoramento = 'E-9' where sequencial_pedido = 701"));
        // Order 702 may not take E-9 while 701 holds it, so it is posted and stores E-702. Order
        // 701 already has an id and is not posted, which leaves exactly one post. Sharing E-9
        // would send both orders' invoices to the same delivery.
        entregas->responde(F::kLocalizarEntrega, 200, "{\"success\":true,\"data\":{\"id\":\"E-9\"}}");
        entregas->aceita(F::kEnviarViagem, "123");
        entregas->aceita(F::kEnviarEntrega, "\"E-702\"");
        abreEntregas();
        envia();
        QVERIFY2(textos(CorLog::Vermelho).isEmpty(), qPrintable(textos().join(QLatin1Char('\n'))));
        QCOMPARE(entregas->requisicoes(F::kEnviarEntrega).size(), 1);
        QCOMPARE(ids().section(QLatin1Char(','), 0, 2), QStringLiteral("123,E-9,E-702"));
    }

    void aRefusedItemIsARedLineAndTheNextItemIsStillSent()
    {
        integrado();
        // Only invoice 7501 and its three items lose their ids, so the posts are limited to one
        // invoice and items 7601 to 7603, and the queued answers fall on known rows.
        db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set id_integracao_monitoramento = null where id_nota_fiscal = 7501;"
                                "update kaldo_nfe.item_nota set id_integracao_monitoramento = null where id_nota_fiscal = 7501"));
        entregas->aceita(F::kEnviarNota, "\"N-1\"");
        entregas->aceita(F::kEnviarItemNota, "\"I-1\"");
        // The refusal is queued between two acceptances, so it lands on the second item, 7602. An
        // item has nothing depending on it, so the send can go on past it.
        entregas->responde(F::kEnviarItemNota, 200, "{\"success\":false,\"message\":\"Produto desconhecido\"}");
        entregas->aceita(F::kEnviarItemNota, "\"I-3\"");
        abreEntregas();
        envia();
        QCOMPARE(textos(CorLog::Vermelho), QStringList{"{\"success\":false,\"message\":\"Produto desconhecido\"}"});
        QCOMPARE(entregas->requisicoes(F::kEnviarItemNota).size(), 3);
        // The refused item keeps a null id, so a later send will post it again, while the ids
        // accepted before and after it are kept.
        QCOMPARE(id(QStringLiteral("select string_agg(coalesce(id_integracao_monitoramento, '-'), ',' order by id_item_nota)"
                                   " from kaldo_nfe.item_nota where id_nota_fiscal = 7501")),
                 QStringLiteral("I-1,-,I-3"));
        QCOMPARE(id(QStringLiteral("select id_integracao_monitoramento from kaldo_nfe.nota_fiscal where id_nota_fiscal = 7501")),
                 QStringLiteral("N-1"));
        QCOMPARE(textos().last(), QStringLiteral("Notas Fiscal Concluída"));
    }

    void aRefusedTripSendStopsBeforeTheDeliveries()
    {
        entregas->responde(F::kEnviarViagem, 200, "{\"success\":false,\"message\":\"Unidade inválida\"}");
        abreEntregas();
        envia();
        // The red line is the service's reply exactly as received. Unlike a refused item, a
        // refused trip raises vErro and ends the send, since the delivery addresses need the
        // trip's id.
        QCOMPARE(textos(CorLog::Vermelho), QStringList{"{\"success\":false,\"message\":\"Unidade inválida\"}"});
        QVERIFY(m->vErro);
        QVERIFY(entregas->requisicoes(F::kLocalizarEntrega).isEmpty());
        QCOMPARE(ids(), QStringLiteral("-,-,-,-,-,-,-,-,-"));
    }

    void aMissingTripResourceIsReportedAndTheRequestStillAttempted()
    {
        db->exec(QStringLiteral("delete from kaldo_mat.integracao_recurso where nome_recurso = 'enviarViagemFaturada'"));
        abreEntregas();
        envia();
        const QStringList vermelhas = textos(CorLog::Vermelho);
        // The missing resource is reported but does not end the step: the request is still
        // attempted, and its own failure is the third line. Only the beginnings of the last two
        // lines are compared, so their remaining text may vary.
        QCOMPARE(vermelhas.size(), 3);
        QCOMPARE(vermelhas[0], QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"));
        QVERIFY(vermelhas[1].startsWith(QStringLiteral("Atenção, recurso enviarViagemFaturada não parametrizado na API 43")));
        QVERIFY2(vermelhas[2].startsWith(QStringLiteral("Atenção! Falha no Envio de Viagem Faturada - ")), qPrintable(vermelhas[2]));
        QVERIFY(m->vErro);
        QCOMPARE(m->vRecurso, QStringLiteral("enviarViagemFaturada"));
        QVERIFY(entregas->requisicoes(F::kLocalizarEntrega).isEmpty());
    }

    void aTripLookupThatFailsStopsTheSend()
    {
        // An empty array is valid JSON with status 200 but not an object, so it counts as a failed
        // lookup and not as a trip that was not found. Taking it for the latter could register the
        // same trip twice.
        entregas->responde(F::kLocalizarViagem, 200, "[]");
        abreEntregas();
        envia();
        QCOMPARE(textos(CorLog::Vermelho),
                 QStringList{"Atenção! Falha no Localiza Viagem Faturada - [], verifique no console de integração"});
        QVERIFY(entregas->requisicoes(F::kEnviarViagem).isEmpty());
        // After the failure the fields still describe the call that stopped the send: its
        // identifier with the pending ending and the empty object as its body.
        QCOMPARE(m->vIdentificador, QStringLiteral("Localiza Viagem Faturada Pendente"));
        QCOMPARE(m->vJsonEnvio, QStringLiteral("{}"));
    }

    // ---- Cancellation -------------------------------------------------------------

    void cancellationClearsEveryIdAndTheNextSendRegistersThemAgain()
    {
        integrado();
        abreEntregas();
        cancela();
        const auto pedidos = entregas->requisicoes(F::kCancelarViagem);
        QCOMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos[0].method, QByteArray("PUT"));
        // The stored trip id, 123, goes into the address, so the cancellation must read it before
        // clearing it.
        QCOMPARE(pedidos[0].path, QStringLiteral("/ravex/viagem-faturada/123/cancelar"));
        QCOMPARE(pedidos[0].body, QByteArray("{\"motivoId\":20020}"));
        QCOMPARE(textos(CorLog::Verde), QStringList{"Viagem Faturada cancelada com sucesso"});
        QCOMPARE(ids(), QStringLiteral("-,-,-,-,-,-,-,-,-"));
        // The cancelled invoice was never the trip's: its id stays.
        QCOMPARE(id(QStringLiteral("select id_integracao_monitoramento from kaldo_nfe.nota_fiscal where id_nota_fiscal = 7503")),
                 QStringLiteral("N7503"));
        const LinhaLog log = linhasLog(*db).last();
        QCOMPARE(log.identificador, QStringLiteral("Cancelamento Viagem Faturada Concluído INCLUSÃO"));
        // The cancellation's row has an empty key, unlike the trip lookup's row, which is keyed by
        // the trip number 700.
        QCOMPARE(log.chave, QString());
        QCOMPARE(log.envio, QStringLiteral("{\"motivoId\":20020}"));

        // Drops the requests recorded so far so that the counts below cover only the second send.
        // It runs on the same open form, so the cleared ids must be seen without reopening it.
        entregas->peer().clearLog();
        envia();
        QCOMPARE(entregas->requisicoes(F::kEnviarViagem).size(), 1);
        QCOMPARE(entregas->requisicoes(F::kEnviarEntrega).size(), 2);
        QCOMPARE(entregas->requisicoes(F::kEnviarNota).size(), 2);
        QCOMPARE(entregas->requisicoes(F::kEnviarItemNota).size(), 4);
        QVERIFY(!ids().split(QLatin1Char(',')).contains(QStringLiteral("-")));
    }

    void cancellationNotAccepted_data()
    {
        QTest::addColumn<int>("http");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QStringList>("vermelhas");
        // An explicit refusal, here with the flag as text, puts the reply in red. A 500 reply with
        // no success member adds no red line. Neither may clear an id or write a log row.
        QTest::newRow("success false") << 200 << QByteArray("{\"success\":\"false\",\"message\":\"Viagem iniciada\"}")
                                       << QStringList{"{\"success\":\"false\",\"message\":\"Viagem iniciada\"}"};
        QTest::newRow("500 without success") << 500 << QByteArray("{\"message\":\"erro interno\"}") << QStringList();
    }
    void cancellationNotAccepted()
    {
        QFETCH(int, http);
        QFETCH(QByteArray, resposta);
        QFETCH(QStringList, vermelhas);
        integrado();
        const QString antes = ids();
        entregas->responde(F::kCancelarViagem, http, resposta);
        abreEntregas();
        // Runs by hand the steps the button would take, in the order they depend on:
        // parametrization, then login, then the call. The && stops at the first one that fails.
        QVERIFY(m->ValidaParametrizacao(kApi, QStringLiteral("X")) && m->Autenticacao(kApi, QStringLiteral("Authenticate")));
        // The method returns true even though the service did not accept. False is kept for a
        // failure such as the database error in the next test, so a caller cannot take true to
        // mean cancelled.
        QVERIFY(m->cancelarViagemFaturada(kApi, QStringLiteral("cancelarViagemFaturada")));
        QCOMPARE(textos(CorLog::Vermelho), vermelhas);
        QCOMPARE(ids(), antes);
        QCOMPARE(linhasLog(*db).size(), 1);  // the login's
    }

    void aDatabaseFailureHalfWayClearsNothing()
    {
        integrado();
        const QString antes = ids();
        // The trigger has to be created after integrado(), which updates item_nota itself and
        // would otherwise fail. It breaks the clearing only when it reaches the items.
        db->exec(QStringLiteral(
            "create function kaldo_nfe.falha_item() returns trigger language plpgsql as"
            " $$ begin raise exception 'item bloqueado'; end $$;"
            "create trigger item_bloqueado before update on kaldo_nfe.item_nota for each row"
            " execute function kaldo_nfe.falha_item()"));
        abreEntregas();
        QVERIFY(m->ValidaParametrizacao(kApi, QStringLiteral("X")) && m->Autenticacao(kApi, QStringLiteral("Authenticate")));
        QVERIFY(!m->cancelarViagemFaturada(kApi, QStringLiteral("cancelarViagemFaturada")));
        // The ids are the same as before, trip and deliveries included, so the clearing is all or
        // nothing. A partial one would leave items tied to a trip that no longer has an id.
        QCOMPARE(ids(), antes);
        // The service did accept, so the text inside the failure line is its successful reply; the
        // failure itself is local.
        QCOMPARE(textos(CorLog::Vermelho),
                 QStringList{"Atenção! Falha no Cancelamento da Viagem Faturada - {\"success\":true}, verique no console de integração"});
        QCOMPARE(m->vJsonEnvio, QStringLiteral("{\"motivoId\":20020}"));
        // Only the login's row remains: the cancellation leaves no log row when its ids could not
        // be cleared.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_mat.integracao_log")).toInt(), 1);
    }

    // ---- Release reversal (routing service) ------------------------------------

    void releaseReversal_data()
    {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<bool>("resultado");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("linha");
        // The comparison is exact. Only REVERTED resets the trip's status to 0. Another spelling
        // still returns true but leaves 3 and prints a red line, while a reply without the member
        // returns false.
        QTest::newRow("REVERTED") << "R-77" << QByteArray("{\"status\":\"REVERTED\"}") << true << "0"
                                  << "Liberação de Viagem Cancelada";
        QTest::newRow("other letter case") << "R-77" << QByteArray("{\"status\":\"reverted\"}") << true << "3"
                                           << "statuscode: 200 error: {\"status\":\"reverted\"}";
        QTest::newRow("no status") << "R-77" << QByteArray("{\"situacao\":\"REVERTED\"}") << false << "3"
                                   << "Atenção! Falha no Cancelamento da Liberação da Viagem - {\"situacao\":\"REVERTED\"}";
        QTest::newRow("no route id: 0") << QString() << QByteArray("{\"status\":\"REVERTED\"}") << true << "0"
                                        << "Liberação de Viagem Cancelada";
    }
    void releaseReversal()
    {
        QFETCH(QString, rota);
        QFETCH(QByteArray, resposta);
        QFETCH(bool, resultado);
        QFETCH(QString, status);
        QFETCH(QString, linha);
        // The resource's path holds the placeholder :idRoute, which the call replaces with the
        // order's stored route, so R-77 gives /pathfind/rota/R-77/reverter.
        db->exec(QStringLiteral("insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso, id_integracao_recurso,"
                                " stored_procedure) values (41, 'reverterliberacaoViagem', 416, '/pathfind/rota/:idRoute/reverter')"));
        // With no route stored on any order of the trip, the call still goes out, with 0 in place
        // of the route id.
        if (rota.isEmpty())
            db->exec(QStringLiteral("update kaldo_ven.pedido set rota_monitoramento_id = null where sequencial_romaneio = 500"));
        // Starting from 3 makes both outcomes visible: 0 proves the reversal was recorded, and 3
        // proves the status was left alone.
        MonitoramentoFixtura::defineStatus(*db, 500, QStringLiteral("3"));
        const QString caminho = QStringLiteral("/pathfind/rota/%1/reverter").arg(rota.isEmpty() ? QStringLiteral("0") : rota);
        fake->peer().route("POST", caminho, [resposta](const FakePeer::Request &) {
            return FakePeer::Reply{200, resposta, "application/json"};
        });
        abre(1, 500);
        QVERIFY(m->Autenticacao(MonitoramentoFixtura::kApiRotas, QStringLiteral("Authenticate")));
        QCOMPARE(m->ReverterLiberacaoViagem(MonitoramentoFixtura::kApiRotas, QStringLiteral("reverterliberacaoViagem")),
                 resultado);
        QCOMPARE(MonitoramentoFixtura::status(*db, 500), status);
        // Exactly one line is expected in the colour that fits the final status: green when it was
        // reset, red otherwise, even where the method returned true.
        QCOMPARE(textos(status == QLatin1String("0") ? CorLog::Verde : CorLog::Vermelho), QStringList{linha});
        const auto pedidos = fake->peer().requests(caminho);
        QCOMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos[0].body, QByteArray("{}"));
        const auto log = linhasLog(*db);
        if (status == QLatin1String("0")) {
            // The request body is only an empty object, so the log row keeps the full address
            // instead, which is where the route id can be seen.
            QCOMPARE(log.last().envio, fake->url().toString() + caminho);
            QCOMPARE(log.last().identificador,
                     QStringLiteral("Processo de Cancelamento da Liberação de Viagem Concluído INCLUSÃO"));
        } else {
            QCOMPARE(log.size(), 1);  // the login's
        }
        // Checked only when the method returns false: the field then holds the address behind a
        // fixed prefix, so the console can show which call failed.
        if (!resultado)
            QCOMPARE(m->vJsonEnvio, QStringLiteral("Apenas url: ") + fake->url().toString() + caminho);
    }
};

// The class is declared in this source file and uses Q_OBJECT, so its meta-object code is included
// below, after the full declaration.
QTEST_MAIN(TestMonitoramentoEntregas)
#include "tst_monitoramentoentregas.moc"
