// The service note's send and resolve when the road to the manager fails
// and when a second user works on the same notes: a relay between the
// client and the fake manager refuses, answers 500, holds, drops, spoils or
// cuts what passes. Each case checks the note's row, its red lines and log
// rows, and the requests that reached the manager, after the operation and
// after a later resolve. Typed values that would forge lines, fields or
// recipients of the batch reach the manager whole.
#include "MDFeEnvioFixtura.h"
#include "NFSeFixtura.h"

#include "edoc/core/ManagerClient.h"
#include "edoc/core/NFSeEnvio.h"
#include "edoc/core/ParametrosEdoc.h"
#include "support/RelayPeer.h"
#include "support/ProgressLog.h"
#include "support/TX2Recebido.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace NFSeFixtura;

namespace {

// Put in front of every planned fault, so a row's fault text names only the request ("consulta",
// "envia"), the fault and its moment.
const QString kBase = QStringLiteral("/ManagerAPIWeb/nfse/");

} // namespace

// One instance serves the whole run, while init() and cleanup() build and tear down the members
// around every data row. No row sees the notes, faults or red lines of another.
class TestNFSeFalhas : public QObject
{
    Q_OBJECT
    std::unique_ptr<AmbienteNFSe> a;
    // The client reaches the manager through this relay, because init() stores the relay's port in
    // the settings the client is configured from.
    std::unique_ptr<RelayPeer> relay;
    std::unique_ptr<ManagerClient> client;
    std::unique_ptr<TSituacaoNFe> situacaoNFe;
    std::unique_ptr<TGeradorNFeTX2> gerador;
    std::unique_ptr<TEnvioNFe> envioNFe;
    std::unique_ptr<TEnvioNFSe> envio;
    ProgressLog log;

    // The ids travel through the table clausula_in under key 1, emptied first so that ids of an
    // earlier selection don't slip in. Each call therefore replaces the set: a query opened before
    // keeps its rows only as long as it isn't reopened. The order by puts 6001 ahead of 6002,
    // which the rows naming the "first consult" rely on. The situation isn't among the columns, so
    // the send can't take it from here.
    std::unique_ptr<TQuery> selecao(const QList<qlonglong> &ids)
    {
        LimpaClausulaIn(1);
        for (qlonglong id : ids)
            InsereClausulaIn(1, id);
        auto q = std::make_unique<TQuery>();
        q->SQL.Add(QStringLiteral("select id_nota_fiscal, numero_documento, serie from kaldo_nfe.nota_fiscal"
                                  " where id_nota_fiscal in (select numero from kaldo.clausula_in where chave = 1)"
                                  " order by id_nota_fiscal"));
        q->Open();
        return q;
    }

    // Checks the red lines of one note against a row's code. A failing QVERIFY2 leaves only this
    // helper: the failure is recorded, but the calling test goes on with its next check.
    void verificarLinha(const QString &linha, const QString &numero)
    {
        // "S" compares only the beginning of a red line, "I" wants the whole line, and any other
        // code wants no red line opening with the note's number, such as "NFSe 7:".
        if (linha == QLatin1String("S"))
            QVERIFY2(log.vermelhaComecando(envio->rota().textoSemResposta(numero)), qPrintable(log.vermelhas().join('\n')));
        else if (linha == QLatin1String("I"))
            QVERIFY2(log.vermelhas().contains(envio->rota().textoRetornoIlegivel(numero)), qPrintable(log.vermelhas().join('\n')));
        else
            QVERIFY2(!log.vermelhaComecando(QStringLiteral("NFSe ") + numero + QLatin1Char(':')),
                     qPrintable(log.vermelhas().join('\n')));
    }

    // Both calls are needed before a second resolve: one forgets the planned faults, the other
    // lets connections in again after a "refused" row.
    void semFalhas()
    {
        relay->clearFaults();
        relay->acceptConnections();
    }

private Q_SLOTS:
    // The environment belongs to the process, so setting it once, before the first init(), covers
    // every row.
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-30"); }

