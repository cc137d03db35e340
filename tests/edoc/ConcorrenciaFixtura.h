#pragma once
// Two users on one document. The other user's writes go through a session
// of its own and are committed at once, as another console's would be; the
// relay between this user's console and the manager runs them while this
// user's operation waits for the manager (RelayPeer::onRequest: before the
// manager acted; onAnswer: after it acted, before its answer is read). The
// other user's writes are those its writer makes (the kind's table and
// columns from TTipoDocumento); the state a test reads is the one the
// writers compare (EstadoDocumento: the status, and for P the operation
// that left it).
#include "edoc/U_eDoc.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/RotaDocumento.h"
#include "edoc/core/TravaResolucao.h"
#include "support/DbFixture.h"
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"
#include "support/FakeManagerEventos.h"
#include "support/FakePeer.h"
#include "support/RelayPeer.h"
#include "support/ScriptedDialogs.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <functional>
#include <memory>

namespace Concorrencia {

// A user's client of company 1's manager settings, on the port given (the
// relay's, or the manager's own for the other user).
inline void configurar(ManagerClient &client, int porta)
{
    TQuery q;
    q.SQL.SetText(SqlParametrosEdoc());
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(1);
    q.Open();
    ManagerSettings s = ManagerSettingsDe(q);
    s.edoc_porta = QString::number(porta);
    client.configurar(s, QVariant());
    client.timeoutMs = 600;
}

// An action of the relay that runs on the first request of its path only.
inline RelayPeer::Action umaVez(std::function<void()> acao)
{
    auto feita = std::make_shared<bool>(false);
    return [feita, acao = std::move(acao)](const FakePeer::Request &) {
        if (*feita)
            return;
        *feita = true;
        acao();
    };
}

// The other user's session on the test database.
class OutroUsuario
{
public:
    OutroUsuario(DbFixture &db, TTipoDocumento tipo) : m_db(db), m_conexao(db.newConnection()), m_tipo(std::move(tipo)) {}

    // The document's state as the writers compare it.
    QString estado(qlonglong id)
    {
        return m_db
            .scalar(QStringLiteral("select concat(coalesce(nullif(%1, ''), 'D'), case when %1 = 'P' then %2 end)"
                                   " from %3 where %4 = %5")
                        .arg(m_tipo.colunaSituacao, m_tipo.colunaOperacao, m_tipo.tabela, m_tipo.colunaId)
                        .arg(id))
            .toString();
    }
    void colocar(qlonglong id, const QString &estado)
    {
        executar(id, QStringLiteral("%1 = '%2', %3 = %4")
                         .arg(m_tipo.colunaSituacao, estado.left(1), m_tipo.colunaOperacao,
                              estado.size() > 1 ? QStringLiteral("'%1'").arg(estado.mid(1)) : QStringLiteral("null")),
                 QString());
    }

    // The other user's resolve, from the cancellation's P it read: the
    // status its consult found.
    int resolveu(qlonglong id, const QString &situacao, const QString &protocoloCancelamento = {})
    {
        return executar(id, atribuicoes(situacao, protocoloCancelamento),
                        QStringLiteral(" and %1 = 'P' and %2 = 'C'").arg(m_tipo.colunaSituacao, m_tipo.colunaOperacao));
    }
    // The other user's cancellation the manager accepted: its protocol,
    // whatever the row held, unless it holds the cancellation.
    int cancelou(qlonglong id, const QString &protocolo)
    {
        return executar(id, atribuicoes(QStringLiteral("C"), protocolo),
                        QStringLiteral(" and coalesce(%1, '') <> 'C'").arg(m_tipo.colunaSituacao));
    }
    // The other user's closure the manager accepted.
    int encerrou(qlonglong id, const QString &protocolo)
    {
        return executar(id,
                        QStringLiteral("%1 = 'E', %2 = null, numero_protocolo_encerramento = '%3'")
                            .arg(m_tipo.colunaSituacao, m_tipo.colunaOperacao, protocolo),
                        QStringLiteral(" and coalesce(%1, '') <> 'E'").arg(m_tipo.colunaSituacao));
    }
    // The other user's cancellation left without the manager's word.
    int semResposta(qlonglong id)
    {
        return executar(id, QStringLiteral("%1 = 'P', %2 = 'S'").arg(m_tipo.colunaSituacao, m_tipo.colunaOperacao),
                        QStringLiteral(" and coalesce(%1, '') <> 'C'").arg(m_tipo.colunaSituacao));
    }

