// Preview, print, PDF and images of a slip title.
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobData.h"
#include "cobranca/core/cobLotePDF.h"
#include "cobranca/core/cobPreencherBoleto.h"
#include "cobranca/core/cobSaidaBoleto.h"
#include "cobranca/core/cobTitulo.h"

#include "framework/core/U_RotinasTexto.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/PrinterService.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/ReportPdf.h"
#include "platform/core/ReportRender.h"

#include <QCoreApplication>
#include <QFile>
#include <memory>

namespace {

// The one set of output callbacks that CobDefinirSaidaBoleto replaces and the print and preview
// helpers read. A function-local static is built on first use, so a call made during another
// unit's static initialisation already finds it constructed.
TCobSaidaBoleto &saidaAtual()
{
    static TCobSaidaBoleto saida;
    return saida;
}

void visualizar(TBoleto &form)
{
    if (!CobSaidaBoleto().Visualizar)
        throw Exception(QCoreApplication::translate("TCobTitulo", "Visualização de boletos não disponível"));
    CobSaidaBoleto().Visualizar(form.Relatorio);
}

void imprimir(TBoleto &form)
{
    if (!CobSaidaBoleto().Imprimir)
        throw Exception(QCoreApplication::translate("TCobTitulo", "Impressão de boletos não disponível"));
    CobSaidaBoleto().Imprimir(form.Relatorio, form.Impressora);
}

// The compensation slip as it stands when the registration sheet prints
// without the delivery receipt.
const QRect recorteFichaCompensacao(35, 720, 762 - 35, 0);

} // namespace

TCobSaidaBoleto CobDefinirSaidaBoleto(TCobSaidaBoleto saida)
{
    // The old callbacks are moved out before the new ones come in, so the caller gets the previous
    // set and can put it back later.
    TCobSaidaBoleto anterior = std::move(saidaAtual());
    saidaAtual() = std::move(saida);
    return anterior;
}

const TCobSaidaBoleto &CobSaidaBoleto()
{
    return saidaAtual();
}

void TCobTitulo::Visualizar()
{
    // The filled form is a temporary that dies at the end of this statement, so the preview
    // callback must have finished with the report when it returns.
    visualizar(*PreencherFormularioBoleto(*this));
}

void TCobTitulo::Imprimir()
{
    imprimir(*PreencherFormularioBoleto(*this));
}

QString TCobTitulo::GerarPDF(const QString &Operacao, const QString &OrigemGeracao, QStringList &MensagemInstrucao)
{
    return GerarPDF(Operacao, OrigemGeracao, MensagemInstrucao, NomeArquivoPDFTitulo());
}

QString TCobTitulo::GerarPDF(const QString &Operacao, const QString &OrigemGeracao, QStringList &MensagemInstrucao,
                             const QString &NomeArquivo)
{
    return gerarPDF(Operacao, OrigemGeracao, MensagemInstrucao, NomeArquivo, nullptr);
}

QString TCobTitulo::GerarPDF(const QString &Operacao, const QString &OrigemGeracao, QStringList &MensagemInstrucao,
                             const QString &NomeArquivo, TCobLotePDF &Lote)
{
    return gerarPDF(Operacao, OrigemGeracao, MensagemInstrucao, NomeArquivo, &Lote);
}

QString TCobTitulo::gerarPDF(const QString &Operacao, const QString &OrigemGeracao, QStringList &MensagemInstrucao,
                             const QString &NomeArquivo, TCobLotePDF *lote)
{
    const QString arquivo = PrivateTempFolder::FilePath(NomeArquivo);
    const std::unique_ptr<TBoleto> form = PreencherFormularioBoleto(*this);
    const QString instrucoes = form->Controle(QStringLiteral("txtInstrucoes")).Text;
    // Splitting an empty text would give a list with one empty entry, so no instructions is turned
    // into an empty list; "a\nb" gives two entries.
    MensagemInstrucao = instrucoes.isEmpty() ? QStringList() : instrucoes.split(u'\n');
    const std::vector<TPdfPage> paginas = ExportarRelatorioPDF(*form, arquivo, OrigemGeracao);
    if (lote)
        lote->Acrescentar(arquivo, paginas);
    // Printing uses the printer the form holds now, which the export above may have changed to a
    // PDF one.
    if (Operacao.startsWith(u'I'))
        imprimir(*form);
    else if (Operacao.startsWith(u'V'))
        visualizar(*form);
    return arquivo;
}

void TCobTitulo::SelecionarImpressoraPDF(TBoleto &report) const
{
    // The first name containing PDF in any letter case wins; with no such printer the form keeps
    // the one it had.
    for (const QString &nome : PrinterService::Instance().PrinterNames())
        if (nome.toUpper().contains(u"PDF")) {
            if (report.Impressora != nome)
                report.Impressora = nome;
            return;
        }
}

std::vector<TPdfPage> TCobTitulo::ExportarRelatorioPDF(TBoleto &report, const QString &fileName,
                                                       const QString &OrigemGeracao) const
{
    if (OrigemGeracao != u"A")
        SelecionarImpressoraPDF(report);
    // The pages are drawn once, for this file and for the run's document.
    std::vector<TPdfPage> paginas = RenderReportToPdfPages(report.Relatorio);
    // A new file only: an existing one (or a link planted in its place) is refused.
    QFile arquivo(fileName);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw Exception(QCoreApplication::translate("TCobTitulo", "Não foi possível gravar o arquivo %1").arg(fileName));
    // The file was created by this call, so removing it on failure cannot delete an earlier one; a
    // refused open has already thrown before this block.
    try {
        WritePdfPages(paginas, report.Relatorio.Name, arquivo);
        // Closing writes out what is still buffered, so the error is checked only afterwards: a
        // full disk may show up just here.
        arquivo.close();
        if (arquivo.error() != QFileDevice::NoError)
            throw Exception(QCoreApplication::translate("TCobTitulo", "Não foi possível gravar o arquivo %1").arg(fileName));
    } catch (...) {
        arquivo.remove();
        throw;
    }
    return paginas;
}

QString TCobTitulo::NomeArquivoPDFTitulo() const
{
    // The clock text tells apart repeated exports of one title, which matters because
    // ExportarRelatorioPDF refuses a name already in use.
    return NomeArquivoValido(u"Tit" + NossoNumero + NumeroDocumento + SomenteNumeros(DateTimeToStr(CobAgora())) + u".pdf");
}

QImage TCobTitulo::ImagemBoleto()
{
    TBoleto form;
    PreencherBoleto(*this, form);
    const QImage pagina = RenderReportPageToImage(form.Relatorio, 0, 96);
    // Thresholding turns each pixel fully black or white instead of imitating greys with dot
    // patterns, which would break up thin bars and small text.
    return pagina.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
}

QImage TCobTitulo::ImagemFichaCompensacao()
{
    const QImage boleto = ImagemBoleto();
    const int w = boleto.width();
    const int h = boleto.height();
    // The constant has no height of its own, so a copy takes its bottom from the page drawn. With
    // 1100 rows the crop covers rows 720 to 1099 and 727 columns from column 35.
    QRect origem = recorteFichaCompensacao;
    origem.setBottom(h - 1);
    // The crop is stretched to the full page width and to h - 719 rows, 381 for a page of 1100.
    // Fast scaling repeats existing pixels, so no greys appear in the black and white image.
    return boleto.copy(origem).scaled(w, h - 719, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
