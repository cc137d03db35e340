// The invoice's e-mail resend and XML export from the console: one request
// per billing address, the lines of a recipient without one and of a
// failing request, the bank slips' question, the invoice's XML and the
// service note's XML downloaded from the address the manager answers, and
// the refusals. Real schema, fake manager over loopback.
#include "NFeCancelamentoFixtura.h"

#include "support/FakeManagerImpressao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace NFeCancelamentoFixtura;

namespace {

// A file that cannot be opened comes back as an empty array, the same as an empty file, so a
// missing export shows up as a failed comparison against the expected XML.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The slots drive the real console form through its buttons and then check what came out: requests
// recorded by the fake manager, dialog messages, the form's log and the files on disk. The form is
// handed to a lambda by the environment, so log text and colours are copied to locals there and
// compared afterwards.
class TestNFeEmailXml : public QObject
{
    Q_OBJECT
    std::unique_ptr<Ambiente> a;
    // Built on the manager inside a, so it is declared after a: members are destroyed in reverse
    // order, which takes this one down first.
    std::unique_ptr<FakeManagerImpressao> impressao;

    QStringList mensagens() const { return a->mensagens(); }

    // Answers are queued before the click, in the order the questions come: first the resend
    // confirmation, then the slips' question. Pass boletos as true only when the database is set
    // up to raise that second question; respostaBoletos is ignored otherwise.
    void reenviar(TF_eDoc &c, bool boletos = false, TModalResult respostaBoletos = mrNo)
    {
        a->dialogs.answerMessage(mrYes);
        if (boletos)
            a->dialogs.answerMessage(respostaBoletos);
        c.btnReenvia->click();
    }

    // Queues the confirmation, then the folder, and with falha one more answer for the error
    // message that closes a failed export.
    void exportar(TF_eDoc &c, const QString &pasta, bool falha = false)
    {
        a->dialogs.answerMessage(mrYes);
        a->dialogs.answerFolder(pasta);
        if (falha)
            a->dialogs.answerMessage();
        c.btnExporta->click();
    }

private Q_SLOTS:
    // Runs once, ahead of the first init(), so the variable is already set when any environment is
    // constructed.
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-30"); }
    // Qt Test calls this before every test and every data row, so the requests and messages
    // counted in one row cannot come from another.
    void init()
    {
        a = std::make_unique<Ambiente>();
        impressao = std::make_unique<FakeManagerImpressao>(a->manager);
    }
    // Reverse order of init(): the printing fake goes before the environment whose manager it was
    // given.
    void cleanup()
    {
        impressao.reset();
        a.reset();
    }

    void twoBillingAddressesTwoRequests()
    {
        a->autorizada(7101, 301);
        QString log;
        QColor cor;
        a->naAbaNFe(7101, [&](TF_eDoc &c) {
            reenviar(c);
            log = c.RichProgresso->toPlainText();
            cor = corNoLog(*c.RichProgresso, QStringLiteral("Email enviado com sucesso! Nota: 301 ! Destinatário :Comercial "
                                                           "Paraná Ltda"));
        });
        const auto enviados = a->pedidos(QStringLiteral("nfe/email"));
        QCOMPARE(enviados.size(), 2);
        QStringList enderecos;
        for (const auto &r : enviados) {
            const auto campos = FakeManager::fields(r.body);
            // List equality covers the order of the fields too, and fails on an extra or missing
            // one.
            QCOMPARE(nomes(campos), (QStringList{"EmailDestinatario", "ChaveNota", "Assunto", "Texto", "AnexaPDF"}));
            QCOMPARE(valor(campos, QStringLiteral("ChaveNota")), chaveNota(301));
            QCOMPARE(valor(campos, QStringLiteral("Assunto")), QStringLiteral("NOTA FISCAL ELETRÔNICA : 301"));
            QCOMPARE(valor(campos, QStringLiteral("Texto")), QStringLiteral("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica"));
            QCOMPARE(valor(campos, QStringLiteral("AnexaPDF")), QStringLiteral("1"));
            enderecos << valor(campos, QStringLiteral("EmailDestinatario"));
        }
        // Sorting keeps the test independent of the order in which the addresses are sent. The one
        // with spaces around it comes first because a space sorts before "c"; the spaces are
        // expected to reach the manager untrimmed.
        enderecos.sort();
        QCOMPARE(enderecos, (QStringList{" fiscal@comercialpr.test ", "compras@comercialpr.test"}));
        QCOMPARE(cor, QColor(Qt::darkGreen));
        QCOMPARE(log.count(QStringLiteral("Enviando email...")), 2);
        // Comparing the whole list also proves that no slips' question or error message followed
        // the confirmation.
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?\r\rNFe(s): 301")});
    }

