// The traceability document of a load list's orders: what the three origin
// selects bring, the box values, the database links, the value forms and
// the written XML against golden texts.
#include "SafeTraceFixtura.h"

#include "integrations/core/DadosSafeTrace.h"
#include "integrations/core/WSIntegracaoSafeTrace.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StatementCount.h"

#include <QTemporaryDir>
#include <QTest>

using namespace SafeTraceFixtura;
using namespace WSIntegracaoSafeTrace;

namespace {

// The statements the queries run while it lives.
class Instrucoes
{
public:
    // The observer holds this object's address, so the destructor has to remove it. It installs an
    // empty observer rather than the previous one, so two recorders must not overlap; the tests
    // end one before starting the next.
    Instrucoes()
    {
        StatementCount::SetObserver([this](const QString &, const QString &texto) { m_textos << texto; });
    }
    ~Instrucoes() { StatementCount::SetObserver({}); }
    // Returns the recorded statements that contain the text, ignoring case, in the order they ran.
    // Tests rely on that order: entry 0 belongs to the first order, entry 1 to the second.
    QStringList contendo(const QString &parte) const
    {
        QStringList lista;
        for (const QString &t : m_textos) {
            if (t.contains(parte, Qt::CaseInsensitive))
                lista << t;
        }
        return lista;
    }
    const QStringList &todas() const { return m_textos; }

private:
    QStringList m_textos;
};

// The origin statement (the three selects).
const QString kOrigens = QStringLiteral("from (select distinct * from (");

// Builds the document for the fixture's load list. An order number limits it to that order, while
// 0 takes the orders of the list that qualify.
std::unique_ptr<romaneio> gera(double pedido = 5001)
{
    return DadosSafeTrace::GerarDadosRomaneio(pedido, kRomaneio);
}

// Turns a failed generation into its message. The fixed text for success matches no expected
// message, so a generation that wrongly succeeds shows up as a readable mismatch.
QString falhaDaGeracao(double pedido = 5001)
{
    try {
        gera(pedido);
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("(no failure)");
}

// Returns the first order by reference into the document, so the document must outlive its use.
// Passing unico(*gera()) straight to a call works because the temporary lives until that full
// expression ends. An empty list makes at() throw.
const pedido &unico(const romaneio &r)
{
    return *r.pedidos.Itens().at(0);
}

// Flattens the entries to "number/company name" in document order, such as "900/Frigorífico Três
// Lagoas", so that one comparison covers content, order and duplicates.
QStringList razoesSociais(const pedido &p)
{
    QStringList lista;
    for (const auto &e : p.entradas.Itens())
        lista << e->numeroPedido + QLatin1Char('/') + e->razaosocialFrigorifico;
    return lista;
}

} // namespace

class TestDadosSafeTrace : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

private Q_SLOTS:
    // Runs before each data row too, so the updates a row makes to weights, links or customers do
    // not carry over to the next row.
    void init()
    {
        db = std::make_unique<DbFixture>();
        completo(*db);
    }
    void cleanup() { db.reset(); }

    void pedidoComAsTresOrigensIgualAoGolden()
    {
        const auto r = gera();
        QCOMPARE(r->pedidos.Itens().size(), size_t(1));
        // Number 900 comes twice with different companies: rows sharing a number are kept as long
        // as they differ elsewhere. This short list is compared before the golden file so that a
        // wrong origin is easier to spot than in a whole XML text.
        QCOMPARE(razoesSociais(unico(*r)),
                 QStringList({QStringLiteral("800/Frigorífico Central & Filhos <MS>"),
                              QStringLiteral("900/Frigorífico Três Lagoas"),
                              QStringLiteral("900/Frigorífico Central & Filhos <MS>")}));
        QCOMPARE(GerarXML(unico(*r)), golden(QStringLiteral("safetrace_pedido.xml")));
    }

