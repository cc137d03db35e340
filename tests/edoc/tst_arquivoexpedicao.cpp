// The expedition layout file: one golden file per kind, attached to one
// notification per billing address and deleted afterwards; the layouts
// refused, the formatting rules, the layout fields checked against the
// expedition data, the template's order number and the notification written
// with its file or not at all.
#include "support/DbFixture.h"

#include "edoc/U_eDoc.h"
#include "edoc/core/ArquivoExpedicao.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/TDatabase.h"
#include "support/ConsoleEdoc.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>
#include <QTextBlock>

namespace {

// The fields of every kind's golden file, in order.
const char *const kCamposPadrao[][2] = {
    {"NUMERO_NOTA", "000000"},       {"DATA_EMISSAO", "yyyymmdd"},
    {"HORA_EMISSAO", "HH24MI"},      {"NUMERO_CAIXA", "9999"},
    {"PESO_LIQUIDO", "0000,000"},    {"DESCRICAO_PRODUTO", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
    {"TEXTO_FIXO_1", "KALDO;S|A,"},  {"ZEROS", "0000"},
    {"PESO_TEXTO", "XXXXXX"},        {"DATA_PRODUCAO", "dd.mm.yy"},
};

// An unreadable file gives an empty array, so a missing golden file shows up as a byte mismatch in
// the caller and not as an error here.
QByteArray golden(const QString &nome)
{
    // Opened without text mode, so line ends are compared byte for byte.
    QFile f(QDir(qEnvironmentVariable("KALDO_TEST_DATA")).filePath(QStringLiteral("expedicao/") + nome));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace

// Tests follow one path: init() seeds a database, layout() and clienteUsa() configure the client,
// enviar() runs the console and captures its log, and anexos() reads what was written. Tests that
// need a broken setup change the data with SQL between configuration and run.
class TestArquivoExpedicao : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // The defaults describe a layout that is accepted; ativo or expedicao at 0 gives one that is
    // refused. formato is the one-letter kind of the file, not a field format.
    void layout(int id, const QString &formato, int ativo = 1, int expedicao = 1)
    {
        db->exec(QStringLiteral("insert into kaldo_ven.layout_arquivo_exp_rec (id_layout_arquivo_exp_rec, descricao,"
                                " ativo, expedicao, formato) values (%1, 'Layout %1', %2, %3, '%4')")
                     .arg(id)
                     .arg(ativo)
                     .arg(expedicao)
                     .arg(formato));
        // Field keys are id * 100 + ordem, so layout 1 gets 101 to 110 and layout 3 gets 301 to
        // 310. The ranges stay apart as long as a layout has fewer than 100 fields.
        int ordem = 0;
        for (const auto &c : kCamposPadrao) {
            ++ordem;
            db->exec(QStringLiteral("insert into kaldo_ven.layout_exp_rec_campos (id_layout_exp_rec_campos,"
                                    " id_layout_arquivo_exp_rec, campo, formato, ordem) values (%1 * 100 + %2, %1, '%3',"
                                    " '%4', %2)")
                         .arg(id)
                         .arg(ordem)
                         .arg(QLatin1String(c[0]), QLatin1String(c[1])));
        }
    }

    // Updates entity 20, the client init() creates, so it has to run after init(). With enviar at
    // 0 the layout stays assigned and just the sending is turned off.
    void clienteUsa(int idLayout, int enviar = 1)
    {
        db->exec(QStringLiteral("update kaldo_fin.cliente set enviar_arquivo_expedicao_email = %1,"
                                " id_layout_arquivo_exp_rec = %2 where id_entidade = 20")
                     .arg(enviar)
                     .arg(idLayout));
    }

    // Supplies the invoices to process, in the role of the console's selection. ids is pasted into
    // the in (...) list, so "40001, 40002" selects two; sorting by key makes the order of the
    // notifications predictable.
    std::unique_ptr<TQuery> selecao(const QString &ids = QStringLiteral("40001"))
    {
        auto q = std::make_unique<TQuery>();
        q->SQL.SetText(QStringLiteral("select id_nota_fiscal, numero_documento, id_entidade_dest, nome_dest, codigo_empresa"
                                      " from kaldo_nfe.nota_fiscal where id_nota_fiscal in (%1) order by id_nota_fiscal")
                           .arg(ids));
        q->Open();
        return q;
    }

    // Plain copies of the log text, so they remain valid after the console that produced them is
    // destroyed.
    struct Resultado
    {
        QStringList log;
        QStringList vermelhas;
    };

    // Uses a new console for each call, so the log holds the lines of this run alone.
    Resultado enviar(const QString &ids = QStringLiteral("40001"), bool abrirRomaneio = false)
    {
        ConsoleEdoc c;
        if (abrirRomaneio) {
            // Closed first so that Open runs the query again on the rows the test has prepared.
            c.form->Q_Romaneio.Close();
            c.form->Q_Romaneio.Open();
        }
        auto sel = selecao(ids);
        c.form->enviarArquivoExpedicao(*sel);
        Resultado r;
        // Splitting an empty text would give a list with one empty string; the check turns a
        // silent run into an empty list, which the skipped-client test relies on.
        const QString texto = c.form->RichProgresso->toPlainText();
        r.log = texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
        // Red lines are bold in the log.
        for (QTextBlock b = c.form->RichProgresso->document()->begin(); b.isValid(); b = b.next()) {
            // Collects by fragment, a stretch of text with one format, so a red line counts once
            // as long as its format does not change midway.
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().foreground().color() == QColor(255, 0, 0))
                    r.vermelhas << it.fragment().text();
            }
        }
        return r;
    }

