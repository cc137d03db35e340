// The coupon path's session, log, server clock and status writers against
// the real schema, with the shared connection adopted from a second
// session: the settings checks and what a failed set-up leaves, the
// connection each statement runs on, the coupon log per origin, and every
// writer's columns, commit and lead text.
#include "NFCeFixtura.h"

#include "edoc/U_eDoc.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StatementCount.h"
#include "support/ConsoleEdoc.h"
#include "support/FakeManager.h"

#include <QSqlQuery>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QLabel>

using namespace NFCeFixtura;

namespace {

// The log columns hold rich text, so the tests compare what a reader would see: parsing drops tags
// and styling, and each paragraph becomes one line. An empty or null column yields an empty
// string.
QString textoDoHtml(const QString &html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

// Statements run while the observer is set, with the alias they ran on.
struct Conexoes
{
    // Pairs of alias and SQL text, in the order the statements were reported.
    QList<QPair<QString, QString>> comandos;
    Conexoes()
    {
        // The observer keeps this object's address, so the recorder must stay where it was built.
        // Statements run before this point are not recorded, which is why some tests create it
        // only after the session's set-up.
        StatementCount::SetObserver([this](const QString &alias, const QString &sql) { comandos << qMakePair(alias, sql); });
    }
    // Clears the observer, because a statement reported after this object is gone would write into
    // a destroyed list. This also covers a test that leaves early on a failed check.
    ~Conexoes() { StatementCount::SetObserver({}); }
    // Gives one alias per matching statement, in order and with repeats kept, so comparing the
    // list checks the connection, the number of runs and their sequence at once. An empty list
    // means that no recorded statement contained the text.
    QStringList aliasesDe(const QString &trecho) const
    {
        QStringList a;
        for (const auto &[alias, sql] : comandos)
            if (sql.contains(trecho, Qt::CaseInsensitive))
                a << alias;
        return a;
    }
};

} // namespace

// Drives the console's form against a fake manager and a real database. Qt Test uses one object of
// this class for all its tests and calls init and cleanup around each data row, so the three
// fixtures are rebuilt each time and a test may drop columns or blank settings. Writers are
// checked through the fixture's own connection, which sees their changes only once they are
// committed.
class TestNFCeSessao : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeManager> manager;
    // Rows read through this come from a different session than the one the coupon writers use, so
    // uncommitted changes stay invisible here.
    std::unique_ptr<Banco> banco;
    std::unique_ptr<ConsoleEdoc> console;

    // Valid only between init and cleanup, as is db() below; outside that span the pointers are
    // empty.
    TF_eDoc &f() { return *console->form; }
    DbFixture &db() { return *banco->db; }

private Q_SLOTS:
    // The order matters: the manager comes first because its port goes into the settings rows, and
    // the console comes last, when both settings tables are filled. The two tables differ in
    // group, user, password and delimiter, so a test can tell from a request which one was read.
    void init()
    {
        manager = std::make_unique<FakeManager>();
        banco = std::make_unique<Banco>(manager->port());
        // The console's own settings (tcBDE) name another group.
        db().exec(QStringLiteral(
            "insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values (1, 'Mercado Kaldo Ltda',"
            " '12.345.678/0001-95', 'SC') on conflict do nothing;"
            "insert into kaldo_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha,"
            " edoc_delimitador) values (1, '127.0.0.1', '%1', 'CONSOLE', 'fiscal', 'outra', ';')")
                      .arg(manager->port()));
        console = std::make_unique<ConsoleEdoc>();
    }

    // Takes the fixtures down in the reverse order, so that the form goes while the database and
    // the manager it talks to still exist.
    void cleanup()
    {
        console.reset();
        banco.reset();
        manager.reset();
    }

    // ---- Session -------------------------------------------------------

