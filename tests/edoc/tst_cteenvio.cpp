// The CT-e's road through the manager against the real schema and the fake
// manager on loopback: the batch send ("3.00") and the send one CT-e at a
// time ("4.00"), the answers applied by key, the status writers with their
// lead texts and the replication mode, the discard, the cancellation a
// consult reports, the progress lines and the resolve.
#include "CTeFixtura.h"

#include "edoc/core/CTeEnvio.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/ParametrosEdoc.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"
#include "support/FakeManagerImpressao.h"
#include "support/ProgressLog.h"
#include "support/TX2Recebido.h"

#include <QRegularExpression>
#include <QTest>

using namespace CTeFixtura;

namespace {

// The colours the writer's progress lines are checked against. By the rows of
// progressLineOfAnAnswer, green goes with an authorised or cancelled answer and with an FS-DA one
// still in processing, red with the other P, D and G answers, and black with a status word the
// console has no letter for.
const QColor kPreto(0, 0, 0);
const QColor kVerde(0, 128, 0);
const QColor kVermelho(255, 0, 0);

// The field list is compared as one string, so a change of order in the batch consult fails the
// test as surely as a missing field. The same order governs the answer lines: in the line scripted
// in answerLinesFindTheirCTeByKey, 1 is nprotenvio, the long key is chave, 100 is cstat, four
// empty fields follow AUTORIZADA, and 9999 is nct.
const QString kCamposLote = QStringLiteral(
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,nct,serie,nprotcanc,"
    "xmlcteautorizado");

} // namespace

// Drives one TEnvioCTe against a database and a fake manager that init builds anew for each case.
// A case writes its CT-e rows, may store a document or script a reply in the manager for any
// answer other than an authorisation, calls the send, a writer or the resolve, and then reads
// three places: the row, the requests the manager received and the log. Helpers that install
// triggers must run before the call under test, because they only see updates made afterwards.
class TestCTeEnvio : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeManager> manager;
    // Both fakes are built on the manager above and answer through it, so they have to be released
    // before it.
    std::unique_ptr<FakeManagerEnvio> envioManager;
    std::unique_ptr<FakeManagerImpressao> impressao;
    std::unique_ptr<ManagerClient> client;
    std::unique_ptr<TEnvioCTe> envio;
    // The only member that outlives a case: cleanup leaves it alone and init empties it, so a
    // failed case's lines can still be read until the next one starts.
    ProgressLog log;

    QString situacao(qlonglong id) { return colunaCTe(*db, id, QStringLiteral("situacao")).toString(); }

    // Refills list 1 of clausula_in, the list the query in selecao filters on. The clearing comes
    // first so that a second selection in the same case, as in oneRoadPreparesEachStatementOnce,
    // does not carry the ids of the first.
    void selecionar(const QList<qlonglong> &ids)
    {
        LimpaClausulaIn(1);
        for (qlonglong id : ids)
            InsereClausulaIn(1, id);
    }

    // The console's selected CT-e, in the order of their ids.
    std::unique_ptr<TQuery> selecao(const QList<qlonglong> &ids)
    {
        selecionar(ids);
        // The caller owns the open query and must keep it alive for the whole send, which receives
        // it by reference. The ordering by id is what lets the tests expect the batch text and the
        // log lines in a fixed sequence, whatever order the ids were listed in.
        auto q = std::make_unique<TQuery>();
        q->SQL.Add(QStringLiteral("select id_cte, numero_documento, chave_acesso from kaldo_fis.cte"
                                  " where id_cte in (select numero from kaldo.clausula_in where chave = 1) order by id_cte"));
        q->Open();
        return q;
    }

    // Describes what the manager holds for a CT-e, keyed by the same access key the row has. The
    // status is the manager's word, such as REJEITADA, not the one-letter status of the row. The
    // XML is left unset, so a case that depends on its content fills it in.
    FakeManager::Documento documento(qlonglong id, const QString &situacaoManager, const QString &motivo,
                                     const QString &cstat = QStringLiteral("100"))
    {
        FakeManager::Documento d;
        d.chave = chave(id);
        // The id is padded to five digits, which keeps the protocol at fifteen: 2002 gives
        // 135260000002002.
        d.protocolo = QStringLiteral("1352600000%1").arg(id, 5, 10, QLatin1Char('0'));
        d.cstat = cstat;
        d.motivo = motivo;
        d.situacao = situacaoManager;
        d.dtAutorizacao = QStringLiteral("05/11/2026 10:41:07");
        d.numero = QString::number(id);
        d.serie = QStringLiteral("1");
        return d;
    }

    // Takes the value of the first form field of the post, which holds the whole TX2 text. The
    // lookups use value() rather than at(), so an index past the last post does not stop the run
    // with an assertion and the comparison in the test reports the difference.
    QString envioDecodificado(int i = 0)
    {
        const auto envios = manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/envia"));
        return FakeManager::fields(envios.value(i).body).value(0).second;
    }

    // Updates of kaldo_fis.cte to a status fail for the CT-e named.
    void falharAtualizacao(qlonglong id, const QString &para)
    {
        // The trigger runs before the update and raises, so PostgreSQL aborts that statement and
        // the error text reaches the writer under test. It matches one id and one target status,
        // leaving other changes of the same CT-e and other CT-e in the batch untouched. Only the
        // function is created with "or replace": a second call on the same database would stop at
        // the existing trigger.
        db->exec(QStringLiteral(
                     "create or replace function public.falha_forcada() returns trigger language plpgsql as"
                     " $$ begin if new.id_cte = %1 and new.situacao = '%2' then raise exception 'falha forçada'; end if;"
                     " return new; end $$;"
                     "create trigger falha_forcada before update on kaldo_fis.cte for each row execute function public.falha_forcada()")
                     .arg(id)
                     .arg(para));
    }

    // Records the replication mode each status change of a CT-e ran in.
    void registrarReplicacao()
    {
        // The mode is read inside the trigger, while the status update is still running, because
        // the writers are expected to have switched it off again by the time a test can query it.
        // Inserts do not fire it, so the row a case creates adds no record. The record belongs to
        // the writer's transaction and disappears if that is rolled back.
        db->exec(QStringLiteral(
            "create table public.replicacao_vista (id_cte bigint, situacao text, modo smallint);"
            "create function public.registra_replicacao() returns trigger language plpgsql as"
            " $$ begin insert into public.replicacao_vista values (new.id_cte, new.situacao, kaldo_pkg_rpl.replication_mode());"
            " return new; end $$;"
            "create trigger registra_replicacao after update of situacao on kaldo_fis.cte for each row"
            " execute function public.registra_replicacao()"));
    }

