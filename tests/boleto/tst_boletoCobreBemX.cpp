// The CobreBemX path against the real database and a recording fake of the
// component: the first title of a CobreBemX account configures the
// component in the component's order with the account's, company's and
// title's values, adds one document, prints it once and ends the run
// without a stored slip, a merge or a later title; the image folder and
// nosso-número checks; the deployment settings reach the component and
// nothing else; the production factory ends the run in the error window
// with the number allocated.
#include "BoletoRunFixtura.h"
#include "JanelaBoletoFixtura.h"

#include "boleto/core/U_BoletoCobreBemX.h"
#include "boleto/core/U_BoletoGeracao.h"
#include "framework/U_Erro.h"
#include "platform/EventGuard.h"
#include "platform/core/Exceptions.h"
#include "support/FakeCobreBemX.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"
#include "support/ScriptedDialogs.h"

#include <QDirIterator>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>
#include <QToolButton>

using namespace BoletoRunFixtura;
using namespace JanelaBoletoFixtura;

namespace {

// The component's e-mail settings of this test's deployment.
struct Configuracoes
{
    // All five values carry the word segredo, in the host, the user, the password or the address.
    // The file scan of testConfiguracoesSoNoComponente searches for that one word, so a new
    // setting here needs it too.
    ScopedSetting servidor{QStringLiteral("CobreBemXSmtpServidor"), "smtp.segredo-servidor.test"};
    ScopedSetting usuario{QStringLiteral("CobreBemXSmtpUsuario"), "usuario-segredo-7731"};
    ScopedSetting senha{QStringLiteral("CobreBemXSmtpSenha"), "senha-segredo-9f2e"};
    ScopedSetting imagens{QStringLiteral("CobreBemXUrlImagensCodigoBarras"), "https://cbx.segredo.test/imagenscbe/"};
    ScopedSetting logotipo{QStringLiteral("CobreBemXUrlLogotipo"), "https://cbx.segredo.test/banners/BannerCBE.gif"};
    // Must repeat the members' literals exactly. testConfiguracoesSoNoComponente first looks for
    // each of them in the component's record, so a value changed in one place only fails there.
    static QStringList valores()
    {
        return {QStringLiteral("smtp.segredo-servidor.test"), QStringLiteral("usuario-segredo-7731"),
                QStringLiteral("senha-segredo-9f2e"), QStringLiteral("https://cbx.segredo.test/imagenscbe/"),
                QStringLiteral("https://cbx.segredo.test/banners/BannerCBE.gif")};
    }
};

// Prefixes of the component's property paths. Each ends in a dot, so a property name is appended
// directly; kDoc points at index 0 because a run adds a single document.
const QString kEmail = QStringLiteral("PadroesBoleto.PadroesBoletoEmail.");
const QString kImpresso = QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.");
const QString kDoc = QStringLiteral("DocumentosCobranca[0].");

} // namespace

// QtTest runs all tests on one object, so these members outlive each test. init() rebuilds the
// database and empties erros before every test and data row, and the run's callbacks append to
// erros through the captured this.
class TestBoletoCobreBemX : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    ShellGravador shell;
    QStringList erros;

    // Takes the recording output of the fixture and connects only the CobreBemX step to a real
    // TBoletoCobreBemX. The lambda keeps a reference to cbx, so cbx must live as long as the
    // TGeracaoBoleto that receives this output.
    TSaidaGeracaoBoleto saida(TBoletoCobreBemX &cbx)
    {
        TSaidaGeracaoBoleto s = saidaGravada(erros);
        s.ImprimirBoletoCobreBemX = [&cbx](TGeracaoBoleto &g) { cbx.ImprimirBoletoCobreBemX(g); };
        return s;
    }

    // The run over titles 1 and 2; it ends with the silent abort.
    void roda()
    {
        // The key has to be set before the run. Title 2 is included only to show that it is not
        // reached; semRastro() checks that it got no number.
        chave(10, {1, 2});
        // Declared before g so that it is destroyed after it, since g's output refers to it. Error
        // texts go to erros instead of a dialog.
        TBoletoCobreBemX cbx({[this](const QString &t) { erros << t; }});
        TGeracaoBoleto g(saida(cbx));
        // The abort is the expected end both after a print and after a failed check, so callers
        // tell the two apart by erros and cbx.printed(). A failed verification returns from this
        // helper only, and the caller's own checks still follow.
        QVERIFY_THROWS_EXCEPTION(EAbort, g.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0,
                                                       QDate(2026, 12, 16), QString(), false, false, false));
    }

    // Reads the number back from the table instead of from the run's objects. A null column comes
    // out as an empty text, which is what the isEmpty() checks rely on.
    QString numeroTitulo(int titulo)
    {
        return db->scalar(QStringLiteral("select numero_titulo_banco from kaldo_fin.titulo_receber"
                                         " where sequencial_titulo_receber = %1").arg(titulo)).toString();
    }

    // Shared proof that the run left nothing behind: no slip row, no slip file, nothing opened or
    // printed through the shell. It does not look at title 1's number, because that differs
    // between the callers.
    void semRastro()
    {
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fin.titulo_receber_boleto")).toInt(), 0);
        QVERIFY(slipsDaPasta().isEmpty());
        QVERIFY(shell.abertos.isEmpty() && shell.impressos.isEmpty());
        // Title 2 is part of the key, so an empty number means the run ended before getting to it.
        QVERIFY(numeroTitulo(2).isEmpty());
    }

