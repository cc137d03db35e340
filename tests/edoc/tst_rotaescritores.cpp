// The road's rules for the status writers and the batch consult, on the real
// schema of each kind's table: the state a writer compares (a blank status
// reads as typing; a P names the operation that left it), a writer changes a
// row only from the state its operation read, the accepted cancellation's
// writer included, a cancellation without the manager's word is marked so,
// a resolve settles a cancellation's P by its own consult, and a key named
// twice in a batch consult is applied once.
#include "edoc/core/ManagerClient.h"
#include "edoc/core/RotaDocumento.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QTest>
#include <memory>

// QTest columns and QFETCH carry the kind inside a QVariant, which needs this declaration. It has
// to stand at global scope and before the first addColumn of the type.
Q_DECLARE_METATYPE(TTipoDocumento)

namespace {

// A state is the status letter followed by the operation letter, if there is one: PC and PS are
// status P with operation C or S. theStateAWriterCompares tries the whole list as the state read
// and expects one match.
const QStringList kEstados = {QStringLiteral("D"),  QStringLiteral("P"),  QStringLiteral("PC"), QStringLiteral("PS"),
                              QStringLiteral("A"),  QStringLiteral("C"),  QStringLiteral("E")};

// The kinds whose P names its operation, and one whose P is always a send's.
QList<QPair<QString, TTipoDocumento>> tipos()
{
    // The name becomes the prefix of the data row's tag, and it is what linhasPorTipo compares
    // with its list of allowed kinds.
    return {{QStringLiteral("NFe"), TiposDocumento::NFe()},
            {QStringLiteral("CTe"), TiposDocumento::CTe()},
            {QStringLiteral("MDFe"), TiposDocumento::MDFe()}};
}

TTipoDocumento semOperacao()
{
    // It keeps the table of the invoice and drops just the name of the operation column. A row can
    // therefore hold an operation in the database that the road has no column name to read by.
    TTipoDocumento t = TiposDocumento::NFe();
    t.colunaOperacao.clear();
    return t;
}

// An optional value as SQL: empty is null.
QString sqlTexto(const QString &v) { return v.isEmpty() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(v); }

} // namespace

