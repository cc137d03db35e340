// The sanitary certificate and transit guide window: its parameters, the
// note's products, the page of each plant's form, the plant routine found
// by name, the closing blocks written into the dot-matrix job, and the job
// printed raw on a text printer or previewed.
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include "framework/core/RotinasModulo.h"
#include "edoc/core/SelecaoNFe.h"
#include "platform/DBCtrls.h"
#include "platform/NumEdit.h"
#include "platform/ReportPrint.h"
#include "platform/core/Exceptions.h"
#include "printing/core/CertificadoInspecao.h"
#include "support/DbFixture.h"
#include "support/FakePrinters.h"
#include "support/FakeSpooler.h"
#include "support/ScopedSetting.h"
#include "support/ScriptedDialogs.h"

#include <QLabel>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

// Opens the certificate and transit guide window over a seeded database, clicks its buttons and
// checks what a plant's routine sees and what ends up in the print job. The Certificado fixture
// holds rows, scripted dialogs, the preview hook and the window. A test changes rows or settings,
// registers a routine by name, opens the window with abrir, picks a document type and clicks. The
// click opens the report query and calls the routine, whose lambda records values or writes to
// RDprint1. Registering LayoutFechamento as a metatype lets it be a data column.
Q_DECLARE_METATYPE(LayoutFechamento)

namespace {

using Janela = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// These three texts must match the window's messages letter for letter, as the tests compare the
// dialogs shown with them.
const QString kSemProdutos = QStringLiteral("Não há produtos para imprimir!");
const QString kSemGuia = QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!");
const QString kSemCertificado = QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!");
// Seeded as the company's legal name and expected again in the closing blocks. It must stay longer
// than 35 characters, because the Cassilandia row checks where it is cut.
const QString kEmbarcador = QStringLiteral("Frigorífico Mervix Indústria e Comércio de Carnes S.A.");

// The page as a routine found it on RDprint1. It is filled by position, so the order lines,
// columns, lines per inch and characters per inch has to stay.
struct Geometria
{
    int linhas, colunas, lpp, cpp;
};

// Company 1 (S.I.F. 4963) and three outgoing notes of invoices 101-103:
// 601 (number 9101) with an edible and an inedible product for one
// customer, 602 (9102) with inedible products for two customers, 603
// (9103) not in status "I".
struct Certificado
{
    DbFixture db;
    ScriptedDialogs dialogs;
    // The names of the reports shown, in order. Empty means that no preview was opened.
    QStringList previews;
    // The preview hook is global; the one found here goes back in the destructor.
    TScreenPreview previewAnterior;
    // Stands for the console's list. The window keeps a pointer to it, so it must live until the
    // window is freed, which the destructor does before the members go.
    TQuery nota;
    Janela *janela = nullptr;

    Certificado()
    {
        db.dataBase();
        // The hook captures this, so the fixture must not be copied or moved while it is
        // installed.
        previewAnterior = SetReportScreenPreview([this](TReport &r) { previews << r.Name; });
        // Items 1 and 2 of note 601 share product 10, which gives the sums something to add: 10 +
        // 5 and 250.5 + 100. Item 4 has no product, and product 30 has neither an edible mark nor
        // a brand. Item 6 names customer 61 while its note belongs to 60, which makes note 602 a
        // note of two customers.
        db.exec(QStringLiteral(
            "select kaldo_pkg_kaldo.set_empresa(1);"
            "delete from kaldo.config_kaldo;"
            "insert into kaldo.config_kaldo (calculo_faturamento) values ('METODO_C');"
            "insert into kaldo_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cidade, uf, endereco, sif)"
            "  values (1, '%1', 'Unidade Dourados', 'Dourados', 'MS', 'Rodovia BR 163, km 10', '4963');"
            "insert into kaldo_ven.parametros (codigo_empresa, serie, graus, vias, informar_numero_sif,"
            "  imprime_dados_certificado) values (1, 'B', '-18', '2', 1, 0);"
            "insert into kaldo_fin.cliente (codigo_cliente, razao_social, cidade, uf, endereco)"
            "  values (60, 'Açougue Central', 'Campo Grande', 'MS', 'Rua Um, 1'),"
            "         (61, 'Mercado Sul', 'Ponta Porã', 'MS', 'Rua Dois, 2');"
            "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_certificado,"
            "  comestivel, especie_volume, marca)"
            "  values (1, 10, 'Picanha', 'CARNE BOVINA RESFRIADA', 1, 'CAIXAS', 'MX'),"
            "         (2, 20, 'Sebo', null, 0, 'SACOS', 'MX'), (3, 30, 'Osso', null, null, 'FARDOS', null);"
            "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, data_emissao)"
            "  values (101, 1, 'A', '2026-03-09'), (102, 1, 'A', '2026-03-10'), (103, 1, 'A', '2026-03-11');"
            "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_nota_saida, nota_saida,"
            "  codigo_empresa, codigo_cliente, situacao)"
            "  values (101, 900, 601, 9101, 1, 60, 'I'), (102, 900, 602, 9102, 1, 60, 'I'),"
            "         (103, 900, 603, 9103, 1, 60, 'F');"
            "insert into kaldo_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, codigo_produto,"
            "  descricao, unidade, quantidade, peso, codigo_cliente)"
            "  values (1, 601, 10, 'Picanha', 'KG', 10, 250.5, null), (2, 601, 10, 'Picanha', 'KG', 5, 100, null),"
            "         (3, 601, 20, 'Sebo', 'KG', 2, 40, null), (4, 601, null, 'Avulso', 'UN', 1, 1, null),"
            "         (5, 602, 20, 'Sebo', 'KG', 3, 60, null), (6, 602, 30, 'Osso', 'KG', 4, 80, 61),"
            "         (7, 603, 10, 'Picanha', 'KG', 1, 10, null)")
                    .arg(kEmbarcador));
        nota.SQL.SetText(SqlNFeSelecionadaConsole());
        // Today is fixed at a date that shares neither day nor month with the invoices of March
        // 2026, so a block that prints today can be told from one that prints the issue date.
        DefineRelogioFechamento([] { return QDate(2026, 12, 17); });
    }
    ~Certificado()
    {
        if (janela) {
            // The global is cleared first so that it does not point at a freed window, and only if
            // it is still this one.
            if (F_Rel_Nota_Avulsa_Certificado_Inspecao == janela)
                F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;
            janela->Free();
        }
        // The registered lambdas hold references to locals of the test that is ending, so they
        // must not stay in the registry.
        RotinasModulo::Limpa();
        DefineRelogioFechamento(nullptr);
        SetReportScreenPreview(previewAnterior);
    }

