// The console's NFS-e tab against the real schema and the fake manager:
// the batch and the RPS block in the generic layout and in Birigui's, the
// answer lines of a send (handle, already exists, registered or pending,
// failing, empty), the follow-ups of the send, the two-attempt resolve, the
// discard of a note the manager lacks, the e-mail, the hand-over of the
// current note with its title and the fixed status panel.
#include "NFSeFixtura.h"

#include "edoc/core/ConferenciaEdoc.h"
#include "support/ShellRecorder.h"
#include "edoc/core/NFSeEnvio.h"
#include "platform/core/ShellService.h"
#include "support/FakeManagerImpressao.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/EventGuard.h"

#include <QFile>
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QComboBox>

using namespace NFSeFixtura;

namespace {

// Joins the name to the directory in KALDO_TEST_DATA. With the variable unset the directory is
// empty and the path starts at the root, so the variable has to be set before a test reads a
// block.
QString dados(const QString &nome)
{
    return qEnvironmentVariable("KALDO_TEST_DATA") + QLatin1Char('/') + nome;
}

// Compares with a checked-in block line by line; KALDO_REGRAVAR_GOLDEN
// writes the file anew.
void compararComArquivo(const QString &texto, const QString &arquivo)
{
    // A failed check in this helper returns from the helper alone: the test is marked as failed
    // but its next statements still run. The file is opened without text mode, so the CRLF line
    // ends are written and read as they are.
    QFile golden(dados(arquivo));
    if (qEnvironmentVariableIsSet("KALDO_REGRAVAR_GOLDEN")) {
        QVERIFY(golden.open(QIODevice::WriteOnly));
        golden.write(texto.toUtf8());
        // Closing flushes the bytes and lets the same object be opened again below for reading. A
        // rewriting run therefore still goes through the comparison, against what it has just
        // written.
        golden.close();
    }
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
    const QString esperado = QString::fromUtf8(golden.readAll());
    // Comparing by line first makes a failure show the one line that differs instead of two whole
    // blocks. The loop runs to the longer list, and value(i) gives an empty string past the end of
    // the shorter one.
    const QStringList a = texto.split(QStringLiteral("\r\n")), b = esperado.split(QStringLiteral("\r\n"));
    for (int i = 0; i < qMax(a.size(), b.size()); ++i)
        QCOMPARE(a.value(i), b.value(i));
    // Catches what the loop cannot see: a missing last line and an empty one both read as an empty
    // string there, so a text without its final CRLF would pass line by line.
    QCOMPARE(texto, esperado);
}

// Clicks the console's button of that object name.
void clicar(TF_eDoc &c, const QString &nome)
{
    // The object name is the one set in the console's form; a wrong name gives null, and the check
    // stops before the call through it. click() does nothing on a disabled button, whereas a
    // direct call of the handler runs regardless.
    auto *botao = c.findChild<QAbstractButton *>(nome);
    QVERIFY2(botao, qPrintable(nome));
    botao->click();
}

// One entry for each line of the progress box, so contains() on the result matches a whole line,
// leading blanks included, and not a part of one.
QStringList logDe(const TF_eDoc &c)
{
    return c.RichProgresso->toPlainText().split(QLatin1Char('\n'));
}

// Records the NFS-e conference step with what key 5 held.
class ConferenciaRecorder : public ConferenciaEdoc
{
public:
    // Filled by previewNFSe in the order of the calls, one entry for each.
    QStringList passos;
    // The initialiser installs this recorder while it is being constructed and keeps the step it
    // replaces; the destructor puts that one back. A recorder must therefore live in the scope of
    // the test that uses it, or later tests would go on calling it.
    ConferenciaEdoc *anterior = ConferenciaEdoc::Install(this);
    ~ConferenciaRecorder() override { ConferenciaEdoc::Install(anterior); }
    // Reads the numbers under key 5 at the moment of the call, in ascending order and joined by
    // commas. With no row the result is empty, so a step recorded then reads "nfse:" and nothing
    // more.
    static QString chave5()
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("select numero from kaldo.clausula_in where chave = 5 order by numero"));
        q.Open();
        QStringList ids;
        for (; !q.Eof(); q.Next())
            ids << QString::number(q.Fields(0).AsLargeInt());
        return ids.join(QLatin1Char(','));
    }
    void reiniciaPaginaDacte(TF_eDoc &) override {}
    void previewDacte(TF_eDoc &, bool) override {}
    void previewDanfe(TF_eDoc &) override {}
    // The key is read here and not after the test, because what matters is what the table held
    // when the console called the step. Note 6002 under key 5 gives "nfse:6002".
    void previewNFSe(TF_eDoc &) override { passos << QStringLiteral("nfse:") + chave5(); }
    void imprimeDanfeCancelada(TF_eDoc &) override {}
};

} // namespace

