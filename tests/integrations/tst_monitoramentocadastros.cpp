// The delivery-monitoring master data (layout 'X'): the order send over the
// orders handed over (client type, state and city, client, products, order
// and items), the load send (vehicle type, carrier, vehicle) and the two
// update operations nothing calls, against the fake delivery service.
#include "EntregasFixtura.h"
#include "LogLinhas.h"

#include "integrations/core/MonitoramentoViagens.h"

#include <QTest>

using namespace EntregasFixtura;
using Op = TMonitoramentoViagens::TOperacao;
using F = FakeEntregas;

// Drives the monitoring core against a fake delivery service and checks three traces of each send:
// the requests received, the ids stored in the database, and the coloured lines and log rows. The
// order send registers what has no id yet, in the order client type, state and city, client,
// products, order, items, because later requests carry ids returned by earlier ones. The load send
// does the same for vehicle type, carrier and vehicle. Full sends go through ExecutaBotao; tests
// of one operation first bring the core to the right state through noPedido() or by opening
// queries themselves. Canned replies must be set before the operation that consumes them.
class TestMonitoramentoCadastros : public QObject, protected NucleoEntregas
{
    Q_OBJECT

    void entreguePedidos(const QString &pedidos)
    {
        // Hands over the orders as rows under key 1. The text becomes a PostgreSQL array that is
        // unnested, so "702,701" gives two rows, 702 and 701; it must be a plain comma-separated
        // list of numbers.
        db->exec(QStringLiteral("insert into kaldo.clausula_in (chave, numero) select 1, unnest('{%1}'::numeric[])").arg(pedidos));
    }
    void enviaPedidos()
    {
        m->ExecutaBotao(Op::EnviaPedido, QStringLiteral("Envia Pedido"), TRegraMensagem::Nenhuma, CorLog::Preto);
    }
    void enviaCarga()
    {
        // The vehicle is not an argument: the send takes it from vCodigoEquipamento, which a test
        // has to set after opening the core and before this call.
        m->ExecutaBotao(Op::EnviaCarga, QStringLiteral("Envia Carga"), TRegraMensagem::B, CorLog::Vermelho);
    }
    // A database null comes back as the text "null", which is why the tests compare with that word
    // for columns not filled and for aggregates over no rows.
    QString id(const QString &sql) { return valor(*db, sql); }
    // The core logged in and standing on the order, as the order send leaves it.
    void noPedido(double pedido)
    {
        abreEntregas();
        QVERIFY(m->Autenticacao(kApi, QStringLiteral("Authenticate")));
        // The order number is set before openQuerys, so that the queries open on this order. The
        // item query is not covered; a test that needs it opens it by hand.
        m->vSequencialPedido = pedido;
        m->openQuerys(QStringLiteral("EnviaPedidoRavex"));
    }
    QString situacaoIntegracao(int pedido)
    {
        // Joins three columns per row and then the rows: 'E', 'API' and 'F' read "EAPIF", and a
        // second row would show as "EAPIF,EAPIF". One comparison thus checks the values and that
        // there is a single row. With no row the aggregate is null and the result "null".
        return id(QStringLiteral("select string_agg(situacao_integracao || nome_arquivo || situacao_pedido, ',')"
                                 " from kaldo_ven.pedido_integracao where sequencial_pedido = %1").arg(pedido));
    }

private Q_SLOTS:
    // Runs for each data row as well, so ids stored and replies set by one case do not reach the
    // next.
    void init() { preparaEntregas(); }
    void cleanup() { encerraEntregas(); }

    // ---- Order send -----------------------------------------------------------

