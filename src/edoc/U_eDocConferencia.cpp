// TF_eDoc: the conference reports of documents the manager has not
// authorised (DANFE, NFS-e, DACTE and the manual CT-e), their queries, band
// handlers and the conference steps; installed as the console's
// ConferenciaEdoc when the module loads.
#include "edoc/U_eDoc.h"

#include "edoc/RelatoriosConsole.h"
#include "edoc/core/ConferenciaEdoc.h"
#include "edoc/core/ConferenciaRelatorios.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "printing/core/LayoutsImpressao.h"

#include <QCoreApplication>

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    // recusaCancelada is a free function with no tr() of its own; this struct lends it one in the
    // form's context.
    Q_DECLARE_TR_FUNCTIONS(TF_eDoc)
};

const QString kImagemLogoDanfe = QStringLiteral("ppImageLogo");
const QString kMarcaDagua[3] = {QStringLiteral("ppLabelMarca1"), QStringLiteral("ppLabelMarca2"),
                                QStringLiteral("ppLabelMarca3")};

// Gives the key for the sub-queries. An empty master query yields a null id instead of a field
// read without a row, and the sub-query is then reopened with that null.
QVariant idAtual(TQuery &q, const QString &campo)
{
    return q.IsEmpty() ? QVariant() : QVariant(q.FieldByName(campo).AsLargeInt());
}

// Reads the current row without checking that there is one, so callers must first make sure the
// query is open and has rows.
bool cancelada(TQuery &q)
{
    return q.FieldByName(QStringLiteral("situacao")).AsString() == QLatin1String("C");
}

// The refusal of a preview whose last selected note is cancelled while the
// company does not stamp cancelled notes.
void recusaCancelada(bool semTarja, bool notaCancelada)
{
    // Both conditions are needed to refuse: a cancelled note passes when the company stamps such
    // notes, and a note that is not cancelled passes in any case.
    if (!semTarja || !notaCancelada)
        return;
    MessageDlg(Textos::tr("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"), TMsgDlgType::mtWarning, mbOK);
    // Abort leaves by exception, so the caller never reaches the line that shows the report; the
    // user has already been told why.
    Abort();
}

// True only when an open selection has a current row whose nfe_tarja_cancelada is 0. A closed or
// empty selection gives false, and so never causes a refusal.
bool semTarja(TQuery &selecao)
{
    return selecao.Active() && !selecao.IsEmpty()
           && selecao.FieldByName(QStringLiteral("nfe_tarja_cancelada")).AsInteger() == 0;
}

// Lets code that knows only the ConferenciaEdoc interface start the conference steps. It holds no
// state: each call acts on the form it is given.
class ConferenciaConsole final : public ConferenciaEdoc
{
public:
    void reiniciaPaginaDacte(TF_eDoc &c) override { c.paginaDacte = 0; }
    void previewDacte(TF_eDoc &c, bool manual) override { c.previewConferenciaDacte(manual); }
    void previewDanfe(TF_eDoc &c) override { c.previewConferenciaDanfe(); }
    void previewNFSe(TF_eDoc &c) override { c.previewConferenciaNFSe(); }
    void imprimeDanfeCancelada(TF_eDoc &c) override { c.imprimeConferenciaDanfeCancelada(); }
};

ConferenciaConsole &conferenciaConsole()
{
    // Built on first use, so the pointer handed to Install during static initialisation refers to
    // a finished object, and it remains valid until the program ends.
    static ConferenciaConsole c;
    return c;
}

// The constant exists for its initialiser: Install runs while the module's statics are set up, and
// the comma operator then supplies the value true.
const bool conferenciaInstalada = (ConferenciaEdoc::Install(&conferenciaConsole()), true);

} // namespace

