/*
 * Lays out the common title and footer bands in the constructor and leaves only the logo for print
 * time. Two BeforePrint hooks lead to CarregaLogotipo, and LogotipoCarregado lets just one of them
 * do the loading.
 */
#include "framework/U_Relatorio_Default5.h"

#include "framework/core/U_RotinasBD.h"

#include <QBuffer>
#include <QImage>

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    Report.Name = QStringLiteral("Relatorio_Default5");
    Report.Units = TReportUnits::utScreenPixels;
    Report.Page.SetPaperName(QStringLiteral("A4"));

    TitleBand1 = &Report.AddBand(TBandKind::Title, QStringLiteral("TitleBand1"));
    TitleBand1->Height = 60;
    QRImage1 = &TitleBand1->Add(TElementKind::Image, QStringLiteral("QRImage1"));
    QRImage1->Left = 1, QRImage1->Top = 2, QRImage1->Width = 120, QRImage1->Height = 50, QRImage1->Stretch = true;
    QRLabel1 = &TitleBand1->Add(TElementKind::Label, QStringLiteral("QRLabel1"));
    QRLabel1->Text = tr("Título do Relatório");
    QRLabel1->Left = 130, QRLabel1->Top = 18, QRLabel1->Width = 580, QRLabel1->Height = 22;
    QRLabel1->Font.Size = 14, QRLabel1->Font.Bold = true;
    QRShape1 = &TitleBand1->Add(TElementKind::Line, QStringLiteral("QRShape1"));
    // The logo ends at 2 + 50 = 52, so the line at 56 runs below it and still inside the band's
    // height of 60. The width is read after the paper name was set.
    QRShape1->Left = 0, QRShape1->Top = 56, QRShape1->Width = Report.PrintableWidth(), QRShape1->PenWidth = 1;

    PageFooterBand1 = &Report.AddBand(TBandKind::PageFooter, QStringLiteral("PageFooterBand1"));
    PageFooterBand1->Height = 20;
    // Both helpers put their element at top 3 with height 15, ending at 18 in a band of 20. Each
    // caption ends where its value starts: 360 + 60 = 420 and 600 + 55 = 655.
    auto text = [this](const QString &name, const QString &caption, double left, double width) {
        auto *e = &PageFooterBand1->Add(TElementKind::Label, name);
        e->Text = caption, e->Left = left, e->Top = 3, e->Width = width, e->Height = 15;
        return e;
    };
    auto sys = [this](const QString &name, TSystemVariable v, double left, double width) {
        auto *e = &PageFooterBand1->Add(TElementKind::SystemVariable, name);
        e->Variable = v, e->Left = left, e->Top = 3, e->Width = width, e->Height = 15;
        return e;
    };
    QRLabel2 = text(QStringLiteral("QRLabel2"), QStringLiteral(" KALDO - Sistemas Corporativos"), 0, 240);
    QRLabel3 = text(QStringLiteral("QRLabel3"), tr("Emissão:"), 360, 60);
    QRSysData1 = sys(QStringLiteral("QRSysData1"), TSystemVariable::PrintDateTime, 420, 140);
    QRLabel4 = text(QStringLiteral("QRLabel4"), tr("Página:"), 600, 55);
    QRSysData2 = sys(QStringLiteral("QRSysData2"), TSystemVariable::PageNumber, 655, 50);

    Report.BeforePrint = [this](TReport &) { CarregaLogotipo(); };
    TitleBand1->BeforePrint = [this](TReportBand &) { CarregaLogotipo(); };
}

void TF_Relatorio_Default5::CarregaLogotipo()
{
    // A hidden logo returns before the flag is set, so it can still be loaded if it is made
    // visible later.
    if (!QRImage1->Visible || LogotipoCarregado)
        return;
    // Set before the lookup, so a company without a logo is not looked up again at every title
    // band.
    LogotipoCarregado = true;
    const QImage logo = LogotipoEmpresa();
    QRImage1->Picture.clear();
    if (logo.isNull())
        return;
    QBuffer buffer(&QRImage1->Picture);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
}
