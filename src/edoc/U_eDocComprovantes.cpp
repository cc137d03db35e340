// TF_eDoc: the delivery receipts of the selected invoices (sheets of
// thirteen items with their titles, totals and receipt sentence, and the
// slaughter traceability of their orders) and the stub list with each
// invoice's access key as a bar code; both started from the receipts dialog.
#include "edoc/U_eDoc.h"

#include "edoc/RelatoriosConsole.h"
#include "edoc/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/core/Comprovantes.h"
#include "edoc/core/SelecaoEdoc.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"
#include "printing/core/LayoutsImpressao.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QToolButton>

namespace {

// The item line's band, the invoice footer below the items, and what the
// last sheet of an invoice shows instead of the continuation mark.
const QString kBandaItem = QStringLiteral("ppDetailBand10");
// Three handlers work on this band: the sheet's detail resets its height, each printed item lowers
// it, and its own BeforePrint reopens the totals.
const QString kRodapeNota = QStringLiteral("ppGroupFooterBand4");
const QString kRodapePagina = QStringLiteral("ppFooterBand5");
// Shown or hidden together in ppDetailBand8BeforePrint, always opposite to ppLabelContinua.
const char *const kTotaisFolha[] = {"ppLabelItens", "ppDBTextItens", "ppDBTextTotalVolumes", "ppDBTextTotalPeso",
                                    "ppDBTextTotalValor"};
// The invoice footer's height before the sheet's items take theirs from it
// (the layout is drawn in inches).
constexpr double kAlturaRodapeNota = 1.8954;

// Reads a field of the current row, or gives a null QVariant when the query has no rows. Callers
// lean on that: toInt() then yields 0, toString() an empty text, and a query parameter becomes
// null.
QVariant campo(TQuery &q, const char *nome)
{
    return q.IsEmpty() ? QVariant() : q.FieldByName(QString::fromLatin1(nome)).Value();
}

} // namespace

// Gives the queries their SQL, then loads each layout before its pipelines and band handlers are
// attached, because BandaLayout looks the bands up by name in the loaded report.
void TF_eDoc::criarComponentesComprovantes()
{
    Q_ComprovanteQuebra.SQL.SetText(ComprovanteSql::ComprovanteQuebra());
    Q_Comprovante.SQL.SetText(ComprovanteSql::Comprovante());
    Q_ComprovanteTitulos.SQL.SetText(ComprovanteSql::ComprovanteTitulos());
    Q_ComprovanteTotal.SQL.SetText(ComprovanteSql::ComprovanteTotal());
    Q_ComprovanteRastreabilidade.SQL.SetText(ComprovanteSql::ComprovanteRastreabilidade());
    Q_Canhotos.SQL.SetText(ComprovanteSql::Canhotos());
    Q_Canhotos.AfterOpen = [this](TDataSet &) { Q_CanhotosAfterOpen(); };
    Q_DocumentoSemValidadeFiscal.SQL.SetText(ComprovanteSql::DocumentoSemValidadeFiscal());

    CarregaLayoutImpressao(ppComprovante, QStringLiteral("ppComprovante"));
    for (auto [nome, q] : {std::pair{"Q_ComprovanteQuebra", &Q_ComprovanteQuebra}, std::pair{"Q_Comprovante", &Q_Comprovante},
                           std::pair{"Q_ComprovanteTitulos", &Q_ComprovanteTitulos},
                           std::pair{"Q_ComprovanteTotal", &Q_ComprovanteTotal},
                           std::pair{"Q_ComprovanteRastreabilidade", &Q_ComprovanteRastreabilidade}})
        ppComprovante.SetPipeline(QString::fromLatin1(nome), q);
    // Both flags describe a single run of the report and would otherwise carry over from the
    // previous one. The first picks the copy label in ppDetailBand8BeforePrint, the second the
    // page footer after the summary.
    ppComprovante.BeforePrint = [this](TReport &) {
        m_detalheComprovanteImpresso = false;
        m_rastreabilidadeComLinhas = false;
    };
    BandaLayout(ppComprovante, QStringLiteral("ppTitleBand4")).BeforePrint = [this](TReportBand &b) { ppTitleBand4BeforePrint(b); };
    BandaLayout(ppComprovante, QStringLiteral("ppDetailBand8")).BeforePrint = [this](TReportBand &) { ppDetailBand8BeforePrint(); };
    // Hooked after printing, not before, so that the height taken from the invoice footer is that
    // of an item already on the sheet.
    BandaLayout(ppComprovante, kBandaItem).AfterPrint = [this](TReportBand &b) { ppDetailBand10AfterPrint(b); };
    BandaLayout(ppComprovante, kRodapeNota).BeforePrint = [this](TReportBand &) { ppGroupFooterBand4BeforePrint(); };
    BandaLayout(ppComprovante, QStringLiteral("ppSummaryBand5")).BeforePrint = [this](TReportBand &b) { ppSummaryBand5BeforePrint(b); };
    BandaLayout(ppComprovante, QStringLiteral("ppSummaryBand5")).AfterPrint = [this](TReportBand &) { ppSummaryBand5AfterPrint(); };
    BandaLayout(ppComprovante, QStringLiteral("ppGroupHeaderBand7")).BeforePrint = [this](TReportBand &) { ppGroupHeaderBand7BeforePrint(); };

    CarregaLayoutImpressao(ppCanhotos, QStringLiteral("ppCanhotos"));
    ppCanhotos.SetPipeline(QStringLiteral("Q_Canhotos"), &Q_Canhotos);

    connect(btnComprovante, &QAbstractButton::clicked, this, Guard([this] { btnComprovanteClick(); }));
}

