#pragma once
// The report designer ("Gerador de Relatórios"): the bands and elements of a
// report as a tree, a property panel for the selected element (place and
// size in mm, font, text or field, format, visibility), the fields of the
// report's pipelines to drop as data texts, and a live preview of the first
// page over the current data where a click selects the text under it. The
// template can be saved to a file. Every change sets the modified flag; the
// close handler decides whether the designer may close.
#include "platform/Forms.h"

#include <QRectF>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TReport;
class TReportBand;
class TReportElement;

class TReportDesigner : public TForm
{
    Q_OBJECT

public:
    explicit TReportDesigner(QWidget *owner = nullptr);
    ~TReportDesigner() override;

    // The report designed (the caller owns it); opens its closed pipelines
    // so their fields can be listed.
    void SetReport(TReport *report);
    TReport *Report() const { return m_report; }
    bool AllowSaveToFile = true;
    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    // Asked when the designer is about to close; false keeps it open.
    std::function<bool()> OnClose;

    QTreeWidget *ArvoreRelatorio;
    QListWidget *ListaCampos;  // "pipeline.field"
    QPushButton *BtnInserirCampo, *BtnSalvarArquivo, *BtnFechar;
    QDoubleSpinBox *EdtEsquerda, *EdtTopo, *EdtLargura, *EdtAltura, *EdtTamanhoFonte;
    QLineEdit *EdtFonte, *EdtTexto, *EdtFormato;
    QComboBox *CmbCampo;
    QCheckBox *ChkNegrito, *ChkVisivel;
    QLabel *Previa;

    TReportElement *SelectedElement() const { return m_element; }
    TReportBand *SelectedBand() const { return m_band; }
    void SelectElement(TReportElement *element);
    // A data text of the field at the top-left of the selected band (the
    // first detail band, made when the report has none), below what the
    // band already holds.
    TReportElement &InsertField(const QString &pipeline, const QString &field);
    // The preview's pixel (at its 96 dpi) selects the text element drawn there.
    void SelectAt(const QPoint &pixel);
    // Renders the first page again and rebuilds the tree.
    void Refresh();
    void SaveToFile();

    void FormClose(TCloseAction &action) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildTree();
    void renderPreview();
    void showProperties();
    void applyProperties();
    void fillFieldLists();
    TReportBand &bandForInsert();

    TReport *m_report = nullptr;
    TReportBand *m_band = nullptr;
    TReportElement *m_element = nullptr;
    bool m_modified = false;
    bool m_updating = false;
    std::vector<std::pair<QRectF, const TReportElement *>> m_boxes;  // mm on page 1
};
