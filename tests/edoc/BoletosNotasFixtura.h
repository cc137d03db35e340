/*
 * Fixtura installs process-wide replacements for the slip window, the registration client, the
 * wait and the checkout client, seeds the database and opens the console on it. The window and
 * checkout hooks are factories: each object they build keeps a reference to a list or record owned
 * by Fixtura, so notes outlive the object that wrote them. A test adds invoices with nota(),
 * scripts the answers, calls abrir() and then drives the console; notaCorrente(), romaneios() and
 * log() need the console that abrir() creates. The destructor takes the console down and removes
 * the hooks, as they point into the fixture.
 */
#pragma once
// The console with the slip and payment services of invoicing replaced by
// recorders: a slip window and a registration client that note their
// arguments and the KALDO.CLAUSULA_IN keys at the moment of the call,
// write a line into the log they are handed and answer, fail or raise as
// scripted; a checkout client with scripted answers per order. The data:
// company 1, bank 1 with its default account 500 (remittance kind set per
// test), collection species 10 ('CO') and 20 (card 'CA'), invoices with
// their exit notes, titles and load lists.
#include "edoc/U_eDoc.h"
#include "edoc/core/JanelaBoletoEdoc.h"
#include "edoc/core/PlugBoletoEdoc.h"
#include "edoc/core/SelecaoEdoc.h"
#include "framework/core/U_RotinasBD.h"
#include "integrations/core/ClienteCheckoutCartao.h"
#include "platform/core/Espera.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QHash>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <memory>
#include <optional>