    void orderSendRegistersWhatTheServiceDoesNotKnow()
    {
        // Handed over in descending order on purpose: the send must still begin with 701, as the
        // first text line shows further down.
        entreguePedidos(QStringLiteral("702,701"));
        abreEntregas();
        enviaPedidos();
        // On failure this prints all the lines, so the red one can be read in its place among the
        // steps.
        QVERIFY2(textos(CorLog::Vermelho).isEmpty(), qPrintable(textos().join(QLatin1Char('\n'))));
        // The two orders have clients of different types, so each brings its own group and its own
        // client.
        QCOMPARE(entregas->requisicoes(F::kGrupoReferencia).size(), 2);
        QCOMPARE(entregas->requisicoes(F::kPontoReferencia).size(), 2);
        // Product 7301 is known after order 701: order 702 sends none.
        QCOMPARE(entregas->requisicoes(F::kProduto).size(), 2);
        QCOMPARE(entregas->requisicoes(F::kPedido).size(), 2);
        // Items are sent for each order even when their product is already known, so there are
        // three items against two products.
        QCOMPARE(entregas->requisicoes(F::kItemPedido).size(), 3);
        // Counts over whole tables: no client type, product or item may be left without the
        // service's id.
        for (const char *tabela : {"kaldo_fin.tipo_cliente", "kaldo_ven.produto", "kaldo_ven.item_pedido"})
            QCOMPARE(id(QStringLiteral("select count(*) from %1 where id_integracao_ravex is null").arg(QLatin1String(tabela))),
                     QStringLiteral("0"));
        QCOMPARE(id(QStringLiteral("select count(*) from kaldo_ven.pedido where sequencial_romaneio = 700"
                                   " and id_integracao_ravex is not null")),
                 QStringLiteral("2"));
        QCOMPARE(situacaoIntegracao(701), QStringLiteral("EAPIF"));
        QCOMPARE(situacaoIntegracao(702), QStringLiteral("EAPIF"));
        QVERIFY(textos(CorLog::Verde).contains(QStringLiteral("Pedido 701 integrado com sucesso...")));
        // The orders in the database's order: 701 first.
        QCOMPARE(textos().first(), QStringLiteral("Integrando Pedido 701..."));

        // Each item goes under its order's new id.
        const QString pedido701 = id(QStringLiteral("select id_integracao_ravex from kaldo_ven.pedido where sequencial_pedido = 701"));
        // Requests are kept in the order received, so the first item belongs to order 701. Its
        // path needs the id that the service gave that order moments before, which is why an order
        // goes out ahead of its items.
        const auto itens = entregas->requisicoes(F::kItemPedido);
        QCOMPARE(itens[0].path, QStringLiteral("/ravex/pedido/") + pedido701 + QStringLiteral("/item"));
        const auto grupos = entregas->requisicoes(F::kGrupoReferencia);
        QCOMPARE(grupos[0].body, QByteArray("{\"nome\":\"Supermercado\"}"));
        QCOMPARE(QString::fromUtf8(grupos[1].body), QStringLiteral("{\"nome\":\"Empório\"}"));

        // The fake's ids are not fixed in the test, so they are read back from the database and
        // put into the expected body. A match proves that the stored id is the one sent on.
        const QString tipo = id(QStringLiteral("select id_integracao_ravex from kaldo_fin.tipo_cliente where sequencial_tipo_cliente = 31"));
        const QString cidade = id(QStringLiteral("select id_cidade_ravex from kaldo_fin.cliente where codigo_cliente = 71"));
        // The body is compared as text, so member order and formatting count as much as values.
        // Coordinates carry a decimal comma, all values are quoted, and the contact repeats the
        // e-mail address.
        QCOMPARE(QString::fromUtf8(entregas->requisicoes(F::kPontoReferencia).first().body),
                 QStringLiteral("{\"codigo\":\"71\",\"tipoPessoa\":\"F\",\"cnPjCpf\":\"33.444.555/0001-66\","
                                "\"numeroIdentificacao\":\"123.456.789\",\"nome\":\"Mercado Um Ltda\",\"telefone\":\"1132321000\","
                                "\"email\":\"compras@um.test\",\"contato\":\"compras@um.test\",\"endereco\":\"Rua A, 10\","
                                "\"complemento\":\"\",\"bairro\":\"Centro\",\"cep\":\"01310100\",\"latitude\":\"-23,5503\","
                                "\"longitude\":\"-46,6331\",\"grupoReferenciaId\":\"%1\",\"cidadeId\":\"%2\"}")
                     .arg(tipo, cidade));
        const QString cliente = id(QStringLiteral("select id_integracao_ravex from kaldo_fin.cliente where codigo_cliente = 71"));
        // Weights and prices of the order and its items use a decimal point, such as 12.5 and
        // 59.9, while the product's weights below use a comma, such as 1,2. A shared number format
        // would break one of these bodies.
        QCOMPARE(QString::fromUtf8(entregas->requisicoes(F::kPedido).first().body),
                 QStringLiteral("{\"numero\":\"701\",\"estimativaEntrega\":\"2026-03-03T14:30:00.000Z\","
                                "\"dataPedido\":\"2026-03-01T08:00:00.000Z\",\"pesoBruto\":\"12.5\",\"pesoLiquido\":\"12.5\","
                                "\"valorPedido\":\"769\",\"observacoes\":\"Entregar pela manhã\",\"unidadeId\":\"UN-3\","
                                "\"pontoReferenciaId\":\"%1\"}")
                     .arg(cliente));
        const QString produto = id(QStringLiteral("select id_integracao_ravex from kaldo_ven.produto where sequencial_produto = 7301"));
        QCOMPARE(QString::fromUtf8(itens[0].body),
                 QStringLiteral("{\"quantidade\":\"10\",\"valorUnitario\":\"59.9\",\"produtoId\":\"%1\"}").arg(produto));
        QCOMPARE(QString::fromUtf8(entregas->requisicoes(F::kProduto).first().body),
                 QStringLiteral("{\"codigo\":\"501\",\"descricao\":\"Picanha\",\"unidade\":\"KG\",\"pesoLiquido\":\"1,2\","
                                "\"pesoBruto\":\"1,25\"}"));
    }