    // The other user's resolve of the document is at the manager: it holds
    // the document's resolve lock (true when it got it) until liberar.
    bool resolvendo(qlonglong id)
    {
        QSqlQuery q(m_conexao);
        q.prepare(TTravaResolucao::SqlTentativa);
        q.bindValue(QStringLiteral(":tabela"), m_tipo.tabela);
        q.bindValue(QStringLiteral(":id"), id);
        if (!q.exec() || !q.next()) {
            QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
            return false;
        }
        return q.value(0).toBool();
    }
    void liberar() { QSqlQuery(m_conexao).exec(QStringLiteral("select pg_advisory_unlock_all()")); }

private:
    QString atribuicoes(const QString &situacao, const QString &protocoloCancelamento) const
    {
        QString sets = QStringLiteral("%1 = '%2', %3 = null").arg(m_tipo.colunaSituacao, situacao, m_tipo.colunaOperacao);
        if (!protocoloCancelamento.isEmpty())
            sets += QStringLiteral(", numero_protocolo_cancelamento = '%1'").arg(protocoloCancelamento);
        return sets;
    }
    // The rows the update changed; a failed one fails the test.
    int executar(qlonglong id, const QString &sets, const QString &condicao)
    {
        QSqlQuery q(m_conexao);
        const QString sql =
            QStringLiteral("update %1 set %2 where %3 = %4").arg(m_tipo.tabela, sets, m_tipo.colunaId).arg(id) + condicao;
        if (!q.exec(sql)) {
            QTest::qFail(qPrintable(q.lastError().text() + QStringLiteral(": ") + sql), __FILE__, __LINE__);
            return -1;
        }
        return q.numRowsAffected();
    }

    DbFixture &m_db;
    QSqlDatabase m_conexao;
    TTipoDocumento m_tipo;
};

// The cancellation's outcome at the manager.
inline const QString Aceita = QStringLiteral("aceita");        // accepted, its answer read
inline const QString Recusada = QStringLiteral("recusada");    // refused with the manager's EXCEPTION
inline const QString Perdida = QStringLiteral("perdida");      // accepted, its answer lost (connection closed)
inline const QString NaoChegou = QStringLiteral("naoChegou");  // lost before the manager (500 before)
inline const QString Ilegivel = QStringLiteral("ilegivel");    // accepted, its answer spoilt

// The races of a cancellation and a resolve, for every kind.
//
// The other user's resolve writes while this user's cancellation waits for
// the manager: quando "pedido" before the manager acted, "resposta" after;
// escrita what the resolve's consult read (A, or the cancellation C). The
// state after the cancellation (ilegivel: the kind's state of one whose
// answer came back spoilt) and after a later resolve.
inline void tabelaResolveDuranteCancelamento(const QString &ilegivel)
{
    QTest::addColumn<QString>("quando");
    QTest::addColumn<QString>("escrita");
    QTest::addColumn<QString>("desfecho");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<QString>("final");
    QTest::newRow("accepted; the resolve read it authorised before the manager acted")
        << "pedido" << "A" << Aceita << "C" << "C";
    QTest::newRow("accepted; the resolve read it authorised after the manager acted")
        << "resposta" << "A" << Aceita << "C" << "C";
    QTest::newRow("accepted; the resolve read the cancellation") << "resposta" << "C" << Aceita << "C" << "C";
    QTest::newRow("refused; the resolve read it authorised") << "pedido" << "A" << Recusada << "A" << "A";
    QTest::newRow("answer lost after the manager cancelled; the resolve read it authorised")
        << "pedido" << "A" << Perdida << "PS" << "C";
    QTest::newRow("answer lost after the manager cancelled; the resolve read the cancellation")
        << "resposta" << "C" << Perdida << "C" << "C";
    QTest::newRow("request lost before the manager; the resolve read it authorised")
        << "pedido" << "A" << NaoChegou << "PS" << "A";
    QTest::newRow("answer spoilt after the manager cancelled; the resolve read it authorised")
        << "pedido" << "A" << Ilegivel << ilegivel << "C";
}

// This user's resolve of a cancellation's P (PC) meets the cancellation's
// outcome between its consult and its write: consulta what its consult read
// (AUTORIZADA, or CANCELADA when the manager had cancelled), desfecho what
// the cancellation then wrote (Aceita: its C; Perdida: its answer lost after
// the manager cancelled; NaoChegou: lost before; Recusada: nothing). The
// state after the resolve and after a later one.
inline void tabelaCancelamentoDuranteResolve()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("desfecho");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<QString>("final");
    QTest::newRow("accepted after the consult read it authorised") << "AUTORIZADA" << Aceita << "C" << "C";
    QTest::newRow("accepted after the consult read the cancellation") << "CANCELADA" << Aceita << "C" << "C";
    QTest::newRow("answer lost after the manager cancelled") << "AUTORIZADA" << Perdida << "PS" << "C";
    QTest::newRow("request lost before the manager") << "AUTORIZADA" << NaoChegou << "PS" << "A";
    QTest::newRow("refused") << "AUTORIZADA" << Recusada << "A" << "A";
}