// Connects queries, layouts and handlers. Each layout is loaded before its bands and elements are
// looked up by name, since the handlers are attached to the loaded objects.
void TF_eDoc::criarComponentesConferencia()
{
    Q_DanfeConferencia.SQL.SetText(ConferenciaSql::DanfeConferencia());
    Q_DanfeConferenciaItem.SQL.SetText(ConferenciaSql::DanfeConferenciaItem());
    Q_DanfeConferenciaFatura.SQL.SetText(ConferenciaSql::DanfeConferenciaFatura());
    Q_DanfeConferenciaNFSe.SQL.SetText(ConferenciaSql::DanfeConferenciaNFSe());
    Q_DacteConferencia.SQL.SetText(ConferenciaSql::DacteConferencia());
    Q_DocDacte.SQL.SetText(ConferenciaSql::DocDacte());
    Q_ServicoDacte.SQL.SetText(ConferenciaSql::ServicoDacte());
    Q_DacteTransportador.SQL.SetText(ConferenciaSql::DacteTransportador());
    Q_DanfeConferenciaItem.AfterOpen = [this](TDataSet &) { Q_DanfeConferenciaItemAfterOpen(); };
    Q_DacteConferencia.AfterOpen = [this](TDataSet &) { Q_DacteConferenciaAfterOpen(); };
    logotipoEmpresa = [] { return LogotipoEmpresa(); };

    // The DANFE and NFS-e layouts share one items query and one invoices query. Each layout's own
    // band handlers reopen them for its current note, so their contents belong to whichever report
    // is printing.
    const auto itensEFaturas = [this](TReport &layout) {
        layout.SetPipeline(QStringLiteral("Q_DanfeConferenciaItem"), &Q_DanfeConferenciaItem);
        layout.SetPipeline(QStringLiteral("Q_DanfeConferenciaFatura"), &Q_DanfeConferenciaFatura);
    };

    CarregaLayoutImpressao(Relatorio, QStringLiteral("Relatorio"));
    Relatorio.SetPipeline(QStringLiteral("Q_DanfeConferencia"), &Q_DanfeConferencia);
    itensEFaturas(Relatorio);
    Relatorio.BeforePrint = [this](TReport &) { RelatorioBeforePrint(); };
    BandaLayout(Relatorio, QStringLiteral("ppGroupHeaderBand2")).BeforePrint = [this](TReportBand &) { ppGroupHeaderBand2BeforePrint(); };
    BandaLayout(Relatorio, QStringLiteral("ppDetailBand2")).BeforePrint = [this](TReportBand &) { ppDetailBand2BeforePrint(); };
    // Each note's pages carry the words of its own status.
    BandaLayout(Relatorio, QStringLiteral("ppHeaderBand2")).BeforePrint = [this](TReportBand &b) {
        // The status comes from the note being printed, not from the selection, so cancelled and
        // other notes can share one run. An empty query counts as not cancelled, which also keeps
        // cancelada from reading a missing row.
        const QStringList palavras = PalavrasMarcaDagua(!Q_DanfeConferencia.IsEmpty() && cancelada(Q_DanfeConferencia));
        for (int i = 0; i < 3; ++i)
            ElementoLayout(*b.Report(), kMarcaDagua[i]).Text = palavras.at(i);
    };
    // Formats the quantity with a mask chosen from the item's own row, so the decimals can differ
    // from item to item. With no row or a null quantity it returns early and the text stays as it
    // was received.
    ElementoLayout(Relatorio, QStringLiteral("ppDBTextQuantidade")).OnGetText = [this](TReportElement &, QString &texto) {
        TQuery &i = Q_DanfeConferenciaItem;
        if (i.IsEmpty() || i.FieldByName(QStringLiteral("quantidade")).IsNull())
            return;
        texto = FormatFloat(MascaraQuantidadeDanfe(i.FieldByName(QStringLiteral("origem")).AsString(),
                                                   i.FieldByName(QStringLiteral("emitente")).AsInteger(),
                                                   i.FieldByName(QStringLiteral("tipo_documento")).AsInteger(),
                                                   i.FieldByName(QStringLiteral("finalidade_emissao")).AsInteger(),
                                                   i.FieldByName(QStringLiteral("casa_decimal_quantidade_nfe")).AsInteger()),
                            i.FieldByName(QStringLiteral("quantidade")).AsFloat());
    };

    CarregaLayoutImpressao(RelatorioNFSe, QStringLiteral("RelatorioNFSe"));
    RelatorioNFSe.SetPipeline(QStringLiteral("Q_DanfeConferenciaNFSe"), &Q_DanfeConferenciaNFSe);
    itensEFaturas(RelatorioNFSe);
    RelatorioNFSe.BeforePrint = [this](TReport &) { RelatorioNFSeBeforePrint(); };
    BandaLayout(RelatorioNFSe, QStringLiteral("ppGroupHeaderBand9")).BeforePrint = [this](TReportBand &) { ppGroupHeaderBand9BeforePrint(); };
    BandaLayout(RelatorioNFSe, QStringLiteral("ppDetailBand19")).BeforePrint = [this](TReportBand &) { ppDetailBand19BeforePrint(); };
    // The text passed in is replaced by one worked out from the note's total.
    ElementoLayout(RelatorioNFSe, QStringLiteral("ppDBTextIBPT")).OnGetText = [this](TReportElement &, QString &texto) {
        texto = TextoTributosAproximados(Q_DanfeConferenciaNFSe.FieldByName(QStringLiteral("valor_total")).AsFloat());
    };

    // Holds what differs between the two DACTE layouts: the report and the names of three bands.
    // The report is held by reference, so the loop below sets up the form's own object and not a
    // copy.
    struct Dacte
    {
        TReport &layout;
        const char *nome, *cabecalho, *veiculos, *documentos;
    };
    // Both layouts get the same four queries and the same band handlers, so a change to one of
    // those handlers affects the ordinary and the manual CT-e alike.
    for (const Dacte &d : {Dacte{DacteConferencia, "DacteConferencia", "ppHeaderBand1", "ppDetailBand4", "ppDetailBand6"},
                           Dacte{ppRCT, "ppRCT", "ppHeaderBandRCT", "ppDetailBand4RCT", "ppDetailBand6RCT"}}) {
        CarregaLayoutImpressao(d.layout, QString::fromLatin1(d.nome));
        d.layout.SetPipeline(QStringLiteral("Q_DacteConferencia"), &Q_DacteConferencia);
        d.layout.SetPipeline(QStringLiteral("Q_DocDacte"), &Q_DocDacte);
        d.layout.SetPipeline(QStringLiteral("Q_ServicoDacte"), &Q_ServicoDacte);
        d.layout.SetPipeline(QStringLiteral("Q_DacteTransportador"), &Q_DacteTransportador);
        BandaLayout(d.layout, QString::fromLatin1(d.cabecalho)).BeforePrint = [this](TReportBand &b) { ppHeaderBand1BeforePrint(b); };
        BandaLayout(d.layout, QString::fromLatin1(d.veiculos)).BeforePrint = [this](TReportBand &) { ppDetailBand4BeforePrint(); };
        BandaLayout(d.layout, QString::fromLatin1(d.documentos)).BeforePrint = [this](TReportBand &b) { ppDetailBand6BeforePrint(b); };
    }
    DacteConferencia.BeforePrint = [this](TReport &) { DacteConferenciaBeforePrint(); };
    ppRCT.BeforePrint = [this](TReport &) { ppRCTBeforePrint(); };
}

