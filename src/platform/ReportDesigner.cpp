/*
 * Edits a report template in place through three linked views: a tree of bands and elements, a
 * property panel and a rendered first page. The current selection, m_band and m_element, is shared
 * by all three and points into the caller's report, so that report must outlive its use here.
 * Selecting in the preview or inserting a field goes through SelectElement and Refresh, while an
 * edit in the panel goes through applyProperties, which writes the element and renders again.
 * While m_updating is set, signals raised by the code's own filling of the tree and panel are
 * ignored.
 */
#include "platform/ReportDesigner.h"

#include "platform/DialogService.h"
#include "platform/core/ReportModel.h"
#include "platform/core/ReportRender.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPreviaDpi = 96;

// The boxes of the text elements on the first page, in millimetres.
class BoxTarget : public TReportTarget
{
public:
    explicit BoxTarget(std::vector<std::pair<QRectF, const TReportElement *>> &boxes) : m_boxes(boxes) {}
    QPaintDevice *MeasureDevice() override { return &m_picture; }
    QPainter &BeginPage(int) override
    {
        // The old painter must end first: assigning directly would build the new one while the old
        // is still active on the same picture, and a paint device takes one painter at a time.
        m_painter.reset();
        m_painter = std::make_unique<QPainter>(&m_discard);
        return *m_painter;
    }
    void Finish() override { m_painter.reset(); }
    // Asks for texts through PlaceText, which is where the boxes are collected; whatever is
    // painted goes to m_discard and is never shown.
    bool TakesTexts() const override { return true; }
    void PlaceText(int page, const QRectF &box, const TReportElement &element, const QString &) override
    {
        // Pages count from 0, and the preview shows just the first, so boxes of later pages would
        // catch clicks at the wrong place.
        if (page == 0)
            m_boxes.emplace_back(box, &element);
    }

private:
    std::vector<std::pair<QRectF, const TReportElement *>> &m_boxes;
    QPicture m_picture, m_discard;
    std::unique_ptr<QPainter> m_painter;
};

QDoubleSpinBox *medida(QWidget *parent, const char *nome, double maximo)
{
    auto *s = new QDoubleSpinBox(parent);
    s->setObjectName(QString::fromLatin1(nome));
    s->setDecimals(2);
    // Nothing below zero can be entered; the maximum is in the unit of the box, millimetres for
    // places and sizes.
    s->setRange(0, maximo);
    return s;
}

// Fallback caption for a band without a name of its own, used by rebuildTree.
QString nomeBanda(TBandKind kind)
{
    switch (kind) {
    case TBandKind::Title: return QStringLiteral("Title");
    case TBandKind::PageHeader: return QStringLiteral("Header");
    case TBandKind::ColumnHeader: return QStringLiteral("ColumnHeader");
    case TBandKind::GroupHeader: return QStringLiteral("GroupHeader");
    case TBandKind::GroupFooter: return QStringLiteral("GroupFooter");
    case TBandKind::Detail: return QStringLiteral("Detail");
    case TBandKind::Summary: return QStringLiteral("Summary");
    case TBandKind::PageFooter: return QStringLiteral("Footer");
    }
    return {};
}

} // namespace