    void aRecipientWithoutBillingAddress()
    {
        // The third argument overrides columns of the invoice row: the recipient becomes entity
        // 30, whose addresses the next statement deletes. Both happen before the form opens.
        a->autorizada(7101, 301, QStringLiteral("id_entidade_dest = 30, nome_dest = 'Transportes Rápido Sul Ltda'"));
        a->db->exec(QStringLiteral("delete from kaldo_ven.entidade_email where id_entidade = 30"));
        QColor cor;
        a->naAbaNFe(7101, [&](TF_eDoc &c) {
            reenviar(c);
            cor = corNoLog(*c.RichProgresso,
                           QStringLiteral("Não  existe email cadastrado para destinatário: Transportes Rápido Sul Ltda, nota :301"));
        });
        QCOMPARE(cor, QColor(Qt::red));
        QVERIFY(a->pedidos(QStringLiteral("nfe/email")).isEmpty());
    }

    // Two invoices with two addresses each would give four requests. The first one fails, so 301's
    // second address is skipped while 302 still gets both: 1 + 2 = 3.
    void aFailingRequestEndsThatInvoicesAddresses()
    {
        a->autorizada(7101, 301);
        a->autorizada(7102, 302);
        // The fake runs a copy of the script per request: the count is shared.
        auto pedidos = std::make_shared<int>(0);
        // The counter is incremented before the test, so request 1 gets the exception and later
        // ones a null string, after which the sends for 302 are expected to succeed.
        a->eventos.script(QStringLiteral("nfe/email"), [pedidos](const FakeManagerEventos::Campos &) {
            return ++*pedidos == 1 ? QStringLiteral("EXCEPTION|EspdManEmailException|Servidor de e-mail indisponível")
                                   : QString();
        });
        QString log;
        QColor cor;
        a->naOrdemCompra({7101, 7102}, [&](TF_eDoc &c) {
            reenviar(c);
            log = c.RichProgresso->toPlainText();
            cor = corNoLog(*c.RichProgresso, QStringLiteral("Servidor de e-mail indisponível"));
            // The button must be usable again after a failure, otherwise the user could not retry
            // from the same form.
            QVERIFY(c.btnReenvia->isEnabled());
        });
        const auto enviados = a->pedidos(QStringLiteral("nfe/email"));
        QCOMPARE(enviados.size(), 3);
        QStringList chaves;
        for (const auto &r : enviados)
            chaves << valor(FakeManager::fields(r.body), QStringLiteral("ChaveNota"));
        // Left unsorted on purpose of the check: the single 301 has to come before the two for
        // 302.
        QCOMPARE(chaves, (QStringList{chaveNota(301), chaveNota(302), chaveNota(302)}));
        QCOMPARE(cor, QColor(Qt::red));
        QCOMPARE(log.count(QStringLiteral("Email enviado com sucesso! Nota: 302")), 2);
        QVERIFY(!log.contains(QStringLiteral("Email enviado com sucesso! Nota: 301")));
    }

    void aTypingInvoiceIsRefusedByNumber_data()
    {
        QTest::addColumn<bool>("email");
        QTest::newRow("e-mail") << true;
        QTest::newRow("XML export") << false;
    }