    void config(const QString &coluna, const QString &valor)
    {
        // The text '<null>' becomes a real null through nullif, which lets a data row ask for an
        // unset column. The column name goes in unquoted and must be a valid one.
        db.exec(QStringLiteral("update kaldo.config_kaldo set %1 = nullif('%2', '<null>')").arg(coluna, valor));
    }
    // The window over the console's selection positioned on the invoice.
    Janela &abrir(int idNotaFiscal = 101)
    {
        // Replaces the selection under key 1, so the query finds this invoice only.
        db.exec(QStringLiteral("delete from kaldo.clausula_in where chave = 1;"
                               "insert into kaldo.clausula_in (chave, numero) values (1, %1)")
                    .arg(idNotaFiscal));
        // Closed before it is opened, so that it reads the new selection.
        nota.Close();
        nota.Open();
        // A second call would overwrite janela, and the destructor frees only the last window, so
        // open one window per fixture.
        janela = TForm::Create<Janela>();
        F_Rel_Nota_Avulsa_Certificado_Inspecao = janela;
        // Must be set before FormShow, because showing the form fills the series, degrees and
        // copies from the company of this note.
        janela->NotaOrigem = &nota;
        janela->FormShow();
        return *janela;
    }
    // Runs a button as its click does: "abort" for a silent abort.
    QString clicar(QToolButton *botao)
    {
        try {
            // Print and preview share one handler, which tells them apart by the button it is
            // handed.
            janela->B_VisualizaClick(botao);
        } catch (const EAbort &) {
            // EAbort has its own handler before the general one, so a silent stop can be told from
            // an error with a text.
            return QStringLiteral("abort");
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    // Keeps just the message boxes among the dialogs shown, in the order they appeared.
    QStringList mensagens() const
    {
        QStringList m;
        for (const ScriptedDialogs::Shown &s : dialogs.shown())
            if (s.kind == ScriptedDialogs::Kind::Message)
                m << s.text;
        return m;
    }
    // Registers a plant routine that runs `corpo` on the window it is handed.
    void rotina(const QString &nome, std::function<void(Janela &)> corpo)
    {
        // The registry passes an untyped address that points to the window's pointer, not to the
        // window, hence the double dereference. The body is copied into the lambda, but what it
        // captures by reference must live until the click is over.
        RotinasModulo::Registra(nome, [corpo](void *endereco) { corpo(**static_cast<Janela **>(endereco)); });
    }
};

// Puts one character on the page, for routines that only look at the data, so that the job has
// something in it.
Janela &escreve(Janela &j)
{
    j.RDprint1.Imprime(1, 1, QStringLiteral("x"));
    return j;
}

} // namespace

// Grouped by the way through the window: parameters on opening, refusals before printing, the rows
// offered to a routine, the page chosen by routine name, the path to printer or preview, and the
// closing blocks. Most checks on the query are made inside a registered routine, while the click
// is running.
class TestCertificadoInspecao : public QObject
{
    Q_OBJECT

private slots:
    void parametrosDaEmpresa_data()
    {
        QTest::addColumn<int>("informar");
        QTest::addColumn<QString>("sif");
        QTest::addColumn<bool>("visivel");
        QTest::addColumn<QString>("texto");
        QTest::newRow("informa S.I.F.") << 1 << "4963" << true << "4963";
        // A company without the number still shows the field, just empty; in the next row the
        // parameter hides the field and leaves it empty although the number exists.
        QTest::newRow("empresa sem S.I.F.") << 1 << "<null>" << true << "";
        QTest::newRow("nao informa") << 0 << "4963" << false << "";
    }
    void parametrosDaEmpresa()
    {
        QFETCH(int, informar);
        QFETCH(QString, sif);
        QFETCH(bool, visivel);
        QFETCH(QString, texto);
        Certificado f;
        // Runs before abrir, because the window reads these values while it is being shown.
        f.db.exec(QStringLiteral("update kaldo_ven.parametros set informar_numero_sif = %1;"
                                 "update kaldo_fis.empresa set sif = nullif('%2', '<null>')")
                      .arg(informar)
                      .arg(sif));
        Janela &j = f.abrir();
        QCOMPARE(j.edSerie->text(), QStringLiteral("B"));
        QCOMPARE(j.edGrau1->text(), QStringLiteral("-18"));
        QCOMPARE(j.edGrau2->text(), QStringLiteral("GRAUS"));
        QCOMPARE(j.edVias->Value(), 2.0);
        // isVisibleTo asks whether the field would show if the window did, so the test does not
        // depend on the window being on screen.
        QCOMPARE(j.EdtSif->isVisibleTo(&j), visivel);
        QCOMPARE(j.LblSIF->isVisibleTo(&j), visivel);
        QCOMPARE(j.EdtSif->text(), texto);
        // -1 means that neither document type is chosen, which is how the window opens.
        QCOMPARE(j.TipoDocumento(), -1);
        QVERIFY(!j.Q_Parametro_Impressao.Active());
    }

    // The parameters are the note's company's; the S.I.F. the current company's.
    void sifDaEmpresaAtual()
    {
        Certificado f;
        // Company 2 becomes the current one, with another series and the S.I.F. field switched
        // off. The window must still follow company 1 for the series and for showing the field,
        // and take only the number 7777 from company 2.
        f.db.exec(QStringLiteral("insert into kaldo_fis.empresa (codigo_empresa, razao_social, sif) values (2, 'Filial', '7777');"
                                 "insert into kaldo_ven.parametros (codigo_empresa, serie, informar_numero_sif) values (2, 'Z', 0);"
                                 "select kaldo_pkg_kaldo.set_empresa(2)"));
        Janela &j = f.abrir();
        QCOMPARE(j.edSerie->text(), QStringLiteral("B"));
        QVERIFY(j.EdtSif->isVisibleTo(&j));
        QCOMPARE(j.EdtSif->text(), QStringLiteral("7777"));
    }

    void semParametrosValemOsPadroes()
    {
        Certificado f;
        f.db.exec(QStringLiteral("delete from kaldo_ven.parametros"));
        Janela &j = f.abrir();
        // With no parameter row the window falls back to series 1, degree 0 and three copies, and
        // hides the S.I.F. field.
        QCOMPARE(j.edSerie->text(), QStringLiteral("1"));
        QCOMPARE(j.edGrau1->text(), QStringLiteral("0"));
        QCOMPARE(j.edVias->Value(), 3.0);
        QVERIFY(!j.EdtSif->isVisibleTo(&j));
    }

