// Stored slips and the database steps of one title's build, against a real
// PostgreSQL with the shipped schema.
#include "boleto/core/U_BoletoArmazenado.h"
#include "boleto/core/U_FaixaNossoNumero.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/TDatabase.h"
#include "support/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Stores and reloads slips, draws bank numbers, fills text placeholders and checks number ranges
// through the application's functions, then compares what they return with what the database
// holds. Before each test, init builds a new DbFixture and folder and inserts one set of bank,
// account and title records, whose numbers the expected values rest on. A test adds its own rows
// or breaks the schema, calls the function, and reads the result back through db, or through a
// second connection where it matters whether the work was committed. Two transaction rules are
// pinned down: storing a slip joins a transaction already open, while drawing a bank number
// commits it.
class TestBoletoArmazenado : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // The two banks number differently: 237 has type 'B' and its own counter at 41, while 341 has
    // type 'C', so account 30's counter at 995 counts. Account 30 ends at 1000 and warns; account
    // 20 has a null end, hence no range. Changing any of these numbers changes the results
    // expected below.
    void cadastros()
    {
        // Title 1 has its invoice and its order on separate relationship rows, each with the other
        // key null, so either lookup meets a row without its key. Titles 2 and 3 have neither, and
        // title 2 has no representative either, which serves the empty replacements.
        db->exec(QStringLiteral(
            "insert into kaldo_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, numero_boleto, "
            " sequencial_conta_corrente) values (237, 'BANCO B', 'B', 41, 20), (341, 'BANCO C', 'C', 0, 30);"
            "insert into kaldo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)"
            " values (10, 237, '1234', '5'), (11, 341, '4321', '0');"
            "insert into kaldo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_banco,"
            " numero_conta, digito, nome, numero_boleto, nosso_numero_fim, flag_mensagem, quantidade_resta_msg)"
            " values (20, 10, 237, '1111', '1', 'CONTA B', 0, null, 0, 0),"
            "        (30, 11, 341, '2222', '2', 'CONTA C', 995, 1000, 1, 10);"
            "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_banco, codigo_cliente,"
            " codigo_representante, valor) values (1, 237, 500, 7, 100), (2, 341, 501, null, 200),"
            " (3, 341, 502, 8, 300);"
            "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_nota_saida,"
            " nota_saida) values (0, 0, 90, 4711);"
            "insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido) values (80, 3300);"
            "insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida,"
            " sequencial_pedido) values (1, 90, null), (1, null, 80);"));
    }

    // Only the marker differs between contents, so comparing bytes tells which slip was stored or
    // loaded. Nothing here renders the document.
    QByteArray pdf(const QByteArray &marca) { return "%PDF-1.4\n" + marca + "\n%%EOF\n"; }

    // Writes the source file a generated slip is stored from and returns its path, or an empty
    // string if it can't be opened or is written short. The QFile closes on return, so the bytes
    // are on disk before the caller passes the path on.
    QString arquivoGerado(const QString &nome, const QByteArray &bytes)
    {
        const QString caminho = dir->filePath(nome);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
        return caminho;
    }

    // Inserts the row directly instead of through GravarBoletoGerado, so a test can choose the
    // file name, the content and above all the creation date.
    void armazena(int titulo, const QString &nome, const QByteArray &bytes, const QString &quando)
    {
        QSqlQuery q(db->host());
        // The date is bound as text and cast by the server; Qt takes :d as the placeholder and
        // leaves the double colon of the cast alone.
        q.prepare(QStringLiteral(
            "insert into kaldo_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber,"
            " nome_arquivo, boleto_impresso, usuario_criacao, data_criacao) values"
            " (nextval('kaldo_fin.sq_titulo_receber_boleto'), :t, :n, :b, 'X', :d::timestamp)"));
        q.bindValue(QStringLiteral(":t"), titulo);
        q.bindValue(QStringLiteral(":n"), nome);
        q.bindValue(QStringLiteral(":b"), bytes);
        q.bindValue(QStringLiteral(":d"), quando);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }

    // Counts the rows of all titles, so a stray row for another title would show too.
    int linhasBoleto() { return db->scalar(QStringLiteral("select count(*) from kaldo_fin.titulo_receber_boleto")).toInt(); }

    // Holds the source files of slips to be stored. Loaded slips go to PrivateTempFolder instead,
    // so tests that load them remove those files themselves.
    std::unique_ptr<QTemporaryDir> dir;