    // One invoice in situation 'D' stops the whole selection: 301 is authorised, yet nothing is
    // requested for it either. The refusal names 302 alone and replaces the confirmation, so a
    // single answer is queued.
    void aTypingInvoiceIsRefusedByNumber()
    {
        QFETCH(bool, email);
        a->autorizada(7101, 301);
        a->autorizada(7102, 302, QStringLiteral("situacao = 'D'"));
        a->naOrdemCompra({7101, 7102}, [&](TF_eDoc &c) {
            a->dialogs.answerMessage();
            (email ? c.btnReenvia : c.btnExporta)->click();
        });
        QCOMPARE(mensagens(),
                 QStringList{email ? QStringLiteral("Para a(s) nota(s) 302 selecionada(s) não é permitido envio de email! "
                                                    "Somente é permitido enviar e-mail de notas fiscais Autorizadas ou "
                                                    "Canceladas! ")
                                   : QStringLiteral("A(s) nota(s) 302 selecionada(s) não podem ser exportadas! Somente é "
                                                    "permitido exportar XML de notas fiscais Autorizadas ou Canceladas! ")});
        QVERIFY(a->pedidos(QStringLiteral("nfe/email")).isEmpty());
        QVERIFY(a->pedidos(QStringLiteral("nfe/xml")).isEmpty());
    }

    void theSlipsQuestion_data()
    {
        QTest::addColumn<int>("enviarEmailBoleto");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QStringList>("seguimentos");
        // The follow-up is expected for Yes alone. In the last row resposta is a filler, since
        // reenviar() does not queue it when the question is not asked.
        QTest::newRow("asked, Yes") << 1 << int(mrYes) << QStringList{QStringLiteral("boletos:1:1")};
        QTest::newRow("asked, No") << 1 << int(mrNo) << QStringList{};
        QTest::newRow("not asked") << 0 << 0 << QStringList{};
    }

    void theSlipsQuestion()
    {
        QFETCH(int, enviarEmailBoleto);
        QFETCH(int, resposta);
        QFETCH(QStringList, seguimentos);
        a->db->exec(QStringLiteral("insert into kaldo_fin.parametros (codigo_empresa, enviar_email_boleto) values (1, %1)")
                        .arg(enviarEmailBoleto));
        a->autorizada(7101, 301);
        a->naAbaNFe(7101, [&](TF_eDoc &c) { reenviar(c, enviarEmailBoleto == 1, TModalResult(resposta)); });
        QCOMPARE(a->seguimentos.chamadas, seguimentos);
        QCOMPARE(mensagens().size(), enviarEmailBoleto == 1 ? 2 : 1);
        if (enviarEmailBoleto == 1)
            QCOMPARE(mensagens().last(), QStringLiteral("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"));
        // The answer about the slips does not affect the invoice's own e-mails: both addresses are
        // served in all three rows.
        QCOMPARE(a->pedidos(QStringLiteral("nfe/email")).size(), 2);
    }

    void anInvoicesXmlUnderItsKey()
    {
        a->autorizada(7101, 301);
        QTemporaryDir pasta;
        QString log;
        a->naAbaNFe(7101, [&](TF_eDoc &c) {
            exportar(c, pasta.path());
            log = c.RichProgresso->toPlainText();
        });
        QCOMPARE(QString::fromUtf8(conteudo(QDir(pasta.path()).filePath(chaveNota(301) + QStringLiteral(".xml")))),
                 a->manager.document(chaveNota(301)).xml);
        // Exactly one file, so a stray copy or a second name in the folder would fail here.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files).size(), 1);
        QVERIFY2(log.contains(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta.path()), qPrintable(log));
    }

