// The traceability export of a load list through the console's seam: the
// settings, what the sender library receives, the second connection, the
// outcomes on the load list's row, the failure notice and a second run.
#include "SafeTraceFixtura.h"

#include "integrations/ServicoSafeTrace.h"
#include "integrations/core/BibliotecaSafeTrace.h"
#include "integrations/core/DadosSafeTrace.h"
#include "integrations/core/IntegracaoSafeTrace.h"
#include "integrations/core/WSIntegracaoSafeTrace.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StatementCount.h"
#include "platform/core/TDatabase.h"
#include "support/DemoDatabase.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace SafeTraceFixtura;

namespace {

// Exports load list 500 through the call the console uses, with a fake sender library that records
// what it is given and answers as scripted. A test adjusts the prepared data by SQL or queues
// replies, runs exporta(), and then reads the outcome from the stored rows, the recorded calls and
// the dialogs. Failures reach the caller as exceptions, which exporta() turns into text, so an
// empty result means success. The documents are stored per order before they are sent, which is
// why many tests check rows after a failed run too.
const QString kPadraoMensagem =
    QStringLiteral("Falha ao enviar o XML de Integração Safe Trace para o romanenio 500.");

// The run as the console calls it; the failure's text, or empty.
QString exporta(int operacao = 1, QString xml = {})
{
    // Only the platform's Exception becomes text; anything else thrown escapes the helper and is
    // not mistaken for an expected message.
    try {
        IntegrarSafeTrace(xml, operacao, kEmpresa, kRomaneio);
    } catch (const Exception &e) {
        return e.Message();
    }
    return {};
}

// The prefix put before failures met while storing and sending; failures outside that stage, such
// as a missing setting, come without it.
QString falhaEnvio(const QString &texto)
{
    return QStringLiteral("Falha no envio do XML. Erro: ") + texto;
}

// The stored document as the library receives it.
QByteArray comoEnviado(const QString &xml)
{
    // Line ends are widened first, then the text is encoded with one byte per character. The
    // stored text must have bare line feeds: one that already had CR LF would come out as CR CR
    // LF.
    QString texto = xml;
    texto.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return ToWindows1252(texto);
}

} // namespace

