// Registration of receivable titles with the bank-slip service, as the
// console calls it: the records posted to the fake service one title at a
// time, the message lines of the bank's template, the integration id and
// remittance kind written back, the lines of the progress log and the boxes
// of each reply, and where the token never shows.
#include "PlugBoletoFixtura.h"

#include "boleto/U_PlugBoleto.h"
#include "boleto/core/UDeDadosParaJSON.h"
#include "edoc/core/PlugBoletoEdoc.h"
#include "platform/core/Exceptions.h"
#include "support/LogCapture.h"
#include "support/ScriptedDialogs.h"

#include <QLoggingCategory>
#include <QtTest>

#include <memory>

using namespace PlugBoletoFixtura;

namespace {

TJson corpoJson(const FakePeer::Request &r)
{
    return TJson::parse(r.body.toStdString());
}

QStringList chaves(const TJson &objeto)
{
    QStringList c;
    for (const auto &[chave, v] : objeto.items())
        c << JsonQString(chave);
    return c;
}

QStringList chavesDaLista()
{
    QStringList c;
    for (int i = 0; i < CamposBoleto->Count(); ++i)
        c << CamposBoleto->Entrada(i).NomeColunaAPI();
    return c;
}

struct Caixa
{
    TMsgDlgType tipo;
    QString texto;
};

} // namespace

Q_DECLARE_METATYPE(QList<Caixa>)