// Each test puts its notes in the database, and in the fake manager where it needs them there,
// drives the console inside the callback of naAbaNFSe, and then checks the rows, the log and the
// requests received. Values of the console are copied to locals inside the callback, since the
// reference to it is given for that call.
class TestNFSeEnvio : public QObject
{
    Q_OBJECT

    std::unique_ptr<AmbienteNFSe> a;

    // Gives an empty text unless exactly one send was received, so a batch split into two requests
    // fails the caller's check of the opening lines. Callers check that opening before they check
    // that some text is absent, which an empty result would satisfy.
    QString arquivoEnviado()
    {
        const auto envios = a->pedidos(QStringLiteral("nfse/envia"));
        return envios.size() == 1 ? valor(FakeManager::fields(envios.first().body), QStringLiteral("arquivo")) : QString();
    }
    // The block as stored on the note's row, which the tests compare with the part of the request
    // that carried it.
    QString tx2(qlonglong id) { return a->coluna(id, QStringLiteral("arquivo_tx2")).toString(); }

    // The notes sent from the tab with the follow-ups and key dialog recorded.
    void enviar(const QList<qlonglong> &ids)
    {
        a->naAbaNFSe(ids, [&](TF_eDoc &c) {
            // Drops the requests logged before this point, so the counts made after enviar start
            // with the send itself.
            a->manager.peer().clearLog();
            c.btnEnviaClick();
        });
    }

private Q_SLOTS:
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-30"); }
    // A new environment for every test and every data row, so notes, scripts and planned answers
    // do not carry over. That is why the tests can all use the same ids. QtTest calls cleanup
    // after a failed test too.
    void init() { a = std::make_unique<AmbienteNFSe>(); }
    void cleanup() { a.reset(); }

    void aGenericCompanySendsOneBatchOfRpsBlocks()
    {
        // The arguments are the note's id, its number and how many titles it has. Two titles here
        // and one below take the two ways of writing the due date.
        a->nota(6001, 7, 2);
        a->nota(6002, 8, 1);
        enviar({6001, 6002});
        const QString arquivo = arquivoEnviado();
        QVERIFY(arquivo.startsWith(QStringLiteral("formato=tx2\r\npadrao=TecnoNFSe\r\nnomecidade=JOINVILLE\r\n")));
        // The request is the three header lines followed by the stored blocks in the order the
        // notes were given, with nothing between or after them. This ties each row's arquivo_tx2
        // to what was really sent.
        QCOMPARE(arquivo, QStringLiteral("formato=tx2\r\npadrao=TecnoNFSe\r\nnomecidade=JOINVILLE\r\n") + tx2(6001)
                              + tx2(6002));
        compararComArquivo(tx2(6001), QStringLiteral("nfse_rps_generico.tx2"));
        // One title: its due date instead of "Parcelado".
        QVERIFY(tx2(6002).contains(QStringLiteral("|DataVencimentoFatura=05/12/2026|")));
        QVERIFY(!arquivo.contains(QStringLiteral("AnexaPDF")));
        QCOMPARE(a->pedidos(QStringLiteral("nfse/envia")).size(), 1);
    }

    void theMunicipalRegistrationOutsideTheTestEnvironment()
    {
        // Has to come before the send, as the block is built during it. The update has no
        // condition and so changes every row of the parameters.
        a->db->exec(QStringLiteral("update kaldo_nfe.parametros set identificacao_ambiente_nfe = 1"));
        a->nota(6001, 7, 0);
        enviar({6001});
        const QString bloco = tx2(6001);
        // The line ends on both sides make this match the whole line, so a longer value or a tag
        // that merely ends in the same name would not pass.
        QVERIFY(bloco.contains(QStringLiteral("\r\nInscricaoMunicipalPrestador=778899\r\n")));
        // No title: the print data is one blank, which the writer trims.
        QVERIFY(bloco.contains(QStringLiteral("\r\ndadosimpressao=|Observacao=Serviço de frete refrigerado\r\n")));
    }