private Q_SLOTS:
    // QtTest calls this before every test function and every data row, so the SQL of one row never
    // reaches the next.
    void init()
    {
        db = bancoDoRun(QStringLiteral("V"));
        // These values come back in the expected record: the e-mail as EmailFrom.Endereco, 0.15 as
        // the text "0,15", and the folder C:\imgs, stored without a final backslash, as
        // "C:\imgs\". METODO_A is the starting point that single rows and tests change.
        db->exec(QStringLiteral(
            "update kaldo_fin.conta_corrente set utiliza_cobrebemx = 1;"
            "update kaldo_fis.empresa set email_financeiro = 'financeiro@empresa.test';"
            "update kaldo_fin.titulo_receber set mora_diaria = 0.15, desconto = 0 where sequencial_titulo_receber = 1;"
            "insert into kaldo_fin.parametros (codigo_empresa, caminho_imagens_cobrebemx) values (1, 'C:\\imgs');"
            "insert into kaldo.config_kaldo (calculo_mora, calculo_multa) values ('METODO_A', 'METODO_A');"));
        // Left over from the previous test otherwise, as the member is not rebuilt.
        erros.clear();
        shell.instalar();
        limpaPasta();
    }
    // Runs after a failed test as well, so the shell hook is removed and the folder emptied before
    // the next test starts.
    void cleanup()
    {
        shell.desinstalar();
        limpaPasta();
        db.reset();
    }

    void testPrimeiroTituloNaOrdemDoComponente()
    {
        // Both locals must exist before roda(): the settings are read during the run, and without
        // the fake the production factory would be used, as
        // testFabricaDeProducaoEncerraNaJanelaDeErro shows.
        Configuracoes configuracoes;
        FakeCobreBemX cbx;
        roda();
        // Comes first so that a run stopped by a check reports its message instead of a mere
        // difference in the counts below.
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join(u'\n')));
        QCOMPARE(cbx.objectsMade(), 1);
        QCOMPARE(cbx.printed(), 1);
        // The document and processing dates are expected to be the current day, not the 16/12/2026
        // that roda() passes to GerarBoleto.
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // The complete record in order, reads included. Texts stand in quotes and numbers do not:
        // ValorDocumento is 150.25 while the interest is the text "0,15". The two reads near the
        // end decide CalculaDacNossoNumero: "101" has 3 characters, fewer than 11 + 1, so it is
        // set to true.
        const QStringList esperado{
            QStringLiteral("set CodigoAgencia = \"3312-5\""),
            QStringLiteral("set NumeroContaCorrente = \"778899-1\""),
            QStringLiteral("set CodigoCedente = \"12345678\""),
            QStringLiteral("set InicioNossoNumero = \"1\""),
            QStringLiteral("set FimNossoNumero = \"4\""),
            QStringLiteral("set ProximoNossoNumero = \"2\""),
            u"set " + kEmail + u"SMTP.Servidor = \"smtp.segredo-servidor.test\"",
            u"set " + kEmail + u"SMTP.Porta = 25",
            u"set " + kEmail + u"SMTP.Usuario = \"usuario-segredo-7731\"",
            u"set " + kEmail + u"SMTP.Senha = \"senha-segredo-9f2e\"",
            u"set " + kEmail + u"URLImagensCodigoBarras = \"https://cbx.segredo.test/imagenscbe/\"",
            u"set " + kEmail + u"URLLogotipo = \"https://cbx.segredo.test/banners/BannerCBE.gif\"",
            u"set " + kEmail + u"PadroesEmail.Assunto = \"Boleto de Cobrança\"",
            u"set " + kEmail + u"PadroesEmail.EmailFrom.Endereco = \"financeiro@empresa.test\"",
            u"set " + kEmail + u"PadroesEmail.EmailFrom.Nome = \"EMPRESA TESTE\"",
            u"set " + kEmail + u"PadroesEmail.FormaEnvio = 0",
            u"set " + kImpresso + u"CaminhoImagensCodigoBarras = \"C:\\imgs\\\"",
            u"set " + kImpresso + u"ArquivoLogotipo = \"C:\\imgs\\BannerCBX.gif\"",
            u"set " + kImpresso + u"MargemSuperior = 3",
            QStringLiteral("call DocumentosCobranca.Clear()"),
            u"set " + kImpresso + u"LayoutBoleto = \"CarnetReciboTopo\"",
            QStringLiteral("call DocumentosCobranca.Add()"),
            u"set " + kDoc + u"NumeroDocumento = \"000101\"",
            u"set " + kDoc + u"NomeSacado = \"CLIENTE PAGADOR LTDA\"",
            u"set " + kDoc + u"CNPJSacado = \"99888777000166\"",
            u"set " + kDoc + u"EnderecoSacado = \"RUA B 20\"",
            u"set " + kDoc + u"BairroSacado = \"BAIRRO\"",
            u"set " + kDoc + u"CidadeSacado = \"\"",
            u"set " + kDoc + u"EstadoSacado = \"\"",
            u"set " + kDoc + u"CepSacado = \"89201100\"",
            u"set " + kDoc + u"DataDocumento = \"" + hoje + u'"',
            u"set " + kDoc + u"DataProcessamento = \"" + hoje + u'"',
            u"set " + kDoc + u"DataVencimento = \"05/01/2027\"",
            u"set " + kDoc + u"ValorDocumento = 150.25",
            u"set " + kDoc + u"ValorJurosDiaAtraso = \"0,15\"",
            u"set " + kDoc + u"PercentualMultaAtraso = \"2\"",
            u"set " + kDoc + u"PercentualJurosDiaAtraso = \"0\"",
            u"set " + kDoc + u"ValorOutrosAcrescimos = \"0\"",
            u"set " + kDoc + u"PadroesBoleto.Demonstrativo = \"\"",
            u"set " + kDoc + u"ValorDesconto = \"0\"",
            u"set " + kDoc + u"PadroesBoleto.InstrucoesCaixa = \"\"",
            u"call " + kDoc + u"EnderecosEmailSacado.Add()",
            u"get " + kDoc + u"NomeSacado -> \"CLIENTE PAGADOR LTDA\"",
            u"set " + kDoc + u"EnderecosEmailSacado[0].Nome = \"CLIENTE PAGADOR LTDA\"",
            u"set " + kDoc + u"EnderecosEmailSacado[0].Endereco = \"\"",
            u"set " + kDoc + u"ControleProcessamentoDocumento.Imprime = 0",
            u"set " + kDoc + u"ControleProcessamentoDocumento.EnviaEmail = 0",
            u"set " + kDoc + u"ControleProcessamentoDocumento.GravaRemessa = 0",
            u"set " + kDoc + u"NossoNumero = \"101\"",
            u"get " + kDoc + u"NossoNumero -> \"101\"",
            QStringLiteral("get MascaraNossoNumero -> 11"),
            u"set " + kDoc + u"CalculaDacNossoNumero = true",
            QStringLiteral("call ImprimeBoletosSemPreview()"),
        };
        const QStringList gravado = cbx.record();
        // Runs to the longer of the two lists. value(i) returns an empty text past the end, so a
        // missing or an extra entry fails at its own index and shows the differing entry, where
        // comparing sizes would only give two counts.
        for (int i = 0; i < std::max(esperado.size(), gravado.size()); ++i)
            QCOMPARE(gravado.value(i), esperado.value(i));
        // Texts unless the component takes integers, a floating value or a boolean.
        QCOMPARE(cbx.written(kEmail + u"SMTP.Porta").typeId(), QMetaType::Int);
        // The type is checked separately because the recorded text of a number does not tell an
        // integer from a floating value.
        QCOMPARE(cbx.written(kDoc + u"ValorDocumento").typeId(), QMetaType::Double);
        QCOMPARE(cbx.written(kDoc + u"ControleProcessamentoDocumento.Imprime").typeId(), QMetaType::Int);
        // A real boolean, unlike the Imprime flag above, which has to be the integer 0.
        QCOMPARE(cbx.written(kDoc + u"CalculaDacNossoNumero").typeId(), QMetaType::Bool);

        semRastro();
        // The number allocated to title 1 stays in the database although no slip was stored for
        // it.
        QCOMPARE(numeroTitulo(1), QStringLiteral("101"));
    }

    // Each row changes one thing in the data of init() and names one component property with the
    // value expected there.
    void testValoresPorConta_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("caminho");
        // A QVariant, so that an invalid value can stand for a property that is not written at
        // all.
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("mascara");  // the component's MascaraNossoNumero
        QTest::newRow("pasta com barra final")
            << "update kaldo_fin.parametros set caminho_imagens_cobrebemx = 'C:\\imgs\\'"
            << QString(kImpresso + u"CaminhoImagensCodigoBarras") << QVariant(QStringLiteral("C:\\imgs\\")) << 11;
        QTest::newRow("logotipo com barra final")
            << "update kaldo_fin.parametros set caminho_imagens_cobrebemx = 'C:\\imgs\\'"
            << QString(kImpresso + u"ArquivoLogotipo") << QVariant(QStringLiteral("C:\\imgs\\BannerCBX.gif")) << 11;
        // A digit of one blank counts as no digit, so the hyphen goes as well: 3312 instead of
        // 3312-5.
        QTest::newRow("agência sem dígito") << "update kaldo_fin.agencia set digito = ' '"
                                            << "CodigoAgencia" << QVariant(QStringLiteral("3312")) << 11;
        // A bank with its own HTML replaces the layout CarnetReciboTopo; the next row checks that
        // the HTML itself is handed over.
        QTest::newRow("banco com layout HTML")
            << "update kaldo_fin.banco set html_boleto_cobrebemx = '<html>recibo</html>'"
            << QString(kImpresso + u"LayoutBoleto") << QVariant(QStringLiteral("PadraoReciboPersonalizado")) << 11;
        QTest::newRow("o layout HTML")
            << "update kaldo_fin.banco set html_boleto_cobrebemx = '<html>recibo</html>'"
            << QString(kImpresso + u"HTMLReciboPersonalizado") << QVariant(QStringLiteral("<html>recibo</html>")) << 11;
        // For bank 104 the first character is dropped before the number goes to the component: 101
        // becomes 01.
        QTest::newRow("banco 104 sem o primeiro caractere")
            << trocaBanco(104)
            << QString(kDoc + u"NossoNumero") << QVariant(QStringLiteral("01")) << 11;
        // The person type chooses the property: F writes CPFSacado, while the company in the full
        // record uses CNPJSacado.
        QTest::newRow("pessoa física") << "update kaldo_fin.cliente set tipo_pessoa = 'F', cgc = '12345678909'"
                                       << QString(kDoc + u"CPFSacado") << QVariant(QStringLiteral("12345678909")) << 11;
        // METODO_B puts the 2 into valorMultaAtraso; under the METODO_A of init() the same 2 goes
        // to PercentualMultaAtraso.
        QTest::newRow("multa em valor") << "update kaldo.config_kaldo set calculo_multa = 'METODO_B'"
                                        << QString(kDoc + u"valorMultaAtraso") << QVariant(QStringLiteral("2")) << 11;
        // The complement is converted to a number and back, so '12,50' arrives as "12,5". The full
        // record, without this flag and instruction, has "0" in the same property.
        QTest::newRow("abatimento no boleto")
            << "insert into kaldo_ven.parametros (codigo_empresa, desconto_abatimento_boleto) values (1, 1);"
               "insert into kaldo_fin.instrucao_cobranca (id_instrucao_cobranca, campo_modificacao, tipo_complemento,"
               " tipo_modificacao) values (1, 'A', 'N', 'A');"
               "insert into kaldo_fin.instrucao_titulo (id_instrucao_titulo, sequencial_titulo_receber,"
               " id_instrucao_cobranca, complemento) values (1, 1, 1, '12,50')"
            << QString(kDoc + u"ValorDesconto") << QVariant(QStringLiteral("12,5")) << 11;
        // The placeholders are filled before the text is handed over: the fine becomes 2,00, and a
        // title without a protest date leaves nothing between "após " and the full stop.
        QTest::newRow("observação do banco")
            << "update kaldo_fin.banco set observacao_boleto = 'Multa de <multa>% após <data protesto>.'"
            << QString(kDoc + u"PadroesBoleto.InstrucoesCaixa") << QVariant(QStringLiteral("Multa de 2,00% após .")) << 11;
        // With a mask of 2 the limit is 2 + 1 = 3, and "101" with its 3 characters is not shorter,
        // so the property is expected to stay unwritten.
        QTest::newRow("máscara curta: sem dígito calculado") << QString() << QString(kDoc + u"CalculaDacNossoNumero")
                                                             << QVariant() << 2;
    }
    void testValoresPorConta()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, caminho);
        QFETCH(QVariant, valor);
        QFETCH(int, mascara);
        // The mask row has no SQL of its own; it changes only the fake.
        if (!preparo.isEmpty())
            db->exec(preparo);
        FakeCobreBemX cbx;
        cbx.MascaraNossoNumero = mascara;  // "101" is shorter than 11 + 1, not than 2 + 1
        roda();
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join(u'\n')));
        // Makes sure the value belongs to a run that got as far as printing and not to one that
        // stopped halfway.
        QCOMPARE(cbx.printed(), 1);
        QCOMPARE(cbx.written(caminho), valor);
    }

    // METODO_C writes PercentualJurosDiaAtraso twice, first 0,15 and then 0. Looking up one value
    // by its path could not show that, so the writes are collected in order.
    void testJurosMetodoC()
    {
        db->exec(QStringLiteral("update kaldo.config_kaldo set calculo_mora = 'METODO_C'"));
        FakeCobreBemX cbx;
        roda();
        QStringList juros;
        // The filter also matches ValorJurosDiaAtraso, so the comparison below proves that this
        // property is not written under METODO_C. Entries of writes() have no leading "set ",
        // unlike those of record().
        for (const QString &w : cbx.writes())
            if (w.contains(QLatin1String("JurosDiaAtraso")))
                juros << w;
        QCOMPARE(juros, (QStringList{kDoc + u"PercentualJurosDiaAtraso = \"0,15\"", kDoc + u"PercentualJurosDiaAtraso = \"0\""}));
    }

    void testChecagensEncerramSemImprimir_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("texto");
        // The expected texts are compared whole, including the blank after the exclamation mark.
        QTest::newRow("sem pasta de imagens") << "update kaldo_fin.parametros set caminho_imagens_cobrebemx = null"
                                              << "É necessário informar o caminho das imagens nos Parâmetros "
                                                 "Financeiro! ";
        // A missing parameter row has to lead to the same message as a null folder.
        QTest::newRow("sem parâmetros financeiros") << "delete from kaldo_fin.parametros"
                                                    << "É necessário informar o caminho das imagens nos Parâmetros "
                                                       "Financeiro! ";
        QTest::newRow("nosso número zero")
            << "update kaldo_fin.titulo_receber set numero_titulo_banco = '0' where sequencial_titulo_receber = 1"
            << "Nosso Número em branco ou Inválido (0)";
        // Bank 104 loses the first character, so the stored '7' becomes an empty number and the
        // message shows empty parentheses. The row above keeps its bank and shows the 0.
        QTest::newRow("nosso número vazio")
            << trocaBanco(104)
                   + "update kaldo_fin.titulo_receber set numero_titulo_banco = '7' where sequencial_titulo_receber = 1"
            << "Nosso Número em branco ou Inválido ()";
    }
    void testChecagensEncerramSemImprimir()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, texto);
        db->exec(preparo);
        FakeCobreBemX cbx;
        roda();
        // Exactly one message: a failed check ends the run, so neither a second check nor title 2
        // can add another.
        QCOMPARE(erros, QStringList{texto});
        QCOMPARE(cbx.printed(), 0);
        semRastro();
    }

    // '12AB' fails in the conversion to a number, and that error leaves GerarBoleto as
    // EConvertError. roda() expects EAbort, so the run is spelled out here.
    void testNossoNumeroQueNaoENumeroEncerraComErro()
    {
        db->exec(QStringLiteral("update kaldo_fin.titulo_receber set numero_titulo_banco = '12AB'"
                                " where sequencial_titulo_receber = 1"));
        FakeCobreBemX cbx;
        chave(10, {1});
        TBoletoCobreBemX componente({[this](const QString &t) { erros << t; }});
        TGeracaoBoleto g(saida(componente));
        QVERIFY_THROWS_EXCEPTION(EConvertError, g.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0,
                                                              QDate(2026, 12, 16), QString(), false, false, false));
        // The conversion error travels only as an exception; the callback for check messages is
        // not called.
        QVERIFY(erros.isEmpty());
        QCOMPARE(cbx.printed(), 0);
    }

    // Runs through the form, with server log, message log and dialogs all captured from before the
    // form exists, so that anything written while it opens is searched too.
    void testConfiguracoesSoNoComponente()
    {
        Configuracoes configuracoes;
        ServerLog servidor;
        MessageLog mensagens;
        ScriptedDialogs dialogos;
        FakeCobreBemX cbx;
        {
            // The block closes the form before the searches below, so whatever it writes on
            // closing is covered as well.
            Janela janela;
            chave(9, {91});
            QVERIFY_THROWS_EXCEPTION(EAbort, janela.form->GerenciarGeracaoBoleto(opVisualizar, false, false));
            QCOMPARE(cbx.printed(), 1);
            // The form keeps the folder as it is stored, without the final backslash that the
            // component's paths receive.
            QCOMPARE(janela.form->CobreBemX().CaminhoExe.toString(), QStringLiteral("C:\\imgs"));
            QVERIFY(janela.form->CobreBemX().CobreBemX);
        }
        const QString gravado = cbx.record().join(u'\n');
        QString bancoDeDados;
        QSqlQuery q(db->host());
        // Casting the whole row to text puts every column of every title into one string, so a
        // column added later is searched without a change here.
        QVERIFY(q.exec(QStringLiteral("select string_agg(t::text, ' ') from kaldo_fin.titulo_receber t")));
        QVERIFY(q.next());
        bancoDeDados = q.value(0).toString();
        for (const QString &valor : Configuracoes::valores()) {
            // The counterpart of the four checks below: the value must have reached the component,
            // otherwise its absence elsewhere would prove nothing.
            QVERIFY2(gravado.contains(valor), qPrintable(valor));
            QVERIFY(!mensagens.text().contains(valor));
            QVERIFY(!servidor.written().contains(valor));
            QVERIFY(!dialogos.texts().join(u'\n').contains(valor));
            QVERIFY(!bancoDeDados.contains(valor));
        }
        // Searches the contents of all files, subfolders included, for the word that the five
        // values share.
        QDirIterator arquivos(PrivateTempFolder::Path(), QDir::Files, QDirIterator::Subdirectories);
        while (arquivos.hasNext())
            QVERIFY(!bytes(arquivos.next()).contains("segredo"));
    }

    // No FakeCobreBemX is created here, so the production factory answers and fails because the
    // component is not registered.
    void testFabricaDeProducaoEncerraNaJanelaDeErro()
    {
        TF_Erro erro;
        F_Erro = &erro;
        // The handler goes through the global F_Erro, so both must be set before the click.
        TApplication::Instance().SetOnException([](const std::exception &e) { F_Erro->Translate(e); });
        ScriptedDialogs dialogos;
        QString mostrado;
        // The answer has to be planned before the click, because the error window is modal and the
        // click returns only after it closes. The text is copied while the window is still open.
        dialogos.answerModal([&mostrado](QWidget &w) {
            mostrado = w.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
            return int(mrOk);
        });
        chave(9, {91, 92});
        {
            Janela janela;
            janela.form->ToolBar.SetButtonVisible(janela.form->B_ImpressaoLaser, true);
            // Uses the real button, so the exception takes the application's handler to the error
            // window instead of coming back to the test.
            janela.form->B_ImpressaoLaser->click();
        }
        // Undone before the comparisons: a failing one returns at once and would leave the global
        // pointing at a local window that no longer exists.
        TApplication::Instance().SetOnException(nullptr);
        F_Erro = nullptr;
        QCOMPARE(mostrado, QStringLiteral("Componente COM não registrado: CobreBemX.ContaCorrente"));
        // No plan left over means the error window did open and took the answer.
        QCOMPARE(dialogos.pendingPlans(), 0);
        // The first title (note 1000) keeps its number; nothing else was built.
        QVERIFY(!numeroTitulo(2).isEmpty() || !numeroTitulo(3).isEmpty());
        // One number in the whole table: the first title keeps its own after the failure, and the
        // second title of the key was never given one.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fin.titulo_receber"
                                           " where numero_titulo_banco is not null")).toInt(), 1);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fin.titulo_receber_boleto")).toInt(), 0);
    }
};

// The variant with a full application object, since the form and the error window are widgets.
QTEST_MAIN(TestBoletoCobreBemX)
#include "tst_boletoCobreBemX.moc"