class TestPlugBoletoRegistro : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<Servico> servico;

    QStringList ids()
    {
        QStringList lista;
        QSqlQuery q(db->host());
        q.exec(QStringLiteral("select coalesce(id_integracao_plugboleto, '-') || '/' || coalesce(tipo_remessa, '-')"
                              " from kaldo_fin.titulo_receber order by sequencial_titulo_receber"));
        while (q.next())
            lista << q.value(0).toString();
        return lista;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        cadastros(*db);
        servico = std::make_unique<Servico>();
        InstalaPlugBoleto();
    }
    void cleanup()
    {
        servico.reset();
        db.reset();
    }

    void umPostPorTitulo()
    {
        db->exec(QStringLiteral("update kaldo_fin.cliente set razao_social = 'JOÃO ÁVILA'"));
        Consultas c(QStringLiteral("(1, 0.0, 12.5, 0)"));
        QTextEdit log;
        PlugBoletoEdoc::Instance().IncluirBoletosPlugBoleto(c.titulos, c.modelo, &log);

        const auto pedidos = servico->fake.registros();
        QCOMPARE(pedidos.size(), 3);
        QCOMPARE(servico->pedidos().size(), 3);
        QCOMPARE(c.aberturasModelo, 3);
        QStringList esperadas = chavesDaLista();
        esperadas << QStringLiteral("TituloMensagem01") << QStringLiteral("TituloMensagem02");
        for (int i = 0; i < 3; ++i) {
            const FakePeer::Request &r = pedidos[i];
            QCOMPARE(r.method, QByteArray("POST"));
            QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(r.header("cnpj-sh"), QByteArray("01001001000113"));
            QCOMPARE(r.header("token-sh"), kToken);
            QCOMPARE(r.header("cnpj-cedente"), QByteArray("11222333000181"));
            QVERIFY(r.body.startsWith("[{") && r.body.endsWith("}]"));
            const TJson corpo = corpoJson(r);
            QCOMPARE(int(corpo.size()), 1);
            QCOMPARE(chaves(corpo[0]), esperadas);
            QCOMPARE(JsonQString(corpo[0]["TituloNossoNumero"].get<std::string>()), QStringLiteral("0000%1").arg(i + 1));
        }
        const TJson primeiro = corpoJson(pedidos[0])[0];
        // UTF-8 as it is: only "Á" loses its accent.
        QVERIFY(pedidos[0].body.contains(QStringLiteral("\"SacadoNome\":\"JOÃO AVILA\"").toUtf8()));
        QCOMPARE(primeiro["TituloLocalPagamento"], TJson("PAGAVEL EM QUALQUER BANCO"));
        QCOMPARE(primeiro["TituloValor"], TJson("150,25"));
        QCOMPARE(primeiro["TituloDataVencimento"], TJson("05/01/2027"));
        QCOMPARE(primeiro["TituloMensagem01"], TJson("Nao receber apos 30 dias."));
        QCOMPARE(primeiro["TituloMensagem02"], TJson("Multa de R$ 12,50 apos o vencimento."));
        QCOMPARE(corpoJson(pedidos[1])[0]["TituloMensagem02"], TJson("Multa de R$ 0,00 apos o vencimento."));

        QCOMPARE(ids(), (QStringList{"PB1/PM", "PB2/PM", "PB3/PM"}));
        const QList<LinhaLog> linhas = linhasLog(log);
        QCOMPARE(textosLog(log), (QStringList{"Boleto com título nosso número 00001 foi incluído.",
                                              "Boleto com título nosso número 00002 foi incluído.",
                                              "Boleto com título nosso número 00003 foi incluído."}));
        for (const LinhaLog &l : linhas) {
            QCOMPARE(l.cor, QColor(0, 128, 0));
            QVERIFY(l.negrito);
        }
    }

    void linhasDoModelo_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QStringList>("linhas");
        const QString nada = QStringLiteral("(0, 0.0, 0.0, 0)");
        QTest::newRow("frase longa cortada em 70") << QString(QStringLiteral("A").repeated(75) + QStringLiteral(". Fim."))
                                                  << nada << QStringList{QStringLiteral("A").repeated(70), "Fim."};
        QTest::newRow("sem ponto não dá linha") << "Pagável em qualquer agência" << nada << QStringList{};
        QTest::newRow("abatimento zero some") << "Atenção<valor abatimento>." << nada << QStringList{"Atencao."};
        QTest::newRow("abatimento") << "<valor abatimento>." << "(1, 234.5, 0.0, 0)"
                                    << QStringList{"Conceder Abatimento de R$234,50 sobre o Valor do Titulo."};
        QTest::newRow("protesto") << "<dias protesto>. Fim." << "(1, 0.0, 0.0, 30)"
                                  << QStringList{"Sujeito a Protesto apos 30 dias do Vencimento.", "Fim."};
        QTest::newRow("protesto zero") << "X<dias protesto>." << nada << QStringList{"X."};
        QTest::newRow("nota do título") << "Nota <numero nota>. Quebra\r\nde linha." << nada
                                        << QStringList{"Nota 3000.", "Quebrade linha."};
        QTest::newRow("oito linhas no máximo") << QStringLiteral("a. ").repeated(10) << nada
                                               << QStringList{"a.", "a.", "a.", "a.", "a.", "a.", "a.", "a."};
        QTest::newRow("modelo vazio") << "   " << nada << QStringList{};
    }

    void linhasDoModelo()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, extra);
        QFETCH(QStringList, linhas);
        QSqlQuery q(db->host());
        q.prepare(QStringLiteral("update kaldo_fin.banco set observacao_boleto = :m"));
        q.bindValue(QStringLiteral(":m"), modelo);
        QVERIFY(q.exec());
        Consultas c(extra);
        const TJson registros = TJson::parse(MontaJsonBoletos(c.titulos, *CamposBoleto, c.modelo).toStdString());
        QCOMPARE(int(registros.size()), 3);
        QStringList mensagens;
        for (const auto &[chave, v] : registros[0].items()) {
            if (QString::fromStdString(chave).startsWith(QLatin1String("TituloMensagem")))
                mensagens << JsonQString(v.get<std::string>());
        }
        QCOMPARE(mensagens, linhas);
        QCOMPARE(int(registros[0].size()), 58 + int(linhas.size()));
    }

    void recusaSemSucessoMostraAFalha()
    {
        // An escaped quote stays inside its string: the reply is read as it came.
        servico->fake.responde(FakePlugBoleto::Rota::Registro, 200,
                               FakePlugBoleto::RegistroRecusado(
                                   "{\"CedenteContaNumero\":\"Conta \\u0022778899\\u0022 inválida\",\"codigo\":7}"));
        Consultas c;
        QTextEdit log;
        IncluirBoletosPlugBoleto(c.titulos, c.modelo, &log);
        QCOMPARE(servico->fake.registros().size(), 3);
        QCOMPARE(ids(), (QStringList{"-/-", "PB1/PM", "PB2/PM"}));
        const QList<LinhaLog> linhas = linhasLog(log);
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(linhas[0].texto, QStringLiteral("Ocorreu um erro:\"CedenteContaNumero\":\"Conta \\\"778899\\\" inválida\","
                                                 "\"codigo\":7"));
        QCOMPARE(linhas[0].cor, QColor(255, 0, 0));
        QVERIFY(linhas[0].negrito);
        QCOMPARE(linhas[1].texto, QStringLiteral("Boleto com título nosso número 00002 foi incluído."));
        QCOMPARE(linhas[1].cor, QColor(0, 128, 0));
    }

    void statusDeErro_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("comLog");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QList<Caixa>>("caixas");
        const QString aviso400 = QStringLiteral(" Boleto 00001 não Gerado, Verifique os campos Cedente Conta Número, "
                                                "Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios.");
        const QString aviso403 =
            QStringLiteral(" Boleto 00001 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
        const QString sucessos = QStringLiteral("Boleto com título nosso número 00002 foi incluído.\n"
                                                "Boleto com título nosso número 00003 foi incluído.");
        QTest::newRow("400 com log")
            << 400 << true
            << QStringList{"Boleto com o título nosso número 00001 não foi incluído. ",
                           "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. "
                           "Campos Obrigatórios. "}
            << QList<Caixa>{{TMsgDlgType::mtWarning, aviso400}};
        QTest::newRow("400 sem log") << 400 << false << QStringList{}
                                     << QList<Caixa>{{TMsgDlgType::mtCustom, "{\"_mensagem\":\"Campos obrigatórios\"}"},
                                                     {TMsgDlgType::mtWarning, aviso400}};
        QTest::newRow("403 com log") << 403 << true
                                     << QStringList{"Boleto com título nosso número 00001 não foi incluído. ",
                                                    "Número do Banco, Conta e/ou Dígito Verificador Inválidos. "}
                                     << QList<Caixa>{};
        QTest::newRow("403 sem log") << 403 << false << QStringList{} << QList<Caixa>{{TMsgDlgType::mtWarning, aviso403}};
        for (int status : {401, 404, 500}) {
            const QString linha = QStringLiteral("Boleto com título nosso número 00001 não foi incluído. Retorno HTTP %1.")
                                      .arg(status);
            QTest::newRow(qPrintable(QStringLiteral("%1 com log").arg(status)))
                << status << true << QStringList{linha} << QList<Caixa>{};
            QTest::newRow(qPrintable(QStringLiteral("%1 sem log").arg(status)))
                << status << false << QStringList{} << QList<Caixa>{{TMsgDlgType::mtWarning, linha}};
        }
    }

    void statusDeErro()
    {
        QFETCH(int, status);
        QFETCH(bool, comLog);
        QFETCH(QStringList, linhas);
        QFETCH(QList<Caixa>, caixas);
        servico->fake.responde(FakePlugBoleto::Rota::Registro, status, "{\"_mensagem\":\"Campos obrigatórios\"}");
        ScriptedDialogs dialogos;
        for (int i = 0; i < caixas.size(); ++i)
            dialogos.answerMessage();
        Consultas c;
        QTextEdit log;
        IncluirBoletosPlugBoleto(c.titulos, c.modelo, comLog ? &log : nullptr);

        // The loop goes on: the other two titles are registered.
        QCOMPARE(servico->fake.registros().size(), 3);
        QCOMPARE(ids(), (QStringList{"-/-", "PB1/PM", "PB2/PM"}));
        QCOMPARE(dialogos.shown().size(), caixas.size());
        for (int i = 0; i < caixas.size(); ++i) {
            QCOMPARE(dialogos.shown()[i].type, caixas[i].tipo);
            QCOMPARE(dialogos.shown()[i].text, caixas[i].texto);
        }
        if (comLog) {
            QStringList esperado = linhas;
            esperado << QStringLiteral("Boleto com título nosso número 00002 foi incluído.")
                     << QStringLiteral("Boleto com título nosso número 00003 foi incluído.");
            QCOMPARE(textosLog(log), esperado);
            const QList<LinhaLog> vistas = linhasLog(log);
            for (int i = 0; i < vistas.size(); ++i)
                QCOMPARE(vistas[i].cor, i < linhas.size() ? QColor(255, 0, 0) : QColor(0, 128, 0));
        } else {
            QVERIFY(log.document()->isEmpty());
        }
    }

    void falhaDeTransporteEncerraAOperacao_data()
    {
        QTest::addColumn<int>("falha");
        QTest::newRow("conexão caída") << int(FakePeer::Failure::Drop);
        QTest::newRow("tempo esgotado") << int(FakePeer::Failure::Timeout);
    }

    void falhaDeTransporteEncerraAOperacao()
    {
        QFETCH(int, falha);
        ScopedSetting espera(QStringLiteral("HttpTimeout"), "1");
        servico->fake.api().fail(FakePlugBoleto::Caminho(FakePlugBoleto::Rota::Registro), FakePeer::Failure(falha));
        Consultas c;
        QTextEdit log;
        QVERIFY_THROWS_EXCEPTION(Exception, IncluirBoletosPlugBoleto(c.titulos, c.modelo, &log));
        QCOMPARE(servico->fake.registros().size(), 1);
        QCOMPARE(ids(), (QStringList{"-/-", "-/-", "-/-"}));
        QVERIFY(log.document()->isEmpty());
    }

    void retornoQueNaoEJsonEncerra()
    {
        servico->fake.responde(FakePlugBoleto::Rota::Registro, 200, "<html>manutenção</html>", "text/html");
        Consultas c;
        try {
            IncluirBoletosPlugBoleto(c.titulos, c.modelo, nullptr);
            QFAIL("a reply that is no JSON went through");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("Retorno inválido do serviço de boletos: ")), qPrintable(e.Message()));
        }
        QCOMPARE(servico->fake.registros().size(), 1);
    }

    void configuracaoAusenteNadaEnvia_data()
    {
        QTest::addColumn<QString>("configuracao");
        for (const QString &nome : {ConfiguracaoPlugBoleto::Endereco, ConfiguracaoPlugBoleto::EnderecoDownload,
                                    ConfiguracaoPlugBoleto::CnpjSh, ConfiguracaoPlugBoleto::TokenSh,
                                    ConfiguracaoPlugBoleto::CnpjCedente})
            QTest::newRow(qPrintable(nome)) << nome;
    }

    void configuracaoAusenteNadaEnvia()
    {
        QFETCH(QString, configuracao);
        ScopedSetting ausente(configuracao, QByteArray());
        Consultas c;
        try {
            IncluirBoletosPlugBoleto(c.titulos, c.modelo, nullptr);
            QFAIL("ran without a setting");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(configuracao), qPrintable(e.Message()));
        }
        QVERIFY(servico->pedidos().isEmpty());
        QCOMPARE(c.aberturasModelo, 0);
    }

    void tokenNaoAparece()
    {
        // The default trace, the module's Qt messages, the log, the boxes.
        DefineTracePlugBoleto({});
        QLoggingCategory::setFilterRules(QStringLiteral("kaldo.boleto.plugboleto.debug=true"));
        MessageLog mensagens;
        servico->fake.responde(FakePlugBoleto::Rota::Registro, 400, "{\"_mensagem\":\"token-sh recusado\"}");
        servico->fake.responde(FakePlugBoleto::Rota::Registro, 200, FakePlugBoleto::RegistroRecusado("{\"token\":\"x\"}"));
        ScriptedDialogs dialogos;
        dialogos.answerMessage().answerMessage();
        Consultas c;
        QTextEdit log;
        IncluirBoletosPlugBoleto(c.titulos, c.modelo, nullptr);
        c.titulos.First();
        IncluirBoletosPlugBoleto(c.titulos, c.modelo, &log);
        QLoggingCategory::setFilterRules(QString());

        const QString traco = mensagens.text();
        QVERIFY(traco.contains(QLatin1String("token-sh: ********")));
        QVERIFY(traco.contains(QLatin1String("cnpj-sh: 01001001000113")));
        const QString token = QString::fromUtf8(kToken);
        for (const QString &onde : {traco, log.toPlainText(), dialogos.texts().join(QLatin1Char('\n'))}) {
            QVERIFY(!onde.contains(token));
            QVERIFY(!onde.contains(QString::fromLatin1(QUrl::toPercentEncoding(token))));
        }
        // It did travel, in its header.
        QCOMPARE(servico->fake.registros().first().header("token-sh"), kToken);
    }

    void semClienteInstaladoOConsoleOuveOFaltante()
    {
        PlugBoletoEdoc *instalado = PlugBoletoEdoc::Install(nullptr);
        Consultas c;
        try {
            PlugBoletoEdoc::Instance().GerarBoletosPlugBoleto(c.titulos, QStringLiteral("GESTAO_VENDAS"), QString(),
                                                              QStringLiteral("E-DOC"));
            QFAIL("the default client answered");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("O serviço de registro de boletos não está disponível."));
        }
        PlugBoletoEdoc::Install(instalado);
        QVERIFY(servico->pedidos().isEmpty());
    }
};

QTEST_MAIN(TestPlugBoletoRegistro)
#include "tst_plugBoletoRegistro.moc"