// ---- logos --------------------------------------------------------------------

void TF_eDoc::RelatorioBeforePrint() { PreencheLogotipo(*this, Relatorio, kImagemLogoDanfe); }

void TF_eDoc::RelatorioNFSeBeforePrint() { PreencheLogotipo(*this, RelatorioNFSe, QStringLiteral("ppImageLogoNFSe")); }

// As the suite's layout has it: the DACTE's own logo comes with its header band.
void TF_eDoc::DacteConferenciaBeforePrint() { PreencheLogotipo(*this, Relatorio, kImagemLogoDanfe); }

void TF_eDoc::ppRCTBeforePrint() { PreencheLogotipo(*this, ppRCT, QStringLiteral("ppImageLogoRCT")); }

// ---- per-note and per-CT-e sub-queries -----------------------------------------

void TF_eDoc::ppDetailBand2BeforePrint()
{
    // Runs before the note's detail band prints, so the items nested in it are those of the
    // current note and not of the one before.
    ReabreConsulta(Q_DanfeConferenciaItem, QStringLiteral("id_nota_fiscal"), idAtual(Q_DanfeConferencia, QStringLiteral("id_nota_fiscal")));
}

void TF_eDoc::ppGroupHeaderBand2BeforePrint()
{
    // The invoices are loaded with the note's group header, apart from the items, which wait for
    // the detail band.
    ReabreConsulta(Q_DanfeConferenciaFatura, QStringLiteral("id_nota_fiscal"), idAtual(Q_DanfeConferencia, QStringLiteral("id_nota_fiscal")));
}

void TF_eDoc::Q_DanfeConferenciaItemAfterOpen() {}

void TF_eDoc::ppDetailBand19BeforePrint()
{
    // Reopens the same items query as the DANFE, but with the id taken from the NFS-e master;
    // using the DANFE's master here would bring the items of another report's note.
    ReabreConsulta(Q_DanfeConferenciaItem, QStringLiteral("id_nota_fiscal"),
            idAtual(Q_DanfeConferenciaNFSe, QStringLiteral("id_nota_fiscal")));
}

void TF_eDoc::ppGroupHeaderBand9BeforePrint()
{
    ReabreConsulta(Q_DanfeConferenciaFatura, QStringLiteral("id_nota_fiscal"),
            idAtual(Q_DanfeConferenciaNFSe, QStringLiteral("id_nota_fiscal")));
}

