// The carrier e-mail of a load list: the notes of the whole load list in
// batches of ten, one queued notification per carrier address, the
// template's placeholders, and the lines the console logs when the template,
// the addresses or an insert are missing.
#include "support/DbFixture.h"

#include "edoc/U_eDoc.h"
#include "platform/core/TDatabase.h"
#include "support/ConsoleEdoc.h"

#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>

namespace {

const QString kCRLF = QStringLiteral("\r\n");

} // namespace

// A test sets up notes with romaneio, sends through enviar, then compares two results: the lines
// the console logged and the rows left in kaldo.notificacao.
class TestRomaneioEmail : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // Load list 8101 (carrier 300) with notes 30001.. (numbers 701..), all authorised.
    void romaneio(int notas)
    {
        // Both statements take their count from the single arg call, which replaces both %1, so
        // the two tables hold the same notes. Ids, numbers and orders come from one g: g = 1 gives
        // note 30001, number 701, order 9001, and the message check further down reads exactly
        // those.
        db->exec(QStringLiteral(
                     "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, numero_documento, situacao,"
                     " chave_acesso, data_emissao)"
                     " select 30000 + g, 1, 700 + g, 'A', 'CHAVE' || g, timestamp '2026-11-05 10:00:00'"
                     " from generate_series(1, %1) g;"
                     "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido,"
                     " sequencial_nota_saida, nota_saida, peso_bruto, valor_total)"
                     " select 30000 + g, 8101, 9000 + g, 30000 + g, 700 + g, 10.5, 100 from generate_series(1, %1) g")
                     .arg(notas));
    }

    // The console's selection of notes: the given invoices.
    std::unique_ptr<TQuery> selecao(const QString &ids)
    {
        // The ids go into the IN list as text, so a comma-separated list works as well as one id.
        // The caller owns the open query and has to keep it alive while the form reads it.
        auto q = std::make_unique<TQuery>();
        q->SQL.SetText(QStringLiteral("select id_nota_fiscal, situacao, codigo_empresa from kaldo_nfe.nota_fiscal"
                                      " where id_nota_fiscal in (%1) order by id_nota_fiscal")
                           .arg(ids));
        q->Open();
        return q;
    }

    QStringList enviar(const QString &ids)
    {
        // The console lives for this one call, so its log is copied out before it is destroyed.
        ConsoleEdoc c;
        auto sel = selecao(ids);
        c.form->EnviarEmailTransportadora(*sel);
        const QString texto = c.form->RichProgresso->toPlainText();
        // Splitting an empty string would give a list with one empty entry. Returning an empty
        // list instead lets the cases that expect no log at all check isEmpty.
        return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
    }

    // The members stand in the order of the select in notificacoes, which fills them by position.
    struct Linha
    {
        QString destinatario, assunto, mensagem;
    };

    QList<Linha> notificacoes()
    {
        QList<Linha> out;
        QSqlQuery q(db->host());
        // Ordering by id_notificacao matters: batchesOfTenPerAddress works out a row's batch and
        // address from its position in this list.
        q.exec(QStringLiteral("select destinatario, assunto, mensagem from kaldo.notificacao order by id_notificacao"));
        while (q.next())
            out << Linha{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        return out;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        // The rows form one chain: load list 8101 names carrier 300, which is entity 30, whose
        // template 5 belongs to process 9. That process has a null default sender, and the sender
        // expected later is the company's invoicing address. The template spells its placeholders
        // in upper, lower and mixed case, and the expected texts have them all filled.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.empresa (codigo_empresa, razao_social, mail_faturamento_saida) values"
            " (1, 'Frigorífico Kaldo S.A.', 'faturamento@kaldo.test');"
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome) values"
            " (30, 300, 'Transportes Rápido Sul Ltda');"
            "insert into kaldo_ven.transportadora (id_entidade, razao_social, enviar_email_transportadora, id_auto_texto)"
            " values (30, 'Transportes Rápido Sul Ltda', 1, 5);"
            "insert into kaldo.processo_notificacao (id_processo_notificacao, remetente_default) values (9, null);"
            "insert into kaldo.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) values"
            " (5, 9, 'Romaneio <SEQUENCIAL_ROMANEIO> - <placa_veiculo>',"
            "  'Olá <Razao_Social_Transportadora>, a <razao_social_empresa> envia:' || chr(13) || chr(10)"
            "  || '<lista_dados_notas>' || chr(13) || chr(10) || 'Fim <sequencial_romaneio>');"
            "insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
            " (1, 30, 'FA', 'a@rapido.test'), (2, 30, 'FI', 'b@rapido.test');"
            "insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, sequencial_transportadora)"
            " values (8101, 1, 'KLD-1A23', 300)"));
    }

    // The reset destroys the fixture before the next init. Without it, the assignment there would
    // build a new fixture while the old one was still alive.
    void cleanup() { db.reset(); }

    void batchesOfTenPerAddress_data()
    {
        QTest::addColumn<int>("notas");
        QTest::addColumn<QList<int>>("lotes");  // notes per e-mail
        // 21 spills one note into a third batch. 20 and 10 are exact multiples, where an empty
        // batch at the end would show up as extra rows.
        QTest::newRow("21 notes") << 21 << QList<int>{10, 10, 1};
        QTest::newRow("exactly 20") << 20 << QList<int>{10, 10};
        QTest::newRow("exactly 10") << 10 << QList<int>{10};
    }

    void batchesOfTenPerAddress()
    {
        QFETCH(int, notas);
        QFETCH(QList<int>, lotes);
        romaneio(notas);
        // One selected note stands for its whole load list.
        const QStringList log = enviar(QStringLiteral("30002"));
        const QList<Linha> linhas = notificacoes();
        // A batch gives one row for each of the two addresses, so 21 notes make 3 batches and 6
        // rows. A wrong count ends the test here, which keeps lotes.at(i / 2) in range in the
        // loop.
        QCOMPARE(int(linhas.size()), 2 * int(lotes.size()));
        for (int i = 0; i < linhas.size(); ++i) {
            const Linha &l = linhas.at(i);
            // The two rows of a batch are neighbours: rows 0 and 1 are batch 0 for a@ and b@, rows
            // 2 and 3 are batch 1.
            QCOMPARE(l.destinatario, i % 2 == 0 ? QStringLiteral("a@rapido.test") : QStringLiteral("b@rapido.test"));
            QCOMPARE(l.assunto, QStringLiteral("Romaneio 8101 - KLD-1A23"));
            QVERIFY2(l.mensagem.startsWith(QStringLiteral("Olá Transportes Rápido Sul Ltda, a Frigorífico Kaldo S.A. "
                                                          "envia:\r\n     Pedido: ")),
                     qPrintable(l.mensagem.left(120)));
            QVERIFY(l.mensagem.endsWith(QStringLiteral("\r\nFim 8101")));
            const int lote = i / 2;
            // A note's entry has one such line, so the count is the number of notes in the batch:
            // with 21 notes, 10 in rows 0 to 3 and 1 in rows 4 and 5.
            QCOMPARE(int(l.mensagem.count(QStringLiteral("     Nota: "))), lotes.at(lote));
            // The marker belongs to a batch that another one follows. With 21 notes, batches 0 and
            // 1 carry it and batch 2 does not; with 10 notes it never appears.
            const bool continua = lote + 1 < lotes.size();
            QCOMPARE(l.mensagem.contains(QStringLiteral("CONTINUE...")), continua);
        }
        // The first note's entry, as the carrier reads it.
        QVERIFY2(linhas.first().mensagem.contains(QStringLiteral("     Pedido: 9001") + kCRLF + "     Nota: 701" + kCRLF
                                                  + "     Data: 05/11/2026" + kCRLF + "     Chave de Acesso: CHAVE1"
                                                  + kCRLF + "     Peso Bruto: 10.5 Kg " + kCRLF
                                                  + "     Valor Total: R$ 100" + kCRLF + kCRLF),
                 qPrintable(linhas.first().mensagem.left(300)));
        // Every row carries the selection's last note, the company, the process and the sender.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.notificacao where chave = 30002"
                                           " and codigo_empresa = 1 and id_processo_notificacao = 9 and tipo = 'E'"
                                           " and enviado = 0 and tabela = 'KALDO_NFE.NOTA_FISCAL'"
                                           " and remetente = 'faturamento@kaldo.test'"
                                           " and data_criacao = current_date"))
                     .toInt(),
                 int(linhas.size()));
        // The log has one line per batch, not per address: 21 notes give three such lines for six
        // rows.
        QStringList esperado{QStringLiteral("Enviando e-mail para Transportadora ...")};
        for (int i = 0; i < lotes.size(); ++i)
            esperado << QStringLiteral("E-mail do Romaneio (8101) enviado para Transportadora (300).");
        esperado << QStringLiteral("Envio de email para Transportadora finalizado.");
        QCOMPARE(log, esperado);
    }

    void linesOfWhatIsMissing_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("linha");
        // No template with id 99 is seeded, so the carrier points at a text that does not exist.
        QTest::newRow("no template") << "update kaldo_ven.transportadora set id_auto_texto = 99"
                                     << "Texto de E-mail da Transportadora (300) não configurado!";
        QTest::newRow("no addresses") << "delete from kaldo_ven.entidade_email"
                                      << "Nenhum e-mail da Transportadora (300) configurado!";
    }

    void linesOfWhatIsMissing()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, linha);
        romaneio(3);
        // This has to follow init and romaneio, because it changes rows they inserted.
        db->exec(preparo);
        QCOMPARE(enviar(QStringLiteral("30001")),
                 (QStringList{QStringLiteral("Enviando e-mail para Transportadora ..."), linha,
                              QStringLiteral("Envio de email para Transportadora finalizado.")}));
        QVERIFY(notificacoes().isEmpty());
    }

    void aFailingInsertIsLoggedAndTheNextGoes()
    {
        romaneio(3);
        // The trigger refuses a@ and returns new for other addresses, so of the two inserts of the
        // batch the first fails and the second can pass.
        db->exec(QStringLiteral(
            "create function public.recusa_notificacao() returns trigger language plpgsql as $$"
            " begin if new.destinatario = 'a@rapido.test' then raise exception 'destinatário recusado'; end if;"
            " return new; end $$;"
            "create trigger recusa_notificacao before insert on kaldo.notificacao"
            " for each row execute function public.recusa_notificacao()"));
        // Three notes make one batch. The refused address logs a fixed text, not the trigger's own
        // message, and the batch still logs its sent line because b@ went through.
        QCOMPARE(enviar(QStringLiteral("30001")),
                 (QStringList{QStringLiteral("Enviando e-mail para Transportadora ..."),
                              QStringLiteral("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário"),
                              QStringLiteral("E-mail do Romaneio (8101) enviado para Transportadora (300)."),
                              QStringLiteral("Envio de email para Transportadora finalizado.")}));
        const QList<Linha> linhas = notificacoes();
        QCOMPARE(int(linhas.size()), 1);
        QCOMPARE(linhas.first().destinatario, QStringLiteral("b@rapido.test"));
    }

    void noAuthorisedNoteSendsAndLogsNothing()
    {
        romaneio(3);
        // Notes 30002 and 30003 of the same load list stay authorised. Still nothing goes out,
        // because the status of the selected note decides, and not even the opening line is
        // logged.
        db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'D' where id_nota_fiscal = 30001"));
        QVERIFY(enviar(QStringLiteral("30001")).isEmpty());
        QVERIFY(notificacoes().isEmpty());
    }

    void carriersThatWantNoEmailAreLeftOut()
    {
        romaneio(3);
        // The note is authorised here, so the carrier's flag alone stops the sending. Unlike a
        // missing template or address, this leaves the log empty.
        db->exec(QStringLiteral("update kaldo_ven.transportadora set enviar_email_transportadora = 0"));
        QVERIFY(enviar(QStringLiteral("30001")).isEmpty());
        QVERIFY(notificacoes().isEmpty());
    }
};

// QTEST_MAIN creates the application object that the console's text widget needs; a main without a
// GUI application would not do.
QTEST_MAIN(TestRomaneioEmail)
#include "tst_romaneioemail.moc"