// ---- the receipt buttons ------------------------------------------------------------

void TF_eDoc::btnComprovanteClick()
{
    // Any failure of the run ends it without a word.
    try {
        TQuery &selecao = selecionarNFe();
        if (selecao.IsEmpty()) {
            MessageDlg(tr("Nenhum Documento Selecionado para Impressão do Comprovante!"), TMsgDlgType::mtWarning, mbOK);
            return;
        }
        QStringList recusadas;
        QList<QVariant> notas;
        // The loop goes through the whole selection before deciding, so that a single warning can
        // list the numbers of all refused documents. Ids are collected for refused ones too, which
        // is harmless because any refusal returns before the list is handed on.
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const double id = selecao.FieldByName(QStringLiteral("id_nota_fiscal")).AsFloat();
            notas << selecao.FieldByName(QStringLiteral("id_nota_fiscal")).Value();
            if (ComprovanteRecusado(selecao.FieldByName(QStringLiteral("situacao")).AsString(),
                                    selecao.FieldByName(QStringLiteral("forma_emissao")).AsInteger(),
                                    geraDocumentoSemValidadeFiscal(id)))
                recusadas << selecao.FieldByName(QStringLiteral("numero_documento")).AsString();
        }
        // One refused document stops the whole run: with three selected and one refused, the
        // dialog does not open and none of the three is printed.
        if (!recusadas.isEmpty()) {
            MessageDlg(tr("Os Documentos %1 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!")
                           .arg(recusadas.join(QStringLiteral(", "))),
                       TMsgDlgType::mtWarning, mbOK);
            return;
        }
        // The receipts read the invoices the checks passed under key 1.
        EntregarSelecao(1, notas);
        // Key 13 gathers order numbers while the sheets print, so it has to start empty or orders
        // of an earlier run would remain in it.
        LimpaClausulaIn(13);
        TJanelaTemporaria<TF_eDoc_Impressao_Comprovantes> dialogo(&F_eDoc_Impressao_Comprovantes, this);
        if (dialogo->ShowModal() != mrOk)
            return;
        // Receipts go before the stub list because both use key 13. The stub list clears it and
        // leaves invoice ids there; in the opposite order those ids would be mixed with the order
        // numbers the receipts add.
        if (dialogo->cbxComprovanteEntrega->isChecked())
            imprimeComprovante(kItensFolhaComprovante, dialogo->vVisualiza);
        if (dialogo->cbxRelacaoCanhotos->isChecked())
            imprimeRelacaoCanhotos(dialogo->vVisualiza);
    } catch (const std::exception &) {
    }
}

