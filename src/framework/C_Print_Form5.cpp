/*
 * Runs the view and print clicks of report windows one at a time, and exports datasets and reports
 * to spreadsheets and PDF. Liga connects the buttons to Executa, which holds the shared flag
 * BotaoClicado while a handler runs. The exports don't depend on that flag: they take the dataset
 * or report as an argument. Both sheet exports walk the dataset from its first row and leave the
 * cursor at the end, while the PDF export puts the report's settings back.
 */
#include "framework/C_Print_Form5.h"

#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/ReportPrint.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/ReportModel.h"
#include "platform/core/SheetWriter.h"
#include "platform/core/ShellService.h"
#include "platform/core/TDataSet.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

TF_Print_Form5 *F_Print_Form5 = nullptr;

namespace {

bool ehNumeroFlutuante(TFieldType t)
{
    return t == TFieldType::ftFloat || t == TFieldType::ftCurrency || t == TFieldType::ftBCD;
}

bool ehInteiro(TFieldType t)
{
    return t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftLargeint;
}

bool ehData(TFieldType t)
{
    return t == TFieldType::ftDate || t == TFieldType::ftDateTime || t == TFieldType::ftTime;
}

// "O Arquivo informado já existe…": false when the user keeps the file.
bool podeSobrescrever(const QString &caminho)
{
    // A new path needs no question. For an existing file, any answer other than Yes counts as
    // keeping it.
    if (!QFileInfo::exists(caminho))
        return true;
    return MessageDlg(QObject::tr("O Arquivo informado já existe. ") + QLatin1Char('\n')
                          + QObject::tr("Deseja sobrescrever o arquivo existente?"),
                      TMsgDlgType::mtWarning, mbYes | mbNo)
        == mrYes;
}

// A text that reads as a date or date and time in the module's format.
bool leData(const QString &texto, QDateTime &valor)
{
    const QString t = texto.trimmed();
    // The whole text has to fit a format, so "05/03/2024 14:30" fails the first and matches the
    // second, and "05/03/2024" matches only the third, with midnight as its time.
    for (const char *formato : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy"}) {
        valor = QDateTime::fromString(t, QLatin1String(formato));
        if (valor.isValid())
            return true;
    }
    return false;
}

struct CursorAmpulheta
{
    // Bound to a scope, so an export that throws still gives the normal cursor back.
    CursorAmpulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorAmpulheta() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

void TBotaoGuardado::Executa(TForm &form, const std::function<void()> &handler)
{
    // Takes the focus from the current control before the handler starts, so no field is still
    // being edited while the report runs.
    form.SetActiveControl(nullptr);
    // A handler may process events, for instance in a preview window, and a second click then
    // arrives here while the first still runs. It is aborted before limpa exists, so it cannot
    // clear the flag that belongs to the first.
    if (BotaoClicado)
        Abort();
    BotaoClicado = true;
    // Clears the flag even when the handler throws; otherwise each later click would be aborted.
    struct Limpa
    {
        bool &flag;
        ~Limpa() { flag = false; }
    } limpa{BotaoClicado};
    if (handler)
        handler();
}

void TBotaoGuardado::Liga(TForm &form, QToolButton *visualiza, QToolButton *imprime,
                          std::function<void()> &eventoVisualiza, std::function<void()> &eventoImprime,
                          std::function<void()> visualizaPadrao, std::function<void()> imprimePadrao)
{
    TApplication::ProcessMessages();
    // Only an empty slot gets the default, so a handler assigned before FormCreate wins.
    if (!eventoVisualiza)
        eventoVisualiza = std::move(visualizaPadrao);
    if (!eventoImprime)
        eventoImprime = std::move(imprimePadrao);
    BotaoClicado = false;
    // The slot is captured by reference and read at click time, so a handler assigned later takes
    // effect too. Guard object and slots therefore have to live as long as the form. Call Liga
    // once per form: a second call would connect again and run the handler twice for each click.
    QObject::connect(visualiza, &QToolButton::clicked, &form,
                     Guard([this, &form, &eventoVisualiza] { Executa(form, eventoVisualiza); }));
    QObject::connect(imprime, &QToolButton::clicked, &form,
                     Guard([this, &form, &eventoImprime] { Executa(form, eventoImprime); }));
}

TF_Print_Form5::TF_Print_Form5(QWidget *owner) : TForm(owner), ToolBar(*this)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    SetCaption(tr("Relatorio"));
    KeyPreview = true;
    B_Visualiza = ToolBar.AddButton(QStringLiteral("B_Visualiza"), tr("&Visualiza"), tr("Exibir o relatório em vídeo"));
    B_Imprime = ToolBar.AddButton(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));
    B_Exportar = ToolBar.AddButton(QStringLiteral("B_Exportar"), tr("E&xportar"), {});
    B_Envia = ToolBar.AddButton(QStringLiteral("B_Envia"), tr("&Envia"), tr("Enviar E-mail"));
    B_Sair = ToolBar.AddButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"));
    // Both start hidden and get no click handler here, so a window that offers them has to show
    // and connect them.
    ToolBar.SetButtonVisible(B_Exportar, false);
    ToolBar.SetButtonVisible(B_Envia, false);
    connect(B_Sair, &QToolButton::clicked, this, Guard([this] { B_SairClick(); }));
}