TReportDesigner::TReportDesigner(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("RB_Designer"));
    SetCaption(tr("Gerador de Relatórios"));
    auto *raiz = new QHBoxLayout(Client());
    auto *divisor = new QSplitter(Client());
    raiz->addWidget(divisor);

    auto *esquerda = new QWidget(divisor);
    auto *le = new QVBoxLayout(esquerda);
    ArvoreRelatorio = new QTreeWidget(esquerda);
    ArvoreRelatorio->setObjectName(QStringLiteral("ArvoreRelatorio"));
    ArvoreRelatorio->setHeaderLabel(tr("Relatório"));
    ListaCampos = new QListWidget(esquerda);
    ListaCampos->setObjectName(QStringLiteral("ListaCampos"));
    BtnInserirCampo = new QPushButton(tr("Inserir Campo"), esquerda);
    BtnInserirCampo->setObjectName(QStringLiteral("BtnInserirCampo"));
    le->addWidget(ArvoreRelatorio, 2);
    le->addWidget(new QLabel(tr("Campos"), esquerda));
    le->addWidget(ListaCampos, 1);
    le->addWidget(BtnInserirCampo);

    auto *meio = new QScrollArea(divisor);
    Previa = new QLabel(meio);
    Previa->setObjectName(QStringLiteral("Previa"));
    // The label is stretched to fill the scroll area, so the picture must stay in its top-left
    // corner: SelectAt takes mouse positions in the label as pixels of the page.
    Previa->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A QLabel has no click signal; eventFilter picks up the mouse press instead.
    Previa->installEventFilter(this);
    meio->setWidget(Previa);
    meio->setWidgetResizable(true);

    auto *direita = new QWidget(divisor);
    auto *form = new QFormLayout(direita);
    EdtEsquerda = medida(direita, "EdtEsquerda", 2000);
    EdtTopo = medida(direita, "EdtTopo", 2000);
    EdtLargura = medida(direita, "EdtLargura", 2000);
    EdtAltura = medida(direita, "EdtAltura", 2000);
    EdtFonte = new QLineEdit(direita);
    EdtFonte->setObjectName(QStringLiteral("EdtFonte"));
    EdtTamanhoFonte = medida(direita, "EdtTamanhoFonte", 200);
    ChkNegrito = new QCheckBox(tr("Negrito"), direita);
    ChkNegrito->setObjectName(QStringLiteral("ChkNegrito"));
    EdtTexto = new QLineEdit(direita);
    EdtTexto->setObjectName(QStringLiteral("EdtTexto"));
    CmbCampo = new QComboBox(direita);
    CmbCampo->setObjectName(QStringLiteral("CmbCampo"));
    EdtFormato = new QLineEdit(direita);
    EdtFormato->setObjectName(QStringLiteral("EdtFormato"));
    ChkVisivel = new QCheckBox(tr("Visível"), direita);
    ChkVisivel->setObjectName(QStringLiteral("ChkVisivel"));
    form->addRow(tr("Esquerda (mm)"), EdtEsquerda);
    form->addRow(tr("Topo (mm)"), EdtTopo);
    form->addRow(tr("Largura (mm)"), EdtLargura);
    form->addRow(tr("Altura (mm)"), EdtAltura);
    form->addRow(tr("Fonte"), EdtFonte);
    form->addRow(tr("Tamanho"), EdtTamanhoFonte);
    form->addRow(QString(), ChkNegrito);
    form->addRow(tr("Texto"), EdtTexto);
    form->addRow(tr("Campo"), CmbCampo);
    form->addRow(tr("Formato"), EdtFormato);
    form->addRow(QString(), ChkVisivel);
    BtnSalvarArquivo = new QPushButton(tr("Salvar Arquivo"), direita);
    BtnSalvarArquivo->setObjectName(QStringLiteral("BtnSalvarArquivo"));
    BtnFechar = new QPushButton(tr("Fechar"), direita);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    form->addRow(BtnSalvarArquivo);
    form->addRow(BtnFechar);
    // Index 1 is the scroll area with the preview, which gets the extra width when the window
    // grows.
    divisor->setStretchFactor(1, 3);

    connect(ArvoreRelatorio, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (m_updating || !item)
            return;
        // Band items carry no value under UserRole + 1, so the cast yields null and the band alone
        // becomes selected. Element items carry both pointers.
        auto *e = static_cast<TReportElement *>(item->data(0, Qt::UserRole + 1).value<void *>());
        auto *b = static_cast<TReportBand *>(item->data(0, Qt::UserRole).value<void *>());
        m_band = b;
        m_element = e;
        showProperties();
    });
    connect(BtnInserirCampo, &QPushButton::clicked, this, Guard([this] {
                if (QListWidgetItem *item = ListaCampos->currentItem()) {
                    const QString campo = item->text();
                    // Splits at the first dot: "Vendas.Total" has it at 6, giving "Vendas" and
                    // "Total". A pipeline name must therefore hold no dot, while a field name may.
                    const int ponto = campo.indexOf(QLatin1Char('.'));
                    InsertField(campo.left(ponto), campo.mid(ponto + 1));
                }
            }));
    connect(BtnSalvarArquivo, &QPushButton::clicked, this, Guard([this] { SaveToFile(); }));
    connect(BtnFechar, &QPushButton::clicked, this, [this] { close(); });
    // valueChanged also fires when showProperties sets a value, so these connections rely on
    // m_updating to tell the user's edits from the code's.
    for (QDoubleSpinBox *s : {EdtEsquerda, EdtTopo, EdtLargura, EdtAltura, EdtTamanhoFonte})
        connect(s, &QDoubleSpinBox::valueChanged, this, [this] { applyProperties(); });
    // textEdited fires for typing only, not for setText.
    for (QLineEdit *l : {EdtFonte, EdtTexto, EdtFormato})
        connect(l, &QLineEdit::textEdited, this, [this] { applyProperties(); });
    for (QCheckBox *c : {ChkNegrito, ChkVisivel})
        connect(c, &QCheckBox::toggled, this, [this] { applyProperties(); });
    connect(CmbCampo, &QComboBox::currentIndexChanged, this, [this] { applyProperties(); });
    // Nothing is selected yet, so this leaves the panel disabled.
    showProperties();
}

