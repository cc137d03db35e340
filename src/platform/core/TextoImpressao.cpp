/*
 * Holds pages of text as a grid of character cells and moves them between reports and printers. A
 * report can be rendered into the grid, where only its texts are kept. The grid then goes out
 * either as an ESC/P byte stream or as a new report with one label per row that has text. Rows,
 * columns and pages count from 1 in the grid, while the report target receives pages from 0.
 * Writing reaches only the last page, so pages must be filled in order.
 */
#include "platform/core/TextoImpressao.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPicture>
#include <cmath>

namespace {

constexpr char ESC = 0x1B;
constexpr char SI = 0x0F;
constexpr char DC2 = 0x12;
constexpr char FF = 0x0C;

// A hair under a cell, so a corner drawn at a cell's edge stays in that cell.
constexpr double kTolerancia = 1e-6;

} // namespace

TDocumentoTexto::TDocumentoTexto(const TFormatoTexto &formato) : m_formato(formato)
{
    if (formato.LinhasPorPolegada != 6 && formato.LinhasPorPolegada != 8)
        throw Exception(
            QCoreApplication::translate("TextoImpressao", "Espaçamento de %1 linhas por polegada não suportado")
                            .arg(formato.LinhasPorPolegada));
    // EscPDocumento tells these three pitches apart and treats 10 as its default branch, so a
    // pitch added here needs a case there too.
    if (formato.CaracteresPorPolegada != 10 && formato.CaracteresPorPolegada != 17
        && formato.CaracteresPorPolegada != 20)
        throw Exception(
            QCoreApplication::translate("TextoImpressao", "Passo de %1 caracteres por polegada não suportado")
                            .arg(formato.CaracteresPorPolegada));
    if (formato.Linhas < 1 || formato.Colunas < 1 || formato.MargemSuperior < 0 || formato.MargemEsquerda < 0)
        throw Exception(
            QCoreApplication::translate("TextoImpressao", "Página de texto de %1 linhas por %2 colunas inválida")
                            .arg(formato.Linhas)
                            .arg(formato.Colunas));
    // Escreve writes to the last page, so there must be one from the start.
    NovaPagina();
}

void TDocumentoTexto::NovaPagina()
{
    m_paginas.emplace_back(size_t(m_formato.Linhas) * size_t(m_formato.Colunas));
}

// Text outside the page is cut, never wrapped. A start left of the page loses only its first
// characters: "ABC" at column -1 leaves just "C", in column 1.
void TDocumentoTexto::Escreve(int linha, int coluna, const QString &texto, TFonteTexto fonte)
{
    if (linha < 1 || linha > m_formato.Linhas)
        return;
    Pagina &pagina = m_paginas.back();
    const QString ascii = ToUsAscii(texto);
    int c = coluna;
    for (QChar ch : ascii) {
        if (c > m_formato.Colunas)
            break;
        if (c >= 1) {
            // Cells lie row after row: with 80 columns, row 2 column 3 is index 1 * 80 + 2 = 82.
            Celula &cel = pagina[size_t(linha - 1) * size_t(m_formato.Colunas) + size_t(c - 1)];
            const char16_t u = ch.unicode();
            // Control characters become spaces, so a text cannot slip printer commands into the
            // ESC/P stream.
            cel.caractere = u < 0x20 || u == 0x7F ? ' ' : char(u);
            cel.fonte = fonte;
        }
        ++c;
    }
}

// Callers keep the column within Colunas: one past it can still fall inside the page's cells and
// would read the next row.
const TDocumentoTexto::Celula &TDocumentoTexto::celula(int pagina, int linha, int coluna) const
{
    return m_paginas.at(size_t(pagina - 1)).at(size_t(linha - 1) * size_t(m_formato.Colunas) + size_t(coluna - 1));
}

