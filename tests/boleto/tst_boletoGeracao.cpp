// The whole slip run against a real PostgreSQL and the real slip engine: a
// title through to its stored slip and the PDF read back, the validation
// boxes that end the run without a trace, reuse of stored slips, the
// regeneration stop, the range warning, the e-mail notice, two slips of one
// title in the same second and a storage failure that leaves no file.
#include "BoletoRunFixtura.h"

#include "boleto/core/U_BoletoGeracao.h"
#include "cobranca/core/cobData.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "support/PdfText.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace BoletoRunFixtura;

namespace {
// This is a free function because the clock hook takes a plain function pointer. It returns the
// same instant on each call, so two runs fall in the same second without any race against the real
// clock.
QDateTime relogioFixo()
{
    return QDateTime(QDate(2026, 12, 16), QTime(10, 20, 30));
}
} // namespace

// The tests drive whole runs and then look at four places: the stored rows, the files in the
// private folder, what the shell recorder was asked to open or print, and the lists below, which
// the callbacks from saida fill. Those lists belong to the test object and outlive a test
// function, so init empties them.
class TestBoletoGeracao : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    ShellGravador shell;
    QStringList erros, avisosFaixa, cobreBemX;
    QList<std::shared_ptr<TNotificacoes>> enviadas;

    // Builds the outputs a run reports to, with recorders in place of message boxes and mail. The
    // callbacks capture this, so they write to the test object's own lists, and one test can use
    // several run objects and still read a single record.
    TSaidaGeracaoBoleto saida()
    {
        TSaidaGeracaoBoleto s;
        s.Erro = [this](const QString &t) { erros << t; };
        s.ExibirMensagemNossoNumero = [this](const QString &t) { avisosFaixa << t; };
        s.ConsoleNotaAvulsa = [] { return false; };
        s.ImprimirBoletoCobreBemX = [this](TGeracaoBoleto &g) { cobreBemX << g.NumeroBoletoTitulo; };
        s.Notificacao.ConsoleExiste = [] { return false; };
        s.Notificacao.LogVermelho = [](const QString &) {};
        s.Notificacao.Aviso = [](const QString &) {};
        // The entries are kept as shared pointers, so a test can inspect a notice after the run
        // has dropped its list. Returning true tells the run that the notice went out.
        s.Notificacao.Notificar = [this](const TListaNotificacoes &lista) {
            for (int i = 0; i < lista.Count(); ++i)
                enviadas << lista.Objeto(i);
            return true;
        };
        return s;
    }

    // Counts the stored slips of one title, or of the whole table when no title is given.
    // Regeneration adds a row instead of replacing the old one, so a title can count more than
    // one.
    int linhasBoleto(double titulo = 0)
    {
        return db->scalar(titulo > 0 ? QStringLiteral("select count(*) from kaldo_fin.titulo_receber_boleto"
                                                      " where sequencial_titulo_receber = %1").arg(titulo)
                                     : QStringLiteral("select count(*) from kaldo_fin.titulo_receber_boleto"))
            .toInt();
    }

    // Fixes the arguments that do not vary between tests. The defaults describe a manual run that
    // reuses stored slips, sends no mail and is not limited to the typed line; the text "teste"
    // ends up in the slip's justificativa column.
    bool gerar(TGeracaoBoleto &g, const QString &origem = QStringLiteral("M"), bool regerar = false,
               bool enviar = false, bool somenteLinha = false, const QString &operacao = QStringLiteral("I"))
    {
        return g.GerarBoleto(origem, operacao, 0, QDate(2026, 12, 16), QStringLiteral("teste"), regerar, enviar,
                             somenteLinha);
    }