    void semTipoNadaImprime()
    {
        Certificado f;
        bool chamada = false;
        f.rotina(QStringLiteral("guia"), [&](Janela &) { chamada = true; });
        // A routine is set and registered, so the missing type alone is what stops the print.
        f.config(QStringLiteral("imprime_guia_transito"), QStringLiteral("guia"));
        Janela &j = f.abrir();
        // Queues the answer before the click that opens the message box.
        f.dialogs.answerMessage();
        QCOMPARE(f.clicar(j.B_Imprime), QString());
        QCOMPARE(f.mensagens(), QStringList{QStringLiteral("Informe o tipo de Documento para imprimir!")});
        QCOMPARE(f.dialogs.last()->type, TMsgDlgType::mtInformation);
        QVERIFY(!chamada);
        // The type is checked before the report query is opened.
        QVERIFY(!j.Q_Relatorio.Active());
    }

    void notaSemProdutosParaNoErro()
    {
        Certificado f;
        bool chamada = false;
        f.rotina(QStringLiteral("guia"), [&](Janela &) { chamada = true; });
        f.config(QStringLiteral("imprime_guia_transito"), QStringLiteral("guia"));
        // Note 603 has an item, but its status is F, so the query finds nothing for it.
        Janela &j = f.abrir(103);
        j.rbGuiaTransito->setChecked(true);
        f.dialogs.answerMessage();
        // Here the click ends in an abort after the message, unlike the missing type, where it
        // returns normally.
        QCOMPARE(f.clicar(j.B_Visualiza), QStringLiteral("abort"));
        QCOMPARE(f.mensagens(), QStringList{kSemProdutos});
        QCOMPARE(f.dialogs.last()->type, TMsgDlgType::mtError);
        QVERIFY(!chamada);
        QVERIFY(!j.RDprint1.Aberto());
    }

    // One row per product description, sums per product, the note's
    // customer, and the issuer's data.
    void produtosDaNota()
    {
        Certificado f;
        QStringList linhas;
        f.rotina(QStringLiteral("certificado"), [&](Janela &j) {
            TQuery &q = j.Q_Relatorio;
            // Reads a field as a number and prints it with a point, so 350.5 does not depend on
            // the module's comma format.
            const auto numero = [&q](const char *campo) {
                return QString::number(q.FieldByName(QString::fromLatin1(campo)).AsFloat());
            };
            for (q.First(); !q.Eof(); q.Next())
                linhas << QStringLiteral("%1|%2|%3|%4|%5")
                              .arg(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                                   numero("QUANTIDADE"), numero("PESO"),
                                   q.FieldByName(QStringLiteral("NATUREZA_VOLUME")).AsString(),
                                   q.FieldByName(QStringLiteral("MARCA")).AsString());
            // Totals, parties and origin are read from the first row after the loop has run to the
            // end.
            q.First();
            linhas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                          .arg(q.FieldByName(QStringLiteral("NOTAS")).AsString(),
                               numero("QUANTIDADE_TOTAL"), numero("PESO_TOTAL"),
                               q.FieldByName(QStringLiteral("CONSIGNATARIO")).AsString(),
                               q.FieldByName(QStringLiteral("DESTINO")).AsString(),
                               q.FieldByName(QStringLiteral("PONTO_EMBARQUE")).AsString(),
                               q.FieldByName(QStringLiteral("ESTABELECIMENTO_ORIGEM")).AsString(),
                               q.FieldByName(QStringLiteral("SIF")).AsString());
            escreve(j);
        });
        f.config(QStringLiteral("imprime_certificado_inspecao"), QStringLiteral("certificado"));
        Janela &j = f.abrir();
        j.rbCertificadoSanitario->setChecked(true);
        QCOMPARE(f.clicar(j.B_Visualiza), QString());
        // The product's certificate text replaces its description when it has one, and "Sebo" has
        // none. The item without a product keeps its own description and shows its unit as the
        // kind of volume. Items 1 and 2 merge into 15 and 350.5, and the total weight is 350.5 +
        // 40 + 1 = 391.5.
        QCOMPARE(linhas, (QStringList{"Avulso|1|1|UN|", "CARNE BOVINA RESFRIADA|15|350.5|CAIXAS|MX", "Sebo|2|40|SACOS|MX",
                                      "9101|3|391.5|Açougue Central|Campo Grande - MS|Dourados - MS|Unidade Dourados|4963"}));
        // A certificate's rows do not carry this field; guiaComCodigoSif reads it on a guide.
        QVERIFY(j.Q_Relatorio.FindField(QStringLiteral("CODIGO_PRODUTO_SIF")) == nullptr);
    }

    // Items of two customers: consignee and destination read "DIVERSOS",
    // and the window's first decision says so.
    void doisClientesDiversos()
    {
        Certificado f;
        QStringList lido;
        f.rotina(QStringLiteral("certificado"), [&](Janela &j) {
            j.Q_Relatorio.First();
            j.Consignatario_Ini = QStringLiteral("Açougue Central");
            j.Destino_Ini = QStringLiteral("Campo Grande - MS");
            // Compares the starting values set just above with those of the current row. The row
            // reads "DIVERSOS", so they differ and the flag is set.
            j.VerificaDiversos();
            lido << j.Q_Relatorio.FieldByName(QStringLiteral("CONSIGNATARIO")).AsString()
                 << j.Q_Relatorio.FieldByName(QStringLiteral("DESTINO")).AsString()
                 << j.Q_Relatorio.FieldByName(QStringLiteral("ENDERECO_DESTINO")).AsString()
                 << QString::number(j.ImprimeDiversos);
            escreve(j);
        });
        f.config(QStringLiteral("imprime_certificado_inspecao"), QStringLiteral("certificado"));
        Janela &j = f.abrir(102);
        j.rbCertificadoSanitario->setChecked(true);
        QCOMPARE(f.clicar(j.B_Visualiza), QString());
        QCOMPARE(lido, (QStringList{"DIVERSOS", "DIVERSOS", "DIVERSOS", "1"}));
        QVERIFY(j.ChecouDiversos);
        QCOMPARE(j.Consignatario_Fim, QStringLiteral("DIVERSOS"));
        // Decided once a window: a later run only refreshes the end values.
        j.Consignatario_Ini = QStringLiteral("DIVERSOS");
        // Both starting values now equal the end values, so a fresh decision would clear the flag;
        // the one already made has to stand.
        j.Destino_Ini = QStringLiteral("DIVERSOS");
        j.VerificaDiversos();
        QVERIFY(j.ImprimeDiversos);
        // A line feed turns into a blank, while the carriage return stays.
        QCOMPARE(j.RemoveChar(QStringLiteral("x\ny\r")), QStringLiteral("x y\r"));
    }