    void knownEntitiesAreNotSentAndTheIntegrationRowIsSetToE()
    {
        // Gives every entity an id, and the client both its state and city ids, so that no step
        // has anything left to register. The integration row starts at 'P' to show the change of
        // status.
        db->exec(QStringLiteral(
            "update kaldo_fin.tipo_cliente set id_integracao_ravex = 'G' || sequencial_tipo_cliente;"
            "update kaldo_fin.cliente set id_integracao_ravex = 'C' || codigo_cliente, id_uf_ravex = 'U', id_cidade_ravex = 'Z';"
            "update kaldo_ven.produto set id_integracao_ravex = 'P' || sequencial_produto;"
            "update kaldo_ven.pedido set id_integracao_ravex = 'O' || sequencial_pedido;"
            "update kaldo_ven.item_pedido set id_integracao_ravex = 'I' || sequencial_item_pedido;"
            "insert into kaldo_ven.pedido_integracao (id_pedido_integracao, sequencial_pedido, situacao_pedido,"
            " situacao_integracao, nome_arquivo) values (1, 701, 'F', 'P', 'API')"));
        entreguePedidos(QStringLiteral("701"));
        abreEntregas();
        enviaPedidos();
        // A stored id is enough to skip a request; the service is not asked to confirm it.
        QVERIFY(entregas->recursosChamados().isEmpty());
        QVERIFY(textos().contains(QStringLiteral("Cidade e Estado já parametrizados...")));
        // The existing row was updated. Had a second one been inserted, the text would read as two
        // entries with a comma between them.
        QCOMPARE(situacaoIntegracao(701), QStringLiteral("EAPIF"));
        QCOMPARE(textos(CorLog::Verde), QStringList{"Pedido 701 integrado com sucesso..."});
    }

