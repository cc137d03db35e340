// The NF-e's road through the manager against the real schema and the fake
// manager on loopback: one batch for the selection, its answers applied by
// key, the EPEC re-send, the status writers and the package stand-ins, the
// resolve of an invoice in processing and the cancellation a consult
// reports, and the progress line of an answer.
#include "NFeFixtura.h"

#include "edoc/core/CTeEnvio.h"
#include "edoc/core/ContingenciaEPEC.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/NFeEnvio.h"
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/SelecaoNFe.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"
#include "support/FakeManagerImpressao.h"
#include "support/ProgressLog.h"
#include "support/TX2Recebido.h"

#include <QRegularExpression>
#include <QTest>

using namespace NFeFixtura;

namespace {

// The progress line's colour is compared as an exact QColor, so these must match the values the
// sender uses to the last component. Qt's own Qt::green is 0,255,0 and would not equal the 0,128,0
// expected here.
const QColor kPreto(0, 0, 0);
const QColor kVerde(0, 128, 0);
const QColor kVermelho(255, 0, 0);

} // namespace

// Qt Test calls init before and cleanup after each test function, and for each data row of one, so
// no test sees rows, stored documents or scripted answers left by another. Invoice ids can
// therefore repeat between tests, as 5101 does.
class TestNFeEnvio : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // This is declared ahead of the two helpers because both are constructed on a reference to it.
    // Members are destroyed in reverse order, so the helpers go first even when cleanup has not
    // run.
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<FakeManagerEnvio> envioManager;
    std::unique_ptr<FakeManagerImpressao> impressao;
    std::unique_ptr<ManagerClient> client;
    std::unique_ptr<TSituacaoNFe> situacaoNFe;
    std::unique_ptr<TGeradorNFeTX2> gerador;
    std::unique_ptr<TEnvioNFe> envio;
    // The log is held by value and cleared in init instead of being rebuilt. The recorder handed
    // to the generator and the sender writes into it, so it has to outlive both of them.
    ProgressLog log;

    QString situacao(qlonglong id) { return coluna(*db, id, QStringLiteral("situacao")).toString(); }

    void nota(qlonglong id, qlonglong numero, const QString &extra = QString()) { copiaNota(*db, id, numero, extra); }

    // The console's selected invoices, in the given order.
    std::unique_ptr<TQuery> selecao(const QList<qlonglong> &ids)
    {
        // The query below picks its rows through list 1 of clausula_in, so the list is emptied
        // first. Ids left by an earlier call in the same test, such as 5101 before 5102 is sent,
        // would otherwise be selected again.
        LimpaClausulaIn(1);
        QStringList ordem;
        for (qlonglong id : ids) {
            InsereClausulaIn(1, id);
            ordem << QString::number(id);
        }
        auto q = std::make_unique<TQuery>();
        // Without the array_position order the database could return the rows in any order. For
        // {5103, 5101, 5102} the array gives them positions 1, 2 and 3, which is the order the
        // batch test then looks for. The bigint[] cast also keeps the statement valid for an empty
        // list, where PostgreSQL cannot work out an element type by itself.
        q->SQL.Add(QStringLiteral("select id_nota_fiscal, numero_documento, chave_acesso, forma_emissao"
                                  " from kaldo_nfe.nota_fiscal"
                                  " where id_nota_fiscal in (select numero from kaldo.clausula_in where chave = 1)"
                                  " order by array_position(array[%1]::bigint[], id_nota_fiscal)")
                       .arg(ordem.join(QLatin1Char(','))));
        q->Open();
        return q;
    }

    // Builds what the fake manager holds about one invoice. The key comes from the same chaveNota
    // as the database row, which is what lets an answer find its invoice.
    FakeManager::Documento documento(qlonglong numero, const QString &situacaoManager, const QString &motivo,
                                     const QString &cstat = QStringLiteral("100"))
    {
        FakeManager::Documento d;
        d.chave = chaveNota(numero);
        // The number is padded to five digits behind a ten-digit prefix, so invoice 102 gets
        // 142260000000102, fifteen digits in all, and different invoices get different protocols.
        d.protocolo = QStringLiteral("1422600000%1").arg(numero, 5, 10, QLatin1Char('0'));
        d.cstat = cstat;
        d.motivo = motivo;
        d.situacao = situacaoManager;
        d.dtAutorizacao = QStringLiteral("05/11/2026 10:41:07");
        d.numero = QString::number(numero);
        d.serie = QStringLiteral("1");
        return d;
    }

    // Returns the file carried by the send with index i, counted from zero in order of arrival:
    // the body is decoded into name and value pairs and the first value is the file. With value()
    // a send that did not happen gives a default element instead of an index out of range, so the
    // caller's check fails with a readable message.
    QString envioDecodificado(int i = 0)
    {
        const auto envios = manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/envia"));
        return FakeManager::fields(envios.value(i).body).value(0).second;
    }

    QStringList chamadas(const QString &rotina)
    {
        QStringList out;
        TQuery q;
        // In SQL a null joined with || makes the whole text null, so without the coalesce a call
        // recorded with null arguments would lose its id and mode as well.
        q.SQL.Add(QStringLiteral("select id_nota_fiscal || ':' || coalesce(argumentos, '') || ':' || replicacao c"
                                 " from kaldo_nfe_pkg_nota_fiscal.chamada where rotina = :rotina order by ordem"));
        q.ParamByName(QStringLiteral("rotina")).SetAsString(rotina);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName(QStringLiteral("c")).AsString();
        return out;
    }

