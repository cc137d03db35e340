/*
 * Has the database record the accounting inconsistencies, shows them in a read-only grid with a
 * printable report, and then clears them. ProcessaInconsistenciaContabil drives the sequence:
 * record, create the window, open its query, show it modally only if there are rows, free it,
 * clean up. Grid and report read the same query, Q_Inconsistencia, so what is printed is what the
 * window lists. The cleanup also runs when creating or showing the window fails.
 */
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

#include "framework/core/DataHoraServidor.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/ReportPrint.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"
#include "platform/cxGridDBTableView.h"

#include <QToolButton>
#include <QVBoxLayout>

// Set only while ProcessaInconsistenciaContabil has its window alive, and returned to null when
// that window is freed.
TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// Gives each element a height of 4.5; the returned reference lets the caller set the text, field
// or font and override that height, as the title does.
TReportElement &texto(TReportBand &band, TElementKind kind, const QString &name, double left, double top, double width)
{
    auto &e = band.Add(kind, name);
    e.Left = left, e.Top = top, e.Width = width, e.Height = 4.5;
    return e;
}

// Runs a select for the effect of the function it calls; the result is discarded. Errors reach the
// caller as exceptions.
void executa(const QString &sql)
{
    TQuery q;
    q.SQL.SetText(sql);
    q.Open();
    q.Close();
}

// One transaction: the package's reset and the removal of this session's rows.
void limpaInconsistencias()
{
    // The result is dereferenced at once, so a database named Data_Base must already exist when
    // this is called.
    TDatabase &db = *TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    TTransaction transacao(db);
    executa(QStringLiteral("select kaldo_fis_pkg_inconsistencia_contabil.zera_inconsistencia() from dual"));
    TQuery apaga;
    apaga.SQL.SetText(QStringLiteral("delete from kaldo_fis.inconsistencia_contabilizacao"));
    apaga.ExecSQL();
    // Reached only when both the reset and the delete succeeded.
    transacao.Commit();
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *owner)
    : TF_Single_Form5(owner), Q_Inconsistencia(std::make_unique<TQuery>())
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(tr("Inconsistências Contábeis"));
    B_Imprime = ToolBar.AddButton(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));
    connect(B_Imprime, &QToolButton::clicked, this, Guard([this] { B_ImprimeClick(); }));

    // The grid shows descricao, the first 250 characters of the error, while the report prints
    // descricao_erro in full.
    Q_Inconsistencia->SQL.SetText(QStringLiteral(
        "select i.*, substr(i.descricao_erro, 1, 250) descricao from kaldo_fis.inconsistencia_contabilizacao i order by i.data, i.especie"));
    DS_Inconsistencia = new TDataSource(this);
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia.get());
    cxGrid1DBTableView1 = new TcxGridDBTableView(Client());
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->DataController.SetDataSource(DS_Inconsistencia);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), tr("Empresa"), 60);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("DATA"), tr("Data"), 120);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("CHAVE"), tr("Chave"), 200);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("ESPECIE"), tr("Espécie"), 70);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("DOCUMENTO"), tr("Documento"), 90);
    cxGrid1DBTableView1->AddColumn(QStringLiteral("DESCRICAO"), tr("Descrição"), 400);
    cxGrid1DBTableView1->OptionsData.SetEditing(false);
    auto *layout = new QVBoxLayout(Client());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1DBTableView1);
    resize(900, 420);

    Relatorio.Name = QStringLiteral("Relatorio");
    Relatorio.DataPipeline = QStringLiteral("Q_Relatorio");
    // The pipeline name must equal the one assigned to DataPipeline above, as that name is what
    // ties the report to the query.
    Relatorio.SetPipeline(QStringLiteral("Q_Relatorio"), Q_Inconsistencia.get());
    auto &cabecalho = Relatorio.AddBand(TBandKind::PageHeader, QStringLiteral("ppHeaderBand1"));
    cabecalho.Height = 30;
    auto &titulo = texto(cabecalho, TElementKind::Label, QStringLiteral("ppLabelTitulo"), 0, 1, 190);
    titulo.Text = tr("Relação Inconsistências Contabilização");
    titulo.Alignment = TReportAlignment::taCenter, titulo.Font.Bold = true, titulo.Font.Size = 12, titulo.Height = 7;
    texto(cabecalho, TElementKind::Label, QStringLiteral("ppLabelEmpresa"), 0, 10, 20).Text = tr("Empresa:");
    texto(cabecalho, TElementKind::Label, QStringLiteral("pplbEmpresa"), 20, 10, 120);
    texto(cabecalho, TElementKind::Label, QStringLiteral("ppLabelPeriodo"), 0, 16, 20).Text = tr("Período:");
    texto(cabecalho, TElementKind::Label, QStringLiteral("pplbPeriodo"), 20, 16, 120);
    // Each entry produces both the heading and the detail field, so the two stay aligned. Columns
    // are one unit apart: Chave starts at 51, is 45 wide and ends at 96, and the next starts at
    // 97. The last one ends at 134 + 56 = 190, the width of the title, so widening a column means
    // shifting those after it.
    const struct { const char *nome; const char *campo; double esquerda, largura; } colunas[] = {
        {QT_TR_NOOP("Empresa"), "CODIGO_EMPRESA", 0, 15}, {QT_TR_NOOP("Data"), "DATA", 16, 34},
        {QT_TR_NOOP("Chave"), "CHAVE", 51, 45}, {QT_TR_NOOP("Espécie"), "ESPECIE", 97, 15},
        {QT_TR_NOOP("Documento"), "DOCUMENTO", 113, 20}, {QT_TR_NOOP("Descrição"), "DESCRICAO_ERRO", 134, 56},
    };
    auto &detalhe = Relatorio.AddBand(TBandKind::Detail, QStringLiteral("ppDetailBand1"));
    detalhe.Height = 5;
    for (const auto &c : colunas) {
        auto &cab = texto(cabecalho, TElementKind::Label, QStringLiteral("ppLabel_") + QLatin1String(c.campo), c.esquerda, 24, c.largura);
        cab.Text = tr(c.nome), cab.Font.Bold = true;
        // Only the error text can exceed its column, so it alone is a memo that stretches over
        // several lines.
        const bool memo = QLatin1String(c.campo) == QLatin1String("DESCRICAO_ERRO");
        auto &d = texto(detalhe, memo ? TElementKind::DBMemo : TElementKind::DBText,
                        QStringLiteral("ppDB_") + QLatin1String(c.campo), c.esquerda, 0.5, c.largura);
        d.DataField = QLatin1String(c.campo);
        d.Stretch = memo;
    }
    auto &rodape = Relatorio.AddBand(TBandKind::PageFooter, QStringLiteral("ppFooterBand1"));
    rodape.Height = 8;
    texto(rodape, TElementKind::Label, QStringLiteral("ppLabelSistema"), 0, 2, 80).Text = QStringLiteral("Kaldo - Sistemas Corporativos - RB");
    texto(rodape, TElementKind::Label, QStringLiteral("ppLabelEmissao"), 100, 2, 16).Text = tr("Emissão:");
    texto(rodape, TElementKind::SystemVariable, QStringLiteral("ppSystemDate"), 116, 2, 25).Variable = TSystemVariable::PrintDate;
    texto(rodape, TElementKind::Label, QStringLiteral("ppLabelPagina"), 160, 2, 12).Text = tr("Pag.:");
    texto(rodape, TElementKind::SystemVariable, QStringLiteral("ppSystemPage"), 172, 2, 18).Variable = TSystemVariable::PageNumber;
    Relatorio.BeforePrint = [this](TReport &) { RelatorioBeforePrint(); };
}

