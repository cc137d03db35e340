/*
 * Collects a target path and a format, then passes the work to the print form, which FormCreate
 * makes and FormDestroy releases. The caller points Q_Registro at the rows for Excel and
 * ppRelatorio at the report for PDF before the user confirms; each export runs only when its own
 * pointer is set. Neither pointer is freed here, so both objects must outlive the dialog.
 */
#include "framework/U_RelatorioExportar.h"

#include "framework/C_Print_Form5.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TF_RelatorioExportar *F_RelatorioExportar = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget *owner) : TF_Consult_Form5(owner)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    SetCaption(tr("Exportar"));
    B_Localiza->setText(tr("&Salvar"));
    B_Localiza->setToolTip(tr("Salvar"));
    ToolBar.SetButtonVisible(b_detalhe, false);
    ToolBar.SetButtonVisible(b_imprime, false);

    auto *grid = new QGridLayout(Client());
    Label1 = new QLabel(tr("Caminho"), Client());
    caminho = new QLineEdit(Client());
    caminho->setObjectName(QStringLiteral("caminho"));
    b_arquivo = new QPushButton(QStringLiteral("..."), Client());
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    Label2 = new QLabel(tr("Formato"), Client());
    cxComboFormaExportar = new QComboBox(Client());
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    // B_LocalizaClick recognises PDF by this very text, so the entries stay untranslated and a
    // rename has to be made in both places.
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(caminho, 0, 1);
    grid->addWidget(b_arquivo, 0, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(cxComboFormaExportar, 1, 1);
    caminho->setMinimumWidth(320);
    connect(b_arquivo, &QPushButton::clicked, this, Guard([this] { b_arquivoClick(); }));
}

void TF_RelatorioExportar::FormCreate()
{
    TF_Consult_Form5::FormCreate();
    // Created without an owner, so FormDestroy has to free it.
    F_Print_Form5 = TForm::Create<TF_Print_Form5>(nullptr);
}

void TF_RelatorioExportar::FormDestroy()
{
    if (F_Print_Form5) {
        F_Print_Form5->Free();
        // Cleared because the pointer is global: a second call then finds null and does nothing.
        F_Print_Form5 = nullptr;
    }
}

void TF_RelatorioExportar::FormShow()
{
    TF_Consult_Form5::FormShow();
    // Each showing starts on Excel, the first entry, whatever was chosen before.
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick()
{
    int filtro = 0;
    QString arquivo = DialogService::Instance().SaveFileName(tr("Salvar"), caminho->text(),
                                                             {tr("Excel (*.xlsx)")}, &filtro);
    // An empty answer keeps the path already typed. A name without a suffix, such as vendas,
    // becomes vendas.xlsx.
    if (arquivo.isEmpty())
        return;
    // The save dialog's default extension.
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".xlsx");
    caminho->setText(arquivo);
}

void TF_RelatorioExportar::B_LocalizaClick()
{
    SetActiveControl(nullptr);
    if (caminho->text().isEmpty()) {
        Application_MessageBox(tr("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"), Caption(),
                               MB_OK | MB_ICONINFORMATION);
        caminho->setFocus();
        return;
    }
    if (cxComboFormaExportar->currentText() == QLatin1String("PDF")) {
        if (ppRelatorio)
            F_Print_Form5->exportar_pdf(*ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
    } else if (Q_Registro) {
        F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
    }
}