// Two users resolve one document the manager holds pending: the other
// user's resolve runs once this user's consult was answered. The manager's
// answer to the other's resolve: it authorises, or refuses (the document
// goes back to typing and is discarded); this user posts nothing.
inline void tabelaResolveDuranteResolve(bool comRecusa = true)
{
    QTest::addColumn<bool>("recusa");
    QTest::addColumn<QString>("depois");
    QTest::newRow("the other user's resolve authorised it") << false << "A";
    if (comRecusa)
        QTest::newRow("the other user's resolve sent it back to typing") << true << "D";
}

// ---- The races, for one kind -------------------------------------------

// What a kind gives the races: its document, the manager's store and this
// user's operations.
struct Corrida
{
    Corrida() = default;
    // The race on a kind's document id (numero as its log rows write it),
    // with a relay of its own between this user and the manager: the
    // company's manager port becomes the relay's.
    Corrida(TTipoDocumento tipo_, DbFixture &db_, FakeManager &manager_, qlonglong id_, qlonglong numero_)
        : tipo(std::move(tipo_)),
          db(&db_),
          manager(&manager_.peer()),
          relay(std::make_unique<RelayPeer>(manager_.peer().url())),
          id(id_),
          numero(QString::number(numero_))
    {
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(relay->port()));
    }

    TTipoDocumento tipo;
    DbFixture *db = nullptr;
    FakePeer *manager = nullptr;       // what the manager received
    std::unique_ptr<RelayPeer> relay;  // between this user and the manager
    qlonglong id = 0;
    QString numero;                    // as the log rows write it
    // The consults an accepted cancellation logs (the status, the event's XML).
    int consultasDoAceite = 2;
    // Whether a spoilt answer is settled by the consult that follows it.
    bool consultaAposIlegivel = false;
    // Whether the kind's resolve asks the manager to resolve.
    bool postaResolve = true;
    // Whether the answer that accepts the cancellation carries its
    // protocol (a service note's does not: its C is written without one).
    bool aceiteComProtocolo = true;
    // The manager's store: the document cancelled under protocolo (its
    // consult reads CANCELADA); pending (a resolve asks for it); the
    // protocol of its cancellation.
    std::function<void(const QString &protocolo)> cancelarNoManager;
    std::function<void()> pendenteNoManager;
    std::function<QString()> protocoloNoManager;
    // The manager refuses the cancellation; refuses the resolve.
    std::function<void()> recusarCancelamento, recusarResolve;
    // This user's console opened on the document, the steps run there; the
    // question and the dialog of a cancellation, planned; the boxes the
    // clerk is shown; whether a cancellation that fails ends in an error box.
    std::function<void(const std::function<void(TF_eDoc &)> &passos)> naConsole;
    std::function<void()> planejarCancelamento;
    ScriptedDialogs *dialogs = nullptr;
    bool caixaDeErroNoCancelamento = true;
    // A resolve by the user whose client uses porta; its red lines.
    std::function<QStringList(int porta)> resolver;
    // Documents the manager was asked to discard.
    std::function<int()> descartes;

    QString rota(const QString &nome) const { return QStringLiteral("/ManagerAPIWeb/%1/%2").arg(tipo.segmento, nome); }
    int recebidos(const QString &nome) const { return int(manager->requests(rota(nome)).size()); }
    // The log rows of an operation under the document's number.
    int linhas(const QString &operacao) const
    {
        return db
            ->scalar(QStringLiteral("select count(*) from kaldo.log_kaldo where observacao like '%1 %2 - %3 - %%'")
                         .arg(operacao, tipo.nomeLog, numero))
            .toInt();
    }
    QString protocoloCancelamento() const
    {
        return db
            ->scalar(QStringLiteral("select numero_protocolo_cancelamento from %1 where %2 = %3")
                         .arg(tipo.tabela, tipo.colunaId)
                         .arg(id))
            .toString();
    }
    // The red line of a write another user's change left undone.
    QString alterado() const
    {
        return (tipo.feminino ? QStringLiteral("Atenção! A %1 %2 foi alterada por outro usuário")
                              : QStringLiteral("Atenção! O %1 %2 foi alterado por outro usuário"))
            .arg(tipo.nome, numero);
    }
};

