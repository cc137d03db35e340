// The CT-e number voiding dialog against the real schema and the fake
// manager: opened from the console's CT-e tab, the company's own carrier as
// default emitter, the missing settings, an accepted range with what the
// manager received and the row written, the refused answers, a company
// without its own carrier and a company change; and, with a relay that
// loses the answer, the range settled by voiding it again.
#include "CTeFixtura.h"
#include "InutilizacaoFalhasFixtura.h"

#include "edoc/U_Inutilizacao_CTe.h"
#include "edoc/U_eDoc.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/NumEdit.h"
#include "support/ConsoleEdoc.h"
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"
#include "support/RelayPeer.h"
#include "support/ScriptedDialogs.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <functional>

using namespace CTeFixtura;

namespace {

// Gives the first field with that name. A missing field gives a null string, which compares equal
// to an empty one, so the presence of fields is checked separately through the list of names.
QString valor(const QList<QPair<QString, QString>> &campos, const QString &nome)
{
    for (const auto &c : campos) {
        if (c.first == nome)
            return c.second;
    }
    return {};
}

// HTTP header names don't depend on letter case, so the comparison ignores it.
QByteArray cabecalho(const FakePeer::Request &r, const QByteArray &nome)
{
    for (const auto &h : r.headers) {
        if (h.first.compare(nome, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

// Looks the company up by the code stored with each item, since its position in the list depends
// on the data. The result is -1 if it isn't offered, and callers check that before selecting it.
int indiceEmpresa(const TF_Inutilizacao_CTe &d, int empresa)
{
    for (int i = 0; i < d.DBLookupComboBox1->count(); ++i) {
        if (d.DBLookupComboBox1->itemData(i).toInt() == empresa)
            return i;
    }
    return -1;
}

// Accents, blanks and an & in the reason make every trip through the form encoding visible: a lost
// or doubled step would change this text.
const QString kMotivo = QStringLiteral("Numeração pulada na emissão & perdida");

void digitar(TF_Inutilizacao_CTe &d, const QString &serie, const QString &inicial, const QString &final,
             const QString &motivo)
{
    const QList<QPair<QLineEdit *, QString>> campos = {
        {d.DBEdit1, serie}, {d.DBEdit2, inicial}, {d.DBEdit3, final}, {d.DBEdit4, motivo}};
    // Typed as the user types: each edit then writes its field.
    for (const auto &[edit, texto] : campos) {
        // setText doesn't emit textEdited, which Qt reserves for typing by the user, so the signal
        // is emitted by hand for the edit to treat the value as changed.
        edit->setText(texto);
        Q_EMIT edit->textEdited(texto);
    }
    // Writes what the edits hold into the record, so the fields are filled before the button is
    // pressed. Values the columns refuse need another way in, as the range test below shows.
    d.Q_inutilizacaoCTe.UpdateRecord();
}

} // namespace

// Each test gets a fresh database, manager and dialog script from init, so counts of rows,
// requests and messages refer to that test alone.
class TestInutilizacaoCTeDialogo : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // envio is built on the FakeManager held here, so this object must be created first and
    // released later.
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<FakeManagerEnvio> envio;
    std::unique_ptr<ScriptedDialogs> dialogs;

    // Counts what reached the manager itself. Where a relay stands in between, a request can be
    // missing here although the dialog sent it.
    QList<FakePeer::Request> pedidos() const
    {
        return manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/inutiliza"));
    }

    int inutilizacoes() { return db->scalar(QStringLiteral("select count(*) from kaldo_fis.cte_inutilizacao")).toInt(); }

    // Opens the dialog on the console's CT-e tab and runs the steps in it.
    void noDialogo(const std::function<void(TF_Inutilizacao_CTe &)> &passos)
    {
        // The console manages one authorised CT-e.
        if (db->scalar(QStringLiteral("select count(*) from kaldo_fis.cte where id_cte = 5001")).toInt() == 0)
            cte(*db, 5001, QStringLiteral("3.00"), QStringLiteral("situacao = 'A'"));
        // The list under 15 is emptied before the one CT-e is put in, so opening the dialog twice
        // in a test doesn't list it twice.
        LimpaClausulaIn(15);
        InsereClausulaIn(15, 5001);
        ConsoleEdoc c;
        // Both answers are prepared before the call that needs them, because a modal window holds
        // up its caller. The outer one is run for the console, the inner one for the voiding
        // dialog that its button opens.
        dialogs->answerModal([&](QWidget &) {
            dialogs->answerModal([&](QWidget &w) {
                // The cast is unchecked: the steps rely on the voiding dialog being the modal
                // window that opens at this point.
                passos(static_cast<TF_Inutilizacao_CTe &>(w));
                return int(mrCancel);
            });
            // Returns only after the inner dialog is closed with mrCancel; then the console itself
            // is closed with mrOk.
            c.form->btnInutiliza->click();
            return int(mrOk);
        });
        c.form->gerenciarCTe();
    }

    // Confirms the voiding and answers the one box that follows.
    void inutilizar(TF_Inutilizacao_CTe &d)
    {
        // The answers are queued before the click, as the boxes appear while it runs: Yes for the
        // question, then the default answer for the result.
        dialogs->answerMessage(mrYes).answerMessage();
        d.B_Grava->click();
    }

private Q_SLOTS:
    // QtTest runs this before each test function and again for each data row.
    void init()
    {
        db = bancoCTe();
        manager = std::make_unique<FakeManager>();
        envio = std::make_unique<FakeManagerEnvio>(*manager, FakeManagerEnvio::CTe());
        dialogs = std::make_unique<ScriptedDialogs>();
        // The port is known only once the fake is listening, so it is written into the settings
        // here. The same batch marks carrier 10 as issuing CT-e and selects company 1, which the
        // default emitter depends on.
        db->exec(QStringLiteral(
            "update kaldo_nfe.parametros set edoc_porta = '%1';"
            "update kaldo_ven.transportadora set gerar_conhecimento_transporte = 1 where id_entidade = 10;"
            "select kaldo_pkg_kaldo.set_empresa(1)")
                     .arg(manager->port()));
        // These are globals and would otherwise carry a protocol or an answer from one test into
        // the next.
        ProtocoloInutilizacaoCTe.clear();
        RetornoEdoc.clear();
    }

    void cleanup()
    {
        // Released in the reverse order of init: the routes before the manager they are attached
        // to, the database last.
        dialogs.reset();
        envio.reset();
        manager.reset();
        db.reset();
    }

    void opensWithTheCompanysOwnCarrier()
    {
        noDialogo([&](TF_Inutilizacao_CTe &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Inutilização CTe"));
            QVERIFY(d.B_Novo->isHidden());
            QCOMPARE(d.B_Grava->text(), QStringLiteral("&Inutilizar"));
            QCOMPARE(d.DBLookupComboBox1->KeyValue().toInt(), 1);
            // The emitter is known by two numbers: EmitenteDefault and the row hold the id 10,
            // while the edit shows the code 100.
            QCOMPARE(EmitenteDefault, 10.0);
            QCOMPARE(d.edtEmitente->Value(), 100.0);
            QCOMPARE(d.lblEmitente->text(), QStringLiteral("Kaldo Transportes Ltda"));
            QCOMPARE(d.Q_inutilizacaoCTe.FieldByName(QStringLiteral("id_entidade_emit")).AsLargeInt(), 10);
            // The row already has its id when the dialog opens, before anything is typed.
            QVERIFY(d.Q_inutilizacaoCTe.FieldByName(QStringLiteral("id_cte_inutilizacao")).AsFloat() > 0);
            QCOMPARE(d.DBEdit4->maxLength(), 60);
        });
    }

    void withoutManagerSettingsNothingIsSent()
    {
        db->exec(QStringLiteral("insert into kaldo_fis.empresa (codigo_empresa, razao_social) values (2, 'Kaldo Filial')"));
        noDialogo([&](TF_Inutilizacao_CTe &d) {
            const int filial = indiceEmpresa(d, 2);
            QVERIFY(filial >= 0);
            // Setting the index in code doesn't emit activated, so the signal follows by hand for
            // the dialog to react as it would to the user's choice.
            d.DBLookupComboBox1->setCurrentIndex(filial);
            Q_EMIT d.DBLookupComboBox1->activated(filial);
            digitar(d, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("7"), kMotivo);
            inutilizar(d);
        });
        // The company was inserted without manager settings. The range itself is valid, so the
        // message shows that the settings stop it, with no request and no row.
        QCOMPARE(dialogs->texts().last(),
                 QStringLiteral("Parâmetros não cadastrados para empresa 2! Por Favor verifique!"));
        QVERIFY(pedidos().isEmpty());
        QCOMPARE(inutilizacoes(), 0);
    }

    void aCheckFailsBeforeAnyRequest()
    {
        noDialogo([&](TF_Inutilizacao_CTe &d) {
            // A code of no carrier issuing CT-e leaves the row without emitter.
            d.edtEmitente->setFocus();
            d.edtEmitente->SetValue(200);
            // The handler for leaving the edit is called directly. Code 200 clears the row's
            // emitter and the name label instead of keeping the default found at opening.
            d.edtEmitenteExit();
            QVERIFY(d.Q_inutilizacaoCTe.FieldByName(QStringLiteral("id_entidade_emit")).IsNull());
            QCOMPARE(d.lblEmitente->text(), QString());
            digitar(d, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("7"), kMotivo);
            inutilizar(d);
        });
        QCOMPARE(dialogs->last()->text, QStringLiteral("O Emitente deve ser preenchido!"));
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
        // The check comes before the question, so the user is never asked to confirm a range that
        // would be refused.
        QVERIFY(dialogs->texts().filter(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?")).isEmpty());
        QVERIFY(pedidos().isEmpty());
    }

    // Ranges no clerk means never reach the manager nor the table: a
    // number past the column's nine digits is refused as the edit writes
    // it, the others by the range check.
    void rangesNoClerkMeansStopBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("mensagem");
        const QString inicial = QStringLiteral("O campo faixa inicial deve ser um número inteiro de 1 a 999.999.999!");
        const QString coluna = QStringLiteral("Valor fora do limite do campo: no máximo 9 dígitos antes da vírgula.");
        QTest::newRow("-5 to 9") << "-5" << "9" << inicial;
        QTest::newRow("0 to 0") << "0" << "0" << inicial;
        QTest::newRow("a fraction") << "5.5" << "9" << inicial;
        // Ten digits don't fit the column, so writing the field fails first and its message
        // appears in place of the range check's. The three rows above fit the column and get as
        // far as that check.
        QTest::newRow("past nine digits") << "1000000000" << "1000000001" << coluna;
        QTest::newRow("twenty digits") << "5" << "12345678901234567890" << coluna;
    }
    void rangesNoClerkMeansStopBeforeAnyRequest()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, mensagem);
        noDialogo([&](TF_Inutilizacao_CTe &d) {
            // Typed only: the edits write their fields when the range is sent.
            const QList<QPair<QLineEdit *, QString>> campos = {
                {d.DBEdit1, QStringLiteral("1")}, {d.DBEdit2, inicial}, {d.DBEdit3, final}, {d.DBEdit4, kMotivo}};
            // digitar isn't used here because it ends in UpdateRecord, which would write the
            // fields before the button is pressed. The refusal has to come from the click itself.
            for (const auto &[edit, texto] : campos) {
                edit->setText(texto);
                Q_EMIT edit->textEdited(texto);
            }
            inutilizar(d);
        });
        QCOMPARE(dialogs->last()->text, mensagem);
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
        // Refused before the question: the clerk confirms only a range that can be sent.
        QVERIFY(dialogs->texts().filter(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?")).isEmpty());
        QVERIFY(pedidos().isEmpty());
        QCOMPARE(inutilizacoes(), 0);
    }

    void anAcceptedRangeIsRecorded()
    {
        QString mensagem;
        double idPrimeiro = 0;
        noDialogo([&](TF_Inutilizacao_CTe &d) {
            // Read before the voiding, because afterwards the dialog stands on a new row with
            // another id.
            idPrimeiro = d.Q_inutilizacaoCTe.FieldByName(QStringLiteral("id_cte_inutilizacao")).AsFloat();
            digitar(d, QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("7"), kMotivo);
            inutilizar(d);
            mensagem = dialogs->texts().last();
            // A fresh row waits for the next range, and the list shows the voided one.
            const TQuery &q = d.Q_inutilizacaoCTe;
            QVERIFY(q.Editing());
            QVERIFY(q.FieldByName(QStringLiteral("id_cte_inutilizacao")).AsFloat() > idPrimeiro);
            // The company and the emitter are empty in the new row too, not only the typed fields.
            for (const char *campo : {"serie", "numero_inicial", "numero_final", "motivo", "codigo_empresa",
                                      "id_entidade_emit"})
                QVERIFY2(q.FieldByName(QString::fromLatin1(campo)).IsNull(), campo);
            QCOMPARE(d.Q_Inutilizacoes.RecordCount(), 1);
        });
        QCOMPARE(mensagem, QStringLiteral("Inutilização de número homologado"));
        // The question named the range it voided.
        const qsizetype pergunta =
            dialogs->texts().indexOf(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?\r\rSérie 1: número 7"));
        QVERIFY2(pergunta >= 0, qPrintable(dialogs->texts().join(QStringLiteral(" | "))));
        // texts and shown are read with the same index, so the position found by text gives the
        // box and its type.
        QCOMPARE(dialogs->shown().at(pergunta).type, TMsgDlgType::mtConfirmation);

        const auto enviados = pedidos();
        QCOMPARE(enviados.size(), 1);
        QCOMPARE(cabecalho(enviados.first(), "Cookie"),
                 QByteArray("ManagerAPIWeb=cnpj=12345678000195&grupo=G1&usuario=admin&senha=segredo;"));
        // Decodes the form body once. The list of names checks the order and that Serie, filled in
        // this time, is included.
        const auto campos = FakeManager::fields(enviados.first().body);
        QStringList nomes;
        for (const auto &c : campos)
            nomes << c.first;
        QCOMPARE(nomes, (QStringList{"Ano", "cnpj", "Serie", "CTIni", "CTFin", "Justificativa", "arquivo"}));
        // The year is taken from the database's date as two digits and turned into a number, which
        // would drop a leading zero.
        const QString ano = QString::number(db->scalar(QStringLiteral("select to_char(current_date, 'YY')::int")).toInt());
        QCOMPARE(valor(campos, "Ano"), ano);
        QCOMPARE(valor(campos, "cnpj"), QStringLiteral("12345678000195"));
        QCOMPARE(valor(campos, "CTIni"), QStringLiteral("7"));
        QCOMPARE(valor(campos, "Justificativa"), kMotivo);
        // arquivo travels encoded twice: the field form decoded it once.
        QCOMPARE(FakePeer::percentDecode(valor(campos, "arquivo").toUtf8(), true),
                 QStringLiteral("Ano=%1\r\ncnpj=12345678000195\r\nSerie=1\r\nCTIni=7\r\nCTFin=7\r\nJustificativa=%2\r\n")
                     .arg(ano, kMotivo));

        QCOMPARE(inutilizacoes(), 1);
        // The user and the date are compared inside the query and come out as t, so the expected
        // text needs neither. concat_ws leaves out nulls, so a column that wasn't filled would
        // shorten the line and fail the comparison.
        const QString linha =
            db->scalar(QStringLiteral(
                           "select concat_ws('|', id_cte_inutilizacao::bigint, serie, numero_inicial, numero_final, motivo,"
                           " codigo_empresa, numero_protocolo, id_entidade_emit, usuario_criacao = upper(session_user),"
                           " data_criacao::date = current_date) from kaldo_fis.cte_inutilizacao"))
                .toString();
        // The id is the one read before the voiding, which proves that the row shown at opening is
        // the one saved, together with the protocol from the answer.
        QCOMPARE(linha, QStringLiteral("%1|1|7|7|%2|1|%3|10|t|t")
                            .arg(qlonglong(idPrimeiro))
                            .arg(kMotivo, ProtocoloInutilizacaoCTe));
        QCOMPARE(ProtocoloInutilizacaoCTe, QStringLiteral("135269900000001"));
    }

    // What stays unrecorded is the company, not the range: the row is written with emitter 10 and
    // a null codigo_empresa.
    void aCompanyWithoutItsOwnCarrierIsNotRecorded()
    {
        // With another cgc the company matches no carrier, so the dialog opens with 0 as emitter
        // and the code has to be entered by hand.
        db->exec(QStringLiteral("update kaldo_fis.empresa set cgc = '98.765.432/0001-98' where codigo_empresa = 1"));
        noDialogo([&](TF_Inutilizacao_CTe &d) {
            QCOMPARE(EmitenteDefault, 0.0);
            QCOMPARE(d.edtEmitente->Value(), 0.0);
            d.edtEmitente->SetValue(100);
            d.edtEmitenteExit();
            digitar(d, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("6"), kMotivo);
            inutilizar(d);
        });
        // coalesce is needed because concat_ws would skip the null company and return just "10".
        QCOMPARE(db->scalar(QStringLiteral("select concat_ws('|', coalesce(codigo_empresa::text, 'none'), id_entidade_emit)"
                                           " from kaldo_fis.cte_inutilizacao"))
                     .toString(),
                 QStringLiteral("none|10"));
    }

    // The first three answers contain |102| and are refused all the same, so a refusal word
    // outweighs the code of an accepted voiding. The last has neither and is refused for lacking
    // the code.
    void refusedAnswers_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("EXCEPTION") << QStringLiteral("EXCEPTION,EspdManException,Série inexistente|102|")
                                   << QStringLiteral("Série inexistente|102|");
        QTest::newRow("rejeicao") << QStringLiteral("1|102|rejeicao, faixa, já inutilizada")
                                  << QStringLiteral(" já inutilizada");
        QTest::newRow("REJEIÇÃO") << QStringLiteral("1|102|REJEIÇÃO: duplicidade") << QStringLiteral("1|102|REJEIÇÃO: duplicidade");
        QTest::newRow("no 102") << QStringLiteral("1|241|Erro, a, b") << QStringLiteral(" b");
    }

    void refusedAnswers()
    {
        QFETCH(QString, resposta);
        QFETCH(QString, mensagem);
        // The lambda takes a copy of the answer, because the fake calls it later, while the dialog
        // is open.
        envio->script(QStringLiteral("inutiliza"), [resposta](const QString &, const QString &) { return resposta; });
        noDialogo([&](TF_Inutilizacao_CTe &d) {
            digitar(d, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("7"), kMotivo);
            inutilizar(d);
            // The typed row stays for correction.
            QCOMPARE(d.DBEdit2->text(), QStringLiteral("5"));
        });
        QCOMPARE(dialogs->last()->text, QStringLiteral("Problemas ao inutilizar faixa de numeração!\r") + mensagem);
        QCOMPARE(pedidos().size(), 1);
        // The request did go out, but a refusal by the manager leaves no row, in contrast to a
        // lost answer, which leaves one without protocol.
        QCOMPARE(inutilizacoes(), 0);
    }

    // A voiding whose answer was lost is settled by voiding the same range
    // again, in the same dialog or in the dialog opened anew: one row for
    // the emitter's range with the manager's first protocol, a log row per
    // exchange, and nothing posted once it is settled.
    void aLostAnswerIsSettledByVoidingTheSameRangeAgain_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<bool>("managerInutilizou");
        QTest::addColumn<bool>("reaberto");
        // Every failure is combined with both ways of trying again, so each pair gets its own row
        // and its own fresh database.
        for (const InutilizacaoFalhas::Falha &f : InutilizacaoFalhas::kFalhas) {
            for (const bool reaberto : {false, true})
                QTest::addRow("%s, %s", f.nome, reaberto ? "dialog reopened" : "same dialog pressed again")
                    << QString::fromLatin1(f.plano) << f.managerInutilizou << reaberto;
        }
    }

    void aLostAnswerIsSettledByVoidingTheSameRangeAgain()
    {
        QFETCH(QString, falha);
        QFETCH(bool, managerInutilizou);
        QFETCH(bool, reaberto);
        const QString rota = QStringLiteral("/ManagerAPIWeb/cte/inutiliza");
        // The relay stands between dialog and manager and spoils the exchange as planned. Counting
        // at both ends tells a request that never arrived from an answer lost on the way back.
        RelayPeer relay(manager->peer().url());
        // Replaces the port written by init, so the dialog speaks to the relay and not directly to
        // the manager.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(relay.port()));
        relay.plan(QStringLiteral("/ManagerAPIWeb/cte/"), falha);
        // Gives "5-7|" while the protocol is missing and "5-7|" plus the protocol afterwards. A
        // second row would be added after a comma, so an equal text also proves that there is just
        // one.
        const auto faixas = [&] {
            return db->scalar(QStringLiteral("select string_agg(numero_inicial || '-' || numero_final || '|'"
                                             " || coalesce(numero_protocolo, ''), ',') from kaldo_fis.cte_inutilizacao"
                                             " where id_entidade_emit = 10"))
                .toString();
        };
        QStringList textos;
        // Keeps the last message of each press in order: index 0 is the lost answer, 1 the retry
        // and 2 the third request.
        const auto pressionar = [&](TF_Inutilizacao_CTe &d) {
            inutilizar(d);
            textos << dialogs->last()->text;
        };
        const auto digitarFaixa = [&](TF_Inutilizacao_CTe &d) {
            // A short limit in milliseconds lets a withheld answer fail quickly; it is set on each
            // newly opened dialog, as the component belongs to the dialog.
            d.IdHTTP1.timeoutMs = 600;
            digitar(d, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("7"), kMotivo);
        };
        noDialogo([&](TF_Inutilizacao_CTe &d) {
            digitarFaixa(d);
            pressionar(d);
            // The range is saved without a protocol when the answer is lost. The retry finds this
            // row and completes it, also from a dialog opened anew.
            QCOMPARE(faixas(), QStringLiteral("5-7|"));
            if (!reaberto)
                pressionar(d);
        });
        if (reaberto) {
            noDialogo([&](TF_Inutilizacao_CTe &d) {
                digitarFaixa(d);
                pressionar(d);
            });
        }
        // The expected protocol is derived from the first request that reached the manager, so if
        // that one was already voided, the retry must end with the same protocol and not a second
        // one.
        const QString protocolo = InutilizacaoFalhas::protocoloDoManager(*manager, QStringLiteral("cte"), pedidos().first());
        QVERIFY(!protocolo.isEmpty());
        QVERIFY2(textos.at(0).startsWith(QStringLiteral("Problemas ao inutilizar faixa de numeração!\rInutilização sem "
                                                        "confirmação do Manager eDoc! A faixa foi gravada sem protocolo")),
                 qPrintable(textos.at(0)));
        QCOMPARE(textos.at(1), QStringLiteral("Inutilização de número homologado"));
        QCOMPARE(ProtocoloInutilizacaoCTe, protocolo);
        QCOMPARE(faixas(), QStringLiteral("5-7|") + protocolo);
        QCOMPARE(relay.requests(rota).size(), 2);
        // The relay sees both presses in every case. The manager sees two if only the answer was
        // lost, and one if the first request never got through.
        QCOMPARE(pedidos().size(), managerInutilizou ? 2 : 1);

        // Asked a third time, the range is answered from its row.
        noDialogo([&](TF_Inutilizacao_CTe &d) {
            digitarFaixa(d);
            pressionar(d);
        });
        QCOMPARE(textos.at(2), TextoFaixaJaInutilizada({QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("7")},
                                                       protocolo));
        // Still two requests after the third press: a range with a protocol is answered from its
        // row without contacting the manager.
        QCOMPARE(relay.requests(rota).size(), 2);
        QCOMPARE(faixas(), QStringLiteral("5-7|") + protocolo);
        const QStringList registros = InutilizacaoFalhas::registros(*db, QStringLiteral("CTE"), QStringLiteral("5-7 série 1"));
        // One log row per exchange: the first without the protocol, as the answer was lost, the
        // second with the protocol followed by |102|. The third press had no exchange and adds
        // none.
        QCOMPARE(registros.size(), 2);
        QVERIFY2(!registros.at(0).contains(protocolo), qPrintable(registros.at(0)));
        QVERIFY2(registros.at(1).contains(protocolo + QStringLiteral("|102|")), qPrintable(registros.at(1)));
    }

    // The history shows the protocol, the date and the user whole at the
    // dialog's size, a long reason wrapped beside them.
    void theHistoryShowsItsValuesWhole()
    {
        // The reason is a 28-character phrase repeated nine times, 252 characters in all, far more
        // than one line of the grid can show beside the other columns.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.cte_inutilizacao (id_cte_inutilizacao, serie, numero_inicial, numero_final,"
            " codigo_empresa, numero_protocolo, data_criacao, usuario_criacao, motivo, id_entidade_emit) values"
            " (900, '1', 1, 2, 1, '135260000000077', timestamp '2026-01-01 10:20:30', 'OPERADOR_DO_FATURAMENTO',"
            " repeat('Numeração pulada na emissão ', 9), 10)"));
        QStringList cortadas;
        noDialogo([&](TF_Inutilizacao_CTe &d) {
            QCOMPARE(d.Q_Inutilizacoes.RecordCount(), 1);
            // Measured while the dialog is open, since the grid is gone once noDialogo returns;
            // the result is kept outside and checked afterwards.
            cortadas = InutilizacaoFalhas::cortadas(*d.DBGrid1, {QStringLiteral("NUMERO_PROTOCOLO"),
                                                                 QStringLiteral("DATA_CRIACAO"),
                                                                 QStringLiteral("USUARIO_CRIACAO")});
        });
        QVERIFY2(cortadas.isEmpty(), qPrintable(cortadas.join(QLatin1Char('\n'))));
    }

    void aCompanyChangeKeepsTheEmitter()
    {
        // Company 2 and entity 40 share the same registration number, which makes 40 the company's
        // own carrier once it is marked as issuing CT-e.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values"
            " (2, 'Kaldo Filial', '55.666.777/0001-00', 'PR');"
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade) values"
            " (40, 400, 'Kaldo Filial Transportes', '55.666.777/0001-00', 'J');"
            "insert into kaldo_ven.transportadora (id_entidade, gerar_conhecimento_transporte) values (40, 1)"));
        noDialogo([&](TF_Inutilizacao_CTe &d) {
            const int filial = indiceEmpresa(d, 2);
            QVERIFY(filial >= 0);
            d.DBLookupComboBox1->setCurrentIndex(filial);
            Q_EMIT d.DBLookupComboBox1->activated(filial);
            QCOMPARE(d.DBLookupComboBox1->KeyValue().toInt(), 2);
            // Only the default follows the company, to id 40. The edit keeps code 100 and the row
            // keeps id 10, so an emitter already in place is not replaced by changing the company.
            QCOMPARE(EmitenteDefault, 40.0);
            QCOMPARE(d.edtEmitente->Value(), 100.0);
            QCOMPARE(d.Q_inutilizacaoCTe.FieldByName(QStringLiteral("id_entidade_emit")).AsLargeInt(), 10);
        });
    }
};

QTEST_MAIN(TestInutilizacaoCTeDialogo)
#include "tst_inutilizacaoctedialogo.moc"