    void blankSettingRaisesItsMessageAndLeavesNoManager_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("host") << "edoc_host" << "Atenção! Host não configurado!";
        QTest::newRow("porta") << "edoc_porta" << "Atenção! Porta não configurada!";
        QTest::newRow("grupo") << "edoc_grupo" << "Atenção! Grupo não configurado!";
        QTest::newRow("usuario") << "edoc_usuario" << "Atenção! Usuario não configurado!";
        QTest::newRow("senha") << "edoc_senha" << "Atenção! Senha não configurada!";
        QTest::newRow("delimitador") << "edoc_delimitador" << "Atenção! Delimitador não configurado!";
    }
    // Sets the session up properly first, so that the failed second set-up has an address and a
    // delimiter to clear. The origin goes from oePDV to oeThreadEnvio between the two calls, which
    // lets the test see that the failed call did not store its own.
    void blankSettingRaisesItsMessageAndLeavesNoManager()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, mensagem);
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
        QCOMPARE(f().ServerURL, QStringLiteral("http://127.0.0.1:%1").arg(manager->port()));
        QCOMPARE(f().delimitador, QStringLiteral("|"));

        // Every later setting blank too: the first blank one is told.
        const QStringList ordem{"edoc_host", "edoc_porta", "edoc_grupo", "edoc_usuario", "edoc_senha", "edoc_delimitador"};
        QStringList brancos;
        // Blanks the column under test and those after it. For edoc_usuario the index is 3, so
        // user, password and delimiter go blank while host, port and group stay, and the message
        // must be the user's. This fixes the order in which the settings are checked. The values
        // are two spaces, so a setting of spaces alone has to count as not configured.
        for (int i = int(ordem.indexOf(coluna)); i < ordem.size(); ++i)
            brancos << ordem[i] + QStringLiteral(" = '  '");
        db().exec(QStringLiteral("update kaldo_pdv.parametros set %1").arg(brancos.join(QLatin1String(", "))));
        try {
            f().setarParametrosEDocNFCe(1, tcDBE, 1, oeThreadEnvio);
            // QFAIL records the failure and returns from the test instead of throwing an
            // Exception, so the handler below cannot take it for the expected error. The other try
            // blocks here rely on the same thing.
            QFAIL("no failure");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mensagem);
        }
        QVERIFY(f().ServerURL.isEmpty());
        QVERIFY(f().delimitador.isEmpty());
        // Still the origin of the first set-up: the checks raise before the new one is stored.
        QCOMPARE(f().cupomNFCe().fOrigemEnvioNota, oePDV);
        // A later request raises the same message and sends nothing.
        manager->peer().clearLog();
        try {
            // The failed set-up is remembered: the request runs into the same blank setting and
            // stops before anything goes out, which the emptied request log proves.
            f().ConsultaFormaEmissaoNFCE();
            QFAIL("request sent");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mensagem);
        }
        QVERIFY(manager->peer().requests().isEmpty());
    }

    void sessionReadsTheSettingsOfItsConnection_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<double>("pdv");
        QTest::addColumn<QByteArray>("cookie");
        QTest::addColumn<QString>("delimitador");
        QTest::newRow("console") << int(tcBDE) << 1.0
                                 << QByteArray("ManagerAPIWeb=cnpj=12345678000195&grupo=CONSOLE&usuario=fiscal&senha=outra;")
                                 << ";";
        // Point of sale 2 and, in the next row, 0 for all of them must give the same cookie and
        // delimiter; they differ only in how many settings rows are fetched.
        QTest::newRow("ponto de venda")
            << int(tcDBE) << 2.0 << QByteArray("ManagerAPIWeb=cnpj=12345678000195&grupo=G1&usuario=caixa&senha=segredo;")
            << "|";
        QTest::newRow("todos os pontos de venda")
            << int(tcDBE) << 0.0 << QByteArray("ManagerAPIWeb=cnpj=12345678000195&grupo=G1&usuario=caixa&senha=segredo;")
            << "|";
    }
    // Runs the set-up for one connection type, then sends a request so that the cookie built from
    // the settings can be read at the manager. The recorder shows that the settings were read
    // once, from the right table and on the right connection, and that the other type's table was
    // not touched.
    void sessionReadsTheSettingsOfItsConnection()
    {
        QFETCH(int, tipo);
        QFETCH(double, pdv);
        QFETCH(QByteArray, cookie);
        QFETCH(QString, delimitador);
        // Has to exist before the set-up, since the settings queries are what it must catch.
        Conexoes conexoes;
        f().setarParametrosEDocNFCe(1, TTipoConexao(tipo), pdv, oeGerenciadoreDOC);
        QCOMPARE(f().cupomNFCe().FtipoConexao, TTipoConexao(tipo));
        QCOMPARE(f().cupomNFCe().fOrigemEnvioNota, oeGerenciadoreDOC);
        QCOMPARE(f().delimitador, delimitador);
        f().ConsultaFormaEmissaoNFCE();
        QCOMPARE(manager->peer().requests().last().header("Cookie"), cookie);
        QCOMPARE(conexoes.aliasesDe(QStringLiteral("from kaldo_nfe.parametros")),
                 tipo == tcBDE ? QStringList{"Data_Base"} : QStringList{});
        QCOMPARE(conexoes.aliasesDe(QStringLiteral("from kaldo_pdv.parametros")),
                 tipo == tcDBE ? QStringList{"DBXConnection"} : QStringList{});
        if (tipo == tcDBE) {
            TQuery &q = f().cupomNFCe().Q_Parametros_NFCe_DBE;
            // Point of sale 0 puts no limit on the query, which then returns the fixture's four
            // rows; a given number returns only its own.
            QCOMPARE(q.RecordCount(), pdv == 0 ? 4 : 1);
            QCOMPARE(q.FieldByName(QStringLiteral("tipo_emissao_contingencia")).AsInteger(), 9);
            QCOMPARE(q.FieldByName(QStringLiteral("contingencia_motivo")).AsString(),
                     QStringLiteral("Contingência OFFLINE configurada automaticamente pelo sistema"));
            QCOMPARE(q.FieldByName(QStringLiteral("serie_nfe")).AsString(), QStringLiteral("2"));
        }
    }

    void companyWithoutSettingsLeavesTheSessionAlone()
    {
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oeThreadEnvio);
        const QString url = f().ServerURL;
        // Neither this call nor the next raises: a company for which no settings are found is
        // passed over, unlike one whose settings are blank.
        f().setarParametrosEDocNFCe(2, tcDBE, 0, oePDV);
        f().setarParametrosEDocNFCe(9, tcBDE, 0, oePDV);
        QCOMPARE(f().ServerURL, url);
        QCOMPARE(f().cupomNFCe().fOrigemEnvioNota, oeThreadEnvio);
        // The connection type is the exception. It follows the last call, tcBDE, while the address
        // and the origin remain those of the first.
        QCOMPARE(f().cupomNFCe().FtipoConexao, tcBDE);
    }

    void settingsDefaultsApplyWhenUnset_data()
    {
        QTest::addColumn<QString>("valores");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("nulos") << "null, null" << 9 << "Contingência OFFLINE configurada automaticamente pelo sistema";
        // A contingency type of 0 counts as unset, just like null, and becomes 9.
        QTest::newRow("zero") << "0, null" << 9 << "Contingência OFFLINE configurada automaticamente pelo sistema";
        QTest::newRow("próprios") << "6, 'Queda do link'" << 6 << "Queda do link";
    }
    void settingsDefaultsApplyWhenUnset()
    {
        QFETCH(QString, valores);
        QFETCH(int, tipo);
        QFETCH(QString, motivo);
        // Both columns are set as a pair from one piece of SQL, so the first row becomes (null,
        // null). This must precede the set-up, which is when the settings query is read.
        db().exec(QStringLiteral("update kaldo_pdv.parametros set (tipo_emissao_contingencia, contingencia_motivo) = (%1)")
                      .arg(valores));
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
        TQuery &q = f().cupomNFCe().Q_Parametros_NFCe_DBE;
        QCOMPARE(q.FieldByName(QStringLiteral("tipo_emissao_contingencia")).AsInteger(), tipo);
        QCOMPARE(q.FieldByName(QStringLiteral("contingencia_motivo")).AsString(), motivo);
    }

    // ---- Connections ---------------------------------------------------

    void couponStatementsRunOnTheSharedConnection()
    {
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
        // Created after the set-up so that the settings queries stay out of the list, because
        // every recorded statement is judged below.
        Conexoes conexoes;
        f().setarCupomProcessamento(Cupom);
        f().RegistrarLogNFCe(QStringLiteral("Enviando"), nullptr, Cupom);
        f().fDataServidor();
        TNFCe nfce;
        nfce.id_NFCe = Cupom;
        f().lblAmbiente->setText(QStringLiteral("Homologação"));
        f().gerarTX2NFCe(nfce, nullptr);
        // The host's: the order category's look-ups, the YB part and the
        // server clock of the intermediary rule; every other on the shared one.
        const QStringList doHost{QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_PEDIDO"),
                                 QStringLiteral("cnpj_intermediador, identificacao_perfil from"),
                                 QStringLiteral("cnpj_yb02"), QStringLiteral("SELECT kaldo.sysdate() \"Data\" FROM dual")};
        // Each statement must be on the host's connection if it contains one of the listed
        // fragments and on the shared one if not. A new query in this path therefore fails the
        // test until it runs on the shared connection or its text is added to the list.
        for (const auto &[alias, sql] : conexoes.comandos) {
            bool host = false;
            for (const QString &trecho : doHost)
                host = host || sql.contains(trecho);
            QVERIFY2(alias == (host ? QStringLiteral("Data_Base") : QStringLiteral("DBXConnection")), qPrintable(sql));
        }
        // The loop would also pass if a statement had never run, so these checks fix how often the
        // main ones do.
        QCOMPARE(conexoes.aliasesDe(QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_PEDIDO")), QStringList{"Data_Base"});
        QCOMPARE(conexoes.aliasesDe(QStringLiteral("cnpj_intermediador, identificacao_perfil")),
                 (QStringList{"Data_Base", "Data_Base"}));
        QCOMPARE(conexoes.aliasesDe(QStringLiteral("cnpj_yb02")), QStringList{"Data_Base"});
        QCOMPARE(conexoes.aliasesDe(QStringLiteral("set situacao =")), QStringList{"DBXConnection"});
        // The fragment matches both clock queries, as the search ignores case and "FROM D" is also
        // the start of "FROM dual". The first hit is fDataServidor on the shared connection, the
        // second the intermediary rule's on the host's.
        QCOMPARE(conexoes.aliasesDe(QStringLiteral("\"Data\" FROM D")), (QStringList{"DBXConnection", "Data_Base"}));
    }

    // ---- Coupon log ----------------------------------------------------

    void consoleOriginWritesTheMemoOnlyOnGravar()
    {
        // A log already in the column shows whether the final write adds to it or replaces it.
        db().exec(QStringLiteral("update kaldo_pdv.cupom set log_operacao_venda = '<p>Venda aberta no caixa 1</p>'"
                                 " where id_cupom = 1001"));
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oeGerenciadoreDOC);
        QTextEdit fita;
        f().RegistrarLogNFCe(QStringLiteral("Gerando TX2"), &fita, Cupom);
        f().RegistrarLogNFCe(QStringLiteral("Enviando"), &fita, Cupom);
        QCOMPARE(fita.toPlainText(), QStringLiteral("   Gerando TX2\n   Enviando"));
        QCOMPARE(textoDoHtml(banco->coluna(Cupom, QStringLiteral("log_operacao_venda")).toString()),
                 QStringLiteral("Venda aberta no caixa 1"));

        // "Gravar" is a command here and not a log line: it stores the memo after the existing log
        // and does not appear in the memo itself.
        f().RegistrarLogNFCe(QStringLiteral("Gravar"), &fita, Cupom);
        QCOMPARE(fita.toPlainText(), QStringLiteral("   Gerando TX2\n   Enviando"));
        QCOMPARE(textoDoHtml(banco->coluna(Cupom, QStringLiteral("log_operacao_venda")).toString()),
                 QStringLiteral("Venda aberta no caixa 1\n   Gerando TX2\n   Enviando"));
        QVERIFY(banco->coluna(Cupom, QStringLiteral("log_operacao_envio")).isNull());
    }

    void threadOriginRewritesTheLogOnEachCall()
    {
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oeThreadEnvio);
        QTextEdit fita;
        f().RegistrarLogNFCe(QStringLiteral("Primeira"), &fita, Cupom);
        // The database sees the memo as it was before the call's own line.
        QCOMPARE(textoDoHtml(banco->coluna(Cupom, QStringLiteral("log_operacao_venda")).toString()), QString());
        // The column trails the memo by one line: after the second call it holds only the first
        // text, after the third the first two. Each call replaces the stored log with the whole
        // memo, so no line is stored twice.
        f().RegistrarLogNFCe(QStringLiteral("Segunda"), &fita, Cupom);
        QCOMPARE(textoDoHtml(banco->coluna(Cupom, QStringLiteral("log_operacao_venda")).toString()),
                 QStringLiteral("   Primeira"));
        f().RegistrarLogNFCe(QStringLiteral("Terceira"), &fita, Cupom);
        QCOMPARE(textoDoHtml(banco->coluna(Cupom, QStringLiteral("log_operacao_venda")).toString()),
                 QStringLiteral("   Primeira\n   Segunda"));
    }

    // With coupon id 0 there is no row to write to, so the text reaches only the memo and no
    // statement is run at all.
    void pointOfSaleWithoutCouponWritesNothing()
    {
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
        QTextEdit fita;
        Conexoes conexoes;
        f().RegistrarLogNFCe(QStringLiteral("Consultando"), &fita, 0);
        QVERIFY(conexoes.comandos.isEmpty());
        QCOMPARE(fita.toPlainText(), QStringLiteral("   Consultando"));
    }

    // Without a memo there is no text to store, so the word itself goes to log_operacao_envio.
    // With one, as in the earlier test, the log goes to log_operacao_venda and this column stays
    // null.
    void gravarWithoutMemoStoresTheWord()
    {
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oeGerenciadoreDOC);
        f().RegistrarLogNFCe(QStringLiteral("Gravar"), nullptr, Cupom);
        QCOMPARE(banco->coluna(Cupom, QStringLiteral("log_operacao_envio")).toString(), QStringLiteral("Gravar"));
        QVERIFY(banco->coluna(Cupom, QStringLiteral("log_operacao_venda")).isNull());
    }

    // Dropping the column makes the log's update fail. The error must reach the caller with the
    // fixed lead followed by the database's own text, recognised by the column's name.
    void failingLogWriteRaisesItsLead()
    {
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
        db().exec(QStringLiteral("alter table kaldo_pdv.cupom drop column log_operacao_envio"));
        try {
            f().RegistrarLogNFCe(QStringLiteral("Enviando"), nullptr, Cupom);
            QFAIL("no failure");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().startsWith(
                         QStringLiteral("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ")),
                     qPrintable(e.Message()));
            QVERIFY(e.Message().contains(QLatin1String("log_operacao_envio")));
        }
    }

    // ---- Server clock --------------------------------------------------

    void serverClockFailsWithItsText()
    {
        // Five seconds of slack, since the database's clock need not agree exactly with this
        // process's.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-5);
        QVERIFY(f().fDataServidor() >= antes);
        QVERIFY(f().ServerDate() >= antes);
        // Releasing the shared connection makes both clock calls fail. The first is compared in
        // full, so its message must carry no database detail; for the second only the exception's
        // type is checked.
        LiberarConexaoPDV();
        try {
            f().fDataServidor();
            QFAIL("no failure");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Erro ao buscar a Data Servidor"));
        }
        QVERIFY_THROWS_EXCEPTION(Exception, f().ServerDate());
    }

    // ---- Status writers ------------------------------------------------

    void writersSetTheirColumnsAndCommit_data()
    {
        QTest::addColumn<QString>("escritor");
        QTest::addColumn<QString>("colunas");
        QTest::addColumn<QString>("esperado");
        // In SQL, joining with || gives null as soon as one part is null, so a column the writer
        // missed would spoil the whole result. The row also covers the date's conversion from
        // 16/12/2026 to 2026-12-16.
        QTest::newRow("autorizado") << "autorizado" << "situacao || '|' || numero_protocolo || '|' || data_autorizacao || '|' || chave_acesso"
                                    << "A|142260000012345|2026-12-16 10:31:02|" + Chave;
        QTest::newRow("denegado") << "denegado" << "situacao" << "G";
        QTest::newRow("digitacao") << "digitacao" << "situacao" << "D";
        QTest::newRow("processamento") << "processamento" << "situacao" << "P";
        QTest::newRow("nao transmitido") << "naoTransmitido" << "situacao" << "B";
        QTest::newRow("protocolo cancelamento") << "protocolo" << "cancelamento_protocolo" << "142260000099999";
        // The writer is given the XML inside a CDATA wrapper and must store only what is inside
        // it.
        QTest::newRow("xml retorno") << "xml" << "xml_sefaz || '|' || retorno_sefaz"
                                     << "<nfeProc><NFe/></nfeProc>|OK|1001|AUTORIZADA|";
    }
    void writersSetTheirColumnsAndCommit()
    {
        QFETCH(QString, escritor);
        QFETCH(QString, colunas);
        QFETCH(QString, esperado);
        db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'P' where id_cupom = 1001"));
        TRetornoManager r;
        r.id_documento = Cupom;
        r.protocolo = QStringLiteral("142260000012345");
        r.dataAutorizacao = QStringLiteral("16/12/2026 10:31:02");
        r.chaveAcesso = Chave;
        if (escritor == QLatin1String("autorizado")) f().setarCupomAutorizado(r);
        else if (escritor == QLatin1String("denegado")) f().setarCupomDenegado(Cupom);
        else if (escritor == QLatin1String("digitacao")) f().setarCupomDigitacao(Cupom);
        else if (escritor == QLatin1String("processamento")) f().setarCupomProcessamento(Cupom);
        else if (escritor == QLatin1String("naoTransmitido")) f().setarCupomNaoTransmitido(Cupom);
        else if (escritor == QLatin1String("protocolo")) f().gravarProtocoloCancelamentoCupom(QStringLiteral("142260000099999"), Cupom);
        else f().GravarXMLRetornoSefaz(QStringLiteral("<![CDATA[<nfeProc><NFe/></nfeProc>]]>"),
                                       QStringLiteral("OK|1001|AUTORIZADA|"), Cupom);
        // Seen from the host's session: committed.
        QCOMPARE(banco->coluna(Cupom, colunas).toString(), esperado);
        // The second coupon keeps its D, which shows that the update is limited to the given id.
        QCOMPARE(banco->coluna(CupomNFe, QStringLiteral("situacao")).toString(), QStringLiteral("D"));
    }

    void writersRaiseTheirLeadText_data()
    {
        QTest::addColumn<QString>("escritor");
        QTest::addColumn<QString>("lead");
        QTest::newRow("autorizado") << "autorizado" << "Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: ";
        QTest::newRow("denegado") << "denegado" << "Problemas ao setar a situação da NFCe para Denegada!\r";
        QTest::newRow("digitacao") << "digitacao" << "Problemas ao setar a situação da NFCe para Digitação\r";
        QTest::newRow("processamento") << "processamento" << "Problemas ao setar a situação da NFCe para Em Processamento!\r";
        QTest::newRow("nao transmitido") << "naoTransmitido" << "Problemas ao setar a situação da NFCe para Não Transmitido\r";
        QTest::newRow("protocolo") << "protocolo"
                                   << "Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: ";
        QTest::newRow("xml") << "xml" << "Ocorreu o seguinte erro ao gravar o XML de retorno: ";
    }
    // The constraint demands a negative id. As it is added "not valid", PostgreSQL accepts the
    // rows already there but checks every later update, so each writer's statement fails whatever
    // column it sets.
    void writersRaiseTheirLeadText()
    {
        QFETCH(QString, escritor);
        QFETCH(QString, lead);
        // A check the server refuses: every writer's update fails.
        db().exec(QStringLiteral("alter table kaldo_pdv.cupom add constraint cupom_bloqueado check (id_cupom < 0) not valid"));
        TRetornoManager r;
        r.id_documento = Cupom;
        try {
            if (escritor == QLatin1String("autorizado")) f().setarCupomAutorizado(r);
            else if (escritor == QLatin1String("denegado")) f().setarCupomDenegado(Cupom);
            else if (escritor == QLatin1String("digitacao")) f().setarCupomDigitacao(Cupom);
            else if (escritor == QLatin1String("processamento")) f().setarCupomProcessamento(Cupom);
            else if (escritor == QLatin1String("naoTransmitido")) f().setarCupomNaoTransmitido(Cupom);
            else if (escritor == QLatin1String("protocolo")) f().gravarProtocoloCancelamentoCupom(QStringLiteral("1"), Cupom);
            else f().GravarXMLRetornoSefaz(QStringLiteral("<x/>"), QStringLiteral("OK"), Cupom);
            QFAIL("no failure");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().startsWith(lead), qPrintable(e.Message()));
            // The constraint's name can only come from the server, so finding it proves that the
            // cause is kept after the lead text.
            QVERIFY(e.Message().contains(QLatin1String("cupom_bloqueado")));
        }
        QCOMPARE(banco->coluna(Cupom, QStringLiteral("situacao")).toString(), QStringLiteral("D"));
    }

    // The manager's answer carries no authorisation date here. The form's local clock is replaced
    // by a fixed one, so the stored time can be compared exactly.
    void authorisationWithoutDateTakesTheLocalClock()
    {
        TRetornoManager r;
        r.id_documento = Cupom;
        r.protocolo = QStringLiteral("1");
        f().cupomNFCe().relogioLocal = [] { return QDateTime(QDate(2026, 12, 16), QTime(9, 8, 7)); };
        f().setarCupomAutorizado(r);
        QCOMPARE(banco->coluna(Cupom, QStringLiteral("data_autorizacao")).toDateTime(),
                 QDateTime(QDate(2026, 12, 16), QTime(9, 8, 7)));
    }

    void cancellationStaysInTheCallersTransaction_data()
    {
        QTest::addColumn<int>("ativo");
        QTest::addColumn<int>("enviado");
        QTest::newRow("forma 05 ativa") << 1 << 0;
        QTest::newRow("forma 05 inativa") << 0 << 1;
    }
    // Unlike the other writers, this one leaves the commit to its caller, so that the cancellation
    // can be undone together with the rest of the caller's work. The test opens the transaction on
    // the shared connection, looks from the other session before and after the commit, then checks
    // the coupon's receipts.
    void cancellationStaysInTheCallersTransaction()
    {
        QFETCH(int, ativo);
        QFETCH(int, enviado);
        db().exec(QStringLiteral("update kaldo_pdv.forma_pagamento set ativo = %1 where codigo_forma_pgto_sefaz = '05'")
                      .arg(ativo));
        TDatabase &pdv = TDatabase::Resolve(AliasConexaoPDV);
        pdv.StartTransaction();
        // From the status the fixture's coupon holds.
        f().setarCupomCancelado(QStringLiteral("16/12/2026 12:00:05"), QStringLiteral("Desistência do cliente"),
                                QStringLiteral("GERENTE"), Cupom, QStringLiteral("D"));
        // Nothing committed yet.
        QCOMPARE(banco->coluna(Cupom, QStringLiteral("situacao")).toString(), QStringLiteral("D"));
        pdv.Commit();
        QCOMPARE(banco->coluna(Cupom, QStringLiteral("situacao || '|' || cancelamento_data || '|' || cancelamento_motivo"
                                                     " || '|' || cancelamento_user || '|' || situacao_ws_offline"))
                     .toString(),
                 QStringLiteral("C|2026-12-16 12:00:05|Desistência do cliente|GERENTE|P"));
        // The distinct values are joined into one string, so "0" or "1" means that all the
        // coupon's receipts agree; a mix would read "0,1". With payment form 05 active they end at
        // 0, with it inactive at 1.
        QCOMPARE(db().scalar(QStringLiteral("select string_agg(distinct recebimento_enviado::text, ',')"
                                            " from kaldo_pdv.cupom_recebimento where id_cupom = 1001"))
                     .toString(),
                 QString::number(enviado));
        // The other coupon's receipt must keep its 1 in both cases.
        QCOMPARE(db().scalar(QStringLiteral("select recebimento_enviado from kaldo_pdv.cupom_recebimento"
                                            " where id_cupom = 1002")).toInt(), 1);
    }

    void issueDateRenewsOnlyInTheMonthAndUnauthorised_data()
    {
        QTest::addColumn<QString>("emissao");
        QTest::addColumn<QString>("autorizacao");
        QTest::addColumn<bool>("renovada");
        // The dates are built from the server's month start, one hour after it or one hour before,
        // so the rows fall in this month or the last on whatever day the test runs.
        QTest::newRow("este mês") << "date_trunc('month', kaldo.sysdate()) + interval '1 hour'" << "null" << true;
        QTest::newRow("mês passado") << "date_trunc('month', kaldo.sysdate()) - interval '1 hour'" << "null" << false;
        QTest::newRow("autorizado") << "date_trunc('month', kaldo.sysdate()) + interval '1 hour'" << "kaldo.sysdate()"
                                    << false;
    }
    void issueDateRenewsOnlyInTheMonthAndUnauthorised()
    {
        QFETCH(QString, emissao);
        QFETCH(QString, autorizacao);
        QFETCH(bool, renovada);
        db().exec(QStringLiteral("update kaldo_pdv.cupom set data_emissao = %1, data_autorizacao = %2 where id_cupom = 1001")
                      .arg(emissao, autorizacao));
        // Read back from the table instead of computed, so the unchanged case compares two stored
        // values with equal precision.
        const QDateTime antes = banco->coluna(Cupom, QStringLiteral("data_emissao")).toDateTime();
        f().atualizarDataEmissaoCupom(Cupom);
        const QDateTime depois = banco->coluna(Cupom, QStringLiteral("data_emissao")).toDateTime();
        if (renovada)
            QVERIFY(qAbs(depois.secsTo(QDateTime::currentDateTime())) < 60);
        else
            QCOMPARE(depois, antes);
    }

    // The lines are stored joined, each ending in CR LF, the last included. The second call runs
    // with its column gone and must return without raising.
    void tx2StorageSwallowsItsFailure()
    {
        TNFCe nfce;
        nfce.id_NFCe = Cupom;
        nfce.NFCe.Add(QStringLiteral("INCLUIR"));
        nfce.NFCe.Add(QStringLiteral("SALVAR"));
        f().gravarTX2Cupom(nfce);
        QCOMPARE(banco->coluna(Cupom, QStringLiteral("txt2")).toString(), QStringLiteral("INCLUIR\r\nSALVAR\r\n"));
        db().exec(QStringLiteral("alter table kaldo_pdv.cupom drop column txt2"));
        f().gravarTX2Cupom(nfce);
        // The connection is usable afterwards.
        f().setarCupomProcessamento(Cupom);
        // In PostgreSQL a failed statement blocks its transaction until a rollback, so this P also
        // shows that the swallowed failure left no broken transaction behind.
        QCOMPARE(banco->coluna(Cupom, QStringLiteral("situacao")).toString(), QStringLiteral("P"));
    }
};

// Provides the main function with a QApplication, which the form and the QTextEdit memos need. The
// moc file has to be included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestNFCeSessao)
#include "tst_nfcesessao.moc"