namespace BoletosNotas {

// The values under a key as the console's session sees them, "a,b,c".
inline QString chave(int k)
{
    TQuery q;
    // string_agg gives null over no rows, and coalesce turns that into '', so an unused key reads
    // as an empty string. Duplicates are kept: rows 7, 7 and 12 read "7,7,12". The cast to bigint
    // keeps decimals out of the text.
    q.SQL.SetText(QStringLiteral("select coalesce(string_agg(cast(cast(numero as bigint) as text), ',' order by numero), '')"
                                 " as v from kaldo.clausula_in where chave = :k"));
    q.ParamByName(QStringLiteral("k")).SetAsInteger(k);
    q.Open();
    return q.FieldByName(QStringLiteral("v")).AsString();
}

// The colour of the first log line holding the text; invalid when none does.
inline QColor cor(const QTextEdit &log, const QString &texto)
{
    // Only the first fragment of the line is looked at, so a line in several colours reports the
    // one it starts with. A line written with no colour of its own reports black, the colour of a
    // default brush; an invalid colour therefore means the text was not found.
    for (QTextBlock b = log.document()->begin(); b.isValid(); b = b.next())
        if (b.text().contains(texto))
            return b.begin().fragment().charFormat().foreground().color();
    return {};
}
// For comparing with what cor() returns, which needs the exact components: this green is 0,128,0,
// while Qt::green is 0,255,0.
inline const QColor Verde(0, 128, 0), Vermelho(255, 0, 0);

// Kept apart from the object that fills it, since a slip window may be gone by the time the test
// reads its record. With several windows, chamadas goes on growing in call order.
struct Registro
{
    QStringList chamadas;  // what was called, with its arguments
    QHash<QString, QString> chaves;  // "7", "9"... at the first call
    void notarChaves()
    {
        // Only the first call takes the picture; keys changed between two calls do not show. A
        // test that needs them later has to clear chaves first.
        if (!chaves.isEmpty())
            return;
        // Each key is entered even when it has no rows, so after the first pass the hash is never
        // empty and the guard above holds. A key outside this list is simply absent from chaves.
        for (int k : {7, 8, 9, 10, 12, 13, 14, 16})
            chaves.insert(QString::number(k), chave(k));
    }
};

class JanelaGravadora final : public TJanelaBoleto
{
public:
    // Belongs to the fixture and must outlive the window.
    Registro &r;
    std::optional<bool> resposta;  // nullopt: raises
    // Remembered so that the call lines show the value in force when the call came, which proves
    // whether the console set it beforehand.
    int envia = 0;
    // The stand-in trade bills: the notes under key 8, one line each on a
    // single page.
    TQuery duplicatas;
    TReport relatorioDuplicatas;
    explicit JanelaGravadora(Registro &reg, std::optional<bool> res) : r(reg), resposta(res)
    {
        // Only the text is set here. The rows are read when the query is opened, so they follow
        // what key 8 holds at that moment, not at construction.
        duplicatas.SQL.SetText(QStringLiteral("select cast(numero as bigint) as sequencial_nota_saida from kaldo.clausula_in"
                                              " where chave = 8 order by numero"));
        relatorioDuplicatas.Name = QStringLiteral("ppRpDuplicata");
        relatorioDuplicatas.Units = TReportUnits::utMillimeters;
        relatorioDuplicatas.Page.SetPaperName(QStringLiteral("A4"));
        relatorioDuplicatas.DataPipeline = QStringLiteral("ppBDEPpDuplicata");
        // The pipeline is registered under the same name the report was given as DataPipeline. It
        // points at duplicatas, which is declared before the report and so is destroyed after it;
        // keep that order of members.
        relatorioDuplicatas.SetPipeline(relatorioDuplicatas.DataPipeline, &duplicatas);
        TReportBand &banda = relatorioDuplicatas.AddBand(TBandKind::Detail, QStringLiteral("ppDetailBand1"));
        // In the millimetres chosen above: a band 6 high around a field 5 high leaves 1 mm between
        // two notes.
        banda.Height = 6;
        TReportElement &e = banda.Add(TElementKind::DBText, QStringLiteral("ppDBTextNota"));
        e.Left = 0, e.Top = 0, e.Width = 60, e.Height = 5;
        e.DataField = QStringLiteral("sequencial_nota_saida");
    }
    TQuery &QueryDuplicata() override
    {
        // Asking for the query is itself the recorded event, so every access adds a line to
        // chamadas; RelatorioDuplicata() leaves no trace.
        r.notarChaves();
        r.chamadas << QStringLiteral("Q_Duplicata Empresa=%1 Envia=%2").arg(Empresa).arg(envia);
        return duplicatas;
    }
    TReport &RelatorioDuplicata() override { return relatorioDuplicatas; }
    void SetEnviaBoletoApenasSeNaoExistir(int v) override { envia = v; }
    int EnviaBoletoApenasSeNaoExistir() const override { return envia; }
    bool GerenciarGeracaoBoleto(TOperacaoBoleto op, bool enviar, bool somente) override
    {
        // The keys and the call are noted before anything can raise, so a scripted failure still
        // leaves its record.
        r.notarChaves();
        // The operation and the flags print as numbers. A call with operation 2, enviar true and
        // somente false for company 1 reads "GerenciarGeracaoBoleto(2,1,0) Empresa=1 Envia=0
        // Global=1", where Global=1 says that F_eDocImpressaoBoleto pointed to this very window
        // during the call.
        r.chamadas << QStringLiteral("GerenciarGeracaoBoleto(%1,%2,%3) Empresa=%4 Envia=%5 Global=%6")
                          .arg(int(op))
                          .arg(enviar)
                          .arg(somente)
                          .arg(Empresa)
                          .arg(envia)
                          .arg(F_eDocImpressaoBoleto == this);
        // The global console is null until abrir() has run and again during the teardown.
        if (F_eDoc)
            F_eDoc->exibirLog(QStringLiteral("janela: boletos gerados"), clBlack);
        // Raising after the log line lets a test check that the earlier log text survives the
        // failure.
        if (!resposta)
            throw Exception(QStringLiteral("Falha da janela de boletos"));
        return *resposta;
    }
};

// One instance lives in the fixture and is installed by pointer, so its record and its script can
// be changed at any time, unlike a slip window, which copies its answer when built.
class PlugBoletoGravador final : public PlugBoletoEdoc
{
public:
    Registro r;
    bool falhaInclusao = false;
    bool contarSomente = false;  // only count the rows, reading nothing more
    int linhas = 0;
    QStringList titulos;  // SEQUENCIAL_TITULO_RECEBER:NUMERO_TITULO_BANCO of the registration's rows
    QStringList notasBanco;  // OBSERVACAO_BOLETO of each row, as the bank-note query gives it
    void IncluirBoletosPlugBoleto(TDataSet &t, TDataSet &obs, QTextEdit *progresso) override
    {
        // Leaves before the key snapshot, the call record, the log line and the scripted failure:
        // in this mode linhas is the only thing that changes, and falhaInclusao has no effect.
        if (contarSomente) {
            linhas = t.RecordCount();
            return;
        }
        r.notarChaves();
        t.First();
        while (!t.Eof()) {
            titulos << t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString() + QLatin1Char(':')
                           + t.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString();
            // Closed and opened again after each move, so that the note query runs anew for the
            // title that is now current; otherwise the later rows would repeat the result of the
            // first.
            obs.Close();
            obs.Open();
            // A title without a note still adds an entry, a null string, which keeps notasBanco[i]
            // paired with titulos[i].
            notasBanco << (obs.IsEmpty() ? QString() : obs.FieldByName(QStringLiteral("OBSERVACAO_BOLETO")).AsString());
            t.Next();
        }
        // Gives 1 only when the log handed over is the console's own RichProgresso; a null log or
        // another widget gives 0.
        r.chamadas << QStringLiteral("Incluir(%1)").arg(progresso && F_eDoc && progresso == F_eDoc->RichProgresso);
        if (progresso)
            progresso->append(QStringLiteral("plugboleto: incluídos"));
        // Raised once the rows have been read and the call noted, like a service that fails after
        // taking the request.
        if (falhaInclusao)
            throw Exception(QStringLiteral("Serviço de registro fora do ar"));
    }
    void GerarBoletosPlugBoleto(TDataSet &t, const QString &s, const QString &j, const QString &tela) override
    {
        // A null j is written as "null" so that it can be told from an empty one. The three texts
        // go into a single arg() call, which fills them together, so a percent sign inside one is
        // not taken for a marker.
        r.chamadas << QStringLiteral("Gerar(%1,%2,%3,%4)").arg(t.RecordCount()).arg(s, j.isNull() ? "null" : j, tela);
    }
    void ImprimirBoletosPlugBoleto(TDataSet &t, const QString &acao, const QString &pasta, QTextEdit *p) override
    {
        // The last figure is 1 when a log was passed and 0 for null; nothing is written to that
        // log.
        r.chamadas << QStringLiteral("Imprimir(%1,%2,%3,%4)").arg(t.RecordCount()).arg(acao, pasta).arg(p != nullptr);
    }
};

// Scripted checkout answers by order; "raise" raises.
class CheckoutGravador final : public ClienteCheckoutCartao
{
public:
    // The fixture's list, shared by all the clients the factory builds, so queries and captures
    // stay in one sequence.
    QStringList &chamadas;
    QHash<QString, QString> consulta, captura;
    // The scripts are copied in: a change to the fixture's hashes reaches only clients created
    // afterwards.
    CheckoutGravador(QStringList &c, QHash<QString, QString> co, QHash<QString, QString> ca)
        : chamadas(c), consulta(std::move(co)), captura(std::move(ca)) {}
    QString responder(const QHash<QString, QString> &h, const QString &pedido)
    {
        // An order with no script answers "OK", so a test lists only the orders that should behave
        // otherwise.
        const QString r = h.value(pedido, QStringLiteral("OK"));
        if (r == QLatin1String("raise"))
            throw Exception(QStringLiteral("Checkout indisponível"));
        return r;
    }
    QString ConsultarPagamentoCheckoutOrderNumber(const QString &p, QString &) override
    {
        // Noted before answering, so an order scripted to raise still appears. The second
        // parameter is left untouched.
        chamadas << QStringLiteral("consulta ") + p;
        return responder(consulta, p);
    }
    QString CapturarTransacao(const QString &p, QString &) override
    {
        chamadas << QStringLiteral("captura ") + p;
        return responder(captura, p);
    }
};

// The installed lambdas hold the address of this object, so it has to stay where it was built; the
// unique_ptr member and the declared destructor already rule out copying and moving.
struct Fixtura
{
    // Declared first and therefore destroyed last, after the dialogs and the recorders.
    std::unique_ptr<DbFixture> db = std::make_unique<DbFixture>();
    ScriptedDialogs dialogs;
    Registro janela;
    // Read each time a window is created, so it must be set before the action that opens one. True
    // or false is the answer and nullopt makes the window raise.
    std::optional<bool> respostaJanela = true;
    int janelasCriadas = 0;
    PlugBoletoGravador plug;
    QList<int> esperas;
    QStringList checkout;
    QHash<QString, QString> consulta, captura;
    // Null until abrir(); freed by the destructor, not by the test.
    TF_eDoc *console = nullptr;

