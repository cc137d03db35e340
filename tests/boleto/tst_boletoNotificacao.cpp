// The slip's e-mail notice against a real PostgreSQL: what it queues, the
// missing-address report once per window, and the cases that send nothing.
#include "boleto/core/U_BoletoNotificacao.h"
#include "support/DbFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Calls GerarNotificacaoEnvioBoleto with callbacks that write to the fields below, so a test sees
// queued notices, log lines and warnings without a console or a mail service. The flags console
// and respostaComposer are the inputs a test sets, the lists are the outputs, and init resets both
// along with the database. The global AvisoEmailExibido also carries over between calls and has to
// be reset with them.
class TestBoletoNotificacao : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Holds the PDFs that pdf() writes; resetting it removes the folder and its files.
    std::unique_ptr<QTemporaryDir> dir;

    // Read through the callback at the time of the call, so a test can change it up to the moment
    // it asks for the notice.
    bool console = true;
    QStringList logs, avisos;
    // Shared pointers keep the notices alive after the list handed to Notificar is gone.
    QList<std::shared_ptr<TNotificacoes>> enviadas;
    bool respostaComposer = true;

    // Builds the callbacks the notice code reports through. They capture this, so they are valid
    // as long as the test object is, which outlasts every call made here.
    TSaidaNotificacaoBoleto saida()
    {
        TSaidaNotificacaoBoleto s;
        s.ConsoleExiste = [this] { return console; };
        s.LogVermelho = [this](const QString &t) { logs << t; };
        s.Aviso = [this](const QString &t) { avisos << t; };
        s.Notificar = [this](const TListaNotificacoes &lista) {
            for (int i = 0; i < lista.Count(); ++i)
                enviadas << lista.Objeto(i);
            // This is the answer given to the notice code; testComposerFalha sets it to false to
            // play a failed queueing.
            return respostaComposer;
        };
        return s;
    }

    // A missing tag reads "<ausente>" and not an empty text, because some tags are present with no
    // value: <CLIENTE_LISTA_ABERTOS> is expected empty, while <LISTA_ANEXO> is missing when there
    // is no attachment.
    static QString tag(const TNotificacoes &n, const QString &nome)
    {
        const TTag *t = n.Entidade->ListaTags.Find(nome);
        return t ? t->valor.toString() : QStringLiteral("<ausente>");
    }

    // Writes a tiny file with a PDF header and end mark. The attachment name and the <LISTA_ANEXO>
    // tag are later expected to be its file name, Tit1.pdf.
    QString pdf()
    {
        const QString caminho = dir->filePath(QStringLiteral("Tit1.pdf"));
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write("%PDF-1.4\n%%EOF\n");
        return caminho;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        dir = std::make_unique<QTemporaryDir>();
        console = true;
        respostaComposer = true;
        logs.clear();
        avisos.clear();
        enviadas.clear();
        // This flag is global and outlives a test. Left set by one test, it would silence the
        // missing-address report in the next.
        AvisoEmailExibido = false;
        // A complete case in which a notice can go out: company 1 sends mail with text 5 of
        // process 1, client 500 is entity 700 with two addresses of type FI, and titles 1 and 2
        // both belong to note 4711, whose NF-e is 123 series 1. The tests remove or change one
        // piece at a time.
        db->exec(QStringLiteral(
            "insert into kaldo.processo_notificacao (id_processo_notificacao, remetente_default)"
            " values (1, 'cobranca@empresa.com.br');"
            "insert into kaldo.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)"
            " values (5, 1, 'Boleto', 'Segue o boleto <LISTA_ANEXO>');"
            "insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, endereco, cep, uf, cidade)"
            " values (1, 'EMPRESA', '11222333000181', 'RUA A', '01000-000', 'SP', 'SAO PAULO');"
            "insert into kaldo_fin.parametros (codigo_empresa, enviar_email_boleto, id_auto_texto) values (1, 1, 5);"
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome) values (700, 700, 'CLIENTE');"
            "insert into kaldo_fin.cliente (id_entidade, codigo_cliente, razao_social, cgc)"
            " values (700, 500, 'CLIENTE LTDA', '99888777000166');"
            "insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)"
            " values (1, 700, 'FI', 'a@cliente.com.br'), (2, 700, 'FI', 'b@cliente.com.br');"
            "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,"
            " data_vencimento, valor) values (1, 1, 500, date '2026-03-10', 10), (2, 1, 500, date '2026-03-11', 20);"
            "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, numero_documento, serie, situacao)"
            " values (60, 123, '1', 'A');"
            "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_nota_saida,"
            " nota_saida, situacao) values (60, 0, 90, 4711, 'I');"
            "insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
            " values (1, 90), (2, 90);"));
    }
    void cleanup()
    {
        dir.reset();
        db.reset();
    }

    // With the last argument false the call returns true at once. The parameters table is dropped
    // first, so a query on it would fail and reveal that it was read.
    void testSemEnviarNaoConsulta()
    {
        db->exec(QStringLiteral("drop table kaldo_fin.parametros cascade"));
        QVERIFY(GerarNotificacaoEnvioBoleto(saida(), 1, pdf(), false));
        QVERIFY(enviadas.isEmpty());
    }

    void testNotificacaoEnfileirada()
    {
        const QString caminho = pdf();
        QVERIFY(GerarNotificacaoEnvioBoleto(saida(), 1, caminho, true));
        QCOMPARE(enviadas.size(), 1);
        const TNotificacoes &n = *enviadas.first();
        // Both addresses of type FI go into one recipient text, joined by a semicolon, so there is
        // one notice and not two.
        QCOMPARE(n.destinatario.toString(), QStringLiteral("a@cliente.com.br;b@cliente.com.br"));
        QCOMPARE(n.remetente.toString(), QStringLiteral("cobranca@empresa.com.br"));
        // Table name and key tie the notice to title 1, whose number was passed in.
        QCOMPARE(n.tabela.toString(), QStringLiteral("KALDO_FIN.TITULO_RECEBER"));
        QCOMPARE(n.chave.toDouble(), 1.0);
        QCOMPARE(n.assunto.toString(), QStringLiteral("Boleto"));
        QCOMPARE(n.nome.toString(), QStringLiteral("CLIENTE LTDA"));
        QCOMPARE(n.idProcesso.toInt(), 1);
        QCOMPARE(n.Entidade->idEntidade.toInt(), 700);
        QCOMPARE(n.ListaAnexos.Count(), 1);
        QCOMPARE(n.ListaAnexos.Objects(0)->caminhoArquivo.toString(), caminho);
        QCOMPARE(n.ListaAnexos.Objects(0)->nomeArquivo.toString(), QStringLiteral("Tit1.pdf"));
        QCOMPARE(tag(n, QStringLiteral("<LISTA_ANEXO>")), QStringLiteral("Tit1.pdf"));
        QCOMPARE(tag(n, QStringLiteral("<EMPRESA_CNPJ>")), QStringLiteral("11222333000181"));
        QCOMPARE(tag(n, QStringLiteral("<CLIENTE_CNPJ>")), QStringLiteral("99888777000166"));
        // The tag is there with an empty value; if it were missing, the helper would return
        // "<ausente>".
        QCOMPARE(tag(n, QStringLiteral("<CLIENTE_LISTA_ABERTOS>")), QString());
        // The stored date 2026-03-10 is written day first for the reader of the mail.
        QCOMPARE(tag(n, QStringLiteral("<TITULO_DATA_VENCIMENTO>")), QStringLiteral("10/03/2026"));
        QCOMPARE(tag(n, QStringLiteral("<TITULO_NUMERO_NOTA>")), QStringLiteral("4711"));
        // The exact count makes the test fail when a tag is added or dropped, including those not
        // checked by name above.
        QCOMPARE(n.Entidade->ListaTags.Count(), 19);
        QVERIFY(logs.isEmpty());
    }

    // A false from the Notificar callback comes back as the result, so the caller learns that the
    // notice was not queued.
    void testComposerFalha()
    {
        respostaComposer = false;
        QVERIFY(!GerarNotificacaoEnvioBoleto(saida(), 1, pdf(), true));
    }

    // A company that has mail turned off is a normal case: the result is true and nothing is
    // logged or shown.
    void testEmpresaQueNaoEnvia()
    {
        db->exec(QStringLiteral("update kaldo_fin.parametros set enviar_email_boleto = 0"));
        QVERIFY(GerarNotificacaoEnvioBoleto(saida(), 1, pdf(), true));
        QVERIFY(enviadas.isEmpty());
        QVERIFY(logs.isEmpty() && avisos.isEmpty());
    }

    void testSemDadosDeNotificacao_data()
    {
        QTest::addColumn<bool>("comConsole");
        QTest::newRow("console aberto") << true;
        QTest::newRow("sem console") << false;
    }
    // With the client deleted there is no data to build a notice from, yet the result is still
    // true. The same message goes to the red log when a console exists, and otherwise to the
    // warning callback with "ATENÇÃO!" in front.
    void testSemDadosDeNotificacao()
    {
        QFETCH(bool, comConsole);
        console = comConsole;
        db->exec(QStringLiteral("delete from kaldo_fin.cliente"));
        QVERIFY(GerarNotificacaoEnvioBoleto(saida(), 1, pdf(), true));
        QVERIFY(enviadas.isEmpty());
        QCOMPARE(logs, comConsole ? QStringList{"Esta empresa não está com parâmetros de Notificação configurados."}
                                  : QStringList());
        QCOMPARE(avisos, comConsole ? QStringList()
                                    : QStringList{"ATENÇÃO! Esta empresa não está com parâmetros de Notificação "
                                                  "configurados."});
    }

    // The sender is a single blank, which counts as missing, so sender and recipient each get a
    // log line. The first call returns false and sets the flag. The second, for title 2, returns
    // true and adds no lines, so the log stays at two, and still nothing is queued.
    void testEnderecosAusentesUmaVezPorJanela()
    {
        db->exec(QStringLiteral("delete from kaldo_ven.entidade_email;"
                                "update kaldo.processo_notificacao set remetente_default = ' '"));
        QVERIFY(!GerarNotificacaoEnvioBoleto(saida(), 1, pdf(), true));
        QCOMPARE(logs,
                 (QStringList{"É necessário informar o email do remetente(Processo Notificação 1) para a NFe 123 série 1",
                              "É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) "
                              "para a NFe 123 série 1"}));
        QVERIFY(AvisoEmailExibido);
        QVERIFY(GerarNotificacaoEnvioBoleto(saida(), 2, pdf(), true));
        QCOMPARE(logs.size(), 2);
        QVERIFY(enviadas.isEmpty());
    }

    // The note's situation is changed to C, so no NF-e is found and its number and series stay
    // empty in the message, leaving two blanks after "NFe". The sender is still set, so one line
    // is logged.
    void testEnderecosAusentesSemNFe()
    {
        db->exec(QStringLiteral("delete from kaldo_ven.entidade_email; update kaldo_nfe.nota_fiscal set situacao = 'C'"));
        QVERIFY(!GerarNotificacaoEnvioBoleto(saida(), 1, pdf(), true));
        QCOMPARE(logs, QStringList{"É necessário informar o email do destinatário(Grupo Financeiro dos emails da "
                                   "Entidade) para a NFe  série "});
    }

    // Without a console the missing address is passed over silently with a true result. The flag
    // stays down, so a later call with a console can still report it.
    void testEnderecosAusentesSemConsole()
    {
        console = false;
        db->exec(QStringLiteral("delete from kaldo_ven.entidade_email"));
        QVERIFY(GerarNotificacaoEnvioBoleto(saida(), 1, pdf(), true));
        QVERIFY(logs.isEmpty() && avisos.isEmpty() && enviadas.isEmpty());
        QVERIFY(!AvisoEmailExibido);
    }

    // This overload takes no path and looks for the stored slip itself. When none is found the
    // notice is still queued, but without an attachment and without the tag that would list it.
    void testBoletoArmazenadoIlegivelSemAnexo()
    {
        // No stored slip: carregarBoleto gives no path.
        QVERIFY(GerarNotificacaoEnvioBoleto(saida(), 1, true));
        QCOMPARE(enviadas.size(), 1);
        QCOMPARE(enviadas.first()->ListaAnexos.Count(), 0);
        QCOMPARE(tag(*enviadas.first(), QStringLiteral("<LISTA_ANEXO>")), QStringLiteral("<ausente>"));
    }
};

// No windows are made here, so an application object without a GUI is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(TestBoletoNotificacao)
#include "tst_boletoNotificacao.moc"