    // The null text stands for nothing handed over; the type's own description is then sent in its
    // place.
    void theClientTypesNameIsTheHandedOverOneElseItsDescription_data()
    {
        QTest::addColumn<QString>("entregue");
        QTest::addColumn<QByteArray>("corpo");
        QTest::newRow("handed over") << "Varejo Regional" << QByteArray("{\"nome\":\"Varejo Regional\"}");
        QTest::newRow("the type's description") << QString() << QByteArray("{\"nome\":\"Supermercado\"}");
    }
    void theClientTypesNameIsTheHandedOverOneElseItsDescription()
    {
        QFETCH(QString, entregue);
        QFETCH(QByteArray, corpo);
        noPedido(701);
        // Set after noPedido(), which opens the core anew; the name belongs to the core object and
        // has to be there before the operation builds its body.
        m->vDescricaoTipoCliente = entregue;
        QVERIFY(m->enviarGrupoReferencia(kApi, QStringLiteral("enviarGrupoReferencia")));
        QCOMPARE(entregas->requisicoes(F::kGrupoReferencia).first().body, corpo);
        const LinhaLog log = linhasLog(*db).last();
        // The label for letter "I" is appended to the confirmation text, as in the other writers'
        // rows.
        QCOMPARE(log.identificador, QStringLiteral("Confirmação de Envio do Grupo de Referência Concluído INCLUSÃO"));
        QCOMPARE(log.chave, QString());  // the type's id as read before the send
    }

    // Failure in one order ends the whole run. The error flag stays set, and order 702 does not
    // even get its opening line.
    void aFailedCityLookupOfTheFirstOrderStopsTheSecond()
    {
        // Valid JSON with status 200, but an array where an object is expected. This is treated as
        // a failure, unlike an object with success false, which only means not found.
        entregas->responde(F::kCidade, 200, "[\"Cidade\"]");
        entreguePedidos(QStringLiteral("701,702"));
        abreEntregas();
        enviaPedidos();
        QCOMPARE(textos(CorLog::Vermelho),
                 QStringList{"Atenção! Falha no Localiza Entrega - [\"Cidade\"], verifique no console de integração"});
        QVERIFY(m->vErro);
        // The client type goes out before the city lookup and the client after it, so one group
        // request and no client request mark where the run stopped.
        QCOMPARE(entregas->requisicoes(F::kGrupoReferencia).size(), 1);
        QVERIFY(entregas->requisicoes(F::kPontoReferencia).isEmpty());
        QVERIFY(!textos().contains(QStringLiteral("Integrando Pedido 702...")));
    }

    // A refused item ends the run quietly. There is no red line and no log row for it, the order
    // gets no integration row and the next order is not started, so the signs to look for are the
    // missing ones.
    void aRefusedOrderItemStopsWithoutALineARowOrTheIntegrationRow()
    {
        entregas->responde(F::kItemPedido, 400, "{\"success\":false,\"message\":\"Quantidade inválida\"}");
        entreguePedidos(QStringLiteral("701,702"));
        abreEntregas();
        enviaPedidos();
        QVERIFY2(textos(CorLog::Vermelho).isEmpty(), qPrintable(textos().join(QLatin1Char('\n'))));
        // Sending stops at the first refusal; the remaining items are not tried.
        QCOMPARE(entregas->requisicoes(F::kItemPedido).size(), 1);
        QCOMPARE(situacaoIntegracao(701), QStringLiteral("null"));
        QCOMPARE(id(QStringLiteral("select count(*) from kaldo_mat.integracao_log where identificador like '%Itens do Pedido%'")),
                 QStringLiteral("0"));
        QVERIFY(!textos().contains(QStringLiteral("Integrando Pedido 702...")));
        QVERIFY(m->vIdentificador.isEmpty());
    }

    // Success without an id still returns true. The order's id column stays null, so the order
    // would again count as unknown, and the log row has an empty key for want of an id.
    void anOrderAcceptedWithoutDataStoresNullAndAnEmptyKey()
    {
        noPedido(701);
        entregas->responde(F::kPedido, 200, "{\"success\":true}");
        QVERIFY(m->enviarPedido(kApi, QStringLiteral("enviarPedido")));
        QCOMPARE(id(QStringLiteral("select id_integracao_ravex from kaldo_ven.pedido where sequencial_pedido = 701")),
                 QStringLiteral("null"));
        const LinhaLog log = linhasLog(*db).last();
        QCOMPARE(log.identificador, QStringLiteral("Confirmação de Envio do Pedido Concluído INCLUSÃO"));
        QCOMPARE(log.chave, QString());
    }