    // Each of consignee, destination and its address reads "DIVERSOS" only
    // when the items' customers differ on it (note 602: customers 60 and 61).
    void consignatarioEDestino_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QStringList>("esperado");
        // Without a customer on the items, both fall back to the note's customer 60, so there is
        // just one.
        QTest::newRow("um cliente") << "update kaldo_mat.item_nota_servico set codigo_cliente = null"
                                    << QStringList{"Açougue Central", "Campo Grande - MS", "Rua Um, 1"};
        QTest::newRow("dois clientes") << "" << QStringList{"DIVERSOS", "DIVERSOS", "DIVERSOS"};
        // Customer 61 gets the city and address of 60, and both are already in the same state, so
        // only the name still differs.
        QTest::newRow("dois clientes num endereco")
            << "update kaldo_fin.cliente set cidade = 'Campo Grande', endereco = 'Rua Um, 1' where codigo_cliente = 61"
            << QStringList{"DIVERSOS", "Campo Grande - MS", "Rua Um, 1"};
        // With no customer on the items or on the note the fields are empty rather than
        // "DIVERSOS".
        QTest::newRow("sem cliente") << "update kaldo_mat.item_nota_servico set codigo_cliente = null;"
                                        "update kaldo_mat.nota_saida set codigo_cliente = null"
                                     << QStringList{"", "", ""};
    }
    void consignatarioEDestino()
    {
        QFETCH(QString, preparo);
        QFETCH(QStringList, esperado);
        Certificado f;
        if (!preparo.isEmpty())
            f.db.exec(preparo);
        QList<QStringList> lido;
        f.rotina(QStringLiteral("certificado"), [&](Janela &j) {
            // Reads all rows, because the values have to be the same on each one and not only on
            // the first.
            for (j.Q_Relatorio.First(); !j.Q_Relatorio.Eof(); j.Q_Relatorio.Next())
                lido << QStringList{j.Q_Relatorio.FieldByName(QStringLiteral("CONSIGNATARIO")).AsString(),
                                    j.Q_Relatorio.FieldByName(QStringLiteral("DESTINO")).AsString(),
                                    j.Q_Relatorio.FieldByName(QStringLiteral("ENDERECO_DESTINO")).AsString()};
            escreve(j);
        });
        f.config(QStringLiteral("imprime_certificado_inspecao"), QStringLiteral("certificado"));
        Janela &j = f.abrir(102);
        j.rbCertificadoSanitario->setChecked(true);
        QCOMPARE(f.clicar(j.B_Visualiza), QString());
        // Note 602 has two products, so two rows are expected, both with the same values.
        QCOMPARE(lido, (QList<QStringList>{esperado, esperado}));
    }

    void guiaComCodigoSif()
    {
        Certificado f;
        QStringList codigos;
        Geometria g{};
        f.rotina(QStringLiteral("ex_impressao_guia_transito_sinop"), [&](Janela &j) {
            for (j.Q_Relatorio.First(); !j.Q_Relatorio.Eof(); j.Q_Relatorio.Next())
                codigos << j.Q_Relatorio.FieldByName(QStringLiteral("CODIGO_PRODUTO_SIF")).AsString();
            g = {j.RDprint1.Linhas, j.RDprint1.Colunas, j.RDprint1.LinhasPorPolegada, j.RDprint1.CaracteresPorPolegada};
            escreve(j);
        });
        // A second product under the same description: its own row here.
        f.db.exec(QStringLiteral("insert into kaldo_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida,"
                                 " codigo_produto, descricao, quantidade, peso) values (20, 601, 40, 'Sebo', 1, 5)"));
        // The blanks around the name are part of the test: the routine must be found without them.
        f.config(QStringLiteral("imprime_guia_transito"), QStringLiteral("  ex_impressao_guia_transito_sinop "));
        Janela &j = f.abrir();
        j.rbGuiaTransito->setChecked(true);
        QCOMPARE(f.clicar(j.B_Visualiza), QString());
        // Product code and S.I.F. joined by a slash, and empty for the item without a product.
        // Products 20 and 40 are both "Sebo", which a certificate would merge, but here the code
        // keeps them apart.
        QCOMPARE(codigos, (QStringList{"", "10/4963", "20/4963", "40/4963"}));
        QCOMPARE(g.cpp, 20);
        QCOMPARE(g.colunas, 136);
    }

