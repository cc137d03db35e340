// The notification composer over a real PostgreSQL: recipients per
// process, the address check, templates and other addresses through the
// lookup, attachments, the addresses recorded, and the queue rows with their
// files, each notification written as one unit.
#include "framework/C_PesquisaGlobal2.h"
#include "framework/U_Notify.h"
#include "framework/core/Notificacoes.h"
#include "platform/DBCtrls.h"
#include "platform/DBGrids.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

namespace {

// Fills in only the id. The code and name the tests later see, such as 1001 and 'Alfa Ltda', come
// from the kaldo_ven.entidade rows inserted in init().
std::shared_ptr<TEntidade> entidade(qlonglong id)
{
    auto e = std::make_shared<TEntidade>();
    e->idEntidade = id;
    return e;
}

// Keys each entity by its id as text and keeps the order of the ids. The tests rely on that order,
// since they read the recipient rows by position.
TListaObjetos<TEntidade> entidades(std::initializer_list<qlonglong> ids)
{
    TListaObjetos<TEntidade> lista;
    for (qlonglong id : ids)
        lista.AddObject(QString::number(id), entidade(id));
    return lista;
}

// Builds a notification that passes every check as long as destinatario is a valid address, so a
// test can spoil one field and know what caused the failure. The key and the entity id are the
// same number, and process 2 is one that init() registers.
std::shared_ptr<TNotificacoes> notificacao(qlonglong id, const QString &destinatario, const QString &nome = QStringLiteral("X"))
{
    auto n = std::make_shared<TNotificacoes>();
    n->chave = id;
    n->nome = nome;
    n->remetente = QStringLiteral("remetente@kaldo.com.br");
    n->destinatario = destinatario;
    n->assunto = QStringLiteral("Assunto");
    n->mensagem = QStringLiteral("Mensagem");
    n->tabela = QStringLiteral("KALDO_VEN.ENTIDADE");
    n->idProcesso = 2;
    n->codigoEmpresa = 1;
    n->Entidade->idEntidade = id;
    return n;
}

// Takes the row by its zero-based number and finds the column by name, so a test can read an
// address without moving the current record and disturbing an edit in progress.
QString emailDe(TF_Notify &w, int linha)
{
    return VariantText::AsString(w.qryDestinatario->ValueAt(linha, w.qryDestinatario->FieldByName("EMAIL").Index()));
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and again for each data row.
// The fixed ids and the row counts compared below hold only if a test starts from the rows of
// init() and nothing left by an earlier one.
class TestNotify : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Holds the answers for the boxes and dialogs the code under test opens. A test queues them
    // before the click, because the click does not return until the dialogs have been answered,
    // and reads texts() and last() afterwards.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Folder for the files a test attaches. Destroying the QTemporaryDir deletes the folder and
    // its contents.
    std::unique_ptr<QTemporaryDir> pasta;

    // Returns the full path, or an empty string if the file cannot be opened. The QFile closes
    // when it goes out of scope, so the content is on disk before the caller uses the path.
    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = pasta->filePath(nome);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(conteudo);
        return caminho;
    }

    int linhas(const QString &sql) { return db->scalar(sql).toInt(); }