QString TDocumentoTexto::Linha(int pagina, int linha) const
{
    QString s;
    s.reserve(m_formato.Colunas);
    for (int c = 1; c <= m_formato.Colunas; ++c)
        s += QLatin1Char(celula(pagina, linha, c).caractere);
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

TFonteTexto TDocumentoTexto::Fonte(int pagina, int linha, int coluna) const
{
    return celula(pagina, linha, coluna).fonte;
}

QByteArray EscPDocumento(const TDocumentoTexto &documento)
{
    const TFormatoTexto &f = documento.Formato();
    QByteArray out;
    out.reserve(documento.PaginaCount() * (f.Linhas + f.MargemSuperior) * (f.Colunas + f.MargemEsquerda + 4) + 16);
    // ESC @ resets the printer, so the settings below start from a known state; ESC 0 sets 8 lines
    // per inch and ESC 2 sets 6.
    out += ESC;
    out += '@';
    out += ESC;
    out += f.LinhasPorPolegada == 8 ? '0' : '2';
    QByteArray passo;
    // SI condenses the pitch in force: 10 becomes about 17, and 12 (ESC M) becomes 20. DC2 cancels
    // it.
    switch (f.CaracteresPorPolegada) {
    case 17: passo = QByteArray(1, SI); break;
    case 20: passo = QByteArray() + ESC + 'M' + SI; break;
    default: passo = QByteArray() + ESC + 'P' + DC2; break;
    }
    out += passo;
    // Cell fonts count only at 10 characters per inch; at the other pitches the whole document is
    // condensed already, and a DC2 would undo that.
    const bool alterna = f.CaracteresPorPolegada == 10;
    const QByteArray margem(f.MargemEsquerda, ' ');
    for (int p = 1; p <= documento.PaginaCount(); ++p) {
        for (int i = 0; i < f.MargemSuperior; ++i)
            out += "\r\n";
        for (int l = 1; l <= f.Linhas; ++l) {
            const QString texto = documento.Linha(p, l);
            out += margem;
            bool condensado = false;
            for (int c = 1; c <= texto.size(); ++c) {
                // Spaces go out at the normal pitch. "AB CD" all in comp17 is sent as SI, AB, DC2,
                // space, SI, CD, DC2.
                const bool comp = alterna && documento.Fonte(p, l, c) == TFonteTexto::comp17
                                  && texto.at(c - 1) != QLatin1Char(' ');
                if (alterna && comp != condensado) {
                    out += comp ? SI : DC2;
                    condensado = comp;
                }
                out += char(texto.at(c - 1).unicode());
            }
            // Without this the condensed mode would run into the next row, whose flag starts as
            // false.
            if (condensado)
                out += DC2;
            out += "\r\n";
        }
        out += FF;
    }
    return out;
}

// Replaces whatever the report held. Each text page becomes a band as tall as the paper; the
// cells' fonts are not carried over.
void MontaRelatorioTexto(const TDocumentoTexto &documento, TReport &relatorio)
{
    const TFormatoTexto &f = documento.Formato();
    const double altura = f.AlturaLinhaMm();
    const double largura = f.LarguraColunaMm();
    relatorio.Clear();
    relatorio.Units = TReportUnits::utMillimeters;
    relatorio.DataPipeline.clear();
    relatorio.Page.PaperName = QStringLiteral("Custom");
    relatorio.Page.Orientation = TReportOrientation::poPortrait;
    relatorio.Page.MarginLeft = relatorio.Page.MarginRight = relatorio.Page.MarginTop = relatorio.Page.MarginBottom = 0;
    relatorio.Page.PaperWidth = (f.Colunas + f.MargemEsquerda) * largura;
    relatorio.Page.PaperHeight = (f.Linhas + f.MargemSuperior) * altura;
    // A monospace face whose advance is the pitch: Courier's advance is 0.6 of its size.
    const double pontos = largura / 25.4 * 72 / 0.6;
    for (int p = 1; p <= documento.PaginaCount(); ++p) {
        TReportBand &band = relatorio.AddBand(TBandKind::Detail, QStringLiteral("PaginaTexto%1").arg(p));
        band.Height = relatorio.Page.PaperHeight;
        band.NewPage = p > 1;
        for (int l = 1; l <= f.Linhas; ++l) {
            const QString texto = documento.Linha(p, l);
            if (texto.isEmpty())
                continue;
            TReportElement &e = band.Add(TElementKind::Label, QStringLiteral("Linha%1_%2").arg(p).arg(l));
            e.Left = f.MargemEsquerda * largura;
            // With a top margin of 2, row 1 starts 2 line heights down.
            e.Top = (f.MargemSuperior + l - 1) * altura;
            // One column wider than the longest row, which leaves slack for rounding.
            e.Width = f.Colunas * largura + largura;
            e.Height = altura;
            e.Text = texto;
            e.Font.Family = QStringLiteral("DejaVu Sans Mono");
            // A column of 2.54 mm gives 2.54 / 25.4 * 72 / 0.6 = 12 points.
            e.Font.Size = pontos;
        }
    }
}

namespace {

// Collects the texts of the report's pages into the document.
class TextTarget : public TReportTarget
{
public:
    explicit TextTarget(TDocumentoTexto &documento) : m_documento(documento) {}
    QPaintDevice *MeasureDevice() override { return &m_medida; }
    QPainter &BeginPage(int index) override
    {
        while (m_documento.PaginaCount() < index + 1)
            m_documento.NovaPagina();
        // The old painter must go first: a device takes one painter at a time, and the new one is
        // built before the assignment would free the old.
        m_painter.reset();
        // What is drawn here goes to a picture nobody reads; only PlaceText reaches the document.
        m_painter = std::make_unique<QPainter>(&m_descarte);
        return *m_painter;
    }
    void Finish() override { m_painter.reset(); }
    bool TakesTexts() const override { return true; }
    void PlaceText(int page, const QRectF &box, const TReportElement &element, const QString &text) override
    {
        const TFormatoTexto &f = m_documento.Formato();
        while (m_documento.PaginaCount() < page + 1)
            m_documento.NovaPagina();
        // The tolerance absorbs division error: a quotient of 1.9999999 still counts as 2, which
        // is row 3.
        const int linha = int(std::floor(box.top() / f.AlturaLinhaMm() + kTolerancia)) + 1;
        const int coluna = int(std::floor(box.left() / f.LarguraColunaMm() + kTolerancia)) + 1;
        QString texto = text;
        // A text of several lines stays on one row, each break character taking a cell.
        texto.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        // A box 4.6 columns wide keeps 4 characters. One narrower than a column keeps 1, and one
        // with no width does not cut.
        const int cabe = int(std::floor(box.width() / f.LarguraColunaMm() + kTolerancia));
        if (box.width() > 0 && texto.size() > cabe)
            texto.truncate(std::max(cabe, 1));
        m_documento.Escreve(linha, coluna, texto, TFonteTexto::normal);
    }

private:
    TDocumentoTexto &m_documento;
    QPicture m_medida, m_descarte;
    // Declared after the pictures, so it is destroyed before the one it paints on.
    std::unique_ptr<QPainter> m_painter;
};

} // namespace

TDocumentoTexto TextoDoRelatorio(TReport &relatorio, const TFormatoTexto &formato)
{
    TDocumentoTexto documento(formato);
    TextTarget alvo(documento);
    GenerateReport(relatorio, alvo);
    return documento;
}

TFormatoTexto FormatoTextoDaPagina(const TReport &relatorio, int linhasPorPolegada, int caracteresPorPolegada)
{
    TFormatoTexto f;
    f.LinhasPorPolegada = linhasPorPolegada;
    f.CaracteresPorPolegada = caracteresPorPolegada;
    // Only whole rows count: a page 10.5 lines high gives 10. The minimum of 1 keeps the size
    // acceptable to TDocumentoTexto, which also checks the pitch and spacing.
    f.Linhas = std::max(1, int(std::floor(relatorio.Page.Height() / f.AlturaLinhaMm() + kTolerancia)));
    f.Colunas = std::max(1, int(std::floor(relatorio.Page.Width() / f.LarguraColunaMm() + kTolerancia)));
    return f;
}
