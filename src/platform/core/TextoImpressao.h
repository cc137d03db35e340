#pragma once
// Text printing for dot-matrix printers: pages of lines by columns at a
// number of lines and characters per inch, texts written at a line and a
// column in the normal font or the condensed 17-pitch font (comp17), accents
// removed. A document goes to a raw print queue as ESC/P bytes, or becomes a
// report page of the same grid in a monospace font (PDF and preview come from
// the report layer). Reports printed on a text printer come here through the
// text target: each text element lands at the cell of its top-left corner.
#include "platform/core/ReportRender.h"

#include <QByteArray>
#include <QString>
#include <vector>

enum class TFonteTexto { normal, comp17 };

struct TFormatoTexto
{
    int Linhas = 66;
    int Colunas = 80;
    int LinhasPorPolegada = 6;       // 6 or 8
    int CaracteresPorPolegada = 10;  // 10, 17 or 20
    int MargemSuperior = 0;          // blank lines before line 1
    int MargemEsquerda = 0;          // blanks before column 1

    double AlturaLinhaMm() const { return 25.4 / LinhasPorPolegada; }
    double LarguraColunaMm() const { return 25.4 / CaracteresPorPolegada; }
};

class TDocumentoTexto
{
public:
    // Raises for a pitch or line spacing the printers do not have, or an empty page.
    explicit TDocumentoTexto(const TFormatoTexto &formato);

    const TFormatoTexto &Formato() const { return m_formato; }
    int PaginaCount() const { return int(m_paginas.size()); }
    // The page written on (1-based).
    int PaginaAtual() const { return PaginaCount(); }
    void NovaPagina();

    // Writes the text, accents removed, from (linha, coluna), both 1-based,
    // on the current page; what falls outside the page is dropped. Line
    // breaks are blanks.
    void Escreve(int linha, int coluna, const QString &texto, TFonteTexto fonte = TFonteTexto::normal);

    // The line's characters (page and line 1-based), trailing blanks removed.
    QString Linha(int pagina, int linha) const;
    TFonteTexto Fonte(int pagina, int linha, int coluna) const;

private:
    struct Celula
    {
        char caractere = ' ';
        TFonteTexto fonte = TFonteTexto::normal;
    };
    using Pagina = std::vector<Celula>;
    const Celula &celula(int pagina, int linha, int coluna) const;

    TFormatoTexto m_formato;
    std::vector<Pagina> m_paginas;
};

// The document in ESC/P: reset, line spacing (ESC 0 for 8, ESC 2 for 6 lines
// per inch), pitch (ESC P for 10, SI for 17, ESC M SI for 20 characters per
// inch), then each page's lines ended by CR LF and a form feed. On a 10-pitch
// page a run of comp17 text is put between SI and DC2.
QByteArray EscPDocumento(const TDocumentoTexto &documento);

// The document as report pages: the sheet of the grid (lines and columns at
// their pitch, plus the margins), one label per line in a monospace font
// sized to the pitch, each page on a new page.
void MontaRelatorioTexto(const TDocumentoTexto &documento, TReport &relatorio);

// The report's pages as a text document of the format: each text element at
// the cell of its top-left corner on the sheet (margins of the format not
// counted), its text cut at the element's width; other elements are dropped.
TDocumentoTexto TextoDoRelatorio(TReport &relatorio, const TFormatoTexto &formato);

// The format of a report's sheet at the given pitch and spacing: as many
// lines and columns as fit on the page.
TFormatoTexto FormatoTextoDaPagina(const TReport &relatorio, int linhasPorPolegada = 6, int caracteresPorPolegada = 10);