inline const QString kProtocoloOutro = QStringLiteral("135269000000777");

// The manager's store of a kind the fake manager holds by key.
inline void guardadoPorChave(Corrida &c, FakeManager &manager, const QString &chave)
{
    c.cancelarNoManager = [&manager, chave](const QString &protocolo) {
        FakeManager::Documento d = manager.document(chave);
        d.situacao = QStringLiteral("CANCELADA");
        d.protocoloCancelamento = protocolo;
        d.dtCancelamento = QStringLiteral("05/11/2026 11:02:00");
        manager.store(d);
    };
    c.pendenteNoManager = [&manager, chave] {
        FakeManager::Documento d = manager.document(chave);
        d.situacao = QStringLiteral("REGISTRADA");
        manager.store(d);
    };
    c.protocoloNoManager = [&manager, chave] { return manager.document(chave).protocoloCancelamento; };
}

// The resolve and the discards of a kind whose send routes FakeManagerEnvio
// serves: the resolve refused with the manager's EXCEPTION.
inline void enviosPor(Corrida &c, FakeManagerEnvio &envio)
{
    c.recusarResolve = [&envio] {
        envio.script(QStringLiteral("resolve"), [](const QString &, const QString &) {
            return QStringLiteral("EXCEPTION|EspdManException|Falha interna");
        });
    };
    c.descartes = [&envio] { return int(envio.descartadas().size()); };
}

// The manager refuses the cancellation on its events route (rota) with
// resposta.
inline std::function<void()> recusaNoEvento(FakeManagerEventos &eventos, const QString &rota, const QString &resposta)
{
    return [&eventos, rota, resposta] {
        eventos.script(rota, [resposta](const FakeManagerEventos::Campos &) { return resposta; });
    };
}

