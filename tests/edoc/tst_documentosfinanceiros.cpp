// "Documentos" of the console: the way by the account's remittance kind,
// the trade-bill query chosen by line of business, the trade-bill layouts
// (the slip window's, a routine of the module, none, an unknown one), the
// selection check, the slips of notes with open titles, the return
// vouchers and the pending-stub list, and the clean-up after a failure.
#include "BoletosNotasFixtura.h"

#include "edoc/U_eDocImpressaoDocumentos.h"
#include "edoc/core/DocumentosFinanceiros.h"
#include "framework/core/RotinasModulo.h"
#include "framework/U_Preview.h"
#include "platform/ReportViewer.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace BoletosNotas;

namespace {

// The layout name appears in upper case here although the test stores "outro", so the expected
// text also fixes that the value is upper-cased before it is compared and shown.
const QString kLayoutDesconhecido = QStringLiteral(
    "Layout de Duplicata (OUTRO) não homologado para o eDoc! Verifique os parametros de configuração do sistema.");
// Expected as an error box, unlike the other two texts, which come as warnings. The run goes on to
// the slips after it.
const QString kSemRotina = QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!");
// Expected both when the titles are settled and when the note has no titles at all.
const QString kBaixados = QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser "
                                         "feito direto no programa de Títulos a Receber.");

// The slip fixture extended for the Documentos button. A test puts its rows in place, queues the
// answers to the windows it expects, opens the console on an invoice and calls clicar(); then it
// compares the recorded previews, messages and window calls.
struct Documentos : Fixtura
{
    QStringList previews;  // report name:pages, in order
    // Leaves exactly one configuration row, which the updates without a where clause in layout()
    // and in falhaDosBoletosLimpa rely on. PADRAO is the starting layout, so a test that does not
    // call layout() gets the trade bill printed by the slip window.
    Documentos()
    {
        db->exec(QStringLiteral("delete from kaldo.config_kaldo;"
                                "insert into kaldo.config_kaldo (imprime_duplicata) values ('PADRAO')"));
    }
    // The routine registry is not part of the fixture, so a routine registered by one data row
    // would still be found by the next. The registered lambda also captures locals of its test by
    // reference and must not stay behind.
    ~Documentos() { RotinasModulo::Limpa(); }