private Q_SLOTS:
    // Environment variables belong to the process, so this is set once, ahead of the first init,
    // and is in place for every client and generator built later.
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-29"); }

    // The order matters. The database comes first, then the fake manager, then its port is written
    // to the parameters, and only then are the parameters read to configure the client. The
    // generator and the sender come last because they are built on the client.
    void init()
    {
        db = banco();
        notaCompleta(*db);
        manager = std::make_unique<FakeManager>();
        envioManager = std::make_unique<FakeManagerEnvio>(*manager, FakeManagerEnvio::NFe());
        impressao = std::make_unique<FakeManagerImpressao>(*manager);
        // The port is known only once the fake manager exists, and it differs from run to run if
        // the system picks it. It must be in the table before the query below runs, since the
        // client's settings are taken from that query.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(manager->port()));
        client = std::make_unique<ManagerClient>();
        TQuery q;
        q.SQL.SetText(SqlParametrosEdoc());
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(1);
        q.Open();
        client->configurar(ManagerSettingsDe(q), QVariant());
        log.clear();
        const auto registrar = log.gravador();
        situacaoNFe = std::make_unique<TSituacaoNFe>();
        gerador = std::make_unique<TGeradorNFeTX2>(*client, registrar, *situacaoNFe);
        envio = std::make_unique<TEnvioNFe>(*client, registrar, *gerador, *situacaoNFe);
        // The three values are the mode's code, its text and the contingency reason. Normal mode
        // needs no reason, so the last one is left empty; tests that care about another mode set
        // it on the invoice or in their own TFormaEmissao.
        envio->formaEmissao = {1, QStringLiteral("Normal"), QString()};
        envio->parametrosTX2.ambiente = QStringLiteral("Homologação");
    }

    // Releases everything in the reverse order of init. The sender goes before the generator,
    // client and status writer it was built on, the helpers before the fake manager they hook
    // into, and the database goes last.
    void cleanup()
    {
        envio.reset();
        gerador.reset();
        situacaoNFe.reset();
        client.reset();
        impressao.reset();
        envioManager.reset();
        manager.reset();
        db.reset();
    }

    // Three invoices cover the three outcomes of one batch: 101 is authorised by the fake's
    // default answer, 102 is rejected and 103 gets no answer at all. Each must end in its own
    // state, whatever the others got.
    void batchPostsOnceAndAppliesEachAnswerByKey()
    {
        nota(5101, 101);
        nota(5102, 102);
        nota(5103, 103);
        manager->store(documento(102, QStringLiteral("REJEITADA"), QStringLiteral("Rejeição: IE não cadastrada"),
                                 QStringLiteral("230")));
        // The manager leaves the third out of its answer.
        envioManager->script(QStringLiteral("lote"), [](const QString &, const QString &padrao) {
            // The second argument is the answer the fake would give by itself, one invoice per
            // line. The line of 103 is dropped and the rest is joined again; skipping empty parts
            // avoids a blank line from the final CRLF, which is put back at the end.
            QStringList linhas = padrao.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            linhas.removeIf([](const QString &l) { return l.contains(chaveNota(103)); });
            return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        });
        // The ids are out of numeric order on purpose: a batch built by id or by number would
        // begin with 101 and fail the position check below.
        auto sel = selecao({5103, 5101, 5102});
        envio->enviarLoteNFe(*sel);

        QCOMPARE(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/envia")).size(), 1);
        const QString lote = envioManager->lotes().value(0);
        QVERIFY(!lote.isEmpty());
        const QString arquivo = envioDecodificado();
        QVERIFY2(arquivo.startsWith(QStringLiteral("NumLote=%1\r\nFormato=tx2\r\n").arg(lote)), qPrintable(arquivo.left(80)));
        const qsizetype a = arquivo.indexOf(QStringLiteral("ID_A03=NFe") + chaveNota(103));
        const qsizetype b = arquivo.indexOf(QStringLiteral("ID_A03=NFe") + chaveNota(101));
        const qsizetype c = arquivo.indexOf(QStringLiteral("ID_A03=NFe") + chaveNota(102));
        // indexOf gives -1 for a missing text, so this single chain also proves that all three
        // invoices are in the file: a missing 101 or 102 would put -1 after a positive position.
        QVERIFY(a > 0 && a < b && b < c);
        const auto consultas = manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/consulta"));
        QCOMPARE(consultas.size(), 1);
        // The answers are fetched with one consult filtered by batch number, not with one per
        // invoice, so the number must be the same one written in the header of the file.
        QCOMPARE(consultas.first().queryValue(QStringLiteral("Filtro")), QStringLiteral("lote=") + lote);

        QCOMPARE(situacao(5101), QStringLiteral("A"));
        QVERIFY(!coluna(*db, 5101, QStringLiteral("numero_protocolo")).toString().isEmpty());
        QVERIFY(!coluna(*db, 5101, QStringLiteral("data_autorizacao")).isNull());
        const QString xml = coluna(*db, 5101, QStringLiteral("arquivo_nfe")).toString();
        QVERIFY2(xml.startsWith(QStringLiteral("<nfeProc")) && xml.endsWith(QStringLiteral("</nfeProc>")), qPrintable(xml));
        QCOMPARE(situacao(5102), QStringLiteral("D"));
        // Only the rejected invoice is discarded in the manager, and it returns to D so that it
        // can be corrected and sent again. The authorised one and the unanswered one must not be
        // touched there.
        QCOMPARE(envioManager->descartadas(), QStringList{chaveNota(102)});
        QCOMPARE(coluna(*db, 5102, QStringLiteral("forma_emissao")).toInt(), 1);
        // No answer is not a rejection. The invoice was moved to P for the send and stays there,
        // because its outcome is unknown and returning it to D would allow a second send of
        // something that may have been authorised.
        QCOMPARE(situacao(5103), QStringLiteral("P"));

        const QStringList passos = {QStringLiteral("Montando lote de envio NFe..."),
                                    QStringLiteral("NFe 103 adicionado ao lote."),
                                    QStringLiteral("NFe 101 adicionado ao lote."),
                                    QStringLiteral("NFe 102 adicionado ao lote."),
                                    QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"),
                                    QStringLiteral("Processando retorno...")};
        // Only the first six texts are compared, since the lines for the individual answers follow
        // them. The numbers appear as 103, 101, 102, again the order of the selection.
        QCOMPARE(log.textos().mid(0, passos.size()), passos);
        QCOMPARE(chamadas(QStringLiteral("validaregratransportadora")).size(), 3);
    }

    // The recipient's and the carrier's billing e-mails, the additional
    // information and an item's drawback typed with line breaks, the
    // delimiter and recipient separators: the manager receives the lines,
    // fields and recipients of the invoice sent clean before.
    void typedValuesReachTheManagerWhole_data() { TX2Recebido::Quebras(); }

    void typedValuesReachTheManagerWhole()
    {
        QFETCH(QString, quebra);
        nota(5101, 101);
        nota(5102, 102);
        // This send has to come before the updates. The e-mail and order item rows are changed by
        // their own ids, not per invoice, so changing them first would alter this reference file
        // too. The selection is a temporary, which lives until the call has returned.
        envio->enviarLoteNFe(*selecao({5101}));
        const QString digitado = TX2Recebido::Digitado(QStringLiteral("compras@comercialpr.test"), quebra);
        TX2Recebido::Gravar(QStringLiteral("update kaldo_ven.entidade_email set email = :valor"
                                           " where id_entidade_email in (1, 4)"),
                            digitado);
        TX2Recebido::Gravar(QStringLiteral("update kaldo_nfe.nota_fiscal set informacoes_complementares = :valor"
                                           " where id_nota_fiscal = 5102"),
                            digitado);
        TX2Recebido::Gravar(QStringLiteral("update kaldo_ven.item_pedido set numero_drawnback = :valor"
                                           " where sequencial_item_pedido = 9002"),
                            digitado);
        envio->enviarLoteNFe(*selecao({5102}));

        // The sends are read by arrival: index 0 is the reference with the original values, index
        // 1 carries the typed ones. The checks below compare the structure of the two, not their
        // text, because number and key differ between the invoices.
        const TX2Recebido limpo(envioDecodificado(0));
        const TX2Recebido recebido(envioDecodificado(1));
        QVERIFY(recebido.soCRLF());
        QVERIFY2(recebido.forjadas().isEmpty(), qPrintable(recebido.forjadas().join('\n')));
        // A line break that got through in any of the typed values would show up here as an extra
        // line, even if it did not look like a field.
        QCOMPARE(recebido.linhas().size(), limpo.linhas().size());
        QCOMPARE(recebido.nomes(), limpo.nomes());
        static const QRegularExpression destinatario(QStringLiteral("[,;]"));
        // Inside this loop envio is one of the two received files and hides the sender member of
        // the same name. Both files must give the same counts, so the typed separators may not add
        // a recipient.
        for (const TX2Recebido *envio : {&limpo, &recebido}) {
            QCOMPARE(envio->valores(QStringLiteral("EmailDestinatario")).value(0).split(destinatario).size(), 2);
            QCOMPARE(envio->valores(QStringLiteral("EmailCCo")).value(0).split(destinatario).size(), 1);
        }
        // The typed text has to arrive, not vanish: this rules out passing the checks above by
        // dropping the value or cutting it at the first break.
        QVERIFY(recebido.valores(QStringLiteral("nDraw_I51")).join(QLatin1Char(' ')).contains(QLatin1String("SALVARFORJADO")));
        QCOMPARE(situacao(5102), QStringLiteral("A"));
    }

    void automaticNumberingRefusesTheSend()
    {
        nota(5101, 101);
        manager->setNumeroAutomatico(QStringLiteral("1"));
        auto sel = selecao({5101});
        try {
            envio->enviarLoteNFe(*sel);
            // QFAIL records the failure and returns from the test, so reaching it means that the
            // send went through without throwing.
            QFAIL("no failure");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração"
                                                 "\r      automática ativa no ManagerEdoc."));
        }
        // The refusal has to come before the invoice is moved to P. If the status were written
        // first, the invoice would wait in processing for an answer to a send that was not made.
        QCOMPARE(situacao(5101), QStringLiteral("D"));
        QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/envia")).isEmpty());
    }

    void failingCarrierRuleEndsTheBatch()
    {
        nota(5101, 101);
        nota(5102, 102);
        db->exec(QStringLiteral("insert into kaldo_nfe_pkg_nota_fiscal.falha values"
                                " ('validaregratransportadora', 5102, 'Transportadora sem RNTRC')"));
        auto sel = selecao({5101, 5102});
        try {
            envio->enviarLoteNFe(*sel);
            QFAIL("no failure");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("Problemas na Validação\r")), qPrintable(e.Message()));
            QVERIFY(e.Message().contains(QStringLiteral("Transportadora sem RNTRC")));
        }
        QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/envia")).isEmpty());
        // Left in P for the resolve.
        QCOMPARE(situacao(5101), QStringLiteral("P"));
        QCOMPARE(situacao(5102), QStringLiteral("P"));
    }

    // An answer in EPEC leads to a discard in the manager and a second send of that invoice alone,
    // flagged with ignorarmodo=true. The second answer is in EPEC as well, so the test also shows
    // that the sender stops after two posts instead of looping.
    void epecAnswerIsDiscardedAndSentAlone()
    {
        nota(5101, 101);
        FakeManager::Documento d = documento(101, QStringLiteral("RECEBIDA"), QStringLiteral("Recebido EPEC"),
                                             QStringLiteral("124"));
        d.chave = chaveNota(101);
        // The index counts from zero. In the 44-digit key the state, year and month, issuer,
        // model, series and number take 2+4+14+2+3+9 = 34 digits, so index 34 is the emission
        // type.
        d.chave[34] = QLatin1Char('4');  // emission in EPEC
        // The invoice's own key carries the EPEC mode too.
        db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set chave_acesso = '%1' where id_nota_fiscal = 5101")
                     .arg(d.chave));
        manager->store(d);
        // The manager answers the re-send in EPEC too.
        envioManager->script(QStringLiteral("envia"), [this, d](const QString &arquivo, const QString &) {
            // Only the re-send carries this line, so the first send passes untouched. Storing the
            // same document again makes the second answer EPEC like the first.
            if (arquivo.contains(QStringLiteral("ignorarmodo=true")))
                manager->store(d);
            return QString();
        });
        auto sel = selecao({5101});
        envio->enviarLoteNFe(*sel);

        QCOMPARE(envioManager->descartadas().value(0), d.chave);
        const auto envios = manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/envia"));
        QCOMPARE(envios.size(), 2);
        const QStringList lotes = envioManager->lotes();
        // The re-send needs a batch number of its own; with the first one reused, a consult by
        // batch could not tell the two sends apart.
        QVERIFY(lotes.value(0) != lotes.value(1));
        const QString segundo = envioDecodificado(1);
        QVERIFY2(segundo.endsWith(QStringLiteral("ignorarmodo=true\r\n")), qPrintable(segundo.right(60)));
        QCOMPARE(situacao(5101), QStringLiteral("P"));
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("noManager");       // the consult's status word
        QTest::addColumn<QString>("respostaResolve");  // empty: the fake's own
        QTest::addColumn<bool>("postou");
        QTest::addColumn<QString>("final");
        // Each invoice starts in P with mode 6. Mode 1 at the end therefore means that the sender
        // reset it, which is expected in just one row, the one that also discards.
        QTest::addColumn<int>("formaEmissao");
        QTest::addColumn<bool>("descartou");
        QTest::newRow("authorised: no resolve") << "AUTORIZADA" << "" << false << "A" << 6 << false;
        QTest::newRow("registered: posts, then applies") << "REGISTRADA" << "" << true << "A" << 6 << false;
        // The fake's resolve leaves a sent invoice as it is: nothing is written.
        QTest::newRow("sent: posts") << "ENVIADA" << "" << true << "P" << 6 << false;
        QTest::newRow("manager does not know it")
            << "REGISTRADA" << "EXCEPTION|EspdManNFeHandleNotFoundException|Handle não encontrado" << true << "D" << 6
            << false;
        // This row and the next carry the same exception class, so the message makes the
        // difference. An expired certificate returns the invoice to D with mode 6 kept and nothing
        // discarded, while the general failure also resets the mode to 1 and discards it in the
        // manager.
        QTest::newRow("expired certificate")
            << "REGISTRADA" << "EXCEPTION|EspdManException|Certificado vencido" << true << "D" << 6 << false;
        QTest::newRow("other failure")
            << "REGISTRADA" << "EXCEPTION|EspdManException|Erro interno" << true << "D" << 1 << true;
    }

    // The consult comes first and decides whether a resolve is posted: AUTORIZADA settles the
    // invoice with no post, the other status words lead to exactly one. A failed resolve does not
    // throw to the caller; it shows in the final status.
    void resolve()
    {
        QFETCH(QString, noManager);
        QFETCH(QString, respostaResolve);
        QFETCH(bool, postou);
        QFETCH(QString, final);
        QFETCH(int, formaEmissao);
        QFETCH(bool, descartou);
        nota(5110, 110, QStringLiteral("situacao = 'P', forma_emissao = 6"));
        FakeManager::Documento d = documento(110, noManager, QString(),
                                             noManager == QLatin1String("AUTORIZADA") ? QStringLiteral("100") : QString());
        d.xml = QStringLiteral("<nfeProc>%1</nfeProc>").arg(chaveNota(110));
        manager->store(d);
        if (!respostaResolve.isEmpty())
            envioManager->script(QStringLiteral("resolve"),
                                 [respostaResolve](const QString &, const QString &) { return respostaResolve; });
        envio->resolverNFe(5110, chaveNota(110));

        const auto resolves = manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/resolve"));
        QCOMPARE(resolves.size(), postou ? 1 : 0);
        // The body is read only when a post is expected, because first() on an empty list is not
        // allowed.
        if (postou)
            QCOMPARE(FakeManager::fields(resolves.first().body),
                     (QList<QPair<QString, QString>>{{QStringLiteral("chaveNota"), chaveNota(110)}}));
        QCOMPARE(situacao(5110), final);
        QCOMPARE(coluna(*db, 5110, QStringLiteral("forma_emissao")).toInt(), formaEmissao);
        QCOMPARE(envioManager->descartadas().isEmpty(), !descartou);
        QCOMPARE(log.textos().first(), QStringLiteral("Consultando NFe ..."));
    }

    // The cancellation is written twice, first by the resolve, whose consult reports CANCELADA,
    // then by a direct call with the same data. The second must find the invoice already cancelled
    // and not call the package again.
    void cancelledInTheManagerIsCancelledHereOnce()
    {
        nota(5120, 120, QStringLiteral("situacao = 'P'"));
        FakeManager::Documento d = documento(120, QStringLiteral("CANCELADA"), QStringLiteral("Cancelamento homologado"),
                                             QStringLiteral("101"));
        d.protocoloCancelamento = QStringLiteral("142260000099999");
        d.dtCancelamento = QStringLiteral("06/11/2026 08:15:00");
        // The manager's answer wraps the XML in a label before it and other text after it. What is
        // stored must start at <procCancNFe> and end at its closing tag.
        d.xmlCancelamento = QStringLiteral("[XMLNFE]=<procCancNFe><x/></procCancNFe>\r\nresto|");
        manager->store(d);
        envio->resolverNFe(5120, chaveNota(120));
        envio->setarSituacaoNFeCancelada(5120, chaveNota(120), d.protocoloCancelamento, d.dtCancelamento);

        QCOMPARE(situacao(5120), QStringLiteral("C"));
        QCOMPARE(coluna(*db, 5120, QStringLiteral("numero_protocolo_cancelamento")).toString(), d.protocoloCancelamento);
        QCOMPARE(coluna(*db, 5120, QStringLiteral("xml_cancelamento")).toString(),
                 QStringLiteral("<procCancNFe><x/></procCancNFe>"));
        // coluna takes an SQL expression as well as a column name. Formatting in the database
        // gives the same text layout as the manager's date, so day and month swapped on the way in
        // would be noticed: 06/11 would come back as 11/06.
        QCOMPARE(coluna(*db, 5120, QStringLiteral("to_char(data_cancelamento, 'DD/MM/YYYY HH24:MI:SS')")).toString(),
                 d.dtCancelamento);
        const QStringList cancelamentos = chamadas(QStringLiteral("cancelar_nfe"));
        QCOMPARE(cancelamentos.size(), 1);
        QVERIFY2(cancelamentos.first().startsWith(
                     QStringLiteral("5120:0|Erro na Digitação da Nota Fiscal|06/11/2026 08:15:00||<null>|<null>|")),
                 qPrintable(cancelamentos.first()));
        // The replication mode must be back at 0 after the cancellation, or later statements on
        // the same session would run under the mode meant for it alone.
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
    }

    // A failed XML download must not undo an authorisation or erase a stored XML. With an earlier
    // XML the old text stays; without one the column gets two blanks.
    void reauthorisedKeepsItsXmlWhenTheDownloadFails()
    {
        nota(5130, 130, QStringLiteral("situacao = 'P', arquivo_nfe = '<nfeProc>antes</nfeProc>'"));
        TRetornoManager r;
        r.id_documento = 5130;
        r.situacao = QStringLiteral("A");
        r.chaveAcesso = chaveNota(130);  // the fake's nfe/xml does not know it: EXCEPTION
        r.protocolo = QStringLiteral("1");
        r.dataAutorizacao = QStringLiteral("05/11/2026 10:41:07");
        envio->aplicarRetornoNFe(r, true);
        QCOMPARE(coluna(*db, 5130, QStringLiteral("arquivo_nfe")).toString(), QStringLiteral("<nfeProc>antes</nfeProc>"));
        nota(5131, 131, QStringLiteral("situacao = 'P'"));
        // The same answer is used again with only the id and the key changed, so the two cases
        // differ in nothing but whether the invoice already had an XML.
        r.id_documento = 5131;
        r.chaveAcesso = chaveNota(131);
        envio->aplicarRetornoNFe(r, true);
        QCOMPARE(coluna(*db, 5131, QStringLiteral("arquivo_nfe")).toString(), QStringLiteral("  "));
    }

    void selectionRules_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<int>("quantidade");      // invoices in D selected
        QTest::addColumn<int>("foraDaSituacao");  // of them, set to A
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QStringList>("avisos");
        const QString vazia = QStringLiteral("Atenção! Selecione uma nota para prosseguir! ");
        const QString cinquenta = QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s");
        const QString envio = QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão "
                                             "resolver caso tenha NFe em Processamento.");
        const QString resolve = QStringLiteral("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o "
                                               "botão enviar caso tenha NFe em Digitação.");
        const QString motivo = QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! ");
        QTest::newRow("none") << "E" << 0 << 0 << 1 << "" << QStringList{vazia};
        // This row breaks three rules at once: too many invoices, one outside D, and contingency
        // without a reason. Only the limit is reported, so that check ends the others. The next
        // row, with 50, fixes the limit as inclusive.
        QTest::newRow("51: only its warning") << "E" << 51 << 1 << 4 << "" << QStringList{cinquenta};
        QTest::newRow("50 pass") << "E" << 50 << 0 << 1 << "" << QStringList{};
        QTest::newRow("one outside D") << "E" << 3 << 1 << 1 << "" << QStringList{envio};
        // Two blanks count as no reason, so the text is trimmed before it is tested.
        QTest::newRow("contingency, blank reason") << "E" << 2 << 0 << 4 << "  " << QStringList{motivo};
        QTest::newRow("contingency with its reason") << "E" << 2 << 0 << 4 << "Sefaz fora" << QStringList{};
        // Below the limit the checks do not stop at the first failure: the status warning and the
        // reason warning both come back, in this order.
        QTest::newRow("two failures, two warnings") << "E" << 2 << 1 << 6 << "" << QStringList{envio, motivo};
        // Mode 4 with an empty reason would bring a second warning on a send. A resolve does not
        // ask for the reason, so the status warning stands alone.
        QTest::newRow("resolve: D is outside P") << "R" << 2 << 0 << 4 << "" << QStringList{resolve};
        QTest::newRow("resolve: none") << "R" << 0 << 0 << 1 << "" << QStringList{vazia};
    }

    void selectionRules()
    {
        QFETCH(QString, operacao);
        QFETCH(int, quantidade);
        QFETCH(int, foraDaSituacao);
        QFETCH(int, modo);
        QFETCH(QString, motivo);
        QFETCH(QStringList, avisos);
        // Creates ids from 6001 up, the first of them outside D. With 3 invoices and 1 outside,
        // 6001 is in A and 6002 and 6003 are in D. With quantity 0 the series from 1 to 0 is empty
        // and no row is inserted.
        db->exec(QStringLiteral("insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento)"
                                " select 6000 + g, case when g <= %1 then 'A' else 'D' end, 1"
                                " from generate_series(1, %2) g")
                     .arg(foraDaSituacao)
                     .arg(quantidade));
        LimpaClausulaIn(1);
        for (int i = 1; i <= quantidade; ++i)
            InsereClausulaIn(1, 6000 + i);
        // The code is a short, and braces do not allow an int variable to be narrowed silently,
        // hence the explicit conversion.
        const TFormaEmissao forma{short(modo), QStringLiteral("x"), motivo};
        QCOMPARE(regrasSelecaoNFe(operacao.at(0), forma), avisos);
        QVERIFY(!selecaoMisturaEntradaEDevolucao());
        if (quantidade > 0) {
            db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set tipo_documento = 0 where id_nota_fiscal = 6001"));
            // All invoices start with type 1, so nothing is mixed. Turning 6001 into type 0 mixes
            // the selection only if another invoice remains with type 1; a single invoice cannot
            // be mixed with itself.
            QCOMPARE(selecaoMisturaEntradaEDevolucao(), quantidade > 1);
        }
    }

    // Order 90 has settlements 1 and 2; settlement 3 belongs to order 91, so its invoice 7007 must
    // stay out. Invoice 7003 is linked to no settlement but shares number, series, company and
    // entity with 7001, and is expected in the list as E.
    void purchaseOrderListsItsInvoices()
    {
        // Settlement 1 closed, settlement 2 open; invoices by sequencial_nota.
        db->exec(QStringLiteral(
            "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, situacao, numero_documento, serie,"
            " codigo_empresa, id_entidade_dest, tipo_documento) values"
            " (7001, 1, 'D', 10, '1', 1, 20, 0), (7002, 2, 'A', 11, '1', 1, 20, 0), (7003, 3, 'D', 10, '1', 1, 20, 0),"
            " (7004, 4, 'P', 12, '1', 1, 20, 1), (7005, 5, 'C', 13, '1', 1, 20, 1), (7006, 6, 'D', 14, '1', 1, 20, 0),"
            " (7007, 7, 'D', 15, '1', 1, 20, 0);"
            "insert into kaldo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, seq_nota_saida_devolucao)"
            " values (1, 90, 1, 4), (2, 90, 0, null), (3, 91, 1, null);"
            "insert into kaldo_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo) values"
            " (1, 1, 'F'), (2, 2, 'P'), (2, 6, 'P'), (3, 7, 'F');"
            "insert into kaldo_pec.acerto_nota_cancelada (id_acerto, sequencial_nota, tipo) values (1, 5, 'S')"));
        TQuery q;
        q.SQL.SetText(SqlOrdemCompraConsole());
        q.ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsLargeInt(90);
        q.Open();
        QStringList linhas;
        for (q.First(); !q.Eof(); q.Next())
            linhas << q.FieldByName(QStringLiteral("tipo")).AsString() + QLatin1Char(':')
                          + q.FieldByName(QStringLiteral("id_nota_fiscal")).AsString() + QLatin1Char(':')
                          + q.FieldByName(QStringLiteral("sel")).AsString();
        // 7006 belongs to the open settlement and is still in D: not listed.
        QCOMPARE(linhas, (QStringList{"E:7003:1", "F:7001:1", "P:7002:0", "S:7004:1", "S:7005:0"}));
    }

    void purchaseOrderChecks()
    {
        db->exec(QStringLiteral(
            "insert into kaldo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado) values (1, 90, 1), (2, 91, 1);"
            "insert into kaldo_pec.ordem_compra_guia_rec_icms (id_ordem_compra_gado, numero_guia) values (90, 'G-1');"
            "insert into kaldo_pec.lote_abate (id_lote_abate, data_abate) values (50, date '2026-11-02'),"
            " (51, date '2026-11-03');"
            "insert into kaldo_pec.acerto_lote (id_acerto, id_lote_abate) values (1, 50), (2, 51);"
            "insert into kaldo_pcp.sigsif_apuracao_abate (id_apuracao, data_abate, fechamento_data, situacao) values"
            " (1, date '2026-11-02', timestamp '2026-11-04 08:00:00', 'F'), (2, date '2026-11-03', null, 'F');"
            "insert into kaldo_pcp.sigsif_apuracao_abate_lote (id_apuracao, id_lote_abate) values (1, 50), (2, 51);"
            "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota) values (7100, 800);"
            "insert into kaldo_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo) values (2, 800, 'F')"));
        QVERIFY(!existeGuiaRecolhimento(90, 1));  // the company does not ask for guides
        // This parameter row switches the guide check on. Order 90 has a guide in the table all
        // along, yet the same call gives false before this insert and true after it, while order
        // 91 has no guide and stays false.
        db->exec(QStringLiteral("insert into kaldo_pec.parametro_ordem_compra_gado values (1, 1)"));
        QVERIFY(existeGuiaRecolhimento(90, 1));
        QVERIFY(!existeGuiaRecolhimento(91, 1));
        QVERIFY(apuracaoSigsifFechada(90));
        QVERIFY(!apuracaoSigsifFechada(91));  // its calculation is not closed
        // Closed takes both a closing date and situation F. Order 91 has F without a date, and
        // after this update order 90 has the date without F; each fails for its own half of the
        // rule.
        db->exec(QStringLiteral("update kaldo_pcp.sigsif_apuracao_abate set situacao = 'A' where id_apuracao = 1"));
        QVERIFY(!apuracaoSigsifFechada(90));
        QCOMPARE(ordemCompraDaNotaEntrada(800), qlonglong(91));
        // An entry invoice that belongs to no settlement gives 0 and not an error, so callers have
        // to treat 0 as no order.
        QCOMPARE(ordemCompraDaNotaEntrada(801), qlonglong(0));
    }

    void invoiceQueryHidesHiddenRowsOutside5860()
    {
        nota(5140, 140, QStringLiteral("visualizar = 0"));
        nota(5141, 141, QStringLiteral("numero_protocolo = '1422', data_autorizacao = timestamp '2026-11-05 10:41:07'"));
        TQuery q;
        q.SQL.SetText(SqlNFeConsole());
        // The query is closed before its parameter changes so that the next open fetches anew. It
        // stays open on the row found, and the field checks below read invoice 5141 from it.
        const auto abrir = [&](qlonglong id) {
            q.Close();
            q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(id);
            q.Open();
            return !q.IsEmpty();
        };
        QVERIFY(!abrir(5140));
        QVERIFY(abrir(5141));
        QCOMPARE(q.FieldByName(QStringLiteral("protocolo")).AsString(), QStringLiteral("1422 - 05/11/2026 10:41:07"));
        QCOMPARE(q.FieldByName(QStringLiteral("tipo")).AsString(), QStringLiteral("Saída"));
        QCOMPARE(q.FieldByName(QStringLiteral("modo")).AsString(), QStringLiteral("Normal"));
        QCOMPARE(q.FieldByName(QStringLiteral("sel")).AsInteger(), 1);
        // The old row is deleted first so that the table holds a single configuration. Invoice
        // 5140, hidden until here by visualizar = 0, must then be found by the very same query.
        db->exec(QStringLiteral("delete from kaldo.config_kaldo; insert into kaldo.config_kaldo (codigo_pais_empresa)"
                                " values (5860)"));
        QVERIFY(abrir(5140));
    }

    void epecListAndRegeneration()
    {
        db->exec(QStringLiteral(
            "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, origem, situacao, forma_emissao,"
            " numero_documento, codigo_empresa) values"
            " (8001, 810, 'FE', 'P', 4, 31, 1), (8002, 811, 'F', 'A', 4, 30, 2), (8003, 812, 'F', 'P', 1, 32, 1),"
            " (8004, 813, 'F', 'P', 4, 29, 2);"
            "insert into kaldo_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada) values (91, 810);"
            "insert into kaldo_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada) values (92, 810);"
            "insert into kaldo_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida) values (93, 811)"));
        TQuery q;
        q.SQL.SetText(SqlNotasContingenciaEPEC());
        // Reopens the query at each call, since an open result would not show the id added to list
        // 2 between the first call and the second.
        const auto lista = [&] {
            q.Close();
            q.Open();
            QStringList ids;
            for (q.First(); !q.Eof(); q.Next())
                ids << q.FieldByName(QStringLiteral("id_nota_fiscal")).AsString();
            return ids;
        };
        // Every company's, by number; the authorised one only once handled.
        QCOMPARE(lista(), (QStringList{"8004", "8001"}));
        QCOMPARE(q.FieldByName(QStringLiteral("qtd_total")).AsInteger(), 2);
        // List 2 holds the invoices already handled. 8002 is authorised and was left out before;
        // now it joins with number 30, between 8004 with 29 and 8001 with 31. The counts follow:
        // one authorised and two still in P, counted as errors.
        InsereClausulaIn(2, 8002);
        QCOMPARE(lista(), (QStringList{"8004", "8002", "8001"}));
        QCOMPARE(q.FieldByName(QStringLiteral("qtd_autorizados")).AsInteger(), 1);
        QCOMPARE(q.FieldByName(QStringLiteral("qtd_erros")).AsInteger(), 2);

        TRegeracaoNFe regeracao;
        regeracao.regerarNFe(8001);
        // The package gets the sequence number 810, not the invoice id 8001. The closing 1 shows
        // that replication mode was on during the call, and the check after the items shows it
        // back at 0.
        QCOMPARE(chamadas(QStringLiteral("gerar_nfe")), QStringList{"810:FE|1:1"});
        // The items of 8001 come from two tables, 91 by kind and 92 by description, and both must
        // be regenerated for the one invoice.
        QCOMPARE(chamadas(QStringLiteral("gerar_item_nfe")), (QStringList{"91:FE|1:1", "92:FE|1:1"}));
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);

        // Item 93 belongs to 8002, so its header is generated before the failure comes. The call
        // recorded for that header must disappear with the rollback, which leaves the count at the
        // one call made for 8001.
        db->exec(QStringLiteral("insert into kaldo_nfe_pkg_nota_fiscal.falha values ('gerar_item_nfe', 93, 'Item sem CFOP')"));
        try {
            regeracao.regerarNFe(8002);
            QFAIL("no failure");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(QStringLiteral("Item sem CFOP")), qPrintable(e.Message()));
        }
        QCOMPARE(chamadas(QStringLiteral("gerar_nfe")).size(), 1);  // rolled back
        // The mode has to be restored on the failing path too; otherwise one bad item would leave
        // the session in replication mode for everything after it.
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
    }

    void statusReply_data()
    {
        QTest::addColumn<QString>("modoAtual");
        // The position is the index in the mode combo: 0 Normal, 1 FS-DA, 2 for both SVC modes and
        // 3 EPEC. A result of -1 means no match, and the combo keeps its present choice.
        QTest::addColumn<int>("posicao");
        QTest::newRow("Normal") << "Normal" << 0;
        QTest::newRow("FS selects FS-DA") << "FS" << 1;
        QTest::newRow("FSDA") << "FSDA" << 1;
        QTest::newRow("SVCAN") << "SVCAN" << 2;
        QTest::newRow("SVCRS") << "SVCRS" << 2;
        QTest::newRow("EPEC") << "EPEC" << 3;
        QTest::newRow("unknown word keeps the combo") << "SCAN" << -1;
        QTest::newRow("words as written") << "NORMAL" << -1;
    }

    void statusReply()
    {
        QFETCH(QString, modoAtual);
        QFETCH(int, posicao);
        // The reader has to trim each part: the semicolon goes from "Homologação;" and the leading
        // code from "108 Servico SCAN Paralisado", which leaves "Servico SCAN Paralisado".
        const TStatusServicoNFe s = lerStatusServicoNFe(
            QStringLiteral("[Servico]\r\nAMBIENTE=Homologação;|MODOATUAL=%1|SCAN=108 Servico SCAN Paralisado|"
                           "NORMAL=107 Servico em Operacao;|[Estatística]|Tempo=1\r\n")
                .arg(modoAtual));
        QCOMPARE(s.ambiente, QStringLiteral("Homologação"));
        QCOMPARE(s.modo, modoAtual);
        QCOMPARE(s.scan, QStringLiteral("Servico SCAN Paralisado"));
        QCOMPARE(s.sefaz, QStringLiteral("Servico em Operacao"));
        QCOMPARE(posicaoModoNFe(s.modo), posicao);
    }

    // The parts of the answer a manager leaves out read as empty, and the
    // parts after them are still found, by the NF-e's reader and the CT-e's.
    void statusReplyWithAndWithoutItsParts_data()
    {
        QTest::addColumn<bool>("cte");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QString>("sefaz");
        // The SEFAZ and SCAN parts read alike; each kind reads its mode
        // words as its manager writes them.
        for (const bool cte : {false, true}) {
            const char *kind = cte ? "CT-e" : "NF-e";
            QTest::addRow("%s, no SCAN part", kind)
                << cte << "[Servico]|AMBIENTE=Homologação;|MODOATUAL=Normal|[Sefaz]|NORMAL=107 Servico em"
                          " Operacao|[Estatística]"
                << "Normal" << "" << "Servico em Operacao";
            QTest::addRow("%s, SCAN part", kind)
                << cte << "AMBIENTE=Homologação;|MODOATUAL=FSDA|SCAN=108 Servico SCAN Paralisado|NORMAL=107"
                          " Servico em Operacao|[Estatística]"
                << "FSDA" << "Servico SCAN Paralisado" << "Servico em Operacao";
        }
        // The parts may be divided by line breaks alone, with no bar between them, so a reader
        // that looks only for bars would run the mode into the text after it.
        QTest::newRow("NF-e, no SCAN part, over lines")
            << false << "[Servico]\r\nAMBIENTE=Produção\r\nMODOATUAL=EPEC\r\nNORMAL=107 Em operação\r\n[Estatística]"
            << "EPEC" << "" << "Em operação";
        // Without a NORMAL part the SCAN text is expected empty as well, although the answer
        // carries one. The mode, which stands before both, must still be read.
        QTest::newRow("NF-e, no NORMAL part") << false << "AMBIENTE=Produção|MODOATUAL=SVCAN|SCAN=108 Paralisado|[Estatística]"
                                              << "SVCAN" << "" << "";
        QTest::newRow("CT-e, SCAN part in its section")
            << true << "[Servico]|AMBIENTE=Homologação;|MODOATUAL=FSDA|[Sefaz]|SCAN=108 Servico SCAN"
                       " Paralisado|NORMAL=107 Servico em Operacao|[Estatística]"
            << "FSDA" << "Servico SCAN Paralisado" << "Servico em Operacao";
        QTest::newRow("CT-e, no NORMAL part") << true << "AMBIENTE=Produção|MODOATUAL=SVCRS|SCAN=108 Paralisado|[Estatística]"
                                              << "SVCRS" << "" << "";
    }
    void statusReplyWithAndWithoutItsParts()
    {
        QFETCH(bool, cte);
        QFETCH(QString, resposta);
        QFETCH(QString, modo);
        QFETCH(QString, scan);
        QFETCH(QString, sefaz);
        // The two readers return different types, so their common fields are copied into one list
        // and compared once, in the order mode, SCAN, SEFAZ.
        QStringList lido;
        if (cte) {
            const TStatusServicoCTe s = lerStatusServicoCTe(resposta);
            lido = {s.modo, s.scan, s.sefaz};
        } else {
            const TStatusServicoNFe s = lerStatusServicoNFe(resposta);
            lido = {s.modo, s.scan, s.sefaz};
        }
        QCOMPARE(lido, (QStringList{modo, scan, sefaz}));
    }

    // The manager's words are the screen texts without the hyphen; EPEC has none and passes
    // unchanged. They are the same words that posicaoModoNFe turns back into a position, so the
    // two must change together.
    void managerModeWords()
    {
        QCOMPARE(palavraModoNFe(QStringLiteral("FS-DA")), QStringLiteral("FSDA"));
        QCOMPARE(palavraModoNFe(QStringLiteral("SVC-AN")), QStringLiteral("SVCAN"));
        QCOMPARE(palavraModoNFe(QStringLiteral("SVC-RS")), QStringLiteral("SVCRS"));
        QCOMPARE(palavraModoNFe(QStringLiteral("EPEC")), QStringLiteral("EPEC"));
    }

    void progressLine_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QColor>("cor");
        const QString curta = QStringLiteral("NFe: 7 : Motivo");
        // The code is supplied as " 100 ", with a blank on each side, and the expected text has
        // one blank before it and two after. The spacing is part of what is compared.
        const QString longa = QStringLiteral("NFe: 7 : Código 100  Motivo");
        QTest::newRow("authorised") << "A" << "Normal" << curta << kVerde;
        // P is shown in green only under EPEC and FS-DA, where the invoice may circulate before
        // its authorisation. Under Normal and SVC-AN a pending invoice is red and shows the return
        // code.
        QTest::newRow("pending in EPEC") << "P" << "EPEC" << curta << kVerde;
        QTest::newRow("pending in FS-DA") << "P" << "FS-DA" << curta << kVerde;
        QTest::newRow("pending in Normal") << "P" << "Normal" << longa << kVermelho;
        QTest::newRow("pending in SVC-AN") << "P" << "SVC-AN" << longa << kVermelho;
        QTest::newRow("cancelled") << "C" << "Normal" << curta << kVerde;
        QTest::newRow("typing") << "D" << "Normal" << longa << kVermelho;
        // The contingency modes soften P alone: a denied invoice stays red and shows its code even
        // in EPEC.
        QTest::newRow("denied") << "G" << "EPEC" << longa << kVermelho;
        QTest::newRow("other word") << "REGISTRADA" << "Normal" << longa << kPreto;
    }

    void progressLine()
    {
        QFETCH(QString, situacao);
        QFETCH(QString, modo);
        QFETCH(QString, texto);
        QFETCH(QColor, cor);
        TRetornoManager r;
        r.situacao = situacao;
        r.descricaoFormaEmissao = modo;
        r.numero_documento = QStringLiteral("7");
        r.codigoRetorno = QStringLiteral(" 100 ");
        r.descricaoRetorno = QStringLiteral("Motivo");
        envio->exibirRetornoDocumento(r, QStringLiteral("NFe"));
        // One answer gives exactly one line, so a second message for the same document would fail
        // here before text and colour are compared.
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().texto, texto);
        QCOMPARE(log.first().cor, cor);
    }
};

// Supplies main and runs the private slots above as tests. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file and not in a header; without it the
// class's meta-object would be missing at link time.
QTEST_MAIN(TestNFeEnvio)
#include "tst_nfeenvio.moc"