// This user's cancellation clicked on the console (erro: it fails, so its
// error box is planned where the kind shows one); the texts the clerk
// read: the progress lines, then the boxes.
inline QStringList cancelarNoConsole(Corrida &c, bool erro)
{
    QStringList textos;
    c.naConsole([&](TF_eDoc &console) {
        c.planejarCancelamento();
        if (erro && c.caixaDeErroNoCancelamento)
            c.dialogs->answerMessage();
        console.btnCancela->click();
        textos = console.RichProgresso->toPlainText().split(QLatin1Char('\n'));
    });
    return textos + c.dialogs->texts();
}

// The texts a clerk reads name no dataset, query, parser or class of the
// program.
inline void legiveis(const QStringList &textos)
{
    static const QStringList tecnicos = {QStringLiteral("dataset"), QStringLiteral("TQuery"),
                                         QStringLiteral("QSql"),    QStringLiteral("ERROR:"),
                                         QStringLiteral("std::"),   QStringLiteral("EDocumentoAlterado"),
                                         QStringLiteral("EManagerSemResposta"), QStringLiteral("EMDFeAlterado"),
                                         QStringLiteral("Field '"), QStringLiteral("Parameter")};
    for (const QString &t : textos)
        for (const QString &w : tecnicos)
            QVERIFY2(!t.contains(w, Qt::CaseInsensitive), qPrintable(t));
}

inline bool vermelhaComecando(const QStringList &vermelhas, const QString &inicio)
{
    for (const QString &l : vermelhas)
        if (l.startsWith(inicio))
            return true;
    return false;
}

// A later resolve with the road clear: a P is consulted and settled; any
// other state is left as it is, and the manager is asked nothing.
inline void resolverDepois(Corrida &c, OutroUsuario &outro, const QString &final)
{
    c.relay->clearFaults();
    const bool pendente = outro.estado(c.id).startsWith(QLatin1Char('P'));
    const int consultas = c.recebidos(QStringLiteral("consulta"));
    const QStringList vermelhas = c.resolver(c.relay->port());
    legiveis(vermelhas);
    QCOMPARE(outro.estado(c.id), final);
    QCOMPARE(c.recebidos(QStringLiteral("consulta")) > consultas, pendente);
    if (!pendente)
        QVERIFY2(vermelhaComecando(vermelhas, c.alterado()), qPrintable(vermelhas.join('\n')));
    // A C the operation wrote was checked with it; the resolve's is the
    // manager's.
    if (final == QLatin1String("C") && pendente)
        QCOMPARE(c.protocoloCancelamento(), c.protocoloNoManager());
}

// The other user's resolve writes while this user's cancellation waits for
// the manager (tabelaResolveDuranteCancelamento).
inline void resolveDuranteCancelamento(Corrida &c)
{
    QFETCH(QString, quando);
    QFETCH(QString, escrita);
    QFETCH(QString, desfecho);
    QFETCH(QString, depois);
    QFETCH(QString, final);
    OutroUsuario outro(*c.db, c.tipo);
    const QString cancela = c.rota(QStringLiteral("cancela"));
    if (desfecho == Recusada)
        c.recusarCancelamento();
    else if (desfecho == Perdida)
        c.relay->fail(cancela, RelayPeer::Fault::Drop, RelayPeer::When::After);
    else if (desfecho == NaoChegou)
        c.relay->fail(cancela, RelayPeer::Fault::Status, RelayPeer::When::Before);
    else if (desfecho == Ilegivel)
        c.relay->fail(cancela, RelayPeer::Fault::Garble, RelayPeer::When::After);
    // The console reads the manager's status after the answer.
    const bool consultou = desfecho == Aceita || (desfecho == Ilegivel && c.consultaAposIlegivel);
    int escreveu = -1;
    const auto resolve = umaVez([&] {
        escreveu = outro.resolveu(c.id, escrita, escrita == QLatin1String("C") ? c.protocoloNoManager() : QString());
    });
    if (quando == QLatin1String("pedido"))
        c.relay->onRequest(cancela, resolve);
    else
        c.relay->onAnswer(cancela, resolve);

    const QStringList textos = cancelarNoConsole(c, !consultou);
    legiveis(textos);
    // A cancellation without the manager's word says that the resolve
    // settles it.
    if (desfecho == Perdida || desfecho == NaoChegou)
        QVERIFY2(vermelhaComecando(textos, textoSemResposta(c.tipo, c.numero)), qPrintable(textos.join('\n')));
    else if (desfecho == Ilegivel && !consultou)
        QVERIFY2(textos.contains(textoRetornoIlegivel(c.tipo, c.numero)), qPrintable(textos.join('\n')));

    QCOMPARE(escreveu, 1);
    QCOMPARE(outro.estado(c.id), depois);
    // The cancellation's own C carries the protocol its answer reported;
    // over a C the resolve wrote it writes nothing.
    if (depois == QLatin1String("C"))
        QCOMPARE(c.protocoloCancelamento(), desfecho == Aceita && escrita != QLatin1String("C") && !c.aceiteComProtocolo
                                                ? QString()
                                                : c.protocoloNoManager());
    QCOMPARE(c.recebidos(QStringLiteral("cancela")), desfecho == NaoChegou ? 0 : 1);
    QCOMPARE(c.recebidos(QStringLiteral("resolve")), 0);
    // The request's row, failures included; the consults after an accepted one.
    QCOMPARE(c.linhas(QStringLiteral("Cancelamento")), 1);
    QCOMPARE(c.linhas(QStringLiteral("Consulta")), consultou ? c.consultasDoAceite : 0);

    resolverDepois(c, outro, final);
    QCOMPARE(c.recebidos(QStringLiteral("cancela")), desfecho == NaoChegou ? 0 : 1);
    QCOMPARE(c.recebidos(QStringLiteral("resolve")), 0);
}