    // Each routine name sets its page; a dash keeps what the window's
    // previous run left (here a Dunamel guide: 57 × 155, 8 lpi, 20 cpi).
    void geometria_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("rotina");
        // The invoice to open. It matters for forms whose page depends on whether the note has an
        // edible product.
        QTest::addColumn<int>("nota");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("colunas");
        QTest::addColumn<int>("lpp");
        QTest::addColumn<int>("cpp");
        // The note goes into the row's name because two of the routines are listed once for each
        // note.
        const auto guia = [](const char *nome, int nota, int l, int c, int lpp, int cpp) {
            QTest::addRow("guia %s %d", nome, nota) << 0 << QString::fromLatin1(nome) << nota << l << c << lpp << cpp;
        };
        const auto certificado = [](const char *nome, int l, int c, int lpp, int cpp) {
            QTest::addRow("certificado %s", nome) << 1 << QString::fromLatin1(nome) << 101 << l << c << lpp << cpp;
        };
        // A name with no page of its own still gets 44 lines and 136 columns for a guide, while
        // spacing and pitch stay at the 8 and 20 of the run before.
        guia("outra", 101, 44, 136, 8, 20);
        guia("ex_impressao_guia_transito_ambrel_para", 101, 51, 136, 8, 20);
        guia("ex_impressao_guia_transito_dunamel", 101, 57, 155, 8, 20);
        guia("ex_ImpressaoGuiaTransitoDunamelSinop", 101, 57, 155, 8, 20);
        guia("ex_impressao_guia_transito_dunamel_iguatemi", 101, 57, 155, 8, 20);
        guia("ex_impressao_guia_transito_sinop", 101, 44, 136, 6, 20);
        guia("ex_impressao_guia_transito_keplunde", 101, 64, 160, 8, 17);
        guia("ex_impressao_guia_transito_calventra", 101, 51, 136, 6, 17);
        guia("ex_ImpressaoGuiaTransitoQuildor", 101, 48, 133, 6, 17);
        guia("ex_impressao_guia_transito_vantorelle", 101, 64, 133, 8, 17);
        guia("ex_impressao_guia_transito_mervix_cassilandia", 101, 48, 136, 8, 20);
        // Note 101 has an edible product and takes the long page; note 102 in the next row has
        // none and takes 44 lines at 6 per inch.
        guia("ex_impressao_guia_transito_kwz_beef", 101, 63, 140, 8, 17);
        guia("ex_impressao_guia_transito_kwz_beef", 102, 44, 136, 6, 17);
        // This form has the same page for both notes, unlike the one above it.
        guia("ex_impressao_guia_transito_qyx_alimentos", 101, 44, 136, 6, 17);
        guia("ex_impressao_guia_transito_qyx_alimentos", 102, 44, 136, 6, 17);
        // An unknown certificate sets only its 44 lines; the 155 columns are the earlier guide's.
        certificado("outra", 44, 155, 8, 20);
        certificado("ex_impressao_certificado_sanitario_weskamor", 51, 155, 8, 20);
        certificado("ex_impressao_certificado_sanitario_ambrel_para", 51, 155, 8, 20);
        // These five names share one page, the same as the Dunamel guide's.
        for (const char *n : {"ex_impressao_certificado_sanitario_dunamel", "ex_impressao_certificado_sanitario_lirope",
                              "ex_impressao_certificado_sanitario_dunamel_iguatemi",
                              "ex_ImpressaoCertificadoSanitarioDunamelSinop",
                              "ex_impressao_certificado_sanitario_dunamel_jiparana"})
            certificado(n, 57, 155, 8, 20);
        certificado("ex_impressao_certificado_sanitario_keplunde", 64, 160, 8, 17);
        certificado("ex_ImpressaoCertificadoSanitarioQuildor", 48, 133, 6, 17);
        certificado("ex_impressao_certificado_sanitario_vantorelle", 64, 133, 8, 17);
        certificado("ex_impressao_certificado_sanitario_kwz_beef", 44, 136, 6, 17);
        certificado("ex_impressao_certificado_sanitario_qyx_alimentos", 48, 136, 6, 17);
    }
    void geometria()
    {
        QFETCH(int, tipo);
        QFETCH(QString, rotina);
        QFETCH(int, nota);
        QFETCH(int, linhas);
        QFETCH(int, colunas);
        QFETCH(int, lpp);
        QFETCH(int, cpp);
        Certificado f;
        Geometria g{};
        // Runs in both clicks and overwrites g, so after the second click g holds the page of the
        // routine under test.
        const auto grava = [&](Janela &j) {
            g = {j.RDprint1.Linhas, j.RDprint1.Colunas, j.RDprint1.LinhasPorPolegada, j.RDprint1.CaracteresPorPolegada};
            escreve(j);
        };
        f.rotina(rotina, grava);
        // In the rows that test this very name the second registration repeats the first with the
        // same body.
        f.rotina(QStringLiteral("ex_impressao_guia_transito_dunamel"), grava);
        Janela &j = f.abrir(nota);
        j.rbGuiaTransito->setChecked(true);
        // Set after the window is open and changed again between the clicks, so the routine's name
        // has to be read at each click.
        f.config(QStringLiteral("imprime_guia_transito"), QStringLiteral("ex_impressao_guia_transito_dunamel"));
        QCOMPARE(f.clicar(j.B_Visualiza), QString());
        (tipo == 0 ? j.rbGuiaTransito : j.rbCertificadoSanitario)->setChecked(true);
        f.config(tipo == 0 ? QStringLiteral("imprime_guia_transito") : QStringLiteral("imprime_certificado_inspecao"), rotina);
        QCOMPARE(f.clicar(j.B_Visualiza), QString());
        QCOMPARE(g.linhas, linhas);
        QCOMPARE(g.colunas, colunas);
        QCOMPARE(g.lpp, lpp);
        QCOMPARE(g.cpp, cpp);
        // The finished document must have been built with the same width that the routine saw.
        QCOMPARE(j.RDprint1.Documento()->Formato().Colunas, colunas);
        // One preview for the preparing guide and one for the form under test.
        QCOMPARE(f.previews.size(), 2);
    }

    // A new window starts at 142 columns, 6 lpi and 17 cpi; the certificate
    // printed after a guide keeps the guide's 136 columns.
    void certificadoDepoisDaGuia()
    {
        Certificado f;
        QList<int> colunas;
        // The same routine serves both documents and its name has no page of its own, so the
        // numbers show only what the window itself sets or keeps.
        f.rotina(QStringLiteral("p"), [&](Janela &j) {
            colunas << j.RDprint1.Colunas << j.RDprint1.LinhasPorPolegada << j.RDprint1.CaracteresPorPolegada;
            escreve(j);
        });
        f.config(QStringLiteral("imprime_certificado_inspecao"), QStringLiteral("p"));
        f.config(QStringLiteral("imprime_guia_transito"), QStringLiteral("p"));
        Janela &j = f.abrir();
        j.rbCertificadoSanitario->setChecked(true);
        QCOMPARE(f.clicar(j.B_Visualiza), QString());
        j.rbGuiaTransito->setChecked(true);
        QCOMPARE(f.clicar(j.B_Visualiza), QString());
        j.rbCertificadoSanitario->setChecked(true);
        QCOMPARE(f.clicar(j.B_Visualiza), QString());
        // Three runs of three numbers each. Only the width changes, from 142 to 136 at the guide,
        // and the last certificate does not bring 142 back.
        QCOMPARE(colunas, (QList<int>{142, 6, 17, 136, 6, 17, 136, 6, 17}));
    }