    Fixtura()
    {
        db->dataBase();
        JanelaBoletoEdoc::Install([this] {
            ++janelasCriadas;
            return std::make_unique<JanelaGravadora>(janela, respostaJanela);
        });
        PlugBoletoEdoc::Install(&plug);
        // The wait returns at once and only its length in milliseconds is noted, so retries cost
        // the test no time.
        DefineEspera([this](int ms) { esperas << ms; });
        ClienteCheckoutCartao::Install([this] { return std::make_unique<CheckoutGravador>(checkout, consulta, captura); });
        // The two banks are opposites: bank 1 has its own note and account 500 does not use an
        // account note, while bank 756 has none and account 501 uses 'Nota da conta'. Species 11
        // is approved for account 500 only, species 10 for both. Load list 901 has 900 as its
        // master; 902 stands alone. Company rows that already exist are kept as they are.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, cep, cidade, uf, endereco, numero, bairro)"
            "  values (1, 'Frigorífico Um', '12345678000195', '01001000', 'São Paulo', 'SP', 'Rua A', '10', 'Centro'),"
            "         (2, 'Filial Dois', '12345678000276', '', 'Campinas', 'SP', '', '', '') on conflict do nothing;"
            "insert into kaldo_fin.banco (codigo_banco, nome_banco, sequencial_conta_corrente, local_pagamento,"
            "  numero_documento_boleto, tipo_numeracao_boleto, codigo_empresa_banco, digito_empresa_banco, observacao_boleto)"
            "  values (1, 'Banco Um', 500, 'Pagável em qualquer banco', null, 'C', '999', '9', 'Nota do banco'),"
            "         (756, 'Cooperativa', 501, 'Cooperativa', 'P', 'B', '4321', '7', null);"
            "insert into kaldo_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, codigo_empresa, numero_conta,"
            "  digito, nome, codigo_cedente, digito_cedente, tipo_remessa, tipo_impressao_plugboleto, utiliza_observacao_boleto,"
            "  observacao_boleto, imprime_endereco_cedente, cip, boleto_responsabilidade)"
            "  values (500, 1, 1, '12345', '6', 'Conta Um', '777', '1', 'SM', 3, 0, null, 0, null, null),"
            "         (501, 756, 2, '55555', '0', 'Conta Coop', '888', '2', 'SM', null, 1, 'Nota da conta', 1, '123', 'C');"
            "insert into kaldo_fin.carteira (codigo_carteira, carteira_impressao, especie_boleto, tipo_cobranca_carteira,"
            "  dias_protesto) values ('CR', '109', 'DM', null, 5);"
            "insert into kaldo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_carteira,"
            "  impressao_vencimento_fat, multa, percentual_mora_diaria)"
            "  values (10, 'Boleto', 'CO', 'CR', null, 2, 3), (11, 'Boleto original', 'CO', 'CR', 'O', 2, 3),"
            "         (20, 'Cartão', 'CA', null, null, null, null), (30, 'Cheque', 'CH', null, null, null, null);"
            "insert into kaldo_fin.homologacao_boleto (id_especie_cobranca, sequencial_conta_corrente, homologado)"
            "  values (10, 500, 1), (11, 500, 1), (10, 501, 1);"
            "insert into kaldo_fin.cliente (codigo_cliente, id_entidade, razao_social, cgc, tipo_pessoa, endereco, numero,"
            "  bairro, cep) values (60, 60, 'Cliente Sessenta', '11.222.333/0001-81', 'J', 'Rua Principal', '5', 'Vila',"
            "  '13000-000');"
            "insert into kaldo_ven.romaneio (sequencial_romaneio, sequencial_romaneio_mestre)"
            "  values (900, null), (901, 900), (902, null)"));
    }

    ~Fixtura()
    {
        if (console) {
            // Cleared before the console is freed, so that code run during its destruction finds
            // no global console. Freeing it here, in the body, also means the database member
            // still exists.
            F_eDoc = nullptr;
            console->Free();
        }
        // The factories and the wait capture this fixture, and the plug is one of its members;
        // left installed, they would dangle for the next test.
        JanelaBoletoEdoc::Install({});
        PlugBoletoEdoc::Install(nullptr);
        DefineEspera({});
        ClienteCheckoutCartao::Install({});
    }

    // An invoice with its exit note (600 + id) in load list romaneio, its
    // order (800 + id) of the given species, and `titulos` titles
    // 7000 + id * 10 + k of species 10 on bank 1.
    void nota(int id, const QString &situacao = QStringLiteral("A"), int especiePedido = 10, int romaneio = 900,
              int titulos = 1, int empresa = 1)
    {
        // For id 3 with two titles: order 803, note 603, titles 7031 and 7032 worth 100.55 and
        // 200.55, due on 2027-01-06 and 2027-01-07. An empty situacao is stored as null, and
        // titulos 0 makes no titles. Keep to ten titles when ids are consecutive: the eleventh of
        // id 1 would be 7021, the first of id 2. The arg() calls must follow the marker numbers,
        // since each fills the lowest one left.
        db->exec(QStringLiteral(
                     "insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, sequencial_romaneio,"
                     "  codigo_cliente, id_especie_cobranca) values (800 + %1, 5000 + %1, %5, %4, 60, %3);"
                     "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, serie, especie, numero_documento,"
                     "  situacao, forma_emissao, id_entidade_dest, valor_total)"
                     "  values (%1, %5, '1', 'NFe', 9000 + %1, nullif('%2', ''), 1, 60, 150);"
                     "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido,"
                     "  sequencial_nota_saida, nota_saida, codigo_empresa, id_especie_cobranca, codigo_cliente)"
                     "  values (%1, %4, 800 + %1, 600 + %1, 9000 + %1, %5, %3, 60);"
                     "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,"
                     "  numero_titulo, data_emissao, data_vencimento, data_vencimento_original, valor, multa, codigo_banco,"
                     "  id_especie_cobranca)"
                     " select 7000 + %1 * 10 + k, %5, 60, 'T%1-' || k, date '2026-12-01', date '2027-01-05' + k,"
                     "        date '2027-01-01', 100 * k + 0.55, 2, 1, 10 from generate_series(1, %6) k;"
                     "insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida,"
                     "  sequencial_pedido)"
                     " select 7000 + %1 * 10 + k, 600 + %1, 800 + %1 from generate_series(1, %6) k")
                     .arg(id)
                     .arg(situacao)
                     .arg(especiePedido)
                     .arg(romaneio)
                     .arg(empresa)
                     .arg(titulos));
    }

    // The console with only `aba` among the document tabs shown.
    TF_eDoc &abrir(QWidget *TF_eDoc::*aba = &TF_eDoc::TabSheetNFe)
    {
        // Call it once per fixture, since the destructor frees only the console stored here.
        console = TForm::Create<TF_eDoc>();
        F_eDoc = console;
        // The load-list tab's own set-up (the manager's settings) is not
        // under test.
        std::optional<QSignalBlocker> semTroca;
        // The optional keeps the signals blocked until this method returns, and only for the
        // load-list tab; with the others the page control signals as usual.
        if (console->*aba == console->TabSheetRomaneio)
            semTroca.emplace(console->PageControl1);
        for (QWidget *t : {console->TabSheetNFe, console->TabSheetCTe, console->TabSheetNFSe, console->TabSheetRomaneio,
                           console->TabSheetOrdemCompra, console->TabSheetViagem, console->TabSheetMDFe})
            console->SetTabVisible(t, t == console->*aba);
        // Comes after the loop, so it replaces whatever page was left current when tabs were
        // hidden.
        console->SetActivePage(console->*aba);
        return *console;
    }

    // The NF-e tab's current invoice.
    void notaCorrente(int id)
    {
        // The result has one row and this single column, whether or not nota() created the
        // invoice.
        console->Q_NFe.Close();
        console->Q_NFe.SQL.SetText(QStringLiteral("select cast(%1 as bigint) as id_nota_fiscal").arg(id));
        console->Q_NFe.Open();
    }

    // The load lists the load-list tab shows.
    void romaneios(const QList<int> &ids)
    {
        QStringList v;
        for (int id : ids)
            v << QString::number(id);
        console->Q_Romaneio.Close();
        // Needs at least one id, as an empty "in ()" is a syntax error in PostgreSQL. Ids without
        // a load list are dropped silently, and sel 0 leaves each row unticked.
        console->Q_Romaneio.SQL.SetText(QStringLiteral("select sequencial_romaneio, 0 as sel from kaldo_ven.romaneio"
                                                       " where sequencial_romaneio in (%1) order by 1")
                                            .arg(v.join(QLatin1Char(','))));
        console->Q_Romaneio.Open();
    }

    // The send's selection of the invoices, as the NF-e tab's query has it.
    std::unique_ptr<TQuery> selecao(const QList<int> &ids)
    {
        QStringList v;
        for (int id : ids)
            v << QString::number(id);
        auto q = std::make_unique<TQuery>();
        // Takes at least one id, like romaneios(). The digitable line is worked out by the
        // database function when the query opens, so titles have to be in place before this call.
        q->SQL.SetText(QStringLiteral("select nf.id_nota_fiscal, nf.situacao,"
                                      " kaldo_nfe_pkg_nota_fiscal.linha_digitavel_nota(nf.id_nota_fiscal) linha_digitavel"
                                      " from kaldo_nfe.nota_fiscal nf where nf.id_nota_fiscal in (%1) order by 1")
                           .arg(v.join(QLatin1Char(','))));
        q->Open();
        return q;
    }

    // An empty log gives a list with one empty string, not an empty list.
    QStringList log() const { return console->RichProgresso->toPlainText().split(QLatin1Char('\n')); }
};

} // namespace BoletosNotas
