#pragma once
// The dot-matrix print engine of the plant forms: a page set-up kept between
// jobs (lines, columns, lines and characters per inch, margins in
// millimetres, copies, preview), and jobs opened, written at a line and a
// column in the normal or the condensed font, and closed. Closing a job that
// holds text previews it (the report layer's "Screen" device) or prints it
// on the application's printer: raw ESC/P on a text printer, the drawn grid
// on any other. Accents are always removed.
#include "platform/core/TextoImpressao.h"

#include <QString>
#include <optional>

class TRDprint
{
public:
    int Linhas = 66;
    int Colunas = 80;
    int LinhasPorPolegada = 6;
    int CaracteresPorPolegada = 10;
    double MargemSuperior = 0;  // millimetres
    double MargemInferior = 0;
    double MargemEsquerda = 0;
    double MargemDireita = 0;
    int Copias = 1;
    bool Previsualizar = false;
    QString Impressora;  // empty: the application's default printer
    QString Titulo = QStringLiteral("Documento");

    // Starts a job with the current set-up (raises for a pitch or spacing the
    // printers do not have); a job left open is dropped.
    void Abrir();
    bool Aberto() const { return m_aberto; }
    // Writes on the current page of the open job; raises when none is open.
    void Imprime(int linha, int coluna, const QString &texto) { ImpF(linha, coluna, texto, TFonteTexto::normal); }
    void ImpF(int linha, int coluna, const QString &texto, TFonteTexto fonte);
    void Novapagina();
    // Ends the job: previews or prints it when something was written; an
    // empty job goes nowhere.
    void Fechar();
    // Ends the job without printing it.
    void Descartar();

    // The open job, or the last one closed.
    const TDocumentoTexto *Documento() const { return m_documento ? &*m_documento : nullptr; }
    bool Escrito() const { return m_escrito; }
    TFormatoTexto Formato() const;

private:
    std::optional<TDocumentoTexto> m_documento;
    bool m_aberto = false;
    bool m_escrito = false;
};