    void rotinaAusente_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        // The rows cover a null name, a name that is not registered and one of blanks only; all
        // lead to the same message for their document.
        QTest::newRow("guia sem nome") << 0 << "<null>" << kSemGuia;
        QTest::newRow("guia nao registrada") << 0 << "ex_impressao_guia_transito_keplunde" << kSemGuia;
        QTest::newRow("certificado em branco") << 1 << "   " << kSemCertificado;
        QTest::newRow("certificado nao registrado") << 1 << "ex_impressao_certificado_sanitario_keplunde"
                                                    << kSemCertificado;
    }
    void rotinaAusente()
    {
        QFETCH(int, tipo);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        Certificado f;
        ScopedSetting texto(QStringLiteral("IMPRESSORAS_TEXTO"), "Matricial");
        // A working text printer is set up, so an empty queue afterwards means that the window
        // held the job back and not that there was nowhere to print.
        FakePrinters impressoras({QStringLiteral("Matricial")});
        FakeSpooler spooler;
        f.config(tipo == 0 ? QStringLiteral("imprime_guia_transito") : QStringLiteral("imprime_certificado_inspecao"), nome);
        Janela &j = f.abrir();
        (tipo == 0 ? j.rbGuiaTransito : j.rbCertificadoSanitario)->setChecked(true);
        f.dialogs.answerMessage();
        QCOMPARE(f.clicar(j.B_Imprime), QString());
        // One message and no exception; the text depends on the document type alone, not on why
        // the routine was missing.
        QCOMPARE(f.mensagens(), QStringList{mensagem});
        QCOMPARE(f.dialogs.last()->type, TMsgDlgType::mtError);
        // No job may be left open, or the next click would find it.
        QVERIFY(!j.RDprint1.Aberto());
        QVERIFY(spooler.calls(QStringLiteral("lp")).isEmpty());
        QVERIFY(impressoras.jobs().isEmpty());
        QVERIFY(f.previews.isEmpty());
    }

    // The print button sends the job raw to the text printer at the form's
    // spacing and pitch; the preview button shows it instead.
    void impressaoNaMatricial()
    {
        Certificado f;
        ScopedSetting texto(QStringLiteral("IMPRESSORAS_TEXTO"), "Matricial");
        FakePrinters impressoras({QStringLiteral("Matricial")});
        FakeSpooler spooler;
        f.rotina(QStringLiteral("certificado"), [](Janela &j) {
            j.RDprint1.ImpF(3, 5, QStringLiteral("Certificado Sanitário"), TFonteTexto::comp17);
        });
        f.config(QStringLiteral("imprime_certificado_inspecao"), QStringLiteral("certificado"));
        Janela &j = f.abrir();
        j.rbCertificadoSanitario->setChecked(true);
        QCOMPARE(f.clicar(j.B_Imprime), QString());
        const auto trabalhos = spooler.calls(QStringLiteral("lp"));
        QCOMPARE(trabalhos.size(), 1);
        QCOMPARE(trabalhos.first().arguments, (QStringList{"-d", "Matricial", "-o", "raw", "--"}));
        const QByteArray bytes = trabalhos.first().input;
        // Reset, six lines per inch and condensed print: the 6 and 17 a new window starts with.
        // The literal is split so that the 2 is not read as part of the hex escape.
        QVERIFY(bytes.startsWith(QByteArray("\x1b@\x1b" "2\x0f", 5)));
        // 10 mm margins: 2 blank lines above, 7 blank columns on the left.
        const QList<QByteArray> linhas = bytes.mid(5).split('\n');
        QCOMPARE(linhas.value(4), QByteArray("           Certificado Sanitario\r"));
        // One form feed for one page.
        QCOMPARE(bytes.count('\f'), 1);
        QVERIFY(f.previews.isEmpty());

        QCOMPARE(f.clicar(j.B_Visualiza), QString());
        // The preview is named after the window's caption.
        QCOMPARE(f.previews, QStringList{j.Caption()});
        // Still the one job from the print button, so the preview sent nothing to the queue.
        QCOMPARE(spooler.calls(QStringLiteral("lp")).size(), 1);
    }

    // A routine that fails leaves no job open and nothing printed.
    void rotinaQueFalha()
    {
        Certificado f;
        f.rotina(QStringLiteral("guia"), [](Janela &j) {
            // Writes before it fails, so there is a started job that has to be dropped.
            escreve(j);
            throw Exception(QStringLiteral("falhou"));
        });
        f.config(QStringLiteral("imprime_guia_transito"), QStringLiteral("guia"));
        Janela &j = f.abrir();
        j.rbGuiaTransito->setChecked(true);
        // The routine's own message reaches the caller, with no dialog in between.
        QCOMPARE(f.clicar(j.B_Visualiza), QStringLiteral("falhou"));
        QVERIFY(!j.RDprint1.Aberto());
        QVERIFY(f.previews.isEmpty());
    }

    void comestivel_data()
    {
        QTest::addColumn<int>("nota");
        QTest::addColumn<QString>("produtos");  // the items' product codes of note 9101
        QTest::addColumn<int>("esperado");
        // One edible product is enough for 1, and the next row shows that the items' order does
        // not matter.
        QTest::newRow("comestivel e nao comestivel") << 101 << "10,20" << 1;
        QTest::newRow("nao comestivel e comestivel") << 101 << "20,10" << 1;
        // Product 30 has a null in the edible column, which counts as not edible.
        QTest::newRow("sem marca de comestivel") << 101 << "30" << 0;
        QTest::newRow("nao comestivel") << 101 << "20,30" << 0;
        // -1 is this test's mark for an abort and not a value that the method returns.
        QTest::newRow("sem produto") << 101 << "" << -1;
    }
    void comestivel()
    {
        QFETCH(int, nota);
        QFETCH(QString, produtos);
        QFETCH(int, esperado);
        Certificado f;
        // Clears only the items, so the note itself is still found in the row that adds none.
        f.db.exec(QStringLiteral("delete from kaldo_mat.item_nota_servico where sequencial_nota_saida = 601"));
        // The first id used is 101, well away from the ids the fixture and the other company's
        // item take.
        int id = 100;
        for (const QString &p : produtos.split(QLatin1Char(','), Qt::SkipEmptyParts))
            f.db.exec(QStringLiteral("insert into kaldo_mat.item_nota_servico (id_item_nota_servico,"
                                     " sequencial_nota_saida, codigo_produto, quantidade, peso) values (%1, 601, %2, 1, 1)")
                          .arg(++id)
                          .arg(p));
        // Another company's note of the same number does not count.
        f.db.exec(QStringLiteral("insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio,"
                                 " sequencial_nota_saida, nota_saida, codigo_empresa, situacao) values (0, 0, 699, 9101, 2, 'I');"
                                 "insert into kaldo_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida,"
                                 " codigo_produto) values (99, 699, 10)"));
        Janela &j = f.abrir(nota);
        // An answer is queued only for the row that must show a message; the other rows must show
        // none.
        if (esperado < 0)
            f.dialogs.answerMessage();
        // A start value that no row expects, so it cannot pass for a result.
        int r = -2;
        try {
            r = j.VerificaProdutoComestivelNaoComestivel();
        } catch (const EAbort &) {
            r = -1;
        }
        QCOMPARE(r, esperado);
        QCOMPARE(f.mensagens(), esperado < 0 ? QStringList{kSemProdutos} : QStringList{});
    }

    // Each closing block writes the window's values at the layout's places:
    // the grid holds exactly the table's writes in their fonts.
    void fechamentos_data()
    {
        QTest::addColumn<LayoutFechamento>("layout");
        QTest::addColumn<QString>("calculo");
        QTest::addColumn<int>("dados");
        using L = LayoutFechamento;
        // Each layout is paired with the name of the window's method that writes it; the name only
        // labels the row.
        const std::pair<L, const char *> layouts[] = {
            {L::CertificadoSanitario, "ImprimeTotaisCertificadoSanitario"},
            {L::CertificadoSanitarioKepLunde, "ImprimeTotaisCertificadoSanitarioKepLunde"},
            {L::GuiaTransitoMervix, "ImprimeTotaisGuiaTransitoMervix"},
            {L::GuiaTransitoMervixCassilandia, "ImprimeTotaisGuiaTransitoMervixCassilandia"},
            {L::GuiaTransitoKepLunde, "ImprimeTotaisGuiaTransitoKepLunde"},
            {L::GuiaTransitoCalventra, "ImprimeTotaisGuiaTransitoCalventra"}};
        // Six layouts, two calculation methods and the flag off and on make 24 rows.
        for (const auto &[layout, nome] : layouts)
            for (const char *calculo : {"METODO_C", "METODO_A"})
                for (int dados : {0, 1})
                    QTest::addRow("%s %s %d", nome, calculo, dados) << layout << QString::fromLatin1(calculo) << dados;
    }
    void fechamentos()
    {
        QFETCH(LayoutFechamento, layout);
        QFETCH(QString, calculo);
        QFETCH(int, dados);
        Certificado f;
        // Set before the window opens, as it is one of the parameters.
        f.db.exec(QStringLiteral("update kaldo_ven.parametros set imprime_dados_certificado = %1").arg(dados));
        f.config(QStringLiteral("calculo_faturamento"), calculo);
        f.config(QStringLiteral("imprime_certificado_inspecao"), QStringLiteral("planta"));
        f.rotina(QStringLiteral("planta"), [layout](Janela &j) {
            j.Q_Relatorio.First();
            // The routine, not the window, supplies the totals. The weight is long enough to show
            // both the thousands mark and the rounding of its decimals.
            j.Total_Peso = 98765.4321;
            j.Total_Quantidade = 12;
            j.Consignatario_Ini = QStringLiteral("Açougue Central");
            // Taken from the row itself, and the consignee above is the note's customer, so
            // VerificaDiversos finds no difference and the blocks print the real names.
            j.Destino_Ini = j.Q_Relatorio.FieldByName(QStringLiteral("DESTINO")).AsString();
            j.VerificaDiversos();
            using L = LayoutFechamento;
            // Must call the method that belongs to the row's layout, because the expected writes
            // are built from that same layout.
            switch (layout) {
            case L::CertificadoSanitario: j.ImprimeTotaisCertificadoSanitario(); break;
            case L::CertificadoSanitarioKepLunde: j.ImprimeTotaisCertificadoSanitarioKepLunde(); break;
            case L::GuiaTransitoMervix: j.ImprimeTotaisGuiaTransitoMervix(); break;
            case L::GuiaTransitoMervixCassilandia: j.ImprimeTotaisGuiaTransitoMervixCassilandia(); break;
            case L::GuiaTransitoKepLunde: j.ImprimeTotaisGuiaTransitoKepLunde(); break;
            case L::GuiaTransitoCalventra: j.ImprimeTotaisGuiaTransitoCalventra(); break;
            }
        });
        Janela &j = f.abrir();
        j.rbCertificadoSanitario->setChecked(true);
        j.edGrau2->setText(QStringLiteral("GRAUS"));
        // Typed after abrir, since showing the form fills fields of its own and might overwrite
        // them.
        j.edMeioTransporte->setText(QStringLiteral("CAMINHAO"));
        j.edNumeroLacre->setText(QStringLiteral("L-77"));
        j.AdrockDateTimeEdit3->setTime(QTime(14, 5));
        QCOMPARE(f.clicar(j.B_Visualiza), QString());

        // What the window must have gathered, from the fixture's rows.
        DadosFechamento d;
        d.notas = QStringLiteral("9101");
        d.pontoEmbarque = QStringLiteral("Dourados - MS");
        // Sender and shipper are both the company's legal name, while the place of origin below is
        // its trade name.
        d.remetente = d.embarcador = kEmbarcador;
        d.estabelecimentoOrigem = QStringLiteral("Unidade Dourados");
        d.destino = QStringLiteral("Campo Grande - MS");
        d.cidade = QStringLiteral("Dourados");
        // The issue date of invoice 101; today's date comes from the fixed clock.
        d.dataEmissao = QDate(2026, 3, 9);
        d.totalPeso = 98765.4321;
        d.totalQuantidade = 12;
        d.consignatarioIni = QStringLiteral("Açougue Central");
        d.serie = QStringLiteral("B");
        d.grau1 = QStringLiteral("-18");
        d.grau2 = QStringLiteral("GRAUS");
        d.meioTransporte = QStringLiteral("CAMINHAO");
        d.numeroLacre = QStringLiteral("L-77");
        d.sif = QStringLiteral("4963");
        d.horaLacre = QTime(14, 5);
        d.vias = 2;
        d.imprimeDadosCertificado = dados;
        d.cidadeEmpresa = QStringLiteral("Dourados - MS");
        d.nomeEmpresa = kEmbarcador;
        d.calculoFaturamento = calculo;
        const QList<EscritaFechamento> escritas = EscritasFechamento(layout, d);
        // Guards the comparison below, which would prove nothing if the layout gave no writes and
        // both pages were blank.
        QVERIFY(escritas.size() > 10);
        // The finished document can still be read after the job has been previewed.
        const TDocumentoTexto &feito = *j.RDprint1.Documento();
        // Uses the same format, so texts are cut at the same right edge on both pages.
        TDocumentoTexto esperado(feito.Formato());
        for (const EscritaFechamento &e : escritas)
            esperado.Escreve(e.linha, e.coluna, e.texto,
                             e.fonte == FonteFechamento::Normal ? TFonteTexto::normal : TFonteTexto::comp17);
        QCOMPARE(feito.PaginaCount(), 1);
        // Goes through the whole page and not only the written places, so anything the window
        // writes beyond the table is caught as well.
        for (int l = 1; l <= feito.Formato().Linhas; ++l) {
            QCOMPARE(feito.Linha(1, l), esperado.Linha(1, l));
            // Fonts are compared only as far as the line has text.
            for (int c = 1; c <= feito.Linha(1, l).size(); ++c)
                QCOMPARE(feito.Fonte(1, l, c), esperado.Fonte(1, l, c));
        }
    }

    // Spot checks of values the window gathers for the closing blocks: the
    // text at a line and column ("$" at the end: nothing after it).
    void valoresDosFechamentos_data()
    {
        QTest::addColumn<LayoutFechamento>("layout");
        QTest::addColumn<int>("nota");  // invoice: 101 one customer, 102 two
        QTest::addColumn<QString>("origem");  // typed in edtEstabelecimentoOrigem
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("esperado");
        using L = LayoutFechamento;
        // 98765.4321 is rounded to three decimals and becomes 98.765,432, ten characters, so five
        // blanks fill it up to 15.
        QTest::newRow("peso alinhado a 15") << L::CertificadoSanitario << 101 << "" << 23 << 66 << "     98.765,432";
        // The quantity has two decimals: 12,00 is five characters, set to the right in 10.
        QTest::newRow("quantidade alinhada a 10") << L::CertificadoSanitario << 101 << "" << 23 << 87 << "     12,00";
        // With nothing typed, the origin comes from the note and the S.I.F. is joined to it.
        QTest::newRow("Calventra origem da nota") << L::GuiaTransitoCalventra << 101 << "" << 29 << 36
                                                  << "Unidade Dourados- S.I.F 4963";
        // A typed origin replaces the whole text; the blank expected after it shows that no S.I.F.
        // is appended.
        QTest::newRow("Calventra origem digitada") << L::GuiaTransitoCalventra << 101 << "FRIGORIFICO NOVO" << 29 << 36
                                                   << "FRIGORIFICO NOVO ";
        // Issued on 9 March 2026, printed on 17 December 2026.
        QTest::newRow("Calventra dia da nota") << L::GuiaTransitoCalventra << 101 << "" << 35 << 73 << "09";
        // The month is written out and loses its cedilla on the text grid.
        QTest::newRow("Calventra mes da nota") << L::GuiaTransitoCalventra << 101 << "" << 35 << 96 << "Marco";
        QTest::newRow("Calventra ano da nota") << L::GuiaTransitoCalventra << 101 << "" << 35 << 121 << "2026$";
        // This block prints today from the fixed clock, where the Calventra rows above print the
        // issue date.
        QTest::newRow("certificado dia de hoje") << L::CertificadoSanitario << 101 << "" << 34 << 87 << "17";
        // 35 characters of the legal name end after "Come", and the $ shows that nothing follows.
        QTest::newRow("Cassilandia corta em 35") << L::GuiaTransitoMervixCassilandia << 101 << "" << 28 << 87
                                                 << "Frigorifico Mervix Industria e Come$";
        QTest::newRow("consignatario") << L::CertificadoSanitario << 101 << "" << 27 << 99 << "Acougue Central$";
        // For several customers the word starts at column 89 and not at 99 as a single customer's
        // name does.
        QTest::newRow("consignatario diversos") << L::CertificadoSanitario << 102 << "" << 27 << 89 << "DIVERSOS$";
        QTest::newRow("destino diversos") << L::CertificadoSanitario << 102 << "" << 29 << 96 << "DIVERSOS$";
        // This form wants only the last two digits of the year.
        QTest::newRow("Cassilandia ano YY") << L::GuiaTransitoMervixCassilandia << 101 << "" << 34 << 117 << "26$";
    }
    void valoresDosFechamentos()
    {
        QFETCH(LayoutFechamento, layout);
        QFETCH(int, nota);
        QFETCH(QString, origem);
        QFETCH(int, linha);
        QFETCH(int, coluna);
        QFETCH(QString, esperado);
        Certificado f;
        f.config(QStringLiteral("imprime_certificado_inspecao"), QStringLiteral("planta"));
        f.rotina(QStringLiteral("planta"), [layout](Janela &j) {
            j.Q_Relatorio.First();
            j.Total_Peso = 98765.4321;
            j.Total_Quantidade = 12;
            j.Consignatario_Ini = QStringLiteral("Açougue Central");
            // Fixed texts here, so on note 102 they differ from the "DIVERSOS" of the row and the
            // blocks switch to that word.
            j.Destino_Ini = QStringLiteral("Campo Grande - MS");
            j.VerificaDiversos();
            // The last branch takes any other layout as Cassilandia, so a row for a further layout
            // needs a branch of its own.
            if (layout == LayoutFechamento::CertificadoSanitario)
                j.ImprimeTotaisCertificadoSanitario();
            else if (layout == LayoutFechamento::GuiaTransitoCalventra)
                j.ImprimeTotaisGuiaTransitoCalventra();
            else
                j.ImprimeTotaisGuiaTransitoMervixCassilandia();
        });
        Janela &j = f.abrir(nota);
        j.rbCertificadoSanitario->setChecked(true);
        // An empty text leaves the choice to the note's origin.
        j.edtEstabelecimentoOrigem->setText(origem);
        QCOMPARE(f.clicar(j.B_Visualiza), QString());
        // The added $ marks the end of the line, so an expected text ending in $ also checks that
        // nothing comes after it.
        const QString texto = j.RDprint1.Documento()->Linha(1, linha) + QLatin1Char('$');
        // Columns count from 1 and mid from 0. A line that is too short gives a shorter piece and
        // fails the comparison.
        QCOMPARE(texto.mid(coluna - 1, esperado.size()), esperado);
    }
};

// The window and its fields are widgets, so this needs the full application object.
QTEST_MAIN(TestCertificadoInspecao)
#include "tst_certificadoinspecao.moc"
