// The homologation check against the real database: an account without
// homologation row is left alone; one in homologation gets its fingerprint
// stored scrambled with time, user, version and a history row, and the
// warning; a homologated one gets one divergence row per changed setting,
// or one row and the error box when the stored fingerprint has another
// field count. Divergences are private to the database session. The
// divergence report, read back from its PDF (left in the build tree).
#include "BoletoRunFixtura.h"

#include "boleto/U_HomologacaoBoletoAvisos.h"
#include "boleto/U_Rel_DivergenciaHomologacao.h"
#include "boleto/core/U_BoletoGeracao.h"
#include "boleto/core/U_BoletoSelecao.h"
#include "boleto/core/U_HomologacaoBoleto.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/ReportViewer.h"
#include "platform/core/ReportRender.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include <memory>

using namespace BoletoRunFixtura;

namespace {

// The slip form of title 1 as the check reads it.
class Formulario
{
public:
    // Only sets up the SQL and fixed parameters; the queries stay closed until abre. The base date
    // is a constant, so the selected title data does not vary with the day of the run.
    Formulario()
        : m_geracao(TSaidaGeracaoBoleto{})
    {
        // Puts title 1 under key 10, from which the title selection takes its titles, before the
        // query is first opened.
        chave(10, {1});
        titulo.SQL.SetText(SqlHomologacaoTituloBanco(SqlImpressaoBoletoLaser()));
        titulo.ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(0);
        titulo.ParamByName(QStringLiteral("DATA_BASE")).SetAsDate(QDate(2026, 12, 16));
        financeiros.SQL.SetText(QStringLiteral("SELECT * FROM KALDO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
        venda.SQL.SetText(QStringLiteral("SELECT * FROM KALDO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
    }

    // Reads the settings as they stand now.
    TFormularioHomologacao abre()
    {
        // Closing first forces a fresh read. A test that changes a setting through db->exec and
        // calls abre again would otherwise still see the old rows.
        for (TQuery *q : {&titulo, &financeiros, &venda}) {
            q->Close();
            q->Open();
        }
        TQuery &agencia = m_geracao.Q_AgenciaBoleto;
        agencia.Close();
        agencia.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsFloat(10);
        // An empty QVariant binds null: the account has no correspondent one.
        agencia.ParamByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).SetValue(QVariant());
        agencia.Open();
        // The form holds pointers to this object's queries, so the Formulario must outlive each
        // form it returns, and a second abre also changes what an earlier form points to.
        TFormularioHomologacao f{&titulo, &financeiros, &venda, BlocoAgenciaHomologacao(agencia),
                                 agencia.FieldByName(QStringLiteral("POSTO_AGENCIA")).AsString(),
                                 QStringLiteral("Não receber após o vencimento.")};
        return f;
    }

    // Reads the settings again and joins them into the plain fingerprint, which a test can compare
    // with the stored one after decoding it.
    QString chaveAtual()
    {
        const TFormularioHomologacao f = abre();
        return MontaChaveHomologacao(titulo, financeiros, venda, f.BlocoAgencia, f.PostoAgencia, f.Observacao);
    }

    TQuery titulo, financeiros, venda;

private:
    TGeracaoBoleto m_geracao;
};

} // namespace

// Each test prepares the homologation row for species 1 and account 10, runs
// VerificaHomologacaoBoleto on a Formulario and reads what it left in the tables. The row decides
// the branch: absent, null for an account in homologation, or 1 for a homologated one. Notices are
// caught either by avisosGravados, passed as second argument, or by ScriptedDialogs when the check
// shows its own boxes. The last tests put divergence rows in directly and look at the report.
class TestHomologacaoBoleto : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Caption and text of each notice in one string, in order of arrival. Qt Test runs all
    // functions on one object, so init has to empty it.
    QStringList avisos;

    // Both callbacks write to the same list, so an empty list shows that neither the warning nor
    // the error was given. They capture this and are meant for use within the running test.
    TAvisosHomologacao avisosGravados()
    {
        return {[this](const QString &t, const QString &c) { avisos << c + u' ' + t; },
                [this](const QString &t, const QString &c) { avisos << c + u' ' + t; }};
    }
    int conta(const QString &sql) { return db->scalar(sql).toInt(); }
    // Counts only what this session sees, since divergence rows are private to the session that
    // wrote them.
    int divergencias() { return conta(QStringLiteral("select count(*) from kaldo_fin.divergencia_homologacao_boleto")); }
    int historicos() { return conta(QStringLiteral("select count(*) from kaldo_fin.historico_homologacao")); }
    QString chaveGuardada()
    {
        return db->scalar(QStringLiteral("select chave_boleto from kaldo_fin.homologacao_boleto")).toString();
    }
    // The state is pasted in as SQL text, so "null" stores a real null and "1" a homologated
    // account.
    void homologacao(const QString &homologado)
    {
        db->exec(QStringLiteral("insert into kaldo_fin.homologacao_boleto (id_especie_cobranca,"
                                " sequencial_conta_corrente, homologado) values (1, 10, %1)").arg(homologado));
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        carregaCadastros(*db);
        // Sets values that can be recognised by position in the fingerprint, such as 5, 0.033 and
        // 9999. The two parametros rows for company 1 are the ones that Formulario's financeiros
        // and venda queries select.
        db->exec(QStringLiteral(
            "update kaldo_fin.conta_corrente set posto_agencia = '07', prefixo_boleto = '12', nosso_numero_ini = 1,"
            " nosso_numero_fim = 9999, flag_mensagem = 1, quantidade_resta_msg = 50;"
            "update kaldo_fin.especie_cobranca set descricao = 'Boleto Bradesco', valor_minimo_boleto = 5,"
            " percentual_mora_diaria = 0.033;"
            "update kaldo_fin.agencia set nome = 'CENTRO';"
            "insert into kaldo_fin.parametros (codigo_empresa, imprime_comprovante_entrega) values (1, 1);"
            "insert into kaldo_ven.parametros (codigo_empresa, desconto_abatimento_boleto) values (1, 0);"));
        avisos.clear();
        // This is a global that outlives each test; cleared so that no test starts with the state
        // of the one before.
        HomologacaoBoleto.Limpa();
    }
    void cleanup() { db.reset(); }

    void testChaveTem58CamposNaOrdem()
    {
        Formulario f;
        // Fields are separated by bars, and the value at position i belongs to the name at
        // position i of CamposChaveHomologacao. A field added to one side only would shift every
        // name after it.
        const QStringList campos = DivideTexto(f.chaveAtual(), QStringLiteral("|"));
        QCOMPARE(campos.size(), 58);
        QCOMPARE(CamposChaveHomologacao().size(), 58);
        // A null setting becomes an empty field and keeps its place, so the positions after it do
        // not move.
        QCOMPARE(campos.at(1), QString());                         // Impressão Vencimento: Null
        QCOMPARE(campos.at(3), QStringLiteral("5"));               // Valor Mínimo Boleto
        QCOMPARE(campos.at(6), QStringLiteral("0,033"));           // Mora Diária, with the module's comma
        QCOMPARE(campos.at(24), QStringLiteral("10"));             // Sequencial Conta Corrente Default
        QCOMPARE(campos.at(28), QStringLiteral("2"));              // Multa
        QCOMPARE(campos.at(41), QStringLiteral("1"));              // Imprime Comprovante Entrega
        QCOMPARE(campos.at(42), QStringLiteral("Não receber após o vencimento."));
        // The leading zero survives because the column is handled as text.
        QCOMPARE(campos.at(43), QStringLiteral("07"));             // Posto Agência
        // Positions 46 to 51: two filled fields and four empty ones that still hold their places.
        QCOMPARE(campos.mid(46, 6), (QStringList{QStringLiteral("3312"), QStringLiteral("5"), {}, {}, {}, {}}));
        QCOMPARE(campos.at(52), QStringLiteral("0"));              // Desconto Abatimento Boleto
        // The last five are values from init in the key's own order: first and last number of the
        // range, prefix, remaining quantity and the message flag.
        QCOMPARE(campos.mid(53), (QStringList{QStringLiteral("1"), QStringLiteral("9999"), QStringLiteral("12"),
                                              QStringLiteral("50"), QStringLiteral("1")}));
        QCOMPARE(CamposChaveHomologacao().at(28), QStringLiteral("Multa"));
        QCOMPARE(CamposChaveHomologacao().last(), QStringLiteral("Exibir Aviso de Término da Faixa"));
    }

    void testSemLinhaDeHomologacaoNadaAcontece()
    {
        Formulario f;
        // Without a row the check must not create one, so the counts below are all zero.
        VerificaHomologacaoBoleto(f.abre(), avisosGravados());
        QVERIFY(avisos.isEmpty());
        QCOMPARE(conta(QStringLiteral("select count(*) from kaldo_fin.homologacao_boleto")), 0);
        QCOMPARE(divergencias(), 0);
        QCOMPARE(historicos(), 0);
        QVERIFY(!ExisteDivergenciaHomologacao());
        QCOMPARE(HomologacaoBoleto.Id_homologacao_boleto, 0.0);
    }

    void testEmHomologacaoGuardaAChaveEAvisa()
    {
        // A null state counts as in homologation, the same as 0.
        homologacao(QStringLiteral("null"));
        Formulario f;
        ScriptedDialogs dialogos;
        // The answer has to be queued before the check, which shows its box itself when no
        // callbacks are passed.
        dialogos.answerMessage(mrOk);
        VerificaHomologacaoBoleto(f.abre());
        QCOMPARE(dialogos.shown().size(), 1);
        QCOMPARE(dialogos.shown().first().text, QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"));
        QCOMPARE(dialogos.shown().first().caption, QStringLiteral(".:: Advertência ::."));
        QCOMPARE(dialogos.shown().first().type, TMsgDlgType::mtWarning);

        const QString guardada = chaveGuardada();
        const QString atual = f.chaveAtual();
        QVERIFY(!guardada.isEmpty());
        // The observation is part of the plain fingerprint, so its absence here shows that the
        // stored text is not the plain one.
        QVERIFY(!guardada.contains(QLatin1String("Não receber")));
        // CodificaTexto with "D" reverses the scrambling, and the result must match a fingerprint
        // built afresh from the same settings.
        QCOMPARE(CodificaTexto(QStringLiteral("D"), guardada, QString()), atual);
        QSqlQuery q(db->host());
        // User and time are compared inside the database. The time may differ by up to a minute,
        // measured against kaldo.sysdate() and not the clock of the test machine.
        QVERIFY(q.exec(QStringLiteral(
            "select homologado, versao_chave_boleto, usuario_chave_boleto = upper(session_user),"
            " abs(extract(epoch from data_chave_boleto - kaldo.sysdate())) < 60, data_chave_boleto"
            " from kaldo_fin.homologacao_boleto")));
        QVERIFY(q.next());
        // The check has turned the null state into 0.
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(q.value(1).toInt(), 1);
        QVERIFY(q.value(2).toBool());
        QVERIFY(q.value(3).toBool());
        // Copied out before q runs its next statement, which discards this row.
        const QDateTime quando = q.value(4).toDateTime();
        QVERIFY(q.exec(QStringLiteral(
            "select sequencial_conta_corrente, id_especie_cobranca, tipo, sequencial_titulo_receber,"
            " usuario = upper(session_user), data from kaldo_fin.historico_homologacao")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 10);
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toString(), QStringLiteral("B"));
        QCOMPARE(q.value(3).toInt(), 1);
        QVERIFY(q.value(4).toBool());
        // Equal to the millisecond, so the row and its history must take one and the same time
        // value, not two readings of the clock.
        QCOMPARE(q.value(5).toDateTime(), quando);
        QVERIFY(!q.next());
        QCOMPARE(divergencias(), 0);
        QCOMPARE(HomologacaoBoleto.Id_homologacao_boleto, 0.0);  // cleared after the check
    }

    void testHomologadaComUmaMudanca()
    {
        homologacao(QStringLiteral("null"));
        Formulario f;
        // The first check runs in homologation and stores the fingerprint with multa 2, which is
        // the base for the comparison that follows.
        VerificaHomologacaoBoleto(f.abre(), avisosGravados());
        const QString guardada = chaveGuardada();
        // Marks the account homologated and changes one setting, so exactly one field differs.
        db->exec(QStringLiteral("update kaldo_fin.homologacao_boleto set homologado = 1;"
                                "update kaldo_fin.especie_cobranca set multa = 3"));
        // The first check left its warning in the list.
        avisos.clear();

        VerificaHomologacaoBoleto(f.abre(), avisosGravados());
        // A changed setting in a homologated account is recorded without any notice.
        QVERIFY(avisos.isEmpty());
        QSqlQuery q(db->host());
        QVERIFY(q.exec(QStringLiteral("select campo_alterado, valor_antigo, valor_novo, sequencial_conta_corrente,"
                                      " id_especie_cobranca, sequencial_titulo_receber"
                                      " from kaldo_fin.divergencia_homologacao_boleto")));
        QVERIFY(q.next());
        // The name is the one at position 28 of the field names, where the fingerprint holds this
        // value.
        QCOMPARE(q.value(0).toString(), QStringLiteral("Multa"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("2"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("3"));
        QCOMPARE(q.value(3).toInt(), 10);
        QCOMPARE(q.value(4).toInt(), 1);
        QCOMPARE(q.value(5).toInt(), 1);
        QVERIFY(!q.next());
        // The one history row is from the first check; the second adds none.
        QCOMPARE(historicos(), 1);
        // The stored fingerprint must not be renewed here, or the next check would compare the
        // changed settings with themselves and find nothing.
        QCOMPARE(chaveGuardada(), guardada);
        QVERIFY(ExisteDivergenciaHomologacao());

        // The settings put back: the next check empties the table again.
        db->exec(QStringLiteral("update kaldo_fin.especie_cobranca set multa = 2"));
        // Each check starts from an empty table for its session, so divergences do not pile up
        // from one check to the next.
        VerificaHomologacaoBoleto(f.abre(), avisosGravados());
        QCOMPARE(divergencias(), 0);
        QVERIFY(!ExisteDivergenciaHomologacao());
    }

    void testQuantidadeDeCamposDiferente()
    {
        homologacao(QStringLiteral("1"));
        // Three fields against the present 58: with unequal counts the positions no longer match,
        // so fields cannot be compared one by one.
        db->exec(QStringLiteral("update kaldo_fin.homologacao_boleto set versao_chave_boleto = 1, chave_boleto = '%1'")
                     .arg(CodificaTexto(QStringLiteral("E"), QStringLiteral("a|b|c"), QString())));
        Formulario f;
        ScriptedDialogs dialogos;
        dialogos.answerMessage(mrOk);
        VerificaHomologacaoBoleto(f.abre());
        QCOMPARE(dialogos.shown().size(), 1);
        QCOMPARE(dialogos.shown().first().text,
                 QStringLiteral("Houve Alteração na quantidade de registro que compõem a chave de homologação!"));
        QCOMPARE(dialogos.shown().first().caption, QStringLiteral(".:: Erro ::."));
        QCOMPARE(dialogos.shown().first().type, TMsgDlgType::mtError);
        QSqlQuery q(db->host());
        QVERIFY(q.exec(QStringLiteral("select campo_alterado, valor_antigo, valor_novo"
                                      " from kaldo_fin.divergencia_homologacao_boleto")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE"));
        // The row holds the number of separators and not of fields: a|b|c has 2 bars, and 58
        // fields have 57.
        QCOMPARE(q.value(1).toString(), QStringLiteral("2"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("57"));
        QVERIFY(!q.next());
        // Only the homologation branch writes history.
        QCOMPARE(historicos(), 0);
    }

    void testDivergenciasSaoDaSessao()
    {
        QSqlDatabase outra = db->newConnection();
        QSqlQuery deOutra(outra);
        // Written over a second connection, so it must remain invisible to the module's session.
        QVERIFY(deOutra.exec(QStringLiteral(
            "insert into kaldo_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, id_especie_cobranca,"
            " sequencial_titulo_receber, campo_alterado, valor_antigo, valor_novo) values (10, 1, 1, 'Carteira',"
            " '09', '10')")));
        QVERIFY(!ExisteDivergenciaHomologacao());

        homologacao(QStringLiteral("1"));
        // A fingerprint of one field makes the counts differ, which is a short way to get exactly
        // one row in this session.
        db->exec(QStringLiteral("update kaldo_fin.homologacao_boleto set versao_chave_boleto = 1, chave_boleto = '%1'")
                     .arg(CodificaTexto(QStringLiteral("E"), QStringLiteral("x"), QString())));
        Formulario f;
        VerificaHomologacaoBoleto(f.abre(), avisosGravados());
        QCOMPARE(divergencias(), 1);  // this session's own row
        // The other session still has its own row and nothing else: the check neither removed it
        // nor added to it.
        QVERIFY(deOutra.exec(QStringLiteral("select campo_alterado from kaldo_fin.divergencia_homologacao_boleto")));
        QVERIFY(deOutra.next());
        QCOMPARE(deOutra.value(0).toString(), QStringLiteral("Carteira"));
        QVERIFY(!deOutra.next());

        TRelatorioDivergenciaHomologacao relatorio;
        relatorio.Prepara();
        // The report reads through the module's session as well and finds only that session's row.
        QCOMPARE(relatorio.Q_Divergencia.RecordCount(), 1);
        QCOMPARE(relatorio.Q_Divergencia.FieldByName(QStringLiteral("CAMPO_ALTERADO")).AsString(),
                 QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE"));
    }

    void testRelatorioDeDivergencias()
    {
        QSqlQuery q(db->host());
        QVERIFY(q.prepare(QStringLiteral("update kaldo_fis.empresa set logotipo = ? where codigo_empresa = 1")));
        q.addBindValue(logotipoPng(120, 50, Qt::darkGreen));
        QVERIFY(q.exec());
        // Selects the current company for the session, and has to come before Prepara.
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(1)"));
        // Inserted with the module's own query class, so the rows belong to the session the report
        // reads from.
        TQuery insere;
        insere.SQL.SetText(QStringLiteral(
            "insert into kaldo_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, id_especie_cobranca,"
            " sequencial_titulo_receber, campo_alterado, valor_antigo, valor_novo)"
            " values (10, 1, 1, :CAMPO, :ANTIGO, :NOVO)"));
        // Inserted in the order Multa, Carteira, Aceite, the reverse of the alphabetical order
        // expected on the page.
        for (const auto &[campo, antigo, novo] :
             {std::tuple{"Multa", "2", "3"}, std::tuple{"Carteira", "09", "10"},
              std::tuple{"Aceite", "N", "S"}}) {
            insere.ParamByName(QStringLiteral("CAMPO")).SetAsString(QString::fromUtf8(campo));
            insere.ParamByName(QStringLiteral("ANTIGO")).SetAsString(QString::fromUtf8(antigo));
            insere.ParamByName(QStringLiteral("NOVO")).SetAsString(QString::fromUtf8(novo));
            insere.ExecSQL();
        }
        TRelatorioDivergenciaHomologacao relatorio;
        // Paper and margins are checked before Prepara, so they have to be set when the report is
        // constructed.
        QCOMPARE(relatorio.ppRelatorio.Page.PaperName, QStringLiteral("Letter"));
        QCOMPARE(relatorio.ppRelatorio.Page.MarginTop, 6.35);
        relatorio.Prepara();
        QCOMPARE(relatorio.ppRelatorio.DeviceType, QStringLiteral("Screen"));
        const QString arquivo = QStringLiteral(QT_TESTCASE_BUILDDIR "/boleto_divergencia_homologacao.pdf");
        RenderReportToPdf(relatorio.ppRelatorio, arquivo);
        // Checked after rendering, by which time the logo must have been loaded from the company
        // row.
        QVERIFY(!relatorio.ppImagemLogotipo->Picture.isEmpty());

        const QStringList paginas = PdfPageTexts(arquivo);
        QCOMPARE(paginas.size(), 1);
        const QString &p = paginas.first();
        const QString usuario = db->scalar(QStringLiteral("select upper(session_user)")).toString();
        for (const QString &texto :
             {QStringLiteral("Divergências Homologação Boleto"), QStringLiteral("Empresa:"),
              QStringLiteral("(01)EMPRESA TESTE"), QStringLiteral("Banco:"), QStringLiteral("237 - BRADESCO"),
              QStringLiteral("Agência:"), QStringLiteral("3312 - CENTRO"), QStringLiteral("Conta Corrente:"),
              QStringLiteral("778899-1 - COBRANCA TESTE"), QStringLiteral("Espécie Cobrança:"),
              QStringLiteral("1 - Boleto Bradesco"), QStringLiteral("Campo Alterado"), QStringLiteral("Valor Antigo"),
              QStringLiteral("Valor Novo"), QStringLiteral("Usuário:"), usuario, QStringLiteral("Emissão:"),
              QStringLiteral("Página 1 de 1")})
            QVERIFY2(p.contains(texto), qPrintable(texto + u"\n" + p));
        const qsizetype aceite = p.indexOf(QStringLiteral("Aceite"));
        const qsizetype carteira = p.indexOf(QStringLiteral("Carteira"));
        const qsizetype multa = p.indexOf(QStringLiteral("Multa"));
        // indexOf gives -1 for a missing text. The first condition is needed because -1 would pass
        // as lying before Carteira; the other two names are covered by the chain itself.
        QVERIFY(aceite >= 0 && aceite < carteira && carteira < multa);
    }

    void testLogotipoQueFalhaDeixaORelatorioSemLogotipo()
    {
        // The column holds bytes that no image format accepts, so loading the picture fails while
        // the report is made.
        db->exec(QStringLiteral("update kaldo_fis.empresa set logotipo = 'não é imagem'::bytea;"
                                "select kaldo_pkg_kaldo.set_empresa(1)"));
        TRelatorioDivergenciaHomologacao relatorio;
        relatorio.Prepara();
        // A file name of its own, so that the report with the logo stays in the build tree.
        const QString arquivo = QStringLiteral(QT_TESTCASE_BUILDDIR "/boleto_divergencia_sem_logotipo.pdf");
        RenderReportToPdf(relatorio.ppRelatorio, arquivo);
        // The picture stays empty, and the heading below shows that the page was still produced.
        QVERIFY(relatorio.ppImagemLogotipo->Picture.isEmpty());
        QVERIFY(PdfPageTexts(arquivo).join(u'\n').contains(QStringLiteral("Divergências Homologação Boleto")));
    }

    void testJanelaMostraNaPrevia()
    {
        TQuery insere;
        insere.SQL.SetText(QStringLiteral(
            "insert into kaldo_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, id_especie_cobranca,"
            " sequencial_titulo_receber, campo_alterado, valor_antigo, valor_novo) values (10, 1, 1, 'Multa', '2', '3')"));
        insere.ExecSQL();
        ScriptedDialogs dialogos;
        // If the preview never opens, the handler does not run and -1 fails the comparison.
        int paginas = -1;
        // Runs in place of the user while the preview is modal, which is when the viewer exists to
        // be asked for its pages. It must be queued before the window prints, and its return value
        // closes the preview.
        dialogos.answerModal([&paginas](QWidget &w) {
            paginas = w.findChild<TReportViewer *>()->PageCount();
            return int(mrOk);
        });
        auto *janela = TForm::Create<TF_Rel_DivergenciaHomologacao>();
        janela->Pr_ImprimeDivergenciaHomologacao();
        QCOMPARE(paginas, 1);
        // The window has to close its query once the preview is gone.
        QVERIFY(!janela->Q_Divergencia.Active());
        // The form is released through Free, so the pointer may not be used after this.
        janela->Free();
    }
};

// Widgets, dialogs and PDF painting need the full application object, not the one without a GUI.
QTEST_MAIN(TestHomologacaoBoleto)
#include "tst_homologacaoBoleto.moc"