    // The two notes have different dates as well as numbers, so a request pairing one note's
    // number with the other's date would be caught.
    void aServiceNotesXmlUnderItsNumber()
    {
        a->autorizada(7101, 301, QStringLiteral("especie = 'NFSE', data_emissao = timestamp '2026-11-05 10:30:00'"));
        a->autorizada(7102, 302, QStringLiteral("especie = 'NFSE', data_emissao = timestamp '2026-11-06 08:00:00'"));
        QTemporaryDir pasta;
        a->naOrdemCompra({7101, 7102}, [&](TF_eDoc &c) {
            // The service notes' tab is made visible and then active before exporting; the
            // requests are then expected at nfse/exportaxml.
            c.SetTabVisible(c.TabSheetNFSe, true);
            c.SetActivePage(c.TabSheetNFSe);
            exportar(c, pasta.path());
        });
        const auto enviados = a->pedidos(QStringLiteral("nfse/exportaxml"));
        QCOMPARE(enviados.size(), 2);
        QStringList numeros;
        for (const auto &r : enviados) {
            const auto campos = FakeManager::fields(r.body);
            QCOMPARE(nomes(campos), (QStringList{"DtInicial", "DtFinal", "NInicial", "NFinal", "Tipo", "NomeCidade", "URL", "CNPJ"}));
            // Each note asks for its own number, the one its file is named after.
            QCOMPARE(valor(campos, QStringLiteral("NFinal")), valor(campos, QStringLiteral("NInicial")));
            QCOMPARE(valor(campos, QStringLiteral("DtFinal")), valor(campos, QStringLiteral("DtInicial")));
            QCOMPARE(valor(campos, QStringLiteral("NomeCidade")), QStringLiteral("BIRIGUI"));
            QCOMPARE(valor(campos, QStringLiteral("Tipo")), QStringLiteral("EMISSAO"));
            QCOMPARE(valor(campos, QStringLiteral("URL")), QStringLiteral("1"));
            QCOMPARE(valor(campos, QStringLiteral("CNPJ")), kCnpjEmpresa);
            numeros << valor(campos, QStringLiteral("NInicial")) + QLatin1Char('@') + valor(campos, QStringLiteral("DtInicial"));
        }
        // Number and date are joined to check them as a pair. The time is dropped and the day
        // comes first: 2026-11-05 10:30:00 is sent as 05/11/2026.
        QCOMPARE(numeros, (QStringList{"301@05/11/2026", "302@06/11/2026"}));
        for (const QString &n : {QStringLiteral("301"), QStringLiteral("302")})
            QCOMPARE(conteudo(QDir(pasta.path()).filePath(n + QStringLiteral(".xml"))), FakeManagerEventos::XmlNFSe(n).toUtf8());
        // The address is the peer's: followed without the manager's cookie.
        for (const auto &r : a->manager.peer().requests(FakeManagerEventos::kCaminhoXmlNFSe))
            QVERIFY(r.header("Cookie").isEmpty());
        // Needed beside the loop above, which would pass without checking anything if no download
        // had reached the peer.
        QCOMPARE(a->manager.peer().requests(FakeManagerEventos::kCaminhoXmlNFSe).size(), 2);
    }

    void aRefusedAddressWritesNoFile_data()
    {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("file address") << "file:///etc/passwd" << "endereço do XML recusado (file:///etc/passwd)";
        // A marker, not an address: data functions run before init(), when there is no environment
        // to ask for the peer's URL. The test body swaps it for a path on the peer that answers
        // 404.
        QTest::newRow("404") << "inexistente" << "HTTP 404";
    }

    void aRefusedAddressWritesNoFile()
    {
        QFETCH(QString, endereco);
        QFETCH(QString, motivo);
        a->autorizada(7101, 301, QStringLiteral("especie = 'NFSE'"));
        const QString resposta = endereco == QLatin1String("inexistente")
                                     ? a->manager.peer().url().toString() + QStringLiteral("/ManagerAPIWeb/nfse/nada.xml")
                                     : endereco;
        // The manager's call itself succeeds here; what fails is the address it answers, either
        // refused outright or followed to an HTTP error.
        a->eventos.script(QStringLiteral("nfse/exportaxml"), [resposta](const FakeManagerEventos::Campos &) { return resposta; });
        QTemporaryDir pasta;
        QString log;
        a->naAbaNFe(7101, [&](TF_eDoc &c) {
            c.SetTabVisible(c.TabSheetNFSe, true);
            c.SetActivePage(c.TabSheetNFSe);
            exportar(c, pasta.path(), true);
            log = c.RichProgresso->toPlainText();
        });
        const QString esperado = QStringLiteral("Problemas ao exportar XML!\r") + motivo;
        // The reason appears both in the closing message, compared in full, and in the form's log,
        // where containing it is enough.
        QCOMPARE(mensagens().last(), esperado);
        QVERIFY2(log.contains(motivo), qPrintable(log));
        // Hidden files are listed too, so a partial or temporary file left behind by the failed
        // download would also fail the test.
        QVERIFY(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

QTEST_MAIN(TestNFeEmailXml)
#include "tst_nfeemailxml.moc"