TReportDesigner::~TReportDesigner() = default;

void TReportDesigner::SetReport(TReport *report)
{
    m_report = report;
    // The old selection points into the previous report and must go before anything is drawn.
    m_band = nullptr;
    m_element = nullptr;
    if (m_report) {
        for (const QString &nome : m_report->PipelineNames()) {
            TDataSet *d = m_report->Pipeline(nome);
            // Fields are listed from active data sets only, so opening has to come before
            // fillFieldLists. Each pipeline is opened under its own Guarded call, and one that
            // stays closed is simply left out of the lists.
            if (d && !d->Active())
                Guarded([d] { d->Open(); });
        }
    }
    m_modified = false;
    fillFieldLists();
    Refresh();
}

void TReportDesigner::fillFieldLists()
{
    ListaCampos->clear();
    // Clearing and filling the combo changes its current index, which would otherwise run
    // applyProperties in the middle of the refill.
    const QSignalBlocker bloqueio(CmbCampo);
    CmbCampo->clear();
    // Index 0 stands for no listed field; showProperties falls back to it and applyProperties
    // ignores it.
    CmbCampo->addItem(QString());
    if (!m_report)
        return;
    for (const QString &nome : m_report->PipelineNames()) {
        TDataSet *d = m_report->Pipeline(nome);
        if (!d || !d->Active())
            continue;
        for (int i = 0; i < d->FieldCount(); ++i) {
            const QString campo = nome + QLatin1Char('.') + d->Fields(i).FieldName();
            ListaCampos->addItem(campo);
            CmbCampo->addItem(campo);
        }
    }
}

void TReportDesigner::rebuildTree()
{
    // Clearing the tree and setting the current item both emit currentItemChanged; without the
    // flag the handler would overwrite the selection being restored.
    m_updating = true;
    ArvoreRelatorio->clear();
    QTreeWidgetItem *atual = nullptr;
    if (m_report) {
        for (int b = 0; b < m_report->BandCount(); ++b) {
            TReportBand &band = m_report->Band(b);
            auto *ib = new QTreeWidgetItem(ArvoreRelatorio,
                                           {band.Name.isEmpty() ? nomeBanda(band.Kind) : band.Name});
            // Items hold plain addresses into the report, so the tree has to be rebuilt after
            // bands or elements are added or removed, before anyone clicks an old item.
            ib->setData(0, Qt::UserRole, QVariant::fromValue<void *>(&band));
            // With an element selected m_band is set too, so the band's item is taken only when
            // there is no element.
            if (&band == m_band && !m_element)
                atual = ib;
            for (int i = 0; i < band.ElementCount(); ++i) {
                TReportElement &e = band.Element(i);
                auto *ie = new QTreeWidgetItem(ib, {e.Name});
                ie->setData(0, Qt::UserRole, QVariant::fromValue<void *>(&band));
                ie->setData(0, Qt::UserRole + 1, QVariant::fromValue<void *>(&e));
                if (&e == m_element)
                    atual = ie;
            }
        }
    }
    ArvoreRelatorio->expandAll();
    if (atual)
        ArvoreRelatorio->setCurrentItem(atual);
    m_updating = false;
}

void TReportDesigner::renderPreview()
{
    // Boxes of the previous run hold element pointers and old places; they are dropped even when
    // there is nothing to draw.
    m_boxes.clear();
    if (!m_report || m_report->BandCount() == 0) {
        Previa->setPixmap(QPixmap());
        return;
    }
    QImage pagina;
    // Two passes over the same report: the first paints the page as an image, the second records
    // where each text landed, which the image alone cannot tell.
    Guarded([&] {
        pagina = RenderReportPageToImage(*m_report, 0, kPreviaDpi);
        BoxTarget caixas(m_boxes);
        GenerateReport(*m_report, caixas);
    });
    if (m_element) {
        // A text in a detail band can be placed once per record, so the element may have several
        // boxes, and each one on the page is outlined.
        for (const auto &[box, e] : m_boxes) {
            if (e != m_element)
                continue;
            QPainter p(&pagina);
            p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
            // Millimetres to pixels: 96 / 25.4 is about 3.78, so a box 10 mm from the left starts
            // near pixel 38.
            const double px = kPreviaDpi / 25.4;
            p.drawRect(QRectF(box.left() * px, box.top() * px, box.width() * px, box.height() * px));
        }
    }
    Previa->setPixmap(QPixmap::fromImage(pagina));
}