private Q_SLOTS:
    // Qt Test also calls this before each row of a data-driven test, so in testCarregarBoletoNomes
    // the slip just stored is title 3's only one.
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        dir = std::make_unique<QTemporaryDir>();
        cadastros();
    }
    // Runs after a failed check as well, since a failing QVERIFY only returns from the test
    // function.
    void cleanup()
    {
        dir.reset();
        db.reset();
    }

    void testGravarBoletoGerado();
    void testGravarBoletoGeradoFalhaNaLinhaNaoDeixaNada();
    void testGravarBoletoGeradoEntraNaTransacaoAberta();
    void testCarregarBoletoMaisNovo();
    void testCarregarBoletoNomes_data();
    void testCarregarBoletoNomes();
    void testCarregarBoletoSubstituiArquivoDoMesmoNome();
    void testCarregarBoletoSemBoleto();
    void testGerarNossoNumero();
    void testGerarNossoNumeroFalhaDesfaz();
    void testGerarNossoNumeroConfirmaATransacaoAberta();
    void testSubstituicoesDoBanco();
    void testSubstituicaoComFalhaMantemModelo();
    void testEmailsFinanceiros();
    void testVerificaFaixaNossoNumero();
    void testVerificaFaixaFalhaNaoInterrompe();
};

void TestBoletoArmazenado::testGravarBoletoGerado()
{
    const QByteArray bytes = pdf("titulo 1");
    TBoletoGerado b;
    b.SequencialTitulo = 1;
    b.Caminho = arquivoGerado(QStringLiteral("Tit1.pdf"), bytes);
    b.Origem = QStringLiteral("A");
    b.ValorBoleto = 100.5;
    // One entry for each of the eight linha_instrucao columns, with blanks between, so the eighth
    // text must land in column 8 and not move up to column 3.
    b.LinhasInstrucao = QStringList{"um.", "dois.", "", "", "", "", "", "oito."};
    b.MensagemCompleta = QStringList{"um.", "dois."};
    b.Justificativa = QStringLiteral("teste");
    b.LinhaDigitavel = QStringLiteral("23790.00000 00000.000000 00000.000000 1 00000000010050");
    GravarBoletoGerado(b);

    QSqlQuery q(db->host());
    // The last two columns are comparisons made by the server: the creating user is the session's
    // user in capitals, and the creation date lies within 60 seconds of kaldo.sysdate(). The test
    // needs no user name or clock of its own.
    QVERIFY(q.exec(QStringLiteral(
        "select nome_arquivo, boleto_impresso, origem, valor_boleto, linha_instrucao_1, linha_instrucao_3,"
        " linha_instrucao_8, mensagem_completa, justificativa, usuario_criacao = upper(session_user),"
        " abs(extract(epoch from data_criacao - kaldo.sysdate())) < 60"
        " from kaldo_fin.titulo_receber_boleto")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Tit1.pdf"));
    QCOMPARE(q.value(1).toByteArray(), bytes);
    QCOMPARE(q.value(2).toString(), QStringLiteral("A"));
    QCOMPARE(q.value(3).toDouble(), 100.5);
    QCOMPARE(q.value(4).toString(), QStringLiteral("um."));
    // A null column and an empty one both read as an empty string here, so either passes.
    QCOMPARE(q.value(5).toString(), QString());
    QCOMPARE(q.value(6).toString(), QStringLiteral("oito."));
    QCOMPARE(q.value(7).toString(), QStringLiteral("um.\ndois."));
    QCOMPARE(q.value(8).toString(), QStringLiteral("teste"));
    QVERIFY(q.value(9).toBool());
    QVERIFY(q.value(10).toBool());
    QVERIFY(!q.next());
    // The typeable line is kept on the title, not on the slip's row, so storing a slip writes to
    // two tables.
    QCOMPARE(db->scalar(QStringLiteral("select linha_digitavel_boleto from kaldo_fin.titulo_receber"
                                       " where sequencial_titulo_receber = 1"))
                 .toString(),
             b.LinhaDigitavel);
    QVERIFY(ExisteBoletoGerado(1));
    QVERIFY(!ExisteBoletoGerado(2));
}

void TestBoletoArmazenado::testGravarBoletoGeradoFalhaNaLinhaNaoDeixaNada()
{
    // The trigger fires only for updates that set linha_digitavel_boleto. The insert of the slip's
    // row is untouched, so the failure comes from the title's half of the work.
    db->exec(QStringLiteral(
        "create function kaldo_fin.falha_linha() returns trigger language plpgsql as $$"
        " begin raise exception 'linha recusada'; end $$;"
        "create trigger falha_linha before update of linha_digitavel_boleto on kaldo_fin.titulo_receber"
        " for each row execute function kaldo_fin.falha_linha();"));
    TBoletoGerado b;
    b.SequencialTitulo = 1;
    b.Caminho = arquivoGerado(QStringLiteral("Tit1.pdf"), pdf("x"));
    b.LinhaDigitavel = QStringLiteral("123");
    QVERIFY_THROWS_EXCEPTION(std::exception, GravarBoletoGerado(b));
    // The slip's row must be gone along with the title's update, and no transaction may stay open
    // behind the exception.
    QCOMPARE(linhasBoleto(), 0);
    QVERIFY(db->scalar(QStringLiteral("select linha_digitavel_boleto from kaldo_fin.titulo_receber"
                                      " where sequencial_titulo_receber = 1"))
                .isNull());
    QVERIFY(!db->dataBase().InTransaction());
}

void TestBoletoArmazenado::testGravarBoletoGeradoEntraNaTransacaoAberta()
{
    TDatabase &base = db->dataBase();
    base.StartTransaction();
    TBoletoGerado b;
    b.SequencialTitulo = 1;
    b.Caminho = arquivoGerado(QStringLiteral("Tit1.pdf"), pdf("aberta"));
    b.LinhaDigitavel = QStringLiteral("123");
    GravarBoletoGerado(b);
    QVERIFY(base.InTransaction());
    // A second PostgreSQL session sees only committed rows, so a count of 0 shows that the slip
    // still waits on the caller's transaction. The rollback then has to undo both the row and the
    // title's line.
    QSqlDatabase outra = db->newConnection();
    QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fin.titulo_receber_boleto"), outra).toInt(), 0);
    base.Rollback();
    QCOMPARE(linhasBoleto(), 0);
    QVERIFY(db->scalar(QStringLiteral("select linha_digitavel_boleto from kaldo_fin.titulo_receber"
                                      " where sequencial_titulo_receber = 1"))
                .isNull());
}

void TestBoletoArmazenado::testCarregarBoletoMaisNovo()
{
    // The newest date is inserted second, so neither the first row nor the one with the highest id
    // is right: picking by sequence would return meio.pdf.
    armazena(1, QStringLiteral("antigo.pdf"), pdf("antigo"), QStringLiteral("2026-01-01 10:00:00"));
    armazena(1, QStringLiteral("novo.pdf"), pdf("novo"), QStringLiteral("2026-02-01 10:00:00"));
    armazena(1, QStringLiteral("meio.pdf"), pdf("meio"), QStringLiteral("2026-01-15 10:00:00"));
    const QString caminho = carregarBoleto(1);
    QCOMPARE(QFileInfo(caminho).fileName(), QStringLiteral("novo.pdf"));
    // absolutePath() gives no trailing slash, while PrivateTempFolder::Path() is expected to end
    // with one.
    QCOMPARE(QFileInfo(caminho).absolutePath() + u'/', PrivateTempFolder::Path());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), pdf("novo"));
    QCOMPARE(linhasBoleto(), 3);
}