private Q_SLOTS:
    // QTest calls this once before the first init, so the variable is already in the process
    // environment when any TEnvioCTe is built.
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-33"); }

    // The order matters: the database must exist before the port can be written to it, and the
    // manager must be listening before its port is known. The client is then configured from the
    // same parameters query the program uses, and the sender is built last on that configured
    // client.
    void init()
    {
        db = bancoCTe();
        manager = std::make_unique<FakeManager>();
        envioManager = std::make_unique<FakeManagerEnvio>(*manager, FakeManagerEnvio::CTe());
        impressao = std::make_unique<FakeManagerImpressao>(*manager);
        // The fake's port is only known at run time, so it goes into the parameters row before the
        // query below reads it. Opened earlier, the query would give the client the port stored by
        // the fixture.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(manager->port()));
        client = std::make_unique<ManagerClient>();
        TQuery q;
        q.SQL.SetText(SqlParametrosEdoc());
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(1);
        q.Open();
        client->configurar(ManagerSettingsDe(q), QVariant());
        log.clear();
        envio = std::make_unique<TEnvioCTe>(*client, log.gravador());
        // Position 0 is the normal mode, stored in the row as forma_emissao 1. Cases that need
        // contingency replace it before sending.
        envio->formaEmissao = formaEmissaoCTe(0);
        // The value chooses the road: "3.00" sends one batch, "4.00" one post per CT-e. A case for
        // the other layout sets it again before calling enviarLoteCTe.
        envio->versaoCteModal = QStringLiteral("3.00");
    }

    // Releases in the reverse order of init: the sender before the client it was built on, the
    // fakes before the manager they answer through, and the database last.
    void cleanup()
    {
        envio.reset();
        client.reset();
        impressao.reset();
        envioManager.reset();
        manager.reset();
        db.reset();
    }

    void batchPostsOnceAndReadsTheBatchBack()
    {
        for (qlonglong id : {2001, 2002, 2003})
            cteCompleto(*db, id, QStringLiteral("3.00"));
        // Only the rejected CT-e needs a stored document. The fake authorises those it was told
        // nothing about, which is how 2001 and 2003 end as A.
        manager->store(documento(2002, QStringLiteral("REJEITADA"), QStringLiteral("Rejeição: IE não cadastrada"),
                                 QStringLiteral("230")));
        auto sel = selecao({2001, 2002, 2003});
        envio->enviarLoteCTe(*sel);

        QCOMPARE(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/envia")).size(), 1);
        // The batch number is made during the send, so the test takes it from what the manager
        // received and uses it twice: in the expected header and in the filter of the consult.
        const QString lote = envioManager->lotes().value(0);
        QVERIFY(!lote.isEmpty());
        // The expected post is five header lines followed by the TX2 stored in each row, in id
        // order and with nothing between them. Comparing with arquivo_tx2 also proves that the
        // text kept in the database is the text that was sent.
        QString esperado = QStringLiteral("incluirenviCTe\r\nidLote=%1\r\nversao=3.00\r\nsalvarenviCTe\r\nFormato=tx2\r\n").arg(lote);
        for (qlonglong id : {2001, 2002, 2003})
            esperado += colunaCTe(*db, id, QStringLiteral("arquivo_tx2")).toString();
        QCOMPARE(envioDecodificado(), esperado);

        const auto consultas = manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/consulta"));
        QCOMPARE(consultas.size(), 1);
        QCOMPARE(consultas.first().queryValue(QStringLiteral("Campos")), kCamposLote);
        QCOMPARE(consultas.first().queryValue(QStringLiteral("Visao")), QStringLiteral("TspdCTe"));
        // The consult asks by batch and not by key, so one request brings back the answers of all
        // three CT-e.
        QCOMPARE(consultas.first().queryValue(QStringLiteral("Filtro")), QStringLiteral("lote=") + lote);

        QCOMPARE(situacao(2001), QStringLiteral("A"));
        QCOMPARE(situacao(2003), QStringLiteral("A"));
        QCOMPARE(colunaCTe(*db, 2001, QStringLiteral("numero_protocolo")).toString(), manager->document(chave(2001)).protocolo);
        QVERIFY(colunaCTe(*db, 2001, QStringLiteral("data_autorizacao")).toDateTime().isValid());
        // The XML of the batch consult, cut after its closing tag.
        QCOMPARE(colunaCTe(*db, 2001, QStringLiteral("arquivo_cte")).toString(), manager->document(chave(2001)).xml);
        // A rejection during a send leaves the CT-e in processing.
        QCOMPARE(situacao(2002), QStringLiteral("P"));
        // During a send a rejected CT-e stays in the manager; discarding it is left to the
        // resolve.
        QVERIFY(envioManager->descartadas().isEmpty());
        const QString usuario = db->scalar(QStringLiteral("select upper(session_user)")).toString();
        QCOMPARE(colunaCTe(*db, 2002, QStringLiteral("usuario_transmissao")).toString(), usuario);
        QCOMPARE(colunaCTe(*db, 2001, QStringLiteral("forma_emissao")).toInt(), 1);

        // Only the first five lines have a fixed sequence worth comparing: the heading, three CT-e
        // and the wait for the answer. The result lines are looked up by text and colour below.
        QCOMPARE(log.textos().mid(0, 5),
                 (QStringList{QStringLiteral("Montando lote de envio CTe..."), QStringLiteral("CTe 2001 adicionado ao lote."),
                              QStringLiteral("CTe 2002 adicionado ao lote."), QStringLiteral("CTe 2003 adicionado ao lote."),
                              QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ")}));
        QVERIFY(log.logou(QStringLiteral("CTe: 2001 : Resultado: 100  Autorizado o uso do CT-e"), kVerde));
        QVERIFY(log.logou(QStringLiteral("CTe: 2002 : Resultado: 230  Rejeição: IE não cadastrada"), kVermelho));
    }

    // The payer's billing e-mails, the observations and the batch's version
    // setting typed with line breaks, the delimiter and recipient
    // separators: the manager receives the lines, fields and recipients of
    // a clean CT-e.
    void typedValuesReachTheManagerWhole_data() { TX2Recebido::Quebras(); }

    void typedValuesReachTheManagerWhole()
    {
        QFETCH(QString, quebra);
        cteCompleto(*db, 2201, QStringLiteral("3.00"));
        cteCompleto(*db, 2202, QStringLiteral("3.00"));
        // Gives the second CT-e a payer of its own, so that 2201 stays clean and serves as the
        // model for 2202. Payer 35 is copied through a temporary table, which carries over the
        // remaining columns without naming them, and only the id and the code change. E-mail 11
        // gets a filler value here and its real one through the bound parameter below.
        db->exec(QStringLiteral(
            "create temporary table tomador as select * from kaldo_ven.entidade where id_entidade = 35;"
            "update tomador set id_entidade = 36, codigo_entidade = 360;"
            "insert into kaldo_ven.entidade select * from tomador;"
            "insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
            " (11, 36, 'FA', 'x'), (12, 36, 'FA', 'contas@tomadora.test');"
            "update kaldo_fis.cte set tomador_id_entidade = 36 where id_cte = 2202"));
        const QString digitado = TX2Recebido::Digitado(QStringLiteral("faturamento@tomadora.test"), quebra);
        // Written through a bound parameter, so line breaks and delimiters reach the column as
        // typed, without any SQL quoting in between.
        TX2Recebido::Gravar(QStringLiteral("update kaldo_ven.entidade_email set email = :valor where id_entidade_email = 11"),
                            digitado);
        TX2Recebido::Gravar(QStringLiteral("update kaldo_fis.cte set observacoes_gerais = :valor where id_cte = 2202"),
                            digitado);
        // The version is written into the batch header, so a break typed in this setting could add
        // header lines just as one in a row's value could add fields.
        envio->versaoCteModal = TX2Recebido::Digitado(QStringLiteral("3.00"), quebra);
        auto sel = selecao({2201, 2202});
        envio->enviarLoteCTe(*sel);

        const TX2Recebido recebido(envioDecodificado());
        QVERIFY(recebido.soCRLF());
        QVERIFY2(recebido.forjadas().isEmpty(), qPrintable(recebido.forjadas().join('\n')));
        // The header is incluirenviCTe, idLote, versao, salvarenviCTe and Formato, at indexes 0 to
        // 4. A break that survived in the version would push Formato to 5 or further.
        QCOMPARE(recebido.linhas().indexOf(QStringLiteral("Formato=tx2")), 4);
        const QList<TX2Recebido> blocos = recebido.blocos(QStringLiteral("incluirCTe"));
        QCOMPARE(blocos.size(), 2);
        // The same names in the same order in both blocks means that no typed value opened a field
        // of its own or swallowed the next one.
        QCOMPARE(blocos.at(1).nomes(), blocos.at(0).nomes());
        static const QRegularExpression destinatario(QStringLiteral("[,;]"));
        // Both payers have two billing addresses. A comma or semicolon left inside the typed
        // address would split into a third recipient.
        for (const TX2Recebido &bloco : blocos)
            QCOMPARE(bloco.valores(QStringLiteral("emaildestinatario")).value(0).split(destinatario).size(), 2);
        // The typed text must survive as part of the observation's value. Dropping it would pass
        // the checks on names and lines but lose what the user wrote.
        QVERIFY(blocos.at(1).valores(QStringLiteral("xObs_87")).value(0).contains(QLatin1String("SALVARFORJADO")));
        QCOMPARE(situacao(2202), QStringLiteral("A"));
    }

    void contingencyModeIsStoredWithItsReason()
    {
        cteCompleto(*db, 2004, QStringLiteral("3.00"));
        // Position 1 with a reason is the contingency choice. It is stored as forma_emissao 5,
        // together with the reason and the moment it was applied, where position 0 stores 1.
        envio->formaEmissao = formaEmissaoCTe(1, QStringLiteral("Sem sinal"));
        auto sel = selecao({2004});
        envio->enviarLoteCTe(*sel);
        QCOMPARE(colunaCTe(*db, 2004, QStringLiteral("forma_emissao")).toInt(), 5);
        QCOMPARE(colunaCTe(*db, 2004, QStringLiteral("contingencia_justificativa")).toString(), QStringLiteral("Sem sinal"));
        QVERIFY(colunaCTe(*db, 2004, QStringLiteral("contingencia_data")).toDateTime().isValid());
    }

    // Covers two ways an answer could land on the wrong CT-e or stop the others: a line for an
    // unknown key, and a database failure on the first CT-e of the batch.
    void answerLinesFindTheirCTeByKey()
    {
        for (qlonglong id : {2005, 2006, 2007})
            cteCompleto(*db, id, QStringLiteral("3.00"));
        // One line names a key nobody selected; the writer of the first CT-e fails.
        envioManager->script(QStringLiteral("lote"), [](const QString &, const QString &padrao) {
            // The foreign line goes before the fake's own lines. Code that paired answers with the
            // selection by position would give this one to 2005 and shift the rest by one.
            return QStringLiteral("1|35261112345678000195570010000099991000099997|100|Autorizado|AUTORIZADA|||||9999|1||\r\n")
                   + padrao;
        });
        falharAtualizacao(2005, QStringLiteral("A"));
        auto sel = selecao({2005, 2006, 2007});
        envio->enviarLoteCTe(*sel);
        QCOMPARE(situacao(2005), QStringLiteral("P"));
        // Inside a batch the failure becomes a red progress line instead of an exception, so the
        // loop goes on and 2006 and 2007 are still authorised. 2005 keeps P and can be settled
        // later by a resolve.
        QVERIFY(log.logou(QStringLiteral("Problemas ao setar a CTe para Autorizada\rfalha forçada"), kVermelho));
        QCOMPARE(situacao(2006), QStringLiteral("A"));
        QCOMPARE(situacao(2007), QStringLiteral("A"));
        QVERIFY(!log.textos().join(QLatin1Char('\n')).contains(QLatin1String("9999")));
    }

    void aCTeTheChecksKeepOutStaysOutOfTheBatch()
    {
        cteCompleto(*db, 2008, QStringLiteral("2.00"));
        cteCompleto(*db, 2009, QStringLiteral("2.00"));
        // The changed capacity makes 2008 fail the checks made before the send, while 2009 has the
        // same layout and passes. The failing CT-e must leave no trace: status D, no stored TX2,
        // no key in the post and no "added" line.
        db->exec(QStringLiteral("update kaldo_fis.cte_veiculo set capacidade_kg = 1234567 where id_cte = 2008"));
        auto sel = selecao({2008, 2009});
        envio->enviarLoteCTe(*sel);
        QCOMPARE(situacao(2008), QStringLiteral("D"));
        QVERIFY(colunaCTe(*db, 2008, QStringLiteral("arquivo_tx2")).isNull());
        QCOMPARE(situacao(2009), QStringLiteral("A"));
        QVERIFY(!envioDecodificado().contains(chave(2008)));
        QVERIFY(!log.textos().contains(QStringLiteral("CTe 2008 adicionado ao lote.")));
    }

    void nothingToPostPostsNothing()
    {
        cteCompleto(*db, 2010, QStringLiteral("2.00"));
        db->exec(QStringLiteral("update kaldo_fis.cte_veiculo set uf = 'XY' where id_cte = 2010"));
        auto sel = selecao({2010});
        envio->enviarLoteCTe(*sel);
        // With its only CT-e refused, the batch is empty. Neither the post nor the consult may go
        // out, since there is no batch number to ask about.
        QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/envia")).isEmpty());
        QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/consulta")).isEmpty());
    }

    // The row is already in P when the connection drops, so that status is written before the
    // post. After a lost answer nobody knows whether the manager took the CT-e; P keeps it out of
    // typing until a resolve finds out.
    void aDroppedPostLeavesTheCTeInProcessing()
    {
        cteCompleto(*db, 2011, QStringLiteral("3.00"));
        manager->peer().fail(QStringLiteral("/ManagerAPIWeb/cte/envia"), FakePeer::Failure::Drop);
        auto sel = selecao({2011});
        QVERIFY_THROWS_EXCEPTION(Exception, envio->enviarLoteCTe(*sel));
        QCOMPARE(situacao(2011), QStringLiteral("P"));
    }

    // The refusal comes before any status change, so the CT-e is still in D and can be sent again
    // once the setting is off.
    void automaticNumberingRefusesAtOnce()
    {
        cteCompleto(*db, 2012, QStringLiteral("3.00"));
        manager->setNumeroAutomatico(QStringLiteral("1"));
        auto sel = selecao({2012});
        try {
            envio->enviarLoteCTe(*sel);
            QFAIL("no exception");
        } catch (const Exception &e) {
            // The message is compared in full, so its spelling, its blanks and its carriage
            // returns are all part of what the code must keep.
            QCOMPARE(e.Message(), QStringLiteral("Atenção! Operação não permitida!\r    O ducumento CT-e está com numeração\r"
                                                 "      automática ativa no ManagerEdoc."));
        }
        QCOMPARE(situacao(2012), QStringLiteral("D"));
    }

    void layout4PostsEachCTeInTheGridsOrder()
    {
        envio->versaoCteModal = QStringLiteral("4.00");
        for (qlonglong id : {2013, 2014, 2015, 2016})
            cteCompleto(*db, id, QStringLiteral("4.00"));
        // A rejection for the first CT-e posted shows that the loop carries on to the next one
        // after an answer that is not an authorisation.
        manager->store(documento(2015, QStringLiteral("REJEITADA"), QStringLiteral("Rejeição: duplicidade de chave"),
                                 QStringLiteral("204")));
        // The checks keep 2016 out (layout C carries no vehicle state to check).
        db->exec(QStringLiteral("update kaldo_fis.cte set icms_base_calculo = null where id_cte = 2016"));
        auto sel = selecao({2013, 2014, 2015, 2016});
        // The grid shows 2016, 2015, then 2013; 2014 is not in the grid.
        envio->enviarLoteCTe(*sel, {2016, 2015, 9999, 2013});

        const auto envios = manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/envia"));
        // Four CT-e are selected and four ids are in the grid, yet only two posts go out: 2016
        // fails the checks, 9999 is not selected and 2014 is not in the grid. What remains is 2015
        // and then 2013, the grid's order and not that of the ids.
        QCOMPARE(envios.size(), 2);
        // A single send carries only the format line before the TX2, without the batch number,
        // version and save lines of the "3.00" header.
        QCOMPARE(envioDecodificado(0), QStringLiteral("Formato=tx2\r\n") + colunaCTe(*db, 2015, QStringLiteral("arquivo_tx2")).toString());
        QCOMPARE(envioDecodificado(1), QStringLiteral("Formato=tx2\r\n") + colunaCTe(*db, 2013, QStringLiteral("arquivo_tx2")).toString());
        // Only an authorised answer is applied.
        QCOMPARE(situacao(2013), QStringLiteral("A"));
        QVERIFY(colunaCTe(*db, 2013, QStringLiteral("arquivo_cte")).toString().contains(chave(2013)));
        QCOMPARE(situacao(2015), QStringLiteral("P"));
        QCOMPARE(situacao(2014), QStringLiteral("D"));
        QCOMPARE(situacao(2016), QStringLiteral("D"));
        QVERIFY(log.textos().contains(QStringLiteral("CTe 2015 enviado a SEFAZ.")));
        QVERIFY(log.textos().contains(QStringLiteral("CTe 2015 aguardando retorno da SEFAZ")));
        QVERIFY(!log.textos().contains(QStringLiteral("CTe 2016 enviado a SEFAZ.")));
        QVERIFY(!log.textos().contains(QStringLiteral("Montando lote de envio CTe...")));
    }

    // ---- Writers -------------------------------------------------------

    void authorisedWithItsDate()
    {
        // Starts in P because the writer, called without a second argument, changes a CT-e that is
        // in processing.
        cte(*db, 2020, QStringLiteral("3.00"), QStringLiteral("situacao = 'P'"));
        TRetornoManager r;
        r.id_documento = 2020;
        r.situacao = QStringLiteral("A");
        r.protocolo = QStringLiteral("135260000000777");
        r.dataAutorizacao = QStringLiteral("05/11/2026 10:41:07");
        envio->setarSituacaoCTeAutorizada(r);
        QCOMPARE(situacao(2020), QStringLiteral("A"));
        // The manager's date is day first: 05/11/2026 is 5 November, not 11 May.
        QCOMPARE(colunaCTe(*db, 2020, QStringLiteral("data_autorizacao")).toDateTime(),
                 QDateTime(QDate(2026, 11, 5), QTime(10, 41, 7)));
        QCOMPARE(colunaCTe(*db, 2020, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("135260000000777"));
        // Only an authorised answer authorises; an empty date is NULL.
        r.situacao = QStringLiteral("P");
        r.protocolo = QStringLiteral("outro");
        // The protocol "outro" exists only to show the call did nothing: had the writer run for an
        // answer in P, it would have replaced the number stored above.
        envio->setarSituacaoCTeAutorizada(r);
        QCOMPARE(colunaCTe(*db, 2020, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("135260000000777"));
        r.situacao = QStringLiteral("A");
        r.dataAutorizacao.clear();
        // The row is authorised by now: the writer changes it from what it read.
        envio->setarSituacaoCTeAutorizada(r, QStringLiteral("A"));
        QVERIFY(colunaCTe(*db, 2020, QStringLiteral("data_autorizacao")).isNull());
    }

    // A denial has two parts with opposite needs: the status change runs with the replication mode
    // on, the call to the fiscal package with it off. Both are recorded as they happen, and the
    // mode must be off again at the end.
    void deniedInReplicationMode()
    {
        registrarReplicacao();
        cte(*db, 2021, QStringLiteral("3.00"), QStringLiteral("situacao = 'P'"));
        envio->setarSituacaoCTeDenegado(2021);
        QCOMPARE(situacao(2021), QStringLiteral("G"));
        QCOMPARE(db->scalar(QStringLiteral("select modo from public.replicacao_vista where id_cte = 2021 and situacao = 'G'")).toInt(), 1);
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
        // The package is called with type G, and replicacao = 0 shows that the mode was not
        // switched on around the call.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis_pkg_cte.cancelar_cte_chamada"
                                           " where id_cte = 2021 and tipo = 'G' and replicacao = 0")).toInt(), 1);
    }

    void aFailingDenialLeavesNothingAndTheModeOff()
    {
        cte(*db, 2022, QStringLiteral("3.00"), QStringLiteral("situacao = 'P'"));
        // An id in this table makes the package's cancel routine fail for that CT-e, which stops
        // the denial halfway.
        db->exec(QStringLiteral("insert into kaldo_fis_pkg_cte.cancelar_cte_falha values (2022)"));
        try {
            envio->setarSituacaoCTeDenegado(2022);
            QFAIL("no exception");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().startsWith(QLatin1String("Problemas ao setar a CTe para Denegada\r")), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("Não foi possível cancelar o CTe 2022")), qPrintable(e.Message()));
        }
        // The failure must undo the whole operation: the status is back to P, the mode is off and
        // no package call remains recorded. A mode left on would affect the later work of the same
        // session.
        QCOMPARE(situacao(2022), QStringLiteral("P"));
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis_pkg_cte.cancelar_cte_chamada")).toInt(), 0);
    }

    void cancelledFromAConsult_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("chamadas");
        // The type decides whether the fiscal package runs: R calls it once, N does not call it.
        // The status, the XML, the date and the replication mode come out the same for both.
        QTest::newRow("found cancelled (R)") << "R" << 1;
        QTest::newRow("the console's own (N)") << "N" << 0;
    }

    void cancelledFromAConsult()
    {
        QFETCH(QString, tipo);
        QFETCH(int, chamadas);
        registrarReplicacao();
        cte(*db, 2023, QStringLiteral("3.00"), QStringLiteral("situacao = 'P'"));
        FakeManager::Documento d = documento(2023, QStringLiteral("CANCELADA"), QStringLiteral("Cancelamento homologado"),
                                             QStringLiteral("135"));
        d.dtCancelamento = QStringLiteral("06/11/2026 08:15:00");
        // The extra element after the closing tag must not be stored: the writer cuts the
        // manager's text at the end of procEventoCTe.
        d.xmlCancelamento = QStringLiteral("<procEventoCTe><evento chave=\"%1\"/></procEventoCTe><lixo/>").arg(chave(2023));
        manager->store(d);
        envio->setarSituacaoCTeCancelado(2023, chave(2023), tipo);
        QCOMPARE(situacao(2023), QStringLiteral("C"));
        QCOMPARE(colunaCTe(*db, 2023, QStringLiteral("xml_cancelamento")).toString(),
                 QStringLiteral("<procEventoCTe><evento chave=\"%1\"/></procEventoCTe>").arg(chave(2023)));
        QCOMPARE(colunaCTe(*db, 2023, QStringLiteral("data_cancelamento")).toDateTime(),
                 QDateTime(QDate(2026, 11, 6), QTime(8, 15)));
        QCOMPARE(db->scalar(QStringLiteral("select modo from public.replicacao_vista where id_cte = 2023 and situacao = 'C'")).toInt(), 1);
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis_pkg_cte.cancelar_cte_chamada"
                                           " where id_cte = 2023 and tipo = 'C'")).toInt(),
                 chamadas);
    }

    // Here the cancellation arrives as the answer to a batch send and not through a direct call of
    // the writer. The package must still run exactly once, although the road writes P first and C
    // afterwards.
    void aCancelledAnswerRunsTheFiscalPackageOnce()
    {
        cteCompleto(*db, 2024, QStringLiteral("3.00"));
        FakeManager::Documento d = documento(2024, QStringLiteral("CANCELADA"), QStringLiteral("Cancelamento homologado"),
                                             QStringLiteral("135"));
        d.xmlCancelamento = QStringLiteral("<procEventoCTe/>");
        manager->store(d);
        auto sel = selecao({2024});
        envio->enviarLoteCTe(*sel);
        QCOMPARE(situacao(2024), QStringLiteral("C"));
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis_pkg_cte.cancelar_cte_chamada where id_cte = 2024"))
                     .toInt(),
                 1);
        // The line of a cancelled answer carries only the text; the code 135 is left out, unlike
        // the lines for authorised and rejected CT-e.
        QVERIFY(log.logou(QStringLiteral("CTe: 2024 : Resultado: Cancelamento homologado"), kVerde));
    }

    void typingAfterADiscard_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("erro");
        QTest::newRow("discarded") << "" << "";
        // A manager that no longer has the key counts as discarded, so the CT-e goes back to
        // typing. Any other exception reply becomes an error made of the lead text, the
        // exception's name and its message, with the bars turned into blanks.
        QTest::newRow("the manager no longer has it")
            << "EXCEPTION|EspdManCTeNotFoundException|A chave não foi encontrada" << "";
        QTest::newRow("another failure") << "EXCEPTION|EspdManException|Serviço indisponível"
                                         << "Problemas ao descartar CTe do Manager e-Doc!EspdManException Serviço indisponível";
    }

    void typingAfterADiscard()
    {
        QFETCH(QString, resposta);
        QFETCH(QString, erro);
        cte(*db, 2025, QStringLiteral("3.00"), QStringLiteral("situacao = 'P', forma_emissao = 5"));
        manager->store(documento(2025, QStringLiteral("REJEITADA"), QStringLiteral("Rejeição")));
        if (!resposta.isEmpty())
            envioManager->script(QStringLiteral("descarta"), [resposta](const QString &, const QString &) { return resposta; });
        TRetornoManager r;
        r.id_documento = 2025;
        r.chaveAcesso = chave(2025);
        r.situacao = QStringLiteral("D");
        r.xmlDestinatario = QStringLiteral("<cteProc/>");
        try {
            // The second argument tells a resolve (true) from a send (false). Only the resolve may
            // discard the CT-e and return it to typing.
            envio->aplicarRetornoCTe(r, true);
            QVERIFY(erro.isEmpty());
            QCOMPARE(situacao(2025), QStringLiteral("D"));
            // Typing also clears the contingency: forma_emissao goes from 5 back to 1, so the next
            // send starts from the normal mode.
            QCOMPARE(colunaCTe(*db, 2025, QStringLiteral("forma_emissao")).toInt(), 1);
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), erro);
            // The discard comes before the status change. If it fails, the CT-e stays in P,
            // because the manager still holds a document that a new send under the same key would
            // meet.
            QCOMPARE(situacao(2025), QStringLiteral("P"));
        }
        // Checked for all three rows: the request reached the manager even where its scripted
        // reply was an exception.
        QCOMPARE(envioManager->descartadas(), QStringList{chave(2025)});
        // During a send a 'D' answer changes nothing.
        cte(*db, 2026, QStringLiteral("3.00"), QStringLiteral("situacao = 'P'"));
        r.id_documento = 2026;
        envio->aplicarRetornoCTe(r, false);
        QCOMPARE(situacao(2026), QStringLiteral("P"));
    }

    void leadTextsOfTheWriters_data()
    {
        QTest::addColumn<QString>("para");
        QTest::addColumn<QString>("lead");
        QTest::newRow("processing") << "P" << "Problemas ao setar a CTe em processamento\r";
        QTest::newRow("typing") << "D" << "Problemas ao setar a CTe em digitação\r";
        QTest::newRow("cancelled") << "C" << "Problemas ao setar a CTe Cancelado\r";
    }

    void leadTextsOfTheWriters()
    {
        QFETCH(QString, para);
        QFETCH(QString, lead);
        // In processing: the status each writer's operation reads.
        cte(*db, 2027, QStringLiteral("3.00"), QStringLiteral("situacao = 'P'"));
        // Needed by the cancelled row only: that writer consults the manager before it changes the
        // CT-e, and the document lets it get as far as the update that fails.
        manager->store(documento(2027, QStringLiteral("CANCELADA"), QStringLiteral("Cancelado")));
        falharAtualizacao(2027, para);
        try {
            if (para == QLatin1String("P"))
                envio->setarSituacaoCTeProcessamento(2027);
            else if (para == QLatin1String("D"))
                envio->setarSituacaoCTeDigitacao(2027);
            else
                envio->setarSituacaoCTeCancelado(2027, chave(2027), QStringLiteral("R"));
            QFAIL("no exception");
        } catch (const Exception &e) {
            // The lead text comes first and the database's own message follows, so the user sees
            // which step failed as well as why.
            QVERIFY2(e.Message().startsWith(lead), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("falha forçada")), qPrintable(e.Message()));
        }
        // For the "processing" row the CT-e was in P already. The trigger fires all the same,
        // since PostgreSQL runs it for an update that leaves the value unchanged.
        QCOMPARE(situacao(2027), QStringLiteral("P"));
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis_pkg_cte.cancelar_cte_chamada")).toInt(), 0);
    }

    // The XML reply can be an exception text instead of a document. That text must not replace an
    // authorised XML already in the row; a row that has none receives two blanks.
    void storedXmlIsKeptAgainstAnExceptionReply()
    {
        cte(*db, 2028, QStringLiteral("3.00"), QStringLiteral("situacao = 'P', arquivo_cte = '<cteProc>autorizado</cteProc>'"));
        cte(*db, 2029, QStringLiteral("3.00"), QStringLiteral("situacao = 'P'"));
        TRetornoManager r;
        r.situacao = QStringLiteral("P");
        for (qlonglong id : {2028, 2029}) {
            // Neither key is known to the manager: cte/xml answers an EXCEPTION.
            r.id_documento = double(id);
            r.chaveAcesso = chave(id);
            envio->gravarXMLCTe(r);
        }
        QCOMPARE(colunaCTe(*db, 2028, QStringLiteral("arquivo_cte")).toString(), QStringLiteral("<cteProc>autorizado</cteProc>"));
        QCOMPARE(colunaCTe(*db, 2029, QStringLiteral("arquivo_cte")).toString(), QStringLiteral("  "));
        // A failed request leaves the XML alone.
        manager->peer().fail(QStringLiteral("/ManagerAPIWeb/cte/xml"), FakePeer::Failure::Status, 1, 500);
        r.id_documento = 2028;
        envio->gravarXMLCTe(r);
        QCOMPARE(colunaCTe(*db, 2028, QStringLiteral("arquivo_cte")).toString(), QStringLiteral("<cteProc>autorizado</cteProc>"));
    }

    void progressLineOfAnAnswer_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QColor>("cor");
        // The rows differ in two things, the colour and whether the code is shown. P changes both
        // with the issue mode: in FS-DA it is green and without the code, otherwise red and with
        // it.
        QTest::newRow("A") << "A" << "Normal" << "CTe: 12 : Resultado: 100  Motivo" << kVerde;
        QTest::newRow("P") << "P" << "Normal" << "CTe: 12 : Resultado: 100  Motivo" << kVermelho;
        QTest::newRow("P FS-DA") << "P" << "FS-DA" << "CTe: 12 : Resultado: Motivo" << kVerde;
        QTest::newRow("C") << "C" << "Normal" << "CTe: 12 : Resultado: Motivo" << kVerde;
        QTest::newRow("D") << "D" << "Normal" << "CTe: 12 : Resultado: 100  Motivo" << kVermelho;
        QTest::newRow("G") << "G" << "Normal" << "CTe: 12 : Resultado: 100  Motivo" << kVermelho;
        QTest::newRow("other") << "REGISTRADA" << "Normal" << "CTe: 12 : Resultado: 100  Motivo" << kPreto;
    }

    void progressLineOfAnAnswer()
    {
        QFETCH(QString, situacao);
        QFETCH(QString, modo);
        QFETCH(QString, texto);
        QFETCH(QColor, cor);
        TRetornoManager r;
        r.numero_documento = QStringLiteral("12");
        // The blanks around the code show that it is trimmed: " 100 " is printed as "100",
        // followed by the two blanks that separate it from the text.
        r.codigoRetorno = QStringLiteral(" 100 ");
        r.descricaoRetorno = QStringLiteral("Motivo");
        r.situacao = situacao;
        r.descricaoFormaEmissao = modo;
        envio->exibirRetornoCTe(r);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().texto, texto);
        QCOMPARE(log.first().cor, cor);
    }

    // ---- Resolve -------------------------------------------------------

    void resolve_data()
    {
        // Each row starts from a CT-e in P with forma_emissao 5. A result of D expects 1, because
        // going back to typing resets the mode; A and P expect the 5 to remain.
        QTest::addColumn<QString>("noManager");      // the consult's status word, empty: unknown
        QTest::addColumn<QString>("respostaResolve"); // empty: the fake's own
        QTest::addColumn<bool>("postou");
        QTest::addColumn<QString>("final");
        QTest::addColumn<int>("formaEmissao");
        QTest::addColumn<bool>("descartou");
        QTest::addColumn<QString>("linhaVermelha");
        // The consult already settles this one, so no resolve is posted. The rejected row below
        // ends the same way, apart from the discard and the return to typing.
        QTest::newRow("authorised: no resolve") << "AUTORIZADA" << "" << false << "A" << 5 << false << "";
        QTest::newRow("registered: posts, then applies") << "REGISTRADA" << "" << true << "A" << 5 << false << "";
        QTest::newRow("rejected: discarded, typing") << "REJEITADA" << "" << false << "D" << 1 << true << "";
        // A stopped SEFAZ is recognised by the code followed by its text. The CT-e is discarded
        // and goes back to typing, and the user sees the console's own wording in red. The row
        // with "OK|108|" shows that the number by itself is not enough.
        QTest::newRow("stopped without forecast")
            << "REGISTRADA" << "109|Servico Paralisado sem Previsao" << true << "D" << 1 << true
            << "SEFAZ: Serviço paralizado sem Previsão";
        QTest::newRow("stopped for now")
            << "REGISTRADA" << "108|Servico paralisado momentaneamente" << true << "D" << 1 << true
            << "SEFAZ: Serviço paralizado Momentaneamente";
        // The manager's answer keeps the CT-e registered: it waits for the next resolve.
        QTest::newRow("108 alone is no stop") << "REGISTRADA" << "OK|108|" << true << "P" << 5 << false << "";
        // There is nothing to discard when the manager has no such CT-e. In the next row the
        // failure says nothing of the kind, so the discard is still sent before the CT-e returns
        // to typing.
        QTest::newRow("manager does not know it")
            << "REGISTRADA" << "EXCEPTION|EspdManCTeHandleNotFoundException|Handle não encontrado" << true << "D" << 1
            << false << "EspdManCTeHandleNotFoundException Handle não encontrado";
        QTest::newRow("other failure")
            << "REGISTRADA" << "EXCEPTION|EspdManException|Erro interno" << true << "D" << 1 << true
            << "EspdManException Erro interno";
    }

    void resolve()
    {
        QFETCH(QString, noManager);
        QFETCH(QString, respostaResolve);
        QFETCH(bool, postou);
        QFETCH(QString, final);
        QFETCH(int, formaEmissao);
        QFETCH(bool, descartou);
        QFETCH(QString, linhaVermelha);
        // The contingency mode is set on purpose: starting from 1, the test could not tell whether
        // a return to typing resets it.
        cte(*db, 2030, QStringLiteral("3.00"), QStringLiteral("situacao = 'P', forma_emissao = 5"));
        FakeManager::Documento d = documento(2030, noManager,
                                             noManager == QLatin1String("REJEITADA") ? QStringLiteral("Rejeição: IE") : QString(),
                                             noManager == QLatin1String("AUTORIZADA") ? QStringLiteral("100") : QString());
        d.xml = QStringLiteral("<cteProc>%1</cteProc>").arg(chave(2030));
        manager->store(d);
        if (!respostaResolve.isEmpty())
            envioManager->script(QStringLiteral("resolve"),
                                 [respostaResolve](const QString &, const QString &) { return respostaResolve; });
        envio->resolverCTe(2030, chave(2030));

        const auto resolves = manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/resolve"));
        QCOMPARE(resolves.size(), postou ? 1 : 0);
        // The post carries one field, the key. An extra or renamed field fails this comparison.
        if (postou)
            QCOMPARE(FakeManager::fields(resolves.first().body),
                     (QList<QPair<QString, QString>>{{QStringLiteral("chaveNota"), chave(2030)}}));
        QCOMPARE(situacao(2030), final);
        QCOMPARE(colunaCTe(*db, 2030, QStringLiteral("forma_emissao")).toInt(), formaEmissao);
        QCOMPARE(envioManager->descartadas().isEmpty(), !descartou);
        if (!linhaVermelha.isEmpty())
            QVERIFY2(log.logou(linhaVermelha, kVermelho), qPrintable(log.textos().join(QLatin1Char('|'))));
        if (final == QLatin1String("A"))
            QVERIFY(colunaCTe(*db, 2030, QStringLiteral("arquivo_cte")).toString().contains(chave(2030)));
        // The consult is announced first in every row, including those that go on to post a
        // resolve, since its answer decides whether a post is needed.
        QCOMPARE(log.textos().first(), QStringLiteral("Consultando CTe ..."));
    }

    void resolvedTextWhenTheAnswerHasNone_data()
    {
        QTest::addColumn<QString>("noManager");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("final");
        QTest::newRow("denied") << QStringLiteral("DENEGADA")
                                << QStringLiteral("CTe Resolvido, faça as correções e transmita novamente")
                                << QStringLiteral("G");
        QTest::newRow("cancelled: nothing to correct") << QStringLiteral("CANCELADA")
                                                       << QStringLiteral("CTe Resolvido: o CTe está cancelado no Manager eDoc")
                                                       << QStringLiteral("C");
    }
    void resolvedTextWhenTheAnswerHasNone()
    {
        QFETCH(QString, noManager);
        QFETCH(QString, texto);
        QFETCH(QString, final);
        cte(*db, 2031, QStringLiteral("3.00"), QStringLiteral("situacao = 'P'"));
        // The reason is stored empty, so the text in the result can only be the one the resolve
        // supplies. It depends on the status found: a denied CT-e asks for corrections, a
        // cancelled one has nothing to correct.
        manager->store(documento(2031, noManager, QString(), QStringLiteral("110")));
        const TRetornoManager r = envio->resolverCTe(2031, chave(2031));
        QCOMPARE(r.descricaoRetorno, texto);
        QCOMPARE(situacao(2031), final);
    }

    // The reply is a list of name=value parts between bars, mixed with section names in brackets.
    // The parser drops a closing semicolon and the leading number of a service line, so "107
    // Servico em Operacao;" is read as "Servico em Operacao".
    void statusReply()
    {
        const TStatusServicoCTe s = lerStatusServicoCTe(QStringLiteral(
            "[Servico]|AMBIENTE=Homologação;|MODOATUAL=SVCSP|[Sefaz]|SCAN=108 Servico SCAN Paralisado|"
            "NORMAL=107 Servico em Operacao;|[Estatística]|Tempo=1"));
        QCOMPARE(s.ambiente, QStringLiteral("Homologação"));
        QCOMPARE(s.modo, QStringLiteral("SVCSP"));
        QCOMPARE(s.scan, QStringLiteral("Servico SCAN Paralisado"));
        QCOMPARE(s.sefaz, QStringLiteral("Servico em Operacao"));
        QCOMPARE(posicaoModoCTe(s.modo), 3);
        // The lookup is case sensitive: "Normal" is position 0, while "NORMAL" is not found and
        // gives -1. Callers have to handle -1 before using the result as a position.
        QCOMPARE(posicaoModoCTe(QStringLiteral("NORMAL")), -1);
        QCOMPARE(posicaoModoCTe(QStringLiteral("Normal")), 0);
        // Neither the section names nor the semicolons are required, and a part without an equals
        // sign, such as "x", is passed over.
        QCOMPARE(lerStatusServicoCTe(QStringLiteral("AMBIENTE=P|MODOATUAL=FSDA|x")).modo, QStringLiteral("FSDA"));
    }

    void oneRoadPreparesEachStatementOnce()
    {
        for (qlonglong id = 2040; id < 2046; ++id)
            cteCompleto(*db, id, QStringLiteral("3.00"));
        auto primeiro = selecao({2040, 2041});
        envio->enviarLoteCTe(*primeiro);
        // The first batch prepares what the road needs. The second has twice as many CT-e and must
        // leave the count unchanged, which rules out preparing again per CT-e as well as per
        // batch. This holds only while both batches use the same TEnvioCTe.
        const int preparados = envio->PrepareCount();
        auto segundo = selecao({2042, 2043, 2044, 2045});
        envio->enviarLoteCTe(*segundo);
        QCOMPARE(envio->PrepareCount(), preparados);
        for (qlonglong id = 2040; id < 2046; ++id)
            QCOMPARE(situacao(id), QStringLiteral("A"));
    }
};

QTEST_MAIN(TestCTeEnvio)
#include "tst_cteenvio.moc"
