// The NF-e and NFS-e number voiding dialog against the real schema and the
// fake manager, opened by "Inutiliza" of the NF-e and NFS-e tabs: the input
// checks, the request of each kind with its seven fields and the current
// company's cookie, the refusals, and an accepted service-note range
// recorded and listed by the company's NFS-e series.
#include "InutilizacaoFalhasFixtura.h"
#include "NFSeFixtura.h"

#include "edoc/U_Inutilizacao_eDoc.h"
#include "edoc/core/InutilizacaoNFe.h"
#include "platform/EventGuard.h"
#include "support/FakeManagerEnvio.h"

#include <QComboBox>

using namespace NFSeFixtura;

namespace {

// Its 26 characters pass the length check on the reason, so a test using it fails for its own
// cause. The accents and the ampersand also make the request test show that the text reaches the
// manager unchanged.
const QString kMotivo = QStringLiteral("Numeração pulada & perdida");

// Header names are compared without regard to case, as HTTP defines them. The first match wins; an
// absent header gives an empty array, which makes the comparison in the caller fail instead of
// crashing.
QByteArray cabecalho(const FakePeer::Request &r, const QByteArray &nome)
{
    for (const auto &h : r.headers) {
        if (h.first.compare(nome, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

// Fills the four edits as a clerk would and then writes them to the query's record. Call it while
// the dialog is open and before the click that voids the range.
void digitar(TF_Inutilizacao_eDoc &d, const QString &serie, const QString &inicial, const QString &final,
             const QString &motivo)
{
    const QList<QPair<QLineEdit *, QString>> campos = {
        {d.DBEdit1, serie}, {d.DBEdit2, inicial}, {d.DBEdit3, final}, {d.DBEdit4, motivo}};
    for (const auto &[edit, texto] : campos) {
        edit->setText(texto);
        // setText does not emit textEdited, which Qt keeps for typing by the user, so the signal
        // is sent by hand; without it, handlers tied to typing would not run.
        Q_EMIT edit->textEdited(texto);
    }
    d.Q_inutilizacaoEdoc.UpdateRecord();
}

} // namespace

// Each test runs on a fresh environment built by init, opens the dialog through noDialogo, and
// then checks three traces: the boxes shown, the requests the fake manager received and the rows
// in the table. The steps passed to noDialogo run while the dialog is open, so what belongs to the
// dialog has to be read inside them.
class TestInutilizacaoNFe : public QObject
{
    Q_OBJECT

    std::unique_ptr<AmbienteNFSe> a;
    // Declared after the environment because it is built on that environment's manager; members
    // are destroyed in reverse order, so it would go first even without cleanup.
    std::unique_ptr<FakeManagerEnvio> envioNFe;

    // Counts the rows of the whole table, with no filter by company, series or protocol, so zero
    // means that nothing at all was left stored.
    int inutilizacoes() { return a->db->scalar(QStringLiteral("select count(*) from kaldo_mat.inutilizacao_nfe")).toInt(); }

    // The dialog from "Inutiliza" of the NFS-e tab (or the NF-e tab).
    void noDialogo(bool nfse, const std::function<void(TF_Inutilizacao_eDoc &)> &passos)
    {
        // Creates note 6001 on every NFS-e call, so a test that opened this dialog twice would ask
        // for the same note twice.
        if (nfse)
            a->nota(6001, 7, 1);
        // The fixture hands over a plain QWidget and the cast is unchecked, so it holds only while
        // the window opened is the voiding dialog.
        a->naInutilizacao(nfse, [&](QWidget &w) { passos(static_cast<TF_Inutilizacao_eDoc &>(w)); });
    }

    void inutilizar(TF_Inutilizacao_eDoc &d)
    {
        // Both answers are prepared before the click, because the boxes open while click() is
        // still running: Yes for the question, the default for the box after it.
        a->dialogs.answerMessage(mrYes).answerMessage();
        Guarded([&] { d.B_Grava->click(); });
    }

private Q_SLOTS:
    void init()
    {
        a = std::make_unique<AmbienteNFSe>();
        envioNFe = std::make_unique<FakeManagerEnvio>(a->manager, FakeManagerEnvio::NFe());
        // Series 2 is what the NFS-e list filters by, so the tests that type series 2 see their
        // range listed, and the seeded range of series 1 stays out.
        a->db->exec(QStringLiteral("update kaldo_ven.parametros set serie_nfse = '2' where codigo_empresa = 1;"
                                   "select kaldo_pkg_kaldo.set_empresa(1)"));
        // These two are globals that outlive the dialog; a protocol left by an earlier test could
        // otherwise satisfy a comparison in the next one.
        ProtocoloInutilizacao.clear();
        RetornoInutilizacao.clear();
    }
    void cleanup()
    {
        // Reverse order of init: this fake was built on the environment's manager and must go
        // before it.
        envioNFe.reset();
        a.reset();
    }

    void inputChecksStopBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("aviso");
        // Each row breaks one rule and keeps the other fields valid, so the message expected can
        // come from that rule alone.
        QTest::newRow("no first number") << "2" << "" << "9" << kMotivo << "O Campo faixa inicial deve ser preenchido!"
                                         << false;
        QTest::newRow("no last number") << "2" << "5" << "" << kMotivo << "O Campo faixa final deve ser preenchido!"
                                        << false;
        QTest::newRow("no series") << "" << "5" << "9" << kMotivo << "O Campo Série deve ser preenchido!" << false;
        QTest::newRow("last below first") << "2" << "9" << "5" << kMotivo
                                          << "O campo faixa inicial não pode ser maior que o campo faixa final!" << true;
        // Fourteen characters are refused here, while the accepted-range test stores a reason of
        // exactly 15; together the two fix the limit.
        QTest::newRow("reason of 14") << "2" << "5" << "9" << "Motivo curto 1"
                                      << "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!" << false;
    }
    void inputChecksStopBeforeAnyRequest()
    {
        QFETCH(QString, serie);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, motivo);
        QFETCH(QString, mensagem);
        QFETCH(bool, aviso);
        noDialogo(true, [&](TF_Inutilizacao_eDoc &d) {
            digitar(d, serie, inicial, final, motivo);
            inutilizar(d);
        });
        QCOMPARE(a->dialogs.last()->text, mensagem);
        QCOMPARE(a->dialogs.last()->type, aviso ? TMsgDlgType::mtWarning : TMsgDlgType::mtError);
        // Refused before the question: the clerk confirms only a range that can be sent.
        QVERIFY(a->dialogs.texts().filter(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?")).isEmpty());
        QVERIFY(a->pedidos(QStringLiteral("nfse/inutiliza")).isEmpty());
        QCOMPARE(inutilizacoes(), 0);
    }

    // Ranges no clerk means never reach the manager nor the table: a
    // number past its column is refused as the edit writes it, the others
    // by the range check (nine digits for an invoice, the column's ten for
    // a service note).
    void rangesNoClerkMeansStopBeforeAnyRequest_data()
    {
        QTest::addColumn<bool>("nfse");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("mensagem");
        const QString nfe = QStringLiteral("O campo faixa inicial deve ser um número inteiro de 1 a 999.999.999!");
        QTest::newRow("NF-e -5 to 9") << false << "-5" << "9" << nfe;
        QTest::newRow("NF-e 0 to 0") << false << "0" << "0" << nfe;
        // Ten digits still fit the column, so the edit accepts the number and the range check has
        // to refuse it: 1000000000 is one more than the 999.999.999 allowed.
        QTest::newRow("NF-e past nine digits") << false << "1000000000" << "1000000001" << nfe;
        QTest::newRow("NF-e a fraction") << false << "5.5" << "9" << nfe;
        // The first number, 7, is valid here, so the message must name the last field; this shows
        // that both ends are checked.
        QTest::newRow("NF-e a fraction with the comma") << false << "7" << "9,5"
                                                      << "O campo faixa final deve ser um número inteiro de 1 a 999.999.999!";
        // Twenty digits do not fit the ten of the column, so the refusal comes from writing the
        // field, before the range check, and carries a different message.
        QTest::newRow("NF-e twenty digits") << false << "12345678901234567890" << "12345678901234567891"
                                            << "Valor fora do limite do campo: no máximo 10 dígitos antes da vírgula.";
        QTest::newRow("NFS-e -5 to 9") << true << "-5" << "9"
                                       << "O campo faixa inicial deve ser um número inteiro de 1 a 9.999.999.999!";
        QTest::newRow("NFS-e twenty digits") << true << "5" << "12345678901234567890"
                                             << "Valor fora do limite do campo: no máximo 10 dígitos antes da vírgula.";
    }
    void rangesNoClerkMeansStopBeforeAnyRequest()
    {
        QFETCH(bool, nfse);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, mensagem);
        noDialogo(nfse, [&](TF_Inutilizacao_eDoc &d) {
            // Typed only: the edits write their fields when the range is sent.
            const QList<QPair<QLineEdit *, QString>> campos = {
                {d.DBEdit1, QStringLiteral("2")}, {d.DBEdit2, inicial}, {d.DBEdit3, final}, {d.DBEdit4, kMotivo}};
            // digitar is not used because it ends with UpdateRecord, which would write the fields
            // before the click. The twenty-digit rows need that write, and its refusal, to happen
            // inside the guarded click.
            for (const auto &[edit, texto] : campos) {
                edit->setText(texto);
                Q_EMIT edit->textEdited(texto);
            }
            inutilizar(d);
        });
        QCOMPARE(a->dialogs.last()->text, mensagem);
        QCOMPARE(a->dialogs.last()->type, TMsgDlgType::mtError);
        QVERIFY(a->dialogs.texts().filter(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?")).isEmpty());
        // Both routes are checked whatever the kind, so a range sent to the wrong one would also
        // be caught.
        QVERIFY(a->pedidos(QStringLiteral("nfse/inutiliza")).isEmpty());
        QVERIFY(a->pedidos(QStringLiteral("nfe/inutiliza")).isEmpty());
        QCOMPARE(inutilizacoes(), 0);
    }

    // Each kind posts to its route, after a question that names the range
    // as it is sent.
    void eachKindPostsToItsRoute_data()
    {
        QTest::addColumn<bool>("nfse");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("enviadoInicial");
        QTest::addColumn<QString>("enviadoFinal");
        QTest::addColumn<QString>("faixa");
        QTest::newRow("NF-e") << false << "7" << "7" << "7" << "7" << "Série 2: número 7";
        QTest::newRow("NFS-e") << true << "7" << "7" << "7" << "7" << "Série 2: número 7";
        QTest::newRow("NF-e range") << false << "5" << "9" << "5" << "9" << "Série 2: números 5 a 9";
        // Leading zeros are dropped before the question and the request: 005 to 0012 is asked as
        // "números 5 a 12" and sent as 5 and 12. Equal ends, as in the rows with 7, are named as a
        // single number.
        QTest::newRow("NFS-e range typed with zeros") << true << "005" << "0012" << "5" << "12"
                                                      << "Série 2: números 5 a 12";
    }
    void eachKindPostsToItsRoute()
    {
        QFETCH(bool, nfse);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, enviadoInicial);
        QFETCH(QString, enviadoFinal);
        QFETCH(QString, faixa);
        noDialogo(nfse, [&](TF_Inutilizacao_eDoc &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Inutilização"));
            QCOMPARE(d.cmbOperacao->currentIndex(), 1);
            digitar(d, QStringLiteral("2"), inicial, final, kMotivo);
            inutilizar(d);
        });
        const QString pergunta = QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?\r\r") + faixa;
        // The whole text is matched, and the position found is used again in shown(), so the two
        // lists must keep the same order.
        const qsizetype i = a->dialogs.texts().indexOf(pergunta);
        QVERIFY2(i >= 0, qPrintable(a->dialogs.texts().join(QStringLiteral(" | "))));
        QCOMPARE(a->dialogs.shown().at(i).type, TMsgDlgType::mtConfirmation);
        QVERIFY(a->pedidos(nfse ? QStringLiteral("nfe/inutiliza") : QStringLiteral("nfse/inutiliza")).isEmpty());
        const auto enviados = a->pedidos(nfse ? QStringLiteral("nfse/inutiliza") : QStringLiteral("nfe/inutiliza"));
        QCOMPARE(enviados.size(), 1);
        QCOMPARE(cabecalho(enviados.first(), "Cookie"),
                 QByteArray("ManagerAPIWeb=cnpj=12345678000195&grupo=G1&usuario=admin&senha=segredo;"));
        // The expected year comes from the database's clock, not from this machine's. The cast to
        // integer drops a leading zero, so 05 becomes 5.
        const QString ano = QString::number(a->db->scalar(QStringLiteral("select to_char(current_date, 'YY')::int")).toInt());
        // Comparing lists of pairs checks the order of the seven fields as well as their values.
        QCOMPARE(FakeManager::fields(enviados.first().body),
                 (QList<QPair<QString, QString>>{{"Grupo", "G1"},
                                                 {"CNPJ", kCnpjEmpresa},
                                                 {"Ano", ano},
                                                 {"Serie", "2"},
                                                 {"NFIni", enviadoInicial},
                                                 {"NFFin", enviadoFinal},
                                                 {"Justificativa", kMotivo}}));
        QCOMPARE(inutilizacoes(), 1);
    }

    void anAcceptedServiceNoteRangeIsRecordedAndListed()
    {
        // A range of another series, and one without protocol, stay out of the list.
        a->db->exec(QStringLiteral(
            "insert into kaldo_mat.inutilizacao_nfe (id_inutilizacao_nfe, serie, numero_inicial, numero_final,"
            " codigo_empresa, numero_protocolo, data_criacao) values"
            " (900, '1', 1, 2, 1, '111', timestamp '2026-01-01 00:00:00'),"
            " (901, '2', 3, 4, 1, null, timestamp '2026-01-01 00:00:00')"));
        // Starts at -1 so that the test fails if the steps in the dialog did not run to the end.
        int listadas = -1;
        QString mensagem;
        noDialogo(true, [&](TF_Inutilizacao_eDoc &d) {
            // Both seeded rows are hidden, 900 by its series and 901 by its null protocol, so the
            // 1 counted later can only be the new range.
            QCOMPARE(d.Q_Inutilizacoes.RecordCount(), 0);
            digitar(d, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("Motivo de 15 ch"));
            inutilizar(d);
            mensagem = a->dialogs.last()->text;
            listadas = d.Q_Inutilizacoes.RecordCount();
        });
        QCOMPARE(mensagem, QStringLiteral("Inutilização de número homologado"));
        QCOMPARE(listadas, 1);
        // concat_ws skips nulls, so a column left null shortens the text and fails the comparison.
        // The two final "t" stand for the user and the date matching the database session.
        QCOMPARE(a->db->scalar(QStringLiteral(
                                   "select concat_ws('|', serie, numero_inicial, numero_final, motivo, codigo_empresa,"
                                   " numero_protocolo, indicador_operacao, usuario_criacao = upper(session_user),"
                                   " data_criacao::date = current_date) from kaldo_mat.inutilizacao_nfe"
                                   " where id_inutilizacao_nfe not in (900, 901)"))
                     .toString(),
                 QStringLiteral("2|5|9|Motivo de 15 ch|1|%1|1|t|t").arg(ProtocoloInutilizacao));
        // Fixes the protocol to the fake's known value; the comparison above uses the same global
        // on its expected side and would not show a wrong one by itself.
        QCOMPARE(ProtocoloInutilizacao, QStringLiteral("335260000000001"));
    }

    void refusalsEndInTheErrorBox_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("erro");
        // The clerk reads what follows the second comma of the answer, with its leading space
        // kept, hence the space at the start of the expected text.
        QTest::newRow("exception") << "EXCEPTION|EspdManException, Falha, Série não cadastrada" << " Série não cadastrada";
        // This answer carries 102 and is still refused, so the code alone does not count as
        // acceptance.
        QTest::newRow("rejection with 102") << "123|102|Rejeição, Duplicidade, de numeração" << " de numeração";
        QTest::newRow("no 102") << "123|999|Recusada, por, motivo" << " motivo";
    }
    void refusalsEndInTheErrorBox()
    {
        QFETCH(QString, resposta);
        QFETCH(QString, erro);
        a->nfse.script(QStringLiteral("inutiliza"), [resposta](const FakeManagerNFSe::Campos &) { return resposta; });
        noDialogo(true, [&](TF_Inutilizacao_eDoc &d) {
            digitar(d, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("9"), kMotivo);
            inutilizar(d);
        });
        QCOMPARE(a->dialogs.last()->text, QStringLiteral("Problemas ao inutilizar faixa de numeração!\r") + erro);
        QCOMPARE(a->dialogs.last()->type, TMsgDlgType::mtError);
        // The range's row is stored before the request, so zero rows here means that the manager's
        // refusal undid it.
        QCOMPARE(inutilizacoes(), 0);
    }

    // The history shows the protocol, the date and the user whole at the
    // dialog's size, for the ranges it opened with and for one voided in it.
    void theHistoryShowsItsValuesWhole()
    {
        // The reason is 28 characters repeated nine times, 252 in all. It is not among the columns
        // checked below, but the three that are must stay whole beside it.
        a->db->exec(QStringLiteral(
            "insert into kaldo_mat.inutilizacao_nfe (id_inutilizacao_nfe, serie, numero_inicial, numero_final,"
            " codigo_empresa, numero_protocolo, data_criacao, usuario_criacao, motivo, indicador_operacao) values"
            " (900, '1', 1, 2, 1, '135260000000077', timestamp '2026-01-01 10:20:30', 'OPERADOR_DO_FATURAMENTO',"
            " repeat('Numeração pulada na emissão ', 9), 1)"));
        QStringList cortadas;
        // Collects the cut values under the moment they were seen and leaves the verdict to the
        // end, so one failure reports both moments together.
        const auto conferir = [&](TF_Inutilizacao_eDoc &d, const QString &quando) {
            for (const QString &c : InutilizacaoFalhas::cortadas(
                     *d.DBGrid1, {QStringLiteral("NUMERO_PROTOCOLO"), QStringLiteral("DATA_CRIACAO"),
                                  QStringLiteral("USUARIO_CRIACAO")}))
                cortadas << quando + QStringLiteral(": ") + c;
        };
        noDialogo(false, [&](TF_Inutilizacao_eDoc &d) {
            conferir(d, QStringLiteral("at the opening"));
            digitar(d, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("9"), kMotivo);
            inutilizar(d);
            // The seeded range of series 1 counts here beside the new one of series 2: the NF-e
            // history is not narrowed to the NFS-e series.
            QCOMPARE(d.Q_Inutilizacoes.RecordCount(), 2);
            conferir(d, QStringLiteral("after a voiding"));
        });
        QVERIFY2(cortadas.isEmpty(), qPrintable(cortadas.join(QLatin1Char('\n'))));
    }

    void theYearIsTheServersWithoutLeadingZero_data()
    {
        QTest::addColumn<QString>("yy");
        QTest::addColumn<QString>("ano");
        QTest::newRow("2005") << "05" << "5";
        QTest::newRow("2024") << "24" << "24";
        // The year 2000 must give "0" and not an empty text, which stripping zeros from the left
        // would produce.
        QTest::newRow("2000") << "00" << "0";
    }
    void theYearIsTheServersWithoutLeadingZero()
    {
        QFETCH(QString, yy);
        QFETCH(QString, ano);
        QCOMPARE(AnoInutilizacao(yy), ano);
    }
};

// The class is declared in this source file, so the moc output has to be included after it for its
// signals, slots and test functions to be known to Qt.
QTEST_MAIN(TestInutilizacaoNFe)
#include "tst_inutilizacaonfe.moc"