// Holds the per-test environment: a fresh database, the fake library, the scripted dialogs and the
// service to put back afterwards. The private helpers read single values with SQL, so the checks
// see what was really stored and not what the export reports.
class TestIntegracaoSafeTrace : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<BibliotecaFalsa> biblioteca;
    std::unique_ptr<ScriptedDialogs> dialogos;
    // The service installed before the test. init() replaces it with the module's own and
    // cleanup() restores it; the raw pointer owns nothing.
    ServicoSafeTrace *anterior = nullptr;

    // The filter is pasted into the statement as raw SQL; the default "true" counts the whole
    // table.
    int conta(const QString &tabela, const QString &filtro = QStringLiteral("true"))
    {
        return db->scalar(QStringLiteral("select count(*) from %1 where %2").arg(tabela, filtro)).toInt();
    }
    // Status of a load list's row. The tests see "E" after all its orders went through and "P"
    // after a failure.
    QString situacao(const QString &romaneio = QStringLiteral("500"))
    {
        return db->scalar(QStringLiteral("select situacao from kaldo_ven.safetrace where sequencial_romaneio = %1")
                              .arg(romaneio))
            .toString();
    }
    QVariant campoSafeTrace(const QString &coluna)
    {
        return db->scalar(QStringLiteral("select %1 from kaldo_ven.safetrace where sequencial_romaneio = 500").arg(coluna));
    }
    // Reads the order's own document, which is separate from the one kept in the load list's row.
    QString xmlPedido(int pedido)
    {
        return db->scalar(QStringLiteral("select xml_remessa from kaldo_ven.safetrace_pedido where sequencial_pedido = %1")
                              .arg(pedido))
            .toString();
    }
    // Has no filter, so it is meaningful only where the test expects a single notice.
    QString mensagemNotificada()
    {
        return db->scalar(QStringLiteral("select mensagem from kaldo.notificacao")).toString();
    }
    // Nothing written by the run: no document, no notice, no call.
    void nadaTocado()
    {
        // A failing check returns from this helper only and not from the test that called it, so
        // the tests call it as their last step.
        QCOMPARE(conta(QStringLiteral("kaldo_ven.safetrace")), 0);
        QCOMPARE(conta(QStringLiteral("kaldo_ven.safetrace_pedido")), 0);
        QCOMPARE(conta(QStringLiteral("kaldo.notificacao")), 0);
        QVERIFY(biblioteca->chamadas().isEmpty());
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        completo(*db);
        biblioteca = std::make_unique<BibliotecaFalsa>();
        dialogos = std::make_unique<ScriptedDialogs>();
        // Install returns the service that was there before, which cleanup() needs.
        anterior = ServicoSafeTrace::Install(&IntegracaoSafeTraceDoModulo());
    }
    void cleanup()
    {
        ServicoSafeTrace::Install(anterior);
        // An answer that was queued but never asked for fails the test here, so a dialog that
        // should have appeared cannot go missing unnoticed.
        QCOMPARE(dialogos->pendingPlans(), 0);
        dialogos.reset();
        biblioteca.reset();
        db.reset();
    }

    void integracaoDesligadaNaoTocaEmNada_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::newRow("0") << QStringLiteral("update kaldo_ven.parametros set integra_safe_trace = 0");
        QTest::newRow("null") << QStringLiteral("update kaldo_ven.parametros set integra_safe_trace = null");
        // With no settings row at all the integration counts as switched off, the same as 0 or
        // null; it is not an error.
        QTest::newRow("no settings") << QStringLiteral("delete from kaldo_ven.parametros");
    }
    void integracaoDesligadaNaoTocaEmNada()
    {
        QFETCH(QString, ajuste);
        db->exec(ajuste);
        QCOMPARE(exporta(), QString());
        nadaTocado();
    }

    void parametroVazioLevantaSuaMensagem_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("url") << QStringLiteral("url_safe_trace = null")
                             << QStringLiteral("URL do webservice não está parametrizado!");
        // Two blanks instead of null: a setting made only of spaces is treated as not filled in.
        QTest::newRow("user") << QStringLiteral("usuario_safe_trace = '  '")
                              << QStringLiteral("O Usuário do webservice não está parametrizado!");
        QTest::newRow("password") << QStringLiteral("senha_safe_trace = null")
                                  << QStringLiteral("A Senha do webservice não está parametrizado!");
        QTest::newRow("recipient") << QStringLiteral("destinatario_safe_trace = null")
                                   << QStringLiteral("O email do destinatário de Notificação em caso de falha de "
                                                     "envio/estrutura não está parametrizado!");
        // With two settings missing, only the first one checked is reported, which fixes the order
        // of the checks.
        QTest::newRow("url before the others")
            << QStringLiteral("url_safe_trace = null, senha_safe_trace = null")
            << QStringLiteral("URL do webservice não está parametrizado!");
    }
    void parametroVazioLevantaSuaMensagem()
    {
        QFETCH(QString, ajuste);
        db->exec(QStringLiteral("update kaldo_ven.parametros set ") + ajuste);
        // QTEST compares with the "mensagem" column of the current row, so no separate fetch is
        // needed.
        QTEST(exporta(), "mensagem");
        nadaTocado();
    }

    void bibliotecaRecebeOsQuatroTextosEmWindows1252()
    {
        QCOMPARE(exporta(), QString());
        const QList<ChamadaEnvio> chamadas = biblioteca->chamadas();
        // One call per order taking part, in the order 5001 and then 5002.
        QCOMPARE(chamadas.size(), 2);
        QCOMPARE(chamadas[0].url, kUrl.toLatin1());
        QCOMPARE(chamadas[0].usuario, QByteArray("frigorifico.central"));
        // The literal is split because a hex escape takes as many hex digits as follow: the "e" of
        // the next part would otherwise be read into it. The single byte E7 is "ç" in
        // Windows-1252.
        QCOMPARE(chamadas[0].senha, QByteArray("\xE7" "enha-9"));
        // The stored text joined with CR LF, ending with one; "í" as one byte.
        QCOMPARE(chamadas[0].documento, comoEnviado(golden(QStringLiteral("safetrace_pedido.xml"))));
        QVERIFY(chamadas[0].documento.startsWith("<?xml version=\"1.0\"?>\r\n<pedido>"));
        QVERIFY(chamadas[0].documento.endsWith("</pedido>\r\n"));
        // Split for the same reason, as "f" is also a hex digit. The ampersand of the customer's
        // name must arrive escaped.
        QVERIFY(chamadas[0].documento.contains("Frigor\xED" "fico Central &amp; Filhos"));
        // The branch of an active head office is sent too.
        QCOMPARE(chamadas[1].documento, comoEnviado(xmlPedido(5002)));
        QVERIFY(chamadas[1].documento.contains("<numeroPedido>5002</numeroPedido>"));
    }

    void envioAceitoGravaEMarca()
    {
        QCOMPARE(exporta(), QString());
        QCOMPARE(conta(QStringLiteral("kaldo_ven.safetrace")), 1);
        QCOMPARE(situacao(), QStringLiteral("E"));
        QVERIFY(!campoSafeTrace(QStringLiteral("data_envio")).isNull());
        // The user is stored in upper case, whatever the spelling of the login.
        QCOMPARE(campoSafeTrace(QStringLiteral("usuario_envio")).toString(), db->userName().toUpper());
        QCOMPARE(campoSafeTrace(QStringLiteral("usuario_geracao")).toString(), db->userName().toUpper());
        QCOMPARE(campoSafeTrace(QStringLiteral("enviado_manual")).toInt(), 0);
        // The load list's row keeps the last order's document, as a romaneio of that order.
        QCOMPARE(campoSafeTrace(QStringLiteral("xml_remessa")).toString(),
                 WSIntegracaoSafeTrace::GerarXML(*DadosSafeTrace::GerarDadosRomaneio(5002, kRomaneio)));
        QCOMPARE(xmlPedido(5001), golden(QStringLiteral("safetrace_pedido.xml")));
        QCOMPARE(conta(QStringLiteral("kaldo_ven.safetrace_pedido"), QStringLiteral("situacao = 'E' and enviado_manual = 0")),
                 2);
        // Order 5003's customer takes no part.
        QCOMPARE(conta(QStringLiteral("kaldo_ven.safetrace_pedido"), QStringLiteral("sequencial_pedido = 5003")), 0);
        QCOMPARE(conta(QStringLiteral("kaldo.notificacao")), 0);
    }

    void respostaVaziaEAceite()
    {
        // Replies are used in turn: the empty one answers order 5001 and the text answers 5002.
        // Neither contains the failure word, so both are accepted.
        biblioteca->responde({QByteArray(), QByteArray("Documento recebido")});
        QCOMPARE(exporta(), QString());
        QCOMPARE(situacao(), QStringLiteral("E"));
        QCOMPARE(biblioteca->chamadas().size(), 2);
    }

    // Proves the order of the session set-up by letting the database write it down. The set-up
    // routines are replaced by versions that record the step, the current user and the date style,
    // while an observer collects the statements sent over the second connection.
    void sessaoSafeTraceRodaPapelIdiomaEEmpresaEmOrdem()
    {
        // Set on the main connection; it has to turn up as company 3 in each session the export
        // opens.
        db->dataBase().SetParamValue(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("3"));
        // The serial key keeps the order of the steps. The language step records the date style
        // before changing it to DMY, so a company step that sees DMY must have run later in the
        // same session. The table and its sequence are granted because the steps run under the
        // role kaldo_user.
        db->exec(QStringLiteral(
            "create table public.passo_sessao (n serial primary key, passo text, usuario text, estilo text, empresa numeric);"
            "grant all on public.passo_sessao to kaldo_user;"
            "grant usage on sequence public.passo_sessao_n_seq to kaldo_user;"
            "create or replace function kaldo.set_nls_parameters() returns void language plpgsql as $$ begin"
            " insert into public.passo_sessao (passo, usuario, estilo) values ('nls', current_user, current_setting('DateStyle'));"
            " perform set_config('DateStyle', 'ISO, DMY', false); end $$;"
            "create or replace function kaldo_pkg_kaldo.set_empresa(p_empresa numeric) returns void language plpgsql as $$"
            " begin insert into public.passo_sessao (passo, usuario, estilo, empresa)"
            " values ('empresa', current_user, current_setting('DateStyle'), p_empresa);"
            " perform kaldo_pkg_kaldo.set_state('empresa', p_empresa); end $$;"));
        // Taken before the run, to compare with the list afterwards.
        const QStringList conexoes = QSqlDatabase::connectionNames();
        QStringList naSafeTrace;
        // The observer sees statements of all connections, so they are filtered by alias to leave
        // the main connection's out.
        StatementCount::SetObserver([&naSafeTrace](const QString &alias, const QString &texto) {
            if (alias == QLatin1String("SafeTrace"))
                naSafeTrace << texto;
        });
        const QString falha = exporta();
        // Removed before the first check: the observer refers to the local list, and a failing
        // check would return while it was still installed.
        StatementCount::SetObserver({});
        QCOMPARE(falha, QString());

        QSqlQuery passos(db->host());
        QVERIFY(passos.exec(QStringLiteral("select passo, usuario, estilo, coalesce(empresa::text, '') from public.passo_sessao order by n")));
        QStringList lidos;
        while (passos.next())
            lidos << QStringList{passos.value(0).toString(), passos.value(1).toString(), passos.value(2).toString(),
                                 passos.value(3).toString()}
                         .join(QLatin1Char('|'));
        // One session per order: the role already set for the language set-up, which precedes the company.
        const QString nls = QStringLiteral("nls|kaldo_user|ISO, MDY|");
        const QString empresa = QStringLiteral("empresa|kaldo_user|ISO, DMY|3");
        // Two orders give two sessions, so the pair appears twice and not one language step
        // followed by two company steps.
        QCOMPARE(lidos, QStringList({nls, empresa, nls, empresa}));
        // Three statements per session, language, company and the data query, times two orders.
        QCOMPARE(naSafeTrace.size(), 6);
        QVERIFY(naSafeTrace[0].contains(QStringLiteral("set_nls_parameters")));
        QVERIFY(naSafeTrace[1].contains(QStringLiteral("set_empresa")));
        QVERIFY(naSafeTrace[2].contains(QStringLiteral("sp.xml_remessa")));

        // No connection is left behind.
        QVERIFY(!TDatabase::FindDatabase(QStringLiteral("SafeTrace")));
        QCOMPARE(QSqlDatabase::connectionNames(), conexoes);
        // A closed session's server process leaves the activity view a moment
        // after the client has gone: wait for it, do not race it.
        QTRY_COMPARE_WITH_TIMEOUT(db->scalar(QStringLiteral("select count(*) from pg_stat_activity"
                                                            " where datname = current_database()"
                                                            " and pid <> pg_backend_pid()"))
                                      .toInt(),
                                  0, 10000);
    }

    void conexaoFechadaTambemNaFalha()
    {
        // The path does not exist, so the run fails at sending, after the order's data was already
        // read through the second connection.
        biblioteca->usar(QByteArray("/nao/existe/libDLLSafeTrace.so"));
        const QStringList conexoes = QSqlDatabase::connectionNames();
        QVERIFY(!exporta().isEmpty());
        QVERIFY(!TDatabase::FindDatabase(QStringLiteral("SafeTrace")));
        QCOMPARE(QSqlDatabase::connectionNames(), conexoes);
    }

    void primeiroRecusadoComFalhaEmCaixaMista()
    {
        // The failure word is found in any mix of cases and in the middle of the reply, not just
        // at its start.
        biblioteca->responde({QByteArray("Documento com fAlHa de estrutura")});
        // The exception adds the order number to the reply; the stored notice, checked further
        // down, carries the reply without it.
        QCOMPARE(exporta(), falhaEnvio(QStringLiteral("Documento com fAlHa de estrutura Pedido: 5001")));
        QCOMPARE(situacao(), QStringLiteral("P"));
        // No order was accepted, so no send time may be set. Compare the case of three orders,
        // where an earlier acceptance leaves one.
        QVERIFY(campoSafeTrace(QStringLiteral("data_envio")).isNull());
        QCOMPARE(biblioteca->chamadas().size(), 1);
        // Stored before it was sent; the next order is not reached.
        QVERIFY(!xmlPedido(5001).isEmpty());
        QCOMPARE(conta(QStringLiteral("kaldo_ven.safetrace_pedido"), QStringLiteral("sequencial_pedido = 5002")), 0);

        QCOMPARE(conta(QStringLiteral("kaldo.notificacao")), 1);
        QSqlQuery n(db->host());
        // The date and the number are compared inside the database, which avoids differences
        // between the clocks of client and server. currval fails in a session that has not drawn
        // from the sequence, so the query works only if the number came from this same connection.
        QVERIFY(n.exec(QStringLiteral(
            "select id_processo_notificacao, data_criacao = date_trunc('day', kaldo.sysdate()), usuario_criacao, tipo,"
            " remetente, destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa,"
            " id_notificacao = currval('kaldo.sq_notificacao')"
            " from kaldo.notificacao")));
        QVERIFY(n.next());
        // Without a configured template the process number is 0 and the sender is empty; the
        // template test shows the other case.
        QCOMPARE(n.value(0).toInt(), 0);
        QVERIFY(n.value(1).toBool());
        QCOMPARE(n.value(2).toString(), db->userName().toUpper());
        QCOMPARE(n.value(3).toString(), QStringLiteral("E"));
        QCOMPARE(n.value(4).toString(), QString());
        QCOMPARE(n.value(5).toString(), kDestinatario);
        QCOMPARE(n.value(6).toString(), QStringLiteral("Falha envio/estrutura Integração Safe Trace"));
        QCOMPARE(n.value(7).toString(), kPadraoMensagem + QStringLiteral("Documento com fAlHa de estrutura"));
        QCOMPARE(n.value(8).toInt(), 0);
        QCOMPARE(n.value(9).toString(), QStringLiteral("KALDO_VEN.SAFETRACE"));
        // The notice points back to the load list's export row through its key, together with the
        // table name above.
        QCOMPARE(n.value(10).toDouble(), campoSafeTrace(QStringLiteral("id_safetrace")).toDouble());
        QCOMPARE(n.value(11).toInt(), 1);
    }

    void tresPedidosOSegundoRecusado()
    {
        // Adds order 5004 with an invoice, an item and a lot of its own, so that it would be
        // exported if the run reached it.
        db->exec(QStringLiteral(
            "insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_cliente, codigo_empresa)"
            " values (5004, 500, 20, 1);"
            "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_nota_saida, sequencial_romaneio, sequencial_pedido,"
            " nota_saida, situacao) values (64, 64, 500, 5004, 7004, 'I');"
            "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)"
            " values (50041, 5004, 100);"
            "insert into kaldo_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, numero_caixa) values (9105, 900, 9105);"
            "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso)"
            " values (5, 50041, 9105, 3)"));
        // Order 5001 is accepted and 5002 refused; 5004 has no scripted reply because the run must
        // stop before it.
        biblioteca->responde({QByteArray("OK"), QByteArray("FALHA: produto sem GTIN")});
        QCOMPARE(exporta(), falhaEnvio(QStringLiteral("FALHA: produto sem GTIN Pedido: 5002")));
        QCOMPARE(biblioteca->chamadas().size(), 2);
        // The first accepted order's send time stays.
        QCOMPARE(situacao(), QStringLiteral("P"));
        QVERIFY(!campoSafeTrace(QStringLiteral("data_envio")).isNull());
        QVERIFY(!xmlPedido(5001).isEmpty());
        QVERIFY(!xmlPedido(5002).isEmpty());
        QCOMPARE(conta(QStringLiteral("kaldo_ven.safetrace_pedido"), QStringLiteral("sequencial_pedido = 5004")), 0);
        QCOMPARE(conta(QStringLiteral("kaldo.notificacao")), 1);
        QVERIFY(mensagemNotificada().endsWith(QStringLiteral("FALHA: produto sem GTIN")));
    }

    void falhaNaGeracaoLevaARespostaDoEnvioAnterior_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("pedidoQueFalha");
        // Customer 21 belongs to order 5002 and 20 to 5001, so the row decides whether a send has
        // already taken place when generation breaks.
        QTest::newRow("second order, after an accepted first") << 21 << QStringLiteral("Recebido 1") << QStringLiteral("5002");
        QTest::newRow("first order") << 20 << QString() << QStringLiteral("5001");
    }
    void falhaNaGeracaoLevaARespostaDoEnvioAnterior()
    {
        QFETCH(int, cliente);
        QFETCH(QString, resposta);
        // Without a tax number of its own, and with a head office number in its place, the
        // customer leaves the generation with an empty text where a number is needed, which raises
        // the error expected below.
        db->exec(QStringLiteral("update kaldo_fin.cliente set cgc = null, cgc_matriz = '12.345.678/0001-95'"
                                " where codigo_cliente = %1").arg(cliente));
        biblioteca->responde({QByteArray("Recebido 1")});
        QCOMPARE(exporta(), falhaEnvio(QStringLiteral("Erro na geração dos dados de Integração Safe Trace: "
                                                      "'' is not a valid integer value")));
        // The notice ends with the last reply received, not with the generation error: "Recebido
        // 1" when order 5001 had gone out, nothing when the first order failed.
        QCOMPARE(mensagemNotificada(), kPadraoMensagem + resposta);
        // The order that cannot be generated is never sent, so the count is that of the orders
        // before it.
        QCOMPARE(biblioteca->chamadas().size(), resposta.isEmpty() ? 0 : 1);
        QCOMPARE(conta(QStringLiteral("kaldo.notificacao")), 1);
    }

    void bibliotecaAusenteOuInvalida_data()
    {
        QTest::addColumn<QByteArray>("caminho");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("missing") << QByteArray("/nao/existe/libDLLSafeTrace.so")
                                 << QStringLiteral("DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.");
        // The path comes from the environment of the test run and names a loadable library that
        // lacks the send function.
        QTest::newRow("without the export") << qgetenv("KALDO_FAKE_SAFETRACE_SEM_ENVIO")
                                            << QStringLiteral("Falha na comunicação com o WebService Safe Trace ");
        // A relative path is refused outright, with the path repeated in the message, instead of
        // being looked up from the current directory.
        QTest::newRow("relative") << QByteArray("lib/libDLLSafeTrace.so")
                                  << QStringLiteral("A configuração BibliotecaSafeTrace deve ser um caminho absoluto: "
                                                    "lib/libDLLSafeTrace.so");
    }
    void bibliotecaAusenteOuInvalida()
    {
        QFETCH(QByteArray, caminho);
        QFETCH(QString, inicio);
        biblioteca->usar(caminho);
        const QString falha = exporta();
        // Only the start is compared, because the system loader may add its own text after it.
        QVERIFY2(falha.startsWith(falhaEnvio(inicio)), qPrintable(falha));
        if (QTest::currentDataTag() == QLatin1String("without the export"))
            QVERIFY(falha.contains(QStringLiteral("não exporta envioXML")));
        // The first order was stored before it could not be sent.
        QVERIFY(!xmlPedido(5001).isEmpty());
        QCOMPARE(situacao(), QStringLiteral("P"));
        // No reply was ever received, so the notice is the standard sentence with nothing
        // appended.
        QCOMPARE(mensagemNotificada(), kPadraoMensagem);
    }

    void arquivoQueNaoEBibliotecaDaOTextoDoCarregador()
    {
        const QString arquivo = biblioteca->pasta() + QStringLiteral("/libDLLSafeTrace.so");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file exists but cannot be loaded, which must be told apart from a file that is not
        // there.
        f.write("não é uma biblioteca");
        f.close();
        biblioteca->usar(arquivo.toLocal8Bit());
        const QString falha = exporta();
        // The loader's wording depends on the system, so the check asks only for some text after
        // the prefix.
        QVERIFY2(falha.startsWith(falhaEnvio(QString())) && falha.size() > falhaEnvio(QString()).size(), qPrintable(falha));
        QVERIFY(!falha.contains(QStringLiteral("DLLSafeTrace não localizada")));
    }

    void semConfiguracaoAPastaDoPrograma()
    {
        qunsetenv("KALDO_BIBLIOTECASAFETRACE");
        // With the variable unset the library is looked for beside the program and not in the
        // working directory.
        QCOMPARE(CaminhoBibliotecaSafeTrace(), QCoreApplication::applicationDirPath() + QStringLiteral("/libDLLSafeTrace.so"));
    }

    void modeloDaNotificacaoComMarcaEmMinusculas()
    {
        // The settings row points to template 70, and the template to process 7, whose default
        // sender the notice must take over.
        db->exec(QStringLiteral(
            "insert into kaldo.processo_notificacao (id_processo_notificacao, remetente_default)"
            " values (7, 'rastreio@frigorifico.exemplo');"
            "insert into kaldo.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)"
            " values (70, 7, 'Rastreio: <SEQUENCIAL_ROMANEIO>', 'O romaneio <sequencial_romaneio> voltou: ');"
            "update kaldo_ven.parametros set id_auto_texto_safe_trace = 70"));
        biblioteca->responde({QByteArray("falha <Sequencial_Romaneio>")});
        QVERIFY(!exporta().isEmpty());
        QSqlQuery n(db->host());
        QVERIFY(n.exec(QStringLiteral("select id_processo_notificacao, remetente, assunto, mensagem from kaldo.notificacao")));
        QVERIFY(n.next());
        QCOMPARE(n.value(0).toInt(), 7);
        QCOMPARE(n.value(1).toString(), QStringLiteral("rastreio@frigorifico.exemplo"));
        // The subject is the template's as it stands; the message has every mark replaced, the reply's too.
        QCOMPARE(n.value(2).toString(), QStringLiteral("Rastreio: <SEQUENCIAL_ROMANEIO>"));
        // The mark is replaced after the reply has been appended and without regard to case, so
        // both spellings become 500, the one that came in the reply included.
        QCOMPARE(n.value(3).toString(), QStringLiteral("O romaneio 500 voltou: falha 500"));
    }

    void insercaoDaNotificacaoFalhandoMostraOErroEOChamadorRecebeAFalha()
    {
        // The trigger refuses the insert after the notice number has been drawn, which separates
        // this failure from that of the missing sequence.
        db->exec(QStringLiteral(
            "create function public.recusa_notificacao() returns trigger language plpgsql as $$"
            " begin raise exception 'fila de notificações indisponível'; end $$;"
            "create trigger recusa before insert on kaldo.notificacao for each row execute function public.recusa_notificacao();"));
        dialogos->answerMessage(mrOk);
        biblioteca->responde({QByteArray("FALHA")});
        // The caller still gets the refusal of the document; the failed notice is only shown in a
        // dialog and does not replace it.
        QCOMPARE(exporta(), falhaEnvio(QStringLiteral("FALHA Pedido: 5001")));
        QCOMPARE(dialogos->texts(),
                 QStringList({QStringLiteral("Erro ao gerar Notificação. Erro: fila de notificações indisponível")}));
        QCOMPARE(dialogos->last()->type, TMsgDlgType::mtError);
        QCOMPARE(dialogos->last()->buttons, TMsgDlgButtons(mbOK));
        QCOMPARE(situacao(), QStringLiteral("P"));
        QCOMPARE(conta(QStringLiteral("kaldo.notificacao")), 0);
    }

    void numeroDaNotificacaoFalhandoChegaAoChamador()
    {
        // Without the sequence, the notice fails before there is a row to insert.
        db->exec(QStringLiteral("drop sequence kaldo.sq_notificacao"));
        biblioteca->responde({QByteArray("FALHA")});
        // Unlike a failed insert, this error reaches the caller in place of the refusal and no
        // dialog is scripted for it. The status "P" is kept all the same.
        QCOMPARE(exporta(), QStringLiteral("Sequence KALDO.SQ_NOTIFICACAO não existe!"));
        QCOMPARE(situacao(), QStringLiteral("P"));
    }

    void segundaExecucaoAtualizaAsLinhas()
    {
        QCOMPARE(exporta(), QString());
        const QVariant id = campoSafeTrace(QStringLiteral("id_safetrace"));
        // The product's new name shows whether the document is generated again, and the old dates
        // show whether both order rows are really rewritten.
        db->exec(QStringLiteral("update kaldo_ven.produto set descricao = 'Picanha maturada' where sequencial_produto = 100;"
                                "update kaldo_ven.safetrace set data_geracao = '2000-01-01';"
                                "update kaldo_ven.safetrace_pedido set data_geracao = '2000-01-01'"));
        QCOMPARE(exporta(), QString());
        QCOMPARE(conta(QStringLiteral("kaldo_ven.safetrace")), 1);
        // The same key after the second run means the row was updated, not deleted and inserted
        // again.
        QCOMPARE(campoSafeTrace(QStringLiteral("id_safetrace")), id);
        QCOMPARE(conta(QStringLiteral("kaldo_ven.safetrace_pedido")), 2);
        QCOMPARE(conta(QStringLiteral("kaldo_ven.safetrace_pedido"), QStringLiteral("data_geracao > '2000-01-01'")), 2);
        QVERIFY(xmlPedido(5001).contains(QStringLiteral("<nomeProduto>Picanha maturada</nomeProduto>")));
        // Two calls per run: orders already sent are sent again.
        QCOMPARE(biblioteca->chamadas().size(), 4);
    }

    void semGravarPedidoSemDocumentoNaoEnviaEEMarcado()
    {
        QCOMPARE(exporta(), QString());
        // Leaves 5001 with a stored document and 5002 without one, and sets the load list back to
        // unsent.
        db->exec(QStringLiteral("update kaldo_ven.safetrace_pedido set xml_remessa = null where sequencial_pedido = 5002;"
                                "update kaldo_ven.safetrace set situacao = 'P', data_envio = null"));
        // Operation 0 sends what is stored and generates nothing, so the document removed from
        // 5002 stays missing.
        QCOMPARE(exporta(0), QString());
        const QList<ChamadaEnvio> chamadas = biblioteca->chamadas();
        // Two calls from the first run plus one: 5002 is passed over without an error, and the
        // load list is still marked as sent.
        QCOMPARE(chamadas.size(), 3);
        QVERIFY(chamadas[2].documento.contains("<numeroPedido>5001</numeroPedido>"));
        QCOMPARE(situacao(), QStringLiteral("E"));
        QVERIFY(!campoSafeTrace(QStringLiteral("data_envio")).isNull());
        QVERIFY(xmlPedido(5002).isEmpty());
    }

    void textoInformadoComDocumentoGravadoEnviaOGravado()
    {
        QCOMPARE(exporta(), QString());
        const QString gravado = xmlPedido(5001);
        // If the document were generated again it would carry this name, so an unchanged document
        // proves the stored one was used.
        db->exec(QStringLiteral("update kaldo_ven.produto set descricao = 'Outro nome' where sequencial_produto = 100"));
        // The given text is not sent either: as a document is already stored for the order, its
        // presence only keeps the stored one from being renewed.
        QCOMPARE(exporta(1, QStringLiteral("<pedido/>")), QString());
        const QList<ChamadaEnvio> chamadas = biblioteca->chamadas();
        QCOMPARE(chamadas.size(), 4);
        // Index 2 is the first call of the second run, again for order 5001.
        QCOMPARE(chamadas[2].documento, comoEnviado(gravado));
        QCOMPARE(xmlPedido(5001), gravado);
    }

    void demoExportaOPedidoDoRomaneio()
    {
        // Replaces the database that init() prepared; the new one is built before the old one is
        // destroyed. The fake library and the installed service stay in use.
        db = std::make_unique<DbFixture>();
        RegistroFixtura::bancoHost(*db);
        CarregaDemo(*db);
        QString xml;
        // Called directly because the load list is 97002 and not the one exporta() is tied to; an
        // exception would fail the test by itself.
        IntegrarSafeTrace(xml, 1, 1, 97002);
        const QList<ChamadaEnvio> chamadas = biblioteca->chamadas();
        QCOMPARE(chamadas.size(), 1);
        // Decoded back to text so that the tags can be counted and searched as strings.
        const QString documento = FromWindows1252(chamadas[0].documento);
        QCOMPARE(documento.count(QStringLiteral("<caixa>")), 3);
        QCOMPARE(documento.count(QStringLiteral("<entrada>")), 2);
        QVERIFY(documento.contains(QStringLiteral("<codigoProduto>7890139001003</codigoProduto>")));
        QCOMPARE(situacao(QStringLiteral("97002")), QStringLiteral("E"));
    }

    void semServicoInstaladoFalha()
    {
        // Takes out the service that init() installed; cleanup() puts the earlier one back
        // whatever happens here.
        ServicoSafeTrace::Install(nullptr);
        QCOMPARE(exporta(), QStringLiteral("Serviço de integração Safe Trace não instalado neste módulo."));
        nadaTocado();
    }
};

QTEST_MAIN(TestIntegracaoSafeTrace)
#include "tst_integracaosafetrace.moc"
