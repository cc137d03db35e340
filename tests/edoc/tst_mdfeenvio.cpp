// The manifest's road through the manager against the real schema and the
// fake manager on loopback: the batch send, the keys of the send reply, the
// status writers with their lead texts and the replication mode, the XML
// kept, the progress lines, the selection checks and the resolve.
#include "MDFeEnvioFixtura.h"

#include "edoc/core/MDFeEnvio.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/ParametrosEdoc.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"
#include "support/FakeManager.h"
#include "support/ProgressLog.h"
#include "support/TX2Recebido.h"

#include <QTest>

using namespace MDFeEnvioFixtura;

namespace {

// Compared as one whole string with the Campos parameter of the send's consult, so the order of
// the names counts as much as the names themselves.
const QString kCamposEnvio = QStringLiteral(
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,"
    "dtEncerramento,nprotenc,nlote");

} // namespace

// Each test gets its own database, fake manager, client and sender from init(). A test writes
// manifests, stores in the fake what the manager should know of them, selects ids where the tested
// call works on the selection, and calls the sender. It then looks at up to three sides of the
// result: the columns of the manifest, the requests the fake received and the lines in the
// progress log.
class TestMDFeEnvio : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<ManagerClient> client;
    std::unique_ptr<TEnvioMDFe> envio;
    ProgressLog log;
    // Counts the calls of configurar(), whether they come from init() or from the sender's
    // callback. Tests must compare a difference, since init() already leaves it at 1.
    int recargas = 0;

    void configurar(const QVariant &cnpj)
    {
        ++recargas;
        configurarEmpresa1(*client, cnpj);
    }

    QString chave(qlonglong id) { return coluna(*db, id, QStringLiteral("chave_acesso")).toString(); }
    QString situacao(qlonglong id) { return coluna(*db, id, QStringLiteral("situacao_mdfe")).toString(); }

    // The selection is kept in the database under key 1 of kaldo.clausula_in, which is how it
    // reaches the query in selecao() and the checks that take no ids. It is emptied first, so a
    // second call replaces the earlier selection and does not add to it.
    void selecionar(const QList<qlonglong> &ids)
    {
        LimpaClausulaIn(1);
        for (qlonglong id : ids)
            InsereClausulaIn(1, id);
    }

    // The console's selected-documents query, in the order of the ids.
    std::unique_ptr<TQuery> selecao()
    {
        auto q = std::make_unique<TQuery>();
        q->SQL.Add(QStringLiteral("select id_mdfe, numero_mdfe, chave_acesso from kaldo_fis.mdfe"
                                  " where id_mdfe in (select numero from kaldo.clausula_in where chave = 1) order by id_mdfe"));
        q->Open();
        return q;
    }

    // Builds the manager's view of a manifest that is already in the database, because the key is
    // read from its row. The protocol is a fixed prefix plus the id padded to five digits: id 102
    // gives 935260000000102. Tests change single fields of the returned value before they store
    // it.
    FakeManager::Documento documento(qlonglong id, const QString &situacaoManager, const QString &motivo,
                                     const QString &cstat = QStringLiteral("100"))
    {
        FakeManager::Documento d;
        d.chave = chave(id);
        d.protocolo = QStringLiteral("9352600000%1").arg(id, 5, 10, QLatin1Char('0'));
        d.cstat = cstat;
        d.motivo = motivo;
        d.situacao = situacaoManager;
        d.dtAutorizacao = QStringLiteral("05/11/2026 10:41:07");
        d.numero = QString::number(id);
        d.serie = QStringLiteral("1");
        return d;
    }

    QStringList observacoes(const QString &inicio) { return observacoesLog(*db, inicio); }

    // The same route serves other consults too. Only those whose field list begins with nprotenvio
    // and which carry no limite are counted as the consults that follow a send.
    QList<FakePeer::Request> consultasEnvio()
    {
        QList<FakePeer::Request> out;
        for (const auto &r : manager->peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/consulta")))
            if (r.queryValue(QStringLiteral("Campos")).startsWith(QLatin1String("nprotenvio")) &&
                r.queryValue(QStringLiteral("limite")).isEmpty())
                out << r;
        return out;
    }

    // From here on every update that touches a manifest row fails with a fixed text, while inserts
    // and reads still work. Whatever a test has to change in kaldo_fis.mdfe must be changed before
    // this call.
    void falharAtualizacoes()
    {
        db->exec(QStringLiteral(
            "create function public.falha_forcada() returns trigger language plpgsql as"
            " $$ begin raise exception 'falha forçada'; end $$;"
            "create trigger falha_forcada before update on kaldo_fis.mdfe for each row execute function public.falha_forcada()"));
    }

private Q_SLOTS:
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DE-TESTE"); }

    void init()
    {
        db = bancoEnvio();
        manager = std::make_unique<FakeManager>();
        // The fake's port is known only once the fake exists, so it is written to the parameters
        // after the fake is made and before the client is configured.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(manager->port()));
        client = std::make_unique<ManagerClient>();
        log.clear();
        recargas = 0;
        // The sender is given the client by reference and a callback that uses this fixture, so
        // both must outlive it.
        envio = std::make_unique<TEnvioMDFe>(
            *client, log.gravador(),
            [this](const QVariant &cnpj) { configurar(cnpj); });
        configurar(QVariant());
        envio->formaEmissao = formaEmissaoMDFe(0);
        envio->parametrosTX2.enviaHashRespTecnico = true;
        envio->parametrosTX2.ambiente = QStringLiteral("Homologação");
    }

    void cleanup()
    {
        // The reverse of the order in init(): the sender goes before the client it was built on,
        // and the database goes last.
        envio.reset();
        client.reset();
        manager.reset();
        db.reset();
    }

    // The complementary information, the product, a driver's name and an
    // endorsement typed with line breaks, the
    // delimiter and recipient separators: the manager receives the lines and
    // fields of the clean manifest of the same batch.
    void typedValuesReachTheManagerWhole_data() { TX2Recebido::Quebras(); }

    // Manifest 101 stays clean and serves as the measure for 102, which gets the typed values.
    // Both travel in one batch, so a value that broke out of its line would make the second block
    // differ from the first in lines or field names.
    void typedValuesReachTheManagerWhole()
    {
        QFETCH(QString, quebra);
        manifestoCompleto(*db, 101);
        manifestoCompleto(*db, 102);
        const QString digitado = TX2Recebido::Digitado(QStringLiteral("Texto"), quebra);
        // Three updates set four values, since the first one puts the same text in both the
        // complementary information and the product. The driver and endorsement rows are those of
        // manifest 102, with id 10201.
        for (const char *update :
             {"update kaldo_fis.mdfe set informacao_complementar = :valor, produto_predominante = :valor where id_mdfe = 102",
              "update kaldo_fis.mdfe_motorista set nome = :valor where id_mdfe_motorista = 10201",
              "update kaldo_fis.mdfe_seguro_averbacao set numero_averbacao = :valor where id_mdfe_seguro_averbacao = 10201"})
            TX2Recebido::Gravar(QString::fromLatin1(update), digitado);
        selecionar({101, 102});
        envio->enviarLoteMDFe(*selecao());

        const auto envios = manager->peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/envia"));
        QCOMPARE(envios.size(), 1);
        // The post carries its text as a form field, so the check runs on the decoded value of the
        // first field and not on the raw body.
        const TX2Recebido recebido(FakeManager::fields(envios.first().body).value(0).second);
        QVERIFY(recebido.soCRLF());
        QVERIFY2(recebido.forjadas().isEmpty(), qPrintable(recebido.forjadas().join('\n')));
        const QList<TX2Recebido> blocos = recebido.blocos(QStringLiteral("incluirenviMDFe"));
        QCOMPARE(blocos.size(), 2);
        // Equal line counts alone could hide a line that replaced another, so the field names are
        // compared as well.
        QCOMPARE(blocos.at(1).linhas().size(), blocos.at(0).linhas().size());
        QCOMPARE(blocos.at(1).nomes(), blocos.at(0).nomes());
        // One line for each of the four typed values. This proves the text arrived and was not
        // simply dropped, which would also have kept the line counts equal.
        QCOMPARE(blocos.at(1).linhas().filter(QStringLiteral("SALVARFORJADO")).size(), 4);
    }

    void twoManifestsGoInOneBatch()
    {
        manifestoCompleto(*db, 101);
        manifestoCompleto(*db, 102);
        // Only 102 is stored beforehand, with a rejection. 101 is left to the fake, whose document
        // for it is read back below to compare the protocol.
        manager->store(documento(102, QStringLiteral("REJEITADA"), QStringLiteral("Rejeição: IE do emitente não cadastrada"),
                                 QStringLiteral("230")));
        selecionar({101, 102});
        auto sel = selecao();
        envio->enviarLoteMDFe(*sel);

        const auto envios = manager->peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/envia"));
        QCOMPARE(envios.size(), 1);
        const auto campos = FakeManager::fields(envios.first().body);
        QCOMPARE(campos.size(), 1);
        QCOMPARE(campos.first().first, QStringLiteral("arquivo"));
        const QString tx2a = coluna(*db, 101, QStringLiteral("arquivo_tx2")).toString();
        const QString tx2b = coluna(*db, 102, QStringLiteral("arquivo_tx2")).toString();
        QVERIFY(tx2a.startsWith(QLatin1String("incluirenviMDFe\r\n")) && tx2a.contains(QStringLiteral("NMDF_10=101\r\n")));
        QVERIFY(tx2b.contains(QStringLiteral("NMDF_10=102\r\n")) && !tx2b.contains(QStringLiteral("NMDF_10=101")));
        // The format line stands once at the top, followed by the TX2 of each manifest in id order
        // with nothing in between. The stored columns are joined for the comparison, so what is
        // kept in the database must be exactly what was sent.
        QCOMPARE(campos.first().second, QStringLiteral("Formato=tx2\r\n") + tx2a + tx2b);

        // There is one consult per manifest and not one for the batch, each filtered by its own
        // key and in the order of the selection.
        const auto consultas = consultasEnvio();
        QCOMPARE(consultas.size(), 2);
        QCOMPARE(consultas.at(0).queryValue(QStringLiteral("Campos")), kCamposEnvio);
        QCOMPARE(consultas.at(0).queryValue(QStringLiteral("Filtro")), QStringLiteral("chave=") + chave(101));
        QCOMPARE(consultas.at(1).queryValue(QStringLiteral("Filtro")), QStringLiteral("chave=") + chave(102));

        // The two manifests of the same batch end apart: the accepted one gets status, protocol,
        // date and XML, and its neighbour's rejection does not hold it back.
        QCOMPARE(situacao(101), QStringLiteral("A"));
        QCOMPARE(coluna(*db, 101, QStringLiteral("numero_protocolo")).toString(), manager->document(chave(101)).protocolo);
        QVERIFY(coluna(*db, 101, QStringLiteral("data_autorizacao")).toDateTime().isValid());
        QVERIFY(coluna(*db, 101, QStringLiteral("arquivo_mdfe")).toString().contains(chave(101)));
        // Rejected during a send: left in processing, nothing discarded.
        QCOMPARE(situacao(102), QStringLiteral("P"));
        QVERIFY(manager->descartadas().isEmpty());
        const QString usuario = db->scalar(QStringLiteral("select upper(session_user)")).toString();
        // Both rows carry the user who transmitted, also the rejected one, so this column does not
        // depend on a good answer.
        QCOMPARE(coluna(*db, 101, QStringLiteral("usuario_transmissao")).toString(), usuario);
        QCOMPARE(coluna(*db, 102, QStringLiteral("usuario_transmissao")).toString(), usuario);
        QCOMPARE(coluna(*db, 101, QStringLiteral("forma_emissao")).toInt(), 1);
        QVERIFY(coluna(*db, 101, QStringLiteral("contingencia_data")).isNull());

        // One row of the send's answer per manifest, each under its own
        // number with the reply's line that names it.
        const QStringList retornoLog = observacoes(QStringLiteral("Retorno MDFE - "));
        QCOMPARE(retornoLog.size(), 2);
        QVERIFY(retornoLog.at(0).startsWith(QLatin1String("Retorno MDFE - 101 - ")));
        QVERIFY(retornoLog.at(0).contains(chave(101)) && !retornoLog.at(0).contains(chave(102)));
        QVERIFY(retornoLog.at(1).startsWith(QLatin1String("Retorno MDFE - 102 - ")));
        QVERIFY(retornoLog.at(1).contains(chave(102)) && !retornoLog.at(1).contains(chave(101)));
        const QStringList consultaLog = observacoes(QStringLiteral("Consulta MDFE - "));
        QCOMPARE(consultaLog.size(), 2);
        // The text of the consult rows grows along the batch. The lead of the first row is cut
        // off, and the row of 102 must begin with what remains and be longer. The row of 102 so
        // holds the text of 101's consult followed by more, unlike the send's rows above, which
        // hold only their own line.
        const QString primeira = consultaLog.at(0).mid(QStringLiteral("Consulta MDFE - 101 - ").size());
        QVERIFY(consultaLog.at(0).startsWith(QLatin1String("Consulta MDFE - 101 - ")));
        QVERIFY(consultaLog.at(1).startsWith(QStringLiteral("Consulta MDFE - 102 - ") + primeira));
        QVERIFY(consultaLog.at(1).size() > consultaLog.at(0).size());

        QVERIFY(log.logou(QStringLiteral("Montando lote de envio MDFe..."), CoresLog::Passo));
        QVERIFY(log.logou(QStringLiteral("MDFe 101 adicionado ao lote."), CoresLog::Passo));
        QVERIFY(log.logou(QStringLiteral("MDFe 102 adicionado ao lote."), CoresLog::Passo));
        QVERIFY(log.logou(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), CoresLog::Passo));
        // The same batch gives one green and one red line; each shows the code, two spaces and the
        // reason.
        QVERIFY(log.logou(QStringLiteral("MDFe: 101 : Resultado: 100  Autorizado o uso do MDF-e"), CoresLog::Sucesso));
        QVERIFY(log.logou(QStringLiteral("MDFe: 102 : Resultado: 230  Rejeição: IE do emitente não cadastrada"), CoresLog::Falha));
    }

    void contingencyStoresItsReasonAndIsAccepted()
    {
        manifestoCompleto(*db, 101);
        manager->store(documento(101, QStringLiteral("REGISTRADA"), QStringLiteral("MDF-e registrado em contingência"),
                                 QStringLiteral("")));
        // The argument is an index and the column holds the index plus one: 0 is stored as 1 in
        // the batch test, and 1 is stored as 2 here. The reason goes with it to its own column.
        envio->formaEmissao = formaEmissaoMDFe(1, QStringLiteral("Falha de comunicação com a SEFAZ"));
        selecionar({101});
        auto sel = selecao();
        envio->enviarLoteMDFe(*sel);
        QCOMPARE(coluna(*db, 101, QStringLiteral("forma_emissao")).toInt(), 2);
        QCOMPARE(coluna(*db, 101, QStringLiteral("contingencia_justificativa")).toString(),
                 QStringLiteral("Falha de comunicação com a SEFAZ"));
        QVERIFY(coluna(*db, 101, QStringLiteral("contingencia_data")).toDateTime().isValid());
        // The manifest stays in processing, yet the progress line is a success: issued in
        // contingency, it has been accepted but has no authorisation yet.
        QCOMPARE(situacao(101), QStringLiteral("P"));
        QVERIFY(log.logou(QStringLiteral("MDFe: 101 : Resultado: MDFe emitido em Contingência"), CoresLog::Sucesso));
    }

    void automaticNumberingStopsBeforeAnyChange()
    {
        manifestoCompleto(*db, 101);
        // The sender has to ask the manager for this setting before it touches anything, which is
        // why the manifest is still in typing afterwards and no send reached the fake.
        manager->setNumeroAutomatico(QStringLiteral("1"));
        selecionar({101});
        auto sel = selecao();
        try {
            envio->enviarLoteMDFe(*sel);
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Atenção! Operação não permitida!\r    O ducumento MDF-e está com numeração\r"
                                                 "      automática ativa no ManagerEdoc."));
        }
        QCOMPARE(situacao(101), QStringLiteral("D"));
        QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/envia")).isEmpty());
    }

    void failedPostLeavesTheManifestsInProcessing_data()
    {
        QTest::addColumn<int>("falha");
        QTest::newRow("status 500") << int(FakePeer::Failure::Status);
        // -1 is not a failure of the connection. It picks the case where the post goes through and
        // the manager itself answers with an EXCEPTION line; the other rows are values of
        // FakePeer::Failure.
        QTest::newRow("EXCEPTION") << -1;
        QTest::newRow("dropped connection") << int(FakePeer::Failure::Drop);
        QTest::newRow("time-out") << int(FakePeer::Failure::Timeout);
    }

    void failedPostLeavesTheManifestsInProcessing()
    {
        QFETCH(int, falha);
        manifestoCompleto(*db, 101);
        manifestoCompleto(*db, 102);
        if (falha < 0)
            manager->setEnviaLinha([](const QString &, const QString &) {
                return QStringLiteral("EXCEPTION|EspdManMDFeException|Lote não processado");
            });
        else
            manager->peer().fail(QStringLiteral("/ManagerAPIWeb/mdfe/envia"), FakePeer::Failure(falha));
        // Kept short so that the time-out row ends quickly. It holds for all rows, so the fake has
        // to answer within it in the others.
        client->timeoutMs = 700;
        selecionar({101, 102});
        auto sel = selecao();
        // Status and TX2 are written before the post, and the exception does not take them back. A
        // lost answer says nothing about whether the manager got the batch, so the manifests must
        // not return to typing, where they could be sent again.
        QVERIFY_THROWS_EXCEPTION(Exception, envio->enviarLoteMDFe(*sel));
        for (qlonglong id : {101, 102}) {
            QCOMPARE(situacao(id), QStringLiteral("P"));
            QVERIFY(coluna(*db, id, QStringLiteral("arquivo_tx2")).toString().startsWith(QLatin1String("incluirenviMDFe")));
        }
        // Without a usable reply the send ends at the exception, before any manifest is consulted.
        QVERIFY(consultasEnvio().isEmpty());
    }

    void keysOfTheSendReply_data()
    {
        // Both keys have 44 digits. The first one also holds the digits 999, so that a search for
        // 999 in the reply would be misled by it.
        const QString k1 = QStringLiteral("35261112345678000195580010000009991000009997");
        const QString k2 = QStringLiteral("35261112345678000195580010000001021000001020");
        QTest::addColumn<QString>("retorno");
        QTest::addColumn<QStringList>("chaves");
        QTest::newRow("batch number, then key") << QString("77|" + k2 + "|Lote recebido|") << QStringList{k2};
        QTest::newRow("key holding 999") << QString("77|" + k1 + "|Lote recebido|") << QStringList{k1};
        // Here the batch number holds 999 and the key does not. The result must not change,
        // because a key is known by its 44 digits and neither by 999 nor by its place in the line.
        QTest::newRow("batch number holding 999") << QString("19990|" + k2 + "|Lote recebido|") << QStringList{k2};
        QTest::newRow("contingency line, key first")
            << QString(k2 + "|MDF-e emitido em CONTINGÊNCIA|") << QStringList{k2};
        QTest::newRow("two lines") << QString("77|" + k1 + "|a|\r\n77|" + k2 + "|b|\r\n") << QStringList{k1, k2};
        // With no field of 44 digits, the field after the first delimiter is taken, so 77|ABC|x|
        // gives ABC. The next row has no delimiter at all and gives an empty list, not an error.
        QTest::newRow("no key of 44 digits: old rule") << QString("77|ABC|x|") << QStringList{"ABC"};
        QTest::newRow("no key at all") << QString("sem chave") << QStringList{};
    }

    void keysOfTheSendReply()
    {
        QFETCH(QString, retorno);
        QFETCH(QStringList, chaves);
        QCOMPARE(chavesRetornoEnvioMDFe(retorno, QStringLiteral("|")), chaves);
    }

    void answerWritesItsColumns_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<bool>("descartar");
        QTest::addColumn<QString>("esperada");
        // The expression is put into a select as it stands and must yield one text for the row, so
        // several columns are joined into a single value that can be compared.
        QTest::addColumn<QString>("colunas");   // SQL expression over the row
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("descartes");
        QTest::newRow("A") << "A" << false << "A" << "numero_protocolo || ' ' || to_char(data_autorizacao, 'DD/MM/YYYY HH24:MI:SS')"
                           << "935260000000001 05/11/2026 10:41:07" << 0;
        QTest::newRow("E") << "E" << false << "E"
                           << "numero_protocolo_encerramento || ' ' || to_char(data_encerramento, 'DD/MM/YYYY HH24:MI:SS')"
                              " || ' ' || (usuario_encerramento = upper(session_user))::text"
                           << "935260000000009 06/11/2026 08:00:00 true" << 0;
        // The answer handed in does carry a protocol, but a denied manifest must not store it, so
        // the column stays null and reads as a dash.
        QTest::newRow("G") << "G" << false << "G" << "coalesce(numero_protocolo, '-')" << "-" << 0;
        // The answer handed in has no cancellation date and no cancellation XML. Both come from
        // the document stored in the fake, which shows that this status leads to a further
        // question to the manager.
        QTest::newRow("C") << "C" << false << "C"
                           << "xml_cancelamento || ' ' || to_char(data_cancelamento, 'DD/MM/YYYY HH24:MI:SS')"
                              " || ' ' || (usuario_cancelamento = upper(session_user))::text"
                           << "<procCancMDFe><x/></procCancMDFe> 07/11/2026 09:15:00 true" << 0;
        // A pending answer changes nothing else: who transmitted stays.
        QTest::newRow("P") << "P" << false << "P" << "coalesce(usuario_transmissao, 'ninguém')" << "ninguém" << 0;
        // Going back to typing undoes the contingency, so the form of issue falls from 2 to 1, and
        // the document is discarded at the manager once.
        QTest::newRow("D with discard") << "D" << true << "D" << "forma_emissao::text" << "1" << 1;
        // The same answer without leave to discard leaves the manifest in processing with its form
        // of issue untouched and asks for no discard.
        QTest::newRow("D during a send") << "D" << false << "P" << "forma_emissao::text" << "2" << 0;
        // A word that is none of the known statuses counts as still in processing, even where
        // discarding is allowed.
        QTest::newRow("other word") << "RECEBIDA" << true << "P" << "forma_emissao::text" << "2" << 0;
        QTest::newRow("empty authorisation date") << "A" << false << "A" << "coalesce(data_autorizacao::text, 'null')"
                                                  << "null" << 0;
    }

    void answerWritesItsColumns()
    {
        QFETCH(QString, situacao);
        QFETCH(bool, descartar);
        QFETCH(QString, esperada);
        QFETCH(QString, colunas);
        QFETCH(QString, valor);
        QFETCH(int, descartes);
        manifestoCompleto(*db, 7);
        // Starts in processing with form 2, so that a row expecting form 1 can only pass if the
        // writer really reset it.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'P', forma_emissao = 2 where id_mdfe = 7"));
        FakeManager::Documento d = documento(7, QStringLiteral("CANCELADA"), QStringLiteral("Cancelamento homologado"));
        d.dtCancelamento = QStringLiteral("07/11/2026 09:15:00");
        // The XML sits between a broken declaration and trailing text. Only the part from the
        // opening to the closing procCancMDFe tag may reach the column, as the row for status C
        // expects.
        d.xmlCancelamento = QStringLiteral("<?xml v=1<procCancMDFe><x/></procCancMDFe>\r\nresto|");
        manager->store(d);

        TRetornoManager r;
        r.id_documento = 7;
        r.chaveAcesso = chave(7);
        r.situacao = situacao;
        r.protocolo = QStringLiteral("935260000000001");
        // This case is picked by its row name and not by a column, so a new name in the data
        // function has to be changed here too. Without it the date would be filled and the row
        // would fail.
        r.dataAutorizacao = QTest::currentDataTag() == QLatin1String("empty authorisation date") ? QString()
                                                                                               : QStringLiteral("05/11/2026 10:41:07");
        r.dataEncerramento = QStringLiteral("06/11/2026 08:00:00");
        r.protocoloEncerramento = QStringLiteral("935260000000009");
        r.xmlDestinatario = QStringLiteral("<mdfeProc/>");
        envio->aplicarRetornoMDFe(r, descartar);

        QCOMPARE(this->situacao(7), esperada);
        QCOMPARE(db->scalar(QStringLiteral("select %1 from kaldo_fis.mdfe where id_mdfe = 7").arg(colunas)).toString(), valor);
        // Checked for every row: the XML of the answer is kept whatever the status is.
        QCOMPARE(coluna(*db, 7, QStringLiteral("arquivo_mdfe")).toString(), QStringLiteral("<mdfeProc/>"));
        QCOMPARE(manager->descartadas().size(), descartes);
        if (descartes)
            QCOMPARE(manager->descartadas().first(), chave(7));
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
    }

    void databaseFailureGivesTheLeadText_data()
    {
        // The expected text is the writer's lead followed by the message raised by the trigger.
        // The lead ends in a carriage return, except for the form of issue, where a space stands,
        // and for the denial, which has no lead.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("lead");
        QTest::newRow("forma") << "forma" << "Problemas ao setar a forma de Emissão do MDFe! falha forçada";
        QTest::newRow("processamento") << "P" << "Problemas ao setar a MDFe em processamento\rfalha forçada";
        QTest::newRow("autorizada") << "A" << "Problemas ao setar a MDFe para Autorizada\rfalha forçada";
        QTest::newRow("encerrada") << "E" << "Problemas ao setar a MDFe para Encerrada\rfalha forçada";
        QTest::newRow("cancelado") << "C" << "Problemas ao setar a MDFe Cancelado\rfalha forçada";
        QTest::newRow("denegado") << "G" << "falha forçada";
        QTest::newRow("digitacao") << "D" << "Problemas ao setar a MDFe em digitação\rfalha forçada";
        QTest::newRow("xml") << "xml" << "Problemas ao setar o XML no MDFe!\rfalha forçada";
    }

    void databaseFailureGivesTheLeadText()
    {
        QFETCH(QString, writer);
        QFETCH(QString, lead);
        manifestoCompleto(*db, 7);
        // The writers of answers change a manifest in processing only.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'P' where id_mdfe = 7"));
        // The cancellation writer gets only an id and a key, so what it stores has to come from
        // the manager. Without this document the test could fail there before it reached the
        // update.
        manager->store(documento(7, QStringLiteral("CANCELADA"), QStringLiteral("Cancelamento homologado")));
        // Must follow the update above, which the trigger would otherwise refuse as well.
        falharAtualizacoes();
        TRetornoManager r;
        r.id_documento = 7;
        r.chaveAcesso = chave(7);
        try {
            if (writer == QLatin1String("forma")) {
                TMDFe m;
                m.id_mdfe = 7;
                envio->setarFormaEmissaoMDFe(m);
            } else if (writer == QLatin1String("xml")) {
                r.xmlDestinatario = QStringLiteral("<x/>");
                envio->gravarXMLMDFe(r);
            } else if (writer == QLatin1String("P")) {
                envio->setarSituacaoMDFeProcessamento(7, QStringLiteral("P"));
            } else if (writer == QLatin1String("A")) {
                envio->setarSituacaoMDFeAutorizada(r);
            } else if (writer == QLatin1String("E")) {
                envio->setarSituacaoMDFeEncerrada(r);
            } else if (writer == QLatin1String("C")) {
                envio->setarSituacaoMDFeCancelado(7, chave(7));
            } else if (writer == QLatin1String("G")) {
                envio->setarSituacaoMDFeDenegado(7);
            } else {
                envio->setarSituacaoMDFeDigitacao(7);
            }
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), lead);
        }
        // The replication mode never outlives its update.
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
        // The refused update leaves the status as it was before the call.
        QCOMPARE(situacao(7), QStringLiteral("P"));
    }

    void replicationModeIsOnlyForItsUpdate()
    {
        manifestoCompleto(*db, 7);
        // The trigger records the mode each update ran under.
        db->exec(QStringLiteral(
            "create table public.modo_visto (situacao char(1), modo smallint);"
            "create function public.ver_modo() returns trigger language plpgsql as"
            " $$ begin insert into public.modo_visto values (new.situacao_mdfe, kaldo_pkg_rpl.replication_mode());"
            " return new; end $$;"
            "create trigger ver_modo before update on kaldo_fis.mdfe for each row execute function public.ver_modo()"));
        envio->setarSituacaoMDFeProcessamento(7, QStringLiteral("D"));
        envio->setarSituacaoMDFeDenegado(7);
        // The table is new and only filled by inserts, so ordering by ctid gives the order of the
        // updates. P0,G1 means that the move to processing ran in mode 0 and the denial in mode 1,
        // each as a single update.
        QCOMPARE(db->scalar(QStringLiteral("select string_agg(situacao || modo, ',' order by ctid) from public.modo_visto")).toString(),
                 QStringLiteral("P0,G1"));
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
    }

    void exceptionBlanksNeverOverwriteAStoredXml_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        // The two rows differ only in what the column held before. The manager's EXCEPTION yields
        // two blanks in place of an XML, and these may fill an empty column but not replace a
        // stored document.
        QTest::newRow("stored XML kept") << "<mdfeProc>autorizado</mdfeProc>" << "<mdfeProc>autorizado</mdfeProc>";
        QTest::newRow("empty column takes the blanks") << QString() << "  ";
    }

    void exceptionBlanksNeverOverwriteAStoredXml()
    {
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        manifestoCompleto(*db, 7);
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'P' where id_mdfe = 7"));
        if (!antes.isEmpty())
            db->exec(QStringLiteral("update kaldo_fis.mdfe set arquivo_mdfe = '%1' where id_mdfe = 7").arg(antes));
        // The XML is left empty on purpose, which makes the writer fetch it from the manager.
        TRetornoManager r;
        r.id_documento = 7;
        r.chaveAcesso = chave(7);  // unknown to the manager: its consult answers EXCEPTION
        envio->gravarXMLMDFe(r);
        QCOMPARE(coluna(*db, 7, QStringLiteral("arquivo_mdfe")).toString(), depois);
    }

    void progressLinePerStatus_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QColor>("cor");
        const QString completo = QStringLiteral("MDFe: 15 : Resultado: 100  Motivo");
        // The line has two shapes. A cancellation and a manifest pending in contingency show the
        // reason alone, in green; the others put the code before it. The letter P so gives green
        // or red depending on the form of issue.
        QTest::newRow("C") << "C" << "NORMAL" << "MDFe: 15 : Resultado: Motivo" << CoresLog::Sucesso;
        QTest::newRow("P contingency") << "P" << "CONTINGENCIA" << "MDFe: 15 : Resultado: Motivo" << CoresLog::Sucesso;
        QTest::newRow("P") << "P" << "NORMAL" << completo << CoresLog::Falha;
        QTest::newRow("D") << "D" << "" << completo << CoresLog::Falha;
        QTest::newRow("G") << "G" << "" << completo << CoresLog::Falha;
        QTest::newRow("A") << "A" << "" << completo << CoresLog::Sucesso;
        QTest::newRow("E") << "E" << "" << completo << CoresLog::Sucesso;
        // An unknown word is neither success nor failure and gets the colour of an ordinary step.
        QTest::newRow("other") << "RECEBIDA" << "" << completo << CoresLog::Passo;
    }

    void progressLinePerStatus()
    {
        QFETCH(QString, situacao);
        QFETCH(QString, forma);
        QFETCH(QString, texto);
        QFETCH(QColor, cor);
        TRetornoManager r;
        r.situacao = situacao;
        r.descricaoFormaEmissao = forma;
        r.numero_documento = QStringLiteral("15");
        // The blanks around the code are there to be trimmed: the line must read 100, two spaces
        // and the reason.
        r.codigoRetorno = QStringLiteral(" 100 ");
        r.descricaoRetorno = QStringLiteral("Motivo");
        envio->exibirRetornoMDFe(r);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().texto, texto);
        QCOMPARE(log.first().cor, cor);
    }

    void loadListNotes_data()
    {
        QTest::addColumn<QString>("notas");  // situacao:forma of the load list's notes
        QTest::addColumn<QVariant>("bloqueia");
        QTest::newRow("authorised, voided, cancelled") << "A:1,T:1,C:1" << QVariant();
        // A note in typing holds the manifest back unless it was sent in contingency, form 2. With
        // form 1 or no form at all it does, and one such note among others is enough, as in
        // A:1,D:1.
        QTest::newRow("typing sent in contingency") << "D:2" << QVariant();
        QTest::newRow("typing") << "A:1,D:1" << QVariant(qlonglong(102));
        QTest::newRow("processing") << "P:1" << QVariant(qlonglong(102));
        QTest::newRow("typing without form") << "D:" << QVariant(qlonglong(102));
    }

    void loadListNotes()
    {
        QFETCH(QString, notas);
        QFETCH(QVariant, bloqueia);
        manifestoCompleto(*db, 101);
        manifestoCompleto(*db, 102);
        // Only the second selected manifest comes from the load list.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set sequencial_romaneio = 900 where id_mdfe = 102"));
        int n = 1;
        for (const QString &nota : notas.split(QLatin1Char(','))) {
            const QStringList p = nota.split(QLatin1Char(':'));
            // The notes get the ids 5001, 5002 and so on, used as their document numbers too. The
            // second insert ties each note to load list 900, the one manifest 102 was given above.
            // An empty form becomes an unquoted null, not an empty text.
            db->exec(QStringLiteral("insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, numero_documento, situacao, forma_emissao)"
                                    " values (%1, %1, '%2', %3); insert into kaldo_mat.nota_saida values (%1, 900)")
                         .arg(5000 + n)
                         .arg(p.at(0), p.at(1).isEmpty() ? QStringLiteral("null") : p.at(1)));
            ++n;
        }
        selecionar({101, 102});
        const QVariant numero = mdfeComNotaPendente();
        // A null answer means that nothing is pending; otherwise it is the number of the manifest
        // held back. Null is compared first, because converting it to a number would give 0.
        QCOMPARE(numero.isNull(), bloqueia.isNull());
        if (!bloqueia.isNull())
            QCOMPARE(numero.toLongLong(), bloqueia.toLongLong());
    }

    void statusOutsideTheOperation()
    {
        manifestoCompleto(*db, 101);
        manifestoCompleto(*db, 102);
        selecionar({101, 102});
        // The check is true as soon as one selected manifest has another status. With both in
        // typing it is false for D and true for P.
        QVERIFY(!mdfeForaDaSituacao(QStringLiteral("D")));
        QVERIFY(mdfeForaDaSituacao(QStringLiteral("P")));
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'P' where id_mdfe = 102;"
                                "update kaldo_fis.mdfe set situacao_mdfe = null where id_mdfe = 101"));
        // Manifest 102 is now in processing and 101 has no status. Asked for D, 102 alone makes it
        // true. Asked for P it is false, so a null status does not count as being outside.
        QVERIFY(mdfeForaDaSituacao(QStringLiteral("D")));
        QVERIFY(!mdfeForaDaSituacao(QStringLiteral("P")));
    }

    void failedLogWriteNeverFailsTheOperation()
    {
        // A check that is false refuses every new row. PostgreSQL also tests the rows already
        // there when the constraint is added, so the log must be empty at this point.
        db->exec(QStringLiteral("alter table kaldo.log_kaldo add constraint sem_linhas check (false)"));
        TDatabase &base = db->dataBase();
        // In PostgreSQL a failed statement spoils the open transaction until it is rolled back.
        // The log writer is therefore called inside one, to show that its own failure leaves the
        // caller's work usable.
        base.StartTransaction();
        Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"), QStringLiteral("Retorno MDFE - 1 - x"));
        // The caller's transaction goes on.
        QVERIFY(base.InTransaction());
        QVERIFY(!base.InFailedTransaction());
        base.Rollback();
        db->exec(QStringLiteral("alter table kaldo.log_kaldo drop constraint sem_linhas"));
        Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"), QStringLiteral("Retorno MDFE - 1 - x"));
        // The count is 1 and not 2: the refused row left no trace, and the same call works once
        // the constraint is gone.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.log_kaldo where usuario = upper(session_user)"
                                           " and form = 'F_eDoc' and action = 'insert' and data is not null")).toInt(),
                 1);
    }

    void resolveOneManifest_data()
    {
        QTest::addColumn<QString>("consulta");     // the manager's status word before the resolve
        QTest::addColumn<QString>("resposta");     // its answer to mdfe/resolve ("" for the default)
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<int>("resolves");
        QTest::addColumn<int>("descartes");
        QTest::addColumn<QString>("linhaVermelha");
        QTest::newRow("already authorised") << "AUTORIZADA" << "" << "A" << 0 << 0 << "";
        QTest::newRow("registered: resolved") << "REGISTRADA" << "" << "A" << 1 << 0 << "";
        // Compare with the next row. When the manager does not know the document there is nothing
        // to discard and the manifest simply returns to typing; any other failure of the resolve
        // returns it too, but discards the document first.
        QTest::newRow("unknown to the manager")
            << "REGISTRADA" << "EXCEPTION|EspdManCTeHandleNotFoundException|Documento não encontrado" << "D" << 1 << 0
            << "EspdManCTeHandleNotFoundException Documento não encontrado";
        QTest::newRow("resolve failing") << "REGISTRADA" << "EXCEPTION|EspdManException|Falha interna" << "D" << 1 << 1
                                         << "EspdManException Falha interna";
        QTest::newRow("unknown to the store (the demo's)") << "" << "" << "A" << 1 << 0 << "";
        // A rejection needs no resolve. Unlike in the batch send, where it leaves the manifest in
        // processing, here the document is discarded and the manifest can be typed again.
        QTest::newRow("rejected") << "REJEITADA" << "" << "D" << 0 << 1
                                  << "MDFe: 5 : Resultado: 230  Rejeição: IE do emitente não cadastrada";
    }

    void resolveOneManifest()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, resposta);
        QFETCH(QString, situacao);
        QFETCH(int, resolves);
        QFETCH(int, descartes);
        QFETCH(QString, linhaVermelha);
        manifestoCompleto(*db, 5);
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'P' where id_mdfe = 5"));
        // An empty word stores nothing, so the fake has no document for this key when the first
        // consult arrives.
        if (!consulta.isEmpty())
            manager->store(documento(5, consulta,
                                 consulta == QLatin1String("REJEITADA") ? QStringLiteral("Rejeição: IE do emitente não cadastrada")
                                                                         : QStringLiteral("Autorizado o uso do MDF-e"),
                                 consulta == QLatin1String("REJEITADA") ? QStringLiteral("230") : QStringLiteral("100")));
        if (!resposta.isEmpty())
            manager->setResolve([resposta](const QString &) { return resposta; });
        // Taken just before the call, as init() has already added to the counter.
        const int recargasAntes = recargas;

        envio->resolverMDFe(5, chave(5), QStringLiteral("5"));

        QCOMPARE(this->situacao(5), situacao);
        QCOMPARE(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/resolve")).size(), resolves);
        QCOMPARE(manager->descartadas().size(), descartes);
        // Each request to resolve leaves one row in the log, also when the manager answers with an
        // EXCEPTION; without a request there is none.
        QCOMPARE(observacoes(QStringLiteral("Resolve MDFE - 5 - ")).size(), resolves);
        if (situacao == QLatin1String("A")) {
            QCOMPARE(coluna(*db, 5, QStringLiteral("numero_protocolo")).toString(),
                     manager->document(chave(5)).protocolo);
            QVERIFY(log.logou(QStringLiteral("MDFe: 5 : Resultado: 100  Autorizado o uso do MDF-e"), CoresLog::Sucesso));
        }
        // For a failed resolve the red line is the manager's answer without its first word and
        // with blanks for the delimiters: EXCEPTION|EspdManException|Falha interna is shown as
        // EspdManException Falha interna.
        if (!linhaVermelha.isEmpty())
            QVERIFY2(log.logou(linhaVermelha, CoresLog::Falha), qPrintable(linhaVermelha));
        // Each consult reloads the company's settings; a resolved one is consulted twice.
        QCOMPARE(recargas - recargasAntes, resolves == 1 && situacao == QLatin1String("A") ? 2 : 1);
        QVERIFY(log.logou(QStringLiteral("Consultando MDFe ..."), CoresLog::Passo));
    }
};

// No widget is made in these tests, so an application object without a GUI is enough; the colours
// of the log lines are plain values.
QTEST_GUILESS_MAIN(TestMDFeEnvio)
#include "tst_mdfeenvio.moc"
