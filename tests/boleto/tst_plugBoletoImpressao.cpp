// Slips of registered titles from the bank-slip service: one batch per title
// stored in kaldo_fin.titulo_receber_boleto, one batch of all titles saved
// and opened or printed, against the fake service's two hosts and a real
// database; the service's failures, batches that are no PDF, and the values
// the module puts into the service's addresses.
#include "PlugBoletoFixtura.h"

#include "boleto/U_PlugBoleto.h"
#include "edoc/core/PlugBoletoEdoc.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"
#include "support/ShellRecorder.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace PlugBoletoFixtura;

namespace {

// One row of titulo_receber_boleto. armazenados() fills it by aggregate initialization, so the
// field order, the column order of its select and the order of its append have to change together.
// A null text column arrives as an empty string and a null number as 0.
struct Armazenado
{
    double titulo = 0;
    QString nome, origem, justificativa, usuario;
    double valor = 0;
    QByteArray pdf;
    // Worked out by the database: the row's user is the upper-cased session user and its date lies
    // within the last hour. The row of armazenaAntigo, by OUTRO in 2024, gives false.
    bool criadoAgora = false;
};

// A file that cannot be opened and an empty file both give an empty array. The callers compare
// with "antigo", so a batch file that vanished fails them too.
QByteArray lido(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// PdfPageTexts reads from a file name, so the bytes pass through a temporary folder that goes away
// on return. A failed write gives an empty list; callers take value(0), which then yields an empty
// text and a failed comparison instead of an index out of range.
QStringList textosDoPdf(const QByteArray &pdf)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("lido.pdf")));
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    // Closing flushes the buffered bytes before the file is opened again by name.
    f.close();
    return PdfPageTexts(f.fileName());
}

} // namespace