// The query is a member and is destroyed before the grid, which is a child widget; detaching the
// grid keeps it from using the query after that.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    cxGrid1DBTableView1->DataController.SetDataSource(nullptr);
}

// Company and period are worked out once, when the window is created. Both ends of the period are
// the current date of the server, not of this machine.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QString hoje = DateToStr(DataHoraServidor().date());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

// Fills the header labels just before printing. The names must match those given in the
// constructor, because the element found is used without a check.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    Relatorio.FindElement(QStringLiteral("pplbEmpresa"))->Text = sEmpresaContabil;
    Relatorio.FindElement(QStringLiteral("pplbPeriodo"))->Text = sPeriodoContabil;
}

// The device is set on each click, so the report goes straight to the printer.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    Relatorio.DeviceType = QStringLiteral("Printer");
    PrintReport(Relatorio);
}

// Recording happens before the try, so if it fails the exception leaves at once, with no window
// and no cleanup.
void ProcessaInconsistenciaContabil()
{
    executa(QStringLiteral("select kaldo_fis_pkg_inconsistencia_contabil.grava_inconsistencia() from dual"));
    try {
        F_ProcessarContabilizacaoInconsistencia = TForm::Create<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
        // Frees the window when the try block ends, normally or by exception. Either way this
        // happens before limpaInconsistencias runs, so no open window is still reading the rows
        // being deleted.
        struct Libera
        {
            ~Libera()
            {
                if (F_ProcessarContabilizacaoInconsistencia)
                    F_ProcessarContabilizacaoInconsistencia->Free();
                F_ProcessarContabilizacaoInconsistencia = nullptr;
            }
        } libera;
        auto &janela = *F_ProcessarContabilizacaoInconsistencia;
        // Reopening makes the query read the rows just recorded, even if it was already open.
        janela.Q_Inconsistencia->Close();
        janela.Q_Inconsistencia->Open();
        if (!janela.Q_Inconsistencia->IsEmpty())
            janela.ShowModal();
    } catch (...) {
        // The rows are removed on failure too, and the original exception then continues to the
        // caller.
        limpaInconsistencias();
        throw;
    }
    limpaInconsistencias();
}
