// Printing through the manager without windows: the requests of each kind,
// the printable rules, the end-of-batch message, the merged name, the safe
// PDF download and the manifest batches, against the fake manager on
// loopback.
#include "edoc/core/DownloadPdf.h"
#include "edoc/core/ExportaXml.h"
#include "edoc/core/ImpressaoManager.h"
#include "edoc/core/ManagerClient.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PrivateTempFolder.h"
#include "support/FakeManager.h"
#include "support/FakeManagerImpressao.h"

#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The three keys differ only in their last digits, so requests, replies and downloaded files can
// be told apart by key. Each has 44 digits and contains 11222333000181, the cnpj that settingsFor
// gives the client.
const QString kChave1 = QStringLiteral("35261211222333000181580010000000011000000011");
const QString kChave2 = QStringLiteral("35261211222333000181580010000000021000000029");
const QString kChave3 = QStringLiteral("35261211222333000181580010000000031000000037");

// The port comes from the running fake, so the fake must exist before this is called. The other
// values are fixed, which keeps the requests the same from run to run.
ManagerSettings settingsFor(const FakeManager &fake)
{
    ManagerSettings s;
    s.edoc_host = QStringLiteral("127.0.0.1");
    s.edoc_porta = fake.port();
    s.edoc_grupo = QStringLiteral("G1");
    s.edoc_usuario = QStringLiteral("admin");
    s.edoc_senha = QStringLiteral("segredo");
    s.edoc_delimitador = QStringLiteral("|");
    s.cnpj = QStringLiteral("11222333000181");
    return s;
}

// Sets only what the MDF-e batches are tested on; the other fields keep their defaults. The batch
// tests later find numero in naoImpressos and chave in the ChaveNota parameter, so each document
// needs its own numero.
DocumentoImpressao mdfe(const QString &situacao, int forma, const QString &numero, const QString &chave)
{
    DocumentoImpressao d;
    d.situacao = situacao;
    d.formaEmissao = forma;
    d.numero = numero;
    d.chave = chave;
    return d;
}

// Reads one page back as text, counting pages from 0. A file that doesn't load gives a marker text
// instead of an empty string, so a failed comparison shows that the PDF was unreadable and not
// merely blank.
QString textoDaPagina(const QString &arquivo, int pagina)
{
    QPdfDocument pdf;
    if (pdf.load(arquivo) != QPdfDocument::Error::None)
        return QStringLiteral("<não carregou>");
    return pdf.getAllText(pagina).text();
}

// An unreadable file gives -1, which can't be mistaken for the page count of a loaded document.
int paginas(const QString &arquivo)
{
    QPdfDocument pdf;
    return pdf.load(arquivo) == QPdfDocument::Error::None ? pdf.pageCount() : -1;
}

} // namespace

// Tests that talk to the manager build a Manager of their own, so request counts start at zero in
// each. The rule, text and name tests need no connection at all.
class TestImpressaoManager : public QObject
{
    Q_OBJECT