// Stored names are cut to a bare file name. Where nothing usable is left (blank, null, one or two
// dots), the name becomes Tit, the title's number 3, and 8 to 14 digits, which the pattern leaves
// open.
void TestBoletoArmazenado::testCarregarBoletoNomes_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("esperado");  // a regular expression of the file name
    QTest::newRow("simples") << " boleto 1.pdf " << "boleto 1\\.pdf";
    QTest::newRow("em branco") << "   " << "Tit3\\d{8,14}\\.pdf";
    QTest::newRow("nulo") << QString() << "Tit3\\d{8,14}\\.pdf";
    QTest::newRow("sobe pastas") << "../x.pdf" << "x\\.pdf";
    QTest::newRow("absoluto") << "/etc/passwd" << "passwd";
    // The backslash must count as a folder separator on every platform, not just where the system
    // treats it as one.
    QTest::newRow("barra invertida") << "..\\..\\y.pdf" << "y\\.pdf";
    QTest::newRow("ponto ponto") << ".." << "Tit3\\d{8,14}\\.pdf";
    QTest::newRow("ponto") << "." << "Tit3\\d{8,14}\\.pdf";
    // Each refused character becomes a hyphen: the colon, the asterisk and the question mark give
    // a-b-c-.pdf.
    QTest::newRow("caracteres invalidos") << "a:b*c?.pdf" << "a-b-c-\\.pdf";
}

