// The console's trip follow-ups over load lists: the SOAP trip send and its
// cancellation, the "Monitoramento" button, the traceability export and the
// trip-monitoring window's hand-over, against recording stand-ins of the
// services.
#include "RomaneioConsoleFixtura.h"

#include "support/FakeServicosViagem.h"

#include <QToolButton>

using namespace RomaneioConsole;

namespace {

// Reads the stored monitoring status straight from the database, so a test sees what was written
// and not what the console holds. A null column comes back as an empty string, which is why an
// untouched load list can be compared with QString().
QString status(DbFixture &db, qlonglong romaneio)
{
    return db.scalar(QStringLiteral("select status_monitoramento from kaldo_ven.romaneio where sequencial_romaneio = %1")
                         .arg(romaneio))
        .toString();
}

} // namespace

class TstSeguimentosViagem : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbFixture> db;
    // Answers planned in advance for message boxes, and a record of the texts shown; without a
    // plan a test expects no question.
    std::unique_ptr<ScriptedDialogs> dialogs;

private Q_SLOTS:
    // Qt Test calls this before every test function and again before each data row, so the fixed
    // numbers 800 and 990 can be stored anew every time.
    void init()
    {
        db = banco();
        dialogs = std::make_unique<ScriptedDialogs>();
    }

    // Runs after the test's own locals are gone, so the console is destroyed while the database
    // still exists; the two members then go in the reverse order of their creation.
    void cleanup()
    {
        dialogs.reset();
        db.reset();
    }

    // Carrier flag x pending notes x status x transshipment: which load list
    // goes, and under which number.
    void sendPicksTheLoadLists_data()
    {
        QTest::addColumn<QString>("romaneio");
        QTest::addColumn<QString>("pendente");  // status of a second note, "-" for none
        QTest::addColumn<QString>("enviado");   // the number sent, empty for none
        QTest::newRow("monitoring carrier, P") << "status_monitoramento = 'P'" << "-" << "800";
        // A null status and a blank one are treated as 'P', so a load list that was not yet given
        // a status is still sent.
        QTest::newRow("empty status reads P") << "status_monitoramento = null" << "-" << "800";
        QTest::newRow("blank status reads P") << "status_monitoramento = ' '" << "-" << "800";
        QTest::newRow("already handed over") << "status_monitoramento = 'A'" << "-" << "";
        QTest::newRow("M is handed over") << "status_monitoramento = 'M'" << "-" << "";
        QTest::newRow("carrier without monitoring") << "sequencial_transportadora = 301" << "-" << "";
        QTest::newRow("no carrier") << "sequencial_transportadora = null" << "-" << "";
        QTest::newRow("pending note G") << "status_monitoramento = 'P'" << "G" << "";
        // An empty cell here means a second note whose status is missing, which blocks the send
        // just as 'G' does; "-" means there is no second note.
        QTest::newRow("note without status is pending") << "status_monitoramento = 'P'" << "" << "";
        QTest::newRow("other approved note") << "status_monitoramento = 'P'" << "I" << "800";
        // The number sent is the master's, 990, while the load list that was picked is 800.
        QTest::newRow("transshipment under its master")
            << "transbordo_carga = 1, sequencial_romaneio_mestre = 990, status_monitoramento = 'P'" << "-" << "990";
        QTest::newRow("transshipment, its own status decides")
            << "transbordo_carga = 1, sequencial_romaneio_mestre = 990, status_monitoramento = 'A'" << "-" << "";
    }

    void sendPicksTheLoadLists()
    {
        QFETCH(QString, romaneio);
        QFETCH(QString, pendente);
        QFETCH(QString, enviado);
        // The fetched variable hides the fixture's function of the same name, so the qualified
        // call is needed here.
        RomaneioConsole::romaneio(*db, 800, romaneio);
        // The master is already handed over with 'A'. The transshipment row is still sent, which
        // shows that the status of 800 decides and not that of 990.
        RomaneioConsole::romaneio(*db, 990, QStringLiteral("status_monitoramento = 'A'"));
        nota(*db, 1, 800, QStringLiteral("I"));
        // An empty cell becomes a null QString here, so that the note is stored without a status.
        if (pendente != QLatin1String("-"))
            nota(*db, 2, 800, pendente.isEmpty() ? QString() : pendente);
        // Only note 1 is selected, yet a pending note 2 must stop the send: the check covers all
        // the notes of the load list, not just the chosen ones.
        chave(1, {1});
        FakeViagemSoap soap;
        Console c;
        abrirLista(*c.form);
        c->enviarXMLViagemMonitoramento();
        // A load list that is passed over leaves no trace, neither a call nor a progress line, so
        // the starting line may be written only after the choice is made.
        if (enviado.isEmpty()) {
            QVERIFY(soap.chamadas.isEmpty());
            QVERIFY2(linhas(*c->RichProgresso).isEmpty(), qPrintable(mostra(linhas(*c->RichProgresso))));
            return;
        }
        QCOMPARE(soap.chamadas.size(), 1);
        QCOMPARE(soap.chamadas[0].operacao, QStringLiteral("envio"));
        QCOMPARE(soap.chamadas[0].romaneio, enviado);
        // The recorded company is a double and QCOMPARE wants both sides of one type, hence the
        // cast.
        QCOMPARE(soap.chamadas[0].empresa, double(Empresa));
        QVERIFY(soap.chamadas[0].gravar);
        const QList<Linha> esperado{{QStringLiteral(" "), Preto},
                                    {QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: ") + enviado, Preto},
                                    {QStringLiteral("Envio do XML Concluído!"), Verde},
                                    {QStringLiteral("1 - Viagem importada com sucesso"), Verde}};
        QCOMPARE(linhas(*c->RichProgresso), esperado);
    }

    // Code above 0 green, 0 or below red with the message, a failure its own
    // red line; every load list goes on to the next.
    void sendLogsEachOutcome()
    {
        for (qlonglong r : {800, 801, 802}) {
            RomaneioConsole::romaneio(*db, r, QStringLiteral("status_monitoramento = 'P'"));
            // Notes get the ids 1, 2 and 3 for load lists 800, 801 and 802, matching the selection
            // stored below.
            nota(*db, r - 799, r, QStringLiteral("I"));
        }
        chave(1, {1, 2, 3});
        FakeViagemSoap soap;
        // Three outcomes in a row: code 0 with a message, a raised failure, and a negative code.
        // Zero belongs with the errors, so success starts at 1.
        soap.respostas.insert(QStringLiteral("800"), qMakePair(0, QStringLiteral("URL do webservice não está parametrizado!")));
        soap.falhas.insert(QStringLiteral("801"), QStringLiteral("tempo esgotado"));
        soap.respostas.insert(QStringLiteral("802"), qMakePair(-5, QStringLiteral("-5 - Placa inválida")));
        Console c;
        abrirLista(*c.form);
        c->enviarXMLViagemMonitoramento();
        // 802 is still reached after the failure of 801, so a failure must be caught for each load
        // list and not around the whole loop.
        QCOMPARE(soap.romaneios(QStringLiteral("envio")), (QStringList{"800", "801", "802"}));
        const QList<Linha> esperado{
            {QStringLiteral(" "), Preto},
            {QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: 800"), Preto},
            {QStringLiteral("Erro: URL do webservice não está parametrizado!"), Vermelho},
            {QStringLiteral(" "), Preto},
            {QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: 801"), Preto},
            {QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: 801. Erro: tempo esgotado"),
             Vermelho},
            {QStringLiteral(" "), Preto},
            {QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: 802"), Preto},
            {QStringLiteral("Erro: -5 - Placa inválida"), Vermelho}};
        QCOMPARE(linhas(*c->RichProgresso), esperado);
        // A refused or failed send leaves 'P' in place, so the load list can be picked again by a
        // later send.
        QCOMPARE(status(*db, 800), QStringLiteral("P"));
        QCOMPARE(status(*db, 801), QStringLiteral("P"));
    }

    void sendWithoutTheServiceIsARedLine()
    {
        RomaneioConsole::romaneio(*db, 800);
        nota(*db, 1, 800, QStringLiteral("I"));
        chave(1, {1});
        Console c;
        abrirLista(*c.form);
        c->enviarXMLViagemMonitoramento();
        const QList<Linha> l = linhas(*c->RichProgresso);
        QCOMPARE(l.size(), 3);
        // Only the beginning is fixed, because the rest is the text of the underlying error. The
        // size check above returns from the test when it fails, so index 2 exists here.
        QVERIFY2(l[2].texto.startsWith(
                     QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: 800. Erro: ")),
                 qPrintable(l[2].texto));
        QCOMPARE(l[2].cor, Vermelho);
    }

    void cancellationPicksTheLoadLists_data()
    {
        QTest::addColumn<QString>("romaneio");
        QTest::addColumn<QString>("outra");  // status of a second note, "-" for none
        QTest::addColumn<bool>("cancelado");
        // The first note is cancelled in each row. A load list goes when it was handed over, 'A'
        // or 'M', its carrier has monitoring and no note in another status is left.
        QTest::newRow("A, all cancelled") << "status_monitoramento = 'A'" << "-" << true;
        QTest::newRow("M, all cancelled") << "status_monitoramento = 'M'" << "-" << true;
        QTest::newRow("P is not handed over") << "status_monitoramento = 'P'" << "-" << false;
        QTest::newRow("C already cancelled") << "status_monitoramento = 'C'" << "-" << false;
        QTest::newRow("an approved note is left") << "status_monitoramento = 'A'" << "I" << false;
        QTest::newRow("a pending note is left") << "status_monitoramento = 'A'" << "G" << false;
        QTest::newRow("carrier without monitoring")
            << "status_monitoramento = 'A', sequencial_transportadora = 301" << "-" << false;
    }

    void cancellationPicksTheLoadLists()
    {
        QFETCH(QString, romaneio);
        QFETCH(QString, outra);
        QFETCH(bool, cancelado);
        // The protocol is added to the row's own assignments so that the call can be checked for
        // the stored number, 4321, and not for one made up on the way.
        RomaneioConsole::romaneio(*db, 800, romaneio + QStringLiteral(", protocolo_envio_moni = 4321"));
        nota(*db, 1, 800, QStringLiteral("C"));
        if (outra != QLatin1String("-"))
            nota(*db, 2, 800, outra);
        // As with the send, one selected note stands for the load list, and an unselected note 2
        // that is not cancelled still holds the cancellation back.
        chave(1, {1});
        FakeViagemSoap soap;
        soap.respostas.insert(QStringLiteral("800"), qMakePair(7, QStringLiteral("7 - Viagem cancelada")));
        Console c;
        abrirLista(*c.form);
        // Read before the call, so that a load list passed over is compared with its own earlier
        // status, whichever the row gave it.
        const QString antes = status(*db, 800);
        c->cancelarIntegracaoViagem();
        if (!cancelado) {
            QVERIFY(soap.chamadas.isEmpty());
            QVERIFY(linhas(*c->RichProgresso).isEmpty());
            QCOMPARE(status(*db, 800), antes);
            return;
        }
        QCOMPARE(soap.chamadas.size(), 1);
        const FakeViagemSoap::Chamada &ch = soap.chamadas[0];
        QCOMPARE(ch.operacao, QStringLiteral("cancelamento"));
        QCOMPARE(ch.protocolo, 4321);
        QCOMPARE(ch.romaneio, QStringLiteral("800"));
        QCOMPARE(ch.cnpj, QString());
        QCOMPARE(ch.empresa, double(Empresa));
        QVERIFY(ch.gravar);
        // The opening line is empty here, where the send writes one blank, and the starting line
        // names no load list. The answer's text appears twice, once behind the confirmation and
        // once alone.
        const QList<Linha> esperado{{QString(), Preto},
                                    {QStringLiteral("Iniciando o cancelamento da Integração da Viagem..."), Preto},
                                    {QStringLiteral("Integração Viagem Cancelada! 7 - Viagem cancelada"), Verde},
                                    {QStringLiteral("7 - Viagem cancelada"), Verde}};
        QCOMPARE(linhas(*c->RichProgresso), esperado);
        // The stored 'C' is what keeps a second cancellation from picking the load list again, as
        // the row for 'C' shows.
        QCOMPARE(status(*db, 800), QStringLiteral("C"));
    }

    // One raised failure and one refusal with code 0, on two load lists. The second is still tried
    // after the first fails, and the failure line uses the same wording as the send's.
    void cancellationFailures()
    {
        for (qlonglong r : {800, 801})
            RomaneioConsole::romaneio(*db, r, QStringLiteral("status_monitoramento = 'A'"));
        nota(*db, 1, 800, QStringLiteral("C"));
        nota(*db, 2, 801, QStringLiteral("C"));
        chave(1, {1, 2});
        FakeViagemSoap soap;
        soap.falhas.insert(QStringLiteral("800"), QStringLiteral("conexão recusada"));
        soap.respostas.insert(QStringLiteral("801"), qMakePair(0, QStringLiteral("A Senha do webservice não está parametrizado!")));
        Console c;
        abrirLista(*c.form);
        c->cancelarIntegracaoViagem();
        const QList<Linha> esperado{
            {QString(), Preto},
            {QStringLiteral("Iniciando o cancelamento da Integração da Viagem..."), Preto},
            {QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: 800. Erro: conexão recusada"),
             Vermelho},
            {QString(), Preto},
            {QStringLiteral("Iniciando o cancelamento da Integração da Viagem..."), Preto},
            {QStringLiteral("Erro: A Senha do webservice não está parametrizado!"), Vermelho}};
        QCOMPARE(linhas(*c->RichProgresso), esperado);
        // A refused cancellation must not store 'C', or the trip would count as cancelled here
        // while the service still holds it.
        QCOMPARE(status(*db, 801), QStringLiteral("A"));
    }

    void monitoringButton_data()
    {
        QTest::addColumn<bool>("habilitado");
        // The answer to the question, or -1 when no question may appear. The rows cast mrYes and
        // mrNo to int because each value must have its column's type.
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("marcada");  // the note ticked in the console's list
        QTest::addColumn<int>("envios");
        QTest::newRow("yes sends") << true << int(mrYes) << true << 1;
        QTest::newRow("no sends nothing") << true << int(mrNo) << true << 0;
        QTest::newRow("disabled asks nothing") << false << -1 << true << 0;
        // What an earlier operation left under key 1 is not the selection.
        QTest::newRow("yes with nothing ticked sends nothing") << true << int(mrYes) << false << 0;
    }

    void monitoringButton()
    {
        QFETCH(bool, habilitado);
        QFETCH(int, resposta);
        QFETCH(bool, marcada);
        QFETCH(int, envios);
        RomaneioConsole::romaneio(*db, 800);
        nota(*db, 1, 800, QStringLiteral("I"));
        // Note 1 is left under key 1 in every row, also where nothing is ticked, so a send that
        // used this old content instead of the list would be caught.
        chave(1, {1});
        FakeViagemSoap soap;
        Console c;
        c->SetTabVisible(c->TabSheetRomaneio, true);
        // The list is made from a literal row whose sel column carries the tick: 1 for a chosen
        // note, 0 for none.
        abrirLista(*c.form, QStringLiteral("select 7 codigo_empresa, %1 sel, 1 id_nota_fiscal, 800 sequencial_romaneio,"
                                           " 'Não' reentrega")
                                .arg(marcada ? 1 : 0));
        c->BtnMonitoramento->setEnabled(habilitado);
        if (resposta >= 0)
            dialogs->answerMessage(TModalResult(resposta));
        // The handler is called directly, past the widget, so Qt does not hold back a disabled
        // button; the handler has to check that itself.
        c->BtnMonitoramentoClick();
        // No plan left means the planned question was asked; the texts compared next show that
        // nothing else was.
        QCOMPARE(dialogs->pendingPlans(), 0);
        QCOMPARE(dialogs->texts(), resposta >= 0 ? QStringList{"Confirma o envio do XML Viagem para Monitoramento?"}
                                                 : QStringList{});
        QCOMPARE(soap.chamadas.size(), envios);
        // After a send the status is 'A', which the send's own rows pass over, so a second click
        // would not send the trip twice.
        QCOMPARE(status(*db, 800), envios ? QStringLiteral("A") : QString());
    }

    void traceabilityExport()
    {
        // Three clients: one with the export active, one with it off and one with null, which must
        // count as off.
        db->exec(QStringLiteral("insert into kaldo_fin.cliente (id_entidade, codigo_cliente, ativo_safe_trace) values"
                                " (51, 501, 1), (52, 502, 0), (53, 503, null)"));
        for (qlonglong r : {800, 801, 802, 803, 804})
            RomaneioConsole::romaneio(*db, r);
        // Notes 1 and 2 share load list 800 and the active client, so they must lead to one call
        // and not two. Of the others only 803 qualifies: 801 and 804 lack an active client, and
        // the note of 802 has status 'G'.
        nota(*db, 1, 800, QStringLiteral("I"), QStringLiteral("codigo_cliente = 501"));
        nota(*db, 2, 800, QStringLiteral("I"), QStringLiteral("codigo_cliente = 501"));
        nota(*db, 3, 801, QStringLiteral("I"), QStringLiteral("codigo_cliente = 502"));
        nota(*db, 4, 802, QStringLiteral("G"), QStringLiteral("codigo_cliente = 501"));
        nota(*db, 5, 803, QStringLiteral("I"), QStringLiteral("codigo_cliente = 501"));
        nota(*db, 6, 804, QStringLiteral("I"), QStringLiteral("codigo_cliente = 503"));
        nota(*db, 7, 800, QStringLiteral("I"), QStringLiteral("codigo_cliente = 501"));  // not selected
        chave(1, {1, 2, 3, 4, 5, 6});
        FakeSafeTrace safeTrace;
        // The failure carries no text, and the log expected below has no result line for 800, just
        // its blank and its starting line; 803 still follows.
        safeTrace.falhas.insert(QStringLiteral("800"));
        Console c;
        abrirLista(*c.form);
        c->enviarXMLSafeTrace();
        QCOMPARE(safeTrace.chamadas.size(), 2);
        for (const FakeSafeTrace::Chamada &ch : safeTrace.chamadas) {
            QCOMPARE(ch.operacao, 1);
            QCOMPARE(ch.empresa, double(Empresa));
        }
        QCOMPARE(safeTrace.chamadas[0].romaneio, QStringLiteral("800"));
        QCOMPARE(safeTrace.chamadas[1].romaneio, QStringLiteral("803"));
        const QList<Linha> esperado{
            {QStringLiteral(" "), Preto},
            {QStringLiteral("Iniciando o envio do XML da Safe Trace... Romaneio: 800"), Preto},
            {QStringLiteral(" "), Preto},
            {QStringLiteral("Iniciando o envio do XML da Safe Trace... Romaneio: 803"), Preto},
            {QStringLiteral("Envio do XML Concluído!"), Verde}};
        QCOMPARE(linhas(*c->RichProgresso), esperado);
    }

    void tripWindowHandOver_data()
    {
        QTest::addColumn<QString>("romaneio");
        QTest::addColumn<QString>("pendente");
        QTest::addColumn<bool>("entregue");
        QTest::newRow("P") << "status_monitoramento = 'P'" << "-" << true;
        QTest::newRow("empty reads P") << "status_monitoramento = null" << "-" << true;
        // '0' is also open for hand-over, beside 'P' and the empty status, while '1', '3' and the
        // letter 'A' are not.
        QTest::newRow("0") << "status_monitoramento = '0'" << "-" << true;
        QTest::newRow("registered 1") << "status_monitoramento = '1'" << "-" << false;
        QTest::newRow("3") << "status_monitoramento = '3'" << "-" << false;
        QTest::newRow("SOAP letter A") << "status_monitoramento = 'A'" << "-" << false;
        QTest::newRow("pending note") << "status_monitoramento = 'P'" << "G" << false;
        QTest::newRow("transshipment under its master")
            << "transbordo_carga = 1, sequencial_romaneio_mestre = 990, status_monitoramento = '0'" << "-" << true;
    }

    void tripWindowHandOver()
    {
        QFETCH(QString, romaneio);
        QFETCH(QString, pendente);
        QFETCH(bool, entregue);
        RomaneioConsole::romaneio(*db, 800, romaneio);
        nota(*db, 1, 800, QStringLiteral("I"));
        if (pendente != QLatin1String("-"))
            nota(*db, 2, 800, pendente);
        // Key 14 holds load list numbers, so 800 is stored itself and not the id of its note.
        chave(14, {800});
        FakeJanelasViagem janelas;
        Console c;
        abrirLista(*c.form);
        c->integrarMonitoramentoViagem();
        // The starting line comes once and before the load lists are chosen, so it is there even
        // when none is handed over. The SOAP send stays silent in that case.
        QList<Linha> esperado{{QStringLiteral("Iniciando Integração Trafegus"), Preto}};
        if (!entregue) {
            QVERIFY(janelas.janelas->isEmpty());
            QCOMPARE(linhas(*c->RichProgresso), esperado);
            return;
        }
        QCOMPARE(janelas.janelas->size(), 1);
        const FakeJanelasViagem::Janela &j = janelas.janelas->at(0);
        QCOMPARE(j.owner, static_cast<QObject *>(c.form));
        QCOMPARE(j.empresa, Empresa);
        // The number expected follows from the row's text: a row that names 990 as master must
        // hand over 990. This test stores no load list 990, so the number has to come from the
        // column of 800.
        const QString numero = romaneio.contains(QLatin1String("990")) ? QStringLiteral("990") : QStringLiteral("800");
        QCOMPARE(j.romaneio, numero);
        // The window is shown before its send button is clicked, and the order is part of what is
        // checked.
        QCOMPARE(j.passos, (QStringList{"FormShow", "btn_EnviaClick"}));
        esperado << Linha{QStringLiteral(" "), Preto}
                 << Linha{QStringLiteral("Envio da Integração da Viagem Concluída!"), Verde}
                 << Linha{QStringLiteral("Viagem %1 registrada").arg(numero), Verde};
        QCOMPARE(linhas(*c->RichProgresso), esperado);
    }

    // None of these load lists has a note, and they are handed over all the same: a pending note
    // blocks, but having no notes does not.
    void tripWindowOutcomesAndLifetime()
    {
        for (qlonglong r : {800, 801, 802})
            RomaneioConsole::romaneio(*db, r, QStringLiteral("status_monitoramento = 'P'"));
        // Load list 803 belongs to company 2, whose layout is 'R'. It is under the key with the
        // others, yet it gets neither a window nor a progress line.
        db->exec(QStringLiteral("insert into kaldo_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem,"
                                " layout_integracao) values (2, 1, 'R');"
                                "insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa) values (803, 2)"));
        chave(14, {800, 801, 802, 803});
        FakeJanelasViagem janelas;
        // 801 is answered with a refusal and 802 raises a failure, so the log shows both red
        // forms, "Erro:" and "Falha ao enviar", after the success of 800.
        janelas.naoFaturadas.insert(QStringLiteral("801"));
        janelas.falhas.insert(QStringLiteral("802"), QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API"));
        Console c;
        abrirLista(*c.form);
        c->integrarMonitoramentoViagem();
        const QList<Linha> esperado{
            {QStringLiteral("Iniciando Integração Trafegus"), Preto},
            {QStringLiteral(" "), Preto},
            {QStringLiteral("Envio da Integração da Viagem Concluída!"), Verde},
            {QStringLiteral("Viagem 800 registrada"), Verde},
            {QStringLiteral(" "), Preto},
            {QStringLiteral("Erro: Acesso não Autorizado, verifique as Credenciais no Cadastro de API"), Vermelho},
            {QStringLiteral(" "), Preto},
            {QStringLiteral("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: 802. Erro: Falha de "
                            "Comunicação, verifique a URL no Cadastro de API"),
             Vermelho}};
        QCOMPARE(linhas(*c->RichProgresso), esperado);
        // The window's route stores '1' where the SOAP route stores 'A', and each route's rows
        // refuse a load list that already carries its own mark.
        QCOMPARE(status(*db, 800), QStringLiteral("1"));
        QCOMPARE(status(*db, 801), QStringLiteral("P"));
        // The windows stay with the console until it is freed.
        QCOMPARE(janelas.janelas->size(), 3);
        // A window is kept for 801 and 802 too, although neither trip was registered; all three go
        // when the console is freed.
        QCOMPARE(janelas.vivas(), 3);
        c.liberar();
        QCOMPARE(janelas.vivas(), 0);
    }

    // With layout 'R' on the company not even the starting line is written, unlike a load list
    // passed over for its status, so the layout is settled before that line.
    void tripWindowWithoutRowsWritesNothing()
    {
        RomaneioConsole::romaneio(*db, 800);
        db->exec(QStringLiteral("update kaldo_ven.parametros set layout_integracao = 'R' where codigo_empresa = 1"));
        chave(14, {800});
        FakeJanelasViagem janelas;
        Console c;
        abrirLista(*c.form);
        c->integrarMonitoramentoViagem();
        QVERIFY(janelas.janelas->isEmpty());
        // The raw text is compared, so even an empty line would show as a difference.
        QCOMPARE(c->RichProgresso->toPlainText(), QString());
    }

    void tripWindowWithoutTheWindowIsARedLine()
    {
        RomaneioConsole::romaneio(*db, 800);
        chave(14, {800});
        // The factory is shared by the whole program and the call returns the one it replaces,
        // which must be kept to put it back.
        const TFabricaViagemMonitoramento anterior = DefineFabricaViagemMonitoramento(nullptr);
        Console c;
        abrirLista(*c.form);
        c->integrarMonitoramentoViagem();
        // Restored before the first comparison, because a failing QCOMPARE returns from the
        // function and would leave the later tests without a factory.
        DefineFabricaViagemMonitoramento(anterior);
        const QList<Linha> l = linhas(*c->RichProgresso);
        QCOMPARE(l.size(), 3);
        // The full text is compared here, since this message comes from the program itself and
        // does not vary with the surroundings.
        QCOMPARE(l[2].texto, QStringLiteral("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: 800. Erro: "
                                            "Janela de integração do monitoramento de viagens não instalada neste módulo."));
        QCOMPARE(l[2].cor, Vermelho);
    }
};

// The console is made of widgets, so this program needs a full application object, unlike the
// tests that read plain lines.
QTEST_MAIN(TstSeguimentosViagem)
#include "tst_seguimentosviagem.moc"