void TF_Print_Form5::FormCreate()
{
    m_guarda.Liga(*this, B_Visualiza, B_Imprime, EventoVisualizaFilho, EventoImprimeFilho,
                  [this] { B_VisualizaClick(); }, [this] { B_ImprimeClick(); });
}

void TF_Print_Form5::FormKeyPress(QChar &key) { MoveOnEnter(key, true); }

void TF_Print_Form5::B_ConfiguraClick() { DialogService::Instance().PrinterSetup(ReportPrinter()); }

void TF_Print_Form5::B_SairClick() { Close(); }

void TF_Print_Form5::ToolButton6Click() { Close(); }

void TF_Print_Form5::Preview(QObject *, TReport &report)
{
    // The temporary window lives until the end of this statement, which covers the whole Execute
    // call.
    TJanelaTemporaria<TF_Preview>(&F_Preview, nullptr)->Execute(report);
}

void TF_Print_Form5::exportar_relatorio(TDataSet &Q_Registro, TReport &ppRelatorio, int NumeroTotalColunas)
{
    TJanelaTemporaria<TF_RelatorioExportar> janela(&F_RelatorioExportar, nullptr);
    // The dialog gets plain pointers to the caller's objects and does not outlive this call, so
    // they stay valid for as long as it is open.
    janela->Q_Registro = &Q_Registro;
    janela->ppRelatorio = &ppRelatorio;
    janela->NumeroTotalColunas = NumeroTotalColunas;
    janela->ShowModal();
}

