// The manifest's send and resolve when the road to the manager fails and
// when a second user works on the same manifests: a relay between the
// client and the fake manager refuses, answers 500, holds, drops, spoils or
// cuts what passes, before or after the manager acted. Each case checks the
// manifest's row, the log rows and the requests that reached the manager,
// after the operation and after a later resolve.
#include "MDFeEnvioFixtura.h"

#include "edoc/core/MDFeEnvio.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/RetornoConsulta.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"
#include "support/FakeManager.h"
#include "support/RelayPeer.h"
#include "support/ProgressLog.h"

#include <QSqlQuery>
#include <QTest>

using namespace MDFeEnvioFixtura;

namespace {

using Fault = RelayPeer::Fault;
using When = RelayPeer::When;

// These paths are compared with Falha::rota as whole strings, and falha() builds rota from the
// same prefix plus the first word of the row. "envia 500 before" therefore gives exactly kEnvia,
// and the checks that ask which request was hit depend on that match.
const QString kEnvia = QStringLiteral("/ManagerAPIWeb/mdfe/envia");
const QString kConsulta = QStringLiteral("/ManagerAPIWeb/mdfe/consulta");
const QString kResolve = QStringLiteral("/ManagerAPIWeb/mdfe/resolve");

// A fault of a table row: "" none, "refused" for a relay that does not
// listen, else "<path> <fault> <when> [cut]".
struct Falha
{
    // Full request path the fault applies to. It stays empty both for a row without a fault and
    // for "refused", so tests that need the refusal must ask recusar and not this field.
    QString rota;
    Fault fault = Fault::None;
    When when = When::After;
    int cut = 0;
    bool recusar = false;
};

// Turns a row's text into a fault. "envia cut after 73" gives rota "/ManagerAPIWeb/mdfe/envia",
// Fault::Truncate, When::After and cut 73. An empty text has no words and comes back as the
// default Falha, which aplicar() treats as nothing to plant.
Falha falha(const QString &texto)
{
    Falha f;
    if (texto == QLatin1String("refused")) {
        f.recusar = true;
        return f;
    }
    const QStringList p = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (p.size() < 3)
        return f;
    f.rota = QStringLiteral("/ManagerAPIWeb/mdfe/") + p.at(0);
    static const QMap<QString, Fault> faults = {{"500", Fault::Status},      {"timeout", Fault::Timeout},
                                                {"drop", Fault::Drop},       {"garble", Fault::Garble},
                                                {"cut", Fault::Truncate},    {"cookie", Fault::CookieRefused}};
    // QMap::value reports no error for a word it does not hold, it just returns a
    // value-initialised Fault. A new fault word in the tables therefore needs its entry in the map
    // above.
    f.fault = faults.value(p.at(1));
    // Only the exact word "before" selects When::Before; whatever else stands in third place means
    // after the manager acted.
    f.when = p.at(2) == QLatin1String("before") ? When::Before : When::After;
    // The fourth word exists only for "cut". For the other rows p.value(3) is an empty string,
    // which toInt() turns into 0.
    f.cut = p.value(3).toInt();
    return f;
}

} // namespace