    void aBiriguiCompanyWritesItsOwnTags_data()
    {
        // One title and two titles take different paths: with one the block has no invoice part at
        // all, with two it has one part for each title.
        QTest::addColumn<int>("titulos");
        QTest::newRow("one title") << 1;
        QTest::newRow("two titles") << 2;
    }
    void aBiriguiCompanyWritesItsOwnTags()
    {
        QFETCH(int, titulos);
        // Switches the company's setup before the note is created and sent, so the whole send runs
        // with Birigui's layout.
        a->birigui();
        a->nota(6001, 7, titulos);
        enviar({6001});
        const QString arquivo = arquivoEnviado();
        // This header has no "padrao" line, and it carries the RPS number as Numerort=7 outside
        // the note's own block. The block is checked below to have no NumeroRps tag.
        QVERIFY(arquivo.startsWith(QStringLiteral("formato=tx2\r\nnomecidade=Birigui\r\nINCLUIRRPS\r\nNumerort=7\r\n")));
        const QString bloco = tx2(6001);
        QVERIFY(!bloco.contains(QStringLiteral("NumeroRps=")));
        QVERIFY(bloco.contains(QStringLiteral("\r\nInscricaoMunicipalEmissor=555555\r\n")));
        QVERIFY(bloco.contains(QStringLiteral("\r\nEmailTomador=financeiro@kaldo.test\r\n")));
        QVERIFY(bloco.contains(QStringLiteral("\r\nTributadoNoMunicipio=True\r\n")));
        QVERIFY(!bloco.contains(QStringLiteral("Transportadora=")));
        QVERIFY(!bloco.contains(QStringLiteral("DescDeducoesConstrucao")));
        // With one title the expected count is 0, not 1; with two it is 2. The numbering of the
        // parts is the note's number and the title's position, as in 7/1.
        QCOMPARE(bloco.count(QStringLiteral("INCLUIRFATURA")), titulos > 1 ? titulos : 0);
        if (titulos > 1)
            QVERIFY(bloco.contains(QStringLiteral("INCLUIRFATURA\r\nNumFatura=7/1\r\nVencimentoFatura=05/12/2026\r\n"
                                                  "ValorFatura=150.25\r\nSALVARFATURA\r\n")));
        // One part per service item, by sequence, without ImpostoRetido.
        QVERIFY(bloco.contains(QStringLiteral("INCLUIRSERVICO\r\nQuantidade=2.0000\r\nDescricao=Armazenagem\r\n"
                                              "Codatividade=0108\r\nValorUnitario=250.33\r\nAliquota=3.0000\r\n"
                                              "SALVARSERVICO\r\nINCLUIRSERVICO\r\nQuantidade=1.0000\r\n")));
        QCOMPARE(bloco.count(QStringLiteral("INCLUIRSERVICO")), 2);
        QVERIFY(!bloco.contains(QStringLiteral("ImpostoRetido")));
        // The service parts come after the RPS itself is closed. The check compares the first
        // position of each word, so one service part written too early is enough to fail it.
        QVERIFY(bloco.indexOf(QStringLiteral("SALVARRPS")) < bloco.indexOf(QStringLiteral("INCLUIRSERVICO")));
        // The e-mail lines close the block, after the last service part. The two addresses of the
        // customer go in one field joined by a semicolon, unlike the resend, which makes one
        // request for each address.
        QVERIFY(bloco.endsWith(QStringLiteral("SALVARSERVICO\r\nEmailDestinatario=compras@comercialpr.test;"
                                              "fiscal@comercialpr.test\r\nAssunto=NOTA FISCAL DE SERVICO ELETRONICA : 7"
                                              "\r\nTexto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica "
                                              "\r\n")));
    }