// This user's resolve of a cancellation's P meets the cancellation's
// outcome between its consult and its write (tabelaCancelamentoDuranteResolve).
inline void cancelamentoDuranteResolve(Corrida &c)
{
    QFETCH(QString, consulta);
    QFETCH(QString, desfecho);
    QFETCH(QString, depois);
    QFETCH(QString, final);
    OutroUsuario outro(*c.db, c.tipo);
    outro.colocar(c.id, EstadoDocumento::Cancelamento);
    if (consulta == QLatin1String("CANCELADA"))
        c.cancelarNoManager(kProtocoloOutro);
    int escreveu = -1;
    c.relay->onAnswer(c.rota(QStringLiteral("consulta")), umaVez([&] {
                          if (desfecho == Aceita || desfecho == Perdida)
                              c.cancelarNoManager(kProtocoloOutro);
                          if (desfecho == Aceita)
                              escreveu = outro.cancelou(c.id, kProtocoloOutro);
                          else if (desfecho != Recusada)
                              escreveu = outro.semResposta(c.id);
                      }));

    const QStringList vermelhas = c.resolver(c.relay->port());
    legiveis(vermelhas);

    if (desfecho != Recusada)
        QCOMPARE(escreveu, 1);
    QCOMPARE(outro.estado(c.id), depois);
    // A resolve that read the document authorised does not write it so over
    // the cancellation's outcome, and says so. (One that read the
    // cancellation may write it again, or leave the other user's.)
    if (consulta == QLatin1String("AUTORIZADA"))
        QVERIFY2(vermelhaComecando(vermelhas, c.alterado()) == (desfecho != Recusada), qPrintable(vermelhas.join('\n')));
    if (depois == QLatin1String("C"))
        QCOMPARE(c.protocoloCancelamento(), kProtocoloOutro);
    QCOMPARE(c.recebidos(QStringLiteral("resolve")), 0);
    QVERIFY(c.linhas(QStringLiteral("Consulta")) >= 1);

    resolverDepois(c, outro, final);
    QCOMPARE(c.recebidos(QStringLiteral("cancela")), 0);
    QCOMPARE(c.recebidos(QStringLiteral("resolve")), 0);
}