// Each case runs on a fresh database, fake manager, relay and client, built by init() and torn
// down by cleanup(). Requests are counted at the manager's own peer, behind the relay, so a count
// tells what really got through, while the log rows and red lines tell what the client believed
// happened.
class TestMDFeFalhas : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<RelayPeer> relay;
    // envio is built on a reference to this client, so the client must exist before envio and
    // outlive it.
    std::unique_ptr<ManagerClient> client;
    std::unique_ptr<TEnvioMDFe> envio;
    // One object for the whole run: init() only clears it. envio writes through its gravador, and
    // some cases clear it midway so that later lines do not mix with those of the first operation.
    ProgressLog log;
    // Upper-cased session user of the database, the value usuario_transmissao must show after this
    // user's send. Cases that need another transmitter write OUTRO instead.
    QString usuario;

    void configurar(const QVariant &cnpj)
    {
        configurarEmpresa1(*client, cnpj);
    }

    QVariant col(qlonglong id, const QString &nome) { return coluna(*db, id, nome); }
    QString situacao(qlonglong id) { return col(id, QStringLiteral("situacao_mdfe")).toString(); }
    QString chave(qlonglong id) { return col(id, QStringLiteral("chave_acesso")).toString(); }

    // Builds the selection a send works on. Group 1 of the IN table is emptied first, or ids of an
    // earlier call would join this one. The order by id_mdfe matters: it puts 101 before 102, and
    // the tables expect the cut reply to lose 102 and the failed consult to be that of 101.
    std::unique_ptr<TQuery> selecao(const QList<qlonglong> &ids)
    {
        LimpaClausulaIn(1);
        for (qlonglong id : ids)
            InsereClausulaIn(1, id);
        auto q = std::make_unique<TQuery>();
        q->SQL.Add(QStringLiteral("select id_mdfe, numero_mdfe, chave_acesso from kaldo_fis.mdfe"
                                  " where id_mdfe in (select numero from kaldo.clausula_in where chave = 1) order by id_mdfe"));
        q->Open();
        return q;
    }

    QStringList observacoes(const QString &inicio) { return observacoesLog(*db, inicio); }

    // Consults made by the send (the resolve's carry "limite").
    int consultasEnvio(const QString &chaveMdfe)
    {
        // Counted at the manager, so a consult stopped on the way does not show: "consulta timeout
        // before" gives 0 for 101. One whose reply was cut on the way back did arrive, so
        // "consulta cut after 60" gives 1.
        int n = 0;
        for (const auto &r : manager->peer().requests(kConsulta))
            if (r.queryValue(QStringLiteral("limite")).isEmpty()
                && r.queryValue(QStringLiteral("Campos")).startsWith(QLatin1String("nprotenvio"))
                && r.queryValue(QStringLiteral("Filtro")) == QStringLiteral("chave=") + chaveMdfe)
                ++n;
        return n;
    }

    // Blocks of the key that reached the manager in all its batches.
    int vezesEnviado(const QString &chaveMdfe)
    {
        // Counts blocks and not requests: two manifests in one batch give 1 for each key, and a
        // key sent again in a second batch would give 2. A batch that never passed the relay adds
        // nothing.
        int n = 0;
        for (const auto &r : manager->peer().requests(kEnvia))
            for (const auto &[nome, valor] : FakeManager::fields(r.body))
                if (nome == QLatin1String("arquivo"))
                    n += valor.count(QStringLiteral("ID_3=MDFe") + chaveMdfe);
        return n;
    }

    // Must run before the operation under test. The tables rely on a plan hitting a single
    // request: with "consulta timeout before" the consult of 101 fails while that of 102, made
    // right after on the same path, is answered and authorises it.
    void aplicar(const Falha &f)
    {
        if (f.recusar)
            relay->refuseConnections();
        else if (f.fault != Fault::None) {
            RelayPeer::Plan plan;
            plan.fault = f.fault;
            plan.when = f.when;
            plan.cut = f.cut;
            relay->fail(f.rota, plan);
        }
    }

    // Undoes both kinds of fault, planned ones and the refusal to listen, so callers need not know
    // which one the row had planted.
    void semFalhas()
    {
        relay->clearFaults();
        relay->acceptConnections();
    }

    // Resolves each manifest still in processing, as a user would later.
    void resolverPendentes(const QList<qlonglong> &ids)
    {
        // The status is read again for each id, so a manifest the send already authorised is left
        // alone. In the row with the reply cut inside the second line only 102 is resolved.
        for (qlonglong id : ids)
            if (situacao(id) == QLatin1String("P"))
                envio->resolverMDFe(id, chave(id), QString::number(id));
    }

    // Manifest 101 as the manager holds it, in that status.
    void guardarNoManager(const QString &situacaoNoManager)
    {
        // The key comes from the manifest's own row, so that the consult finds this document. Its
        // protocol, 935260000000101, is the number resolveUnderFaults() later expects in the row,
        // which proves it was taken from the manager.
        FakeManager::Documento doc;
        doc.chave = chave(101);
        doc.protocolo = QStringLiteral("935260000000101");
        doc.situacao = situacaoNoManager;
        doc.cstat = QStringLiteral("100");
        doc.motivo = QStringLiteral("Autorizado o uso do MDF-e");
        doc.dtAutorizacao = QStringLiteral("05/11/2026 10:41:07");
        doc.numero = QStringLiteral("101");
        doc.serie = QStringLiteral("1");
        manager->store(doc);
    }

    // Failed exchanges are logged too, so this is checked after the faults and not just on the
    // good path. LIKE is case-sensitive here: only the lower-case text counts.
    void nenhumSegredoNoLog()
    {
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.log_kaldo where observacao like '%segredo%'")).toInt(), 0);
    }