class TestPlugBoletoImpressao : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<Servico> servico;

    // Titles 1 and 2 registered, title 3 not.
    void registrados(const QString &id1 = QStringLiteral("PB-A"), const QString &id2 = QStringLiteral("PB-B"))
    {
        QSqlQuery q(db->host());
        // There is no where clause and the case has no else, so every title is written and those
        // other than 1 and 2 get a null id.
        q.prepare(QStringLiteral("update kaldo_fin.titulo_receber set id_integracao_plugboleto ="
                                 " case sequencial_titulo_receber when 1 then :a when 2 then :b end"));
        q.bindValue(QStringLiteral(":a"), id1);
        q.bindValue(QStringLiteral(":b"), id2);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        // An id has to be known on both sides: the module reads it from the database and the fake
        // answers for the same spelling.
        servico->fake.conhece(id1);
        servico->fake.conhece(id2);
    }

    // Gives a title a slip from before the run, with no origin, justification or value. Tests that
    // call it do so before the module runs and expect its row first in armazenados().
    void armazenaAntigo(int titulo)
    {
        db->exec(QStringLiteral("insert into kaldo_fin.titulo_receber_boleto (id_titulo_receber_boleto,"
                                " sequencial_titulo_receber, nome_arquivo, boleto_impresso, usuario_criacao, data_criacao)"
                                " values (nextval('kaldo_fin.sq_titulo_receber_boleto'), %1, 'antigo.pdf',"
                                " '\\x255044462d'::bytea, 'OUTRO', timestamp '2024-01-01 10:00:00')")
                     .arg(titulo));
    }

    // Rows come in id order, so a slip put in by armazenaAntigo stands at index 0 and the run's
    // new rows follow in the order of the titles.
    QList<Armazenado> armazenados()
    {
        QList<Armazenado> lista;
        QSqlQuery q(db->host());
        q.exec(QStringLiteral("select sequencial_titulo_receber, nome_arquivo, origem, justificativa, usuario_criacao,"
                              " valor_boleto, boleto_impresso, usuario_criacao = upper(session_user)"
                              "  and data_criacao > localtimestamp - interval '1 hour'"
                              " from kaldo_fin.titulo_receber_boleto order by id_titulo_receber_boleto"));
        while (q.next())
            lista.append({q.value(0).toDouble(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toString(), q.value(5).toDouble(), q.value(6).toByteArray(), q.value(7).toBool()});
        return lista;
    }

    // The path the module uses when no folder is given. It is the same for every test, which is
    // why init() and cleanup() both remove the file.
    static QString caminhoLote() { return ArquivoLotePlugBoleto(QString()); }

    // An older batch file where the new one goes.
    static void escreveAntigo(const QString &caminho)
    {
        // The known content lets a test tell a replaced file from an untouched one. The destructor
        // closes the file, so the text is on disk when the helper returns.
        QFile antigo(caminho);
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so every row
    // starts with its own database fixture and its own fake service.
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        cadastros(*db);
        servico = std::make_unique<Servico>();
        // A batch left by an interrupted run would spoil the check that no file was created.
        QFile::remove(caminhoLote());
        InstalaPlugBoleto();
    }
    // Runs after failed tests as well. The service is released before the database, the reverse of
    // the order in init().
    void cleanup()
    {
        QFile::remove(caminhoLote());
        servico.reset();
        db.reset();
    }

    // On the E-DOC screen a title that already has a slip is still queried, batched and
    // downloaded; only the storing is skipped. Hence two requests of each kind but a single new
    // row.
    void gerarArmazenaOQueFalta()
    {
        registrados();
        armazenaAntigo(1);
        Consultas c;
        // Goes through the PlugBoletoEdoc instance, while most other tests call the free function
        // GerarBoletosPlugBoleto directly.
        PlugBoletoEdoc::Instance().GerarBoletosPlugBoleto(c.titulos, QStringLiteral("GESTAO_VENDAS"), QString(),
                                                          QStringLiteral("E-DOC"));

        // Per registered title: its record, its batch alone, the download.
        const auto consultas = servico->fake.consultas();
        QCOMPARE(consultas.size(), 2);
        QCOMPARE(consultas[0].target, QByteArray("/api/v1/boletos?IdIntegracao=PB-A"));
        QCOMPARE(consultas[1].target, QByteArray("/api/v1/boletos?IdIntegracao=PB-B"));
        const auto impressoes = servico->fake.impressoes();
        QCOMPARE(impressoes.size(), 2);
        QCOMPARE(impressoes[0].body, QByteArray("{\"TipoImpressao\":2,\"Boletos\":[\"PB-A\"]}"));
        QCOMPARE(impressoes[1].body, QByteArray("{\"TipoImpressao\":2,\"Boletos\":[\"PB-B\"]}"));
        const auto downloads = servico->fake.downloads();
        QCOMPARE(downloads.size(), 2);
        QCOMPARE(downloads[0].path, QStringLiteral("/api/v1/boletos/impressao/lote/P1"));
        for (const FakePeer::Request &r : servico->pedidos()) {
            QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(r.header("token-sh"), kToken);
            QCOMPARE(r.header("cnpj-sh"), QByteArray("01001001000113"));
            QCOMPARE(r.header("cnpj-cedente"), QByteArray("11222333000181"));
        }
        // One wait of 5000 per title. The single batch of imprimirUmLote waits once, with 6000,
        // and a title that failed does not wait at all.
        QCOMPARE(servico->esperas, (QList<int>{5000, 5000}));
        QVERIFY(servico->trace.contains(QStringLiteral("situacao PB-A: EMITIDO")));

        // The first title had its slip: only the second gets one.
        const QList<Armazenado> linhas = armazenados();
        QCOMPARE(linhas.size(), 2);
        // Index 0 is the old row of title 1. The size check above returns from the test when it
        // fails, so index 1 exists here.
        const Armazenado &novo = linhas[1];
        QCOMPARE(novo.titulo, 2.0);
        QCOMPARE(novo.nome, QStringLiteral("pb_31-12-2024_PB-B.pdf"));
        QCOMPARE(novo.origem, QStringLiteral("A"));
        QVERIFY(novo.justificativa.isEmpty());
        QCOMPARE(novo.valor, 200.0);
        QVERIFY(novo.criadoAgora);
        QVERIFY(novo.pdf.startsWith("%PDF-"));
        // The page text names the ids of the batch, so this shows that title 2 got the PDF of its
        // own batch and not that of PB-A.
        QCOMPARE(textosDoPdf(novo.pdf).value(0).trimmed(), FakePlugBoleto::TextoDoLote({QStringLiteral("PB-B")}));
    }

    // Title 1 has an old slip in every row and the justification passed is "refeito"; the rows
    // differ in which titles are stored and with what origin.
    void telaESistemaDecidem_data()
    {
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QStringList>("novos");  // title:origin:justification of the new rows
        // Title 1 is stored again despite its old slip, and the origin is M.
        QTest::newRow("títulos a receber sempre armazena")
            << "FINANCEIRO" << "TITULOS_RECEBER" << QStringList{"1:M:refeito", "2:M:refeito"};
        QTest::newRow("e-doc só o que falta") << "GESTAO_VENDAS" << "E-DOC" << QStringList{"2:A:refeito"};
        // Both slips are stored, but origin and justification stay empty even though "refeito" was
        // passed.
        QTest::newRow("outro sistema sem origem") << "COMPRAS" << "TITULOS_RECEBER" << QStringList{"1::", "2::"};
        // Nothing is stored on this screen, yet the test still expects both downloads.
        QTest::newRow("outra tela nada armazena") << "GESTAO_VENDAS" << "CONSULTA" << QStringList{};
    }

    void telaESistemaDecidem()
    {
        QFETCH(QString, sistema);
        QFETCH(QString, tela);
        QFETCH(QStringList, novos);
        registrados();
        armazenaAntigo(1);
        Consultas c;
        GerarBoletosPlugBoleto(c.titulos, sistema, QStringLiteral("refeito"), tela);
        // The same count for each row: system and screen decide what is stored, not what is
        // fetched.
        QCOMPARE(servico->fake.downloads().size(), 2);
        QStringList vistos;
        // mid(1) drops the old slip. Title 2 with origin A becomes "2:A:refeito"; a row without
        // origin and justification becomes "2::", since empty texts leave the colons standing.
        for (const Armazenado &a : armazenados().mid(1))
            vistos << QStringLiteral("%1:%2:%3").arg(a.titulo).arg(a.origem, a.justificativa);
        QCOMPARE(vistos, novos);
    }

    void falhaMostraOMotivoEPara()
    {
        registrados();
        // Overrides the state that registrados() gave PB-A, so it has to come after that call.
        servico->fake.conhece(QStringLiteral("PB-A"), QStringLiteral("FALHA"), QStringLiteral("CEP do sacado inválido"));
        ScriptedDialogs dialogos;
        // One scripted answer for each expected dialog: first the general warning, then the
        // service's own motive.
        dialogos.answerMessage().answerMessage();
        Consultas c;
        QVERIFY_THROWS_EXCEPTION(EAbort, GerarBoletosPlugBoleto(c.titulos, QStringLiteral("GESTAO_VENDAS"), QString(),
                                                                 QStringLiteral("E-DOC")));
        QCOMPARE(dialogos.shown().size(), 2);
        QCOMPARE(dialogos.shown()[0].type, TMsgDlgType::mtWarning);
        QCOMPARE(dialogos.shown()[0].text,
                 QStringLiteral("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."));
        QCOMPARE(dialogos.shown()[1].type, TMsgDlgType::mtError);
        QCOMPARE(dialogos.shown()[1].text, QStringLiteral("CEP do sacado inválido"));
        // The motive is asked with the service's other spelling; nothing after the failed title.
        const auto consultas = servico->fake.consultas();
        QCOMPARE(consultas.size(), 2);
        QCOMPARE(consultas[1].target, QByteArray("/api/v1/boletos?idIntegracao=PB-A"));
        // A batch request is still part of the expected run. The stop comes before the wait, the
        // download and the storing, and PB-B is not queried at all.
        QCOMPARE(servico->fake.impressoes().size(), 1);
        QVERIFY(servico->fake.downloads().isEmpty());
        QVERIFY(servico->esperas.isEmpty());
        QVERIFY(armazenados().isEmpty());
    }

    void tituloQueOServicoNaoConheceFicaDeFora()
    {
        registrados();
        // The canned empty list answers the first query, the one for title 1. The second gets the
        // fake's normal reply, so title 2 runs through to its stored slip.
        servico->fake.responde(FakePlugBoleto::Rota::Consulta, 200, "{\"_dados\":[]}");
        Consultas c;
        GerarBoletosPlugBoleto(c.titulos, QStringLiteral("GESTAO_VENDAS"), QString(), QStringLiteral("E-DOC"));
        QCOMPARE(servico->fake.consultas().size(), 2);
        QCOMPARE(servico->fake.impressoes().size(), 1);
        QCOMPARE(armazenados().size(), 1);
        QCOMPARE(armazenados()[0].titulo, 2.0);
    }

    // Status and content both count: the first row has a good status with the wrong body, the last
    // a body that begins like a PDF under status 500. All four rows must end in the same message.
    void loteQueNaoEPdfNaoSeArmazena_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::newRow("página") << 200 << QByteArray("<html>aguarde</html>");
        QTest::newRow("vazio") << 200 << QByteArray();
        QTest::newRow("ainda não existe") << 404 << QByteArray("{\"_mensagem\":\"Protocolo não encontrado\"}");
        QTest::newRow("erro do servidor") << 500 << QByteArray("%PDF-1.4 parcial");
    }

    void loteQueNaoEPdfNaoSeArmazena()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        registrados();
        servico->fake.respondeDownload(QStringLiteral("P1"), FakePeer::Reply{status, corpo, "text/html"});
        Consultas c;
        try {
            GerarBoletosPlugBoleto(c.titulos, QStringLiteral("GESTAO_VENDAS"), QString(), QStringLiteral("TITULOS_RECEBER"));
            QFAIL("a batch that is no PDF was taken");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Lote de boletos indisponível para o protocolo P1"));
        }
        QVERIFY(armazenados().isEmpty());
        // One batch request means that the run stopped at title 1 and did not go on to title 2.
        QCOMPARE(servico->fake.impressoes().size(), 1);
    }

    void erroDoServicoEncerraAGeracao()
    {
        registrados();
        // The query for title 1 succeeds and its batch request is refused. Unlike a title the
        // service does not know, an error status ends the whole run.
        servico->fake.responde(FakePlugBoleto::Rota::Impressao, 401, "{\"_mensagem\":\"Não autorizado\"}");
        Consultas c;
        try {
            GerarBoletosPlugBoleto(c.titulos, QStringLiteral("GESTAO_VENDAS"), QString(), QStringLiteral("E-DOC"));
            QFAIL("the run went on after an error status");
        } catch (const Exception &e) {
            // Only the beginning is compared: the message has to open with the status line.
            QVERIFY2(e.Message().startsWith(QStringLiteral("HTTP/1.1 401")), qPrintable(e.Message()));
        }
        QCOMPARE(servico->fake.consultas().size(), 1);
        QVERIFY(servico->fake.downloads().isEmpty());
        QVERIFY(armazenados().isEmpty());
    }

    void retornoQueNaoEJsonNaoMostraOAnalisador_data()
    {
        // The route travels as an int and is cast back to Rota where the reply is set.
        QTest::addColumn<int>("rota");
        QTest::newRow("consulta") << int(FakePlugBoleto::Rota::Consulta);
        QTest::newRow("pedido do lote") << int(FakePlugBoleto::Rota::Impressao);
    }

    // The clerk reads the module's words; the parser's go to the trace.
    void retornoQueNaoEJsonNaoMostraOAnalisador()
    {
        QFETCH(int, rota);
        registrados();
        servico->fake.responde(FakePlugBoleto::Rota(rota), 200, "<html>manutenção</html>", "text/html");
        Consultas c;
        try {
            GerarBoletosPlugBoleto(c.titulos, QStringLiteral("GESTAO_VENDAS"), QString(), QStringLiteral("E-DOC"));
            QFAIL("a reply that is no JSON went through");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Retorno inválido do serviço de boletos: a resposta não é um JSON que o "
                                                 "sistema saiba ler."));
        }
        // The trace keeps the HTTP status, here 200, which the message in the exception leaves
        // out.
        QVERIFY(servico->trace.join(QLatin1Char('\n')).contains(QStringLiteral("Retorno que não é JSON (HTTP 200): ")));
        QVERIFY(armazenados().isEmpty());
    }

    void valoresDoServicoVaoCodificados()
    {
        // An id that holds the query's own signs, a protocol with a blank.
        registrados(QStringLiteral("A,B&c=d"), QStringLiteral("PB-B"));
        servico->fake.responde(FakePlugBoleto::Rota::Impressao, 200,
                               "{\"_dados\":{\"protocolo\":\"lote 7%\"}}");
        // The download reply is registered under the plain protocol; the encoded form appears only
        // in the request target checked below.
        servico->fake.respondeDownload(QStringLiteral("lote 7%"),
                                       FakePeer::Reply{200, "%PDF-1.4 lote 7", "application/pdf"});
        Consultas c;
        GerarBoletosPlugBoleto(c.titulos, QStringLiteral("GESTAO_VENDAS"), QString(), QStringLiteral("E-DOC"));
        const auto consultas = servico->fake.consultas();
        // Comma, ampersand and equals sign become %2C, %26 and %3D, so the id stays one value.
        // Here the comma belongs to the id; the comma that separates ids in imprimirUmLote stays
        // literal.
        QCOMPARE(consultas[0].target, QByteArray("/api/v1/boletos?IdIntegracao=A%2CB%26c%3Dd"));
        QCOMPARE(consultas[0].queryValue(QStringLiteral("IdIntegracao")), QStringLiteral("A,B&c=d"));
        const auto downloads = servico->fake.downloads();
        // The blank becomes %20 and the percent sign %25, which keeps the protocol a single path
        // segment.
        QCOMPARE(downloads[0].target, QByteArray("/api/v1/boletos/impressao/lote/lote%207%25"));
        // The body is stored byte for byte; it is accepted although it is only the opening of a
        // PDF.
        QCOMPARE(armazenados().value(0).pdf, QByteArray("%PDF-1.4 lote 7"));
    }

    // Protocols that would change the path of the download address or leave its last segment
    // empty. They are refused, whereas the blank and percent sign of
    // valoresDoServicoVaoCodificados are encoded and followed.
    void protocoloQueSaiDoCaminhoERecusado_data()
    {
        QTest::addColumn<QString>("protocolo");
        QTest::newRow("barra") << "../../admin";
        QTest::newRow("pontos") << "..";
        QTest::newRow("ponto") << ".";
        QTest::newRow("contrabarra") << "a\\b";
        QTest::newRow("vazio") << "";
    }

    void protocoloQueSaiDoCaminhoERecusado()
    {
        QFETCH(QString, protocolo);
        registrados();
        // Builds {"_dados":{"protocolo":...}} through the serializer, which escapes the backslash
        // of "a\b" so that it reaches the module as one character.
        TJson resposta = {{"_dados", {{"protocolo", JsonTexto(protocolo)}}}};
        servico->fake.responde(FakePlugBoleto::Rota::Impressao, 200, JsonSerializado(resposta).toUtf8());
        Consultas c;
        try {
            GerarBoletosPlugBoleto(c.titulos, QStringLiteral("GESTAO_VENDAS"), QString(), QStringLiteral("E-DOC"));
            QFAIL("the protocol was followed");
        } catch (const Exception &e) {
            // The message carries the protocol as received; for the empty one it ends after the
            // blank.
            QCOMPARE(e.Message(), QStringLiteral("Lote de boletos indisponível para o protocolo ") + protocolo);
        }
        // The refusal has to come before any download request is sent.
        QVERIFY(servico->fake.downloads().isEmpty());
    }

    void falhaAoGravarMostraOBancoESegue()
    {
        registrados();
        // The trigger rejects title 1 and lets the others through, so one run holds a failed and a
        // successful insert.
        db->exec(QStringLiteral(
            "create function kaldo_fin.recusa_boleto() returns trigger language plpgsql as $$"
            " begin if new.sequencial_titulo_receber = 1 then raise exception 'Boleto recusado pelo banco de teste'; end if;"
            " return new; end $$;"
            "create trigger recusa_boleto before insert on kaldo_fin.titulo_receber_boleto"
            " for each row execute function kaldo_fin.recusa_boleto();"));
        ScriptedDialogs dialogos;
        dialogos.answerMessage();
        Consultas c;
        // Inside an open transaction, the failed insert does not spoil the next one.
        TDatabase &dataBase = db->dataBase();
        // PostgreSQL refuses further statements in a transaction after an error until a rollback,
        // at least to a savepoint. Title 2 can be stored and committed here only if the failed
        // insert was undone on its own.
        dataBase.StartTransaction();
        GerarBoletosPlugBoleto(c.titulos, QStringLiteral("GESTAO_VENDAS"), QString(), QStringLiteral("TITULOS_RECEBER"));
        dataBase.Commit();
        QCOMPARE(dialogos.shown().size(), 1);
        // The dialog shows just the text raised by the trigger, without the database's context
        // lines.
        QCOMPARE(dialogos.shown()[0].text, QStringLiteral("Boleto recusado pelo banco de teste"));
        QCOMPARE(armazenados().size(), 1);
        QCOMPARE(armazenados()[0].titulo, 2.0);
    }

    void imprimirUmLote_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("comPasta");
        QTest::newRow("abrir no arquivo privado") << "Open" << false;
        QTest::newRow("imprimir") << "Print" << false;
        QTest::newRow("só salvar na pasta") << "Salvar" << true;
    }

    void imprimirUmLote()
    {
        QFETCH(QString, acao);
        QFETCH(bool, comPasta);
        // The id of title 1 is stored with quotation marks, and registrados() teaches the fake
        // that quoted spelling. The module asks for the bare id, so the next line makes PB-A known
        // as well.
        registrados(QStringLiteral("\"PB-A\""), QStringLiteral("PB-B"));
        servico->fake.conhece(QStringLiteral("PB-A"));
        QTemporaryDir pasta;
        const QString alvo = comPasta ? pasta.filePath(QStringLiteral("BrovalinPlugBoleto.pdf")) : caminhoLote();
        // The target already exists, so the PDF text checked further down also proves that an
        // older batch is replaced.
        escreveAntigo(alvo);
        ShellRecorder shell;
        Consultas c;
        // Both titles go in one run: one query, one batch request, one wait and one download,
        // against one of each per title in GerarBoletosPlugBoleto.
        PlugBoletoEdoc::Instance().ImprimirBoletosPlugBoleto(c.titulos, acao, comPasta ? pasta.path() : QString(), nullptr);

        const auto consultas = servico->fake.consultas();
        QCOMPARE(consultas.size(), 1);
        // Quotes removed; the ids joined by a literal comma.
        QCOMPARE(consultas[0].target, QByteArray("/api/v1/boletos?IdIntegracao=PB-A,PB-B"));
        const auto impressoes = servico->fake.impressoes();
        QCOMPARE(impressoes.size(), 1);
        QCOMPARE(impressoes[0].body, QByteArray("{\"TipoImpressao\":2,\"Boletos\":[\"PB-A\",\"PB-B\"]}"));
        QCOMPARE(servico->fake.downloads().size(), 1);
        QCOMPARE(servico->esperas, QList<int>{6000});
        QCOMPARE(PdfPageTexts(alvo).value(0).trimmed(), FakePlugBoleto::TextoDoLote({"PB-A", "PB-B"}));
        // With Salvar both lists stay empty: the file is saved but neither opened nor printed.
        QCOMPARE(shell.abertos, acao == QLatin1String("Open") ? QStringList{alvo} : QStringList{});
        QCOMPARE(shell.impressos, acao == QLatin1String("Print") ? QStringList{alvo} : QStringList{});
        if (!comPasta)
            QCOMPARE(QFileInfo(alvo).absolutePath(), QDir(PrivateTempFolder::Path()).absolutePath());
    }

    void imprimirComErroDoServico_data()
    {
        QTest::addColumn<int>("rota");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("aviso");
        // Three routes by five statuses give 15 rows. Status 500 is the one that shows no warning.
        for (int rota : {int(FakePlugBoleto::Rota::Consulta), int(FakePlugBoleto::Rota::Impressao),
                         int(FakePlugBoleto::Rota::Download)}) {
            for (int status : {400, 401, 403, 404, 500})
                QTest::newRow(qPrintable(QStringLiteral("rota %1, %2").arg(rota).arg(status)))
                    << rota << status << (status != 500);
        }
    }

    void imprimirComErroDoServico()
    {
        QFETCH(int, rota);
        QFETCH(int, status);
        QFETCH(bool, aviso);
        registrados();
        servico->fake.responde(FakePlugBoleto::Rota(rota), status, "{\"_mensagem\":\"recusado\"}");
        escreveAntigo(caminhoLote());
        ScriptedDialogs dialogos;
        // An answer is scripted only where a dialog is due, and the count below expects none for
        // status 500.
        if (aviso)
            dialogos.answerMessage();
        ShellRecorder shell;
        Consultas c;
        // Every row ends in EAbort, with or without a warning, whichever of the three requests
        // failed.
        QVERIFY_THROWS_EXCEPTION(EAbort, ImprimirBoletosPlugBoleto(c.titulos, QStringLiteral("Print"), QString(), nullptr));
        QCOMPARE(dialogos.shown().size(), aviso ? 1 : 0);
        if (aviso) {
            QCOMPARE(dialogos.shown()[0].type, TMsgDlgType::mtWarning);
            QCOMPARE(dialogos.shown()[0].text, QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. "));
        }
        // Even when the download itself fails, the earlier batch file keeps its content.
        QCOMPARE(lido(caminhoLote()), QByteArray("antigo"));
        QVERIFY(shell.impressos.isEmpty());
    }

    void imprimirSemBoletosConhecidos_data()
    {
        QTest::addColumn<bool>("comLog");
        QTest::addColumn<bool>("semIds");
        QTest::newRow("com log") << true << false;
        QTest::newRow("sem log") << false << false;
        QTest::newRow("nenhum título registrado") << true << true;
    }

    void imprimirSemBoletosConhecidos()
    {
        QFETCH(bool, comLog);
        QFETCH(bool, semIds);
        // Without this call no title has an id. With it the ids exist, but the empty list set
        // below makes the service know none of them.
        if (!semIds)
            registrados(QStringLiteral("PB-X"), QStringLiteral("PB-Y"));
        servico->fake.responde(FakePlugBoleto::Rota::Consulta, 200, "{\"_dados\":[]}");
        ShellRecorder shell;
        Consultas c;
        QTextEdit log;
        QVERIFY_THROWS_EXCEPTION(EAbort, ImprimirBoletosPlugBoleto(c.titulos, QStringLiteral("Open"), QString(),
                                                                    comLog ? &log : nullptr));
        // An empty log still yields one empty line, hence the list with "" when no log was passed.
        QCOMPARE(textosLog(log), comLog ? QStringList{"Não foi possível solicitar os Boletos"} : QStringList{""});
        if (comLog)
            QCOMPARE(linhasLog(log).first().cor, QColor(255, 0, 0));
        // With no ids to ask for, the run gives up before sending any request.
        QCOMPARE(servico->fake.consultas().size(), semIds ? 0 : 1);
        QVERIFY(servico->fake.impressoes().isEmpty());
        QVERIFY(!QFile::exists(caminhoLote()));
        QVERIFY(shell.abertos.isEmpty());
    }

    void imprimirLoteQueNaoEPdfMantemOAntigo()
    {
        registrados();
        servico->fake.respondeDownload(QStringLiteral("P1"), FakePeer::Reply{200, "<html>aguarde</html>", "text/html"});
        escreveAntigo(caminhoLote());
        ShellRecorder shell;
        Consultas c;
        try {
            ImprimirBoletosPlugBoleto(c.titulos, QStringLiteral("Open"), QString(), nullptr);
            QFAIL("a batch that is no PDF was saved");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Lote de boletos indisponível para o protocolo P1"));
        }
        // The reply has status 200, so its content alone must stop it from replacing the older
        // file.
        QCOMPARE(lido(caminhoLote()), QByteArray("antigo"));
        QVERIFY(shell.abertos.isEmpty());
    }

    void consultaDeMilTitulos()
    {
        // Each id has 35 characters: 9 of prefix and the number padded to 26. The new titles are
        // 1001 to 2000; the fixture's own titles have no id in this test and stay out of the
        // query.
        db->exec(QStringLiteral(
            "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, valor,"
            " codigo_banco, id_especie_cobranca, id_integracao_plugboleto)"
            " select 1000 + g, 1, 500, 10, 237, 1, 'b8f3c1d2-' || lpad(g::text, 26, '0') from generate_series(1, 1000) g"));
        QSqlQuery q(db->host());
        QVERIFY(q.exec(QStringLiteral("select id_integracao_plugboleto from kaldo_fin.titulo_receber"
                                      " where id_integracao_plugboleto is not null")));
        while (q.next())
            servico->fake.conhece(q.value(0).toString());
        ShellRecorder shell;
        Consultas c;
        ImprimirBoletosPlugBoleto(c.titulos, QStringLiteral("Open"), QString(), nullptr);
        const auto consultas = servico->fake.consultas();
        QCOMPARE(consultas.size(), 1);
        // A thousand ids of 35 characters and 999 commas make 35999; with the 29 characters of
        // path and parameter name the target reaches 36028. The ids must travel in one address,
        // not in several queries.
        QVERIFY(consultas[0].target.size() > 36000);
        QCOMPARE(consultas[0].queryValue(QStringLiteral("IdIntegracao")).split(QLatin1Char(',')).size(), 1000);
        // The batch holds all thousand ids too, so the list is not cut between the query and the
        // batch request.
        QCOMPARE(servico->fake.lote(QStringLiteral("P1")).size(), 1000);
        QCOMPARE(shell.abertos, QStringList{caminhoLote()});
    }
};

// QTEST_MAIN supplies the application object that the QTextEdit in imprimirSemBoletosConhecidos
// needs. The moc file is included below because the Q_OBJECT class is defined in this source and
// not in a header.
QTEST_MAIN(TestPlugBoletoImpressao)
#include "tst_plugBoletoImpressao.moc"