// Two users resolve one document the manager holds pending
// (tabelaResolveDuranteResolve).
inline void resolveDuranteResolve(Corrida &c)
{
    QFETCH(bool, recusa);
    QFETCH(QString, depois);
    OutroUsuario outro(*c.db, c.tipo);
    outro.colocar(c.id, EstadoDocumento::Processamento);
    c.pendenteNoManager();
    if (recusa)
        c.recusarResolve();
    // The other user's client reaches the manager itself.
    const int portaDoManager = c.manager->port();
    c.relay->onAnswer(c.rota(QStringLiteral("consulta")), umaVez([&] { c.resolver(portaDoManager); }));

    const QStringList vermelhas = c.resolver(c.relay->port());
    legiveis(vermelhas);

    QCOMPARE(outro.estado(c.id), depois);
    // Only the other user's resolve reached the manager.
    QCOMPARE(c.relay->requests(c.rota(QStringLiteral("resolve"))).size(), 0);
    QCOMPARE(c.recebidos(QStringLiteral("resolve")), c.postaResolve ? 1 : 0);
    QCOMPARE(c.linhas(QStringLiteral("Resolve")), c.postaResolve ? 1 : 0);
    QCOMPARE(c.descartes(), recusa ? 1 : 0);
    QVERIFY2(vermelhaComecando(vermelhas, c.alterado()), qPrintable(vermelhas.join('\n')));

    resolverDepois(c, outro, depois);
    QCOMPARE(c.recebidos(QStringLiteral("resolve")), c.postaResolve ? 1 : 0);
}

// Two users resolve one document the manager holds pending at the same
// time. While the other user's resolve is at the manager (it holds the
// document), this user's posts nothing, says so and leaves the P; once the
// other is done, one resolve is posted, and while it is at the manager the
// other user finds the document taken.
inline void resolveAoMesmoTempo(Corrida &c)
{
    OutroUsuario outro(*c.db, c.tipo);
    outro.colocar(c.id, EstadoDocumento::Processamento);
    c.pendenteNoManager();
    QVERIFY(outro.resolvendo(c.id));
    QStringList vermelhas = c.resolver(c.relay->port());
    legiveis(vermelhas);
    QCOMPARE(c.recebidos(QStringLiteral("resolve")), 0);
    QCOMPARE(outro.estado(c.id), EstadoDocumento::Processamento);
    QVERIFY2(vermelhaComecando(vermelhas, c.tipo.nome + QLatin1Char(' ') + c.numero + QStringLiteral(": outro usuário")),
             qPrintable(vermelhas.join('\n')));
    outro.liberar();

    bool tomado = false;
    c.relay->onRequest(c.rota(QStringLiteral("resolve")), umaVez([&] {
        tomado = !outro.resolvendo(c.id);
        outro.liberar();
    }));
    vermelhas = c.resolver(c.relay->port());
    QVERIFY(tomado);
    QCOMPARE(c.recebidos(QStringLiteral("resolve")), 1);
    QCOMPARE(outro.estado(c.id), QStringLiteral("A"));
    // The lock went with the outcome.
    QVERIFY(outro.resolvendo(c.id));
    outro.liberar();
}

// A cancellation's P whose consult reads the document still pending at the
// manager: its own consult does not settle it, so the manager is asked no
// resolve and nothing is discarded; it waits, and the clerk is told.
inline void cancelamentoEsperaSuaConsulta(Corrida &c)
{
    OutroUsuario outro(*c.db, c.tipo);
    outro.colocar(c.id, EstadoDocumento::Cancelamento);
    c.pendenteNoManager();
    const QStringList vermelhas = c.resolver(c.relay->port());
    QCOMPARE(outro.estado(c.id), EstadoDocumento::Cancelamento);
    QVERIFY2(vermelhas.contains(textoCancelamentoPendente(c.tipo, c.numero)), qPrintable(vermelhas.join('\n')));
    QCOMPARE(c.recebidos(QStringLiteral("resolve")), 0);
    QCOMPARE(c.descartes(), 0);
    QCOMPARE(c.linhas(QStringLiteral("Consulta")), 1);
}

} // namespace Concorrencia