    void init()
    {
        a = std::make_unique<AmbienteNFSe>();
        // The order matters: the relay must exist to have a port, and the port must be in the
        // table before the settings query below is opened. Otherwise the client would be
        // configured with another port and the planned faults would never touch its requests.
        relay = std::make_unique<RelayPeer>(a->manager.peer().url());
        a->db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(relay->port()));
        client = std::make_unique<ManagerClient>();
        TQuery q;
        q.SQL.SetText(SqlParametrosEdoc());
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(1);
        q.Open();
        client->configurar(ManagerSettingsDe(q), QVariant());
        // Milliseconds, kept short so that the row holding an answer past the time-out ends
        // quickly.
        client->timeoutMs = 600;
        log.clear();
        // The same recorder goes to the generator and to both senders, so whatever any of them
        // reports ends up in the one log the checks read.
        const auto registrar = log.gravador();
        situacaoNFe = std::make_unique<TSituacaoNFe>();
        gerador = std::make_unique<TGeradorNFeTX2>(*client, registrar, *situacaoNFe);
        envioNFe = std::make_unique<TEnvioNFe>(*client, registrar, *gerador, *situacaoNFe);
        envio = std::make_unique<TEnvioNFSe>(*client, registrar, *envioNFe);
        envio->parametros = {QStringLiteral("JOINVILLE"), kCnpjEmpresa, QString()};
        // Ids 6001 and 6002 carry the document numbers 7 and 8. Rows are looked up by id, while
        // red lines and log rows name the number.
        a->nota(6001, 7, 1);
        a->nota(6002, 8, 1);
    }

    // Reverse of the order in init(): each object goes before those it was built from, and the
    // environment with the database and the manager goes last. Left to the next init(), the
    // environment would be replaced while the old senders still existed.
    void cleanup()
    {
        envio.reset();
        envioNFe.reset();
        gerador.reset();
        situacaoNFe.reset();
        client.reset();
        relay.reset();
        a.reset();
    }

    // ---- Typed values -------------------------------------------------------

    // The city and printer settings, the recipient's billing e-mails, the
    // titles' numbers, the billing address and the observations typed with
    // line breaks, the delimiter and recipient separators: the manager
    // receives the lines, fields, print-data pairs and recipients of the
    // note sent clean before, in both layouts.
    void typedValuesReachTheManagerWhole_data()
    {
        QTest::addColumn<bool>("birigui");
        QTest::addColumn<QString>("quebra");
        // Every form of line break runs under both layouts, as a separate row.
        for (const bool birigui : {false, true}) {
            for (const auto &[nome, quebra] : TX2Recebido::FormasDeQuebra())
                QTest::addRow("%s, %s", birigui ? "Birigui" : "generic", qPrintable(nome)) << birigui << quebra;
        }
    }

    void typedValuesReachTheManagerWhole()
    {
        QFETCH(bool, birigui);
        QFETCH(QString, quebra);
        if (birigui)
            a->birigui();
        const QString cidade = birigui ? QStringLiteral("Birigui") : QStringLiteral("JOINVILLE");
        envio->parametros = {cidade, kCnpjEmpresa, QStringLiteral("Expedição")};
        // Empties the title tables before 6003 and 6004 are created, so titles from earlier notes
        // don't mix with theirs.
        a->db->exec(QStringLiteral("delete from kaldo_fin.relacionamento_titulo_receber;"
                                   "delete from kaldo_fin.titulo_receber"));
        a->nota(6003, 9, 2);
        a->nota(6004, 10, 2);
        // Note 6003 is the yardstick and has to go before the updates: the e-mail and the billing
        // address belong to the customer, not to one note, so a later send would carry the typed
        // text too. Both notes are created alike except for id and number, which makes their files
        // comparable.
        envio->enviarLoteNFSe(*selecao({6003}));
        const QString digitado = TX2Recebido::Digitado(QStringLiteral("compras@comercialpr.test"), quebra);
        for (const char *update :
             {"update kaldo_ven.entidade_email set email = :valor where id_entidade_email = 1",
              "update kaldo_fin.titulo_receber set numero_titulo = :valor where sequencial_titulo_receber in (60041, 60042)",
              "update kaldo_fin.cliente set endereco_cobranca = :valor where codigo_cliente = 2020",
              "update kaldo_mat.nota_saida set observacoes_corpo = :valor where id_nota_fiscal = 6004"})
            TX2Recebido::Gravar(QString::fromLatin1(update), digitado);
        // Printer and city come from the sender's parameters rather than the tables, so they are
        // changed on the object. Under Birigui the city stays as it was, and the invoice number is
        // checked in its place below.
        envio->parametros.impressora = digitado;
        if (!birigui)
            envio->parametros.cidade = TX2Recebido::Digitado(cidade, quebra);
        envio->enviarLoteNFSe(*selecao({6004}));

        const auto envios = a->pedidos(QStringLiteral("nfse/envia"));
        // One post per send, in the order sent: index 0 is the clean 6003, index 1 is 6004 with
        // the typed values.
        QCOMPARE(envios.size(), 2);
        const TX2Recebido limpo(valor(FakeManager::fields(envios.at(0).body), QStringLiteral("arquivo")));
        const TX2Recebido recebido(valor(FakeManager::fields(envios.at(1).body), QStringLiteral("arquivo")));
        QVERIFY(recebido.soCRLF());
        QVERIFY2(recebido.forjadas().isEmpty(), qPrintable(recebido.forjadas().join('\n')));
        // A line break that got through would add a line or a field name, so both the count and
        // the names must equal those of the clean note.
        QCOMPARE(recebido.linhas().size(), limpo.linhas().size());
        QCOMPARE(recebido.nomes(), limpo.nomes());
        // Two recipients are expected in both files. One typed comma or semicolon left in the
        // address would split the field into three or more. The loop variable hides the member of
        // the same name.
        static const QRegularExpression destinatario(QStringLiteral("[,;]"));
        for (const TX2Recebido *envio : {&limpo, &recebido})
            QCOMPARE(envio->valores(QStringLiteral("EmailDestinatario")).value(0).split(destinatario).size(), 2);
        const QString dados = birigui ? QStringLiteral("DADOSIMPRESSAO") : QStringLiteral("dadosimpressao");
        // The print data are pairs parted by "|", so a typed "|" that survived would raise the
        // number of parts above the clean note's.
        QCOMPARE(recebido.valores(dados).value(0).split(QLatin1Char('|')).size(),
                 limpo.valores(dados).value(0).split(QLatin1Char('|')).size());
        // The counts above would also hold if the typed text had simply been dropped. These checks
        // make sure it arrived, inside the value where it was typed.
        QVERIFY(recebido.valores(dados).value(0).contains(QLatin1String("SALVARFORJADO")));
        QVERIFY(recebido.valores(QStringLiteral("IMPRESSORA")).value(0).contains(QLatin1String("SALVARFORJADO")));
        if (birigui)
            QVERIFY(recebido.valores(QStringLiteral("NumFatura")).join(QLatin1Char(' ')).contains(QLatin1String("SALVARFORJADO")));
        else
            QVERIFY(recebido.valores(QStringLiteral("nomecidade")).value(0).contains(QLatin1String("SALVARFORJADO")));
    }

    // ---- Resolve (failure 10) ------------------------------------------------

    void resolveUnderFaults_data()
    {
        // An empty text plans no fault. "before" strikes ahead of the manager, "after" once the
        // manager has handled the request.
        QTest::addColumn<QString>("falhaTexto");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("linha");  // S no answer, I unreadable, - none
        QTest::newRow("everything answers") << "" << "A" << "-";
        // Garbled and cut answers did arrive, so they count as unreadable; the 500, the time-out,
        // the refused cookie and the refused connection count as no answer. In all of them the
        // note stays in "P".
        QTest::newRow("consult garbled") << "consulta garble after" << "P" << "I";
        QTest::newRow("consult cut") << "consulta cut after 20" << "P" << "I";
        QTest::newRow("consult 500") << "consulta 500 before" << "P" << "S";
        QTest::newRow("consult held past the time-out") << "consulta timeout before" << "P" << "S";
        QTest::newRow("consult refused cookie") << "consulta cookie before" << "P" << "S";
        QTest::newRow("refused") << "refused" << "P" << "S";
    }

    void resolveUnderFaults()
    {
        QFETCH(QString, falhaTexto);
        QFETCH(QString, depois);
        QFETCH(QString, linha);
        // Sets up a note still in "P" here but authorised at the manager. Only a consult line that
        // was read can move it to "A".
        a->db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'P' where id_nota_fiscal = 6001"));
        a->noManager(6001, QStringLiteral("7"), QStringLiteral("AUTORIZADA"));
        relay->plan(kBase, falhaTexto);
        // The same open selection serves both resolves, so the second one works from rows fetched
        // before the first.
        auto sel = selecao({6001});
        envio->resolverLoteNFSe(*sel);

        QCOMPARE(a->situacao(6001), depois);
        verificarLinha(linha, QStringLiteral("7"));
        // No progress line made of an answer that was not read.
        QVERIFY2(!log.textos().contains(QStringLiteral("NFS-e:  : Código   ")), qPrintable(log.textos().join('\n')));
        for (const QString &t : log.textos())
            QVERIFY2(!t.startsWith(QLatin1String("NFS-e:  :")), qPrintable(t));
        // The consult leaves its log row in every case, whether or not the answer could be read.
        QVERIFY(!MDFeEnvioFixtura::observacoesLog(*a->db, QStringLiteral("Consulta NFSE - 7 - ")).isEmpty());
        QVERIFY(a->nfse.descartados().isEmpty());

        // Later, with the road clear, the resolve settles it.
        semFalhas();
        log.clear();
        envio->resolverLoteNFSe(*sel);
        QCOMPARE(a->situacao(6001), QStringLiteral("A"));
        // The protocol comes with the consult's answer, so this shows the answer was stored and
        // not just the situation changed.
        QCOMPARE(a->coluna(6001, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("P6001"));
    }

    // ---- Send ------------------------------------------------------------------

    void sendUnderFaults_data()
    {
        QTest::addColumn<QString>("falhaTexto");
        QTest::addColumn<int>("envios");          // posts that reached the manager
        QTest::addColumn<QStringList>("depois");  // 6001 and 6002 after the send
        QTest::addColumn<QStringList>("linhas");  // S no answer, I unreadable, - none
        // Both notes travel in a single post, hence 1 and not 2.
        QTest::newRow("everything answers") << "" << 1 << QStringList{"A", "A"} << QStringList{"-", "-"};
        QTest::newRow("refused") << "refused" << 0 << QStringList{"P", "P"} << QStringList{"S", "S"};
        QTest::newRow("500 after the manager registered") << "envia 500 after" << 1 << QStringList{"P", "P"}
                                                          << QStringList{"S", "S"};
        QTest::newRow("connection closed after the manager registered") << "envia drop after" << 1
                                                                        << QStringList{"P", "P"} << QStringList{"S", "S"};
        // A garbled answer to the post gives "S" for both notes, unlike a garbled consult, which
        // gives "I" for the one note consulted.
        QTest::newRow("garbled answer") << "envia garble after" << 1 << QStringList{"P", "P"} << QStringList{"S", "S"};
        // The fault hits one request only: the consult of 6001 fails, that of 6002 goes through,
        // and so the second note still reaches "A".
        QTest::newRow("first consult garbled") << "consulta garble after" << 1 << QStringList{"P", "A"}
                                               << QStringList{"I", "-"};
        QTest::newRow("first consult unanswered") << "consulta 500 before" << 1 << QStringList{"P", "A"}
                                                  << QStringList{"S", "-"};
    }

    void sendUnderFaults()
    {
        QFETCH(QString, falhaTexto);
        QFETCH(int, envios);
        QFETCH(QStringList, depois);
        QFETCH(QStringList, linhas);
        relay->plan(kBase, falhaTexto);
        auto sel = selecao({6001, 6002});
        // An exception is tolerated on the rows that break the post but not required there. A
        // failing consult must not raise, since that would keep the remaining notes from being
        // consulted.
        try {
            envio->enviarLoteNFSe(*sel);
        } catch (const Exception &) {
            // A post that got no answer at all raises (the console logs it).
            QVERIFY(falhaTexto == QLatin1String("refused") || falhaTexto.startsWith(QLatin1String("envia")));
        }
        // Counts what reached the manager, so it is 0 when refused. It also shows that a post
        // whose answer was lost isn't repeated: a second one would make it 2.
        QCOMPARE(a->pedidos(QStringLiteral("nfse/envia")).size(), envios);
        const QList<qlonglong> ids = {6001, 6002};
        for (int i = 0; i < ids.size(); ++i) {
            const QString n = a->coluna(ids.at(i), QStringLiteral("numero_documento")).toString();
            QCOMPARE(a->situacao(ids.at(i)), depois.at(i));
            verificarLinha(linhas.at(i), n);
            // Exactly one log row per note, even when the post never left.
            QCOMPARE(MDFeEnvioFixtura::observacoesLog(*a->db, QStringLiteral("Retorno NFSE - ") + n + QStringLiteral(" - ")).size(),
                     1);
        }
        // Nothing unanswered sends a note to typing or discards it.
        QVERIFY(a->nfse.descartados().isEmpty());
    }

    // ---- Consult lines -------------------------------------------------------

    // A consult line is read when it carries every field the consult asked
    // (the last one may come without its delimiter), never when it is cut,
    // spoilt or the manager's EXCEPTION; after the send and in the resolve.
    void consultLinesAreReadOnlyWhenWhole_data()
    {
        // The first column is the flag that picks the send or the resolve; its name must match the
        // QFETCH in the test.
        FakeManager::consultLineColumns("resolver");
        // A cut in the authorisation's date.
        FakeManager::consultLineRows("send", false, {7, 9, false, true});
        // The same forms run through both paths, so a line can't be accepted in one and turned
        // down in the other.
        FakeManager::consultLineRows("resolve", true, {7, 9, false, true});
    }

    void consultLinesAreReadOnlyWhenWhole()
    {
        QFETCH(bool, resolver);
        QFETCH(QString, forma);
        QFETCH(int, campo);
        QFETCH(bool, lida);
        // The line is altered at the manager and the relay plans no fault, so the HTTP exchange
        // itself is sound. The captures are by value because the function stays with the manager
        // after this test's locals are gone.
        a->nfse.setConsulta([forma, campo](const QString &l) { return FakeManager::consultLineAs(l, forma, campo); });
        auto sel = selecao({6001});
        if (resolver) {
            // The resolve needs the note already in "P" and known to the manager. The send path
            // registers it itself.
            a->db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'P' where id_nota_fiscal = 6001"));
            a->noManager(6001, QStringLiteral("7"), QStringLiteral("AUTORIZADA"));
            envio->resolverLoteNFSe(*sel);
        } else {
            envio->enviarLoteNFSe(*sel);
        }
        QCOMPARE(a->situacao(6001), lida ? QStringLiteral("A") : QStringLiteral("P"));
        // The manager's EXCEPTION is shown as it came.
        if (forma == QLatin1String("EXCEPTION"))
            QVERIFY2(log.vermelhaComecando(QStringLiteral("EspdManException")), qPrintable(log.vermelhas().join('\n')));
        else
            verificarLinha(lida ? QStringLiteral("-") : QStringLiteral("I"), QStringLiteral("7"));
        // A line that isn't read must leave no protocol behind, not even one that stood intact
        // ahead of the damage.
        QCOMPARE(a->coluna(6001, QStringLiteral("numero_protocolo")).toString(),
                 lida ? a->nfse.porIntegracao(QStringLiteral("6001"))->protocolo : QString());
        QVERIFY(a->nfse.descartados().isEmpty());
    }

    // ---- A second user -------------------------------------------------------

    void aNoteSentMeanwhileIsNotSentAgain()
    {
        // A connection of its own, so the change comes from another session as a second user's
        // would. "OUTRO" marks the row: had the send written its own user there, the check below
        // would show it.
        QSqlDatabase outro = a->db->newConnection();
        QSqlQuery q(outro);
        QVERIFY(q.exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'A', usuario_transmissao = 'OUTRO'"
                                      " where id_nota_fiscal = 6002")));
        auto sel = selecao({6001, 6002});
        envio->enviarLoteNFSe(*sel);
        QCOMPARE(a->situacao(6002), QStringLiteral("A"));
        QCOMPARE(a->coluna(6002, QStringLiteral("usuario_transmissao")).toString(), QStringLiteral("OUTRO"));
        QVERIFY2(log.vermelhas().contains(QStringLiteral("Atenção! A NFSe 8 foi alterada por outro usuário (situação \"Autorizada\")!"
                                                     " Nada foi feito com ela.")),
                 qPrintable(log.vermelhas().join('\n')));
        // The file is the value of the first field of the first post. value(0) yields an empty
        // item if nothing was posted, so the checks fail instead of reading past the end.
        const QString arquivo = FakeManager::fields(a->pedidos(QStringLiteral("nfse/envia")).value(0).body).value(0).second;
        QVERIFY(arquivo.contains(QStringLiteral("idIntegracao=6001")));
        QVERIFY(!arquivo.contains(QStringLiteral("idIntegracao=6002")));
        // One note changed by someone else doesn't hold back the rest of the batch: 6001 is sent
        // and authorised.
        QCOMPARE(a->situacao(6001), QStringLiteral("A"));
    }
};

// The class with Q_OBJECT lives in this .cpp, so its moc output has to be included here, after the
// class; without it the program wouldn't link.
QTEST_MAIN(TestNFSeFalhas)
#include "tst_nfsefalhas.moc"