    void romaneioDasOrdensQualificadasIgualAoGolden()
    {
        // Zero asks for the whole load list instead of one order, so this test covers which orders
        // are chosen and how they are sequenced.
        const auto r = gera(0);
        QStringList pedidos;
        for (const auto &p : r->pedidos.Itens())
            pedidos << p->numeroPedido;
        // 5002 qualifies through its head office's CNPJ; 5003's group takes no part.
        QCOMPARE(pedidos, QStringList({QStringLiteral("5001"), QStringLiteral("5002")}));
        QVERIFY(r->pedidos.Specified());
        QCOMPARE(GerarXML(*r), golden(QStringLiteral("safetrace_romaneio.xml")));
    }

    void listasVaziasDaoElementosVazios()
    {
        // Removes the boxes of order 5002. Its entries disappear with them, though their own
        // tables were not touched.
        db->exec(QStringLiteral("delete from kaldo_ven.item_pedido_lote where sequencial_item_pedido = 50021"));
        const auto r = gera(5002);
        const pedido &p = unico(*r);
        // An empty list still counts as specified, and that is why the text below has <entradas/>
        // and <caixas/> rather than leaving the elements out.
        QVERIFY(p.caixas.Specified());
        QVERIFY(p.entradas.Specified());
        QCOMPARE(GerarXML(p),
                 QStringLiteral("<?xml version=\"1.0\"?>\n<pedido><tipoProteina/><numeroPedido>5002</numeroPedido>"
                                "<emailRetorno>qualidade@frigorifico.exemplo</emailRetorno>"
                                "<sifFrigorifico>1234</sifFrigorifico><siglaWebService>SAFETRACE</siglaWebService>"
                                "<entradas/><caixas/></pedido>\n"));
        // Order 5003 does not qualify, so asking for it by number gives a document without orders,
        // not an error.
        QCOMPARE(GerarXML(*gera(5003)), QStringLiteral("<?xml version=\"1.0\"?>\n<pedidos/>\n"));
    }

    void nomesComEComercialEMenorSaoEscapados()
    {
        const QString xml = GerarXML(unico(*gera()));
        // In element text the writer replaces & and < but leaves > as it is, so "<MS>" becomes
        // "&lt;MS>". A receiver comparing raw text would see a difference if > were escaped as
        // well.
        QVERIFY(xml.contains(
            QStringLiteral("<razaosocialFrigorifico>Frigorífico Central &amp; Filhos &lt;MS></razaosocialFrigorifico>")));
        QVERIFY(!xml.contains(QStringLiteral("& Filhos")));
    }

    void caixaSemLoteDeDesossaDaElementoVazio()
    {
        // Built by hand, without the database, to reach a box whose loteDesossa was not set. The
        // writer must cope with the missing object and still write its element.
        pedido p;
        auto c = std::make_unique<caixa>();
        c->codigoArquivo = 2;
        std::vector<std::unique_ptr<caixa>> caixas;
        caixas.push_back(std::move(c));
        // Atribui takes over the vector and the boxes in it; the local variables are left
        // moved-from and must not be used afterwards.
        p.caixas.Atribui(std::move(caixas));
        QVERIFY(GerarXML(p).contains(QStringLiteral("<dataDesossa/><loteDesossa/><sifFrigorifico/>")));
    }

    // Each row gives an SQL change to run first, the index of the box to read (0 or 1) and the
    // values expected in that box. An empty change leaves the fixture as it is.
    void valoresDaCaixa_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<int>("caixa");
        QTest::addColumn<qint64>("codigoProduto");
        QTest::addColumn<QString>("peso");
        QTest::addColumn<QString>("dataDesossa");
        QTest::addColumn<QString>("idCaixa");
        QTest::addColumn<QString>("nomeProduto");

