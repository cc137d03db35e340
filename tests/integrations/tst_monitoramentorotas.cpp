// The route import (routes of a one-day window, a load list per route with
// its orders linked, one transaction per route) and the route cancellation,
// against the fake delivery service.
#include "EntregasFixtura.h"
#include "LogLinhas.h"

#include "integrations/core/IntegracaoRegistro.h"
#include "integrations/core/MonitoramentoViagens.h"

#include <QTest>

using namespace EntregasFixtura;
using Op = TMonitoramentoViagens::TOperacao;
using F = FakeEntregas;

namespace {

// Closing red line of a failed import. It is expected when the routes reply is refused, a plate
// has no active vehicle or an orders reply fails. A route refused by an order check shows only
// that check's own line.
const QString kFalhaRotas = QStringLiteral("Atenção! Falha na Atualização de Rotas");
const QString kVeiculoNaoCadastrado = QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração");
// The module's clock is pinned to this moment, so the moved stamp can be compared exactly. It lies
// after the stamp written by init (05/03/2026), which lets a moved stamp be told from a kept one.
const QDateTime kAgora(QDate(2026, 3, 10), QTime(9, 15, 30));

// One route of the routes reply. The distance is spliced in as raw JSON, so a quoted text can be
// passed to make a value that is no number. The default of 12345 metres is stored as 12.3450 km.
QByteArray rota(const QByteArray &id, const QByteArray &placa, const QByteArray &metros = "12345")
{
    return "{\"id\":\"" + id + "\",\"veiculo\":{\"Placa\":\"" + placa + "\",\"modelo\":\"Truck\"},"
           "\"distanciaAjustadaemMetros\":" + metros + "}";
}

// One order of an orders reply. The loading position is raw JSON as well: 1, null and "3" in
// quotes give a number, a null and a text.
QByteArray pedido(int numero, const QByteArray &ordem)
{
    return "{\"pedido\":{\"numero\":" + QByteArray::number(numero) + ",\"ordemCarregamento\":" + ordem + "}}";
}

} // namespace

// Drives the module through its buttons and checks three sides of each run: the lines shown, the
// requests the fake service received and the rows left in the database. A test first prepares rows
// and queues replies, then calls abreRotas, then importa or cancela. QTest calls init and cleanup
// around every data row, so neither stamps nor orders carry over from one row to the next.
class TestMonitoramentoRotas : public QObject, protected NucleoEntregas
{
    Q_OBJECT

    void abreRotas()
    {
        // Fields of the module, such as the default freight or the routing to cancel, are set
        // after this call and before the button is pressed.
        abre(kEmpresa, 0);
        m->relogio = [] { return kAgora; };
    }
    // Goes through the button rather than calling the operation, so the row the button itself logs
    // on a failure is covered too.
    void importa()
    {
        m->ExecutaBotao(Op::RoteirizadorRetorno, QStringLiteral("Processa Retorno"), TRegraMensagem::Nenhuma,
                        CorLog::Preto);
    }
    void cancela()
    {
        m->ExecutaBotao(Op::RoteirizadorCancelaRotas, QStringLiteral("Cancela Rota"), TRegraMensagem::Nenhuma,
                        CorLog::Preto);
    }
    // Returns the value of any one-value query as text, not just ids. A database null comes back
    // as the text "null", which many comparisons below rely on.
    QString id(const QString &sql) { return valor(*db, sql); }
    // The argument is everything after "from", so it can carry an alias, a where clause or a not
    // exists.
    int conta(const QString &sql) { return db->scalar(QStringLiteral("select count(*) from ") + sql).toInt(); }
    // Sets the stamp the next window starts from. It takes a variant so that a null can be bound
    // for a resource never stamped. Being an update, it needs the resource's row to exist already.
    void carimba(const QVariant &carimbo)
    {
        RegistroFixtura::executa(*db, QStringLiteral("update kaldo_mat.integracao_recurso set ponteiro_integracao = ?"
                                                     " where id_integracao_api = 43 and nome_recurso = 'obterRotas'"),
                                 {carimbo});
    }
    QString carimboAtual() { return id(QStringLiteral("select ponteiro_integracao from kaldo_mat.integracao_recurso"
                                                 " where id_integracao_api = 43 and nome_recurso = 'obterRotas'")); }
    // The tests read this list by position: the token's row comes first, and last() is the row
    // that closed the run.
    QStringList identificadores()
    {
        QStringList out;
        for (const LinhaLog &l : linhasLog(*db))
            out.append(l.identificador);
        return out;
    }
    // The load lists the import made, as "route:vehicle:km" in route order.
    QString romaneiosImportados()
    {
        // With no imported list string_agg yields a null, so the tests expect "null" and not an
        // empty text. A list with no vehicle or no distance would drop out of the result, because
        // joining a null with || gives a null that string_agg skips. Lists without a route id are
        // left out.
        return id(QStringLiteral("select string_agg(id_integracao_ravex || ':' || codigo_veiculo || ':' || km_final, ','"
                                 " order by id_integracao_ravex) from kaldo_ven.romaneio where id_integracao_ravex is not null"));
    }
    // Nothing stored points at a load list or routing return that is not.
    void semReferenciasOrfas()
    {
        // Checks the links in three directions: order to load list, load list to routing return,
        // and return back to a load list. A failed QCOMPARE in here leaves only this helper and
        // not the calling test, so callers use it as their last check.
        QCOMPARE(conta(QStringLiteral("kaldo_ven.pedido p where p.sequencial_romaneio is not null and not exists"
                                      " (select 1 from kaldo_ven.romaneio r where r.sequencial_romaneio = p.sequencial_romaneio)")),
                 0);
        QCOMPARE(conta(QStringLiteral("kaldo_ven.romaneio r where r.id_retorno_roteirizador is not null and not exists"
                                      " (select 1 from kaldo_ven.retorno_roteirizador t"
                                      "   where t.id_retorno_roteirizador = r.id_retorno_roteirizador)")),
                 0);
        QCOMPARE(conta(QStringLiteral("kaldo_ven.retorno_roteirizador t where not exists"
                                      " (select 1 from kaldo_ven.romaneio r where r.id_retorno_roteirizador = t.id_retorno_roteirizador)")),
                 0);
    }

private Q_SLOTS:
    // Orders 7111, 7112 and 7121 are free and belong to company 3, the last with no situation.
    // 7131 and 7132 belong to company 1, and 7133 and 7134 are cancelled with C and R. Vehicle
    // 7002 gets a plate with a blank, so that "ENT3C33" finds it only if the blank is ignored.
    void init()
    {
        preparaEntregas();
        carimba(QStringLiteral("05/03/2026 14:30:00"));
        db->exec(QStringLiteral(
            "insert into kaldo_ven.pedido (sequencial_pedido, codigo_empresa, situacao, sequencial_romaneio) values"
            " (7111, 3, 'A', null), (7112, 3, 'A', null), (7121, 3, null, null),"
            " (7131, 1, 'A', null), (7132, 1, 'C', null), (7133, 3, 'C', null), (7134, 3, 'R', null);"
            "update kaldo_fro.equipamento set numero_placa = 'ENT 3C33' where codigo_equipamento = 7002;"));
    }
    void cleanup() { encerraEntregas(); }