// For changes of selection or structure. Edits in the property panel call renderPreview alone,
// which leaves the tree and the control being typed in untouched.
void TReportDesigner::Refresh()
{
    rebuildTree();
    renderPreview();
    showProperties();
}

// Finds the owning band by comparing addresses, so the element must be one of the report's own
// objects and not a copy. Null clears the selection, band included.
void TReportDesigner::SelectElement(TReportElement *element)
{
    m_element = element;
    m_band = nullptr;
    if (m_report && element) {
        for (int b = 0; b < m_report->BandCount() && !m_band; ++b) {
            TReportBand &band = m_report->Band(b);
            for (int i = 0; i < band.ElementCount(); ++i) {
                if (&band.Element(i) == element)
                    m_band = &band;
            }
        }
    }
    Refresh();
}

void TReportDesigner::SelectAt(const QPoint &pixel)
{
    // The inverse of the scale used for the outline: pixel (96, 48) is the point 25.4 mm, 12.7 mm.
    // It holds only while the image is shown unscaled at kPreviaDpi.
    const double mm = 25.4 / kPreviaDpi;
    const QPointF ponto(pixel.x() * mm, pixel.y() * mm);
    // The last drawn is the one on top.
    for (auto it = m_boxes.rbegin(); it != m_boxes.rend(); ++it) {
        if (it->first.contains(ponto)) {
            // SelectElement renders again and so clears and refills m_boxes, which invalidates the
            // iterator; the loop must be left right after it. The const_cast only undoes the const
            // added by the report target, as the elements belong to the editable report. A click
            // that hits no box keeps the current selection.
            SelectElement(const_cast<TReportElement *>(it->second));
            return;
        }
    }
}

// Needs a report when no band is selected. The selected band wins, then the detail band found in
// the report, and only then is a new one made, 30 mm high.
TReportBand &TReportDesigner::bandForInsert()
{
    if (m_band)
        return *m_band;
    if (TReportBand *detalhe = m_report->FindBand(TBandKind::Detail))
        return *detalhe;
    TReportBand &nova = m_report->AddBand(TBandKind::Detail, QStringLiteral("ppDetailBand1"));
    nova.Height = m_report->FromMillimeters(30);
    return nova;
}

TReportElement &TReportDesigner::InsertField(const QString &pipeline, const QString &field)
{
    TReportBand &band = bandForInsert();
    // Finds the lowest bottom edge in the band: elements at Top 0 and 5, each 5 high, put the new
    // one at 10. An empty band gives 0.
    double topo = 0;
    for (int i = 0; i < band.ElementCount(); ++i)
        topo = std::max(topo, band.Element(i).Top + band.Element(i).Height);
    // Takes the first free number: with ppDBText1 and ppDBText3 present, the new element is
    // ppDBText2. The search covers the whole report, not just this band.
    int n = 1;
    while (m_report->FindElement(QStringLiteral("ppDBText%1").arg(n)))
        ++n;
    TReportElement &e = band.Add(TElementKind::DBText, QStringLiteral("ppDBText%1").arg(n));
    // A field of the report's own pipeline is stored with an empty pipeline name, which
    // showProperties reads back as the report's.
    e.DataPipeline = pipeline.compare(m_report->DataPipeline, Qt::CaseInsensitive) == 0 ? QString() : pipeline;
    // In a report with no pipeline yet, the first field inserted makes its pipeline the report's
    // own: inserting from "Vendas" sets it on the report and leaves the element's name empty.
    if (m_report->DataPipeline.isEmpty() && e.DataPipeline == pipeline) {
        m_report->DataPipeline = pipeline;
        e.DataPipeline.clear();
    }
    e.DataField = field;
    e.Left = 0;
    e.Top = topo;
    e.Width = m_report->FromMillimeters(40);
    e.Height = m_report->FromMillimeters(5);
    // The band grows to hold the new text but never shrinks: height 8 with a text ending at 15
    // becomes 15.
    band.Height = std::max(band.Height, e.Top + e.Height);
    m_modified = true;
    // Comes after all values are set, since it renders the page and fills the panel from them.
    SelectElement(&e);
    return e;
}