    // The text "<null>" is turned into a database null by nullif; other values are stored as
    // given, blanks included, so "   " and null are two separate cases.
    void layout(const QString &valor)
    {
        db->exec(QStringLiteral("update kaldo.config_kaldo set imprime_duplicata = nullif('%1', '<null>')").arg(valor));
    }
    // Invoice 101: note 701 (order of species 10: slips) and note 650 of
    // card species without order (trade bill).
    void notaComDuplicata()
    {
        nota(101);
        // Note 650 shares invoice 101 and load list 900 with note 701 but has no order and has
        // species 20. That is why one click puts 650 under key 8 and 701 under key 9, as
        // layoutDuplicata checks.
        db->exec(QStringLiteral("insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_nota_saida,"
                                "  nota_saida, codigo_empresa, id_especie_cobranca, codigo_cliente)"
                                "  values (101, 900, 650, 9650, 1, 20, 60)"));
    }
    // Every preview shown is recorded and closed.
    void gravarPreviews(int quantos)
    {
        // Queues one answer for each preview expected, so it has to be called before the click.
        // The cast is unchecked: the next windows shown must really be previews, and quantos must
        // match their number. An entry reads like "ppRpDuplicata:1"; a preview without a report
        // gives an empty name.
        for (int i = 0; i < quantos; ++i)
            dialogs.answerModal([this](QWidget &janela) {
                auto &p = static_cast<TF_Preview &>(janela);
                previews << QStringLiteral("%1:%2").arg(p.ppViewer1->Report() ? p.ppViewer1->Report()->Name : QString())
                                .arg(p.ppViewer1->Pages().size());
                return int(mrOk);
            });
    }
    // The message boxes shown, "type:text" (w warning, e error).
    QStringList mensagens() const
    {
        // Previews are also in the list of shown dialogs, so the kind is filtered first. Every
        // type other than mtError is reported as "w:", not just warnings.
        QStringList m;
        for (const ScriptedDialogs::Shown &s : dialogs.shown())
            if (s.kind == ScriptedDialogs::Kind::Message)
                m << (s.type == TMsgDlgType::mtError ? QStringLiteral("e:") : QStringLiteral("w:")) + s.text;
        return m;
    }
    // Takes the invoice id, such as 101, not the sequence of the note, such as 701. The tests
    // insert their rows before calling it.
    TF_eDoc &abrirNota(int id)
    {
        TF_eDoc &c = abrir();
        notaCorrente(id);
        return c;
    }
    // Runs the button as its click does: a silent abort ends it quietly.
    QString clicar(TF_eDoc &c)
    {
        // Calls the handler directly because an exception must not travel through Qt's signal
        // delivery. The result is empty for a normal end, "abort" for a silent abort and otherwise
        // the text of the exception, so a test can compare the outcome as one string.
        try {
            c.btnDocumentosClick();
        } catch (const EAbort &) {
            return QStringLiteral("abort");
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

} // namespace

// Most cases are table driven: a _data slot fills the rows and the slot of the same name runs once
// for each row, with a fixture of its own.
class TestDocumentosFinanceiros : public QObject
{
    Q_OBJECT

private slots:
    // "XX" stands for a kind that is neither PM nor PA: nothing is registered, yet the trade bills
    // and the slip window are skipped just the same.
    void remessa_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("registro");
        QTest::newRow("PM") << "PM" << true;
        QTest::newRow("PA") << "PA" << true;
        QTest::newRow("XX") << "XX" << false;
    }
    void remessa()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, registro);
        Documentos f;
        f.notaComDuplicata();
        // Keys 8 and 9 are planted with 1 and 2 as markers, so that a path which clears or refills
        // them shows up in the checks after the click.
        f.db->exec(QStringLiteral("update kaldo_fin.conta_corrente set tipo_remessa = '%1' where sequencial_conta_corrente = 500;"
                                  "insert into kaldo.clausula_in (chave, numero) values (8, 1), (9, 2)")
                       .arg(tipo));
        TF_eDoc &c = f.abrirNota(101);
        QCOMPARE(f.clicar(c), QString());
        QCOMPARE(f.plug.r.chamadas.contains(QStringLiteral("Incluir(1)")), registro);
        // The remittance path has to end before the slip window is created, whether or not it
        // registered anything.
        QCOMPARE(f.janelasCriadas, 0);
        QCOMPARE(f.previews, QStringList{});
        // The registration reads its own keys; the button leaves the trade
        // bills' key alone and, with "XX", every key.
        QCOMPARE(chave(8), QStringLiteral("1"));
        if (!registro)
            QCOMPARE(chave(9), QStringLiteral("2"));
        // The invoice does have a trade-bill note, so the empty text means that no query was
        // chosen, not that there was nothing to print.
        QCOMPARE(c.sql_impressao_duplicata, QString());
    }

    void consultaDuplicata_data()
    {
        QTest::addColumn<QString>("ramo");
        QTest::addColumn<bool>("vavurezu");    // the customer is an agent of composition R
        QTest::addColumn<QString>("distribuir");
        QTest::addColumn<bool>("comissao3");   // the load list has an order of an agent of type 3
        QTest::addColumn<QString>("consulta");
        // Meets the other conditions as well and still gets the general query, which shows that
        // the line of business is decided first.
        QTest::newRow("outro ramo") << "TRAN" << true << "C" << true << "ImpressaoDuplicata";
        QTest::newRow("sem ramo") << "" << false << "" << false << "ImpressaoDuplicata";
        // With FRIG and no special condition met, the choice falls to method C; the next row adds
        // just the commission type and "N" and moves to the query without titles.
        QTest::newRow("FRIG método C") << "FRIG" << false << "" << false << "MetodoC";
        QTest::newRow("FRIG comissão 3") << "FRIG" << false << "N" << true << "SemTitulo";
        // Both "C" and the commission of type 3 are present here, and the result is still
        // Vavurezu: that choice goes before the one by commission.
        QTest::newRow("SOAP distribuir C") << "SOAP" << false << "C" << true << "Vavurezu";
        QTest::newRow("FRIG vavurezu") << "FRIG" << true << "" << false << "Vavurezu";
    }
    void consultaDuplicata()
    {
        QFETCH(QString, ramo);
        QFETCH(bool, vavurezu);
        QFETCH(QString, distribuir);
        QFETCH(bool, comissao3);
        QFETCH(QString, consulta);
        Documentos f;
        // Without a layout no trade bill is printed, but the query is still chosen and its text
        // kept, so the choice can be tested without answering a preview.
        f.layout(QStringLiteral("<null>"));
        f.nota(101);
        f.nota(102);  // another order of the same load list
        // Agent 40 is customer 60 with the commission type of composition R and goes on order 901,
        // the current invoice's. Agent 41 has type 3 and goes on order 902, the other invoice's,
        // so that case passes only if the whole load list is searched. An empty line of business
        // or distribuir becomes null.
        f.db->exec(QStringLiteral(
                       "update kaldo_fis.empresa set ramo_atividade = nullif('%1', '') where codigo_empresa = 1;"
                       "update kaldo_mat.nota_saida set distribuir = nullif('%2', '');"
                       "insert into kaldo_ven.tipo_comissao (id_tipo_comissao, composicao) values (1, 'R'), (3, 'N');"
                       "insert into kaldo_fin.representante (codigo_representante, codigo_cliente, id_tipo_comissao)"
                       "  values (40, 60, 1), (41, 61, 3);"
                       "update kaldo_ven.pedido set codigo_representante = case when %3 then 40 else null end"
                       " where sequencial_pedido = 901;"
                       "update kaldo_ven.pedido set codigo_representante = case when %4 then 41 else null end"
                       " where sequencial_pedido = 902")
                       .arg(ramo, distribuir, vavurezu ? "true" : "false", comissao3 ? "true" : "false"));
        TF_eDoc &c = f.abrirNota(101);
        // The outcome is not compared, because the subject is the query text which the click
        // leaves in sql_impressao_duplicata.
        f.clicar(c);
        const QHash<QString, QString> textos{
            {QStringLiteral("ImpressaoDuplicata"), DocumentosFinanceirosSql::ImpressaoDuplicata()},
            {QStringLiteral("MetodoC"), DocumentosFinanceirosSql::ImpressaoDuplicataMetodoC()},
            {QStringLiteral("SemTitulo"), DocumentosFinanceirosSql::DuplicataSemTitulo()},
            {QStringLiteral("Vavurezu"), DocumentosFinanceirosSql::DuplicataVavurezu()}};
        // A misspelt name in the data table gives an empty text and stops here, before the lookup
        // below would return a null pointer and be dereferenced.
        QVERIFY(!textos.value(consulta).isEmpty());
        // Compares with the text held by the console's own query component, so the test follows
        // the component that was picked and not a copy of its SQL.
        QCOMPARE(c.sql_impressao_duplicata, (QHash<QString, TQuery *>{{QStringLiteral("ImpressaoDuplicata"), &c.Q_Impressao_Duplicata},
                                                                     {QStringLiteral("MetodoC"), &c.Q_Impressao_Duplicata_MetodoC},
                                                                     {QStringLiteral("SemTitulo"), &c.Q_DuplicataSemTitulo},
                                                                     {QStringLiteral("Vavurezu"), &c.Q_Duplicata_Vavurezu}})
                                                .value(consulta)
                                                ->SQL.Text());
    }

    // The rows run from a layout the slip window prints itself, over a registered routine, to no
    // layout and an unknown one. In all but the unknown one the slips still have to be generated.
    void layoutDuplicata_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("registrada");  // routine registered under this name
        QTest::addColumn<QStringList>("janela");  // the slip window's calls
        QTest::addColumn<QStringList>("previews");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("rotinaChamada");
        QTest::addColumn<QString>("fim");
        // The call list is ordered: where both appear, the trade bill comes before the slips.
        const QString duplicata = QStringLiteral("Q_Duplicata Empresa=1 Envia=0");
        const QString boletos = QStringLiteral("GerenciarGeracaoBoleto(2,1,0) Empresa=1 Envia=0 Global=1");
        // The lower-case value has to match PADRAO. This is the one row where the slip window is
        // used twice, for the trade bill and then for the slips.
        QTest::newRow("padrao") << "padrao" << "" << QStringList{duplicata, boletos}
                                << QStringList{QStringLiteral("ppRpDuplicata:1")} << QStringList{} << false << "";
        // The value is lower case and the registered name upper case, so the lookup must convert
        // the value first. The routine replaces the window's trade bill, leaving it only the
        // slips.
        QTest::newRow("rotina registrada") << "ex_edoc_impressao_duplicata_rivolenta"
                                           << "EX_EDOC_IMPRESSAO_DUPLICATA_RIVOLENTA" << QStringList{boletos}
                                           << QStringList{} << QStringList{} << true << "";
        // The registered name lacks the "EDOC_" part of the configured one, so a near match must
        // not be accepted. The error box does not stop the run: the slips follow.
        QTest::newRow("rotina ausente") << "EX_EDOC_IMPRESSAO_DUPLICATA_HOLLOWMERE" << "EX_IMPRESSAO_DUPLICATA_HOLLOWMERE"
                                        << QStringList{boletos} << QStringList{} << QStringList{QStringLiteral("e:") + kSemRotina} << false << "";
        // Blanks count as no layout, the same as null in the next row: no message, no trade bill,
        // only slips.
        QTest::newRow("vazio") << "   " << "" << QStringList{boletos} << QStringList{} << QStringList{} << false << "";
        QTest::newRow("nulo") << "<null>" << "" << QStringList{boletos} << QStringList{} << QStringList{} << false << "";
        // An unknown layout warns and aborts, so the slips are not generated either.
        QTest::newRow("desconhecido") << "outro" << "" << QStringList{} << QStringList{}
                                      << QStringList{QStringLiteral("w:") + kLayoutDesconhecido} << false << "abort";
    }
    void layoutDuplicata()
    {
        QFETCH(QString, valor);
        QFETCH(QString, registrada);
        QFETCH(QStringList, janela);
        QFETCH(QStringList, previews);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, rotinaChamada);
        QFETCH(QString, fim);
        Documentos f;
        f.layout(valor);
        f.notaComDuplicata();
        void *endereco = nullptr;
        QString chave8;
        // The routine notes key 8 while it runs, because the keys are emptied by the time the
        // click returns.
        if (!registrada.isEmpty())
            RotinasModulo::Registra(registrada, [&](void *e) {
                endereco = e;
                chave8 = chave(8);
            });
        // Answers are queued before the click, one for each box expected. No row expects both a
        // message and a preview, so their relative order does not matter here.
        for (int i = 0; i < mensagens.size(); ++i)
            f.dialogs.answerMessage(mrOk);
        f.gravarPreviews(previews.size());
        TF_eDoc &c = f.abrirNota(101);
        QCOMPARE(f.clicar(c), fim);
        QCOMPARE(f.janela.chamadas, janela);
        QCOMPARE(f.previews, previews);
        QCOMPARE(f.mensagens(), mensagens);
        // The routine receives the address of the global F_eDoc pointer, not the pointer's value.
        // If it was not called, endereco is still null and the comparison gives false, as the row
        // with the absent routine expects.
        QCOMPARE(endereco == static_cast<void *>(&F_eDoc), rotinaChamada);
        if (rotinaChamada)
            QCOMPARE(chave8, QStringLiteral("650"));
        // The keys are read as the window saw them during its calls. The unknown layout makes no
        // call, so there is nothing recorded to compare.
        if (!janela.isEmpty()) {
            QCOMPARE(f.janela.chaves.value(QStringLiteral("8")), QStringLiteral("650"));
            QCOMPARE(f.janela.chaves.value(QStringLiteral("9")), QStringLiteral("701"));
            QCOMPARE(f.janela.chaves.value(QStringLiteral("7")), QStringLiteral("101"));
        }
        // One window serves both the trade bill and the slips, and it is created even in the row
        // that aborts on the unknown layout.
        QCOMPARE(f.janelasCriadas, 1);
        QCOMPARE(F_eDocImpressaoBoleto, nullptr);
        // Holds for every row, the aborted one included: the invoice, trade-bill and slip keys
        // must not leak into the next run.
        for (int k : {7, 8, 9})
            QCOMPARE(chave(k), QString());
        // A box or preview that was expected but did not appear would leave its answer in the
        // queue.
        QCOMPARE(f.dialogs.pendingPlans(), 0);
    }

    void selecaoAutorizada_data()
    {
        QTest::addColumn<QString>("linhas");  // values (situacao, forma_emissao, numero)
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("autorizada") << "('A', 1, 5)" << "";
        // Contingency here is a forma_emissao other than 1: D with 2 and P with 5 pass, and A
        // passes with 1.
        QTest::newRow("D e P em contingência") << "('D', 2, 5), ('P', 5, 6), ('A', 1, 7)" << "";
        // Number 4 is authorised and stays out of the list. 5 and 7 are D and P with form 1, and 8
        // is C, which form 2 does not excuse, so the message names 5,7,8.
        QTest::newRow("D e P em emissão normal")
            << "('A', 1, 4), ('D', 1, 5), ('P', 1, 7), ('C', 2, 8)"
            << "Não é permitido a impressão dos Documentos da(s) nota(s) 5,7,8 pois somente é permitido a impressão "
               "de Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! ";
        QTest::newRow("vazia") << "" << "Atenção! Selecione uma nota para prosseguir! ";
    }
    // Hands verificaSelecaoAutorizada a query over literal values, so the combinations need no
    // invoices in the database and no current note in the console.
    void selecaoAutorizada()
    {
        QFETCH(QString, linhas);
        QFETCH(QString, mensagem);
        Documentos f;
        TF_eDoc &c = f.abrir();
        TQuery q;
        // SQL does not accept an empty values list, so the empty selection is a query with the
        // same three columns and a false condition. The order by fixes the order in which the
        // message lists the numbers.
        q.SQL.SetText(linhas.isEmpty()
                          ? QStringLiteral("select 'A' situacao, 1 forma_emissao, 1 numero_documento where false")
                          : QStringLiteral("select * from (values %1) v (situacao, forma_emissao, numero_documento)"
                                           " order by numero_documento")
                                .arg(linhas));
        q.Open();
        if (!mensagem.isEmpty())
            f.dialogs.answerMessage(mrOk);
        bool abortou = false;
        try {
            c.verificaSelecaoAutorizada(q);
        } catch (const EAbort &) {
            abortou = true;
        }
        // The message and the abort go together: a refused selection must do both, an accepted one
        // neither.
        QCOMPARE(abortou, !mensagem.isEmpty());
        QCOMPARE(f.dialogs.texts(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
    }

    // The selection check comes after the trade bills and before the slips. With the invoice in
    // situation D, the trade bill is still previewed, then the warning appears and the run aborts.
    void naoAutorizadaDepoisDasDuplicatas()
    {
        Documentos f;
        f.notaComDuplicata();
        f.db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'D' where id_nota_fiscal = 101"));
        // The answers are queued in the order the windows appear: first the preview, then the
        // warning.
        f.gravarPreviews(1);
        f.dialogs.answerMessage(mrOk);
        TF_eDoc &c = f.abrirNota(101);
        QCOMPARE(f.clicar(c), QStringLiteral("abort"));
        QCOMPARE(f.previews, QStringList{QStringLiteral("ppRpDuplicata:1")});
        // No GerenciarGeracaoBoleto call may follow, since the abort comes before the slips.
        QCOMPARE(f.janela.chamadas, QStringList{QStringLiteral("Q_Duplicata Empresa=1 Envia=0")});
        QCOMPARE(f.mensagens().size(), 1);
        // The blank after 9101 is part of the check: it shows that the list of refused notes ends
        // with this number.
        QVERIFY(f.mensagens().value(0).startsWith(QStringLiteral("w:Não é permitido a impressão dos Documentos da(s) nota(s) 9101 ")));
        // An abort has to clean up like a normal end: the key is empty and the global window
        // pointer is null again.
        QCOMPARE(chave(8), QString());
        QCOMPARE(F_eDocImpressaoBoleto, nullptr);
    }

    void titulosBaixados_data()
    {
        QTest::addColumn<QString>("baixa");  // titles settled
        QTest::addColumn<int>("titulos");
        QTest::addColumn<bool>("boletos");
        // One open title is enough for the slips; the message appears when none is open, and a
        // note without titles counts as such.
        QTest::newRow("abertos") << "none" << 2 << true;
        QTest::newRow("um aberto") << "one" << 2 << true;
        QTest::newRow("todos baixados") << "all" << 2 << false;
        QTest::newRow("sem títulos") << "none" << 0 << false;
    }
    void titulosBaixados()
    {
        QFETCH(QString, baixa);
        QFETCH(int, titulos);
        QFETCH(bool, boletos);
        Documentos f;
        // The arguments after the id are the situation, the charge species, the load list and the
        // number of titles to create.
        f.nota(101, QStringLiteral("A"), 10, 900, titulos);
        if (baixa == QLatin1String("all"))
            f.db->exec(QStringLiteral("update kaldo_fin.titulo_receber set data_baixa = current_date"));
        // Settles just one of the two titles, so the other keeps the note eligible.
        if (baixa == QLatin1String("one"))
            f.db->exec(QStringLiteral("update kaldo_fin.titulo_receber set data_baixa = current_date"
                                      " where sequencial_titulo_receber = 8011"));
        if (!boletos)
            f.dialogs.answerMessage(mrOk);
        TF_eDoc &c = f.abrirNota(101);
        // The message about settled titles does not abort: the click ends normally even when no
        // slip is generated.
        QCOMPARE(f.clicar(c), QString());
        QCOMPARE(f.janela.chamadas,
                 boletos ? QStringList{QStringLiteral("GerenciarGeracaoBoleto(2,1,0) Empresa=1 Envia=0 Global=1")}
                         : QStringList{});
        QCOMPARE(f.mensagens(), boletos ? QStringList{} : QStringList{QStringLiteral("w:") + kBaixados});
        if (boletos)
            QCOMPARE(f.janela.chaves.value(QStringLiteral("9")), QStringLiteral("701"));
        QCOMPARE(F_eDocImpressaoBoleto, nullptr);
    }

    void voucherECanhotosPendentes()
    {
        Documentos f;
        // Invoice 101 has the vouchers; 102, 103 and 104 sit on load list 902, so the pending
        // stubs must be found beyond the current load list.
        f.nota(101);
        f.nota(102, QStringLiteral("A"), 10, 902);
        f.nota(103, QStringLiteral("A"), 10, 902);
        f.nota(104, QStringLiteral("C"), 10, 902);
        // Each row drops out for one reason. Stubs: 101 has stub 77, 103 left two days ago against
        // a limit of five, 104 is cancelled, so 102 remains. Vouchers: 402 has option T and 403 is
        // already used, so 401 remains. The update to ten days must come before the one for 103,
        // which it would overwrite.
        f.db->exec(QStringLiteral(
            "insert into kaldo_ven.parametros (codigo_empresa, imprime_canhoto_pendente_fat, canhoto_pendente_dias)"
            "  values (1, 1, 5) on conflict (codigo_empresa) do update set imprime_canhoto_pendente_fat = 1,"
            "  canhoto_pendente_dias = 5;"
            "update kaldo_nfe.nota_fiscal set data_saida = current_date - 10;"
            "update kaldo_nfe.nota_fiscal set data_saida = current_date - 2 where id_nota_fiscal = 103;"
            "update kaldo_nfe.nota_fiscal set numero_canhoto = '77' where id_nota_fiscal = 101;"
            "insert into kaldo_mat.nota_entrada (id_nota_entrada, nota_entrada, serie, id_nota_fiscal)"
            "  values (3001, 401, '1', null), (3002, 402, '1', null), (3003, 403, '1', null);"
            "insert into kaldo_ven.boletim_ocorrencia (id_boletim_ocorrencia, id_nota_fiscal, opcao_devolucao,"
            "  id_nota_entrada, voucher_utilizado)"
            "  values (1, 101, 'C', 3001, 0), (2, 101, 'T', 3002, 0), (3, 101, 'C', 3003, 1);"
            "insert into kaldo.clausula_in (chave, numero) values (14, 900)"));
        // Two previews are expected, the vouchers first and the stub list second.
        f.gravarPreviews(2);
        TF_eDoc &c = f.abrirNota(101);
        QCOMPARE(f.clicar(c), QString());
        QCOMPARE(f.previews, (QStringList{QStringLiteral("ppVoucher:1"), QStringLiteral("ppRelatorio:1")}));
        // The pending stubs: the customer's invoices of at least five days
        // without stub, not cancelled (102 of the other load list).
        QCOMPARE(valores(c.Q_Relatorio, "id_nota_fiscal"), QStringLiteral("102"));
        c.QVoucher.Open();
        QCOMPARE(valores(c.QVoucher, "nota_entrada"), QStringLiteral("401"));
        // Key 14 was planted with 900 before the click and must come back unchanged.
        QCOMPARE(chave(14), QStringLiteral("900"));
    }

    // The counterpart of the previous test: with no voucher and no stub list to print, an empty
    // result must not open a preview.
    void semVoucherNemCanhotos()
    {
        Documentos f;
        f.nota(101);
        TF_eDoc &c = f.abrirNota(101);
        QCOMPARE(f.clicar(c), QString());
        QCOMPARE(f.previews, QStringList{});
        QCOMPARE(f.dialogs.pendingPlans(), 0);
    }

    // The country code decides which Documentos button the console uses, and with it which button
    // is checked at the end.
    void falhaDosBoletosLimpa_data()
    {
        QTest::addColumn<int>("pais");
        QTest::newRow("console") << 0;
        QTest::newRow("painel 5860") << 5860;
    }
    void falhaDosBoletosLimpa()
    {
        QFETCH(int, pais);
        Documentos f;
        f.db->exec(QStringLiteral("update kaldo.config_kaldo set codigo_pais_empresa = %1").arg(pais));
        // Without its planned answer the slip window fails, and the error has to reach clicar()
        // instead of being swallowed by the clean-up.
        f.respostaJanela.reset();
        f.nota(101);
        TF_eDoc &c = f.abrirNota(101);
        if (pais == 5860)
            f.dialogs.answerMessage(mrOk);  // the console's log line shows as a box there
        QCOMPARE(f.clicar(c), QStringLiteral("Falha da janela de boletos"));
        // The window was reached once, so the failure happened with the keys filled and the global
        // pointer set, the state the next checks want undone.
        QCOMPARE(f.janela.chamadas.size(), 1);
        for (int k : {7, 8, 9})
            QCOMPARE(chave(k), QString());
        QCOMPARE(F_eDocImpressaoBoleto, nullptr);
        // The button must be usable again after a failure, or the user could not retry.
        if (pais == 5860)
            QVERIFY(c.btnDocumentosImpressao->isEnabled());
        else
            QVERIFY(c.btnDocumentos->isEnabled());
    }

    void abaCTe()
    {
        Documentos f;
        // Both CT-e are selected through key 1, and only 11 has a freight letter. The 99 under key
        // 16 is a leftover that must be replaced, while the 5 under key 7 belongs to the notes and
        // must survive.
        f.db->exec(QStringLiteral(
            "insert into kaldo_fis.cte (id_cte, serie, especie, numero_documento, codigo_empresa, situacao, forma_emissao)"
            "  values (11, '1', 'CTe', 511, 1, 'A', 1), (12, '1', 'CTe', 512, 1, 'A', 1);"
            "insert into kaldo_fis.cte_carta_frete (sequencial_carta_frete, id_cte, id_entidade_subcontratado)"
            "  values (111, 11, 40);"
            "insert into kaldo.clausula_in (chave, numero) values (1, 11), (1, 12), (16, 99), (7, 5)"));
        TF_eDoc &c = f.abrir(&TF_eDoc::TabSheetCTe);
        QString chave16, janela;
        bool global = false;
        // Runs while the window is open, the one moment when key 16 and the global pointer can be
        // observed; the checks follow after the click.
        f.dialogs.answerModal([&](QWidget &w) -> int {
            chave16 = chave(16);
            janela = w.objectName();
            global = F_eDocImpressaoDocumentos == &w;
            // The window printed letter 111: its entry note follows.
            c.Q_CartaFrete.Close();
            c.Q_CartaFrete.SQL.SetText(QStringLiteral("select 111 as sequencial_carta_frete, 11 as id_cte"));
            c.Q_CartaFrete.Open();
            // The entry note is expected below although the window is closed with cancel: what
            // counts is the letters in Q_CartaFrete, not the modal result.
            return int(mrCancel);
        });
        QCOMPARE(f.clicar(c), QString());
        QCOMPARE(janela, QStringLiteral("F_eDocImpressaoDocumentos"));
        QVERIFY(global);
        QCOMPARE(chave16, QStringLiteral("11,12"));
        QCOMPARE(F_eDocImpressaoDocumentos, nullptr);
        // Widgets released with deleteLater() live until the event loop handles the request, so it
        // is delivered by hand before looking for windows left over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int vivas = 0;
        for (QWidget *w : QApplication::allWidgets())
            vivas += qobject_cast<TF_eDocImpressaoDocumentos *>(w) != nullptr;
        QCOMPARE(vivas, 0);
        // Exactly one entry note for letter 111: neither missing nor created twice.
        QCOMPARE(f.db->scalar(QStringLiteral("select count(*) from kaldo_mat.nota_entrada where sequencial_carta_frete = 111"))
                     .toInt(),
                 1);
        QCOMPARE(f.janelasCriadas, 0);
        QCOMPARE(chave(7), QStringLiteral("5"));
        QVERIFY(c.btnDocumentos->isEnabled());
    }

private:
    // Joins one column over the whole query, as in "401,402"; an empty query gives an empty text.
    // The query must be open, and its cursor is left at the end.
    static QString valores(TQuery &q, const char *coluna)
    {
        QStringList v;
        for (q.First(); !q.Eof(); q.Next())
            v << q.FieldByName(QString::fromLatin1(coluna)).AsString();
        return v.join(QLatin1Char(','));
    }
};

// The class is declared in a .cpp file, so the output of moc for it has to be included below,
// after the class.
QTEST_MAIN(TestDocumentosFinanceiros)
#include "tst_documentosfinanceiros.moc"