    // ---- Window -------------------------------------------------------------------

    void theWindowIsTheDayAfterTheStamp_data()
    {
        QTest::addColumn<QString>("carimbo");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        // 2024 is a leap year, so one day after 28 February must be the 29th and not 1 March.
        QTest::newRow("leap day") << "28/02/2024 22:45:10" << "2024-02-28T22:45:10.000Z" << "2024-02-29T22:45:10.000Z";
        QTest::newRow("afternoon") << "05/03/2024 14:30:00" << "2024-03-05T14:30:00.000Z" << "2024-03-06T14:30:00.000Z";
        QTest::newRow("new year") << "31/12/2025 23:59:59" << "2025-12-31T23:59:59.000Z" << "2026-01-01T23:59:59.000Z";
    }
    // The stamp is the start of the window and the same time one day later is its end. The clock
    // digits are sent unchanged with ".000Z" added, with no shift of zone: "05/03/2024 14:30:00"
    // asks from 2024-03-05T14:30:00.000Z to 2024-03-06T14:30:00.000Z. No routes are queued here,
    // so the run also covers a day without any.
    void theWindowIsTheDayAfterTheStamp()
    {
        QFETCH(QString, carimbo);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        carimba(carimbo);
        abreRotas();
        importa();

        const auto pedidos = entregas->requisicoes(F::kRotas);
        QCOMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos[0].method, QByteArray("GET"));
        QVERIFY(pedidos[0].body.isEmpty());
        QCOMPARE(pedidos[0].target, (F::kRotas + QStringLiteral("?pDataInicial=") + inicio + QStringLiteral("&pDataFinal=") + fim)
                                        .toUtf8());
        // An empty reply: the notice, one row, the stamp moved to now.
        QCOMPARE(textos(CorLog::Destaque), QStringList{QStringLiteral("Nenhuma Roteirização Disponível...")});
        QVERIFY2(textos(CorLog::Vermelho).isEmpty(), qPrintable(textos().join(QLatin1Char('\n'))));
        // The summary row is written even with no route. Its id part is then empty, which leaves
        // the two blanks in a row in the expected text.
        QCOMPARE(identificadores(), (QStringList{QStringLiteral("Atualização Token INCLUSÃO"),
                                                 QStringLiteral("Roteirização id:  concluída... INCLUSÃO")}));
        QCOMPARE(linhasLog(*db).last().envio, QStringLiteral("{}"));
        QCOMPARE(linhasLog(*db).last().situacao, QStringLiteral("Integração Concluida"));
        QCOMPARE(carimboAtual(), kAgora.toString(kCarimbo));
    }

    // The stamp must be a full "dd/MM/yyyy hh:mm:ss" and a real date. "31/02/2024 10:00:00" has
    // the right shape but names no day, so it is refused like the others.
    void anUnreadableStampStopsBeforeAnyRequest_data()
    {
        QTest::addColumn<QVariant>("carimbo");
        QTest::newRow("never stamped") << QVariant();
        QTest::newRow("date only") << QVariant(QStringLiteral("28/02/2024"));
        QTest::newRow("no such day") << QVariant(QStringLiteral("31/02/2024 10:00:00"));
        QTest::newRow("ISO") << QVariant(QStringLiteral("2024-02-28 10:00:00"));
    }
    // Without a start there is no window to ask for, so the import must end before it calls the
    // routes resource. The stamp has to stay exactly as it was, even when it is unreadable or
    // null.
    void anUnreadableStampStopsBeforeAnyRequest()
    {
        QFETCH(QVariant, carimbo);
        carimba(carimbo);
        abreRotas();
        importa();

        QVERIFY(entregas->requisicoes(F::kRotas).isEmpty());
        const QStringList vermelhas = textos(CorLog::Vermelho);
        QCOMPARE(vermelhas.size(), 1);
        QVERIFY2(vermelhas[0].contains(QStringLiteral("recurso obterRotas inválida")), qPrintable(vermelhas[0]));
        // The button's row, under the import's resource, which keeps its stamp.
        const LinhaLog ultima = linhasLog(*db).last();
        QCOMPARE(ultima.identificador, QStringLiteral("Atualização de Rotas Pendente INCLUSÃO"));
        QCOMPARE(ultima.situacao, QStringLiteral("Integração Pendente (Falha)"));
        // A null stamp is read back as the text "null", hence the two cases.
        QCOMPARE(carimboAtual(), carimbo.isNull() ? QStringLiteral("null") : carimbo.toString());
    }

    // ---- Import -------------------------------------------------------------------

    void twoRoutesWhoseOrdersAllPass_data()
    {
        // The freight set on the module wins over the company's default, and with neither the mode
        // is "0". The value is stored as text with a decimal comma and no trailing zeros: 12.5
        // becomes "12,5" and 2.0 becomes "2".
        QTest::addColumn<QVariant>("entrada");
        QTest::addColumn<QVariant>("parametro");
        QTest::addColumn<QString>("modalidade");
        QTest::newRow("company's freight") << QVariant() << QVariant(12.5) << "12,5";
        QTest::newRow("the window's freight") << QVariant(2.0) << QVariant(12.5) << "2";
        QTest::newRow("none") << QVariant() << QVariant() << "0";
    }
    // The full successful path: two routes, three orders, and each stored column compared. The
    // orders also cover the three forms of the loading position: the number 1 is stored as 1, null
    // stays null, and the text "3" is stored as 3.
    void twoRoutesWhoseOrdersAllPass()
    {
        QFETCH(QVariant, entrada);
        QFETCH(QVariant, parametro);
        QFETCH(QString, modalidade);
        RegistroFixtura::executa(*db, QStringLiteral("update kaldo_ven.parametros set frete_padrao = ? where codigo_empresa = 3"),
                                 {parametro});
        // The hyphen in "ENT-2B22" must not hinder the match, yet the order rows checked below
        // keep the plate as received. The 800.5 metres of R-2 become 0.8005 km.
        entregas->lista(F::kRotas, rota("R-1", "ENT-2B22") + "," + rota("R-2", "ENT3C33", "800.5"));
        // Replies queued for the same resource are used up in order, so this one answers R-1 and
        // the next one answers R-2.
        entregas->lista(F::kItensRota, pedido(7111, "1") + "," + pedido(7112, "null"));
        entregas->lista(F::kItensRota, pedido(7121, "\"3\""));
        abreRotas();
        // An invalid variant means the field is left as the module opened it, which is how the
        // company's default gets its turn.
        if (entrada.isValid())
            m->vFretePadrao = entrada.toDouble();
        importa();

        QVERIFY2(textos(CorLog::Vermelho).isEmpty(), qPrintable(textos().join(QLatin1Char('\n'))));
        QCOMPARE(textos(CorLog::Verde), (QStringList{QStringLiteral("Roteirização id: R-1 concluída..."),
                                                     QStringLiteral("Roteirização id: R-2 concluída...")}));
        const auto itens = entregas->requisicoes(F::kItensRota);
        QCOMPARE(itens.size(), 2);
        QCOMPARE(itens[0].path, QStringLiteral("/ravex/rotas/R-1/pedidos"));
        QCOMPARE(itens[1].path, QStringLiteral("/ravex/rotas/R-2/pedidos"));

        // The plate's vehicle, the distance in km, the freight mode and the fixed values.
        QCOMPARE(romaneiosImportados(), QStringLiteral("R-1:7001:12.3450,R-2:7002:0.8005"));
        // The two lists must carry the same fixed values, and arg() fills both "%1" places with
        // the freight mode. User and dates vary from run to run, so they are reduced to true or
        // false. concat_ws leaves nulls out, so a column left null would shorten the text and fail
        // the comparison.
        QCOMPARE(id(QStringLiteral(
                     "select string_agg(concat_ws('|', codigo_empresa, exportacao, expedido, valor_frete,"
                     " possui_romaneio_transbordo, km_inicial, vale, sobra, em_expedicao, impresso_faturamento,"
                     " impresso_estoque, nao_possui_bo, nao_possui_cheque, pagar_descarga, pagar_entrega,"
                     " despesa_adicional_frete, expedicao_palm, valor_pedagio, liberado, tipo_transporte,"
                     " local_expedicao, frete, codigo_modalidade_frete, usuario_visto = upper(session_user),"
                     " data is not null, data_saida is not null), ';' order by id_integracao_ravex)"
                     " from kaldo_ven.romaneio where id_integracao_ravex is not null")),
                 QStringLiteral("3|0|0|0.00|0|0.0000|0.00|0.00|0|0|0|0|0|0|0|0.00|0|0.00|1|PR|L|E|%1|t|t|t;"
                                "3|0|0|0.00|0|0.0000|0.00|0.00|0|0|0|0|0|0|0|0.00|0|0.00|1|PR|L|E|%1|t|t|t")
                     .arg(modalidade));
        // Each load list with its own routing return.
        QCOMPARE(id(QStringLiteral("select string_agg(concat_ws('|', t.codigo_empresa, t.nome_arquivo, t.situacao,"
                                   " t.data_importacao is not null), ';' order by r.id_integracao_ravex)"
                                   " from kaldo_ven.romaneio r join kaldo_ven.retorno_roteirizador t"
                                   "   on t.id_retorno_roteirizador = r.id_retorno_roteirizador")),
                 QStringLiteral("3|Retorno Integração RAVEX|F|t;3|Retorno Integração RAVEX|F|t"));
        // Every order row and link, on its route's load list.
        QCOMPARE(id(QStringLiteral(
                     "select string_agg(concat_ws('|', r.id_integracao_ravex, o.sequencial_pedido, o.placa,"
                     " coalesce(o.ordem_carregamento::text, 'null'), o.codigo_empresa, p.sequencial_romaneio = r.sequencial_romaneio,"
                     " p.usuario_inclusao_romaneio = upper(session_user), p.data_inclusao_romaneio is not null),"
                     " ';' order by o.sequencial_pedido)"
                     " from kaldo_ven.retorno_roteirizador_pedido o"
                     " join kaldo_ven.romaneio r on r.id_retorno_roteirizador = o.id_retorno_roteirizador"
                     " join kaldo_ven.pedido p on p.sequencial_pedido = o.sequencial_pedido")),
                 QStringLiteral("R-1|7111|ENT-2B22|1|3|t|t|t;R-1|7112|ENT-2B22|null|3|t|t|t;"
                                "R-2|7121|ENT3C33|3|3|t|t|t"));
        // After the run the module's fields still hold the last route handled, here R-2 and the
        // number of its load list.
        QCOMPARE(m->vIdRota, QStringLiteral("R-2"));
        QCOMPARE(TextoNumeroModulo(m->vSequencialRomaneio),
                 id(QStringLiteral("select sequencial_romaneio from kaldo_ven.romaneio where id_integracao_ravex = 'R-2'")));

        // A row per order, one summary row keyed by the reply's first id, the stamp moved to now.
        QCOMPARE(identificadores().count(QStringLiteral("Atualização de Ítens Rotas Concluído INCLUSÃO")), 3);
        const LinhaLog resumo = linhasLog(*db).last();
        QCOMPARE(resumo.identificador, QStringLiteral("Roteirização id: R-2 concluída... INCLUSÃO"));
        QCOMPARE(resumo.chave, QStringLiteral("R-1"));
        QCOMPARE(carimboAtual(), kAgora.toString(kCarimbo));
        semReferenciasOrfas();
    }

    // Blanks and hyphens must not count on either side: "  QRT 4E 56 " has to find a vehicle
    // registered as "QRT4E56", and "QRT 4E56" one registered as "QRT-4E56".
    void platesFindTheActiveVehicle_data()
    {
        QTest::addColumn<QString>("cadastrada");
        QTest::addColumn<QByteArray>("recebida");
        QTest::newRow("hyphen received, blank registered") << "QRT 4E56" << QByteArray("QRT-4E56");
        QTest::newRow("hyphen received, none registered") << "QRT4E56" << QByteArray("QRT-4E56");
        QTest::newRow("inner blank received") << "QRT-4E56" << QByteArray("QRT 4E56");
        QTest::newRow("blanks around and inside") << "QRT4E56" << QByteArray("  QRT 4E 56 ");
        QTest::newRow("none either side") << "QRT4E56" << QByteArray("QRT4E56");
    }
    // Both vehicles are given the registered plate in the form under test, so only the active flag
    // tells them apart. A lookup that ignored the flag could take 7090 instead of 7091.
    void platesFindTheActiveVehicle()
    {
        QFETCH(QString, cadastrada);
        QFETCH(QByteArray, recebida);
        // An inactive vehicle with the same plate comes first by code.
        RegistroFixtura::executa(*db, QStringLiteral("insert into kaldo_fro.equipamento (codigo_equipamento, numero_placa,"
                                                     " ativo_inativo) values (7090, ?, 'I'), (7091, ?, 'A')"),
                                 {cadastrada, cadastrada});
        entregas->lista(F::kRotas, rota("R-9", recebida));
        entregas->lista(F::kItensRota, pedido(7111, "1"));
        abreRotas();
        importa();
        QVERIFY2(textos(CorLog::Vermelho).isEmpty(), qPrintable(textos().join(QLatin1Char('\n'))));
        QCOMPARE(romaneiosImportados(), QStringLiteral("R-9:7091:12.3450"));
    }

    // Each route is stored in its own transaction, so R-1 stays although R-2 fails. The import
    // then ends without trying R-3, whose plate would have matched.
    void anUnmatchedPlateStopsTheImportAfterTheEarlierRoutes()
    {
        db->exec(QStringLiteral("insert into kaldo_fro.equipamento (codigo_equipamento, numero_placa, ativo_inativo)"
                                " values (7095, 'INA0T00', 'I')"));
        // The plate of R-2 is registered, but only for the inactive vehicle 7095, which counts as
        // not registered.
        entregas->lista(F::kRotas, rota("R-1", "ENT2B22") + "," + rota("R-2", "INA-0T00") + "," + rota("R-3", "ENT3C33"));
        // One reply is enough: the vehicle is looked up before the orders of a route are asked
        // for, so R-2 never reaches that request.
        entregas->lista(F::kItensRota, pedido(7111, "1"));
        abreRotas();
        importa();

        QCOMPARE(textos(CorLog::Vermelho), (QStringList{kVeiculoNaoCadastrado, kFalhaRotas}));
        QCOMPARE(romaneiosImportados(), QStringLiteral("R-1:7001:12.3450"));
        QCOMPARE(entregas->requisicoes(F::kItensRota).size(), 1);
        // The inconsistency names the number drawn for the load list not made.
        QCOMPARE(id(QStringLiteral("select string_agg(concat_ws('|', sequencial_romaneio, descricao_inconsistencia,"
                                   " codigo_empresa, data_importacao is not null, sequencial_pedido, placa), ';')"
                                   " from kaldo_ven.retorno_roteirizador_inconsis")),
                 QStringLiteral("%1|Veículo não cadastrado.|3|t|0|INA-0T00").arg(TextoNumeroModulo(m->vSequencialRomaneio)));
        // The number was drawn before the plate was checked, so it is used up and appears in the
        // inconsistency, but no load list bears it.
        QCOMPARE(conta(QStringLiteral("kaldo_ven.romaneio where sequencial_romaneio = ") + TextoNumeroModulo(m->vSequencialRomaneio)), 0);
        // The stamp moves only when the whole import succeeds. Kept back, it makes the next run
        // ask for the same window again.
        QCOMPARE(carimboAtual(), QStringLiteral("05/03/2026 14:30:00"));
        // The button's row keyed by the number drawn.
        const LinhaLog ultima = linhasLog(*db).last();
        QCOMPARE(ultima.identificador, QStringLiteral("Atualização de Rotas Pendente INCLUSÃO"));
        QCOMPARE(ultima.chave, TextoNumeroModulo(m->vSequencialRomaneio));
        semReferenciasOrfas();
    }

    // An empty line means the order is accepted. The company is checked before the situation: 7132
    // is both foreign and cancelled and is reported as foreign. An order that does not exist gets
    // that same line.
    void orderChecks_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("linha");
        QTest::newRow("another company's") << 7131 << "Pedido não é da empresa corrente";
        QTest::newRow("another company's, cancelled") << 7132 << "Pedido não é da empresa corrente";
        QTest::newRow("no such order") << 7999 << "Pedido não é da empresa corrente";
        QTest::newRow("on a load list") << 701 << "Pedido já está vinculado a um romaneio";
        QTest::newRow("cancelled C") << 7133 << "Pedido cancelado";
        QTest::newRow("cancelled R") << 7134 << "Pedido cancelado";
        // The order points at a load list that is not stored. Such a link does not count as taken,
        // so the order may be imported.
        QTest::newRow("on a load list that is gone") << 7135 << QString();
        QTest::newRow("numbered as a text") << -7121 << QString();
        QTest::newRow("no situation") << 7121 << QString();
    }
    void orderChecks()
    {
        QFETCH(int, numero);
        QFETCH(QString, linha);
        // Only this row needs an order linked to the missing list 99999, so it is added here and
        // not in init.
        if (numero == 7135)
            db->exec(QStringLiteral("insert into kaldo_ven.pedido (sequencial_pedido, codigo_empresa, situacao,"
                                    " sequencial_romaneio) values (7135, 3, 'A', 99999)"));
        entregas->lista(F::kRotas, rota("R-1", "ENT2B22"));
        // A negative number stands for the order's number sent as a text.
        entregas->lista(F::kItensRota, numero < 0 ? QByteArray("{\"pedido\":{\"numero\":\"7121\",\"ordemCarregamento\":null}}")
                                                  : pedido(numero, "1"));
        abreRotas();
        importa();

        if (linha.isEmpty()) {
            QVERIFY2(textos(CorLog::Vermelho).isEmpty(), qPrintable(textos().join(QLatin1Char('\n'))));
            QCOMPARE(romaneiosImportados(), QStringLiteral("R-1:7001:12.3450"));
            QCOMPARE(carimboAtual(), kAgora.toString(kCarimbo));
            // For order 7135 this also proves that the dead link to 99999 was replaced by the new
            // load list, since a link left as it was would be found here.
            semReferenciasOrfas();
            return;
        }
        // Exactly one red line: a refusal by an order check is not followed by the general failure
        // line. The last row logged is therefore the one for the orders and not the one for the
        // routes.
        QCOMPARE(textos(CorLog::Vermelho), QStringList{linha});
        QCOMPARE(conta(QStringLiteral("kaldo_ven.retorno_roteirizador")), 0);
        QCOMPARE(romaneiosImportados(), QStringLiteral("null"));
        QCOMPARE(identificadores().last(), QStringLiteral("Atualização de Ítens Rotas Pendente INCLUSÃO"));
        QCOMPARE(carimboAtual(), QStringLiteral("05/03/2026 14:30:00"));
    }

    // The rollback has to reach back over work already done for the same route. Order 7111 passes
    // its checks first, then 701 is refused because it is already on a load list.
    void aRefusedSecondOrderStoresNothingOfTheRouteAndEndsTheImport()
    {
        entregas->lista(F::kRotas, rota("R-1", "ENT2B22") + "," + rota("R-2", "ENT3C33"));
        entregas->lista(F::kItensRota, pedido(7111, "1") + "," + pedido(701, "2") + "," + pedido(7112, "3"));
        abreRotas();
        importa();

        QCOMPARE(textos(CorLog::Vermelho), QStringList{QStringLiteral("Pedido já está vinculado a um romaneio")});
        QVERIFY(textos(CorLog::Verde).isEmpty());
        // The route's load list, return, order row and link went back; its
        // pending row stayed; the second route was not asked for.
        QCOMPARE(romaneiosImportados(), QStringLiteral("null"));
        QCOMPARE(conta(QStringLiteral("kaldo_ven.retorno_roteirizador")), 0);
        QCOMPARE(conta(QStringLiteral("kaldo_ven.retorno_roteirizador_pedido")), 0);
        QCOMPARE(id(QStringLiteral("select sequencial_romaneio from kaldo_ven.pedido where sequencial_pedido = 7111")),
                 QStringLiteral("null"));
        QCOMPARE(entregas->requisicoes(F::kItensRota).size(), 1);
        // The token's row is taken out so that only rows about routes are compared. What is left
        // shows that no "Concluído" row for 7111 remains, while the pending row of the refused
        // order outlives the rollback.
        QStringList rotas = identificadores();
        rotas.removeAll(QStringLiteral("Atualização Token INCLUSÃO"));
        QCOMPARE(rotas, QStringList{QStringLiteral("Atualização de Ítens Rotas Pendente INCLUSÃO")});
        QCOMPARE(carimboAtual(), QStringLiteral("05/03/2026 14:30:00"));
        semReferenciasOrfas();
    }

    // Running a window again after a partial failure must finish the job without doubling what is
    // stored. The first run stores R-1 and fails on R-2 through order 701, which leaves the stamp
    // where it was. The second run recognises R-1 by its route id and imports only R-2.
    void theSameWindowAgainSkipsTheRoutesStored()
    {
        const QByteArray rotas = rota("R-1", "ENT2B22") + "," + rota("R-2", "ENT3C33");
        entregas->lista(F::kRotas, rotas);
        entregas->lista(F::kItensRota, pedido(7111, "1"));
        entregas->lista(F::kItensRota, pedido(701, "1"));
        abreRotas();
        importa();
        QCOMPARE(romaneiosImportados(), QStringLiteral("R-1:7001:12.3450"));
        QCOMPARE(carimboAtual(), QStringLiteral("05/03/2026 14:30:00"));
        const QString romaneio1 = id(QStringLiteral("select sequencial_romaneio from kaldo_ven.romaneio where id_integracao_ravex = 'R-1'"));

        // The same window comes again; the second route's orders are free now.
        linhas.clear();
        entregas->lista(F::kRotas, rotas);
        // Only one orders reply is queued, because a route already stored is skipped before its
        // orders are asked for.
        entregas->lista(F::kItensRota, pedido(7112, "1"));
        importa();
        // The fake service keeps the requests of both runs, while the shown lines were cleared in
        // between. Hence two windows here, and below three orders requests, of which the third
        // belongs to the second run.
        const auto janelas = entregas->requisicoes(F::kRotas);
        QCOMPARE(janelas.size(), 2);
        QCOMPARE(janelas[1].target, janelas[0].target);
        // The notice names the load list the route already has, so its number is read before the
        // second run and must not change.
        QCOMPARE(textos(CorLog::Destaque),
                 QStringList{QStringLiteral("Roteirização id: R-1 já importada no romaneio ") + romaneio1});
        QCOMPARE(textos(CorLog::Verde), QStringList{QStringLiteral("Roteirização id: R-2 concluída...")});
        const auto itens = entregas->requisicoes(F::kItensRota);
        QCOMPARE(itens.size(), 3);
        QCOMPARE(itens[2].path, QStringLiteral("/ravex/rotas/R-2/pedidos"));
        QCOMPARE(romaneiosImportados(), QStringLiteral("R-1:7001:12.3450,R-2:7002:12.3450"));
        QCOMPARE(carimboAtual(), kAgora.toString(kCarimbo));
        semReferenciasOrfas();
    }

    // Covers replies that fail by status, by the success flag, by shape and by a lost connection.
    // The flag also counts as a refusal when it comes as the text "false" instead of a boolean.
    void aFailedOrdersReplyStoresNothingOfTheRoute_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<int>("falha");
        QTest::newRow("status 500") << 500 << QByteArray("{\"success\":false,\"message\":\"erro interno\"}")
                                    << int(FakePeer::Failure::None);
        QTest::newRow("success false") << 200 << QByteArray("{\"success\":\"false\",\"data\":[]}")
                                       << int(FakePeer::Failure::None);
        QTest::newRow("no data") << 200 << QByteArray("{\"success\":true}") << int(FakePeer::Failure::None);
        QTest::newRow("an order without its object") << 200 << QByteArray("{\"success\":true,\"data\":[{\"numero\":7111}]}")
                                                     << int(FakePeer::Failure::None);
        QTest::newRow("an order without its number")
            << 200 << QByteArray("{\"success\":true,\"data\":[{\"pedido\":{\"ordemCarregamento\":1}}]}")
            << int(FakePeer::Failure::None);
        QTest::newRow("not JSON") << 200 << QByteArray("<html>erro</html>") << int(FakePeer::Failure::None);
        // The head (200) arrives, the body never does: the line says so in words.
        QTest::newRow("dropped connection") << 200 << QByteArray() << int(FakePeer::Failure::Drop);
    }
    // What the failure line shows of the reply: its text, or the words of a lost one.
    static QString lidoDe(int falha, const QByteArray &resposta)
    {
        // This stands among the test slots, but QTest does not run it as a test, because it takes
        // arguments and returns a value.
        return falha == int(FakePeer::Failure::Drop)
                   ? QStringLiteral("a conexão caiu antes da resposta para os pedidos da rota R-1")
                   : QString::fromUtf8(resposta);
    }
    // The load list and return must not be stored unless the orders were read in full. A failure
    // here gives two red lines, first the one for the orders with the reply quoted in it, then the
    // general one for the routes.
    void aFailedOrdersReplyStoresNothingOfTheRoute()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, resposta);
        QFETCH(int, falha);
        entregas->lista(F::kRotas, rota("R-1", "ENT2B22"));
        // A normal reply is queued for the resource, while a broken connection is set for the
        // exact path of R-1. The failure travels through the data table as an int and is turned
        // back into its type here.
        if (falha == int(FakePeer::Failure::None))
            entregas->responde(F::kItensRota, status, resposta);
        else
            entregas->peer().fail(QStringLiteral("/ravex/rotas/R-1/pedidos"), FakePeer::Failure(falha));
        abreRotas();
        importa();

        const QString itens = QStringLiteral("Atenção! Falha na Atualização de Ítens Rotas - ") + lidoDe(falha, resposta)
                              + QStringLiteral(", verifique no console de integração");
        QCOMPARE(textos(CorLog::Vermelho), (QStringList{itens, kFalhaRotas}));
        QCOMPARE(conta(QStringLiteral("kaldo_ven.retorno_roteirizador")), 0);
        QCOMPARE(romaneiosImportados(), QStringLiteral("null"));
        QCOMPARE(carimboAtual(), QStringLiteral("05/03/2026 14:30:00"));
        const LinhaLog ultima = linhasLog(*db).last();
        QCOMPARE(ultima.identificador, QStringLiteral("Atualização de Rotas Pendente INCLUSÃO"));
        QCOMPARE(ultima.envio, QStringLiteral("{}"));
        // The orders were the last thing asked for, but the resource must be back at the routes by
        // now, because the button's row is logged under it. The status, in contrast, is still that
        // of the orders reply, 200 for a dropped body.
        QCOMPARE(m->vRecurso, QStringLiteral("obterRotas"));
        QCOMPARE(m->vStatusCode, status);
    }

    // A 500 fails even with a well-formed body. With a 200 the body must be an object whose data
    // is a list of complete routes, so an empty top-level list is refused although an empty data
    // list is fine.
    void aFailedRoutesReplyStoresNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("resposta");
        QTest::newRow("status 500") << 500 << QByteArray("{\"success\":true,\"data\":[]}");
        QTest::newRow("success false") << 200 << QByteArray("{\"success\":false,\"data\":[]}");
        QTest::newRow("data is no list") << 200 << QByteArray("{\"success\":true,\"data\":{}}");
        QTest::newRow("a route that is no object") << 200 << QByteArray("{\"success\":true,\"data\":[\"R-1\"]}");
        QTest::newRow("a route without its vehicle")
            << 200 << QByteArray("{\"success\":true,\"data\":[{\"id\":\"R-1\",\"distanciaAjustadaemMetros\":10}]}");
        QTest::newRow("a distance that is no number")
            << 200 << QByteArray("{\"success\":true,\"data\":[") + rota("R-1", "ENT2B22", "\"longe\"") + "]}";
        QTest::newRow("a JSON list") << 200 << QByteArray("[]");
    }
    // The reply is refused before any route is handled: no orders request, no return and not even
    // an inconsistency row. Only the general red line appears, without the reply's text.
    void aFailedRoutesReplyStoresNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, resposta);
        entregas->responde(F::kRotas, status, resposta);
        abreRotas();
        importa();

        QCOMPARE(textos(CorLog::Vermelho), QStringList{kFalhaRotas});
        QVERIFY(entregas->requisicoes(F::kItensRota).isEmpty());
        QCOMPARE(conta(QStringLiteral("kaldo_ven.retorno_roteirizador")), 0);
        QCOMPARE(conta(QStringLiteral("kaldo_ven.retorno_roteirizador_inconsis")), 0);
        QCOMPARE(carimboAtual(), QStringLiteral("05/03/2026 14:30:00"));
        // The situation of the row follows the HTTP status and not the outcome of the import, so a
        // 200 whose body is refused still reads "Integração Concluida".
        QCOMPARE(linhasLog(*db).last().situacao,
                 status == 500 ? QStringLiteral("Integração Pendente (Servidor)") : QStringLiteral("Integração Concluida"));
    }

    // ---- Cancellation ---------------------------------------------------------------

    void cancellationCancelsTheRoutingThenItsOrders()
    {
        // The message is given as raw JSON with its quotes. It comes back as the identifier of the
        // logged row, which is how the rows of the two calls are told apart below.
        entregas->aceita(F::kCancelarRota, "\"rota cancelada\"");
        entregas->aceita(F::kCancelarPedido, "\"pedidos cancelados\"");
        abreRotas();
        // The id of the routing forms part of both paths and is the key of both rows.
        m->vidRetornoRoteirizador = 55;
        cancela();

        QVERIFY2(textos(CorLog::Vermelho).isEmpty(), qPrintable(textos().join(QLatin1Char('\n'))));
        QCOMPARE(textos(CorLog::Verde), QStringList{QStringLiteral("Roteirização Cancelada com sucesso...")});
        const auto chamadas = entregas->recursosChamados();
        QCOMPARE(chamadas.size(), 2);
        QCOMPARE(chamadas[0].path, QStringLiteral("/ravex/roteirizacao/55/cancelar"));
        QCOMPARE(chamadas[1].path, QStringLiteral("/ravex/roteirizacao/55/pedidos/cancelar"));
        for (const auto &r : chamadas) {
            QCOMPARE(r.method, QByteArray("PUT"));
            QCOMPARE(r.body, QByteArray("{}"));
        }
        // The first row is the token's. The row for the orders comes before the routing's although
        // the routing is cancelled first: the orders' call is made and logged before the routing's
        // own row is written.
        const QList<LinhaLog> log = linhasLog(*db);
        QCOMPARE(log.size(), 3);
        QCOMPARE(log[1].identificador, QStringLiteral("pedidos cancelados INCLUSÃO"));
        QCOMPARE(log[2].identificador, QStringLiteral("rota cancelada INCLUSÃO"));
        for (const LinhaLog &l : log.mid(1)) {
            QCOMPARE(l.chave, QStringLiteral("55"));
            QCOMPARE(l.envio, QStringLiteral("{}"));
        }
    }

    void cancellationRefused_data()
    {
        QTest::addColumn<bool>("rotaRecusada");
        QTest::newRow("the routing") << true;
        QTest::newRow("its orders") << false;
    }
    // The orders may be cancelled only after the service has accepted cancelling the routing. If
    // the routing is refused, the second request must not go out. If the orders are refused, the
    // whole cancellation counts as failed, so no green line is shown.
    void cancellationRefused()
    {
        QFETCH(bool, rotaRecusada);
        const QByteArray recusa = "{\"success\":\"false\",\"message\":\"Rota em andamento\"}";
        const QString linhaRota = QStringLiteral("Atenção! Falha no Cancelamento da Roteirização - ") + QString::fromUtf8(recusa)
                                  + QStringLiteral(", verifique no console de integração");
        // Only the refusal is queued. In the second case the routing's call is left to the fake
        // service's default answer, which has to be an acceptance for the orders to be reached.
        if (rotaRecusada)
            entregas->responde(F::kCancelarRota, 200, recusa);
        else
            entregas->responde(F::kCancelarPedido, 200, recusa);
        abreRotas();
        m->vidRetornoRoteirizador = 55;
        cancela();

        QCOMPARE(entregas->requisicoes(F::kCancelarPedido).size(), rotaRecusada ? 0 : 1);
        if (rotaRecusada) {
            QCOMPARE(textos(CorLog::Vermelho), QStringList{linhaRota});
        } else {
            // The orders' failure is shown first and the routing's line follows, quoting the same
            // reply, because the failure is passed up to the routing's cancellation.
            QCOMPARE(textos(CorLog::Vermelho),
                     (QStringList{QStringLiteral("Atenção! Falha na Atualização do Veículo - ") + QString::fromUtf8(recusa)
                                      + QStringLiteral(", verifique no console de integração"),
                                  linhaRota}));
        }
        QVERIFY(textos(CorLog::Verde).isEmpty());
        // No success row; the button's row is the route's pending one.
        QCOMPARE(identificadores(), (QStringList{QStringLiteral("Atualização Token INCLUSÃO"),
                                                 QStringLiteral("Cancelamento da Roteirização Pendente INCLUSÃO")}));
        // Holds in both cases: after the orders are refused the resource is set back to the
        // routing's, under which the button's pending row is logged.
        QCOMPARE(m->vRecurso, QStringLiteral("cancelarRota"));
    }

    // The routing's id is left as the module opened it, with nothing to cancel. The check must
    // come before any resource is called, since the id is part of the path, and the button still
    // logs its pending row.
    void cancellationWithoutARoutingSendsNothing()
    {
        abreRotas();
        cancela();
        QVERIFY(entregas->recursosChamados().isEmpty());
        QCOMPARE(textos(CorLog::Vermelho).size(), 1);
        QVERIFY(textos(CorLog::Vermelho).first().startsWith(QStringLiteral("Atenção! Roteirização a cancelar não informada")));
        QCOMPARE(identificadores().last(), QStringLiteral("Cancelamento da Roteirização Pendente INCLUSÃO"));
    }

    // Calls the operation directly, without a button. It returns an empty text, and the check is
    // on all requests of the fake service, so not even a token may be asked for.
    void cancelingOrdersAloneDoesNothing()
    {
        abreRotas();
        QCOMPARE(m->OperacaoRoteirizadorCancelaPedidos(kApi, QStringLiteral("X")), QString());
        QVERIFY(entregas->peer().requests().isEmpty());
        QVERIFY(linhas.isEmpty());
    }
};

// Runs without a GUI application, since the lines shown are captured as data. The moc file has to
// be included after it because a class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestMonitoramentoRotas)
#include "tst_monitoramentorotas.moc"