        QTest::newRow("EAN-13 of the company over the bar code")
            << QString() << 0 << qint64(7890000001002) << QStringLiteral("12.345")
            << QStringLiteral("2024-05-02 10:15:30 UTC") << QStringLiteral("123456789012345")
            << QStringLiteral("Picanha bovina resfriada ");
        // The second box has no EAN-13 for this company, so its product code comes from the bar
        // code. Its weight also shows the comma between thousands.
        QTest::newRow("bar code without an EAN-13 of the company")
            << QString() << 1 << qint64(7891000101100) << QStringLiteral("1,234.500")
            << QStringLiteral("2024-05-02 10:16:00 UTC") << QStringLiteral("9102") << QStringLiteral("Fraldinha");
        // The stored code has 17 characters, 78900000010029999; cutting it at 13 gives
        // 7890000001002, the same code as in the first row.
        QTest::newRow("the first 13 characters")
            << QStringLiteral("update kaldo_ven.produto_ean set codigo_ean = '78900000010029999' where padrao = '13'"
                              " and codigo_empresa = 1")
            << 0 << qint64(7890000001002) << QStringLiteral("12.345") << QStringLiteral("2024-05-02 10:15:30 UTC")
            << QStringLiteral("123456789012345") << QStringLiteral("Picanha bovina resfriada ");
        // A weight below one keeps its leading zero: 0.5 becomes 0.500, not .500.
        QTest::newRow("below one")
            << QStringLiteral("update kaldo_ven.item_pedido_lote set peso = 0.5 where id_item_pedido_lote = 1") << 0
            << qint64(7890000001002) << QStringLiteral("0.500") << QStringLiteral("2024-05-02 10:15:30 UTC")
            << QStringLiteral("123456789012345") << QStringLiteral("Picanha bovina resfriada ");
        // The largest weight with three decimals that still fits the form; the next row is one
        // thousandth higher.
        QTest::newRow("just below 10000")
            << QStringLiteral("update kaldo_ven.item_pedido_lote set peso = 9999.999 where id_item_pedido_lote = 1")
            << 0 << qint64(7890000001002) << QStringLiteral("9,999.999") << QStringLiteral("2024-05-02 10:15:30 UTC")
            << QStringLiteral("123456789012345") << QStringLiteral("Picanha bovina resfriada ");
        // From 10000 on, the weight no longer fits the form and the field holds ten # characters.
        // Generation goes on without an error, so the receiver gets this text in place of a
        // number.
        QTest::newRow("from 10000 the overflow text")
            << QStringLiteral("update kaldo_ven.item_pedido_lote set peso = 10000 where id_item_pedido_lote = 1") << 0
            << qint64(7890000001002) << QStringLiteral("##########") << QStringLiteral("2024-05-02 10:15:30 UTC")
            << QStringLiteral("123456789012345") << QStringLiteral("Picanha bovina resfriada ");
    }
    void valoresDaCaixa()
    {
        QFETCH(QString, ajuste);
        QFETCH(int, caixa);
        if (!ajuste.isEmpty())
            db->exec(ajuste);
        const auto r = gera();
        // The reference points into r, which has to stay alive until the last check.
        const auto &c = *unico(*r).caixas.Itens().at(size_t(caixa));
        QTEST(c.codigoProduto, "codigoProduto");
        QTEST(c.pesoLiquidoProduto, "peso");
        QTEST(c.dataDesossa, "dataDesossa");
        QTEST(c.idCaixa, "idCaixa");
        QTEST(c.nomeProduto, "nomeProduto");
        // These four values are the same for both boxes, so they are checked here rather than
        // carried as columns in every row.
        QCOMPARE(c.codigoArquivo, 2);
        QCOMPARE(c.numeroPedido, QStringLiteral("5001"));
        QCOMPARE(c.numeroNota, QStringLiteral("7001"));
        // The CNPJ goes out as a number made of its digits alone: 12.345.678/0001-95 becomes
        // 12345678000195. Its 14 digits need 64 bits.
        QCOMPARE(c.cnpjDestino, qint64(12345678000195));
    }

    // Both rows end as the same empty text: a null has nothing to convert, and "--" has nothing
    // left once the non-digits are dropped. Hence one expected message serves both.
    void cnpjVazioDoClienteFalhaAGeracao_data()
    {
        QTest::addColumn<QString>("ajuste");
        // Without a CNPJ of its own the customer still belongs to its head office's group.
        QTest::newRow("null") << QStringLiteral("update kaldo_fin.cliente set cgc = null, cgc_matriz = '12.345.678/0001-95'"
                                                " where codigo_cliente = 20");
        QTest::newRow("no digits") << QStringLiteral("update kaldo_fin.cliente set cgc = '--', cgc_matriz = "
                                                     "'12.345.678/0001-95' where codigo_cliente = 20");
    }
    void cnpjVazioDoClienteFalhaAGeracao()
    {
        QFETCH(QString, ajuste);
        db->exec(ajuste);
        // The whole generation fails instead of writing a zero or leaving the box out, and the
        // cause follows a fixed prefix in the message.
        QCOMPARE(falhaDaGeracao(), QStringLiteral("Erro na geração dos dados de Integração Safe Trace: "
                                                  "'' is not a valid integer value"));
    }

    void codigoDeProdutoNaoNumericoFalhaAGeracao()
    {
        // The letter is the sixth of exactly 13 characters, so the cut to 13 cannot remove it and
        // the conversion to a number has to fail.
        db->exec(QStringLiteral("update kaldo_ven.produto set codigo_barra = '78910A0101100' where sequencial_produto = 101"));
        QCOMPARE(falhaDaGeracao(), QStringLiteral("Erro na geração dos dados de Integração Safe Trace: "
                                                  "'78910A0101100' is not a valid integer value"));
    }

    void semRegistroDeAbateAsCaixasLeemAMateriaPrima()
    {
        // Empties the slaughter records altogether and gives a reception item to batch 9102 alone.
        // The first box then shows the values without reception and the second those with it.
        db->exec(QStringLiteral("delete from kaldo_pec.registro_abate;"
                                "update kaldo_pcp.lote_entrada set id_item_recepcao_produto = 71 where id_lote_entrada = 9102"));
        const auto r = gera();
        const auto &caixas = unico(*r).caixas.Itens();
        // Without reception: the batch's date, else its production order's; the order's S.I.F.
        QCOMPARE(caixas.at(0)->loteDesossa->inter, QStringLiteral("2024-04-30 UTC"));
        QCOMPARE(caixas.at(0)->sifFrigorifico, QStringLiteral("1111"));
        // With reception: the reception item's.
        QCOMPARE(caixas.at(1)->loteDesossa->inter, QStringLiteral("2024-04-26 UTC"));
        QCOMPARE(caixas.at(1)->sifFrigorifico, QStringLiteral("2222"));
    }

    void umRegistroDeAbateEmQualquerLugarUsaOProprioLote()
    {
        // The same set-up as in the previous test, except that slaughter record 4 stays. That
        // record leads to order 5002, not to the order generated here, yet its mere presence
        // changes where these boxes read from.
        db->exec(QStringLiteral("delete from kaldo_pec.registro_abate where id_registro_abate <> 4;"
                                "update kaldo_pcp.lote_entrada set id_item_recepcao_produto = 71 where id_lote_entrada = 9102"));
        const auto r = gera();
        const auto &caixas = unico(*r).caixas.Itens();
        QCOMPARE(caixas.at(0)->loteDesossa->inter, QStringLiteral("2024-04-30 UTC"));
        // The S.I.F. was 1111 for this box when there were no slaughter records at all; with one
        // left it is 1234.
        QCOMPARE(caixas.at(0)->sifFrigorifico, QStringLiteral("1234"));
        // The batch has no slaughter date of its own: empty.
        QCOMPARE(caixas.at(1)->loteDesossa->inter, QString());
        // For this box the reception item no longer counts: 2024-04-26 and 2222 in the previous
        // test become an empty date and 1234.
        QCOMPARE(caixas.at(1)->sifFrigorifico, QStringLiteral("1234"));
    }

    void semCaminhoDeAbateAsEntradasFicamVazias()
    {
        // Breaks the path from the boxes to their slaughter records. The entries become empty, but
        // both boxes stay in the document and nothing fails.
        db->exec(QStringLiteral("delete from kaldo_pcp.quarteio"));
        const auto r = gera();
        QVERIFY(unico(*r).entradas.Itens().empty());
        QCOMPARE(unico(*r).caixas.Itens().size(), size_t(2));
        QVERIFY(GerarXML(unico(*r)).contains(QStringLiteral("<entradas/><caixas><caixa>")));
    }

    void linkLidoParaCadaPedido()
    {
        // Must exist before the generation starts, since statements run earlier are not recorded.
        Instrucoes instrucoes;
        const auto r = gera(0);
        // One lookup per order with boxes; only the first order's batches lead to the link.
        QCOMPARE(instrucoes.contendo(QStringLiteral("from kaldo.unidade")).size(), 2);
        const QStringList origens = instrucoes.contendo(kOrigens);
        QCOMPARE(origens.size(), 2);
        // The link turns into a schema prefix: a table of kaldo_pec is read from
        // "frigo_tl_kaldo_pec". The second order's statement must be free of it, so a link found
        // for one order does not carry over to the next.
        QVERIFY(origens[0].contains(QStringLiteral("\"frigo_tl_kaldo_pec\".registro_abate")));
        QVERIFY(origens[0].contains(QStringLiteral("\"frigo_tl_kaldo_fis\".empresa")));
        QVERIFY(!origens[1].contains(QStringLiteral("frigo_tl")));
        // The production side stays local in the linked select.
        QVERIFY(!origens[0].contains(QStringLiteral("frigo_tl_kaldo_pcp")));
        QCOMPARE(razoesSociais(*r->pedidos.Itens().at(1)),
                 QStringList({QStringLiteral("910/Frigorífico Central & Filhos <MS>")}));
    }

    void segundoPedidoSemLinkLeLocalMesmoDepoisDeUmComLink()
    {
        // 5002's batch now also came from company 2, so both orders read the link.
        db->exec(QStringLiteral("insert into kaldo_ven.consistencia_item_recepcao (id_consistencia_item_recepcao,"
                                " numero_caixa, codigo_empresa_origem) values (2, 93040, 2)"));
        Instrucoes instrucoes;
        const auto r = gera(0);
        const QStringList origens = instrucoes.contendo(kOrigens);
        QCOMPARE(origens.size(), 2);
        // Shows that the second order now really reads the link; without this check the entry
        // found below could come from a purely local statement.
        QVERIFY(origens[1].contains(QStringLiteral("\"frigo_tl_kaldo_pec\"")));
        // Record 4 is local: the local select still finds it.
        QCOMPARE(razoesSociais(*r->pedidos.Itens().at(1)),
                 QStringList({QStringLiteral("910/Frigorífico Central & Filhos <MS>")}));
    }

    void linkInvalidoFalhaSemChegarAUmaInstrucao_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("mensagem");
        // Expected for names that cannot serve as an identifier; %1 is the name as it is stored.
        const QString invalido = QStringLiteral("O link de banco de dados \"%1\" não é um nome válido.");
        // One name for each broken rule: a quote, a dot, a space, a leading digit, and a length of
        // 31 characters (F and 30 times x).
        const QStringList nomes{QStringLiteral("FRIGO'TL"), QStringLiteral("FRIGO.TL"), QStringLiteral("FRIGO TL"),
                                QStringLiteral("9FRIGO"), QStringLiteral("F") + QString(30, QLatin1Char('x'))};
        for (const QString &nome : nomes)
            QTest::newRow(qPrintable(nome)) << nome << invalido.arg(nome);
        // A well-formed name whose schemas do not exist. The message lists the four missing ones
        // in lower case; kaldo_pcp is not among them because the production tables are read
        // locally even with a link.
        QTest::newRow("no schemas") << QStringLiteral("OUTRO_FRIGO")
                                    << QStringLiteral("O link de banco de dados \"OUTRO_FRIGO\" não tem os esquemas "
                                                      "outro_frigo_kaldo_fin, outro_frigo_kaldo_fis, "
                                                      "outro_frigo_kaldo_pec, outro_frigo_kaldo_ven.");
    }
    void linkInvalidoFalhaSemChegarAUmaInstrucao()
    {
        QFETCH(QString, link);
        QFETCH(QString, mensagem);
        // The link is passed as a parameter because one of the names contains a quote, which would
        // end a literal in the statement. Without a where clause, every unit gets the same link.
        RegistroFixtura::executa(*db, QStringLiteral("update kaldo.unidade set dblink = ?"), {link});
        Instrucoes instrucoes;
        QCOMPARE(falhaDaGeracao(), QStringLiteral("Erro na geração dos dados de Integração Safe Trace: ") + mensagem);
        // The link becomes part of statement text, so it has to be rejected before that text is
        // run. The search ignores case and would also find the lower-case form used in schema
        // names.
        QVERIFY(instrucoes.contendo(link).isEmpty());
        QVERIFY(instrucoes.contendo(kOrigens).isEmpty());
    }

    // The origin statement must read the same whatever the number of boxes, so batch numbers must
    // not be written into its text. One box and 500 boxes are compared.
    void textoDaOrigemIgualPara1E500Caixas()
    {
        db->exec(QStringLiteral("delete from kaldo_ven.item_pedido_lote where id_item_pedido_lote = 2"));
        QString umaCaixa;
        {
            // This block ends the first recorder before the second is created, since the
            // destructor would otherwise remove the later observer.
            Instrucoes instrucoes;
            gera();
            umaCaixa = instrucoes.contendo(kOrigens).value(0);
        }
        // Adds 499 boxes with ids 20001 to 20499 to item 50011 of order 5001. Together with the
        // one that was kept, that makes 500.
        db->exec(QStringLiteral(
            "insert into kaldo_pcp.tabela_pcp (id_tabela_pcp, id_familia) select 20000 + g, 1 from generate_series(1, 499) g;"
            "insert into kaldo_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, numero_caixa, data_producao)"
            " select 20000 + g, 20000 + g, 20000 + g, '2024-05-02' from generate_series(1, 499) g;"
            "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso)"
            " select 20000 + g, 50011, 20000 + g, 1 from generate_series(1, 499) g;"));
        Instrucoes instrucoes;
        const auto r = gera();
        QCOMPARE(unico(*r).caixas.Itens().size(), size_t(500));
        // value(0) gives an empty string when nothing was recorded, and two empty strings would
        // compare equal; this rules that out.
        QVERIFY(!umaCaixa.isEmpty());
        QCOMPARE(instrucoes.contendo(kOrigens).value(0), umaCaixa);
    }

    // Calls the database's formatting functions directly, without generating a document, to reach
    // values the fixture's boxes do not have.
    void formasDosValores_data()
    {
        QTest::addColumn<QString>("expressao");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("zero") << QStringLiteral("kaldo_ven.safetrace_peso(0)") << QStringLiteral("0.000");
        QTest::newRow("groups") << QStringLiteral("kaldo_ven.safetrace_peso(1234.5)") << QStringLiteral("1,234.500");
        QTest::newRow("rounded") << QStringLiteral("kaldo_ven.safetrace_peso(12.3456)") << QStringLiteral("12.346");
        QTest::newRow("negative") << QStringLiteral("kaldo_ven.safetrace_peso(-12.5)") << QStringLiteral("-12.500");
        // The limit applies after rounding: 9999.9995 becomes 10000.000 at three decimals and
        // overflows, although the value given is below 10000.
        QTest::newRow("rounds up to 10000") << QStringLiteral("kaldo_ven.safetrace_peso(9999.9995)")
                                            << QStringLiteral("##########");
        QTest::newRow("above") << QStringLiteral("kaldo_ven.safetrace_peso(123456.7)") << QStringLiteral("##########");
        // A null weight stays null instead of becoming 0.000. The coalesce turns it into the word
        // 'null', because a null read as a string would look the same as an empty text.
        QTest::newRow("null weight") << QStringLiteral("coalesce(kaldo_ven.safetrace_peso(null), 'null')")
                                     << QStringLiteral("null");
        QTest::newRow("date and time") << QStringLiteral("kaldo_ven.safetrace_data_hora('2024-01-02 03:04:05')")
                                       << QStringLiteral("2024-01-02 03:04:05 UTC");
        // The time is cut off, not rounded: one second before midnight still gives the same day.
        QTest::newRow("date") << QStringLiteral("kaldo_ven.safetrace_data('2024-01-02 23:59:59')")
                              << QStringLiteral("2024-01-02 UTC");
        QTest::newRow("null date") << QStringLiteral("coalesce(kaldo_ven.safetrace_data(null), 'null')")
                                   << QStringLiteral("null");
    }
    void formasDosValores()
    {
        QFETCH(QString, expressao);
        // The session's own number and date settings do not reach the forms.
        db->exec(QStringLiteral("set lc_numeric = 'C'; set DateStyle = 'SQL, DMY'; set TimeZone = 'Asia/Tokyo'"));
        QTEST(db->scalar(QStringLiteral("select ") + expressao).toString(), "esperado");
    }

    void copiaDoDocumento()
    {
        QTemporaryDir pasta;
        const auto r = gera();
        const QString arquivo = pasta.filePath(QStringLiteral("copia.xml"));
        // The returned text comes without the envelope that the file gets around it, and asking
        // for a copy must not change it; the comparison with the plain call below checks that.
        const QString limpo = GerarXML(*r, arquivo);
        const QString copia = QString::fromUtf8(lerArquivo(arquivo));
        QVERIFY(copia.startsWith(QStringLiteral("<?xml version=\"1.0\"?>\n<Envelope><Body><romaneio><pedidos>")));
        QVERIFY(copia.endsWith(QStringLiteral("</pedidos></romaneio></Body></Envelope>\n")));
        QCOMPARE(limpo, GerarXML(*r));
        // A name without its file part: the fixed name in that folder.
        GerarXML(*r, pasta.path() + QLatin1Char('/'));
        QCOMPARE(QString::fromUtf8(lerArquivo(pasta.filePath(QStringLiteral("XMLEnvioSafeTrace.xml")))), copia);
        // A folder that does not exist: no copy, no failure.
        GerarXML(*r, pasta.filePath(QStringLiteral("nao/existe.xml")));
        // The folder must not have been created on the way either.
        QVERIFY(!QFileInfo::exists(pasta.filePath(QStringLiteral("nao"))));
    }

    void copiaQueNaoSePodeGravarFalha()
    {
        QTemporaryDir pasta;
        // A folder takes the place of the file. The folder above it exists, so the quiet skip for
        // a missing folder does not apply and the failed write has to reach the caller as an
        // exception.
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("ocupado.xml")));
        const auto r = gera();
        QVERIFY_THROWS_EXCEPTION(Exception, GerarXML(*r, pasta.filePath(QStringLiteral("ocupado.xml"))));
    }

    void contratoDeclarado()
    {
        // These values are the declared service contract, which the other side depends on, so a
        // change that makes this test fail also changes the interface.
        QCOMPARE(RegistroLeitorCarnesWS().guid, QStringLiteral("{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}"));
        QCOMPARE(RegistroLeitorCarnesWS().codificacao, QStringLiteral("UTF-8"));
        QCOMPARE(RegistroLeitorCarnesWS().soapAction, QString());
        QCOMPARE(RegistroLeitorCarnesWS().estilo, QStringLiteral("document"));
        const auto &operacoes = LeitorCarnesWSOperacoes();
        QCOMPARE(operacoes.size(), 1);
        QCOMPARE(operacoes[0].nome, QStringLiteral("xml"));
        // The three parameter names are given in one string separated by spaces, in call order,
        // and share the single type string.
        QCOMPARE(operacoes[0].parametros,
                 ParametrosSoap(QStringLiteral("xml codigoEmpresa senha"), QStringLiteral("string")));
        QCOMPARE(operacoes[0].resultado, QStringLiteral("string"));
    }
};

// The test program needs no display, as the tests work with the database, files and text alone.
QTEST_GUILESS_MAIN(TestDadosSafeTrace)
#include "tst_dadossafetrace.moc"