// Runs once per selected invoice and closes the query after copying the value out, so no result
// set stays open between invoices.
int TF_eDoc::geraDocumentoSemValidadeFiscal(double id_nota_fiscal)
{
    ReabreConsulta(Q_DocumentoSemValidadeFiscal, QStringLiteral("id_nota_fiscal"), id_nota_fiscal);
    const int valor = Q_DocumentoSemValidadeFiscal.FieldByName(QStringLiteral("gera_doc_sem_validade_fiscal")).AsInteger();
    Q_DocumentoSemValidadeFiscal.Close();
    return valor;
}

// ---- delivery receipts --------------------------------------------------------------

void TF_eDoc::imprimeComprovante(int linhas, bool Visualiza)
{
    // Each row of this query is one sheet, with its invoice, its item range and its number among
    // the invoice's sheets; linhas is the number of items a sheet takes.
    ReabreConsulta(Q_ComprovanteQuebra, QStringLiteral("linhas"), linhas);
    if (Visualiza)
        MostraRelatorioConsole(*this, ppComprovante);
    else
        ImprimeRelatorioConsole(*this, ppComprovante);
}

// Prepares one sheet from the current row of Q_ComprovanteQuebra: its items and titles, the
// elements that depend on its position, and the starting height of the invoice footer.
void TF_eDoc::ppDetailBand8BeforePrint()
{
    TQuery &folha = Q_ComprovanteQuebra;
    const QVariant nota = campo(folha, "id_nota_fiscal");
    // This query takes three parameters, so it is closed, filled and opened by hand; the range
    // from inicio to fim limits it to the items of this sheet.
    Q_Comprovante.Close();
    Q_Comprovante.ParamByName(QStringLiteral("id_nota_fiscal")).SetValue(nota);
    Q_Comprovante.ParamByName(QStringLiteral("inicio")).SetValue(campo(folha, "inicio_selecao"));
    Q_Comprovante.ParamByName(QStringLiteral("fim")).SetValue(campo(folha, "fim_selecao"));
    Q_Comprovante.Open();

    // Kept in a member because ppSummaryBand5AfterPrint needs the last sheet's value again when it
    // decides on the page footer.
    m_reciboPagamento = campo(folha, "imprime_recibo_pgto_entrega").toInt();
    BandaLayout(ppComprovante, kRodapePagina).Visible = m_reciboPagamento == 1;
    const QVariant pedido = campo(folha, "sequencial_pedido");
    // A sheet without an order adds nothing to key 13, so no null gets into the list.
    if (!pedido.isNull())
        InsereClausulaIn(13, pedido);
    ReabreConsulta(Q_ComprovanteTitulos, QStringLiteral("ID_NOTA_FISCAL"), nota);

    // Sheet 1 of 2 compares 2 with 1, so it shows the continuation mark and hides the totals;
    // sheet 2 of 2 does the reverse. With an empty query both values are 0 and the sheet counts as
    // the last.
    const bool ultimaFolha = campo(folha, "quebra_final").toInt() == campo(folha, "quebra").toInt();
    ElementoLayout(ppComprovante, QStringLiteral("ppLabelContinua")).Visible = !ultimaFolha;
    for (const char *nome : kTotaisFolha)
        ElementoLayout(ppComprovante, QString::fromLatin1(nome)).Visible = ultimaFolha;

    ElementoLayout(ppComprovante, QStringLiteral("ppLabelVia")).Text =
        m_detalheComprovanteImpresso ? QStringLiteral("2a. Via") : QStringLiteral("1a. Via");
    m_detalheComprovanteImpresso = true;

    // The full height is restored for every sheet, since the item handler only ever lowers it;
    // without this the reductions of one sheet would carry over to the next.
    BandaLayout(ppComprovante, kRodapeNota).Height = kAlturaRodapeNota;
}