    void aRefusedProductReturnsFalseWithItsLine()
    {
        noPedido(701);
        entregas->responde(F::kProduto, 422, "{\"success\":false}");
        // The operation reads the open item query and vSequencialProduto, which the full send
        // would have prepared. Both parameters must be set before Open.
        m->Q_ItemPedido.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(kEmpresa);
        m->Q_ItemPedido.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(701);
        m->Q_ItemPedido.Open();
        m->vSequencialProduto = 7301;
        QVERIFY(!m->enviarProdutos(kApi, QStringLiteral("enviarProdutos")));
        // The reply body is quoted in the line as received. Unlike a refused item, a refused
        // product does tell the user.
        QCOMPARE(textos(CorLog::Vermelho),
                 QStringList{"Atenção! Falha no Envio do Produto - {\"success\":false}, verifique no console de integração"});
        QCOMPARE(m->vStatusCode, 422);
        // The pending text and the status code stay on the core after the failure, so the caller
        // can still read them once false is returned.
        QCOMPARE(m->vIdentificador, QStringLiteral("Envio de Produto Pendente"));
    }

    // ---- State and city -------------------------------------------------------

    void stateAndCityGoToTheDeliveryPlaceWithAStateElseToTheClient_data()
    {
        QTest::addColumn<int>("pedido");
        QTest::addColumn<QString>("sigla");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QString>("intocado");
        QTest::newRow("delivery place") << 702 << "GO" << "São João d'Aliança"
                                        << "select id_uf_ravex || '/' || id_cidade_ravex from kaldo_fin.local_entrega"
                                           " where sequencial_local_entrega = 81"
                                        << "select coalesce(id_uf_ravex, id_cidade_ravex) from kaldo_fin.cliente"
                                           " where codigo_cliente = 72";
        QTest::newRow("client") << 701 << "SP" << "São Paulo"
                                << "select id_uf_ravex || '/' || id_cidade_ravex from kaldo_fin.cliente where codigo_cliente = 71"
                                << "select coalesce(id_uf_ravex, id_cidade_ravex) from kaldo_fin.local_entrega";
    }
    void stateAndCityGoToTheDeliveryPlaceWithAStateElseToTheClient()
    {
        QFETCH(int, pedido);
        QFETCH(QString, sigla);
        QFETCH(QString, cidade);
        QFETCH(QString, gravado);
        QFETCH(QString, intocado);
        // The two replies differ in form on purpose: a boolean and a number for the state, strings
        // for the city. Both must be understood alike.
        entregas->responde(F::kEstado, 200, "{\"success\":true,\"id\":27}");
        entregas->responde(F::kCidade, 200, "{\"success\":\"true\",\"id\":\"5214\"}");
        entreguePedidos(QString::number(pedido));
        abreEntregas();
        enviaPedidos();
        // Joining with || gives null if either id is missing, so "27/5214" proves that both were
        // stored.
        QCOMPARE(id(gravado), QStringLiteral("27/5214"));
        QCOMPARE(id(intocado), QStringLiteral("null"));
        // The first three path segments are skipped, leaving the state's letters, the word "pais"
        // and the country.
        QCOMPARE(FakeEntregas::segmentos(entregas->requisicoes(F::kEstado).first()).mid(3),
                 (QStringList{sigla, QStringLiteral("pais"), QStringLiteral("Brasil")}));
        // The city lookup carries the state's id just stored, and the city as
        // one value.
        const auto cidades = entregas->requisicoes(F::kCidade);
        QCOMPARE(cidades.size(), 1);
        // "São João d'Aliança" has spaces, accents and an apostrophe, and must still arrive as a
        // single path segment.
        QCOMPARE(FakeEntregas::segmentos(cidades[0]).mid(4), (QStringList{QStringLiteral("27"), QStringLiteral("nome"), cidade}));
        QVERIFY(cidades[0].body.isEmpty());
        QVERIFY(textos(CorLog::Verde).contains(QStringLiteral("Estado encontrado com sucesso...")));
        QVERIFY(textos(CorLog::Verde).contains(QStringLiteral("Cidade encontrado com sucesso...")));
        const auto log = linhasLog(*db);
        const auto estado = std::find_if(log.begin(), log.end(),
                                         [](const LinhaLog &l) { return l.identificador == QStringLiteral("ObterEstado INCLUSÃO"); });
        // Checked before the iterator is used, since a missing row would leave it at the end of
        // the list.
        QVERIFY(estado != log.end());
        // The lookup is logged under the order's number, whichever place receives the id, and an
        // empty object stands for the request that has no body.
        QCOMPARE(estado->chave, QString::number(pedido));
        QCOMPARE(estado->envio, QStringLiteral("{}"));
    }

