// Freight letters of the selected CT-e (first issues, reprints with and
// without the second-issue permission, notices, the carrier's header
// switch, the own fleet), their entry notes and the trips' fuelling orders,
// printed on a PDF-backed printer and read back.
#include "EdocConsoleFixtura.h"

#include "framework/U_Preview.h"
#include "platform/ReportViewer.h"
#include "support/FakePrinters.h"
#include "support/PdfText.h"

#include <QDateTime>

using namespace EdocConsole;

namespace {

// Passed by cte() as the letter's subcontractor unless a test gives another. The number has to
// match the entity row that init() inserts with a literal 40.
constexpr qlonglong Subcontratado = 40;  // an independent driver's entity
constexpr qlonglong Motorista = 41;      // the trip's driver
// Trip that cte() binds into each CT-e. init() and the fuelling order test write the same 500 as a
// literal in their SQL, so a change here has to be repeated there.
constexpr qlonglong Viagem = 500;

// Reads a single-value query as an int. A null or non-numeric result becomes 0, so the queries
// passed here are plain counts.
int contar(DbFixture &db, const QString &sql)
{
    return db.scalar(sql).toInt();
}

} // namespace

// Each slot inserts its own CT-es on top of the rows from init(), then works on the console
// through executar(). Ids tie everything together: CT-e 4 has document number 3004 and letter 40,
// and its printed letter number ends in 13004.
class TestCartaFrete : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixtura> f;

    // A failing QCOMPARE or QVERIFY inside the action returns from the lambda only, so code after
    // executar() would still run. The tests therefore keep their checks inside the action.
    void executar(const std::function<void(TF_eDoc &)> &acao) { executarNoConsole(*f, acao); }

    // A CT-e of the carrier on the trip with its letter (sequencial = id * 10).
    void cte(qlonglong id, const QString &situacao, int forma = 1, const QString &ciot = {},
             qlonglong subcontratado = Subcontratado)
    {
        // QString::arg fills the lowest remaining placeholder first, so the arg calls must follow
        // the order %1 to %7. The CIOT is spliced in without quotes, which turns an empty string
        // into SQL null and requires plain digits otherwise. Creation time is 08:00 plus id
        // minutes, so a higher id is always a later CT-e. The letter's amounts leave 3000 - 10 -
        // 40 - 100 - 50 - 0 - 1000 = 1800, the balance that avisosSemEComCiot() looks for.
        f->db->exec(QStringLiteral(
                        "insert into kaldo_fis.cte (id_cte, codigo_empresa, serie, especie, numero_documento, situacao,"
                        " forma_emissao, chave_acesso, emitente_id_entidade, id_categoria_cte, data_criacao, data_emissao,"
                        " id_cte_viagem, registro_ciot, remetente_razao_social, remetente_cnpj, destinatario_razao_social,"
                        " destinatario_cpf, tomador_papel, produto_predominante, valor_total_carga,"
                        " valor_prestacao_servico_total)"
                        " values (%1, 1, '1', 'CTe', %2, '%3', %4, '352611123456780001955700100000%2', 10, 1,"
                        " timestamp '2026-12-01 08:00' + interval '%1 minutes', timestamp '2026-12-01 08:00', %5, %6,"
                        " 'Frigorífico Origem', '11222333000181', 'Mercado Destino', '12345678909', 0, 'CARNE BOVINA',"
                        " 50000, 3200);"
                        "insert into kaldo_fis.cte_carta_frete (sequencial_carta_frete, id_cte, id_entidade_subcontratado,"
                        " total_subcontratacao, valor_seguro, valor_pedagio, valor_inss, valor_sest_senat, valor_irrf,"
                        " valor_adiantamento)"
                        " values (%1 * 10, %1, %7, 3000, 10, 40, 100, 50, 0, 1000)")
                        .arg(id)
                        .arg(3000 + id)
                        .arg(situacao)
                        .arg(forma)
                        .arg(Viagem)
                        .arg(ciot.isEmpty() ? QStringLiteral("null") : ciot)
                        .arg(subcontratado));
    }

    // Makes the letter of cte(id) count as already issued, by another user and on the day before
    // the CT-e's own date. Tests call it after cte(), because it refers to the letter id * 10
    // created there.
    void emitida(qlonglong id)
    {
        // Keys start at 90000 to stay apart from each other and from small hand-written ids:
        // letter 20 of CT-e 2 gets register row 90002.
        f->db->exec(QStringLiteral("insert into kaldo_fis.cte_carta_frete_emissao (id_cte_carta_frete_emissao,"
                                   " sequencial_carta_frete, id_cte_carta_frete, usuario, data)"
                                   " values (90000 + %1, %1 * 10, %1 * 10, 'OUTRO', timestamp '2026-11-30 10:00')")
                        .arg(id));
    }

    // The CT-e ticked in the console, as the CT-e tab hands them over.
    static void selecionar(TF_eDoc &w, const QList<qlonglong> &ids)
    {
        // List 1 is emptied first, otherwise ids of an earlier selection would stay ticked. With
        // an empty ids argument nothing is added, which is how the empty selection test gets its
        // case.
        LimpaClausulaIn(1);
        for (qlonglong id : ids)
            InsereClausulaIn(1, id);
        // Closing before opening makes the query run again, now against the list just filled.
        w.Q_CTeSelecionado.Close();
        w.Q_CTeSelecionado.Open();
    }

    // Counts the issue rows of the one letter that cte(id) created. A further letter added to the
    // same CT-e by hand, such as 111 on CT-e 11, is not included.
    int registros(qlonglong id)
    {
        return contar(*f->db, QStringLiteral("select count(*) from kaldo_fis.cte_carta_frete_emissao"
                                             " where id_cte_carta_frete = %1 * 10")
                                  .arg(id));
    }

    // Text of all pages of one print job, in page order. QList::at() does not tolerate an index
    // past the end, so the callers compare the number of jobs before they read one.
    static QString texto(const FakePrinters &p, int job)
    {
        return PdfPageTexts(p.jobs().at(job).file).join(QLatin1Char('\n'));
    }