private Q_SLOTS:
    void init()
    {
        // Mode "V" makes a run open its merged file instead of printing it, which is why the tests
        // look at shell.abertos and expect shell.impressos to stay empty.
        db = bancoDoRun(QStringLiteral("V"));
        erros.clear();
        avisosFaixa.clear();
        cobreBemX.clear();
        enviadas.clear();
        shell.instalar();
        // The folder is emptied before the test as well as after it, because several tests count
        // its files or expect none.
        limpaPasta();
    }
    void cleanup()
    {
        // The clock is put back here and not in the test that sets it: a failed check returns from
        // the test function at once, whereas cleanup still runs.
        CobDefinirRelogio(nullptr);
        shell.desinstalar();
        limpaPasta();
        db.reset();
    }

    void testUmTituloAteOBoletoArmazenado()
    {
        // Key 10 lists titles directly, while the validation test below uses key 9 with a note's
        // sequential number.
        chave(10, {1});
        TGeracaoBoleto g(saida());
        QVERIFY(gerar(g));
        QVERIFY(erros.isEmpty());

        QSqlQuery q(db->host());
        // The user name is compared inside the query, so the test needs no knowledge of which
        // database user it runs as.
        QVERIFY(q.exec(QStringLiteral(
            "select nome_arquivo, boleto_impresso, origem, valor_boleto, usuario_criacao = upper(session_user),"
            " data_criacao is not null, linha_instrucao_1, mensagem_completa, justificativa"
            " from kaldo_fin.titulo_receber_boleto where sequencial_titulo_receber = 1")));
        QVERIFY(q.next());
        const QString nome = q.value(0).toString();
        QVERIFY2(nome.startsWith(QLatin1String("Tit")) && nome.endsWith(QLatin1String(".pdf")), qPrintable(nome));
        // The row holds the bare file name; the folder is added when the file is looked up.
        QVERIFY(!nome.contains(u'/'));
        const QByteArray armazenado = q.value(1).toByteArray();
        // The stored bytes must equal the file on disk, since later runs write the slip out again
        // from the database.
        QCOMPARE(armazenado, bytes(PrivateTempFolder::FilePath(nome)));
        QCOMPARE(q.value(2).toString(), QStringLiteral("M"));
        QCOMPARE(q.value(3).toDouble(), 150.25);
        QVERIFY(q.value(4).toBool());
        QVERIFY(q.value(5).toBool());
        QCOMPARE(q.value(8).toString(), QStringLiteral("teste"));
        // Exactly one row may exist for the title after one run.
        QVERIFY(!q.next());

        // The typed line is the built slip's, and the PDF carries it.
        const QString linha = g.cobBoleto().CodigoBarra().LinhaDigitavel();
        QVERIFY(!linha.isEmpty());
        QCOMPARE(db->scalar(QStringLiteral("select linha_digitavel_boleto from kaldo_fin.titulo_receber"
                                           " where sequencial_titulo_receber = 1")).toString(), linha);
        const QString texto = PdfPageTexts(PrivateTempFolder::FilePath(nome)).join(u'\n');
        QVERIFY2(texto.contains(QStringLiteral("CLIENTE PAGADOR LTDA")), qPrintable(texto.left(400)));
        QVERIFY(texto.contains(linha));
        QCOMPARE(g.NumeroBoletoTitulo, QStringLiteral("101"));

        // Mode "V": the merged file of the private folder is opened.
        QCOMPARE(shell.abertos, QStringList{PrivateTempFolder::FilePath(QStringLiteral("Merge.pdf"))});
        QVERIFY(shell.impressos.isEmpty());
        // With a single title the merge has as many pages as the slip itself, so nothing was added
        // or lost.
        QCOMPARE(PdfPageTexts(shell.abertos.first()).size(), PdfPageTexts(PrivateTempFolder::FilePath(nome)).size());
    }

    void testValidacaoEncerraSemRastro_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("texto");
        // The empty preparation also means that no key is set, so the run finds no titles. The
        // other rows each break one piece of the data and then select by note.
        QTest::newRow("sem títulos") << QString() << "Não há boletos a serem impressos!";
        QTest::newRow("sem banco") << "update kaldo_fin.titulo_receber set codigo_banco = null"
                                   << "O título referente a nota 3000 não esta relacionado a nenhum banco!";
        QTest::newRow("sem conta") << "update kaldo_fin.banco set sequencial_conta_corrente = null"
                                   << "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste "
                                      "banco!";
        QTest::newRow("não aprovado") << "update kaldo_fin.titulo_receber set situacao_aprovacao = 'P'"
                                      << "Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de "
                                         "Notas de Saída não autorizada!";
    }
    void testValidacaoEncerraSemRastro()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, texto);
        if (!preparo.isEmpty()) {
            db->exec(preparo);
            chave(9, {91});
        }
        TGeracaoBoleto g(saida());
        // EAbort ends the run after its message went to the Erro callback, so the list must hold
        // exactly that one text. The checks after it make sure that no row, file or shell call
        // came before the stop.
        QVERIFY_THROWS_EXCEPTION(EAbort, gerar(g, QStringLiteral("A")));
        QCOMPARE(erros, QStringList{texto});
        QCOMPARE(linhasBoleto(), 0);
        QVERIFY(slipsDaPasta().isEmpty());
        QVERIFY(shell.abertos.isEmpty() && shell.impressos.isEmpty());
    }

    void testSomenteLinhaDigitavelPulaAprovacao()
    {
        db->exec(QStringLiteral("update kaldo_fin.titulo_receber set situacao_aprovacao = 'P'"));
        chave(10, {1});
        TGeracaoBoleto g(saida());
        // The last true asks for the typed line alone. The same status 'P' that ends a run in the
        // table above does not stop this one, and a slip is stored all the same.
        QVERIFY(gerar(g, QStringLiteral("M"), false, false, true));
        QVERIFY(erros.isEmpty());
        QCOMPARE(linhasBoleto(1), 1);
    }

    void testReusaBoletoArmazenado()
    {
        chave(10, {1});
        TGeracaoBoleto primeira(saida());
        QVERIFY(gerar(primeira));
        const QByteArray armazenado =
            db->scalar(QStringLiteral("select boleto_impresso from kaldo_fin.titulo_receber_boleto")).toByteArray();
        // The folder and the list of opened files are cleared between the runs, so what is found
        // afterwards can come only from the second. A new run object is used as well, which leaves
        // the database as the place the slip is read from.
        limpaPasta();
        shell.abertos.clear();

        TGeracaoBoleto segunda(saida());
        QVERIFY(gerar(segunda));
        QCOMPARE(linhasBoleto(), 1);
        const QStringList pasta = slipsDaPasta();
        QCOMPARE(pasta.size(), 2);  // the stored slip written out and the merge
        for (const QString &f : pasta)
            if (f != QLatin1String("Merge.pdf"))
                QCOMPARE(bytes(PrivateTempFolder::FilePath(f)), armazenado);
        QCOMPARE(shell.abertos.size(), 1);
    }

    void testJuntaNovosEArmazenadoEmOrdem()
    {
        // Title 2 has a slip stored by an earlier run; 1 and 3 are drawn by this one.
        chave(10, {2});
        TGeracaoBoleto primeira(saida());
        QVERIFY(gerar(primeira));
        limpaPasta();
        shell.abertos.clear();
        // Keys add up: title 2 stays selected from the call above, so this run covers 1, 2 and 3.
        chave(10, {1, 3});

        TGeracaoBoleto g(saida());
        QVERIFY(gerar(g));
        QCOMPARE(linhasBoleto(), 3);
        QCOMPARE(shell.abertos, QStringList{PrivateTempFolder::FilePath(QStringLiteral("Merge.pdf"))});
        QSqlQuery q(db->host());
        QVERIFY(q.exec(QStringLiteral("select nome_arquivo from kaldo_fin.titulo_receber_boleto"
                                      " order by sequencial_titulo_receber")));
        QStringList paginas;
        while (q.next())
            paginas << PdfPageTexts(PrivateTempFolder::FilePath(q.value(0).toString()));
        QCOMPARE(paginas.size(), 3);
        // The page texts are gathered in title order and compared as a list, so the stored slip of
        // title 2 must sit between the two new ones and not before or after them. Each slip has
        // one page, hence the three.
        QCOMPARE(PdfPageTexts(shell.abertos.first()), paginas);
        // No run document is left behind.
        QVERIFY(QDir(PrivateTempFolder::Path()).entryList({QStringLiteral("LoteBoletos*")}, QDir::Files).isEmpty());
    }

    void testApenasSeNaoExistirNaoImprimeOArmazenado()
    {
        chave(10, {2});
        TGeracaoBoleto primeira(saida());
        QVERIFY(gerar(primeira));
        shell.abertos.clear();
        limpaPasta();

        chave(10, {1});
        TGeracaoBoleto segunda(saida());
        // The switch belongs to the run object and has to be set before the run starts. Title 2 is
        // still selected by the earlier key, so the run meets a new title and a stored one.
        segunda.EnviaBoletoApenasSeNaoExistir = 1;
        QVERIFY(gerar(segunda));
        // Title 1 is new and listed, title 2 (last) is stored: nothing is merged.
        QCOMPARE(linhasBoleto(1), 1);
        QCOMPARE(linhasBoleto(2), 1);
        QVERIFY(shell.abertos.isEmpty() && shell.impressos.isEmpty());
        QVERIFY(!slipsDaPasta().contains(QStringLiteral("Merge.pdf")));
    }

    void testRegeneracaoParaNoCodigoFornecedor()
    {
        chave(10, {1, 2, 3});
        TGeracaoBoleto primeira(saida());
        QVERIFY(gerar(primeira));
        // The authorisation code on title 2 stops the regeneration there. Title 1 was already
        // redrawn and has two rows, title 2 keeps its first, and title 3, though it has no code,
        // is not reached and keeps its first too. The run still returns true.
        db->exec(QStringLiteral("update kaldo_fin.titulo_receber set supplier_codigo_autorizacao = 'X1'"
                                " where sequencial_titulo_receber = 2"));
        TGeracaoBoleto segunda(saida());
        QVERIFY(gerar(segunda, QStringLiteral("M"), true));
        QCOMPARE(linhasBoleto(1), 2);
        QCOMPARE(linhasBoleto(2), 1);
        QCOMPARE(linhasBoleto(3), 1);
    }

    void testMesmoSegundoNaoFalhaNemSobrescreve()
    {
        CobDefinirRelogio(&relogioFixo);
        chave(10, {1});
        TGeracaoBoleto g(saida());
        // Regeneration is switched on in both calls; otherwise the second would reuse the stored
        // slip and never need another file name.
        QVERIFY(gerar(g, QStringLiteral("M"), true));
        QVERIFY(gerar(g, QStringLiteral("M"), true));
        QSqlQuery q(db->host());
        QVERIFY(q.exec(QStringLiteral("select nome_arquivo, boleto_impresso from kaldo_fin.titulo_receber_boleto"
                                      " order by id_titulo_receber_boleto")));
        QStringList nomes;
        while (q.next()) {
            nomes << q.value(0).toString();
            // Each file must still match its own row. Had the second slip been written over the
            // first, the first row's bytes would differ from the file.
            QCOMPARE(bytes(PrivateTempFolder::FilePath(nomes.last())), q.value(1).toByteArray());
        }
        QCOMPARE(nomes.size(), 2);
        QVERIFY(nomes.at(0) != nomes.at(1));
        QVERIFY2(nomes.at(1).endsWith(QLatin1String("-2.pdf")), qPrintable(nomes.at(1)));
    }

    void testFalhaAoGravarNaoDeixaArquivo()
    {
        // The trigger fires on updates that name linha_digitavel_boleto, so the run gets as far as
        // storing the typed line and fails there. Other updates of the title, such as the one that
        // stores its bank number, pass.
        db->exec(QStringLiteral(
            "create function pg_temp_falha() returns trigger language plpgsql as"
            " $$ begin raise exception 'falha forçada'; end $$;"
            "create trigger falha before update of linha_digitavel_boleto on kaldo_fin.titulo_receber"
            " for each row execute function pg_temp_falha();"));
        chave(10, {1});
        TGeracaoBoleto g(saida());
        QVERIFY_THROWS_EXCEPTION(Exception, gerar(g));
        // The slip's row must be undone and its file removed, though the number given to the title
        // before the failure is kept.
        QCOMPARE(linhasBoleto(), 0);
        QVERIFY2(slipsDaPasta().isEmpty(), qPrintable(slipsDaPasta().join(u',')));
        // The nosso número stays allocated.
        QCOMPARE(db->scalar(QStringLiteral("select numero_titulo_banco from kaldo_fin.titulo_receber"
                                           " where sequencial_titulo_receber = 1")).toString(),
                 QStringLiteral("101"));
    }

    // Titles of two accounts in turn: each slip has its own account's agency
    // and template; a later run of the same window reads them again.
    void testCadaTituloComAsDaSuaConta()
    {
        // Title 2 moves to a second account with its own agency and note text while 1 and 3 stay
        // on the first. In the order 1, 2, 3 the account changes twice, so data carried over from
        // the title before would show up on the wrong slip.
        db->exec(QStringLiteral(
            "insert into kaldo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)"
            " values (2, 237, '4455', '0');"
            "insert into kaldo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_banco,"
            " codigo_empresa, numero_conta, digito, nome, codigo_cedente, digito_cedente, numero_boleto,"
            " flag_mensagem, quantidade_resta_msg, utiliza_observacao_boleto, observacao_boleto)"
            " values (20, 2, 237, 1, '665544', '2', 'COBRANCA DOIS', '7654321', '3', 500, 0, 0, 1,"
            " 'Conta dois.');"
            "update kaldo_fin.titulo_receber set sequencial_conta_corrente = 20 where sequencial_titulo_receber = 2;"));
        struct Esperado
        {
            int titulo;
            QString agencia, linha;
        };
        const auto confere = [this](const QList<Esperado> &esperados) {
            for (const auto &[titulo, agencia, linha] : esperados) {
                // The newest row is taken, because the second run adds rows beside those of the
                // first.
                QSqlQuery q(db->host());
                QVERIFY(q.exec(QStringLiteral("select nome_arquivo, linha_instrucao_1 from kaldo_fin.titulo_receber_boleto"
                                              " where sequencial_titulo_receber = %1"
                                              " order by id_titulo_receber_boleto desc limit 1").arg(titulo)));
                QVERIFY(q.next());
                const QString texto = PdfPageTexts(PrivateTempFolder::FilePath(q.value(0).toString())).join(u'\n');
                // The slip must show its own agency and neither of the other two, so each code is
                // checked both for presence and for absence.
                for (const QString &outra : {QStringLiteral("3312"), QStringLiteral("4455"), QStringLiteral("9001")})
                    QVERIFY2(texto.contains(outra) == (outra == agencia), qPrintable(QString::number(titulo) + u' ' + outra));
                // An expected {} is an empty text, which also matches a null column.
                QCOMPARE(q.value(1).toString(), linha);
            }
        };

        chave(10, {1, 2, 3});
        TGeracaoBoleto g(saida());
        QVERIFY(gerar(g));
        confere({{1, QStringLiteral("3312"), {}}, {2, QStringLiteral("4455"), QStringLiteral("Conta dois.")},
                 {3, QStringLiteral("3312"), {}}});

        // Both accounts change between the runs: agency 1 becomes 9001, and account 20 no longer
        // uses its note. Since the same run object is used again, values remembered from the first
        // run would make the check fail.
        db->exec(QStringLiteral("update kaldo_fin.agencia set codigo_agencia = '9001' where sequencial_agencia = 1;"
                                "update kaldo_fin.conta_corrente set utiliza_observacao_boleto = 0"
                                " where sequencial_conta_corrente = 20;"));
        QVERIFY(gerar(g, QStringLiteral("M"), true));
        confere({{1, QStringLiteral("9001"), {}}, {2, QStringLiteral("4455"), {}}, {3, QStringLiteral("9001"), {}}});
        // Three slips from the first run and three redrawn ones make six rows.
        QCOMPARE(linhasBoleto(), 6);
    }

    void testAvisoDeFaixaUmaVez()
    {
        // The title gets number 101 and the range ends at 105, so 4 numbers remain, below the 10
        // set here. The warning is only a notice: the slip is still stored.
        db->exec(QStringLiteral("update kaldo_fin.conta_corrente set nosso_numero_fim = 105, flag_mensagem = 1,"
                                " quantidade_resta_msg = 10"));
        chave(10, {1});
        TGeracaoBoleto g(saida());
        QVERIFY(gerar(g));
        QCOMPARE(avisosFaixa.size(), 1);
        QVERIFY2(avisosFaixa.first().contains(QStringLiteral(" Limite -> 105")), qPrintable(avisosFaixa.first()));
        QCOMPARE(linhasBoleto(1), 1);
    }

    void testCobreBemXEncerraSemBoleto()
    {
        db->exec(QStringLiteral("update kaldo_fin.conta_corrente set utiliza_cobrebemx = 1"));
        chave(10, {1, 2});
        TGeracaoBoleto g(saida());
        QVERIFY_THROWS_EXCEPTION(EAbort, gerar(g));
        // Two titles are selected but one number is recorded, because the run ends with EAbort
        // after handing over the first.
        QCOMPARE(cobreBemX, QStringList{QStringLiteral("101")});
        QCOMPARE(linhasBoleto(), 0);
        QVERIFY(slipsDaPasta().isEmpty());
    }

    void testNotificacaoLevaOBoleto()
    {
        // The notice needs the whole chain: company 1's parameters switch the mail on and point to
        // text 5, that text belongs to process 1, which has the sender, and entity 700 has the
        // address that must turn up as recipient.
        db->exec(QStringLiteral(
            "insert into kaldo.processo_notificacao (id_processo_notificacao, remetente_default)"
            " values (1, 'cobranca@empresa.com.br');"
            "insert into kaldo.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)"
            " values (5, 1, 'Boleto', 'Segue o boleto <LISTA_ANEXO>');"
            "insert into kaldo_fin.parametros (codigo_empresa, enviar_email_boleto, id_auto_texto) values (1, 1, 5);"
            "insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)"
            " values (1, 700, 'FI', 'a@cliente.com.br');"));
        chave(10, {1});
        TGeracaoBoleto g(saida());
        QVERIFY(gerar(g, QStringLiteral("M"), false, true, false, QStringLiteral("N")));
        QCOMPARE(enviadas.size(), 1);
        // This reference points into an entry of enviadas, so it must not be used once the list is
        // cleared further down.
        const TNotificacoes &n = *enviadas.first();
        QCOMPARE(n.destinatario.toString(), QStringLiteral("a@cliente.com.br"));
        QCOMPARE(n.ListaAnexos.Count(), 1);
        const QString nome =
            db->scalar(QStringLiteral("select nome_arquivo from kaldo_fin.titulo_receber_boleto")).toString();
        // The attachment carries the full path, while the table holds just the name.
        QCOMPARE(n.ListaAnexos.Objects(0)->caminhoArquivo.toString(), PrivateTempFolder::FilePath(nome));

        // A sending run of a stored slip e-mails it again, read back from the database.
        enviadas.clear();
        TGeracaoBoleto segunda(saida());
        // Regeneration is off, so the row count stays at one and yet a second notice goes out.
        QVERIFY(gerar(segunda, QStringLiteral("M"), false, true, false, QStringLiteral("N")));
        QCOMPARE(enviadas.size(), 1);
        QCOMPARE(linhasBoleto(), 1);
    }
};

QTEST_MAIN(TestBoletoGeracao)
#include "tst_boletoGeracao.moc"