    // Not found, whether by status 404 or by success false under status 200, gives a highlighted
    // notice and no error. The order is still sent and reaches its integration row.
    void stateNotFoundIsANoticeAndTheSendGoesOn()
    {
        entregas->responde(F::kEstado, 404, "{\"success\":false}");
        entregas->responde(F::kCidade, 200, "{\"success\":false}");
        entreguePedidos(QStringLiteral("701"));
        abreEntregas();
        enviaPedidos();
        QCOMPARE(textos(CorLog::Destaque), (QStringList{"Estado não encontrada", "Cidade não encontrada"}));
        QCOMPARE(situacaoIntegracao(701), QStringLiteral("EAPIF"));
    }

    void stateLookupWithAnEarlierFailureSendsNothing()
    {
        noPedido(701);
        // With the error flag already up, the lookup writes its opening line, sends no request and
        // still returns true. Its result alone therefore does not prove that a state was found.
        m->vErro = true;
        // Drops the lines left by the login and the opening, so the next check sees only those of
        // the lookup.
        linhas.clear();
        QVERIFY(m->ObterEstado(kApi, QStringLiteral("obterEstado")));
        QCOMPARE(textos(), QStringList{"Buscando Estado..."});
        QVERIFY(entregas->requisicoes(F::kEstado).isEmpty());
    }

    // A missing registry row stops the lookup before any request. It returns false and raises the
    // error flag, and both red lines are expected in this order: the first names "login", the
    // second the resource asked for and its API.
    void stateLookupOfAnUnregisteredResourceGivesBothLines()
    {
        db->exec(QStringLiteral("delete from kaldo_mat.integracao_recurso where nome_recurso = 'obterEstado'"));
        noPedido(701);
        linhas.clear();
        QVERIFY(!m->ObterEstado(kApi, QStringLiteral("obterEstado")));
        QCOMPARE(textos(CorLog::Vermelho),
                 (QStringList{"Atenção, recurso login não parametrizado no Console de Integração",
                              "Atenção, recurso obterEstado não parametrizado na API 43, verifique no console de Integração."}));
        QVERIFY(m->vErro);
        // The core keeps its own spelling with a capital O, not the name passed in.
        QCOMPARE(m->vRecurso, QStringLiteral("ObterEstado"));
        QVERIFY(entregas->requisicoes(F::kEstado).isEmpty());
    }

    // ---- Load send ------------------------------------------------------------

    void loadSendWithoutAVehicleSendsNothing()
    {
        abreEntregas();
        enviaCarga();
        QCOMPARE(textos(CorLog::Vermelho), QStringList{"Atenção, veículo não informado pela roteirização de pedidos"});
        QVERIFY(entregas->recursosChamados().isEmpty());
    }