void TF_eDoc::ppHeaderBand1BeforePrint(TReportBand &band)
{
    PreencheLogotipo(*this, DacteConferencia, QStringLiteral("ppImageLogoDacte"));
    // Read once and used for both sub-queries, so documents and services always refer to the same
    // CT-e.
    const QVariant id = idAtual(Q_DacteConferencia, QStringLiteral("id_cte"));
    ReabreConsulta(Q_DocDacte, QStringLiteral("id_cte"), id);
    ReabreConsulta(Q_ServicoDacte, QStringLiteral("id_cte"), id);
    // The counter is raised before the text is made: previewConferenciaDacte leaves it at 0, so
    // the first header printed uses 1 and the next one 2.
    ++paginaDacte;
    // Searched in the band received, not in a named report, because this handler serves both DACTE
    // layouts; a band without the label is left alone.
    if (TReportElement *pagina = band.FindElement(QStringLiteral("ppLabelPagina")))
        pagina->Text = TextoPaginaDacte(paginaDacte);
}

void TF_eDoc::ppDetailBand4BeforePrint()
{
    // The carrier data waits for its own band and is not loaded with the header, yet it uses the
    // same id_cte.
    ReabreConsulta(Q_DacteTransportador, QStringLiteral("id_cte"), idAtual(Q_DacteConferencia, QStringLiteral("id_cte")));
}

void TF_eDoc::ppDetailBand6BeforePrint(TReportBand &band)
{
    // A document with an access key shows only the key; one without it shows the description and
    // the CNPJ instead. No row at all counts as having no key, so the two sets never appear
    // together.
    const bool semChave = Q_DocDacte.IsEmpty() || Q_DocDacte.FieldByName(QStringLiteral("nfe_chave_acesso")).AsString().isEmpty();
    for (const char *nome : {"ppDBTextDescNF", "ppDBTextRetiradaCNPJ"})
        if (TReportElement *e = band.FindElement(QString::fromLatin1(nome)))
            e->Visible = semChave;
    if (TReportElement *chave = band.FindElement(QStringLiteral("ppDBTextDescDocNFe")))
        chave->Visible = !semChave;
}

// Display formats are set on the fields of the opened query, so this runs after each opening.
// FindField gives null for a column the query does not have, and such a name in the list is
// skipped.
void TF_eDoc::Q_DacteConferenciaAfterOpen()
{
    for (const QString &campo : CamposValorDacte())
        if (TField *f = Q_DacteConferencia.FindField(campo))
            f->DisplayFormat = QStringLiteral("#,0.00");
}

// ---- conference steps ----------------------------------------------------------

void TF_eDoc::previewConferenciaDanfe()
{
    // With nothing to show the preview ends in silence, before the cancelled-note check has a
    // chance to warn.
    if (!TemLinhas(Q_DanfeConferencia))
        return;
    // Judged on the selection's current row: situacao "C" with nfe_tarja_cancelada 0 is refused,
    // while "C" with 1 is shown with the watermark of a cancelled note. The checks for an open,
    // filled selection come first because cancelada does not make them.
    recusaCancelada(semTarja(Q_NFeSelecionada), Q_NFeSelecionada.Active() && !Q_NFeSelecionada.IsEmpty()
                                                     && cancelada(Q_NFeSelecionada));
    MostraRelatorioConsole(*this, Relatorio);
}

void TF_eDoc::previewConferenciaNFSe()
{
    if (!TemLinhas(Q_DanfeConferenciaNFSe))
        return;
    // Here the status is read from the report's own query, unlike the DANFE preview, so the cursor
    // is put on the first row first. Only the company's stamp setting comes from the selection.
    Q_DanfeConferenciaNFSe.First();
    recusaCancelada(semTarja(Q_NFSeSelecionada), cancelada(Q_DanfeConferenciaNFSe));
    MostraRelatorioConsole(*this, RelatorioNFSe);
}

// Goes straight to the printer and, unlike the preview, refuses nothing, so cancelled notes do
// print here; the page header gives them their watermark words.
void TF_eDoc::imprimeConferenciaDanfeCancelada()
{
    if (!TemLinhas(Q_DanfeConferencia))
        return;
    ImprimeRelatorioConsole(*this, Relatorio);
}

void TF_eDoc::previewConferenciaDacte(bool manual)
{
    // Set before TemLinhas looks at the query, so that the answer is for the right kind of CT-e.
    // The same flag picks the layout below, which keeps data and layout in step.
    Q_DacteConferencia.ParamByName(QStringLiteral("manual")).SetValue(manual ? 1 : 0);
    if (!TemLinhas(Q_DacteConferencia))
        return;
    // Each layout's page label starts at "1/1".
    paginaDacte = 0;
    MostraRelatorioConsole(*this, manual ? ppRCT : DacteConferencia);
}