    // A manager with its printing routes and a configured client.
    struct Manager
    {
        // Declaration order matters: impressao is built on fake, and the constructor body reads
        // the port of fake. Members are destroyed in reverse, so the client and the routes go
        // before the fake they use.
        FakeManager fake;
        FakeManagerImpressao impressao{fake};
        ManagerClient client;
        Manager() { client.configurar(settingsFor(fake)); }
    };

private Q_SLOTS:
    // Each row holds the built request beside the whole expected text. Parameter order and letter
    // case are part of the check, because the kinds differ in both: Url=1 in one PDF request,
    // url=1 in others, Impressora as the mode in some and impressora in CT-e.
    void requisicoes_data()
    {
        QTest::addColumn<QString>("requisicao");
        QTest::addColumn<QString>("esperado");
        const QString k = kChave1;
        QTest::newRow("mdfe imprime") << RequisicaoImpressao::imprimeMDFe(k, QStringLiteral("HP01"))
                                      << "/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + k
                                             + "&Impressora=HP01&ModoImpressao=Impressora&quantidade=1&Url=0";
        // An empty printer name keeps the parameter with nothing after the equals sign; it isn't
        // dropped from the request.
        QTest::newRow("mdfe imprime sem impressora") << RequisicaoImpressao::imprimeMDFe(k, QString())
                                                     << "/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + k
                                                            + "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0";
        QTest::newRow("mdfe pdf") << RequisicaoImpressao::pdfMDFe(k) << "/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + k + "&Url=1";
        // The CT-e request takes no printer argument: Impressora goes out empty, and Url=2 stands
        // right after the key instead of Url=0 at the end.
        QTest::newRow("cte imprime") << RequisicaoImpressao::imprimeCTe(k)
                                     << "/ManagerAPIWeb/cte/imprime?ChaveNota=" + k
                                            + "&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1";
        QTest::newRow("cte pdf") << RequisicaoImpressao::pdfCTe(k) << "/ManagerAPIWeb/cte/imprime?ChaveNota=" + k + "&url=1";
        QTest::newRow("nfe imprime") << RequisicaoImpressao::imprimeNFe(k, QStringLiteral("HP01"))
                                     << "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + k
                                            + "&Impressora=HP01&ModoImpressao=Impressora&quantidade=1&Url=0";
        // Of the PDF requests here, this is the one that also carries ModoImpressao, after the
        // lower-case url.
        QTest::newRow("nfe pdf") << RequisicaoImpressao::pdfNFe(k)
                                 << "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + k + "&url=1&ModoImpressao=PDF";
        // A service invoice is addressed by city, RPS number and series ahead of the key, so the
        // order of these string arguments matters: swapped ones would still compile.
        QTest::newRow("nfse imprime") << RequisicaoImpressao::imprimeNFSe(QStringLiteral("Curitiba"), QStringLiteral("123"),
                                                                         QStringLiteral("1"), k, QStringLiteral("HP01"))
                                      << "/ManagerAPIWeb/nfse/imprime?NomeCidade=Curitiba&NumRPS=123&SerieRPS=1&ChaveNota=" + k
                                             + "&Impressora=HP01&ModoImpressao=Impressora&quantidade=1&Url=0";
        QTest::newRow("nfse pdf") << RequisicaoImpressao::pdfNFSe(QStringLiteral("Curitiba"), QStringLiteral("123"),
                                                                 QStringLiteral("1"), k)
                                  << "/ManagerAPIWeb/nfse/imprime?NomeCidade=Curitiba&NumRPS=123&SerieRPS=1&ChaveNota=" + k + "&url=1";
        QTest::newRow("unidade 1") << RequisicaoImpressao::modoUnidadeTributada(true)
                                   << "/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=1";
        QTest::newRow("unidade 0") << RequisicaoImpressao::modoUnidadeTributada(false)
                                   << "/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=0";
        // Values with blanks and accents stay one value each.
        QTest::newRow("impressora codificada")
            << RequisicaoImpressao::imprimeMDFe(k, QStringLiteral("Expedição 2º andar"))
            << "/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + k
                   + "&Impressora=Expedi%C3%A7%C3%A3o+2%C2%BA+andar&ModoImpressao=Impressora&quantidade=1&Url=0";
        // Blanks become +, accented letters their UTF-8 bytes and & becomes %26. Left raw, the
        // series A&B would end at A and B would begin a parameter of its own.
        QTest::newRow("cidade codificada")
            << RequisicaoImpressao::pdfNFSe(QStringLiteral("São José dos Pinhais"), QStringLiteral("7"), QStringLiteral("A&B"), k)
            << "/ManagerAPIWeb/nfse/imprime?NomeCidade=S%C3%A3o+Jos%C3%A9+dos+Pinhais&NumRPS=7&SerieRPS=A%26B&ChaveNota=" + k
                   + "&url=1";
    }

    void requisicoes()
    {
        QFETCH(QString, requisicao);
        QFETCH(QString, esperado);
        QCOMPARE(requisicao, esperado);
    }

    // The table above checks the text as built; this checks the target the fake received. A second
    // encoding inside the client would turn %C3 into %25C3 and fail here.
    void requisicaoChegaComoEscrita()
    {
        Manager m;
        m.client.get(RequisicaoImpressao::imprimeMDFe(kChave1, QStringLiteral("Expedição 2º andar")));
        const auto rs = m.impressao.imprimeRequests();
        QCOMPARE(rs.size(), 1);
        QCOMPARE(QString::fromLatin1(rs[0].target),
                 "/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + kChave1
                     + "&Impressora=Expedi%C3%A7%C3%A3o+2%C2%BA+andar&ModoImpressao=Impressora&quantidade=1&Url=0");
    }