    // The wheel type decides the number of axles sent with the vehicle: "02" and "05" give 2, "00"
    // gives 3.
    void loadSendRegistersTheTypeAndTheVehicleOfAnUnknownCarrier_data()
    {
        QTest::addColumn<QString>("rodado");
        QTest::addColumn<QString>("eixos");
        QTest::newRow("02") << "02" << "2";
        QTest::newRow("05") << "05" << "2";
        QTest::newRow("00") << "00" << "3";
    }
    // The type has no id, so it is registered first and its new id "TV-7" goes into the vehicle.
    // The carrier is looked up in between; not finding it is only a notice, and the vehicle is
    // sent with an empty carrier id.
    void loadSendRegistersTheTypeAndTheVehicleOfAnUnknownCarrier()
    {
        QFETCH(QString, rodado);
        QFETCH(QString, eixos);
        RegistroFixtura::executa(*db, QStringLiteral("update kaldo_fro.equipamento set tipo_rodado = ? where codigo_equipamento = 7001"),
                                 {rodado});
        // The reply data is given as JSON text, so the inner quotes make the id a string.
        entregas->aceita(F::kTipoVeiculo, "\"TV-7\"");
        abreEntregas();
        m->vCodigoEquipamento = 7001;
        enviaCarga();
        QVERIFY2(textos(CorLog::Vermelho).isEmpty(), qPrintable(textos().join(QLatin1Char('\n'))));
        QCOMPARE(QString::fromUtf8(entregas->requisicoes(F::kTipoVeiculo).first().body),
                 QStringLiteral("{\"nome\":\"Transportes Sete\",\"peso\":\"48,5\",\"cubagem\":\"14000\",\"tara\":\"8000\","
                                "\"descricao\":\"\",\"ehCavalo\":false}"));
        QCOMPARE(id(QStringLiteral("select id_integracao_ravex from kaldo_fro.tipo_frota where codigo_tipo = 7")),
                 QStringLiteral("TV-7"));
        // The owner's document as one value of the path.
        const auto transportadora = entregas->recursosChamados()[1];
        QCOMPARE(FakeEntregas::segmentos(transportadora).last(), QStringLiteral("11.222.333/0001-81"));
        QVERIFY(textos(CorLog::Destaque).contains(QStringLiteral("Transportadora não localizada")));
        const auto veiculos = entregas->requisicoes(F::kVeiculo);
        QCOMPARE(veiculos.size(), 1);
        // The weight is "48.5" here and "48,5" in the type's body above; the two operations format
        // numbers differently.
        QCOMPARE(QString::fromUtf8(veiculos[0].body),
                 QStringLiteral("{\"transportadoraId\":\"\",\"tipoVeiculoId\":\"TV-7\",\"frota\":\"F-12\",\"placa\":\"ENT2B22\","
                                "\"peso\":\"48.5\",\"cubagem\":\"14000\",\"tara\":\"7250.5\",\"eixos\":\"%1\",\"spot\":false,"
                                "\"estrangeiro\":false}")
                     .arg(eixos));
        QVERIFY(id(QStringLiteral("select id_integracao_ravex from kaldo_fro.equipamento where codigo_equipamento = 7001"))
                != QLatin1String("null"));
        const LinhaLog log = linhasLog(*db).last();
        // The vehicle is the last thing logged, under its own equipment code and not under the id
        // the service returned.
        QCOMPARE(log.chave, QStringLiteral("7001"));
    }

    // A carrier found by its document ends the load send: its id is stored on the owner and the
    // flag is raised, but no vehicle request follows. The type already has an id, so it is not
    // sent either.
    void aFoundCarrierIsStoredAndNoVehicleIsSent()
    {
        db->exec(QStringLiteral("update kaldo_fro.tipo_frota set id_integracao_ravex = 'TV-7'"));
        entregas->responde(F::kTransportadora, 200, "{\"success\":true,\"data\":{\"id\":\"T-70\",\"nome\":\"Sete\"}}");
        abreEntregas();
        m->vCodigoEquipamento = 7001;
        enviaCarga();
        QVERIFY(entregas->requisicoes(F::kTipoVeiculo).isEmpty());
        QVERIFY(entregas->requisicoes(F::kVeiculo).isEmpty());
        QVERIFY(m->vExisteTransportadora);
        QCOMPARE(id(QStringLiteral("select id_integracao_ravex from kaldo_fro.proprietario where codigo_proprietario = 70")),
                 QStringLiteral("T-70"));
        const LinhaLog log = linhasLog(*db).last();
        // The id returned serves as the identifier of the log row, while the key is the owner's
        // code in the database.
        QCOMPARE(log.identificador, QStringLiteral("T-70 INCLUSÃO"));
        QCOMPARE(log.chave, QStringLiteral("70"));
        QCOMPARE(log.envio, QStringLiteral("{}"));
    }

    // ---- Operations nothing calls -------------------------------------------