void TestBoletoArmazenado::testCarregarBoletoNomes()
{
    QFETCH(QString, nome);
    QFETCH(QString, esperado);
    armazena(3, nome, pdf("3"), QStringLiteral("2026-01-01 10:00:00"));
    const QString caminho = carregarBoleto(3);
    QVERIFY(!caminho.isEmpty());
    // The anchors make the whole name match; without them a leftover path or prefix would pass.
    QVERIFY2(QRegularExpression(u'^' + esperado + u'$').match(QFileInfo(caminho).fileName()).hasMatch(),
             qPrintable(caminho));
    QCOMPARE(QFileInfo(caminho).absolutePath() + u'/', PrivateTempFolder::Path());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), pdf("3"));
    QFile::remove(caminho);
}

void TestBoletoArmazenado::testCarregarBoletoSubstituiArquivoDoMesmoNome()
{
    const QString existente = PrivateTempFolder::FilePath(QStringLiteral("repetido.pdf"));
    {
        // The block closes the file before the load. Its 58 bytes are longer than the 17 of
        // pdf("2"), so a write that didn't truncate would leave a tail and fail the comparison.
        QFile f(existente);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("conteudo anterior, mais longo que o novo boleto armazenado");
    }
    armazena(2, QStringLiteral("repetido.pdf"), pdf("2"), QStringLiteral("2026-01-01 10:00:00"));
    QCOMPARE(carregarBoleto(2), existente);
    QFile f(existente);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), pdf("2"));
    f.close();
    QFile::remove(existente);
}

// Both a title without a stored row and a row without content give an empty path instead of an
// exception.
void TestBoletoArmazenado::testCarregarBoletoSemBoleto()
{
    QCOMPARE(carregarBoleto(1), QString());
    armazena(2, QStringLiteral("vazio.pdf"), QByteArray(), QStringLiteral("2026-01-01 10:00:00"));
    QCOMPARE(carregarBoleto(2), QString());
}