    // The caller owns the returned form, and the tests put it in a unique_ptr at once. The process
    // decides both the address type and the sender: 1 works with FI, 2 with CP, and 9 has no type
    // and no sender of its own. Passing false for anexos hides the attachment panel.
    TF_Notify *composer(double processo, std::initializer_list<qlonglong> ids, bool anexos = true)
    {
        auto *w = TForm::Create<TF_Notify>();
        w->gerenciarNotificacoes(processo, QStringLiteral("KALDO_VEN.ENTIDADE"), entidades(ids), 1, anexos);
        return w;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        pasta = std::make_unique<QTemporaryDir>();
        // 103 is left without any address, to test the empty case, and 104 is the entity of the
        // user who runs the tests.
        db->exec(QStringLiteral(
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome) values"
            " (101, 1001, 'Alfa Ltda'), (102, 1002, 'Beta SA'), (103, 1003, 'Gama ME'), (104, 1004, 'Operador')"));
        // 101 has two FI and two CP addresses with their ids interleaved, so a missing type filter
        // would show up in the joined text. 102 has only FI and therefore no recipient in process
        // 2. These eight rows are the base for the total of 9 in
        // validacaoFalhandoNoSegundoNaoEnfileiraNada.
        db->exec(QStringLiteral(
            "insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
            " (1, 101, 'FI', 'fin1@alfa.com.br'), (2, 101, 'CP', 'compras1@alfa.com.br'),"
            " (3, 101, 'FI', 'fin2@alfa.com.br'), (4, 101, 'CP', 'compras2@alfa.com.br'),"
            " (5, 101, 'PE', 'pessoal@alfa.com.br'), (6, 102, 'FI', 'fin@beta.com.br'),"
            " (7, 104, 'PE', 'operador@kaldo.com.br'), (8, 101, 'EX', 'export@alfa.com.br')"));
        // The next value of the sequence becomes 101, so addresses recorded by the composer cannot
        // collide with the ids above, and a test can pick them out with id_entidade_email > 100.
        db->exec(QStringLiteral("select setval('kaldo_ven.sq_entidade_email', 100)"));
        // Ties the database session user to entity 104, whose PE address then appears as the
        // user's own sender. The name goes in upper case, the same form the queue rows are checked
        // against in usuario_criacao.
        db->exec(QStringLiteral("insert into kaldo_rh.funcionario (username, id_entidade) values (upper(session_user), 104)"));
        db->exec(QStringLiteral(
            "insert into kaldo.processo_notificacao values (1, 'financeiro@kaldo.com.br'), (2, 'compras@kaldo.com.br')"));
        // Two texts belong to process 2 and one to process 1, so the lookup can be seen to filter
        // by process. The first carries tags in different cases and a chr(10), to check that both
        // reach the message box unchanged.
        db->exec(QStringLiteral(
            "insert into kaldo.auto_texto values (1, 2, 'Pedido de <NOME>', 'Prezado <nome>,' || chr(10) || 'segue <Lista_Anexo>.'),"
            " (2, 2, 'Cotação', 'Envie a cotação.'), (3, 1, 'Cobrança', 'Boleto em anexo.')"));
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        dialogs.reset();
        // The lookup form is global and outlives the composer that opened it, so it is deleted
        // here, while the database is still there. Deleting null is harmless for tests that never
        // open it, and resetting the pointer keeps the next cleanup from deleting it twice.
        delete F_PesquisaGlobal2;
        F_PesquisaGlobal2 = nullptr;
        db.reset();
        pasta.reset();
    }

    // The rows sit on both sides of each change of unit. A size moves to the next unit only when
    // it exceeds 1024 of the current one: 1024 is still "1024 bytes" and 1025 is already "1 Kb".
    void tamanhoFormatado_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("texto");
        // Zero produces no digit at all, so the text is the unit with its leading blank. An empty
        // file gives the same result in tamanhoDeArquivos.
        QTest::newRow("0") << qint64(0) << " bytes";
        QTest::newRow("1") << qint64(1) << "1 bytes";
        QTest::newRow("1024") << qint64(1024) << "1024 bytes";
        QTest::newRow("1025") << qint64(1025) << "1 Kb";
        QTest::newRow("1536") << qint64(1536) << "1,5 Kb";
        // 1541 / 1024 is about 1.505, shown as "1,5": a decimal comma and no trailing zeros. In
        // the same way 1025 bytes, about 1.001 Kb, shows as "1 Kb".
        QTest::newRow("512 bytes of a Kb") << qint64(1024 + 512 + 5) << "1,5 Kb";
        QTest::newRow("1 MiB") << qint64(1048576) << "1024 Kb";
        QTest::newRow("1 MiB + 1") << qint64(1048577) << "1 Mb";
        QTest::newRow("1 GiB") << qint64(1073741824) << "1024 Mb";
        QTest::newRow("1 GiB + 1") << qint64(1073741825) << "1 Gb";
        // The qint64 on the first factor makes the product 64-bit. 5 * 1073741824 does not fit in
        // an int.
        QTest::newRow("5 GiB") << qint64(5) * 1073741824 << "5 Gb";
        // -1 is the size TamanhoArquivoBytes reports for a file that does not exist, and the
        // formatter passes it through as plain bytes.
        QTest::newRow("not found") << qint64(-1) << "-1 bytes";
    }
    void tamanhoFormatado()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, texto);
        QCOMPARE(TamanhoFormatado(bytes), texto);
    }

    void tamanhoDeArquivos()
    {
        QCOMPARE(TF_Notify::getTamanhoArquivoFormatado(arquivo("vazio.txt", {})), QStringLiteral(" bytes"));
        QCOMPARE(TF_Notify::getTamanhoArquivoFormatado(arquivo("k.txt", QByteArray(1025, 'x'))), QStringLiteral("1 Kb"));
        QCOMPARE(TF_Notify::TamanhoArquivoBytes(pasta->filePath("nenhum.txt")), qint64(-1));
        QCOMPARE(TF_Notify::getTamanhoArquivoFormatado(pasta->filePath("nenhum.txt")), QStringLiteral("-1 bytes"));
        // A sparse file above 2 GiB: the size is not read as a negative 32-bit number.
        QFile grande(pasta->filePath("grande.bin"));
        QVERIFY(grande.open(QIODevice::WriteOnly));
        // 2147483648 + 536870912 = 2684354560 bytes, which is 2.5 times 1073741824. Cut to a
        // signed 32-bit number it would read as -1610612736.
        QVERIFY(grande.resize(qint64(2) * 1073741824 + 536870912));
        grande.close();
        QCOMPARE(TF_Notify::TamanhoArquivoBytes(grande.fileName()), qint64(2684354560));
        QCOMPARE(TF_Notify::getTamanhoArquivoFormatado(grande.fileName()), QStringLiteral("2,5 Gb"));
    }

    // Apart from the seven-character row and the empty one, the rejected addresses have at least
    // ten characters, as many as the first accepted row. Their length therefore cannot be the
    // reason they fail, and each tests the rule in its name.
    void checagemDeEmail_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valido");
        QTest::newRow("ten letters, one @, dot in domain") << "ab@cde.com" << true;
        QTest::newRow("plain") << "fin1@alfa.com.br" << true;
        // One @ and a dot in the domain, so only the length can reject it.
        QTest::newRow("seven characters") << "a@b.com" << false;
        QTest::newRow("two @") << "ab@cd@ef.com" << false;
        QTest::newRow("no @") << "abcdef.com" << false;
        QTest::newRow("no dot") << "abcd@efghij" << false;
        QTest::newRow("starts with dot") << ".ab@cde.com" << false;
        QTest::newRow("ends with dot") << "ab@cde.com." << false;
        QTest::newRow("starts with @") << "@abcde.com" << false;
        QTest::newRow("ends with @") << "abcde.com@" << false;
        QTest::newRow("dot before @") << "abc.@de.com" << false;
        QTest::newRow("dot after @") << "abc@.de.com" << false;
        QTest::newRow("accented letter") << "joão@cde.com" << false;
        QTest::newRow("capital accented") << "JOÃO@cde.com" << false;
        QTest::newRow("blank inside is allowed by the check") << "ab c@cde.com" << true;
        QTest::newRow("slash") << "ab/c@cde.com" << false;
        QTest::newRow("plus") << "ab+c@cde.com" << false;
        QTest::newRow("hash") << "ab#c@cde.com" << false;
        QTest::newRow("brackets") << "ab[c]@cde.com" << false;
        QTest::newRow("ordinal sign") << "abº@cde.com" << false;
        QTest::newRow("superscript") << "ab²@cde.com" << false;
        QTest::newRow("hyphen and underscore") << "a-b_c@cd-e.com" << true;
        QTest::newRow("empty piece") << "" << false;
    }
    void checagemDeEmail()
    {
        QFETCH(QString, email);
        QFETCH(bool, valido);
        QCOMPARE(EmailValido(email), valido);
    }

    // Each row spoils one field and gives the exact warning expected. Text made only of blanks
    // counts as missing for the message and the addresses. An empty aviso means the list must
    // pass.
    void validacaoNaOrdemDasChecagens_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("message") << "mensagem" << "  " << "É Necessário Informar uma Mensagem para a Entidade: 7 - Sete!";
        QTest::newRow("sender") << "remetente" << "" << "É Necessário Informar o Remetente para a Entidade: 7 - Sete!";
        QTest::newRow("subject") << "assunto" << "" << "É Necessário Informar o Assunto para a Entidade: 7 - Sete!";
        QTest::newRow("addresses") << "destinatario" << " " << "É Necessário informar o Email para a Entidade: 7 - Sete!";
        // The text after the last ";" is empty, and an empty address is invalid, so a trailing
        // separator fails the whole field.
        QTest::newRow("ending in ;") << "destinatario" << "ab@cde.com;" << "Email Inválido para a Entidade: 7 - Sete!";
        QTest::newRow("second bad") << "destinatario" << "ab@cde.com;ab@@cde.com" << "Email Inválido para a Entidade: 7 - Sete!";
        QTest::newRow("two good") << "destinatario" << "ab@cde.com;fg@hij.com.br" << "";
    }
    void validacaoNaOrdemDasChecagens()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, aviso);
        TListaNotificacoes lista;
        // A valid notification goes first, so the check has to go past it and name the second one,
        // "7 - Sete", in the warning.
        lista.AddObject(QStringLiteral("1"), notificacao(1, QStringLiteral("ok@valido.com"), QStringLiteral("Um")));
        auto n = notificacao(7, QStringLiteral("ab@cde.com"), QStringLiteral("Sete"));
        if (campo == QLatin1String("mensagem"))
            n->mensagem = valor;
        else if (campo == QLatin1String("remetente"))
            n->remetente = valor;
        else if (campo == QLatin1String("assunto"))
            n->assunto = valor;
        else
            n->destinatario = valor;
        lista.AddObject(QStringLiteral("7"), n);
        QCOMPARE(PrimeiraFalhaEmail(lista), aviso);

        std::unique_ptr<TF_Notify> w(TForm::Create<TF_Notify>());
        // An answer is queued only when a warning is expected. The valid row must pass without
        // opening a box.
        if (!aviso.isEmpty())
            dialogs->answerMessage(mrOk);
        // The form's method shows the text found by PrimeiraFalhaEmail as a warning and returns
        // false, or returns true if there is no failure.
        QCOMPARE(w->validarListaDeEmail(lista), aviso.isEmpty());
        if (!aviso.isEmpty()) {
            QCOMPARE(dialogs->last()->text, aviso);
            QCOMPARE(dialogs->last()->type, TMsgDlgType::mtWarning);
        }
    }

    // Recipients per process: the addresses of the process's type joined by
    // ";" without a blank, none of another type; an entity without one
    // appears with an empty address.
    void destinatariosPorProcesso_data()
    {
        QTest::addColumn<double>("processo");
        QTest::addColumn<QStringList>("emails");
        // 101 has FI addresses under ids 1 and 3, which are joined in that order. 102 has one and
        // 103 has none but still keeps its row.
        QTest::newRow("process 1, FI") << 1.0 << QStringList({"fin1@alfa.com.br;fin2@alfa.com.br", "fin@beta.com.br", ""});
        QTest::newRow("process 2, CP") << 2.0 << QStringList({"compras1@alfa.com.br;compras2@alfa.com.br", "", ""});
        QTest::newRow("process 9, none") << 9.0 << QStringList({"", "", ""});
    }
    void destinatariosPorProcesso()
    {
        QFETCH(double, processo);
        QFETCH(QStringList, emails);
        std::unique_ptr<TF_Notify> w(composer(processo, {101, 102, 103}));
        QCOMPARE(w->qryDestinatario->RecordCount(), 3);
        QStringList vistos;
        for (int i = 0; i < 3; ++i)
            vistos << emailDe(*w, i);
        QCOMPARE(vistos, emails);
        w->qryDestinatario->SetRecNo(0);
        // Recipients start out marked for sending, with 1 in SELECIONADO.
        QCOMPARE(w->qryDestinatario->FieldByName("SELECIONADO").AsInteger(), 1);
        QCOMPARE(w->qryDestinatario->FieldByName("CODIGO_CLIENTE").AsInteger(), 1001);
        QCOMPARE(w->qryDestinatario->FieldByName("RAZAO_SOCIAL").AsString(), QStringLiteral("Alfa Ltda"));
        QCOMPARE(w->qryDestinatario->FieldByName("ID_ENTIDADE").AsInteger(), 101);
    }

    // The process's sender comes first and is the one preselected. The address of the logged-in
    // user follows, found through funcionario and entity 104.
    void remetentesDoProcessoEDoUsuario()
    {
        std::unique_ptr<TF_Notify> w(composer(2, {101}));
        QCOMPARE(w->cmbRemetente->count(), 2);
        QCOMPARE(w->cmbRemetente->currentText(), QStringLiteral("compras@kaldo.com.br"));
        QCOMPARE(w->cmbRemetente->itemText(1), QStringLiteral("operador@kaldo.com.br"));
        // Process 9 has no row in processo_notificacao, so the user's own address moves up to be
        // the preselected sender.
        std::unique_ptr<TF_Notify> semProcesso(composer(9, {101}, false));
        QCOMPARE(semProcesso->cmbRemetente->currentText(), QStringLiteral("operador@kaldo.com.br"));
        QVERIFY(semProcesso->pnlAnexo->isHidden());
        // Without the attachment panel the message box takes over its space, 378 high instead of
        // 248.
        QCOMPARE(semProcesso->meMensagens->height(), 378);
        QCOMPARE(w->meMensagens->height(), 248);
    }

    void semEmailParaValidacaoNaEntidade()
    {
        std::unique_ptr<TF_Notify> w(composer(2, {101, 102}));
        w->show();
        w->edtAssunto->setText(QStringLiteral("Pedido"));
        w->meMensagens->SetText(QStringLiteral("Texto"));
        // Answers are used up in the order they are queued: Yes to the question whether to send,
        // then OK to the warning.
        dialogs->answerMessage(mrYes).answerMessage(mrOk);
        w->btnEnviar->click();
        QCOMPARE(dialogs->texts(), QStringList({"Deseja Enviar as Notificações?",
                                                "É Necessário informar o Email para a Entidade: 102 - Beta SA!"}));
        // 101 has a valid CP address, yet it gets no row either, because the whole list is checked
        // before anything is queued. The window closes even though the check failed.
        QCOMPARE(linhas("select count(*) from kaldo.notificacao"), 0);
        QVERIFY(!w->isVisible());
    }

    void nenhumDestinatarioMarcado()
    {
        std::unique_ptr<TF_Notify> w(composer(1, {101, 102}));
        w->show();
        // Marking all rows first gives a known state, so inverting must leave none marked.
        w->b_SelecionarTodos->click();
        w->b_InverterSelecao->click();
        dialogs->answerMessage(mrYes).answerMessage(mrOk);
        w->btnEnviar->click();
        QCOMPARE(dialogs->texts().last(),
                 QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
        // With nobody marked the window stays open, unlike after a failed address check, so the
        // user can still choose recipients.
        QVERIFY(w->isVisible());
        w->qryDestinatario->SetRecNo(1);
        w->qryDestinatario->Edit();
        w->qryDestinatario->FieldByName("SELECIONADO").SetValue(1);
        w->qryDestinatario->Post();
        // Only the second row was marked, so inverting moves the mark to the first. Column 0 is
        // SELECIONADO.
        w->b_InverterSelecao->click();
        QCOMPARE(VariantText::AsInteger(w->qryDestinatario->ValueAt(0, 0)), 1);
        QCOMPARE(VariantText::AsInteger(w->qryDestinatario->ValueAt(1, 0)), 0);
        w->b_DesmarcarTodos->click();
        QCOMPARE(VariantText::AsInteger(w->qryDestinatario->ValueAt(0, 0)), 0);
        // Only the question is answered here. Saying No has to stop before the warning about
        // missing recipients, although no row is marked at this point.
        dialogs->answerMessage(mrNo);
        w->btnEnviar->click();
        QVERIFY(w->isVisible());
    }

    void modeloEscolhidoPreencheAssuntoEMensagem()
    {
        std::unique_ptr<TF_Notify> w(composer(2, {101}));
        w->meMensagens->SetText(QStringLiteral("Início"));
        QStringList oferecidos;
        QString coluna, operador;
        // The callback runs while the lookup is open and works its controls as a user would. Its
        // return value becomes the result of the dialog, so it passes on the ModalResult set by
        // B_OK. What it sees is copied out and compared after the click.
        dialogs->answerModal([&](QWidget &) {
            oferecidos.clear();
            for (int i = 0; i < F_PesquisaGlobal2->Query->RecordCount(); ++i)
                oferecidos << VariantText::AsString(F_PesquisaGlobal2->Query->ValueAt(i, 1));
            coluna = F_PesquisaGlobal2->ComboBox1->currentText();
            operador = F_PesquisaGlobal2->ComboBox2->currentText();
            // Changes the operator from the preselected "Finalizado". The lower-case "pedido" must
            // still find "Pedido de <NOME>", so the search ignores case.
            F_PesquisaGlobal2->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
            F_PesquisaGlobal2->Word_Search->setText(QStringLiteral("pedido"));
            F_PesquisaGlobal2->B_Pesquisa->click();
            F_PesquisaGlobal2->B_OK->click();
            return F_PesquisaGlobal2->ModalResult();
        });
        w->btnLocalizarAssunto->click();
        QCOMPARE(coluna, QStringLiteral("Assunto"));
        QCOMPARE(operador, QStringLiteral("Finalizado"));
        // Sorted because the order of the rows in the lookup is not what is being tested.
        oferecidos.sort();
        QCOMPARE(oferecidos, QStringList({"Cotação", "Pedido de <NOME>"}));
        QCOMPARE(w->edtAssunto->text(), QStringLiteral("Pedido de <NOME>"));
        // The template is added on a new line after the text already typed, while the subject is
        // set to the template's. The tags stay as they are here and are replaced only when the
        // notification is generated.
        QCOMPARE(w->meMensagens->Text(), QStringLiteral("Início\nPrezado <nome>,\nsegue <Lista_Anexo>."));

        // Cancelling the lookup must leave the subject as it was.
        dialogs->answerModal([](QWidget &) { return int(mrCancel); });
        w->btnLocalizarAssunto->click();
        QCOMPARE(w->edtAssunto->text(), QStringLiteral("Pedido de <NOME>"));
    }

    void emailDeOutroTipoPeloLookup()
    {
        std::unique_ptr<TF_Notify> w(composer(2, {101}));
        QStringList oferecidos;
        dialogs->answerModal([&](QWidget &) {
            for (int i = 0; i < F_PesquisaGlobal2->Query->RecordCount(); ++i)
                oferecidos << VariantText::AsString(F_PesquisaGlobal2->Query->ValueAt(i, 0)) + QLatin1Char('/')
                        + VariantText::AsString(F_PesquisaGlobal2->Query->ValueAt(i, 1));
            // Rows count from zero, so 2 is the third one offered, the PE address.
            F_PesquisaGlobal2->Query->SetRecNo(2);
            F_PesquisaGlobal2->B_OK->click();
            return F_PesquisaGlobal2->ModalResult();
        });
        w->btnEmailDestinatario->click();
        // The two CP addresses are not offered, since process 2 has already put them in the
        // recipient field. The lookup shows the type in words instead of its code.
        QCOMPARE(oferecidos, QStringList({"fin1@alfa.com.br/Financeiro", "fin2@alfa.com.br/Financeiro",
                                          "pessoal@alfa.com.br/Pessoal", "export@alfa.com.br/Exportação"}));
        // The chosen address is appended with ";" and does not replace those already there.
        QCOMPARE(emailDe(*w, 0), QStringLiteral("compras1@alfa.com.br;compras2@alfa.com.br;pessoal@alfa.com.br"));

        std::unique_ptr<TF_Notify> outro(composer(9, {103}));
        QStringList todos;
        dialogs->answerModal([&](QWidget &) {
            // The count is stored in a list so that the comparison also proves the lookup opened:
            // had the callback not run, the list would be empty and would not equal {"0"}.
            todos << QString::number(F_PesquisaGlobal2->Query->RecordCount());
            return int(mrCancel);
        });
        outro->btnEmailDestinatario->click();
        QCOMPARE(todos, QStringList({"0"}));
    }

    void anexoDeMesmoNomeRecusado()
    {
        std::unique_ptr<TF_Notify> w(composer(2, {101}));
        const QString a = arquivo("pedido.pdf", "%PDF-1");
        QTemporaryDir outraPasta;
        // Same name in another folder and with other content, so the refusal must depend on the
        // file name alone and not on the path.
        const QString b = outraPasta.filePath("pedido.pdf");
        QFile fb(b);
        QVERIFY(fb.open(QIODevice::WriteOnly));
        fb.write("outro");
        fb.close();
        dialogs->answerOpenFile(a).answerOpenFile(b).answerMessage(mrOk);
        w->btnAnexarArquivo->click();
        w->btnAnexarArquivo->click();
        QCOMPARE(dialogs->texts().last(),
                 QStringLiteral("ATENÇÃO: O Arquivo \" pedido.pdf\" já foi anexado. Por favor verifique."));
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtWarning);
        QCOMPARE(w->lvAnexos->topLevelItemCount(), 1);
        // "%PDF-1" has 6 characters, which shows that the first file was kept and not replaced by
        // the 5-byte second one.
        QCOMPARE(w->lvAnexos->topLevelItem(0)->text(1), QStringLiteral("6 bytes"));
        QCOMPARE(w->listaAnexos->Count(), 1);

        w->lvAnexos->setCurrentItem(w->lvAnexos->topLevelItem(0));
        w->btnRemoverAnexo->click();
        QCOMPARE(w->lvAnexos->topLevelItemCount(), 0);
        // The visible list and listaAnexos must shrink together, because the first is what the
        // user sees and the second holds the attachments themselves.
        QCOMPARE(w->listaAnexos->Count(), 0);
        // Removing once more, with nothing left to select, must do nothing and open no box.
        w->btnRemoverAnexo->click();
    }

    void enderecosNovosGravadosEmMinusculas()
    {
        std::unique_ptr<TF_Notify> w(composer(2, {101, 102}));
        w->show();
        w->edtAssunto->setText(QStringLiteral("Pedido"));
        w->meMensagens->SetText(QStringLiteral("Texto"));
        w->qryDestinatario->SetRecNo(0);
        w->qryDestinatario->Edit();
        // COMPRAS1 is already recorded for 101 as CP apart from its case, so it must not be added
        // again. NOVO is new. FIN1 exists only as FI and gets a CP row of its own. The blank and
        // the line break around the separators must not reach the table.
        w->qryDestinatario->FieldByName("EMAIL").SetValue(
            QStringLiteral("COMPRAS1@ALFA.COM.BR; NOVO@ALFA.COM.BR;\r\nFIN1@alfa.com.br"));
        // Neither edit is posted by the test. Moving to another row must keep the first one, and
        // the send must keep the second.
        w->qryDestinatario->SetRecNo(1);
        w->qryDestinatario->Edit();
        w->qryDestinatario->FieldByName("EMAIL").SetValue(QStringLiteral("Beta.Compras@BETA.com.br"));
        dialogs->answerMessage(mrYes).answerMessage(mrOk);
        w->btnEnviar->click();
        QCOMPARE(dialogs->texts().last(), QStringLiteral("Notificações Geradas com Sucesso!"));
        // The success message is also shown as a warning box, so the type alone does not tell
        // success from a failed check.
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtWarning);
        QSqlQuery q(db->host());
        QVERIFY(q.exec(QStringLiteral(
            "select id_entidade, tipo_mail, email from kaldo_ven.entidade_email where id_entidade_email > 100 order by email")));
        QStringList gravados;
        while (q.next())
            gravados << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString() + QLatin1Char('/') + q.value(2).toString();
        QCOMPARE(gravados, QStringList({"102/CP/beta.compras@beta.com.br", "101/CP/fin1@alfa.com.br",
                                        "101/CP/novo@alfa.com.br"}));
        QCOMPARE(linhas("select count(*) from kaldo.notificacao"), 2);
        QVERIFY(!w->isVisible());
    }

    void linhasDaFilaComTagsEAnexos()
    {
        std::unique_ptr<TF_Notify> w(composer(2, {101}));
        // The length is given because the NUL would otherwise end the text: 9 bytes up to the line
        // feed, then the NUL, \xff, and 9 for " binário", whose "á" takes two bytes in UTF-8. The
        // blank after \xff keeps the "b" from being read as another hex digit.
        const QByteArray bytes = QByteArray("%PDF-1.4\n\0\xff binário", 20);
        const QString caminho = arquivo("pedido.pdf", bytes);
        TAnexo anexo;
        anexo.nomeArquivo = QStringLiteral("pedido.pdf");
        anexo.caminhoArquivo = caminho;
        // Id 0 attaches the file for every recipient. A specific id, as in the next call, limits
        // it to that entity.
        QVERIFY(w->adicionarAnexo(anexo, 0));
        TAnexo outro = anexo;
        outro.nomeArquivo = QStringLiteral("so102.pdf");
        outro.caminhoArquivo = arquivo("so102.pdf", "102");
        // Entity 102 is not among the recipients, so this file must show up neither in the message
        // nor in notificacao_anexo.
        QVERIFY(w->adicionarAnexo(outro, 102));
        w->ListaEntidades.Objects(0)->adicionarTag(QStringLiteral("<NOME>"), QStringLiteral("Alfa"));
        // The tag only has to be present. The text that replaces it in the message is the list of
        // file names that go to this entity.
        w->ListaEntidades.Objects(0)->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
        w->edtAssunto->setText(QStringLiteral("Pedido de <nome>"));
        w->meMensagens->SetText(QStringLiteral("Prezado <Nome>, segue <lista_anexo>."));
        w->cmbRemetente->setCurrentIndex(1);
        // Builds listaNotificacoes from the form's fields, rows and attachments. It must come
        // after they are filled in and before notificar, which is called directly here and so
        // skips the confirmation.
        w->alimentarListaNotificacoes();

        // The time is taken from the database before and after the send, so data_criacao is
        // compared with the clock that wrote it and not with that of the test machine.
        const QDateTime antes = db->scalar(QStringLiteral("select kaldo.sysdate()")).toDateTime();
        QVERIFY(w->notificar(w->listaNotificacoes));
        const QDateTime depois = db->scalar(QStringLiteral("select kaldo.sysdate()")).toDateTime();

        QSqlQuery q(db->host());
        QVERIFY(q.exec(QStringLiteral(
            "select id_processo_notificacao, data_criacao, usuario_criacao, tipo, remetente, destinatario, assunto,"
            " mensagem, enviado, tabela, chave, codigo_empresa, id_notificacao from kaldo.notificacao")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QVERIFY(q.value(1).toDateTime() >= antes && q.value(1).toDateTime() <= depois);
        QCOMPARE(q.value(2).toString(), db->scalar(QStringLiteral("select upper(session_user)")).toString());
        QCOMPARE(q.value(3).toString(), QStringLiteral("E"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("operador@kaldo.com.br"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("compras1@alfa.com.br;compras2@alfa.com.br"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("Pedido de Alfa"));
        QCOMPARE(q.value(7).toString(), QStringLiteral("Prezado Alfa, segue pedido.pdf."));
        QCOMPARE(q.value(8).toInt(), 0);
        QCOMPARE(q.value(9).toString(), QStringLiteral("KALDO_VEN.ENTIDADE"));
        QCOMPARE(q.value(10).toInt(), 101);
        QCOMPARE(q.value(11).toInt(), 1);
        // Read before calling next() again, which would leave the row and make its values
        // unavailable.
        const QString id = q.value(12).toString();
        QVERIFY(!q.next());
        QVERIFY(q.exec(QStringLiteral("select nome_arquivo, anexo from kaldo.notificacao_anexo where id_notificacao = ") + id));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("pedido.pdf"));
        QCOMPARE(q.value(1).toByteArray(), bytes);
        QVERIFY(!q.next());
    }

    void anexosPorEntidadeEListaDeAnexos()
    {
        std::unique_ptr<TF_Notify> w(TForm::Create<TF_Notify>());
        TListaNotificacoes lista;
        auto todos = std::make_shared<TAnexo>();
        todos->nomeArquivo = QStringLiteral("todos.txt");
        todos->caminhoArquivo = arquivo("todos.txt", "T");
        auto so7 = std::make_shared<TAnexo>();
        so7->nomeArquivo = QStringLiteral("sete.txt");
        so7->caminhoArquivo = arquivo("sete.txt", "7");
        // Restricts this file to entity 7. The other one keeps the default id and goes to both.
        so7->idEntidade = 7;
        for (qlonglong id : {qlonglong(7), qlonglong(8)}) {
            auto n = notificacao(id, QStringLiteral("ab@cde.com"));
            n->mensagem = QStringLiteral("Anexos: <lista_anexo>");
            // Both notifications hold the same two attachment objects, so the choice of files has
            // to be made for each entity when sending, not by what is in its list.
            n->ListaAnexos.AddObject(QStringLiteral("todos.txt"), todos);
            n->ListaAnexos.AddObject(QStringLiteral("sete.txt"), so7);
            n->Entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
            lista.AddObject(QString::number(id), n);
        }
        QVERIFY(w->notificar(lista));
        QSqlQuery q(db->host());
        QVERIFY(q.exec(QStringLiteral(
            "select n.chave, n.mensagem, string_agg(a.nome_arquivo, ',' order by a.nome_arquivo)"
            "  from kaldo.notificacao n join kaldo.notificacao_anexo a on a.id_notificacao = n.id_notificacao"
            " group by n.chave, n.mensagem order by n.chave")));
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("Anexos: todos.txt; sete.txt"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("sete.txt,todos.txt"));
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("Anexos: todos.txt"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("todos.txt"));
    }

    // A file removed after it was attached: that entity's notification is
    // neither queued nor left half-written, the others are, and the send
    // reports the failure without a success box.
    void anexoRemovidoDesfazSoAquelaNotificacao_data()
    {
        QTest::addColumn<bool>("transacaoAberta");
        QTest::newRow("own units") << false;
        QTest::newRow("inside the caller's transaction") << true;
    }
    void anexoRemovidoDesfazSoAquelaNotificacao()
    {
        QFETCH(bool, transacaoAberta);
        std::unique_ptr<TF_Notify> w(composer(1, {101, 102}));
        w->show();
        const QString comum = arquivo("comum.txt", "C");
        const QString perdido = arquivo("perdido.txt", "P");
        TAnexo a;
        a.nomeArquivo = QStringLiteral("comum.txt");
        a.caminhoArquivo = comum;
        QVERIFY(w->adicionarAnexo(a, 0));
        a.nomeArquivo = QStringLiteral("perdido.txt");
        a.caminhoArquivo = perdido;
        QVERIFY(w->adicionarAnexo(a, 101));
        // Deleted after adicionarAnexo accepted it, so the problem appears only when the file is
        // read during the send.
        QVERIFY(QFile::remove(perdido));
        w->edtAssunto->setText(QStringLiteral("Cobrança"));
        w->meMensagens->SetText(QStringLiteral("Boleto"));
        TDatabase &base = db->dataBase();
        // With a transaction already open, the send must undo one notification without rolling
        // back or committing what belongs to the caller.
        if (transacaoAberta)
            base.StartTransaction();
        dialogs->answerMessage(mrYes).answerMessage(mrOk);
        w->btnEnviar->click();
        if (transacaoAberta) {
            // The caller's transaction must still be open and usable after the failure. PostgreSQL
            // refuses further commands in a failed transaction until it is rolled back.
            QVERIFY(base.InTransaction());
            QVERIFY(!base.InFailedTransaction());
            // A second connection sees only committed rows, so a count of 0 proves the send did
            // not commit on its own.
            QSqlDatabase outra = db->newConnection();
            QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.notificacao"), outra).toInt(), 0);
            base.Commit();
        }
        QCOMPARE(dialogs->texts().size(), 2);
        QVERIFY(dialogs->texts().last().startsWith(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ")));
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
        QCOMPARE(linhas("select count(*) from kaldo.notificacao where chave = 101"), 0);
        QCOMPARE(linhas("select count(*) from kaldo.notificacao where chave = 102"), 1);
        // The row left is comum.txt for 102. The copy for 101 was undone along with its
        // notification, although that file could be read.
        QCOMPARE(linhas("select count(*) from kaldo.notificacao_anexo"), 1);
        QVERIFY(!w->isVisible());

        TListaNotificacoes lista;
        auto n = notificacao(101, QStringLiteral("ab@cde.com"));
        auto perdidoAnexo = std::make_shared<TAnexo>();
        perdidoAnexo->nomeArquivo = QStringLiteral("perdido.txt");
        perdidoAnexo->caminhoArquivo = perdido;
        n->ListaAnexos.AddObject(QStringLiteral("perdido.txt"), perdidoAnexo);
        lista.AddObject(QStringLiteral("101"), n);
        // The good notification comes last on purpose, so a result taken from the final item alone
        // would wrongly report success.
        lista.AddObject(QStringLiteral("102"), notificacao(102, QStringLiteral("ab@cde.com")));
        dialogs->answerMessage(mrOk);
        // The failure of the first is not hidden by the success of the last.
        QVERIFY(!w->notificar(lista));
        // One row from the button and one from this direct call: the failure of 101 does not stop
        // the notifications after it.
        QCOMPARE(linhas("select count(*) from kaldo.notificacao where chave = 102"), 2);
    }

    void falhaDaNotificacaoMostraSuaMensagem()
    {
        std::unique_ptr<TF_Notify> w(TForm::Create<TF_Notify>());
        TListaNotificacoes lista;
        auto n = notificacao(5, QStringLiteral("ab@cde.com"));
        n->codigoEmpresa = 1234567;  // beyond numeric(5)
        lista.AddObject(QStringLiteral("5"), n);
        // This one is within range and must still be queued, which accounts for the single row
        // counted at the end.
        lista.AddObject(QStringLiteral("6"), notificacao(6, QStringLiteral("ab@cde.com")));
        dialogs->answerMessage(mrOk);
        QVERIFY(!w->notificar(lista));
        QVERIFY(dialogs->texts().last().startsWith(QStringLiteral("Erro ao gerar Notificação. Erro: ")));
        QCOMPARE(linhas("select count(*) from kaldo.notificacao"), 1);
    }

    void validacaoFalhandoNoSegundoNaoEnfileiraNada()
    {
        // Gives 103 a valid FI address, so 102 is the only recipient that can fail, with valid
        // ones before and after it.
        db->exec(QStringLiteral("insert into kaldo_ven.entidade_email values (50, 103, 'FI', 'gama@gama.com.br')"));
        std::unique_ptr<TF_Notify> w(composer(1, {101, 102, 103}));
        w->show();
        w->edtAssunto->setText(QStringLiteral("Cobrança"));
        w->meMensagens->SetText(QStringLiteral("Boleto"));
        w->qryDestinatario->SetRecNo(1);
        w->qryDestinatario->Edit();
        // The dot right before the @ breaks the address check, although the length and the domain
        // are fine.
        w->qryDestinatario->FieldByName("EMAIL").SetValue(QStringLiteral("fin.@beta.com"));
        w->qryDestinatario->Post();
        dialogs->answerMessage(mrYes).answerMessage(mrOk);
        w->btnEnviar->click();
        QCOMPARE(dialogs->texts().last(), QStringLiteral("Email Inválido para a Entidade: 102 - Beta SA!"));
        QCOMPARE(linhas("select count(*) from kaldo.notificacao"), 0);
        // Eight rows from init() plus the one inserted above. Recording new addresses also waits
        // until the whole list has passed.
        QCOMPARE(linhas("select count(*) from kaldo_ven.entidade_email"), 9);
        QVERIFY(!w->isVisible());
    }

    void anexosJaNaListaAparecemAoMostrar()
    {
        std::unique_ptr<TF_Notify> w(composer(1, {101}));
        TAnexo a;
        a.nomeArquivo = QStringLiteral("a.txt");
        a.caminhoArquivo = arquivo("a.txt", "abc");
        a.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(a.caminhoArquivo.toString());
        // Added before the window is shown, so the visible list has to be filled from the stored
        // attachments when it opens.
        QVERIFY(w->adicionarAnexo(a, 0));
        w->show();
        QCOMPARE(w->lvAnexos->topLevelItemCount(), 1);
        QCOMPARE(w->lvAnexos->topLevelItem(0)->text(1), QStringLiteral("3 bytes"));
        // Showing the window a second time must rebuild the list and not add the same file again.
        w->hide();
        w->show();
        QCOMPARE(w->lvAnexos->topLevelItemCount(), 1);
        QCOMPARE(w->Caption(), QStringLiteral("Notificação"));
        QCOMPARE(w->btnEnviar->text(), QStringLiteral("&Enviar"));
        QCOMPARE(w->btnEnviar->toolTip(), QStringLiteral("Enviar Notificação"));
    }

    void tagsEmQualquerCaixa()
    {
        TListaObjetos<TTag> tags;
        TEntidade e;
        // adicionarTag returns false for a tag the entity did not have yet, unlike adicionarAnexo,
        // where true means the file was accepted.
        QVERIFY(!e.adicionarTag(QStringLiteral("<CLIENTE>"), QStringLiteral("Alfa")));
        QVERIFY(!e.adicionarTag(QStringLiteral("<VALOR>"), QStringLiteral("10,00")));
        // Replacement ignores the case of the tag and covers repeated uses: <cliente> and
        // <CLIENTE> both become "Alfa".
        QCOMPARE(TF_Notify::SubstituiVariavelMensagem(e.ListaTags, QStringLiteral("<cliente> deve <Valor>; <CLIENTE>.")),
                 QStringLiteral("Alfa deve 10,00; Alfa."));
    }
};

// Generates main() with the Qt application object that the forms need. The .moc include after it
// is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestNotify)
#include "tst_notify.moc"