// The database is built once for the whole run, and the cases share document id 1. A case writes
// that row, lets a TRotaDocumento act on it and reads the result back through estado and coluna.
class TestRotaEscritores : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    ManagerClient manager;

    // A document of the kind: its status ("null" for none; empty and blank
    // as they are), the operation column and the cancellation's protocol.
    void documento(const TTipoDocumento &t, qlonglong id, const QString &situacao, const QString &operacao = {},
                   const QString &protocolo = {})
    {
        // The arg calls fill the lowest free placeholders, so their order matters: four names, the
        // id, the number (101 for id 1), then the three values. The operation column is named
        // outright rather than taken from the kind, so that it is also written for semOperacao,
        // whose column name is empty.
        db->exec(QStringLiteral("insert into %1 (%2, %3, %4, operacao_pendente, numero_protocolo_cancelamento)"
                                " values (%5, %6, %7, %8, %9)")
                     .arg(t.tabela, t.colunaId, t.colunaNumero, t.colunaSituacao)
                     .arg(id)
                     .arg(id + 100)
                     .arg(situacao == QLatin1String("null") ? situacao : QStringLiteral("'%1'").arg(situacao),
                          sqlTexto(operacao), sqlTexto(protocolo)));
    }
    // A state of kEstados as a document: status and operation.
    void documentoEm(const TTipoDocumento &t, qlonglong id, const QString &estado, const QString &protocolo = {})
    {
        // "PS" splits into status P and operation S, and "A" into A and an empty operation, stored
        // as null. The word "null" must not come this way, since it would be cut into "n" and
        // "ull"; callers pass it to documento instead.
        documento(t, id, estado.left(1), estado.mid(1), protocolo);
    }
    QVariant coluna(const TTipoDocumento &t, qlonglong id, const QString &nome)
    {
        return db->scalar(QStringLiteral("select %1 from %2 where %3 = %4").arg(nome, t.tabela, t.colunaId).arg(id));
    }
    QString estado(const TTipoDocumento &t, qlonglong id)
    {
        // The state is read through a new TRotaDocumento rather than the one a case wrote with, so
        // the check goes by the row and not by anything the writer kept.
        TRotaDocumento rota(manager, t);
        return rota.lerDocumento(id).estado;
    }

    // The rows a writer of the road's compare and set changes, read from
    // situacaoLida (and alsoFrom).
    int alteradas(const TTipoDocumento &t, qlonglong id, const QString &situacaoLida, const QStringList &alsoFrom = {})
    {
        TRotaDocumento rota(manager, t);
        TQuery q;
        // Setting the status to itself makes the update a probe: RowsAffected tells whether the
        // condition matched, and the row keeps its state. That is why a case can try one state
        // after another on the same document. The text of condicaoLida continues the where clause
        // and brings the parameter situacao_lida, which has to be bound below.
        q.SQL.SetText(QStringLiteral("update %1 set %2 = %2 where %3 = :id").arg(t.tabela, t.colunaSituacao, t.colunaId)
                      + rota.condicaoLida(alsoFrom));
        q.ParamByName(QStringLiteral("id")).SetAsLargeInt(id);
        q.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
        q.ExecSQL();
        return q.RowsAffected();
    }

    // A row of the case for each kind (or for those named).
    void linhasPorTipo(const QString &caso, const std::function<void(QTestData &)> &valores,
                       const QStringList &somente = {})
    {
        // The kind is streamed first and valores adds the rest, so a data function using this
        // helper must declare its TTipoDocumento column first. An empty somente means all kinds.
        // Tags read like "CTe: typing".
        for (const auto &[nome, t] : tipos())
            if (somente.isEmpty() || somente.contains(nome))
                valores(QTest::newRow(qPrintable(nome + QStringLiteral(": ") + caso)) << t);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Building the database once per run means rows outlive a case, and init has to clear what
        // the previous one left.
        db = std::make_unique<DbFixture>();
        db->dataBase();
    }
    void cleanupTestCase() { db.reset(); }
    // Each case writes its own document 1 of the kind.
    void init()
    {
        // Qt Test calls init before each data row, so the insert of id 1 never meets the document
        // of an earlier case. The kind from semOperacao shares the invoice's table and is covered
        // too.
        for (const auto &[nome, t] : tipos())
            db->exec(QStringLiteral("delete from %1 where %2 = 1").arg(t.tabela, t.colunaId));
    }

    // ---- The state a writer compares ----------------------------------------

    void theStateAWriterCompares_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("situacao");  // "null" for a null status
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("estado");
        // The fields are tag, status, operation and expected state. The operation counts only
        // beside a P: status A with a leftover C reads as plain A, while status P with C reads as
        // PC.
        const QList<QStringList> casos = {
            {"a null status reads as typing", "null", "", "D"},
            {"an empty status reads as typing", "", "", "D"},
            {"a blank status reads as typing", " ", "", "D"},
            {"typing", "D", "", "D"},
            {"a send's P", "P", "", "P"},
            {"a cancellation's P", "P", "C", "PC"},
            {"a cancellation's P without its answer", "P", "S", "PS"},
            {"an operation left behind is read only for P", "A", "C", "A"},
            {"cancelled", "C", "", "C"},
            {"closed", "E", "", "E"},
        };
        for (const QStringList &c : casos)
            linhasPorTipo(c.at(0), [&](QTestData &row) { row << c.at(1) << c.at(2) << c.at(3); });
        // The row does store operation C, but the kind names no operation column, so the state
        // stays P instead of becoming PC.
        QTest::newRow("a kind without operations: every P is a send's")
            << semOperacao() << "P" << "C" << "P";
        QTest::newRow("a kind without operations: a blank status reads as typing") << semOperacao() << " " << "" << "D";
        QTest::newRow("a kind without operations: a null status reads as typing") << semOperacao() << "null" << "" << "D";
    }

    void theStateAWriterCompares()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, situacao);
        QFETCH(QString, operacao);
        QFETCH(QString, estado);
        documento(tipo, 1, situacao, operacao);
        // The fetched local estado hides the method of that name, hence this->.
        QCOMPARE(this->estado(tipo, 1), estado);
        // A writer changes the row from that state only.
        for (const QString &lido : kEstados)
            QVERIFY2(alteradas(tipo, 1, lido) == (lido == estado ? 1 : 0), qPrintable(lido));
    }

    void aWriterAlsoFrom_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("lido");
        QTest::addColumn<QStringList>("tambem");
        QTest::addColumn<int>("alteradas");
        // Here linha is the state in the table, lido the one the writer says it read, tambem the
        // further states it accepts, and n the number of rows it should change.
        const auto caso = [&](const QString &nome, const QString &linha, const QString &lido, const QStringList &tambem,
                              int n) { linhasPorTipo(nome, [&](QTestData &row) { row << linha << lido << tambem << n; }); };
        caso("from the state read", "P", "P", {"C"}, 1);
        caso("from a state also allowed", "C", "P", {"C"}, 1);
        // The C in the extra list is the cancelled status, not the operation letter. A row in PC
        // therefore matches neither the P that was read nor that C, although its status column
        // holds P.
        caso("not from a cancellation's P when a send's was read", "PC", "P", {"C"}, 0);
        caso("not from a send's P when a cancellation's was read", "P", "PC", {"C"}, 0);
        caso("not from another state", "A", "PC", {"C"}, 0);
        caso("from either state allowed", "E", "P", {"C", "E"}, 1);
    }

    void aWriterAlsoFrom()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, linha);
        QFETCH(QString, lido);
        QFETCH(QStringList, tambem);
        QFETCH(int, alteradas);
        documentoEm(tipo, 1, linha);
        QCOMPARE(this->alteradas(tipo, 1, lido, tambem), alteradas);
    }

    void aWriterThatChangedNothingSaysSo_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        // The lambda adds nothing, because the kind is the sole column and linhasPorTipo has
        // already streamed it.
        linhasPorTipo(QStringLiteral("moved"), [](QTestData &) {});
    }

    void aWriterThatChangedNothingSaysSo()
    {
        QFETCH(TTipoDocumento, tipo);
        // The row stands at A while the writer below claims to have read P, as if someone had
        // moved the document in between.
        documentoEm(tipo, 1, QStringLiteral("A"));
        TRotaDocumento rota(manager, tipo);
        TQuery q;
        // The fragment from semOperacao is glued straight onto 'D', so it has to bring its own
        // comma. Status and operation then change in one update.
        q.SQL.SetText(QStringLiteral("update %1 set %2 = 'D'%4 where %3 = :id")
                          .arg(tipo.tabela, tipo.colunaSituacao, tipo.colunaId, rota.semOperacao())
                      + rota.condicaoLida());
        q.ParamByName(QStringLiteral("id")).SetAsLargeInt(1);
        q.ParamByName(QStringLiteral("situacao_lida")).SetAsString(QStringLiteral("P"));
        // The update matches no row, and for a real id executar turns that into
        // EDocumentoAlterado.
        QVERIFY_THROWS_EXCEPTION(EDocumentoAlterado, rota.executar(q, QString(), 1));
        // Id 0: the caller's writer tells.
        rota.executar(q, QString(), 0);
        // The same update with id 0 also changed nothing but raised nothing, so a caller passing 0
        // has to check the affected rows itself. The row is still as first written.
        QCOMPARE(estado(tipo, 1), QStringLiteral("A"));
        // From the state read it writes, and clears the operation.
        db->exec(QStringLiteral("update %1 set %2 = 'P', %3 = 'C' where %4 = 1")
                     .arg(tipo.tabela, tipo.colunaSituacao, tipo.colunaOperacao, tipo.colunaId));
        // The query keeps its SQL and its id; rebinding the state read to PC is enough to make it
        // match the row as just set.
        q.ParamByName(QStringLiteral("situacao_lida")).SetAsString(EstadoDocumento::Cancelamento);
        rota.executar(q, QString(), 1);
        QCOMPARE(estado(tipo, 1), QStringLiteral("D"));
        // The state D alone would not show this, because an operation left behind is ignored for
        // any status but P.
        QVERIFY(coluna(tipo, 1, tipo.colunaOperacao).isNull());
    }

    void aWriterOfPNamesItsOperation_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        linhasPorTipo(QStringLiteral("cancellation"), [](QTestData &) {});
    }

    void aWriterOfPNamesItsOperation()
    {
        QFETCH(TTipoDocumento, tipo);
        documentoEm(tipo, 1, QStringLiteral("A"));
        TRotaDocumento rota(manager, tipo);
        TQuery q;
        // P and its operation are written by one update, so the document goes from A to PC with no
        // moment as a bare P, which would read as a send's.
        q.SQL.SetText(QStringLiteral("update %1 set %2 = 'P'%4 where %3 = :id")
                          .arg(tipo.tabela, tipo.colunaSituacao, tipo.colunaId,
                               rota.comOperacao(EstadoDocumento::OperacaoCancelamento))
                      + rota.condicaoLida());
        q.ParamByName(QStringLiteral("id")).SetAsLargeInt(1);
        q.ParamByName(QStringLiteral("situacao_lida")).SetAsString(QStringLiteral("A"));
        rota.executar(q, QString(), 1);
        QCOMPARE(estado(tipo, 1), EstadoDocumento::Cancelamento);
    }

    // ---- A resolve another user settled --------------------------------------

    void aResolveClaimsTheStateItRead_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("linha");  // "" no such document
        QTest::addColumn<QString>("lido");
        QTest::addColumn<bool>("alterado");
        // The last value tells whether the claim must fail because the row no longer stands as it
        // was read.
        const auto caso = [&](const QString &nome, const QString &linha, const QString &lido, bool alterado) {
            linhasPorTipo(nome, [&](QTestData &row) { row << linha << lido << alterado; });
        };
        caso("still as read", "P", "P", false);
        caso("a cancellation's P still as read", "PC", "PC", false);
        caso("settled by another user", "A", "P", true);
        caso("a send's P read, a cancellation's now", "PC", "P", true);
        // PC and PS are both cancellations, yet one does not pass for the other: the claim
        // compares the whole state, not just the status letter.
        caso("a cancellation's P read, a lost one's now", "PS", "PC", true);
        // A document that no longer exists counts as changed, with the same exception as one that
        // moved.
        caso("gone", "", "P", true);
    }

    void aResolveClaimsTheStateItRead()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, linha);
        QFETCH(QString, lido);
        QFETCH(bool, alterado);
        if (!linha.isEmpty())
            documentoEm(tipo, 1, linha);
        TRotaDocumento rota(manager, tipo);
        // exigirEstado answers by throwing or returning, so in the other branch a plain return is
        // the expected result.
        if (alterado)
            QVERIFY_THROWS_EXCEPTION(EDocumentoAlterado, rota.exigirEstado(1, lido));
        else
            rota.exigirEstado(1, lido);
        // The claim changes nothing.
        if (!linha.isEmpty())
            QCOMPARE(estado(tipo, 1), linha);
    }

    // ---- The manager's word on a cancellation ---------------------------------

    void theAcceptedCancellationIsWrittenOverAnyState_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("linha");  // "" no such document
        QTest::addColumn<QString>("protocoloAntes");
        QTest::addColumn<QString>("protocolo");  // after; "!" EDocumentoAlterado
        const QString novo = QStringLiteral("135260000000111");
        // The writer of the kinds whose answer holds the protocol (the
        // invoice's fetches the event's XML first: its own writer).
        const auto caso = [&](const QString &nome, const QString &linha, const QString &antes, const QString &depois) {
            // The filter leaves out the invoice, so the nine cases below give 18 data rows.
            linhasPorTipo(nome, [&](QTestData &row) { row << linha << antes << depois; }, {"CTe", "MDFe"});
        };
        caso("its own P", "PC", "", novo);
        caso("a resolve's A written meanwhile", "A", "", novo);
        caso("a send's P", "P", "", novo);
        caso("a lost answer's P", "PS", "", novo);
        caso("a closure written meanwhile", "E", "", novo);
        caso("typing", "D", "", novo);
        caso("a null status", "null", "", novo);
        // A row already at C keeps the protocol it has, so the value expected afterwards is the
        // earlier one and not novo.
        caso("the cancellation already held", "C", "135260000000099", "135260000000099");
        caso("gone", "", "", "!");
    }

    void theAcceptedCancellationIsWrittenOverAnyState()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, linha);
        QFETCH(QString, protocoloAntes);
        QFETCH(QString, protocolo);
        // documentoEm would cut the word "null" in two, so this case goes straight to documento.
        // With an empty linha nothing is inserted and the document is missing.
        if (linha == QLatin1String("null"))
            documento(tipo, 1, linha);
        else if (!linha.isEmpty())
            documentoEm(tipo, 1, linha, protocoloAntes);
        // The protocol is passed with blanks around it while novo has none, so the comparison
        // below also proves that it is trimmed before it is stored.
        const auto gravar = [&] {
            GravarCancelamentoAceito(tipo, 1, QStringLiteral(" 135260000000111 "), QStringLiteral("Carga em duplicidade"));
        };
        if (protocolo == QLatin1String("!")) {
            QVERIFY_THROWS_EXCEPTION(EDocumentoAlterado, gravar());
            return;
        }
        gravar();
        QCOMPARE(estado(tipo, 1), QStringLiteral("C"));
        QCOMPARE(coluna(tipo, 1, QStringLiteral("numero_protocolo_cancelamento")).toString(), protocolo);
        QVERIFY(coluna(tipo, 1, tipo.colunaOperacao).isNull());
        // In these cases an earlier protocol goes with a row already at C, which the call leaves
        // alone. Its justification then stays null, as documento never fills that column, and a
        // null reads back as an empty string.
        const bool escrito = protocoloAntes.isEmpty();
        QCOMPARE(coluna(tipo, 1, QStringLiteral("justificativa_cancelamento")).toString(),
                 escrito ? QStringLiteral("Carga em duplicidade") : QString());
    }

    void aCancellationWithoutTheManagersWordIsMarkedSo_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("linha");  // "" no such document
        QTest::addColumn<QString>("estado");  // after; "!" EDocumentoAlterado
        const auto caso = [&](const QString &nome, const QString &linha, const QString &estado) {
            // No filter here: the mark without an answer is tried on all three kinds, the invoice
            // included.
            linhasPorTipo(nome, [&](QTestData &row) { row << linha << estado; });
        };
        caso("its own P", "PC", "PS");
        caso("a resolve's A written meanwhile", "A", "PS");
        caso("a closure written meanwhile", "E", "PS");
        caso("a null status", "null", "PS");
        // A cancellation already held outranks the missing answer; marking it PS would turn a
        // finished document back into a pending one.
        caso("the cancellation held", "C", "C");
        caso("gone", "", "!");
    }

    void aCancellationWithoutTheManagersWordIsMarkedSo()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, linha);
        QFETCH(QString, estado);
        if (linha == QLatin1String("null"))
            documento(tipo, 1, linha);
        else if (!linha.isEmpty())
            documentoEm(tipo, 1, linha);
        TRotaDocumento rota(manager, tipo);
        if (estado == QLatin1String("!")) {
            // With no row to mark, the call must raise EDocumentoAlterado rather than end quietly.
            QVERIFY_THROWS_EXCEPTION(EDocumentoAlterado, rota.cancelamentoSemResposta(1));
            return;
        }
        rota.cancelamentoSemResposta(1);
        QCOMPARE(this->estado(tipo, 1), estado);
    }

    void aResolveSettlesACancellationByItsConsult_data()
    {
        // These rows need no document, since the two functions work on state strings alone. From
        // PC or PS, a consult of C, A or E settles the cancellation; P, D, G or an empty status
        // leaves it open.
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("noManager");  // the consult's status
        QTest::addColumn<bool>("deCancelamento");
        QTest::addColumn<bool>("resolvido");
        QTest::newRow("asked: cancelled") << "PC" << "C" << true << true;
        QTest::newRow("asked: still authorised (the manager refused or never saw it)") << "PC" << "A" << true << true;
        QTest::newRow("asked: closed before it") << "PC" << "E" << true << true;
        QTest::newRow("asked: in processing") << "PC" << "P" << true << false;
        QTest::newRow("asked: typing") << "PC" << "D" << true << false;
        QTest::newRow("asked: nothing read") << "PC" << "" << true << false;
        QTest::newRow("answer lost: cancelled") << "PS" << "C" << true << true;
        QTest::newRow("answer lost: authorised") << "PS" << "A" << true << true;
        QTest::newRow("answer lost: closed") << "PS" << "E" << true << true;
        QTest::newRow("answer lost: denied") << "PS" << "G" << true << false;
        QTest::newRow("a send's P") << "P" << "A" << false << false;
        // The two answers are independent: a send's P is not a cancellation's state, yet a consult
        // that says cancelled still counts as resolved. With A it does not.
        QTest::newRow("a send's P, cancelled") << "P" << "C" << false << true;
        QTest::newRow("authorised") << "A" << "A" << false << false;
        // A P with an operation other than C or S is not taken for a cancellation, so the A read
        // for it settles nothing.
        QTest::newRow("another operation") << "PX" << "A" << false << false;
    }

    void aResolveSettlesACancellationByItsConsult()
    {
        QFETCH(QString, estado);
        QFETCH(QString, noManager);
        QFETCH(bool, deCancelamento);
        QFETCH(bool, resolvido);
        QCOMPARE(EstadoDocumento::deCancelamento(estado), deCancelamento);
        QCOMPARE(EstadoDocumento::cancelamentoResolvido(estado, noManager), resolvido);
    }

    // ---- The batch consult -----------------------------------------------------

    void aKeyNamedTwiceIsAppliedOnce_data()
    {
        QTest::addColumn<QStringList>("documentos");  // "<id>:<number>:<key>"
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QStringList>("aplicados");   // "<id>:<the line's fourth field>"
        QTest::addColumn<QStringList>("vermelhas");   // "S <number>" unanswered, "I <number>" unreadable
        const QStringList dois = {"1:11:K1", "2:12:K2"};
        QTest::newRow("each key once") << dois << "L|K1|A|a|\nL|K2|A|b|" << QStringList{"1:a", "2:b"} << QStringList{};
        // The first line for a key wins: K1 is applied with "a" and its later "b" is dropped,
        // while K2 still gets its own line. The answer also ends its lines in CR LF here, which
        // must not change the result.
        QTest::newRow("a key named twice") << dois << "L|K1|A|a|\r\nL|K1|C|b|\r\nL|K2|A|c|"
                                           << QStringList{"1:a", "2:c"} << QStringList{};
        // The expected list follows the answer's order, not the batch's, so document 2 comes
        // before document 1.
        QTest::newRow("a key named twice in a row at the end") << dois << "L|K2|A|a|\nL|K1|A|b|\nL|K1|A|c|"
                                                               << QStringList{"2:a", "1:b"} << QStringList{};
        QTest::newRow("a key not named") << dois << "L|K1|A|a|" << QStringList{"1:a"} << QStringList{"S 12"};
        // The second line breaks off after three fields. It still names K2, so that document is
        // reported as unreadable rather than unanswered.
        QTest::newRow("a key named in a cut line") << dois << "L|K1|A|a|\nL|K2|A" << QStringList{"1:a"}
                                                   << QStringList{"I 12"};
        // A complete line for K9 says nothing about K2, which counts as unanswered. In the next
        // row the stray line cannot be read at all and might have been K2's, so there the document
        // counts as unreadable.
        QTest::newRow("a readable line naming another key") << dois << "L|K1|A|a|\nL|K9|A|z|" << QStringList{"1:a"}
                                                            << QStringList{"S 12"};
        QTest::newRow("an unreadable line naming nobody") << dois << "L|K1|A|a|\nxx" << QStringList{"1:a"}
                                                          << QStringList{"I 12"};
        // An exception answers for no single key, so the whole batch is reported as unreadable; an
        // empty answer leaves it unanswered instead.
        QTest::newRow("an exception") << dois << "EXCEPTION|EspdManException|Falha" << QStringList{}
                                      << QStringList{"I 11", "I 12"};
        QTest::newRow("nothing") << dois << "" << QStringList{} << QStringList{"S 11", "S 12"};
        // Document 3 has an empty key, and the answer has a line whose key field is empty. The two
        // must not be matched, or a stray line would change a document that nobody asked about.
        QTest::newRow("a document without a key is named by no line")
            << QStringList{"1:11:K1", "3:13:"} << "L|K1|A|a|\nL||A|b|" << QStringList{"1:a"} << QStringList{"S 13"};
    }

    void aKeyNamedTwiceIsAppliedOnce()
    {
        QFETCH(QStringList, documentos);
        QFETCH(QString, resposta);
        QFETCH(QStringList, aplicados);
        QFETCH(QStringList, vermelhas);
        TLoteDocumentos lote;
        for (const QString &d : documentos) {
            // split keeps empty parts, so "3:13:" still gives three of them, the last being the
            // empty key.
            const QStringList p = d.split(QLatin1Char(':'));
            lote.adicionar(p.at(0).toLongLong(), p.at(1), p.at(2));
        }
        const TTipoDocumento tipo = TiposDocumento::CTe();
        QStringList aplicou, linhas;
        lote.lerConsulta(
            resposta, QStringLiteral("|"), QStringLiteral("|"), 4, tipo,
            [&](const QString &texto, const QColor &cor) {
                // Inside a lambda a failed QCOMPARE returns from the lambda alone; the test is
                // marked as failed but the reading goes on.
                QCOMPARE(cor, CoresLog::Falha);
                for (const TLoteDocumentos::Documento &d : lote.documentos()) {
                    // The logged text is turned back into a short code by building both possible
                    // texts for the documents of the batch. A text that matches neither adds
                    // nothing, and the list then falls short of the expected one.
                    if (texto == textoSemResposta(tipo, d.numero))
                        linhas << QStringLiteral("S ") + d.numero;
                    else if (texto == textoRetornoIlegivel(tipo, d.numero))
                        linhas << QStringLiteral("I ") + d.numero;
                }
            },
            [&](const TLoteDocumentos::Documento &d, const QString &linha) {
                // section counts from zero, so 3 is the fourth field: "L|K1|A|a|" gives "a". That
                // letter tells which of two lines for the same key was applied.
                aplicou << QStringLiteral("%1:%2").arg(d.id).arg(linha.section(QLatin1Char('|'), 3, 3));
            });
        // Both lists are compared in order, so a document applied twice or a line logged twice
        // would fail as well as a missing one.
        QCOMPARE(aplicou, aplicados);
        QCOMPARE(linhas, vermelhas);
        // Every document's fate was told once.
        for (const TLoteDocumentos::Documento &d : lote.documentos())
            QVERIFY(d.contado);
    }
};

// The test class is declared in a .cpp file, so the moc output included next has to be compiled
// together with it.
QTEST_MAIN(TestRotaEscritores)
#include "tst_rotaescritores.moc"