    void aHandleLineShowsThatNotesRpsNumberThenResolves()
    {
        a->nota(6001, 7, 1);
        a->nota(6002, 8, 1);
        enviar({6001, 6002});
        // Each line's own RPS number, not the selection's last one.
        QCOMPARE(a->chaves, (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
        // The send alone leads to these requests: nobody clicks resolve in this test. There is one
        // for each note, and the first carries the handle 7001, the same number that ends up in
        // that note's protocol, NFSE7001.
        const auto resolves = a->pedidos(QStringLiteral("nfse/resolve"));
        QCOMPARE(resolves.size(), 2);
        // The fields are compared as a list of pairs, so their order and the absence of further
        // fields are checked along with the values.
        QCOMPARE(FakeManager::fields(resolves.first().body),
                 (QList<QPair<QString, QString>>{{"NomeCidade", "BiriguiSP"}, {"Handle", "7001"}}));
        QCOMPARE(a->situacao(6001), QStringLiteral("A"));
        QCOMPARE(a->situacao(6002), QStringLiteral("A"));
        QCOMPARE(a->coluna(6001, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("NFSE7001"));
        QVERIFY(a->coluna(6001, QStringLiteral("arquivo_nfe")).isNull());
        // The follow-up of a send is recorded as one entry for the batch of two notes, not one for
        // each note.
        QCOMPARE(a->seguimentos.chamadas, QStringList{QStringLiteral("boletos:0:2")});
    }

    void anAlreadyExistingNoteIsConsultedByRpsWithoutTheDialog()
    {
        a->nota(6001, 7, 1);
        a->noManager(6001, QStringLiteral("7"), QStringLiteral("AUTORIZADA"));
        // Makes the manager answer the send of this note as one it already has. The note was put
        // there as authorised above, so the consult by number and series has something to find.
        a->nfse.setJaExiste(QStringLiteral("6001"));
        enviar({6001});
        QVERIFY(a->chaves.isEmpty());
        QVERIFY(a->pedidos(QStringLiteral("nfse/resolve")).isEmpty());
        bool porRps = false;
        // Other consults may be in the log too, so one match is enough. Blanks and plus signs are
        // removed because a blank in a query may arrive as either: "nrps=7 and serie=2" and
        // "nrps=7+and+serie=2" both become "nrps=7andserie=2".
        for (const auto &r : a->pedidos(QStringLiteral("nfse/consulta")))
            porRps = porRps
                     || r.queryValue(QStringLiteral("Filtro")).remove(QLatin1Char('+')).remove(QLatin1Char(' '))
                            == QStringLiteral("cnpj=") + kCnpjEmpresa + QStringLiteral("andnrps=7andserie=2");
        QVERIFY(porRps);
        QCOMPARE(a->situacao(6001), QStringLiteral("A"));
    }

    void registeredOrPendingNotesAreDiscarded_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::newRow("registered") << QStringLiteral("REGISTRADA");
        QTest::newRow("pending") << QStringLiteral("PENDENTE");
    }
    void registeredOrPendingNotesAreDiscarded()
    {
        QFETCH(QString, situacao);
        // Sets the status the resolve will read, so it must be in place before the send, which
        // starts the resolve by itself.
        a->nfse.setSituacaoResolve(situacao);
        a->nota(6001, 7, 1);
        enviar({6001});
        const auto descartes = a->pedidos(QStringLiteral("nfse/descarta"));
        QCOMPARE(descartes.size(), 1);
        QCOMPARE(FakeManager::fields(descartes.first().body),
                 (QList<QPair<QString, QString>>{{"NomeCidade", "Birigui"}, {"handle", "7001"}}));
        // The checks above look at the request; this one looks at what the manager did with it.
        // The row in D afterwards shows that the console took the discard as done.
        QCOMPARE(a->nfse.descartados(), QStringList{QStringLiteral("7001")});
        QCOMPARE(a->situacao(6001), QStringLiteral("D"));
    }

    void aFailingLineGoesRedAndTheNextIsRead()
    {
        a->nota(6001, 7, 1);
        a->nota(6002, 8, 1);
        // Replaces the manager's answer to the send with four lines: an exception, a handle, a
        // line whose first field is empty, and a second handle. One answer thus shows that an
        // error does not stop the reading while an empty first field does.
        a->nfse.script(QStringLiteral("envia"), [](const FakeManagerNFSe::Campos &) {
            return QStringLiteral("EXCEPTION|EspdManNFSeException|RPS recusado\r\n7001|Lote recebido|\r\n|fim|\r\n"
                                  "7002|Lote recebido|\r\n");
        });
        // Gives note 6002 the handle 7001, the one in the line that is still read. The resolve of
        // 7001 therefore settles 6002, which ends in A, while 6001 has no line of its own and
        // stays in P.
        a->noManager(6002, QStringLiteral("8"), QStringLiteral("AUTORIZADA"), QStringLiteral("7001"));
        QColor cor;
        a->naAbaNFSe({6001, 6002}, [&](TF_eDoc &c) {
            c.btnEnviaClick();
            cor = corNoLog(*c.RichProgresso, QStringLiteral("RPS recusado"));
        });
        QCOMPARE(cor, QColor(Qt::red));
        QCOMPARE(a->situacao(6002), QStringLiteral("A"));
        // The empty first field ended the reading: 7002 was never resolved.
        QCOMPARE(a->pedidos(QStringLiteral("nfse/resolve")).size(), 1);
        QCOMPARE(a->situacao(6001), QStringLiteral("P"));
    }

    void resolveFindsTheNoteByIdOrByRps_data()
    {
        QTest::addColumn<QString>("guardada");  // how the manager holds it
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("linha");
        // The three rows follow the order of the search: by integration id, then by number and
        // series, then given up. In the last one the note goes back to D so that it can be sent
        // again.
        QTest::newRow("by integration id") << "id" << "A" << "Resolvendo NFSe...";
        QTest::newRow("by rps on the second try") << "rps" << "A" << "Consultando segunda tentativa......";
        QTest::newRow("by neither") << "" << "D" << "  NFSe não localizada, envie-a novamente...";
    }
    void resolveFindsTheNoteByIdOrByRps()
    {
        QFETCH(QString, guardada);
        QFETCH(QString, situacao);
        QFETCH(QString, linha);
        // The note starts in P, as a send without a final answer leaves it, and no send is made in
        // this test.
        a->nota(6001, 7, 1, QStringLiteral("P"));
        if (guardada == QLatin1String("id"))
            a->noManager(6001, QStringLiteral("7"), QStringLiteral("AUTORIZADA"));
        if (guardada == QLatin1String("rps")) {
            // Known by number and series only; its line names the note.
            FakeManagerNFSe::Nota n = a->noManager(6001, QStringLiteral("7"), QStringLiteral("AUTORIZADA"));
            // Refuses just the consults whose filter starts with the integration id. For another
            // filter the script returns nothing, and the row can reach A only if the note put in
            // above is then found, which is the second attempt.
            a->nfse.script(QStringLiteral("consulta"), [](const FakeManagerNFSe::Campos &q) -> QString {
                for (const auto &[nome, valor] : q)
                    if (nome == QLatin1String("Filtro") && valor.startsWith(QLatin1String("idintegracao")))
                        return QStringLiteral("Nenhum registro encontrado");
                return {};
            });
        }
        QStringList log;
        a->naAbaNFSe({6001}, [&](TF_eDoc &c) {
            c.btnResolveClick();
            log = logDe(c);
        });
        // The whole log is printed on failure, since the missing line alone would not tell which
        // attempt was reached.
        QVERIFY2(log.contains(linha), qPrintable(log.join(QLatin1Char('\n'))));
        QCOMPARE(a->situacao(6001), situacao);
        if (situacao == QLatin1String("A")) {
            QVERIFY(log.contains(QStringLiteral("NFS-e: 7 : Autorizada")));
            QVERIFY(a->coluna(6001, QStringLiteral("arquivo_nfe")).isNull());
        }
    }

    // The line names the status the resolve wrote, not the manager's older
    // text (a cancelled note keeps its "Autorizada" there).
    void resolveLineNamesTheStatusItWrote_data()
    {
        QTest::addColumn<bool>("cancelada");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("linha");
        QTest::newRow("authorised") << false << "A" << "NFS-e: 7 : Autorizada";
        QTest::newRow("cancelled") << true << "C" << "NFS-e: 7 : Cancelada";
    }

    void resolveLineNamesTheStatusItWrote()
    {
        QFETCH(bool, cancelada);
        QFETCH(QString, situacao);
        QFETCH(QString, linha);
        a->nota(6001, 7, 1, QStringLiteral("P"));
        a->noManager(6001, QStringLiteral("7"), QStringLiteral("AUTORIZADA"));
        // Cancels by number and series directly at the manager, behind the console's back: the row
        // still says P when the resolve starts. The check stops the test if the manager did not
        // find the note.
        if (cancelada)
            QVERIFY(a->nfse.cancelar(QStringLiteral("7"), QStringLiteral("2")));
        QStringList log;
        a->naAbaNFSe({6001}, [&](TF_eDoc &c) {
            c.btnResolve->click();
            log = logDe(c);
        });
        QCOMPARE(a->situacao(6001), situacao);
        QVERIFY2(log.contains(linha), qPrintable(log.join(QLatin1Char('\n'))));
        // Has an effect in the cancelled row alone: there the log must not hold the "Autorizada"
        // line next to the right one. In the authorised row the second half is true and the check
        // passes.
        QVERIFY2(!log.contains(QStringLiteral("NFS-e: 7 : Autorizada")) || !cancelada, qPrintable(log.join(QLatin1Char('\n'))));
    }

    // Cancellation takes the current note: its question names it, and the
    // ticked notes it leaves out, which stay as they were.
    void theCancellationNamesTheCurrentNote_data()
    {
        QTest::addColumn<QList<qlonglong>>("marcadas");
        QTest::addColumn<QString>("pergunta");
        // The expected text names 8, the number of the current note 6002. The second sentence is
        // added when a ticked note is left out, so in the last row, with both ticked, it names 7
        // and not 8.
        const QString base = QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?\r\rNFSe(s): 8");
        const QString deFora =
            QStringLiteral("\r\rSomente a NFSe da linha atual será cancelada; a(s) NFSe(s) marcada(s) 7 não.");
        QTest::newRow("the current one ticked") << QList<qlonglong>{6002} << base;
        QTest::newRow("none ticked") << QList<qlonglong>{} << base;
        QTest::newRow("another one ticked") << QList<qlonglong>{6001} << base + deFora;
        QTest::newRow("both ticked") << QList<qlonglong>{6001, 6002} << base + deFora;
    }

    void theCancellationNamesTheCurrentNote()
    {
        QFETCH(QList<qlonglong>, marcadas);
        QFETCH(QString, pergunta);
        a->nota(6001, 7, 1, QStringLiteral("A"));
        a->nota(6002, 8, 1, QStringLiteral("A"));
        a->noManager(6001, QStringLiteral("7"), QStringLiteral("AUTORIZADA"));
        a->noManager(6002, QStringLiteral("8"), QStringLiteral("AUTORIZADA"));
        QStringList log;
        QString linhaAtual;
        a->naAbaNFSe({6001, 6002}, [&](TF_eDoc &c) {
            // Moves the cursor to 6002 first; the ticks are then set apart from it, so that the
            // current note and the ticked ones can differ.
            c.Q_NFSe.Locate(QStringLiteral("ID_NOTA_FISCAL"), 6002LL);
            AmbienteNFSe::marcarSomente(c, marcadas);
            // The answers are planned before the click because the dialogs are opened and answered
            // while click() is still running.
            a->cancelarComDialogo();
            clicar(c, QStringLiteral("btnCancela"));
            log = logDe(c);
            // Read from the open query while the console is still there. It shows that the list
            // was brought up to date and that the cursor is still on the cancelled note.
            linhaAtual = c.Q_NFSe.FieldByName(QStringLiteral("SITUACAO")).AsString();
        });
        QCOMPARE(a->mensagens().value(0), pergunta);
        const auto enviados = a->pedidos(QStringLiteral("nfse/cancela"));
        QCOMPARE(enviados.size(), 1);
        // The request names the note by its id, 6002, even in the rows where only 6001 or nothing
        // is ticked.
        QVERIFY(FakeManager::fields(enviados.first().body).contains({QStringLiteral("IDIntegracao"), QStringLiteral("6002")}));
        QCOMPARE(a->situacao(6002), QStringLiteral("C"));
        QCOMPARE(a->situacao(6001), QStringLiteral("A"));
        QVERIFY2(log.contains(QStringLiteral("NFS-e: 8 : Cancelada")), qPrintable(log.join(QLatin1Char('\n'))));
        QCOMPARE(linhaAtual, QStringLiteral("C"));
    }

    void aDiscardOfANoteTheManagerLacksFails()
    {
        // The note exists in the database alone; it is never put in the manager, which is what
        // makes the discard fail.
        a->nota(6001, 7, 1, QStringLiteral("P"));
        QString falha;
        a->naAbaNFSe({6001}, [&](TF_eDoc &c) {
            // Caught inside the callback so that naAbaNFSe can finish normally and the text can be
            // compared afterwards.
            try {
                c.descartarNFSe(6001);
            } catch (const std::exception &e) {
                falha = QString::fromUtf8(e.what());
            }
        });
        QCOMPARE(falha, QStringLiteral("Problemas ao descartar NFse do Manager e-Doc!NFSe não encontrada no Manager "
                                       "e-Doc! CNPJ ")
                            + kCnpjEmpresa + QStringLiteral("Código Integração: 6001"));
        // The note is looked up before it is discarded, so the failure comes before any discard
        // request goes out.
        QVERIFY(a->pedidos(QStringLiteral("nfse/descarta")).isEmpty());
    }

    void eMailNoSendsNothing()
    {
        a->nota(6001, 7, 1, QStringLiteral("A"));
        a->noManager(6001, QStringLiteral("7"), QStringLiteral("AUTORIZADA"));
        bool habilitado = false;
        a->naAbaNFSe({6001}, [&](TF_eDoc &c) {
            a->dialogs.answerMessage(mrNo);
            c.btnReenviaClick();
            // Read after the handler returns: answering no must leave the send button usable, not
            // disabled as if an operation were still running.
            habilitado = c.btnEnvia->isEnabled();
        });
        QVERIFY(a->mensagens().contains(QStringLiteral("Deseja reenviar o email da NFS-e?\r\rNFSe(s): 7")));
        QVERIFY(a->pedidos(QStringLiteral("nfse/email")).isEmpty());
        QVERIFY(habilitado);
    }

    void eMailOfANoteInDataEntryIsRefused()
    {
        a->nota(6001, 7, 1, QStringLiteral("A"));
        a->nota(6002, 8, 1, QStringLiteral("D"));
        a->naAbaNFSe({6001, 6002}, [&](TF_eDoc &c) {
            a->dialogs.answerMessage(mrOk);
            Guarded([&] { c.btnReenviaClick(); });
        });
        // The whole list is compared: the refusal is the single message and the question about
        // resending is not asked. Note 7 is authorised, yet it is not sent either, because one
        // refused note holds back the selection.
        QCOMPARE(a->mensagens(),
                 QStringList{QStringLiteral("Para a(s) NFSe(s) 8 selecionada(s) não é permitido envio de email! Somente é "
                                            "permitido enviar e-mail de NFSes Autorizadas ou Canceladas! ")});
        QVERIFY(a->pedidos(QStringLiteral("nfse/email")).isEmpty());
    }

    void eMailGoesToEachBillingAddress()
    {
        a->nota(6001, 7, 1, QStringLiteral("A"));
        // The last argument is the handle the manager holds for the note. It comes back below as
        // the Handle of the e-mail request, so the console must have got it from the manager.
        a->noManager(6001, QStringLiteral("7"), QStringLiteral("AUTORIZADA"), QStringLiteral("H77"));
        a->naAbaNFSe({6001}, [&](TF_eDoc &c) {
            a->dialogs.answerMessage(mrYes);
            c.btnReenviaClick();
        });
        const auto emails = a->pedidos(QStringLiteral("nfse/email"));
        // One note and two addresses make two requests, with compras first and fiscal last. The
        // button is used once.
        QCOMPARE(emails.size(), 2);
        QCOMPARE(FakeManager::fields(emails.first().body),
                 (QList<QPair<QString, QString>>{
                     {"EmailTomador", "compras@comercialpr.test"},
                     {"Handle", "H77"},
                     {"CNPJ", kCnpjEmpresa},
                     {"NomeCidade", "JOINVILLE"},
                     {"Assunto", "Envio de Nota de Serviço Eletronica - 7"},
                     {"Texto", "Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: 7"}}));
        QCOMPARE(valor(FakeManager::fields(emails.last().body), QStringLiteral("EmailTomador")),
                 QStringLiteral("fiscal@comercialpr.test"));
    }

    void eMailWithoutAddressGoesRed()
    {
        // Removes the addresses of the note's customer before the note is sent by e-mail. The
        // failure then goes to the log, with the customer's name and the note's number, and not to
        // a message.
        a->db->exec(QStringLiteral("delete from kaldo_ven.entidade_email where id_entidade = 20"));
        a->nota(6001, 7, 1, QStringLiteral("A"));
        QColor cor;
        a->naAbaNFSe({6001}, [&](TF_eDoc &c) {
            a->dialogs.answerMessage(mrYes);
            c.btnReenviaClick();
            cor = corNoLog(*c.RichProgresso,
                           QStringLiteral("Não existe email cadastrado para destinatário: Comercial Paraná Ltda, nota :7"));
        });
        QCOMPARE(cor, QColor(Qt::red));
        QVERIFY(a->pedidos(QStringLiteral("nfse/email")).isEmpty());
    }

    void theCurrentNoteAndItsTitleAreHandedOver_data()
    {
        QTest::addColumn<QList<qlonglong>>("marcadas");
        QTest::newRow("the current one ticked") << QList<qlonglong>{6002};
        QTest::newRow("none ticked") << QList<qlonglong>{};
    }

    void theCurrentNoteAndItsTitleAreHandedOver()
    {
        QFETCH(QList<qlonglong>, marcadas);
        // This note has two titles so that a hand-over of the wrong note's titles would show up
        // under key 10.
        a->nota(6001, 7, 2);
        a->nota(6002, 8, 1);
        QList<qlonglong> chave1, chave10;
        a->naAbaNFSe({6001, 6002}, [&](TF_eDoc &c) {
            c.Q_NFSe.Locate(QStringLiteral("ID_NOTA_FISCAL"), 6002LL);
            AmbienteNFSe::marcarSomente(c, marcadas);
            c.selecionarNFe();
            // The keys are read inside the callback, right after selecionarNFe and while the
            // console is open. Rows of key 1 go to the first list and those of key 10 to the
            // second.
            QSqlQuery q(a->db->host());
            q.exec(QStringLiteral("select chave, numero from kaldo.clausula_in where chave in (1, 10) order by chave"));
            while (q.next())
                (q.value(0).toInt() == 1 ? chave1 : chave10) << q.value(1).toLongLong();
        });
        QCOMPARE(chave1, QList<qlonglong>{6002});
        // 60021 is the one title of note 6002. Both data rows expect the same result, so it is the
        // cursor and not the tick that picks the note.
        QCOMPARE(chave10, QList<qlonglong>{60021});
    }

    // Preview and print act on the current note: while other notes are
    // ticked they say so and do nothing, with no silent abort's text.
    void oneNoteOperationsRefuseOtherTicks_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QList<qlonglong>>("marcadas");
        QTest::addColumn<QString>("outras");
        QTest::newRow("preview, another ticked") << "btnPreview" << QList<qlonglong>{6002} << "8";
        // Ticking the current note as well does not help: the operation is still refused, and the
        // message names 8 alone, as 7 is the current one.
        QTest::newRow("preview, both ticked") << "btnPreview" << QList<qlonglong>{6001, 6002} << "8";
        QTest::newRow("print, another ticked") << "btnImprime" << QList<qlonglong>{6002} << "8";
    }

    void oneNoteOperationsRefuseOtherTicks()
    {
        QFETCH(QString, botao);
        QFETCH(QList<qlonglong>, marcadas);
        QFETCH(QString, outras);
        // The three fakes are declared before the console is opened, so nothing it prints, opens
        // or previews escapes the records. They are undone at the end of the test.
        FakeManagerImpressao impressao(a->manager);
        ShellRecorder shell;
        ConferenciaRecorder conferencia;
        a->nota(6001, 7, 1, QStringLiteral("A"));
        a->nota(6002, 8, 1, QStringLiteral("A"));
        QStringList log;
        a->naAbaNFSe({6001, 6002}, [&](TF_eDoc &c) {
            c.Q_NFSe.Locate(QStringLiteral("ID_NOTA_FISCAL"), 6001LL);
            AmbienteNFSe::marcarSomente(c, marcadas);
            a->dialogs.answerMessage();
            // Goes through the button itself and not the handler, as a user would, so that
            // whatever the click reports on an abort would reach the log checked below.
            clicar(c, botao);
            log = logDe(c);
        });
        QCOMPARE(a->mensagens(),
                 QStringList{QStringLiteral("Atenção! Esta operação age somente sobre a NFSe da linha atual (7), e há "
                                            "outra(s) NFSe(s) marcada(s) (%1)! Para prosseguir, deixe marcada somente "
                                            "a NFSe da linha atual ou desmarque todas.")
                                 .arg(outras)});
        QVERIFY(a->pedidos(QStringLiteral("nfse/imprime")).isEmpty());
        QVERIFY(a->pedidos(QStringLiteral("nfse/pdf")).isEmpty());
        QVERIFY(shell.abertos.isEmpty());
        QVERIFY2(!log.join(QLatin1Char('\n')).contains(QStringLiteral("Operation aborted")),
                 qPrintable(log.join(QLatin1Char('\n'))));
    }

    void previewAsksTheCurrentNotesPdfOrTheConference()
    {
        FakeManagerImpressao impressao(a->manager);
        ShellRecorder shell;
        ConferenciaRecorder conferencia;
        a->nota(6001, 7, 1, QStringLiteral("A"));
        a->nota(6002, 8, 1, QStringLiteral("D"));
        a->naAbaNFSe({6001, 6002}, [&](TF_eDoc &c) {
            AmbienteNFSe::marcarSomente(c, {});
            // With no ticks the preview takes the note under the cursor: first 7, which is
            // authorised, then 8, which is still in data entry.
            c.Q_NFSe.Locate(QStringLiteral("ID_NOTA_FISCAL"), 6001LL);
            c.previewNFSe();
            c.Q_NFSe.Locate(QStringLiteral("ID_NOTA_FISCAL"), 6002LL);
            c.previewNFSe();
        });
        const auto pedidos = a->pedidos(QStringLiteral("nfse/imprime"));
        // Two previews but one request: only the authorised note is asked of the manager, and one
        // file is opened for it.
        QCOMPARE(pedidos.size(), 1);
        QVERIFY2(QString::fromLatin1(pedidos.first().target)
                     .startsWith(QStringLiteral("/ManagerAPIWeb/nfse/imprime?NomeCidade=JOINVILLE&NumRPS=7")),
                 pedidos.first().target.constData());
        QCOMPARE(shell.abertos.size(), 1);
        // The conference step is reached in both cases. For note 7 key 5 is empty, giving "nfse:";
        // for note 8 it holds the id, giving "nfse:6002".
        QCOMPARE(conferencia.passos, (QStringList{QStringLiteral("nfse:"), QStringLiteral("nfse:6002")}));
    }

    void atualizaShowsTheFixedPanel()
    {
        a->nota(6001, 7, 1);
        a->naAbaNFSe({6001}, [&](TF_eDoc &c) {
            a->manager.peer().clearLog();
            // The button and the timer are put in the running state first; otherwise the check
            // that the timer is stopped would pass without the click doing anything.
            c.btnAtualizaStatus->setEnabled(true);
            c.TimerAtualizaStatus->start();
            c.btnAtualizaStatusClick();
            QCOMPARE(c.lblAmbiente->text(), QStringLiteral("Produção"));
            QCOMPARE(c.comboModo->currentText(), QStringLiteral("Normal"));
            QVERIFY(!c.comboModo->isEnabled());
            QCOMPARE(c.lblSefaz->text(), QStringLiteral("-"));
            QCOMPARE(c.lblScan->text(), QStringLiteral("-"));
            QVERIFY(!c.TimerAtualizaStatus->isActive());
            // The log was cleared before the click, so an empty one means the panel's values are
            // fixed and the manager is not asked for them.
            QVERIFY(a->manager.peer().requests().isEmpty());
        });
    }

    void answerLinesAreReadInTheAskedOrder()
    {
        // Split at the bars and counted from 0, field 1 is the id 6001, field 3 the status, and
        // fields 8 and 9 the number 7 and the series 2. Empty fields keep their place; dropping
        // one would shift the rest.
        const TRetornoManager r = lerRetornoNFSe(
            QStringLiteral("P1|6001||PENDENTE|N||||7|2||\r\n"), QStringLiteral("|"));
        QCOMPARE(r.id_documento, 6001.0);
        // The status is turned into the row's letter, PENDENTE becoming D, while the manager's own
        // word is kept in descricaoRetorno. The id is compared as 6001.0 because the field is a
        // floating-point number.
        QCOMPARE(r.situacao, QStringLiteral("D"));
        QCOMPARE(r.descricaoRetorno, QStringLiteral("PENDENTE"));
        QCOMPARE(r.numero_documento, QStringLiteral("7"));
        QCOMPARE(r.serie_documento, QStringLiteral("2"));
        // The number and the series are taken from the brackets of the message text, as this
        // answer has no fields of its own for them: RPS(7) gives 7 and SÉRIE(2) gives 2.
        const auto [numero, serie] = rpsDoTextoExistente(QStringLiteral("EXCEPTION|EspdManNfseJaExiste|Nota com RPS(7) e SÉRIE(2)"));
        QCOMPARE(numero, QStringLiteral("7"));
        QCOMPARE(serie, QStringLiteral("2"));
    }
};

QTEST_MAIN(TestNFSeEnvio)
#include "tst_nfseenvio.moc"