void TestBoletoArmazenado::testGerarNossoNumero()
{
    QCOMPARE(GerarNossoNumero(1), QStringLiteral("42"));  // per bank: 41 + 1
    // The second call returns the number title 1 already has; drawing again would give 43.
    QCOMPARE(GerarNossoNumero(1), QStringLiteral("42"));  // kept
    QCOMPARE(GerarNossoNumero(2), QStringLiteral("996")); // per account 30
    // Title 3 shares account 30 with title 2, so it takes the next number after 996. The order of
    // these calls matters.
    QCOMPARE(GerarNossoNumero(3), QStringLiteral("997"));
    QVERIFY(!db->dataBase().InTransaction());
    // Committed: another session sees the numbers.
    QSqlDatabase outra = db->newConnection();
    QCOMPARE(db->scalar(QStringLiteral("select numero_boleto from kaldo_fin.conta_corrente"
                                       " where sequencial_conta_corrente = 30"),
                        outra)
                 .toInt(),
             997);
}

void TestBoletoArmazenado::testGerarNossoNumeroFalhaDesfaz()
{
    // No title 99 exists. The failed draw must close its transaction and leave bank 237's counter
    // at 41, so the next draw still gives 42.
    QVERIFY_THROWS_EXCEPTION(std::exception, GerarNossoNumero(99));
    QVERIFY(!db->dataBase().InTransaction());
    QCOMPARE(GerarNossoNumero(1), QStringLiteral("42"));
}

// Unlike GravarBoletoGerado, this call ends the caller's transaction: the pending rename is
// committed together with the number. Callers can't roll back earlier work once they have drawn a
// number.
void TestBoletoArmazenado::testGerarNossoNumeroConfirmaATransacaoAberta()
{
    TDatabase &base = db->dataBase();
    base.StartTransaction();
    TQuery nome;
    nome.SQL.SetText(QStringLiteral("update kaldo_fin.conta_corrente set nome = 'RENOMEADA'"
                                    " where sequencial_conta_corrente = 30"));
    nome.ExecSQL();
    QCOMPARE(GerarNossoNumero(2), QStringLiteral("996"));
    QVERIFY(!base.InTransaction());
    QSqlDatabase outra = db->newConnection();
    QCOMPARE(db->scalar(QStringLiteral("select nome || ' ' || numero_boleto from kaldo_fin.conta_corrente"
                                       " where sequencial_conta_corrente = 30"),
                        outra)
                 .toString(),
             QStringLiteral("RENOMEADA 996"));
}

// The calls nest, so each replaces its own placeholders and must leave the others' in place for
// the next one. Title 2 has no invoice, order or representative, so those placeholders become
// empty and the spaces around them stay.
void TestBoletoArmazenado::testSubstituicoesDoBanco()
{
    const QString modelo = QStringLiteral("NF <numero nota> PED <numero pedido> CLI <codigo cliente> AG <codigo agente>");
    QString texto = SubstituirCodigoClienteAgente(SubstituirNumeroPedido(SubstituirNumeroNota(modelo, 1), 1), 1);
    QCOMPARE(texto, QStringLiteral("NF 4711 PED 3300 CLI 500 AG 7"));
    texto = SubstituirCodigoClienteAgente(SubstituirNumeroPedido(SubstituirNumeroNota(modelo, 2), 2), 2);
    QCOMPARE(texto, QStringLiteral("NF  PED  CLI 501 AG "));
}

void TestBoletoArmazenado::testSubstituicaoComFalhaMantemModelo()
{
    // Without the table the lookup itself fails, and the text must come back with its placeholders
    // intact. That differs from a lookup that finds no row, which empties them.
    db->exec(QStringLiteral("drop table kaldo_fin.relacionamento_titulo_receber"));
    const QString modelo = QStringLiteral("NF <numero nota> PED <numero pedido>");
    QCOMPARE(SubstituirNumeroNota(modelo, 1), modelo);
    QCOMPARE(SubstituirNumeroPedido(modelo, 1), modelo);
}