    // The form of emission is a QVariant and comes as int, double and qlonglong in different rows,
    // so the rules have to compare its number and not its stored type. With form 1 the status
    // decides the outcome; the rows with forms 2, 5 and 9 are printable whatever their status.
    void regras_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QVariant>("forma");
        QTest::addColumn<bool>("mdfe");
        QTest::addColumn<bool>("cteImprime");
        QTest::addColumn<bool>("ctePreview");
        QTest::addColumn<bool>("notaPendente");
        QTest::newRow("A normal") << "A" << QVariant(1) << true << true << true << false;
        // Status C with form 1 is printable under all three rules and yet counts as pending, so
        // NotaPendente is not simply the opposite of the printable rules.
        QTest::newRow("C normal") << "C" << QVariant(1.0) << true << true << true << true;
        // Status E separates the kinds: with form 1 an MDF-e prints, while a CT-e neither prints
        // nor previews.
        QTest::newRow("E normal") << "E" << QVariant(1) << true << false << false << true;
        QTest::newRow("D normal") << "D" << QVariant(1) << false << false << false << true;
        QTest::newRow("P normal") << "P" << QVariant(qlonglong(1)) << false << false << false << true;
        QTest::newRow("G normal") << "G" << QVariant(1) << false << false << false << true;
        // Printing and preview part ways here: with status P and form 2 the CT-e can be printed
        // but has no preview from the manager, whereas status D with form 5 has both.
        QTest::newRow("P contingencia") << "P" << QVariant(2) << true << true << false << false;
        QTest::newRow("D fsda") << "D" << QVariant(5) << true << true << true << false;
        QTest::newRow("A contingencia") << "A" << QVariant(9) << true << true << true << false;
    }

    // One document goes through all four rules, and QTEST compares each result with the column
    // named beside it, so those names must match the ones declared in regras_data.
    void regras()
    {
        QFETCH(QString, situacao);
        QFETCH(QVariant, forma);
        DocumentoImpressao d;
        d.situacao = situacao;
        d.formaEmissao = forma;
        QTEST(MDFeImprimivel(d), "mdfe");
        QTEST(CTeImprimivel(d), "cteImprime");
        QTEST(CTePreviewManager(d), "ctePreview");
        QTEST(NotaPendente(d), "notaPendente");
    }

    // A document whose documentoManual was never set gives the same 5 as one set to 0. The value 1
    // gives 25, here passed as a double to show that the numeric type doesn't matter.
    void chaveConferenciaCTe()
    {
        DocumentoImpressao d;
        QCOMPARE(ChaveConferenciaCTe(d), 5);
        d.documentoManual = 0;
        QCOMPARE(ChaveConferenciaCTe(d), 5);
        d.documentoManual = 1.0;
        QCOMPARE(ChaveConferenciaCTe(d), 25);
    }

    // The outcome depends on whether something was sent, which documents were left out, whether
    // the batch printed or only showed, and whether something failed. The rows cover both
    // warnings, the one information text and the silent endings.
    void fimDeLote_data()
    {
        QTest::addColumn<bool>("enviou");
        QTest::addColumn<QStringList>("nao");
        QTest::addColumn<bool>("impressao");
        QTest::addColumn<bool>("falhou");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        // The numbers are joined with a comma and a blank: 7 and 9 become "7, 9".
        const QString nada = "Os Documentos 7, 9 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
        QTest::newRow("nada enviado") << false << QStringList{"7", "9"} << true << false << int(MensagemFimLote::Aviso) << nada;
        // With nothing sent and nothing listed the warning still appears. The join of an empty
        // list is empty, which leaves two blanks after "Documentos" in the expected text.
        QTest::newRow("nada enviado, lista vazia")
            << false << QStringList{} << true << false << int(MensagemFimLote::Aviso)
            << "Os Documentos  não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
        // When part of the batch went through, the same warning is followed by a carriage return
        // and a second sentence. Compare the row above, where nothing was sent and the second
        // sentence is absent.
        QTest::newRow("parte") << true << QStringList{"7", "9"} << false << false << int(MensagemFimLote::Aviso)
                               << nada + "\rOS outros Documentos Selecionados foram impressos!";
        QTest::newRow("tudo impresso") << true << QStringList{} << true << false << int(MensagemFimLote::Informacao)
                                       << "Documentos impressos na impressora padrão!";
        QTest::newRow("tudo visto") << true << QStringList{} << false << false << int(MensagemFimLote::Nenhuma) << "";
        // A failure silences the success text: this row differs from "tudo impresso" only in
        // falhou, and its result is no message.
        QTest::newRow("impressao com falha") << true << QStringList{} << true << true << int(MensagemFimLote::Nenhuma) << "";
    }

    void fimDeLote()
    {
        QFETCH(bool, enviou);
        QFETCH(QStringList, nao);
        QFETCH(bool, impressao);
        QFETCH(bool, falhou);
        const MensagemFimLote m = FimDeLote(enviou, nao, impressao, falhou);
        // The column was declared as int, so the enum has to be converted before QTEST; a
        // differing type would fail the comparison.
        QTEST(int(m.tipo), "tipo");
        QTEST(m.texto, "texto");
    }

    void nomeArquivoUnido()
    {
        // A fixed clock makes the name predictable. The stamp is day, month, year, hour, minute
        // and second, zero-padded: 4 March 2026 at 05:06:07 gives 04032026050607.
        DefineRelogioImpressao([] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });
        QCOMPARE(NomeArquivoUnido(QStringLiteral("MDFe")), QStringLiteral("MDFe04032026050607.pdf"));
        QCOMPARE(NomeArquivoUnido(QStringLiteral("Danfe")), QStringLiteral("Danfe04032026050607.pdf"));
        // Takes the fixed clock out again so that it doesn't outlive this test. The next call
        // passes its own time and needs no clock.
        DefineRelogioImpressao({});
        QCOMPARE(NomeArquivoUnido(QStringLiteral("X"), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58))),
                 QStringLiteral("X31122026235958.pdf"));
    }

    // Whatever the PDF address brings, a file is kept only for a PDF, and an
    // older file of the same name is left as it was.
    void download_data()
    {
        QTest::addColumn<QString>("resposta");  // "pdf", "404", "html", or an address
        QTest::addColumn<bool>("guarda");
        QTest::addColumn<bool>("pedeEndereco");  // the address was requested at all
        QTest::newRow("pdf") << "pdf" << true << true;
        QTest::newRow("404") << "404" << false << true;
        QTest::newRow("html") << "html" << false << true;
        // These last three rows must be turned down from the address alone, because its scheme is
        // not a web one or it isn't an address at all. Hence pedeEndereco is false, while the 404
        // and html rows are requested first and refused by their answer.
        QTest::newRow("file") << "file:///etc/passwd" << false << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/x.pdf" << false << false;
        QTest::newRow("texto") << "nenhum endereço" << false << false;
    }

    // Puts an older file under the target name, obtains the address for the row and downloads it.
    // A good PDF replaces the older file; any other row must throw and leave the old bytes in
    // place.
    void download()
    {
        QFETCH(QString, resposta);
        QFETCH(bool, guarda);
        QFETCH(bool, pedeEndereco);
        Manager m;
        // The row's tag is part of the name, so the rows don't work on each other's files in the
        // shared private folder.
        const QString nome = QStringLiteral("baixa-") + QTest::currentDataTag() + QStringLiteral(".pdf");
        const QString antigo = PrivateTempFolder::FilePath(nome);
        {
            QFile f(antigo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antigo");
        }
        // The last three rows use their text as the address itself; the first three replace it
        // with one served by the fake.
        QString endereco = resposta;
        if (resposta == QLatin1String("pdf")) {
            endereco = m.client.get(RequisicaoImpressao::pdfMDFe(kChave1));
        } else if (resposta == QLatin1String("404")) {
            endereco = m.impressao.pdfUrlInexistente(kChave1);
        } else if (resposta == QLatin1String("html")) {
            endereco = m.impressao.htmlUrl();
        }
        // Counted after the address was obtained, since for the pdf row that already took a
        // request to the fake. What is added from here on can only come from the download.
        const int antes = m.fake.peer().requests().size();
        TDownloadPdf d;
        try {
            const QString arquivo = d.baixar(endereco, nome);
            // Getting here means that baixar returned normally, which is right only for the row
            // whose file is to be kept.
            QVERIFY(guarda);
            QCOMPARE(arquivo, antigo);
            QCOMPARE(textoDaPagina(arquivo, 0).trimmed(), "DOCUMENTO " + kChave1);
        } catch (const Exception &e) {
            QVERIFY2(!guarda, qPrintable(e.Message()));
            QFile f(antigo);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The same bytes as before prove that the refused download didn't truncate or replace
            // the older file.
            QCOMPARE(f.readAll(), QByteArray("antigo"));
        }
        QCOMPARE(m.fake.peer().requests().size() > antes, pedeEndereco);
        // Nothing but the finished file is left in the folder.
        const QStringList sobras = QDir(PrivateTempFolder::Path()).entryList({nome + QStringLiteral("*")}, QDir::Files);
        // The pattern nome* also matches a partial file whose name begins with the final one, so
        // exactly one entry means that no such remainder stayed behind.
        QCOMPARE(sobras, QStringList{nome});
    }

    // The PDF address is fetched without the session's credentials: TDownloadPdf sends no Cookie
    // header even though the client, on the same host, does.
    void downloadSemCookieNemCabecalhosDoManager()
    {
        Manager m;
        const QString endereco = m.client.get(RequisicaoImpressao::pdfMDFe(kChave1));
        TDownloadPdf d;
        d.baixar(endereco, kChave1 + QStringLiteral(".pdf"));
        const auto rs = m.impressao.pdfRequests();
        QCOMPARE(rs.size(), 1);
        QVERIFY(rs[0].header("Cookie").isEmpty());
        // The counterpart of the check above: the first request came from the client and has a
        // cookie, so the fake does record cookies and the empty header means something.
        QVERIFY(!m.fake.peer().requests().first().header("Cookie").isEmpty());
    }

    void downloadFalhaDeTransporte_data()
    {
        QTest::addColumn<int>("falha");
        QTest::newRow("tempo esgotado") << int(FakePeer::Failure::Timeout);
        QTest::newRow("conexao cortada") << int(FakePeer::Failure::Drop);
        QTest::newRow("erro 500") << int(FakePeer::Failure::Status);
    }

    void downloadFalhaDeTransporte()
    {
        QFETCH(int, falha);
        Manager m;
        const QString endereco = m.client.get(RequisicaoImpressao::pdfMDFe(kChave2));
        // The failure is set on the path of the PDF alone and after the address was obtained, so
        // it hits the download and not the manager's reply.
        m.fake.peer().fail(FakeManagerImpressao::pdfPath(kChave2), FakePeer::Failure(falha));
        TDownloadPdf d;
        // A short limit in milliseconds keeps the timeout row from holding up the run.
        d.timeoutMs = 300;
        const QString nome = QStringLiteral("falha-") + QTest::currentDataTag() + QStringLiteral(".pdf");
        QVERIFY_THROWS_EXCEPTION(Exception, d.baixar(endereco, nome));
        // There was no older file under this name, so after a failure nothing may exist there, not
        // even an incomplete PDF.
        QVERIFY(!QFile::exists(PrivateTempFolder::FilePath(nome)));
    }

    void downloadNomeFicaNaPastaPrivada()
    {
        Manager m;
        const QString endereco = m.client.get(RequisicaoImpressao::pdfMDFe(kChave3));
        TDownloadPdf d;
        const QString arquivo = d.baixar(endereco, QStringLiteral("../../tmp/plantado.pdf"));
        QVERIFY(arquivo.startsWith(PrivateTempFolder::Path()));
        // With the folder's path cut off, no slash may remain, so the file lies directly in the
        // folder. This relies on Path() ending with its separator.
        QVERIFY(!arquivo.mid(PrivateTempFolder::Path().size()).contains(QLatin1Char('/')));
        // The name ".." stands for a folder and leaves nothing to call a file, so it is refused
        // instead of being changed into another name.
        QVERIFY_THROWS_EXCEPTION(Exception, d.baixar(endereco, QStringLiteral("..")));
    }

    // Of three documents the second has status D with form 1, which is not printable. It is
    // skipped without a request and reported by its number "2", while keys 1 and 3 are sent in
    // list order, giving enviados 2.
    void imprimeMDFeLote()
    {
        Manager m;
        const QList<DocumentoImpressao> docs = {mdfe("A", 1, "1", kChave1), mdfe("D", 1, "2", kChave2),
                                                mdfe("E", 1, "3", kChave3)};
        const ResultadoLote r = ImprimeMDFeLote(m.client, docs, QStringLiteral("HP01"));
        QCOMPARE(r.enviados, 2);
        QCOMPARE(r.naoImpressos, QStringList{"2"});
        const auto rs = m.impressao.imprimeRequests();
        QCOMPARE(rs.size(), 2);
        QCOMPARE(rs[0].queryValue("ChaveNota"), kChave1);
        QCOMPARE(rs[1].queryValue("ChaveNota"), kChave3);
    }

    void imprimeMDFeLoteParaNaPrimeiraExcecao()
    {
        Manager m;
        m.impressao.setRespostaImprime(kChave2, QStringLiteral("EXCEPTION|EspdManImpressoraException|Impressora offline"));
        const QList<DocumentoImpressao> docs = {mdfe("A", 1, "1", kChave1), mdfe("A", 1, "2", kChave2),
                                                mdfe("A", 1, "3", kChave3)};
        try {
            ImprimeMDFeLote(m.client, docs, QString());
            QFAIL("no exception");
        } catch (const Exception &e) {
            // The reply is split at the bars, its leading EXCEPTION is dropped and the remaining
            // two parts are joined by a blank.
            QCOMPARE(e.Message(), QStringLiteral("EspdManImpressoraException Impressora offline"));
        }
        // Two requests: the accepted first and the refused second. The third document was never
        // sent, because the exception leaves the batch at once.
        QCOMPARE(m.impressao.imprimeRequests().size(), 2);
    }

    void previewMDFeLote()
    {
        Manager m;
        // The manager accepts this document but its address leads to an HTML page. Such a download
        // failure is noted and the batch goes on, unlike an exception reply, which ends it.
        m.impressao.setRespostaImprime(kChave3, m.impressao.htmlUrl());
        const QList<DocumentoImpressao> docs = {mdfe("C", 1, "1", kChave2), mdfe("P", 1, "5", kChave1),
                                                mdfe("A", 1, "3", kChave3), mdfe("P", 2, "4", kChave1)};
        QStringList linhas;
        TDownloadPdf d;
        const ResultadoLote r = PreviewMDFeLote(m.client, d, docs, [&](const QString &l) { linhas << l; });
        // Number 5 has status P with form 1 and is left out; number 4 has the same status but form
        // 2 and is previewed. Both share kChave1, so that file can only come from number 4.
        QCOMPARE(r.naoImpressos, QStringList{"5"});
        QCOMPARE(r.arquivos, (QStringList{PrivateTempFolder::FilePath(kChave2 + ".pdf"), PrivateTempFolder::FilePath(kChave1 + ".pdf")}));
        QCOMPARE(linhas.size(), 1);
        QVERIFY(linhas[0].contains(kChave3));
        // The lines passed to the callback as they happen are the same ones returned in falhas.
        QCOMPARE(r.falhas, linhas);
        QCOMPARE(textoDaPagina(r.arquivos[1], 0).trimmed(), "DOCUMENTO " + kChave1);
        QCOMPARE(paginas(r.arquivos[0]), 1);
    }

    // The reply is checked before anything is downloaded.
    void previewMDFeExcecaoAntesDoDownload()
    {
        Manager m;
        // The prefix is in lower case here and in capitals in the printing test; both have to be
        // recognised as an exception.
        m.impressao.setRespostaImprime(kChave2, QStringLiteral("exception|EspdManMDFeException|MDFe não autorizado"));
        const QList<DocumentoImpressao> docs = {mdfe("A", 1, "1", kChave1), mdfe("A", 1, "2", kChave2),
                                                mdfe("A", 1, "3", kChave3)};
        TDownloadPdf d;
        QVERIFY_THROWS_EXCEPTION(Exception, PreviewMDFeLote(m.client, d, docs));
        // One PDF for the first document, none for the refused second, and two print requests in
        // all, so the third was never asked for.
        QCOMPARE(m.impressao.pdfRequests().size(), 1);
        QCOMPARE(m.impressao.imprimeRequests().size(), 2);
    }

    void gravaArquivoXml()
    {
        QTemporaryDir pasta;
        // Slashes in the name are replaced by hyphens, so "../fora/nota.xml" becomes
        // "..-fora-nota.xml" and stays inside the chosen folder.
        const QString caminho = GravaArquivoXml(pasta.path(), QStringLiteral("../fora/nota.xml"), QStringLiteral("<a>ç</a>"));
        QCOMPARE(QFileInfo(caminho).dir().absolutePath(), QDir(pasta.path()).absolutePath());
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("<a>ç</a>"));
        // An empty name, the name ".." and a folder that doesn't exist each throw, and the missing
        // folder is not created.
        QVERIFY_THROWS_EXCEPTION(Exception, GravaArquivoXml(pasta.path(), QString(), QByteArray("x")));
        QVERIFY_THROWS_EXCEPTION(Exception, GravaArquivoXml(pasta.path(), QStringLiteral(".."), QByteArray("x")));
        QVERIFY_THROWS_EXCEPTION(Exception, GravaArquivoXml(pasta.path() + QStringLiteral("/nao-existe"), QStringLiteral("a.xml"),
                                                            QByteArray("x")));
        // The Hidden filter is needed because the expected name starts with a dot. A single entry
        // also shows that the refused calls left nothing behind.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"..-fora-nota.xml"});
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestImpressaoManager)
#include "tst_impressaomanager.moc"