void TF_Print_Form5::exportar_excel2(TDataSet &Q_Registro, const QString &caminho)
{
    try {
        auto xls = NewXlsxWriter(caminho, tr("Relatório"));
        const int colunas = Q_Registro.FieldCount();
        // Row 0 takes the field titles; the data starts at row 1.
        for (int c = 0; c < colunas; ++c)
            xls->WriteText(0, c, Q_Registro.Fields(c).DisplayName());
        int linha = 1;
        Q_Registro.First();
        while (!Q_Registro.IsEmpty()) {
            for (int c = 0; c < colunas; ++c) {
                // A null leaves its cell empty instead of writing 0 or an empty text. For the rest
                // the declared field type picks the cell type, unlike exportar_excel, which goes
                // by the text.
                const TField &f = Q_Registro.Fields(c);
                if (f.IsNull())
                    continue;
                if (ehNumeroFlutuante(f.DataType()))
                    xls->WriteNumber(linha, c, f.AsFloat());
                else if (ehInteiro(f.DataType()))
                    xls->WriteInteger(linha, c, f.AsLargeInt());
                else if (ehData(f.DataType()))
                    xls->WriteDateTime(linha, c, f.AsDateTime());
                else
                    xls->WriteText(linha, c, f.DisplayText());
            }
            ++linha;
            // Next on the last row may leave the record number unchanged without reporting the
            // end, so the loop stops on either sign. An empty dataset never enters it and yields a
            // sheet with titles only.
            const int antes = Q_Registro.RecNo();
            Q_Registro.Next();
            if (Q_Registro.Eof() || Q_Registro.RecNo() == antes)
                break;
        }
        // Closed inside the try, so an error while finishing the file is reported like one while
        // writing, and the question below is not asked.
        xls->Close();
    } catch (const EAbort &) {
        // Has to stand before the general handler, so that an abort passes on to the caller and is
        // not reported as a file error.
        throw;
    } catch (const std::exception &) {
        Application_MessageBox(tr("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice."),
                               {}, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (Application_MessageBox(tr("Exportação concluída! ") + QLatin1Char('\n') + tr("Deseja visualizar a planilha?"),
                               tr(".:: Processo Concluído ::."), MB_YESNO | MB_ICONQUESTION)
        == IDYES)
        AbrePlanilha(caminho);
}

void TF_Print_Form5::exportar_pdf(TReport &ppRelatorio, const QString &caminho)
{
    if (!podeSobrescrever(caminho))
        return;
    // The report goes back to its own device afterwards, so a later preview still previews.
    const QString device = ppRelatorio.DeviceType;
    const QString file = ppRelatorio.TextFileName;
    const bool dialog = ppRelatorio.ShowPrintDialog;
    // Restores the three settings on leaving, also when PrintReport throws. The copies are taken
    // above, before any of them is changed.
    struct Restaura
    {
        TReport &r;
        QString device, file;
        bool dialog;
        ~Restaura()
        {
            r.DeviceType = device;
            r.TextFileName = file;
            r.ShowPrintDialog = dialog;
        }
    } restaura{ppRelatorio, device, file, dialog};
    // Sends the output to the given file, and the print dialog is switched off so that the user is
    // not asked for a device.
    ppRelatorio.DeviceType = QStringLiteral("PDFFile");
    ppRelatorio.TextFileName = caminho;
    ppRelatorio.ShowPrintDialog = false;
    PrintReport(ppRelatorio);
    MessageDlg(tr("Relatório exportado com sucesso"), TMsgDlgType::mtInformation, mbOK);
}

void TF_Print_Form5::exportar_excel(TDataSet &Q_Registro, const QString &caminho, int NumeroTotalColunas)
{
    if (!podeSobrescrever(caminho))
        return;
    CursorAmpulheta ampulheta;
    // Zero or less means all fields, and a larger number is cut to what exists: with 12 fields, 5
    // exports five columns, while 0 and 20 export twelve.
    const int colunas = NumeroTotalColunas > 0 ? std::min(NumeroTotalColunas, Q_Registro.FieldCount()) : Q_Registro.FieldCount();
    // The sheet's default column width; widths are known before the rows go to disk.
    std::vector<double> larguras(size_t(colunas), 8.43);
    for (int c = 0; c < colunas; ++c) {
        const int n = int(Q_Registro.Fields(c).DisplayName().size());
        // A title that fits keeps the default and a longer one gets 3 to spare: 8 characters stay
        // at 8.43, 9 give 12.
        if (larguras[size_t(c)] < n)
            larguras[size_t(c)] = n + 3;
    }
    // Both passes share this walk, so they visit the same rows in the same order. Each call goes
    // back to the first record and numbers the rows from 1, below the titles.
    auto percorre = [&](const std::function<void(int linha)> &porLinha) {
        Q_Registro.First();
        int linha = 1;
        while (!Q_Registro.IsEmpty()) {
            porLinha(linha++);
            const int antes = Q_Registro.RecNo();
            Q_Registro.Next();
            if (Q_Registro.Eof() || Q_Registro.RecNo() == antes)
                break;
        }
    };
    // The first pass only measures. Widths grow from the title's width and get 5 to spare: in a
    // column of 15, a text of 15 characters changes nothing and one of 16 gives 21.
    percorre([&](int) {
        for (int c = 0; c < colunas; ++c) {
            const TField &f = Q_Registro.Fields(c);
            if (f.IsNull())
                continue;
            const int n = int(f.AsString().size());
            if (larguras[size_t(c)] < n)
                larguras[size_t(c)] = n + 5;
        }
    });
    // Errors from here on go to the caller, and the success message is then not reached.
    auto xls = NewXlsxWriter(caminho, {});
    for (int c = 0; c < colunas; ++c)
        xls->SetColumnWidth(c, larguras[size_t(c)]);
    for (int c = 0; c < colunas; ++c)
        xls->WriteText(0, c, Q_Registro.Fields(c).DisplayName());
    percorre([&](int linha) {
        for (int c = 0; c < colunas; ++c) {
            const TField &f = Q_Registro.Fields(c);
            if (f.IsNull())
                continue;
            const QString texto = f.AsString();
            double numero = 0;
            QDateTime data;
            // The text decides the cell type: number first, then date, else plain text. A text
            // field holding 12 thus becomes a numeric cell.
            if (TryStrToFloat(texto, numero))
                xls->WriteNumber(linha, c, numero);
            else if (leData(texto, data))
                xls->WriteDateTime(linha, c, data);
            else
                xls->WriteText(linha, c, texto);
        }
    });
    xls->Close();
    MessageDlg(tr("Relatório exportado com sucesso"), TMsgDlgType::mtInformation, mbOK);
}

void AbrePlanilha(const QString &arquivo)
{
    // Failing to open the sheet only brings a warning; the file itself has already been written by
    // then.
    if (!ShellService::Instance().Open(arquivo))
        Application_MessageBox(QObject::tr("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.") + QLatin1Char('\n')
                                   + QObject::tr("Verifique se algum destes softwares estão instalado!"),
                               QObject::tr(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
}