    // Filled by position, with the strings ahead of the bytes. That is why anexos() reads query
    // columns 3 and 4 before column 2.
    struct Anexo
    {
        QString destinatario, nome, assunto, mensagem;
        QByteArray bytes;
    };

    // The left join keeps notifications that have no attachment, with an empty name and no bytes.
    // An empty result therefore proves that no notification was written at all, not just that no
    // file was attached.
    QList<Anexo> anexos()
    {
        QList<Anexo> out;
        QSqlQuery q(db->host());
        q.exec(QStringLiteral("select n.destinatario, a.nome_arquivo, a.anexo, n.assunto, n.mensagem"
                              " from kaldo.notificacao n left join kaldo.notificacao_anexo a on a.id_notificacao = n.id_notificacao"
                              " order by n.id_notificacao"));
        while (q.next())
            out << Anexo{q.value(0).toString(), q.value(1).toString(), q.value(3).toString(), q.value(4).toString(),
                         q.value(2).toByteArray()};
        return out;
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so each one starts from a
    // new database and may damage it freely.
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        // Entity 20 has two 'FA' addresses and one 'FI', so the counts in the tests show which
        // type is used. The template writes the order tag in lower case in the subject and upper
        // case in the message. Invoice 40001 has two boxes on order 77401, 40002 one box on order
        // 77402. The product name ends in a character outside Latin-1 and, at 24 characters, is
        // shorter than the 30 of its field format.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Kaldo S.A.');"
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) values"
            " (20, 200, 'Comercial Paraná Ltda', '55.444.333/0001-22');"
            "insert into kaldo_fin.cliente (id_entidade) values (20);"
            "insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
            " (1, 20, 'FA', 'compras@comercialpr.test'), (2, 20, 'FA', 'fiscal@comercialpr.test'),"
            " (3, 20, 'FI', 'financeiro@comercialpr.test');"
            "insert into kaldo.processo_notificacao (id_processo_notificacao, remetente_default) values"
            " (7, 'expedicao@kaldo.test');"
            "insert into kaldo.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) values"
            " (70, 7, 'Expedição do pedido <numero_pedido>', 'Segue o arquivo do pedido <NUMERO_PEDIDO>.');"
            "insert into kaldo_ven.parametros (codigo_empresa, id_auto_texto_exped_fat_email) values (1, 70);"
            "insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa) values (8401, 1);"
            "insert into kaldo.clausula_in (chave, numero) values (14, 8401);"
            "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao) values"
            " (602, 1002, 'Carne bovina congelada Ω');"
            "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero_documento, situacao,"
            " data_emissao, id_entidade_dest, nome_dest, forma_emissao) values"
            " (40001, 1, 'NFE', '1', 4001, 'A', timestamp '2026-11-05 10:30:45', 20, 'Comercial Paraná Ltda', 1),"
            " (40002, 1, 'NFE', '1', 4002, 'A', timestamp '2026-11-05 11:00:00', 20, 'Comercial Paraná Ltda', 1);"
            "insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, sequencial_romaneio, codigo_empresa) values"
            " (9401, 77401, 8401, 1), (9402, 77402, 8401, 1);"
            "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido,"
            " sequencial_nota_saida) values (40001, 8401, 9401, 40001), (40002, 8401, 9402, 40002);"
            "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values"
            " (94011, 9401, 602), (94021, 9402, 602);"
            "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, peso,"
            " peso_embalagem, data_producao) values"
            " (1, 94011, 1, 12.5, 0.4, timestamp '2026-11-01 00:00:00'),"
            " (2, 94011, 17, 9.125, 0.4, timestamp '2026-11-02 00:00:00'),"
            " (3, 94021, 3, 1.5, 0.4, timestamp '2026-11-03 00:00:00')"));
    }

    // Drops the database before the next init() builds another.
    void cleanup() { db.reset(); }

    void eachKindHasItsGoldenFile_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("fixed positions") << "F" << "EXPEDICAO_NF4001.txt";
        QTest::newRow("semicolons") << "P" << "EXPEDICAO_NF4001.txt";
        QTest::newRow("commas") << "T" << "EXPEDICAO_NF4001.txt";
        QTest::newRow("bars") << "I" << "EXPEDICAO_NF4001.txt";
        // Together with JSON, the one kind here with its own extension; the four delimited or
        // fixed kinds share .txt.
        QTest::newRow("CSV") << "E" << "EXPEDICAO_NF4001.csv";
        QTest::newRow("JSON") << "J" << "EXPEDICAO_NF4001.json";
    }

    // Runs the same ten fields and the same invoice through every kind, so the golden files differ
    // by the rules of the kind and not by data.
    void eachKindHasItsGoldenFile()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, arquivo);
        layout(1, tipo);
        clienteUsa(1);
        const Resultado r = enviar(QStringLiteral("40001"), true);
        // Checked ahead of the full log so that a failure prints the error line itself.
        QCOMPARE(r.vermelhas, QStringList());
        QCOMPARE(r.log, (QStringList{QStringLiteral("Configurando Layout Da Expedição para envio de email..."),
                                     QStringLiteral("Carregando parâmetros..."),
                                     QStringLiteral("Envio de email com o Layout da Expedição finalizado.")}));
        const QList<Anexo> a = anexos();
        // One notification per 'FA' address; the 'FI' address gets none.
        QCOMPARE(int(a.size()), 2);
        QCOMPARE(a.at(0).destinatario, QStringLiteral("compras@comercialpr.test"));
        QCOMPARE(a.at(1).destinatario, QStringLiteral("fiscal@comercialpr.test"));
        // Golden files are named after the kind letter, for example F.golden, and not after the
        // attachment, whose name is the same for several kinds.
        const QByteArray esperado = golden(tipo + QStringLiteral(".golden"));
        for (const Anexo &x : a) {
            QCOMPARE(x.nome, arquivo);
            QCOMPARE(x.bytes, esperado);
            // The invoice's own order in the template.
            QCOMPARE(x.assunto, QStringLiteral("Expedição do pedido 77401"));
            // The message spells the tag in upper case and the subject in lower case, so both
            // checks together show that case does not matter.
            QCOMPARE(x.mensagem, QStringLiteral("Segue o arquivo do pedido 77401."));
        }
        // The file passes through the private temp folder and must be gone once its bytes are
        // stored.
        QVERIFY(!QFile::exists(PrivateTempFolder::FilePath(arquivo)));
    }

    // Both orders belong to load list 8401, so an order number looked up by load list alone would
    // repeat 77401 or 77402 on both invoices.
    void eachInvoiceTakesItsOwnOrder()
    {
        layout(1, QStringLiteral("P"));
        clienteUsa(1);
        enviar(QStringLiteral("40001, 40002"), true);
        const QList<Anexo> a = anexos();
        // Two invoices times two addresses. Entries 0 and 1 belong to invoice 4001, 2 and 3 to
        // invoice 4002, which is why index 2 is read below.
        QCOMPARE(int(a.size()), 4);
        QCOMPARE(a.at(0).mensagem, QStringLiteral("Segue o arquivo do pedido 77401."));
        QCOMPARE(a.at(2).mensagem, QStringLiteral("Segue o arquivo do pedido 77402."));
        QCOMPARE(a.at(2).nome, QStringLiteral("EXPEDICAO_NF4002.txt"));
    }

    void refusedLayouts_data()
    {
        // Each row breaks one condition and keeps the other valid. The 20 in the expected text is
        // id_entidade, not codigo_entidade, which is 200.
        QTest::addColumn<int>("ativo");
        QTest::addColumn<int>("expedicao");
        QTest::addColumn<QString>("linha");
        QTest::newRow("inactive") << 0 << 1
                                  << "Arquivo Expedição não enviado porque o Layout 3 parametrizado nas Preferências do "
                                     "Cliente 20 não está Ativo.";
        QTest::newRow("reception") << 1 << 0
                                   << "Arquivo Expedição não enviado porque o Layout 3 parametrizado nas Preferências do "
                                      "Cliente 20 não é do tipo Expedição.";
    }

    void refusedLayouts()
    {
        QFETCH(int, ativo);
        QFETCH(int, expedicao);
        QFETCH(QString, linha);
        layout(3, QStringLiteral("P"), ativo, expedicao);
        clienteUsa(3);
        const Resultado r = enviar();
        // The refusal is the whole log: not even the "Configurando" line appears, so the layout is
        // checked before that line is written.
        QCOMPARE(r.log, QStringList{linha});
        QCOMPARE(r.vermelhas, QStringList{linha});
        QVERIFY(anexos().isEmpty());
    }

    // The layout itself is valid, so the client's flag at 0 is the sole reason for the silence: no
    // file, no error and no progress line.
    void aClientThatWantsNoFileIsSkipped()
    {
        layout(1, QStringLiteral("P"));
        clienteUsa(1, 0);
        QVERIFY(enviar().log.isEmpty());
        QVERIFY(anexos().isEmpty());
    }

    // The addresses are looked up even though kind X produces no file, so the missing address is
    // still reported.
    void anUnknownKindSendsNothingButReportsMissingAddresses()
    {
        layout(4, QStringLiteral("X"));
        clienteUsa(4);
        // The 'FI' address stays, which shows that it does not count as a substitute.
        db->exec(QStringLiteral("delete from kaldo_ven.entidade_email where tipo_mail = 'FA'"));
        const Resultado r = enviar();
        const QString linha = QStringLiteral("Este cliente não possui email parametrizado no cadastro de entidade, para o "
                                             "recebimento do documento 4001!");
        QCOMPARE(r.vermelhas, QStringList{linha});
        QVERIFY(anexos().isEmpty());
    }

    // Invoice, order and items remain; without boxes there is nothing to put in the file.
    void noExpeditionRowsIsItsLine()
    {
        layout(1, QStringLiteral("P"));
        clienteUsa(1);
        db->exec(QStringLiteral("delete from kaldo_ven.item_pedido_lote"));
        const Resultado r = enviar();
        // One line although there are two addresses: the lack of data is reported per invoice,
        // before any address is served.
        QCOMPARE(r.vermelhas,
                 QStringList{QStringLiteral("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de "
                                            "Expedição por Leitora para envio do Arquivo por E-mail!")});
        // No clean last invoice: no final line.
        QVERIFY(!r.log.contains(QStringLiteral("Envio de email com o Layout da Expedição finalizado.")));
    }

    // Generation itself can succeed here; what fails is the notification, which needs the text
    // configured in the parameters.
    void theFinalLineNeedsATemplate()
    {
        layout(1, QStringLiteral("P"));
        clienteUsa(1);
        db->exec(QStringLiteral("update kaldo_ven.parametros set id_auto_texto_exped_fat_email = null"));
        const Resultado r = enviar();
        const QString linha = QStringLiteral("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto "
                                             "Texto não foi configurado! Por favor, verifique os Parâmetros Comerciais, "
                                             "aba Faturamento / Arquivo Expedição!");
        // The same line appears twice because the missing text is found once for each 'FA'
        // address.
        QCOMPARE(r.vermelhas, (QStringList{linha, linha}));
        QVERIFY(!r.log.contains(QStringLiteral("Envio de email com o Layout da Expedição finalizado.")));
        QVERIFY(anexos().isEmpty());
    }

    // Notification and attachment must be saved together. If the first were committed on its own,
    // the client would get a message without its file.
    void aFailedAttachmentLeavesNoNotification()
    {
        layout(1, QStringLiteral("P"));
        clienteUsa(1);
        // The trigger raises on the attachment insert, after the notification row can already have
        // been written, so a count of zero below means that row was undone.
        db->exec(QStringLiteral(
            "create function public.recusa_anexo() returns trigger language plpgsql as $$"
            " begin raise exception 'anexo recusado'; end $$;"
            "create trigger recusa_anexo before insert on kaldo.notificacao_anexo"
            " for each row execute function public.recusa_anexo()"));
        const Resultado r = enviar();
        // One line per address: the failure on the first does not stop the attempt on the second.
        QCOMPARE(r.vermelhas.size(), 2);
        for (const QString &l : r.vermelhas) {
            // Compared by prefix because the database's own message follows; its text is checked
            // separately below.
            QVERIFY2(l.startsWith(QStringLiteral("ocorreu um erro e não foi possível gerar na Notificação o Layout da "
                                                 "Expedição Verifique: ")),
                     qPrintable(l));
            QVERIFY(l.contains(QStringLiteral("anexo recusado")));
        }
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.notificacao")).toInt(), 0);
        // The temporary file is removed on the failure path as well.
        QVERIFY(!QFile::exists(PrivateTempFolder::FilePath(QStringLiteral("EXPEDICAO_NF4001.txt"))));
    }

    // The second field's name holds a double quote, which would end a quoted identifier early and
    // let the rest run as SQL. It must be rejected by comparing names with the columns of the
    // data.
    void aFieldOutsideTheDataIsAFormatProblem()
    {
        // A field on offer that the expedition data does not hold, with a
        // text that would break the statement if it were written into it.
        db->exec(QStringLiteral(
            "create or replace view kaldo_ven.v_exp_expedicao_campos_disp as"
            " select 'NUMERO_NOTA' campo, 'Número Nota' descricao, 0 permite_edicao"
            " union all select 'ZEROS\" from kaldo.notificacao --', 'Campo Estranho', 0;"
            "insert into kaldo_ven.layout_arquivo_exp_rec (id_layout_arquivo_exp_rec, ativo, expedicao, formato)"
            " values (5, 1, 1, 'P');"
            "insert into kaldo_ven.layout_exp_rec_campos (id_layout_exp_rec_campos, id_layout_arquivo_exp_rec, campo,"
            " formato, ordem) values (501, 5, 'NUMERO_NOTA', '000000', 1),"
            " (502, 5, 'ZEROS\" from kaldo.notificacao --', 'XX', 2)"));
        clienteUsa(5);
        const Resultado r = enviar();
        QCOMPARE(r.vermelhas.size(), 1);
        // The 2 comes from the field's ordem and "Campo Estranho" from the view's descricao, so
        // the user sees the title and not the raw name. Just the beginning is compared, since more
        // text may follow.
        QVERIFY2(r.vermelhas.first().startsWith(
                     QStringLiteral("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o "
                                    "Layout configurado possui o campo 2 - Campo Estranho com problema de formato. Por "
                                    "favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! ")),
                 qPrintable(r.vermelhas.first()));
        QVERIFY(anexos().isEmpty());
    }

    // The field exists this time, but a numeric format on a text column is refused. Field 1 is
    // valid, so naming field 2 shows that the culprit was really found and not just the first
    // field reported.
    void aFormatTheDatabaseRefusesNamesItsField()
    {
        db->exec(QStringLiteral(
            "insert into kaldo_ven.layout_arquivo_exp_rec (id_layout_arquivo_exp_rec, ativo, expedicao, formato)"
            " values (6, 1, 1, 'F');"
            "insert into kaldo_ven.layout_exp_rec_campos (id_layout_exp_rec_campos, id_layout_arquivo_exp_rec, campo,"
            " formato, ordem) values (601, 6, 'NUMERO_NOTA', '000000', 1), (602, 6, 'DESCRICAO_PRODUTO', '999', 2)"));
        clienteUsa(6);
        const Resultado r = enviar();
        // A format problem is reported once, not per address.
        QCOMPARE(r.vermelhas.size(), 1);
        QVERIFY2(r.vermelhas.first().contains(QStringLiteral("possui o campo 2 - Descrição Produto com problema de formato.")),
                 qPrintable(r.vermelhas.first()));
        QVERIFY(anexos().isEmpty());
    }

    // The rules of one field, in first and in second place of a layout.
    void formattingRules_data()
    {
        // valor is an SQL expression pasted into a select, so texts carry their own quotes.
        // primeiro is the output without a separator, while segundo includes the one before it,
        // such as ";001,50". titulo matters too: the rules depend on it for dates, times and fixed
        // texts.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");    // SQL of the value
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("primeiro");  // as the first field
        QTest::addColumn<QString>("segundo");   // as the second field
        QTest::newRow("null number, 9 format: one blank")
            << "F" << "cast(null as double precision)" << "Peso" << "9999" << " " << " ";
        // The blank of the row above disappears here because separated kinds trim their values.
        QTest::newRow("null number, 9 format, trimmed by ;")
            << "P" << "cast(null as double precision)" << "Peso" << "9999" << "" << ";";
        QTest::newRow("null number, 0 format: empty")
            << "P" << "cast(null as double precision)" << "Peso" << "0000" << "" << ";";
        // A numeric value keeps its decimal comma in both places, unlike the text '1,5' further
        // down, which changes in second place.
        QTest::newRow("number with comma")
            << "P" << "cast(1.5 as double precision)" << "Peso" << "000,00" << "001,50" << ";001,50";
        // Four places and the value 7 give a bare "7" in both positions, with no padding to the
        // width of the format.
        QTest::newRow("number in fixed positions keeps blanks")
            << "F" << "cast(7 as double precision)" << "Peso" << "9999" << "7" << "7";
        // As text, the comma survives in first place and becomes a dot in second place.
        QTest::newRow("1,5 in a ; layout") << "P" << "'1,5'" << "Quantidade" << "XXXXX" << "1,5" << ";1.5";
        // The number of X's is the width: two keep "1,", while five in the next row add two
        // blanks.
        QTest::newRow("1,5 cut to the format") << "F" << "'1,5'" << "Quantidade" << "XX" << "1," << "1,";
        QTest::newRow("1,5 padded to the format") << "F" << "'1,5'" << "Quantidade" << "XXXXX" << "1,5  " << "1,5  ";
        QTest::newRow("plain null with 0 format") << "P" << "cast(null as text)" << "Zeros" << "000" << "000" << ";000";
        QTest::newRow("plain digits with 9 format") << "P" << "'42'" << "Codigo" << "9999" << "42" << ";42";
        // The text is read as day/month/year and rewritten with the layout's own separators.
        QTest::newRow("date") << "P" << "'05/11/2026'" << "Data Emissão" << "dd-mm-yyyy" << "05-11-2026" << ";05-11-2026";
        // The title has no date word, so the first field is treated as text and cut to the 8
        // characters of the format, "05/11/20". In second place the same value is read as a date
        // and gives 20261105.
        QTest::newRow("date in a plain field")
            << "P" << "'05/11/2026'" << "Vencimento" << "yyyymmdd" << "05/11/20" << ";20261105";
        QTest::newRow("time") << "P" << "'05/11/2026 10:30:45'" << "Hora Saída" << "HH24:MI" << "10:30" << ";10:30";
        // The value is null because a fixed text comes from the format itself. In second place a
        // separator inside it becomes a blank, so it cannot split the column.
        QTest::newRow("fixed text with the separator")
            << "P" << "cast(null as text)" << "Texto Fixo 1" << "A;B" << "A;B" << ";A B";
        QTest::newRow("fixed text in bars") << "I" << "cast(null as text)" << "Texto Fixo" << "A|B" << "A|B" << "|A B";
        // Here the comma turns into a dot in both places, where the two rows above leave the first
        // field untouched.
        QTest::newRow("comma layout keeps fixed text, dots its commas")
            << "T" << "cast(null as text)" << "Texto Fixo" << "A,B" << "A.B" << ",A.B";
        // Trimming wins over the seven-character width, so no padding remains.
        QTest::newRow("trimmed text") << "P" << "'  abc  '" << "Nome" << "XXXXXXX" << "abc" << ";abc";
    }

    // Tests the formatter without console or layout tables: one query with the value once, another
    // with it twice.
    void formattingRules()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(QString, titulo);
        QFETCH(QString, formato);
        QFETCH(QString, primeiro);
        QFETCH(QString, segundo);
        TQuery dados;
        // Both placeholders take the same expression, so columns a and b are equal and any
        // difference between them comes from their position.
        dados.SQL.SetText(QStringLiteral("select %1 a, %1 b").arg(valor));
        dados.Open();
        // The value alone, then after itself as the second field.
        TQuery um;
        um.SQL.SetText(QStringLiteral("select %1 a").arg(valor));
        um.Open();
        // A field is its column, title and format; the column names match the aliases of the
        // queries above.
        TArquivoExpedicao soPrimeiro({{QStringLiteral("A"), titulo, formato}});
        const QString linha1 = QString::fromLatin1(soPrimeiro.gerar(tipo, um));
        // A record ends with CR LF even when it is the last one.
        QCOMPARE(linha1, primeiro + QStringLiteral("\r\n"));
        TArquivoExpedicao dois({{QStringLiteral("A"), titulo, formato}, {QStringLiteral("B"), titulo, formato}});
        const QString linha2 = QString::fromLatin1(dois.gerar(tipo, dados));
        // The first field must come out the same whether or not another follows it.
        QCOMPARE(linha2, primeiro + segundo + QStringLiteral("\r\n"));
        // Two fields may cost one command at most, so formatting through a separate command per
        // field would fail here.
        QVERIFY(dois.comandos() <= 1);
    }

    void theLocalTextFormatIsTheDatabasesRpad_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("formato");
        // Three outcomes of a fixed width: padding to 5, cutting to "abc" and leaving the text as
        // it is.
        QTest::newRow("shorter") << "ab" << "XXXXX";
        QTest::newRow("longer") << "abcdefgh" << "XXX";
        QTest::newRow("equal") << "abc" << "XXX";
        QTest::newRow("empty") << "" << "XXXX";
        // Width counts characters, not bytes: "ação" has 4 characters but 6 bytes in UTF-8, so two
        // blanks must be added.
        QTest::newRow("accents") << "ação" << "XXXXXX";
    }

    void theLocalTextFormatIsTheDatabasesRpad()
    {
        QFETCH(QString, valor);
        QFETCH(QString, formato);
        // The database is the reference for the local function. An empty text becomes one blank
        // before padding, so XXXX gives four blanks; of the format, only its length is used.
        const QString banco =
            db->scalar(QStringLiteral("select rpad(coalesce(nullif('%1', ''), ' '), %2)").arg(valor).arg(formato.size()))
                .toString();
        QCOMPARE(FormatarTextoLayout(formato, valor), banco);
    }

    void theLocalDateFormatIsTheDatabasesToChar_data()
    {
        // mm stands for the month after dd but for minutes after hh, so the row with time uses it
        // in both senses; nn always means minutes.
        QTest::addColumn<QString>("local");  // the suite's date format
        QTest::addColumn<QString>("banco");  // the same in to_char's
        QTest::newRow("day month year") << "dd/mm/yyyy" << "DD/MM/YYYY";
        QTest::newRow("compact") << "yyyymmdd" << "YYYYMMDD";
        QTest::newRow("short year") << "dd.mm.yy" << "DD.MM.YY";
        QTest::newRow("with time") << "dd/mm/yyyy hh:mm:ss" << "DD/MM/YYYY HH24:MI:SS";
        QTest::newRow("minutes as n") << "hhnn" << "HH24MI";
    }

    void theLocalDateFormatIsTheDatabasesToChar()
    {
        QFETCH(QString, local);
        QFETCH(QString, banco);
        // Day, month, hour, minute and second are different single digits, so a swapped part or a
        // missing leading zero changes the text. The SQL literal below repeats this moment and
        // must be changed along with it.
        const QDateTime d(QDate(2026, 3, 7), QTime(9, 5, 4));
        const QString esperado =
            db->scalar(QStringLiteral("select to_char(timestamp '2026-03-07 09:05:04', '%1')").arg(banco)).toString();
        QCOMPARE(FormatarDataLayout(d, local), esperado);
    }
};

// Creates the application object that the console's widgets need; the include after it brings in
// the code moc generates for a Q_OBJECT class defined in a .cpp.
QTEST_MAIN(TestArquivoExpedicao)
#include "tst_arquivoexpedicao.moc"