// Moves the printed item's height out of the footer, so items and footer together keep the same
// total height and the footer's end stays in place however many items there are.
void TF_eDoc::ppDetailBand10AfterPrint(TReportBand &band)
{
    TReportBand &rodape = BandaLayout(ppComprovante, kRodapeNota);
    // With items 0.2 high, three of them leave 1.8954 - 0.6 = 1.2954. Ten would give -0.1046, so
    // the result is held at zero.
    rodape.Height = std::max(0.0, rodape.Height - band.Height);
}

void TF_eDoc::ppTitleBand4BeforePrint(TReportBand &band)
{
    // The label is looked up in the band being printed and skipped when the layout does not have
    // it.
    if (TReportElement *e = band.FindElement(QStringLiteral("ppLabelFolha")))
        e->Text = campo(Q_ComprovanteQuebra, "quebra").toString();
    if (TReportElement *e = band.FindElement(QStringLiteral("ppLabelFolhaFinal")))
        e->Text = campo(Q_ComprovanteQuebra, "quebra_final").toString();
}

void TF_eDoc::ppGroupFooterBand4BeforePrint()
{
    // Reopened right before the footer prints, so the totals belong to the invoice of the current
    // sheet.
    ReabreConsulta(Q_ComprovanteTotal, QStringLiteral("id_nota_fiscal"), campo(Q_ComprovanteQuebra, "id_nota_fiscal"));
}

// The summary comes after the sheets, when key 13 already holds the orders they added.
// Traceability starts on a new page if it has rows; otherwise the band is hidden and forces no
// page.
void TF_eDoc::ppSummaryBand5BeforePrint(TReportBand &band)
{
    m_rastreabilidadeComLinhas = TemLinhas(Q_ComprovanteRastreabilidade);
    band.NewPage = m_rastreabilidadeComLinhas;
    band.Visible = m_rastreabilidadeComLinhas;
}

void TF_eDoc::ppSummaryBand5AfterPrint()
{
    // With payment receipts asked for and no traceability rows the page footer stays visible; with
    // rows it is hidden, even when m_reciboPagamento is 1.
    BandaLayout(ppComprovante, kRodapePagina).Visible = !m_rastreabilidadeComLinhas && m_reciboPagamento == 1;
}

void TF_eDoc::ppGroupHeaderBand7BeforePrint()
{
    PreencheLogotipo(*this, ppComprovante, QStringLiteral("ppImageLogoRastreabilidade"));
}

// ---- stub list ----------------------------------------------------------------------

void TF_eDoc::imprimeRelacaoCanhotos(bool Visualiza)
{
    // Key 13 changes its meaning here, from order numbers to the ids of the selected invoices, so
    // whatever the receipts left in it must go first.
    LimpaClausulaIn(13);
    for (Q_NFeSelecionada.First(); !Q_NFeSelecionada.Eof(); Q_NFeSelecionada.Next())
        InsereClausulaIn(13, Q_NFeSelecionada.FieldByName(QStringLiteral("id_nota_fiscal")).AsLargeInt());
    // Checked only after the ids are in place. An empty result ends quietly, with no message and
    // no blank report.
    if (!TemLinhas(Q_Canhotos))
        return;
    if (Visualiza)
        MostraRelatorioConsole(*this, ppCanhotos);
    else
        ImprimeRelatorioConsole(*this, ppCanhotos);
}

void TF_eDoc::Q_CanhotosAfterOpen()
{
    // The format belongs to the field object of the opened query, hence the AfterOpen hook; 1234.5
    // is shown with grouped thousands and two decimals.
    Q_Canhotos.FieldByName(QStringLiteral("valor_total")).DisplayFormat = QStringLiteral("#,0.00");
}