    void alterarPontoReferenciaPutsTheClientWithoutItsCity()
    {
        db->exec(QStringLiteral("update kaldo_fin.cliente set id_integracao_ravex = 'PR-71', id_cidade_ravex = '5' where codigo_cliente = 71"));
        entregas->responde(F::kAlterarPontoReferencia, 200, "{\"success\":true,\"id\":\"PR-71b\"}");
        noPedido(701);
        QVERIFY(m->alterarPontoReferencia(kApi, QStringLiteral("AlterarPontoReferencia")));
        const auto pedidos = entregas->requisicoes(F::kAlterarPontoReferencia);
        QCOMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos[0].method, QByteArray("PUT"));
        QCOMPARE(pedidos[0].path, QStringLiteral("/ravex/ponto-referencia/PR-71"));
        const TJson corpo = TJson::parse(pedidos[0].body.toStdString());
        QVERIFY(!corpo.contains("cidadeId"));
        // Reading the last member by position ties the check to the order in which the body is
        // written. The group id is empty here, where no client type was sent beforehand.
        QCOMPARE(corpo.back(), TJson(""));  // "grupoReferenciaId", the last member
        QCOMPARE(id(QStringLiteral("select id_integracao_ravex from kaldo_fin.cliente where codigo_cliente = 71")),
                 QStringLiteral("PR-71b"));
        QCOMPARE(textos(CorLog::Verde), QStringList{"Ponto de Referência alterado com sucesso..."});
    }

    // The id in the path is the owner's, "TR-70", not one of the vehicle. The reply's data is the
    // bare id, which is stored on the equipment. Compared with the registration, this body has no
    // plate or axles, uses decimal commas and sets spot to true.
    void alterarVeiculoRavexPutsTheVehicleUnderItsOwnersId()
    {
        db->exec(QStringLiteral("update kaldo_fro.proprietario set id_integracao_ravex = 'TR-70';"
                                "update kaldo_fro.tipo_frota set id_integracao_ravex = 'TV-7'"));
        entregas->responde(F::kAlterarVeiculo, 200, "{\"success\":true,\"data\":\"VE-9\"}");
        abreEntregas();
        QVERIFY(m->Autenticacao(kApi, QStringLiteral("Authenticate")));
        // Outside the load send nobody opens the vehicle query, so the test sets its parameter and
        // opens it after logging in.
        m->Q_Veiculo.ParamByName(QStringLiteral("codigo_equipamento")).SetAsFloat(7001);
        m->Q_Veiculo.Open();
        QVERIFY(m->alterarVeiculoRavex(kApi, QStringLiteral("alterarVeiculo")));
        const auto pedidos = entregas->requisicoes(F::kAlterarVeiculo);
        QCOMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos[0].path, QStringLiteral("/ravex/veiculo/TR-70"));
        QCOMPARE(QString::fromUtf8(pedidos[0].body),
                 QStringLiteral("{\"tipoVeiculoId\":\"TV-7\",\"frota\":\"F-12\",\"peso\":\"48,5\",\"cubagem\":\"14000\","
                                "\"tara\":\"7250,5\",\"spot\":true}"));
        QCOMPARE(id(QStringLiteral("select id_integracao_ravex from kaldo_fro.equipamento where codigo_equipamento = 7001")),
                 QStringLiteral("VE-9"));
        QCOMPARE(linhasLog(*db).last().identificador, QStringLiteral("VE-9 INCLUSÃO"));
    }

    // ---- Default freight --------------------------------------------------------

    void theDefaultFreightIsTheHandedOverOneElseTheCompanys()
    {
        abreEntregas();
        QCOMPARE(m->FretePadrao(), std::optional<double>(12.5));
        m->vFretePadrao = 7.25;
        QCOMPARE(m->FretePadrao(), std::optional<double>(7.25));
        abre(1, 500);
        QCOMPARE(m->FretePadrao(), std::optional<double>());
    }
};

// Unlike a guiless test program, this one starts a GUI application before running the tests.
QTEST_MAIN(TestMonitoramentoCadastros)
#include "tst_monitoramentocadastros.moc"