void TestBoletoArmazenado::testEmailsFinanceiros()
{
    // Only type 'FI' addresses count, joined by semicolons. Entity 701 has just a 'CO' address and
    // 702 doesn't exist; both give an empty string.
    db->exec(QStringLiteral(
        "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome) values (700, 700, 'CLIENTE'), (701, 701, 'SEM');"
        "insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values (1, 700, 'FI', 'fin1@cliente.com.br'),"
        " (2, 700, 'FA', 'fat@cliente.com.br'), (3, 700, 'FI', 'fin2@cliente.com.br'), (4, 701, 'CO', 'c@x.br')"));
    QCOMPARE(EmailsFinanceirosEntidade(700), QStringLiteral("fin1@cliente.com.br;fin2@cliente.com.br"));
    QCOMPARE(EmailsFinanceirosEntidade(701), QString());
    QCOMPARE(EmailsFinanceirosEntidade(702), QString());
}

// The result is true only once the next number passes the limit. At 995 the next is 996 of 1000,
// inside the last 10, so a box appears but the result is false. At 1000 the next is 1001, so a box
// appears and the result is true.
void TestBoletoArmazenado::testVerificaFaixaNossoNumero()
{
    QStringList mostrados;
    const auto exibir = [&](const QString &texto) { mostrados << texto; };
    QVERIFY(!VerificaFaixaNossoNumero(237, 20, exibir));  // no range
    QVERIFY(mostrados.isEmpty());
    QVERIFY(!VerificaFaixaNossoNumero(341, 30, exibir));  // 995 of 1000, warn 10 before
    QCOMPARE(mostrados.size(), 1);
    QVERIFY(mostrados.first().startsWith(
        QStringLiteral("A faixa de nosso-número atual da conta corrente 2222-2(CONTA C) está acabando!!\r")));
    db->exec(QStringLiteral("update kaldo_fin.conta_corrente set numero_boleto = 1000 where sequencial_conta_corrente = 30"));
    QVERIFY(VerificaFaixaNossoNumero(341, 30, exibir));
    QCOMPARE(mostrados.size(), 2);
    QVERIFY(mostrados.last().contains(QStringLiteral(" Atual  -> 1001\r Limite -> 1000\r")));
    // Account 20 belongs to bank 237, so asking for it under bank 341 finds no range and shows
    // nothing.
    QVERIFY(!VerificaFaixaNossoNumero(341, 20, exibir));  // account of another bank
    QCOMPARE(mostrados.size(), 2);
}

void TestBoletoArmazenado::testVerificaFaixaFalhaNaoInterrompe()
{
    db->exec(QStringLiteral("update kaldo_fin.conta_corrente set numero_boleto = 1000 where sequencial_conta_corrente = 30"));
    int chamadas = 0;
    // With the counter at 1000 this would return true, but an exception thrown while showing the
    // box is swallowed and the result is false, so the caller carries on.
    QVERIFY(!VerificaFaixaNossoNumero(341, 30, [&](const QString &) {
        ++chamadas;
        throw std::runtime_error("janela");
    }));
    QCOMPARE(chamadas, 1);
    // Now the query fails before there is anything to show: the result is false again and the
    // count stays at 1. The cascade lets the table go even if other objects depend on it.
    db->exec(QStringLiteral("drop table kaldo_fin.conta_corrente cascade"));
    QVERIFY(!VerificaFaixaNossoNumero(341, 30, [&](const QString &) { ++chamadas; }));
    QCOMPARE(chamadas, 1);
}

// Runs under a QCoreApplication without a GUI, which suffices because the range check shows its
// text through a callback. The .moc include below is needed as the Q_OBJECT class is declared in
// this source file.
QTEST_GUILESS_MAIN(TestBoletoArmazenado)
#include "tst_boletoArmazenado.moc"