private Q_SLOTS:
    // The inserts use fixed keys and some tests count a whole table, so every test depends on a
    // Fixtura that holds no rows from the test before.
    void init()
    {
        f = std::make_unique<Fixtura>();
        // Rows are inserted parents first. The driver is reached in steps: trip 500 names employee
        // 77, and employee 77 points to entity 41. Employee 78 is the manager on the fuelling
        // orders and entity 42 their filling station. Category 2 is flagged as manual, which the
        // fuelling order test uses to leave a CT-e out.
        f->db->exec(QStringLiteral(
            "insert into kaldo_fis.categoria_cte (id_categoria_cte, descricao, documento_manual) values"
            " (1, 'Normal', 0), (2, 'Manual', 1);"
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade, rg_inscricao,"
            " endereco, numero, fone, id_cidade, uf) values"
            " (40, 400, 'Carlos Autônomo', '98765432100', 'F', '12.345.678-9', 'Estrada Velha', '9', '4133330000', 2, 'PR'),"
            " (41, 410, 'Pedro Motorista', '11144477735', 'F', '98.765.432-1', null, null, '4199990000', 2, 'PR'),"
            " (42, 420, 'Posto Rodovia Ltda', '55666777000155', 'J', null, null, null, null, 1, 'SP');"
            "insert into kaldo_rh.funcionario (username, id_entidade, codigo_funcionario, nome, cnh, validade_cnh, numero_pis)"
            " values ('MOTORISTA', 41, 77, 'Pedro Motorista', '01234567890', date '2028-05-31', '12012345678'),"
            " ('GERENTE', null, 78, 'Gerente de Frota', null, null, null);"
            "insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente, codigo_veiculo, codigo_veiculo2)"
            " values (500, 10, 501, 502);"
            "insert into kaldo_fis.cte_viagem_motorista (id_cte_viagem_motorista, id_cte_viagem, codigo_motorista, ordem)"
            " values (1, 500, 77, 1);"));
    }
    // Releases the fixture before the next init(). Without it, make_unique would build the new
    // Fixtura while the old one was still alive, since the assignment destroys the old object
    // last. Qt Test calls cleanup() after a failed test too.
    void cleanup() { f.reset(); }

    // One run over three cases: CT-e 1 is authorised and never issued, CT-e 2 is authorised and
    // already issued, and CT-e 3 has a status other than authorised. The third must be reported
    // and skipped without stopping the other two.
    void primeiraEmissaoReimpressaoEDigitacao()
    {
        FakePrinters impressoras;
        cte(1, "A");
        cte(2, "A");
        emitida(2);
        cte(3, "D");
        executar([&](TF_eDoc &w) {
            selecionar(w, {1, 2, 3});
            // Queued beforehand because the print call blocks on its message box, here the warning
            // about CT-e 3003.
            f->dialogs.answerMessage(mrOk);
            // Two seconds of slack on both sides of the print absorb rounding and small
            // differences between the database's clock and this process.
            const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
            w.imprimeCartaFrete(true);
            // The console's own modal run comes first.
            QCOMPARE(f->dialogs.texts().mid(1),
                     QStringList{QStringLiteral("O CT-e 3003 Não esta com situação Autorizada! Por favor Verifique.")});
            QCOMPARE(f->dialogs.last()->type, TMsgDlgType::mtWarning);
            // The new letter: one register row, then printed clean.
            QCOMPARE(registros(1), 1);
            // The expected name comes from the database, so the test works under any login. The
            // register holds the user in upper case, while the second-issue permission further
            // down is stored in lower case.
            QCOMPARE(f->db->scalar(QStringLiteral("select usuario from kaldo_fis.cte_carta_frete_emissao"
                                                  " where id_cte_carta_frete = 10")),
                     QVariant(f->db->scalar(QStringLiteral("select upper(session_user)"))));
            const QDateTime data = f->db->scalar(QStringLiteral("select data from kaldo_fis.cte_carta_frete_emissao"
                                                                " where id_cte_carta_frete = 10"))
                                       .toDateTime();
            QVERIFY(data >= antes && data <= QDateTime::currentDateTime().addSecs(2));
            QVERIFY(f->db->scalar(QStringLiteral("select id_cte_carta_frete_emissao > 0 and sequencial_carta_frete = 10"
                                                 " from kaldo_fis.cte_carta_frete_emissao where id_cte_carta_frete = 10"))
                        .toBool());
            // The issued one: reprinted as a draft (no permission), no row.
            QCOMPARE(registros(2), 1);
            // The refused CT-e leaves no trace in the register, so it still counts as never
            // issued.
            QCOMPARE(registros(3), 0);
            // First issues and draft reprints go out as separate jobs, the first issues before the
            // reprints. That order is what lets the texts below be read as job 0 and job 1.
            QCOMPARE(impressoras.jobs().size(), 2);
            const QString primeira = texto(impressoras, 0);
            // The letter number is a 1 followed by the CT-e's number 3001, filled with zeros to 13
            // digits.
            QVERIFY(primeira.contains(QStringLiteral("0000000013001")));
            QVERIFY(!primeira.contains(QStringLiteral("Sem Valor")));
            QVERIFY(!primeira.contains(QStringLiteral("13003")));
            const QString segunda = texto(impressoras, 1);
            QVERIFY(segunda.contains(QStringLiteral("0000000013002")));
            // A letter carries its content three times on its page, so one draft letter shows the
            // mark three times.
            QCOMPARE(segunda.count(QStringLiteral("Sem Valor")), 3);
        });
    }

    // With nothing ticked the print call shows its message and then leaves through EAbort, so
    // callers cannot count on a normal return.
    void selecaoVaziaAvisaETermina()
    {
        executar([&](TF_eDoc &w) {
            selecionar(w, {});
            f->dialogs.answerMessage(mrOk);
            QVERIFY_THROWS_EXCEPTION(EAbort, w.imprimeCartaFrete(true));
            QCOMPARE(f->dialogs.last()->text, QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"));
        });
    }

    // Two issued letters are reprinted in each row. As a draft they give 2 x 3 = 6 marks and keep
    // their single register row. As a registered reprint they have no marks and each gains a row,
    // 1 + 1 = 2. A refusal prints nothing and leaves the rows as they were; its marks value is not
    // read.
    void reimpressaoComPermissao_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("rascunho");
        QTest::addColumn<int>("trabalhos");
        QTest::addColumn<int>("linhasPorCarta");
        QTest::addColumn<int>("marcas");
        QTest::newRow("sim, rascunho") << int(mrYes) << true << 1 << 1 << 6;
        QTest::newRow("sim, registrada") << int(mrYes) << false << 1 << 2 << 0;
        QTest::newRow("não") << int(mrNo) << true << 0 << 1 << 0;
    }

    // With the permission in place, the user is asked once for all issued letters together, and
    // the tick box decides between a draft and a registered second issue.
    void reimpressaoComPermissao()
    {
        QFETCH(int, resposta);
        QFETCH(bool, rascunho);
        QFETCH(int, trabalhos);
        QFETCH(int, linhasPorCarta);
        QFETCH(int, marcas);
        FakePrinters impressoras;
        cte(4, "A");
        cte(5, "A");
        emitida(4);
        emitida(5);
        // This row is what separates the test from the silent draft reprint in
        // primeiraEmissaoReimpressaoEDigitacao(): without it no question would appear.
        f->db->exec(QStringLiteral("insert into kaldo_fis.parametros_usuario_2via (usuario) values (lower(session_user))"));
        executar([&](TF_eDoc &w) {
            selecionar(w, {4, 5});
            // The second argument is the state in which the scripted user leaves the tick box.
            f->dialogs.answerMessage(TModalResult(resposta), rascunho);
            w.imprimeCartaFrete(true);
            const ScriptedDialogs::Shown *caixa = f->dialogs.last();
            QVERIFY(caixa);
            QCOMPARE(caixa->caption, QStringLiteral("Reimpressão de Carta frete"));
            QCOMPARE(caixa->text, QStringLiteral("Carta Frete  Nº [13004, 13005] já impressa.\rDeseja reimprimir?"));
            QCOMPARE(caixa->buttons, mbYes | mbNo);
            QCOMPARE(caixa->height, 150);
            QVERIFY(caixa->checkBox);
            QCOMPARE(caixa->checkBox->caption, QStringLiteral("Modo Rascunho."));
            // This holds the box's state on opening, not the answer: it is expected to be ticked
            // even in the row that answers with the box cleared. Draft is thus the default.
            QVERIFY(caixa->checkBox->checked);
            QCOMPARE(caixa->checkBox->width, 300);
            QCOMPARE(caixa->checkBox->top, 100);
            QCOMPARE(caixa->checkBox->left, 8);
            QCOMPARE(impressoras.jobs().size(), trabalhos);
            QCOMPARE(registros(4), linhasPorCarta);
            QCOMPARE(registros(5), linhasPorCarta);
            // A refused reprint has no job, so there is no file to open.
            if (trabalhos == 1) {
                const QStringList paginas = PdfPageTexts(impressoras.jobs()[0].file);
                // Both letters share one job, one page each.
                QCOMPARE(paginas.size(), 2);
                QCOMPARE(paginas.join(QString()).count(QStringLiteral("Sem Valor")), marcas);
            }
        });
    }

    // Two first issues that differ only in the CIOT number, which changes the title and the
    // notices. Both fit in one job, with page 0 for the letter without the number and page 1 for
    // the one with it.
    void avisosSemEComCiot()
    {
        FakePrinters impressoras;
        cte(6, "A");
        cte(7, "A", 1, QStringLiteral("123456789012"));
        executar([&](TF_eDoc &w) {
            selecionar(w, {6, 7});
            w.imprimeCartaFrete(true);
            QCOMPARE(impressoras.jobs().size(), 1);
            const QStringList paginas = PdfPageTexts(impressoras.jobs()[0].file);
            QCOMPARE(paginas.size(), 2);
            const QString &sem = paginas[0];
            QVERIFY(sem.contains(QStringLiteral("CARTA FRETE")));
            QVERIFY(!sem.contains(QStringLiteral("CONTRATO DE TRANSPORTES")));
            QVERIFY(sem.contains(QStringLiteral("VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS")));
            QVERIFY(sem.contains(QStringLiteral("EM ATÉ 10 DIAS DA EMISSÃO")));
            QVERIFY(sem.contains(QStringLiteral("NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,")));
            QVERIFY(sem.contains(QStringLiteral("PLACA E DADOS DO MOTORISTA")));
            QVERIFY(sem.contains(QStringLiteral("NÃO VALE PARA RECEBIMENTO DE FRETE")));
            // Once for each of the three copies on the page.
            QCOMPARE(sem.count(QStringLiteral("A T E N Ç Ã O")), 3);
            QVERIFY(!sem.contains(QStringLiteral("RODOVIÁRIO DE BENS")));
            // The letter's figures: the balance after the deductions, the
            // driver and the trip's vehicles.
            QVERIFY(sem.contains(QStringLiteral("1.800,00")));
            // Name and licence come from the trip's driver, while the subcontractor checked below
            // is a different person, entity 40.
            QVERIFY(sem.contains(QStringLiteral("Pedro Motorista")) && sem.contains(QStringLiteral("01234567890")));
            QVERIFY(sem.contains(QStringLiteral("ABC1D23")) && sem.contains(QStringLiteral("XYZ9K88")));
            QVERIFY(sem.contains(QStringLiteral("Carlos Autônomo")));
            const QString &com = paginas[1];
            QVERIFY(com.contains(QStringLiteral("CONTRATO DE TRANSPORTES")));
            // The number has to appear in every copy, hence three times for a single letter.
            QCOMPARE(com.count(QStringLiteral("REGISTRO NO CIOT: 123456789012")), 3);
            QCOMPARE(com.count(QStringLiteral("NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS")), 3);
            QVERIFY(com.contains(QStringLiteral("RODOVIÁRIO DE BENS")));
        });
    }

    // While the carrier's switch is on, the header survives only on a letter with a CIOT number.
    void cabecalhoDaTransportadora_data()
    {
        QTest::addColumn<QString>("ciot");
        QTest::addColumn<bool>("cabecalho");
        QTest::newRow("sem CIOT") << QString() << false;
        QTest::newRow("com CIOT") << QStringLiteral("555") << true;
    }

    void cabecalhoDaTransportadora()
    {
        QFETCH(QString, ciot);
        QFETCH(bool, cabecalho);
        FakePrinters impressoras;
        cte(8, "A", 1, ciot);
        // The row belongs to company 2 although the CT-e is of company 1, so the switch can only
        // be found through the carrier, entity 10.
        f->db->exec(QStringLiteral("insert into kaldo_ven.parametros (codigo_empresa, sequencial_transportadora,"
                                   " retirar_cabecalho_carta_frete) values (2, 10, 1)"));
        executar([&](TF_eDoc &w) {
            selecionar(w, {8});
            w.imprimeCartaFrete(true);
            QCOMPARE(impressoras.jobs().size(), 1);
            const QString p = texto(impressoras, 0);
            QCOMPARE(p.contains(QStringLiteral("ADIANTAMENTO DE FRETE")), cabecalho);
            QCOMPARE(p.contains(QStringLiteral("Kaldo Transportes Ltda")), cabecalho);
            QCOMPARE(p.contains(QStringLiteral("12.345.678/0001-95")), cabecalho);
            // The switch removes both titles in either row, even where the CIOT number keeps the
            // header.
            QVERIFY(!p.contains(QStringLiteral("CARTA FRETE")));
            QVERIFY(!p.contains(QStringLiteral("CONTRATO DE TRANSPORTES")));
            // A carrier without the switch gets header and title back (the
            // letter is issued now: the draft reprint of a user without
            // the second-issue permission).
            f->db->exec(QStringLiteral("update kaldo_ven.parametros set retirar_cabecalho_carta_frete = 0"
                                       " where sequencial_transportadora = 10"));
            // Same window and same selection as the first print, so the changed parameter must be
            // read again for each print and not kept from the first.
            w.imprimeCartaFrete(true);
            QCOMPARE(impressoras.jobs().size(), 2);
            const QString depois = texto(impressoras, 1);
            QVERIFY(depois.contains(QStringLiteral("ADIANTAMENTO DE FRETE")));
            // With the switch off, the title again depends on the CIOT number alone.
            QVERIFY(depois.contains(ciot.isEmpty() ? QStringLiteral("CARTA FRETE") : QStringLiteral("CONTRATO DE TRANSPORTES")));
        });
    }

    void frotaPropriaNemImprimeNemRegistra()
    {
        FakePrinters impressoras;
        // The subcontractor is entity 10, the CT-e's own issuer, and this equality is what makes
        // it the own fleet. The empty braces give a null CIOT.
        cte(9, "A", 1, {}, 10);
        executar([&](TF_eDoc &w) {
            selecionar(w, {9});
            w.imprimeCartaFrete(true);
            QVERIFY(impressoras.jobs().isEmpty());
            QCOMPARE(registros(9), 0);
        });
    }

    // Asking for a preview instead of paper still counts as the first issue, so a later print of
    // the same letter would be a reprint.
    void primeiraEmissaoNaVisualizacaoTambemRegistra()
    {
        cte(10, "A");
        executar([&](TF_eDoc &w) {
            selecionar(w, {10});
            QStringList paginas;
            // Runs while the preview is open, the only time its pages can be read. The cast is
            // unchecked and relies on the preview being the next modal window.
            f->dialogs.answerModal([&](QWidget &janela) {
                paginas << QString::number(static_cast<TF_Preview &>(janela).ppViewer1->Pages().size());
                return int(mrOk);
            });
            w.imprimeCartaFrete(false);
            // A list is compared instead of a number so that the check also proves the preview
            // opened exactly once.
            QCOMPARE(paginas, QStringList{QStringLiteral("1")});
            QCOMPARE(registros(10), 1);
            // The preview must be destroyed after closing, not just hidden under the console.
            QVERIFY(w.findChildren<TF_Preview *>().isEmpty());
        });
    }

    // Three letters are involved: 110 and 111 on CT-e 11, and 120 on CT-e 12, which was issued
    // before. Entry notes go by letter and not by CT-e, so three are expected.
    void notaEntradaUmaPorCarta()
    {
        FakePrinters impressoras;
        cte(11, "A");
        cte(12, "A");
        emitida(12);
        f->db->exec(QStringLiteral("insert into kaldo_fis.cte_carta_frete (sequencial_carta_frete, id_cte,"
                                   " id_entidade_subcontratado) values (111, 11, 40)"));
        executar([&](TF_eDoc &w) {
            selecionar(w, {11, 12});
            w.imprimeCartaFrete(true);
            w.geraNotaEntradaCartaFrete();
            // The repeated call must find the existing notes and add none.
            w.geraNotaEntradaCartaFrete();
            QCOMPARE(contar(*f->db, QStringLiteral("select count(*) from kaldo_mat.nota_entrada"
                                                   " where sequencial_carta_frete is not null")),
                     3);
            // Together with the total above, three distinct letters in three rows rule out one
            // letter having two notes and another none.
            QCOMPARE(contar(*f->db, QStringLiteral("select count(distinct sequencial_carta_frete) from kaldo_mat.nota_entrada")),
                     3);
            // Letter 120 gets its note although it was already issued before this run.
            QCOMPARE(contar(*f->db, QStringLiteral("select count(*) from kaldo_mat.nota_entrada"
                                                   " where sequencial_carta_frete = 120 and especie = 'CF'")),
                     1);
        });
    }

    // Only open orders of the selected trips are printed, sorted by order number and two to a
    // page.
    void ordensDeAbastecimento()
    {
        FakePrinters impressoras;
        cte(13, "A");
        cte(14, "A");
        // Orders are inserted out of sequence so that the sorting shows. 7001 to 7003 qualify.
        // Each of the others fails for one reason: 7004 has a cancellation date, 7005 only a
        // cancelling user, 7006 an entry note, and 7007 belongs to trip 501, whose CT-e is in the
        // manual category.
        f->db->exec(QStringLiteral(
            "insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente, codigo_veiculo) values (501, 10, 503);"
            "update kaldo_fis.cte set id_cte_viagem = 501, id_categoria_cte = 2 where id_cte = 14;"
            "insert into kaldo_fis.cte_viagem_abastecimento (id_cte_viagem_abastecimento, id_cte_viagem,"
            " codigo_ordem_abastecimento, id_entidade_posto, sequencial_produto, quantidade, completar_tanque,"
            " codigo_gerente, data_cancelamento, usuario_cancelamento, sequencial_nota_entrada) values"
            " (1, 500, 7003, 42, null, 150, 0, 78, null, null, null),"
            " (2, 500, 7001, 42, null, null, 1, 78, null, null, null),"
            " (3, 500, 7002, 42, null, 80.5, 0, 78, null, null, null),"
            " (4, 500, 7004, 42, null, 60, 0, 78, timestamp '2026-12-01 09:00', null, null),"
            " (5, 500, 7005, 42, null, 60, 0, 78, null, 'FULANO', null),"
            " (6, 500, 7006, 42, null, 60, 0, 78, null, null, 99),"
            " (7, 501, 7007, 42, null, 60, 0, 78, null, null, null)"));
        executar([&](TF_eDoc &w) {
            selecionar(w, {13, 14});
            QList<QPair<QString, bool>> linhas;
            TReportBand &banda = *w.ppRViagemAbastecimento.FindBandByName(QStringLiteral("ppDetailBand12"));
            // The dividing line cannot be seen in the PDF text, so its visibility is recorded as
            // each order's band finishes printing. The handler keeps a reference to linhas and
            // stays on the report, so the report must not be printed again once this lambda has
            // ended.
            banda.AfterPrint = [&](TReportBand &b) {
                linhas.append({w.Q_CTE_Viagem_Abastecimento.FieldByName(QStringLiteral("codigo_ordem_abastecimento")).AsString(),
                               b.FindElement(QStringLiteral("ppLineDivisao"))->Visible});
            };
            w.previewAbastecimentoViagem(true);
            QCOMPARE(impressoras.jobs().size(), 1);
            const QStringList paginas = PdfPageTexts(impressoras.jobs()[0].file);
            QCOMPARE(paginas.size(), 2);
            QVERIFY(paginas[0].contains(QStringLiteral("7001")) && paginas[0].contains(QStringLiteral("7002")));
            QVERIFY(paginas[1].contains(QStringLiteral("7003")));
            // The message names the order that slipped through, which a bare QVERIFY in a loop
            // would not tell.
            for (const char *fora : {"7004", "7005", "7006", "7007"})
                QVERIFY2(!paginas.join(QString()).contains(QLatin1String(fora)), fora);
            // Order 7001 has no quantity but the fill-up flag set, so the words replace the
            // litres.
            QVERIFY(paginas[0].contains(QStringLiteral("COMPLETAR O TANQUE")));
            // Quantities use a decimal comma and show decimals only where there are some: 80.5
            // becomes 80,5, while 150 stays 150.
            QVERIFY(paginas[0].contains(QStringLiteral("80,5 LITROS")));
            QVERIFY(paginas[1].contains(QStringLiteral("150 LITROS")));
            QVERIFY(paginas[0].contains(QStringLiteral("Motorista: Pedro Motorista")));
            QVERIFY(paginas[0].contains(QStringLiteral("Posto Rodovia Ltda")));
            QVERIFY(paginas[0].contains(QStringLiteral("ABC1D23")));
            // The line is drawn below the first order of a page and hidden below the second, so
            // 7003, alone on page two, has it again. Comparing the whole list also checks the
            // order and that no band printed twice.
            const QList<QPair<QString, bool>> esperadas{{QStringLiteral("7001"), true}, {QStringLiteral("7002"), false},
                                                        {QStringLiteral("7003"), true}};
            QCOMPARE(linhas, esperadas);
        });
    }

    // The trip exists but has no fuelling orders. A warning takes the place of the preview, so
    // only a message answer is queued and none for a modal window.
    void semOrdemDeAbastecimento()
    {
        FakePrinters impressoras;
        cte(15, "A");
        executar([&](TF_eDoc &w) {
            selecionar(w, {15});
            f->dialogs.answerMessage(mrOk);
            w.previewAbastecimentoViagem(false);
            QCOMPARE(f->dialogs.last()->text, QStringLiteral("Não foi Encontrado Dados para a Impressão!"));
            QCOMPARE(f->dialogs.last()->type, TMsgDlgType::mtWarning);
            QVERIFY(impressoras.jobs().isEmpty());
        });
    }
};

// Creates the application object before the test object, as the console's widgets need it. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestCartaFrete)
#include "tst_cartafrete.moc"