void TReportDesigner::showProperties()
{
    // Each setter below can fire applyProperties, which copies the entire panel into the element.
    // Without the flag, setting the left edge would write the previous element's top, size and
    // font into the new one.
    m_updating = true;
    const bool temElemento = m_element != nullptr;
    for (QWidget *w : std::initializer_list<QWidget *>{EdtEsquerda, EdtTopo, EdtLargura, EdtAltura, EdtFonte,
                                                       EdtTamanhoFonte, ChkNegrito, EdtTexto, CmbCampo, EdtFormato,
                                                       ChkVisivel})
        w->setEnabled(temElemento);
    if (temElemento && m_report) {
        const TReportElement &e = *m_element;
        EdtEsquerda->setValue(m_report->ToMillimeters(e.Left));
        EdtTopo->setValue(m_report->ToMillimeters(e.Top));
        EdtLargura->setValue(m_report->ToMillimeters(e.Width));
        EdtAltura->setValue(m_report->ToMillimeters(e.Height));
        EdtFonte->setText(e.Font.Family);
        EdtTamanhoFonte->setValue(e.Font.Size);
        ChkNegrito->setChecked(e.Font.Bold);
        EdtTexto->setText(e.Text);
        const QString pipeline = e.DataPipeline.isEmpty() ? m_report->DataPipeline : e.DataPipeline;
        // The lookup ignores case. A field not in the list, such as one of a closed pipeline,
        // gives -1 and shows the blank entry.
        CmbCampo->setCurrentIndex(
            e.DataField.isEmpty() ? 0 : std::max(0, CmbCampo->findText(pipeline + QLatin1Char('.') + e.DataField, Qt::MatchFixedString)));
        EdtFormato->setText(e.DisplayFormat);
        ChkVisivel->setChecked(e.Visible);
    }
    m_updating = false;
}

// Writes every property from the panel whichever control changed, so the panel must already show
// this element; showProperties sees to that on each selection.
void TReportDesigner::applyProperties()
{
    if (m_updating || !m_element || !m_report)
        return;
    TReportElement &e = *m_element;
    e.Left = m_report->FromMillimeters(EdtEsquerda->value());
    e.Top = m_report->FromMillimeters(EdtTopo->value());
    e.Width = m_report->FromMillimeters(EdtLargura->value());
    e.Height = m_report->FromMillimeters(EdtAltura->value());
    e.Font.Family = EdtFonte->text();
    e.Font.Size = EdtTamanhoFonte->value();
    e.Font.Bold = ChkNegrito->isChecked();
    e.Text = EdtTexto->text();
    e.DisplayFormat = EdtFormato->text();
    e.Visible = ChkVisivel->isChecked();
    // The blank entry leaves the stored field alone, so editing the size of a text whose field is
    // not listed does not lose its binding.
    if (CmbCampo->currentIndex() > 0) {
        const QString campo = CmbCampo->currentText();
        const int ponto = campo.indexOf(QLatin1Char('.'));
        const QString pipeline = campo.left(ponto);
        // Same rule as in InsertField: the report's own pipeline is stored as an empty name.
        e.DataPipeline = pipeline.compare(m_report->DataPipeline, Qt::CaseInsensitive) == 0 ? QString() : pipeline;
        e.DataField = campo.mid(ponto + 1);
    }
    m_modified = true;
    renderPreview();
}

void TReportDesigner::SaveToFile()
{
    if (!AllowSaveToFile || !m_report)
        return;
    // Proposes the report's name with .xml; an empty answer means the user gave no file, and
    // nothing is written.
    const QString arquivo = DialogService::Instance().SaveFileName(
        tr("Salvar Arquivo"), m_report->Name + QStringLiteral(".xml"), {tr("Modelo de relatório (*.xml)")}, nullptr);
    if (!arquivo.isEmpty())
        m_report->SaveToFile(arquivo);
}

void TReportDesigner::FormClose(TCloseAction &action)
{
    // Without a handler the designer closes freely, even with changes pending.
    if (OnClose && !OnClose())
        action = TCloseAction::caNone;
}

bool TReportDesigner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Previa && event->type() == QEvent::MouseButtonPress) {
        // The position is relative to Previa, the widget that received the press, which is what
        // SelectAt expects. Any mouse button selects, and the press is consumed.
        SelectAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    }
    return TForm::eventFilter(watched, event);
}