private Q_SLOTS:
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DE-TESTE"); }

    // The order of construction matters: the relay needs the manager's address, and its own port
    // is known only once it exists, so edoc_porta is written after both. Both manifests are then
    // created complete, ready to be sent.
    void init()
    {
        db = bancoEnvio();
        manager = std::make_unique<FakeManager>();
        relay = std::make_unique<RelayPeer>(manager->peer().url());
        // Points the configured port at the relay instead of the manager. Without this the
        // requests would bypass the relay and no planned fault would take effect.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(relay->port()));
        client = std::make_unique<ManagerClient>();
        // In milliseconds. It bounds the wait in the time-out rows, which would otherwise last as
        // long as the client's usual limit.
        client->timeoutMs = 600;
        log.clear();
        envio = std::make_unique<TEnvioMDFe>(
            *client, log.gravador(),
            [this](const QVariant &cnpj) { configurar(cnpj); });
        configurar(QVariant());
        envio->formaEmissao = formaEmissaoMDFe(0);
        // The manager's numbering setting is not under test: the batch's
        // first request is its send.
        envio->numeracaoAutomatica = [](const QString &) { return QStringLiteral("0"); };
        envio->parametrosTX2.enviaHashRespTecnico = true;
        envio->parametrosTX2.ambiente = QStringLiteral("Homologação");
        usuario = db->scalar(QStringLiteral("select upper(session_user)::text")).toString();
        manifestoCompleto(*db, 101);
        manifestoCompleto(*db, 102);
        // One reply line per block with a batch field of fixed width, so a
        // cut can fall inside the second line.
        manager->setEnviaLinha(
            [](const QString &, const QString &k) -> QString { return QStringLiteral("7|") + k + QStringLiteral("|Lote recebido|"); });
    }

    // Reverse order of init(): envio refers to the client, and the relay forwards to the manager,
    // so each goes before what it depends on. The database goes last.
    void cleanup()
    {
        envio.reset();
        client.reset();
        relay.reset();
        manager.reset();
        db.reset();
    }

    // ---- Send --------------------------------------------------------------

    void sendUnderFaults_data()
    {
        // The list columns hold one entry per manifest, in the order 101, 102. sendUnderFaults()
        // reads them by index, so each list needs exactly two entries.
        QTest::addColumn<QString>("falhaTexto");
        QTest::addColumn<bool>("managerAgiu");     // the batch reached the manager
        QTest::addColumn<QStringList>("depois");   // status of 101 and 102 after the send
        QTest::addColumn<QStringList>("linhas");   // red lines per manifest: S no answer, I unreadable, - none
        QTest::addColumn<QStringList>("consultas"); // the send's consults per manifest
        QTest::addColumn<QStringList>("final");    // after a later resolve
        // What held: nothing answered before or after the manager acted
        // leaves both in processing, and the resolve settles them.
        QTest::newRow("everything answers") << "" << true << QStringList{"A", "A"} << QStringList{"-", "-"}
                                            << QStringList{"1", "1"} << QStringList{"A", "A"};
        // When the batch never reached the manager the test makes the later resolve answer that
        // the document was not found. That is why these rows end in D, back to typing, and not in
        // A.
        QTest::newRow("refused before the manager") << "refused" << false << QStringList{"P", "P"} << QStringList{"S", "S"}
                                                    << QStringList{"0", "0"} << QStringList{"D", "D"};
        QTest::newRow("500 before the manager") << "envia 500 before" << false << QStringList{"P", "P"}
                                                << QStringList{"S", "S"} << QStringList{"0", "0"} << QStringList{"D", "D"};
        QTest::newRow("time-out before the manager") << "envia timeout before" << false << QStringList{"P", "P"}
                                                     << QStringList{"S", "S"} << QStringList{"0", "0"} << QStringList{"D", "D"};
        // The manager took the batch and authorised both, and only the answer was lost. The client
        // must not guess: both stay in P with no consult made, and the later resolve finds the
        // authorisation.
        QTest::newRow("500 after authorisation") << "envia 500 after" << true << QStringList{"P", "P"}
                                                 << QStringList{"S", "S"} << QStringList{"0", "0"} << QStringList{"A", "A"};
        QTest::newRow("time-out after authorisation") << "envia timeout after" << true << QStringList{"P", "P"}
                                                      << QStringList{"S", "S"} << QStringList{"0", "0"} << QStringList{"A", "A"};
        QTest::newRow("connection closed after authorisation") << "envia drop after" << true << QStringList{"P", "P"}
                                                               << QStringList{"S", "S"} << QStringList{"0", "0"}
                                                               << QStringList{"A", "A"};
        // Failure 1: a reply that names nobody readably.
        QTest::newRow("garbled reply") << "envia garble after" << true << QStringList{"P", "P"} << QStringList{"S", "S"}
                                       << QStringList{"0", "0"} << QStringList{"A", "A"};
        // With a 44-digit key a reply line is 2 + 44 + 15 = 61 characters long. A cut at 73 leaves
        // the first line whole and ends inside the key of the second, so 101 is recognised,
        // consulted and authorised, while 102 counts as unanswered.
        QTest::newRow("reply cut inside the second line") << "envia cut after 73" << true << QStringList{"A", "P"}
                                                          << QStringList{"-", "S"} << QStringList{"1", "0"}
                                                          << QStringList{"A", "A"};
        // The batch was answered, so both are consulted, but the line for 101 comes back cut at
        // 60. It reached the manager, hence consult count 1, and it is reported as unreadable, not
        // as unanswered.
        QTest::newRow("unreadable consult line") << "consulta cut after 60" << true << QStringList{"P", "A"}
                                                 << QStringList{"I", "-"} << QStringList{"1", "1"} << QStringList{"A", "A"};
        // The consult of 101 is stopped before the manager, hence count 0 and the no-answer line.
        // The failure stays with that manifest: 102 is still consulted and authorised in the same
        // send.
        QTest::newRow("consult refused cookie") << "consulta cookie before" << true << QStringList{"P", "A"}
                                                << QStringList{"S", "-"} << QStringList{"0", "1"} << QStringList{"A", "A"};
        QTest::newRow("consult unanswered") << "consulta timeout before" << true << QStringList{"P", "A"}
                                            << QStringList{"S", "-"} << QStringList{"0", "1"} << QStringList{"A", "A"};
    }

    void sendUnderFaults()
    {
        QFETCH(QString, falhaTexto);
        QFETCH(bool, managerAgiu);
        QFETCH(QStringList, depois);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, consultas);
        QFETCH(QStringList, final);
        const QList<qlonglong> ids = {101, 102};
        const Falha f = falha(falhaTexto);
        // From here the road is faulty until semFalhas(), so the send and its consults both run
        // under the fault.
        aplicar(f);
        auto sel = selecao(ids);
        try {
            envio->enviarLoteMDFe(*sel);
        } catch (const Exception &e) {
            // Only a batch that got no answer at all raises (the console logs it).
            QVERIFY2(f.rota == kEnvia || f.recusar, qPrintable(e.Message()));
        }

        // One request at most, whatever the fault: a time-out or a dropped connection must not
        // make the client repeat the batch, since the manager may already have authorised it.
        QCOMPARE(manager->peer().requests(kEnvia).size(), managerAgiu ? 1 : 0);
        for (int i = 0; i < ids.size(); ++i) {
            const qlonglong id = ids.at(i);
            const QString n = QString::number(id);
            QCOMPARE(situacao(id), depois.at(i));
            // Holds for manifests left in P as well, so the transmitter is recorded even when no
            // answer ever came.
            QCOMPARE(col(id, QStringLiteral("usuario_transmissao")).toString(), usuario);
            const QString linha = linhas.at(i);
            // The no-answer line is matched by its beginning, because details of the failure may
            // follow, while the unreadable line must match whole. Without a code, no red line may
            // begin with this manifest's number.
            if (linha == QLatin1String("S"))
                QVERIFY2(log.vermelhaComecando(textoSemRespostaMDFe(n)), qPrintable(log.vermelhas().join('\n')));
            else if (linha == QLatin1String("I"))
                QVERIFY2(log.vermelhas().contains(textoRetornoIlegivelMDFe(n)), qPrintable(log.vermelhas().join('\n')));
            else
                QVERIFY2(!log.vermelhaComecando(QStringLiteral("MDFe ") + n + QLatin1Char(':')), qPrintable(log.vermelhas().join('\n')));
            QCOMPARE(consultasEnvio(chave(id)), consultas.at(i).toInt());
            // One row of the send's answer per manifest, under its own number.
            const QStringList retorno = observacoes(QStringLiteral("Retorno MDFE - ") + n + QStringLiteral(" - "));
            // Exactly one row, answer or not. When nothing came back the row must not contain the
            // key, or the log would look as if the manager had answered for this manifest.
            QCOMPARE(retorno.size(), 1);
            if (!managerAgiu
                || (f.rota == kEnvia && (f.fault == Fault::Status || f.fault == Fault::Timeout || f.fault == Fault::Drop)))
                QVERIFY2(!retorno.first().contains(chave(id)), qPrintable(retorno.first()));
            // A failed consult is logged too, so its row is added to those counted at the manager.
            // For 101 with "consulta timeout before" that is 0 + 1 = 1. With the cut the consult
            // was already counted, so it is 1 + 0 = 1.
            QCOMPARE(observacoes(QStringLiteral("Consulta MDFE - ") + n + QStringLiteral(" - ")).size(),
                     consultas.at(i).toInt() + (f.rota == kConsulta && i == 0 && f.fault != Fault::Truncate ? 1 : 0));
        }

        // Later, with the road clear, the resolve settles what stayed in processing.
        semFalhas();
        if (!managerAgiu)
            manager->setResolve([](const QString &) {
                return QStringLiteral("EXCEPTION|EspdManCTeHandleNotFoundException|Documento não encontrado");
            });
        log.clear();
        resolverPendentes(ids);
        for (int i = 0; i < ids.size(); ++i) {
            const qlonglong id = ids.at(i);
            QCOMPARE(situacao(id), final.at(i));
            if (final.at(i) == QLatin1String("A")) {
                // The protocol is compared with the one the manager holds for the same key, so an
                // authorisation recovered by the resolve must carry the manager's number and not
                // merely the status.
                QCOMPARE(col(id, QStringLiteral("numero_protocolo")).toString(), manager->document(chave(id)).protocolo);
                QCOMPARE(col(id, QStringLiteral("usuario_transmissao")).toString(), usuario);
            }
            // Never sent twice: the resolve sends nothing again.
            QVERIFY(vezesEnviado(chave(id)) <= 1);
        }
        // A manifest the manager never had is not discarded there.
        QVERIFY(manager->descartadas().isEmpty());
        nenhumSegredoNoLog();
    }

    // ---- Resolve -----------------------------------------------------------

    void resolveUnderFaults_data()
    {
        // noManager is what the manager holds before the resolve. An empty respostaResolve leaves
        // the fake's own resolve in place, and an empty linha makes no check of the red lines.
        QTest::addColumn<QString>("falhaTexto");
        QTest::addColumn<QString>("noManager");    // the manager's word before the resolve
        QTest::addColumn<QString>("respostaResolve");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("linha");        // S no answer, I unreadable, or the red text
        QTest::addColumn<int>("descartes");
        QTest::addColumn<QString>("final");        // after a second resolve with the road clear
        // Failure 2: nothing came back from the resolve; the manager registered or authorised.
        QTest::newRow("500 after the manager authorised") << "resolve 500 after" << "REGISTRADA" << "" << "P" << "S" << 0 << "A";
        QTest::newRow("time-out after the manager authorised") << "resolve timeout after" << "REGISTRADA" << "" << "P" << "S" << 0
                                                               << "A";
        QTest::newRow("connection closed after the manager authorised")
            << "resolve drop after" << "REGISTRADA" << "" << "P" << "S" << 0 << "A";
        QTest::newRow("cookie refused") << "resolve cookie before" << "REGISTRADA" << "" << "P" << "S" << 0 << "A";
        // Here the manager did nothing, unlike in the rows above, yet the client sees the same
        // 500. Both must end alike: P now, and A once a second resolve gets through.
        QTest::newRow("500 before the manager") << "resolve 500 before" << "REGISTRADA" << "" << "P" << "S" << 0 << "A";
        QTest::newRow("refused connection") << "refused" << "AUTORIZADA" << "" << "P" << "S" << 0 << "A";
        QTest::newRow("consult refused cookie") << "consulta cookie before" << "AUTORIZADA" << "" << "P" << "S" << 0 << "A";
        QTest::newRow("consult garbled") << "consulta garble after" << "REGISTRADA" << "" << "P" << "I" << 0 << "A";
        // The manager's own answers keep their rule.
        QTest::newRow("exception answered") << "" << "REGISTRADA" << "EXCEPTION|EspdManException|Falha interna" << "D"
                                            << "EspdManException Falha interna" << 1 << "D";
        // Both exceptions return the manifest to D, but this one expects no discard: a document
        // the manager does not know cannot be discarded there. The general exception expects one.
        QTest::newRow("manager did not know it")
            << "" << "REGISTRADA" << "EXCEPTION|EspdManCTeHandleNotFoundException|Documento não encontrado" << "D"
            << "EspdManCTeHandleNotFoundException Documento não encontrado" << 0 << "D";
        QTest::newRow("already authorised") << "" << "AUTORIZADA" << "" << "A" << "" << 0 << "A";
    }

    void resolveUnderFaults()
    {
        QFETCH(QString, falhaTexto);
        QFETCH(QString, noManager);
        QFETCH(QString, respostaResolve);
        QFETCH(QString, depois);
        QFETCH(QString, linha);
        QFETCH(int, descartes);
        QFETCH(QString, final);
        // The transmitter is set to somebody else so that the later check can tell that a resolve
        // settles the status without taking over usuario_transmissao.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'P', usuario_transmissao = 'OUTRO' where id_mdfe = 101"));
        guardarNoManager(noManager);
        if (!respostaResolve.isEmpty())
            manager->setResolve([respostaResolve](const QString &) { return respostaResolve; });
        const Falha f = falha(falhaTexto);
        aplicar(f);

        envio->resolverMDFe(101, chave(101), QStringLiteral("101"));

        QCOMPARE(situacao(101), depois);
        QCOMPARE(manager->descartadas().size(), descartes);
        if (linha == QLatin1String("S"))
            QVERIFY2(log.vermelhaComecando(textoSemRespostaMDFe(QStringLiteral("101"))), qPrintable(log.vermelhas().join('\n')));
        else if (linha == QLatin1String("I"))
            QVERIFY2(log.vermelhas().contains(textoRetornoIlegivelMDFe(QStringLiteral("101"))), qPrintable(log.vermelhas().join('\n')));
        else if (!linha.isEmpty())
            QVERIFY2(log.vermelhas().contains(linha), qPrintable(log.vermelhas().join('\n')));
        // Each exchange has its row, failures included.
        if (f.rota == kResolve) {
            QCOMPARE(observacoes(QStringLiteral("Resolve MDFE - 101 - ")).size(), 1);
            if (f.fault == Fault::Status)
                QVERIFY(observacoes(QStringLiteral("Resolve MDFE - 101 - HTTP/1.1 500")).size() == 1);
        }
        // Even with the connection refused there must be a consult row, because the attempt itself
        // is logged.
        QVERIFY(!observacoes(QStringLiteral("Consulta MDFE - 101 - ")).isEmpty());
        QCOMPARE(col(101, QStringLiteral("usuario_transmissao")).toString(), QStringLiteral("OUTRO"));

        semFalhas();
        log.clear();
        // Rows already settled in D or A skip the second resolve, so their final status repeats
        // the first. Only those left in P get another try, now with no fault.
        if (situacao(101) == QLatin1String("P"))
            envio->resolverMDFe(101, chave(101), QStringLiteral("101"));
        QCOMPARE(situacao(101), final);
        if (final == QLatin1String("A"))
            QCOMPARE(col(101, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("935260000000101"));
        // Same total as before the second resolve: settling a manifest that was left in P must not
        // discard it at the manager.
        QCOMPARE(manager->descartadas().size(), descartes);
        QVERIFY(manager->peer().requests(kEnvia).isEmpty());
        nenhumSegredoNoLog();
    }

    // ---- Consult lines -------------------------------------------------------

    // A consult line is read when it carries every field the consult asked
    // (the last one may come without its delimiter), never when it is cut,
    // spoilt or the manager's EXCEPTION; after the send and in the resolve.
    void consultLinesAreReadOnlyWhenWhole_data()
    {
        // The argument names the boolean column that is fetched as resolver below. The columns
        // forma, campo and lida come from the same helper, so the names must stay in step with
        // those QFETCH calls.
        FakeManager::consultLineColumns("resolver");
        // A cut in the reason; the resolve's EXCEPTION is the resolve's to read.
        FakeManager::consultLineRows("send", false, {3, 13, false, true});
        FakeManager::consultLineRows("resolve", true, {3, 13, false, false});
    }

    void consultLinesAreReadOnlyWhenWhole()
    {
        QFETCH(bool, resolver);
        QFETCH(QString, forma);
        QFETCH(int, campo);
        QFETCH(bool, lida);
        // The fake builds its normal line and consultLineAs() reshapes it, so the manager's
        // document stays authorised throughout. What differs between rows is only whether the
        // client can read the line.
        manager->setConsulta(
            [forma, campo](const QString &, const QString &linha) { return FakeManager::consultLineAs(linha, forma, campo); });
        if (resolver) {
            db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'P' where id_mdfe = 101"));
            guardarNoManager(QStringLiteral("AUTORIZADA"));
            envio->resolverMDFe(101, chave(101), QStringLiteral("101"));
        } else {
            // The temporary selection lives until the end of this statement, which covers the
            // whole send, so passing a reference into it is valid.
            envio->enviarLoteMDFe(*selecao({101}));
        }
        QCOMPARE(situacao(101), lida ? QStringLiteral("A") : QStringLiteral("P"));
        if (lida) {
            QCOMPARE(col(101, QStringLiteral("numero_protocolo")).toString(), manager->document(chave(101)).protocolo);
            QVERIFY2(log.vermelhas().isEmpty(), qPrintable(log.vermelhas().join('\n')));
        } else {
            QVERIFY2(log.vermelhas().contains(textoRetornoIlegivelMDFe(QStringLiteral("101"))),
                     qPrintable(log.vermelhas().join('\n')));
            // A line that was not read must leave nothing behind, not even a protocol number that
            // could still be made out in it.
            QVERIFY(col(101, QStringLiteral("numero_protocolo")).toString().isEmpty());
        }
        // A readable authorisation settles the manifest by the consult alone, and an unreadable
        // line stops there. In neither case may the resolve or a discard go out.
        QVERIFY(manager->peer().requests(kResolve).isEmpty());
        QVERIFY(manager->descartadas().isEmpty());
    }

    // ---- A second user -------------------------------------------------------

    void aManifestSentMeanwhileIsNotSentAgain()
    {
        // Failure 7: the other user transmitted 102 after this user's D check.
        QSqlDatabase outro = db->newConnection();
        // A connection of its own makes this a separate database session, as a second user would
        // have. The update is done before the send starts, so the send has to notice the new
        // status by itself.
        QSqlQuery q(outro);
        QVERIFY(q.exec(QStringLiteral(
            "update kaldo_fis.mdfe set situacao_mdfe = 'A', usuario_transmissao = 'OUTRO', numero_protocolo = '935260000009999',"
            " arquivo_tx2 = 'TX2 DO OUTRO', forma_emissao = 1 where id_mdfe = 102")));
        // Contingency is chosen so that a wrong write would show: it would change forma_emissao of
        // 102 from 1 to 2 and fill in its justification.
        envio->formaEmissao = formaEmissaoMDFe(1, QStringLiteral("Sem sinal"));
        // 102 is still selected, since the query filters by id and carries no status. Leaving it
        // out of the batch is therefore up to enviarLoteMDFe().
        auto sel = selecao({101, 102});
        envio->enviarLoteMDFe(*sel);

        QCOMPARE(situacao(102), QStringLiteral("A"));
        QCOMPARE(col(102, QStringLiteral("usuario_transmissao")).toString(), QStringLiteral("OUTRO"));
        QCOMPARE(col(102, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("935260000009999"));
        QCOMPARE(col(102, QStringLiteral("arquivo_tx2")).toString(), QStringLiteral("TX2 DO OUTRO"));
        QCOMPARE(col(102, QStringLiteral("forma_emissao")).toInt(), 1);
        QVERIFY(col(102, QStringLiteral("contingencia_justificativa")).isNull());
        QCOMPARE(vezesEnviado(chave(102)), 0);
        QVERIFY2(log.vermelhas().contains(QStringLiteral("Atenção! O MDFe 102 foi alterado por outro usuário (situação \"Autorizado\")!"
                                                     " Nada foi feito com ele.")),
                 qPrintable(log.vermelhas().join('\n')));
        QVERIFY(observacoes(QStringLiteral("Retorno MDFE - 102 - ")).isEmpty());
        // The other manifest goes its way.
        QCOMPARE(vezesEnviado(chave(101)), 1);
        // Option 1 passed to formaEmissaoMDFe() is stored as 2, which shows that the contingency
        // did reach the manifest that was really sent.
        QCOMPARE(col(101, QStringLiteral("forma_emissao")).toInt(), 2);
        QCOMPARE(observacoes(QStringLiteral("Retorno MDFE - 101 - ")).size(), 1);
    }

    // With both manifests already in P none may be claimed for sending. Each gets its own red
    // line, no empty batch goes out, and arquivo_tx2 stays null because the file is not stored for
    // a manifest that was left out.
    void nothingLeftToSendSendsNothing()
    {
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'P' where id_mdfe in (101, 102)"));
        auto sel = selecao({101, 102});
        envio->enviarLoteMDFe(*sel);
        QVERIFY(manager->peer().requests(kEnvia).isEmpty());
        QCOMPARE(log.vermelhas().size(), 2);
        QVERIFY(col(101, QStringLiteral("arquivo_tx2")).isNull());
    }

    void aResolveMeetsAnotherUsersResolve()
    {
        // The other user's resolve authorised the manifest while this one's
        // was on its way; the manager then answers this one with its
        // exception, which alone would send the manifest back to typing.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'P' where id_mdfe = 101"));
        // REGISTRADA keeps the consult from settling the manifest, so the resolve request really
        // goes out and the other user's change can fall in the middle of it.
        FakeManager::Documento doc;
        doc.chave = chave(101);
        doc.situacao = QStringLiteral("REGISTRADA");
        manager->store(doc);
        manager->setResolve([](const QString &) { return QStringLiteral("EXCEPTION|EspdManException|Documento em uso"); });
        QSqlDatabase outro = db->newConnection();
        // Runs when the resolve request passes the relay: after this user saw P and before the
        // answer is applied. The callback holds outro by reference, so the resolve has to run
        // while this method is still active.
        relay->onRequest(kResolve, [&](const FakePeer::Request &) {
            QSqlQuery q(outro);
            q.exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'A', numero_protocolo = '935260000004444'"
                                  " where id_mdfe = 101"));
        });

        envio->resolverMDFe(101, chave(101), QStringLiteral("101"));

        QCOMPARE(situacao(101), QStringLiteral("A"));
        QCOMPARE(col(101, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("935260000004444"));
        QVERIFY(manager->descartadas().isEmpty());
        QVERIFY2(log.vermelhas().contains(QStringLiteral("Atenção! O MDFe 101 foi alterado por outro usuário (situação \"Autorizado\")!"
                                                     " Nada foi feito com ele.")),
                 qPrintable(log.vermelhas().join('\n')));
    }

    void aFailedDiscardLeavesTheManifestInProcessing()
    {
        // The manager refused the resolve, but its discard got no answer:
        // the manifest stays in processing, to be resolved again.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'P' where id_mdfe = 101"));
        FakeManager::Documento doc;
        doc.chave = chave(101);
        doc.situacao = QStringLiteral("REGISTRADA");
        manager->store(doc);
        manager->setResolve([](const QString &) { return QStringLiteral("EXCEPTION|EspdManException|Falha interna"); });
        // The discard is stopped before the manager, so descartadas() stays empty. In the
        // "exception answered" row the same refusal with a working discard ends in D; here D would
        // free the manifest while the manager still holds it as registered.
        aplicar(falha(QStringLiteral("descarta timeout before")));

        envio->resolverMDFe(101, chave(101), QStringLiteral("101"));

        QCOMPARE(situacao(101), QStringLiteral("P"));
        QVERIFY(manager->descartadas().isEmpty());
    }

    // 101 starts in A and moves to P with its justification. 102 starts in C, so the call throws
    // EMDFeAlterado and must leave both its status and its empty justification as they were.
    void cancellationStartsOnlyFromAuthorised()
    {
        // The cancellation's P: who transmitted stays, the justification is kept.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'A', usuario_transmissao = 'OUTRO' where id_mdfe = 101;"
                                "update kaldo_fis.mdfe set situacao_mdfe = 'C' where id_mdfe = 102"));
        envio->setarSituacaoMDFeProcessamentoCancelamento(101, QStringLiteral("Justificativa digitada"));
        QCOMPARE(situacao(101), QStringLiteral("P"));
        QCOMPARE(col(101, QStringLiteral("usuario_transmissao")).toString(), QStringLiteral("OUTRO"));
        QCOMPARE(col(101, QStringLiteral("justificativa_cancelamento")).toString(), QStringLiteral("Justificativa digitada"));
        QVERIFY_THROWS_EXCEPTION(EMDFeAlterado, envio->setarSituacaoMDFeProcessamentoCancelamento(102, QStringLiteral("x")));
        QCOMPARE(situacao(102), QStringLiteral("C"));
        QVERIFY(col(102, QStringLiteral("justificativa_cancelamento")).isNull());
    }

    void answerOfAManifestMovedMeanwhileIsNotWritten_data()
    {
        QTest::addColumn<QString>("palavra");
        QTest::newRow("authorised") << "AUTORIZADA";
        QTest::newRow("cancelled") << "CANCELADA";
        QTest::newRow("denied") << "DENEGADA";
        QTest::newRow("closed") << "ENCERRADA";
    }

    // Runs the same check for each final status the manager may report, since each could have its
    // own way of writing. The row is in D, so aplicarRetornoMDFe() must throw and keep the stored
    // XML "meu" instead of "<outro/>".
    void answerOfAManifestMovedMeanwhileIsNotWritten()
    {
        // Another session moved the manifest out of processing: no writer
        // of an answer touches it (the XML neither).
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'D', arquivo_mdfe = 'meu' where id_mdfe = 101"));
        TRetornoManager r;
        r.id_documento = 101;
        r.chaveAcesso = chave(101);
        QFETCH(QString, palavra);
        r.situacao = mapearSituacao(palavra, QString(), false, TAbaEdoc::MDFe);
        r.xmlDestinatario = QStringLiteral("<outro/>");
        QVERIFY_THROWS_EXCEPTION(EMDFeAlterado, envio->aplicarRetornoMDFe(r, true));
        QCOMPARE(situacao(101), QStringLiteral("D"));
        QCOMPARE(col(101, QStringLiteral("arquivo_mdfe")).toString(), QStringLiteral("meu"));
        // The exception must not leave the replication mode switched on behind it: it has to read
        // 0 again after the throw.
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestMDFeFalhas)
#include "tst_mdfefalhas.moc"
